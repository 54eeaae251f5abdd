// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainSkin.h"

namespace pelor {

// Builds the application's style sheet around a single colour, so that the tool bars, their panels
// and the navigation tabs keep the same shade.
QColor ToolBarColour()
{
    return QColor(162, 199, 249);
}

QString SkinStyleSheet()
{
    const QString bar = ToolBarColour().name();
    // The name is "#a2c7f9", and the one arg call puts it in all three places of %1.
    return QStringLiteral(
               "QToolBar { background: %1; border: none; spacing: 2px; }\n"
               "QWidget#ATBar, QWidget#pnl1, QWidget#pnl2, QWidget#Panel2 { background: %1; }\n"
               "QToolBox#IBarMain::tab { background: %1; font-weight: bold; }\n"
               "QListWidget { background: #f3f7fd; }\n"
               "QStatusBar { background: #e8effa; }\n")
        .arg(bar);
}

}  // namespace pelor
