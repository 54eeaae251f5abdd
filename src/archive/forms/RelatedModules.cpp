// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/forms/RelatedModules.h"

#include "archive/forms/TfrmViewEFileSet.h"
#include "core/mainwindow/ModuleRegistry.h"

namespace pelor {

void RegisterRelatedModules(ModuleRegistry& registry)
{
    registry.Register(QStringLiteral("ShowViewerPackageSettings"),
                      [](ModuleCall& call) { ShowViewerPackageSettings(call.session); });
}

}  // namespace pelor
