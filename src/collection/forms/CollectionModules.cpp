// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/forms/CollectionModules.h"

#include "collection/forms/TFrm_sjzb.h"
#include "collection/forms/TfrmReceiveOuterData.h"
#include "core/mainwindow/ModuleRegistry.h"

namespace pelor {

void RegisterCollectionModules(ModuleRegistry& registry)
{
    registry.Register(QStringLiteral("ShowReceiveOuterData"),
                      [](ModuleCall& call) { ShowReceiveOuterData(call.session); });
    const ModuleRegistry* known = &registry;
    registry.Register(QStringLiteral("ShowCollectionWorkspace"),
                      [known](ModuleCall& call) { ShowCollectionWorkspace(call, known); });
}

}  // namespace pelor
