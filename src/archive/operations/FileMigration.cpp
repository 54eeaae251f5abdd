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

struct MovedFile {
    int did = 0;
    int formerVolume = 0;
    QString keyword, title;
};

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

bool moveAll(Session& session, ArchiveGrid& files, ArchiveGrid* volumeGrid, int typeCode, int target,
             const QList<int>& dids)
{
    Database& db = session.db();
    const QString code = QString::number(typeCode);
    const QString fileTable = QStringLiteral("D_FILE") + code;
    const QString volumeTable = QStringLiteral("D_VOL") + code;
    const bool hasKeyword = catalogued(db, fileTable, QStringLiteral("KEYWORD"));
    const bool hasTitle = catalogued(db, fileTable, QStringLiteral("TITLE"));
    QList<MovedFile> moved;
    QList<int> volumes{target};
    QSet<int> seen{target};
    for (qsizetype i = 0; i < dids.size(); i += kRowsPerStatement) {
        const QList<int> part = dids.mid(i, kRowsPerStatement);
        QVariantList binds;
        for (int did : part)
            binds << did;
        Query q(db);
        if (!q.open(QStringLiteral("SELECT DID, PID") + (hasKeyword ? QStringLiteral(", KEYWORD") : QString())
                        + (hasTitle ? QStringLiteral(", TITLE") : QString()) + QStringLiteral(" FROM ") + fileTable
                        + QStringLiteral(" WHERE DID IN (") + marks(part.size()) + QLatin1Char(')'),
                    binds))
            return false;
        QHash<int, MovedFile> byDid;
        for (; !q.eof(); q.next()) {
            MovedFile f;
            f.did = q.integer(QStringLiteral("DID"));
            f.formerVolume = q.integer(QStringLiteral("PID"));
            if (hasKeyword)
                f.keyword = q.text(QStringLiteral("KEYWORD"));
            if (hasTitle)
                f.title = q.text(QStringLiteral("TITLE"));
            byDid.insert(f.did, f);
        }
        q.close();
        for (int did : part) {
            if (!byDid.contains(did))
                continue;
            const MovedFile& f = byDid[did];
            moved << f;
            if (!seen.contains(f.formerVolume)) {
                seen.insert(f.formerVolume);
                volumes << f.formerVolume;
            }
        }
        if (!db.exec(QStringLiteral("UPDATE ") + fileTable + QStringLiteral(" SET PID=? WHERE DID IN (") + marks(part.size())
                         + QLatin1Char(')'),
                     QVariantList{target} + binds))
            return false;
    }
    // The log rows: numbered as one block, written by one statement text reused.
    const QDateTime now = GetServerTime(db, session.clock);
    const TCurrentUser& user = StateOf(session).CurrentUser;
    const QString log = QStringLiteral("S_LOG");
    const QString insert = QStringLiteral("INSERT INTO S_LOG(DID,LIBCODE,SRCTENNAME,SRCTCHNAME,DETAIL,KEYWORD,TITLE,USERCODE,"
                                          "USERNAME,OPERTIME,OPERATION,FQR,BZ) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?)");
    const QVariant libCode = LogNumber(StoredLibCode(code));
    const QString userCode = FitToColumn(log, QStringLiteral("USERCODE"), user.UserCode);
    const QString userName = FitToColumn(log, QStringLiteral("USERNAME"), user.UserName);
    const QString operation = QStringLiteral("文件迁移");
    if (!moved.isEmpty()
        && InsertNumberedRows(db, log, int(moved.size()), [&](int first) {
               for (qsizetype i = 0; i < moved.size(); ++i) {
                   const MovedFile& f = moved[i];
                   const QString detail = QStringLiteral("DID为%1的文件从DID为%2的案卷转移到DID为%3的案卷内")
                                              .arg(f.did)
                                              .arg(f.formerVolume)
                                              .arg(target);
                   if (!db.exec(insert, {first + int(i), libCode, fileTable, QString(),
                                         FitToColumn(log, QStringLiteral("DETAIL"), detail),
                                         FitToColumn(log, QStringLiteral("KEYWORD"), f.keyword),
                                         FitToColumn(log, QStringLiteral("TITLE"), f.title), userCode, userName, now,
                                         operation, QString(), QString()}))
                       return false;
               }
               return true;
           }) < 0)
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
