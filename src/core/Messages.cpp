// SPDX-License-Identifier: GPL-3.0-or-later
#include "Messages.h"

#include "core/Text.h"

namespace pelor {

void MsgInfo(Prompter& p, const QString& text)
{
    p.message(QStringLiteral("提示"), CutToGbkBytes(text, kMessageBytes), BoxIcon::Information);
}

void MsgWarn(Prompter& p, const QString& text)
{
    p.message(QStringLiteral("警告"), CutToGbkBytes(text, kMessageBytes), BoxIcon::Stop);
}

// The question text goes on uncut, unlike that of MsgInfo and MsgWarn, so a long one reaches the
// Prompter at its full length.
bool MsgAsk(Prompter& p, const QString& text) { return p.question(QStringLiteral("询问"), text); }

}  // namespace pelor
