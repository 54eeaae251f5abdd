// SPDX-License-Identifier: GPL-3.0-or-later
// The entries of the settings windows in the module registry, and the windows' own openers.
#pragma once

class QString;
class QWidget;

namespace pelor {

class FileChoice;
class ModuleRegistry;
struct ModuleCall;
struct Session;

// ShowStorageServerConfig, ShowAutoUpdateConfig, ShowFieldCorrespondence, ShowSortFieldSettings
// and ShowWebPublishFields, all modal, ShowWebFieldSettings, not modal, and the archive rule
// windows below.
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

// "档案档号设置" with the caption the navigation item gives (系统档号设置), modal; answers 1.
int ShowArchiveNumberSettings(Session& session, const QString& caption, QWidget* parent = nullptr);
// "目标字段选择", one at a time, modal; answers false.
bool ShowIncrementFieldSettings(Session& session, QWidget* parent = nullptr);
// The wizard "立卷设置", modal; answers true.
bool ShowVolumeFormingSettings(Session& session, QWidget* parent = nullptr);
// "归档自增字段设置", one non-modal window that frees itself when closed; answers false.
bool ShowArchivingIncrementFields(Session& session, QWidget* parent = nullptr);

// The library managers, docked into the main window through its module host; each answers true.
// 全宗管理 (the caption is kept).
bool ShowFondsManager(ModuleCall& call);
// 档案库管理, its action images copied into the main window; files answers its file dialogs
// (the program's own dialogs when null).
bool ShowArchiveLibraryManager(ModuleCall& call, FileChoice* files = nullptr);
// 文件库管理.
bool ShowFileLibraryManager(ModuleCall& call);
// 代码库管理 (the caption is kept).
bool ShowCodeLibraryManager(ModuleCall& call);
// 分类表管理 (the caption kept), its action images copied into the main window; files answers its
// file dialogs (the program's own when null). False when it could not be docked.
bool ShowClassificationManager(ModuleCall& call, FileChoice* files = nullptr);
// 主题词维护; files answers its file dialogs (the program's own when null). False when it
// could not be docked (the window is freed).
bool ShowSubjectTermManager(ModuleCall& call, FileChoice* files = nullptr);

}  // namespace pelor
