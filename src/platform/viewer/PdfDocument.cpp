// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdfDocument.h"

#include <QFile>
#include <QImage>

#include <poppler-qt6.h>

#include <mutex>

namespace pelor {

namespace {

// Poppler reports what it repaired while loading; a file it had to repair is refused, so
// a PDF cut short is not shown as if it were whole.
thread_local int g_popplerErrors = 0;

// Opens PDF files through poppler and serves page sizes, pictures and text from them.
// OpenPdfDocument does the checking first, counting the errors poppler reports during the load,
// and constructs a PdfDocument only for a file that passes. That object then owns the poppler
// document, the page last used and, for an office document, the converted copy on disk.
void countPopplerError(const QString&, const QVariant&) { ++g_popplerErrors; }

// Poppler's error function is global to the process, so it is installed once; the counter it
// raises belongs to the thread that reports.
void quietPoppler()
{
    static std::once_flag once;
    std::call_once(once, [] { Poppler::setDebugErrorFunction(countPopplerError, QVariant()); });
}

// A whole PDF file ends with its end-of-file marker, near the last byte.
bool endsWithMarker(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = f.size();
    // Only the last 1024 bytes are searched; a shorter file is read from its start.
    f.seek(qMax<qint64>(0, size - 1024));
    return f.readAll().contains("%%EOF");
}

Poppler::Page::Rotation rotationOf(int degrees)
{
    // Adding 360 brings negative angles into range: -90 becomes 270. Angles that are no multiple
    // of 90 count as unturned.
    switch (((degrees % 360) + 360) % 360) {
    case 90: return Poppler::Page::Rotate90;
    case 180: return Poppler::Page::Rotate180;
    case 270: return Poppler::Page::Rotate270;
    default: return Poppler::Page::Rotate0;
    }
}

class PdfDocument : public ViewerDocument {
public:
    // m_pages reads m_doc, not the moved-from parameter, so m_doc has to stay declared before
    // m_pages.
    PdfDocument(std::unique_ptr<Poppler::Document> doc, int kind, QString ownedCopy)
        : m_doc(std::move(doc)), m_kind(kind), m_pages(m_doc->numPages()), m_ownedCopy(std::move(ownedCopy))
    {
        m_doc->setRenderHint(Poppler::Document::Antialiasing);
        m_doc->setRenderHint(Poppler::Document::TextAntialiasing);
    }
    ~PdfDocument() override
    {
        // The page goes before the document it came from, and the document before the file it may
        // still be reading.
        m_page.reset();
        m_doc.reset();
        if (!m_ownedCopy.isEmpty())
            QFile::remove(m_ownedCopy);
    }

    int kind() const override { return m_kind; }
    int pageCount() const override { return m_pages; }

    QRectF pageExtents(int page) override
    {
        Poppler::Page* p = pageAt(page);
        return p ? QRectF(QPointF(0, 0), p->pageSizeF()) : QRectF();
    }

    QImage render(int page, double scale, int rotation, const QRect& region) override
    {
        Poppler::Page* p = pageAt(page);
        if (!p || scale <= 0 || region.isEmpty())
            return {};
        // A PDF point is 1/72 inch, so scale 1 gives one pixel per point and scale 1.5 means 108
        // dpi.
        const double dpi = 72.0 * scale;
        return p->renderToImage(dpi, dpi, region.x(), region.y(), region.width(), region.height(),
                                rotationOf(rotation));
    }

    QString textIn(int page, const QRectF& rect) override
    {
        Poppler::Page* p = pageAt(page);
        if (!p || rect.isEmpty())
            return {};
        return p->text(rect).trimmed();
    }

    void setColours(quint32, quint32 background) override { m_doc->setPaperColor(QColor::fromRgba(background)); }

private:
    // The page last asked for is kept: extents, drawing and text of one page come together.
    Poppler::Page* pageAt(int page)
    {
        // Pages count from 1 here and from 0 in poppler. The pointer returned stays valid only
        // until another page is asked for.
        if (page < 1 || page > m_pages)
            return nullptr;
        if (page != m_pageNo || !m_page) {
            m_page = m_doc->page(page - 1);
            m_pageNo = page;
        }
        return m_page.get();
    }

    std::unique_ptr<Poppler::Document> m_doc;
    int m_kind;
    int m_pages;
    QString m_ownedCopy;
    std::unique_ptr<Poppler::Page> m_page;
    int m_pageNo = 0;
};

}  // namespace

std::unique_ptr<ViewerDocument> OpenPdfDocument(const QString& path, int kind)
{
    quietPoppler();
    const QString owned = kind == kViewerOffice ? path : QString();
    // The converted copy has no other owner yet, so a refusal removes it before throwing. The
    // return type merely lets the checks below be written as return statements.
    auto refuse = [&](const char* why) -> std::unique_ptr<ViewerDocument> {
        if (!owned.isEmpty())
            QFile::remove(owned);
        throw ViewerError(why);
    };
    if (!endsWithMarker(path))
        return refuse("the PDF file is cut short");
    // The count may hold errors from earlier work on this thread, so it is cleared directly before
    // the load.
    g_popplerErrors = 0;
    std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(path);
    if (!doc || g_popplerErrors > 0)
        return refuse("the PDF file is damaged");
    // The lock is tested before the page count, so that a file needing a password is reported as
    // such.
    if (doc->isLocked())
        return refuse("the PDF file is locked by a password");
    if (doc->numPages() <= 0)
        return refuse("the PDF file has no page");
    return std::make_unique<PdfDocument>(std::move(doc), kind, owned);
}

}  // namespace pelor
