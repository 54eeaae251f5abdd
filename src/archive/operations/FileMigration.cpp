// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/operations/FileMigration.h"

#include "archive/workspace/ArchiveWorkspace.h"
#include "controls/grid/ArchiveGrid.h"
#include "controls/grid/VolumeRollupRules.h"
#include "core/Database.h"
#include "core/DbRoutines.h"
#include "core/Messages.h"
#include "core/OperLog.h"
#include "core/Query.h"
#include "core/RowNumbers.h"
#include "core/UserState.h"
#include "core/Session.h"

#include <QSet>
#include <QStringList>

namespace pelor {

namespace {

constexpr int kRowsPerStatement = 500;

// FIELDNAME of a Chinese name in a catalogue, checked as an identifier; empty when none.
QString fieldOf(Database& db, const QString& table, const QString& chName)
{
    const QString name = db.scalar(QStringLiteral("SELECT FIELDNAME FROM F_") + table + QStringLiteral(" WHERE CHNAME=?"),
                                   {chName}).toString().trimmed();
    return IsPlainIdentifier(name) ? name : QString();
}

bool catalogued(Database& db, const QString& table, const QString& fieldName)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM F_") + table + QStringLiteral(" WHERE FIELDNAME=?"),
                     {fieldName}).toInt() > 0;
}

QString marks(qsizetype n)
{
    QStringList m;
    for (qsizetype i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(QLatin1Char(','));
}

// The highest level among the volume's live files (P_MJ by MJDM), empty when none has one.
QString highestLevel(Database& db, const QString& files, int volume, bool* ok)
{
    Query q(db);
    if (!q.open(QStringLiteral("SELECT B.MJMC FROM ") + files + QStringLiteral(" A, P_MJ B WHERE A.STATUS=0 AND A.PID=? "
                                                                               "AND B.MJMC=A.MJ ORDER BY B.MJDM DESC"),
                {volume})) {
        *ok = false;
        return {};
    }
    return q.eof() ? QString() : q.text(QStringLiteral("MJMC")).trimmed();
}

// The selected files, each once, in selection order, in groups of one statement.
QList<QList<int>> groupsOf(const QList<int>& dids)
{
    QList<QList<int>> parts;
    QSet<int> taken;
    QList<int> part;
    for (int did : dids) {
        if (taken.contains(did))
            continue;
        taken.insert(did);
        part << did;
        if (part.size() == kRowsPerStatement)
            parts << std::exchange(part, {});
    }
    if (!part.isEmpty())
        parts << part;
    return parts;
}

// The files of a group as one bound JSON array on SQLite, whose binding of many values costs
// more than the statement; elsewhere as bound values.
QString jsonList(const QList<int>& part)
{
    QString list = QStringLiteral("[");
    for (int did : part) {
        if (list.size() > 1)
            list += QLatin1Char(',');
        list += QString::number(did);
    }
    return list + QLatin1Char(']');
}

// The log rows of a group of moved files by one INSERT … SELECT, numbered from the first bound
// value in the order the files were given: detail, keyword and title come from the file row
// itself before it moves, cut to the log's widths. PostgreSQL takes the bound numbers and the
// time typed there. On SQLite the group's JSON array follows; elsewhere the text ends with
// " JOIN (VALUES ": the (DID, position) pairs and ") O ON F.DID=O.column1" close it.
QString logInsert(const Dialect& d, const QString& fileTable, int target, bool hasKeyword, bool hasTitle)
{
    const bool typed = d.kind() != DbKind::Sqlite;
    const QString number = typed ? QStringLiteral("CAST(? AS INTEGER)") : QStringLiteral("?");
    const QString log = QStringLiteral("S_LOG");
    const auto fitted = [&](const char* field, const QString& expr) {
        const int width = TextColumnWidth(log, QLatin1String(field));
        if (width <= 0)
            return expr;
        return (d.kind() == DbKind::SqlServer ? QStringLiteral("SUBSTRING(%1,1,%2)") : QStringLiteral("SUBSTR(%1,1,%2)"))
            .arg(expr)
            .arg(width);
    };
    const QString detail = d.concat({d.textLiteral(QStringLiteral("DID为")), d.castToText(QStringLiteral("F.DID")),
                                     d.textLiteral(QStringLiteral("的文件从DID为")),
                                     d.castToText(QStringLiteral("COALESCE(F.PID,0)")),
                                     d.textLiteral(QStringLiteral("的案卷转移到DID为%1的案卷内").arg(target))});
    return QStringLiteral("INSERT INTO S_LOG(DID,LIBCODE,SRCTENNAME,SRCTCHNAME,DETAIL,KEYWORD,TITLE,USERCODE,USERNAME,"
                          "OPERTIME,OPERATION,FQR,BZ) SELECT ")
           + number + (typed ? QStringLiteral("+ROW_NUMBER() OVER (ORDER BY O.column2)-1,")
                    : QStringLiteral("+ROW_NUMBER() OVER (ORDER BY O.key)-1,")) + number + QStringLiteral(",?,?,")
           + fitted("DETAIL", detail) + QLatin1Char(',')
           + (hasKeyword ? fitted("KEYWORD", d.castToText(QStringLiteral("F.KEYWORD"))) : QStringLiteral("?"))
           + QLatin1Char(',') + (hasTitle ? fitted("TITLE", d.castToText(QStringLiteral("F.TITLE"))) : QStringLiteral("?"))
           + QStringLiteral(",?,?,") + (typed ? QStringLiteral("CAST(? AS TIMESTAMP)") : QStringLiteral("?"))
           + QStringLiteral(",?,?,? FROM ") + fileTable
           + (typed ? QStringLiteral(" F JOIN (VALUES ") : QStringLiteral(" F JOIN json_each(?) O ON F.DID=O.value"));
}

bool moveAll(Session& session, ArchiveGrid& files, ArchiveGrid* volumeGrid, int typeCode, int target,
             const QList<int>& dids)
{
    Database& db = session.db();
    const QString code = QString::number(typeCode);
    const QString fileTable = QStringLiteral("D_FILE") + code;
    const QString volumeTable = QStringLiteral("D_VOL") + code;
    const bool hasKeyword = catalogued(db, fileTable, QStringLiteral("KEYWORD"));
    const bool hasTitle = catalogued(db, fileTable, QStringLiteral("TITLE"));
    const QList<QList<int>> parts = groupsOf(dids);
    const auto bound = [](const QList<int>& part) {
        QVariantList binds;
        binds.reserve(part.size());
        for (int did : part)
            binds << did;
        return binds;
    };
    // The former volumes, and how many of the files exist, read before anything moves.
    QList<int> volumes{target};
    QSet<int> seen{target};
    int existing = 0;
    const bool sqlite = db.dialect().kind() == DbKind::Sqlite;
    for (const QList<int>& part : std::as_const(parts)) {
        Query q(db);
        if (!q.open(QStringLiteral("SELECT COALESCE(PID,0), COUNT(*) FROM ") + fileTable
                        + (sqlite ? QStringLiteral(" WHERE DID IN (SELECT value FROM json_each(?))")
                                  : QStringLiteral(" WHERE DID IN (") + marks(part.size()) + QLatin1Char(')'))
                        + QStringLiteral(" GROUP BY COALESCE(PID,0)"),
                    sqlite ? QVariantList{jsonList(part)} : bound(part)))
            return false;
        for (; !q.eof(); q.next()) {
            const int volume = q.value(0).toInt();
            existing += q.value(1).toInt();
            if (!seen.contains(volume)) {
                seen.insert(volume);
                volumes << volume;
            }
        }
    }
    // One log row a file, numbered as one block in selection order, written by one statement a
    // group before its files move.
    const QDateTime now = GetServerTime(db, session.clock);
    const TCurrentUser& user = StateOf(session).CurrentUser;
    const QString log = QStringLiteral("S_LOG");
    const QString insert = logInsert(db.dialect(), fileTable, target, hasKeyword, hasTitle);
    QVariantList head{LogNumber(StoredLibCode(code)), fileTable, QString()};
    if (!hasKeyword)
        head << QString();
    if (!hasTitle)
        head << QString();
    head << FitToColumn(log, QStringLiteral("USERCODE"), user.UserCode)
         << FitToColumn(log, QStringLiteral("USERNAME"), user.UserName) << now << QStringLiteral("文件迁移") << QString()
         << QString();
    const auto logAndMove = [&](int first) {
        int next = first;
        for (const QList<int>& part : std::as_const(parts)) {
            QVariantList binds{next};
            binds += head;
            QString sql = insert;
            if (sqlite) {
                binds << jsonList(part);
            } else {
                QStringList pairs;
                for (qsizetype i = 0; i < part.size(); ++i) {
                    pairs << QStringLiteral("(CAST(? AS INTEGER),CAST(? AS INTEGER))");
                    binds << part[i] << int(i);
                }
                sql += pairs.join(QLatin1Char(',')) + QStringLiteral(") O ON F.DID=O.column1");
            }
            Query rows(db);
            if (!rows.exec(sql, binds))
                return false;
            next += rows.rowsAffected();
            if (!db.exec(QStringLiteral("UPDATE ") + fileTable + QStringLiteral(" SET PID=? WHERE DID IN (")
                             + marks(part.size()) + QLatin1Char(')'),
                         QVariantList{target} + bound(part)))
                return false;
        }
        return true;
    };
    // None of the files exists any more: nothing moves.
    if (existing > 0 && InsertNumberedRows(db, log, existing, logAndMove) < 0)
        return false;
    // 密级: the highest level of each volume's live files, when both grids show the column.
    const QString levelName = QStringLiteral("密级");
    const QString volumeLevel = fieldOf(db, volumeTable, levelName);
    if (!files.ColumnOf(levelName).isEmpty() && volumeGrid && !volumeGrid->ColumnOf(levelName).isEmpty()
        && !volumeLevel.isEmpty()) {
        for (int volume : std::as_const(volumes)) {
            bool ok = true;
            const QString level = highestLevel(db, fileTable, volume, &ok);
            if (!ok || !db.exec(QStringLiteral("UPDATE ") + volumeTable + QStringLiteral(" SET ") + volumeLevel
                                    + QStringLiteral("=? WHERE DID=?"),
                                {level, volume}))
                return false;
        }
    }
    // 文件件数 of every volume touched, by one statement per group of volumes.
    const QString countName = QStringLiteral("文件件数");
    const QString volumeCount = fieldOf(db, volumeTable, countName);
    QVariantList volumeBinds;
    for (int v : std::as_const(volumes))
        volumeBinds << v;
    if (volumeGrid && !volumeGrid->ColumnOf(countName).isEmpty() && !volumeCount.isEmpty()) {
        if (!db.exec(QStringLiteral("UPDATE ") + volumeTable + QStringLiteral(" SET ") + volumeCount
                         + QStringLiteral("=(SELECT COUNT(*) FROM ") + fileTable + QStringLiteral(" F WHERE F.STATUS=0 AND F.PID=")
                         + volumeTable + QStringLiteral(".DID) WHERE DID IN (") + marks(volumes.size()) + QLatin1Char(')'),
                     volumeBinds))
            return false;
    }
    return RollUpVolumes(db, typeCode, volumes);
}

}  // namespace

bool MoveFilesToVolume(Session& session, ArchiveGrid& files, ArchiveGrid* volumes, int typeCode, int target)
{
    QList<int> dids;
    files.ForEachMarkedKey([&](GridDataSet::Bookmark key) {
        dids << int(key);
        return true;
    });
    return MoveFilesToVolume(session, files, volumes, typeCode, target, dids);
}

bool MoveFilesToVolume(Session& session, ArchiveGrid& files, ArchiveGrid* volumes, int typeCode, int target,
                       const QList<int>& dids)
{
    bool done = false;
    {
        Transaction tx(session.db());
        done = tx.ok() && moveAll(session, files, volumes, typeCode, target, dids) && tx.commit();
        if (!done && tx.ok())
            tx.rollback();
    }
    if (!done) {
        MsgWarn(session.prompter, QStringLiteral("文件迁移失败."));
        return false;
    }
    files.RefreshData();
    if (volumes && volumes->Adq().isOpen())
        volumes->RefreshData();
    MsgInfo(session.prompter, QStringLiteral("文件迁移成功."));
    return true;
}

bool RunFileMigration(Session& session, ArchiveWorkspace& workspace, const VolumePick& pick)
{
    ArchiveGrid* grid = workspace.CurrentGrid;
    if (!grid || !grid->Tbname().contains(QLatin1String("D_FILE"))) {
        MsgInfo(session.prompter, QStringLiteral("只允许做卷内文件的迁移."));
        return false;
    }
    if (grid->MarkedCount() < 1) {
        MsgInfo(session.prompter, QStringLiteral("请选择要迁移的数据."));
        return false;
    }
    const int target = pick ? pick(workspace.volumes()) : 0;
    if (target <= 0)
        return false;
    const QString pid = grid->ResultName(QStringLiteral("PID"));
    if (!pid.isEmpty() && grid->Adq().value(pid).toInt() == target) {
        MsgInfo(session.prompter, QStringLiteral("同一案卷内不允许操作."));
        return false;
    }
    return MoveFilesToVolume(session, *grid, &workspace.volumes(), workspace.TypeCode, target);
}

}  // namespace pelor
