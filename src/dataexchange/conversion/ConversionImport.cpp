// SPDX-License-Identifier: GPL-3.0-or-later
// Rows are written in batches, a savepoint for each, by the dataset's run of appends: when
// anything in a batch fails, the batch is undone and its rows (kept in memory, so the source is
// read once) are written again each in a savepoint of its own through the dataset's post, which
// finds the failing row. Row numbers come in blocks taken once per block.
#include "dataexchange/conversion/ConversionImport.h"

#include "archive/saving/ArchivalCode.h"
#include "archive/saving/EntryChecks.h"
#include "controls/exchange/GridExchange.h"
#include "controls/exchange/GridImportValues.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/Database.h"
#include "core/DbRoutines.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/OperLog.h"
#include "core/RowNumbers.h"
#include "core/Lookups.h"
#include "core/SharedLookups.h"
#include "core/Text.h"
#include "dataexchange/conversion/ConversionRows.h"
#include "platform/Progress.h"
#include "views/ViewLookups.h"

#include <QDir>
#include <QFile>

#include <optional>
#include <stdexcept>
#include <vector>

namespace pelor {

namespace {

// Looked up with columnIndex, by column name, while the other special columns are looked up with
// fieldColumn, by field name.
const QString kCodeColumn = QStringLiteral("档号");

// Matches by substring and without regard to case, so a marker anywhere in the name counts. A name
// holding D_PRJ passes only when withProjects is true.
bool isLevelTable(const QString& table, bool withProjects)
{
    return table.contains(QLatin1String("D_VOL"), Qt::CaseInsensitive)
           || table.contains(QLatin1String("D_FILE"), Qt::CaseInsensitive)
           || (withProjects && table.contains(QLatin1String("D_PRJ"), Qt::CaseInsensitive));
}

// One import from start to end. It keeps references to the caller's options, rows and grid, so
// these must outlive it. Its counters and lists are not reset by run(), so an object serves for
// one run.
class ImportRun {
public:
    ImportRun(Session& session, ArchiveGrid& grid, ConversionRows& rows, Progress& progress, const ImportOptions& o)
        : m_s(session), m_grid(grid), m_q(grid.Adq()), m_rows(rows), m_progress(progress), m_o(o),
          m_db(grid.Adq().database()), m_table(grid.Tbname())
    {
    }

    ImportOutcome run();

private:
    // One mapping entry with both ends found: source is an index into the row's values, target an
    // index into the dataset's columns, and type the target's field type used for the conversion.
    struct Pair {
        int source = -1;
        int target = -1;
        int type = 1;
        QString sourceName;
    };
    // A row of the open batch, held in memory until the batch's savepoint is committed. position
    // counts from 1 in the order of the source.
    struct Pending {
        QVariantList values;
        int position = 0;
    };
    // What a rollback of the savepoint does not put back by itself: the rows shown in the dataset,
    // the length of the DID list and the state of the number block.
    struct BatchStart {
        int shown = 0;
        qsizetype dids = 0;
        qint64 blockNext = 0;
        qint64 blockEnd = 0;
        bool blocks = true;
    };

    void resolve();
    void prepareCode();
    void beforePost(ArchiveGrid& grid);
    bool writeRow(const QVariantList& row, bool inBatch);
    bool fill(const QVariantList& row);
    qint64 nextNumber();
    BatchStart batchStart();
    // Writes the undone batch's rows again, each on its own; false when the import must stop.
    bool writeAgain(const BatchStart& start, const std::vector<Pending>& batch);
    void leftOut(const Pending& row);
    bool walk(ImportOutcome& out);
    void undoShown();
    void log(const QString& detail, const QString& title, const QString& operation);

    Session& m_s;
    ArchiveGrid& m_grid;
    GridDataSet& m_q;
    ConversionRows& m_rows;
    Progress& m_progress;
    const ImportOptions& m_o;
    Database& m_db;
    const QString m_table;

    QList<Pair> m_pairs;
    // Each index is -1 when the table lacks the column, and the uses test for that before writing.
    int m_didCol = -1, m_attrCol = -1, m_attrexCol = -1, m_creatorCol = -1, m_createTimeCol = -1, m_bmidCol = -1,
        m_qzhCol = -1, m_codeCol = -1;
    bool m_setAttr = false, m_clearAttr = false, m_setAttrex = false, m_stampQzh = false;
    // Unset when no code is to be composed; beforePost then leaves the code column as it is.
    std::optional<ArchiveCodeRule> m_rule;
    EntryCheckOptions m_checks;

    // Above 0 only while a row with a number from the block is being posted; the beforePost hook
    // reads it. 0 leaves the numbering to the dataset.
    qint64 m_presetDid = 0;
    // The numbers still free are m_blockNext up to but without m_blockEnd. Both start at 0, so the
    // first request takes a block.
    qint64 m_blockNext = 0, m_blockEnd = 0;
    bool m_blocks = true;
    int m_shownAtStart = 0;
    QList<qint64> m_dids;
    QList<int> m_failed;
    IniFile m_badRows;
    QString m_fault;
};

// Turns the mapping into column indexes once, so that the rows need no lookups by name. It also
// settles which of the ATTR, ATTREX and QZH writes apply to this table and kind.
void ImportRun::resolve()
{
    const QStringList columns = m_rows.columns();
    auto sourceIndex = [&](const QString& name) {
        for (int i = 0; i < columns.size(); ++i) {
            if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    };
    for (const auto& [source, chName] : m_o.pairs) {
        Pair p;
        p.sourceName = source;
        p.source = sourceIndex(source);
        // The source grid titles its columns by their Chinese names.
        if (p.source < 0 && m_o.kind == ImportKind::Grid && m_o.source && IsPlainIdentifier(m_o.sourceTable)) {
            try {
                // The field's Chinese name comes from the source's own catalogue: for a table T,
                // the lookup goes to F_T.
                p.source = sourceIndex(views::GetChName(*m_o.source, QStringLiteral("F_") + m_o.sourceTable, source));
            } catch (const std::exception&) {
                // A lookup that throws counts as a column not found, so the pair is dropped below
                // and the import goes on.
                p.source = -1;
            }
        }
        const QString column = m_grid.ColumnOf(chName);
        p.target = column.isEmpty() ? -1 : m_q.columnIndex(column);
        // A pair missing either end is skipped without a message; the other pairs are still
        // imported.
        if (p.source < 0 || p.target < 0)
            continue;
        p.type = m_q.column(p.target).fieldType;
        m_pairs.append(p);
    }
    auto col = [&](const char* field) { return m_q.fieldColumn(QString::fromLatin1(field)); };
    m_didCol = col("DID");
    m_attrCol = col("ATTR");
    m_attrexCol = col("ATTREX");
    m_creatorCol = col("CREATOR");
    m_createTimeCol = col("CREATETIME");
    m_bmidCol = col("BMID");
    m_qzhCol = col("QZH");
    m_codeCol = m_q.columnIndex(kCodeColumn);
    const bool document = m_table.contains(QLatin1String("W_QT"), Qt::CaseInsensitive);
    // The range goes into volume and file tables for any kind of import, but into project tables
    // only when the kind is not Grid.
    m_setAttr = m_o.range && isLevelTable(m_table, m_o.kind != ImportKind::Grid);
    m_setAttrex = m_o.kind == ImportKind::Grid && isLevelTable(m_table, false);
    // The range means nothing for a document library: its rows carry no ATTR.
    m_clearAttr = document;
    m_stampQzh = m_o.stamp && !document;
}

// Needs m_codeCol from resolve() and the grid's DAlxdm, which run() sets first. Parts that cannot
// be used are taken out here, so that composing a row's code meets only usable ones.
void ImportRun::prepareCode()
{
    if (m_codeCol < 0 || !isLevelTable(m_table, false))
        return;
    ArchiveCodeRule rule;
    if (!ReadArchiveCodeRule(m_s, m_grid.DAlxdm, m_table, rule) || rule.isEmpty())
        return;
    // Told once, before the transaction opens: a part that does not parse adds nothing to any
    // row. The rows have no parent yet, so parts of the volume's or project's fields are empty.
    bool fault = false;
    ArchiveCodeRule usable;
    for (const ArchiveCodePart& part : std::as_const(rule)) {
        // Start and length must both lie in 1 to 9. A field part with start 0 or length 12 is left
        // out and sets the fault, while the remaining parts still make up the code.
        if (part.kind == CodePartKind::FieldPart
            && (part.start < 1 || part.start > 9 || part.length < 1 || part.length > 9)) {
            fault = true;
            continue;
        }
        if (part.kind != CodePartKind::Connector && part.owner != CodePartOwner::Own)
            continue;
        usable.append(part);
    }
    if (fault)
        MsgInfo(m_s.prompter, ArchivalCodeTexts().ruleFault);
    m_rule = usable;
}

// Runs inside the post of a row, through the grid's Ondbbeforepost. The code is set first so that
// the entry checks see the row with its code in place.
void ImportRun::beforePost(ArchiveGrid& grid)
{
    if (m_rule && m_codeCol >= 0)
        m_q.setValueAt(m_codeCol, ComposeCode(m_s, grid, *m_rule, ArchivalCodeOptions()));
    CheckEntryRules(m_s, grid, m_checks);
}

// Gives the next number of the block and takes a new block when the old one is used up. If a block
// starts at 501 and holds 50 numbers, the calls give 501 to 550, and the one after takes another
// block. 0 means that the dataset must number the row itself.
qint64 ImportRun::nextNumber()
{
    if (!m_blocks || m_didCol < 0)
        return 0;
    if (m_blockNext >= m_blockEnd) {
        const int first = TakeRowNumbers(m_db, m_table, GridExchange::kLookupRows);
        if (first < 0) {
            // The dataset numbers each row itself.
            m_blocks = false;
            return 0;
        }
        m_blockNext = first;
        // Widened before the addition, so that a block near the upper limit of int does not
        // overflow.
        m_blockEnd = qint64(first) + GridExchange::kLookupRows;
    }
    return m_blockNext++;
}

// Writes one source row into the row just appended. On false that row is still in edit, and the
// caller has to cancel it.
bool ImportRun::fill(const QVariantList& row)
{
    const bool plain = m_o.kind != ImportKind::Grid;
    for (const Pair& p : std::as_const(m_pairs)) {
        QVariant v = row.value(p.source);
        // The plain imports take the source's values trimmed; the grid import as read.
        if (plain && v.typeId() == QMetaType::QString)
            v = TrimLow(v.toString());
        bool ok = true;
        const QVariant typed = importvalues::converted(v, p.type, &ok);
        if (!ok || !m_q.setValueAt(p.target, typed)) {
            // The logged import leaves the one value out.
            if (m_o.kind == ImportKind::Logged)
                continue;
            m_fault = QStringLiteral("value");
            return false;
        }
    }
    // m_setAttr is true only when a range was chosen, so the dereference has a value.
    if (m_setAttr && m_attrCol >= 0)
        m_q.setValueAt(m_attrCol, *m_o.range);
    if (m_clearAttr && m_attrCol >= 0)
        m_q.setValueAt(m_attrCol, QVariant());
    if (m_setAttrex && m_attrexCol >= 0)
        m_q.setValueAt(m_attrexCol, 0);
    // The stamps follow the mapped pairs, so where a pair targets the same column the stamp wins.
    if (m_o.stamp) {
        if (m_creatorCol >= 0)
            m_q.setValueAt(m_creatorCol, m_o.creator);
        if (m_createTimeCol >= 0)
            m_q.setValueAt(m_createTimeCol, m_s.clock.now());
        if (m_bmidCol >= 0)
            m_q.setValueAt(m_bmidCol, m_o.bmid);
        if (m_stampQzh && m_qzhCol >= 0)
            m_q.setValueAt(m_qzhCol, m_o.qzh);
    }
    return true;
}

// Appends, fills, numbers and posts one row. On false no row is left in edit and m_dids is
// unchanged, so the caller can go straight on to undo or to the next row.
bool ImportRun::writeRow(const QVariantList& row, bool inBatch)
{
    if (!m_q.append()) {
        m_fault = m_q.lastError();
        return false;
    }
    if (!fill(row)) {
        m_q.cancel();
        return false;
    }
    // Taken only after fill() has succeeded, so a row with an unusable value uses up no number.
    m_presetDid = nextNumber();
    const bool posted = inBatch ? m_q.postAppended() : m_q.post();
    // Cleared whether or not the post worked, so that the hook cannot give the same number to a
    // later insert.
    m_presetDid = 0;
    if (!posted) {
        if (m_q.editing())
            m_q.cancel();
        return false;
    }
    // Read back from the dataset, which covers numbers from the block and those the dataset gave.
    // Without a DID column a 0 is added, because run() takes the length of this list as the count
    // of imported rows.
    m_dids.append(m_didCol >= 0 ? m_q.value(m_didCol).toLongLong() : 0);
    return true;
}

// Must be called before the batch's first append; taken later, the undo would keep rows that the
// database no longer has.
ImportRun::BatchStart ImportRun::batchStart()
{
    return {m_q.recordCount(), m_dids.size(), m_blockNext, m_blockEnd, m_blocks};
}

// Records a skipped row by its position and its mapped source values. With A = 1 and B null the
// text is "A:=1;B:=;"; a source name that is not among the columns also gets an empty value.
void ImportRun::leftOut(const Pending& row)
{
    m_failed.append(row.position);
    QString text;
    for (const auto& [source, chName] : m_o.pairs) {
        const int i = m_rows.columns().indexOf(source);
        const QVariant v = i < 0 ? QVariant() : row.values.value(i);
        text += source + QStringLiteral(":=") + (v.isNull() ? QString() : v.toString()) + QLatin1Char(';');
    }
    // One line per entry: a line break of a value becomes a blank.
    text.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '))
        .replace(QLatin1Char('\r'), QLatin1Char(' '));
    m_badRows.setValue(QString::number(row.position), QStringLiteral("数据错误"), text);
}

// The batch's savepoint must be undone before this call. It rewinds the dataset, the DID list and
// the number block to the batch's start, then posts the rows singly. If row 2 of 3 fails, a logged
// import keeps rows 1 and 3 and records row 2; the other kinds stop at row 2.
bool ImportRun::writeAgain(const BatchStart& start, const std::vector<Pending>& batch)
{
    // A row still in edit is given up before the appended rows are dropped.
    if (m_q.editing())
        m_q.cancel();
    m_q.dropAppendedRows(start.shown);
    // Without this cut the rows written a second time would be counted and reported twice.
    m_dids.resize(start.dids);
    // The undone rows take their numbers again.
    m_blockNext = start.blockNext;
    m_blockEnd = start.blockEnd;
    m_blocks = start.blocks;
    for (const Pending& p : batch) {
        m_fault.clear();
        if (writeRow(p.values, false))
            continue;
        if (m_o.kind != ImportKind::Logged)
            return false;
        leftOut(p);
    }
    return true;
}

// Reads the source once and writes it in batches inside one outer transaction. On false,
// out.result is Cancelled only when the user cancelled; otherwise it is left for run() to set.
bool ImportRun::walk(ImportOutcome& out)
{
    Transaction tx(m_db);
    if (!tx.ok()) {
        m_fault = m_db.lastError();
        return false;
    }
    const int total = std::max(0, m_rows.total());
    // Declared after tx, so on an early return it is destroyed first and the inner savepoint ends
    // before the outer transaction.
    std::optional<Transaction> batch;
    std::vector<Pending> pending;
    BatchStart start;
    // Closes the open batch. A commit that fails is handled like a failing row: the kept rows are
    // written again singly. With no batch open there is nothing to do, and the answer is true.
    auto endBatch = [&] {
        if (!batch)
            return true;
        const bool kept = batch->commit();
        // The savepoint object is gone before writeAgain() runs, so the single rows do not run
        // inside the finished batch.
        batch.reset();
        const bool done = kept || writeAgain(start, pending);
        pending.clear();
        return done;
    };
    QVariantList row;
    int position = 0;
    while (m_rows.next(row)) {
        // Asked after a row is read but before it is written, so that row is dropped too. The
        // batch ends before the outer transaction is rolled back.
        if (m_progress.cancelled()) {
            out.result = ImportOutcome::Result::Cancelled;
            batch.reset();
            tx.rollback();
            return false;
        }
        ++position;
        if (!batch) {
            // The state is noted before the savepoint opens and before the first append, so both
            // go back to the same point.
            start = batchStart();
            batch.emplace(m_db);
            if (!batch->ok()) {
                m_fault = m_db.lastError();
                return false;
            }
        }
        // Added before the write, so that a failing row is itself among those writeAgain() tries.
        pending.push_back({row, position});
        if (!writeRow(row, true)) {
            batch->rollback();
            batch.reset();
            // After the single writes no batch is open, and the next source row starts a new one
            // with a new start state.
            const bool goOn = writeAgain(start, pending);
            pending.clear();
            if (!goOn)
                return false;
        }
        m_progress.setDetail(QStringLiteral("%1/%2").arg(position).arg(total));
        m_progress.update(position);
        if (batch && int(pending.size()) >= GridExchange::kBatchRows && !endBatch())
            return false;
    }
    // next() answers false at the end and on a read failure alike. Without this test a source that
    // broke off halfway would be committed as if complete.
    if (!m_rows.error().isEmpty()) {
        m_fault = m_rows.error();
        return false;
    }
    // Closes the last batch, which is seldom full: with batches of 100 and 250 rows, the loop
    // closes two and the last 50 rows are closed here.
    if (!endBatch())
        return false;
    if (!tx.commit()) {
        m_fault = m_db.lastError();
        return false;
    }
    return true;
}

// The database side is handled by the transaction; this takes the import's rows out of the
// dataset, down to the count shown before the walk.
void ImportRun::undoShown()
{
    if (m_q.editing())
        m_q.cancel();
    m_q.dropAppendedRows(m_shownAtStart);
    m_dids.clear();
}

void ImportRun::log(const QString& detail, const QString& title, const QString& operation)
{
    OperLogRow row;
    row.LibCode = QString::number(m_o.target.DID);
    row.SrcTEnName = m_table;
    row.SrcTChName = m_o.target.Name;
    row.Detail = detail;
    row.Title = title;
    row.Operation = operation;
    WriteOperLog(m_s, row);
}

ImportOutcome ImportRun::run()
{
    ImportOutcome out;
    RememberMapping(m_s, m_o.pairs);
    // A document library's rows carry no fonds: the grid would stamp its fonds column from Aqzh.
    m_grid.Aqzh = m_table.contains(QLatin1String("W_QT"), Qt::CaseInsensitive) ? QString() : m_o.fonds;
    // Returns before the grid's hooks are replaced, so there is nothing to put back.
    if (m_o.selectedOnly && m_rows.total() <= 0) {
        MsgInfo(m_s.prompter, QStringLiteral("请选择源数据中要转入的行."));
        out.result = ImportOutcome::Result::NothingSelected;
        return out;
    }
    // Set before prepareCode(), which reads the code rule for this type; resolve() has to come
    // first as well, since it finds the code column.
    m_grid.DAlxdm = ArchiveTypeCodeOf(m_table);
    resolve();
    prepareCode();
    EntryCheckOptions::Fields fields;
    GetRequiredFieldNames(m_s, m_table, fields.notNull, fields.noDuplicate);
    m_checks.fields = fields;
    const QString badRowFile = QDir(m_s.programDir).filePath(DateErrorFileName());
    if (m_o.kind == ImportKind::Logged) {
        // The old file goes first, so that its entries do not mix with this run's, which are also
        // keyed by row position.
        QFile::remove(badRowFile);
        m_badRows.load(badRowFile);
    }

    // The grid's own steps stay; the import adds the code and the entry checks, takes the
    // numbers from its blocks, and keeps what stops a post for itself. The roll-ups into the
    // parent after each post are left out: the rows have no parent until the linking.
    const GridDataSet::Hooks kept = m_q.hooks;
    const GridEvent keptBeforePost = m_grid.Ondbbeforepost;
    const bool keptIsda = m_grid.Isda;
    m_grid.Ondbbeforepost = [this](ArchiveGrid& g) { beforePost(g); };
    m_grid.Isda = false;
    m_q.hooks.postError = [this](const QString& text) { m_fault = text; };
    m_q.hooks.vetoed = [this](const QString& text) { m_fault = text; };
    // The grid's own step runs first and the number from the block is written after it, so the
    // preset DID is the one that stays. Outside an insert, or with no preset, DID is not touched.
    m_q.hooks.beforePost = [this, before = kept.beforePost] {
        if (before)
            before();
        if (m_presetDid > 0 && m_q.inserting() && m_didCol >= 0)
            m_q.setValueAt(m_didCol, m_presetDid);
    };
    m_q.setFileText(true);
    m_q.disableControls();
    m_shownAtStart = m_q.recordCount();
    m_progress.start(QString::fromUtf8(importvalues::kWorking), std::max(0, m_rows.total()));
    const bool done = walk(out);
    m_q.enableControls();
    m_q.setFileText(false);
    m_q.hooks = kept;
    m_grid.Ondbbeforepost = keptBeforePost;
    m_grid.Isda = keptIsda;
    m_progress.finish();
    // Saved after a cancelled or failed walk too, so the file then lists rows of an import that
    // was undone.
    if (m_o.kind == ImportKind::Logged)
        m_badRows.save();

    if (done) {
        out.result = ImportOutcome::Result::Committed;
        out.dids = m_dids;
        out.imported = int(m_dids.size());
        out.failedRows = m_failed;
        // One failure entry is logged for each row left out, followed by a single success entry.
        // The success entry has an empty detail when no row was imported.
        for (int i = 0; i < m_failed.size(); ++i)
            log(QStringLiteral("导入数据"), QStringLiteral("导入数据失败"), QStringLiteral("导入数据"));
        QString message;
        if (out.imported > 0) {
            message = QStringLiteral("成功导入 %1条数据到 \"%2\" 表.").arg(out.imported).arg(m_table);
            MsgInfo(m_s.prompter, message);
        }
        log(message, QStringLiteral("导入数据成功"), QString());
        return out;
    }
    undoShown();
    // A cancelled import shows no message here and writes no log row.
    if (out.result == ImportOutcome::Result::Cancelled)
        return out;
    out.result = ImportOutcome::Result::Failed;
    if (m_o.kind != ImportKind::Logged)
        MsgInfo(m_s.prompter, QStringLiteral("导入数据失败,请重试."));
    // The grid import asks whether to roll back: the rollback is done already, so OK does nothing
    // more; Cancel writes the failure row.
    if (m_o.kind == ImportKind::Grid
        && m_s.prompter.ask(QStringLiteral("提示"), QStringLiteral("导入数据失败,是否回滚！"), BoxIcon::Question,
                            BoxButtons::OkCancel, BoxAnswer::Yes)
               == BoxAnswer::Yes)
        return out;
    log(QStringLiteral("导入数据"), QStringLiteral("导入数据失败"), QStringLiteral("导入数据"));
    return out;
}

}  // namespace

ImportOutcome RunConversionImport(Session& session, ArchiveGrid& target, ConversionRows& rows, Progress& progress,
                                  const ImportOptions& options)
{
    ImportRun run(session, target, rows, progress, options);
    return run.run();
}

}  // namespace pelor
