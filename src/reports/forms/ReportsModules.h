// SPDX-License-Identifier: GPL-3.0-or-later
// The entries of the reports area in the module registry.
#pragma once

namespace pelor {

class ModuleRegistry;

// "ReadStandardAnnualReport": the standard annual report import, for the windows that offer it
// (no navigation item of its own); "ShowWorkload": 工作量统计.
void RegisterReportsModules(ModuleRegistry& registry);

}  // namespace pelor
