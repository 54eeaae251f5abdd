// SPDX-License-Identifier: GPL-3.0-or-later
#include "GridImportRows.h"
#include "GridImportValues.h"

#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/RowNumbers.h"
#include "core/Text.h"

#include <optional>

namespace pelor {

using importvalues::blank;
using importvalues::converted;
using importvalues::keyText;
using importvalues::kWorking;

ImportRows::ImportRows(ArchiveGrid& grid, ExchangeReader& source, Progress& progress, ImportQuestions& questions)
    : m_grid(grid), m_source(source), m_progress(progress), m_questions(questions), m_db(grid.Adq().database()),
      m_table(grid.Tbname()), m_didName(grid.ResultName(QStringLiteral("DID")))
{
    matchColumns();
    m_total = std::max(0, source.rowCount());
    m_pidColumn = grid.Adq().columnIndex(grid.ResultName(QStringLiteral("PID")));
}

void ImportRows::matchColumns()
{
    const GridDataSet& q = m_grid.Adq();
    const int key = m_didName.isEmpty() ? -1 : q.columnIndex(m_didName);
    auto typeOfField = [&](const QString& f) {
        for (const auto& row : std::as_const(m_grid.FieldList)) {
            if (row.fieldName.trimmed().compare(f, Qt::CaseInsensitive) == 0)
                return row.fieldType;
        }
        return 1;
    };
    for (const QString& name : m_source.columnNames()) {
        int c = q.columnIndex(name);
        if (c < 0) {
            // A name a dBASE file cut to its bytes stands for the one grid column it begins.
            int candidates = 0;
            for (int k = 0; k < q.columnCount(); ++k) {
                if (DbaseFieldName(q.columnName(k)).compare(name, Qt::CaseInsensitive) == 0) {
                    c = candidates == 0 ? k : -1;
                    ++candidates;
                }
            }
            if (candidates != 1)
                c = -1;
        }
        const QString chName = c >= 0 ? q.columnName(c) : name;
        QString f = m_grid.GetFieldName(chName);
        if (f.isEmpty() && c >= 0)
            f = q.column(c).fieldName;
        // The row's number is its own: never taken from the file, never overwritten.
        if (c == key && c >= 0)
            c = -1;
        if (f.compare(QLatin1String("DID"), Qt::CaseInsensitive) == 0 || !IsPlainIdentifier(f))
            f.clear();
        m_target.push_back(c);
        m_fieldNames << f;
        m_types.push_back(c >= 0 ? q.column(c).fieldType : typeOfField(f));
    }
}

void ImportRows::mapParent(const QString& importColumn, const QString& parentColumn)
{
    ArchiveGrid* parent = m_grid.ParentGrid;
    if (!parent || !IsPlainIdentifier(parent->Tbname()))
        return;
    m_parentSource = int(m_source.columnNames().indexOf(importColumn));
    m_parentField = m_db.scalar(QStringLiteral("Select FIELDNAME From F_") + parent->Tbname()
                                    + QStringLiteral(" Where CHNAME=?"),
                                {parentColumn})
                        .toString()
                        .trimmed();
    if (!IsPlainIdentifier(m_parentField))
        m_parentSource = -1;
}

QVariant ImportRows::parentDid() const
{
    ArchiveGrid* parent = m_grid.ParentGrid;
    if (parent && parent->Adq().isOpen()) {
        const QString did = parent->ResultName(QStringLiteral("DID"));
        if (!did.isEmpty() && !parent->Adq().value(did).isNull())
            return parent->Adq().value(did).toLongLong();
    }
    return -1;
}

qint64 ImportRows::nextNumber()
{
    if (!m_blocks)
        return 0;
    if (m_blockNext >= m_blockEnd) {
        const int first = TakeRowNumbers(m_db, m_table, GridExchange::kLookupRows);
        if (first < 0) {
            // The grid numbers each row itself.
            m_blocks = false;
            return 0;
        }
        m_blockNext = first;
        m_blockEnd = qint64(first) + GridExchange::kLookupRows;
    }
    return m_blockNext++;
}

bool ImportRows::appendRow(const QVariantList& row, qint64* did, bool inBatch)
{
    GridDataSet& q = m_grid.Adq();
    *did = 0;
    if (!q.append()) {
        m_fault = q.lastError();
        return false;
    }
    int copied = 0;
    const int cells = std::min(int(m_target.size()), int(row.size()));
    for (int s = 0; s < cells; ++s) {
        const int c = m_target[size_t(s)];
        const QVariant& cell = row[s];
        if (c < 0 || blank(cell))
            continue;
        bool ok = false;
        const QVariant v = converted(cell, m_types[size_t(s)], &ok);
        if (ok && q.setValueAt(c, v))
            ++copied;
    }
    const int pid = m_pidColumn;
    if (m_parentSource >= 0 && pid >= 0 && !blank(row.value(m_parentSource))) {
        Query p(m_db);
        if (p.open(QStringLiteral(" select DID from ") + m_grid.ParentGrid->Tbname() + QStringLiteral(" where ")
                       + m_parentField + QStringLiteral("=? and status=0 and attr=1"),
                   {TrimLow(row.value(m_parentSource).toString())})
            && !p.eof()) {
            const QVariant parent = p.value(0);
            p.next();
            if (p.eof())
                q.setValueAt(pid, parent.toLongLong());
        }
    }
    if (pid >= 0 && blank(q.value(pid)))
        q.setValueAt(pid, parentDid());
    if (copied == 0) {
        q.cancel();
        return true;
    }
    if (!m_didName.isEmpty()) {
        const qint64 n = nextNumber();
        if (n > 0)
            m_presetDid = n;
    }
    const bool posted = inBatch ? q.postAppended() : q.post();
    m_presetDid = 0;
    if (!posted) {
        if (q.editing())
            q.cancel();
        return false;
    }
    *did = q.value(m_didName).toLongLong();
    return true;
}

bool ImportRows::overwriteRow(qint64 did, const QVariantList& row)
{
    QStringList fields;
    QVariantList values;
    for (int s = 0; s < int(m_target.size()); ++s) {
        const QString& f = m_fieldNames[s];
        if (f.isEmpty() || fields.contains(f, Qt::CaseInsensitive))
            continue;
        QVariant v;
        if (f.compare(QLatin1String("PID"), Qt::CaseInsensitive) == 0) {
            v = parentDid();
        } else {
            bool ok = false;
            v = converted(row.value(s), m_types[size_t(s)], &ok);
            if (!ok)
                continue;
        }
        fields << f;
        values << v;
    }
    if (fields.isEmpty())
        return true;
    if (const auto fault = m_grid.Adq().lengths().check(fields, values, true)) {
        m_fault = FieldFaultMessage(*fault, m_line);
        return false;
    }
    const Dialect& d = m_db.dialect();
    QStringList names;
    for (const QString& f : std::as_const(fields))
        names << d.sqlName(f);
    Transaction t(m_db);
    const QVariantList stored = m_db.row(QStringLiteral("SELECT ") + names.join(QLatin1Char(',')) + QStringLiteral(" FROM ")
                                             + m_table + QStringLiteral(" WHERE DID=?"),
                                         {did});
    QStringList sets;
    QVariantList binds;
    for (int i = 0; i < fields.size() && i < stored.size(); ++i) {
        int type = 1;
        for (int s = 0; s < int(m_target.size()); ++s) {
            if (m_fieldNames[s] == fields[i])
                type = m_types[size_t(s)];
        }
        if (stored[i].isNull() == values[i].isNull() && keyText(stored[i], type) == keyText(values[i], type))
            continue;
        sets << names[i] + QStringLiteral("=?");
        binds << values[i];
    }
    if (!sets.isEmpty()) {
        binds << did;
        if (m_db.execCount(QStringLiteral("UPDATE ") + m_table + QStringLiteral(" SET ") + sets.join(QLatin1Char(','))
                               + QStringLiteral(" WHERE DID=?"),
                           binds)
            < 0) {
            m_fault = m_db.lastError();
            return false;
        }
    }
    if (!t.commit()) {
        m_fault = m_db.lastError();
        return false;
    }
    m_overwrote = true;
    return true;
}

bool ImportRows::writeFileRow(int at, const QVariantList& row, bool inBatch)
{
    // Rows are counted from 1 in the messages, as the file's rows of data.
    m_line = at + 1;
    qint64 did = 0;
    if (m_nextOverwrite < m_overwrites.size() && m_overwrites[m_nextOverwrite].first == at) {
        const Overwrite& o = m_overwrites[m_nextOverwrite++].second;
        for (qint64 stored : o.stored) {
            if (!overwriteRow(stored, row))
                return false;
        }
        for (int earlier : o.appended) {
            if (size_t(earlier) < m_dids.size() && m_dids[size_t(earlier)] > 0 && !overwriteRow(m_dids[size_t(earlier)], row))
                return false;
        }
    } else if (!appendRow(row, &did, inBatch)) {
        // A value that does not fit is told with its row of the file.
        const auto& fault = m_grid.Adq().lastFieldFault();
        if (fault && !inBatch)
            m_fault = FieldFaultMessage(*fault, m_line);
        return false;
    }
    if (!m_overwrites.empty())
        m_dids.push_back(did);
    return true;
}

ImportRows::BatchStart ImportRows::batchStart(int at) const
{
    BatchStart b;
    b.at = at;
    b.nextOverwrite = m_nextOverwrite;
    b.dids = m_dids.size();
    b.shown = m_grid.Adq().recordCount();
    b.blockNext = m_blockNext;
    b.blockEnd = m_blockEnd;
    b.blocks = m_blocks;
    b.overwrote = m_overwrote;
    return b;
}

bool ImportRows::writeAgain(const BatchStart& start, int last)
{
    GridDataSet& q = m_grid.Adq();
    if (q.editing())
        q.cancel();
    q.dropAppendedRows(start.shown);
    m_nextOverwrite = start.nextOverwrite;
    m_dids.resize(start.dids);
    // The numbers the undone rows took are taken again; a block the batch took from a sequence
    // stays taken, unused.
    m_blockNext = start.blockNext;
    m_blockEnd = start.blockEnd;
    m_blocks = start.blocks;
    m_overwrote = start.overwrote;
    m_fault.clear();
    m_veto.clear();
    // The batch's rows read again from the file: it ends where the batch ended.
    QVariantList row;
    if (!m_source.rewind()) {
        m_fault = m_source.error();
        return false;
    }
    for (int at = 0; at <= last; ++at) {
        if (!m_source.next(row)) {
            m_fault = m_source.error();
            return false;
        }
        if (at >= start.at && !writeFileRow(at, row, false))
            return false;
    }
    return true;
}

bool ImportRows::write(bool useTransaction)
{
    if (!m_source.rewind()) {
        m_fault = m_source.error();
        return false;
    }
    std::optional<Transaction> tx;
    if (useTransaction) {
        tx.emplace(m_db);
        if (!tx->ok()) {
            m_fault = m_db.lastError();
            return false;
        }
    }
    // In a transaction the rows are written in batches, a savepoint for each: when anything in
    // a batch fails, the batch is undone and its rows written again each in its own savepoint.
    std::optional<Transaction> batch;
    BatchStart start;
    int last = -1;  // the last row written
    auto stop = [&] {
        batch.reset();
        if (tx)
            tx->rollback();
        return false;
    };
    auto endBatch = [&] {
        if (!batch)
            return true;
        const bool kept = batch->commit();
        batch.reset();
        return kept || writeAgain(start, last);
    };
    m_progress.start(QString::fromUtf8(kWorking), m_total);
    m_dids.clear();
    m_nextOverwrite = 0;
    QVariantList row;
    for (int at = 0; m_source.next(row); ++at) {
        // Without a transaction the rows written stay: the cancel button is not offered then.
        if ((useTransaction && m_progress.cancelled()) || at == m_cancelAt)
            return stop();
        if (tx && !batch) {
            start = batchStart(at);
            batch.emplace(m_db);
            if (!batch->ok()) {
                m_fault = m_db.lastError();
                return stop();
            }
        }
        last = at;
        bool written = true;
        if (batch) {
            if (!writeFileRow(at, row, true)) {
                batch.reset();
                written = writeAgain(start, at);
            }
        } else {
            written = writeFileRow(at, row, false);
        }
        if (!written)
            return stop();
        m_progress.setDetail(QStringLiteral("%1/%2").arg(at + 1).arg(m_total));
        m_progress.update(at + 1);
        if (batch && at + 1 - start.at >= GridExchange::kBatchRows && !endBatch())
            return stop();
    }
    if (!m_source.error().isEmpty()) {
        m_fault = m_source.error();
        return stop();
    }
    if (!endBatch())
        return stop();
    if (tx && !tx->commit()) {
        m_fault = m_db.lastError();
        return false;
    }
    return true;
}

bool ImportRows::run(bool useTransaction)
{
    GridDataSet& q = m_grid.Adq();
    const GridDataSet::Hooks kept = q.hooks;
    // What stops a save is shown once the import has ended.
    q.hooks.postError = [this](const QString& text) { m_fault = text; };
    q.hooks.vetoed = [this](const QString& text) { m_veto = text; };
    // The grid clears a new row's number for its insert to take one: the number taken from this
    // import's block goes back in after its checks.
    q.hooks.beforePost = [this, &q, before = kept.beforePost] {
        if (before)
            before();
        if (m_presetDid > 0 && q.inserting())
            q.setValue(m_didName, m_presetDid);
    };
    m_savedHooks = kept;
    q.setFileText(true);
    bool done = decide(useTransaction) && m_cancelAt != 0 && write(useTransaction);
    if (m_cancelAt == 0 && m_fault.isEmpty())
        done = false;
    q.setFileText(false);
    q.hooks.postError = kept.postError;
    q.hooks.vetoed = kept.vetoed;
    q.hooks.beforePost = kept.beforePost;
    // Rows undone or overwritten behind the grid's back: the grid reads its rows again.
    if (!done || m_overwrote)
        m_grid.RefreshData();
    return done;
}

void ImportRows::tellFault()
{
    if (!m_veto.isEmpty() && m_savedHooks.vetoed)
        m_savedHooks.vetoed(m_veto);
    else if (!m_fault.isEmpty() && m_savedHooks.postError)
        m_savedHooks.postError(m_fault);
}

}  // namespace pelor