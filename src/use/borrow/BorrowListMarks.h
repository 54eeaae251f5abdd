// SPDX-License-Identifier: GPL-3.0-or-later
// How a release of the left mouse button over the borrow list marks its rows.
#pragma once

namespace pelor {

class BorrowList;

// The rows first..last are selected (first == last: a single row). A single row is marked when
// none is; with Ctrl alone it toggles (when the list has more than one row); without Ctrl the
// marks are cleared first unless the row is marked, and then it is marked. A range marks exactly
// its rows.
void MarkByMouse(BorrowList& list, int first, int last, bool ctrlOnly);

}  // namespace pelor
