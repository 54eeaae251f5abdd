// SPDX-License-Identifier: GPL-3.0-or-later
// The table report's model, its component and its layout stream, byte for byte.
#include "platform/report/bill/BillReport.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zlib.h>

using namespace pelor::bill;

namespace {

// Checks the bill report at three levels: the cells of TBlock and TBodyBlock, the TCustomBill
// component made of such blocks, and the saved stream. The stream tests take a report's
// uncompressed items with items(), or its zlib form with stream(), and feed bytes back through
// load(). Two reports count as equal when their items are equal, which leaves out what is not
// stored, such as the caption and the line widths. Refusals arrive as exceptions, whose text
// messageOf() returns.
QByteArray hex(const char* text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }

QByteArray items(const TCustomBill& b)
{
    BillWriter w;
    b.WriteCoreData(w);
    return w.Bytes();
}

QByteArray stream(const TCustomBill& b)
{
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    b.SaveToStream(buf);
    return buf.data();
}

QByteArray inflate(const QByteArray& z)
{
    // uncompress() needs room for the whole result, so more than 1 MiB of items would fail the
    // check below. The size goes in as the room available and comes back as the length written.
    QByteArray out(1 << 20, Qt::Uninitialized);
    uLongf size = uLongf(out.size());
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(z.constData()),
                         uLong(z.size())),
              Z_OK);
    out.resize(qsizetype(size));
    return out;
}

// A stream of items compressed as another writer might (any level is read).
QByteArray compressed(const QByteArray& bytes, int level = 6)
{
    // compressBound() gives the largest size the result can have, so the buffer cannot run short;
    // the real length then trims it.
    uLongf size = compressBound(uLong(bytes.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.constData()),
              uLong(bytes.size()), level);
    out.resize(qsizetype(size));
    return out;
}

void load(TCustomBill& b, const QByteArray& z)
{
    QBuffer buf;
    // The data must be set before opening, because QBuffer ignores setData() on an open buffer.
    buf.setData(z);
    buf.open(QIODevice::ReadOnly);
    b.LoadFromStream(buf);
}

// Returns an empty string when nothing is thrown, so comparing with a message also proves that the
// call threw.
std::string messageOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

// The items of an untouched report. Later tests damage copies of it with replace(), which changes
// nothing if its pattern is missing, so a change here has to be carried into those patterns.
const QByteArray kNewReport = hex(
    "0260 0206 0240 0240 0240 0240 0240 0240 020A 0232 0216 0216 0216 0216 0216 0216 0216 0216 0232"
    " 00 0200 0200 0206 0202 0100 0201 0205 0100 0205 0205 0100 0206 0201 0100 0100");

}  // namespace

TEST(BillModel, ColumnLettersAreBijectiveBase26)
{
    // There is no zero digit: 26 one-letter and 676 two-letter names make 702, so index 701 is the
    // last of them, ZZ, and 702 starts again at AAA.
    const std::pair<int, const char*> cases[] = {{0, "A"}, {25, "Z"}, {26, "AA"}, {51, "AZ"}, {52, "BA"}, {701, "ZZ"},
                                                 {702, "AAA"}};
    for (const auto& [n, letters] : cases)
        EXPECT_EQ(ColumnLetters(n), QString::fromLatin1(letters)) << n;
    // The column counts from 0 and is turned into a letter, while the row number is used as it is.
    EXPECT_EQ(GetName(1, 3), "B3");
}

TEST(BillModel, MergingTakesTheFirstTextAndEveryPositionRefersToOneCell)
{
    TBlock b(3, 3);
    b.GetCell(0, 1)->Text = "x";
    b.GetCell(1, 1)->Text = "y";
    b.Merge({1, 1, 0, 0});  // given the wrong way round
    const TCell* m = b.GetCell(0, 0);
    // The top left cell has no text, so the merged cell takes the first one found: "x" in column
    // 0, ahead of "y" in column 1.
    EXPECT_EQ(m->Text, "x");
    // ExtraCols and ExtraRows count what lies beyond the cell's own position, so a merge of two by
    // two gives 1 and 1.
    EXPECT_EQ(m->ExtraCols, 1);
    EXPECT_EQ(m->ExtraRows, 1);
    for (auto [c, r] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
        EXPECT_EQ(b.GetCell(c, r), m) << c << "," << r;
    EXPECT_NE(b.GetCell(2, 2), m);
    // Report row 2 is block row 1 here, which lies inside the merge, so the single position grows
    // to columns 0 to 1 and report rows 1 to 2.
    EXPECT_EQ(b.ExpandRange({1, 2, 1, 2}), (BillRange{0, 1, 1, 2}));  // report coordinates, Top 1
}

TEST(BillModel, SplittingOnePositionSplitsTheWholeCellIntoDefaults)
{
    TBlock b(4, 4);
    b.Merge({0, 0, 2, 2});
    // This pointer is used again after the split: the merged cell lives on as the top left one and
    // keeps its text, and only the other positions get new cells.
    TCell* m = b.GetCell(0, 0);
    m->Text = "合并";
    m->FontSize = 14;
    b.Split({1, 1, 1, 1});
    EXPECT_FALSE(m->Merged());
    EXPECT_EQ(m->Text, "合并");
    std::set<const TCell*> cells;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            cells.insert(b.GetCell(c, r));
    // The set holds addresses, so nine entries mean that no two of the nine positions still share
    // a cell.
    EXPECT_EQ(cells.size(), 9u);
    for (const TCell* cell : cells) {
        if (cell == m)
            continue;
        EXPECT_TRUE(cell->HasDefaultAttributes());
        EXPECT_FALSE(cell->Merged());
    }
    EXPECT_EQ(b.GetCell(2, 1)->Col, 2);
    EXPECT_EQ(b.GetCell(2, 1)->Row, 1);
}

TEST(BillModel, InsertingAndDeletingColumnsAndRowsKeepMergedCellsWhole)
{
    TBlock b(3, 2);
    b.Merge({1, 0, 2, 1});
    // The same cell object is followed through all the changes below. It starts on columns 1 to 2
    // and rows 0 to 1.
    TCell* m = b.GetCell(1, 0);
    TCell* left = b.GetCell(0, 0);
    b.InsertCol(1);  // at the first column of the merge: it widens, it does not move
    EXPECT_EQ(b.ColCount(), 4);
    EXPECT_EQ(m->Col, 1);
    EXPECT_EQ(m->ExtraCols, 2);
    for (int c = 1; c <= 3; ++c)
        EXPECT_EQ(b.GetCell(c, 1), m);
    EXPECT_EQ(b.GetCell(0, 0), left);
    b.InsertCol(0);  // left of it: it moves
    EXPECT_EQ(m->Col, 2);
    // The merge now covers columns 2 to 4 of five, so column 4 is its last.
    EXPECT_EQ(b.GetCell(5 - 1, 0), m);
    // This removes the first column of the merge: it narrows to columns 2 to 3 and its start
    // stays.
    b.DeleteCol(2);
    EXPECT_EQ(m->Col, 2);
    EXPECT_EQ(m->ExtraCols, 1);
    b.InsertRow(1);
    EXPECT_EQ(m->ExtraRows, 2);
    EXPECT_EQ(b.GetCell(3, 2), m);
    // Rows 0 to 2 lose the first, so the cell still starts at row 0 with one extra row.
    b.DeleteRow(0);
    EXPECT_EQ(m->Row, 0);
    EXPECT_EQ(m->ExtraRows, 1);

    // The only column of a cell merged over rows only goes with the cell.
    TBlock tall(2, 3);
    tall.Merge({1, 0, 1, 2});
    // A weak pointer watches the cell without keeping it alive; a shared one would hide whether
    // the block let go of it.
    std::weak_ptr<TCell> gone = tall.At(1, 0);
    tall.DeleteCol(1);
    EXPECT_EQ(tall.ColCount(), 1);
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(tall.GetCell(0, 2)->Row, 2);
    tall.DeleteCol(0);
    EXPECT_TRUE(tall.IsEmpty());
    // The block remembers its rows while it has no columns, so the new column has cells below row
    // 0.
    tall.InsertCol(0);
    EXPECT_EQ(tall.GetCell(0, 1)->Row, 1);
}

TEST(BillModel, TheBodyKnowsTheDataFieldOfEveryColumn)
{
    TBodyBlock body(5, 4);
    EXPECT_FALSE(body.FreeMerge);
    body.Merge({1, 0, 2, 3});
    // Columns 1 and 2 are merged and share data field 1, so five columns show four fields.
    EXPECT_EQ(body.DataIndex, (QList<int>{0, 1, 1, 2, 3}));
    EXPECT_EQ(body.GetCell(2, 3), body.GetCell(1, 0));
    // One cell serves the merged columns in row 0 and in row 3 alike, yet its Row reads 3 when row
    // 3 is asked for. Don't rely on Row after asking for another position.
    EXPECT_EQ(body.GetCell(1, 3)->Row, 3);
    EXPECT_FALSE(body.GetCell(4, 0)->Fixed);
    body.InsertCol(2);
    EXPECT_EQ(body.DataIndex, (QList<int>{0, 1, 1, 1, 2, 3}));
    body.DeleteCol(0);
    // Removing the column of field 0 renumbers the rest, so the fields again start at 0 without a
    // gap.
    EXPECT_EQ(body.DataIndex, (QList<int>{0, 0, 0, 1, 2}));
    body.DeleteRow(0);
    EXPECT_EQ(body.RowCount(), 3);
}

TEST(BillModel, PositionsOutsideABlockAreRefused)
{
    TBlock b(2, 2);
    for (auto [c, r] : {std::pair{2, 0}, {0, 2}, {-1, 0}}) {
        // Structured bindings cannot be captured by name before C++20, hence the copies c = c and
        // r = r.
        EXPECT_EQ(messageOf([&, c = c, r = r] { b.GetCell(c, r); }), "Grid index out of range");
    }
    EXPECT_EQ(messageOf([&] { b.Merge({0, 0, 2, 1}); }), "Grid index out of range");
    // The refused range covered this position, so an unmerged cell shows that nothing was merged
    // before the error.
    EXPECT_FALSE(b.GetCell(1, 1)->Merged());
    TBodyBlock body(2, 2);
    EXPECT_EQ(messageOf([&] { body.GetCell(0, 2); }), "Grid index out of range");
}

TEST(BillComponent, ANewReportHasItsDefaultShape)
{
    TCustomBill b;
    EXPECT_EQ(b.ColCount(), 6);
    EXPECT_EQ(b.RowCount(), 10);
    EXPECT_EQ(b.GetWidth(), 390);
    EXPECT_EQ(b.GetHeight(), 286);
    EXPECT_EQ(b.ControlWidth(), 400);
    EXPECT_EQ(b.ControlHeight(), 296);
    EXPECT_EQ(b.GetBlockAt(0, 1), b.HeadBlock.get());   // A1
    EXPECT_EQ(b.GetBlockAt(0, 3), b.LeftBlock.get());   // A3
    EXPECT_EQ(b.GetBlockAt(1, 3), b.BodyBlock.get());   // B3
    EXPECT_EQ(b.GetBlockAt(0, 8), b.TailBlock.get());   // A8
    // Rows of the blocks run from 1 to 8 although RowCount() is 10: two of the ten rows belong to
    // no block.
    EXPECT_EQ(messageOf([&] { b.GetBlockAt(0, 9); }), "行 9 列 0 越界!");
    EXPECT_EQ(messageOf([&] { b.SetTopLine(1, 0, false); }), "Grid index out of range");
    // Each column takes 65, so columns 1 to 2 span 65 to 195. Row 0 takes 51 and the next two 23
    // each, which gives 51 to 97.
    EXPECT_EQ(b.GetRangeRect({1, 1, 2, 2}), (BillRange{65, 51, 195, 97}));
    b.SetScreenRatio(200);
    // The ratio scales the grid but not the fixed extra of 10: 2 * 390 + 10 = 790.
    EXPECT_EQ(b.ControlWidth(), 790);
    b.SetScreenRatio(10);  // out of range: ignored
    EXPECT_EQ(b.ScreenRatio(), 200);
}

TEST(BillComponent, PagesRowsAndColumnsFollowTheProperties)
{
    TCustomBill b;
    b.SetRowCountBody(5);
    b.SetTotalRowCountBody(12);
    // Twelve rows at five to a page fill two pages and part of a third.
    EXPECT_EQ(b.GetPageCount(), 3);
    b.SetColCount(0);
    EXPECT_EQ(b.ColCount(), 6);
    b.SetRowCountHead(15);
    b.SetColCount(12);
    b.SetRowCountBody(0);
    // With no body rows a page, the count is still defined: twelve rows give twelve pages.
    EXPECT_EQ(b.GetPageCount(), 12);
    b.SetRowCountTail(0);
    EXPECT_EQ(b.ColCount(), 12);
    // Fifteen head rows plus the two rows outside the blocks; body and tail now have none.
    EXPECT_EQ(b.RowCount(), 17);
    EXPECT_EQ(b.HeadBlock->RowCount(), 15);
    EXPECT_EQ(b.HeadBlock->ColCount(), 12);
    // The left and body blocks share the columns between them, while head and tail each span all
    // twelve.
    EXPECT_EQ(b.LeftBlock->ColCount() + b.BodyBlock->ColCount(), 12);
    EXPECT_EQ(b.GetBlockAt(11, 15), b.HeadBlock.get());
    b.SetRowCountHead(0);  // would leave two rows
    EXPECT_EQ(b.RowCount(), 17);
    b.SetRowCountHead(-1);
    EXPECT_EQ(b.RowCount(), 17);
    b.SetColCount(3);
    EXPECT_EQ(b.ColCount(), 3);
    EXPECT_EQ(b.TailBlock->ColCount(), 3);

    // The grid's lines follow inserted rows and columns; the new ones copy their neighbours.
    TCustomBill lines;
    lines.SetTopLine(2, 3, false);
    lines.InsertCol(2);
    // The hidden line moved from column 2 to 3, and the new column 2 copied it, so it is off in
    // both.
    EXPECT_FALSE(lines.GetTopLine(2, 3));
    EXPECT_FALSE(lines.GetTopLine(3, 3));
    lines.InsertRow(3);
    EXPECT_FALSE(lines.GetTopLine(3, 4));
    EXPECT_EQ(lines.RowCount(), 11);
    // Row 3 belongs to the left and body blocks, which lie side by side and must grow together.
    EXPECT_EQ(lines.LeftBlock->RowCount(), 6);
    EXPECT_EQ(lines.BodyBlock->RowCount(), 6);
    lines.SetColCountLeft(3);
    EXPECT_EQ(lines.LeftBlock->ColCount(), 3);
    EXPECT_EQ(lines.BodyBlock->ColCount(), 4);
    // There are seven columns after the insertion: three on the left leave four for the body,
    // which now starts at column 3.
    EXPECT_EQ(lines.BodyBlock->Left, 3);
}

TEST(BillStream, ANewReportIsExactlyItsDefaultItems)
{
    TCustomBill b;
    EXPECT_EQ(items(b).toHex(' '), kNewReport.toHex(' '));
    EXPECT_EQ(kNewReport.size(), 69);
    const QByteArray z = stream(b);
    // 78 DA is the zlib header for the highest compression levels. The rest is compared after
    // inflating.
    EXPECT_EQ(z.left(2).toHex(), "78da");
    EXPECT_EQ(inflate(z), kNewReport);
}

TEST(BillStream, RecordsOfCellsAndPageSettingsAreByteExact)
{
    TCustomBill head;
    TCell* c = head.HeadBlock->GetCell(0, 0);
    // Texts are stored in GBK: these two characters become BA CF BC C6, preceded by their length
    // of 4 bytes.
    c->Text = "合计";
    c->FontStyle = fsBold;
    c->FontSize = 12;
    c->Alignment = 2;
    QByteArray bytes = items(head);
    EXPECT_TRUE(bytes.contains(hex("0206 0202 01 0200 0200 00 0106 04BACFBCC6 04 07020C 080202 00 00")))
        << bytes.toHex(' ').constData();

    TCustomBill slant;
    slant.HeadBlock->GetCell(1, 0)->SlantLeft = true;
    EXPECT_TRUE(items(slant).contains(hex("01 0201 0200 13 00 00 00")));

    TCustomBill page;
    page.Print.Zoom = 50;
    page.Print.Orientation = 1;
    page.Print.PaperSize = 256;
    // Numbers are stored low byte first: 2970 is 0B9A in hexadecimal and appears below as 9A0B.
    page.Print.PaperLength = 2970;
    page.Print.PaperWidth = 2100;
    EXPECT_TRUE(items(page).contains(hex("0232 28 0232 2B 2C 030001 039A0B 033408 00 0200")));

    BillWriter w;
    // An integer takes the shortest form that holds it with its sign. 200 is too large for a
    // signed byte and takes two, C8 00; 40000 is beyond 32767 and takes four.
    w.WriteInteger(200);
    w.WriteInteger(-129);
    w.WriteInteger(40000);
    EXPECT_EQ(w.Bytes(), hex("03C800 037FFF 04409C0000"));
    BillReader r(w.Bytes());
    EXPECT_EQ(r.ReadInteger(), 200);
    EXPECT_EQ(r.ReadInteger(), -129);
    EXPECT_EQ(r.ReadInteger(), 40000);
}

TEST(BillStream, AReportComesBackWholeAndIsRescaledToTheScreen)
{
    TCustomBill wide(96);
    load(wide, compressed(kNewReport));
    TCustomBill at120(120);
    load(at120, compressed(kNewReport, 1));
    // Sizes grow by 120 / 96 = 1.25: a width of 64 becomes 80, and a height of 22 gives 27.5,
    // rounded to 28.
    EXPECT_EQ(at120.ColWidths.GetSize(0), 80);
    EXPECT_EQ(at120.RowHeights.GetSize(0), 63);
    EXPECT_EQ(at120.RowHeights.GetSize(1), 28);

    TCustomBill b;
    b.SetColCount(8);
    b.SetRowCountBody(3);
    b.ColWidths.SetSize(2, 200);
    b.RowHeights.SetSize(1, 40);
    b.HeadBlock->Merge({0, 0, 3, 1});
    // At 300 characters the length no longer fits in one byte, so this goes through the form for
    // long strings.
    b.HeadBlock->GetCell(0, 0)->Text = QString(300, QChar(u'长'));  // a long string
    b.HeadBlock->GetCell(0, 0)->SqlText = "SELECT COUNT(*) FROM D_FILE1";
    b.TailBlock->GetCell(5, 0)->Diagonal = true;
    b.TailBlock->GetCell(5, 0)->FuncKind = 3;
    b.TailBlock->GetCell(5, 0)->FuncColumn = 2;
    b.BodyBlock->Merge({0, 0, 1, 0});
    b.BodyBlock->GetCell(3, 0)->FontName = "黑体";
    b.LeftBlock->GetCell(0, 1)->Layout = 0;
    auto item = std::make_unique<TFooter>();
    item->Text = "第[页]页";
    item->Rect = {10, 5, 200, 30};
    b.FootItems.push_back(std::move(item));
    b.SetTopLine(3, 4, false);
    b.SetLeftLine(8, 5, false);
    b.SetLineWidth(2, 2, 3);
    b.Print.OffsetX = 12;
    b.Caption = "年报";

    TCustomBill copy;
    copy.Caption = "mine";
    copy.Assign(b);
    EXPECT_EQ(copy.Caption, "mine");
    EXPECT_EQ(items(copy), items(b));
    EXPECT_EQ(copy.ColWidths.GetSize(2), 200);
    EXPECT_EQ(copy.RowHeights.GetSize(1), 40);
    EXPECT_EQ(copy.HeadBlock->GetCell(3, 1), copy.HeadBlock->GetCell(0, 0));
    EXPECT_EQ(copy.HeadBlock->GetCell(0, 0)->Text.size(), 300);
    EXPECT_EQ(copy.BodyBlock->DataIndex, b.BodyBlock->DataIndex);
    EXPECT_EQ(copy.BodyBlock->GetCell(3, 0)->FontName, "黑体");
    EXPECT_TRUE(copy.TailBlock->GetCell(5, 0)->Diagonal);
    EXPECT_EQ(copy.TailBlock->GetCell(5, 0)->FuncColumn, 2);
    ASSERT_EQ(copy.FootItems.size(), 1u);
    EXPECT_EQ(copy.FootItems[0]->Rect, (BillRange{10, 5, 200, 30}));
    EXPECT_FALSE(copy.GetTopLine(3, 4));
    EXPECT_FALSE(copy.GetLeftLine(8, 5));
    EXPECT_EQ(copy.GetLineWidth(2, 2), 0);  // widths are not stored
    EXPECT_EQ(copy.Print.OffsetX, 12);

    QTemporaryDir dir;
    const QString file = dir.filePath("年报.knb");
    b.SaveToFile(file);
    TCustomBill fromFile;
    fromFile.LoadFromFile(file);
    EXPECT_EQ(items(fromFile), items(b));
}

TEST(BillStream, AStreamThatIsNotAWholeReportLeavesTheReportAsItWas)
{
    // A body cell that holds a text (code 1), a stream cut short, a text file, an unknown page code.
    QByteArray bodyText = kNewReport;
    bodyText.replace(hex("0205 0205 0100"), hex("0205 0205 01 0200 01 0601 78 00 00"));
    QByteArray pageCode = kNewReport;
    pageCode.replace(hex("0232 00 0200"), hex("0232 2F 00 0200"));
    const struct {
        const char* name;
        QByteArray stream;
        // A null message means that some exception is expected but its wording is not checked.
        const char* message;
    } cases[] = {
        {"body text", compressed(bodyText), "Invalid property value"},
        {"page code", compressed(pageCode), "Invalid property value"},
        {"cut items", compressed(kNewReport.left(40)), nullptr},
        {"cut stream", compressed(kNewReport).left(30), nullptr},
        {"text file", QByteArray("这不是报表\n"), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TCustomBill target;
        // The target is made to differ from a new report, so a failed load that reset it to the
        // defaults would be noticed as well.
        target.HeadBlock->GetCell(0, 0)->Text = "留";
        target.SetColCount(7);
        const QByteArray before = items(target);
        const std::string message = messageOf([&] { load(target, c.stream); });
        EXPECT_FALSE(message.empty());
        if (c.message) {
            EXPECT_EQ(message, c.message);
        }
        EXPECT_EQ(items(target), before);
    }
}

TEST(BillComponent, ADataSetGivesTheBodyRowsAndTheDesignerHookOpensOnACopy)
{
    struct Rows : BillDataSet {
        bool open = false;
        bool IsOpen() const override { return open; }
        void SetOpen(bool o) override
        {
            // The state changes before the events are called, so a handler that asks IsOpen() gets
            // the new answer.
            open = o;
            if (o && AfterOpen)
                AfterOpen();
            if (!o && AfterClose)
                AfterClose();
        }
        int RecordCount() const override { return 23; }
        int FieldCount() const override { return 2; }
        bool IsNumeric(int) const override { return false; }
        QString DisplayText(int, int) const override { return {}; }
        double Number(int, int) const override { return 0; }
        QString DisplayFormat(int) const override { return {}; }
    } rows;
    {
        // The inner block ends the report while the data set lives on, which lets the check after
        // it see whether the events were released.
        TCustomBill b;
        b.SetDataSet(&rows);
        b.SetActive(true);
        EXPECT_TRUE(b.Active());
        EXPECT_EQ(b.TotalRowCountBody(), 23);
        b.SetTotalRowCountBody(7);  // not while active
        EXPECT_EQ(b.TotalRowCountBody(), 23);
        b.SetActive(false);
        // Once closed, the total falls back from the 23 records to the body rows of one page.
        EXPECT_EQ(b.TotalRowCountBody(), b.RowCountBody());
    }
    // The report gave the data set's events back when it went.
    EXPECT_FALSE(rows.AfterOpen);

    TCustomBill b;
    b.Design();  // no designer: nothing happens
    TCustomBill::DesignerHook = [](TCustomBill& report) {
        TCustomBill copy;
        copy.Assign(report);
        copy.HeadBlock->GetCell(0, 0)->Text = "设计";
        report.Assign(copy);
    };
    b.Design();
    // The hook is static and shared by all reports, so it has to be cleared or Design() in a later
    // test would run it.
    TCustomBill::DesignerHook = nullptr;
    EXPECT_EQ(b.HeadBlock->GetCell(0, 0)->Text, "设计");
}
