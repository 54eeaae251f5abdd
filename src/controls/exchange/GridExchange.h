// SPDX-License-Identifier: GPL-3.0-or-later
// Rows of an archive data grid written to an exchange file and read back from one. Export
// writes the marked rows (or, as XML, the grid's whole result) in the layout of the file's kind;
// import appends each file row through the grid's dataset, so the new-row values, the checks and
// the roll-ups run as for a row typed in, and overwrites stored duplicates when told to.
#pragma once

#include "controls/grid/ArchiveGrid.h"
#include "platform/FileChoice.h"
#include "platform/Progress.h"
#include "platform/exchange/ExchangeFile.h"

#include <QStringList>
#include <functional>

namespace pelor {

// The questions of an import beyond a message box.
class ImportQuestions {
public:
    virtual ~ImportQuestions() = default;
    // Which import column identifies the parent row by which parent column: "import=parent",
    // empty for none.
    virtual QString fieldMapping(const QStringList& importColumns, const QStringList& parentColumns) = 0;
    // Whether a row with stored duplicates overwrites them: one of the OverrideAnswer values.
    virtual int overrideAnswer() = 0;
};

// The rows an export writes: how many, and a walk over their positions in the grid's result
// (0-based) in row order that stops when the step answers false (and answers false then).
struct ExportRows {
    int count = 0;
    std::function<bool(const std::function<bool(int row)>&)> forEach;
    // The grid's marked rows (walked while the export runs), or every row of a result of count
    // rows.
    static ExportRows marked(const GridMarks& marks);
    static ExportRows all(int count);
};

// The answers of the overwrite question (its buttons' results).
enum OverrideAnswer { OverrideYes = 1, OverrideNo = 7, OverrideAll = 10, OverrideNone = 9, OverrideCancel = 2 };

class GridExchange {
public:
    GridExchange(ArchiveGrid& grid, FileChoice& files, Progress& progress, ImportQuestions& questions);

    // Writes the grid's marked rows to a file the user chooses. True when a file was written.
    bool ExportData() { return ExportData(ExportRows::marked(m_grid.Marks())); }
    bool ExportData(const ExportRows& marked);
    // Appends the rows of a file the user chooses; with useTransaction all in one transaction
    // (undone on a cancel or a fault), else each row on its own. True when it ran to its end.
    bool ImportData(bool useTransaction);

    // The parent column chosen to find each row's parent: "import column=parent column", empty
    // for none.
    QString ShowFieldMapping(const QStringList& importColumns, const QString& parentTable);

    // Rows read per duplicate lookup, and numbers taken per block.
    static constexpr int kLookupRows = 500;
    // Rows written under one savepoint of the import's transaction.
    static constexpr int kBatchRows = 500;

private:
    bool exportRows(const QString& fileName, ExchangeFormat format, const ExportRows& rows,
                    const QList<int>& columns);
    bool exportWhole(const QString& fileName);
    // Writes the rows through the writer with the progress shown; false (the file deleted)
    // when the user stopped or a write failed.
    bool writeRows(ExchangeWriter& writer, const ExportRows& rows, const QList<int>& columns, bool numbered);
    QList<ExchangeColumn> layout(ExchangeFormat format, const QList<int>& columns) const;
    void finish(GridDataSet::Bookmark remembered);

    ArchiveGrid& m_grid;
    FileChoice& m_files;
    Progress& m_progress;
    ImportQuestions& m_questions;
};

}  // namespace pelor
