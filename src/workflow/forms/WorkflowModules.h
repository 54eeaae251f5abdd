// SPDX-License-Identifier: GPL-3.0-or-later
// The entries of the flow designer in the module registry.
#pragma once

namespace pelor {

class ModuleRegistry;
struct ModuleCall;

// ShowFlowDesigner (流程设计), docked.
void RegisterWorkflowModules(ModuleRegistry& registry);

// "流程设计" docked as the module form with its tool bar, titled with the navigation caption.
// True in every case, as the navigation expects; a form that could not be made or docked is
// freed and nothing stays recorded.
bool ShowFlowDesigner(ModuleCall& call);

}  // namespace pelor
