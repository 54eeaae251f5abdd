// SPDX-License-Identifier: GPL-3.0-or-later
// The files the viewer engine shows. Opening reads what the page count needs and nothing more;
// a page is drawn when it is shown, at its zoom and rotation, and only the part asked for.
// Drawing units are PDF points (PDF and office files) or pixels (pictures and TIFF pages).
#pragma once

#include <QRect>
#include <QRectF>
#include <QString>

#include <memory>
#include <stdexcept>

class QImage;

namespace pelor {

// File kinds as the engine reports them: 1 single-page pictures, 2 PDF and TIFF files,
// 3 office documents shown through their PDF copy.
enum ViewerFileKind { kViewerPicture = 1, kViewerPaged = 2, kViewerOffice = 3 };

// Raised by opening a file the engine cannot show (unknown, empty, damaged, cut short).
class ViewerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ViewerDocument {
public:
    virtual ~ViewerDocument() = default;
    virtual int kind() const = 0;
    virtual int pageCount() const = 0;
    // The page's extents in drawing units, (0, 0) at its top-left corner; pages count from 1.
    virtual QRectF pageExtents(int page) = 0;
    // The part region (in pixels of the page drawn at scale pixels per unit and turned by
    // rotation degrees clockwise, a multiple of 90) of the page; a null picture on failure.
    virtual QImage render(int page, double scale, int rotation, const QRect& region) = 0;
    // The text inside rect (drawing units of the unturned page); empty where a file has none.
    virtual QString textIn(int page, const QRectF& rect);
    // The engine's colours as 0xAARRGGBB: the paper of PDF pages, the two colours of black and
    // white pages.
    virtual void setColours(quint32 foreground, quint32 background);
};

struct OfficeConversion {
    QString workDir;          // where the PDF copy and LibreOffice's private profile go
    int timeLimitMs = 120000; // a conversion that takes longer is ended and the file refused
};

// Opens path by what its bytes say it is (PDF, TIFF, a picture Qt reads), office documents by
// their suffix; raises ViewerError for anything else.
std::unique_ptr<ViewerDocument> OpenViewerDocument(const QString& path, const OfficeConversion& office);

// True for the suffixes LibreOffice turns into PDF for the engine (".doc", ".xlsx", …).
bool IsOfficeSuffix(const QString& suffix);

}  // namespace pelor
