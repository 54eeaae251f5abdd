// SPDX-License-Identifier: GPL-3.0-or-later
// The trees and lists that settings windows and pickers of several modules show: document
// libraries, archive types with their levels, the business overview, the user columns of a
// table, field correspondences, stored sort and publication fields and departments; and the
// saving of an archive type's grouping and sort fields from a list. The fillers build plain node
// and item lists; the forms put them into their widgets (core/forms/TreeWidgetFill.h). None shows
// a message but the two saves' "nothing chosen" boxes; a failing statement stops a filler and
// leaves what it had added.
#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <variant>

namespace pelor {

struct Session;

// The values of the first ten columns of the row a node came from (fewer when the row had fewer,
// the rest empty).
struct TCommanRecord {
    QStringList values{};  // always ten texts
};

// The data of the library and business nodes. Nodes of document libraries carry only the caption
// and the table.
struct TSFWRec {
    QString Caption{};
    QString TableName{};
    int GLMS = 0;    // the management mode of the archive type
    int Code = 0;    // the archive-type code
    int HasVol = 0;  // 1 when the type has volumes
};

struct TreeNode {
    QString caption{};
    std::variant<std::monostate, TCommanRecord, TSFWRec> data{};
    QList<TreeNode> children{};
    bool expanded = false;
    int imageIndex = 0;
    int selectedIndex = 1;
    // The rows the node stands for, as a condition (the log and recycle-bin trees); empty for
    // nodes that select nothing themselves.
    QString condition{};
};
using TreeNodes = QList<TreeNode>;

// One row of a report-style list view: the caption and the texts of the further columns.
struct ListItem {
    QString caption{};
    QStringList subItems{};
};
using ListItems = QList<ListItem>;

// One node per row of Sql appended to Nodes, captioned by the trimmed CaptionField value and
// carrying the row as a TCommanRecord. With a ChildSql each node's children come from ChildSql
// completed by the node's KeyField value (ChildSql ends with the comparison the value completes,
// "… WHERE PID="; the value is bound) and " ORDER BY DID", recursively; a key met again below
// itself is not followed, so a cycle ends. False when a statement failed (the filling stopped).
bool FillTreeFromSql(Session& session, TreeNodes& nodes, const QString& sql, const QVariantList& binds,
                     const QString& childSql, const QString& captionField, const QString& keyField);

// The document libraries (W_WJKGL rows of TBLTYPE 0) with their sub-libraries (the rows whose
// TBLTYPE is the library's DID).
bool FillFileLibraryTree(Session& session, TreeNodes& nodes);

// The departments: with a GroupDid the fonds' top groups when the user may see all departments,
// else the user's own group, each with its sub-groups; without one a node per fonds (all fonds
// when Fonds is empty) with its groups.
bool FillDepartmentTree(Session& session, TreeNodes& nodes, const QString& fonds,
                        const QString& groupDid);

// Nodes under Parent for the rows of Sql: Kind 0 document libraries (table W_QT<DID>), Kind 1 the
// levels of an archive type (项目库, 案卷库, 文件库 as the type has them).
bool AddLibraryNodes(Session& session, TreeNodes& parent, int kind, const QString& sql,
                     const QVariantList& binds = {});

// The tree "档案业务列表": 文件, 档案, 编研, 销毁 and 借阅.
bool FillBusinessTree(Session& session, TreeNodes& nodes);

// One root RootCaption, expanded, with one child per user column (FCATTR below 21) of the field
// catalogue FieldTable, captioned by its Chinese name. False when the catalogue cannot be read (the
// nodes are untouched then); the nodes are replaced otherwise.
bool FillFieldTree(Session& session, const QString& fieldTable, const QString& rootCaption,
                   TreeNodes& nodes);

// The field lists of the correspondence settings. Modes 0 to 2 list the user columns of Table
// (0 caption the Chinese name; 1 an empty caption and the Chinese name as second column; 2 an
// empty caption and the Chinese name as first column); Mode 3 the rows of a correspondence table
// (source and target names); Mode 4 labels the items already there with the rules of
// S_DAWJKZDDY-like Table from SrcTable to DstTable. Modes 0 to 3 clear the list first. Always true.
bool FillFieldMapList(Session& session, ListItems& items, const QString& table,
                      const QString& srcTable, const QString& dstTable, int mode);

// The stored settings of Table: Kind 1 the web publication fields, 0 the system sort fields, 2 the
// borrowing-list sort fields. False when the statement fails or for another Kind.
bool FillFieldSettingList(Session& session, ListItems& items, const QString& table, int kind);

// Replace the grouping fields (D_FZZD<code>, from the first column of each item) or the sort
// fields (D_PXZD<code>, the caption names the item, its first column the field, its second the
// direction) of archive type Code, as one transaction: on any failure nothing changes and the
// answer is false. An empty list shows "请选择分组字段！" / "请选择排序！" and changes nothing.
bool SaveGroupFields(Session& session, const QString& code, const ListItems& items);
bool SaveSortFields(Session& session, const QString& code, const ListItems& items);

}  // namespace pelor

Q_DECLARE_METATYPE(pelor::TCommanRecord)
Q_DECLARE_METATYPE(pelor::TSFWRec)
