// SPDX-License-Identifier: GPL-3.0-or-later
#include "TPropertyGrid.h"

#include "views/PropertyRows.h"
#include "views/forms/DesignPainter.h"

#include <QComboBox>
#include <QFontDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolButton>

namespace pelor::views {

namespace {

// Every cell framed in grey on the button face; the current row's value cell white with a black
// top line and a white bottom line, its text left to the editor except on font and dialog rows.
class GridCells : public QStyledItemDelegate {
public:
    // The grid is also the delegate's parent, so m_grid stays valid for as long as the delegate
    // lives.
    explicit GridCells(TPropertyGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect r = option.rect;
        const bool current = index.row() == m_grid->currentRow() && index.column() == 1;
        p->fillRect(r, current ? QColor(Qt::white) : m_grid->palette().color(QPalette::Button));
        p->setPen(Qt::gray);
        // QPainter outlines a rectangle one pixel beyond its width and height, so both are cut by
        // one: an 18-pixel row is framed from 0 to 17 and does not paint into the next cell.
        p->drawRect(r.adjusted(0, 0, -1, -1));
        if (current) {
            p->setPen(Qt::black);
            p->drawLine(r.topLeft(), r.topRight());
            p->setPen(Qt::white);
            p->drawLine(r.bottomLeft(), r.bottomRight());
        }
        const TPropertyRecord* row = m_grid->RowRecord(index.row());
        // On font and dialog rows the editor is a small button on a transparent holder, so their
        // text has to be painted here even while the row is current.
        const bool underEditor = current && row && row->RowType != rtFont && row->RowType != rtDialog;
        if (underEditor)
            return;
        p->setPen(Qt::black);
        p->drawText(r.adjusted(3, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                    index.data(Qt::DisplayRole).toString());
    }

private:
    TPropertyGrid* m_grid;
};

}  // namespace

TPropertyGrid::TPropertyGrid(QWidget* parent) : QTableWidget(parent)
{
    setObjectName(QStringLiteral("PropertyGrid"));
    setColumnCount(2);
    horizontalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(20);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(18);
    // Qt's own item editing stays off because placeEditor lays its own widgets over the value
    // cells.
    setEditTriggers(NoEditTriggers);
    setSelectionMode(NoSelection);
    setShowGrid(false);
    setItemDelegate(new GridCells(this));
    // Without tracking, moves arrive only while a button is held, and viewportEvent could not show
    // the split cursor over the divider.
    viewport()->setMouseTracking(true);
    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int, int) { currentRowChanged(row); });
}

// Gives null for a row outside the list, -1 (no editor placed) included, so callers use the result
// as their range check.
TPropertyRecord* TPropertyGrid::RowRecord(int row) const
{
    return row >= 0 && row < int(m_rows.size()) ? m_rows[size_t(row)] : nullptr;
}

// Text still in the edit is dropped here, so a caller that wants it stored calls CommitEditor
// first. The editor is removed while its row still exists; the records are only forgotten, not
// deleted.
void TPropertyGrid::Clear()
{
    hideEditor();
    m_rows.clear();
    m_owner = nullptr;
    m_filling = true;
    setRowCount(0);
    m_filling = false;
}

// The grid keeps bare pointers, so the records and their owner must live until the next Clear or
// ShowRows.
void TPropertyGrid::ShowRows(const std::vector<TPropertyRecord*>& rows, TComponentRecord* owner)
{
    Clear();
    m_filling = true;
    m_rows = rows;
    m_owner = owner;
    setRowCount(int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        setItem(i, 0, new QTableWidgetItem(rows[size_t(i)]->RowCaption));
        setItem(i, 1, new QTableWidgetItem(RowValueText(*rows[size_t(i)], owner)));
    }
    m_filling = false;
    if (!rows.empty()) {
        // With m_filling off again, the current-cell signal places the editor by way of
        // currentRowChanged. The check below covers the case where the signal did not do so.
        setCurrentCell(0, 1);
        if (m_editorRow != 0)
            placeEditor(0);
    }
}

void TPropertyGrid::refreshRow(int row)
{
    if (TPropertyRecord* r = RowRecord(row); r && item(row, 1))
        item(row, 1)->setText(RowValueText(*r, m_owner));
}

void TPropertyGrid::currentRowChanged(int row)
{
    // Moving between the two columns of one row keeps its editor and the text being typed.
    if (m_filling || row == m_editorRow)
        return;
    // CommitEditor needs m_editorRow and m_edit of the row being left, and hideEditor resets both,
    // so the order cannot be swapped.
    CommitEditor();
    hideEditor();
    placeEditor(row);
}

// Only text and integer rows have m_edit. List, font and dialog rows store their value at the
// moment it is chosen, so for them this returns at once.
void TPropertyGrid::CommitEditor()
{
    TPropertyRecord* r = RowRecord(m_editorRow);
    if (!r || !m_edit)
        return;
    if (CommitRowText(*r, m_edit->text())) {
        refreshRow(m_editorRow);
        // The callback gets the record's PropId, not the row's position in the grid.
        if (Changed)
            Changed(r->PropId);
    }
}

// The table deletes the removed cell widget, and the dots button goes with its holder. The
// pointers must be nulled with them, or resizeEvent and CommitEditor would reach a dead widget.
void TPropertyGrid::hideEditor()
{
    if (m_editorRow >= 0 && m_editorRow < rowCount())
        removeCellWidget(m_editorRow, 1);
    m_editor = nullptr;
    m_edit = nullptr;
    m_list = nullptr;
    m_dots = nullptr;
    m_editorRow = -1;
}

void TPropertyGrid::placeEditor(int row)
{
    TPropertyRecord* r = RowRecord(row);
    if (!r)
        return;
    m_editorRow = row;
    const int id = r->PropId;
    switch (r->RowType) {
    case rtText:
    case rtInteger: {
        m_edit = new QLineEdit(r->RowText);
        m_edit->setObjectName(QStringLiteral("InplaceEdit"));
        m_edit->setFrame(false);
        QFont f = m_edit->font();
        f.setPointSize(9);
        m_edit->setFont(f);
        m_edit->setContentsMargins(2, 2, 2, 2);
        m_editor = m_edit;
        break;
    }
    case rtChoice: {
        m_list = new QComboBox;
        m_list->setObjectName(QStringLiteral("InplaceList"));
        QFont f = m_list->font();
        f.setPointSize(8);
        m_list->setFont(f);
        m_list->addItems(RowChoices(*r, m_owner));
        // The index is set before the connection, and activated fires only on the user's choice,
        // so filling the list reports no change.
        m_list->setCurrentIndex(RowChoiceIndex(*r, m_owner));
        // A chosen entry is reported at once.
        connect(m_list, &QComboBox::activated, this, [this, row, id](int index) {
            TPropertyRecord* rec = RowRecord(row);
            if (rec && CommitRowChoice(*rec, m_owner, index)) {
                refreshRow(row);
                if (Changed)
                    Changed(id);
            }
        });
        m_editor = m_list;
        break;
    }
    case rtFont:
    case rtDialog: {
        auto* holder = new QWidget;
        m_dots = new QToolButton(holder);
        m_dots->setObjectName(QStringLiteral("DotsButton"));
        m_dots->setText(QStringLiteral("..."));
        const int h = rowHeight(row);
        // In a value column 120 wide and a row 18 high the button sits at x 103, y 1 and measures
        // 16 by 16, which leaves the cell's one-pixel frame visible.
        m_dots->setGeometry(columnWidth(1) - 17, 1, 16, h - 2);
        connect(m_dots, &QToolButton::clicked, this, [this] { dotsClicked(); });
        holder->setAttribute(Qt::WA_TranslucentBackground);
        m_editor = holder;
        break;
    }
    // A row of another type gets no editor; -1 makes later commits and hides pass it by.
    default: m_editorRow = -1; return;
    }
    setCellWidget(row, 1, m_editor);
    if (m_edit)
        m_edit->setFocus();
}

void TPropertyGrid::dotsClicked()
{
    TPropertyRecord* r = RowRecord(m_editorRow);
    if (!r)
        return;
    // The row is read before a dialog runs its own event loop, so the refresh goes to the row
    // whose button was clicked.
    const int row = m_editorRow;
    bool changed = false;
    if (r->RowType == rtFont) {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, ToQFont(r->Font), this);
        if (ok) {
            TViewFont f = r->Font;
            f.Name = chosen.family();
            // A font sized in pixels has a point size of -1; the record then keeps its old size.
            if (chosen.pointSize() > 0)
                f.setSize(chosen.pointSize());
            f.Style = (chosen.bold() ? fsBold : 0) | (chosen.italic() ? fsItalic : 0)
                      | (chosen.underline() ? fsUnderline : 0) | (chosen.strikeOut() ? fsStrikeOut : 0);
            // Confirming the dialog without altering the font is not reported as a change.
            changed = !(f == r->Font);
            r->Font = f;
        }
    } else if (r->EditValue) {
        changed = r->EditValue();
    }
    if (changed) {
        refreshRow(row);
        if (Changed)
            Changed(r->PropId);
    }
}

void TPropertyGrid::setFirstColumn(int width)
{
    const int client = viewport()->width();
    // Both columns stay usable: in a client width of 200 a drag to 190 gives 179 and leaves 21 for
    // the values. The inner max keeps the upper bound from falling below 20 in a narrow grid,
    // which std::clamp does not allow.
    width = std::clamp(width, 20, std::max(20, client - 21));
    setColumnWidth(0, width);
    setColumnWidth(1, std::max(0, client - width));
}

void TPropertyGrid::resizeEvent(QResizeEvent* e)
{
    QTableWidget::resizeEvent(e);
    // The value column fills what the caption column leaves.
    setColumnWidth(1, std::max(0, viewport()->width() - columnWidth(0)));
    // The button has a fixed position inside its holder, so it has to be moved along with the
    // right edge of the column.
    if (m_dots)
        m_dots->move(columnWidth(1) - 17, 1);
}

void TPropertyGrid::paintEvent(QPaintEvent* e)
{
    QTableWidget::paintEvent(e);
    // The divider follows the mouse as a silver line until the button is released.
    if (m_dragging) {
        QPainter p(viewport());
        p.setPen(QColor(192, 192, 192));
        p.drawLine(m_dividerAt, 0, m_dividerAt, viewport()->height());
    }
}

bool TPropertyGrid::viewportEvent(QEvent* e)
{
    auto* me = dynamic_cast<QMouseEvent*>(e);
    if (!me)
        return QTableWidget::viewportEvent(e);
    const int x = int(me->position().x());
    // The grip reaches five pixels to either side: with a caption column of 80, x from 75 to 85
    // counts.
    const bool nearDivider = std::abs(x - columnWidth(0)) <= 5;
    switch (e->type()) {
    case QEvent::MouseMove:
        if (m_dragging) {
            m_dividerAt = x;
            viewport()->update();
            return true;
        }
        viewport()->setCursor(nearDivider ? Qt::SplitHCursor : Qt::ArrowCursor);
        break;
    case QEvent::MouseButtonPress:
        if (me->button() == Qt::LeftButton && nearDivider) {
            // The press is consumed, so starting a drag does not change the current row or commit
            // its text.
            m_dragging = true;
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_dragging) {
            m_dragging = false;
            // The columns are resized only now; during the drag just the line moved. The mouse may
            // have left the grid by then, and setFirstColumn clamps such an x.
            setFirstColumn(x);
            viewport()->update();
            return true;
        }
        break;
    default: break;
    }
    return QTableWidget::viewportEvent(e);
}

}  // namespace pelor::views
