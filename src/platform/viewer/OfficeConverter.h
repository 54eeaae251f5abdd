// SPDX-License-Identifier: GPL-3.0-or-later
// Office documents are shown through a PDF copy that LibreOffice makes headless, with a profile
// of the engine's own (so a running LibreOffice of the user is neither used nor disturbed),
// the file passed as one argument and a time limit.
#pragma once

#include "platform/viewer/ViewerDocument.h"

namespace pelor {

// The path of the PDF copy of path inside office.workDir (the caller removes it); raises
// ViewerError when LibreOffice is missing, fails or takes longer than the time limit.
QString ConvertOfficeToPdf(const QString& path, const OfficeConversion& office);
// The same into another format: LibreOffice's --convert-to format (for example "fodt" or
// "doc:MS Word 97") and the extension of the file it makes.
QString ConvertOfficeFile(const QString& path, const QString& format, const QString& extension,
                          const OfficeConversion& office);

}  // namespace pelor
