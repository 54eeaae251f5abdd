// SPDX-License-Identifier: GPL-3.0-or-later
// The report maintenance's logic: the tree of source tables, the reports kept for a node in
// S_REPORT, and creating, deleting, renaming, describing reports and applying a template's layout.
#pragma once

#include "core/Session.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace pelor {

// What a tree node carries: its source table, report type and code ("nil" where it has none).
struct TRptTreeData {
    QString table = QStringLiteral("nil");
    QString type = QStringLiteral("nil");
    QString code = QStringLiteral("nil");
    // A node whose table and type are both "nil" only groups others.
    bool grouping() const;
};

struct ReportTreeNode {
    QString text;
    TRptTreeData data;
    QList<ReportTreeNode> children;
};

struct ReportListRow {
    qint64 did = 0;
    QString name;
    QString remark;
    QString created;  // the creation date as the client writes dates
    int image = 3;    // 2 for templates
};

// The texts the module shows.
namespace reportmsg {
inline QString Caption() { return QStringLiteral("详细信息"); }
inline QString NotFound() { return QStringLiteral("查找不到该报表！"); }
}  // namespace reportmsg

class ReportMaintenance {
public:
    explicit ReportMaintenance(const Session& session) : m_session(session) {}

    // The root 报表维护 with its nine level-1 nodes.
    ReportTreeNode BuildTree();
    // The live reports of a node by name; empty for a grouping node.
    QList<ReportListRow> Reports(const TRptTreeData& node);

    // 新建 on the node with the name and description the dialog gave: the new row, or nothing
    // after the message (a grouping node) or a failure.
    std::optional<ReportListRow> NewReport(const TRptTreeData& node, const QString& name,
                                           const QString& remark);
    // 删除 of the selected reports, all or none: false after "查找不到该报表！" when one is gone.
    bool Delete(const QList<qint64>& dids);
    // Rename in place: false after the message when any report has the name or the row is gone.
    bool Rename(qint64 did, const QString& name);
    // 修改属性: the new name and description.
    bool SetProperties(qint64 did, const QString& name, const QString& remark);
    // 详细信息: the five lines; empty after "查找不到该报表！".
    QString Detail(qint64 did);
    void ShowDetail(qint64 did);

    // The live templates offered by 套用模板.
    QList<ReportListRow> Templates();
    // Copies the template's layout into the report (the field list and statement stay).
    bool ApplyTemplate(qint64 did, qint64 templateDid);

    const Session& session() const { return m_session; }
    // The date as the list and the detail box show it.
    static QString DateText(const QVariant& v);

private:
    void info(const QString& caption, const QString& text);

    Session m_session;
};

}  // namespace pelor
