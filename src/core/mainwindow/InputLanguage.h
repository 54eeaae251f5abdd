// SPDX-License-Identifier: GPL-3.0-or-later
// The input language the user last switched to, kept for the whole program so that modules can
// give their entry boxes the user's input method back. Nothing is recorded when the main window
// is created; the message hook records each switch.
#pragma once

#include <QString>

namespace pelor {

// Records a switch to the input language with this locale name ("zh_CN", "en_US"); names of no
// language (empty, "C") are not input languages and leave the record as it was. True when
// recorded.
bool RecordInputLanguage(const QString& localeName);
// The recorded locale name; empty when none was recorded.
QString RecordedInputLanguage();
// Forgets the record (the main window's creation).
void ClearInputLanguage();

}  // namespace pelor
