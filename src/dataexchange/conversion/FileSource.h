// SPDX-License-Identifier: GPL-3.0-or-later
// Files as conversion sources: the three file data sources a workstation offers, the tables a
// file holds, and the chosen table loaded into a private SQLite snapshot that is the source from
// then on (the exchange readers hand out rows in order only; the wizard pages, sorts and searches).
#pragma once

#include <QString>
#include <QStringList>

namespace pelor {

// "MS Access Database", "dBASE Files", "Excel Files": offered after the ODBC data sources.
QStringList FileDataSourceNames();
bool IsFileDataSource(const QString& name);

// The tables of a file (a workbook's sheets as "name$", a dBASE file its name); a .db only when
// it is a SQLite file. Empty with *error "连接数据库失败." otherwise.
QStringList FileSourceTables(const QString& path, QString* error);

// The table (a sheet named with or without its "$") copied whole into a new work file; the
// snapshot's table is named as listed without the "$". Empty with *error when it cannot be read.
QString LoadFileSnapshot(const QString& path, const QString& table, QString* error);
// The snapshot's table for a listed name.
QString SnapshotTableName(const QString& listed);

}  // namespace pelor
