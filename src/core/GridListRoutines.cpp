// SPDX-License-Identifier: GPL-3.0-or-later
#include "GridListRoutines.h"

#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/Text.h"

namespace pelor {

// Holds the parts of list and grid windows that need no window: the titles and order text after a
// click on a header, the colours of a row, the search through list items and the entries of a
// combo box. The sort direction is kept nowhere but in the arrow at the end of a title, so the
// titles SortByTitle returns have to be passed in again at the next click. Only ReadComboEntries
// runs a statement; the others work on their arguments alone.
QString AscendingArrow()
{
    return QStringLiteral("↑");
}

QString DescendingArrow()
{
    return QStringLiteral("↓");
}

QString TitleWithoutArrow(const QString& title)
{
    // Each arrow is a single UTF-16 unit, so cutting one unit removes it whole.
    if (title.endsWith(AscendingArrow()) || title.endsWith(DescendingArrow()))
        return title.left(title.size() - 1);
    return title;
}

TitleSort SortByTitle(const QStringList& titles, int clicked, const QString& fieldName)
{
    TitleSort out;
    out.titles = titles;
    // Runs before the range test below, so a click outside the columns (-1, say) clears every
    // arrow and leaves the order text empty.
    for (int i = 0; i < out.titles.size(); ++i)
        if (i != clicked)
            out.titles[i] = TitleWithoutArrow(out.titles.at(i));
    if (clicked < 0 || clicked >= out.titles.size())
        return out;
    QString& title = out.titles[clicked];
    // Ascending now: reverse; descending or unsorted: ascending.
    out.descending = title.endsWith(AscendingArrow());
    // The direction was read from the old arrow, so the title may be rebuilt only now. For the
    // field XM, "Name↑" becomes "Name↓" with "XM DESC", and the next click gives "Name↑" with "XM
    // ASC".
    title = TitleWithoutArrow(title) + (out.descending ? DescendingArrow() : AscendingArrow());
    out.sortText = fieldName + (out.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    return out;
}

Rgb SelectedRowColour()
{
    return {165, 165, 210};
}

RowPaint GridRowPaint(const RowPaintInput& in)
{
    RowPaint out;
    bool selected = in.multiSelect && in.rowSelected;
    if (in.highlighted) {
        // Without multiple selection the highlight alone decides the colour, and the stripes below
        // are not reached.
        if (!in.multiSelect) {
            out.brush = in.wholeRows ? SelectedRowColour() : Rgb{165, 135, 210};
            return out;
        }
        if (in.selectionEmpty) {
            // The highlighted cell is the current row's: it becomes the selection.
            out.selectCurrentRow = true;
            selected = true;
        }
    }
    // Selection goes before the stripes, which follow the record number: odd rows are white, even
    // ones grey.
    if (selected)
        out.brush = SelectedRowColour();
    else if (in.recordNumber % 2 != 0)
        out.brush = {255, 255, 255};
    else
        out.brush = {233, 233, 233};
    return out;
}

namespace {

// An empty text is contained nowhere, so that an empty search finds nothing.
bool contains(const QString& haystack, const QString& needle)
{
    return !needle.isEmpty() && haystack.contains(needle, Qt::CaseSensitive);
}

}  // namespace

bool ListHasItem(const QList<ListItemText>& items, const QString& text, const QString& subText,
                 int mode)
{
    if (mode < 0 || mode > 2)
        return false;
    for (const ListItemText& item : items) {
        switch (mode) {
        case 1:
            if (contains(TrimLow(item.caption), TrimLow(text)))
                return true;
            break;
        case 2:
            if (item.subItems.isEmpty())
                return false;
            if (contains(TrimLow(item.subItems.first()), TrimLow(text)))
                return true;
            break;
        case 0:
            // Mode 0 compares the texts untrimmed and needs both matches in the same item. Since
            // contains refuses an empty needle, an empty subText matches no item.
            if (contains(item.caption, text)) {
                if (item.subItems.isEmpty())
                    return false;
                if (contains(item.subItems.first(), subText))
                    return true;
            }
            break;
        }
    }
    return false;
}

std::optional<QList<ComboEntry>> ReadComboEntries(Database& db, const QString& sql,
                                                  const QString& itemField,
                                                  const QString& valueField,
                                                  const QVariantList& binds)
{
    // Only a select fills a box: any other statement is not run at all.
    if (!TrimLow(sql).left(6).toLower().startsWith(QLatin1String("select")))
        return std::nullopt;
    Query q(db);
    // No value means the statement could not be opened; a select that finds no rows gives an empty
    // list instead.
    if (!OpenSql(sql, q, binds) || !q.isOpen())
        return std::nullopt;
    QList<ComboEntry> entries;
    for (; !q.eof(); q.next()) {
        ComboEntry e;
        e.text = TrimLow(q.text(itemField));
        if (!valueField.isEmpty())
            e.value = TrimLow(q.text(valueField));
        entries << e;
    }
    return entries;
}

}  // namespace pelor
