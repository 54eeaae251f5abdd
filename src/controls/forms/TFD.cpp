// SPDX-License-Identifier: GPL-3.0-or-later
#include "TFD.h"

#include "controls/fielddef/FieldTypes.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace pelor {

namespace {

// Paints the current cell of a read-only column hatched, so the user sees it takes no input.
class HatchDelegate : public QStyledItemDelegate {
public:
    // The grid owns this delegate as its parent, so the m_grid pointer stays valid for as long as
    // the delegate is used.
    HatchDelegate(TFD* grid) : QStyledItemDelegate(grid), m_grid(grid) {}
    // Draws the normal cell first and the hatch over it. The current cell is taken from the logic
    // and not from the view's selection. The logic counts rows from 1 while the model counts from
    // 0, so index row 0 is compared with Row() 1; columns have the same number in both.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(p, option, index);
        FieldDefGrid& g = m_grid->logic();
        const int row = index.row() + 1;
        if (index.column() != g.Col() || row != g.Row() || !g.IsCellReadOnly(g.Col(), row))
            return;
        p->save();
        p->fillRect(option.rect, QBrush(option.palette.color(QPalette::Button), Qt::BDiagPattern));
        p->restore();
    }

private:
    TFD* m_grid;
};

// Keypad keys carry KeypadModifier, so Enter on the number pad counts as plain too. Shift, Ctrl or
// Alt makes a key not plain.
bool plain(const QKeyEvent* k) { return k->modifiers() == Qt::NoModifier || k->modifiers() == Qt::KeypadModifier; }

}  // namespace

// The editors are children of the panel and not of the viewport, which is why placeEditor has to
// map the cell's position into the panel's coordinates.
TFD::TFD(const Session& session, QWidget* panel)
    : QTableView(panel), m_logic(session), m_combo(new TMyCombo(panel)), m_edit(new TMyEdit(panel))
{
    setObjectName(QStringLiteral("TFD"));
    m_combo->setObjectName(QStringLiteral("TMyCombo"));
    m_edit->setObjectName(QStringLiteral("TMyEdit"));
    setModel(&m_logic.model());
    setItemDelegate(new HatchDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // The view never opens an editor of its own; editing goes through openEditor, ToggleFlag and
    // the two controls made here.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::ClickFocus);  // no tab stop
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setSectionsMovable(true);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    const TColParams& cols = m_logic.columns();
    for (int c = 0; c < cols.count(); ++c) {
        const int w = cols.width(c);
        // A negative width in the column table means a hidden column. The model must already be
        // set here, because the widths apply to existing header sections.
        if (w < 0)
            setColumnHidden(c, true);
        else
            setColumnWidth(c, w);
    }
    m_combo->setFrame(false);
    m_combo->addItems(FieldTypeNames());
    m_combo->setCurrentIndex(0);
    m_combo->hide();
    m_edit->setFrame(false);
    m_edit->hide();
    // The grid filters its own events as well, so handleKey sees Tab before Qt turns it into a
    // focus change.
    installEventFilter(this);
    m_combo->installEventFilter(this);
    m_edit->installEventFilter(this);
    // The activated signal comes only from a choice by the user. When openEditor sets the text
    // from code, TypeComboChange is not called.
    connect(m_combo, &QComboBox::activated, this,
            [this](int i) { m_logic.TypeComboChange(m_logic.Row(), m_combo->itemText(i)); });
    connect(verticalHeader(), &QHeaderView::sectionMoved, this, &TFD::rowDragged);
    // From here on the logic can call closeEditor, openEditor and commitEditor, so both editors
    // must exist and be hidden by now.
    m_logic.setEditorHost(this);
    syncCurrent();
}

TFD::~TFD()
{
    // Detached first, so that the logic cannot call back into a grid whose editors are being
    // deleted.
    m_logic.setEditorHost(nullptr);
    // The editors belong to the panel but live only as long as the grid.
    delete m_combo;
    delete m_edit;
}

void TFD::ClearRows()
{
    m_logic.ClearRows();
    syncCurrent();
}

void TFD::LoadDefinition()
{
    m_logic.LoadDefinition();
    syncCurrent();
}

bool TFD::SaveDefinition()
{
    // The current cell is synced whether or not saving succeeded, and the result is handed on
    // unchanged.
    const bool ok = m_logic.SaveDefinition();
    syncCurrent();
    return ok;
}

// Moves the view's current cell to the one the logic holds. The flag stops currentChanged from
// sending that move back to the logic as if the user had clicked. Logic row 3 becomes model row 2.
void TFD::syncCurrent()
{
    m_syncing = true;
    setCurrentIndex(model()->index(m_logic.Row() - 1, m_logic.Col()));
    m_syncing = false;
    viewport()->update();
}

void TFD::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // The whole viewport is repainted before the guard below, so the hatch leaves the old cell and
    // appears on the new one during a sync too.
    viewport()->update();
    if (m_syncing || !current.isValid())
        return;
    // A click in one of the fixed columns selects the first column after them in the same row.
    const int col = qMax<int>(current.column(), kFdFixedCols);
    m_logic.SelectCell(col, current.row() + 1);
}

// Writes to the logic's current cell, so it must run while Col() and Row() still name the cell
// being edited. With no active editor it does nothing.
void TFD::commitEditor()
{
    if (m_active == m_combo)
        m_logic.CommitEditorText(m_logic.Col(), m_logic.Row(), m_combo->currentText());
    else if (m_active == m_edit)
        m_logic.CommitEditorText(m_logic.Col(), m_logic.Row(), m_edit->text());
}

void TFD::closeEditor()
{
    if (!m_active)
        return;
    commitEditor();
    // The pointer is cleared before hiding, so the editor no longer counts as open. Focus is read
    // before hide() because a hidden widget loses it; the grid takes it over only if the editor
    // had it.
    QWidget* e = m_active;
    m_active = nullptr;
    const bool hadFocus = e->hasFocus();
    e->hide();
    if (hadFocus)
        setFocus();
}

// Opens the control that fits the logic's current cell and fills it from there. It neither commits
// nor hides an editor that is already open, so closeEditor has to run first.
void TFD::openEditor()
{
    syncCurrent();
    const int col = m_logic.Col();
    const int row = m_logic.Row();
    switch (m_logic.EditorKindAt(col, row)) {
    case FdEditorKind::None:
        m_active = nullptr;
        setFocus();
        return;
    case FdEditorKind::Combo:
        m_combo->setCurrentText(m_logic.OpenTypeEditor(row));
        m_active = m_combo;
        break;
    case FdEditorKind::Edit:
        m_edit->setText(m_logic.model().cell(col, row));
        m_active = m_edit;
        break;
    }
    placeEditor();
}

// Puts the active editor over its cell, and runs again after each scroll and resize. While the
// cell is out of sight m_active stays set, so the editor comes back with its text once the cell is
// visible again.
void TFD::placeEditor()
{
    if (!m_active)
        return;
    const QRect cell = visualRect(model()->index(m_logic.Row() - 1, m_logic.Col()));
    // A cell that is only partly visible counts as out of sight, since the editor, a child of the
    // panel, would otherwise stick out over the grid's edge.
    if (cell.isEmpty() || !viewport()->rect().contains(cell)) {
        // Scrolled out of sight: what was typed is kept, and the grid takes the keys.
        commitEditor();
        const bool hadFocus = m_active->hasFocus();
        m_active->hide();
        if (hadFocus)
            setFocus();
        return;
    }
    QWidget* owner = m_active->parentWidget();
    const QPoint at = viewport()->mapTo(owner, cell.topLeft() + QPoint(1, 1));
    // One pixel is left free on each side so the cell's border stays visible: a cell of 80 by 20
    // gets an editor of 78 by 18.
    m_active->setGeometry(QRect(at, QSize(cell.width() - 2, cell.height() - 2)));
    m_active->raise();
    m_active->show();
    m_active->setFocus();
    if (m_active == m_edit)
        m_edit->selectAll();
}

void TFD::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    placeEditor();
}

void TFD::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    placeEditor();
}

void TFD::beep()
{
    ++m_beeps;
    QApplication::beep();
}

// Returns true when the key is used up. On false the key goes on to the widget it was meant for,
// so the edit moves its cursor, the list changes its choice, or the grid moves its current cell.
bool TFD::handleKey(QObject* source, QKeyEvent* k)
{
    const int key = k->key();
    if (key == Qt::Key_Tab && plain(k)) {
        m_logic.MoveNext();
        return true;
    }
    if (key == Qt::Key_Backtab && k->modifiers() == Qt::ShiftModifier) {
        m_logic.MovePrev();
        return true;
    }
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
        return true;  // kept from moving the focus
    if (!plain(k))
        return false;
    const bool fromEdit = source == m_edit;
    const bool fromCombo = source == m_combo;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_logic.MoveNext();
        return true;
    case Qt::Key_Left:
        // In the edit, Left and Right leave the cell only at the end of the text and with nothing
        // selected. As placeEditor selects all, the first Right in "abc" just drops the selection
        // and the second one moves on. An empty edit is left at once.
        if (fromCombo || (fromEdit && m_edit->cursorPosition() == 0 && !m_edit->hasSelectedText())) {
            m_logic.MoveLeft();
            return true;
        }
        return false;
    case Qt::Key_Right:
        if (fromCombo
            || (fromEdit && m_edit->cursorPosition() == m_edit->text().size()
                && !m_edit->hasSelectedText())) {
            m_logic.MoveRight();
            return true;
        }
        return false;
    case Qt::Key_Up:
        // Up and Down change cells only from the edit; in the type list they step through the
        // types.
        if (fromEdit) {
            m_logic.MoveUp();
            return true;
        }
        return false;
    case Qt::Key_Down:
        if (fromEdit) {
            m_logic.MoveDown();
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool TFD::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress
        && (watched == this || watched == m_combo || watched == m_edit))
        return handleKey(watched, static_cast<QKeyEvent*>(event)) || QTableView::eventFilter(watched, event);
    return QTableView::eventFilter(watched, event);
}

void TFD::keyPressEvent(QKeyEvent* event)
{
    // Space reaches this point because handleKey leaves it alone. It toggles only in columns of
    // type "*".
    if (event->key() == Qt::Key_Space && plain(event)
        && m_logic.columns().GetColType(m_logic.Col()) == QLatin1String("*")) {
        m_logic.ToggleFlag(m_logic.Col(), m_logic.Row());
        return;
    }
    QTableView::keyPressEvent(event);
}

void TFD::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    // A double click below the last row gives an invalid index and toggles nothing.
    const QModelIndex i = indexAt(event->position().toPoint());
    if (i.isValid() && m_logic.columns().GetColType(i.column()) == QLatin1String("*"))
        m_logic.ToggleFlag(i.column(), i.row() + 1);
}

void TFD::rowDragged(int, int oldVisual, int newVisual)
{
    // The view's own order stays the model's order: the row moves in the model instead.
    QHeaderView* h = verticalHeader();
    const QSignalBlocker block(h);
    // Moves the header section back, with signals blocked so that this slot is not entered again.
    // Dragging the first row to third place arrives as 0 and 2: the section returns to 0 and the
    // logic moves row 1 to row 3. Visual positions therefore keep matching model rows.
    h->moveSection(newVisual, oldVisual);
    m_logic.MoveDefinitionRow(oldVisual + 1, newVisual + 1);
    syncCurrent();
}

}  // namespace pelor
