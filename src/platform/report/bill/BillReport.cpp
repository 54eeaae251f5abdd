// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/report/bill/BillReport.h"

#include <QBuffer>
#include <QFile>
#include <QIODevice>
#include <QSaveFile>

#include <zlib.h>

#include <algorithm>

namespace pelor::bill {

namespace {

// Keeps a table report's grid consistent while its rows, columns and blocks change, and loads and
// saves the layout as a zlib stream. Column widths, row heights, the line array and the four
// blocks all describe the same grid, so inserting or deleting a row or column updates each of them
// before LayoutBlocks derives the block positions and AdjustSize the control's size. Loading fills
// a temporary report first and takes over its contents once the stream has been read completely,
// so malformed data leaves the current layout untouched. Assign copies through the same stream
// format.
constexpr int kNewColumnWidth = 64;
constexpr int kBandHeight = 50;

// These numbers are part of the stored format, so changing one makes saved layouts unreadable.
// Code 0 is taken as the end of the list.
enum PageCode : quint8 { kZoom = 40, kOffsetX = 41, kOffsetY = 42, kLandscape = 43, kPaper = 44, kAutoFit = 45 };

[[noreturn]] void outOfRange() { throw EInvalidReportOperation(QString::fromLatin1(kGridIndexOutOfRange)); }

QByteArray deflated(const QByteArray& items)
{
    // compressBound gives the worst-case length, so the buffer cannot be too small; compress2 then
    // puts the real length in size, to which the array is cut.
    uLongf size = compressBound(uLong(items.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(items.constData()),
                  uLong(items.size()), 9)
        != Z_OK)
        throw EReadError("Compression error");
    out.resize(qsizetype(size));
    return out;
}

// The items of a zlib stream; throws when the bytes are not one, or it ends before its end mark.
QByteArray inflated(const QByteArray& bytes)
{
    // zlib reads the allocator and input fields during inflateInit, so they have to be zeroed
    // beforehand.
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        throw EReadError("Decompression error");
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    z.avail_in = uInt(bytes.size());
    QByteArray out;
    char chunk[16384];
    int rc = Z_OK;
    // Each pass yields at most 16384 bytes, and Z_OK means that more may follow. Input that stops
    // early ends the loop with Z_BUF_ERROR, damaged input with Z_DATA_ERROR.
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(chunk, qsizetype(sizeof chunk - z.avail_out));
        if (rc == Z_BUF_ERROR && z.avail_in == 0)
            break;
    }
    inflateEnd(&z);
    // Z_STREAM_END alone proves that the end mark was reached and the checksum matched. The zlib
    // state is released before the throw.
    if (rc != Z_STREAM_END)
        throw EReadError("Decompression error");
    return out;
}

void readItems(BillReader& r, std::vector<std::unique_ptr<TFooter>>& items, int screenPpi, int storedPpi)
{
    items.clear();
    const int count = r.ReadInteger();
    if (count < 0)
        throw EReadError(kInvalidPropertyValue);
    for (int i = 0; i < count; ++i) {
        auto item = std::make_unique<TFooter>();
        item->ReadFooter(r, screenPpi, storedPpi);
        items.push_back(std::move(item));
    }
}

void writeItems(BillWriter& w, const std::vector<std::unique_ptr<TFooter>>& items)
{
    w.WriteInteger(int(items.size()));
    for (const auto& item : items)
        item->WriteData(w);
}

}  // namespace

QVariant BillConnection::Rows::value(int row, const QString& column) const
{
    int i = -1;
    // The loop stops at the first match, so of two columns whose names differ only in case the
    // left one is used.
    for (int c = 0; c < columns.size() && i < 0; ++c)
        if (columns[c].compare(column, Qt::CaseInsensitive) == 0)
            i = c;
    // An unknown column, a row outside the result and a row with too few values all give an
    // invalid QVariant.
    if (i < 0 || row < 0 || row >= rows.size() || i >= rows[row].size())
        return {};
    return rows[row][i];
}

// The counts have to agree: 1 left and 5 body columns make the 6 of head and tail, and 2 head, 5
// body and 1 tail rows plus the two bands make 10 rows.
TCustomBill::TCustomBill(int screenPpi)
    : HeadBlock(std::make_unique<TBlock>(6, 2)),
      LeftBlock(std::make_unique<TBlock>(1, 5)),
      BodyBlock(std::make_unique<TBodyBlock>(5, 5)),
      TailBlock(std::make_unique<TBlock>(6, 1)),
      StoredPpi(screenPpi),
      m_screenPpi(screenPpi)
{
    ColWidths.Init(6, kNewColumnWidth);
    RowHeights.Init(10, m_defaultRowHeight);
    RowHeights.SetSize(0, kBandHeight);
    RowHeights.SetSize(9, kBandHeight);
    // Has to follow the sizes, because the line array is dimensioned from the column and row
    // counts.
    resetLines();
    LayoutBlocks();
    AdjustSize();
}

TCustomBill::~TCustomBill()
{
    // Takes back the callbacks that capture this report; a data set that outlives it would
    // otherwise call into a destroyed object.
    SetDataSet(nullptr);
}

void TCustomBill::resetLines()
{
    // One entry more than the grid in each direction: the line right of the last column is kept as
    // the left line of the column after it.
    m_lines.assign(size_t(ColCount() + 1), std::vector<BillLine>(size_t(RowCount() + 1)));
}

// Derives the positions from the block sizes, so it has to run after a size changes. The head
// comes first because the others build on it. With 2 head, 5 body and 1 tail rows the tops are 1,
// 3 and 8, which leaves rows 0 and 9 to the bands.
void TCustomBill::LayoutBlocks()
{
    HeadBlock->Left = 0;
    HeadBlock->Top = 1;
    LeftBlock->Left = 0;
    LeftBlock->Top = HeadBlock->Top + HeadBlock->RowCount();
    BodyBlock->Left = LeftBlock->ColCount();
    BodyBlock->Top = LeftBlock->Top;
    TailBlock->Left = 0;
    TailBlock->Top = LeftBlock->Top + LeftBlock->RowCount();
}

void TCustomBill::AdjustSize()
{
    // While a layout is being read the control keeps its size; Loaded clears the flag and calls
    // this again.
    if (m_readingLayout || !m_autoSize)
        return;
    m_controlWidth = GetWidth() * m_screenRatio / 100 + 10;
    m_controlHeight = GetHeight() * m_screenRatio / 100 + 10;
    ResizeControl(m_controlWidth, m_controlHeight);
}

TBlock* TCustomBill::GetBlockAt(int col, int row)
{
    for (TBlock* b : {HeadBlock.get(), LeftBlock.get(), static_cast<TBlock*>(BodyBlock.get()), TailBlock.get()}) {
        if (!b->IsEmpty() && b->GetRect().contains(col, row))
            return b;
    }
    // Row 0 and the last row are the bands and belong to no block, so asking for them ends here
    // too.
    throw EInvalidReportOperation(QStringLiteral("行 %1 列 %2 越界!").arg(row).arg(col));
}

TCell* TCustomBill::GetCellAt(int col, int row)
{
    TBlock* b = GetBlockAt(col, row);
    return b->GetCell(col - b->Left, row - b->Top);
}

BillRange TCustomBill::GetRangeRect(const BillRange& range) const
{
    const BillRange r = range.normalised();
    // The right and bottom ends include the grid line. Two columns of size 64 begin at 0 and 65
    // and together reach from 0 to 130.
    return {ColWidths.GetPos(r.Left), RowHeights.GetPos(r.Top), ColWidths.GetEnd(r.Right), RowHeights.GetEnd(r.Bottom)};
}

// Column ColCount() is allowed because it holds the table's right border, and row RowCount() - 1
// because the top line of the footer band closes the last grid row.
void TCustomBill::checkLine(int col, int row) const
{
    if (col < 0 || col > ColCount() || row < 1 || row > RowCount() - 1)
        outOfRange();
}

bool TCustomBill::GetTopLine(int col, int row) const
{
    checkLine(col, row);
    return m_lines[size_t(col)][size_t(row)].TopLine;
}

bool TCustomBill::GetLeftLine(int col, int row) const
{
    checkLine(col, row);
    return m_lines[size_t(col)][size_t(row)].LeftLine;
}

void TCustomBill::SetTopLine(int col, int row, bool flag)
{
    checkLine(col, row);
    m_lines[size_t(col)][size_t(row)].TopLine = flag;
}

void TCustomBill::SetLeftLine(int col, int row, bool flag)
{
    checkLine(col, row);
    m_lines[size_t(col)][size_t(row)].LeftLine = flag;
}

void TCustomBill::SetLineWidth(int col, int row, int width)
{
    checkLine(col, row);
    m_lines[size_t(col)][size_t(row)].LineWidth = width;
}

int TCustomBill::GetLineWidth(int col, int row) const
{
    checkLine(col, row);
    return m_lines[size_t(col)][size_t(row)].LineWidth;
}

int TCustomBill::GetPageCount() const
{
    const int rows = RowCountBody();
    if (rows <= 0)
        return m_totalRowCountBody;
    // Rounds up, so a partly filled last page counts: 23 rows at 5 per page give 27 / 5 = 5 pages.
    return (m_totalRowCountBody + rows - 1) / rows;
}

// --- Rows and columns ----------------------------------------------------------------------------

void TCustomBill::InsertCol(int index)
{
    ColWidths.Insert(index, kNewColumnWidth);
    HeadBlock->InsertCol(index);
    TailBlock->InsertCol(index);
    // The column at the boundary goes to the body: with one left column, index 1 becomes body
    // column 0. Head and tail span the full width and take the index as it is.
    if (index < LeftBlock->ColCount())
        LeftBlock->InsertCol(index);
    else
        BodyBlock->InsertCol(index - LeftBlock->ColCount());
    // The new column keeps a copy of the lines of the column that stood there.
    m_lines.insert(m_lines.begin() + index, m_lines[size_t(index)]);
    LayoutBlocks();
    AdjustSize();
}

void TCustomBill::DeleteCol(int index)
{
    if (ColCount() <= 1)
        return;
    ColWidths.Delete(index);
    HeadBlock->DeleteCol(index);
    TailBlock->DeleteCol(index);
    if (index < LeftBlock->ColCount())
        LeftBlock->DeleteCol(index);
    else
        BodyBlock->DeleteCol(index - BodyBlock->Left);
    m_lines.erase(m_lines.begin() + index + 1 <= m_lines.end() ? m_lines.begin() + index : m_lines.end() - 1);
    LayoutBlocks();
    AdjustSize();
}

void TCustomBill::InsertRow(int index)
{
    RowHeights.Insert(index, m_defaultRowHeight);
    // The block tops are those from before the insertion. A row on a boundary joins the lower
    // block: with tops 1, 3 and 8, index 3 becomes body row 0 and index 8 tail row 0.
    if (index < TailBlock->Top) {
        if (index < LeftBlock->Top) {
            HeadBlock->InsertRow(index - HeadBlock->Top);
        } else {
            // Left and body block show the same rows and must change together, or checkInvariants
            // would reject the saved layout on loading.
            LeftBlock->InsertRow(index - LeftBlock->Top);
            BodyBlock->InsertRow(index - LeftBlock->Top);
        }
    } else {
        TailBlock->InsertRow(index - TailBlock->Top);
    }
    for (auto& column : m_lines)
        column.insert(column.begin() + index, column[size_t(index)]);
    LayoutBlocks();
    AdjustSize();
}

void TCustomBill::DeleteRow(int index)
{
    // With fewer than three rows just the two bands are left, and these must stay.
    if (RowCount() < 3)
        return;
    RowHeights.Delete(index);
    if (index < TailBlock->Top) {
        if (index < LeftBlock->Top) {
            HeadBlock->DeleteRow(index - HeadBlock->Top);
        } else {
            LeftBlock->DeleteRow(index - LeftBlock->Top);
            BodyBlock->DeleteRow(index - LeftBlock->Top);
        }
    } else {
        TailBlock->DeleteRow(index - TailBlock->Top);
    }
    for (auto& column : m_lines)
        column.erase(column.begin() + index);
    LayoutBlocks();
    AdjustSize();
}

// Adds a row to a given block. InsertRow cannot do this, since it assigns the index just past a
// block to the block below: with 2 head rows, index 3 would enlarge the body. To grow the body,
// pass the left block.
void TCustomBill::appendRowTo(TBlock* block)
{
    // The height and the lines go in at the first row after the block, although the block's new
    // cells go in before its last row.
    const int index = block->Top + block->RowCount();
    RowHeights.Insert(index, m_defaultRowHeight);
    // The block's former last row stays last; the new row is second to last.
    const int at = std::max(0, block->RowCount() - 1);
    block->InsertRow(at);
    if (block == LeftBlock.get())
        BodyBlock->InsertRow(at);
    for (auto& column : m_lines)
        column.insert(column.begin() + index, column[size_t(index)]);
    LayoutBlocks();
    AdjustSize();
}

void TCustomBill::deleteLastRowOf(TBlock* block)
{
    // DeleteRow refuses when too few rows are left, which would keep the callers' loops running
    // forever. Their acceptableRows check prevents that: at least one grid row is to remain, so
    // before a deletion there are at least two, plus the bands.
    DeleteRow(block->Top + block->RowCount() - 1);
}

void TCustomBill::AppendCols(int count)
{
    if (count < 1)
        return;
    for (int i = 0; i < count; ++i)
        ColWidths.Add(kNewColumnWidth);
    HeadBlock->AppendCols(count);
    TailBlock->AppendCols(count);
    // New columns join the body at the right; the left block grows just when the body has no
    // columns.
    if (BodyBlock->ColCount() > 0)
        BodyBlock->AppendCols(count);
    else
        LeftBlock->AppendCols(count);
    // The former border entry now belongs to the first new column, and the last added entry
    // becomes the right border.
    for (int i = 0; i < count; ++i)
        m_lines.emplace_back(size_t(RowCount() + 1));
    LayoutBlocks();
    AdjustSize();
}

// --- Properties ----------------------------------------------------------------------------------

void TCustomBill::SetColCount(int value)
{
    if (value <= 0)
        return;
    // Columns go from the right end; the second condition matches DeleteCol's refusal to remove
    // the last one.
    while (ColCount() > value && ColCount() > 1)
        DeleteCol(ColCount() - 1);
    if (ColCount() < value)
        AppendCols(value - ColCount());
}

namespace {

// A row count that keeps at least one grid row (three rows with the two bands).
bool acceptableRows(int head, int body, int tail) { return head >= 0 && body >= 0 && tail >= 0 && head + body + tail >= 1; }

}  // namespace

void TCustomBill::SetRowCountHead(int value)
{
    if (!acceptableRows(value, RowCountBody(), RowCountTail()))
        return;
    // Calls DeleteRow or appendRowTo once per row, so heights, lines and block positions are right
    // again after each step.
    while (HeadBlock->RowCount() > value)
        deleteLastRowOf(HeadBlock.get());
    while (HeadBlock->RowCount() < value)
        appendRowTo(HeadBlock.get());
    LayoutBlocks();
    Invalidate();
}

void TCustomBill::SetRowCountBody(int value)
{
    if (!acceptableRows(RowCountHead(), value, RowCountTail()))
        return;
    // The left block's row count stands for both blocks, because the helpers keep the body block
    // in step.
    while (LeftBlock->RowCount() > value)
        deleteLastRowOf(LeftBlock.get());
    while (LeftBlock->RowCount() < value)
        appendRowTo(LeftBlock.get());
    LayoutBlocks();
    Invalidate();
}

void TCustomBill::SetRowCountTail(int value)
{
    if (!acceptableRows(RowCountHead(), RowCountBody(), value))
        return;
    while (TailBlock->RowCount() > value)
        deleteLastRowOf(TailBlock.get());
    while (TailBlock->RowCount() < value)
        appendRowTo(TailBlock.get());
    LayoutBlocks();
    Invalidate();
}

void TCustomBill::SetColCountLeft(int value)
{
    // At least one column has to remain for the body.
    if (value < 0 || value > ColCount() - 1)
        return;
    // Moves the boundary while the total stays the same, so widths and lines need no change. Going
    // from 1 to 2 left columns out of 6 takes the body from 5 to 4. Cells do not cross over: one
    // block gains an inserted column and the other loses its last.
    while (LeftBlock->ColCount() < value) {
        LeftBlock->InsertCol(std::max(0, LeftBlock->ColCount() - 1));
        BodyBlock->DeleteCol(BodyBlock->ColCount() - 1);
    }
    while (LeftBlock->ColCount() > value) {
        LeftBlock->DeleteCol(LeftBlock->ColCount() - 1);
        BodyBlock->InsertCol(std::max(0, BodyBlock->ColCount() - 1));
    }
    BodyBlock->Left = value;
    Invalidate();
}

void TCustomBill::SetDefaultRowHeight(int value)
{
    if (m_readingLayout)
        return;
    m_defaultRowHeight = value;
    // Just the body rows take the new height; head, tail and bands keep theirs.
    for (int r = BodyBlock->Top; r < TailBlock->Top; ++r)
        RowHeights.SetSize(r, value);
    AdjustSize();
    Invalidate();
}

void TCustomBill::SetScreenRatio(int value)
{
    if (value < 20 || value > 1000)
        return;
    m_screenRatio = value;
    AdjustSize();
    Invalidate();
}

void TCustomBill::SetShowPage(int value)
{
    if (value < 0 || value > GetPageCount())
        return;
    m_showPage = value;
    Invalidate();
}

void TCustomBill::SetTotalRowCountBody(int value)
{
    // While the data set is open its record count decides, so a value set by hand is ignored.
    if (!Active())
        m_totalRowCountBody = value;
}

void TCustomBill::SetShowRowNumber(bool value)
{
    if (value == m_showRowNumber)
        return;
    m_showRowNumber = value;
    Invalidate();
}

void TCustomBill::SetAutoSize(bool value)
{
    if (value == m_autoSize)
        return;
    m_autoSize = value;
    AdjustSize();
}

void TCustomBill::SetAutoFit(bool value)
{
    const bool became = value && !m_autoFit;
    m_autoFit = value;
    // Fitting rows to a page requires no left columns and a body that isn't empty, so both are
    // arranged on the change from off to on. Reading a layout sets the flag directly and skips
    // this step.
    if (became) {
        SetColCountLeft(0);
        if (RowCountBody() == 0)
            SetRowCountBody(1);
    }
    Invalidate();
}

void TCustomBill::dataSetChanged()
{
    // Without open data the total equals the rows of one page, so GetPageCount gives 1.
    m_totalRowCountBody = Active() ? m_dataSet->RecordCount() : RowCountBody();
    Invalidate();
}

void TCustomBill::SetDataSet(BillDataSet* dataSet)
{
    if (m_dataSet) {
        // The former data set must stop calling this report before the pointer moves on.
        m_dataSet->AfterOpen = nullptr;
        m_dataSet->AfterClose = nullptr;
        m_dataSet->Freed = nullptr;
    }
    m_dataSet = dataSet;
    if (m_dataSet) {
        // Each callback is a single slot, so attaching a data set replaces handlers set on it
        // earlier.
        m_dataSet->AfterOpen = [this] { dataSetChanged(); };
        m_dataSet->AfterClose = [this] { dataSetChanged(); };
        // Forgets a data set that is destroyed first, so that the pointer is not used afterwards.
        m_dataSet->Freed = [this] { m_dataSet = nullptr; };
    }
}

void TCustomBill::SetActive(bool value)
{
    if (m_dataSet)
        m_dataSet->SetOpen(value);
}

// --- The layout stream ---------------------------------------------------------------------------

void TCustomBill::WriteCoreData(BillWriter& w) const
{
    // Comes first because the reader needs it to rescale the widths, heights and items that
    // follow. The order of all parts here has to mirror ReadCoreData.
    w.WriteInteger(m_screenPpi);
    ColWidths.WriteData(w);
    RowHeights.WriteData(w);
    // Settings at their defaults are left out, so the values compared here must equal those
    // ReadCoreData sets before reading the codes.
    if (Print.Zoom != 100) {
        w.WriteCode(kZoom);
        w.WriteInteger(Print.Zoom);
    }
    if (Print.OffsetX != 0) {
        w.WriteCode(kOffsetX);
        w.WriteInteger(Print.OffsetX);
    }
    if (Print.OffsetY != 0) {
        w.WriteCode(kOffsetY);
        w.WriteInteger(Print.OffsetY);
    }
    if (Print.Orientation != 0)
        w.WriteCode(kLandscape);
    if (Print.PaperSize != 0) {
        w.WriteCode(kPaper);
        w.WriteInteger(Print.PaperSize);
        // Length and width follow just for this paper size; the reader makes the same test, and a
        // difference would shift everything after it.
        if (Print.PaperSize == 256) {
            w.WriteInteger(Print.PaperLength);
            w.WriteInteger(Print.PaperWidth);
        }
    }
    if (m_autoFit)
        w.WriteCode(kAutoFit);
    w.WriteCode(0);
    writeItems(w, HeadItems);
    writeItems(w, FootItems);
    HeadBlock->WriteData(w);
    LeftBlock->WriteData(w);
    BodyBlock->WriteData(w);
    TailBlock->WriteData(w);
    w.WriteListBegin();
    for (int c = 0; c <= ColCount(); ++c)
        for (int r = 0; r <= RowCount(); ++r) {
            const BillLine& l = m_lines[size_t(c)][size_t(r)];
            // Positions with both lines drawn are skipped, so a fully ruled grid stores an empty
            // list. The border entries past the last column and row are checked too.
            if (l.TopLine && l.LeftLine)
                continue;
            w.WriteInteger(c);
            w.WriteInteger(r);
            w.WriteBoolean(l.TopLine);
            w.WriteBoolean(l.LeftLine);
        }
    w.WriteListEnd();
}

void TCustomBill::checkInvariants() const
{
    // Each part of the stream carries its own size, so they can contradict each other. The 2
    // stands for the bands, as in 2 + 5 + 1 + 2 = 10.
    const bool ok = HeadBlock->ColCount() == ColCount() && TailBlock->ColCount() == ColCount()
                    && LeftBlock->ColCount() + BodyBlock->ColCount() == ColCount()
                    && LeftBlock->RowCount() == BodyBlock->RowCount()
                    && HeadBlock->RowCount() + LeftBlock->RowCount() + TailBlock->RowCount() + 2 == RowCount();
    if (!ok)
        throw EReadError(kInvalidPropertyValue);
}

void TCustomBill::ReadCoreData(BillReader& r)
{
    StoredPpi = r.ReadInteger();
    // The stored resolution is a divisor when sizes are rescaled.
    if (StoredPpi <= 0)
        throw EReadError(kInvalidPropertyValue);
    ColWidths.ReadData(r, m_screenPpi, StoredPpi);
    RowHeights.ReadData(r, m_screenPpi, StoredPpi);
    Print.Zoom = 100;
    Print.OffsetX = Print.OffsetY = 0;
    Print.Orientation = 0;
    Print.PaperSize = 0;
    m_autoFit = false;
    // The codes may come in any order. An unknown one ends the reading, since the length of its
    // value is not known and it cannot be skipped.
    for (bool more = true; more;) {
        switch (r.ReadCode()) {
        case 0: more = false; break;
        case kZoom: Print.Zoom = r.ReadInteger(); break;
        case kOffsetX: Print.OffsetX = r.ReadInteger(); break;
        case kOffsetY: Print.OffsetY = r.ReadInteger(); break;
        case kLandscape: Print.Orientation = 1; break;
        case kPaper:
            Print.PaperSize = r.ReadInteger();
            if (Print.PaperSize == 256) {
                Print.PaperLength = r.ReadInteger();
                Print.PaperWidth = r.ReadInteger();
            }
            break;
        case kAutoFit: m_autoFit = true; break;
        default: throw EReadError(kInvalidPropertyValue);
        }
    }
    readItems(r, HeadItems, m_screenPpi, StoredPpi);
    readItems(r, FootItems, m_screenPpi, StoredPpi);
    HeadBlock->ReadData(r);
    LeftBlock->ReadData(r);
    BodyBlock->ReadData(r);
    TailBlock->ReadData(r);
    // Has to pass before the positions and the line array are derived from these sizes.
    checkInvariants();
    LayoutBlocks();
    // Discards the lines made for the former size; the list then changes just the positions it
    // names.
    resetLines();
    r.ReadListBegin();
    while (!r.EndOfList()) {
        const int c = r.ReadInteger();
        const int row = r.ReadInteger();
        const bool top = r.ReadBoolean();
        const bool left = r.ReadBoolean();
        try {
            SetTopLine(c, row, top);
            SetLeftLine(c, row, left);
        } catch (const EInvalidReportOperation&) {
            // A line outside the grid means a malformed stream here, so it is reported as the same
            // error type as other bad data.
            throw EReadError(kInvalidPropertyValue);
        }
    }
    // Widths, heights and items were converted while being read and are now in screen pixels.
    StoredPpi = m_screenPpi;
    AdjustSize();
    Invalidate();
}

void TCustomBill::takeOver(TCustomBill& fresh)
{
    ColWidths = fresh.ColWidths;
    RowHeights = fresh.RowHeights;
    Print = fresh.Print;
    m_autoFit = fresh.m_autoFit;
    HeadItems = std::move(fresh.HeadItems);
    FootItems = std::move(fresh.FootItems);
    // Moving the pointers leaves each block at its address, so the Block pointers inside the cells
    // stay valid. Copying the blocks would break them.
    HeadBlock = std::move(fresh.HeadBlock);
    LeftBlock = std::move(fresh.LeftBlock);
    BodyBlock = std::move(fresh.BodyBlock);
    TailBlock = std::move(fresh.TailBlock);
    // The fresh report keeps blocks so that it can still be destroyed.
    fresh.HeadBlock = std::make_unique<TBlock>(0, 0);
    fresh.LeftBlock = std::make_unique<TBlock>(0, 0);
    fresh.BodyBlock = std::make_unique<TBodyBlock>(0, 0);
    fresh.TailBlock = std::make_unique<TBlock>(0, 0);
    m_lines = std::move(fresh.m_lines);
    // Data set, screen ratio and default row height remain this report's own.
    StoredPpi = m_screenPpi;
    LayoutBlocks();
    AdjustSize();
    Invalidate();
}

void TCustomBill::LoadFromStream(QIODevice& stream)
{
    const QByteArray items = inflated(stream.readAll());
    // Built with the same screen resolution, so the sizes it reads need no further conversion on
    // takeover.
    TCustomBill fresh(m_screenPpi);
    BillReader reader(items);
    fresh.ReadCoreData(reader);
    takeOver(fresh);
}

void TCustomBill::SaveToStream(QIODevice& stream) const
{
    BillWriter w;
    WriteCoreData(w);
    const QByteArray bytes = deflated(w.Bytes());
    // A partial write counts as a failure.
    if (stream.write(bytes) != bytes.size())
        throw EReadError("Stream write error");
}

void TCustomBill::LoadFromFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw EReadError(("Cannot open file \"" + path + "\". " + f.errorString()).toStdString());
    LoadFromStream(f);
}

void TCustomBill::SaveToFile(const QString& path) const
{
    // QSaveFile writes to a temporary file and replaces the target on commit, so an exception
    // during saving leaves an existing file as it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw EReadError(("Cannot create file \"" + path + "\". " + f.errorString()).toStdString());
    SaveToStream(f);
    if (!f.commit())
        throw EReadError(("Cannot create file \"" + path + "\". " + f.errorString()).toStdString());
}

void TCustomBill::Assign(const TCustomBill& source)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    source.SaveToStream(buffer);
    // Writing leaves the position at the end, where reading would find nothing.
    buffer.seek(0);
    LoadFromStream(buffer);
}

void TCustomBill::Design()
{
    if (DesignerHook)
        DesignerHook(*this);
}

void TCustomBill::Loaded()
{
    // Must be cleared first, or AdjustSize below would return at once.
    m_readingLayout = false;
    // Converts the default height from the stored resolution: 20 at 96 ppi becomes 25 on a 120 ppi
    // screen. Once ReadCoreData or takeOver has run, both resolutions are equal and the value
    // stays.
    m_defaultRowHeight = MulDiv(m_defaultRowHeight, m_screenPpi, StoredPpi);
    AdjustSize();
    if (PrintSettingsHook)
        PrintSettingsHook(*this);
}

}  // namespace pelor::bill
