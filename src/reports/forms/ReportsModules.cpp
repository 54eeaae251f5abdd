// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportsModules.h"

#include "core/mainwindow/ModuleRegistry.h"
#include "reports/forms/Tfrm_nbnd.h"
#include "reports/forms/Tfrm_workload.h"

#include <QWidget>

namespace pelor {

void RegisterReportsModules(ModuleRegistry& registry)
{
    registry.Register(QStringLiteral("ReadStandardAnnualReport"), [](ModuleCall& call) {
        ReadStandardAnnualReport(call.session, qobject_cast<QWidget*>(call.host.WindowObject()));
    });
    registry.Register(QStringLiteral("ShowWorkload"), [](ModuleCall& call) { ShowWorkload(call); });
}

}  // namespace pelor
