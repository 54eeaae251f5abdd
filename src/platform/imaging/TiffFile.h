// SPDX-License-Identifier: GPL-3.0-or-later
// TIFF files by libtiff: counting and reading pages, and writing pages with the image-edit
// control's page types and compression codes.
#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

class QImage;

namespace pelor {

// Page types of the image-edit control.
enum TiffPageType {
    kPageBlackWhite = 1,  // 1 bit
    kPageGray4 = 2,       // 16 grey levels
    kPageGray8 = 3,       // 256 grey levels
    kPagePalette4 = 4,    // 16 colours
    kPagePalette8 = 5,    // 256 colours
    kPageRgb24 = 6,       // 24-bit colour
};

// Compression codes of the image-edit control; 0 is one it has no code for.
enum TiffCompressionCode {
    kCompressUnknown = 0,
    kCompressNone = 1,
    kCompressGroup3OneD = 2,
    kCompressGroup3 = 3,
    kCompressPackBits = 4,
    kCompressGroup4 = 5,
    kCompressJpeg = 6,
    kCompressLzw = 9,
};

struct TiffPageInfo {
    int width = 0;
    int height = 0;
    int pageType = 0;
    int compression = kCompressUnknown;
    double xResolution = 0;  // dots per inch; 0 when the page gives none
    double yResolution = 0;
};

// An open TIFF file: the page count is known after opening, pages are read when asked.
class TiffReader {
public:
    TiffReader();
    ~TiffReader();
    TiffReader(const TiffReader&) = delete;
    TiffReader& operator=(const TiffReader&) = delete;

    // False, with error() telling why, when the file is no readable TIFF.
    bool open(const QString& path);
    int pageCount() const { return m_pages; }
    // Pages count from 0. An empty info or a null image when the page cannot be read.
    TiffPageInfo pageInfo(int page);
    QImage readPage(int page);
    QString error() const { return m_error; }

private:
    bool select(int page);

    struct Handle;
    std::unique_ptr<Handle> m_tif;
    int m_pages = 0;
    int m_current = 0;
    // Where each page's directory starts, when the chain was walked without libtiff (classic
    // TIFF): a page is then read without walking the pages before it.
    std::vector<quint64> m_offsets;
    QString m_error;
};

// Writes the pictures as the pages of a TIFF file in the page type and compression given, at
// the resolution in dots per inch. Group 4 needs black and white pages, JPEG 256 grey levels or
// 24-bit colour. False, with why in error, when the combination or the file fails; a failed file
// is not left behind.
bool WriteTiffPages(const QString& path, const std::vector<QImage>& pages, int pageType,
                    int compression, double dpi, QString* error = nullptr);

}  // namespace pelor
