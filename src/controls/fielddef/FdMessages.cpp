// SPDX-License-Identifier: GPL-3.0-or-later
#include "FdMessages.h"

#include "core/Text.h"

namespace pelor {

namespace {

// Shows the grid's questions and notices through the Prompter it is given, each with its own
// title, after cutting the text here by GBK bytes, not by characters, so a long table name cannot
// exceed the limit.
QString cut(const QString& text) { return CutToGbkBytes(text, kFdMessageBytes); }

}  // namespace

bool FdAsk(Prompter& p, const QString& text) { return p.question(QStringLiteral("询问"), cut(text)); }

bool FdWarnYesNo(Prompter& p, const QString& text)
{
    return p.question(QStringLiteral("警告"), cut(text));
}

void FdError(Prompter& p, const QString& text)
{
    p.message(QStringLiteral("错误"), cut(text), BoxIcon::Stop);
}

void FdInfo(Prompter& p, const QString& text)
{
    p.message(QStringLiteral("系统信息"), cut(text), BoxIcon::Information);
}

}  // namespace pelor
