// SPDX-License-Identifier: GPL-3.0-or-later
#include "Database.h"

#include "core/DriverHandle.h"
#include "core/SqliteCollation.h"
#include "core/StatementCache.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace pelor {

namespace {
QAtomicInt g_counter;
const char* kStamp = "yyyy-MM-dd HH:mm:ss";

// How long a SQLite statement waits for another client's write lock.
constexpr int kSqliteBusyMs = 30000;

template <typename T>
T* driverHandle(const QSqlDatabase& db, const char* typeName)
{
    return NativeHandle<T>(db.driver() ? db.driver()->handle() : QVariant(), typeName);
}

// PostgreSQL's SQLSTATEs, as psqlODBC passes them on too.
DbFailure fromSqlState(const QString& state)
{
    if (state == QLatin1String("23505"))
        return DbFailure::KeyCollision;
    if (state == QLatin1String("40P01") || state == QLatin1String("55P03")
        || state == QLatin1String("40001"))
        return DbFailure::LockFailure;
    if (state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01")
        || state == QLatin1String("57P02") || state == QLatin1String("57P03"))
        return DbFailure::ConnectionLost;
    if (state == QLatin1String("0A000"))
        return DbFailure::StalePlan;
    return DbFailure::Other;
}

DbFailure fromSqliteCode(int code)
{
    switch (code) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
        return DbFailure::KeyCollision;
    default:
        break;
    }
    const int primary = code & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        return DbFailure::LockFailure;
    return DbFailure::Other;
}

// The first word of a statement is one of the words (upper case), without regard to case.
bool startsWithWord(const QString& sql, std::initializer_list<const char*> words)
{
    qsizetype i = 0;
    while (i < sql.size() && sql[i].isSpace())
        ++i;
    const QStringView rest = QStringView(sql).mid(i);
    for (const char* word : words) {
        if (rest.startsWith(QLatin1String(word), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool isSchemaChange(const QString& sql)
{
    return startsWithWord(sql, {"CREATE", "ALTER", "DROP", "TRUNCATE"});
}

// PostgreSQL prepares only these; anything else (schema changes, SET, LOCK) runs as it is.
bool isPreparable(const QString& sql)
{
    return startsWithWord(sql, {"SELECT", "INSERT", "UPDATE", "DELETE", "WITH", "VALUES"});
}

}  // namespace

Database::Database()
    : m_name(QStringLiteral("pelor-%1").arg(g_counter.fetchAndAddRelaxed(1))),
      m_cache(std::make_unique<StatementCache>())
{
}

Database::~Database()
{
    close();
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase Database::connection() const { return QSqlDatabase::database(m_name, false); }

QSqlDatabase Database::handle()
{
    sendHeld();
    return connection();
}

bool Database::open(const ConnectTarget& target)
{
    close();
    m_kind = target.kind;
    m_target = target;
    m_secret = target.secret;
    m_lost = false;
    return openHandle();
}

bool Database::openHandle()
{
    m_cache->clear();
    m_facts.clear();
    m_notes.clear();
    m_depth = 0;
    m_spoiled = 0;
    m_held.clear();
    ++m_epoch;
    const ConnectTarget& target = m_target;
    {
        QSqlDatabase db = QSqlDatabase::contains(m_name) ? QSqlDatabase::database(m_name, false)
                                                         : QSqlDatabase::addDatabase(target.driver, m_name);
        if (db.driverName() != target.driver) {
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_name);
            db = QSqlDatabase::addDatabase(target.driver, m_name);
        }
        db.setDatabaseName(target.databaseName);
        if (target.driver == QLatin1String("QSQLITE"))
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kSqliteBusyMs)
                                 + (target.readOnly ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QString()));
        if (target.driver == QLatin1String("QPSQL")) {
            db.setHostName(target.host);
            db.setPort(target.port);
            db.setUserName(target.user);
            db.setPassword(target.password);
            // Literals in statement text escape only by doubling their quotes: with this off, a
            // backslash before a quote would end the literal. Set at the start of the session, so
            // that a server, database or role default cannot turn it off.
            db.setConnectOptions(QStringLiteral(
                "connect_timeout=10;options='-c standard_conforming_strings=on'"));
        }
        if (!db.open()) {
            m_lastCode.clear();
            m_lastFailure = DbFailure::ConnectionLost;
            noteError(db.lastError().text());
            return false;
        }
    }
    if (m_kind == DbKind::Odbc && target.driver == QLatin1String("QODBC")) {
        // The same through a data source, where the server reads it (errors are ignored: the
        // data source may lead to a server without the setting).
        QSqlQuery set(connection());
        set.exec(QStringLiteral("SET standard_conforming_strings = on"));
    }
    if (m_kind == DbKind::Sqlite) {
        // WAL and a busy timeout let two clients on one workstation share the file. In WAL mode
        // a commit need not wait for the disk (synchronous=NORMAL): a committed transaction
        // survives a crash of the program and the file is never corrupted; only a power cut may
        // take back the last commits. (Outside WAL mode the default stays.)
        if (!target.readOnly
            && scalar(QStringLiteral("PRAGMA journal_mode=WAL")).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0)
            run(QStringLiteral("PRAGMA synchronous=NORMAL"));
        if (!RegisterPinyinCollation(connection())) {
            noteError(QStringLiteral("无法注册排序规则"));
            close();
            return false;
        }
    }
    return true;
}

void Database::close()
{
    m_cache->clear();
    if (QSqlDatabase::contains(m_name)) {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen())
            db.close();
    }
    m_depth = 0;
    m_spoiled = 0;
    m_held.clear();
}

bool Database::isOpen() const { return connection().isOpen(); }

bool Database::readOnlyFile() const
{
    if (m_target.driver != QLatin1String("QSQLITE") || !isOpen())
        return false;
    // The file itself, and its folder, where the journal files are made beside it.
    const QFileInfo file(m_target.databaseName);
    return (file.exists() && !file.isWritable()) || !QFileInfo(file.absolutePath()).isWritable();
}

bool Database::execWaiting(const QString& sql, const QVariantList& binds, int waitMs)
{
    if (m_target.driver == QLatin1String("QSQLITE")) {
        sqlite3* h = driverHandle<sqlite3>(connection(), "sqlite3*");
        if (h)
            sqlite3_busy_timeout(h, waitMs);
        const bool ok = exec(sql, binds);
        if (h)
            sqlite3_busy_timeout(h, kSqliteBusyMs);
        return ok;
    }
    if (m_target.driver != QLatin1String("QPSQL") || inTransaction())
        return exec(sql, binds);
    // SET LOCAL ends with the transaction.
    if (!begin())
        return false;
    if (!exec(QStringLiteral("SET LOCAL lock_timeout = %1").arg(waitMs)) || !exec(sql, binds)) {
        const QString error = m_lastError;
        rollback();
        m_lastError = error;
        return false;
    }
    return commit();
}

bool Database::ensureConnected()
{
    if (!m_lost && m_depth == 0 && m_target.driver == QLatin1String("QPSQL")) {
        // A server that went away between two statements has said so on the socket: read it
        // without waiting, so that the next statement goes to a new connection instead of failing.
        PGconn* conn = driverHandle<PGconn>(connection(), "pg_conn*");
        bool gone = false;
        if (conn) {
            // The server's farewell comes first, the end of the stream after it.
            for (int read = 0; read < 2 && !gone; ++read) {
                gone = !PQconsumeInput(conn) || PQstatus(conn) == CONNECTION_BAD;
                if (!gone)
                    PQisBusy(conn);
            }
        }
        if (gone)
            lose();
    }
    if (!m_lost)
        return isOpen();
    if (m_target.driver.isEmpty())
        return false;
    close();
    if (!openHandle())
        return false;
    m_lost = false;
    return true;
}

void Database::lose()
{
    // Nothing of the transaction survives the connection; its scopes are gone with it.
    m_lost = true;
    m_depth = 0;
    m_spoiled = 0;
    m_held.clear();
    ++m_epoch;
    m_cache->clear();
}

void Database::noteError(const QString& text) { m_lastError = scrub(text); }

void Database::noteFailure(const QSqlError& error)
{
    noteError(error.text());
    m_lastCode = error.nativeErrorCode();
    const QSqlDatabase db = connection();
    if (m_target.driver == QLatin1String("QSQLITE")) {
        if (sqlite3* h = driverHandle<sqlite3>(db, "sqlite3*")) {
            m_lastCode = QString::number(sqlite3_extended_errcode(h));
            m_lastFailure = fromSqliteCode(sqlite3_extended_errcode(h));
        } else {
            m_lastFailure = DbFailure::Other;
        }
    } else {
        m_lastFailure = fromSqlState(m_lastCode);
        if (m_target.driver == QLatin1String("QPSQL")) {
            // Qt names the handle by libpq's struct.
            PGconn* conn = driverHandle<PGconn>(db, "pg_conn*");
            if (!conn || PQstatus(conn) == CONNECTION_BAD)
                m_lastFailure = DbFailure::ConnectionLost;
        }
    }
    if (m_lastFailure == DbFailure::ConnectionLost) {
        lose();
        return;
    }
    if (m_depth > 0 && (m_spoiled == 0 || m_depth < m_spoiled))
        m_spoiled = m_depth;
}

QString Database::scrub(const QString& text) const
{
    if (m_secret.isEmpty())
        return text;
    QString s = text;
    s.replace(m_secret, QStringLiteral("***"));
    return s;
}

QVariant Database::bindable(const QVariant& v) const
{
    if (m_kind == DbKind::Sqlite && !v.isNull()) {
        if (v.typeId() == QMetaType::QDateTime)
            return StampText(v.toDateTime());
        if (v.typeId() == QMetaType::QDate)
            return StampText(v.toDate().startOfDay());
    }
    return v;
}

void Database::forgetStatements() { m_cache->clear(); }

void Database::schemaChanged()
{
    // Kept statements and what was learnt may name tables that are gone or changed.
    m_cache->clear();
    m_facts.clear();
}

namespace {

// A streamed statement is kept apart from the same text read whole.
// The savepoint of the scope opened at this depth.
QString savepointName(int level) { return QStringLiteral("pelor_sp%1").arg(level); }

QString cacheKey(const QString& sql, bool streamed)
{
    return streamed ? QStringLiteral("\x01") + sql : sql;
}

}  // namespace

void Database::forgetStatement(const QString& sql) { m_cache->forget(cacheKey(sql, false)); }

std::shared_ptr<QSqlQuery> Database::prepared(const QString& sql, bool streamed)
{
    if (!sendHeld())
        return {};
    if (!ensureConnected()) {
        m_lastFailure = DbFailure::ConnectionLost;
        return {};
    }
    const QString key = cacheKey(sql, streamed);
    if (auto kept = m_cache->take(key))
        return kept;
    auto q = std::make_shared<QSqlQuery>(connection());
    // libpq reads a forward-only result row by row and loses it when another statement runs on
    // the connection, as nested reads do; there the whole result comes at once unless the caller
    // reads it alone.
    q->setForwardOnly(streamed || m_target.driver != QLatin1String("QPSQL"));
    if (!q->prepare(sql)) {
        noteFailure(q->lastError());
        return {};
    }
    // A statement that changes the schema runs once; it is not worth keeping.
    if (!isSchemaChange(sql))
        m_cache->keep(key, q);
    return q;
}

bool Database::execute(std::shared_ptr<QSqlQuery>& q, const QString& sql, const QVariantList& binds,
                       bool streamed)
{
    if (!sendHeld())
        return false;
    ++m_statements;
    if (binds.isEmpty() && m_target.driver == QLatin1String("QPSQL") && !isPreparable(sql)) {
        if (!ensureConnected()) {
            m_lastFailure = DbFailure::ConnectionLost;
            return false;
        }
        q = std::make_shared<QSqlQuery>(connection());
        q->setForwardOnly(streamed);
        if (!q->exec(sql)) {
            noteFailure(q->lastError());
            q.reset();
            return false;
        }
        if (isSchemaChange(sql))
            schemaChanged();
        return true;
    }
    for (int attempt = 0;; ++attempt) {
        if (!q)
            q = prepared(sql, streamed);
        if (!q)
            return false;
        for (int i = 0; i < binds.size(); ++i)
            q->bindValue(i, bindable(binds[i]));
        if (q->exec()) {
            if (isSchemaChange(sql))
                schemaChanged();
            return true;
        }
        const QSqlError error = q->lastError();
        q.reset();
        // A plan the schema made stale is prepared anew; any other failure leaves the statement
        // fit for the next use.
        if (fromSqlState(error.nativeErrorCode()) == DbFailure::StalePlan) {
            m_cache->forget(cacheKey(sql, streamed));
            if (attempt == 0 && m_depth == 0)
                continue;
        }
        noteFailure(error);
        return false;
    }
}

bool Database::sendHeld(const QString& then)
{
    // A release alone may wait: a statement run meanwhile belongs to the transaction either way.
    if (then.isEmpty()
        && std::none_of(m_held.cbegin(), m_held.cend(), [](const Held& h) { return h.kind != Held::Release; }))
        return true;
    QStringList texts;
    for (const Held& h : std::as_const(m_held)) {
        const QString name = savepointName(h.level);
        if (h.kind == Held::Begin) {
            texts.append(QStringLiteral("BEGIN"));
            continue;
        }
        // The start of a transaction was never counted as a statement; savepoints always were.
        ++m_statements;
        texts.append(h.kind == Held::Savepoint ? dialect().savepoint(name) : dialect().releaseSavepoint(name));
    }
    m_held.clear();
    if (!then.isEmpty()) {
        ++m_statements;
        texts.append(then);
    }
    if (!ensureConnected())
        return false;
    PGconn* conn = driverHandle<PGconn>(connection(), "pg_conn*");
    if (!conn) {
        noteError(QStringLiteral("no connection"));
        return false;
    }
    // One round trip; the server stops at the first statement that fails and answers its error.
    PGresult* result = PQexec(conn, texts.join(QStringLiteral("; ")).toUtf8().constData());
    const bool done = result && PQresultStatus(result) == PGRES_COMMAND_OK;
    if (!done) {
        const QSqlError error(QStringLiteral("transaction"),
                              QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(conn)).trimmed(),
                              QSqlError::TransactionError,
                              QString::fromLatin1(result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : ""));
        PQclear(result);
        noteFailure(error);
        // The scopes cannot be trusted any more: none of the transaction is kept.
        if (m_depth > 0)
            m_spoiled = 1;
        return false;
    }
    PQclear(result);
    return true;
}

bool Database::run(const QString& sql)
{
    ++m_statements;
    if (!ensureConnected())
        return false;
    if (m_target.driver == QLatin1String("QSQLITE")) {
        // The transaction's own statements come with every save: each is parsed once.
        const std::shared_ptr<QSqlQuery> q = prepared(sql);
        if (!q)
            return false;
        const bool done = q->exec();
        if (!done)
            noteFailure(q->lastError());
        q->finish();
        return done;
    }
    QSqlQuery q(connection());
    if (!q.exec(sql)) {
        noteFailure(q.lastError());
        return false;
    }
    return true;
}

bool Database::exec(const QString& sql, const QVariantList& binds)
{
    return execCount(sql, binds) >= 0;
}

int Database::execCount(const QString& sql, const QVariantList& binds)
{
    int changed = 0;
    if (m_kind == DbKind::Sqlite && !isSchemaChange(sql) && sqliteWrite(sql, binds, &changed))
        return changed;
    std::shared_ptr<QSqlQuery> q;
    if (!execute(q, sql, binds))
        return -1;
    const int n = q->numRowsAffected();
    q->finish();
    return n < 0 ? 0 : n;
}

QVariantList Database::row(const QString& sql, const QVariantList& binds, bool* ok)
{
    std::shared_ptr<QSqlQuery> q;
    const bool good = execute(q, sql, binds);
    if (ok)
        *ok = good;
    QVariantList out;
    if (good && q->next()) {
        const int n = q->record().count();
        for (int i = 0; i < n; ++i)
            out.append(q->value(i));
    }
    if (q)
        q->finish();
    return out;
}

QVariant Database::scalar(const QString& sql, const QVariantList& binds, bool* ok)
{
    std::shared_ptr<QSqlQuery> q;
    const bool good = execute(q, sql, binds);
    if (ok)
        *ok = good;
    const QVariant v = good && q->next() ? q->value(0) : QVariant();
    if (q)
        q->finish();
    return v;
}

bool Database::begin()
{
    if (m_depth == 0) {
        if (!ensureConnected())
            return false;
        if (holdsBack()) {
            m_held = {{Held::Begin, 0}};
        } else {
            const QString stmt = dialect().beginTransactionStatement();
            const bool started = stmt.isEmpty() ? connection().transaction() : run(stmt);
            if (!started) {
                if (stmt.isEmpty())
                    noteFailure(connection().lastError());
                return false;
            }
        }
        m_spoiled = 0;
    } else if (holdsBack()) {
        m_held.append({Held::Savepoint, m_depth});
    } else if (!run(dialect().savepoint(savepointName(m_depth)))) {
        return false;
    }
    ++m_depth;
    return true;
}

QVariantList Database::beginWith(const QString& sql, bool* ok)
{
    *ok = false;
    if (m_depth > 0 || !ensureConnected())
        return {};
    PGconn* conn = driverHandle<PGconn>(connection(), "pg_conn*");
    if (!conn)
        return {};
    // The driver answers the first result of the round trip: the statement's, then the
    // transaction begins (the statement takes nothing the transaction would undo).
    QSqlQuery q(connection());
    const bool done = q.exec(sql + QStringLiteral("; BEGIN"));
    QVariantList row;
    if (done && q.next()) {
        for (int i = 0; i < q.record().count(); ++i)
            row.append(q.value(i));
    }
    q.finish();
    const bool begun = PQtransactionStatus(conn) == PQTRANS_INTRANS;
    m_depth = begun ? 1 : 0;
    m_spoiled = 0;
    if (!done) {
        noteFailure(q.lastError());
        if (m_depth > 0)
            rollback();
        return {};
    }
    if (!begun) {
        noteError(QStringLiteral("BEGIN failed"));
        return {};
    }
    *ok = true;
    return row;
}

bool Database::commit()
{
    if (m_depth == 0)
        return false;
    if (m_spoiled > 0 && m_spoiled <= m_depth) {
        // Part of this scope's work failed: none of it is kept.
        const QString error = m_lastError;
        rollback();
        m_lastError = error;
        return false;
    }
    if (m_depth == 1 && holdsBack()) {
        // Releases held back are not needed: the commit ends every savepoint.
        const bool begun = m_held.isEmpty() || m_held.first().kind != Held::Begin;
        m_held.clear();
        if (!begun) {
            m_depth = 0;
            return true;
        }
    }
    if (m_depth == 1) {
        const bool done = dialect().beginTransactionStatement().isEmpty()
                              ? connection().commit()
                              : run(QStringLiteral("COMMIT"));
        if (!done) {
            if (dialect().beginTransactionStatement().isEmpty())
                noteFailure(connection().lastError());
            if (m_depth > 0)
                rollback();
            return false;
        }
        m_depth = 0;
        return true;
    }
    --m_depth;
    if (holdsBack()) {
        if (dropHeldScope(m_depth))
            return true;
        // Its release ends the savepoints inside it as well; it goes with the next round trip.
        m_held.append({Held::Release, m_depth});
        return true;
    }
    const QString release = dialect().releaseSavepoint(savepointName(m_depth));
    return release.isEmpty() || run(release);
}

bool Database::rollback()
{
    if (m_depth == 0)
        return false;
    --m_depth;
    if (m_spoiled > m_depth)
        m_spoiled = 0;
    if (m_depth == 0) {
        if (holdsBack()) {
            const bool begun = m_held.isEmpty() || m_held.first().kind != Held::Begin;
            m_held.clear();
            if (!begun)
                return true;
        }
        return dialect().beginTransactionStatement().isEmpty() ? connection().rollback()
                                                               : run(QStringLiteral("ROLLBACK"));
    }
    const QString name = savepointName(m_depth);
    if (holdsBack()) {
        if (dropHeldScope(m_depth))
            return true;
        // Back to the savepoint now (a failed statement leaves the server waiting for it); the
        // savepoint, empty again, is released later like any other.
        const bool undone = sendHeld(dialect().rollbackToSavepoint(name));
        if (undone)
            m_held.append({Held::Release, m_depth});
        return undone;
    }
    const bool undone = run(dialect().rollbackToSavepoint(name));
    const QString release = dialect().releaseSavepoint(name);
    if (!release.isEmpty())
        run(release);
    return undone;
}

bool Database::dropHeldScope(int level)
{
    // Savepoints taken inside the scope were ended with it; their releases are not needed.
    for (qsizetype i = m_held.size() - 1; i >= 0; --i) {
        if (m_held[i].kind == Held::Savepoint && m_held[i].level == level) {
            // Never sent: nothing ran in the scope, so there is nothing to keep or undo.
            m_held.resize(i);
            return true;
        }
    }
    m_held.removeIf([level](const Held& h) { return h.level > level; });
    return false;
}

Transaction::Transaction(Database& db) : m_db(db)
{
    m_open = m_db.begin();
    m_epoch = m_db.epoch();
    m_depth = m_db.transactionDepth();
}

Transaction::Transaction(Database& db, Begun) : m_db(db)
{
    m_open = m_db.transactionDepth() == 1;
    m_epoch = m_db.epoch();
    m_depth = m_db.transactionDepth();
}

Transaction::~Transaction()
{
    if (m_open && current())
        m_db.rollback();
}

bool Transaction::current() const
{
    // A lost connection took the transaction with it; a scope left open inside this one was
    // undone by the driver or never belonged to it.
    return m_db.epoch() == m_epoch && m_db.transactionDepth() == m_depth;
}

bool Transaction::commit()
{
    if (!m_open)
        return false;
    m_open = false;
    return current() && m_db.commit();
}

void Transaction::rollback()
{
    if (!m_open)
        return;
    m_open = false;
    if (current())
        m_db.rollback();
}

bool TryStep(Database& db, const std::function<bool()>& step)
{
    if (!db.inTransaction())
        return step();
    Transaction scope(db);
    if (!scope.ok())
        return false;
    if (!step())
        return false;
    return scope.commit();
}

QDateTime AsDateTime(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    const QString s = v.toString().trimmed();
    // The form SQLite keeps date-times in first: a date of every row read passes here.
    const QDateTime stored = StampOfText(s.utf16(), s.size());
    if (stored.isValid())
        return stored;
    for (const char* f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-ddTHH:mm:ss",
                          "yyyy-MM-ddTHH:mm:ss.zzz", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
        const QDateTime t = QDateTime::fromString(s, QLatin1String(f));
        if (t.isValid())
            return t;
    }
    // PostgreSQL's text form of NOW() carries fractions and a zone.
    QDateTime t = QDateTime::fromString(s.left(19), QLatin1String(kStamp));
    return t;
}

QString StampText(const QDateTime& t)
{
    // Written without the general formatter: every date-time bound on SQLite passes here.
    const QDate day = t.date();
    if (!t.isValid() || day.year() < 1000 || day.year() > 9999)
        return t.toString(QLatin1String(kStamp));
    const QTime time = t.time();
    char16_t text[19];
    auto put = [&](int at, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            text[at + i] = char16_t(u'0' + value % 10);
    };
    put(0, day.year(), 4);
    text[4] = u'-';
    put(5, day.month(), 2);
    text[7] = u'-';
    put(8, day.day(), 2);
    text[10] = u' ';
    put(11, time.hour(), 2);
    text[13] = u':';
    put(14, time.minute(), 2);
    text[16] = u':';
    put(17, time.second(), 2);
    return QString(reinterpret_cast<const QChar*>(text), 19);
}

}  // namespace pelor
