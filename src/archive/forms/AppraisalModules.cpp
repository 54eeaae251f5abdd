// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/forms/AppraisalModules.h"

#include "archive/appraisal/WorkspaceCopy.h"
#include "archive/forms/TFrm_JDMM.h"
#include "archive/forms/Tfrm_DAJD.h"
#include "core/mainwindow/ModuleRegistry.h"

#include <QToolBar>

namespace pelor {

namespace {

// Opens two kinds of window from one form class, told apart by the kind passed in, and docks them
// in the host of the call. RegisterAppraisalModules ties one registry key to each kind, and
// RunCopyToAppraisal gives the copy routine a callback that asks for the batch name in a modal
// dialog.
void showAppraisal(ModuleCall& call, const ModuleRegistry* registry, AppraisalView::Kind kind)
{
    Tfrm_DAJD* form = nullptr;
    try {
        form = new Tfrm_DAJD(call.session, kind, &call.host, registry, call.argument);
        ModuleDockOptions options;
        options.copyActionImages = true;
        if (!call.host.DockModule(form, form->toolBar(), options))
            delete form;
    } catch (...) {
        // Once the form is the host's current module, the host frees it. Until then it belongs
        // here, or is null when its constructor threw, and deleting null does nothing.
        if (form && call.host.CurrentModule() == form)
            call.host.FreeCurrentModule();
        else
            delete form;
    }
}

}  // namespace

void RegisterAppraisalModules(ModuleRegistry& registry)
{
    // The entries keep the registry by address, so it must stay in place as long as one can run.
    const ModuleRegistry* known = &registry;
    registry.Register(QStringLiteral("ShowAppraisal"),
                      [known](ModuleCall& call) { showAppraisal(call, known, AppraisalView::Kind::Appraisal); });
    registry.Register(QStringLiteral("ShowDestroyedData"),
                      [known](ModuleCall& call) { showAppraisal(call, known, AppraisalView::Kind::Destroyed); });
}

void RunCopyToAppraisal(Session& session, ArchiveWorkspace& workspace, const QString& nodeText, QWidget* parent)
{
    // exec() blocks until the dialog closes; its result is not examined, so the copy receives
    // whatever name() then holds.
    CopyFromWorkspace(session, workspace, nodeText, [parent](const QString& proposed) {
        TFrm_JDMM dialog(proposed, parent);
        dialog.exec();
        return dialog.name();
    });
}

}  // namespace pelor
