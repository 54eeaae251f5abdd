// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/borrow/BorrowListMarks.h"

#include "use/borrow/BorrowList.h"

#include <algorithm>

namespace pelor {

// Translates a selected span of rows into marks, using the existing marks and Ctrl to decide what
// a single row does.
void MarkByMouse(BorrowList& list, int first, int last, bool ctrlOnly)
{
    // An upward selection arrives reversed; the bounds test and the loop below need ascending
    // order.
    if (first > last)
        std::swap(first, last);
    if (first < 0 || last >= list.rowCount())
        return;
    if (first != last) {
        list.clearMarks();
        for (int r = first; r <= last; ++r)
            list.setMarked(r, true);
        return;
    }
    const int r = first;
    if (list.markedCount() == 0) {
        list.setMarked(r, true);
    } else if (ctrlOnly) {
        if (list.rowCount() > 1)
            list.setMarked(r, !list.isMarked(r));
    } else {
        if (!list.isMarked(r))
            list.clearMarks();
        list.setMarked(r, true);
    }
}

}  // namespace pelor
