// SPDX-License-Identifier: GPL-3.0-or-later
#include "TImgEdit.h"

#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>

namespace pelor {

// Shows one document page as a zoomed picture inside a scroll area and lets the user mark, edit,
// print and copy it. The document holds the page image and the canvas paints what showPage hands
// it, so a change of zoom or selection becomes visible once showPage runs. The selection is kept
// in image pixels: toImage turns mouse positions into them, and showPage scales the rectangle back
// to canvas pixels for the dashed band. Setting the file, page or zoom just stores a value;
// Display loads the file when needed and applies them.
class TImgEdit::Canvas : public QWidget {
public:
    explicit Canvas(QWidget* parent) : QWidget(parent) {}
    void setBand(const QRect& band)
    {
        m_band = band;
        update();
    }
    // Sizes the canvas to the zoomed picture, which paintEvent stretches over the whole widget:
    // 1000 x 800 pixels at 50 percent give a 500 x 400 canvas. A null image still leaves a 1 x 1
    // widget.
    void setPicture(const QImage& image, double zoom)
    {
        m_image = image;
        const QSize size = image.isNull() ? QSize(0, 0) : (QSizeF(image.size()) * zoom / 100.0).toSize();
        resize(size.expandedTo(QSize(1, 1)));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_image.isNull())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(rect(), m_image);
        if (!m_band.isNull()) {
            p.setPen(QPen(Qt::red, 1, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(m_band);
        }
    }

private:
    QImage m_image;
    QRect m_band;
};

TImgEdit::TImgEdit(QWidget* parent) : QScrollArea(parent), m_canvas(new Canvas(this))
{
    setWidget(m_canvas);
    setWidgetResizable(false);
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Dark);
    viewport()->installEventFilter(this);
    m_canvas->installEventFilter(this);
}

TImgEdit::~TImgEdit() = default;

bool TImgEdit::Display()
{
    // An unchanged path is not loaded again while the document holds a page. m_loaded is cleared
    // before the load, so the next call tries a failed file again.
    if (m_file != m_loaded || m_doc.isEmpty()) {
        m_loaded.clear();
        m_selection = QRect();
        if (!m_doc.load(m_file)) {
            m_canvas->setPicture(QImage(), m_zoom);
            return false;
        }
        m_loaded = m_file;
    }
    // When the document refuses the page, m_page goes back to the document's own.
    if (m_page != m_doc.page() && !m_doc.setPage(m_page))
        m_page = m_doc.page();
    showPage();
    return true;
}

// Keeps m_file, so a later Display loads the same file again from page 1.
void TImgEdit::ClearDisplay()
{
    m_doc.clear();
    m_loaded.clear();
    m_page = 1;
    m_selection = QRect();
    showPage();
}

void TImgEdit::setZoom(double percent)
{
    // toImage divides by the zoom, so zero and negative values are ignored.
    if (percent > 0)
        m_zoom = percent;
}

void TImgEdit::Refresh() { showPage(); }

void TImgEdit::showPage()
{
    m_canvas->setPicture(m_doc.image(), m_zoom);
    m_canvas->setBand(m_selection.isEmpty() ? QRect()
                                            : QRect((QPointF(m_selection.topLeft()) * m_zoom / 100).toPoint(),
                                                    (QSizeF(m_selection.size()) * m_zoom / 100).toSize()));
}

// Undoes the canvas offset, from scrolling or centring, and then the zoom. With the canvas at
// (-100, 0) and zoom 50, viewport point (20, 30) is canvas point (120, 30) and image point (240,
// 60).
QPoint TImgEdit::toImage(const QPoint& viewportPoint) const
{
    const QPoint onCanvas = viewportPoint - m_canvas->pos();
    return (QPointF(onCanvas) * 100.0 / m_zoom).toPoint();
}

// Turns left-button drags into a selection without consuming the events. Each path ends in the
// base class, which needs the canvas's resize events to keep the scroll bars in step.
bool TImgEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_drawing || m_doc.isEmpty() || (watched != viewport() && watched != m_canvas))
        return QScrollArea::eventFilter(watched, event);
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse)
        return QScrollArea::eventFilter(watched, event);
    // The two watched widgets report in their own coordinates; going through global ones puts the
    // points in the viewport's.
    const QPoint at = viewport()->mapFromGlobal(mouse->globalPosition().toPoint());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton) {
            m_dragging = true;
            m_dragStart = at;
            m_selection = QRect();
            showPage();
        }
        break;
    case QEvent::MouseMove:
        if (m_dragging) {
            const QRect image(QPoint(0, 0), m_doc.image().size());
            m_selection = QRect(toImage(m_dragStart), toImage(at)).normalized() & image;
            showPage();
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_dragging && mouse->button() == Qt::LeftButton) {
            // A mouse event the canvas does not accept goes on to the viewport and passes here
            // twice; clearing the flag first makes the signal go out once. A click without
            // movement reports an empty rectangle.
            m_dragging = false;
            emit selectionDrawn(m_selection);
        }
        break;
    default: break;
    }
    return QScrollArea::eventFilter(watched, event);
}

void TImgEdit::setSelectionDrawing(bool on)
{
    m_drawing = on;
    m_dragging = false;
    if (!on)
        ClearSelection();
}

void TImgEdit::ClearSelection()
{
    m_selection = QRect();
    showPage();
}

void TImgEdit::ZoomToSelection()
{
    if (m_selection.isEmpty())
        return;
    const QSize room = viewport()->size();
    const QRect r = m_selection;
    // The smaller ratio lets the whole selection fit: 200 x 300 pixels in an 800 x 600 view give
    // min(400, 200) = 200 percent.
    m_zoom = qMax(1.0, qMin(room.width() * 100.0 / r.width(), room.height() * 100.0 / r.height()));
    m_selection = QRect();
    showPage();
    // Scrolling must follow showPage, since the scroll bar ranges depend on the new canvas size.
    setScrollPosition((QPointF(r.topLeft()) * m_zoom / 100).toPoint());
}

bool TImgEdit::DeleteImageData()
{
    if (m_selection.isEmpty())
        return false;
    m_doc.clearRegion(m_selection);
    m_selection = QRect();
    showPage();
    return true;
}

void TImgEdit::Rotate(int degrees)
{
    m_doc.rotate(degrees);
    // The rectangle was drawn on the old orientation and would mark other pixels now.
    m_selection = QRect();
    showPage();
}

void TImgEdit::ConvertPageType(int pageType)
{
    m_doc.convertTo(pageType);
    showPage();
}

bool TImgEdit::Undo()
{
    const bool done = m_doc.undoEdit();
    showPage();
    return done;
}

bool TImgEdit::Redo()
{
    const bool done = m_doc.redoEdit();
    showPage();
    return done;
}

bool TImgEdit::Save() { return m_doc.save(); }

bool TImgEdit::ClipboardCopy()
{
    if (m_selection.isEmpty())
        return false;
    QGuiApplication::clipboard()->setImage(m_doc.image().copy(m_selection));
    return true;
}

QPoint TImgEdit::ScrollPosition() const { return {horizontalScrollBar()->value(), verticalScrollBar()->value()}; }

void TImgEdit::setScrollPosition(const QPoint& position)
{
    horizontalScrollBar()->setValue(position.x());
    verticalScrollBar()->setValue(position.y());
}

bool TImgEdit::ShowPageProperties()
{
    if (m_doc.isEmpty())
        return false;
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("PageProperties"));
    dialog.setWindowTitle(QStringLiteral("页属性"));
    auto* form = new QFormLayout(&dialog);
    const QImage image = m_doc.image();
    form->addRow(QStringLiteral("宽度:"), new QLabel(QString::number(image.width()), &dialog));
    form->addRow(QStringLiteral("高度:"), new QLabel(QString::number(image.height()), &dialog));
    form->addRow(QStringLiteral("分辨率:"),
                 new QLabel(QStringLiteral("%1 × %2").arg(m_doc.xResolution()).arg(m_doc.yResolution()), &dialog));
    form->addRow(QStringLiteral("压缩:"), new QLabel(QString::number(m_doc.compression()), &dialog));
    auto* type = new QComboBox(&dialog);
    type->setObjectName(QStringLiteral("cbPageType"));
    const QList<QPair<int, QString>> types{{1, QStringLiteral("黑白")},        {2, QStringLiteral("16级灰度")},
                                           {3, QStringLiteral("256级灰度")}, {5, QStringLiteral("256色")},
                                           {6, QStringLiteral("真彩色24位")}};
    for (const auto& t : types)
        type->addItem(t.second, t.first);
    type->setCurrentIndex(qMax(0, type->findData(m_doc.pageType())));
    form->addRow(QStringLiteral("页类型:"), type);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Accepting the page's present type changes nothing and counts as false.
    if (dialog.exec() != QDialog::Accepted || type->currentData().toInt() == m_doc.pageType())
        return false;
    ConvertPageType(type->currentData().toInt());
    return true;
}

void TImgEdit::FitTo(int option)
{
    const QImage image = m_doc.image();
    if (image.isNull())
        return;
    const QSize room = viewport()->size();
    const double width = room.width() * 100.0 / image.width();
    const double height = room.height() * 100.0 / image.height();
    // An 800 x 600 view and a 1600 x 2400 image give 50 percent by width and 25 by height; option
    // 1 takes 50, other values take 25.
    m_zoom = option == 1 ? width : qMin(width, height);
    showPage();
}

bool TImgEdit::PrintImage(QPrinter* printer)
{
    if (m_doc.isEmpty())
        return false;
    QPrinter fallback;
    QPrinter& out = printer ? *printer : fallback;
    QPainter painter;
    if (!painter.begin(&out))
        return false;
    // Printing moves the document through its pages while m_page stays put, so the page shown
    // before is selected again at the end, after a failed page too.
    const int shown = m_doc.page();
    bool ok = true;
    for (int page = 1; page <= m_doc.pageCount() && ok; ++page) {
        // Beginning the painter already opened the first sheet.
        if (page > 1)
            ok = out.newPage();
        if (ok && page != m_doc.page())
            ok = m_doc.setPage(page);
        if (!ok)
            break;
        const QImage image = m_doc.image();
        const QRect target = painter.viewport();
        const QSize size = image.size().scaled(target.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRect(QPoint(0, 0), size), image);
    }
    painter.end();
    m_doc.setPage(shown);
    return ok;
}

void TImgEdit::CreateBlankImage(int width, int height, double dpi, int pageType)
{
    // With both paths empty and the document filled, a later Display shows the blank page instead
    // of loading a file.
    m_loaded.clear();
    m_file.clear();
    m_doc.createBlank(width, height, dpi, pageType);
    m_page = 1;
    showPage();
}

bool TImgEdit::ClipboardPaste()
{
    const QImage picture = QGuiApplication::clipboard()->image();
    if (picture.isNull())
        return false;
    m_doc.paste(picture);
    showPage();
    return true;
}

bool TImgEdit::SaveAs(const QString& path, int pageType, int compression)
{
    return m_doc.saveAsTiff(path, pageType, compression);
}

}  // namespace pelor
