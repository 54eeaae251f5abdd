// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/forms/FileTypeIcon.h"

#include "core/FileTypeIcons.h"

#include <QPixmap>

namespace pelor {

// Decodes the stored picture bytes by letting Qt detect the image format from their content, so no
// format is passed.
QIcon FileTypeIcon(Database& db, const QString& ext)
{
    const QByteArray bytes = FileTypeIconBytes(db, ext);
    QPixmap picture;
    if (bytes.isEmpty() || !picture.loadFromData(bytes))
        return {};
    return QIcon(picture);
}

}  // namespace pelor
