// SPDX-License-Identifier: GPL-3.0-or-later
// The default view of a table, built from its field catalogue: a column of labels, a column of
// controls beside it, dealt into several columns when it is taller than the screen.
#pragma once

#include "views/ViewDocument.h"

namespace pelor::views {

// Builds the default view of the session's current library into the document, or, with none,
// into a document of its own that is then stored (unless a view was stored meanwhile) and
// freed. ScreenHeight is the height of the screen in pixels. False when the catalogue cannot be
// read (reported; nothing is built) or storing failed; a kind outside 1 to 6 raises.
bool AutoCreateView(ViewContext& ctx, ViewDocument* doc, int screenHeight);

struct UserField;
// The label of a field at the left edge: 8 pixels per GBK byte of its name plus 10 wide.
std::unique_ptr<TComponentRecord> FieldLabel(TViewRecord& view, const QString& chName, int top);
// The control of a field, 100 wide: a date/time picker (type 11), a memo (type 16), with
// codeCombos a combo box on the parameter library of the same name for 密级 and 保管期限, else
// an edit. A classification number (FLH) of a file or volume view opens the picker on a double
// click.
std::unique_ptr<TComponentRecord> FieldControl(TViewRecord& view, const UserField& f, int libType,
                                               int left, int top, bool codeCombos);

// True when the table of the library has a stored view; false also when the query fails.
bool HasStoredView(ViewContext& ctx, const QString& code, int kind);

}  // namespace pelor::views
