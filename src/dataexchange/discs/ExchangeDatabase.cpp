// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExchangeDatabase.h"

#include "core/WorkFolder.h"
#include "platform/exchange/ExchangeFile.h"

#include <QFile>
#include <QFileInfo>

namespace pelor {

namespace {

// Gives readers one read-only SQLite connection whatever the exchange file is. A file that is
// SQLite already is opened in place; otherwise its tables are first copied into a private snapshot
// in the work folder, and that is opened instead. The snapshot belongs to the ExchangeDatabase
// object, whose close() deletes it. Loading uses a separate writable connection, which has to be
// closed before the read-only one is opened.
ConnectTarget sqliteTarget(const QString& file, bool readOnly)
{
    ConnectTarget t;
    t.kind = DbKind::Sqlite;
    t.driver = QStringLiteral("QSQLITE");
    t.databaseName = file;
    t.readOnly = readOnly;
    return t;
}

// SQLite may leave these companions beside a database. The empty suffix stands for the database
// itself, and removing a file that does not exist does no harm.
void removeSnapshot(const QString& path)
{
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
}

// Every table of the Access file into the snapshot, the parents of file and electronic-file rows
// indexed for the readers' lookups.
bool loadSnapshot(const QString& file, const QStringList& tables, Database& db, QString& error)
{
    const Dialect& d = db.dialect();
    // One transaction spans all tables: a commit per row would be very slow, and nothing is
    // committed unless every table was read to its end.
    Transaction work(db);
    for (const QString& table : tables) {
        auto reader = OpenExchangeReader(ExchangeFormat::Database, file, table, &error);
        if (!reader)
            return false;
        const QStringList columns = reader->columnNames();
        QStringList names, marks;
        bool hasPid = false;
        for (const QString& c : columns) {
            names << d.quoteIdentifier(c);
            marks << QStringLiteral("?");
            hasPid = hasPid || c.compare(QLatin1String("PID"), Qt::CaseInsensitive) == 0;
        }
        const QString quoted = d.quoteIdentifier(table);
        // Columns are declared without a type, which SQLite allows; it then stores each value as
        // it was bound, without converting it.
        if (!db.exec(QStringLiteral("CREATE TABLE ") + quoted + QStringLiteral(" (") + names.join(QLatin1Char(','))
                     + QLatin1Char(')'))) {
            error = db.lastError();
            return false;
        }
        // No column list is given, so values must arrive in the order of columnNames(), the order
        // the table was created with. Two columns give "VALUES (?,?)".
        const QString insert = QStringLiteral("INSERT INTO ") + quoted + QStringLiteral(" VALUES (")
                               + marks.join(QLatin1Char(',')) + QLatin1Char(')');
        QVariantList values;
        while (reader->next(values)) {
            if (!db.exec(insert, values)) {
                error = db.lastError();
                return false;
            }
        }
        // next() ends the loop both at the last row and on a failure; only the error text tells a
        // complete table from one cut short.
        if (!reader->error().isEmpty()) {
            error = reader->error();
            return false;
        }
        const QString upper = table.toUpper();
        // Built after the rows are in, which is cheaper than updating the index at each insert. A
        // table D_1 with a PID column gets IX_D_1_PID.
        if (hasPid && (upper.startsWith(QLatin1String("D_")) || upper.startsWith(QLatin1String("E_")))
            && !db.exec(QStringLiteral("CREATE INDEX ") + d.quoteIdentifier(QStringLiteral("IX_") + table + QStringLiteral("_PID"))
                        + QStringLiteral(" ON ") + quoted + QStringLiteral(" (PID)"))) {
            error = db.lastError();
            return false;
        }
    }
    if (!work.commit()) {
        error = db.lastError();
        return false;
    }
    // Has to follow the commit, as SQLite does not change to or from WAL inside a transaction.
    db.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    return true;
}

}  // namespace

void ExchangeDatabase::close()
{
    // The connection goes first, because Windows does not delete a file that is still open.
    // Clearing the name afterwards makes a second call harmless.
    m_db.close();
    if (!m_snapshot.isEmpty())
        removeSnapshot(m_snapshot);
    m_snapshot.clear();
}

std::unique_ptr<ExchangeDatabase> OpenExchangeDatabase(const QString& file, QString* error)
{
    QString ignored;
    QString& e = error ? *error : ignored;
    e.clear();
    // The tables tell a database this client can read before anything is opened on it.
    const QStringList tables = ExchangeTableNames(ExchangeFormat::Database, file, &e);
    if (!e.isEmpty())
        return nullptr;
    auto out = std::make_unique<ExchangeDatabase>();
    out->m_file = file;
    QFile head(file);
    // The signature is 16 bytes including its closing zero byte, hence the explicit length; a
    // shorter file simply does not match.
    const bool sqlite = head.open(QIODevice::ReadOnly) && head.read(16) == QByteArray("SQLite format 3\0", 16);
    head.close();
    if (sqlite) {
        if (!out->m_db.open(sqliteTarget(QFileInfo(file).absoluteFilePath(), true))) {
            e = out->m_db.lastError();
            return nullptr;
        }
        return out;
    }
    // Stored in the object at once, so that the failure returns below leave the file to its owner.
    out->m_snapshot = CreateUniqueWorkFile(QStringLiteral("data.db"));
    if (out->m_snapshot.isEmpty()) {
        e = QStringLiteral("无法建立工作文件");
        return nullptr;
    }
    Database load;
    if (!load.open(sqliteTarget(out->m_snapshot, false))) {
        e = load.lastError();
        return nullptr;
    }
    const bool loaded = loadSnapshot(file, tables, load, e);
    load.close();
    // When loading failed, the second open is not tried and the message set by the loader stays.
    if (!loaded || !out->m_db.open(sqliteTarget(out->m_snapshot, true))) {
        if (loaded)
            e = out->m_db.lastError();
        return nullptr;  // the snapshot goes with out
    }
    return out;
}

}  // namespace pelor
