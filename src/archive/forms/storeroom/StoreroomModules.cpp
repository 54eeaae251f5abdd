// SPDX-License-Identifier: GPL-3.0-or-later
#include "StoreroomModules.h"

#include "archive/forms/storeroom/Tfrm_Kfgl.h"
#include "archive/forms/storeroom/Tfrm_Kfsz.h"
#include "core/mainwindow/ModuleRegistry.h"

#include <QToolBar>

namespace pelor {

namespace {

template <class Form>
bool dock(ModuleCall& call, Form* form)
{
    if (!call.host.DockModule(form, form->toolBar(), {})) {
        delete form;
        return false;
    }
    return true;
}

}  // namespace

void RegisterStoreroomModules(ModuleRegistry& registry)
{
    registry.Register(QStringLiteral("ShowStoreroomSettings"), [](ModuleCall& call) {
        dock(call, new storeroom::Tfrm_Kfsz(call.session, &call.host));
    });
    registry.Register(QStringLiteral("ShowStoreroomPage"), [](ModuleCall& call) {
        dock(call, new storeroom::Tfrm_Kfgl(call.session, &call.host));
    });
}

}  // namespace pelor
