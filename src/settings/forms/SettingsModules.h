// SPDX-License-Identifier: GPL-3.0-or-later
// The entries of the settings windows in the module registry, and the windows' own openers.
#pragma once

class QWidget;

namespace pelor {

class ModuleRegistry;
struct Session;

// ShowStorageServerConfig, ShowAutoUpdateConfig, ShowFieldCorrespondence, ShowSortFieldSettings
// and ShowWebPublishFields, all modal, and ShowWebFieldSettings, not modal.
void RegisterSettingsModules(ModuleRegistry& registry);

// Shows the window modally and frees it when it closes; true also when it is open already (no
// second one is made), false when it could not be made.
bool ShowStorageServerConfig(Session& session, QWidget* parent = nullptr);
bool ShowAutoUpdateConfig(Session& session, QWidget* parent = nullptr);
bool ShowFieldCorrespondence(Session& session, QWidget* parent = nullptr);
bool ShowSortFieldSettings(Session& session, QWidget* parent = nullptr);
bool ShowWebPublishFields(Session& session, QWidget* parent = nullptr);

// Shows the one web-field window, made when there is none, without waiting; it frees itself when
// closed. False when it could not be made.
bool ShowWebFieldSettings(Session& session, QWidget* parent = nullptr);

}  // namespace pelor
