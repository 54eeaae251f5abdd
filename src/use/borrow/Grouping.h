// SPDX-License-Identifier: GPL-3.0-or-later
// The grouping values of the registration's tree and the grouping fields behind them
// (S_BORROWMLS, per table in DID order, each with its level in BZONE). A level or grouping node
// gets its children when it is expanded: one DISTINCT over the next level's field of the whole
// table, and each child is marked expandable when a level follows. Field names enter the
// statements only after F_<table> names them; values enter the grid's condition as literals.
#pragma once

#include "use/borrow/BorrowList.h"
#include "use/borrow/RegistrationTree.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace pelor {

struct Session;

// A grouping field of a table.
struct GroupingField {
    QString field;
    int level = 0;  // BZONE
};

// The first grouping field of the table (after = 0), or the field whose BZONE is after + 1.
// None when there is none, when the field is not one of the table's catalogued columns, or on
// an error (*ok false then).
std::optional<GroupingField> NextGroupingField(Session& session, const QString& table, int after, bool* ok = nullptr);

// The tables (upper case) that have grouping fields.
QSet<QString> GroupedTables(Session& session);

// A node to add under an expanded node.
struct GroupingChild {
    QString caption;
    TJYRec node;
    bool expandable = false;  // a next grouping level exists
};

// The children of a level node (kind 1 or 2) or a grouping node (kind 3): one per distinct value
// (trimmed; empty values make none) of the next level's field over the whole table. Empty when
// no level follows; *ok false on an error.
QList<GroupingChild> GroupingChildren(Session& session, const TJYRec& parent, bool* ok = nullptr);

// 保存 of the grouping-field dialog: the table's rows are replaced by one row per Chinese field
// name (in list order, BZONE its position from 1, PXFS "ASC" for 升序, "DESC" for 降序) in one
// transaction, numbered by the allocator. The rows written; -1 when anything failed (nothing
// changed then).
struct GroupingEntry {
    QString chName;
    QString order;  // 升序 or 降序
};
int SaveGroupingFields(Session& session, const QString& table, const QList<GroupingEntry>& entries);

// The root "档案类型列表" of the grouping-field dialog's tree: none when no fonds is set up (or on
// an error); otherwise whether it may be expanded (the super user with live archive types, or a
// user holding an archive-type right).
std::optional<bool> GroupingTreeRoot(Session& session);
// The archive types under that root: every live type for the super user, else those the user's
// roles hold a right on; in DID order.
QList<BorrowType> GroupingTreeTypes(Session& session);

}  // namespace pelor
