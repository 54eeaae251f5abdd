// SPDX-License-Identifier: GPL-3.0-or-later
// What the shared grid and list routines decide, apart from the widgets they work on: the
// arrows of a title-click sort, the colours of a grid row, the match of a list item and the
// entries of a combo box read from a statement. The widget routines are in
// forms/GridListRoutines.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace pelor {

class Database;

// --- Title-click sort --------------------------------------------------------------------

// "↑" ends the title of the column sorted ascending, "↓" that of the column sorted descending.
QString AscendingArrow();
QString DescendingArrow();

struct TitleSort {
    QStringList titles;  // every column's title afterwards
    bool descending = false;
    QString sortText;  // the field name followed by " ASC" or " DESC"
};

// A click on the title of column clicked (its field fieldName): the other titles lose their
// arrow; the clicked column is sorted ascending on the first click and reversed on each
// further one. An arrow is the last character of a title; one inside a title is part of the
// name.
TitleSort SortByTitle(const QStringList& titles, int clicked, const QString& fieldName);
// A title without its arrow.
QString TitleWithoutArrow(const QString& title);

// --- Row colours -------------------------------------------------------------------------

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    bool operator==(const Rgb&) const = default;
};

struct RowPaintInput {
    bool highlighted = false;     // the cell is drawn in the highlight colour
    bool multiSelect = false;     // the grid selects several rows
    bool selectionEmpty = true;   // no row is selected (multiple selection)
    bool rowSelected = false;     // this row is among the selected (multiple selection)
    bool wholeRows = false;       // the grid highlights whole rows
    int recordNumber = 1;         // the row's number, from 1
};

struct RowPaint {
    Rgb brush;
    // The current row is to be added to the selection (multiple selection, nothing selected).
    bool selectCurrentRow = false;
};

// The brush of a cell about to be drawn; the text is then drawn in black.
RowPaint GridRowPaint(const RowPaintInput& in);
Rgb SelectedRowColour();  // 165, 165, 210

// --- List items --------------------------------------------------------------------------

struct ListItemText {
    QString caption;
    QStringList subItems;
};

// Mode 1: the trimmed caption contains the trimmed text; mode 2: the trimmed first sub-item
// contains the trimmed text; mode 0: the caption contains text and the first sub-item contains
// subText. Containment is case-sensitive and an empty text is contained nowhere. True when some
// item matches before an item that a mode needs a sub-item of has none; any other mode answers
// false.
bool ListHasItem(const QList<ListItemText>& items, const QString& text, const QString& subText,
                 int mode);

// --- Combo box entries -------------------------------------------------------------------

struct ComboEntry {
    QString text;   // the trimmed value of the item field
    QString value;  // the trimmed value of the value field (empty without one)
};

// The entries of the rows the select sql gives, in their order; nothing when it gives no rows,
// fails or is not a select (which is then not run), so that the box keeps what it had.
std::optional<QList<ComboEntry>> ReadComboEntries(Database& db, const QString& sql,
                                                  const QString& itemField,
                                                  const QString& valueField,
                                                  const QVariantList& binds = {});

}  // namespace pelor
