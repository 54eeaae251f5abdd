// SPDX-License-Identifier: GPL-3.0-or-later
// The entries of the settings windows in the module registry, and the windows' own openers.
#pragma once

class QWidget;

namespace pelor {

class ModuleRegistry;
struct Session;

// ShowStorageServerConfig and ShowAutoUpdateConfig, both modal.
void RegisterSettingsModules(ModuleRegistry& registry);

// Shows the window modally and frees it when it closes; true also when it is open already (no
// second one is made), false when it could not be made.
bool ShowStorageServerConfig(Session& session, QWidget* parent = nullptr);
bool ShowAutoUpdateConfig(Session& session, QWidget* parent = nullptr);

}  // namespace pelor
