// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImageDocument.h"

#include "platform/imaging/TiffFile.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>

namespace pelor {

namespace {

int pageTypeOfImage(const QImage& image)
{
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB: return kPageBlackWhite;
    case QImage::Format_Grayscale8:
    case QImage::Format_Grayscale16: return kPageGray8;
    case QImage::Format_Indexed8: return image.isGrayscale() ? kPageGray8 : kPagePalette8;
    default: return kPageRgb24;
    }
}

QImage blankOf(int width, int height, int pageType)
{
    QImage image;
    switch (pageType) {
    case kPageBlackWhite:
        image = QImage(width, height, QImage::Format_Mono);
        image.setColorTable({0xffffffffu, 0xff000000u});
        image.fill(0);
        return image;
    case kPageGray4:
    case kPageGray8:
        image = QImage(width, height, QImage::Format_Grayscale8);
        break;
    default:
        image = QImage(width, height, QImage::Format_RGB32);
        break;
    }
    image.fill(Qt::white);
    return image;
}

constexpr double kInchesPerMetre = 39.3700787;

}  // namespace

struct ImageDocument::State {
    QString path;
    QString error;
    std::unique_ptr<TiffReader> tiff;
    int pages = 0;
    int page = 0;
    QImage image;
    int fileType = kFileUnknown;
    int pageType = 0;
    int compression = kCompressUnknown;
    double xres = 0, yres = 0;
    bool modified = false;
};

ImageDocument::ImageDocument() : m(std::make_unique<State>()) {}
ImageDocument::~ImageDocument() = default;

void ImageDocument::clear() { *m = State(); }

bool ImageDocument::isEmpty() const { return m->image.isNull(); }
QString ImageDocument::path() const { return m->path; }
QString ImageDocument::error() const { return m->error; }
int ImageDocument::pageCount() const { return m->pages; }
int ImageDocument::page() const { return m->page; }
QImage ImageDocument::image() const { return m->image; }
int ImageDocument::fileType() const { return m->fileType; }
int ImageDocument::pageType() const { return m->pageType; }
int ImageDocument::compression() const { return m->compression; }
double ImageDocument::xResolution() const { return m->xres; }
double ImageDocument::yResolution() const { return m->yres; }
bool ImageDocument::modified() const { return m->modified; }

bool ImageDocument::load(const QString& path)
{
    clear();
    m->path = path;
    auto tiff = std::make_unique<TiffReader>();
    if (tiff->open(path)) {
        m->tiff = std::move(tiff);
        m->pages = m->tiff->pageCount();
        m->fileType = kFileTiff;
        if (setPage(1))
            return true;
        m->error = QStringLiteral("the first page cannot be read");
    } else {
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        reader.setAutoTransform(true);
        const QByteArray format = reader.format();
        QImage image = reader.read();
        if (!image.isNull()) {
            m->pages = 1;
            m->page = 1;
            m->image = image;
            m->fileType = format == "bmp" ? kFileBmp : format == "jpeg" || format == "jpg" ? kFileJpeg : kFileUnknown;
            m->pageType = pageTypeOfImage(image);
            m->compression = m->fileType == kFileJpeg ? kCompressJpeg : kCompressNone;
            m->xres = image.dotsPerMeterX() / kInchesPerMetre;
            m->yres = image.dotsPerMeterY() / kInchesPerMetre;
            return true;
        }
        m->error = QStringLiteral("the file is no picture that can be shown");
    }
    const QString why = m->error;
    clear();
    m->error = why;
    return false;
}

bool ImageDocument::setPage(int page)
{
    if (page < 1 || page > m->pages)
        return false;
    if (!m->tiff)
        return page == 1;
    QImage image = m->tiff->readPage(page - 1);
    if (image.isNull())
        return false;
    const TiffPageInfo info = m->tiff->pageInfo(page - 1);
    m->image = image;
    m->page = page;
    m->pageType = info.pageType;
    m->compression = info.compression;
    m->xres = info.xResolution;
    m->yres = info.yResolution;
    m->modified = false;
    return true;
}

void ImageDocument::createBlank(int width, int height, double dpi, int pageType)
{
    clear();
    m->image = blankOf(qMax(1, width), qMax(1, height), pageType);
    m->pages = 1;
    m->page = 1;
    m->pageType = pageType;
    m->compression = kCompressNone;
    m->xres = m->yres = dpi;
    m->modified = true;
}

void ImageDocument::paste(const QImage& picture)
{
    if (picture.isNull())
        return;
    if (m->image.isNull())
        createBlank(picture.width(), picture.height(), 200, kPageRgb24);
    const int width = qMax(m->image.width(), picture.width());
    const int height = qMax(m->image.height(), picture.height());
    QImage page(width, height, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter p(&page);
    p.drawImage(0, 0, m->image);
    p.drawImage(0, 0, picture);
    p.end();
    m->image = page;
    m->modified = true;
}

bool ImageDocument::saveAsTiff(const QString& path, int pageType, int compression)
{
    if (m->image.isNull()) {
        m->error = QStringLiteral("no page to save");
        return false;
    }
    const double dpi = m->xres > 0 ? m->xres : 200;
    return WriteTiffPages(path, {m->image}, pageType, compression, dpi, &m->error);
}

}  // namespace pelor
