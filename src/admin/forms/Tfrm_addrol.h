// SPDX-License-Identifier: GPL-3.0-or-later
// The role dialog "角色信息": the role's name, the function tree "角色功能权限", the archive types
// of "查看所有部门数据范围" and the fonds of "全宗范围". The rules are RoleDialogLogic's.
#pragma once

#include "admin/roles/RoleDialogLogic.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace pelor {

class Tf_process;

class Tfrm_addrol : public QDialog, public RoleDialogView {
    Q_OBJECT
public:
    Tfrm_addrol(Session& session, const QString& roleMode, int roleDid, QWidget* parent = nullptr);
    ~Tfrm_addrol() override;

    RoleDialogLogic& logic() { return m_logic; }

    QString NameText() const override;
    void SetNameText(const QString& text) override;
    void EnableOk(bool enabled) override;
    void ShowRights(const RoleRights& rights) override;
    void ShowFunctionChecks(const RoleRights& rights, const FunctionClick& click) override;
    void ShowTypeCheck(int node, bool checked) override;
    void ShowFondsCheck(int node, bool checked) override;
    Progress& ProgressForm() override;

    // Closing by the window's button or Escape asks the logic first.
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void build();

    RoleDialogLogic m_logic;
    bool m_shown = false;
    QLineEdit* edtName = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QTreeWidget* tvFunctions = nullptr;
    QTreeWidget* tvTypes = nullptr;
    QTreeWidget* tvFonds = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
    Tf_process* m_process = nullptr;
    // The function tree's items by node.
    QList<QTreeWidgetItem*> m_functionItems;
};

// The dialog over a role row made just before (RoleMode "1") or an existing role ("2"), shown
// modally; true when the role was saved.
bool ShowAddRole(Session& session, int roleDid, QWidget* parent = nullptr);
bool ShowEditRole(Session& session, int roleDid, QWidget* parent = nullptr);

}  // namespace pelor
