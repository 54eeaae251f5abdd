// SPDX-License-Identifier: GPL-3.0-or-later
#include "RasterDocument.h"

#include "platform/imaging/TiffFile.h"

#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTransform>

#include <list>

namespace pelor {

// Draws pixel pages for two kinds of document, both of which decode a page to a QImage and leave
// turning, scaling and cropping to RenderRasterRegion. TiffDocument reads pages on demand and
// keeps the latest few, already recoloured, in a PageMemory. PictureDocument has a single page,
// decoded at the first render and held from then on. The Open functions check the file first and
// construct a document only when its size or page structure could be read.
QImage RenderRasterRegion(const QImage& picture, double scale, int rotation, const QRect& region)
{
    if (picture.isNull() || scale <= 0 || region.isEmpty())
        return {};
    const int turn = ((rotation % 360) + 360) % 360;
    const QRect whole(0, 0, picture.width(), picture.height());
    // The page as it is shown at 100 % and unturned needs no drawing at all.
    if (turn == 0 && qFuzzyCompare(scale, 1.0) && region == whole)
        return picture;
    QTransform t;
    // Points are scaled first and turned second, since QTransform puts each new step in front of
    // the earlier ones.
    t.rotate(turn);
    t.scale(scale, scale);
    // Turning about the origin can move the page to negative coordinates. A 100 by 200 picture
    // turned by 90 at scale 1 covers x from -200 to 0, so the translation adds 200 and then takes
    // off the region's corner.
    const QRectF shown = t.mapRect(QRectF(whole));
    QTransform place = t * QTransform::fromTranslate(-shown.left() - region.x(), -shown.top() - region.y());
    QImage out(region.size(), QImage::Format_RGB32);
    if (out.isNull())
        return {};
    // Parts of the region that lie outside the page stay white.
    out.fill(Qt::white);
    QPainter p(&out);
    // Smoothing is used only when shrinking; enlarged pixels keep their hard edges.
    p.setRenderHint(QPainter::SmoothPixmapTransform, scale < 1.0);
    p.setTransform(place);
    p.drawImage(0, 0, picture);
    p.end();
    return out;
}

namespace {

// Recently decoded pages, the newest first.
class PageMemory {
public:
    explicit PageMemory(size_t room) : m_room(room) {}
    const QImage* find(int page)
    {
        for (auto it = m_pages.begin(); it != m_pages.end(); ++it)
            if (it->first == page) {
                // A hit moves to the front, so the page dropped first is the one unused for
                // longest. Splicing moves the list node without copying the image.
                m_pages.splice(m_pages.begin(), m_pages, it);
                return &m_pages.front().second;
            }
        return nullptr;
    }
    // There is no test for a page already held, so call this only after find has missed. The
    // reference lasts until the page is dropped or forget is called. With room for 3, keeping
    // pages 1 to 4 in turn drops page 1.
    const QImage& keep(int page, QImage image)
    {
        m_pages.emplace_front(page, std::move(image));
        while (m_pages.size() > m_room)
            m_pages.pop_back();
        return m_pages.front().second;
    }
    void forget() { m_pages.clear(); }

private:
    size_t m_room;
    std::list<std::pair<int, QImage>> m_pages;
};

// Black and white pages are drawn in the engine's two colours.
QImage coloured(QImage page, quint32 foreground, quint32 background)
{
    if (page.format() == QImage::Format_Mono && page.colorCount() == 2) {
        // Either index may stand for white in a one-bit page, so the lighter or darker look of
        // entry 0 decides which colour goes where.
        const bool zeroIsWhite = qGray(page.color(0)) > 127;
        page.setColorTable({zeroIsWhite ? background : foreground, zeroIsWhite ? foreground : background});
    }
    return page;
}

class TiffDocument : public ViewerDocument {
public:
    explicit TiffDocument(std::unique_ptr<TiffReader> reader) : m_reader(std::move(reader)) {}

    int kind() const override { return kViewerPaged; }
    int pageCount() const override { return m_reader->pageCount(); }
    QRectF pageExtents(int page) override
    {
        // A page in memory answers from its image; otherwise the page information is enough and
        // nothing is decoded.
        if (const QImage* image = m_memory.find(page))
            return QRectF(0, 0, image->width(), image->height());
        const TiffPageInfo info = m_reader->pageInfo(page - 1);
        return QRectF(0, 0, info.width, info.height);
    }
    QImage render(int page, double scale, int rotation, const QRect& region) override
    {
        const QImage* image = m_memory.find(page);
        if (!image) {
            QImage read = m_reader->readPage(page - 1);
            if (read.isNull())
                return {};
            // Colours are applied once, as the page enters the memory, and not at each drawing.
            image = &m_memory.keep(page, coloured(std::move(read), m_fore, m_back));
        }
        return RenderRasterRegion(*image, scale, rotation, region);
    }
    void setColours(quint32 foreground, quint32 background) override
    {
        m_fore = foreground;
        m_back = background;
        // The kept pages carry the old colours, so they have to be decoded again.
        m_memory.forget();
    }

private:
    std::unique_ptr<TiffReader> m_reader;
    PageMemory m_memory{3};
    quint32 m_fore = 0xff000000u;
    quint32 m_back = 0xffffffffu;
};

class PictureDocument : public ViewerDocument {
public:
    PictureDocument(QString path, QSize size) : m_path(std::move(path)), m_size(size) {}

    int kind() const override { return kViewerPicture; }
    int pageCount() const override { return 1; }
    QRectF pageExtents(int page) override
    {
        return page == 1 ? QRectF(0, 0, m_size.width(), m_size.height()) : QRectF();
    }
    QImage render(int page, double scale, int rotation, const QRect& region) override
    {
        if (page != 1)
            return {};
        if (m_picture.isNull()) {
            QImageReader reader(m_path);
            reader.setAutoTransform(true);
            m_picture = reader.read();
            // A failed read leaves m_picture null, so the next render tries again.
            if (m_picture.isNull())
                return {};
        }
        return RenderRasterRegion(m_picture, scale, rotation, region);
    }

private:
    QString m_path;
    QSize m_size;
    QImage m_picture;
};

}  // namespace

std::unique_ptr<ViewerDocument> OpenTiffDocument(const QString& path)
{
    auto reader = std::make_unique<TiffReader>();
    if (!reader->open(path))
        throw ViewerError(reader->error().toStdString());
    return std::make_unique<TiffDocument>(std::move(reader));
}

std::unique_ptr<ViewerDocument> OpenPictureDocument(const QString& path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    // A null result, unlike an exception, lets the caller go on to try other kinds of file.
    if (!reader.canRead())
        return nullptr;
    QSize size = reader.size();
    // Some formats cannot tell their size without decoding; for those the picture is read once
    // here just to measure it.
    if (!size.isValid()) {
        const QImage probe = reader.read();
        if (probe.isNull())
            throw ViewerError("the picture cannot be read");
        size = probe.size();
    }
    // A size of 0 by 5 is valid to QSize but still empty, hence the second test.
    if (size.isEmpty())
        throw ViewerError("the picture is empty");
    return std::make_unique<PictureDocument>(path, size);
}

}  // namespace pelor
