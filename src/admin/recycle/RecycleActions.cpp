// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/recycle/RecycleActions.h"

#include "core/Database.h"
#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/LogicalDelete.h"
#include "core/Lookups.h"
#include "core/Session.h"
#include "core/SqlBinds.h"
#include "efiles/attach/ClearEFiles.h"

#include <climits>
#include <vector>

namespace pelor {

namespace {

bool integerOf(const QVariant& v, qint64& out)
{
    if (v.isNull())
        return false;
    bool ok = false;
    const double d = v.toDouble(&ok);
    out = qint64(d);
    return ok && double(out) == d;
}

bool isRecordTable(const QString& table)
{
    QString code;
    int level = 0;
    return ParseTableName(table, code, level);
}

// The deleted rows of the bin row's act: its user, and its time within the second it shows.
QString actCondition() { return QStringLiteral("DELTOR=? AND DELTIME>=? AND DELTIME<?"); }

QVariantList actBinds(Database& db, const BinRow& row)
{
    QDateTime from = row.delTime;
    from.setTime(QTime(from.time().hour(), from.time().minute(), from.time().second()));
    return {row.deletor, db.bindable(from), db.bindable(from.addSecs(1))};
}

}  // namespace

std::optional<BinRow> ReadBinRow(Session& session, qint64 did)
{
    Database& db = session.db();
    bool ok = false;
    const QVariantList v = db.row(QStringLiteral("SELECT LB, LIBCODE, SRCID, SRCTENNAME, DELTOR, DELTIME "
                                                 "FROM S_HSZ WHERE DID=?"),
                                  {did}, &ok);
    if (!ok || v.size() < 6)
        return std::nullopt;
    BinRow row;
    row.did = did;
    row.kind = v[0].toString().trimmed();
    qint64 lib = 0;
    qint64 src = 0;
    if (!integerOf(v[1], lib) || !integerOf(v[2], src) || src < 0 || src > INT_MAX)
        return std::nullopt;
    row.srcId = int(src);
    row.libCode = lib < 0 ? QStringLiteral("QT") + QString::number(-lib) : QString::number(lib);
    row.table = v[3].toString().trimmed();
    row.deletor = v[4].toString();
    row.delTime = v[5].toDateTime();
    // The table is one of the archive type's (or library's) own, listed in the catalogue.
    if (!IsPlainIdentifier(row.table) || !IsCataloguedTable(session, row.table))
        return std::nullopt;
    const bool indexTable = row.table.startsWith(QLatin1String("E_FILE"), Qt::CaseInsensitive);
    if (!indexTable && !isRecordTable(row.table))
        return std::nullopt;
    if (TableCodeAfterPrefix(row.table).compare(QString::number(lib < 0 ? -lib : lib), Qt::CaseInsensitive) != 0
        && TableCodeAfterPrefix(row.table).compare(row.libCode, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return row;
}

bool RestoreBinRow(Session& session, qint64 did)
{
    const std::optional<BinRow> row = ReadBinRow(session, did);
    if (!row)
        return false;
    Database& db = session.db();
    Transaction tx(db);
    if (!tx.ok())
        return false;
    const QString& t = row->table;
    bool ok = false;
    if (row->kind == recycletexts::kClearedKind) {
        const QString index = QStringLiteral("E_FILE") + row->libCode;
        if (!IsCataloguedTable(session, index))
            return false;
        const int records = db.execCount(QStringLiteral("UPDATE ") + t + QStringLiteral(" SET ATTACHED=1 WHERE DID=?"),
                                         {row->srcId});
        if (records != 1
            || db.execCount(QStringLiteral("UPDATE ") + index + QStringLiteral(" SET STATUS=0 WHERE PID=?"),
                            {row->srcId})
                   < 0)
            return false;
    } else {
        // Only rows this act deleted: a restore that would change nothing is an error.
        const QVariantList binds = actBinds(db, *row);
        const int deleted = db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + t + QStringLiteral(" WHERE STATUS=1 AND DID=? AND ")
                                          + actCondition(),
                                      QVariantList{row->srcId} + binds, &ok)
                                .toInt();
        if (!ok || deleted != 1
            || !UpdateRecordCascade(session, row->srcId, t, QStringLiteral("Set STATUS=0"), actCondition(), {}, binds))
            return false;
        const QVariant status = db.scalar(QStringLiteral("SELECT STATUS FROM ") + t + QStringLiteral(" WHERE DID=?"),
                                          {row->srcId}, &ok);
        if (!ok || status.isNull() || status.toInt() != 0)
            return false;
    }
    return db.execCount(QStringLiteral("DELETE FROM S_HSZ WHERE DID=?"), {did}) == 1 && tx.commit();
}

bool PurgeBinRow(Session& session, qint64 did)
{
    const std::optional<BinRow> row = ReadBinRow(session, did);
    if (!row)
        return false;
    Database& db = session.db();
    Transaction tx(db);
    if (!tx.ok())
        return false;
    const QString& c = row->libCode;
    const int n = row->srcId;
    const QString upper = row->table.toUpper();
    if (row->kind == recycletexts::kClearedKind || row->kind == recycletexts::kFileKind) {
        if (!PurgeRecycledRecord(session, QStringLiteral("E_FILE") + c, c, n))
            return false;
    } else {
        if (!PurgeRecycledRecord(session, row->table, c, n))
            return false;
        const QString files = QStringLiteral("D_FILE") + c;
        const QString index = QStringLiteral("E_FILE") + c;
        if (upper.contains(QLatin1String("D_VOL"))) {
            if (!IsPlainIdentifier(files) || !IsPlainIdentifier(index))
                return false;
            // Every file of the volume goes with its index rows and their stored files: each file
            // is marked recycled and purged by the same routine, in one set of statements.
            const QString ofVolume = QStringLiteral(" WHERE PID IN (SELECT DID FROM ") + files + QStringLiteral(" WHERE PID=?)");
            if (db.execCount(QStringLiteral("UPDATE ") + index + QStringLiteral(" SET STATUS=1") + ofVolume, {n}) < 0
                || db.execCount(QStringLiteral("UPDATE ") + files + QStringLiteral(" SET STATUS=1 WHERE PID=?"), {n}) < 0)
                return false;
            Query q(db);
            if (!q.open(QStringLiteral("SELECT DID FROM ") + files + QStringLiteral(" WHERE PID=?"), {n}))
                return false;
            std::vector<int> dids;
            for (; !q.eof(); q.next())
                dids.push_back(q.value(0).toInt());
            q.close();
            for (int file : dids) {
                if (!PurgeRecycledRecord(session, files, c, file))
                    return false;
            }
            if (db.execCount(QStringLiteral("DELETE FROM ") + files + QStringLiteral(" WHERE PID=?"), {n}) < 0)
                return false;
        } else if (upper.contains(QLatin1String("D_FILE"))) {
            if (!IsPlainIdentifier(index)
                || db.execCount(QStringLiteral("UPDATE ") + index + QStringLiteral(" SET STATUS=1 WHERE PID=?"), {n}) < 0)
                return false;
        }
    }
    return db.execCount(QStringLiteral("DELETE FROM S_HSZ WHERE DID=?"), {did}) == 1 && tx.commit();
}

}  // namespace pelor
