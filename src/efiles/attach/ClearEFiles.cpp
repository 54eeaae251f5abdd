// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClearEFiles.h"

#include "AttachTexts.h"
#include "core/DbRoutines.h"
#include "core/FunctionRights.h"
#include "core/GridAccess.h"
#include "core/Messages.h"
#include "core/OperLog.h"
#include "core/RecycleBin.h"
#include "core/Session.h"
#include "core/UserState.h"
#include "efiles/store/FetchEFile.h"
#include "platform/Progress.h"

#include <QCoreApplication>
#include <optional>

namespace pelor {

namespace {

QString Text(const char* s) { return QString::fromUtf8(s); }

// The deletion time as the rows keep it.
QVariant DeletionStamp(Session& s, const QString& given)
{
    QDateTime t = given.isEmpty() ? GetServerTime(s.db(), s.clock)
                                  : QDateTime::fromString(given.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!t.isValid())
        t = GetServerTime(s.db(), s.clock);
    return s.db().bindable(t);
}

bool ClearRows(Session& s, const QString& indexTable, int did, const QVariant& when)
{
    return s.db().exec(QStringLiteral("Update ") + indexTable
                           + QStringLiteral(" Set STATUS=1,DELTOR=?,DELTIME=? Where PID=? And STATUS=0"),
                       {StateOf(s).CurrentUser.UserCode, when, did});
}

enum class Outcome { Done, RecycleBinFailed, Failed };

}  // namespace

bool ClearRecordEFiles(Session& s, const QString& libCode, const QString& recordTable, int recordDid,
                       const QString& deletionTime, bool logged)
{
    const QString indexTable = QStringLiteral("E_FILE") + libCode;
    if (!IsPlainIdentifier(indexTable) || !IsPlainIdentifier(recordTable))
        return false;
    Database& db = s.db();
    const QVariant when = DeletionStamp(s, deletionTime);
    const QString user = StateOf(s).CurrentUser.UserCode;
    const RecordColumns names{QStringLiteral("TITLE"), QStringLiteral("KEYWORD")};
    auto clear = [&](bool withRecycleBin) {
        Transaction tx(db);
        if (!tx.ok())
            return Outcome::Failed;
        if (logged) {
            const QVariantList rec = db.row(QStringLiteral("Select TITLE, KEYWORD from ") + recordTable
                                                + QStringLiteral(" where DID=?"),
                                            {recordDid});
            OperLogRow log;
            log.LibCode = libCode;
            log.SrcTEnName = recordTable;
            log.Detail = Text(attachtexts::kClearKind);
            log.Title = rec.value(0).toString();
            log.Operation = Text(attachtexts::kClearKind);
            if (!WriteOperLog(s, log))
                return Outcome::Failed;
            if (withRecycleBin && !TryStep(db, [&] {
                    RecycleBinRow bin;
                    bin.Kind = Text(attachtexts::kClearKind);
                    bin.LibCode = libCode;
                    bin.Keyword = rec.value(1).toString();
                    bin.Title = rec.value(0).toString();
                    bin.SrcId = QString::number(recordDid);
                    bin.SrcTEnName = recordTable;
                    bin.Deletor = user;
                    bin.DelTime = AsDateTime(when);
                    return WriteRecycleBin(s, bin);
                }))
                return Outcome::RecycleBinFailed;
        }
        return ClearRows(s, indexTable, recordDid, when) && tx.commit() ? Outcome::Done : Outcome::Failed;
    };
    Outcome outcome = clear(true);
    if (outcome == Outcome::RecycleBinFailed) {
        // Asked with the run undone, so that nothing is held while the user thinks.
        if (db.inTransaction() || !MsgAsk(s.prompter, Text(attachtexts::kRecycleFailedAsk)))
            return false;
        outcome = clear(false);
    }
    return outcome == Outcome::Done;
}

bool ClearSelectedEFiles(Session& s, const QString& libCode, const QString& recordTable, GridAccess* grid,
                         Progress& progress)
{
    Prompter& p = s.prompter;
    if (!HasFunctionRight(s, StateOf(s).CurrentUser.DID, QStringLiteral("删除电子文件"), kAnyLibrary)) {
        MsgInfo(p, Text(attachtexts::kNoRight));
        return false;
    }
    const QString indexTable = QStringLiteral("E_FILE") + libCode;
    if (!grid || grid->SelectedCount() < 1 || !IsPlainIdentifier(indexTable) || !IsPlainIdentifier(recordTable))
        return false;
    Database& db = s.db();
    const QDateTime when = GetServerTime(db, s.clock);
    const QString stamp = when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!MsgAsk(p, Text(attachtexts::kClearAsk)))
        return false;
    const QString user = StateOf(s).CurrentUser.UserCode;
    const int rows = grid->SelectedCount();
    auto clear = [&](bool withRecycleBin) {
        DisplaySuspension still(*grid);
        Transaction tx(db);
        if (!tx.ok())
            return Outcome::Failed;
        if (withRecycleBin && !TryStep(db, [&] {
                return WriteGridRecycleBin(s, grid, Text(attachtexts::kClearKind), libCode, QString(), QString(),
                                           recordTable, user, QString());
            }))
            return Outcome::RecycleBinFailed;
        progress.start(QStringLiteral("处理数据"), rows);
        for (int i = 0; i < rows; ++i) {
            if (!grid->GoToSelected(i))
                return Outcome::Failed;
            const int did = grid->CurrentDid();
            if (!ClearRecordEFiles(s, libCode, recordTable, did, stamp, false))
                return Outcome::Failed;
            if (grid->CurrentValue(QStringLiteral("ATTACHED")).isValid())
                TryStep(db, [&] {
                    return db.exec(QStringLiteral("UPDATE ") + recordTable
                                       + QStringLiteral(" SET ATTACHED=0 WHERE DID=? AND STATUS=0"),
                                   {did});
                });
            progress.update(i + 1);
        }
        const bool done = WriteGridOperLog(s, grid, libCode, recordTable, QString(), QString(),
                                           Text(attachtexts::kClearKind), Text(attachtexts::kClearKind), QString())
                          && tx.commit();
        return done ? Outcome::Done : Outcome::Failed;
    };
    Outcome outcome = clear(true);
    progress.finish();
    if (outcome == Outcome::RecycleBinFailed) {
        if (!MsgAsk(p, Text(attachtexts::kRecycleFailedAsk))) {
            MsgWarn(p, Text(attachtexts::kClearFailed));
            return false;
        }
        outcome = clear(false);
        progress.finish();
    }
    if (outcome != Outcome::Done) {
        MsgWarn(p, Text(attachtexts::kClearFailed));
        return false;
    }
    MsgInfo(p, Text(attachtexts::kClearDone));
    return true;
}

int PurgeRecycledRecord(Session& s, const QString& table, const QString& libCode, int did)
{
    Database& db = s.db();
    const QString indexTable = QStringLiteral("E_FILE") + libCode;
    if (!IsPlainIdentifier(table) || !IsPlainIdentifier(indexTable))
        return 0;
    const QString upper = table.toUpper();
    if (upper.contains(QLatin1String("D_FILE")) || upper.contains(QLatin1String("E_FILE"))) {
        Query q(db);
        if (!q.open(QStringLiteral("SELECT PZM, EFILENAME, PATHNAME FROM ") + indexTable
                        + QStringLiteral(" WHERE (STATUS=1) AND (PATHNAME IS NOT NULL) AND PID=?"),
                    {did}))
            return 0;
        struct File {
            QString pzm, name, path;
        };
        std::vector<File> files;
        for (; !q.eof(); q.next())
            files.push_back({q.text(QStringLiteral("PZM")), q.text(QStringLiteral("EFILENAME")),
                             q.text(QStringLiteral("PATHNAME"))});
        q.close();
        // Copies of records (copying, hand-over) carry index rows naming the same stored file.
        QStringList indexTables;
        if (!files.empty()) {
            Query t(db);
            if (!t.open(QStringLiteral("SELECT TBLENNAME FROM S_ALL WHERE TBLENNAME LIKE 'E_FILE%'")))
                return 0;
            for (; !t.eof(); t.next()) {
                const QString name = t.text(QStringLiteral("TBLENNAME")).trimmed();
                if (IsPlainIdentifier(name) && name.compare(indexTable, Qt::CaseInsensitive) != 0)
                    indexTables << name;
            }
        }
        for (const File& f : files) {
            if (f.path.trimmed().isEmpty())
                continue;  // a storage database's file: its row in the store stays
            const QVariantList key{f.pzm, f.path, f.name};
            const QString same = QStringLiteral(" WHERE PZM=? AND PATHNAME=? AND EFILENAME=?");
            bool ok = false;
            bool named = db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + indexTable + same
                                       + QStringLiteral(" AND NOT (STATUS=1 AND PID=?)"),
                                   key + QVariantList{did}, &ok)
                             .toInt()
                         > 0;
            if (!ok)
                return 0;
            for (const QString& other : indexTables) {
                if (named)
                    break;
                if (!TableExists(db, other))
                    continue;
                named = db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + other + same, key, &ok).toInt() > 0;
                if (!ok)
                    return 0;
            }
            if (!named)
                DeleteServerFile(s, f.pzm, f.name, f.path);
        }
        if (!db.exec(QStringLiteral(" DELETE  FROM  ") + indexTable + QStringLiteral(" WHERE  STATUS=1 AND  PID=?"),
                     {did}))
            return 0;
    }
    if (upper.contains(QLatin1String("E_FILE")))
        return 1;
    return db.exec(QStringLiteral(" DELETE  FROM   ") + table + QStringLiteral(" WHERE  STATUS=1 AND DID=?"), {did})
               ? 1
               : 0;
}

}  // namespace pelor
