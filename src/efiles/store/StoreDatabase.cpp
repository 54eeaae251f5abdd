// SPDX-License-Identifier: GPL-3.0-or-later
#include "StoreDatabase.h"

#include "core/Database.h"
#include "core/DriverHandle.h"
#include "core/schema/Ensure.h"
#include "efiles/store/StoreConfig.h"
#include "efiles/store/StoreSlots.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QtEndian>

#include <cstdio>
#include <memory>
#include <cstring>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace pelor {

namespace {

// Moves one file into or out of a row of a store table, by a path of its own for each kind of
// database: libpq for PostgreSQL, the row's blob for SQLite, the whole value through Database for
// the rest. Storing reserves a slot, hands the open file and its size to the row writer of the
// kind, and reports the slot only when that writer succeeds. Reading checks names, length and
// stored size, fills a part file and renames it last. In both directions hasSizeColumn decides
// whether EFILESIZE takes part.
bool isStoreTable(const QString& t)
{
    static const QRegularExpression re(QStringLiteral("^E_DB[0-9]{1,9}$"), QRegularExpression::CaseInsensitiveOption);
    return re.match(t).hasMatch();
}

// The "-1" of a failed store does not match and is refused. Nine digits at most always fit an int,
// so the later toInt cannot overflow.
bool isSlot(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]{1,9}$"));
    return re.match(s.trimmed()).hasMatch();
}

// PGconn is a typedef of pg_conn, so the driver's handle may carry either type name; both are
// tried. The handle still belongs to the Qt driver: callers test it for null and never close it.
template <typename T>
T* native(Database& db, const char* name, const char* structName)
{
    QSqlDatabase h = db.handle();
    const QVariant v = h.driver() ? h.driver()->handle() : QVariant();
    T* p = NativeHandle<T>(v, name);
    return p ? p : NativeHandle<T>(v, structName);
}

bool isPostgres(Database& db) { return db.target().driver == QLatin1String("QPSQL"); }
bool isSqlite(Database& db) { return db.target().driver == QLatin1String("QSQLITE"); }

// Whether the store table has the size column (tables of older installations do not).
bool hasSizeColumn(Database& db, const QString& table)
{
    // Only a yes is remembered, so a size column added later is still found. The upper-case name
    // lets "e_db1" and "E_DB1" share one entry.
    const QString fact = QStringLiteral("efilesize:") + table.toUpper();
    if (db.knows(fact))
        return true;
    // A probe that fails inside the caller's transaction is undone alone.
    bool has = false;
    TryStep(db, [&] {
        bool ok = false;
        has = HasColumn(db, table, QStringLiteral("EFILESIZE"), &ok) && ok;
        return ok;
    });
    if (has)
        db.learn(fact);
    return has;
}

// Whether the size column comes before the file in the table's rows.
bool sizeBeforeFile(Database& db, const QString& table)
{
    bool ok = false;
    // The column order is read from the table's CREATE statement, upper-cased so that its spelling
    // does not matter. A failed query or a missing column gives false, and blobRow then writes no
    // size.
    const QString sql = db.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"),
                                  {table}, &ok).toString().toUpper();
    const qsizetype size = sql.indexOf(QLatin1String("EFILESIZE"));
    // The word boundaries keep EFILE from being found inside EFILESIZE.
    const qsizetype file = sql.indexOf(QRegularExpression(QStringLiteral("\\bEFILE\\b")));
    return ok && size >= 0 && file >= 0 && size < file;
}

// The put functions append in network byte order, which PostgreSQL's binary formats use: the
// 32-bit number 4 becomes the bytes 00 00 00 04.
void putBe16(QByteArray& b, qint16 v)
{
    char x[2];
    qToBigEndian(v, x);
    b.append(x, 2);
}
void putBe32(QByteArray& b, qint32 v)
{
    char x[4];
    qToBigEndian(v, x);
    b.append(x, 4);
}
void putBe64(QByteArray& b, quint64 v)
{
    char x[8];
    qToBigEndian(v, x);
    b.append(x, 8);
}

// Ends a COPY and reads its results; true when it stored the row.
bool finishCopy(PGconn* pg, const char* abort)
{
    // A non-null abort text makes the server fail the COPY, so no row is stored. The results are
    // read until null in either case, because the connection accepts no new command before that.
    bool ok = PQputCopyEnd(pg, abort) == 1;
    while (PGresult* r = PQgetResult(pg)) {
        ok = ok && PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
    }
    return ok && !abort;
}

// One row by binary COPY, the value streamed from the file.
bool copyRow(Database& db, const QString& table, int slot, QFile& in, qint64 size, bool withSize)
{
    // The raw libpq calls go past Database, so sendHeld has to succeed before the first of them.
    PGconn* pg = native<PGconn>(db, "PGconn*", "pg_conn*");
    if (!pg || !db.sendHeld())
        return false;
    const QByteArray sql = QStringLiteral("COPY %1 (DID, EFILE%2) FROM STDIN (FORMAT binary)")
                               .arg(table, withSize ? QStringLiteral(", EFILESIZE") : QString())
                               .toLatin1();
    PGresult* r = PQexec(pg, sql.constData());
    const bool started = PQresultStatus(r) == PGRES_COPY_IN;
    PQclear(r);
    if (!started) {
        // PQexec failed or gave another kind of result; what is left is read off so that the
        // connection can be used again.
        while (PGresult* rest = PQgetResult(pg))
            PQclear(rest);
        return false;
    }
    // The length is given because the signature ends in a zero byte, which a plain C string would
    // lose.
    QByteArray head("PGCOPY\n\xff\r\n\0", 11);
    putBe32(head, 0);  // flags
    putBe32(head, 0);  // no header extension
    // The row starts with its number of fields, and each field with its length in bytes. Binary
    // COPY converts nothing, so the order and width must match the column list and the column
    // types: a 4-byte slot, the file, then an 8-byte double if there is a size.
    putBe16(head, withSize ? 3 : 2);
    putBe32(head, 4);
    putBe32(head, slot);
    // The length is announced before the bytes, so exactly this many must follow. The limit of 1
    // GiB keeps it within 32 bits.
    putBe32(head, qint32(size));
    if (PQputCopyData(pg, head.constData(), int(head.size())) != 1)
        return finishCopy(pg, "write failed");
    QByteArray piece(kStorePiece, '\0');
    // A file of 2.5 MiB goes out as 1, 1 and 0.5 MiB. Bytes added to the file since its size was
    // taken are not sent; a file that became shorter gives n <= 0 and aborts the COPY.
    for (qint64 left = size; left > 0;) {
        const qint64 n = in.read(piece.data(), qMin(left, kStorePiece));
        if (n <= 0)
            return finishCopy(pg, "file unreadable");
        if (PQputCopyData(pg, piece.constData(), int(n)) != 1)
            return finishCopy(pg, "write failed");
        left -= n;
    }
    QByteArray tail;
    if (withSize) {
        putBe32(tail, 8);
        const double bytes = double(size);
        quint64 bits = 0;
        // The double is sent as its bit pattern, copied into an integer so that the byte order can
        // be set.
        std::memcpy(&bits, &bytes, sizeof bits);
        putBe64(tail, bits);
    }
    // A field count of -1 in place of a further row marks the end of the data.
    putBe16(tail, -1);
    if (PQputCopyData(pg, tail.constData(), int(tail.size())) != 1)
        return finishCopy(pg, "write failed");
    return finishCopy(pg, nullptr);
}

// One row with room for the value, then the value written into the row's blob. SQLite leaves
// the room unwritten only while nothing with bytes follows it in the row: a table of an older
// order (the size after the file) gets its size written as nothing at all.
bool blobRow(Database& db, const QString& table, int slot, QFile& in, qint64 size, bool withSize)
{
    Transaction tx(db);
    const QString insert = withSize
        ? QStringLiteral("INSERT INTO %1 (DID, EFILE, EFILESIZE) VALUES (?, zeroblob(?), ?)").arg(table)
        : QStringLiteral("INSERT INTO %1 (DID, EFILE) VALUES (?, zeroblob(?))").arg(table);
    QVariantList binds{slot, size};
    // A null size is accepted when reading, where it only means that there is nothing to compare
    // the length with.
    if (withSize)
        binds << (sizeBeforeFile(db, table) ? QVariant(double(size)) : QVariant());
    if (!tx.ok() || !db.exec(insert, binds))
        return false;
    bool ok = false;
    // A blob is opened by rowid, not by DID, so the new row is looked up first.
    const qint64 rowid = db.scalar(QStringLiteral("SELECT rowid FROM %1 WHERE DID=?").arg(table), {slot}, &ok).toLongLong();
    sqlite3* h = native<sqlite3>(db, "sqlite3*", "sqlite3*");
    sqlite3_blob* blob = nullptr;
    // The 1 opens the blob for writing. Writing cannot change a blob's length, which is why the
    // row was inserted with zeroblob of the full size.
    if (!ok || !h || sqlite3_blob_open(h, "main", table.toUtf8().constData(), "EFILE", rowid, 1, &blob) != SQLITE_OK)
        return false;
    QByteArray piece(kStorePiece, '\0');
    qint64 at = 0;
    while (ok && at < size) {
        const qint64 n = in.read(piece.data(), qMin(size - at, kStorePiece));
        // A read that ends early or fails gives n <= 0 and stops the loop through ok. The offset
        // fits an int because the size is at most 1 GiB.
        ok = n > 0 && sqlite3_blob_write(blob, piece.constData(), int(n), int(at)) == SQLITE_OK;
        at += n;
    }
    // The close stands left of && so that it runs after a failed write too, and its own error
    // counts. It must come before the commit, which is reached only when every piece was written.
    ok = sqlite3_blob_close(blob) == SQLITE_OK && ok;
    return ok && tx.commit();
}

// Kinds without a streaming path take the value whole.
bool wholeRow(Database& db, const QString& table, int slot, QFile& in, qint64 size, bool withSize)
{
    const QByteArray bytes = in.readAll();
    // The file may have changed since its size was taken; a different number of bytes is not
    // stored.
    if (bytes.size() != size)
        return false;
    if (withSize)
        return db.exec(QStringLiteral("INSERT INTO %1 (DID, EFILE, EFILESIZE) VALUES (?, ?, ?)").arg(table),
                       {slot, bytes, double(size)});
    return db.exec(QStringLiteral("INSERT INTO %1 (DID, EFILE) VALUES (?, ?)").arg(table), {slot, bytes});
}

// The value's bytes into out: through the row's blob on SQLite, whole on the kinds without
// slices.
bool writeSlices(Database& db, const QString& table, int slot, qint64 length, QFile& out)
{
    if (isSqlite(db)) {
        bool ok = false;
        const qint64 rowid = db.scalar(QStringLiteral("SELECT rowid FROM %1 WHERE DID=?").arg(table), {slot}, &ok).toLongLong();
        sqlite3* h = native<sqlite3>(db, "sqlite3*", "sqlite3*");
        sqlite3_blob* blob = nullptr;
        if (!ok || !h || !db.sendHeld()
            || sqlite3_blob_open(h, "main", table.toUtf8().constData(), "EFILE", rowid, 0, &blob) != SQLITE_OK)
            return false;
        QByteArray piece(kStorePiece, '\0');
        // The length was read by an earlier query. If the row has changed since, nothing is
        // written and false goes back.
        ok = sqlite3_blob_bytes(blob) == length;
        for (qint64 at = 0; ok && at < length;) {
            const int n = int(qMin(length - at, kStorePiece));
            ok = sqlite3_blob_read(blob, piece.data(), n, int(at)) == SQLITE_OK && out.write(piece.constData(), n) == n;
            at += n;
        }
        sqlite3_blob_close(blob);
        return ok;
    }
    bool ok = false;
    const QByteArray bytes = db.scalar(QStringLiteral("SELECT EFILE FROM %1 WHERE DID=?").arg(table), {slot}, &ok).toByteArray();
    // The value is in memory whole here, but has to pass the same length test as a blob.
    return ok && bytes.size() == length && out.write(bytes) == bytes.size();
}

// A result of libpq, freed with its scope.
using PgResult = std::unique_ptr<PGresult, decltype(&PQclear)>;

qint64 be32At(const char* p) { return qint64(qFromBigEndian<qint32>(p)); }
double be64DoubleAt(const char* p)
{
    const quint64 bits = qFromBigEndian<quint64>(p);
    double d = 0;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// One slice of the value, in binary: the bytes as stored, not their text escaped twice their
// size. With meta, the row's length and size come first (size -1 when it has none).
PgResult pgSlice(PGconn* pg, const QString& table, int slot, qint64 from, qint64 count, bool meta, bool withSize)
{
    const QByteArray sql =
        (meta ? QStringLiteral("SELECT octet_length(EFILE), %1, substring(EFILE FROM $1::int FOR $2::int) FROM %2 "
                               "WHERE DID=$3::int")
                    .arg(withSize ? QStringLiteral("EFILESIZE::float8") : QStringLiteral("NULL::float8"), table)
              : QStringLiteral("SELECT substring(EFILE FROM $1::int FOR $2::int) FROM %1 WHERE DID=$3::int").arg(table))
            .toLatin1();
    // substring counts from 1 while from counts from 0: the slice at offset 1048576 starts at
    // position 1048577. The byte arrays are named so that the pointers in values stay valid during
    // the call.
    const QByteArray a = QByteArray::number(from + 1), b = QByteArray::number(count), c = QByteArray::number(slot);
    const char* values[] = {a.constData(), b.constData(), c.constData()};
    // The parameters go as text, which the casts in the SQL turn into int; the last argument asks
    // for the result in binary.
    PgResult r(PQexecParams(pg, sql.constData(), 3, nullptr, values, nullptr, nullptr, 1), &PQclear);
    // Two rows with the same DID are refused just as a missing one is, since it would not be clear
    // which file is meant.
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK || PQntuples(r.get()) != 1)
        return PgResult(nullptr, &PQclear);
    return r;
}

// The whole value into out, slice by slice, checked against its length and size.
bool pgRead(Database& db, const QString& table, int slot, bool withSize, QFile& out)
{
    PGconn* pg = native<PGconn>(db, "PGconn*", "pg_conn*");
    if (!pg || !db.sendHeld())
        return false;
    PgResult first = pgSlice(pg, table, slot, 0, kStorePiece, true, withSize);
    // octet_length is a 4-byte integer in binary; it is null when the row holds no file.
    if (!first || PQgetisnull(first.get(), 0, 0) || PQgetlength(first.get(), 0, 0) != 4)
        return false;
    const qint64 length = be32At(PQgetvalue(first.get(), 0, 0));
    if (length <= 0)
        return false;
    // A row without a size is taken as it is. Otherwise the size must be an 8-byte double equal to
    // the length.
    if (!PQgetisnull(first.get(), 0, 1)
        && (PQgetlength(first.get(), 0, 1) != 8 || qint64(be64DoubleAt(PQgetvalue(first.get(), 0, 1))) != length))
        return false;
    // The first query already brought the first slice in its third column, so the loop goes on
    // after it. A value of 2.5 MiB takes three queries, of 1, 1 and 0.5 MiB.
    qint64 at = PQgetlength(first.get(), 0, 2);
    if (at <= 0 || out.write(PQgetvalue(first.get(), 0, 2), at) != at)
        return false;
    // Frees the first slice, up to 1 MiB, before the next ones are fetched.
    first.reset();
    while (at < length) {
        PgResult r = pgSlice(pg, table, slot, at, qMin(length - at, kStorePiece), false, withSize);
        const qint64 n = r ? PQgetlength(r.get(), 0, 0) : 0;
        // An empty slice before the end counts as a failure; without this test the loop would
        // never advance.
        if (n <= 0 || out.write(PQgetvalue(r.get(), 0, 0), n) != n)
            return false;
        at += n;
    }
    return at == length;
}

}  // namespace

void StoreFileInDatabase(const QString& localPath, QString& storeTable, const TFWQPZ& c, QString& slot,
                         Database* store)
{
    // Set first, so that every early return reports a failure.
    slot = QStringLiteral("-1");
    QFile in(localPath);
    if (!store || !in.open(QIODevice::ReadOnly))
        return;
    const qint64 size = in.size();
    // An empty file has nothing to store; a file above the limit fails before a slot is taken.
    if (size <= 0 || size > kMostStoredBytes)
        return;
    QString number, taken;
    if (!ReserveStoreSlot(*store, number, taken, store->kind()))
        return;
    (void)c;
    // The table name is handed out before the write and stays set when the write fails, so a
    // caller must judge by the slot.
    storeTable = QStringLiteral("E_DB") + number;
    const bool withSize = hasSizeColumn(*store, storeTable);
    const int n = taken.toInt();
    const bool stored = isPostgres(*store) ? copyRow(*store, storeTable, n, in, size, withSize)
                        : isSqlite(*store) ? blobRow(*store, storeTable, n, in, size, withSize)
                                           : wholeRow(*store, storeTable, n, in, size, withSize);
    if (stored)
        slot = taken;
}

bool ReadFileFromDatabase(Database& db, const QString& storeTable, const QString& slot, const QString& localPath)
{
    // The table name becomes part of the SQL text, so only E_DB and digits pass.
    if (!isStoreTable(storeTable) || !isSlot(slot))
        return false;
    const int n = slot.trimmed().toInt();
    const bool withSize = hasSizeColumn(db, storeTable);
    const bool postgres = isPostgres(db);
    // Stays -1 on PostgreSQL, where pgRead checks length and size itself with the first slice. The
    // other kinds are checked here, before the part file is made: a length of 5000 beside a stored
    // size of 4096 is refused.
    qint64 length = -1;
    if (!postgres) {
        bool ok = false;
        const QVariantList row = db.row(QStringLiteral("SELECT length(EFILE)%1 FROM %2 WHERE DID=?")
                                            .arg(withSize ? QStringLiteral(", EFILESIZE") : QString(), storeTable),
                                        {n}, &ok);
        if (!ok || row.isEmpty() || row[0].isNull())
            return false;
        length = row[0].toLongLong();
        if (length <= 0 || (withSize && !row[1].isNull() && qint64(row[1].toDouble()) != length))
            return false;
    }
    const QString part = localPath + QStringLiteral(".part");
    QFile out(part);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    bool ok = postgres ? pgRead(db, storeTable, n, withSize, out) : writeSlices(db, storeTable, n, length, out);
    // The flush brings out write errors still waiting in the buffer, such as a full disk, before
    // the part file can take the final name.
    ok = ok && out.flush() && (postgres || out.size() == length);
    out.close();
    // On POSIX systems std::rename replaces an existing file in one step, whereas QFile::rename
    // refuses when the target exists. The file at localPath is not touched before this, so a
    // failed read leaves an older one as it was.
    ok = ok && std::rename(QFile::encodeName(part).constData(), QFile::encodeName(localPath).constData()) == 0;
    if (!ok)
        QFile::remove(part);
    return ok;
}

}  // namespace pelor
