// SPDX-License-Identifier: GPL-3.0-or-later
// The fields 提交排序 may number (字段流水字段选择): the Chinese names of the user fields of a
// field table that are no date fields.
#pragma once

#include "core/Session.h"

#include <QStringList>

namespace pelor {

// CHNAME of the table's fields other than the system and date ones, in catalogue order; false
// after "打开字段表出错!" when the table cannot be read.
bool SerialFieldNames(Session& s, const QString& fieldTable, QStringList& names);

}  // namespace pelor
