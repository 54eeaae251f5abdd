// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModuleWiring.h"

#include "core/mainwindow/ModuleRegistry.h"

namespace pelor {

void RegisterProgramModules(ModuleRegistry& registry)
{
    // No subsystem with module windows is part of this build yet.
    (void)registry;
}

}  // namespace pelor
