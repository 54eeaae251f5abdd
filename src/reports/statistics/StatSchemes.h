// SPDX-License-Identifier: GPL-3.0-or-later
// Statistics schemes: one table, the fields to group by (each with a sort direction) and the
// fields to aggregate (each with an aggregate), kept in S_TJPROJECT and shared by every user.
// A row holds NAME, TABLENAME ("caption#table") and ITEMS: the group items
// "(caption#FIELD$sort%image)" followed by the statistic items "[caption#FIELD$aggregate%image]".
// This is the wizard's logic: the rows, the trees it offers, and the pieces of the grouped
// SELECT a scheme gives. None shows a message but the store's failure boxes.
#pragma once

#include "core/TreeFillers.h"

#include <QList>
#include <QString>
#include <optional>

namespace pelor {

struct Session;

// One entry of a scheme's group list (mode a sort: 升序, 降序) or statistic list (mode an
// aggregate: 求和, 计数, 求平均值, 求最大值, 求最小值). Image 2 marks an integer field.
struct SchemeItem {
    QString caption;
    QString field;
    QString mode;
    int image = 3;
};

struct StatScheme {
    QString tableCaption;
    QString table;
    QList<SchemeItem> groups;
    QList<SchemeItem> stats;
};

// The entry text of a list row: TABLENAME followed directly by ITEMS.
QString SchemeTableText(const StatScheme& scheme);  // "caption#table"
QString SchemeItemsText(const StatScheme& scheme);
// Splits an entry text (TABLENAME + ITEMS) into a scheme; items without their four parts are
// passed over.
StatScheme ParseSchemeEntry(const QString& entry);

// The description shown under the memo's first two lines.
QStringList SchemeDescription(const StatScheme& scheme);

// The six results handed to the data statistics module.
struct SchemeStatement {
    QString table;
    QString title;
    QString select;
    QString condition;
    QString group;
    QString order;
};

// Composes the grouped SELECT of a scheme with the condition (without WHERE). The table and
// every field are checked against the catalogue before they enter the text; captions enter as
// quoted aliases. Nothing when a name is not catalogued; badCaption then names the item (the
// table caption for the table).
std::optional<SchemeStatement> ComposeSchemeStatement(Session& session, const StatScheme& scheme,
                                                      const QString& condition, QString* badCaption = nullptr);

// One stored scheme as the list shows it.
struct StoredScheme {
    QString name;
    QString entry;  // TABLENAME + ITEMS
};

// Every S_TJPROJECT row in table order; false when the table cannot be read.
bool ReadStatSchemes(Session& session, QList<StoredScheme>& out);

// Stores a new scheme under the smallest free name 新建统计方案<n>, in a transaction that
// serialises the naming between clients. The name given, or nothing after "新建统计方案出错"
// (also for ITEMS longer than the column allows).
std::optional<QString> InsertStatScheme(Session& session, const StatScheme& scheme);
// Writes the table and items of the scheme named name; "修改统计方案出错" on failure.
bool UpdateStatScheme(Session& session, const QString& name, const StatScheme& scheme);
// Renames oldName to newName unless another row has that name, which is told with
// "无法重命名，指定的方案与现有方案重复，请指定另一方案名"; false then or on failure.
bool RenameStatScheme(Session& session, const QString& oldName, const QString& newName);
bool DeleteStatScheme(Session& session, const QString& name);

// The tree of tables a scheme can count: archive types (with their 案卷级 and 文件级 levels when
// they have volumes), 专题库 with the topic libraries, 借阅库, 登录库, 日志库 and the document
// libraries. A node's table is in its TSFWRec; nodes with children cannot be chosen.
bool FillStatTableTree(Session& session, TreeNodes& nodes);
// The table caption stored for a node's text: every "(" and ")" becomes a blank.
QString SchemeTableCaption(const QString& nodeText);

// The fields a scheme over the table may use (FCATTR other than 21): caption, field, image 2
// for integer fields.
bool ReadSchemeFields(Session& session, const QString& table, QList<SchemeItem>& out);

// The aggregates an item of the image may take.
QStringList AggregatesFor(int image);

}  // namespace pelor
