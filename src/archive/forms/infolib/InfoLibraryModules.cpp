// SPDX-License-Identifier: GPL-3.0-or-later
#include "InfoLibraryModules.h"

#include "archive/forms/infolib/TFrmZhgl.h"
#include "archive/forms/infolib/TFrm_xxkgl.h"
#include "core/mainwindow/ModuleRegistry.h"

#include <QToolBar>

namespace pelor {

// Registers two handlers that create a form for the calling session and offer it, with its
// toolbar, to the host for docking. The form is made without a parent, so when DockModule()
// returns false the handler has to delete it itself.
void RegisterInfoLibraryModules(ModuleRegistry& registry)
{
    registry.Register(QStringLiteral("ShowInfoLibraryManager"), [](ModuleCall& call) {
        auto* form = new infolib::TFrm_xxkgl(call.session, &call.host, call.argument);
        ModuleDockOptions options;
        options.copyActionImages = true;
        if (!call.host.DockModule(form, form->toolBar(), options))
            delete form;
    });
    registry.Register(QStringLiteral("ShowInfoLibraries"), [](ModuleCall& call) {
        auto* form = new infolib::TFrmZhgl(call.session, &call.host);
        if (!call.host.DockModule(form, form->toolBar(), {}))
            delete form;
    });
}

}  // namespace pelor
