// SPDX-License-Identifier: GPL-3.0-or-later
#include "TADOBatchMove.h"

#include "BatchRows.h"
#include "core/ConnString.h"
#include "core/DbRoutines.h"

#include <QSqlDatabase>

namespace pelor {

TADOBatchMove::TADOBatchMove(const QString& programDir) : m_programDir(programDir) {}

TADOBatchMove::~TADOBatchMove() { closeDestination(); }

QString BatchCreateStatement(int kind, const QString& table, const QList<BatchField>& fields, const bool* abort)
{
    QString sql = QStringLiteral("create table ")
                  + (kind == kBatchAccess ? table : Dialect::forKind(DbKind::Sqlite).quoteIdentifier(table))
                  + QStringLiteral(" (");
    for (int i = 0; i < fields.size(); ++i) {
        if (abort && *abort)
            return {};
        const BatchField& f = fields[i];
        sql += QLatin1Char('\n') + BatchQuotedName(kind, f.name) + QLatin1Char(' ')
               + BatchColumnType(kind, f.kind, f.size)
               + (i + 1 < fields.size() ? QStringLiteral(",") : QStringLiteral(" )"));
    }
    if (fields.isEmpty())
        sql += QStringLiteral(" )");
    return sql;
}

bool TADOBatchMove::fail(const QString& table, const QString& reason)
{
    m_errorTable = table;
    m_errorText = reason;
    return false;
}

bool TADOBatchMove::Execute()
{
    m_errorTable.clear();
    m_errorText.clear();
    if (!DestTable || DestTable == SourceTable || (!SourceTable && !SourceQuery))
        return fail({}, QStringLiteral("没有可复制的源表或目标表"));
    m_kind = DetectBatchProvider(DestTable->ConnectionString);
    const QString table = SourceQuery ? BatchTableOfQuery(SourceQuery->SQL)
                                      : (SourceTable ? SourceTable->TableName : QString());
    if (m_kind == kBatchUnknownProvider)
        return fail(table, QStringLiteral("目标连接未指明可用的数据提供程序"));
    const bool reuse = KeepOpen && m_work && m_work->isOpen() && m_openedFor == DestTable->ConnectionString;
    if (!reuse) {
        if (!openDestination())
            return fail(table, m_errorText);
        // A destination kept open is a work file written in one go: a crash loses the run anyway,
        // so its copies need not wait for the disk one by one.
        // Its rollback journal stays in memory for the same reason: each copy's commit then
        // neither makes nor deletes a journal file. Close() sets the plain journal mode again.
        if (KeepOpen && m_work->kind() == DbKind::Sqlite) {
            m_work->exec(QStringLiteral("PRAGMA synchronous=OFF"));
            m_work->exec(QStringLiteral("PRAGMA journal_mode=MEMORY"));
        }
        m_tablesKnown = false;
    }
    m_openedFor = DestTable->ConnectionString;
    bool answer = false;
    if (SourceTable)
        answer = CopyTable();
    if (SourceQuery)
        answer = CopyQuery();
    if (!KeepOpen)
        closeDestination();
    return answer;
}

bool TADOBatchMove::openDestination()
{
    closeDestination();
    const auto kind = DetectDbKind(DestTable->ConnectionString);
    if (!kind) {
        m_errorText = QStringLiteral("目标连接无法在本机打开");
        return false;
    }
    m_work = std::make_unique<Database>();
    if (!m_work->open(MakeConnectTarget(*kind, DestTable->ConnectionString, m_programDir))) {
        m_errorText = m_work->lastError();
        m_work.reset();
        return false;
    }
    return true;
}

void TADOBatchMove::closeDestination()
{
    if (!m_work)
        return;
    // An exchange file leaves in the plain journal mode, so that it reads from a read-only disc.
    if (m_work->kind() == DbKind::Sqlite && m_work->isOpen())
        m_work->exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    m_work->close();
    m_work.reset();
    m_tablesKnown = false;
}

bool TADOBatchMove::DestTableExists(const QString& name)
{
    const bool opened = !m_work;
    if (opened && (!DestTable || !openDestination()))
        return false;
    // A destination kept open changes only through this copier: its table list is read once and
    // kept up to date as tables are made, instead of read from the catalogue for every copy.
    if (!KeepOpen || opened || !m_tablesKnown) {
        m_destTables = m_work->handle().tables(QSql::Tables);
        m_tablesKnown = KeepOpen && !opened;
    }
    if (opened)
        closeDestination();
    return m_destTables.contains(name, Qt::CaseSensitive);
}

bool TADOBatchMove::CopyTable()
{
    const QString name = SourceTable->TableName;
    if (!SourceTable->Connection || !IsPlainIdentifier(name))
        return fail(name, QStringLiteral("源表名无效"));
    Database& dest = *m_work;
    if (DestTableExists(name))
        dest.exec(QStringLiteral("drop table ") + dest.dialect().quoteIdentifier(name));
    BatchSource source;
    QString error;
    if (!source.open(*SourceTable->Connection,
                     QStringLiteral("SELECT * FROM ") + SourceTable->Connection->dialect().sqlName(name), {},
                     error))
        return fail(name, error);
    if (!dest.exec(BatchCreateStatement(m_kind, name, source.fields())))
        return fail(name, dest.lastError());
    if (m_tablesKnown && !m_destTables.contains(name, Qt::CaseSensitive))
        m_destTables << name;
    if (!CopyBatchRows(dest, name, source, error))
        return fail(name, error);
    return true;
}

bool TADOBatchMove::CopyQuery()
{
    const QString name = BatchTableOfQuery(SourceQuery->SQL);
    if (!SourceQuery->Connection || !IsPlainIdentifier(name))
        return fail(name, QStringLiteral("查询的表名无效"));
    if (DestTableExists(name))
        return MergeQueryRows(name);
    Database& dest = *m_work;
    BatchSource source;
    QString error;
    if (!source.open(*SourceQuery->Connection, SourceQuery->SQL, SourceQuery->Parameters, error))
        return fail(name, error);
    // A table that cannot be made shows when its rows are copied.
    const QString create = BatchCreateStatement(m_kind, name, source.fields(), &blAbort);
    if (!create.isEmpty() && dest.exec(create) && m_tablesKnown)
        m_destTables << name;
    if (!CopyBatchRows(dest, name, source, error))
        return fail(name, error);
    return true;
}

bool TADOBatchMove::MergeQueryRows(const QString& name)
{
    BatchSource source;
    QString error;
    if (!source.open(*SourceQuery->Connection, SourceQuery->SQL, SourceQuery->Parameters, error))
        return fail(name, error);
    if (!MergeBatchRows(*m_work, name, source, error))
        return fail(name, error);
    return true;
}

}  // namespace pelor
