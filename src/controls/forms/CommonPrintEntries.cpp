// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/forms/CommonPrintEntries.h"

#include "controls/forms/TfrmCommonPrint.h"

namespace pelor {

// Both entries build the print statement first, from the grid's query or from a given text,
// together with the grid's print rows, and then run the dialog on it modally, returning once it is
// closed.
void ShowCommonPrint(const Session& session, const QString& table, ArchiveGrid& grid,
                     const QString& printKind, bool selectedOnly, QWidget* parent)
{
    TfrmCommonPrint dialog(session, table, printKind,
                           CommonPrintStatement(session, table, grid, PrintRowsOf(grid), selectedOnly),
                           parent);
    dialog.exec();
}

void ShowCommonPrintSql(const Session& session, const QString& table, const QString& statement,
                        const QString& printKind, ArchiveGrid* grid, QWidget* parent)
{
    // Without a grid the rows stay default-constructed, and the null pointer is passed on with
    // them.
    const GridPrintRows rows = grid ? PrintRowsOf(*grid) : GridPrintRows();
    TfrmCommonPrint dialog(session, table, printKind,
                           CommonPrintSqlStatement(table, statement, grid, rows), parent);
    dialog.exec();
}

}  // namespace pelor
