// SPDX-License-Identifier: GPL-3.0-or-later
// The entries of the collection area's windows in the module registry.
#pragma once

namespace pelor {

class ModuleRegistry;

// ShowReceiveOuterData (移动载体数据接收), free-standing; ShowFilingForm (文件立卷), modal;
// ShowCollectionWorkspace (收集整编), docked.
void RegisterCollectionModules(ModuleRegistry& registry);

}  // namespace pelor
