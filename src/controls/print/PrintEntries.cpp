// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/print/PrintEntries.h"

#include "controls/grid/ArchiveGrid.h"
#include "core/DbRoutines.h"
#include "core/Lookups.h"
#include "core/Query.h"
#include "core/Text.h"

namespace pelor {

// Gathers what a grid shows, meaning its marked keys, its title sort and its query, and turns it
// into the statement the print dialog starts from. A caller takes PrintRowsOf first and passes the
// result to one of the two statement functions, which leave the text work to PrintMerge. The field
// catalogue read here translates sort names into columns. Its table name enters the SQL as text,
// so it must be a plain identifier and a catalogued table before the query runs.
QList<CatalogueName> PrintCatalogue(const Session& session, const QString& table)
{
    QList<CatalogueName> out;
    Session s = session;
    if (!IsPlainIdentifier(table) || !IsCataloguedTable(s, table))
        return out;
    Query q(s.db());
    if (!q.open(QStringLiteral("SELECT FIELDNAME, CHNAME, FIELDTYPE FROM F_") + table +
                QStringLiteral(" ORDER BY DID")))
        return out;
    for (; !q.eof(); q.next())
        out.append({q.text(QStringLiteral("FIELDNAME")), q.text(QStringLiteral("CHNAME")),
                    q.integer(QStringLiteral("FIELDTYPE"))});
    return out;
}

GridPrintRows PrintRowsOf(ArchiveGrid& grid)
{
    GridPrintRows rows;
    const int marked = grid.MarkedCount();
    // At the limit or above, the list stays empty, and RestrictToKeys reads an empty list as no
    // restriction.
    if (marked > 0 && marked < kMarkedRowLimit) {
        rows.marked.reserve(marked);
        grid.ForEachMarkedKey([&](GridDataSet::Bookmark key) {
            rows.marked.append(key);
            return true;
        });
    }
    // A title sort reorders the rows without changing the statement they were loaded by.
    const GridDataSet& set = grid.Adq();
    const QString order = TrimLow(set.selected().orderBy);
    // The order is reported only if the query does not already contain it; an empty order makes
    // the print keep the query's own ORDER BY.
    if (set.isOpen() && !order.isEmpty() && !set.sql().contains(QStringLiteral(" ORDER BY ") + order))
        rows.order = order;
    return rows;
}

QString CommonPrintStatement(const Session& session, const QString& table, const ArchiveGrid& grid,
                             const GridPrintRows& rows, bool selectedOnly)
{
    const GridDataSet& set = grid.Adq();
    const bool sorted = !TrimLow(rows.sortText).isEmpty() || !TrimLow(rows.order).isEmpty();
    // The catalogue serves just to translate sort names, so without a sort the database read is
    // saved.
    const QList<CatalogueName> catalogue = sorted ? PrintCatalogue(session, table) : QList<CatalogueName>();
    return PrepareGridPrintStatement(set.sql(), TrimLow(table), rows.order, rows.sortText, catalogue,
                                     session.dialect(), set.hasColumn(QStringLiteral("DID")),
                                     selectedOnly, rows.marked);
}

QString CommonPrintSqlStatement(const QString& table, const QString& statement,
                                const ArchiveGrid* grid, const GridPrintRows& rows)
{
    // The null test must come first, as grid is dereferenced right after it. Without a grid the
    // statement gets neither a default order nor a key restriction.
    const bool hasDid = grid && grid->Adq().hasColumn(QStringLiteral("DID"));
    return PrepareSqlPrintStatement(statement, TrimLow(table), grid != nullptr, hasDid, rows.marked);
}

}  // namespace pelor
