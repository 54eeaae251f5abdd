// SPDX-License-Identifier: GPL-3.0-or-later
// The statements of the catalogue tree's menu commands: the kind codes handed to the node form,
// deleting a node with its record lists, moving a node among its siblings, and the properties'
// counts and rename.
#pragma once

#include "controls/catalogue/CatalogueNodes.h"

#include <QString>
#include <functional>
#include <optional>

namespace pelor {

class Database;

// The kind code and table name of "添加子节点" for the selected node (none: top level). lookup
// gives the top table of an archive type (empty when it has none).
struct ChildKind {
    QString kindCode;
    QString tableName;
};
ChildKind AddChildKind(const std::optional<TreeRec>& selected, const std::function<QString(int)>& lookup);

// The kind code of "编辑节点" for kinds 0 to 3; empty for any other kind.
QString EditKindCode(int kind);

// The details of the update event, by kind: "添加新的分类节点" …, "编辑分类节点" … (empty for a fonds
// node), "删除分类节点" … (empty for a fonds node).
QString AddDetail(int kind);
QString EditDetail(int kind);
QString DeleteDetail(int kind);

// Deletes node did, with its record lists when it is a data node, in one transaction.
bool DeleteCatalogueNode(Database& db, int did, bool dataNode);

// Moves node did in front of its previous sibling (up) or behind its next one, by swapping their
// order keys after every node without one got 100000 + DID. The neighbour's DID, 0 when there
// is none (nothing changes), -1 when a statement failed ("移动出错！").
int MoveCatalogueNode(Database& db, int did, bool up);

// The properties of a node.
struct NodeCounts {
    int project = 0;
    int volume = 0;
    int file = 0;
};
// The counts of the levels flagged, each "Select count(DID) …" of the type's table limited by
// where when it is not blank; 0 for a level not counted or a statement that failed.
NodeCounts CountNodeRecords(Database& db, const LevelFlags& flags, int libCode, const QString& where);
// QZMC of the fonds when exactly one row names it; empty otherwise.
QString FondsNameOf(Database& db, const QString& qzh);
// BZ of the node's row; empty when there is none.
QString NodeRemarkOf(Database& db, int did);
// Stores the name exactly as typed.
bool RenameCatalogueNode(Database& db, int did, const QString& name);
// What a count field shows: the count and " 条" when any of the three is non-zero, else empty.
QString CountText(int count, const NodeCounts& all);

}  // namespace pelor
