// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpecialQueries.h"

#include "core/IniFile.h"

#include <QDir>

namespace pelor {

namespace {

// Ties a searched table to its level and fills the installation's own queries with table names.
// The level word found in the table name selects the sections LoadSpecialQueries returns, and the
// names from SiblingTablesOf then replace the marks in a chosen statement through
// SpecialCondition. The level tests heed case while the replacing of name parts ignores it, so a
// table name in lower case has no level and no siblings.
QString replaced(const QString& table, const char* what, const char* with)
{
    QString s = table;
    return s.replace(QLatin1String(what), QLatin1String(with), Qt::CaseInsensitive);
}

}  // namespace

QString LevelWordOf(const QString& table)
{
    QString level;
    for (const char* word : {"VOL", "FILE", "PRJ"})
        if (table.contains(QLatin1String(word)))
            level = QLatin1String(word);
    return level;
}

// D_VOL3 gives D_VOL3, D_FILE3, D_PRJ3 and E_FILE3. The tests run in the order of LevelWordOf and
// a later hit overwrites an earlier one, so both functions settle on the same level for a name
// with several words.
SiblingTables SiblingTablesOf(const QString& table)
{
    SiblingTables t;
    if (table.contains(QLatin1String("VOL")))
        t = {table, replaced(table, "VOL", "FILE"), replaced(table, "VOL", "PRJ"), replaced(table, "D_VOL", "E_FILE")};
    if (table.contains(QLatin1String("FILE")))
        t = {replaced(table, "FILE", "VOL"), table, replaced(table, "FILE", "PRJ"), replaced(table, "D_FILE", "E_FILE")};
    if (table.contains(QLatin1String("PRJ")))
        t = {replaced(table, "PRJ", "VOL"), replaced(table, "PRJ", "FILE"), table, replaced(table, "D_PRJ", "E_FILE")};
    return t;
}

QString SpecialQueriesFile(const QString& programDir)
{
    return QDir(programDir).filePath(QStringLiteral("特殊查询.ini"));
}

QList<SpecialQuery> LoadSpecialQueries(const QString& path, const QString& levelWord)
{
    QList<SpecialQuery> out;
    if (levelWord.isEmpty())
        return out;
    const IniFile ini(path);
    for (const QString& section : ini.sections())
        if (ini.readString(section, QStringLiteral("表")).contains(levelWord))
            out.append({section, ini.readString(section, QStringLiteral("说明")),
                        ini.readString(section, QStringLiteral("语句"))});
    return out;
}

QString SpecialCondition(const QString& statement, const SiblingTables& tables)
{
    QString s = statement;
    s.replace(QStringLiteral("@案卷"), tables.volume);
    s.replace(QStringLiteral("@文件"), tables.file);
    s.replace(QStringLiteral("@项目"), tables.project);
    // The order of the replacements is free, since @文件 does not occur inside @电子文件: the @ stands
    // before other characters there.
    s.replace(QStringLiteral("@电子文件"), tables.efile);
    return s;
}

}  // namespace pelor
