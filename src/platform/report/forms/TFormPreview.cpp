// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/report/forms/TFormPreview.h"

#include "platform/report/forms/PrintPath.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace pelor {

namespace {

// Shows a printable document one page at a time on a drawn sheet of paper, with zoom, page,
// margin, setup and print controls. The first show reads zoom and offset from the document, opens
// its print run and calls pageSetup, which turns the printer's paper into screen pixels; applyMode
// then scales and places the sheet. Painting and mouse input reach the paint box through an event
// filter, and both work from the same printable rectangle, margins and scale. However the window
// ends, finish closes the print run once and brings the owner back.
int px(double v) { return int(std::lround(v)); }

}  // namespace

// The document is held by reference and must outlive the window, since even the destructor may
// call EndPrint on it. Without a given printer the default one is used.
TFormPreview::TFormPreview(IPrintable& doc, QWidget* owner, std::unique_ptr<QPrinter> printer)
    : QDialog(nullptr), m_doc(doc), m_owner(owner), m_printer(printer ? std::move(printer) : DefaultPrinter())
{
    setObjectName(QStringLiteral("FormPreview"));
    setWindowTitle(QStringLiteral("打印预览"));
    m_screenPpi = logicalDpiX() > 0 ? logicalDpiX() : 96;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar"));
    layout->addWidget(bar);
    m_btnActual = button("btnActual", "实际大小");
    m_btnWidth = button("btnWidth", "适合宽度");
    m_btnWindow = button("btnWindow", "适合窗口");
    // A QButtonGroup is exclusive by default, so checking one zoom button unchecks the others.
    auto* zooms = new QButtonGroup(this);
    for (QToolButton* b : {m_btnActual, m_btnWidth, m_btnWindow}) {
        b->setCheckable(true);
        zooms->addButton(b);
    }
    m_btnActual->setChecked(true);
    connect(m_btnActual, &QToolButton::clicked, this, [this] { SetMode(bill::ZoomMode::Actual); });
    connect(m_btnWidth, &QToolButton::clicked, this, [this] { SetMode(bill::ZoomMode::FitWidth); });
    connect(m_btnWindow, &QToolButton::clicked, this, [this] { SetMode(bill::ZoomMode::FitWindow); });
    const std::pair<const char*, const char*> steps[] = {
        {"btnFirst", "首页"}, {"btnPrev", "上页"}, {"btnNext", "下页"}, {"btnLast", "末页"},
        {"btnPrint", "打印"}, {"btnSetup", "设置"}, {"BtnExit", "退出"}};
    // Matched to the names above by index, so both arrays must keep the same length and order.
    const std::function<void()> actions[] = {[this] { FirstPage(); }, [this] { PriorPage(); },
                                             [this] { NextPage(); },  [this] { LastPage(); },
                                             [this] { Print(); },     [this] { PrinterSetup(); },
                                             [this] { close(); }};
    for (QToolButton* b : {m_btnActual, m_btnWidth, m_btnWindow})
        bar->addWidget(b);
    bar->addSeparator();
    for (size_t i = 0; i < std::size(steps); ++i) {
        QToolButton* b = button(steps[i].first, steps[i].second);
        connect(b, &QToolButton::clicked, this, actions[i]);
        bar->addWidget(b);
    }

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* row = new QHBoxLayout(panel);
    row->addWidget(new QLabel(QStringLiteral("调整报表大小"), panel));
    m_spinZoom = new QSpinBox(panel);
    m_spinZoom->setObjectName(QStringLiteral("SpinZoom"));
    m_spinZoom->setRange(10, 500);
    m_spinZoom->setValue(100);
    m_spinZoom->setToolTip(QStringLiteral("调整表格大小"));
    row->addWidget(m_spinZoom);
    row->addWidget(new QLabel(QStringLiteral("%"), panel));
    auto* fit = new QPushButton(QStringLiteral("自动调整"), panel);
    fit->setObjectName(QStringLiteral("btnFit"));
    auto* save = new QPushButton(QStringLiteral("保存设置"), panel);
    save->setObjectName(QStringLiteral("btnSaveConfig"));
    row->addWidget(fit);
    row->addWidget(save);
    row->addStretch();
    layout->addWidget(panel);
    connect(fit, &QPushButton::clicked, this, [this] { AutoFit(); });
    connect(save, &QPushButton::clicked, this, [this] { SaveConfig(); });
    // Connected after the initial 100 is set, so building the window doesn't change the document's
    // zoom. The handler uses the paint box, which is created further down; the value must not
    // change before then.
    connect(m_spinZoom, &QSpinBox::valueChanged, this, [this](int value) {
        m_doc.SetZoom(value);
        updatePageCount();
        m_paintBox->update();
    });

    m_scrollBox = new QScrollArea(this);
    m_scrollBox->setObjectName(QStringLiteral("ScrollBox"));
    m_scrollBox->setWidgetResizable(false);
    m_scrollBox->setBackgroundRole(QPalette::Dark);
    m_sheet = new QWidget;
    m_paintBox = new QWidget(m_sheet);
    m_paintBox->setObjectName(QStringLiteral("PaintBox"));
    // Without tracking, moves arrive only while a button is down, and the cursor could not change
    // over a margin line.
    m_paintBox->setMouseTracking(true);
    m_paintBox->installEventFilter(this);
    // The scroll area takes ownership of the sheet, which was created without a parent.
    m_scrollBox->setWidget(m_sheet);
    layout->addWidget(m_scrollBox, 1);

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar"));
    m_statusBar->setSizeGripEnabled(false);
    for (int i = 0; i < 4; ++i) {
        m_panels[i] = new QLabel(m_statusBar);
        m_statusBar->addWidget(m_panels[i], i == 3 ? 1 : 0);
    }
    layout->addWidget(m_statusBar);
    showPageNumber();
    resize(800, 600);
}

TFormPreview::~TFormPreview() { finish(); }

QToolButton* TFormPreview::button(const char* name, const char* text)
{
    auto* b = new QToolButton(this);
    b->setObjectName(QLatin1String(name));
    b->setText(QString::fromUtf8(text));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// The preview takes the owner's place on screen and deletes itself on close, so its pointer must
// not be kept. A modal call returns after the window closes; otherwise it returns at once and the
// document must stay alive until then.
void TFormPreview::ShowPreview(QWidget* owner, IPrintable& doc, bool maximized, bool modal)
{
    auto* preview = new TFormPreview(doc, owner);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    if (owner) {
        preview->setGeometry(owner->geometry());
        owner->hide();
    }
    if (maximized)
        preview->setWindowState(Qt::WindowMaximized);
    if (modal)
        preview->exec();
    else
        preview->show();
}

QString TFormPreview::PanelText(int panel) const { return panel >= 0 && panel < 4 ? m_panels[panel]->text() : QString(); }

void TFormPreview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A later show, such as after being hidden, must not begin a second print run or discard the
    // user's margins and mode.
    if (m_shown)
        return;
    m_shown = true;
    {
        // Blocked because the handler would write the zoom back and refit the pages before the
        // paper is applied and the print run has begun.
        const QSignalBlocker block(m_spinZoom);
        m_spinZoom->setValue(m_doc.GetZoom());
    }
    m_margins = m_doc.GetOffset();
    ApplyPaper(m_doc, *m_printer);
    // With no stored zoom type the mode keeps its initial value.
    if (const auto stored = bill::ReadZoomType())
        m_mode = *stored;
    (m_mode == bill::ZoomMode::FitWidth ? m_btnWidth : m_mode == bill::ZoomMode::FitWindow ? m_btnWindow : m_btnActual)
        ->setChecked(true);
    // Must come before pageSetup, which asks for the page count; finish makes the matching
    // EndPrint call.
    m_doc.BeginPrint();
    pageSetup();
    showMargins();
}

void TFormPreview::pageSetup()
{
    const QPrinter& p = *m_printer;
    const int ppiX = p.logicalDpiX(), ppiY = p.logicalDpiY();
    const QRect paper = p.paperRect(QPrinter::DevicePixel).toRect();
    const QRect page = p.pageRect(QPrinter::DevicePixel).toRect();
    m_panels[2]->setText(bill::PaperSizeText(paper.width(), paper.height(), ppiX, ppiY));
    // Multiplied before dividing to keep integer precision: 4960 printer pixels at 600 ppi on a 96
    // ppi screen give 4960 * 96 / 600 = 793.
    m_paper = QSize(paper.width() * m_screenPpi / ppiX, paper.height() * m_screenPpi / ppiY);
    const int offX = page.left() - paper.left(), offY = page.top() - paper.top();
    const double kx = double(m_screenPpi) / ppiX, ky = double(m_screenPpi) / ppiY;
    // Relative to the paper's corner, in screen pixels at scale 1. The -1 makes right and bottom
    // the last printable pixel: an offset of 100 and a width of 4760 at 600 ppi give 4859 * 0.16 =
    // 777.44 on a 96 ppi screen.
    m_printable = QRectF(QPointF(offX * kx, offY * ky),
                         QPointF((page.width() + offX - 1) * kx, (page.height() + offY - 1) * ky));
    updatePageCount();
    applyMode();
}

// Refits the document before counting, so it has to follow a change of zoom, offset or paper. A
// page past the end is pulled back: page 5 of 3 becomes 3, and with no pages it becomes 1.
void TFormPreview::updatePageCount()
{
    m_doc.FitPage(*m_printer);
    const int count = m_doc.GetPageCount();
    m_panels[1]->setText(QStringLiteral("共 %1 页").arg(count));
    if (m_page > count) {
        m_page = std::max(1, count);
        showPageNumber();
    }
}

void TFormPreview::SetMode(bill::ZoomMode mode)
{
    m_mode = mode;
    applyMode();
}

void TFormPreview::applyMode()
{
    m_scrollBox->horizontalScrollBar()->setValue(0);
    m_scrollBox->verticalScrollBar()->setValue(0);
    m_scrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The frame's inner area, which includes the room scroll bars would take; their width is
    // passed to PlacePaper separately.
    const QSize client = m_scrollBox->contentsRect().size();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const bill::PaperPlacement place =
        bill::PlacePaper(m_mode, client.width(), client.height(), m_paper.width(), m_paper.height(), bar);
    m_scale = place.scale;
    m_paintBox->setGeometry(place.rect);
    // QRect::right() is the last pixel inside, so 11 leaves 10 pixels beyond the paper: a right
    // edge of 802 gives a sheet 813 wide.
    m_sheet->resize(place.rect.right() + 11, place.rect.bottom() + 11);
    m_paintBox->update();
    m_scrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scrollBox->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void TFormPreview::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Before the first show there is no paper size to place.
    if (m_shown)
        applyMode();
}

void TFormPreview::showPageNumber() { m_panels[0]->setText(QStringLiteral("第 %1 页").arg(m_page)); }

void TFormPreview::showMargins() { m_panels[3]->setText(bill::MarginsText(m_margins.x(), m_margins.y(), m_screenPpi)); }

void TFormPreview::FirstPage()
{
    m_page = 1;
    showPageNumber();
    m_paintBox->update();
}

void TFormPreview::PriorPage()
{
    if (m_page >= 2)
        --m_page;
    showPageNumber();
    m_paintBox->update();
}

void TFormPreview::NextPage()
{
    if (m_page < m_doc.GetPageCount())
        ++m_page;
    showPageNumber();
    m_paintBox->update();
}

void TFormPreview::LastPage()
{
    // An empty document still stands at page 1, as in updatePageCount.
    m_page = std::max(1, m_doc.GetPageCount());
    showPageNumber();
    m_paintBox->update();
}

void TFormPreview::AutoFit()
{
    // The old offset is cleared and the pages refitted before the table's width and height are
    // asked, so the fit does not start from the previous margins.
    m_doc.SetOffset({0, 0});
    m_doc.FitPage(*m_printer);
    const bill::AutoFitResult fit =
        bill::AutoFitTable(m_printable.width(), m_printable.height(), m_doc.GetWidth(), m_doc.GetHeight(),
                           m_spinZoom->minimum(), m_spinZoom->maximum());
    m_spinZoom->setValue(fit.zoom);
    // The spin box emits nothing when its value stays the same, so the zoom is also set directly.
    // Reading it back gives the value after the box's own range was applied.
    m_doc.SetZoom(m_spinZoom->value());
    m_margins = QPoint(fit.left, fit.top);
    m_doc.SetOffset(m_margins);
    updatePageCount();
    showMargins();
    m_paintBox->update();
}

// A RunSetupDialog function, when set, replaces the standard page setup dialog. Cancelling leaves
// the document untouched; confirming copies paper and orientation from the printer to the
// document, then pageSetup measures the sheet anew.
void TFormPreview::PrinterSetup()
{
    const bool confirmed = RunSetupDialog ? RunSetupDialog(*m_printer)
                                          : QPageSetupDialog(m_printer.get(), this).exec() == QDialog::Accepted;
    if (!confirmed)
        return;
    const PaperCode code = PaperCodeOf(m_printer->pageLayout().pageSize());
    m_doc.SetPaperSize(code.code);
    // Length and width go along only with code 256; for other codes both are reset to 0, so no
    // earlier custom size lingers.
    m_doc.SetPaperLength(code.code == 256 ? code.length : 0);
    m_doc.SetPaperWidth(code.code == 256 ? code.width : 0);
    const int orientation = m_printer->pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0;
    if (orientation != m_doc.GetOrientation())
        m_doc.SetOrientation(orientation);
    pageSetup();
}

// The preview's own print run is ended before printing and begun again afterwards, whether or not
// anything was printed, because the window goes on showing pages and finish will end that run.
bool TFormPreview::Print()
{
    m_doc.EndPrint();
    const bool printed = PrintDocumentWithDialog(m_doc, *m_printer, this);
    m_doc.BeginPrint();
    updatePageCount();
    m_paintBox->update();
    return printed;
}

// Reached from closeEvent, done and the destructor; the first call does the work and later ones
// return. A window that was never shown began no print run, so there is none to end.
void TFormPreview::finish()
{
    if (m_finished || !m_shown)
        return;
    m_finished = true;
    m_doc.EndPrint();
    if (m_owner) {
        m_owner->setGeometry(geometry());
        m_owner->show();
    }
    bill::WriteZoomType(m_mode);
}

void TFormPreview::closeEvent(QCloseEvent* event)
{
    // QDialog::closeEvent can lead on to done, which calls finish again without effect.
    finish();
    QDialog::closeEvent(event);
}

void TFormPreview::done(int result)
{
    finish();
    QDialog::done(result);
}

bool TFormPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_paintBox) {
        switch (event->type()) {
        case QEvent::Paint:
            // Painting is done inside the box's own paint event, as Qt requires of a QPainter on a
            // widget. Returning true keeps the box from handling the event as well.
            paintPaper(m_paintBox);
            return true;
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            mouse(event);
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormPreview::paintPaper(QWidget* box)
{
    QPainter p(box);
    const QRect paper(0, 0, box->width(), box->height());
    p.fillRect(paper, Qt::white);
    p.setPen(Qt::black);
    p.drawRect(paper.adjusted(0, 0, -1, -1));
    // The document draws from the printable area's corner, not the paper's. The transform is reset
    // afterwards because the strips, marks and lines below use paper coordinates.
    const QPoint origin(px(m_printable.left() * m_scale), px(m_printable.top() * m_scale));
    p.translate(origin);
    m_doc.PrintPage(p, m_page, m_scale);
    p.resetTransform();
    // What lies beyond the printable area is not printed.
    const int right = px(m_printable.right() * m_scale), bottom = px(m_printable.bottom() * m_scale);
    // Drawn after the page so that it covers any overflow. With the right edge at 777 on paper 793
    // wide, the strip starts at 778 and is 793 - 777 - 1 = 15 pixels wide.
    p.fillRect(QRect(right + 1, 0, paper.width() - right - 1, paper.height()), Qt::white);
    p.fillRect(QRect(0, bottom + 1, paper.width(), paper.height() - bottom - 1), Qt::white);
    // Corner marks outside the printable area.
    p.setPen(Qt::gray);
    const int mark = px(10 * m_scale);
    const int left = px(m_printable.left() * m_scale), top = px(m_printable.top() * m_scale);
    for (const int x : {left, right}) {
        for (const int y : {top, bottom}) {
            // The sign points away from the printable area, so a mark of length 10 at left 16 runs
            // from 15 to 6.
            const int sx = x == left ? -1 : 1, sy = y == top ? -1 : 1;
            p.drawLine(x + sx, y, x + sx * mark, y);
            p.drawLine(x, y + sy, x, y + sy * mark);
        }
    }
    // The margin lines.
    p.setPen(palette().color(QPalette::Window));
    // Margins are kept unscaled and count from the printable area: left 16 and margin 38 at scale
    // 0.5 put the line at 27. The mouse code computes the same position and must stay in step.
    const int mx = px((m_printable.left() + m_margins.x()) * m_scale);
    const int my = px((m_printable.top() + m_margins.y()) * m_scale);
    p.drawLine(mx, 0, mx, paper.height());
    p.drawLine(0, my, paper.width(), my);
    if (m_drag != Drag::None) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        if (m_drag == Drag::Left)
            p.drawLine(mx, 0, mx, paper.height());
        else
            p.drawLine(0, my, paper.width(), my);
    }
    p.setPen(Qt::black);
    // The border is drawn again because the white strips and the lines have painted over parts of
    // it.
    p.drawRect(paper.adjusted(0, 0, -1, -1));
}

void TFormPreview::mouse(QEvent* event)
{
    auto* e = static_cast<QMouseEvent*>(event);
    const QPoint at = e->position().toPoint();
    const int mx = px((m_printable.left() + m_margins.x()) * m_scale);
    const int my = px((m_printable.top() + m_margins.y()) * m_scale);
    if (event->type() == QEvent::MouseMove && m_drag == Drag::None) {
        // A line can be grabbed within 2 pixels either side, so one at 54 reacts from 52 to 56.
        // Where both lines cross, the left margin wins. The result is kept for the press, which
        // starts a drag from the last hover.
        m_hover = std::abs(at.x() - mx) <= 2 ? Drag::Left : std::abs(at.y() - my) <= 2 ? Drag::Top : Drag::None;
        m_paintBox->setCursor(m_hover == Drag::Left ? Qt::SplitHCursor
                              : m_hover == Drag::Top ? Qt::SplitVCursor
                                                     : Qt::ArrowCursor);
        return;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        if (e->button() == Qt::LeftButton && m_hover != Drag::None)
            m_drag = m_hover;
        return;
    }
    if (m_drag == Drag::None)
        return;
    // Reached by moves during a drag and by its release. The document keeps its old offset
    // meanwhile, so only the line and the margin text follow the mouse.
    if (m_drag == Drag::Left)
        m_margins.setX(bill::DraggedMargin(at.x(), m_printable.left() * m_scale, m_scale));
    else
        m_margins.setY(bill::DraggedMargin(at.y(), m_printable.top() * m_scale, m_scale));
    showMargins();
    if (event->type() == QEvent::MouseButtonRelease) {
        m_drag = Drag::None;
        // Clamped to the printable size just on release, before the document gets the offset; the
        // page count follows because it refits with that offset.
        m_margins = QPoint(bill::ClampMargin(m_margins.x(), m_printable.width()),
                           bill::ClampMargin(m_margins.y(), m_printable.height()));
        m_doc.SetOffset(m_margins);
        showMargins();
        updatePageCount();
    }
    m_paintBox->update();
}

}  // namespace pelor
