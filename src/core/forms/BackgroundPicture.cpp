// SPDX-License-Identifier: GPL-3.0-or-later
#include "BackgroundPicture.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QPixmap>

namespace pelor {

// Picks the picture file by kind and applies what can be loaded; a kind other than 1 or 2 does
// nothing. For kind 1 the icon is still handled when image is null or its picture cannot be read.
void LoadBackgroundPicture(QLabel* image, int kind, const QString& programDir, QWidget* mainWindow)
{
    const QDir dir(programDir);
    const QString name = kind == 1   ? QStringLiteral("bg.jpg")
                         : kind == 2 ? QStringLiteral("login.jpg")
                                     : QString();
    if (name.isEmpty())
        return;
    if (image) {
        const QPixmap picture(dir.filePath(name));
        if (!picture.isNull())
            image->setPixmap(picture);
    }
    if (kind != 1)
        return;
    const QString iconFile = dir.filePath(QStringLiteral("bg.ico"));
    if (!QFileInfo::exists(iconFile))
        return;
    const QIcon icon(iconFile);
    if (icon.isNull())
        return;
    QApplication::setWindowIcon(icon);
    // A window with an icon of its own does not show the application's, so it is set here too.
    if (mainWindow)
        mainWindow->setWindowIcon(icon);
}

}  // namespace pelor
