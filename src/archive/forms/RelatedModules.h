// SPDX-License-Identifier: GPL-3.0-or-later
// The registry entries of the viewer-package settings, the file association and the
// person-name index relation dialog.
#pragma once

namespace pelor {

class ModuleRegistry;

void RegisterRelatedModules(ModuleRegistry& registry);

}  // namespace pelor
