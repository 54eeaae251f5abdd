// SPDX-License-Identifier: GPL-3.0-or-later
// The check of the node dialog, through which the workspace asks for a flow's code and name.
#pragma once

#include <QString>

namespace pelor {

inline const QString kNodeCodeEmpty = QStringLiteral("节点编码不能为空，请输入！");
inline const QString kNodeNameEmpty = QStringLiteral("节点名称不能为空，请输入！");

// What is wrong with the code and the name as typed (both trimmed first): the message to show,
// or an empty text when the dialog may end with OK.
QString CheckNodeData(const QString& code, const QString& name);

}  // namespace pelor
