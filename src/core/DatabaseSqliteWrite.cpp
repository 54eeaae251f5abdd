// SPDX-License-Identifier: GPL-3.0-or-later
// Writes on SQLite bound and stepped on the kept statement itself. The driver's binding names
// every placeholder anew and copies every value on each run, which a bulk write pays for each
// column of each row; here the values are bound as the driver would bind them and the statement
// is left reset, so the driver runs it again as before.
#include "Database.h"
#include "core/DriverHandle.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>
#include <QUuid>
#include <sqlite3.h>

namespace pelor {

namespace {

// What the driver takes for an SQL null: no value, or a null text, bytes, date or time.
bool isSqlNull(const QVariant& v)
{
    if (v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray*>(v.constData())->isNull();
    case QMetaType::QDateTime:
        return !static_cast<const QDateTime*>(v.constData())->isValid();
    case QMetaType::QDate:
        return static_cast<const QDate*>(v.constData())->isNull();
    case QMetaType::QTime:
        return !static_cast<const QTime*>(v.constData())->isValid();
    case QMetaType::QUuid:
        return static_cast<const QUuid*>(v.constData())->isNull();
    default:
        return false;
    }
}

int bindText(sqlite3_stmt* stmt, int at, const QString& text)
{
    return sqlite3_bind_text16(stmt, at, text.utf16(), int(text.size() * sizeof(QChar)), SQLITE_TRANSIENT);
}

// One value at a place, stored as the driver stores it. Text and bytes stay where the caller
// holds them until the statement has run.
int bindValue(sqlite3_stmt* stmt, int at, const QVariant& v)
{
    if (isSqlNull(v))
        return sqlite3_bind_null(stmt, at);
    switch (v.typeId()) {
    case QMetaType::QByteArray: {
        const auto* bytes = static_cast<const QByteArray*>(v.constData());
        return sqlite3_bind_blob(stmt, at, bytes->constData(), int(bytes->size()), SQLITE_STATIC);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(stmt, at, v.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(stmt, at, v.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(stmt, at, v.toLongLong());
    case QMetaType::QDateTime:
        return bindText(stmt, at, v.toDateTime().toString(Qt::ISODateWithMs));
    case QMetaType::QTime:
        return bindText(stmt, at, v.toTime().toString(u"hh:mm:ss.zzz"));
    case QMetaType::QString: {
        const auto* text = static_cast<const QString*>(v.constData());
        return sqlite3_bind_text16(stmt, at, text->utf16(), int(text->size() * sizeof(QChar)), SQLITE_STATIC);
    }
    default:
        return bindText(stmt, at, v.toString());
    }
}

}  // namespace

bool Database::sqliteWrite(const QString& sql, const QVariantList& binds, int* changed)
{
    std::shared_ptr<QSqlQuery> q = prepared(sql);
    if (!q) {
        *changed = -1;
        return true;
    }
    sqlite3_stmt* stmt = q->result() ? NativeHandle<sqlite3_stmt>(q->result()->handle(), "sqlite3_stmt*") : nullptr;
    if (!stmt || sqlite3_column_count(stmt) != 0 || sqlite3_bind_parameter_count(stmt) != binds.size())
        return false;
    ++m_statements;
    sqlite3_reset(stmt);
    // Bound values outlive the step: the caller's list, and the converted copies in here.
    QVariantList values;
    values.reserve(binds.size());
    int rc = SQLITE_OK;
    for (int i = 0; i < binds.size() && rc == SQLITE_OK; ++i) {
        values.append(bindable(binds[i]));
        rc = bindValue(stmt, i + 1, values.constLast());
    }
    const bool bound = rc == SQLITE_OK;
    if (bound)
        rc = sqlite3_step(stmt);
    sqlite3* db = sqlite3_db_handle(stmt);
    const bool done = rc == SQLITE_DONE || rc == SQLITE_ROW;
    const int n = done ? sqlite3_changes(db) : -1;
    // The reset reports the step's own error and lets go of the statement's read and write.
    const int code = sqlite3_reset(stmt);
    // The driver's words for the failure, made only when there is one: every row written passes here.
    if (!done)
        noteFailure(QSqlError(bound ? QCoreApplication::translate("QSQLiteResult", "Unable to fetch row")
                                    : QCoreApplication::translate("QSQLiteResult", "Unable to bind parameters"),
                              QString::fromUtf8(sqlite3_errmsg(db)), QSqlError::ConnectionError,
                              QString::number(rc == SQLITE_OK ? code : rc)));
    sqlite3_clear_bindings(stmt);
    *changed = n;
    return true;
}

}  // namespace pelor
