// SPDX-License-Identifier: GPL-3.0-or-later
#include "RoleDialogLogic.h"

#include "admin/roles/RoleRightsStore.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/Text.h"

namespace pelor {

namespace {

// Clears a flag when the work that set it ends, however it ends.
struct BusyScope {
    // The flag is set and cleared outright, not counted, so a scope nested on the same flag would
    // clear it while the outer work still runs.
    explicit BusyScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~BusyScope() { m_flag = false; }
    bool& m_flag;
};

}  // namespace

RoleDialogLogic::RoleDialogLogic(Session& session, RoleDialogView& view, const QString& roleMode,
                                 int roleDid)
    : RoleMode(roleMode), RoleDid(roleDid), m_s(session), m_view(view)
{
}

void RoleDialogLogic::FormShow()
{
    BusyScope busy(m_busy);
    bool ok = true;
    const QString name = ReadRoleName(m_s, RoleDid, &ok);
    // A new role's blank name is emptied, so that 确定 waits for one.
    m_view.SetNameText(TrimLow(name).isEmpty() ? QString() : name);
    NameChanged();
    // The message is taken before any further database call. When the name could not be read, the
    // rights are not tried either.
    QString error = ok ? QString() : m_s.db().lastError();
    ok = ok && ReadRoleRights(m_s, RoleDid, m_rights, m_view.ProgressForm(), &error);
    if (!ok) {
        // The flag is set first, so that the second NameChanged turns 确定 off even with a name in
        // the edit, and before the warning is shown.
        m_unread = true;
        NameChanged();
        MsgWarn(m_s.prompter, error);
    }
    m_view.ShowRights(m_rights);
    ClickArmed = true;
}

void RoleDialogLogic::NameChanged()
{
    m_view.EnableOk(!m_unread && !TrimLow(m_view.NameText()).isEmpty());
}

void RoleDialogLogic::FunctionNodeClicked(int node)
{
    if (m_busy)
        return;
    // An unarmed click is swallowed but arms the tree, so the next one toggles.
    if (!ClickArmed) {
        ClickArmed = true;
        return;
    }
    if (node < 0 || node >= m_rights.Functions().size())
        return;
    m_view.ShowFunctionChecks(m_rights, m_rights.ClickFunction(node));
}

void RoleDialogLogic::TypeNodeClicked(int node)
{
    if (m_busy || node < 0 || node >= m_rights.Types().size())
        return;
    m_rights.ToggleType(node);
    m_view.ShowTypeCheck(node, m_rights.Types()[node].checked);
}

void RoleDialogLogic::FondsNodeClicked(int node)
{
    if (m_busy || node < 0 || node >= m_rights.Fonds().size())
        return;
    m_rights.ToggleFonds(node);
    m_view.ShowFondsCheck(node, m_rights.Fonds()[node].checked);
}

bool RoleDialogLogic::save()
{
    QString error;
    bool saved = false;
    {
        // The inner block limits the busy state to the save itself; a failed save leaves RoleSaved
        // false, and the user can try again.
        BusyScope busy(m_busy);
        saved = SaveRoleRights(m_s, RoleDid, m_view.NameText(), m_rights, m_view.ProgressForm(), &error);
    }
    // The message comes after the transaction ended, its rows as they were.
    if (!saved) {
        MsgWarn(m_s.prompter, error);
        return false;
    }
    RoleSaved = true;
    return true;
}

void RoleDialogLogic::cancel()
{
    // Set before the delete and kept even if that fails: the user is warned, but CloseQuery does
    // not ask again.
    RoleSaved = true;
    QString error;
    // Only mode "1" has a row to take back; in mode "2" the existing role stays as it was.
    if (RoleMode == QLatin1String("1") && !DeleteNewRole(m_s, RoleDid, &error))
        MsgWarn(m_s.prompter, error);
}

bool RoleDialogLogic::OkClick()
{
    if (m_busy || m_unread || TrimLow(m_view.NameText()).isEmpty())
        return false;
    return save();
}

void RoleDialogLogic::CancelClick()
{
    if (!m_busy)
        cancel();
}

RoleClose RoleDialogLogic::CloseQuery()
{
    if (m_busy)
        return RoleClose::Stay;
    if (RoleSaved)
        return RoleClose::Cancelled;
    // Tested before the question, since answering it with Yes would save the empty pages over the
    // role's rights.
    if (m_unread) {
        cancel();
        return RoleClose::Cancelled;
    }
    const BoxAnswer answer = m_s.prompter.ask(QStringLiteral("系统提示"),
                                              QStringLiteral("您还未保存新定义的角色，是否进行保存？"),
                                              BoxIcon::Question, BoxButtons::YesNo, BoxAnswer::Yes);
    // A failed save keeps the dialog open with its checks intact.
    if (answer == BoxAnswer::Yes)
        return save() ? RoleClose::Saved : RoleClose::Stay;
    cancel();
    return RoleClose::Cancelled;
}

}  // namespace pelor
