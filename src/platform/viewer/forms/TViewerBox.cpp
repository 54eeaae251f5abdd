// SPDX-License-Identifier: GPL-3.0-or-later
#include "TViewerBox.h"

#include "platform/ViewerEngine.h"
#include "platform/forms/QtPrompter.h"
#include "platform/viewer/EnginePath.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace pelor {

namespace {

// Printed pages are drawn at most at this resolution: a page at the printer's full resolution
// would need a picture of a hundred megabytes and more.
constexpr double kPrintDpi = 300;

bool AskPrinter(QWidget* owner, QPrinter& printer, int pageCount, bool offerRange, int& from, int& to)
{
    QPrintDialog dialog(&printer, owner);
    if (offerRange) {
        dialog.setMinMax(1, qMax(1, pageCount));
        dialog.setFromTo(1, qMax(1, pageCount));
    } else {
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // 0 stands for every page in PagesToPrint, and it stays so unless the user chose a page range.
    // On cancel both values are left untouched.
    from = to = 0;
    if (offerRange && printer.printRange() == QPrinter::PageRange) {
        from = printer.fromPage();
        to = printer.toPage();
    }
    return true;
}

}  // namespace

TViewerBox::TViewerBox(QWidget* parent) : QWidget(parent), m_programDir(DefaultProgramFolder())
{
    // A failed load is not final: OpenFile tries again.
    if (!ViewerEngineLoaded())
        LoadViewerEngine(ExpandEnginePath(m_dllPath, m_programDir), m_prompter);
    // Leaves a view of 198 × 98 inside the border, the size a ViewerView starts with.
    resize(200, 100);
    // The order left, top, right, bottom must match the rectangles in showFrame. Even places are
    // upright lines, odd ones level lines.
    static const char* const names[4] = {"FrameLeft", "FrameTop", "FrameRight", "FrameBottom"};
    for (int i = 0; i < 4; ++i) {
        QWidget* edge = new QWidget(this);
        edge->setObjectName(QString::fromLatin1(names[i]));
        edge->setAutoFillBackground(true);
        QPalette p = edge->palette();
        p.setColor(QPalette::Window, Qt::red);
        edge->setPalette(p);
        edge->resize(i % 2 == 0 ? 1 : 0, i % 2 == 0 ? 0 : 1);
        // Without this the lines would take the presses and moves that fall on them, and a drag
        // across the frame would be broken off.
        edge->setAttribute(Qt::WA_TransparentForMouseEvents);
        edge->hide();
        m_edges[i] = edge;
    }
    m_printChoice = [this](QPrinter& printer, int pageCount, bool offerRange, int& from, int& to) {
        return AskPrinter(this, printer, pageCount, offerRange, from, to);
    };
}

TViewerBox::~TViewerBox() = default;

// The border takes one pixel on each side; a tiny box gives 0, not a negative size.
QSize TViewerBox::viewSize() const { return QSize(qMax(0, width() - 2), qMax(0, height() - 2)); }

// Answers the page count, or -1 when the engine cannot be loaded. A ViewerError from the view is
// not caught here and reaches the caller.
int TViewerBox::OpenFile(const QString& file)
{
    const QString folder = ExpandEnginePath(m_dllPath, m_programDir);
    if (!ViewerEngineLoaded() && !LoadViewerEngine(folder, m_prompter))
        return -1;
    // The view is made at the first opening and then kept, with its colours and options, for later
    // files. Until then the other methods do nothing or answer zero.
    if (!m_view) {
        m_view = std::make_unique<ViewerView>(viewSize());
        m_view->setListener([this](int message, const QString& text) { heard(message, text); });
    }
    // Closing the old file hides the view's frame without a notification, so the lines on screen
    // are hidden here.
    for (QWidget* edge : m_edges)
        edge->hide();
    m_fileName = file;
    const int pages = m_view->openFile(file, OfficeConversion{ViewerEngineWorkDir(), m_conversionMs});
    update();
    return pages;
}

void TViewerBox::GotoPage(int page)
{
    if (!m_view)
        return;
    m_view->gotoPage(page);
    // For a page out of range the view drops its frame without notifying, so heard would not run
    // and the lines would stay.
    showFrame();
    update();
}

void TViewerBox::SetRotation(int angle)
{
    if (m_view) {
        m_view->setRotation(angle);
        update();
    }
}

void TViewerBox::SetColor(int index, quint32 colorRef)
{
    if (m_view) {
        m_view->setColor(index, colorRef);
        update();
    }
}

void TViewerBox::SetScale(int option, double value)
{
    if (m_view) {
        // The zoom turns about the middle of the view, so the view must know the present size
        // first.
        syncSize();
        m_view->setScale(option, value);
        update();
    }
}

double TViewerBox::GetZoom() const { return m_view ? m_view->zoom() : 0; }

int TViewerBox::GetOption(int index) const { return m_view ? m_view->option(index) : 0; }

void TViewerBox::SetOption(int index, int value)
{
    if (m_view)
        m_view->setOption(index, value);
}

void TViewerBox::SetMode(int mode)
{
    if (m_view)
        m_view->setMode(mode);
}

void TViewerBox::SetMouseMode(int mode)
{
    if (m_view)
        m_view->setMouseMode(mode);
}

int TViewerBox::HasSelection() const { return m_view && m_view->hasSelection() ? 1 : 0; }

int TViewerBox::CopyToClipboard()
{
    if (!m_view)
        return 0;
    QString text;
    QImage picture;
    if (!m_view->copySelection(&text, &picture))
        return 0;
    QClipboard* clipboard = QGuiApplication::clipboard();
    // copySelection fills either the text or the picture, so an empty text means the picture is
    // the one to copy.
    if (!text.isEmpty())
        clipboard->setText(text);
    else
        clipboard->setImage(picture);
    return 1;
}

int TViewerBox::FileKind() const { return m_view ? m_view->fileKind() : 0; }

QPointF TViewerBox::GetOrigin() const { return m_view ? m_view->origin() : QPointF(); }

void TViewerBox::SetOrigin(QPointF origin)
{
    if (m_view) {
        m_view->setOrigin(origin);
        update();
    }
}

void TViewerBox::ScrollBy(double dx, double dy)
{
    if (m_view) {
        m_view->scrollBy(dx, dy);
        update();
    }
}

int TViewerBox::CurrentPage() const { return m_view ? m_view->currentPage() : 0; }

QRectF TViewerBox::GetPageExtents(int page) { return m_view ? m_view->pageExtents(page) : QRectF(); }

// Compares first because setClientSize announces a view change even when the size is the same.
void TViewerBox::syncSize()
{
    // A box that is not shown yet hears of new bounds only when it is: its size is taken as it is.
    if (m_view && m_view->clientSize() != viewSize())
        m_view->setClientSize(viewSize());
}

void TViewerBox::FitTo(int how)
{
    if (m_view) {
        // The fit is worked out from the view's size, so an outdated one would give a wrong zoom.
        syncSize();
        m_view->fitTo(how);
        update();
    }
}

void TViewerBox::message(const QString& text)
{
    // Without a prompter from outside, the box makes its own at the first message and keeps it for
    // the next ones.
    if (!m_prompter) {
        if (!m_ownPrompter)
            m_ownPrompter = std::make_unique<QtPrompter>(this);
        m_ownPrompter->message(QStringLiteral("错误"), text, BoxIcon::Stop);
        return;
    }
    m_prompter->message(QStringLiteral("错误"), text, BoxIcon::Stop);
}

void TViewerBox::Print()
{
    if (!m_view)
        return;
    const int kind = m_view->fileKind();
    const int count = m_view->pageCount();
    QPrinter printer(QPrinter::HighResolution);
    int from = 0, to = 0;
    // A picture has one page, so no range is offered for it. Cancelling ends the run before
    // anything is sent to the printer.
    if (!m_printChoice(printer, count, kind != kViewerPicture, from, to))
        return;
    // The shown file is printed page by page from its document; a file that is no longer
    // open cannot be.
    if (!m_view->hasFile()) {
        message(QStringLiteral("打开打印文件出错"));
        return;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        message(QStringLiteral("建立对象出错"));
        return;
    }
    const QList<int> pages = PagesToPrint(kind, count, from, to);
    ViewerView printView(viewSize());
    bool first = true;
    for (int page : pages) {
        // Beginning the painter already opens the first sheet, so a new one is asked for only from
        // the second page on.
        if (!first && !printer.newPage()) {
            message(QStringLiteral("打印文件出错"));
            break;
        }
        first = false;
        // Measured as turned, which matches renderPage: the printout has the rotation shown on
        // screen.
        const QRectF extents = m_view->pageExtents(page);
        const QRect target = painter.viewport();
        if (extents.isEmpty() || target.isEmpty()) {
            message(QStringLiteral("打印文件出错"));
            break;
        }
        // The page fills the paper as far as its shape allows, drawn at the print resolution.
        const double fit = qMin(target.width() / extents.width(), target.height() / extents.height());
        // A page of 800 × 1100 units on 4800 × 6600 dots at 600 dpi has fit 6 and scale 3. It is
        // drawn as 2400 × 3300 pixels and stretched to the full paper. At 300 dpi or less, scale
        // equals fit. The lower bound of 1 keeps the division valid.
        const double dpi = qMax(1, printer.resolution());
        const double scale = fit * qMin(1.0, kPrintDpi / dpi);
        const QRect pixels(0, 0, qCeil(extents.width() * scale), qCeil(extents.height() * scale));
        const QImage image = m_view->renderPage(page, scale, pixels);
        if (image.isNull()) {
            message(QStringLiteral("打印文件出错"));
            // An error gives up the remaining pages, but the loop is left rather than the method,
            // so the painter is still ended.
            break;
        }
        const QSizeF onPaper = extents.size() * fit;
        painter.drawImage(QRectF(QPointF(0, 0), onPaper), image);
    }
    painter.end();
}

// The view calls this from within its own methods, after it has changed its state. Every message
// ends by updating the frame lines, even one that has no signal.
void TViewerBox::heard(int message, const QString& text)
{
    switch (message) {
    case kNotifyStatusText:
        emit statusText(text);
        break;
    case kNotifySelectionChanged:
        emit selectionChanged();
        break;
    case kNotifyViewChanged:
        emit viewChanged();
        break;
    default:
        break;
    }
    showFrame();
}

void TViewerBox::showFrame()
{
    if (!m_view)
        return;
    const SelectionFrame& f = m_view->frame();
    const QRect rects[4] = {f.left, f.top, f.right, f.bottom};
    for (int i = 0; i < 4; ++i) {
        if (!f.visible) {
            m_edges[i]->hide();
            continue;
        }
        // The engine's view starts one pixel inside the box.
        m_edges[i]->setGeometry(rects[i].translated(1, 1));
        m_edges[i]->show();
        // Raised so that no other child of the box covers the line.
        m_edges[i]->raise();
    }
}

void TViewerBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Before the first opening there are no engine colours, so the box is drawn in the widget's
    // own background.
    if (!m_view) {
        p.setPen(Qt::black);
        p.setBrush(palette().color(QPalette::Window));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        return;
    }
    p.fillRect(rect().adjusted(1, 1, -1, -1), QColor::fromRgba(ArgbOfColorRef(m_view->color(1))));
    QPoint at;
    const QImage shown = m_view->renderShown(&at);
    if (!shown.isNull()) {
        // The picture may be larger than the view, above all when a whole page is drawn; clipping
        // keeps it off the border.
        p.setClipRect(rect().adjusted(1, 1, -1, -1));
        p.drawImage(at + QPoint(1, 1), shown);
        p.setClipping(false);
    }
    // Null unless a drag is under way.
    const QRect band = m_view->rubberBand();
    if (!band.isNull()) {
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(band.translated(1, 1));
    }
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    // drawRect covers one pixel more than the rectangle's size, so the sides are shortened by one
    // to keep the border inside the box.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TViewerBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_view) {
        syncSize();
        update();
    }
}

void TViewerBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        event->ignore();  // the owner's pop-up menu
        return;
    }
    // The view counts from inside the border, one pixel further in. The signal below carries the
    // position in the box instead, and goes out after the view has handled the press.
    const QPoint at = event->position().toPoint() - QPoint(1, 1);
    if (m_view && event->button() == Qt::LeftButton)
        m_view->mousePress(at);
    emit mousePressed(event->button(), event->position().toPoint());
}

void TViewerBox::mouseMoveEvent(QMouseEvent* event)
{
    // Move events name no single button, so the held ones are tested.
    if (m_view && (event->buttons() & Qt::LeftButton)) {
        m_view->mouseMove(event->position().toPoint() - QPoint(1, 1));
        update();
    }
    emit mouseMoved(event->buttons(), event->position().toPoint());
}

void TViewerBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        event->ignore();
        return;
    }
    if (m_view && event->button() == Qt::LeftButton) {
        m_view->mouseRelease(event->position().toPoint() - QPoint(1, 1));
        // Needed with the repaint even after a mere click, where the view sends no notification
        // but the dragged rectangle must vanish.
        showFrame();
        update();
    }
    emit mouseReleased(event->button(), event->position().toPoint());
}

}  // namespace pelor
