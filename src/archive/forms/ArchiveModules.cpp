// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/forms/ArchiveModules.h"

#include "archive/forms/Tfrm_DAGL.h"

#include <QToolBar>
#include "core/mainwindow/ModuleRegistry.h"

namespace pelor {

// Creates the management form and docks it in the host of the call, reporting success as a bool,
// while RegisterArchiveModules makes the same function reachable by key and drops that result.
bool ShowArchiveManagement(ModuleCall& call, const ModuleRegistry* registry, FileChoice* files)
{
    Tfrm_DAGL* form = nullptr;
    try {
        form = new Tfrm_DAGL(call.session, &call.host, registry, call.argument, files);
        ModuleDockOptions options;
        options.copyActionImages = true;
        // A form the host refused is still owned here, so it is deleted before returning.
        if (!call.host.DockModule(form, form->toolBar(), options)) {
            delete form;
            return false;
        }
    } catch (...) {
        // A failure while showing leaves no module recorded.
        if (form && call.host.CurrentModule() == form)
            call.host.FreeCurrentModule();
        else
            delete form;
        return false;
    }
    return true;
}

void RegisterArchiveModules(ModuleRegistry& registry)
{
    // Captured by address: the registry must outlive every call made through the entry.
    const ModuleRegistry* known = &registry;
    registry.Register(QStringLiteral("ShowArchiveManagement"),
                      [known](ModuleCall& call) { ShowArchiveManagement(call, known); });
}

}  // namespace pelor
