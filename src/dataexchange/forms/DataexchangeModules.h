// SPDX-License-Identifier: GPL-3.0-or-later
// The entries of the data-exchange windows in the module registry.
#pragma once

namespace pelor {

class ModuleRegistry;

void RegisterDataexchangeModules(ModuleRegistry& registry);

}  // namespace pelor
