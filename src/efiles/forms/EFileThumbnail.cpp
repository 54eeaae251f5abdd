// SPDX-License-Identifier: GPL-3.0-or-later
#include "EFileThumbnail.h"

#include "platform/ViewerEngine.h"
#include "platform/viewer/ViewerDocument.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <algorithm>

namespace pelor {

QByteArray MakeEFileThumbnail(const QString& path)
{
    try {
        OfficeConversion office;
        office.workDir = ViewerEngineWorkDir().isEmpty() ? QDir::tempPath() : ViewerEngineWorkDir();
        std::unique_ptr<ViewerDocument> doc = OpenViewerDocument(path, office);
        if (!doc || doc->pageCount() < 1)
            return {};
        const QRectF page = doc->pageExtents(1);
        if (page.width() <= 0 || page.height() <= 0)
            return {};
        const double scale = std::min(600.0 / page.width(), 300.0 / page.height());
        const QRect region(0, 0, std::max(1, int(page.width() * scale)), std::max(1, int(page.height() * scale)));
        const QImage picture = doc->render(1, scale, 0, region);
        if (picture.isNull())
            return {};
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!picture.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPG", 85))
            return {};
        return bytes;
    } catch (...) {
        // A file the engine cannot draw simply has no thumbnail.
        return {};
    }
}

}  // namespace pelor
