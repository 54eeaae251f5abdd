// SPDX-License-Identifier: GPL-3.0-or-later
#include "StoreSlots.h"

#include "core/Database.h"
#include "core/DbRoutines.h"
#include "core/schema/ArchiveTypeTables.h"

namespace pelor {

namespace {

const QString kIndex = QStringLiteral("E_DBINDEX");
// Rounds of the race before giving up: each lost round means another client took a slot.
constexpr int kRounds = 50;

QString storeTable(int n) { return QStringLiteral("E_DB") + QString::number(n); }

// Makes the index and fills it from the store tables there are. Another client rebuilding at
// the same time makes one of the two fail whole; the caller then reads the one that won.
bool rebuildIndex(Database& db, DbKind kind)
{
    Transaction tx(db);
    if (!tx.ok() || !CreateEFileStoreIndex(db, kind)
        || !db.exec(QStringLiteral("CREATE UNIQUE INDEX IX_E_DBINDEX_DID ON E_DBINDEX (DID)")))
        return false;
    int n = 1;
    int last = -1;
    for (; TableExists(db, storeTable(n)); ++n) {
        // The shared numbering: the largest slot plus one; a table that cannot be read counts 0.
        int top = -1;
        TryStep(db, [&] {
            top = GetMaxId(db, storeTable(n), QStringLiteral("DID"));
            return top >= 0;
        });
        last = top < 0 ? 0 : top + 1;
        if (!db.exec(QStringLiteral("INSERT INTO E_DBINDEX (DID, COUNT) VALUES (?, ?)"), {n, last}))
            return false;
    }
    if (last < 0 || last >= kStoreTableSlots) {
        if (!CreateStoreTable(db, QString::number(n), kind)
            || !db.exec(QStringLiteral("INSERT INTO E_DBINDEX (DID, COUNT) VALUES (?, 0)"), {n}))
            return false;
    }
    return tx.commit();
}

enum class Take { Taken, Lost, Failed };

// Raises the count of the newest store table below the limit.
Take takeInOpenTable(Database& db, QString& number, QString& slot, bool* none)
{
    if (db.target().driver == QLatin1String("QPSQL")) {
        // One statement, one round trip: the row is re-checked under its lock, so a table that
        // another client filled meanwhile yields no row.
        bool ok = false;
        const QVariantList row = db.row(
            QStringLiteral("UPDATE E_DBINDEX SET COUNT=COUNT+1 WHERE DID=(SELECT MAX(DID) FROM E_DBINDEX WHERE "
                           "COUNT<?) AND COUNT<? RETURNING DID, COUNT"),
            {kStoreTableSlots, kStoreTableSlots}, &ok);
        if (!ok)
            return Take::Failed;
        if (row.size() == 2) {
            number = QString::number(row[0].toInt());
            slot = QString::number(row[1].toInt());
            return Take::Taken;
        }
        // Lost the row to another client, or every table is full: asked below.
    }
    bool ok = false;
    const QVariant top = db.scalar(QStringLiteral("SELECT MAX(DID) FROM E_DBINDEX WHERE COUNT<?"),
                                   {kStoreTableSlots}, &ok);
    if (!ok)
        return Take::Failed;
    *none = top.isNull() || !top.isValid();
    if (*none)
        return Take::Lost;
    const int n = top.toInt();
    Transaction tx(db);
    if (!tx.ok())
        return Take::Failed;
    const int changed = db.execCount(
        QStringLiteral("UPDATE E_DBINDEX SET COUNT=COUNT+1 WHERE DID=? AND COUNT<?"), {n, kStoreTableSlots});
    if (changed < 0)
        return Take::Failed;
    if (changed == 0)
        return Take::Lost;  // filled by another client meanwhile
    // Read under the row's lock, so the count is this client's own.
    const QVariant count = db.scalar(QStringLiteral("SELECT COUNT FROM E_DBINDEX WHERE DID=?"), {n}, &ok);
    if (!ok || !tx.commit())
        return Take::Failed;
    number = QString::number(n);
    slot = QString::number(count.toInt());
    return Take::Taken;
}

// Every store table is full: the next one with its first slot.
Take takeInNewTable(Database& db, DbKind kind, QString& number, QString& slot)
{
    bool ok = false;
    const QVariant top = db.scalar(QStringLiteral("SELECT MAX(DID) FROM E_DBINDEX"), {}, &ok);
    if (!ok)
        return Take::Failed;
    const int n = top.toInt() + 1;
    Transaction tx(db);
    if (!tx.ok())
        return Take::Failed;
    if (!CreateStoreTable(db, QString::number(n), kind)
        || !db.exec(QStringLiteral("INSERT INTO E_DBINDEX (DID, COUNT) VALUES (?, 1)"), {n}) || !tx.commit())
        return Take::Lost;  // another client made it first, or it cannot be made (seen next round)
    number = QString::number(n);
    slot = QStringLiteral("1");
    return Take::Taken;
}

}  // namespace

bool CreateStoreTable(Database& db, const QString& number, DbKind kind)
{
    if (!CreateEFileStoreTable(db, number, kind))
        return false;
    const QString table = QStringLiteral("E_DB") + number;
    if (!db.exec(QStringLiteral("CREATE UNIQUE INDEX IX_%1_DID ON %1 (DID)").arg(table)))
        return false;
    if (db.target().driver == QLatin1String("QPSQL"))
        return db.exec(QStringLiteral("ALTER TABLE %1 ALTER COLUMN EFILE SET STORAGE EXTERNAL").arg(table));
    return true;
}

bool ReserveStoreSlot(Database& db, QString& storeNumber, QString& slot, DbKind kind)
{
    // The index is probed once per connection; a failing take probes again.
    const QString indexKnown = QStringLiteral("store index");
    int newTableFailures = 0;
    for (int round = 0; round < kRounds; ++round) {
        if (!db.knows(indexKnown)) {
            if (!TableExists(db, kIndex) && !rebuildIndex(db, kind) && !TableExists(db, kIndex))
                return false;  // not made by another client either
            db.learn(indexKnown);
        }
        bool none = false;
        switch (takeInOpenTable(db, storeNumber, slot, &none)) {
        case Take::Taken: return true;
        case Take::Failed:
            if (!db.knows(indexKnown) || TableExists(db, kIndex))
                return false;
            db.forget(indexKnown);  // dropped meanwhile: rebuilt next round
            continue;
        case Take::Lost: break;
        }
        if (!none)
            continue;
        switch (takeInNewTable(db, kind, storeNumber, slot)) {
        case Take::Taken: return true;
        case Take::Failed: return false;
        case Take::Lost:
            // A table that cannot be made fails for good after a few tries.
            if (++newTableFailures > 5)
                return false;
            break;
        }
    }
    return false;
}

}  // namespace pelor
