// SPDX-License-Identifier: GPL-3.0-or-later
#include "TiffFile.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QtEndian>

#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <unistd.h>
#include <mutex>

namespace pelor {

namespace {

// libtiff writes its complaints to stderr by default; a damaged file is answered by the
// caller, so they are dropped.
void quietTiff()
{
    // The handlers belong to the whole process, so setting them once is enough; call_once keeps
    // that right when several threads open files.
    static std::once_flag once;
    std::call_once(once, [] {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
    });
}

// A control code may stand in several pairs: both of libtiff's JPEG schemes carry the same one.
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

// Looks up by libtiff's value, which occurs once in the table. A compression not listed there,
// such as deflate, is reported as unknown.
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
    // Both arrays belong to libtiff and must not be freed here.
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

// The directory offsets of a classic TIFF file, read with one small read per directory (its
// entry count, its first entries and mostly the next offset); touching the directories through
// a mapping would map the pages around each of them as well. Empty for BigTIFF.
std::vector<quint64> directoryOffsets(int fd, qint64 size)
{
    std::vector<quint64> offsets;
    // Holds a directory of up to 42 entries with its next offset: 2 + 42 × 12 + 4 = 510 bytes. A
    // longer one costs a second read.
    uchar buf[512];
    // pread leaves the file position alone. A short read counts as a failure.
    auto readAt = [&](quint64 at, size_t n) { return ::pread(fd, buf, n, off_t(at)) == ssize_t(n); };
    if (size < 8 || !readAt(0, 8))
        return offsets;
    // The file begins with II for little-endian numbers or MM for big-endian ones.
    const bool little = buf[0] == 'I';
    auto u16 = [&](const uchar* b) { return little ? qFromLittleEndian<quint16>(b) : qFromBigEndian<quint16>(b); };
    auto u32 = [&](const uchar* b) { return little ? qFromLittleEndian<quint32>(b) : qFromBigEndian<quint32>(b); };
    // 42 marks a classic file; BigTIFF has 43 and is left to libtiff through the empty list.
    if (u16(buf + 2) != 42)
        return offsets;
    // Every directory takes at least 6 bytes: more hops than that mean a chain in a circle.
    const quint64 most = quint64(size) / 6;
    // A next offset of 0 ends the chain.
    for (quint64 at = u32(buf + 4); at != 0 && offsets.size() < most;) {
        if (at + 2 > quint64(size))
            break;  // a chain that leaves the file ends there
        // Near the end of the file fewer than 512 bytes are left, and readAt fails unless it gets
        // all it asks for.
        const size_t got = size_t(qMin<qint64>(sizeof buf, size - qint64(at)));
        if (!readAt(at, got))
            break;
        // The next offset follows a count of 2 bytes and 12 bytes for each entry: with 10 entries
        // it lies at 122.
        const quint64 nextAt = 2 + 12ull * u16(buf);
        // A directory that runs past the end of the file is not counted as a page.
        if (at + nextAt + 4 > quint64(size))
            break;
        offsets.push_back(at);
        if (nextAt + 4 <= got) {
            at = u32(buf + nextAt);
        } else {
            if (!readAt(at + nextAt, 4))
                break;
            at = u32(buf);
        }
    }
    // A circle ends the chain where it comes back.
    std::vector<quint64> sorted = offsets;
    // Sorting a copy shows cheaply whether an offset repeats; the slower pass below runs only
    // then.
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) {
        // Kept sorted for the binary search. A chain of 8, 200, 400, 200, 400 stops at the second
        // 200, and the first three offsets remain in their order.
        std::vector<quint64> once;
        for (quint64 at : offsets) {
            if (std::binary_search(once.begin(), once.end(), at))
                break;
            once.insert(std::upper_bound(once.begin(), once.end(), at), at);
        }
        offsets.resize(once.size());
    }
    return offsets;
}

// libtiff goes to a page by walking the directory chain from its start, each time. Instead a
// page is opened as if it were the file's first: the file's bytes as they are, mapped, but the
// header read by libtiff names that page's directory.
struct PageView {
    // The mapping belongs to the Handle; the view only points into it.
    const uchar* bytes = nullptr;
    qint64 size = 0;
    // The file's first 8 bytes with the offset of the wanted directory put in; viewRead shows
    // these instead of the real ones.
    uchar header[8] = {};
    qint64 pos = 0;
};

// Copies from the mapping, then lays the changed header over whatever part of the read falls
// within the first 8 bytes.
tmsize_t viewRead(thandle_t h, void* buf, tmsize_t n)
{
    auto* v = static_cast<PageView*>(h);
    if (v->pos >= v->size || n <= 0)
        return 0;
    const tmsize_t take = tmsize_t(qMin<qint64>(n, v->size - v->pos));
    std::memcpy(buf, v->bytes + v->pos, size_t(take));
    // A read of 4 bytes at position 4 gets header[4] to header[7], the directory offset, in buf[0]
    // to buf[3].
    for (qint64 i = v->pos; i < 8 && i < v->pos + take; ++i)
        static_cast<uchar*>(buf)[i - v->pos] = v->header[i];
    v->pos += take;
    return take;
}
// The view is opened for reading only, so no bytes are taken.
tmsize_t viewWrite(thandle_t, void*, tmsize_t) { return 0; }
// The position may go past the end; viewRead then answers 0.
toff_t viewSeek(thandle_t h, toff_t off, int whence)
{
    auto* v = static_cast<PageView*>(h);
    const qint64 base = whence == SEEK_CUR ? v->pos : whence == SEEK_END ? v->size : 0;
    v->pos = base + qint64(off);
    return toff_t(v->pos);
}
// Nothing to close: the file and its mapping outlive the single page.
int viewClose(thandle_t) { return 0; }
toff_t viewSize(thandle_t h) { return toff_t(static_cast<PageView*>(h)->size); }
// Hands out the mapping with the file's real header. That does no harm to the page choice, as
// libtiff reads the header through viewRead before it asks for the mapping.
int viewMap(thandle_t h, void** base, toff_t* size)
{
    auto* v = static_cast<PageView*>(h);
    *base = const_cast<uchar*>(v->bytes);
    *size = toff_t(v->size);
    return 1;
}
// The mapping stays for the next page that is opened.
void viewUnmap(thandle_t, void*, toff_t) {}

// The palette test comes first because a palette page also has one sample and would pass for grey.
// Three or more samples count as 24-bit colour, and grey deeper than 8 bits as 256 levels.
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

// libtiff keeps the address of view while a page is open, so a Handle must not move; it is held by
// pointer.
struct TiffReader::Handle {
    QFile file;
    const uchar* bytes = nullptr;
    qint64 size = 0;
    PageView view;
    TIFF* tif = nullptr;
    // Runs before the members are destroyed, so libtiff still finds the view and the mapping when
    // it closes.
    ~Handle() { closePage(); }
    void closePage()
    {
        if (tif)
            TIFFClose(tif);
        tif = nullptr;
    }
    // Opens the page whose directory starts at offset as the file's first.
    bool openPage(quint64 offset)
    {
        // The previous page goes first, since the same view is used again.
        closePage();
        view.bytes = bytes;
        view.size = size;
        view.pos = 0;
        // The first four bytes stay, byte order and version; the other four are replaced by the
        // offset. It fits in 32 bits because the offsets come from a classic file.
        std::memcpy(view.header, bytes, 8);
        const bool little = bytes[0] == 'I';
        // The offset must be in the file's own byte order: 0x1234 is stored as 34 12 00 00 in a
        // little-endian file.
        if (little)
            qToLittleEndian(quint32(offset), view.header + 4);
        else
            qToBigEndian(quint32(offset), view.header + 4);
        tif = TIFFClientOpen("page", "r", &view, viewRead, viewWrite, viewSeek, viewClose, viewSize, viewMap,
                             viewUnmap);
        return tif != nullptr;
    }
};

TiffReader::TiffReader() = default;
TiffReader::~TiffReader() = default;

// Takes one of two ways: with offsets found and the file mapped, pages are opened through the
// view; otherwise libtiff opens the file by its path. An empty m_offsets marks the second way, for
// select() too. The reader keeps the handle only when all checks pass, so after a failure it holds
// no file.
bool TiffReader::open(const QString& path)
{
    quietTiff();
    m_tif.reset();
    m_pages = 0;
    m_offsets.clear();
    auto handle = std::make_unique<Handle>();
    handle->file.setFileName(path);
    // 8 bytes is the size of the header that openPage copies.
    if (handle->file.open(QIODevice::ReadOnly) && handle->file.size() >= 8) {
        handle->size = handle->file.size();
        m_offsets = directoryOffsets(handle->file.handle(), handle->size);
        handle->bytes = m_offsets.empty() ? nullptr : handle->file.map(0, handle->size);
        if (!handle->bytes)
            m_offsets.clear();
    }
    if (!m_offsets.empty()) {
        // If the view cannot be opened, libtiff gets a try on its own below.
        if (!handle->openPage(m_offsets[0]))
            m_offsets.clear();
    }
    if (m_offsets.empty()) {
        // BigTIFF and files that cannot be mapped: libtiff alone.
        handle->tif = TIFFOpen(QFile::encodeName(path).constData(), "r");
        if (!handle->tif) {
            m_error = QStringLiteral("not a readable TIFF file");
            return false;
        }
    }
    TIFF* tif = handle->tif;
    const tdir_t n = m_offsets.empty() ? TIFFNumberOfDirectories(tif) : tdir_t(m_offsets.size());
    // Either way of opening leaves the first page current.
    m_current = 0;
    uint32_t w = 0, h = 0;
    if (n == 0 || (m_offsets.empty() && !TIFFSetDirectory(tif, 0)) || !TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w)
        || !TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h) || w == 0 || h == 0) {
        m_error = QStringLiteral("the TIFF file has no readable page");
        return false;
    }
    // Comes after the size check, so the tags of the first directory have been read by now.
    if (!firstPageWithinFile(tif, QFileInfo(path).size())) {
        m_error = QStringLiteral("the TIFF file is cut short");
        return false;
    }
    m_tif = std::move(handle);
    m_pages = int(n);
    return true;
}

// Makes a page, counted from 0, the current one for the calls that follow. pageInfo and readPage
// both begin here, and asking again for the same page opens nothing.
bool TiffReader::select(int page)
{
    if (!m_tif || page < 0 || page >= m_pages)
        return false;
    if (m_current == page && m_tif->tif)
        return true;
    const bool ok = m_offsets.empty() ? TIFFSetDirectory(m_tif->tif, tdir_t(page)) == 1
                                      : m_tif->openPage(m_offsets[size_t(page)]);
    // After a failure no page is current, so the next call tries again instead of using a
    // half-opened one.
    m_current = ok ? page : -1;
    return ok;
}

TiffPageInfo TiffReader::pageInfo(int page)
{
    TiffPageInfo info;
    if (!select(page))
        return info;
    TIFF* tif = m_tif->tif;
    uint32_t w = 0, h = 0;
    // Values for a page that lacks the tags: a plain TIFFGetField leaves its variable alone when
    // the tag is missing. A missing resolution stays 0, for which ImageDocument writes 200 dpi.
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
    // Dots per centimetre become dots per inch: 78.74 × 2.54 is about 200. A file without a unit
    // is taken as inches.
    const double toInch = unit == RESUNIT_CENTIMETER ? 2.54 : 1.0;
    info.width = int(w);
    info.height = int(h);
    info.pageType = pageTypeOf(bits, samples, photometric);
    info.compression = codeOfCompression(compression);
    info.xResolution = xres * toInch;
    info.yResolution = yres * toInch;
    return info;
}

// A null image stands for each failure: a page out of range, a size beyond the limits, or data
// that cannot be read.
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
    // 1-bit picture; everything else through libtiff's RGBA reader, four bytes a pixel, so at
    // most 400 MB.
    const bool scanLines = bits == 1 && samples == 1 && !TIFFIsTiled(tif)
                           && (photometric == PHOTOMETRIC_MINISWHITE || photometric == PHOTOMETRIC_MINISBLACK);
    // 20000 × 15000 pixels, 300 million, pass as a black and white page read by lines but are
    // refused here, where they would take 1.2 GB.
    if (!scanLines && quint64(w) * h > 100'000'000ull)
        return {};
    if (scanLines) {
        QImage image(int(w), int(h), QImage::Format_Mono);
        if (image.isNull())
            return {};
        const bool whiteIsZero = photometric == PHOTOMETRIC_MINISWHITE;
        // Index 0 is the colour of a 0 bit.
        image.setColorTable({whiteIsZero ? 0xffffffffu : 0xff000000u, whiteIsZero ? 0xff000000u : 0xffffffffu});
        const tmsize_t line = TIFFScanlineSize(tif);
        // libtiff writes a whole line into the row, so it has to fit. QImage pads rows to 4 bytes:
        // 33 pixels take 5 bytes in the file and 8 in the picture.
        if (line <= 0 || line > image.bytesPerLine())
            return {};
        // Rows are read from the top in order, as compressed strips are decoded in sequence. One
        // bad row refuses the page.
        for (uint32_t y = 0; y < h; ++y)
            if (TIFFReadScanline(tif, image.scanLine(int(y)), y, 0) < 0)
                return {};
        return image;
    }
    // libtiff packs a pixel with red in the lowest byte, which on a little-endian machine is the
    // byte order of this format.
    QImage image(int(w), int(h), QImage::Format_RGBA8888);
    if (image.isNull())
        return {};
    // The orientation puts the top row first, as QImage has it. The last 0 tells libtiff to go on
    // after a decoding error.
    if (!TIFFReadRGBAImageOriented(tif, w, h, reinterpret_cast<uint32_t*>(image.bits()), ORIENTATION_TOPLEFT, 0))
        return {};
    return image;
}

namespace {

// Returns false so that a caller can report and leave in one statement; error may be null.
bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

// One page in the layout libtiff is given: the samples of each row and the tags that describe them.
struct PageRows {
    // The defaults describe an 8-bit grey page; preparePage changes what differs for the other
    // types.
    int width = 0, height = 0;
    uint16_t bits = 8, samples = 1, photometric = PHOTOMETRIC_MINISBLACK;
    std::vector<uint16_t> red, green, blue;  // palette pages
    QImage source;                          // in a format whose rows are filled below
};

void packRow(const PageRows& p, int y, std::vector<uchar>& out)
{
    const int w = p.width;
    // The 1-bit and 4-bit cases only set bits, so the previous row has to be cleared.
    std::fill(out.begin(), out.end(), 0);
    switch (p.bits == 1 ? 1 : p.bits == 4 ? 4 : p.samples == 3 ? 24 : 8) {
    case 1: {  // white is zero, a dark pixel is a set bit
        const uchar* g = p.source.constScanLine(y);
        // The leftmost pixel is the highest bit: a dark pixel at x = 10 sets 0x80 >> 2 = 0x20 in
        // byte 1.
        for (int x = 0; x < w; ++x)
            if (g[x] < 128)
                out[size_t(x >> 3)] |= uchar(0x80 >> (x & 7));
        break;
    }
    case 4: {
        const uchar* g = p.source.constScanLine(y);
        // Two pixels share a byte, the left one in the upper half: 200 and 50 become 12 and 3,
        // stored as 0xC3.
        for (int x = 0; x < w; ++x)
            out[size_t(x >> 1)] |= uchar((g[x] >> 4) << ((x & 1) ? 0 : 4));
        break;
    }
    case 24:
        // Only the pixels are copied, not the padding at the end of QImage's rows.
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
        // Kept as grey, so that packRow makes the cut at 128 itself.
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
        // libtiff reads 256 entries from each array whatever the picture uses; the unused ones
        // stay black.
        p.red.assign(256, 0);
        p.green.assign(256, 0);
        p.blue.assign(256, 0);
        for (int i = 0; i < table.size() && i < 256; ++i) {
            // TIFF colour maps have 16 bits: times 257, 255 becomes 65535 and 0 stays 0.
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

// Every refusal for a wrong argument comes before the file is opened, because opening it for
// writing empties it. All the pages share one page type, compression and resolution.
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
        // The tags must be set before the first row, and libtiff derives the row size from them.
        TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(p.width));
        TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(p.height));
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, p.bits);
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, p.samples);
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, p.photometric);
        TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tif, TIFFTAG_COMPRESSION, tiffCompression);
        TIFFSetField(tif, TIFFTAG_FILLORDER, FILLORDER_MSB2LSB);
        // libtiff knows this tag only after the JPEG compression has been set.
        if (compression == kCompressJpeg)
            TIFFSetField(tif, TIFFTAG_JPEGQUALITY, 85);
        // The length of the map follows from the bits per sample, so those are set earlier.
        if (p.photometric == PHOTOMETRIC_PALETTE)
            TIFFSetField(tif, TIFFTAG_COLORMAP, p.red.data(), p.green.data(), p.blue.data());
        TIFFSetField(tif, TIFFTAG_XRESOLUTION, float(dpi));
        TIFFSetField(tif, TIFFTAG_YRESOLUTION, float(dpi));
        TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        // libtiff picks the strip height from the row size and the compression, which must be
        // known by now.
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
        if (pages.size() > 1) {
            // Marks each directory as a page of a document, numbered from 0 and with the total.
            TIFFSetField(tif, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
            TIFFSetField(tif, TIFFTAG_PAGENUMBER, uint16_t(i), uint16_t(pages.size()));
        }
        std::vector<uchar> row(size_t(TIFFScanlineSize(tif)) + 4);
        for (int y = 0; y < p.height && ok; ++y) {
            packRow(p, y, row);
            ok = TIFFWriteScanline(tif, row.data(), uint32_t(y), 0) >= 0;
        }
        // Finishes this page's directory; the tags set after it belong to the next page.
        ok = ok && TIFFWriteDirectory(tif);
    }
    TIFFClose(tif);
    if (!ok) {
        // A half-written file is removed, after TIFFClose has let go of it. A caller that wants to
        // keep an earlier file writes under another name first, as RotateImageFile does.
        QFile::remove(path);
        return fail(error, QStringLiteral("the pages cannot be written"));
    }
    return true;
}

}  // namespace pelor
