// SPDX-License-Identifier: GPL-3.0-or-later
// A table's columns as the server's catalogue reports them, one text per column:
// "NAME type[ NOT NULL][ KEY]", names upper-cased.
#pragma once

#include <QString>
#include <QStringList>

namespace pelor {
class Database;
}

namespace pelor::test {

QStringList DescribeColumns(Database& db, const QString& table);

}  // namespace pelor::test
