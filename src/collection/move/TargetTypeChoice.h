// SPDX-License-Identifier: GPL-3.0-or-later
// What the target-type dialog (选择档案类型) lists: the live archive types, and the fonds in use
// with their groups as a tree, each node carrying its group record (department path and fonds).
#pragma once

#include <QList>
#include <QString>

namespace pelor {

struct Session;

struct TargetType {
    QString code, name;
};

// One node of the group tree. A fonds node has no DID and an empty department path.
struct tGroupRecord {
    int did = 0, pid = 0;
    QString name, departmentPath, fondsCode, fondsName;
};

struct GroupNode {
    tGroupRecord record;
    bool isFonds = false;
    bool hasChildren = false;
    QList<GroupNode> children;
};

// "SELECT CODE,CHNAME FROM S_DALX WHERE STATUS=0"; empty on failure.
QList<TargetType> LoadTargetTypes(Session& session);
// The fonds of ISDEF 0 (one node each, also without groups), their top groups and the
// sub-groups under them, recursively.
QList<GroupNode> LoadGroupTree(Session& session);

// The labels of the dialog: "从   " + the node's text, "转出  " n "  条数据到：".
QString MoveSourceText(const QString& nodeText);
QString MoveCountText(int rows);

}  // namespace pelor
