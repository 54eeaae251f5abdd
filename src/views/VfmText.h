// SPDX-License-Identifier: GPL-3.0-or-later
// The view text: a line-oriented text in GBK with CRLF line ends. The reader takes versions 1.0
// to 3.0; the writer writes 3.0.
#pragma once

#include "views/ViewModel.h"

#include <QByteArray>

namespace pelor {
class Prompter;
}

namespace pelor::views {

// The header the writer puts first.
inline const QString kVfmHeader = QStringLiteral("VERSION VFM 3.0 - (C)VRNQ");
inline const QString kVfmFormatError = QStringLiteral("VFM文件格式有误!");

// Reads a view text into the view record (whose ViewLibType and Context the caller set) and
// appends its components to the list. A text that breaks the format (a missing DIALOG, an
// unknown keyword or event word, fewer records than counted, a text cut short) shows
// "VFM文件格式有误!" once (when a prompter is given) and keeps what was read before the fault;
// the answer is then false.
bool ReadViewText(const QByteArray& bytes, TViewRecord& view, TComponentList& list,
                  Prompter* prompter);

// Writes the view text of the view and its components of kinds 1 to 6 and sets the view's
// Version to 3. A component whose name is blank is given one first (in the component itself):
// "LBL_" + caption, "EDT_" + field, "MEMO_" + field, "COMBO_" + field, "BTN_" + caption,
// "DT_" + field.
QByteArray WriteViewText(TViewRecord& view, const TComponentList& list);

// The components the text stores: kinds 1 to 6.
bool IsStoredKind(int toolKind);

}  // namespace pelor::views
