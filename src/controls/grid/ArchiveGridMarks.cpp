// SPDX-License-Identifier: GPL-3.0-or-later
// The marks of the grid's rows and the operations on them: select all, the mouse's marking, the
// deletes and the read-only question.
#include "ArchiveGrid.h"

#include "controls/grid/ArchiveGridAccess.h"
#include "core/DbRoutines.h"
#include "core/Text.h"

namespace pelor {

GridAccess& ArchiveGrid::Access()
{
    if (!m_access)
        m_access = std::make_unique<ArchiveGridAccess>(*this);
    return *m_access;
}

bool ArchiveGrid::CurrentMarked() const
{
    return m_adq.isOpen() && !m_adq.inserting() && Marks().isMarked(m_adq.currentRow());
}

bool ArchiveGrid::AllMarked() { return m_adq.isOpen() && Marks().allMarked(m_adq.recordCount()); }

bool ArchiveGrid::ForEachMarkedKey(const std::function<bool(GridDataSet::Bookmark)>& step)
{
    return Marks().forEachRow([&](int row) {
        const GridDataSet::Bookmark key = m_adq.keyAt(row);
        return key >= 0 && step(key);
    });
}

bool ArchiveGrid::GoToMarked(int index)
{
    const int row = Marks().rowAt(index);
    if (row < 0 || !m_adq.isOpen())
        return false;
    return m_adq.setRecNo(row + 1);
}

void ArchiveGrid::MarkCurrentOnly()
{
    if (m_adq.isOpen() && m_adq.currentRow() >= 0 && !m_adq.inserting())
        Marks().markOnly(m_adq.currentRow());
}

void ArchiveGrid::SelectAll()
{
    GridDataSet& q = m_adq;
    if (!q.isOpen() || q.isEmpty())
        return;
    // One range: the cost does not grow with the rows. Counting reads the key list once.
    Marks().markAll(q.recordCount());
    // The current row stays; the row-change handling runs once, as after a move back to it.
    if (q.hooks.afterScroll)
        q.hooks.afterScroll();
    if (marksChanged)
        marksChanged();
}

int ArchiveGrid::DeleteSelectedRows()
{
    GridDataSet& q = m_adq;
    if (!q.isOpen() || Marks().isEmpty())
        return 0;
    // In the order of the marks, each row moved up by the rows deleted before it.
    int deleted = 0;
    const std::vector<GridMarks::Range> ranges = Marks().ranges();
    for (const GridMarks::Range& r : ranges) {
        for (int row = r.first; row <= r.last; ++row) {
            if (!q.setRecNo(row - deleted + 1) || !q.deleteRow())
                return deleted;
            ++deleted;
        }
    }
    return deleted;
}

bool ArchiveGrid::DeleteAllRows(std::optional<qlonglong> upToDid)
{
    if (!m_con || !IsPlainIdentifier(TrimLow(m_tbname)))
        return false;
    // Each condition in brackets, as the load has them, and a detail grid only its master's rows.
    QString text = QStringLiteral("DELETE FROM ") + TrimLow(m_tbname) + QStringLiteral(" WHERE 1=1");
    if (!Alimit.isEmpty())
        text += QStringLiteral(" AND (") + Alimit + QLatin1Char(')');
    if (!Awhere.isEmpty())
        text += QStringLiteral(" AND (") + Awhere + QLatin1Char(')');
    QVariantList binds;
    if (ParentGrid)
        restrictToMaster(text, nullptr, binds);
    if (upToDid) {
        text += QStringLiteral(" AND DID<=?");
        binds << *upToDid;
    }
    if (m_con->execCount(text, binds) < 0)
        return false;
    RefreshData();
    return true;
}

bool ArchiveGrid::masterDid(qlonglong* did) const
{
    if (!ParentGrid)
        return false;
    GridDataSet& master = ParentGrid->Adq();
    if (!master.isOpen() || master.isEmpty() || master.inserting())
        return false;
    bool ok = false;
    *did = TrimLow(master.value(QStringLiteral("DID")).toString()).toLongLong(&ok);
    return ok;
}

void ArchiveGrid::restrictToMaster(QString& where, QString* shownWhere, QVariantList& binds) const
{
    qlonglong did = 0;
    if (masterDid(&did)) {
        if (shownWhere)
            *shownWhere = where + QStringLiteral(" AND PID=%1").arg(did);
        where += QStringLiteral(" AND PID=?");
        binds = {did};
    } else {
        where += QStringLiteral(" AND 1=0");
    }
}

bool ArchiveGrid::IsRecordReadOnly()
{
    if (!m_adq.isOpen() || m_adq.isEmpty() || !OnIsReadOnly)
        return false;
    return OnIsReadOnly(*this);
}

bool ArchiveGrid::LeftPress(int row, Qt::KeyboardModifiers mods, bool onIndicator, bool onRows)
{
    if (Ongrdmousedown)
        Ongrdmousedown(*this);
    GridDataSet& q = m_adq;
    if (!q.isOpen())
        return false;
    const Qt::KeyboardModifiers keys = mods & (Qt::ShiftModifier | Qt::ControlModifier);
    const bool several = q.recordCount() > 1;
    if (keys == Qt::ShiftModifier && several) {
        if (MarkedCount() <= 1)
            ShiftAnchor = 0;
        const int anchor = !Marks().isEmpty() && ShiftAnchor != 0 ? ShiftAnchor : q.recNo();
        if (row >= 0)
            q.setRecNo(row + 1);
        const int clicked = q.recNo();
        // An anchor beyond the rows (a shorter reload) ends at the first or last row.
        const int a = std::clamp(anchor, 1, q.recordCount());
        Marks().clear();
        if (clicked > 0)
            Marks().markRange(a - 1, clicked - 1);
        ShiftAnchor = a;
        return false;
    }
    const bool dragging = CanDrag && !Marks().isEmpty() && onRows;
    const GridMarks before = Marks();
    const bool copied = dragging && MarkedCount() > 1;
    if (row >= 0)
        q.setRecNo(row + 1);
    const int current = q.currentRow();
    if (keys == Qt::ControlModifier) {
        if (current >= 0) {
            if (Marks().isMarked(current))
                Marks().unmark(current);
            else
                Marks().mark(current);
        }
        if (several)
            ShiftAnchor = q.recNo();
    } else {
        MarkCurrentOnly();
        if (keys == Qt::NoModifier && several && onIndicator) {
            ShiftAnchor = q.recNo();
            return false;
        }
    }
    if (!dragging || Marks().isEmpty())
        return false;
    // A press on a row of a multi-row mark keeps the mark for the drag.
    if (copied && MarkedCount() == 1 && current >= 0 && before.isMarked(current))
        Marks() = before;
    return true;
}

void ArchiveGrid::RightPress(int row, Qt::KeyboardModifiers mods)
{
    if (Ongrdmousedown)
        Ongrdmousedown(*this);
    GridDataSet& q = m_adq;
    if (!q.isOpen())
        return;
    if (row >= 0)
        q.setRecNo(row + 1);
    if (!CurrentMarked() && q.currentRow() >= 0) {
        if (!mods.testFlag(Qt::ControlModifier))
            Marks().clear();
        Marks().mark(q.currentRow());
    }
}

}  // namespace pelor
