// SPDX-License-Identifier: GPL-3.0-or-later
// The table copy between connections: one table, or the rows of one query, copied from a
// source connection into a destination database named by its connection string, the
// destination table made when it is missing. The disc-package windows run it once for every
// statement of their export lists, into the exchange database of a disc.
#pragma once

#include "BatchColumnTypes.h"
#include "core/Database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

namespace pelor {

enum TADOSourceMode { dsTable, dsQuery };
enum TADOBatchMode { batAppend, batCopy };

// A table on a connection: the source of a whole-table copy (its connection and name), or the
// destination (its connection string, from which the copy opens a connection of its own).
struct BatchTable {
    Database* Connection = nullptr;
    QString ConnectionString;
    QString TableName;
};

// A select on the source connection, its values bound.
struct BatchQuery {
    Database* Connection = nullptr;
    QString SQL;
    QVariantList Parameters;
};

class TADOBatchMove {
public:
    // Create: nothing detected yet (provider kind -1). A relative SQLite file of a destination
    // is taken relative to programDir.
    explicit TADOBatchMove(const QString& programDir = {});
    ~TADOBatchMove();
    TADOBatchMove(const TADOBatchMove&) = delete;
    TADOBatchMove& operator=(const TADOBatchMove&) = delete;

    // Set by the caller to stop a copy; consulted while a table is made from a query.
    bool blAbort = false;
    // Kept for the callers that set them; the copy is the same whatever they hold.
    TADOSourceMode SourceMode = dsTable;
    TADOBatchMode Mode = batCopy;
    BatchTable* SourceTable = nullptr;
    BatchTable* DestTable = nullptr;
    BatchQuery* SourceQuery = nullptr;
    // Set by a caller running many copies into one destination: the destination stays open
    // between them until Close() (or the copier's end), instead of being closed after each, and
    // an SQLite destination is written without waiting for the disk after each copy.
    bool KeepOpen = false;
    void Close() { closeDestination(); }

    // Copies SourceTable, then SourceQuery, whichever are set; the answer is the last copy's.
    // False when nothing can be copied (no destination, the destination being the source, no
    // source), the destination names no known provider or cannot be opened, or the copy failed:
    // ErrorTable() and ErrorText() then tell the table and the database's reason.
    bool Execute();
    QString ErrorTable() const { return m_errorTable; }
    QString ErrorText() const { return m_errorText; }
    // The destination's provider kind as the last Execute detected it.
    int ProviderKind() const { return m_kind; }

    // True when the destination holds a table of exactly this name (system tables aside).
    bool DestTableExists(const QString& name);

private:
    bool CopyTable();
    bool CopyQuery();
    bool MergeQueryRows(const QString& name);
    // The destination's connection, opened from DestTable's connection string; closed after
    // each Execute, so that the file can be copied and read elsewhere.
    bool openDestination();
    void closeDestination();
    bool fail(const QString& table, const QString& reason);

    QString m_programDir;
    std::unique_ptr<Database> m_work;
    QString m_openedFor;
    QStringList m_destTables;
    bool m_tablesKnown = false;  // m_destTables still holds the kept-open destination's tables
    int m_kind = kBatchUnknownProvider;
    QString m_errorTable;
    QString m_errorText;
};

// The statement making a destination table of these fields: "create table " name " (" and one
// line per field, the name quoted for the kind, a blank and its type text, "," between them and
// " )" after the last. Empty when blAbort was set before one of the fields.
QString BatchCreateStatement(int kind, const QString& table, const QList<BatchField>& fields,
                             const bool* abort = nullptr);

}  // namespace pelor
