// SPDX-License-Identifier: GPL-3.0-or-later
// The field catalogue of an archive table as the rule windows (archival codes, auto numbers,
// volume forming, archiving numbers) list it, and the shared working of their numbered lists.
#pragma once

#include "core/Lookups.h"

#include <QList>
#include <QString>

namespace pelor {

struct Session;

enum class FieldScope {
    BelowSystem,  // FCATTR below 21
    NotSystem,    // FCATTR other than 21
};

// The fields of F_<table> in catalogue order; false (and nothing added) when the catalogue cannot
// be read or the table is not a plain name.
bool ReadRuleFields(Session& session, const QString& table, FieldScope scope, TArrColInfo& out);

// Moves entry i of a list one place up (delta -1) or down (+1); false when it cannot move.
template <class T>
bool MoveEntry(QList<T>& list, int i, int delta)
{
    const int j = i + delta;
    if (i < 0 || i >= list.size() || j < 0 || j >= list.size())
        return false;
    list.swapItemsAt(i, j);
    return true;
}

}  // namespace pelor
