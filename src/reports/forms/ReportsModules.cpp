// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportsModules.h"

#include "core/mainwindow/ModuleRegistry.h"
#include "reports/forms/TfrmBBWH.h"
#include "reports/forms/Tfrm_nb.h"
#include "reports/forms/Tfrm_nb_local.h"
#include "reports/forms/Tfrm_nbnd.h"
#include "reports/forms/Tfrm_workload.h"

#include <QToolBar>
#include <QWidget>

namespace pelor {

// An exception from building or docking the form ends here as false and does not reach the caller.
bool ShowReportMaintenance(Session& session, ModuleHost& host, const QString& caption)
{
    // Declared outside the try so that the handler can reach it. It is still null when the
    // constructor throws, and deleting null does nothing.
    TfrmBBWH* form = nullptr;
    try {
        form = new TfrmBBWH(session, host, caption);
        ModuleDockOptions options;
        options.copyActionImages = true;
        // When the host refuses the form, this function still owns it and must delete it; after a
        // successful docking it must not.
        if (!host.DockModule(form, form->toolBar(), options)) {
            delete form;
            return false;
        }
    } catch (...) {
        delete form;
        return false;
    }
    return true;
}

void RegisterReportsModules(ModuleRegistry& registry)
{
    // The call's argument becomes the form's caption. The bool result is dropped, so a failed
    // docking goes unreported here.
    registry.Register(QStringLiteral("ShowReportMaintenance"),
                      [](ModuleCall& call) { ShowReportMaintenance(call.session, call.host, call.argument); });
    // The cast gives null when the host's window object is not a widget, so the import can be
    // asked to run without a parent.
    registry.Register(QStringLiteral("ReadStandardAnnualReport"), [](ModuleCall& call) {
        ReadStandardAnnualReport(call.session, qobject_cast<QWidget*>(call.host.WindowObject()));
    });
    registry.Register(QStringLiteral("ShowWorkload"), [](ModuleCall& call) { ShowWorkload(call); });
    registry.Register(QStringLiteral("ShowCustomAnnualReport"), [](ModuleCall& call) { ShowCustomAnnualReport(call); });
    registry.Register(QStringLiteral("ShowNationalAnnualReport"),
                      [](ModuleCall& call) { ShowNationalAnnualReport(call.session, call.host); });
}

}  // namespace pelor
