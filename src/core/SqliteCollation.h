// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSqlDatabase>

namespace pelor {

// Registers the collation PINYIN on an open SQLite connection, so that text sorts in Chinese
// order as the server databases sort it.
bool RegisterPinyinCollation(const QSqlDatabase& db);

}  // namespace pelor
