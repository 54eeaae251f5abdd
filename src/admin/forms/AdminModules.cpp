// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/forms/AdminModules.h"

#include "admin/forms/TFrm_ManageLog.h"
#include "admin/forms/Tfrm_DAqx.h"
#include "admin/forms/Tfrm_dbgz.h"
#include "admin/forms/TFrm_ManageRecyle.h"
#include "admin/forms/TfrmSetTime.h"
#include "admin/forms/TfrmUserCommonFunctionSet.h"
#include "admin/forms/Tfrm_yhgl.h"
#include "core/mainwindow/ModuleEntries.h"
#include "core/mainwindow/ModuleRegistry.h"

#include <QPointer>
#include <QToolBar>

namespace pelor {

namespace {

QPointer<TfrmUserCommonFunctionSet> g_userSettings;
QPointer<TfrmSetTime> g_timeSettings;

// One dialog of a kind at a time, freed when it closes.
template <class Dialog, class Make>
bool showOnce(QPointer<Dialog>& open, Make make)
{
    if (open)
        return true;
    try {
        std::unique_ptr<Dialog> dialog(make());
        open = dialog.get();
        dialog->exec();
    } catch (...) {
        return false;
    }
    return true;
}

QWidget* ownerOf(ModuleCall& call) { return qobject_cast<QWidget*>(call.host.WindowObject()); }

}  // namespace

bool ShowUserSettings(Session& session, const InputMethodList* methods, FileChoice* files)
{
    return showOnce(g_userSettings,
                    [&] { return new TfrmUserCommonFunctionSet(session, methods, files, nullptr); });
}

bool ShowLoginTimeSettings(Session& session, QWidget* parent)
{
    return showOnce(g_timeSettings, [&] { return new TfrmSetTime(session, parent); });
}

bool ShowOperationLog(ModuleCall& call, FileChoice* files)
{
    // A failure frees the form and leaves no module recorded.
    TFrm_ManageLog* form = nullptr;
    try {
        form = new TFrm_ManageLog(call.session, &call.host, files);
        if (!call.argument.isEmpty())
            form->setWindowTitle(call.argument);
    } catch (...) {
        delete form;
        return false;
    }
    if (!call.host.DockModule(form, form->toolBar(), {})) {
        delete form;
        return false;
    }
    return true;
}

void RegisterAdminModules(ModuleRegistry& registry)
{
    registry.Register(QStringLiteral("ShowUserManagement"), [](ModuleCall& call) { ShowUserManagement(call); });
    registry.Register(QStringLiteral("ShowOperationLog"), [](ModuleCall& call) { ShowOperationLog(call); });
    registry.Register(QStringLiteral("ShowRecycleBin"), [](ModuleCall& call) { ShowRecycleBin(call); });
    registry.Register(QLatin1String(kRightApprovalEntry), [](ModuleCall& call) { ShowRightApproval(call); });
    const ModuleRegistry* known = &registry;
    registry.Register(QStringLiteral("ShowDataRights"), [known](ModuleCall& call) { ShowDataRights(call, known); });
    registry.Register(QStringLiteral("ShowUserSettings"), [](ModuleCall& call) { ShowUserSettings(call.session); });
    registry.Register(QStringLiteral("ShowLoginTimeSettings"),
                      [](ModuleCall& call) { ShowLoginTimeSettings(call.session, ownerOf(call)); });
}

}  // namespace pelor
