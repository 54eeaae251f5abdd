// SPDX-License-Identifier: GPL-3.0-or-later
#include "GridListRoutines.h"

#include "core/GridListRoutines.h"

#include <QCollator>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QTreeWidget>

namespace pelor {

namespace {

// Sorts grids by a column, colours their rows, and passes combo box and list contents between Qt
// widgets and the routines of core/GridListRoutines.h. SortGridByColumn puts a sorting proxy
// between the query model and the grid on first use and leaves the sort text on it as a property,
// where GridSortText finds it. For painting, TGridRowDelegate calls PaintGridRow, which gathers
// the row's state, lets GridRowPaint decide and writes the colours into the style option.
constexpr char kSortProperty[] = "pelorSort";

// Sorts texts in Chinese (pinyin) order and everything else by its value.
class GridSortProxy : public QSortFilterProxyModel {
public:
    explicit GridSortProxy(QObject* parent)
        : QSortFilterProxyModel(parent), m_collator(QLocale(QLocale::Chinese, QLocale::China))
    {
        // Digits inside texts compare as numbers, so "A2" comes before "A10".
        m_collator.setNumericMode(true);
    }

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override
    {
        const QVariant l = left.data(sortRole());
        const QVariant r = right.data(sortRole());
        // Only a single null is decided here; two nulls go on to the comparisons below.
        if (l.isNull() != r.isNull())
            return l.isNull();  // empty values first, as the database orders them ascending
        if (l.typeId() == QMetaType::QString && r.typeId() == QMetaType::QString)
            return m_collator.compare(l.toString(), r.toString()) < 0;
        const QPartialOrdering order = QVariant::compare(l, r);
        // Values without an order between them, such as a NaN or types that do not convert, are
        // compared as texts.
        if (order == QPartialOrdering::Unordered)
            return m_collator.compare(l.toString(), r.toString()) < 0;
        return order == QPartialOrdering::Less;
    }

private:
    QCollator m_collator;
};

bool isOpen(const QAbstractItemModel* query)
{
    if (const auto* sql = qobject_cast<const QSqlQueryModel*>(query))
        return sql->query().isActive();
    // A model that is not an SQL query model has no query to test and counts as open.
    return true;
}

QString fieldName(const QAbstractItemModel* query, int column, const QString& title)
{
    if (const auto* sql = qobject_cast<const QSqlQueryModel*>(query)) {
        const QString name = sql->record().fieldName(column);
        if (!name.isEmpty())
            return name;
    }
    // The title may still carry the arrow of an earlier sort, which must not get into the field
    // name.
    return TitleWithoutArrow(title);
}

}  // namespace

void SortGridByColumn(int column, QAbstractItemModel* query, QTableView* grid)
{
    if (!query || !grid || !isOpen(query))
        return;
    if (column < 0 || column >= query->columnCount())
        return;
    auto* sorter = qobject_cast<QSortFilterProxyModel*>(grid->model());
    // A proxy already standing over this query is reused; otherwise each call would stack another
    // one. A grid that shows some other model is left alone.
    if (!sorter || sorter->sourceModel() != query) {
        if (grid->model() != query)
            return;
        // setModel does not take ownership, so the grid is made the parent to delete the proxy
        // with it. The view also gets a new selection model, so one fetched earlier is no longer
        // the grid's.
        sorter = new GridSortProxy(grid);
        sorter->setSourceModel(query);
        grid->setModel(sorter);
    }
    QStringList titles;
    for (int c = 0; c < query->columnCount(); ++c)
        titles << query->headerData(c, Qt::Horizontal).toString();
    const TitleSort sort = SortByTitle(titles, column, fieldName(query, column, titles.at(column)));
    for (int c = 0; c < titles.size(); ++c)
        if (sort.titles.at(c) != titles.at(c))
            query->setHeaderData(c, Qt::Horizontal, sort.titles.at(c));
    sorter->sort(column, sort.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    sorter->setProperty(kSortProperty, sort.sortText);
}

QString GridSortText(const QTableView* grid)
{
    if (!grid || !grid->model())
        return {};
    // Before the first sort the model is not the proxy and lacks the property, which gives an
    // empty text.
    return grid->model()->property(kSortProperty).toString();
}

void PaintGridRow(const QTableView* grid, QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (!grid || !index.isValid())
        return;
    QItemSelectionModel* selection = grid->selectionModel();
    const QAbstractItemView::SelectionMode mode = grid->selectionMode();
    const QModelIndex current = grid->currentIndex();
    const bool wholeRows = grid->selectionBehavior() == QAbstractItemView::SelectRows;

    RowPaintInput in;
    in.multiSelect = mode == QAbstractItemView::MultiSelection
                     || mode == QAbstractItemView::ExtendedSelection;
    in.selectionEmpty = !selection || !selection->hasSelection();
    // True only when all columns of the row are selected; one selected cell in a grid of cells is
    // not enough.
    in.rowSelected = selection && selection->isRowSelected(index.row(), index.parent());
    in.wholeRows = wholeRows;
    // Counted from 1 in the order shown: row 0 of a sorted grid is record 1, wherever the query
    // has it.
    in.recordNumber = index.row() + 1;
    // The current cell (its whole row in a grid of rows) is drawn highlighted, as the selected
    // cells are.
    const bool isCurrent = current.isValid() && current.row() == index.row()
                           && (wholeRows || current.column() == index.column());
    in.highlighted = option.state.testFlag(QStyle::State_Selected) || isCurrent;

    const RowPaint paint = GridRowPaint(in);
    if (paint.selectCurrentRow && selection && current.isValid()) {
        // Not while the view paints: the selection repaints the rows it changes.
        QPointer<QItemSelectionModel> target(selection);
        // By the time the queued call runs, the model may have changed or the selection model may
        // be gone. The persistent index follows its row and turns invalid when the row is removed,
        // and the QPointer turns null.
        const QPersistentModelIndex row(current);
        QMetaObject::invokeMethod(
            selection,
            [target, row] {
                if (target && row.isValid())
                    target->select(row, QItemSelectionModel::Select | QItemSelectionModel::Rows);
            },
            Qt::QueuedConnection);
    }
    option.backgroundBrush = QColor(paint.brush.r, paint.brush.g, paint.brush.b);
    // The row colour is the whole highlight; the text stays black on it.
    option.state &= ~QStyle::State_Selected;
    option.palette.setColor(QPalette::Text, Qt::black);
    option.palette.setColor(QPalette::HighlightedText, Qt::black);
}

TGridRowDelegate::TGridRowDelegate(QTableView* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

void TGridRowDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Must follow the base call, which fills the option from the model and would overwrite these
    // colours.
    PaintGridRow(m_grid, *option, index);
}

void FillComboBox(QComboBox* box, Database& db, const QString& sql, const QString& itemField,
                  const QString& valueField, const QVariantList& binds)
{
    if (!box)
        return;
    const auto entries = ReadComboEntries(db, sql, itemField, valueField, binds);
    // Without a result the box keeps its old items, whereas an empty list goes on and clears it.
    if (!entries)
        return;
    box->clear();
    for (const ComboEntry& e : *entries) {
        // Items added without a value field carry no data, so ComboValue answers an empty text for
        // them.
        if (valueField.isEmpty())
            box->addItem(e.text);
        else
            box->addItem(e.text, e.value);
    }
}

QString ComboValue(const QComboBox* box, int index)
{
    // An empty box has the current index -1, which may be passed as it is.
    if (!box || index < 0 || index >= box->count())
        return {};
    return box->itemData(index).toString();
}

bool ListViewHasItem(const QString& text, const QString& subText, const QTreeWidget* view, int mode)
{
    if (!view)
        return false;
    QList<ListItemText> items;
    // Top-level items only; nested ones are not compared.
    for (int i = 0; i < view->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = view->topLevelItem(i);
        ListItemText t;
        t.caption = item->text(0);
        // Column 0 is the caption: texts A, B, C give the caption A and the sub-items B and C.
        for (int c = 1; c < item->columnCount(); ++c)
            t.subItems << item->text(c);
        items << t;
    }
    return ListHasItem(items, text, subText, mode);
}

}  // namespace pelor
