// SPDX-License-Identifier: GPL-3.0-or-later
// The statements the two entries of the print dialog hand to it: a grid's query (its sort and
// its marked rows) or a statement text.
#pragma once

#include "controls/print/PrintMerge.h"

#include <QList>
#include <QString>

namespace pelor {

class ArchiveGrid;
struct Session;

// What a grid tells the print of its rows: the keys (DID) of its marked rows in row order (only
// when fewer than kMarkedRowLimit are marked: more print every row), the order its rows are shown
// in (a title sort reorders them without changing its query), and a sort text of display names
// ("题名 ASC") that a caller may give.
struct GridPrintRows {
    QList<qint64> marked;
    QString order;
    QString sortText;
};

GridPrintRows PrintRowsOf(ArchiveGrid& grid);

// ShowCommonPrint's statement from the grid's query.
QString CommonPrintStatement(const Session& session, const QString& table, const ArchiveGrid& grid,
                             const GridPrintRows& rows, bool selectedOnly);
// ShowCommonPrintSql's statement; grid may be null.
QString CommonPrintSqlStatement(const QString& table, const QString& statement,
                                const ArchiveGrid* grid, const GridPrintRows& rows);

// The field catalogue F_<table> as the print reads it; empty for a name the table catalogue
// does not list.
QList<CatalogueName> PrintCatalogue(const Session& session, const QString& table);

}  // namespace pelor
