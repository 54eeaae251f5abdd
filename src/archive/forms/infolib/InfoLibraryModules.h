// SPDX-License-Identifier: GPL-3.0-or-later
// The entry of the information-library manager in the module registry: ShowInfoLibraryManager
// (综合信息库管理) and ShowInfoLibraries (综合管理).
#pragma once

namespace pelor {

class ModuleRegistry;

void RegisterInfoLibraryModules(ModuleRegistry& registry);

}  // namespace pelor
