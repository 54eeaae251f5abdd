// SPDX-License-Identifier: GPL-3.0-or-later
// The message boxes of the view family and the error it raises for a call that cannot happen.
#pragma once

#include "platform/Prompter.h"

#include <QString>
#include <stdexcept>

namespace pelor::views {

// The longest text of the family's boxes, in GBK bytes; longer texts are cut at a character
// boundary.
inline constexpr int kViewBoxBytes = 255;

void MsgError(Prompter& p, const QString& text);    // "错误", error icon
void MsgSysInfo(Prompter& p, const QString& text);  // "系统信息", information icon
// "警告", warning icon, yes and no; true for yes. Preset is the button Return presses.
bool MsgWarnYesNo(Prompter& p, const QString& text, BoxAnswer preset = BoxAnswer::Yes);

// What the family raises: the message is "异常：<reason>\r(发生在:<place>)\r请与供应商联系".
class ViewError : public std::runtime_error {
public:
    ViewError(const QString& reason, const QString& place);
    QString message() const { return m_message; }
    QString reason() const { return m_reason; }
    QString place() const { return m_place; }

private:
    QString m_message;
    QString m_reason;
    QString m_place;
};

// The text of a call the family never makes.
inline const QString kImpossibleCall = QStringLiteral("出现了不可能的调用");

}  // namespace pelor::views
