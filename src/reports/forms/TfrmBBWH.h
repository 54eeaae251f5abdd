// SPDX-License-Identifier: GPL-3.0-or-later
// 报表维护: the tree of source tables, the reports of the chosen node, and the actions on them.
#pragma once

#include "reports/maintenance/ReportDesignFlow.h"
#include "reports/maintenance/ReportMaintenance.h"

#include <QStyle>
#include <QWidget>
#include <functional>
#include <memory>

// Declares the report maintenance window, which joins a tree of nodes, a list of reports and their
// actions to the maintenance logic and the design flow. The choose methods set the state that the
// action methods then read, so a node must be chosen before a new report and a report before a
// preview.
class QAction;
class QMenu;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace pelor {

class ModuleHost;

class TfrmBBWH : public QWidget {
    Q_OBJECT
public:
    TfrmBBWH(Session& session, ModuleHost& host, const QString& caption, QWidget* parent = nullptr);
    ~TfrmBBWH() override;

    QToolBar* toolBar() const { return m_bar; }
    QTreeWidget* tree() const { return m_tree; }
    QTreeWidget* list() const { return m_list; }
    QMenu* popup() const { return m_popup; }
    QString caption() const { return m_caption; }
    // The did of the report chosen last, or -1 when there is none.
    qint64 currentReport() const { return m_current; }

    // The designer a design opens (the report designer window unless a test gives its own).
    std::function<std::unique_ptr<ReportDesignerPort>(QWidget* owner)> makeDesigner;

    void chooseNode(QTreeWidgetItem* item);
    void chooseReport(QTreeWidgetItem* item);

    void newReport();
    void deleteReports();
    void editProperties();
    void showDetail();
    void design();
    void preview();
    void applyTemplate();
    void importReport();
    void exit();

private:
    QAction* action(const char* name, const QString& text, QStyle::StandardPixmap icon);
    void addTreeNode(QTreeWidgetItem* parent, const ReportTreeNode& node);
    void reloadList();
    QList<qint64> selectedReports() const;
    void addListItem(const ReportListRow& row);
    void renamed(QTreeWidgetItem* item, int column);
    void setReportActions(bool on);

    Session& m_session;
    ModuleHost& m_host;
    QString m_caption;
    ReportMaintenance m_logic;
    ReportDesignFlow m_flow;
    QTreeWidget* m_tree;
    QTreeWidget* m_list;
    QToolBar* m_bar;
    QMenu* m_popup;
    qint64 m_current = -1;
    // Meaningful only while m_hasNode is true.
    TRptTreeData m_node;
    bool m_hasNode = false;
    // True while the window itself writes list items; renamed then ignores their change signals.
    bool m_filling = false;
};

}  // namespace pelor
