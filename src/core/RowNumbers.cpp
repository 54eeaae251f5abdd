// SPDX-License-Identifier: GPL-3.0-or-later
#include "RowNumbers.h"

#include "core/DbRoutines.h"

#include <optional>

namespace pelor {

namespace {

// A number another client wrote meanwhile (or one written by a program numbering "largest plus
// one" itself) is tried again this often with a fresh number.
constexpr int kAttempts = 8;

// The sequence made and set past the table's largest number. Inside a transaction it is made
// on a connection of its own, so that making it holds no lock until the caller's commit. A
// table only the caller sees (made in its transaction) gets it from the caller; one the caller
// holds locked (changed in its transaction) gets it without an owner rather than waiting.
bool makeSequence(Database& db, const QString& sequence, const QString& table, const QString& field)
{
    const Dialect& d = db.dialect();
    const QString owned = d.createNumberSequence(sequence, table, field);
    auto exists = [&](Database& on) {
        return on.scalar(QStringLiteral("SELECT to_regclass(?) IS NOT NULL"), {sequence}).toBool();
    };
    // Made already (by another client, or before this connection): the numbers it hands out are
    // checked against the table anyway.
    if (exists(db))
        return true;
    // Two clients making it at once: the one that lost finds it made.
    auto make = [&](Database& on, const QString& create) { return on.exec(create) || exists(on); };
    bool made = false;
    if (!db.inTransaction()) {
        made = make(db, owned);
    } else {
        Database side;
        if (side.open(db.target())) {
            if (!side.scalar(QStringLiteral("SELECT to_regclass(?) IS NOT NULL"), {table}).toBool())
                made = TryStep(db, [&] { return make(db, owned); });
            else
                made = (side.exec(QStringLiteral("SET lock_timeout = '500ms'")) && make(side, owned))
                       || make(side, d.createNumberSequence(sequence, {}, {}));
        }
        if (!made)
            db.noteError(side.lastError());
    }
    return made && db.exec(d.setNumbersPast(sequence, table, field));
}

bool knownSequence(Database& db, const QString& sequence, const QString& table, const QString& field)
{
    const QString key = QStringLiteral("sequence:") + sequence;
    if (db.knows(key))
        return true;
    if (!makeSequence(db, sequence, table, field))
        return false;
    db.learn(key);
    return true;
}

// Whether the answer of the number-taking statement gives count consecutive numbers above every
// number of the table; sets the sequence past the table's numbers when they are not above.
int checkedFirst(Database& db, const QVariantList& r, int count, const QString& sequence,
                 const QString& table, const QString& field, bool* failed)
{
    *failed = r.size() < 3;
    if (*failed)
        return -1;
    const qint64 first = r[0].toLongLong(), last = r[1].toLongLong(), largest = r[2].toLongLong();
    if (last - first == count - 1 && first > largest)
        return int(first);
    // Rows written past the sequence, or a batch interleaved with another client's numbers.
    if (first <= largest)
        *failed = !db.exec(db.dialect().setNumbersPast(sequence, table, field));
    return -1;
}

// From this many numbers on, a block is taken by moving the sequence once under its lock rather
// than by a nextval per number (the lock is a catalogue statement: not worth it for a few).
constexpr int kBlockAtOnce = 100;

// count consecutive numbers in a transaction of their own, committed before they are answered:
// the sequence is locked against every other taker, moved past the block in one statement and
// let go at the commit. -1 when it cannot be done so (a role that does not own the sequence may
// not lock it: that connection takes its numbers one at a time from then on).
int reserveBlock(Database& db, const QString& sequence, const QString& table, const QString& field, int count)
{
    const Dialect& d = db.dialect();
    const QString lock = d.lockNumberSequence(sequence);
    const QString noLock = QStringLiteral("nolock:") + sequence;
    if (lock.isEmpty() || db.inTransaction() || db.knows(noLock) || !knownSequence(db, sequence, table, field))
        return -1;
    const QString take = d.reserveNumbers(sequence, table, field);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        Transaction tx(db);
        if (!tx.ok())
            return -1;
        if (!db.exec(lock)) {
            // Not the owner (insufficient privilege): never on this connection. Otherwise (a lock
            // wait timed out, the table was dropped with its sequence and is made again at the
            // next use) only this time.
            if (db.lastErrorCode() == QLatin1String("42501"))
                db.learn(noLock);
            else
                db.forget(QStringLiteral("sequence:") + sequence);
            tx.rollback();
            return -1;
        }
        bool ok = false;
        const QVariantList r = db.row(take, {count}, &ok);
        bool failed = !ok;
        const int first = failed ? -1 : checkedFirst(db, r, count, sequence, table, field, &failed);
        // The sequence moves with the commit of the lock: numbers are only answered once it holds.
        if (failed || !tx.commit()) {
            tx.rollback();
            return -1;
        }
        if (first > 0)
            return first;
        // Below the table's numbers: the sequence was set past them, again.
    }
    return -1;
}

// count consecutive numbers above every number of the table; -1 on failure. Outside a
// transaction the numbers are taken in the round trip that begins the inserting transaction
// (*begun tells).
int takeFromSequence(Database& db, const QString& sequence, const QString& table,
                     const QString& field, int count, bool* begun)
{
    const Dialect& d = db.dialect();
    *begun = false;
    if (count >= kBlockAtOnce && !db.inTransaction()) {
        const int first = reserveBlock(db, sequence, table, field, count);
        if (first > 0)
            return first;
    }
    if (!knownSequence(db, sequence, table, field))
        return -1;
    const bool one = count == 1;
    QString execute;
    if (!db.inTransaction() && db.canBeginWith()) {
        const QString noteKey = QStringLiteral("take:%1:%2").arg(sequence).arg(one);
        QString name = db.note(noteKey);
        if (name.isEmpty()) {
            const QString fresh = QStringLiteral("pelor_take%1_%2").arg(one ? "1" : "n", sequence).toLower();
            if (db.exec(d.prepareTakeNumbers(fresh, sequence, table, field, one)))
                db.setNote(noteKey, name = fresh);
        }
        if (!name.isEmpty())
            execute = d.executeTakeNumbers(name, count);
    }
    const QString take = execute.isEmpty() ? d.takeNumbers(sequence, table, field, one) : QString();
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        bool ok = false;
        const QVariantList r = execute.isEmpty()
                                   ? db.row(take, one ? QVariantList{} : QVariantList{count}, &ok)
                                   : db.beginWith(execute, &ok);
        if (!ok) {
            // The table may have been dropped with its sequence: made again at the next use.
            db.forget(QStringLiteral("sequence:") + sequence);
            return -1;
        }
        bool failed = false;
        const int first = checkedFirst(db, r, count, sequence, table, field, &failed);
        if (first > 0 || failed) {
            *begun = !execute.isEmpty() && !failed;
            if (failed && !execute.isEmpty())
                db.rollback();
            return failed ? -1 : first;
        }
        if (!execute.isEmpty())
            db.rollback();
    }
    return -1;
}

int insertLockingTheTable(Database& db, const QString& table, int count,
                          const std::function<bool(int)>& insert, const QString& field)
{
    Transaction tx(db);
    if (!tx.ok())
        return -1;
    if (!TakeLock(db, db.dialect().lockTable(table)))
        return -1;
    const int max = GetMaxId(db, table, field);
    if (max < 0)
        return -1;
    const int first = max + 1;
    if (!insert(first) || !tx.commit())
        return -1;
    return first;
}

}  // namespace

int InsertNumberedRows(Database& db, const QString& table, int count,
                       const std::function<bool(int)>& insert, const QString& field)
{
    if (!IsPlainIdentifier(table) || !IsPlainIdentifier(field) || count < 1)
        return -1;
    const Dialect& d = db.dialect();
    const QString sequence = d.numberSequence(table, field);
    if (sequence.isEmpty())
        return insertLockingTheTable(db, table, count, insert, field);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        bool begun = false;
        const int first = takeFromSequence(db, sequence, table, field, count, &begun);
        if (first < 0)
            return -1;
        std::optional<Transaction> scope;
        if (begun)
            scope.emplace(db, Transaction::Begun::Already);
        else
            scope.emplace(db);
        Transaction& tx = *scope;
        if (!tx.ok())
            return -1;
        if (insert(first) && tx.commit())
            return first;
        if (db.lastFailure() != DbFailure::KeyCollision)
            return -1;
        tx.rollback();
        // Another program took the number meanwhile: past the largest, and again.
        if (!db.exec(d.setNumbersPast(sequence, table, field)))
            return -1;
    }
    return -1;
}

int InsertNumberedRow(Database& db, const QString& table, const std::function<bool(int)>& insert,
                      const QString& field)
{
    return InsertNumberedRows(db, table, 1, insert, field);
}

int TakeRowNumbers(Database& db, const QString& table, int count, const QString& field)
{
    if (!IsPlainIdentifier(table) || !IsPlainIdentifier(field) || count < 1)
        return -1;
    const Dialect& d = db.dialect();
    const QString sequence = d.numberSequence(table, field);
    if (sequence.isEmpty()) {
        if (!db.inTransaction() || !TakeLock(db, d.lockTable(table)))
            return -1;
        const int max = GetMaxId(db, table, field);
        return max < 0 ? -1 : max + 1;
    }
    if (count >= kBlockAtOnce && !db.inTransaction()) {
        const int first = reserveBlock(db, sequence, table, field, count);
        if (first > 0)
            return first;
    }
    // Numbers handed out by the sequence stay taken whatever becomes of this transaction.
    std::optional<Transaction> scope;
    if (!db.inTransaction())
        scope.emplace(db);
    bool begun = false;
    const int first = takeFromSequence(db, sequence, table, field, count, &begun);
    if (scope)
        scope->commit();
    return first;
}

}  // namespace pelor
