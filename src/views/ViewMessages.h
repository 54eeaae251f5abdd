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

// Texts of the view storage, shown by more than one routine.
inline const QString kViewCannotRead = QStringLiteral("无法获取录入界面的定义信息！");
inline const QString kViewSaveFailed = QStringLiteral("保存录入界面时发生故障，无法完成此项操作！");
inline const QString kCannotOpenTable = QStringLiteral("无法打开数据表\rSQL语句:");

// The text of a call the family never makes.
inline const QString kImpossibleCall = QStringLiteral("出现了不可能的调用");

}  // namespace pelor::views
