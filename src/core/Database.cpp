// SPDX-License-Identifier: GPL-3.0-or-later
#include "Database.h"

#include "core/SqliteCollation.h"

#include <QAtomicInt>
#include <QSqlError>
#include <QSqlQuery>

namespace pelor {

namespace {
QAtomicInt g_counter;
const char* kStamp = "yyyy-MM-dd HH:mm:ss";
}  // namespace

Database::Database()
    : m_name(QStringLiteral("pelor-%1").arg(g_counter.fetchAndAddRelaxed(1)))
{
}

Database::~Database()
{
    close();
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase Database::handle() const { return QSqlDatabase::database(m_name, false); }

bool Database::open(const ConnectTarget& target)
{
    close();
    m_kind = target.kind;
    m_secret = target.secret;
    m_depth = 0;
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
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
        if (!db.open()) {
            noteError(db.lastError().text());
            return false;
        }
    }
    if (m_kind == DbKind::Sqlite) {
        // WAL and a busy timeout let two clients on one workstation share the file.
        run(QStringLiteral("PRAGMA journal_mode=WAL"));
        if (!RegisterPinyinCollation(handle())) {
            noteError(QStringLiteral("无法注册排序规则"));
            close();
            return false;
        }
    }
    return true;
}

void Database::close()
{
    if (QSqlDatabase::contains(m_name)) {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen())
            db.close();
    }
    m_depth = 0;
}

bool Database::isOpen() const { return handle().isOpen(); }

void Database::noteError(const QString& text) { m_lastError = scrub(text); }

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
            return v.toDateTime().toString(QLatin1String(kStamp));
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().startOfDay().toString(QLatin1String(kStamp));
    }
    return v;
}

bool Database::run(const QString& sql)
{
    countStatement();
    QSqlQuery q(handle());
    if (!q.exec(sql)) {
        noteError(q.lastError().text());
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
    countStatement();
    QSqlQuery q(handle());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        noteError(q.lastError().text());
        return -1;
    }
    for (const auto& b : binds)
        q.addBindValue(bindable(b));
    if (!q.exec()) {
        noteError(q.lastError().text());
        return -1;
    }
    const int n = q.numRowsAffected();
    return n < 0 ? 0 : n;
}

QVariant Database::scalar(const QString& sql, const QVariantList& binds, bool* ok)
{
    countStatement();
    QSqlQuery q(handle());
    q.setForwardOnly(true);
    bool good = q.prepare(sql);
    if (good) {
        for (const auto& b : binds)
            q.addBindValue(bindable(b));
        good = q.exec();
    }
    if (!good) {
        noteError(q.lastError().text());
        if (ok)
            *ok = false;
        return {};
    }
    if (ok)
        *ok = true;
    return q.next() ? q.value(0) : QVariant();
}

bool Database::begin()
{
    if (m_depth == 0) {
        const QString stmt = dialect().beginTransactionStatement();
        const bool started = stmt.isEmpty() ? handle().transaction() : run(stmt);
        if (!started) {
            if (stmt.isEmpty())
                noteError(handle().lastError().text());
            return false;
        }
    } else if (!run(dialect().savepoint(QStringLiteral("pelor_sp%1").arg(m_depth)))) {
        return false;
    }
    ++m_depth;
    return true;
}

bool Database::commit()
{
    if (m_depth == 0)
        return false;
    if (m_depth == 1) {
        const bool done = dialect().beginTransactionStatement().isEmpty()
                              ? handle().commit()
                              : run(QStringLiteral("COMMIT"));
        if (!done) {
            noteError(handle().lastError().text());
            rollback();
            return false;
        }
        m_depth = 0;
        return true;
    }
    --m_depth;
    const QString release = dialect().releaseSavepoint(QStringLiteral("pelor_sp%1").arg(m_depth));
    return release.isEmpty() || run(release);
}

bool Database::rollback()
{
    if (m_depth == 0)
        return false;
    --m_depth;
    if (m_depth == 0) {
        return dialect().beginTransactionStatement().isEmpty() ? handle().rollback()
                                                               : run(QStringLiteral("ROLLBACK"));
    }
    const QString name = QStringLiteral("pelor_sp%1").arg(m_depth);
    const bool undone = run(dialect().rollbackToSavepoint(name));
    const QString release = dialect().releaseSavepoint(name);
    if (!release.isEmpty())
        run(release);
    return undone;
}

Transaction::Transaction(Database& db) : m_db(db) { m_open = m_db.begin(); }

Transaction::~Transaction()
{
    if (m_open)
        m_db.rollback();
}

bool Transaction::commit()
{
    if (!m_open)
        return false;
    m_open = false;
    return m_db.commit();
}

void Transaction::rollback()
{
    if (!m_open)
        return;
    m_open = false;
    m_db.rollback();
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

}  // namespace pelor
