// SPDX-License-Identifier: GPL-3.0-or-later
// The entries of the administration windows in the module registry, and the windows' openers.
#pragma once

class QWidget;

namespace pelor {

class FileChoice;
class InputMethodList;
class ModuleRegistry;
struct ModuleCall;
struct Session;

// ShowUserSettings (个人设置) and ShowLoginTimeSettings (登录时间设置), both modal, and
// ShowUserManagement (机构和用户), ShowOperationLog (日志管理) and ShowDataRights (数据权限), docked.
void RegisterAdminModules(ModuleRegistry& registry);

// "用户自定义设置", modal, without an owner; true also when it is open already (no second one is
// made), false when it could not be made. methods and files may be null (the desktop's own).
bool ShowUserSettings(Session& session, const InputMethodList* methods = nullptr,
                      FileChoice* files = nullptr);
// "登录时间设置", modal; the same answers.
bool ShowLoginTimeSettings(Session& session, QWidget* parent = nullptr);
// "日志管理" docked as the module form, titled with the navigation caption; false when it could
// not be made or docked (nothing is left recorded then). files may be null (the file dialogs).
bool ShowOperationLog(ModuleCall& call, FileChoice* files = nullptr);

}  // namespace pelor
