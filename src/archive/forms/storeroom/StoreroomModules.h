// SPDX-License-Identifier: GPL-3.0-or-later
// The entries of the storeroom windows in the module registry: ShowStoreroomSettings (库房设置)
// and ShowStoreroomPage (库房管理).
#pragma once

namespace pelor {

class ModuleRegistry;

void RegisterStoreroomModules(ModuleRegistry& registry);

}  // namespace pelor
