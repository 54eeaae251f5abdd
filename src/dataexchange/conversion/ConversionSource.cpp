// SPDX-License-Identifier: GPL-3.0-or-later
#include "dataexchange/conversion/ConversionSource.h"

#include "core/ConnString.h"
#include "core/Database.h"
#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/UserState.h"
#include "dataexchange/conversion/FileSource.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

namespace pelor {

namespace {

const QString kConnectFailed = QStringLiteral("连接数据库失败.");

// The path stands in braces, so a closing brace inside it is doubled: a}b.db becomes {a}}b.db}.
QString SqliteString(const QString& file)
{
    QString f = file;
    f.replace(QLatin1Char('}'), QLatin1String("}}"));
    return QStringLiteral("Provider=SQLite;Data Source={") + f + QLatin1Char('}');
}

}  // namespace

ConversionSource::ConversionSource(Session& session) : m_session(session) {}

ConversionSource::~ConversionSource() { closeSource(); }

// File sources are appended after the ODBC ones. The index given to chooseDataSource() counts in
// this joined list, the same order that dataSourceNames() returns.
void ConversionSource::listDataSources()
{
    m_sources = ListOdbcDataSources();
    for (const QString& name : FileDataSourceNames())
        m_sources.append({name, name});
}

QStringList ConversionSource::dataSourceNames() const
{
    QStringList out;
    for (const auto& s : m_sources)
        out << s.name;
    return out;
}

// The connection is closed before the snapshot file is removed, because Windows does not delete a
// file that is still open. The chosen database, file and table list are kept, and callers clear
// them where needed.
void ConversionSource::closeSource()
{
    m_db.reset();
    if (!m_snapshot.isEmpty())
        QFile::remove(m_snapshot);
    m_snapshot.clear();
    m_table.clear();
    m_fields.clear();
    m_rowCount = -1;
    m_catalogue = false;
}

// An index outside the list yields an empty data source, and without a session state the login is
// empty too.
QString ConversionSource::odbcString(const QString& database) const
{
    const AppState* st = m_session.state;
    return QStringLiteral("Provider=MSDASQL.1;")
        + OdbcConnectString(m_sources.value(m_index), st ? st->DbLoginUser : QString(),
                            st ? st->DbLoginPassword : QString(), database);
}

// On failure m_db is null again, which openTable() relies on to tell that there is no connection.
// The error text goes through scrub() before it is kept.
bool ConversionSource::connect(const QString& connString)
{
    m_db = std::make_unique<Database>();
    const auto kind = DetectDbKind(connString).value_or(DbKind::Odbc);
    ConnectTarget target = MakeConnectTarget(kind, connString, m_session.programDir);
    if (m_session.state)
        target.secret = m_session.state->DbLoginPassword;
    if (m_db->open(target))
        return true;
    m_lastError = m_db->scrub(m_db->lastError());
    m_db.reset();
    return false;
}

// Drops all that hung on the earlier choice before looking at the new one. Sources that work on a
// file only turn the file button on, and their tables come with chooseFile(). For servers the
// databases are listed here.
SourceOutcome ConversionSource::chooseDataSource(int index)
{
    closeSource();
    m_index = index;
    m_databases.clear();
    m_tables.clear();
    m_database.clear();
    m_file.clear();
    m_fileButton = false;
    if (index < 0 || index >= m_sources.size())
        return {};
    const OdbcDataSource& s = m_sources.at(index);
    if (IsFileDataSource(s.name)) {
        m_fileButton = true;
        return {};
    }
    switch (OdbcServerKindOf(s.driver)) {
    case OdbcServerKind::FileDriver:
    case OdbcServerKind::Sqlite:
        m_fileButton = true;
        return {};
    case OdbcServerKind::SqlServerOrOracle:
    case OdbcServerKind::PostgreSql: {
        const bool pg = OdbcServerKindOf(s.driver) == OdbcServerKind::PostgreSql;
        // The server's catalogue, over the data source itself for PostgreSQL.
        if (!connect(odbcString(pg ? QString() : QStringLiteral("master"))))
            return {kConnectFailed, false};
        Query q(*m_db);
        const bool read = pg ? q.open(QStringLiteral("select datname from pg_database where not datistemplate order by datname"))
                             : q.open(QStringLiteral("select * from INFORMATION_SCHEMA.SCHEMATA"));
        if (read) {
            for (; !q.eof(); q.next())
                m_databases << q.value(0).toString().trimmed();
        }
        // The query is closed before the connection it reads from is destroyed. This connection
        // serves just for the list; chooseDatabase() opens the one that is kept.
        q.close();
        m_db.reset();
        if (!read)
            return {QStringLiteral("取得数据库信息失败."), false};
        return {};
    }
    case OdbcServerKind::Other:
        break;
    }
    return {};
}

// Leaves the connection open, since openTable() uses it for sources that are not read through a
// file.
SourceOutcome ConversionSource::chooseDatabase(const QString& database)
{
    closeSource();
    m_tables.clear();
    m_database = database;
    if (!connect(odbcString(database)))
        return {kConnectFailed, true};
    m_tables = m_db->handle().tables(QSql::AllTables);
    // An empty list alone is no failure, as a database may have no tables; it becomes one when the
    // driver also reports an error.
    if (m_tables.isEmpty() && m_db->handle().lastError().isValid())
        return {QStringLiteral("读取表信息失败,请检查ODBC配置是否正确."), true};
    return {};
}

// m_file decides how the later steps work. It stays empty for SQLite, whose path is treated as a
// database name on a live connection, and is set for other files, which are read through a
// snapshot.
SourceOutcome ConversionSource::chooseFile(const QString& path)
{
    closeSource();
    m_tables.clear();
    m_file.clear();
    const bool fileSource = IsFileDataSource(m_sources.value(m_index).name);
    if (!fileSource && OdbcServerKindOf(m_sources.value(m_index).driver) == OdbcServerKind::Sqlite) {
        m_databases = {path};
        return chooseDatabase(path);
    }
    QString error;
    const QStringList tables = FileSourceTables(path, &error);
    if (tables.isEmpty())
        return {kConnectFailed, true};
    m_file = path;
    // For a dbf file the folder counts as the database: D:/data/a.dbf gives D:/data.
    if (QFileInfo(path).suffix().compare(QLatin1String("dbf"), Qt::CaseInsensitive) == 0) {
        m_databases = {QFileInfo(path).absolutePath()};
        m_database = m_databases.first();
    } else {
        m_databases = {path};
        m_database = path;
    }
    m_tables = tables;
    return {};
}

// For a file only its existence is tested. Otherwise a separate connection is tried, so the one in
// use is not disturbed.
SourceOutcome ConversionSource::testConnection()
{
    if (!m_file.isEmpty())
        return QFileInfo::exists(m_file) ? SourceOutcome{QStringLiteral("测试连接成功."), false}
                                         : SourceOutcome{QStringLiteral("连接ODBC数据源失败."), true};
    Database probe;
    ConnectTarget target = MakeConnectTarget(DbKind::Odbc, odbcString(m_database), m_session.programDir);
    if (m_session.state)
        target.secret = m_session.state->DbLoginPassword;
    if (probe.open(target))
        return {QStringLiteral("测试连接成功."), false};
    return {QStringLiteral("连接ODBC数据源失败."), true};
}

SourceOutcome ConversionSource::openTable(const QString& table)
{
    const SourceOutcome failed{QStringLiteral("打开数据表失败,请检查ODBC配置."), false};
    if (!m_file.isEmpty()) {
        // Each table of a file gets its own snapshot, so the earlier one is closed and removed
        // first. The other branch must not do this, because it would lose the connection made by
        // chooseDatabase().
        closeSource();
        QString error;
        m_snapshot = LoadFileSnapshot(m_file, table, &error);
        if (m_snapshot.isEmpty() || !connect(SqliteString(m_snapshot)))
            return failed;
        // Set after closeSource(), which clears it; the table's name inside the snapshot comes
        // from SnapshotTableName().
        m_table = SnapshotTableName(table);
    } else {
        if (!m_db)
            return failed;
        m_table = table;
        m_fields.clear();
        m_rowCount = -1;
    }
    Query q(*m_db);
    // The count also shows that the table can be read at all.
    if (!q.open(QStringLiteral("select count(*) from ") + quotedTable()) || q.eof()) {
        m_table.clear();
        return failed;
    }
    m_rowCount = q.value(0).toInt();
    q.close();
    // The condition is never true, so the statement gives the column names without fetching rows.
    if (!q.open(selectStatement() + QStringLiteral(" where 1=0"))) {
        m_table.clear();
        return failed;
    }
    for (int i = 0; i < q.columnCount(); ++i)
        m_fields << q.columnName(i);
    q.close();
    // True when the source has a field table of its own, F_T for a table T. The name is checked as
    // a plain identifier before the database is asked about it.
    m_catalogue = !m_table.contains(QLatin1Char('$')) && IsPlainIdentifier(QStringLiteral("F_") + m_table)
        && TableExists(*m_db, QStringLiteral("F_") + m_table);
    return {};
}

// Cuts behind the first $, so Sheet1$Print_Area is read as Sheet1$. A name without $ stays whole.
QString ConversionSource::selectTableName() const
{
    const int dollar = m_table.indexOf(QLatin1Char('$'));
    return dollar < 0 ? m_table : m_table.left(dollar + 1);
}

// The quoting is left to the driver, as the marks differ between databases; so it needs an open
// connection and is empty without one.
QString ConversionSource::quotedTable() const
{
    if (!m_db)
        return {};
    return m_db->handle().driver()->escapeIdentifier(selectTableName(), QSqlDriver::TableName);
}

// Begins with the exact lead that CountStatementOf() accepts, so its rows can be counted by the
// server.
QString ConversionSource::selectStatement() const { return QStringLiteral("select * from ") + quotedTable(); }

// A negative count means that no table has been counted yet, and the label then leaves the number
// out.
QString ConversionSource::rowsLabel() const
{
    return m_rowCount < 0 ? QStringLiteral("源数据") : QStringLiteral("源数据 共 %1 条").arg(m_rowCount);
}

// Once a snapshot is loaded the rows come from it and not from the ODBC source.
QString ConversionSource::sourceConnString() const
{
    return m_snapshot.isEmpty() ? odbcString(m_database) : SqliteString(m_snapshot);
}

QString ConversionSource::previewConnString() const { return sourceConnString(); }

QString ConversionSource::previewName() const
{
    if (m_database.isEmpty())
        return {};
    return QStringLiteral("[") + m_database + QStringLiteral("].[") + m_table + QStringLiteral("] 表");
}

}  // namespace pelor
