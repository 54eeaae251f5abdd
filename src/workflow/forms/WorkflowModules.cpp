// SPDX-License-Identifier: GPL-3.0-or-later
#include "workflow/forms/WorkflowModules.h"

#include "core/mainwindow/ModuleRegistry.h"
#include "core/forms/TActionToolBar.h"
#include "workflow/forms/TFlowForm.h"

namespace pelor {

bool ShowFlowDesigner(ModuleCall& call)
{
    TFlowForm* form = nullptr;
    try {
        form = new TFlowForm(call.session, &call.host);
        if (!call.argument.isEmpty())
            form->setWindowTitle(call.argument);
        if (!call.host.DockModule(form, form->ActionToolBar1(), {}))
            delete form;
    } catch (...) {
        // Docking records the form first: a throw after that must not leave it recorded.
        if (form && call.host.CurrentModule() == form)
            call.host.FreeCurrentModule();
        else
            delete form;
    }
    return true;
}

void RegisterWorkflowModules(ModuleRegistry& registry)
{
    registry.Register(QStringLiteral("ShowFlowDesigner"), [](ModuleCall& call) { ShowFlowDesigner(call); });
}

}  // namespace pelor
