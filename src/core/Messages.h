// SPDX-License-Identifier: GPL-3.0-or-later
// The three message boxes that carry nearly every message of the system.
#pragma once

#include "platform/Prompter.h"

namespace pelor {

// The longest text of an information or warning box, in GBK bytes; longer texts are cut at a
// character boundary.
inline constexpr int kMessageBytes = 254;

void MsgInfo(Prompter& p, const QString& text);  // "提示", information icon
void MsgWarn(Prompter& p, const QString& text);  // "警告", stop icon
bool MsgAsk(Prompter& p, const QString& text);   // "询问", yes/no; true for yes

// What the user is told when the database cannot be reached.
inline QString ConnectionMessage() { return QStringLiteral("连接数据库失败，请检查服务器和网络设置!"); }
// A database file this user may read but not write.
inline QString ReadOnlyDatabaseMessage()
{
    return QStringLiteral("数据库文件不能写入，请检查该文件及其所在文件夹的写权限!");
}

}  // namespace pelor
