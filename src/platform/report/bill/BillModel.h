// SPDX-License-Identifier: GPL-3.0-or-later
// What a table report ("bill") is made of: formatted text units (cells of the grid and free text
// items of the two bands), the column widths and row heights, and rectangular blocks of cells in
// which a merged cell is one object referred to by every position it covers. Each object reads and
// writes its own record of the layout stream.
#pragma once

#include "platform/report/bill/BillFiler.h"

#include <QList>
#include <QRect>
#include <QString>

#include <memory>
#include <stdexcept>
#include <vector>

namespace pelor::bill {

// A model operation outside the grid: "Grid index out of range", or the component's "行 … 列 … 越界!".
class EInvalidReportOperation : public std::runtime_error {
public:
    explicit EInvalidReportOperation(const QString& what) : std::runtime_error(what.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

inline constexpr const char* kGridIndexOutOfRange = "Grid index out of range";

// Font style bits.
enum FontStyleBit { fsBold = 1, fsItalic = 2, fsUnderline = 4 };

// A range of columns and rows, all four inclusive.
struct BillRange {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    // First and last swapped where the last is smaller.
    BillRange normalised() const;
    bool contains(int col, int row) const { return col >= Left && col <= Right && row >= Top && row <= Bottom; }
    bool operator==(const BillRange&) const = default;
};

// Spreadsheet column letters, bijective base 26: 0 "A", 25 "Z", 26 "AA".
QString ColumnLetters(int column);
// The name of the cell at a report column and row: "A1" for the first grid cell.
QString GetName(int column, int row);

// One formatted text.
class TBasicUnit {
public:
    TBasicUnit() = default;
    virtual ~TBasicUnit() = default;

    QString Text;
    QString SqlText;
    QString FontName = QStringLiteral("宋体");
    int FontStyle = 0;
    int FontSize = 9;
    quint8 Alignment = 0;  // 0 left, 1 right, 2 centred
    bool Fixed = true;
    quint8 Layout = 1;     // 0 top, 1 centred, 2 bottom
    quint8 FuncKind = 0;   // 0 none, 1 page subtotal, 2 running total, 3 grand total
    int FuncColumn = 0;

    virtual bool WordWrap() const { return true; }
    // The attributes record: the codes of what differs from the defaults, then 0.
    void ReadData(BillReader& r);
    void WriteData(BillWriter& w) const;
    // Whether the attributes a block stores a single cell for are all at their defaults.
    bool HasDefaultAttributes() const;
};

class TBlock;

// One cell of a block; a merged one covers ExtraCols further columns and ExtraRows further rows.
class TCell : public TBasicUnit {
public:
    explicit TCell(TBlock* block = nullptr) : Block(block) {}

    TBlock* Block = nullptr;
    int Col = 0;
    int Row = 0;
    int ExtraCols = 0;
    int ExtraRows = 0;
    bool Diagonal = false;
    bool SlantTop = false;
    bool SlantLeft = false;
    bool Painted = false;

    bool Merged() const { return ExtraCols > 0 || ExtraRows > 0; }
    // The cell's range in block coordinates, and in report coordinates.
    BillRange GetRange() const { return {Col, Row, Col + ExtraCols, Row + ExtraRows}; }
    BillRange GetBillRange() const;
    // The cell codes up to their end, then the attributes record (the two positions before them
    // are the block's).
    void ReadCellData(BillReader& r);
    void WriteCellData(BillWriter& w) const;
};

using CellRef = std::shared_ptr<TCell>;

// A free text item of the page-header or page-footer band, placed in screen pixels.
class TFooter : public TBasicUnit {
public:
    // Left, top, right and bottom in pixels of the 100 % scale, from the band's top-left corner.
    BillRange Rect;

    bool WordWrap() const override { return false; }
    void ReadFooter(BillReader& r, int screenPpi, int storedPpi);
    void WriteData(BillWriter& w) const;
};

// The widths of the columns or the heights of the rows: each entry's size in pixels without the
// grid line, and where it begins (the first at 0, each next one a line after the one before).
class TColRow {
public:
    struct Entry {
        int Pos = 0;
        int Size = 0;
    };
    void Init(int count, int size);
    void Add(int size);
    void Insert(int index, int size);
    void Delete(int index);
    void Clear() { m_entries.clear(); }
    int Count() const { return int(m_entries.size()); }
    int GetPos(int index) const { return m_entries.at(index).Pos; }
    int GetSize(int index) const { return m_entries.at(index).Size; }
    int GetEnd(int index) const { return GetPos(index) + GetSize(index) + 1; }
    void SetSize(int index, int size);
    // Count, then each size; reading rescales each size to the screen.
    void ReadData(BillReader& r, int screenPpi, int storedPpi);
    void WriteData(BillWriter& w) const;

private:
    void relayout();
    QList<Entry> m_entries;
};

// A rectangle of cells at a report column (Left) and row (Top).
class TBlock {
public:
    TBlock(int cols, int rows);
    virtual ~TBlock();
    TBlock(const TBlock&) = delete;
    TBlock& operator=(const TBlock&) = delete;

    int Top = 1;
    int Left = 0;
    bool FreeMerge = true;
    int ColCount() const { return m_cols; }
    int RowCount() const { return m_rows; }
    bool IsEmpty() const { return m_cols <= 0 || m_rows <= 0; }
    // The block's own range in report coordinates.
    BillRange GetRect() const { return {Left, Top, Left + m_cols - 1, Top + m_rows - 1}; }

    virtual TCell* GetCell(int col, int row);
    virtual void SetSize(int cols, int rows);
    virtual void Clear();
    virtual void Merge(const BillRange& range);
    virtual void Split(const BillRange& range);
    // Grows a range (report coordinates) until it holds every merged cell it touches.
    virtual BillRange ExpandRange(const BillRange& range);
    virtual void ClearPainted();
    virtual void InsertCol(int index);
    virtual void DeleteCol(int index);
    virtual void InsertRow(int index);
    virtual void DeleteRow(int index);
    virtual void AppendCols(int count);
    virtual void ReadData(BillReader& r);
    virtual void WriteData(BillWriter& w) const;
    // Merge and Split of a range in report coordinates.
    void MergeRange(const BillRange& range);
    void SplitRange(const BillRange& range);
    // Throws "Grid index out of range" when the range (block coordinates) leaves the block.
    void CheckRange(const BillRange& range) const;

    // The cell referred to at a position, shared by every position of a merged cell.
    const CellRef& At(int col, int row) const { return m_cells[size_t(col)][size_t(row)]; }

protected:
    CellRef fresh() { return std::make_shared<TCell>(this); }
    void checkPosition(int col, int row) const;
    // The cell array, [column][row]; empty while the block is.
    std::vector<std::vector<CellRef>> m_cells;
    int m_cols = 0;
    int m_rows = 0;
};

// The body, whose rows repeat for every data row: one template cell per column; RowCount says how
// many body rows a page has. Body cells merge across columns only.
class TBodyBlock : public TBlock {
public:
    TBodyBlock(int cols, int rows);

    // For every column, the body cells that end left of it: the data field the column shows.
    QList<int> DataIndex;

    TCell* GetCell(int col, int row) override;
    void SetSize(int cols, int rows) override;
    void Clear() override;
    void Merge(const BillRange& range) override;
    void Split(const BillRange& range) override;
    // Widens across columns only: the body's rows all show its one row of template cells.
    BillRange ExpandRange(const BillRange& range) override;
    void ClearPainted() override;
    void InsertCol(int index) override;
    void DeleteCol(int index) override;
    void InsertRow(int index) override;
    void DeleteRow(int index) override;
    void AppendCols(int count) override;
    void ReadData(BillReader& r) override;
    void WriteData(BillWriter& w) const override;

private:
    void recomputeDataIndex();
};

// The device a page is drawn on: its pixels per inch and the drawing ratio (a percentage), and
// the screen's pixels per inch the layout is kept in.
struct DrawContext {
    int DevicePpiX = 96;
    int DevicePpiY = 96;
    double DrawRatio = 100;
    int ScreenPpi = 96;
    int XToDevice(int v) const;
    int YToDevice(int v) const;
    QRect RectToDevice(const QRect& r) const;
};

}  // namespace pelor::bill
