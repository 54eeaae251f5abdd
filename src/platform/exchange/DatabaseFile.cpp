// SPDX-License-Identifier: GPL-3.0-or-later
// Database exchange files, written as SQLite databases with the table and columns the layout
// names; read back from such a file by SQL.
#include "ExchangeFormats.h"
#include "ExchangeText.h"

#include <QAtomicInt>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace pelor::exchange {

namespace {

// Writes one table into an SQLite file, or reads one back, through Qt's SQL module. Every
// SqliteFile takes a connection name from the counter here, so several files can be open at once.
// A writer runs createTable(), then appendRow() for each row, then close(), which commits them
// together; a writer dropped with its insert still pending deletes its file. A reader counts the
// rows and starts its select in open(), next() steps through the result, and rewind() runs the
// select again. Queries have to be gone before their connection is removed.
QString uniqueName()
{
    static QAtomicInt counter;
    return QStringLiteral("pelor-exchange-%1").arg(counter.fetchAndAddRelaxed(1));
}

// Names cannot be bound as parameters, so they go into the SQL as quoted identifiers. An inner
// quote is doubled to keep it from ending the name: a"b becomes "a""b".
QString quoted(const QString& name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// Width matters for Text alone: 20 gives varchar(20), while 0 gives text. A Counter column becomes
// the primary key that SQLite numbers itself.
QString columnType(const ExchangeColumn& c)
{
    switch (c.type) {
    case ExchangeType::Counter:
        return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case ExchangeType::Text:
        return c.width > 0 ? QStringLiteral("varchar(%1)").arg(c.width) : QStringLiteral("text");
    case ExchangeType::Integer:
        return QStringLiteral("int");
    case ExchangeType::Float:
        return QStringLiteral("float");
    case ExchangeType::DateTime:
        return QStringLiteral("datetime");
    }
    return QStringLiteral("text");
}

// One connection of its own to the file, removed with it.
class SqliteFile {
public:
    SqliteFile() : m_name(uniqueName()) {}
    ~SqliteFile() { close(); }
    bool open(const QString& path, bool readOnly, QString& error)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        if (readOnly)
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            error = db.lastError().text();
            return false;
        }
        m_open = true;
        return true;
    }
    // The false keeps Qt from opening a closed connection as a side effect of the lookup.
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }
    void close()
    {
        // Covers a file that was never opened and the destructor running after an explicit
        // close().
        if (!QSqlDatabase::contains(m_name))
            return;
        {
            // The handle lives in a scope of its own because removeDatabase() expects no
            // QSqlDatabase object to be using the connection any more.
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
        m_open = false;
    }

private:
    QString m_name;
    bool m_open = false;
};

class DatabaseWriter : public ExchangeWriter {
public:
    explicit DatabaseWriter(const QString& path) : m_path(path) {}
    ~DatabaseWriter() override
    {
        // m_query is set once the table has been created and reset by close() and discard(), so a
        // remaining one marks an unfinished file.
        if (m_query)
            discard();
    }

    bool createTable(const QString& table, const QList<ExchangeColumn>& columns) override
    {
        // The table goes into the file as it is (made empty by the caller, or a new one).
        if (!m_file.open(m_path, false, m_error))
            return false;
        m_columns = columns;
        QStringList defs, names, marks;
        for (const auto& c : columns) {
            defs << quoted(c.name) + QLatin1Char(' ') + columnType(c);
            // Counter columns are defined but left out of the insert. A Counter "id" and a Text
            // "name" of width 20 give the definitions "id" INTEGER PRIMARY KEY AUTOINCREMENT and
            // "name" varchar(20), but the insert is ("name") values(?).
            if (c.type != ExchangeType::Counter) {
                names << quoted(c.name);
                marks << QStringLiteral("?");
            }
        }
        QSqlQuery q(m_file.db());
        if (!q.exec(QStringLiteral("create table ") + quoted(table) + QLatin1Char('(')
                    + defs.join(QLatin1Char(',')) + QLatin1Char(')'))) {
            m_error = q.lastError().text();
            return false;
        }
        // One transaction spans all the rows; otherwise SQLite would commit every insert by
        // itself, which is much slower. It begins after the create statement, so the table itself
        // is already in the file.
        m_file.db().transaction();
        m_query = std::make_unique<QSqlQuery>(m_file.db());
        if (!m_query->prepare(QStringLiteral("insert into ") + quoted(table) + QLatin1Char('(')
                              + names.join(QLatin1Char(',')) + QStringLiteral(") values(")
                              + marks.join(QLatin1Char(',')) + QLatin1Char(')'))) {
            m_error = m_query->lastError().text();
            return false;
        }
        return true;
    }

    bool appendRow(const QVariantList& values) override
    {
        if (!m_query)
            return false;
        // i follows the layout and bound follows the placeholders. With a Counter in column 0,
        // values[1] goes to placeholder 0, so the caller's row must keep an entry at the Counter's
        // position.
        int bound = 0;
        for (int i = 0; i < m_columns.size(); ++i) {
            const ExchangeColumn& c = m_columns[i];
            if (c.type == ExchangeType::Counter)
                continue;
            // value(i) gives an invalid QVariant past the end of the list, so a short row is
            // filled up with nulls.
            const QVariant v = values.value(i);
            // Left as it is for a null input, this binds as SQL NULL.
            QVariant out;
            if (!v.isNull()) {
                switch (c.type) {
                case ExchangeType::DateTime: out = DateTimeText(v); break;
                case ExchangeType::Integer: out = v.toLongLong(); break;
                case ExchangeType::Float: out = v.toDouble(); break;
                default: out = v.toString(); break;
                }
            }
            m_query->bindValue(bound++, out);
        }
        if (!m_query->exec()) {
            m_error = m_query->lastError().text();
            return false;
        }
        return true;
    }

    bool close() override
    {
        // Without a pending insert there is nothing to commit, so a repeated close() answers from
        // the recorded error.
        if (!m_query)
            return m_error.isEmpty();
        // The prepared statement is released first, since no query may outlive the connection that
        // m_file.close() removes.
        m_query.reset();
        const bool ok = m_file.db().commit();
        if (!ok)
            m_error = m_file.db().lastError().text();
        m_file.close();
        return ok;
    }

    // Closing without a commit drops the pending rows, and then the whole file goes, even one that
    // existed before createTable().
    void discard() override
    {
        m_query.reset();
        m_file.close();
        QFile::remove(m_path);
    }

private:
    QString m_path;
    SqliteFile m_file;
    QList<ExchangeColumn> m_columns;
    std::unique_ptr<QSqlQuery> m_query;
};

class DatabaseReader : public ExchangeReader {
public:
    bool open(const QString& path, const QString& table)
    {
        if (!m_file.open(path, true, m_error))
            return false;
        m_table = table;
        QSqlQuery count(m_file.db());
        // The rows are counted by a query of their own because Qt's SQLite driver does not report
        // the size of a result. A missing table already fails here.
        if (!count.exec(QStringLiteral("select count(*) from ") + quoted(table)) || !count.next()) {
            m_error = count.lastError().text();
            return false;
        }
        m_rows = count.value(0).toInt();
        return rewind();
    }
    QStringList columnNames() const override { return m_names; }
    int rowCount() const override { return m_rows; }
    bool next(QVariantList& values) override
    {
        if (!m_query || !m_query->next()) {
            // next() is false at the end of the rows as well as on a fault; only a fault leaves a
            // valid error.
            if (m_query && m_query->lastError().isValid())
                m_error = m_query->lastError().text();
            return false;
        }
        values.resize(m_names.size());
        for (int i = 0; i < m_names.size(); ++i)
            values[i] = m_query->value(i);
        return true;
    }
    bool rewind() override
    {
        m_query = std::make_unique<QSqlQuery>(m_file.db());
        // Forward-only keeps Qt from caching the rows already passed, which is why starting over
        // means a new select.
        m_query->setForwardOnly(true);
        if (!m_query->exec(QStringLiteral("select * from ") + quoted(m_table))) {
            m_error = m_query->lastError().text();
            return false;
        }
        // Cleared first, or each rewind would append the column names once more.
        m_names.clear();
        const QSqlRecord r = m_query->record();
        for (int i = 0; i < r.count(); ++i)
            m_names << r.fieldName(i);
        return true;
    }
    // The query must be released before m_file closes its connection.
    ~DatabaseReader() override { m_query.reset(); }

private:
    SqliteFile m_file;
    QString m_table;
    QStringList m_names;
    int m_rows = 0;
    std::unique_ptr<QSqlQuery> m_query;
};

}  // namespace

// Touches no file yet; the path is first opened in createTable().
std::unique_ptr<ExchangeWriter> MakeDatabaseWriter(const QString& path)
{
    return std::make_unique<DatabaseWriter>(path);
}

// As error is written on failure, it must not be null.
std::unique_ptr<ExchangeReader> OpenSqliteReader(const QString& path, const QString& table, QString* error)
{
    auto r = std::make_unique<DatabaseReader>();
    if (!r->open(path, table)) {
        *error = r->error();
        return nullptr;
    }
    return r;
}

}  // namespace pelor::exchange
