// SPDX-License-Identifier: GPL-3.0-or-later
// What a workspace over chained archive grids is made of beside its rows: the module text it
// sets, the state term of its base limit, the scale of the transfer state (ATTREX) with the hint
// and the colour of each value, the rule that makes a row read-only, the texts of refused
// appends, and whether it only browses. The archived-data workspace has its own; the collection
// workspace, the e-file search and the workbenches bring theirs.
#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace pelor {

// The rights a workspace asks once it is shown and once a type is chosen.
struct WorkspaceRights {
    bool typeEdit = false;          // 档案类型修改权限 of the chosen type
    bool maintain = false;          // -数据维护(增、改)
    bool ownData = false;           // -数据维护(个人数据增、改)
    bool del = false;               // -删除数据
    bool editTransferred = false;   // -可以修改移交以后数据
    bool receive = false;           // -接收、打回
    bool exportData = false;        // -转出数据
    bool importData = false;        // -转入数据
    bool untransferredRows = false; // -录入数据为未移交数据
    bool treeMenu = false;          // 目录树操作
};

// What the read-only rule reads of a row.
struct RowFacts {
    QString attrex;   // the transfer state as text; empty for null
    QString creator;  // trimmed
    QString user;     // the logged-in user's code
};

// One value of the transfer-state scale.
struct StateMark {
    QString value;
    QString hint;         // after "作者:" + creator; empty: no hint for the value
    bool coloured = false;
    unsigned rgb = 0;     // 0xRRGGBB of an unselected row
};

struct WorkspaceProfile {
    QString moduleText;
    // The state part of the base limit, before the fonds.
    QString stateTerm;
    // The kind of workspace the row filters are built for ("0" archived data, "1" collection).
    QString rowFilterBz;
    // What the deletion adds to the base limit (rows it must skip).
    QString deleteTerm;
    QList<StateMark> states;
    QString appendRefused;
    QString parentMissing;
    QString addRefused;
    // The ATTR of the rows its grids make (0 archived, 1 collection).
    int rowAttr = 0;
    // A browsing workspace offers no change of rows whatever the rights.
    bool browseOnly = false;
    // True when the row may not be changed.
    std::function<bool(const WorkspaceRights&, const RowFacts&)> readOnly;

    const StateMark* markOf(const QString& attrex) const;
};

// The archived-data workspace's profile (档案管理).
const WorkspaceProfile& ArchiveProfile();
// Its read-only rule, first match wins.
bool ArchiveRowReadOnly(const WorkspaceRights& r, const RowFacts& row);

}  // namespace pelor
