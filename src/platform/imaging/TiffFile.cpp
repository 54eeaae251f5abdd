// SPDX-License-Identifier: GPL-3.0-or-later
#include "TiffFile.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <tiffio.h>

#include <cstring>
#include <mutex>

namespace pelor {

namespace {

// libtiff writes its complaints to stderr by default; a damaged file is answered by the
// caller, so they are dropped.
void quietTiff()
{
    static std::once_flag once;
    std::call_once(once, [] {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
    });
}

struct CompressionPair {
    int code;
    uint16_t tiff;
};
// The control's codes and libtiff's, both ways.
const CompressionPair kCompressions[] = {
    {kCompressNone, COMPRESSION_NONE},       {kCompressGroup3OneD, COMPRESSION_CCITTRLE},
    {kCompressGroup3, COMPRESSION_CCITTFAX3}, {kCompressPackBits, COMPRESSION_PACKBITS},
    {kCompressGroup4, COMPRESSION_CCITTFAX4}, {kCompressJpeg, COMPRESSION_JPEG},
    {kCompressJpeg, COMPRESSION_OJPEG},       {kCompressLzw, COMPRESSION_LZW},
};

int codeOfCompression(uint16_t tiff)
{
    for (const auto& c : kCompressions)
        if (c.tiff == tiff)
            return c.code;
    return kCompressUnknown;
}

// The first page's data lies inside the file: a file cut short is refused on opening, without
// decoding a page.
bool firstPageWithinFile(TIFF* tif, qint64 size)
{
    const bool tiled = TIFFIsTiled(tif);
    const uint32_t count = tiled ? TIFFNumberOfTiles(tif) : TIFFNumberOfStrips(tif);
    uint64_t* offsets = nullptr;
    uint64_t* lengths = nullptr;
    if (!TIFFGetField(tif, tiled ? TIFFTAG_TILEOFFSETS : TIFFTAG_STRIPOFFSETS, &offsets)
        || !TIFFGetField(tif, tiled ? TIFFTAG_TILEBYTECOUNTS : TIFFTAG_STRIPBYTECOUNTS, &lengths) || !offsets
        || !lengths)
        return false;
    for (uint32_t i = 0; i < count; ++i)
        if (offsets[i] + lengths[i] > uint64_t(size))
            return false;
    return true;
}

int pageTypeOf(uint16_t bits, uint16_t samples, uint16_t photometric)
{
    if (photometric == PHOTOMETRIC_PALETTE)
        return bits <= 4 ? kPagePalette4 : kPagePalette8;
    if (samples >= 3)
        return kPageRgb24;
    if (bits == 1)
        return kPageBlackWhite;
    return bits <= 4 ? kPageGray4 : kPageGray8;
}

}  // namespace

struct TiffReader::Handle {
    TIFF* tif = nullptr;
    ~Handle()
    {
        if (tif)
            TIFFClose(tif);
    }
};

TiffReader::TiffReader() = default;
TiffReader::~TiffReader() = default;

bool TiffReader::open(const QString& path)
{
    quietTiff();
    m_tif.reset();
    m_pages = 0;
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "rm");
    if (!tif) {
        m_error = QStringLiteral("not a readable TIFF file");
        return false;
    }
    m_tif = std::make_unique<Handle>();
    m_tif->tif = tif;
    const tdir_t n = TIFFNumberOfDirectories(tif);
    uint32_t w = 0, h = 0;
    if (n == 0 || !TIFFSetDirectory(tif, 0) || !TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w)
        || !TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h) || w == 0 || h == 0) {
        m_tif.reset();
        m_error = QStringLiteral("the TIFF file has no readable page");
        return false;
    }
    if (!firstPageWithinFile(tif, QFileInfo(path).size())) {
        m_tif.reset();
        m_error = QStringLiteral("the TIFF file is cut short");
        return false;
    }
    m_pages = int(n);
    return true;
}

bool TiffReader::select(int page)
{
    if (!m_tif || page < 0 || page >= m_pages)
        return false;
    if (int(TIFFCurrentDirectory(m_tif->tif)) == page)
        return true;
    return TIFFSetDirectory(m_tif->tif, tdir_t(page)) == 1;
}

TiffPageInfo TiffReader::pageInfo(int page)
{
    TiffPageInfo info;
    if (!select(page))
        return info;
    TIFF* tif = m_tif->tif;
    uint32_t w = 0, h = 0;
    uint16_t bits = 1, samples = 1, photometric = PHOTOMETRIC_MINISWHITE, compression = COMPRESSION_NONE,
             unit = RESUNIT_INCH;
    float xres = 0, yres = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
    TIFFGetFieldDefaulted(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
    TIFFGetField(tif, TIFFTAG_XRESOLUTION, &xres);
    TIFFGetField(tif, TIFFTAG_YRESOLUTION, &yres);
    const double toInch = unit == RESUNIT_CENTIMETER ? 2.54 : 1.0;
    info.width = int(w);
    info.height = int(h);
    info.pageType = pageTypeOf(bits, samples, photometric);
    info.compression = codeOfCompression(compression);
    info.xResolution = xres * toInch;
    info.yResolution = yres * toInch;
    return info;
}

QImage TiffReader::readPage(int page)
{
    if (!select(page))
        return {};
    TIFF* tif = m_tif->tif;
    uint32_t w = 0, h = 0;
    uint16_t bits = 1, samples = 1, photometric = PHOTOMETRIC_MINISWHITE;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric);
    // A page beyond what a picture can hold is refused rather than allocated.
    if (w == 0 || h == 0 || w > 60000 || h > 60000 || quint64(w) * h > 400'000'000ull)
        return {};
    // Black and white pages (scans, faxes: most archive pages) are read by scan line into a
    // 1-bit picture; everything else through libtiff's RGBA reader.
    if (bits == 1 && samples == 1 && !TIFFIsTiled(tif)
        && (photometric == PHOTOMETRIC_MINISWHITE || photometric == PHOTOMETRIC_MINISBLACK)) {
        QImage image(int(w), int(h), QImage::Format_Mono);
        if (image.isNull())
            return {};
        const bool whiteIsZero = photometric == PHOTOMETRIC_MINISWHITE;
        // Index 0 is the colour of a 0 bit.
        image.setColorTable({whiteIsZero ? 0xffffffffu : 0xff000000u, whiteIsZero ? 0xff000000u : 0xffffffffu});
        const tmsize_t line = TIFFScanlineSize(tif);
        if (line <= 0 || line > image.bytesPerLine())
            return {};
        for (uint32_t y = 0; y < h; ++y)
            if (TIFFReadScanline(tif, image.scanLine(int(y)), y, 0) < 0)
                return {};
        return image;
    }
    QImage image(int(w), int(h), QImage::Format_RGBA8888);
    if (image.isNull())
        return {};
    if (!TIFFReadRGBAImageOriented(tif, w, h, reinterpret_cast<uint32_t*>(image.bits()), ORIENTATION_TOPLEFT, 0))
        return {};
    return image;
}

namespace {

bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

// One page in the layout libtiff is given: the samples of each row and the tags that describe them.
struct PageRows {
    int width = 0, height = 0;
    uint16_t bits = 8, samples = 1, photometric = PHOTOMETRIC_MINISBLACK;
    std::vector<uint16_t> red, green, blue;  // palette pages
    QImage source;                          // in a format whose rows are filled below
};

void packRow(const PageRows& p, int y, std::vector<uchar>& out)
{
    const int w = p.width;
    std::fill(out.begin(), out.end(), 0);
    switch (p.bits == 1 ? 1 : p.bits == 4 ? 4 : p.samples == 3 ? 24 : 8) {
    case 1: {  // white is zero, a dark pixel is a set bit
        const uchar* g = p.source.constScanLine(y);
        for (int x = 0; x < w; ++x)
            if (g[x] < 128)
                out[size_t(x >> 3)] |= uchar(0x80 >> (x & 7));
        break;
    }
    case 4: {
        const uchar* g = p.source.constScanLine(y);
        for (int x = 0; x < w; ++x)
            out[size_t(x >> 1)] |= uchar((g[x] >> 4) << ((x & 1) ? 0 : 4));
        break;
    }
    case 24:
        std::memcpy(out.data(), p.source.constScanLine(y), size_t(w) * 3);
        break;
    default:
        std::memcpy(out.data(), p.source.constScanLine(y), size_t(w));
        break;
    }
}

bool preparePage(const QImage& image, int pageType, PageRows& p)
{
    p.width = image.width();
    p.height = image.height();
    switch (pageType) {
    case kPageBlackWhite:
        p.bits = 1;
        p.photometric = PHOTOMETRIC_MINISWHITE;
        p.source = image.convertToFormat(QImage::Format_Grayscale8);
        return true;
    case kPageGray4:
        p.bits = 4;
        p.source = image.convertToFormat(QImage::Format_Grayscale8);
        return true;
    case kPageGray8:
        p.source = image.convertToFormat(QImage::Format_Grayscale8);
        return true;
    case kPagePalette8: {
        p.photometric = PHOTOMETRIC_PALETTE;
        p.source = image.convertToFormat(QImage::Format_Indexed8);
        const QList<QRgb> table = p.source.colorTable();
        p.red.assign(256, 0);
        p.green.assign(256, 0);
        p.blue.assign(256, 0);
        for (int i = 0; i < table.size() && i < 256; ++i) {
            p.red[size_t(i)] = uint16_t(qRed(table[i]) * 257);
            p.green[size_t(i)] = uint16_t(qGreen(table[i]) * 257);
            p.blue[size_t(i)] = uint16_t(qBlue(table[i]) * 257);
        }
        return true;
    }
    case kPageRgb24:
        p.samples = 3;
        p.photometric = PHOTOMETRIC_RGB;
        p.source = image.convertToFormat(QImage::Format_RGB888);
        return true;
    default:
        return false;
    }
}

}  // namespace

bool WriteTiffPages(const QString& path, const std::vector<QImage>& pages, int pageType,
                    int compression, double dpi, QString* error)
{
    quietTiff();
    uint16_t tiffCompression = 0;
    switch (compression) {
    case kCompressNone: tiffCompression = COMPRESSION_NONE; break;
    case kCompressGroup4: tiffCompression = COMPRESSION_CCITTFAX4; break;
    case kCompressJpeg: tiffCompression = COMPRESSION_JPEG; break;
    case kCompressLzw: tiffCompression = COMPRESSION_LZW; break;
    default: return fail(error, QStringLiteral("compression %1 cannot be written").arg(compression));
    }
    if (pageType < kPageBlackWhite || pageType > kPageRgb24 || pageType == kPagePalette4)
        return fail(error, QStringLiteral("page type %1 cannot be written").arg(pageType));
    if (compression == kCompressGroup4 && pageType != kPageBlackWhite)
        return fail(error, QStringLiteral("group 4 compression needs black and white pages"));
    if (compression == kCompressJpeg && pageType != kPageGray8 && pageType != kPageRgb24)
        return fail(error, QStringLiteral("JPEG compression needs 256 grey levels or 24-bit colour"));
    if (pages.empty())
        return fail(error, QStringLiteral("no page to write"));
    for (const QImage& page : pages)
        if (page.isNull())
            return fail(error, QStringLiteral("an empty page cannot be written"));

    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (!tif)
        return fail(error, QStringLiteral("the file cannot be written"));
    bool ok = true;
    for (size_t i = 0; i < pages.size() && ok; ++i) {
        PageRows p;
        preparePage(pages[i], pageType, p);
        TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(p.width));
        TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(p.height));
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, p.bits);
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, p.samples);
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, p.photometric);
        TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tif, TIFFTAG_COMPRESSION, tiffCompression);
        TIFFSetField(tif, TIFFTAG_FILLORDER, FILLORDER_MSB2LSB);
        if (compression == kCompressJpeg)
            TIFFSetField(tif, TIFFTAG_JPEGQUALITY, 85);
        if (p.photometric == PHOTOMETRIC_PALETTE)
            TIFFSetField(tif, TIFFTAG_COLORMAP, p.red.data(), p.green.data(), p.blue.data());
        TIFFSetField(tif, TIFFTAG_XRESOLUTION, float(dpi));
        TIFFSetField(tif, TIFFTAG_YRESOLUTION, float(dpi));
        TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
        if (pages.size() > 1) {
            TIFFSetField(tif, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
            TIFFSetField(tif, TIFFTAG_PAGENUMBER, uint16_t(i), uint16_t(pages.size()));
        }
        std::vector<uchar> row(size_t(TIFFScanlineSize(tif)) + 4);
        for (int y = 0; y < p.height && ok; ++y) {
            packRow(p, y, row);
            ok = TIFFWriteScanline(tif, row.data(), uint32_t(y), 0) >= 0;
        }
        ok = ok && TIFFWriteDirectory(tif);
    }
    TIFFClose(tif);
    if (!ok) {
        QFile::remove(path);
        return fail(error, QStringLiteral("the pages cannot be written"));
    }
    return true;
}

}  // namespace pelor
