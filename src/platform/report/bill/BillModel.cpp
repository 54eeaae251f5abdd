// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/report/bill/BillModel.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace pelor::bill {

namespace {

// Builds, edits and stores the cell blocks, the column and row sizes and the footers of a report
// layout. A block holds shared cell references by column, then row; a merged cell is one object
// referred to from each position it covers, with Col and Row naming its top-left, and edits must
// keep both in step. The body block instead keeps one cell per column for all its rows, and renews
// DataIndex when columns or merges change. Reading mirrors writing: a record is a run of codes
// ended by 0, and default values are left out, so a reader has to start from a unit with default
// values. The code numbers are part of the stored layout and cannot change without making stored
// layouts unreadable.
enum UnitCode : quint8 { kText = 1, kSql = 2, kFont = 3, kBold = 4, kItalic = 5, kUnderline = 6, kSize = 7,
                         kAlign = 8, kLayout = 9, kNotFixed = 10, kFunc = 20 };
// Shares one range of numbers with UnitCode, because a body column's record mixes both kinds in a
// single switch.
enum CellCode : quint8 { kExtraCols = 11, kExtraRows = 12, kDiagonal = 17, kSlantTop = 18, kSlantLeft = 19 };
const QString kDefaultFont = QStringLiteral("宋体");

[[noreturn]] void outOfRange() { throw EInvalidReportOperation(QString::fromLatin1(kGridIndexOutOfRange)); }
[[noreturn]] void invalidValue() { throw EReadError(kInvalidPropertyValue); }

}  // namespace

BillRange BillRange::normalised() const
{
    BillRange r = *this;
    if (r.Right < r.Left)
        std::swap(r.Left, r.Right);
    if (r.Bottom < r.Top)
        std::swap(r.Top, r.Bottom);
    return r;
}

QString ColumnLetters(int column)
{
    QString letters;
    // The letters have no zero digit, hence the n - 1: column 25 gives Z, while 26 starts with n =
    // 27, gives an A, goes on with n = 1 and gives another, so AA. A negative column gives an
    // empty text.
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

// The row number is used as given, with no 1 added: column 27, row 5 gives AB5.
QString GetName(int column, int row) { return ColumnLetters(column) + QString::number(row); }

// --- Units -------------------------------------------------------------------------------------

void TBasicUnit::ReadData(BillReader& r)
{
    // A code sets just its own field, so whatever the stream leaves out keeps the value the unit
    // already had. An unknown code does not tell how long its value is, so it cannot be skipped
    // and ends the reading with an error.
    for (;;) {
        switch (r.ReadCode()) {
        case 0:
            return;
        case kText: Text = r.ReadString(); break;
        case kSql: SqlText = r.ReadString(); break;
        case kFont: FontName = r.ReadString(); break;
        // The three style codes carry no value; each adds its bit, and none can clear one that is
        // already set.
        case kBold: FontStyle |= fsBold; break;
        case kItalic: FontStyle |= fsItalic; break;
        case kUnderline: FontStyle |= fsUnderline; break;
        case kSize: FontSize = r.ReadInteger(); break;
        case kAlign: Alignment = quint8(r.ReadInteger()); break;
        case kLayout: Layout = quint8(r.ReadInteger()); break;
        case kNotFixed: Fixed = false; break;
        case kFunc:
            FuncKind = quint8(r.ReadInteger());
            FuncColumn = r.ReadInteger();
            break;
        default:
            invalidValue();
        }
    }
}

void TBasicUnit::WriteData(BillWriter& w) const
{
    if (!Text.isEmpty()) {
        w.WriteCode(kText);
        w.WriteString(Text);
    }
    if (!SqlText.isEmpty()) {
        w.WriteCode(kSql);
        w.WriteString(SqlText);
    }
    if (FontName != kDefaultFont) {
        w.WriteCode(kFont);
        w.WriteString(FontName);
    }
    if (FontStyle & fsBold)
        w.WriteCode(kBold);
    if (FontStyle & fsItalic)
        w.WriteCode(kItalic);
    if (FontStyle & fsUnderline)
        w.WriteCode(kUnderline);
    if (FontSize != 9) {
        w.WriteCode(kSize);
        w.WriteInteger(FontSize);
    }
    if (Alignment != 0) {
        w.WriteCode(kAlign);
        w.WriteInteger(Alignment);
    }
    if (Layout != 1) {
        w.WriteCode(kLayout);
        w.WriteInteger(Layout);
    }
    if (!Fixed)
        w.WriteCode(kNotFixed);
    // A FuncColumn without a kind is not stored. The reader takes both integers after the one
    // code, so they must stay together and in this order.
    if (FuncKind != 0) {
        w.WriteCode(kFunc);
        w.WriteInteger(FuncKind);
        w.WriteInteger(FuncColumn);
    }
    w.WriteCode(0);
}

// TBlock::WriteData leaves out an unmerged cell that passes this test and has no diagonal or
// slant, so the values here must match those in TBasicUnit::WriteData. A field added only there
// would be lost from cells that are otherwise plain.
bool TBasicUnit::HasDefaultAttributes() const
{
    return Text.isEmpty() && SqlText.isEmpty() && FontName == kDefaultFont && FontSize == 9 && FontStyle == 0
           && Alignment == 0 && Layout == 1 && Fixed && FuncKind == 0;
}

BillRange TCell::GetBillRange() const
{
    // GetRange counts from the block's corner, and the block's Left and Top turn that into report
    // positions: columns 1–2 in a block with Left 3 become 4–5. Without a block the range stays as
    // it is.
    const BillRange r = GetRange();
    const int left = Block ? Block->Left : 0;
    const int top = Block ? Block->Top : 0;
    return {r.Left + left, r.Top + top, r.Right + left, r.Bottom + top};
}

void TCell::ReadCellData(BillReader& r)
{
    // Two runs of codes follow each other, each with its own 0: the cell's, then the unit's. The
    // first 0 therefore hands over to TBasicUnit::ReadData instead of ending the record. Col and
    // Row are not read here, as TBlock::ReadData has already taken them to find the cell.
    for (;;) {
        switch (r.ReadCode()) {
        case 0:
            TBasicUnit::ReadData(r);
            return;
        case kExtraCols: ExtraCols = r.ReadInteger(); break;
        case kExtraRows: ExtraRows = r.ReadInteger(); break;
        case kDiagonal: Diagonal = true; break;
        case kSlantTop: SlantTop = true; break;
        case kSlantLeft: SlantLeft = true; break;
        default:
            invalidValue();
        }
    }
}

void TCell::WriteCellData(BillWriter& w) const
{
    // The position goes first because the reader needs it to pick the cell that receives the rest.
    w.WriteInteger(Col);
    w.WriteInteger(Row);
    if (ExtraCols > 0) {
        w.WriteCode(kExtraCols);
        w.WriteInteger(ExtraCols);
    }
    if (ExtraRows > 0) {
        w.WriteCode(kExtraRows);
        w.WriteInteger(ExtraRows);
    }
    if (Diagonal)
        w.WriteCode(kDiagonal);
    if (SlantTop)
        w.WriteCode(kSlantTop);
    if (SlantLeft)
        w.WriteCode(kSlantLeft);
    w.WriteCode(0);
    TBasicUnit::WriteData(w);
}

void TFooter::ReadFooter(BillReader& r, int screenPpi, int storedPpi)
{
    TBasicUnit::ReadData(r);
    // The edges are stored in pixels at storedPpi; going from 96 to 120, an edge at 22 becomes
    // 27.5 and rounds to 28. Each read moves the stream, so the four must stay separate statements
    // in the writer's order.
    Rect.Left = MulDiv(r.ReadInteger(), screenPpi, storedPpi);
    Rect.Top = MulDiv(r.ReadInteger(), screenPpi, storedPpi);
    Rect.Right = MulDiv(r.ReadInteger(), screenPpi, storedPpi);
    Rect.Bottom = MulDiv(r.ReadInteger(), screenPpi, storedPpi);
}

void TFooter::WriteData(BillWriter& w) const
{
    TBasicUnit::WriteData(w);
    // The edges go out as they stand, without scaling back, so whoever reads them has to pass the
    // resolution they were held at as storedPpi.
    for (int v : {Rect.Left, Rect.Top, Rect.Right, Rect.Bottom})
        w.WriteInteger(v);
}

// --- Widths and heights ------------------------------------------------------------------------

void TColRow::relayout()
{
    int pos = 0;
    // The 1 added is the grid line after each entry, which is there even at size 0: sizes 10, 20
    // and 30 start at 0, 11 and 32. Every change to the list ends with this pass, since one size
    // moves all later positions.
    for (Entry& e : m_entries) {
        e.Pos = pos;
        pos += e.Size + 1;
    }
}

void TColRow::Init(int count, int size)
{
    m_entries.clear();
    for (int i = 0; i < count; ++i)
        m_entries.append({0, size});
    relayout();
}

void TColRow::Add(int size)
{
    m_entries.append({0, size});
    relayout();
}

void TColRow::Insert(int index, int size)
{
    m_entries.insert(index, {0, size});
    relayout();
}

void TColRow::Delete(int index)
{
    m_entries.removeAt(index);
    relayout();
}

void TColRow::SetSize(int index, int size)
{
    m_entries[index].Size = size;
    relayout();
}

void TColRow::ReadData(BillReader& r, int screenPpi, int storedPpi)
{
    const int count = r.ReadInteger();
    if (count < 0)
        invalidValue();
    // Reading into a separate list leaves the present entries untouched when the stream fails
    // midway.
    QList<Entry> read;
    for (int i = 0; i < count; ++i)
        read.append({0, MulDiv(r.ReadInteger(), screenPpi, storedPpi)});
    m_entries = read;
    relayout();
}

void TColRow::WriteData(BillWriter& w) const
{
    w.WriteInteger(Count());
    for (const Entry& e : m_entries)
        w.WriteInteger(e.Size);
}

// --- Blocks ------------------------------------------------------------------------------------

TBlock::TBlock(int cols, int rows)
{
    TBlock::SetSize(cols, rows);
}

TBlock::~TBlock() = default;

void TBlock::checkPosition(int col, int row) const
{
    if (col < 0 || col >= m_cols || row < 0 || row >= m_rows || m_cells.empty())
        outOfRange();
}

TCell* TBlock::GetCell(int col, int row)
{
    checkPosition(col, row);
    // For a position inside a merged cell this gives the merged cell itself, so its Col and Row
    // may differ from the ones asked for.
    return m_cells[size_t(col)][size_t(row)].get();
}

// Replaces all cells by new ones, so texts and merges are lost. An empty block still keeps its
// counts, which lets columns be counted while there are no rows yet and the cells be built once
// both exist.
void TBlock::SetSize(int cols, int rows)
{
    m_cells.clear();
    m_cols = cols;
    m_rows = rows;
    if (IsEmpty())
        return;
    m_cells.assign(size_t(cols), std::vector<CellRef>(size_t(rows)));
    for (int c = 0; c < cols; ++c)
        for (int r = 0; r < rows; ++r) {
            CellRef cell = fresh();
            cell->Col = c;
            cell->Row = r;
            m_cells[size_t(c)][size_t(r)] = cell;
        }
}

void TBlock::Clear()
{
    m_cells.clear();
    m_cols = 0;
    m_rows = 0;
}

void TBlock::CheckRange(const BillRange& range) const
{
    const BillRange r = range.normalised();
    if (r.Left < 0 || r.Top < 0 || r.Right >= m_cols || r.Bottom >= m_rows || m_cells.empty())
        outOfRange();
}

// Undoes each merged cell that touches the range over its whole area, even where that lies outside
// the range. The cell object stays at its top-left with its content; the other positions get new
// cells of their own.
void TBlock::Split(const BillRange& range)
{
    const BillRange r = range.normalised();
    CheckRange(r);
    for (int c = r.Left; c <= r.Right; ++c)
        for (int row = r.Top; row <= r.Bottom; ++row) {
            CellRef cell = At(c, row);
            if (!cell->Merged())
                continue;
            const BillRange whole = cell->GetRange();
            for (int cc = whole.Left; cc <= whole.Right; ++cc)
                for (int rr = whole.Top; rr <= whole.Bottom; ++rr) {
                    if (cc == whole.Left && rr == whole.Top)
                        continue;
                    CellRef split = fresh();
                    split->Col = cc;
                    split->Row = rr;
                    m_cells[size_t(cc)][size_t(rr)] = split;
                }
            cell->ExtraCols = 0;
            cell->ExtraRows = 0;
        }
}

void TBlock::Merge(const BillRange& range)
{
    const BillRange r = range.normalised();
    // Splitting first throws for a bad range before anything changes. It also leaves no older
    // merge reaching out of the range, whose outer positions would otherwise still refer to a cell
    // with new extents.
    Split(r);
    CellRef cell = At(r.Left, r.Top);
    cell->Col = r.Left;
    cell->Row = r.Top;
    cell->ExtraCols = r.Right - r.Left;
    cell->ExtraRows = r.Bottom - r.Top;
    if (cell->Text.isEmpty()) {
        // An empty top-left takes the first text found, row by row from the left; the other texts
        // and the other cells' attributes are dropped. This has to run before the loop below
        // replaces those cells.
        for (int row = r.Top; row <= r.Bottom && cell->Text.isEmpty(); ++row)
            for (int c = r.Left; c <= r.Right; ++c) {
                const QString& t = At(c, row)->Text;
                if (!t.isEmpty()) {
                    cell->Text = t;
                    break;
                }
            }
    }
    for (int c = r.Left; c <= r.Right; ++c)
        for (int row = r.Top; row <= r.Bottom; ++row)
            m_cells[size_t(c)][size_t(row)] = cell;
}

BillRange TBlock::ExpandRange(const BillRange& range)
{
    BillRange cur = range.normalised();
    // The range comes in as report positions, while the cells are counted from the block's corner;
    // the return adds the corner back.
    cur = {cur.Left - Left, cur.Top - Top, cur.Right - Left, cur.Bottom - Top};
    CheckRange(cur);
    // Taking in one merged cell can bring another into the range, so the passes repeat until
    // nothing grows. Take column 2, rows 0–1, with one cell merged over columns 1–2 of row 0 and
    // another over rows 1–2 of column 1: the first pass adds column 1, the second adds row 2.
    for (bool changed = true; changed;) {
        changed = false;
        for (int c = cur.Left; c <= cur.Right; ++c)
            for (int r = cur.Top; r <= cur.Bottom; ++r) {
                const BillRange cell = At(c, r)->GetRange();
                const BillRange grown{std::min(cur.Left, cell.Left), std::min(cur.Top, cell.Top),
                                      std::max(cur.Right, cell.Right), std::max(cur.Bottom, cell.Bottom)};
                if (!(grown == cur)) {
                    cur = grown;
                    changed = true;
                }
            }
    }
    return {cur.Left + Left, cur.Top + Top, cur.Right + Left, cur.Bottom + Top};
}

void TBlock::ClearPainted()
{
    for (auto& column : m_cells)
        for (auto& cell : column)
            if (cell)
                cell->Painted = false;
}

void TBlock::InsertCol(int index)
{
    ClearPainted();
    const int oldCols = m_cols;
    ++m_cols;
    if (m_rows <= 0)
        return;
    // With no columns before, there is no cell to shift or widen, so the cells are built at the
    // new size.
    if (oldCols <= 0) {
        SetSize(m_cols, m_rows);
        return;
    }
    // A merged cell is met at several positions and in several rows; the set makes sure it is
    // widened or moved only once.
    std::set<TCell*> handled;
    m_cells.insert(m_cells.begin() + index, std::vector<CellRef>(size_t(m_rows)));
    for (int r = 0; r < m_rows; ++r) {
        // What stood at index now stands at index + 1; a merged cell covering it is widened.
        const CellRef there = index + 1 < m_cols ? m_cells[size_t(index) + 1][size_t(r)] : CellRef();
        // A merged cell starting at the index counts as covering it too: one over columns 2–3
        // keeps Col 2 and grows to 2–4 when a column is inserted at 2, whereas a single cell there
        // moves to 3. An insert after the last column finds no cell and widens nothing.
        const bool covers = there && there->Merged() && there->Col <= index;
        if (covers && handled.insert(there.get()).second)
            ++there->ExtraCols;
        // A cell widened above is already in the set, so its Col stays where it is.
        for (int c = index + 1; c < m_cols; ++c) {
            TCell* moved = m_cells[size_t(c)][size_t(r)].get();
            if (handled.insert(moved).second)
                ++moved->Col;
        }
        if (covers) {
            m_cells[size_t(index)][size_t(r)] = there;
        } else {
            CellRef cell = fresh();
            cell->Col = index;
            cell->Row = r;
            m_cells[size_t(index)][size_t(r)] = cell;
        }
    }
}

void TBlock::InsertRow(int index)
{
    ClearPainted();
    const int oldRows = m_rows;
    ++m_rows;
    if (m_cols <= 0)
        return;
    if (oldRows <= 0) {
        SetSize(m_cols, m_rows);
        return;
    }
    std::set<TCell*> handled;
    // Each column takes the new row, so that all of them keep m_rows slots; the slots are null
    // until the loop below fills them.
    for (auto& column : m_cells)
        column.insert(column.begin() + index, CellRef());
    for (int c = 0; c < m_cols; ++c) {
        const CellRef there = index + 1 < m_rows ? m_cells[size_t(c)][size_t(index) + 1] : CellRef();
        // The same rule as for columns: a cell merged over rows 1–2 grows to 1–3 when a row is
        // inserted at 1, and a single cell in row 1 moves to 2.
        const bool covers = there && there->Merged() && there->Row <= index;
        if (covers && handled.insert(there.get()).second)
            ++there->ExtraRows;
        for (int r = index + 1; r < m_rows; ++r) {
            TCell* moved = m_cells[size_t(c)][size_t(r)].get();
            if (handled.insert(moved).second)
                ++moved->Row;
        }
        if (covers) {
            m_cells[size_t(c)][size_t(index)] = there;
        } else {
            CellRef cell = fresh();
            cell->Col = c;
            cell->Row = index;
            m_cells[size_t(c)][size_t(index)] = cell;
        }
    }
}

void TBlock::DeleteCol(int index)
{
    ClearPainted();
    if (m_cols <= 0)
        return;
    if (!m_cells.empty()) {
        std::set<TCell*> handled;
        // A merged cell loses the column; a single one, or one merged over rows only, goes with it.
        for (int r = 0; r < m_rows; ++r) {
            TCell* cell = m_cells[size_t(index)][size_t(r)].get();
            // A merged cell keeps its Col even when its first column goes: one over columns 1–3
            // ends up over 1–2 whether 1 or 2 is deleted. Being in the set, it is passed over when
            // the cells further right move left.
            if (handled.insert(cell).second && cell->Merged())
                --cell->ExtraCols;
        }
        for (int r = 0; r < m_rows; ++r)
            for (int c = index + 1; c < m_cols; ++c) {
                TCell* moved = m_cells[size_t(c)][size_t(r)].get();
                if (handled.insert(moved).second)
                    --moved->Col;
            }
        // Erased last, because both loops above work with the positions from before the deletion.
        m_cells.erase(m_cells.begin() + index);
    }
    --m_cols;
    if (m_cols <= 0)
        m_cells.clear();
}

void TBlock::DeleteRow(int index)
{
    ClearPainted();
    if (m_rows <= 0)
        return;
    if (!m_cells.empty()) {
        std::set<TCell*> handled;
        for (int c = 0; c < m_cols; ++c) {
            TCell* cell = m_cells[size_t(c)][size_t(index)].get();
            // The set holds a cell merged over several columns to losing one row, not one for each
            // column it is met in.
            if (handled.insert(cell).second && cell->Merged())
                --cell->ExtraRows;
        }
        for (int c = 0; c < m_cols; ++c)
            for (int r = index + 1; r < m_rows; ++r) {
                TCell* moved = m_cells[size_t(c)][size_t(r)].get();
                if (handled.insert(moved).second)
                    --moved->Row;
            }
        for (auto& column : m_cells)
            column.erase(column.begin() + index);
    }
    --m_rows;
    // Without rows the column vectors would still be there, only with nothing in them. Dropping
    // them makes the m_cells.empty() tests hold, and InsertRow builds new cells when a row comes
    // back.
    if (m_rows <= 0)
        m_cells.clear();
}

void TBlock::AppendCols(int count)
{
    if (count < 1)
        return;
    const int first = m_cols;
    m_cols += count;
    if (m_rows <= 0)
        return;
    if (first <= 0) {
        SetSize(m_cols, m_rows);
        return;
    }
    // Nothing lies to the right of the new columns, so no Col changes, and a merged cell at the
    // edge does not grow into them.
    for (int c = first; c < m_cols; ++c) {
        std::vector<CellRef> column(static_cast<size_t>(m_rows));
        for (int r = 0; r < m_rows; ++r) {
            column[size_t(r)] = fresh();
            column[size_t(r)]->Col = c;
            column[size_t(r)]->Row = r;
        }
        m_cells.push_back(std::move(column));
    }
}

// Takes report positions and passes on block ones: with Left 3, columns 4–5 are merged as 1–2.
void TBlock::MergeRange(const BillRange& range)
{
    const BillRange r = range.normalised();
    Merge({r.Left - Left, r.Top - Top, r.Right - Left, r.Bottom - Top});
}

void TBlock::SplitRange(const BillRange& range)
{
    const BillRange r = range.normalised();
    Split({r.Left - Left, r.Top - Top, r.Right - Left, r.Bottom - Top});
}

void TBlock::WriteData(BillWriter& w) const
{
    w.WriteInteger(m_cols);
    w.WriteInteger(m_rows);
    if (IsEmpty())
        return;
    w.WriteListBegin();
    for (int c = 0; c < m_cols; ++c)
        for (int r = 0; r < m_rows; ++r) {
            const TCell& cell = *At(c, r);
            // A merged cell is written once, from its top-left, even if it has only default
            // values, because its extents must survive. An unmerged cell is written only when
            // something about it differs from a new one.
            const bool stored = cell.Merged() ? cell.Col == c && cell.Row == r
                                              : !cell.HasDefaultAttributes() || cell.Diagonal || cell.SlantTop
                                                    || cell.SlantLeft;
            if (stored)
                cell.WriteCellData(w);
        }
    w.WriteListEnd();
}

void TBlock::ReadData(BillReader& r)
{
    // The old content is gone from here on, so a read that throws leaves the block empty or partly
    // filled.
    Clear();
    const int cols = r.ReadInteger();
    const int rows = r.ReadInteger();
    SetSize(cols, rows);
    if (IsEmpty())
        return;
    r.ReadListBegin();
    while (!r.EndOfList()) {
        const int c = r.ReadInteger();
        const int row = r.ReadInteger();
        if (c < 0 || c >= m_cols || row < 0 || row >= m_rows)
            invalidValue();
        CellRef cell = At(c, row);
        cell->Col = c;
        cell->Row = row;
        cell->ReadCellData(r);
        if (!cell->Merged())
            continue;
        const BillRange whole = cell->GetRange();
        // Checked before the cell is spread, because the loop below writes into m_cells without a
        // check of its own.
        if (cell->ExtraCols < 0 || cell->ExtraRows < 0 || whole.Right >= m_cols || whole.Bottom >= m_rows)
            invalidValue();
        // Only the top-left was stored, so the extents rebuild the sharing: a cell at column 2,
        // row 1 with 1 extra column and 2 extra rows is put at columns 2–3, rows 1–3.
        for (int cc = whole.Left; cc <= whole.Right; ++cc)
            for (int rr = whole.Top; rr <= whole.Bottom; ++rr)
                m_cells[size_t(cc)][size_t(rr)] = cell;
    }
}

// --- The body ----------------------------------------------------------------------------------

TBodyBlock::TBodyBlock(int cols, int rows) : TBlock(0, 0)
{
    FreeMerge = false;
    // The base is given 0 by 0 because its own constructor would build a cell for every row, while
    // the body wants one per column.
    TBodyBlock::SetSize(cols, rows);
}

// Gives each column the number of cells that end before it, so all columns of a merged cell share
// one index. With columns 1–2 merged among four, the result is 0, 1, 1, 2. While there are no
// cells, each column counts by itself.
void TBodyBlock::recomputeDataIndex()
{
    DataIndex.clear();
    int ended = 0;
    for (int c = 0; c < m_cols; ++c) {
        DataIndex.append(ended);
        const TCell* cell = m_cells.empty() ? nullptr : m_cells[size_t(c)][0].get();
        if (!cell || cell->Col + cell->ExtraCols <= c)
            ++ended;
    }
}

TCell* TBodyBlock::GetCell(int col, int row)
{
    if (col < 0 || col >= m_cols || row < 0 || row >= m_rows || m_cells.empty())
        outOfRange();
    // The same object serves all rows of the column and is only stamped with the row asked for.
    // Its Row holds until the next call for that column, and a change to its text or font shows in
    // every row.
    TCell* cell = m_cells[size_t(col)][0].get();
    cell->Row = row;
    cell->Fixed = false;
    return cell;
}

void TBodyBlock::SetSize(int cols, int rows)
{
    m_cells.clear();
    m_cols = cols;
    m_rows = rows;
    if (!IsEmpty()) {
        // One slot per column stands for all rows, so code for the body must index m_cells with 0
        // and never with a row number.
        m_cells.assign(size_t(cols), std::vector<CellRef>(1));
        for (int c = 0; c < cols; ++c) {
            m_cells[size_t(c)][0] = fresh();
            m_cells[size_t(c)][0]->Col = c;
        }
    }
    recomputeDataIndex();
}

void TBodyBlock::Clear()
{
    TBlock::Clear();
    recomputeDataIndex();
}

void TBodyBlock::Split(const BillRange& range)
{
    const BillRange r = range.normalised();
    if (r.Left < 0 || r.Right >= m_cols || r.Top < 0 || r.Bottom >= m_rows || m_cells.empty())
        outOfRange();
    for (int c = r.Left; c <= r.Right; ++c) {
        CellRef cell = m_cells[size_t(c)][0];
        if (!cell->Merged())
            continue;
        // Starts at the cell's own first column, which may lie left of the range, so the whole
        // merge is undone. The first column keeps the cell with its attributes; the others get new
        // ones.
        for (int cc = cell->Col + 1; cc <= cell->Col + cell->ExtraCols; ++cc) {
            CellRef split = fresh();
            split->Col = cc;
            m_cells[size_t(cc)][0] = split;
        }
        cell->ExtraCols = 0;
        cell->ExtraRows = 0;
    }
    recomputeDataIndex();
}

void TBodyBlock::Merge(const BillRange& range)
{
    const BillRange r = range.normalised();
    Split(r);
    CellRef cell = m_cells[size_t(r.Left)][0];
    cell->Col = r.Left;
    cell->ExtraCols = r.Right - r.Left;
    cell->ExtraRows = 0;
    // Unlike the base class, a merged body cell starts without text, and none is taken over from
    // the columns it swallows.
    cell->Text.clear();
    for (int c = r.Left + 1; c <= r.Right; ++c)
        m_cells[size_t(c)][0] = cell;
    recomputeDataIndex();
}

BillRange TBodyBlock::ExpandRange(const BillRange& range)
{
    BillRange cur = range.normalised();
    cur = {cur.Left - Left, cur.Top - Top, cur.Right - Left, cur.Bottom - Top};
    CheckRange(cur);
    // Only columns can grow, as body cells never span rows; the rows come back as given. The pass
    // repeats because a wider range may reach into a further merged cell.
    for (bool changed = true; changed;) {
        changed = false;
        for (int c = cur.Left; c <= cur.Right; ++c) {
            const TCell& cell = *m_cells[size_t(c)][0];
            const int right = cell.Col + cell.ExtraCols;
            if (cell.Col < cur.Left || right > cur.Right) {
                cur.Left = std::min(cur.Left, cell.Col);
                cur.Right = std::max(cur.Right, right);
                changed = true;
            }
        }
    }
    return {cur.Left + Left, cur.Top + Top, cur.Right + Left, cur.Bottom + Top};
}

void TBodyBlock::ClearPainted() { TBlock::ClearPainted(); }

void TBodyBlock::InsertCol(int index)
{
    ClearPainted();
    const int oldCols = m_cols;
    ++m_cols;
    // Without rows only the count grows, yet DataIndex still needs an entry for the new column.
    if (m_rows <= 0) {
        recomputeDataIndex();
        return;
    }
    if (oldCols <= 0) {
        SetSize(m_cols, m_rows);
        return;
    }
    m_cells.insert(m_cells.begin() + index, std::vector<CellRef>(1));
    const CellRef there = index + 1 < m_cols ? m_cells[size_t(index) + 1][0] : CellRef();
    // A merged cell that starts at the index is widened rather than moved, as in the base class.
    const bool covers = there && there->Merged() && there->Col <= index;
    std::set<TCell*> handled;
    if (covers) {
        ++there->ExtraCols;
        handled.insert(there.get());
    }
    for (int c = index + 1; c < m_cols; ++c) {
        TCell* moved = m_cells[size_t(c)][0].get();
        if (moved && !handled.count(moved)) {
            ++moved->Col;
            handled.insert(moved);
        }
    }
    if (covers) {
        m_cells[size_t(index)][0] = there;
    } else {
        CellRef cell = fresh();
        cell->Col = index;
        m_cells[size_t(index)][0] = cell;
    }
    recomputeDataIndex();
}

void TBodyBlock::DeleteCol(int index)
{
    ClearPainted();
    if (m_cols <= 0)
        return;
    if (!m_cells.empty()) {
        TCell* cell = m_cells[size_t(index)][0].get();
        // The deleted column's cell is in the set from the start: if it is merged it lives on in
        // its other columns, and its Col must not move with the cells to the right.
        std::set<TCell*> handled{cell};
        if (cell->Merged())
            --cell->ExtraCols;
        for (int c = index + 1; c < m_cols; ++c) {
            TCell* moved = m_cells[size_t(c)][0].get();
            if (!handled.count(moved)) {
                --moved->Col;
                handled.insert(moved);
            }
        }
        m_cells.erase(m_cells.begin() + index);
    }
    --m_cols;
    if (m_cols <= 0)
        m_cells.clear();
    recomputeDataIndex();
}

void TBodyBlock::InsertRow(int index)
{
    Q_UNUSED(index);
    const int oldRows = m_rows;
    ++m_rows;
    // Rows share their cells, so a new row is just a higher count, wherever it goes in. Only the
    // first row needs the cells to be built.
    if (oldRows <= 0)
        SetSize(m_cols, m_rows);
}

void TBodyBlock::DeleteRow(int index)
{
    Q_UNUSED(index);
    if (m_rows <= 0)
        return;
    --m_rows;
    // The cells go with the last row, and their texts and merges with them; DataIndex falls back
    // to one index per column.
    if (m_rows <= 0) {
        m_cells.clear();
        recomputeDataIndex();
    }
}

void TBodyBlock::AppendCols(int count)
{
    if (count < 1)
        return;
    const int first = m_cols;
    m_cols += count;
    if (m_rows > 0) {
        // Without cells to add to, all are built anew; SetSize renews DataIndex itself, so
        // returning early is fine.
        if (first <= 0 || m_cells.empty()) {
            SetSize(m_cols, m_rows);
            return;
        }
        for (int c = first; c < m_cols; ++c) {
            CellRef cell = fresh();
            cell->Col = c;
            m_cells.push_back({cell});
        }
    }
    recomputeDataIndex();
}

void TBodyBlock::WriteData(BillWriter& w) const
{
    w.WriteInteger(m_cols);
    w.WriteInteger(m_rows);
    if (IsEmpty())
        return;
    w.WriteListBegin();
    for (int c = 0; c < m_cols; ++c) {
        const TCell& cell = *m_cells[size_t(c)][0];
        // A body record has a column but no row, and carries just the extra columns, the font and
        // the alignment. Text, Layout and the function fields are neither tested nor written.
        const bool stored = cell.Merged() ? cell.Col == c
                                          : cell.FontName != QStringLiteral("宋体") || cell.FontSize != 9
                                                || cell.FontStyle != 0 || cell.Alignment != 0;
        if (!stored)
            continue;
        w.WriteInteger(c);
        if (cell.ExtraCols > 0) {
            w.WriteCode(kExtraCols);
            w.WriteInteger(cell.ExtraCols);
        }
        if (cell.FontName != QStringLiteral("宋体")) {
            w.WriteCode(kFont);
            w.WriteString(cell.FontName);
        }
        if (cell.FontStyle & fsBold)
            w.WriteCode(kBold);
        if (cell.FontStyle & fsItalic)
            w.WriteCode(kItalic);
        if (cell.FontStyle & fsUnderline)
            w.WriteCode(kUnderline);
        if (cell.FontSize != 9) {
            w.WriteCode(kSize);
            w.WriteInteger(cell.FontSize);
        }
        if (cell.Alignment != 0) {
            w.WriteCode(kAlign);
            w.WriteInteger(cell.Alignment);
        }
        // One 0 ends the whole record; there is no second run of codes as with the cells of other
        // blocks.
        w.WriteCode(0);
    }
    w.WriteListEnd();
}

void TBodyBlock::ReadData(BillReader& r)
{
    Clear();
    const int cols = r.ReadInteger();
    const int rows = r.ReadInteger();
    SetSize(cols, rows);
    if (IsEmpty())
        return;
    r.ReadListBegin();
    while (!r.EndOfList()) {
        const int c = r.ReadInteger();
        if (c < 0 || c >= m_cols)
            invalidValue();
        CellRef cell = m_cells[size_t(c)][0];
        cell->Col = c;
        // Codes that the body's writer does not produce, such as those for text or extra rows, are
        // refused here although other blocks accept them.
        for (bool more = true; more;) {
            switch (r.ReadCode()) {
            case 0: more = false; break;
            case kExtraCols: cell->ExtraCols = r.ReadInteger(); break;
            case kFont: cell->FontName = r.ReadString(); break;
            case kBold: cell->FontStyle |= fsBold; break;
            case kItalic: cell->FontStyle |= fsItalic; break;
            case kUnderline: cell->FontStyle |= fsUnderline; break;
            case kSize: cell->FontSize = r.ReadInteger(); break;
            case kAlign: cell->Alignment = quint8(r.ReadInteger()); break;
            default: invalidValue();
            }
        }
        // The last column covered must exist, as the loop below puts the cell there unchecked: in
        // 5 columns, a cell at 3 may have 1 extra column but not 2.
        if (cell->ExtraCols < 0 || c + cell->ExtraCols >= m_cols)
            invalidValue();
        for (int cc = c + 1; cc <= c + cell->ExtraCols; ++cc)
            m_cells[size_t(cc)][0] = cell;
    }
    // SetSize filled DataIndex before the merges were known, so it has to be worked out again.
    recomputeDataIndex();
}

// --- Drawing context ---------------------------------------------------------------------------

int DrawContext::XToDevice(int v) const
{
    // DrawRatio is a percentage, hence the division by 100: 48 at a ScreenPpi of 96 becomes 150
    // for a DevicePpiX of 300 and a ratio of 100. ScreenPpi must not be 0.
    return int(std::trunc(DevicePpiX * DrawRatio * v / ScreenPpi / 100 + 0.5));
}

int DrawContext::YToDevice(int v) const
{
    return int(std::trunc(DevicePpiY * DrawRatio * v / ScreenPpi / 100 + 0.5));
}

QRect DrawContext::RectToDevice(const QRect& r) const
{
    // The corners are converted as single points, so each edge lands where XToDevice or YToDevice
    // puts that coordinate. QRect's right and bottom are the last pixels inside, and it is these
    // that are scaled, not the width and height.
    return QRect(QPoint(XToDevice(r.left()), YToDevice(r.top())), QPoint(XToDevice(r.right()), YToDevice(r.bottom())));
}

}  // namespace pelor::bill
