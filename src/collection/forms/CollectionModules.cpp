// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/forms/CollectionModules.h"

#include "collection/forms/TFrm_sjzb.h"
#include "collection/forms/TfrmReceiveOuterData.h"
#include "collection/forms/Tfrm_LjData.h"
#include "core/mainwindow/ModuleRegistry.h"

namespace pelor {

// Adds three named entries to the registry, each a handler that opens its window from the call's
// session, host or argument.
void RegisterCollectionModules(ModuleRegistry& registry)
{
    registry.Register(QStringLiteral("ShowReceiveOuterData"),
                      [](ModuleCall& call) { ShowReceiveOuterData(call.session); });
    // A host window object that is not a QWidget casts to null.
    registry.Register(QStringLiteral("ShowFilingForm"), [](ModuleCall& call) {
        ShowFilingForm(call.session, qobject_cast<QWidget*>(call.host.WindowObject()));
    });
    // The workspace later opens further modules, so its handler keeps the registry's address.
    const ModuleRegistry* known = &registry;
    registry.Register(QStringLiteral("ShowCollectionWorkspace"),
                      [known](ModuleCall& call) { ShowCollectionWorkspace(call, known); });
}

}  // namespace pelor
