// SPDX-License-Identifier: GPL-3.0-or-later
// The entries of the archive-management windows in the module registry.
#pragma once

namespace pelor {

class FileChoice;
class ModuleRegistry;
struct ModuleCall;

// 数据管理: the archived-data workspace docked through the module host. False (nothing left
// open) when it could not be made or docked.
bool ShowArchiveManagement(ModuleCall& call, const ModuleRegistry* registry, FileChoice* files = nullptr);

void RegisterArchiveModules(ModuleRegistry& registry);

}  // namespace pelor
