// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportsModules.h"

#include "core/mainwindow/ModuleRegistry.h"
#include "reports/forms/Tfrm_nbnd.h"

#include <QWidget>

namespace pelor {

void RegisterReportsModules(ModuleRegistry& registry)
{
    registry.Register(QStringLiteral("ReadStandardAnnualReport"), [](ModuleCall& call) {
        ReadStandardAnnualReport(call.session, qobject_cast<QWidget*>(call.host.WindowObject()));
    });
}

}  // namespace pelor
