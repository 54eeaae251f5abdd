// SPDX-License-Identifier: GPL-3.0-or-later
#include "PropertyRows.h"

namespace pelor::views {

namespace {

// The field and parameter-library rows keep the chosen name, the other list rows an index.
bool holdsName(const TPropertyRecord& row)
{
    return row.PropId == piFieldName || row.PropId == piParamLib;
}

}  // namespace

// The two name rows ask the owner for their list at each call, so it follows the owner's state;
// without an owner the row's own Choices serve. RowChoiceIndex and CommitRowChoice both use this
// list for name rows, which keeps their indexes in step.
QStringList RowChoices(const TPropertyRecord& row, const TComponentRecord* owner)
{
    if (owner && row.PropId == piFieldName)
        return owner->FieldChoices();
    if (owner && row.PropId == piParamLib)
        return owner->ParamLibChoices();
    return row.Choices;
}

int RowChoiceIndex(const TPropertyRecord& row, const TComponentRecord* owner)
{
    if (!holdsName(row))
        return row.ChoiceIndex;
    const QStringList choices = RowChoices(row, owner);
    // An empty field name stands for the kNoField entry. A parameter library gets no such
    // substitute, and a name missing from the list gives -1.
    const QString value = row.RowText.isEmpty() && row.PropId == piFieldName ? kNoField : row.RowText;
    return int(choices.indexOf(value));
}

QString RowValueText(const TPropertyRecord& row, const TComponentRecord* owner)
{
    switch (row.RowType) {
    case rtChoice:
        if (holdsName(row))
            return row.RowText;
        (void)owner;
        // An index of -1 or past the list shows as empty text.
        return row.ChoiceIndex >= 0 && row.ChoiceIndex < row.Choices.size()
                   ? row.Choices[row.ChoiceIndex]
                   : QString();
    case rtFont: return row.Font.Name;
    // A dialog row may have no DisplayText, so it is tested before the call.
    case rtDialog: return row.DisplayText ? row.DisplayText() : QString();
    default: return row.RowText;
    }
}

bool CommitRowText(TPropertyRecord& row, const QString& edited)
{
    if (row.RowType == rtInteger) {
        bool ok = false;
        // Text that is no whole number, or one too large for an int, counts as 0: " 7 " gives 7,
        // "12a" gives 0.
        int n = edited.trimmed().toInt(&ok);
        if (!ok)
            n = 0;
        const int old = row.RowText.toInt();
        // Rewritten even when the value is the same, so "007" becomes "7" while the result is
        // false. The result tells whether the number changed, not the text.
        row.RowText = QString::number(n);
        return n != old;
    }
    if (row.RowType != rtText || edited == row.RowText)
        return false;
    row.RowText = edited;
    return true;
}

bool CommitRowChoice(TPropertyRecord& row, const TComponentRecord* owner, int index)
{
    if (row.RowType != rtChoice || index < 0)
        return false;
    if (holdsName(row)) {
        const QStringList choices = RowChoices(row, owner);
        // The list may be shorter than the one the index was picked from, so the index is checked
        // against the current one.
        if (index >= choices.size())
            return false;
        QString value = choices[index];
        // Reverses the substitution in RowChoiceIndex: no field is stored as empty text.
        if (value == kNoField && row.PropId == piFieldName)
            value.clear();
        if (value == row.RowText)
            return false;
        // Written as it stands: a changed library is asked about before its options go.
        row.RowText = value;
        return true;
    }
    // Picking the current entry again is no change and returns false, like an index past the end.
    if (index >= row.Choices.size() || index == row.ChoiceIndex)
        return false;
    row.ChoiceIndex = index;
    return true;
}

}  // namespace pelor::views
