// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/move/RecordMove.h"

#include "archive/saving/EntryChecks.h"
#include "collection/workspace/CollectionTexts.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/Database.h"
#include "core/DbRoutines.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/RowNumbers.h"
#include "core/SharedLookups.h"
#include "core/Session.h"
#include "core/UserState.h"
#include "platform/Progress.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <functional>
#include <memory>
#include <optional>

namespace pelor {

namespace {

// The index columns copied besides DID and PID (SWT is left out by the row-by-row form).
const QStringList kIndexColumns = {
    QStringLiteral("EFILENAME"), QStringLiteral("TITLE"),   QStringLiteral("EXT"),
    QStringLiteral("PZM"),       QStringLiteral("PATHNAME"), QStringLiteral("EFILEDB"),
    QStringLiteral("EFILEID"),   QStringLiteral("XLH"),      QStringLiteral("BBH"),
    QStringLiteral("SWT"),       QStringLiteral("STATUS"),   QStringLiteral("ATTR"),
    QStringLiteral("ATTREX"),    QStringLiteral("CREATOR"),  QStringLiteral("CREATETIME"),
    QStringLiteral("EDITOR"),    QStringLiteral("EDITTIME"), QStringLiteral("DELTOR"),
    QStringLiteral("DELTIME"),   QStringLiteral("BZ")};

// The nesting goes from Project over Volume to File. The level picks the table prefix in table()
// and, in children(), what is copied beneath a row.
enum class Level { Project, Volume, File };

// One target column and where its value comes from.
struct Pair {
    // Upper-cased names: source is the key into a Row, target a column of the target table. For
    // the kinds Fonds and Department the source value is ignored and the value from MoveTarget is
    // written.
    QString source, target;
    enum Kind { Value, Fonds, Department } kind = Value;
};

// A source row read whole: column name (upper-cased) to value.
using Row = QHash<QString, QVariant>;

struct Failure {};

// Carries out one move inside a transaction the caller has begun and will end. Top-level records
// are saved through an ArchiveGrid, the volumes and files beneath them by plain inserts, and the
// index rows by copyIndex. Copied sources are only noted on the way; deleteSources removes them at
// the end. The caches and the delete lists are not cleared, so each move needs a new Mover.
class Mover {
public:
    // The target and the message list are held by reference and must outlive the Mover.
    Mover(Session& s, const QString& source, const MoveTarget& t, bool rowByRow, QStringList& messages)
        : m_s(s), m_db(s.db()), m_src(source), m_t(t), m_rowByRow(rowByRow), m_msg(messages)
    {
    }

    // The copy of every row; false on failure (the messages noted, the caller rolls back).
    bool run(Level level, const QList<qlonglong>& dids, Progress* progress)
    {
        const QString s = table(level, m_src), t = table(level, m_t.typeCode);
        const auto pairs = loadPairs(s, t, true);
        if (!pairs)
            return fail();
        // Returns without fail(), so the user sees the missing correspondences and not the general
        // failure text as well.
        if (pairs->isEmpty()) {
            m_msg << movetexts::kNoPairs;
            m_stoppedEarly = true;
            return false;
        }
        // Progress counts the chosen records only; the rows beneath them add no steps.
        if (progress)
            progress->start(movetexts::kProgressCaption, int(dids.size()));
        int done = 0;
        for (qlonglong did : dids) {
            const auto rows = readRows(QStringLiteral("SELECT * FROM ") + s + QStringLiteral(" WHERE DID=?"), did);
            if (!rows)
                return fail();
            for (const Row& r : *rows) {
                // The copy starts as a new loose row of the target table (attr 1, live).
                QList<std::pair<QString, QVariant>> extra = {{QStringLiteral("PID"), -1},
                                                             {QStringLiteral("STATUS"), 0},
                                                             {QStringLiteral("ATTR"), 1}};
                // Set explicitly so that the copy keeps the source's creator instead of what the
                // grid gives a new row.
                extra.append({QStringLiteral("CREATOR"), r.value(QStringLiteral("CREATOR"))});
                if (level == Level::File)
                    extra.append({QStringLiteral("ATTACHED"), r.value(QStringLiteral("ATTACHED"))});
                const qlonglong newDid = saveTopRow(t, *pairs, r, extra);
                if (newDid < 0)
                    return fail();
                // The children need newDid as their PID, so the parent is saved first.
                if (!children(level, did, newDid))
                    return fail();
                // Noted after children() has added its own rows, so parents follow their children
                // in the list. For project 5 with volume 7 and file 9 the order is file 9, volume
                // 7, project 5.
                m_deletes.append({s, did});
                if (level == Level::File)
                    m_indexDeletes.append(did);
            }
            if (progress)
                progress->update(++done);
        }
        return m_t.deleteSource ? deleteSources() : true;
    }

    bool stoppedEarly() const { return m_stoppedEarly; }

private:
    static QString table(Level level, const QString& code)
    {
        switch (level) {
        case Level::Project: return QStringLiteral("D_PRJ") + code;
        case Level::Volume: return QStringLiteral("D_VOL") + code;
        case Level::File: break;
        }
        return QStringLiteral("D_FILE") + code;
    }

    // Called from run and deleteSources only. The inner helpers return a plain false and leave the
    // general message to run, so it is noted once, after their more specific ones.
    bool fail()
    {
        m_msg << movetexts::kFailed;
        return false;
    }

    // FIELDNAME → CHNAME of a table's catalogue, names upper-cased.
    std::optional<QHash<QString, QString>> catalogue(const QString& table)
    {
        // Only successful reads are cached; after a failed one the next call queries again.
        if (auto it = m_catalogues.find(table); it != m_catalogues.end())
            return *it;
        Query q(m_db);
        if (!q.open(QStringLiteral("SELECT FIELDNAME, CHNAME FROM F_") + table))
            return std::nullopt;
        QHash<QString, QString> out;
        for (; !q.eof(); q.next())
            out.insert(q.text(QStringLiteral("FIELDNAME")).trimmed().toUpper(), q.text(QStringLiteral("CHNAME")).trimmed());
        m_catalogues.insert(table, out);
        return out;
    }

    // The pairs of s → t; empty when none is set, nullopt when a statement failed or a pair names
    // a column that either catalogue does not hold.
    std::optional<QList<Pair>> loadPairs(const QString& s, const QString& t, bool topLevel)
    {
        // Read once per table pair and level for the whole move.
        const QString key = s + QLatin1Char('>') + t + (topLevel ? QStringLiteral("^") : QString());
        // The key carries the level because readPairs recognises the fonds column differently at
        // the top, as in "D_FILE1>D_FILE2^". An empty list is cached too, a failure is not.
        if (auto it = m_pairs.constFind(key); it != m_pairs.constEnd())
            return *it;
        auto pairs = readPairs(s, t, topLevel);
        if (pairs)
            m_pairs.insert(key, *pairs);
        return pairs;
    }

    std::optional<QList<Pair>> readPairs(const QString& s, const QString& t, bool topLevel)
    {
        const auto sf = catalogue(s), tf = catalogue(t);
        if (!sf || !tf)
            return std::nullopt;
        Query q(m_db);
        if (!q.open(QStringLiteral("SELECT SFIELD, DFIELD FROM S_DAWJKZDDY WHERE SRCTBL=? AND DSTTBL=? ORDER BY DID"), {s, t}))
            return std::nullopt;
        QList<Pair> out;
        for (; !q.eof(); q.next()) {
            Pair p{q.text(QStringLiteral("SFIELD")).trimmed().toUpper(), q.text(QStringLiteral("DFIELD")).trimmed().toUpper()};
            // These names are later joined into SQL text or used as grid fields, so each must be a
            // plain identifier known to its catalogue. One bad pair rejects the whole list.
            if (!IsPlainIdentifier(p.source) || !IsPlainIdentifier(p.target) || !sf->contains(p.source)
                || !tf->contains(p.target))
                return std::nullopt;
            // At the top level the fonds column is found by its caption in the source catalogue,
            // below it by the column name QZH. Either way the target's fonds replaces the source
            // value.
            if (topLevel ? sf->value(p.source) == QStringLiteral("全宗号") : p.source == QStringLiteral("QZH"))
                p.kind = Pair::Fonds;
            else if (p.source == QStringLiteral("BMID"))
                p.kind = Pair::Department;
            out.append(p);
        }
        // Comes last so that the target department wins over an earlier pair for BMID. It is not
        // added to an empty list, because callers read an empty list as "no correspondences set".
        if (topLevel && !out.isEmpty() && tf->contains(QStringLiteral("BMID")))
            out.append({QStringLiteral("BMID"), QStringLiteral("BMID"), Pair::Department});
        return out;
    }

    // Reads the full result into memory, so the query is finished before the caller starts
    // writing. No match gives an empty list, a failed statement nullopt.
    std::optional<QList<Row>> readRows(const QString& sql, qlonglong bind)
    {
        Query q(m_db);
        if (!q.open(sql, {bind}))
            return std::nullopt;
        QList<Row> out;
        const int n = q.columnCount();
        QStringList names;
        // Upper-cased to match the pair sources and the literal names used for lookups.
        for (int i = 0; i < n; ++i)
            names << q.columnName(i).toUpper();
        for (; !q.eof(); q.next()) {
            Row r;
            for (int i = 0; i < n; ++i)
                r.insert(names[i], q.value(i));
            out.append(r);
        }
        return out;
    }

    // Inserts rows into t by the pairs and the extra columns (which win over a pair of the same
    // column), numbered by the allocator as one block. The new DIDs in the rows' order; fewer
    // than the rows on failure.
    QList<qlonglong> insertRows(const QString& t, const QList<Pair>& pairs, const QList<Row>& rows,
                         const QList<std::pair<QString, QVariant>>& extra)
    {
        QList<qlonglong> out;
        const auto tf = catalogue(t);
        // With no rows the empty result has the expected size, so childRows takes it as success.
        // With rows present and no catalogue it is too short and counts as failure.
        if (rows.isEmpty() || !tf)
            return out;
        QStringList columns{QStringLiteral("DID")};
        // DID is taken from the start, so neither a pair nor an extra column can replace the
        // allocated number.
        QSet<QString> taken{QStringLiteral("DID")};
        QList<int> fromExtra;
        // Extras are placed before pairs, and both are walked from the back, so each column
        // appears once and the last entry for it wins. With A→TITLE followed by B→TITLE, only B is
        // written. Extras the target catalogue does not hold are dropped.
        for (int i = int(extra.size()) - 1; i >= 0; --i)
            if (tf->contains(extra[i].first) && !taken.contains(extra[i].first)) {
                taken.insert(extra[i].first);
                columns << extra[i].first;
                fromExtra << i;
            }
        QList<int> fromPairs;
        for (int i = int(pairs.size()) - 1; i >= 0; --i)
            if (!taken.contains(pairs[i].target)) {
                taken.insert(pairs[i].target);
                columns << pairs[i].target;
                fromPairs << i;
            }
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        const QString sql = QStringLiteral("INSERT INTO ") + t + QStringLiteral(" (") + columns.join(QLatin1Char(','))
                            + QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
        const auto write = [&](qlonglong did, const Row& r) {
            // The order of the binds must repeat that of columns: DID, then the extras, then the
            // pairs.
            QVariantList binds{did};
            for (int i : fromExtra)
                binds << extra[i].second;
            for (int i : fromPairs) {
                const Pair& p = pairs[i];
                binds << (p.kind == Pair::Fonds        ? QVariant(m_t.fonds)
                          : p.kind == Pair::Department ? QVariant(m_t.department)
                                                       : r.value(p.source));
            }
            Query q(m_db);
            return q.exec(sql, binds);
        };
        // A block starting at 500 for three rows gives them 500, 501 and 502. A negative result
        // switches to numbering each row singly through InsertNumberedRow.
        const int first = TakeRowNumbers(m_db, t, int(rows.size()));
        for (int i = 0; i < rows.size(); ++i) {
            const qlonglong did = first >= 0 ? first + i
                                             : InsertNumberedRow(m_db, t, [&](int n) { return write(n, rows[i]); });
            // In the single-row case the callback has already done the insert, so write is called
            // here for block numbers only. Stopping early leaves the list shorter than rows, which
            // is how the caller notices.
            if (did < 0 || (first >= 0 && !write(did, rows[i])))
                return out;
            out << did;
        }
        return out;
    }

    // The archive grid on the target table the top-level copies are saved through, opened once
    // on no rows: a new row of it takes the table's default values, and its save the entry
    // checks, as a row the user adds.
    ArchiveGrid* topGrid(const QString& t)
    {
        // m_top is set before opening and m_topOpen only at the end, so an opening that failed
        // once is not tried again. The table name matters on the first call only; a move has a
        // single top-level table.
        if (m_top)
            return m_topOpen ? m_top.get() : nullptr;
        m_top = std::make_unique<ArchiveGrid>(m_s);
        ArchiveGrid& g = *m_top;
        g.SetCon(&m_db);
        if (!g.SetTbname(t))
            return nullptr;
        g.Awhere = QStringLiteral("1=0");
        g.Aqzh = m_t.fonds;
        g.BMID = m_t.department;
        g.DAlxdm = m_t.typeCode.toInt();
        if (m_s.state)
            g.Auser = m_s.state->CurrentUser.UserCode;
        // The copies have no parent: no roll-ups into one.
        g.Isda = false;
        if (!g.LoadData())
            return nullptr;
        EntryCheckOptions::Fields fields;
        GetRequiredFieldNames(m_s, t, fields.notNull, fields.noDuplicate);
        m_checks.texts.duplicate = collectiontexts::kDuplicate;
        m_checks.editSingleOtherHit = true;
        m_checks.fields = fields;
        g.Ondbbeforepost = [this](ArchiveGrid& grid) { CheckEntryRules(m_s, grid, m_checks); };
        GridDataSet& q = g.Adq();
        // Both hooks store the grid's text in m_gridFault, from where saveTopRow passes it on to
        // the messages when the post fails.
        q.hooks.postError = [this](const QString& text) { m_gridFault = text; };
        q.hooks.vetoed = [this](const QString& text) { m_gridFault = text; };
        // The grid's own steps run, then the number from the allocator goes in.
        q.hooks.beforePost = [this, &g, before = q.hooks.beforePost] {
            if (before)
                before();
            const QString didName = g.ResultName(QStringLiteral("DID"));
            // Applies only while saveTopRow has a number waiting and the row is new. Running after
            // the earlier hook keeps that hook from overwriting the number.
            if (m_presetDid > 0 && g.Adq().inserting() && !didName.isEmpty())
                g.Adq().setValue(didName, m_presetDid);
        };
        m_topOpen = true;
        return &g;
    }

    // One top-level row appended to the target grid and saved (the grid's save is a savepoint
    // of the move's transaction). The pairs' values and the extra columns go over the new row's
    // values; a column the grid does not show fails the row. The new DID, or -1.
    qlonglong saveTopRow(const QString& t, const QList<Pair>& pairs, const Row& r,
                         const QList<std::pair<QString, QVariant>>& extra)
    {
        ArchiveGrid* g = topGrid(t);
        if (!g)
            return -1;
        GridDataSet& q = g->Adq();
        if (!q.append())
            return -1;
        const auto set = [&](const QString& field, const QVariant& v) {
            const QString column = g->ResultName(field);
            return !column.isEmpty() && q.setValue(column, v);
        };
        // Pairs aimed at one of these columns are skipped, so a correspondence cannot change the
        // PID, STATUS or ATTR that run sets.
        QSet<QString> fromExtra;
        for (const auto& [field, v] : extra)
            fromExtra.insert(field);
        // The first value that cannot be set turns ok false, and the short circuit then skips the
        // rest.
        bool ok = true;
        for (const Pair& p : pairs)
            if (!fromExtra.contains(p.target))
                ok = ok
                     && set(p.target, p.kind == Pair::Fonds        ? QVariant(m_t.fonds)
                                      : p.kind == Pair::Department ? QVariant(m_t.department)
                                                                   : r.value(p.source));
        const auto tf = catalogue(t);
        // An extra column unknown to the target catalogue is passed over; one that is known but
        // not shown by the grid fails the row.
        for (const auto& [field, v] : extra)
            if (tf && tf->contains(field))
                ok = ok && set(field, v);
        // A number is taken only once every value is in place, so a row that failed before uses
        // none up.
        const int first = ok ? TakeRowNumbers(m_db, t, 1) : -1;
        if (first < 0) {
            q.cancel();
            return -1;
        }
        // The number is offered to the beforePost hook for this one post and reset right after it.
        // The old fault text is cleared so that it cannot be reported for this row.
        m_presetDid = first;
        m_gridFault.clear();
        const bool posted = q.post();
        m_presetDid = 0;
        if (!posted) {
            // The row is cancelled if still being edited, so the grid is not left with a
            // half-finished record.
            if (q.editing())
                q.cancel();
            if (!m_gridFault.isEmpty())
                m_msg << m_gridFault;
            return -1;
        }
        return q.value(g->ResultName(QStringLiteral("DID"))).toLongLong();
    }

    // The rows beneath a copied row; false on failure (messages noted but the last).
    bool children(Level level, qlonglong oldDid, qlonglong newDid)
    {
        // Recurses with childRows: a project leads to its volumes, a volume to its files. The last
        // branch serves a file chosen at the top level; files beneath a volume have their index
        // rows copied by childRows in one call.
        if (level == Level::Project)
            return childRows(Level::Volume, oldDid, newDid);
        if (level == Level::Volume)
            return childRows(Level::File, oldDid, newDid);
        return copyIndex({oldDid}, {newDid}, std::nullopt);
    }

    bool childRows(Level level, qlonglong oldParent, qlonglong newParent)
    {
        const QString s = table(level, m_src), t = table(level, m_t.typeCode);
        const auto pairs = loadPairs(s, t, false);
        if (!pairs)
            return false;
        // Checked before the rows are read, so moving a volume needs file correspondences even
        // when it holds no files.
        if (pairs->isEmpty()) {
            if (level == Level::File)
                m_msg << movetexts::kNoFilePairs << movetexts::kFileFailed;
            else
                m_msg << movetexts::kNoPairs;
            return false;
        }
        // Rows with another STATUS or ATTR are neither copied nor noted for deletion. The order by
        // DID is also the order in which the copies are numbered.
        const auto rows = readRows(QStringLiteral("SELECT * FROM ") + s
                                       + QStringLiteral(" WHERE STATUS=0 AND ATTR=1 AND PID=? ORDER BY DID"),
                                   oldParent);
        if (!rows)
            return false;
        // Children keep these values from their source rows, unlike the top-level copy, whose
        // STATUS and ATTR run sets anew. They are appended after the configured pairs, so in
        // insertRows they win over a pair with the same target.
        QStringList kept{QStringLiteral("STATUS"), QStringLiteral("ATTR"), QStringLiteral("ATTREX"),
                         QStringLiteral("CREATOR")};
        if (level == Level::File)
            kept << QStringLiteral("ATTACHED");
        const auto tf = catalogue(t);
        if (!tf)
            return false;
        // Passed as an extra column so that no pair can link the copy to another parent.
        QList<std::pair<QString, QVariant>> fixed = {{QStringLiteral("PID"), newParent}};
        QList<Pair> withState = *pairs;
        for (const QString& c : kept)
            if (tf->contains(c))
                withState.append({c, c});
        const QList<qlonglong> copies = insertRows(t, withState, *rows, fixed);
        if (copies.size() != rows->size()) {
            if (level == Level::File)
                m_msg << movetexts::kFileFailed;
            return false;
        }
        // olds[i] and copies[i] belong to the same record; copyIndex and the loop below rely on
        // this.
        QList<qlonglong> olds;
        for (const Row& r : *rows)
            olds << r.value(QStringLiteral("DID")).toLongLong();
        if (level == Level::File && !copyIndex(olds, copies, oldParent)) {
            m_msg << movetexts::kFileFailed;
            return false;
        }
        for (int i = 0; i < rows->size(); ++i) {
            const qlonglong old = olds[i];
            // Files took their index rows above; volumes take their files here.
            if (level != Level::File && !children(level, old, copies.value(i, -1)))
                return false;
            // Reached only after everything beneath the row was copied.
            m_deletes.append({s, old});
            if (level == Level::File)
                m_indexDeletes.append(old);
        }
        return true;
    }

    // The index rows of the records olds copied to news, keeping the spacing of their DIDs: one
    // block of numbers as wide as the records' DID spans together. With parent the records are
    // the live files under it (their spans read by one statement), else the one record given.
    bool copyIndex(const QList<qlonglong>& olds, const QList<qlonglong>& news, std::optional<qlonglong> parent)
    {
        if (olds.isEmpty())
            return true;
        const QString s = QStringLiteral("E_FILE") + m_src, t = QStringLiteral("E_FILE") + m_t.typeCode;
        Query q(m_db);
        // Both statements return the same three columns, so the code below need not know which one
        // ran.
        const bool read = parent ? q.open(QStringLiteral("SELECT PID, MIN(DID), MAX(DID) FROM ") + s
                                              + QStringLiteral(" WHERE PID IN (SELECT DID FROM D_FILE") + m_src
                                              + QStringLiteral(" WHERE STATUS=0 AND ATTR=1 AND PID=?) GROUP BY PID"),
                                          {*parent})
                                 : q.open(QStringLiteral("SELECT PID, MIN(DID), MAX(DID) FROM ") + s
                                              + QStringLiteral(" WHERE PID=? GROUP BY PID"),
                                          {olds.first()});
        if (!read)
            return false;
        QHash<qlonglong, std::pair<qlonglong, qlonglong>> spans;
        qlonglong width = 0;
        for (; !q.eof(); q.next()) {
            const qlonglong lo = q.value(1).toLongLong(), hi = q.value(2).toLongLong();
            spans.insert(q.value(0).toLongLong(), {lo, hi});
            // Gaps count towards the width. If file 10 has index rows 101, 103 and 104 and file 11
            // has 200 and 201, the width is 4 + 2 = 6. From a block at 900, file 10 gets 900, 902
            // and 903, and file 11 gets 904 and 905.
            width += hi - lo + 1;
        }
        q.close();
        // None of the records has index rows, so no numbers are taken.
        if (width == 0)
            return true;
        qlonglong b = TakeRowNumbers(m_db, t, int(width));
        if (b < 0)
            return false;
        for (int i = 0; i < olds.size(); ++i) {
            const auto it = spans.constFind(olds[i]);
            // A record without index rows has no span and uses nothing of the block.
            if (it == spans.constEnd())
                continue;
            if (!copyIndexRows(s, t, olds[i], news.value(i, -1), it->first, b))
                return false;
            // Moves past the full span including its gaps, so the next record's numbers cannot
            // overlap this one's.
            b += it->second - it->first + 1;
        }
        return true;
    }

    // The index rows of record o into n: new DID = old DID − lo + b.
    bool copyIndexRows(const QString& s, const QString& t, qlonglong o, qlonglong n, qlonglong lo, qlonglong b)
    {
        Query q(m_db);
        if (!m_rowByRow) {
            const QString cols = kIndexColumns.join(QLatin1Char(','));
            // One statement copies the rows within the database. The binds follow the marks from
            // left to right: lo and b for the new DID, n as the PID, o in the WHERE clause.
            return q.exec(QStringLiteral("INSERT INTO ") + t + QStringLiteral(" (DID,PID,") + cols
                              + QStringLiteral(") SELECT DID-?+?,?,") + cols + QStringLiteral(" FROM ") + s
                              + QStringLiteral(" WHERE PID=?"),
                          {lo, b, n, o});
        }
        QStringList cols = kIndexColumns;
        cols.removeAll(QStringLiteral("SWT"));
        if (!q.open(QStringLiteral("SELECT DID,") + cols.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + s
                        + QStringLiteral(" WHERE PID=? ORDER BY DID"),
                    {o}))
            return false;
        // Gathered completely first, because the same query object is closed and then reused for
        // the inserts.
        QList<QVariantList> rows;
        for (; !q.eof(); q.next()) {
            // Column 0 is the DID, so the copied columns start at index 1. The binds stand in the
            // order of the INSERT: DID, PID, then cols.
            QVariantList binds{q.value(0).toLongLong() - lo + b, n};
            for (int i = 0; i < cols.size(); ++i)
                binds << q.value(i + 1);
            rows << binds;
        }
        q.close();
        // The two additional marks are for DID and PID: 19 columns without SWT need 21.
        const QString ins = QStringLiteral("INSERT INTO ") + t + QStringLiteral(" (DID,PID,") + cols.join(QLatin1Char(','))
                            + QStringLiteral(") VALUES (") + QStringList(cols.size() + 2, QStringLiteral("?")).join(QLatin1Char(','))
                            + QLatin1Char(')');
        for (const QVariantList& binds : rows)
            if (!q.exec(ins, binds))
                return false;
        return true;
    }

    // The sources and their index rows, once every copy went through.
    bool deleteSources()
    {
        // Index rows go first, by the PID of their file, then the records from the lowest level
        // up. A failure here returns false, so the caller's rollback undoes the copies as well.
        Query q(m_db);
        for (qlonglong did : m_indexDeletes)
            if (!q.exec(QStringLiteral("DELETE FROM E_FILE") + m_src + QStringLiteral(" WHERE PID=?"), {did}))
                return fail();
        for (const auto& [table, did] : m_deletes)
            if (!q.exec(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE DID=?"), {did}))
                return fail();
        return true;
    }

    Session& m_s;
    Database& m_db;
    QString m_src;
    // Refers to the trimmed copy that RecordMove::Move keeps for the length of the call.
    const MoveTarget& m_t;
    bool m_rowByRow;
    QStringList& m_msg;
    bool m_stoppedEarly = false;
    QHash<QString, QHash<QString, QString>> m_catalogues;
    QHash<QString, QList<Pair>> m_pairs;
    QList<std::pair<QString, qlonglong>> m_deletes;
    QList<qlonglong> m_indexDeletes;
    std::unique_ptr<ArchiveGrid> m_top;
    bool m_topOpen = false;
    // A member because the grid's before-post handler reads it at each save, long after topGrid
    // has returned.
    EntryCheckOptions m_checks;
    QString m_gridFault;
    // 0 means that no number is waiting for the next post.
    qlonglong m_presetDid = 0;
};

// toInt alone would accept signs and surrounding spaces, which must not get into a table name.
// "12" passes; "+12", "-0", "1 2", an empty text and a number too large for int do not.
bool IsTypeCode(const QString& code)
{
    bool ok = false;
    return code.toInt(&ok) >= 0 && ok && !code.contains(QLatin1Char(' ')) && !code.contains(QLatin1Char('+'))
           && !code.contains(QLatin1Char('-'));
}

}  // namespace

RecordMove::RecordMove(Session& session, const QString& sourceCode) : m_session(session), m_source(sourceCode.trimmed())
{
    // Only a starting value: the field is public, and Move reads it anew at each call.
    RowByRowIndexCopy = ReadRowByRowIndexCopy(session);
}

bool RecordMove::Move(const QString& sourceTable, const QList<qlonglong>& dids, const MoveTarget& target,
                      Progress* progress)
{
    // Cleared before the first return, so Messages() never shows texts of an earlier move. An
    // empty selection returns false without a message.
    m_messages.clear();
    if (dids.isEmpty())
        return false;
    // Called only while no transaction is open, so a prompt waiting for the user does not hold
    // one.
    const auto show = [this] {
        for (const QString& m : m_messages)
            MsgInfo(m_session.prompter, m);
    };
    if (target.fonds.trimmed().isEmpty()) {
        m_messages << movetexts::kNoFonds;
        show();
        return false;
    }
    // The name serves only to find the level; Mover builds the table name from m_source. "d_vol12"
    // therefore means the volume level, whatever digits follow. An unknown prefix returns false
    // silently.
    const QString upper = sourceTable.trimmed().toUpper();
    Level level;
    if (upper.startsWith(QStringLiteral("D_FILE")))
        level = Level::File;
    else if (upper.startsWith(QStringLiteral("D_VOL")))
        level = Level::Volume;
    else if (upper.startsWith(QStringLiteral("D_PRJ")))
        level = Level::Project;
    else
        return false;
    // Table names come only from type codes.
    if (!IsTypeCode(m_source) || !IsTypeCode(target.typeCode.trimmed()))
        return false;
    // Mover joins the type code into table names as it stands, so it gets a trimmed copy, which
    // must live as long as the mover.
    MoveTarget t = target;
    t.typeCode = t.typeCode.trimmed();
    Database& db = m_session.db();
    if (!db.begin()) {
        m_messages << movetexts::kFailed;
        show();
        return false;
    }
    Mover mover(m_session, m_source, t, RowByRowIndexCopy, m_messages);
    const bool ok = mover.run(level, dids, progress);
    if (progress)
        progress->finish();
    // The commit is tried only after a successful run. A failed commit may already have ended the
    // transaction, hence the test before the rollback.
    if (!ok || !db.commit()) {
        if (db.inTransaction())
            db.rollback();
        // ok is still true only when the commit failed; a failed run has noted its own messages.
        if (ok)
            m_messages << movetexts::kFailed;
        show();
        return false;
    }
    return true;
}

bool ReadRowByRowIndexCopy(Session& session)
{
    if (!session.state)
        return false;
    const IniFile ini(QDir(session.state->ProgramDir).filePath(QStringLiteral("dbset.ini")));
    // The text must be exactly "1"; a value such as "01" leaves the block copy in use.
    return ini.readString(QStringLiteral("PELOR"), QStringLiteral("DBTYPE")) == QStringLiteral("1");
}

}  // namespace pelor
