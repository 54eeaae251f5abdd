// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's view of one file: what TViewerBox shows and every operation it offers (pages,
// zoom, fitting, rotation, mouse modes, the view position, the selection and its red frame,
// copying, the pages to print). Positions are drawing units of the page as shown (turned);
// at zoom 100 one unit is one pixel. The widget only paints what this holds.
#pragma once

#include "platform/viewer/ViewerDocument.h"

#include <QHash>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>

#include <functional>
#include <list>
#include <memory>

namespace pelor {

// Notifications of the engine to its box.
enum ViewerNotification {
    kNotifyStatusText = 1028,      // text: the engine's status ("Selecting..." while selecting)
    kNotifySelectionChanged = 1029,
    kNotifyViewChanged = 1040,
};

// The red frame over the selection: four single-pixel lines in view pixels.
struct SelectionFrame {
    bool visible = false;
    QRect left, top, right, bottom;
};

// The clipboard formats the engine copies a selection of each file kind in.
int ClipboardFormatMask(int kind);
// The pages a print run covers: from 0 means every page; a single picture prints its one page.
QList<int> PagesToPrint(int kind, int pageCount, int from, int to);
// Windows colour values (0x00BBGGRR, as the settings keep them) and 0xAARRGGBB.
quint32 ArgbOfColorRef(quint32 colorRef);
quint32 ColorRefOfArgb(quint32 argb);

class ViewerView {
public:
    explicit ViewerView(QSize client = QSize(198, 98));
    ~ViewerView();

    void setClientSize(QSize size);
    QSize clientSize() const { return m_client; }

    // Opens path in place of the shown file and answers its page count; raises ViewerError
    // (the shown file is closed then).
    int openFile(const QString& path, const OfficeConversion& office);
    void closeFile();
    bool hasFile() const { return m_doc != nullptr; }
    QString fileName() const { return m_fileName; }
    int fileKind() const { return m_doc ? m_doc->kind() : 0; }
    int pageCount() const { return m_doc ? m_doc->pageCount() : 0; }

    // Clears the selection, hides the frame and shows the page (out of range: nothing).
    void gotoPage(int page);
    int currentPage() const { return m_page < 1 ? 1 : m_page; }

    void setRotation(int degrees);
    int rotation() const { return m_rotation; }
    // Engine colour 0 (foreground) or 1 (background), a Windows colour value.
    void setColor(int index, quint32 colorRef);
    quint32 color(int index) const { return index == 0 ? m_fore : m_back; }

    // Scale option 2 is the zoom: the whole part of percent × 1000 is kept.
    void setScale(int option, double value);
    int scaleOption(int option) const { return m_scales.value(option); }
    void setZoom(double percent) { setScale(2, percent); }
    double zoom() const { return m_scales.value(2) / 1000.0; }

    int option(int index) const { return m_options.value(index); }
    void setOption(int index, int value) { m_options[index] = value; }
    void setMode(int mode) { m_mode = mode; }
    int mode() const { return m_mode; }
    // 0 pan, 1 select, 2 zoom to the dragged area, 4 (pan bits, mode 4); others change nothing.
    void setMouseMode(int mode);

    // The drawing position at the view's top-left corner.
    QPointF origin() const { return m_origin; }
    void setOrigin(QPointF origin);
    void scrollBy(double dx, double dy);
    // The extents of a page as shown (page 0: the current page); empty without a file.
    QRectF pageExtents(int page = 0);
    // 1 width, 2 height, anything else the whole page.
    void fitTo(int how);

    // The selection in drawing units of the page as shown.
    bool hasSelection() const { return m_hasSelection; }
    QRectF selection() const { return m_selection; }
    void setSelection(const QRectF& rect);
    void clearSelection();
    const SelectionFrame& frame() const { return m_frame; }

    // What the engine tells its box; the box also hears it through the listener.
    void notify(int message, const QString& text = {});
    void setListener(std::function<void(int, const QString&)> listener) { m_listener = std::move(listener); }

    // Mouse work of the engine in the select and zoom modes (view pixels); other modes leave
    // the mouse to the box's owner. rubberBand() is the rectangle being dragged.
    void mousePress(QPoint at);
    void mouseMove(QPoint at);
    void mouseRelease(QPoint at);
    QRect rubberBand() const { return m_dragging ? QRect(m_dragFrom, m_dragTo).normalized() : QRect(); }

    // The selection as the file kind copies it: the text under it where the file has some,
    // else the picture of it. False when nothing is selected or the kind copies nothing.
    bool copySelection(QString* text, QImage* picture);

    // The shown part of the current page and where it goes in the view; a null picture when
    // no page is shown.
    QImage renderShown(QPoint* at);

    // The part region of a page drawn at scale and the rotation shown, apart from the view (printing).
    QImage renderPage(int page, double scale, const QRect& region);

    QPointF unitsOfPixel(QPoint pixel) const;

private:
    void placeFrame();
    QRectF unturnedRect(const QRectF& shown);

    std::unique_ptr<ViewerDocument> m_doc;
    QString m_fileName;
    QSize m_client;
    int m_page = 1;
    int m_rotation = 0;
    quint32 m_fore = 0;
    quint32 m_back = 0xffffff;
    QHash<int, int> m_scales;
    QHash<int, int> m_options;
    int m_mode = 0;
    QPointF m_origin;
    bool m_hasSelection = false;
    QRectF m_selection;
    SelectionFrame m_frame;
    std::function<void(int, const QString&)> m_listener;
    bool m_dragging = false;
    QPoint m_dragFrom, m_dragTo;

    struct Rendered;
    std::list<Rendered> m_rendered;
};

}  // namespace pelor
