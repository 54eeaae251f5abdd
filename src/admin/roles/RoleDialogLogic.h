// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the role dialog "角色信息": the role's name, its function tree and its two scope
// pages, the click rules, saving, cancelling and the question on closing. The dialog implements
// the view; the progress of building and saving is stepped through it.
#pragma once

#include "admin/roles/RoleRights.h"

#include <QString>

namespace pelor {

class Progress;
struct Session;

class RoleDialogView {
public:
    virtual ~RoleDialogView() = default;
    virtual QString NameText() const = 0;
    virtual void SetNameText(const QString& text) = 0;
    // 确定.
    virtual void EnableOk(bool enabled) = 0;
    // Puts the three pages whole, with their checks; the function tree expanded.
    virtual void ShowRights(const RoleRights& rights) = 0;
    // The function nodes whose check changed, and those to select.
    virtual void ShowFunctionChecks(const RoleRights& rights, const FunctionClick& click) = 0;
    virtual void ShowTypeCheck(int node, bool checked) = 0;
    virtual void ShowFondsCheck(int node, bool checked) = 0;
    // The progress form "处理数据".
    virtual Progress& ProgressForm() = 0;
};

// What closing the dialog comes to.
enum class RoleClose { Stay, Saved, Cancelled };

class RoleDialogLogic {
public:
    // RoleMode "1": the role row was made just before the dialog shows; "2": an existing role.
    RoleDialogLogic(Session& session, RoleDialogView& view, const QString& roleMode, int roleDid);

    const QString RoleMode;
    const int RoleDid;
    // Set once the dialog saved or cancelled.
    bool RoleSaved = false;
    // Whether a click on the function tree toggles: not before the tree is built, and never the
    // click that expands or collapses a node. Qt reports no item click for the branch arrow,
    // and the tree does not expand on a double click, so that click never arrives here.
    bool ClickArmed = false;

    void FormShow();
    // The name edit changed.
    void NameChanged();
    void FunctionNodeClicked(int node);
    void TypeNodeClicked(int node);
    void FondsNodeClicked(int node);

    // 确定: true when the role was saved and the dialog closes with OK. A role whose rights
    // could not be read is never saved.
    bool OkClick();
    // 取消: the dialog closes with Cancel.
    void CancelClick();
    // The window is being closed otherwise: while nothing was saved or cancelled the user is
    // asked whether to save (not when the rights could not be read: that closes as 取消).
    RoleClose CloseQuery();

    const RoleRights& Rights() const { return m_rights; }

private:
    bool save();
    void cancel();

    Session& m_s;
    RoleDialogView& m_view;
    RoleRights m_rights;
    // Building or saving: the progress form lets clicks through meanwhile, which wait.
    bool m_busy = false;
    // The role's rights could not be read: saving the empty pages would wipe them.
    bool m_unread = false;
};

}  // namespace pelor
