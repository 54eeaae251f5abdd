// SPDX-License-Identifier: GPL-3.0-or-later
// A table report as a printable document: its print settings, its pages drawn by the table
// painter at the printer's resolution and the zoom, its body fitted to the printer's page, and
// its settings kept per user under the group of the form and component that hold it.
#pragma once

#include "platform/report/bill/BillReport.h"
#include "platform/report/forms/IPrintable.h"

#include <functional>

namespace pelor {

class BillPrintable : public IPrintable {
public:
    // group: the settings group of the component (asked when the settings are saved).
    BillPrintable(bill::TCustomBill& bill, std::function<QString()> group);

    bill::TCustomBill& Bill() { return m_bill; }

    int GetOrientation() const override { return m_bill.Print.Orientation; }
    void SetOrientation(int value) override { m_bill.Print.Orientation = quint8(value); }
    QPoint GetOffset() const override { return {m_bill.Print.OffsetX, m_bill.Print.OffsetY}; }
    void SetOffset(const QPoint& value) override;
    int GetPaperSize() const override { return m_bill.Print.PaperSize; }
    void SetPaperSize(int value) override { m_bill.Print.PaperSize = value; }
    int GetPaperLength() const override { return m_bill.Print.PaperLength; }
    int GetPaperWidth() const override { return m_bill.Print.PaperWidth; }
    void SetPaperLength(int value) override { m_bill.Print.PaperLength = value; }
    void SetPaperWidth(int value) override { m_bill.Print.PaperWidth = value; }
    int GetPageCount() const override { return m_bill.GetPageCount(); }
    int GetZoom() const override { return m_bill.Print.Zoom; }
    void SetZoom(int value) override { m_bill.Print.Zoom = value; }
    QString GetCaption() const override { return m_bill.GetCaption(); }
    int GetWidth() const override { return m_bill.GetWidth(); }
    int GetHeight() const override { return m_bill.GetHeight(); }
    void BeginPrint() override { m_bill.BeginPrint(); }
    void EndPrint() override { m_bill.EndPrint(); }
    void FitPage(QPagedPaintDevice& printer) override;
    void PrintPage(QPainter& painter, int page, double scale) override;
    // Writes the seven values, then "打印设置保存成功!".
    void SaveSettings() override;

private:
    bill::TCustomBill& m_bill;
    std::function<QString()> m_group;
};

}  // namespace pelor
