// SPDX-License-Identifier: GPL-3.0-or-later
// 识别到word..: the recognised text becomes the first paragraph of a Word file. LibreOffice
// (headless, the engine's private profile) turns the document into flat ODF, the paragraph is
// put before the body's first element, and the result goes back to .doc in place of the file.
#pragma once

#include <QString>

namespace pelor {

// The paragraph put at the start of a flat ODF text document's body.
QString InsertFirstParagraph(const QString& flatOdf, const QString& text);

// A file that does not exist starts as a copy of the program folder's TEMP1.DOC. False when a
// step failed; the file is then left as it was before the failing step.
bool PutTextIntoWordFile(const QString& target, const QString& text, const QString& programDir);

}  // namespace pelor
