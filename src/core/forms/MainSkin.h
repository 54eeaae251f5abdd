// SPDX-License-Identifier: GPL-3.0-or-later
// The skin every form of the program shares: one style sheet, applied to the application, with
// the tool-bar colour that the module tool bars take from the main window.
#pragma once

#include <QColor>
#include <QString>

namespace pelor {

// The colour of every tool bar (RGB 162, 199, 249).
QColor ToolBarColour();
QString SkinStyleSheet();

}  // namespace pelor
