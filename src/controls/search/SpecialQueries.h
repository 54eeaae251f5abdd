// SPDX-License-Identifier: GPL-3.0-or-later
// The level of a searched table (volumes, files or projects), the names of its sibling tables,
// and the special queries an installation keeps in 特殊查询.ini: its own condition texts, run as
// they stand with only the sibling tables' names put in.
#pragma once

#include <QList>
#include <QString>

namespace pelor {

// "VOL", "FILE" or "PRJ" as found in the table name (the last found wins), else empty.
QString LevelWordOf(const QString& table);

struct SiblingTables {
    QString volume;
    QString file;
    QString project;
    QString efile;
};
SiblingTables SiblingTablesOf(const QString& table);

struct SpecialQuery {
    QString name;
    QString note;
    QString statement;
};

// The file beside the program.
QString SpecialQueriesFile(const QString& programDir);
// The queries of the file (in its order) whose "表" names the level word; none for an empty one.
QList<SpecialQuery> LoadSpecialQueries(const QString& path, const QString& levelWord);
// The statement with @案卷, @文件, @项目 and @电子文件 replaced by the sibling tables' names.
QString SpecialCondition(const QString& statement, const SiblingTables& tables);

}  // namespace pelor
