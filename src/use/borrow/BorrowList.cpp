// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/borrow/BorrowList.h"

namespace pelor {

// Keeps rows and marks as two parallel lists with at least one row, which is blank when the list
// is empty. Emptiness is recognised by the blank serial of a sole row, so append and renumber must
// number real rows. Adding or removing rows rebuilds the marks, all unset, to the new length.
const char* const kBorrowHeaders[7] = {"序号", "档案类型", "文本类型", "档号", "标题", "文本项", "案卷或文件号"};

BorrowList::BorrowList() { clear(); }

bool BorrowList::isEmpty() const { return m_rows.size() == 1 && m_rows.first()[kSerial].isEmpty(); }

void BorrowList::append(BorrowRow row)
{
    // The blank row must go before numbering, or the first record would become number 2.
    if (isEmpty())
        m_rows.clear();
    row[kSerial] = QString::number(m_rows.size() + 1);
    m_rows << row;
    m_marks = QList<bool>(m_rows.size(), false);
}

void BorrowList::setMarked(int i, bool marked)
{
    if (i >= 0 && i < m_marks.size())
        m_marks[i] = marked;
}

int BorrowList::markedCount() const { return int(m_marks.count(true)); }

void BorrowList::clearMarks() { m_marks.fill(false); }

void BorrowList::clear()
{
    m_rows = {BorrowRow{}};
    m_marks = {false};
}

int BorrowList::cancel(int focused)
{
    if (focused < 0 || focused >= m_rows.size())
        return -1;
    if (m_rows.size() == 1) {
        clear();
        return 0;
    }
    if (markedCount() == 0) {
        m_rows.removeAt(focused);
    } else {
        // Runs backwards so that a removal does not shift the indexes still to be tested.
        for (int i = int(m_rows.size()) - 1; i >= 0; --i)
            if (m_marks.at(i))
                m_rows.removeAt(i);
    }
    if (m_rows.isEmpty())
        m_rows = {BorrowRow{}};
    m_marks = QList<bool>(m_rows.size(), false);
    renumber();
    // With focus on 4 and three rows left, the focus becomes 2.
    return qMin(focused, int(m_rows.size()) - 1);
}

void BorrowList::renumber()
{
    if (isEmpty())
        return;
    for (int i = 0; i < m_rows.size(); ++i)
        m_rows[i][kSerial] = QString::number(i + 1);
}

QList<BorrowList::TypeCount> BorrowList::types() const
{
    QList<TypeCount> out;
    if (isEmpty())
        return out;
    for (const BorrowRow& r : m_rows) {
        const int code = r[kTypeCode].toInt();
        auto it = std::find_if(out.begin(), out.end(), [&](const TypeCount& t) { return t.code == code; });
        if (it == out.end())
            out << TypeCount{code, r[kTypeName], 1};
        else
            ++it->rows;
    }
    return out;
}

}  // namespace pelor
