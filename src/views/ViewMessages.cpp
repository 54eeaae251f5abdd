// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewMessages.h"

#include "core/Text.h"

namespace pelor::views {

namespace {

// Cuts the text of each box to the shared GBK byte limit before handing it to the prompter, and
// composes the wording that ViewError carries.
QString composeError(const QString& reason, const QString& place)
{
    return QStringLiteral("异常：%1\r(发生在:%2)\r请与供应商联系").arg(reason, place);
}

}  // namespace

void MsgError(Prompter& p, const QString& text)
{
    p.message(QStringLiteral("错误"), CutToGbkBytes(text, kViewBoxBytes), BoxIcon::Stop);
}

void MsgSysInfo(Prompter& p, const QString& text)
{
    p.message(QStringLiteral("系统信息"), CutToGbkBytes(text, kViewBoxBytes), BoxIcon::Information);
}

bool MsgWarnYesNo(Prompter& p, const QString& text, BoxAnswer preset)
{
    return p.ask(QStringLiteral("警告"), CutToGbkBytes(text, kViewBoxBytes), BoxIcon::Warning,
                 BoxButtons::YesNo, preset)
           == BoxAnswer::Yes;
}

// The what() text is the message in UTF-8. The reason and the place are also kept apart, so a
// handler can use them without parsing the message.
ViewError::ViewError(const QString& reason, const QString& place)
    : std::runtime_error(composeError(reason, place).toStdString()),
      m_message(composeError(reason, place)),
      m_reason(reason),
      m_place(place)
{
}

}  // namespace pelor::views
