// SPDX-License-Identifier: GPL-3.0-or-later
// PDF files by poppler: the page count on opening, each page drawn when it is shown.
#pragma once

#include "platform/viewer/ViewerDocument.h"

namespace pelor {

// Opens a PDF file shown with the kind given (2, or 3 for the PDF copy of an office document,
// which is removed when the document is closed). Raises ViewerError for a damaged, locked,
// empty or cut-short file.
std::unique_ptr<ViewerDocument> OpenPdfDocument(const QString& path, int kind);

}  // namespace pelor
