// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures an installation may put beside the program: the main window's background
// (bg.jpg) with its icon (bg.ico), and the login window's background (login.jpg).
#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace pelor {

// Kind 1 loads bg.jpg of the program folder into image and, when bg.ico exists, makes it the
// application's icon and mainWindow's; kind 2 loads login.jpg. A missing or unreadable file
// leaves the picture as it was.
void LoadBackgroundPicture(QLabel* image, int kind, const QString& programDir,
                           QWidget* mainWindow = nullptr);

}  // namespace pelor
