// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewerView.h"

#include <QImage>
#include <QtMath>

#include <cmath>

namespace pelor {

namespace {

// Pages whose picture at the zoom shown stays below this are drawn whole and kept, so scrolling
// draws nothing new; larger ones are drawn by the part in view.
constexpr qint64 kWholePagePixels = 24'000'000;
constexpr size_t kRenderedKept = 4;

// Brings any angle into 0, 90, 180 or 270, rounding down to a quarter: -90 becomes 270, 450
// becomes 90 and 135 becomes 90. Adding 360 is needed because % keeps the sign of a negative
// angle.
int quarterTurn(int degrees) { return ((degrees % 360) + 360) % 360 / 90 * 90; }

}  // namespace

// One drawn picture with the values it is looked up by. File and colours are not among them, so
// closeFile and setColor must empty the list, or renderShown would answer outdated pictures.
struct ViewerView::Rendered {
    int page;
    int zoom;
    int rotation;
    QRect region;
    QImage image;
};

// copySelection uses only whether the mask is zero: a kind with zero copies nothing.
int ClipboardFormatMask(int kind)
{
    switch (kind) {
    case 1:
    case 2: return 15;
    case 3:
    case 4:
    case 6: return 304;
    case 5: return 48;
    default: return 0;
    }
}

QList<int> PagesToPrint(int kind, int pageCount, int from, int to)
{
    QList<int> pages;
    if (pageCount <= 0)
        return pages;
    if (kind == kViewerPicture)
        return {1};
    // A run without a start covers all pages whatever to says. With 5 pages, 0 to 0 gives 1 to 5,
    // 3 to 9 gives 3, 4, 5, and 4 to 2 gives an empty list.
    if (from <= 0) {
        from = 1;
        to = pageCount;
    }
    for (int p = qMax(1, from); p <= qMin(to, pageCount); ++p)
        pages << p;
    return pages;
}

// Swaps the red and blue bytes and makes the colour opaque: 0x000000ff (red) becomes 0xffff0000.
quint32 ArgbOfColorRef(quint32 c)
{
    return 0xff000000u | ((c & 0xffu) << 16) | (c & 0xff00u) | ((c >> 16) & 0xffu);
}

// The reverse of ArgbOfColorRef; the alpha byte is dropped.
quint32 ColorRefOfArgb(quint32 a)
{
    return ((a >> 16) & 0xffu) | (a & 0xff00u) | ((a & 0xffu) << 16);
}

// Scales are kept as thousandths of a percent, so 100000 is a zoom of 100.
ViewerView::ViewerView(QSize client) : m_client(client) { m_scales[2] = 100000; }

ViewerView::~ViewerView() = default;

void ViewerView::setClientSize(QSize size)
{
    m_client = size;
    notify(kNotifyViewChanged);
}

int ViewerView::openFile(const QString& path, const OfficeConversion& office)
{
    // The old file goes first, so when OpenViewerDocument throws, no document is held and
    // m_fileName still names the earlier file.
    closeFile();
    m_doc = OpenViewerDocument(path, office);
    m_fileName = path;
    m_doc->setColours(ArgbOfColorRef(m_fore), ArgbOfColorRef(m_back));
    // Page and rotation must be reset before fitTo, which measures the current page as turned.
    m_page = 1;
    m_rotation = 0;
    m_options[0] = m_options.value(1);
    m_mode = 2;
    fitTo(0);
    return m_doc->pageCount();
}

// Sends no notification, so the owner has to repaint and hide its frame itself. Page, origin and
// zoom keep their values.
void ViewerView::closeFile()
{
    m_doc.reset();
    m_rendered.clear();
    m_hasSelection = false;
    m_frame.visible = false;
}

void ViewerView::gotoPage(int page)
{
    // The selection and frame go even when the page turns out to be out of range; in that case no
    // notification follows.
    clearSelection();
    m_frame.visible = false;
    if (!m_doc || page < 1 || page > m_doc->pageCount())
        return;
    // Must be set before pageExtents, which measures the current page when called without a
    // number.
    m_page = page;
    m_origin = pageExtents().topLeft();
    notify(kNotifyViewChanged);
}

void ViewerView::setRotation(int degrees)
{
    m_rotation = quarterTurn(degrees);
    // The selection is in units of the page as turned, so it would mark another place after the
    // turn. The notification then hides the frame, because placeFrame finds no selection.
    clearSelection();
    notify(kNotifyViewChanged);
}

void ViewerView::setColor(int index, quint32 colorRef)
{
    if (index == 0)
        m_fore = colorRef;
    else if (index == 1)
        m_back = colorRef;
    else
        return;
    // The kept pictures were drawn in the old colours. Without a file the colours are only stored,
    // and openFile hands them to the next document.
    m_rendered.clear();
    if (m_doc)
        m_doc->setColours(ArgbOfColorRef(m_fore), ArgbOfColorRef(m_back));
}

void ViewerView::setScale(int option, double value)
{
    // The fraction is cut off, not rounded: 33.3339 is kept as 33333. Options other than 2 are
    // just stored, with no notification.
    const int scaled = int(value * 1000);
    if (option != 2) {
        m_scales[option] = scaled;
        return;
    }
    if (scaled <= 0)
        return;  // a zoom of nothing would leave no view to scroll or select in
    // The zoom turns about the middle of the view.
    const double before = zoom() / 100.0;
    // With a view of 200 × 100, origin (0, 0) and zoom 100, the middle is (100, 50). Going to zoom
    // 200 puts the origin at (50, 25), which leaves that point in the middle.
    const QPointF middle = m_origin + QPointF(m_client.width() / 2.0, m_client.height() / 2.0) / before;
    m_scales[2] = scaled;
    const double after = zoom() / 100.0;
    m_origin = middle - QPointF(m_client.width() / 2.0, m_client.height() / 2.0) / after;
    notify(kNotifyViewChanged);
}

// Modes 0 and 4 use the same bits and differ only in m_mode. The mouse methods look at m_mode,
// which setMode changes without touching the bits.
void ViewerView::setMouseMode(int mode)
{
    int bits = 0;
    switch (mode) {
    case 0: bits = 128; break;
    case 1: bits = 130; break;
    case 2: bits = 129; break;
    case 4: bits = 128; break;
    default: return;
    }
    m_options[0] = m_options.value(0) | bits;
    m_mode = mode;
}

void ViewerView::setOrigin(QPointF origin)
{
    m_origin = origin;
    notify(kNotifyViewChanged);
}

// Takes view pixels and turns them into drawing units: at zoom 200, 10 pixels move the origin by 5
// units.
void ViewerView::scrollBy(double dx, double dy)
{
    const double z = zoom() / 100.0;
    if (z <= 0)
        return;
    setOrigin(QPointF(m_origin.x() + dx / z, m_origin.y() + dy / z));
}

QRectF ViewerView::pageExtents(int page)
{
    if (!m_doc)
        return {};
    const QRectF e = m_doc->pageExtents(page == 0 ? currentPage() : page);
    // A quarter turn swaps the sides: a page of 100 × 200 is shown as 200 × 100.
    if (m_rotation == 90 || m_rotation == 270)
        return QRectF(e.top(), e.left(), e.height(), e.width());
    return e;
}

void ViewerView::fitTo(int how)
{
    const QRectF e = pageExtents();
    if (e.width() <= 0 || e.height() <= 0 || m_client.isEmpty())
        return;
    // For a page of 100 × 200 in a view of 198 × 98, the width gives 198 percent and the height
    // 49, so the whole page fits at 49.
    const double widthFit = m_client.width() * 100.0 / e.width();
    const double heightFit = m_client.height() * 100.0 / e.height();
    const double fit = how == 1 ? widthFit : how == 2 ? heightFit : qMin(widthFit, heightFit);
    m_scales[2] = int(fit * 1000);
    // The page stands in the middle of the view where it is smaller than the view.
    const double z = zoom() / 100.0;
    // Uses the zoom as stored, after cutting. Spare room is halved on both sides, which makes the
    // origin negative; a side longer than the view has none and starts at the page's edge.
    const double spareX = m_client.width() / z - e.width();
    const double spareY = m_client.height() / z - e.height();
    m_origin = QPointF(e.left() - qMax(0.0, spareX / 2), e.top() - qMax(0.0, spareY / 2));
    notify(kNotifyViewChanged);
}

void ViewerView::setSelection(const QRectF& rect)
{
    m_selection = rect.normalized();
    // A rectangle without area counts as no selection, and the notification then hides the frame.
    m_hasSelection = !m_selection.isEmpty();
    notify(kNotifySelectionChanged);
}

// Neither notifies nor touches the frame; callers hide it or send a notification themselves.
void ViewerView::clearSelection()
{
    m_hasSelection = false;
    m_selection = QRectF();
}

void ViewerView::notify(int message, const QString& text)
{
    switch (message) {
    case kNotifyStatusText:
        // The text must match the one mousePress sends. This is how starting a new selection takes
        // away the framed old one.
        if (text == QStringLiteral("Selecting...") && m_frame.visible) {
            clearSelection();
            m_frame.visible = false;
        }
        break;
    case kNotifySelectionChanged:
    case kNotifyViewChanged:
        placeFrame();
        break;
    default:
        break;
    }
    // The listener is called last, so it finds the frame already placed for the new state.
    if (m_listener)
        m_listener(message, text);
}

void ViewerView::placeFrame()
{
    const int kind = fileKind();
    // Other file kinds can hold a selection but show no frame for it.
    if ((kind != kViewerPicture && kind != kViewerPaged) || !m_hasSelection) {
        m_frame.visible = false;
        return;
    }
    const double z = zoom();
    // Selection edge 30 with origin 10 at zoom 200 lands on pixel 40. The lines are not cut to the
    // view and may lie outside it.
    auto px = [&](double coordinate, double position) { return int((coordinate - position) * z / 100.0); };
    const int x1 = px(m_selection.left(), m_origin.x()), x2 = px(m_selection.right(), m_origin.x());
    const int y1 = px(m_selection.top(), m_origin.y()), y2 = px(m_selection.bottom(), m_origin.y());
    const int top = qMin(y1, y2), height = qAbs(y2 - y1), left = qMin(x1, x2), width = qAbs(x2 - x1);
    m_frame.left = QRect(x1, top, 1, height);
    m_frame.right = QRect(x2, top, 1, height);
    m_frame.top = QRect(left, y1, width, 1);
    m_frame.bottom = QRect(left, y2, width, 1);
    m_frame.visible = true;
}

// The reverse of the step in placeFrame: with origin 10 at zoom 200, pixel 40 is unit 30.
QPointF ViewerView::unitsOfPixel(QPoint pixel) const
{
    const double z = zoom() / 100.0;
    return z > 0 ? m_origin + QPointF(pixel) / z : m_origin;
}

void ViewerView::mousePress(QPoint at)
{
    if (!m_doc || (m_mode != 1 && m_mode != 2))
        return;
    if (m_mode == 1)
        notify(kNotifyStatusText, QStringLiteral("Selecting..."));
    m_dragging = true;
    // Both ends start at the press, so a release without a move gives a rectangle of one pixel,
    // which mouseRelease takes for a click.
    m_dragFrom = m_dragTo = at;
}

void ViewerView::mouseMove(QPoint at)
{
    if (m_dragging)
        m_dragTo = at;
}

void ViewerView::mouseRelease(QPoint at)
{
    if (!m_dragging)
        return;
    m_dragging = false;
    m_dragTo = at;
    const QRect dragged = QRect(m_dragFrom, m_dragTo).normalized();
    // QRect counts both end pixels, so a drag from 10 to 12 is 3 wide and passes. The test also
    // keeps the area's sides from being zero in the divisions below.
    if (dragged.width() < 3 || dragged.height() < 3)
        return;  // a click, not a rectangle
    const QRectF area(unitsOfPixel(dragged.topLeft()), unitsOfPixel(dragged.bottomRight()));
    if (m_mode == 1) {
        setSelection(area);
        return;
    }
    // The smaller ratio keeps the whole area in view: 50 × 50 units in a view of 200 × 100 give
    // 400 and 200, so the zoom becomes 200.
    const double fit = qMin(m_client.width() * 100.0 / area.width(), m_client.height() * 100.0 / area.height());
    m_scales[2] = int(fit * 1000);
    m_origin = area.topLeft();
    notify(kNotifyViewChanged);
}

// Turns a rectangle of the page as shown back to the unturned page, for textIn. It needs an open
// document, which copySelection checks. At 90 degrees, shown point (0, 0) of a 100 × 200 page is
// (0, 200) unturned; corners may change places, hence the normalizing.
QRectF ViewerView::unturnedRect(const QRectF& shown)
{
    const QRectF e = m_doc->pageExtents(currentPage());
    const double w0 = e.width(), h0 = e.height();
    auto back = [&](QPointF p) {
        switch (m_rotation) {
        case 90: return QPointF(p.y(), h0 - p.x());
        case 180: return QPointF(w0 - p.x(), h0 - p.y());
        case 270: return QPointF(w0 - p.y(), p.x());
        default: return p;
        }
    };
    return QRectF(back(shown.topLeft()), back(shown.bottomRight())).normalized();
}

bool ViewerView::copySelection(QString* text, QImage* picture)
{
    if (!m_doc || !m_hasSelection || ClipboardFormatMask(fileKind()) == 0)
        return false;
    const QString words = m_doc->textIn(currentPage(), unturnedRect(m_selection));
    // Text wins over the picture, and only one of the two outputs is filled. Either pointer may be
    // null.
    if (!words.isEmpty()) {
        if (text)
            *text = words;
        return true;
    }
    // The picture is taken at the zoom shown, smaller where that would make it huge.
    double s = zoom() / 100.0;
    const double pixels = m_selection.width() * m_selection.height() * s * s;
    // The root is taken because the scale counts in both directions: 96 million pixels are four
    // times the limit, so the scale is halved to reach 24 million.
    if (pixels > kWholePagePixels)
        s *= std::sqrt(kWholePagePixels / pixels);
    const QRect region = QRectF(m_selection.topLeft() * s, m_selection.size() * s).toAlignedRect();
    // render gets the rotation and a region of the turned page in pixels, unlike textIn, which
    // gets unturned units.
    QImage part = m_doc->render(currentPage(), s, m_rotation, region);
    if (part.isNull())
        return false;
    if (picture)
        *picture = part;
    return true;
}

QImage ViewerView::renderPage(int page, double scale, const QRect& region)
{
    return m_doc ? m_doc->render(page, scale, m_rotation, region) : QImage();
}

QImage ViewerView::renderShown(QPoint* at)
{
    const double s = zoom() / 100.0;
    if (!m_doc || s <= 0 || m_client.isEmpty())
        return {};
    const QRectF e = pageExtents();
    const QRect whole(0, 0, qCeil(e.width() * s), qCeil(e.height() * s));
    // The origin in page pixels; it is negative where the page stands inside the view with room
    // before it.
    const QPoint offset = (m_origin * s).toPoint();
    QRect region = whole;
    // The product is taken in 64 bits because it can exceed an int at high zoom. A page of 6000 ×
    // 5000 pixels is over the limit, so only its part in view is drawn.
    if (qint64(whole.width()) * whole.height() > kWholePagePixels)
        region = QRect(offset, m_client).intersected(whole);
    if (region.isEmpty())
        return {};
    // With an offset of -150 the page starts 150 pixels into the view.
    if (at)
        *at = region.topLeft() - offset;
    for (auto it = m_rendered.begin(); it != m_rendered.end(); ++it)
        if (it->page == currentPage() && it->zoom == m_scales[2] && it->rotation == m_rotation
            && it->region == region) {
            // The list runs from the latest used to the oldest. A hit moves to the front without
            // copying, so the picture dropped below is the one unused for longest.
            m_rendered.splice(m_rendered.begin(), m_rendered, it);
            return m_rendered.front().image;
        }
    QImage image = m_doc->render(currentPage(), s, m_rotation, region);
    if (image.isNull())
        return {};
    m_rendered.push_front({currentPage(), m_scales[2], m_rotation, region, image});
    while (m_rendered.size() > kRenderedKept)
        m_rendered.pop_back();
    return image;
}

}  // namespace pelor
