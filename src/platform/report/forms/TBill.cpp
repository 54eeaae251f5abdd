// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/report/forms/TBill.h"

#include "platform/report/bill/BillPrint.h"
#include "platform/report/forms/BillPainter.h"
#include "platform/report/forms/TBillDesigner.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

namespace pelor {

namespace {

// The scroll area the component sits in, when it sits in one.
QScrollArea* scrollAreaOf(QWidget* w)
{
    // The search starts at the parent and climbs, because a scroll area holds its content inside a
    // viewport widget and is not its direct parent.
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p))
            return area;
    return nullptr;
}

// The screen's logical pixels per inch, which the layout is kept in.
int screenDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Adding 0.5 before the cut rounds to the nearest whole number: 95.7 becomes 96.
    const int dpi = screen ? int(screen->logicalDotsPerInchX() + 0.5) : 96;
    return dpi > 0 ? dpi : 96;
}

}  // namespace

TBill::TBill(QWidget* parent) : TBill(0, parent) {}

// A screenPpi of 0 or less stands for the screen's own resolution. The printable gets a function
// for the settings group, not a string, since the names the group is built from can be set later.
TBill::TBill(int screenPpi, QWidget* parent)
    : QWidget(parent),
      bill::TCustomBill(screenPpi > 0 ? screenPpi : screenDpi()),
      m_printable(*this, [this] { return SettingsGroup(); })
{
    // A component placed on a form reads its print settings once it has been loaded.
    if (!PrintSettingsHook) {
        // The hook captures no component but finds it from its argument, so one hook serves all of
        // them; reports that are no TBill or have no parent are passed over.
        PrintSettingsHook = [](bill::TCustomBill& b) {
            if (auto* w = dynamic_cast<TBill*>(&b); w && w->parentWidget())
                bill::ReadPrintSettings(w->SettingsGroup(), b.Print);
        };
    }
    // Design opens the designer window.
    InstallBillDesigner();
    setUp();
}

void TBill::setUp()
{
    setObjectName(QStringLiteral("Bill"));
    setCursor(Qt::PointingHandCursor);
    // Qt no longer clears the background with this attribute, so paintEvent must fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    AdjustSize();
    resize(ControlWidth(), ControlHeight());
}

void TBill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    bill::DrawContext ctx;
    // Device and layout share one resolution here, which leaves DrawRatio as the only scaling.
    ctx.DevicePpiX = ctx.DevicePpiY = ctx.ScreenPpi = ScreenPpi();
    ctx.DrawRatio = ScreenRatio();
    painter.translate(5, 5);
    bill::DrawBillPage(painter, *this, ShowPage(), ctx);
}

QString TBill::SettingsGroup() const
{
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    const QWidget* form = window();
    // A component that is its own window has no form, and the form's part of the name stays empty.
    return bill::BillSettingsGroup(program, form && form != this ? form->objectName() : QString(), objectName());
}

void TBill::mousePressEvent(QMouseEvent* event)
{
    if (scrollAreaOf(this)) {
        m_dragging = true;
        // Global positions are kept because the component itself moves under the pointer while it
        // scrolls, which would shift local ones.
        m_last = event->globalPosition().toPoint();
    }
    QWidget::mousePressEvent(event);
}

void TBill::mouseMoveEvent(QMouseEvent* event)
{
    QScrollArea* area = scrollAreaOf(this);
    // The button test stops a drag whose release never arrived here.
    if (m_dragging && area && event->buttons() != Qt::NoButton) {
        const QPoint now = event->globalPosition().toPoint();
        const QPoint moved = now - m_last;
        m_last = now;
        // The table follows the pointer: the view moves the other way.
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->value() - moved.x());
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() - moved.y());
    }
    QWidget::mouseMoveEvent(event);
}

void TBill::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

}  // namespace pelor
