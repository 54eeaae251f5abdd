// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the property window's rows, apart from any widget: the text a row shows, the
// entries of a list row, and committing an edited value (true when the value changed, which
// the window then reports).
#pragma once

#include "views/ViewModel.h"

namespace pelor::views {

// The value column's text: the chosen entry of a list row, the font's name, a dialog row's
// own text.
QString RowValueText(const TPropertyRecord& row, const TComponentRecord* owner);
// The entries of a list row: the bindable names of the field row, the parameter libraries,
// else the row's own choices.
QStringList RowChoices(const TPropertyRecord& row, const TComponentRecord* owner);
// The index of the row's value among its entries (-1 for none).
int RowChoiceIndex(const TPropertyRecord& row, const TComponentRecord* owner);

// Text rows store the edited text; integer rows its number (text that is not a whole number
// counts as 0).
bool CommitRowText(TPropertyRecord& row, const QString& edited);
// List rows store the entry at the index.
bool CommitRowChoice(TPropertyRecord& row, const TComponentRecord* owner, int index);

}  // namespace pelor::views
