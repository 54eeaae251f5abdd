// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImageDocument.h"

#include "platform/imaging/TiffFile.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTransform>

namespace pelor {

namespace {

// The storage format decides, not the pixels: a picture held as RGB32 counts as 24-bit colour even
// when it shows nothing but grey. An indexed picture counts as grey only when isGrayscale accepts
// its colour table.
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

// Grey with 16 levels shares the 8-bit format, since QImage has no 4-bit one, and the palette
// types start as RGB32.
QImage blankOf(int width, int height, int pageType)
{
    QImage image;
    switch (pageType) {
    case kPageBlackWhite:
        image = QImage(width, height, QImage::Format_Mono);
        // Index 0 is white and 1 is black, so the fill with 0 below gives a white page.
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

// Turns Qt's dots per metre into dots per inch: 7874 / 39.37 is about 200.
constexpr double kInchesPerMetre = 39.3700787;

}  // namespace

// Everything the document knows sits in this one struct, so that clear() can reset it in a single
// assignment and no field is forgotten when a new one is added.
struct ImageDocument::State {
    QString path;
    QString error;
    // Set only for a document loaded through libtiff; setPage() takes its absence to mean a
    // document of one page.
    std::unique_ptr<TiffReader> tiff;
    int pages = 0;
    // Counts from 1; 0 while no page is shown.
    int page = 0;
    QImage image;
    int fileType = kFileUnknown;
    int pageType = 0;
    int compression = kCompressUnknown;
    double xres = 0, yres = 0;
    bool modified = false;
    // The editing half's undo: the page before the last edit, and the one it replaced.
    QImage before;
    int beforeType = 0;
    QImage after;
    int afterType = 0;
    // Tells which of the two kept pages may be used: false allows an undo to before, true a redo
    // to after.
    bool undone = false;
};

ImageDocument::ImageDocument() : m(std::make_unique<State>()) {}
// Defined here because State is complete only in this file, which the unique_ptr needs to delete
// it.
ImageDocument::~ImageDocument() = default;

// Also drops the TIFF reader and the error text, so a caller that wants to keep the error has to
// copy it first.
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

// TIFF is tried first and Qt's readers only when the file does not open as TIFF. A TIFF file whose
// first page cannot be read is not given to Qt as well.
bool ImageDocument::load(const QString& path)
{
    clear();
    m->path = path;
    auto tiff = std::make_unique<TiffReader>();
    if (tiff->open(path)) {
        m->tiff = std::move(tiff);
        // Has to be set before setPage(), which checks its argument against it.
        m->pages = m->tiff->pageCount();
        m->fileType = kFileTiff;
        if (setPage(1))
            return true;
        m->error = QStringLiteral("the first page cannot be read");
    } else {
        QImageReader reader(path);
        // The content decides the format, so a JPEG file named .bmp still opens, and is reported
        // as JPEG.
        reader.setDecideFormatFromContent(true);
        // Applies the orientation stored in the picture, as cameras write it, so the image is
        // upright from here on.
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
    // clear() wipes the error too, so it is carried across.
    const QString why = m->error;
    clear();
    m->error = why;
    return false;
}

// The shown page is replaced only after the new one has been read, so a failure leaves it as it
// was. Without a TIFF reader, page 1 succeeds and changes nothing.
bool ImageDocument::setPage(int page)
{
    if (page < 1 || page > m->pages)
        return false;
    if (!m->tiff)
        return page == 1;
    // Pages count from 1 here and from 0 in the reader.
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

// A width or height below 1 is raised to 1. The path is emptied as well, so save() refuses such a
// page and it has to go through saveAsTiff().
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

// The result is RGB32 whatever the page was; the page type is applied again on saving. A page of
// 100 × 50 and a picture of 80 × 120 give a page of 100 × 120. No undo is recorded.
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
    // Painting ends before the image is shared with the document.
    p.end();
    m->image = page;
    m->modified = true;
}

// Leaves the page's type, compression and modified mark alone; save() updates them itself. A page
// without a resolution is written at 200 dpi.
bool ImageDocument::saveAsTiff(const QString& path, int pageType, int compression)
{
    if (m->image.isNull()) {
        m->error = QStringLiteral("no page to save");
        return false;
    }
    const double dpi = m->xres > 0 ? m->xres : 200;
    return WriteTiffPages(path, {m->image}, pageType, compression, dpi, &m->error);
}

namespace {

QImage convertedTo(const QImage& image, int pageType)
{
    switch (pageType) {
    case kPageBlackWhite: {
        // ThresholdDither takes the nearer of black and white for each pixel, without a dither
        // pattern.
        QImage mono = image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither | Qt::MonoOnly);
        return mono;
    }
    case kPageGray4: {
        QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
        for (int y = 0; y < grey.height(); ++y) {
            uchar* row = grey.scanLine(y);
            // Keeps the upper four bits and spreads them over the full range: 200 gives 12 × 17 =
            // 204, and 255 stays 255. The pixels still take 8 bits but hold 16 levels.
            for (int x = 0; x < grey.width(); ++x)
                row[x] = uchar((row[x] >> 4) * 17);
        }
        return grey;
    }
    case kPageGray8: return image.convertToFormat(QImage::Format_Grayscale8);
    case kPagePalette4:
    case kPagePalette8: return image.convertToFormat(QImage::Format_Indexed8);
    default: return image.convertToFormat(QImage::Format_RGB32);
    }
}

// Picks a compression that WriteTiffPages accepts for the page type. JPEG on a 16-level grey page
// becomes LZW, and so does a fax compression on a colour page.
int savedCompression(int pageType, int compression)
{
    if (pageType == kPageBlackWhite)
        return kCompressGroup4;
    if (compression == kCompressGroup4 || compression == kCompressGroup3 || compression == kCompressGroup3OneD)
        return pageType == kPageBlackWhite ? kCompressGroup4 : kCompressLzw;
    if (compression == kCompressJpeg)
        return pageType == kPageGray8 || pageType == kPageRgb24 ? kCompressJpeg : kCompressLzw;
    if (compression == kCompressNone || compression == kCompressLzw)
        return compression;
    return pageType == kPageBlackWhite ? kCompressGroup4 : kCompressLzw;
}

}  // namespace

void ImageDocument::rotate(int degrees)
{
    if (m->image.isNull())
        return;
    // QImage shares its pixels until one side changes, so keeping the old page costs no copy here.
    m->before = m->image;
    m->beforeType = m->pageType;
    QTransform turn;
    turn.rotate(degrees);
    // transformed() may answer in another format, so a black and white page is brought back to one
    // bit below.
    QImage turned = m->image.transformed(turn);
    if (m->pageType == kPageBlackWhite && turned.format() != QImage::Format_Mono)
        turned = convertedTo(turned, kPageBlackWhite);
    m->image = turned;
    // A new edit ends the chance of a redo: canRedo() needs this flag, even while after still
    // holds a picture.
    m->undone = false;
    m->modified = true;
}

void ImageDocument::clearRegion(const QRect& region)
{
    // normalized() lets the region be dragged in any direction. A region outside the page returns
    // before the undo page is overwritten.
    const QRect inside = region.normalized() & m->image.rect();
    if (m->image.isNull() || inside.isEmpty())
        return;
    m->before = m->image;
    m->beforeType = m->pageType;
    // QPainter cannot paint on Indexed8, so indexed pages take a detour through RGB32 and are
    // converted back afterwards.
    QImage page = m->image.format() == QImage::Format_Mono || m->image.format() == QImage::Format_Indexed8
                      ? m->image.convertToFormat(QImage::Format_RGB32)
                      : m->image;
    QPainter p(&page);
    p.fillRect(inside, Qt::white);
    p.end();
    m->image = page.format() == m->before.format() ? page : convertedTo(page, m->pageType);
    m->undone = false;
    m->modified = true;
}

void ImageDocument::convertTo(int pageType)
{
    // Relies on the page type codes running from black and white up to 24-bit colour; a code
    // outside is ignored.
    if (m->image.isNull() || pageType < kPageBlackWhite || pageType > kPageRgb24)
        return;
    m->before = m->image;
    m->beforeType = m->pageType;
    m->image = convertedTo(m->image, pageType);
    m->pageType = pageType;
    m->undone = false;
    m->modified = true;
}

bool ImageDocument::canUndo() const { return !m->undone && !m->before.isNull(); }
bool ImageDocument::canRedo() const { return m->undone && !m->after.isNull(); }

bool ImageDocument::undoEdit()
{
    if (!canUndo())
        return false;
    // Taken at the moment of the undo, so a redo also brings back what was pasted after the edit.
    m->after = m->image;
    m->afterType = m->pageType;
    m->image = m->before;
    m->pageType = m->beforeType;
    m->undone = true;
    m->modified = true;
    return true;
}

// before is left in place, so the redone edit can be undone again.
bool ImageDocument::redoEdit()
{
    if (!canRedo())
        return false;
    m->image = m->after;
    m->pageType = m->afterType;
    m->undone = false;
    m->modified = true;
    return true;
}

bool ImageDocument::save()
{
    if (m->path.isEmpty() || m->image.isNull()) {
        m->error = QStringLiteral("no page to save");
        return false;
    }
    // WriteTiffPages refuses 16-colour palettes, so such a page is saved with 256 colours.
    const int pageType = m->pageType == kPagePalette4 ? kPagePalette8 : m->pageType;
    const int compression = savedCompression(pageType, m->compression);
    if (!saveAsTiff(m->path, pageType, compression))
        return false;
    // Reached only after a successful write; a failed one leaves the page marked as it was.
    m->pageType = pageType;
    m->compression = compression;
    m->fileType = kFileTiff;
    m->modified = false;
    return true;
}

}  // namespace pelor
