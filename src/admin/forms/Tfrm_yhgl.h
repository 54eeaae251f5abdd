// SPDX-License-Identifier: GPL-3.0-or-later
// The module "用户管理" of 机构和用户: the role tree (page 角色), the organisation of fonds, groups
// and users (page 用户和组) and the hidden function tree (page 功能) beside an icon list of the
// chosen node's children, with adding, properties, deleting, copying roles and moving users by
// drag and drop. The trees are OrgTree's, the writes OrgActions'.
#pragma once

#include "admin/users/OrgActions.h"

#include <QIcon>
#include <QList>
#include <QWidget>

class QAction;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace pelor {

class ModuleHost;
struct Session;

class Tfrm_yhgl : public QWidget {
    Q_OBJECT
public:
    Tfrm_yhgl(Session& session, ModuleHost* host, QWidget* parent = nullptr);
    ~Tfrm_yhgl() override;

    // The drag's data: the list item's tag, understood only by the organisation tree.
    static const QString kUserDragFormat;

    QToolBar* toolBar() const { return acttb1; }
    QAction* action(const char* name) const;
    QMenu* menu(const char* name) const;
    QTabWidget* pages() const { return PageControl1; }
    QTreeWidget* orgTree() const { return TreeView1; }
    QTreeWidget* roleTree() const { return tvrol; }
    QTreeWidget* functionTree() const { return tvgn; }
    QListWidget* list() const { return lv1; }
    QString labelText(const char* name) const;
    bool DragBlocked = false;

    // The handlers, as the widgets call them.
    void TreeView1Change();
    void tvrolChange();
    void tvgnChange();
    void ts1Show();
    void ts2Show();
    void ts3Show();
    void lv1Click();
    void lv1DblClick();
    void act_addgroupExecute();
    void act_adduserExecute();
    void act1Execute();
    void N2Click();          // 属性 of the role popup
    void MenuItem7Click();   // 属性 of the organisation popup
    void MenuItem6Click();   // 删除 of the organisation popup
    void MenuItem13Click();  // 删除 of the role popup
    void N_CopyRoleClick();
    void jscxExecute();
    void actUserSearchExecute();
    void act_exitExecute();
    // Whether a drop of the list's selected user onto node is taken, and the drop.
    bool TreeView1DragOver(const QTreeWidgetItem* node) const;
    void TreeView1DragDrop(QTreeWidgetItem* node);
    // The enabling of the popups' items, as they open.
    void pm2Popup();
    void pm3Popup();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void buildActions();
    void FormShow();
    void FillRoleTreeNodes();
    void updateActions();
    void showNodeHeader(const QTreeWidgetItem* node, const QList<QIcon>& images);
    void fillListWithChildren(const QTreeWidgetItem* node);
    void addListItem(const QString& caption, const QString& tag, int image, int at = -1);
    void refreshListIcons();
    void startUserDrag();
    QListWidgetItem* selectedItem() const;
    bool listFocused() const;
    bool underDefaultRoles(const QTreeWidgetItem* node) const;

    Session& m_s;
    ModuleHost* m_host;
    OrgActions m_actions;
    QList<QIcon> m_orgImages;
    QList<QIcon> m_roleImages;
    const QList<QIcon>* m_listImages = &m_orgImages;
    QWidget* m_focused = nullptr;
    QMenu* m_listPopup = nullptr;
    QListWidgetItem* m_pressItem = nullptr;
    QPoint m_pressAt;

    QToolBar* acttb1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QTreeWidget* tvrol = nullptr;
    QTreeWidget* TreeView1 = nullptr;
    QTreeWidget* tvgn = nullptr;
    QLabel* lbl1 = nullptr;
    QLabel* img1 = nullptr;
    QLabel* lbl2 = nullptr;
    QLabel* lbl3 = nullptr;
    QLabel* lbl4 = nullptr;
    QLabel* lbl5 = nullptr;
    QListWidget* lv1 = nullptr;
    QMenu* pm2 = nullptr;
    QMenu* pm3 = nullptr;
};

// 机构和用户: the workspace docked as the module form with its tool bar in the main tool bar;
// false (nothing left recorded) when it could not be made or docked.
struct ModuleCall;
bool ShowUserManagement(ModuleCall& call);

}  // namespace pelor
