// SPDX-License-Identifier: GPL-3.0-or-later
// The two entries of the common print dialog that the data windows call: the rows of a grid's
// query, or of a statement text, each narrowed to the grid's marked rows when fewer than 2,000
// are marked.
#pragma once

#include "controls/print/PrintEntries.h"

class QWidget;

namespace pelor {

// Shows "选择打印报表" modally for the grid's query (print kinds "0", "6", "7", "11").
void ShowCommonPrint(const Session& session, const QString& table, ArchiveGrid& grid,
                     const QString& printKind, bool selectedOnly, QWidget* parent = nullptr);
// Shows it for a statement text (print kinds "0", "2"); grid may be null.
void ShowCommonPrintSql(const Session& session, const QString& table, const QString& statement,
                        const QString& printKind, ArchiveGrid* grid, QWidget* parent = nullptr);

}  // namespace pelor
