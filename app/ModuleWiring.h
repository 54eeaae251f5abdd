// SPDX-License-Identifier: GPL-3.0-or-later
// The module entries of every subsystem the program is built with.
#pragma once

namespace pelor {

class ModuleRegistry;

// Each subsystem adds its entries here (its Register…Modules call) as it is built; until then
// its navigation items open nothing.
void RegisterProgramModules(ModuleRegistry& registry);

}  // namespace pelor
