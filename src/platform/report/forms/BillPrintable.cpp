// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/report/forms/BillPrintable.h"

#include "platform/Prompter.h"
#include "platform/report/bill/BillPrint.h"
#include "platform/report/forms/BillPainter.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace pelor {

// Presents a table report to the printing interface by working directly on the referenced bill,
// whose Print settings hold the paper, offset and zoom. Nothing is cached here, so the bill must
// outlive this object.
BillPrintable::BillPrintable(bill::TCustomBill& bill, std::function<QString()> group)
    : m_bill(bill), m_group(std::move(group))
{
}

void BillPrintable::SetOffset(const QPoint& value)
{
    m_bill.Print.OffsetX = value.x();
    m_bill.Print.OffsetY = value.y();
}

void BillPrintable::FitPage(QPagedPaintDevice& printer)
{
    // The printable height of the page in the screen pixels the layout is kept in.
    m_bill.FitPage(bill::DeviceToScreen(printer.height(), m_bill.ScreenPpi(), printer.logicalDpiY()));
}

void BillPrintable::PrintPage(QPainter& painter, int page, double scale)
{
    bill::DrawContext ctx;
    ctx.DevicePpiX = painter.device()->logicalDpiX();
    ctx.DevicePpiY = painter.device()->logicalDpiY();
    ctx.ScreenPpi = m_bill.ScreenPpi();
    // DrawRatio is a percentage: scale 2 with Zoom 50 gives 100.
    ctx.DrawRatio = scale * m_bill.Print.Zoom;
    const QPoint origin = bill::PrintOrigin(m_bill.Print, ctx.DevicePpiX, ctx.DevicePpiY, ctx.ScreenPpi, scale);
    painter.translate(origin);
    bill::DrawBillPage(painter, m_bill, page, ctx);
    // Undoes the shift, so a second page on the same painter does not start from an accumulated
    // origin.
    painter.translate(-origin);
}

void BillPrintable::SaveSettings()
{
    // Calling an empty std::function throws, hence the test; without one the group name is empty.
    bill::WritePrintSettings(m_group ? m_group() : QString(), m_bill.Print);
    if (m_bill.prompter)
        m_bill.prompter->message(QStringLiteral("提示"), QStringLiteral("打印设置保存成功!"), BoxIcon::Information);
}

}  // namespace pelor
