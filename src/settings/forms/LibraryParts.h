// SPDX-License-Identifier: GPL-3.0-or-later
// What the library managers share: named tool-bar actions and the sky-blue fixed cells.
#pragma once

#include <QString>
#include <functional>
#include <memory>

class QAction;
class QDialog;
class QDialogButtonBox;
class QToolBar;
class QWidget;

namespace pelor {

struct Session;
class ModuleHost;
class TFD;
namespace views {
struct ViewContext;
class TDesigner;
}  // namespace views

// An action of the tool bar with its object name, optionally under a category.
QAction* BarAction(QToolBar* bar, const char* name, const QString& text, const QString& category = {});
// The action of the tool bar with that object name (null when there is none).
QAction* FindBarAction(const QToolBar* bar, const char* name);
// A module tool bar of the given object name, its buttons text only.
QToolBar* ModuleToolBar(QWidget* form, const char* name = "ToolBar1");
// The module's own exit: the host frees the form (without a host it frees itself).
void CloseModuleForm(ModuleHost* host, QWidget* form);
// The buttons of a library dialog: okText accepts, 取消 rejects.
QDialogButtonBox* DialogButtons(QDialog* dialog, const QString& okText);
// Header cells painted sky blue, as the field-definition grids show them.
void SkyBlueHeaders(QWidget* grid);

// 创建库 of a library manager: the grid creates or alters the table, then, with the current library
// filled by fillLibrary, its data-entry view is brought in line.
void CreateLibraryTable(Session& s, TFD* grid, views::ViewContext& ctx, const std::function<bool()>& fillLibrary);
// 录入界面定义 on the current library (filled by the caller) whose table is the grid's: refused with
// "请先创建数据库！" before the table exists, else the designer (made when there is none) opens it.
void OpenLibraryDesigner(Session& s, const QString& table, views::ViewContext& ctx,
                         std::unique_ptr<views::TDesigner>& designer);

}  // namespace pelor
