// SPDX-License-Identifier: GPL-3.0-or-later
// The grid's answers to keys, focus changes, the double click and a row drag: the saves they
// trigger, the rows they append, the classification they fill and the marks they move.
#include "ArchiveGrid.h"

namespace pelor {

namespace {

// The saves of keys and focus changes ignore errors: the post-error handler has shown the
// database's message and the row stays in edit.
bool saveIfModified(GridDataSet& q, bool withInsert)
{
    // A row with nothing to save counts as success, so callers may go on. With withInsert false, a
    // new row still being filled in is left open and also reports true.
    if (!q.isOpen() || !q.modified() || (!withInsert && q.inserting()))
        return true;
    return q.post();
}

}  // namespace

bool ArchiveGrid::SavePending(bool withInsert) { return saveIfModified(m_adq, withInsert); }

// Returns what the caller still has to act on: 0 when the key is used up here, kDropPickList to
// open the pick list, otherwise the key itself, which Ctrl+A has turned into Insert.
int ArchiveGrid::KeyDown(int key, Qt::KeyboardModifiers mods, bool pickList)
{
    GridDataSet& q = m_adq;
    // Other modifier bits, such as the keypad's, are masked off so that the comparisons are exact:
    // Ctrl+S saves, Ctrl+Shift+S does not.
    const Qt::KeyboardModifiers keys = mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (keys == Qt::ControlModifier) {
        if (key == Qt::Key_A) {
            key = Qt::Key_Insert;
        } else if (key == Qt::Key_S) {
            SavePending(true);
            return 0;
        }
    }
    const bool onLast = q.isOpen() && !q.inserting() && q.recNo() == q.recordCount();
    if (key == Qt::Key_Down && onLast && keys == Qt::ShiftModifier)
        return 0;
    if (key == Qt::Key_Down && pickList && !ActualReadOnly)
        return kDropPickList;
    const bool atEnd = q.isOpen() && (onLast || q.inserting());
    // Insert saves and then appends, while Down on the last row or on a new row only saves and is
    // swallowed.
    if (!ActualReadOnly && (key == Qt::Key_Insert || (key == Qt::Key_Down && atEnd))) {
        if (key == Qt::Key_Insert) {
            // A failed save appends nothing.
            if (SavePending(true) && CanAppend && q.isOpen())
                q.append();
        } else {
            SavePending(true);
        }
        return 0;
    }
    // The result of the save is not looked at here: the key is returned even when the row could
    // not be posted.
    if (key == Qt::Key_Up)
        SavePending(true);
    return key;
}

void ArchiveGrid::KeyHandled(int key)
{
    // Enter saves changes to an existing row only; a new row stays open for its remaining fields.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        SavePending(false);
}

void ArchiveGrid::FocusGained(bool fromOwnEditor, const QList<ArchiveGrid*>& formGrids)
{
    if (FocusGuard)
        return;
    // A save can move the focus and bring control back here. The flag turns such a nested call
    // away, and the local object lowers it on every way out.
    FocusGuard = true;
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{FocusGuard};
    if (!fromOwnEditor) {
        for (ArchiveGrid* g : formGrids) {
            if (g == this || !g->Adq().isOpen() || !g->Adq().modified())
                continue;
            // Another grid's row that cannot be posted loses its changes, new rows included, so no
            // other grid keeps a pending edit.
            if (!g->Adq().post())
                g->Adq().cancel();
        }
    } else {
        SavePending(false);
    }
}

void ArchiveGrid::DoExit() { SavePending(false); }

bool ArchiveGrid::DblClick(int column, const std::function<bool(QString& name, QString& code)>& pick)
{
    GridDataSet& q = m_adq;
    if (!q.isOpen() || column < 0 || column >= q.columnCount()
        || q.columnName(column) != QStringLiteral("分类号") || ActualReadOnly || !pick)
        return false;
    QString name, code;
    // The chosen code alone decides what follows: an empty one or "%" means no classification was
    // picked.
    pick(name, code);
    if (code.isEmpty() || code == QStringLiteral("%"))
        return false;
    // An empty grid has no row to edit, so one is appended first, which also runs the insert
    // steps.
    if (q.isEmpty() && !q.inserting()) {
        if (!q.append())
            return false;
    } else {
        q.edit();
    }
    const QString nameColumn = GetChName(QStringLiteral("FLNAME"));
    if (!nameColumn.isEmpty() && q.hasColumn(nameColumn))
        q.setValue(nameColumn, name);
    q.setValue(QStringLiteral("分类号"), code);
    return true;
}

void ArchiveGrid::DragEnter()
{
    GridDataSet& q = m_adq;
    if (!RowDragging || !q.isOpen() || q.isEmpty())
        return;
    // DragLeave returns to this row. Starting the clock here makes the first scroll at an edge
    // wait a full interval.
    DragStartMark = q.bookmark();
    m_lastScrollMs = m_session.clock.now().toMSecsSinceEpoch();
}

int ArchiveGrid::DragMove(int gridRow, int currentGridRow, int lastGridRow)
{
    AutoScrolling = false;
    GridDataSet& q = m_adq;
    if (!RowDragging || !q.isOpen() || q.isEmpty())
        return 0;
    // Row 0 scrolls up, a negative row scrolls down, and so does the last row once it is the
    // current one.
    const bool edge = gridRow <= 0 || (gridRow == lastGridRow && gridRow == currentGridRow);
    if (edge) {
        const int step = gridRow == 0 ? -1 : 1;
        ScrollStep(step);
        AutoScrolling = true;
        return step;
    }
    // The detail grid does not follow the rows the drag passes.
    hookScroll(false);
    // Moves by the distance between the two rows: from row 3 to row 5 is a step of 2.
    q.moveBy(gridRow - currentGridRow);
    MarkCurrentOnly();
    hookScroll(true);
    if (marksChanged)
        marksChanged();
    return 0;
}

void ArchiveGrid::DragLeave()
{
    AutoScrolling = false;
    GridDataSet& q = m_adq;
    if (!RowDragging || !q.isOpen() || q.isEmpty())
        return;
    hookScroll(false);
    // The drop row must be noted before the cursor goes back to the row the drag began on.
    DropMark = q.bookmark();
    q.gotoBookmark(DragStartMark);
    MarkCurrentOnly();
    hookScroll(true);
    RowDragging = false;
    if (marksChanged)
        marksChanged();
}

bool ArchiveGrid::ScrollStep(int step)
{
    GridDataSet& q = m_adq;
    const qint64 now = m_session.clock.now().toMSecsSinceEpoch();
    // Drag moves arrive far more often than rows should scroll, so calls within the interval do
    // nothing.
    if (!q.isOpen() || now - m_lastScrollMs <= kScrollIntervalMs)
        return false;
    m_lastScrollMs = now;
    hookScroll(false);
    q.disableControls();
    q.moveBy(step);
    MarkCurrentOnly();
    q.enableControls();
    hookScroll(true);
    if (marksChanged)
        marksChanged();
    return true;
}

}  // namespace pelor
