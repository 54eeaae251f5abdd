// SPDX-License-Identifier: GPL-3.0-or-later
// The four message boxes of the field-definition grid. Texts are cut to 255 GBK bytes at a
// character boundary, the most a box of the grid shows.
#pragma once

#include "platform/Prompter.h"

#include <QString>

namespace pelor {

inline constexpr int kFdMessageBytes = 255;

bool FdAsk(Prompter& p, const QString& text);        // "询问", yes/no, true for yes
bool FdWarnYesNo(Prompter& p, const QString& text);  // "警告", yes/no, true for yes
void FdError(Prompter& p, const QString& text);      // "错误"
void FdInfo(Prompter& p, const QString& text);       // "系统信息"

}  // namespace pelor
