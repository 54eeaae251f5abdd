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

#include <QHash>
#include <QStringList>

#include <algorithm>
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

std::vector<std::optional<BinRow>> ReadBinRows(Session& session, const std::vector<qint64>& dids)
{
    constexpr size_t kPerStatement = 500;
    Database& db = session.db();
    QHash<qint64, BinRow> read;
    for (size_t from = 0; from < dids.size(); from += kPerStatement) {
        const size_t n = std::min(kPerStatement, dids.size() - from);
        QVariantList keys;
        for (size_t i = 0; i < n; ++i)
            keys << dids[from + i];
        Query q(db);
        if (!q.open(QStringLiteral("SELECT DID, LB, LIBCODE, SRCID, SRCTENNAME, DELTOR, DELTIME FROM S_HSZ WHERE DID IN (")
                        + QStringList(int(n), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')'),
                    keys))
            break;
        for (; !q.eof(); q.next()) {
            qint64 did = 0;
            qint64 lib = 0;
            qint64 src = 0;
            if (!integerOf(q.value(0), did) || !integerOf(q.value(2), lib) || !integerOf(q.value(3), src) || src < 0
                || src > INT_MAX)
                continue;
            BinRow row;
            row.did = did;
            row.kind = q.value(1).toString().trimmed();
            row.srcId = int(src);
            row.libCode = lib < 0 ? QStringLiteral("QT") + QString::number(-lib) : QString::number(lib);
            row.table = q.value(4).toString().trimmed();
            row.deletor = q.value(5).toString();
            row.delTime = AsDateTime(q.value(6));
            // The table belongs to the row's archive type or library.
            const QString code = TableCodeAfterPrefix(row.table);
            if (code.compare(QString::number(lib < 0 ? -lib : lib), Qt::CaseInsensitive) != 0
                && code.compare(row.libCode, Qt::CaseInsensitive) != 0)
                continue;
            read.insert(did, row);
        }
    }
    // Each table named once checked: an archive or index table the catalogue lists.
    QHash<QString, bool> tables;
    std::vector<std::optional<BinRow>> out;
    out.reserve(dids.size());
    for (qint64 did : dids) {
        const auto it = read.constFind(did);
        if (it == read.constEnd()) {
            out.emplace_back();
            continue;
        }
        const QString key = it->table.toUpper();
        auto known = tables.find(key);
        if (known == tables.end()) {
            const bool indexTable = key.startsWith(QLatin1String("E_FILE"));
            known = tables.insert(key, IsPlainIdentifier(it->table) && (indexTable || isRecordTable(it->table))
                                           && IsCataloguedTable(session, it->table));
        }
        out.push_back(known.value() ? std::optional<BinRow>(*it) : std::nullopt);
    }
    return out;
}

bool RestoreBinRow(Session& session, qint64 did) { return RestoreBinRow(session, ReadBinRows(session, {did}).front()); }

bool PurgeBinRow(Session& session, qint64 did) { return PurgeBinRow(session, ReadBinRows(session, {did}).front()); }

int RestoreBinRows(Session& session, const std::vector<qint64>& dids)
{
    int done = 0;
    for (const std::optional<BinRow>& row : ReadBinRows(session, dids)) {
        if (!RestoreBinRow(session, row))
            break;
        ++done;
    }
    return done;
}

int PurgeBinRows(Session& session, const std::vector<qint64>& dids)
{
    int done = 0;
    for (const std::optional<BinRow>& row : ReadBinRows(session, dids)) {
        if (!PurgeBinRow(session, row))
            break;
        ++done;
    }
    return done;
}

bool RestoreBinRow(Session& session, const std::optional<BinRow>& row)
{
    if (!row)
        return false;
    const qint64 did = row->did;
    Database& db = session.db();
    Transaction tx(db);
    if (!tx.ok())
        return false;
    const QString& t = row->table;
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
        // The bin row goes only when its row is live again with the stamp of this act: a
        // restore that changed nothing (another user's or another second's stamp) is an error.
        const QVariantList binds = actBinds(db, *row);
        int changed = 0;
        if (!UpdateRecordCascade(session, row->srcId, t, QStringLiteral("Set STATUS=0"), actCondition(), {}, binds,
                                 &changed)
            || changed != 1)
            return false;
    }
    return db.execCount(QStringLiteral("DELETE FROM S_HSZ WHERE DID=?"), {did}) == 1 && tx.commit();
}

bool PurgeBinRow(Session& session, const std::optional<BinRow>& row)
{
    if (!row)
        return false;
    const qint64 did = row->did;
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
