// SPDX-License-Identifier: GPL-3.0-or-later
// A sheet of a workbook as a printable document: its used range paged to the paper (down the
// rows first, then across the columns), each page drawn with its cells' texts, looks and edges,
// so that the workbook control prints and previews through the one print path.
#pragma once

#include "platform/report/forms/IPrintable.h"

#include <QString>

#include <functional>
#include <vector>

namespace pelor {

class Sheet;

class SheetPrintable : public IPrintable {
public:
    // sheet: the sheet to print at the moment it is asked (may answer null: one empty page).
    explicit SheetPrintable(std::function<const Sheet*()> sheet, QString caption = {});

    int GetOrientation() const override { return m_orientation; }
    void SetOrientation(int value) override { m_orientation = value; }
    QPoint GetOffset() const override { return m_offset; }
    void SetOffset(const QPoint& value) override { m_offset = value; }
    int GetPaperSize() const override { return m_paperSize; }
    void SetPaperSize(int value) override { m_paperSize = value; }
    int GetPaperLength() const override { return m_paperLength; }
    int GetPaperWidth() const override { return m_paperWidth; }
    void SetPaperLength(int value) override { m_paperLength = value; }
    void SetPaperWidth(int value) override { m_paperWidth = value; }
    int GetPageCount() const override;
    int GetZoom() const override { return m_zoom; }
    void SetZoom(int value) override { m_zoom = value > 0 ? value : 100; }
    QString GetCaption() const override { return m_caption; }
    void SetCaption(const QString& caption) { m_caption = caption; }
    int GetWidth() const override;
    int GetHeight() const override;
    void BeginPrint() override {}
    void EndPrint() override {}
    void FitPage(QPagedPaintDevice& printer) override;
    void PrintPage(QPainter& painter, int page, double scale) override;
    void SaveSettings() override {}

    // Sizes of a row and a column in screen pixels.
    static int RowPixels(const Sheet& sheet, int row);
    static int ColumnPixels(const Sheet& sheet, int column);

private:
    // The first row of each page down and the first column of each page across.
    struct Breaks {
        std::vector<int> rows;
        std::vector<int> columns;
        int lastRow = 1;
        int lastColumn = 1;
    };
    Breaks breaks() const;

    std::function<const Sheet*()> m_sheet;
    QString m_caption;
    int m_orientation = 0;
    QPoint m_offset{38, 38};  // about a centimetre
    int m_paperSize = 9;      // A4
    int m_paperLength = 0;
    int m_paperWidth = 0;
    int m_zoom = 100;
    // The printable page in screen pixels, as the printer last gave it (A4 until then).
    int m_pageWidth = 756;
    int m_pageHeight = 1086;
};

}  // namespace pelor
