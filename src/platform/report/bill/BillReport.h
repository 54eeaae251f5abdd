// SPDX-License-Identifier: GPL-3.0-or-later
// The table report as a component: its column widths and row heights, the four blocks of cells
// (head, left, the repeating body, tail) laid out one below the other, the ruled lines, the text
// items of the two bands and the print settings; the rows, columns and lines it is edited by, and
// its layout stream "CoreData" (zlib, level 9) as stored in S_NB.NB and in .knb files. Drawing and
// the values of cells belong to the painter and the data generation that use it.
#pragma once

#include "platform/report/bill/BillModel.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QIODevice;

namespace pelor {
class Prompter;
class Progress;
class FileChoice;
}  // namespace pelor

namespace pelor::bill {

// The print settings of a report (kept in its stream).
struct BillPrintSettings {
    quint8 Orientation = 0;  // 0 portrait, 1 landscape
    int OffsetX = 0;         // screen pixels
    int OffsetY = 0;
    int PaperSize = 0;       // the printer's paper code; 0 leaves the printer's, 256 a size of its own
    int PaperLength = 0;     // tenths of a millimetre, with 256
    int PaperWidth = 0;
    int Zoom = 100;
};

// The connection a report's cell statements run on: the first value of a statement (a null value
// when it gave no row), or none when the statement failed.
class BillConnection {
public:
    virtual ~BillConnection() = default;
    virtual std::optional<QVariant> FirstValue(const QString& sql) = 0;
    // The first value of a statement tried in the designer: run read only and undone afterwards,
    // so that a statement that writes fails and changes nothing. None when it failed or gave no
    // result set; a connection that cannot try statements safely answers none.
    virtual std::optional<QVariant> TrialValue(const QString& sql)
    {
        (void)sql;
        return std::nullopt;
    }
    // A select's result read whole (the designer's wizard reads the catalogue rows through it);
    // none when it failed.
    struct Rows {
        QStringList columns;
        QList<QVariantList> rows;
        // A value by column name without regard to case; invalid when there is no such column.
        QVariant value(int row, const QString& column) const;
    };
    virtual std::optional<Rows> Select(const QString& sql)
    {
        (void)sql;
        return std::nullopt;
    }
};

// The rows a report's body shows, addressed by record (from 0) and field (from 0) so that a page
// reads its rows directly.
class BillDataSet {
public:
    // The report that shows it forgets it.
    virtual ~BillDataSet()
    {
        if (Freed)
            Freed();
    }
    virtual bool IsOpen() const = 0;
    virtual void SetOpen(bool open) = 0;
    virtual int RecordCount() const = 0;
    virtual int FieldCount() const = 0;
    virtual bool IsNumeric(int field) const = 0;
    // A field of money, shown as currency in sums.
    virtual bool IsCurrency(int field) const { (void)field; return false; }
    virtual QString DisplayText(int record, int field) const = 0;
    // A numeric field's value (0 for a null).
    virtual double Number(int record, int field) const = 0;
    // The field's own number format ("#,##0.00"); empty when it has none.
    virtual QString DisplayFormat(int field) const = 0;
    // Told after the data set opened or closed (the report that uses it sets them).
    std::function<void()> AfterOpen;
    std::function<void()> AfterClose;
    std::function<void()> Freed;
};

// A position's ruled lines: along its top edge and its left edge.
struct BillLine {
    bool TopLine = true;
    bool LeftLine = true;
    int LineWidth = 0;
};

class TCustomBillBase {
public:
    virtual ~TCustomBillBase() = default;
    BillPrintSettings Print;
    virtual QString GetCaption() const = 0;
    virtual QString GetTitle() const = 0;
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    virtual int GetPageCount() const = 0;
    // Printing and previewing: the body rows kept, fitted to a printable page height (screen
    // pixels), and put back.
    virtual void BeginPrint() {}
    virtual void EndPrint() {}
    virtual void FitPage(int printableHeight) { (void)printableHeight; }
};

class TCustomBill : public TCustomBillBase {
public:
    // screenPpi: the screen's pixels per inch the layout is kept in (96 in tests).
    explicit TCustomBill(int screenPpi = 96);
    ~TCustomBill() override;
    TCustomBill(const TCustomBill&) = delete;
    TCustomBill& operator=(const TCustomBill&) = delete;

    TColRow ColWidths;
    TColRow RowHeights;
    std::vector<std::unique_ptr<TFooter>> HeadItems;
    std::vector<std::unique_ptr<TFooter>> FootItems;
    std::unique_ptr<TBlock> HeadBlock;
    std::unique_ptr<TBlock> LeftBlock;
    std::unique_ptr<TBodyBlock> BodyBlock;
    std::unique_ptr<TBlock> TailBlock;
    int StoredPpi = 96;
    QString Title;

    int ScreenPpi() const { return m_screenPpi; }
    int ColCount() const { return ColWidths.Count(); }
    int RowCount() const { return RowHeights.Count(); }

    // --- Properties --------------------------------------------------------------------------
    void SetColCount(int value);
    int RowCountHead() const { return HeadBlock->RowCount(); }
    int RowCountBody() const { return LeftBlock->RowCount(); }
    int RowCountTail() const { return TailBlock->RowCount(); }
    void SetRowCountHead(int value);
    void SetRowCountBody(int value);
    void SetRowCountTail(int value);
    int ColCountLeft() const { return LeftBlock->ColCount(); }
    void SetColCountLeft(int value);
    int DefaultRowHeight() const { return m_defaultRowHeight; }
    void SetDefaultRowHeight(int value);
    int ScreenRatio() const { return m_screenRatio; }
    void SetScreenRatio(int value);
    int ShowPage() const { return m_showPage; }
    void SetShowPage(int value);
    int TotalRowCountBody() const { return m_totalRowCountBody; }
    void SetTotalRowCountBody(int value);
    bool ShowRowNumber() const { return m_showRowNumber; }
    void SetShowRowNumber(bool value);
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool value);
    bool AutoFit() const { return m_autoFit; }
    void SetAutoFit(bool value);
    QString Caption;
    BillDataSet* DataSet() const { return m_dataSet; }
    void SetDataSet(BillDataSet* dataSet);
    bool Active() const { return m_dataSet && m_dataSet->IsOpen(); }
    void SetActive(bool value);
    BillConnection* COnn = nullptr;
    QString Qzh;
    QString Bmmc;
    std::function<void(TCustomBill&, const QString& cellName, int pageIndex, QString& text)> OnGetCellText;
    std::function<void(TCustomBill&, int col, int row, int pageIndex, QString& text)> OnGetBodyCellText;
    std::function<void(TCustomBill&, int pageIndex, QString& text)> OnGetFooterText;
    // The boxes, the progress and the file dialog the value operations use (none: nothing is
    // asked and no box is shown; the progress is silent), and the title of the program's boxes.
    Prompter* prompter = nullptr;
    Progress* progress = nullptr;
    FileChoice* fileChoice = nullptr;
    QString ApplicationTitle;
    // How sums of money fields are shown: the system's currency and its decimals.
    QLocale CurrencyLocale = QLocale::system();
    int CurrencyDecimals = 2;
    // The control's size after the last AdjustSize.
    int ControlWidth() const { return m_controlWidth; }
    int ControlHeight() const { return m_controlHeight; }

    // --- The grid ----------------------------------------------------------------------------
    // The blocks placed one below the other after every change of sizes.
    void LayoutBlocks();
    // The block holding a report position; "行 r 列 c 越界!" when none does.
    TBlock* GetBlockAt(int col, int row);
    TCell* GetCellAt(int col, int row);
    // The pixels a range of positions takes (left, top, right, bottom).
    BillRange GetRangeRect(const BillRange& range) const;
    bool GetTopLine(int col, int row) const;
    bool GetLeftLine(int col, int row) const;
    void SetTopLine(int col, int row, bool flag);
    void SetLeftLine(int col, int row, bool flag);
    void SetLineWidth(int col, int row, int width);
    int GetLineWidth(int col, int row) const;
    void InsertCol(int index);
    void DeleteCol(int index);
    void InsertRow(int index);
    void DeleteRow(int index);
    void AppendCols(int count);

    QString GetCaption() const override { return Caption; }
    QString GetTitle() const override { return Title; }
    int GetWidth() const override { return ColCount() ? ColWidths.GetEnd(ColCount() - 1) : 0; }
    int GetHeight() const override { return RowCount() ? RowHeights.GetEnd(RowCount() - 1) : 0; }
    int GetPageCount() const override;

    // --- Printing (BillPrint.cpp) ------------------------------------------------------------
    // Fitting applies with AutoFit, no left columns and a body.
    bool FittingApplies() const;
    void BeginPrint() override;
    void EndPrint() override;
    // As many body rows as the printable height holds beside the other rows, at the zoom and the
    // top margin.
    void FitPage(int printableHeight) override;

    // --- Values (BillValues.cpp) -------------------------------------------------------------
    // The text a cell shows at a report position on a page (from 1): the body's data row, a
    // function's sum or the cell's text, then the report's text events.
    QString GetCellText(TCell* cell, int col, int page, int row);
    QString GetFooterText(const TFooter* item, int page);
    // Fills the cells' texts from their statements, with the year, fonds and department in place.
    void GenerateData();
    // Replaces a text in every cell's statement.
    void ReplaceInSql(const QString& findText, const QString& replaceText);
    // Adds the figures of a stored report of the same kind; a file that is not one, or a report
    // of another kind, changes nothing.
    void MergeReportFile(const QString& path);
    // Asks for a file and writes the report as a workbook.
    void ExportToExcel();
    // Adds the figures of the first sheet of a workbook.
    void ImportFromExcel(const QString& path);

    // --- The layout stream -------------------------------------------------------------------
    // The items of the stream, before compression.
    void WriteCoreData(BillWriter& w) const;
    void ReadCoreData(BillReader& r);
    // Reads into a fresh report and takes it over only when the whole stream was read; otherwise
    // throws EReadError and leaves this report as it was.
    void LoadFromStream(QIODevice& stream);
    void SaveToStream(QIODevice& stream) const;
    void LoadFromFile(const QString& path);
    void SaveToFile(const QString& path) const;
    // Copies another report through its stream; Caption, COnn, Qzh, Bmmc and the events stay, and
    // every line width becomes 0.
    void Assign(const TCustomBill& source);

    // The designer's window on this report (set by the designer); Design does nothing without it.
    static inline std::function<void(TCustomBill&)> DesignerHook;
    void Design();
    // Read from a form layout: the default row height rescaled from the stored resolution, the
    // size adjusted, the print settings read (through the printing's hook, when set).
    static inline std::function<void(TCustomBill&)> PrintSettingsHook;
    void Loaded();

protected:
    // A repaint of the control, and its new size.
    virtual void Invalidate() {}
    virtual void ResizeControl(int width, int height) { (void)width; (void)height; }
    void AdjustSize();
    // True while the component is read from a form layout.
    bool m_readingLayout = false;

private:
    void resetLines();
    void appendRowTo(TBlock* block);
    void deleteLastRowOf(TBlock* block);
    void dataSetChanged();
    void takeOver(TCustomBill& fresh);
    void checkLine(int col, int row) const;
    void checkInvariants() const;

    int m_screenPpi = 96;
    std::vector<std::vector<BillLine>> m_lines;  // [column 0..ColCount][row 0..RowCount]
    int m_defaultRowHeight = 22;
    int m_screenRatio = 100;
    int m_showPage = 1;
    int m_totalRowCountBody = 1;
    bool m_showRowNumber = false;
    bool m_autoSize = true;
    bool m_autoFit = false;
    BillDataSet* m_dataSet = nullptr;
    int m_controlWidth = 0;
    int m_controlHeight = 0;
    int m_printedBodyRows = -1;  // RowCountBody kept by BeginPrint
};

}  // namespace pelor::bill
