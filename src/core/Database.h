// SPDX-License-Identifier: GPL-3.0-or-later
// One database connection with its kind and dialect. Statements take bound values and are kept
// prepared by their text; a transaction opened while another is open becomes a savepoint inside
// it. A connection lost with its server is opened again at its next use.
// On PostgreSQL each statement is a round trip, so the transaction's own statements are held
// back: the start of a transaction and a savepoint go with the next statement's trip (or not at
// all when nothing ran inside them), and a savepoint's release with the next savepoint or is left
// to the end of the enclosing scope, which releases it too. A savepoint is released at the latest
// when the next one is taken, so no more stay open than scopes are nested.
#pragma once

#include "core/DbKind.h"
#include "core/Dialect.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class QSqlError;
class QSqlQuery;

namespace pelor {

class StatementCache;

// What the Qt driver needs to reach a database: derived from a connection string.
struct ConnectTarget {
    DbKind kind = DbKind::Sqlite;
    QString driver;        // "QSQLITE", "QPSQL" or "QODBC"
    QString databaseName;  // the file, the PostgreSQL database, or the ODBC connection string
    QString host;          // QPSQL only: server, port, user and password
    int port = -1;
    QString user;
    QString password;
    QString secret;        // the password, kept out of every error text
    // QSQLITE only: the file opened for reading, its journal mode left as the file has it (an
    // exchange file of another installation, a disc).
    bool readOnly = false;
};

// Kinds of failure that callers tell apart, from the error's SQLSTATE or the driver's code.
enum class DbFailure {
    None,
    Other,
    KeyCollision,    // a unique or primary key already holds the value
    LockFailure,     // a lock wait timed out, a deadlock was broken, the database was busy
    ConnectionLost,  // the server cannot be reached (the statement did not run)
    StalePlan,       // a prepared statement no longer fits the changed schema
};

class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    bool open(const ConnectTarget& target);
    void close();
    bool isOpen() const;
    // A SQLite file opened for reading only (the user may not write it or its folder).
    bool readOnlyFile() const;

    DbKind kind() const { return m_kind; }
    const Dialect& dialect() const { return Dialect::forKind(m_kind); }
    // The driver's connection, with what the connection held back sent first (a statement run
    // on it directly runs inside the open transaction).
    QSqlDatabase handle();
    // Sends the transaction statements a statement must follow (a start, savepoints); false
    // when they failed (the transaction is then spoiled).
    bool sendHeld() { return sendHeld(QString()); }
    QString connectionName() const { return m_name; }
    // The target the connection was opened with (to open a second connection to it).
    const ConnectTarget& target() const { return m_target; }

    // Runs one statement; false on error (the text of which lastError() keeps).
    bool exec(const QString& sql, const QVariantList& binds = {});
    // Runs one write that waits at most waitMs for the locks other clients hold (SQLite's busy
    // wait, PostgreSQL's lock_timeout) and then fails; the connection's own wait is kept for
    // every other statement. Outside a transaction.
    bool execWaiting(const QString& sql, const QVariantList& binds, int waitMs);
    // Rows touched by a statement, or -1 on error.
    int execCount(const QString& sql, const QVariantList& binds = {});
    // First column of the first row; invalid when there is none or on error.
    QVariant scalar(const QString& sql, const QVariantList& binds = {}, bool* ok = nullptr);
    // The first row's columns; empty when there is none or on error (*ok tells which).
    QVariantList row(const QString& sql, const QVariantList& binds = {}, bool* ok = nullptr);

    // Transactions nest: the outermost is a real transaction, inner ones are savepoints. A
    // statement that fails inside a scope spoils it: committing that scope rolls it back and
    // answers false. A step that may fail and lets the work go on runs in a scope of its own.
    bool begin();
    // Runs a statement (of text without bound values) and begins the outermost transaction in
    // the same round trip; the statement's first row, with *ok false when either failed (and
    // no transaction is left open). Only outside a transaction, on PostgreSQL through libpq.
    QVariantList beginWith(const QString& sql, bool* ok);
    bool canBeginWith() const { return m_target.driver == QLatin1String("QPSQL"); }
    bool commit();
    bool rollback();
    int transactionDepth() const { return m_depth; }
    bool inTransaction() const { return m_depth > 0; }
    // Counts reconnections and lost connections: a transaction begun before is gone.
    int epoch() const { return m_epoch; }

    QString lastError() const { return m_lastError; }
    // Statements sent to the server through this connection since it was made (tests count them).
    quint64 statementCount() const { return m_statements; }
    // The SQLSTATE (PostgreSQL, ODBC) or the driver's code (SQLite) of the last failure.
    QString lastErrorCode() const { return m_lastCode; }
    DbFailure lastFailure() const { return m_lastFailure; }
    // True while the connection is lost: the next statement opens it again first.
    bool connectionLost() const { return m_lost; }
    // Error texts never show the connection's password.
    void noteError(const QString& text);
    // A statement's failure: kept with its code, spoils the open scope, notices a lost connection.
    void noteFailure(const QSqlError& error);
    QString scrub(const QString& text) const;

    // A value as it is bound on this kind (SQLite keeps date-times as comparable text).
    QVariant bindable(const QVariant& v) const;

    // A statement of this text, prepared, for one use at a time: kept by the connection (the
    // least recently used ones are let go), or a fresh one while the kept one is still in use.
    // Null when it cannot be prepared (lastError() tells why). Reopens a lost connection first.
    // Streamed: rows come from the server one by one as they are read (libpq's single-row mode),
    // for a long read during which nothing else runs on the connection.
    std::shared_ptr<QSqlQuery> prepared(const QString& sql, bool streamed = false);
    // Binds the values in order and executes; a plan made stale by another client's schema
    // change is prepared anew once (outside a transaction, where the retry is safe).
    bool execute(std::shared_ptr<QSqlQuery>& q, const QString& sql, const QVariantList& binds,
                 bool streamed = false);
    // Lets go of every kept statement (after a schema change).
    void forgetStatements();
    // Lets go of the kept statement of this text, so that its next use prepares it anew.
    void forgetStatement(const QString& sql);
    // A probe of a table's shape (SELECT * ... WHERE 0=1) that may run inside a transaction.
    // Another client's schema change since the kept statement was prepared makes its plan stale
    // ("cached plan must not change result type"): outside a transaction the statement is just
    // prepared again, but inside one that failure has already aborted the transaction. There
    // the probe is prepared fresh, against the schema as it is now.
    void freshInTransaction(const QString& probe)
    {
        if (inTransaction())
            forgetStatement(probe);
    }
    // Opens a lost connection again; true when it is open.
    bool ensureConnected();
    // Facts about the database learnt on this connection (a sequence made), forgotten when it is
    // opened again.
    bool knows(const QString& fact) const { return m_facts.contains(fact); }
    void learn(const QString& fact) { m_facts.insert(fact); }
    void forget(const QString& fact) { m_facts.remove(fact); }
    // Names given on this connection (statements prepared by name on the server), kept until
    // it is opened again.
    QString note(const QString& key) const { return m_notes.value(key); }
    void setNote(const QString& key, const QString& value) { m_notes.insert(key, value); }

private:
    // The driver's connection as it is, with nothing sent.
    QSqlDatabase connection() const;
    bool holdsBack() const { return m_target.driver == QLatin1String("QPSQL"); }
    // The held statements and then, in the same round trip, the statement given (when any).
    bool sendHeld(const QString& then);
    // Drops what is held back for the savepoint scope of this level ending (commit or rollback):
    // true when its savepoint itself was never sent.
    bool dropHeldScope(int level);
    bool run(const QString& sql);
    // A write on SQLite bound and stepped on the kept statement itself; false when the statement
    // is not one for it (rows, a schema change, another number of values), with nothing run.
    bool sqliteWrite(const QString& sql, const QVariantList& binds, int* changed);
    bool openHandle();
    void schemaChanged();
    void lose();

    QString m_name;
    DbKind m_kind = DbKind::Sqlite;
    ConnectTarget m_target;
    QString m_secret;
    QString m_lastError;
    QString m_lastCode;
    DbFailure m_lastFailure = DbFailure::None;
    int m_depth = 0;
    quint64 m_statements = 0;
    int m_spoiled = 0;  // the outermost scope depth that met a failed statement; 0 for none
    // Transaction statements not sent yet, in order: a start, savepoints and releases (a
    // savepoint's level is the depth below the scope it opens).
    struct Held {
        enum Kind { Begin, Savepoint, Release } kind;
        int level;
    };
    QList<Held> m_held;
    int m_epoch = 0;
    bool m_lost = false;
    std::unique_ptr<StatementCache> m_cache;
    QSet<QString> m_facts;
    QHash<QString, QString> m_notes;
};

// A scope of work that is undone unless committed: a transaction, or a savepoint inside the
// transaction the caller already holds.
class Transaction {
public:
    explicit Transaction(Database& db);
    // Takes charge of the outermost transaction the caller began itself (Database::beginWith).
    enum class Begun { Already };
    Transaction(Database& db, Begun);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool ok() const { return m_open; }
    bool commit();
    void rollback();

private:
    bool current() const;

    Database& m_db;
    bool m_open = false;
    int m_epoch = 0;
    int m_depth = 0;
};

// Runs a step that may fail while the work goes on: inside a transaction in a savepoint of its
// own, so that its failure is undone alone. Answers the step's result.
bool TryStep(Database& db, const std::function<bool()>& step);

// Reads a column value as a date-time whatever the kind answered (text on SQLite).
QDateTime AsDateTime(const QVariant& v);
// The local date-time of text in the stored form "yyyy-MM-dd HH:mm:ss" exactly (SQLite's text,
// PostgreSQL's whole-second stamps), read without the general parser; invalid for any other text.
template <typename Char>
QDateTime StampOfText(const Char* s, qsizetype length)
{
    if (length != 19 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':')
        return {};
    auto number = [s](int from, int count) {
        int n = 0;
        for (int i = from; i < from + count; ++i) {
            if (s[i] < '0' || s[i] > '9')
                return -1;
            n = n * 10 + int(s[i] - '0');
        }
        return n;
    };
    const QDate day(number(0, 4), number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2), number(17, 2));
    return day.isValid() && time.isValid() ? QDateTime(day, time) : QDateTime();
}
// The other way: a date-time as the text SQLite keeps ("yyyy-MM-dd HH:mm:ss"), empty for an
// invalid one.
QString StampText(const QDateTime& t);

}  // namespace pelor
