// SPDX-License-Identifier: GPL-3.0-or-later
// What the library managers share: named tool-bar actions and the sky-blue fixed cells.
#pragma once

#include <QString>

class QAction;
class QToolBar;
class QWidget;

namespace pelor {

// An action of the tool bar with its object name, optionally under a category.
QAction* BarAction(QToolBar* bar, const char* name, const QString& text, const QString& category = {});
// The action of the tool bar with that object name (null when there is none).
QAction* FindBarAction(const QToolBar* bar, const char* name);
// A module tool bar of the given object name, its buttons text only.
QToolBar* ModuleToolBar(QWidget* form, const char* name = "ToolBar1");
// Header cells painted sky blue, as the field-definition grids show them.
void SkyBlueHeaders(QWidget* grid);

}  // namespace pelor
