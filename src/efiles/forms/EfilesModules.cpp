// SPDX-License-Identifier: GPL-3.0-or-later
#include "EfilesModules.h"

#include "core/mainwindow/ModuleRegistry.h"
#include "efiles/forms/TfrmSetOcrServer.h"

#include <QWidget>

namespace pelor {

void RegisterEfilesModules(ModuleRegistry& registry)
{
    registry.Register(QStringLiteral("TfrmSetOcrServer"), [](ModuleCall& call) {
        ShowOcrServerSettings(call.session, qobject_cast<QWidget*>(call.host.WindowObject()));
    });
}

}  // namespace pelor
