// SPDX-License-Identifier: GPL-3.0-or-later
// 档案鉴定 and 已销毁数据: the batch tree beside three pages of archive data grids, the action tool
// bar and the popup menus. One form with two behaviours; the steps live in AppraisalView.
#pragma once

#include "archive/appraisal/AppraisalView.h"

#include <QHash>
#include <QWidget>
#include <memory>

class QAction;
class QMenu;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace pelor {

class ModuleHost;
class ModuleRegistry;
class TROVGrid;
struct Session;

class Tfrm_DAJD : public QWidget {
    Q_OBJECT
public:
    Tfrm_DAJD(Session& session, AppraisalView::Kind kind, ModuleHost* host, const ModuleRegistry* registry,
              const QString& caption, QWidget* parent = nullptr);
    ~Tfrm_DAJD() override;

    QToolBar* toolBar() const { return m_bar; }
    QTreeWidget* tree() const { return m_tree; }
    QTabWidget* pages() const { return m_pages; }
    TROVGrid* grid(int n) const { return m_grids[n - 1]; }
    QAction* action(const QString& name) const { return m_actions.value(name); }
    AppraisalView& view() { return *m_view; }
    QString caption() const { return m_caption; }

    // The batch tree read again.
    void buildTree();
    // A tree node chosen (type nodes show every batch of their type).
    void chooseNode(QTreeWidgetItem* item);
    // Runs an action by name as its button does.
    void trigger(const QString& name);
    // A grid clicked or entered: it becomes current, and 剪切 and 粘贴 follow it.
    void enterGrid(class ArchiveGrid& grid);

private:
    void buildActions();
    void showPages();
    void renameBatch();
    enum class SearchKind { General, Fuzzy, Combined };
    void search(SearchKind kind);
    void paintState(TROVGrid* grid, class QPainter* painter, const QRect& rect);

    Session& m_session;
    AppraisalView::Kind m_kind;
    ModuleHost* m_host;
    const ModuleRegistry* m_registry;
    QString m_caption;
    QToolBar* m_bar = nullptr;
    QTreeWidget* m_tree = nullptr;
    QTabWidget* m_pages = nullptr;
    QWidget* m_pageWidgets[3] = {};
    TROVGrid* m_grids[5] = {};
    QHash<QString, QAction*> m_actions;
    QMenu* m_treeMenu = nullptr;
    QMenu* m_gridMenu = nullptr;
    std::unique_ptr<AppraisalView> m_view;
};

}  // namespace pelor
