// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of FLOWDEF as the workspace lists and writes them, and the nodes of its tree. Every
// value is bound. Numbering a flow and adding a fonds default flow run inside one transaction
// under the flow table's work lock, so two clients never take one SORTID nor make two default
// flows; every text is checked against the column lengths before anything is written.
#pragma once

#include "workflow/flows/FlowPublic.h"

#include <QList>
#include <QString>
#include <optional>

namespace pelor {

class Database;

// A node of the workspace's tree: level 0 a fonds, 1 an archive type, 2 a table kind (案卷 or
// 文件) carrying what it stands for.
struct FlowNode {
    QString text;
    int level = 0;
    std::optional<TArchivesData> data;
    int image = 0;
    int selectedImage = 1;
    QList<FlowNode> children;
};

// A line of the flow list.
struct FlowItem {
    QString code;
    QString name;
    QString filterText;  // FILTERCHNSQL
    TFlowData data;      // the key only
};

// The fonds number a fonds node's text names: after the leading "{" up to the first "}".
QString FondsOfNodeText(const QString& text);
// The code and name of a fonds default flow.
QString DefaultFlowCode(const QString& qzh);
QString DefaultFlowName(const QString& qzh);
// The archive table of a table-kind node (D_FILE3).
QString NodeTableName(const TArchivesData& data);

// The flows a node lists: a fonds node its default flow, a table-kind node its flows in SORTID
// order, a type node none. False when the statement failed (the list is empty then).
bool SelectFlows(Database& db, const FlowNode& node, QList<FlowItem>& items);

// Whether the values fit FLOWDEF's columns (fields and values in the same order).
bool FitsFlowDef(const QStringList& fields, const QVariantList& values);

enum class FlowWrite { Written, Unchanged, Failed };

// A new flow of a table-kind node, numbered after the largest SORTID of the whole table.
FlowWrite InsertFlow(Database& db, const TArchivesData& node, const QString& key, const QString& code,
                     const QString& name);
// Writes the columns of the code and the name that differ from the stored row.
FlowWrite RenameFlow(Database& db, const QString& key, const QString& code, const QString& name);
// The fonds default flow; Unchanged when one with its code is there already.
FlowWrite AddDefaultFlow(Database& db, const QString& qzh);
// The flow with its steps and approvers, all or nothing.
FlowWrite DeleteFlow(Database& db, const QString& key);
// Stores the filter and its reading; with both null the filter is cleared.
FlowWrite StoreFlowFilter(Database& db, const QString& key, const QVariant& sql, const QVariant& reading);

}  // namespace pelor
