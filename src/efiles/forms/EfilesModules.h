// SPDX-License-Identifier: GPL-3.0-or-later
// The windows of the electronic files in the module registry: "TfrmSetOcrServer" (no
// navigation item; the viewer and the scanning workbench open it).
#pragma once

namespace pelor {

class ModuleRegistry;

void RegisterEfilesModules(ModuleRegistry& registry);

}  // namespace pelor
