// SPDX-License-Identifier: GPL-3.0-or-later
// "专题库管理", behind 编研库管理: the topic tree with its pop-up menu (add a library or a class,
// delete, edit, expand and collapse), and the chosen library's field definitions with 添加字段,
// 插入字段, 删除字段 and 创建库.
#pragma once

#include "use/topics/TopicCatalogue.h"

#include <QWidget>

class QAction;
class QMenu;
class QStatusBar;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace pelor {

class ModuleHost;
class TFD;

class TFrmZtkgl : public QWidget {
    Q_OBJECT
public:
    TFrmZtkgl(Session& session, ModuleHost* host, QWidget* parent = nullptr);

    QToolBar* toolBar() const { return m_bar; }
    QTreeWidget* tree() const { return m_tree; }
    TFD* definition() const { return m_fd; }
    QMenu* popupMenu() const { return m_menu; }
    QStatusBar* statusBar() const { return m_status; }
    QAction* action(const char* name) const;
    QString panelText(int panel) const;

    void FillTree();
    void ChooseNode(QTreeWidgetItem* item);
    // The pop-up menu's entries for the node under the mouse (null: none).
    void PreparePopup(QTreeWidgetItem* item);
    void AddLibrary();
    void AddClass();
    void Remove();
    void Modify();
    void CreateLibrary();
    void Exit();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setDefinitionActions(bool on);
    std::optional<TopicNode> chosenLibrary() const;

    Session& m_s;
    ModuleHost* m_host;
    QToolBar* m_bar;
    QTreeWidget* m_tree;
    TFD* m_fd;
    QMenu* m_menu;
    QStatusBar* m_status;
    bool m_shown = false;
};

}  // namespace pelor
