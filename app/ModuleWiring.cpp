// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModuleWiring.h"

#include "core/mainwindow/ModuleRegistry.h"
#include "settings/forms/SettingsModules.h"
#include "use/forms/UseModules.h"
#include "admin/forms/AdminModules.h"
#include "efiles/forms/EfilesModules.h"
#include "archive/forms/RelatedModules.h"
#include "archive/forms/ArchiveModules.h"
#include "archive/forms/AppraisalModules.h"
#include "archive/forms/storeroom/StoreroomModules.h"
#include "archive/forms/infolib/InfoLibraryModules.h"
#include "reports/forms/ReportsModules.h"
#include "workflow/forms/WorkflowModules.h"
#include "collection/forms/CollectionModules.h"
#include "dataexchange/forms/DataexchangeModules.h"
#include "dataexchange/forms/TfrmDataDR.h"

namespace pelor {

// Passes one registry through the register call of each subsystem in turn, then makes a single
// binding that takes no registry. main calls this on the registry of its ProgramWiring before
// startup.run(), so the entries are in place before the main window is shown. Nothing is returned
// or checked here, so a failing call can stop the sequence only by throwing.
void RegisterProgramModules(ModuleRegistry& registry)
{
    RegisterSettingsModules(registry);
    RegisterUseModules(registry);
    RegisterAdminModules(registry);
    RegisterEfilesModules(registry);
    RegisterArchiveModules(registry);
    RegisterRelatedModules(registry);
    RegisterAppraisalModules(registry);
    RegisterStoreroomModules(registry);
    RegisterInfoLibraryModules(registry);
    RegisterReportsModules(registry);
    RegisterWorkflowModules(registry);
    RegisterCollectionModules(registry);
    RegisterDataexchangeModules(registry);
    // Takes no registry, so its effect does not depend on the object passed in.
    BindTransferInCopy();
}

}  // namespace pelor
