// SPDX-License-Identifier: GPL-3.0-or-later
// One import of exchange-file rows into a grid: the file's columns matched to the grid's, the
// duplicate check and its answers, then the rows written.
#pragma once

#include "GridExchange.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace pelor {

class ImportRows {
public:
    ImportRows(ArchiveGrid& grid, ExchangeReader& source, Progress& progress, ImportQuestions& questions);

    // The import column that names each row's parent, by the parent table's column (Chinese name).
    void mapParent(const QString& importColumn, const QString& parentColumn);
    // The Chinese names of the fields that make two rows the same (each taken once).
    void setDuplicateFields(const QStringList& names);
    // False when the import stopped before its end (a cancel, a fault: see tellFault).
    bool run(bool useTransaction);
    // Shows what stopped the import, once no transaction is open.
    void tellFault();

private:
    enum class State { Ask, OverwriteOnce, KeepOnce, OverwriteAll, KeepAll };
    struct Duplicate {
        QString field;  // FIELDNAME
        int type = 1;
        int source = -1;
    };
    // The stored rows and the rows appended before it that a row overwrites.
    struct Overwrite {
        std::vector<qint64> stored;
        std::vector<int> appended;
    };

    void matchColumns();
    // The present duplicate fields of a row (a bit each) and the row's key over them.
    int presentMask(const QVariantList& row) const;
    QString keyOf(int mask, const QVariantList& row) const;
    // First pass: the answers for every row; false when the user cancelled before any write
    // (with a transaction) or the file could not be read.
    bool decide(bool useTransaction);
    void lookUp(const std::vector<QVariantList>& rows, QHash<QString, std::vector<qint64>>& found);
    // Where a batch of rows began: what writing it again starts from.
    struct BatchStart {
        int at = 0;
        size_t nextOverwrite = 0;
        size_t dids = 0;
        int shown = 0;
        qint64 blockNext = 0;
        qint64 blockEnd = 0;
        bool blocks = true;
        bool overwrote = false;
    };
    bool write(bool useTransaction);
    // One file row appended or overwriting its duplicates; inBatch: in the batch's savepoint,
    // with no savepoint of the row's own.
    bool writeFileRow(int at, const QVariantList& row, bool inBatch);
    BatchStart batchStart(int at) const;
    // The rows of a batch that was undone (from start to last), written again each on its own as
    // without batches, so that a failing row stops the import as it would have then.
    bool writeAgain(const BatchStart& start, int last);
    bool appendRow(const QVariantList& row, qint64* did, bool inBatch);
    bool overwriteRow(qint64 did, const QVariantList& row);
    QVariant parentDid() const;
    qint64 nextNumber();

    ArchiveGrid& m_grid;
    ExchangeReader& m_source;
    Progress& m_progress;
    ImportQuestions& m_questions;
    Database& m_db;
    QString m_table;
    QString m_didName;  // the result column of DID

    // Per source column: the grid's result column (-1 none), its FIELDNAME and field type.
    std::vector<int> m_target;
    QStringList m_fieldNames;
    std::vector<int> m_types;
    QList<Duplicate> m_duplicates;
    int m_parentSource = -1;
    QString m_parentField;

    int m_pidColumn = -1;  // the grid's column of PID

    std::vector<std::pair<int, Overwrite>> m_overwrites;  // by source row, in row order
    size_t m_nextOverwrite = 0;
    std::vector<qint64> m_dids;  // of the rows appended, by source row (kept for later overwrites)
    int m_cancelAt = -1;
    int m_total = 0;
    bool m_overwrote = false;
    QString m_fault;
    QString m_veto;
    qint64 m_blockNext = 0;
    qint64 m_blockEnd = 0;  // the numbers taken run up to before it
    bool m_blocks = true;
    qint64 m_presetDid = 0;
    qint64 m_line = 0;  // the file's row being written, from 1  // the number of the row being saved, from the block
    GridDataSet::Hooks m_savedHooks;
};

}  // namespace pelor
