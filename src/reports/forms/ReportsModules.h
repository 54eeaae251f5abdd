// SPDX-License-Identifier: GPL-3.0-or-later
// The entries of the reports area in the module registry.
#pragma once

#include <QString>

namespace pelor {

class ModuleHost;
class ModuleRegistry;
struct Session;

// 报表维护 docked in the module area (its caption the navigation item's); false when it could not be.
bool ShowReportMaintenance(Session& session, ModuleHost& host, const QString& caption);

// "ReadStandardAnnualReport": the standard annual report import, for the windows that offer it
// (no navigation item of its own); "ShowReportMaintenance" for 报表维护; "ShowWorkload": 工作量统计;
// "ShowCustomAnnualReport": 自定义年报.
// "ShowNationalAnnualReport": 全国标准年报.
void RegisterReportsModules(ModuleRegistry& registry);

}  // namespace pelor
