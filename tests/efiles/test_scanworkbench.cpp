// SPDX-License-Identifier: GPL-3.0-or-later
// The workbench's rules without a screen: screens, views, zoom steps, the cell layout, moving,
// deleting and clearing pages with undo and redo, rotation, stitching results, processing,
// thresholding checks, scanned and imported files, export numbering and closing.
#include "efiles/scan/ScanExport.h"
#include "efiles/scan/ScanWorkbench.h"
#include "platform/imaging/ImageProc.h"
#include "scan_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace pelor::test {
namespace {

// Each case fills a fresh workbench, turns it at most once and compares the page list with what
// the recording surface was told to draw. The expected first page follows from whole screens: with
// 9 pages at 4 per screen the last screen starts at 8 / 4 * 4 + 1 = 9, while 8 pages at 8 per
// screen stay on page 1, so a full screen is never followed by an empty one.
TEST_F(ScanTest, ScreensTurnByThePagesPerScreen)
{
    struct Case {
        int pages;
        int perScreen;
        const char* action;  // "", "next", "last"
        int first;
        bool canNext;
        // One entry per cell holding a page number counted from 1; 0 marks a cell without a page.
        QVector<int> shown;
    };
    const Case cases[] = {
        {3, 4, "", 1, false, {1, 2, 3, 0}},
        {4, 4, "", 1, false, {1, 2, 3, 4}},
        {5, 4, "", 1, true, {1, 2, 3, 4}},
        {5, 4, "next", 5, false, {5, 0, 0, 0}},
        {9, 4, "last", 9, false, {9, 0, 0, 0}},
        {9, 8, "last", 9, false, {9, 0, 0, 0, 0, 0, 0, 0}},
        {8, 8, "last", 1, false, {1, 2, 3, 4, 5, 6, 7, 8}},
        {3, 4, "next", 1, false, {1, 2, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pages << " pages, " << c.perScreen << " per screen, " << c.action);
        // A new workbench per case, as the pages and the screen reached by the previous case would
        // otherwise carry over.
        bench = std::make_unique<ScanWorkbench>(prompter, surface);
        addPages(c.pages, 8, 8);
        bench->setPagesPerScreen(c.perScreen);
        // Wrapping the action in a QByteArray compares the text; two plain char pointers would be
        // compared by address.
        if (QByteArray(c.action) == "next")
            bench->nextScreen();
        else if (QByteArray(c.action) == "last")
            bench->lastScreen();
        EXPECT_EQ(bench->firstPage(), c.first);
        EXPECT_EQ(bench->canNext(), c.canNext);
        EXPECT_EQ(bench->shownPages(), c.shown);
        EXPECT_EQ(surface.cells.size(), c.perScreen);
        // The surface gets a blank path for a cell without a page, so its blanks must match the
        // zeros in the page list.
        EXPECT_EQ(surface.cells.count(QString()), c.shown.count(0));
    }
    // The workbench left over is that of the last case, 3 pages on their single screen, so turning
    // back has nowhere to go.
    bench->previousScreen();
    EXPECT_EQ(bench->firstPage(), 1);
    EXPECT_FALSE(bench->canPrevious());
}

TEST_F(ScanTest, ChangingThePagesPerScreenKeepsTheSelectedPageInView)
{
    addPages(9, 8, 8);
    bench->nextScreen();  // pages 5 to 8
    // Cells count from 1: cell 2 of a screen that starts at page 5 is page 5 + 2 - 1 = 6.
    ASSERT_TRUE(bench->selectCell(2));
    ASSERT_EQ(bench->selectedPage(), 6);
    // Page 6 lies on the first screen of eight, so the view moves back to page 1. The page decides
    // the screen, but the selection itself is dropped, which is why the test selects again before
    // each later change.
    bench->setPagesPerScreen(8);
    EXPECT_EQ(bench->shownPages(), (QVector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(bench->selectedCell(), 0);

    bench->setPagesPerScreen(4);
    bench->nextScreen();
    ASSERT_TRUE(bench->selectCell(2));
    // At two per screen the screens are 1-2, 3-4 and 5-6, so selected page 6 brings up the pair
    // that starts at 5.
    bench->setPagesPerScreen(2);
    EXPECT_EQ(bench->shownPages(), (QVector<int>{5, 6}));
    EXPECT_EQ(surface.laidOut.last(), 2);

    ASSERT_TRUE(bench->selectCell(2));
    bench->setPagesPerScreen(1);
    EXPECT_EQ(bench->shownPages(), (QVector<int>{6}));
    EXPECT_FALSE(bench->selectCell(2)) << "a cell beyond the screen shows no page";
}

// Steps come from a fixed ladder, not from a factor. A value between two steps goes to its
// neighbours, 120 to 150 or 100. At the ends the value stays: 5000 does not grow, 1 changes in
// neither direction, and 6000, already above the top step, is not pulled back even when zooming
// out.
TEST(ScanZoom, StepsUpAndDown)
{
    struct Case {
        double from;
        double in;
        double out;
    };
    for (const Case& c : {Case{100, 150, 70}, Case{120, 150, 100}, Case{5000, 5000, 3000}, Case{2, 3, 2},
                          Case{1, 1, 1}, Case{6000, 6000, 6000}, Case{70, 100, 50}}) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(ScanZoomIn(c.from), c.in);
        EXPECT_EQ(ScanZoomOut(c.from), c.out);
    }
}

// Cells are numbered from 1, row by row. Cell 6 of 8 is the second in the second row, so its
// corner is (200, 300). The label is inset by 2 on both sides, 200 - 4 = 196 wide and 17 high. The
// image starts right below it at 300 + 17 and leaves 5 free at the bottom: 300 - 17 - 5 = 278.
TEST(ScanLayout, CellsFillRowsOfTheArea)
{
    // Eight per screen on 800 × 600: two rows of four cells of 200 × 300.
    ScanCellGeometry six = ScanCellLayout(6, 8, 800, 600);
    EXPECT_EQ(six.label, QRect(202, 300, 196, 17));
    EXPECT_EQ(six.image, QRect(202, 317, 196, 278));
    // Two per screen: one row.
    EXPECT_EQ(ScanCellLayout(2, 2, 800, 600).image, QRect(402, 17, 396, 578));
    // Four per screen: cell 3 starts the second row.
    EXPECT_EQ(ScanCellLayout(3, 4, 800, 600).label.topLeft(), QPoint(2, 300));
    EXPECT_EQ(ScanCellLayout(1, 1, 800, 600).image, QRect(2, 17, 796, 578));
}

// The target is the page's place in the finished list, so moving 2 to 4 gives 1, 3, 4, 2, 5 with
// the pages between closing up. Moving a page onto its own place counts as a success. A number
// outside 1 to 5, an empty text or one that is no number is refused, leaves the order alone and
// shows a message.
TEST_F(ScanTest, MovingAPageReordersTheList)
{
    struct Case {
        int page;
        // Kept as text because moveSelectedTo takes what was typed and does the parsing and range
        // check itself.
        QString to;
        QList<int> order;
        bool ok;
    };
    const Case cases[] = {
        {2, "4", {1, 3, 4, 2, 5}, true},
        {4, "1", {4, 1, 2, 3, 5}, true},
        {3, "3", {1, 2, 3, 4, 5}, true},
        {2, "0", {1, 2, 3, 4, 5}, false},
        {2, "6", {1, 2, 3, 4, 5}, false},
        {2, "", {1, 2, 3, 4, 5}, false},
        {2, "二", {1, 2, 3, 4, 5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.page << " to " << c.to.toStdString());
        bench = std::make_unique<ScanWorkbench>(prompter, surface);
        // The prompter outlives the cases. Without clearing, the message of one refused move would
        // satisfy the check of the next.
        prompter.clear();
        addPages(5, 8, 8);
        if (c.page > 4)
            bench->nextScreen();
        // Turns a page number into its cell on a screen of four: page 4 gives 3 % 4 + 1 = 4.
        ASSERT_TRUE(bench->selectCell((c.page - 1) % 4 + 1));
        EXPECT_EQ(bench->moveSelectedTo(c.to), c.ok);
        EXPECT_EQ(order(), c.order);
        EXPECT_EQ(prompter.hasShown("图号输入错误"), !c.ok);
        if (c.ok)
            EXPECT_EQ(bench->selectedPage(), c.to.toInt()) << "the moved page stays selected";
    }
    // Moved to 5 at four per screen: the screen turns to show it.
    ASSERT_TRUE(bench->selectCell(1));
    ASSERT_TRUE(bench->moveSelectedTo("5"));
    EXPECT_EQ(bench->firstPage(), 5);
    EXPECT_EQ(bench->selectedCell(), 1);
}

// Deleting takes a page out of the list and leaves its file on disk, and that is what lets undo
// restore it. The step then passes back and forth between undo and redo. A delete without a
// selection shows a message and records no step.
TEST_F(ScanTest, DeleteUndoAndRedoKeepTheFile)
{
    addPages(3, 8, 8);
    EXPECT_FALSE(bench->deleteSelected());
    EXPECT_TRUE(prompter.hasShown("未选中要删除的图像"));
    EXPECT_FALSE(bench->canUndo());

    // The path is kept before deleting, since afterwards index 1 belongs to the former third page.
    const QString second = bench->pages()[1];
    ASSERT_TRUE(bench->selectCell(2));
    ASSERT_TRUE(bench->deleteSelected());
    EXPECT_EQ(order(), (QList<int>{1, 3}));
    EXPECT_TRUE(QFileInfo::exists(second)) << "the file stays until the workbench is freed";
    EXPECT_TRUE(bench->canUndo());
    EXPECT_FALSE(bench->canRedo());

    bench->undo();
    EXPECT_EQ(order(), (QList<int>{1, 2, 3}));
    EXPECT_FALSE(bench->canUndo());
    EXPECT_TRUE(bench->canRedo());
    bench->redo();
    EXPECT_EQ(order(), (QList<int>{1, 3}));
    bench->undo();
    EXPECT_EQ(order(), (QList<int>{1, 2, 3}));
}

TEST_F(ScanTest, ClearingStartsTheFileNamesAgain)
{
    addPages(3, 8, 8);
    bench->clearPages();
    EXPECT_TRUE(bench->pages().isEmpty());
    // takePageFile hands out a name without adding a page; a page joins the list through
    // appendPage. Names count from 0, so 0.tif shows that the counter was reset.
    EXPECT_EQ(QFileInfo(bench->takePageFile()).fileName(), "0.tif");
    // Undo brings the pages back.
    bench->undo();
    EXPECT_EQ(bench->pageCount(), 3);
}

// The command text comes from a menu, where (&D) marks its shortcut letter. That part is cut off,
// so the caption keeps a single shortcut, U for undo or R for redo. Without a command text the
// caption is the bare verb.
TEST_F(ScanTest, UndoCaptionsNameTheCommand)
{
    addPages(1, 8, 8);
    bench->recordUndoPoint(ScanUndoKind::PageList, "删除文件(&D)");
    EXPECT_EQ(bench->undoCaption(), "撤销(&U)删除文件");
    EXPECT_EQ(bench->redoCaption(), "恢复(&R)删除文件");
    bench->recordUndoPoint(ScanUndoKind::PageList);
    EXPECT_EQ(bench->undoCaption(), "撤销(&U)");
}

// A quarter turn swaps the sides, so the size read back from the file proves that the turn was
// saved and not merely displayed. Size cannot tell left from right; the undo kind does that, and
// it flips to the opposite turn after an undo.
TEST_F(ScanTest, RotationIsSavedAndUndone)
{
    addPages(2, 40, 20);
    ASSERT_TRUE(bench->selectCell(1));
    bench->rotateTargets(ScanRotation::Left);
    EXPECT_EQ(PageSize(bench->pages()[0]), QSize(20, 40));
    EXPECT_EQ(PageSize(bench->pages()[1]), QSize(40, 20)) << "only the selected cell turns";
    EXPECT_EQ(bench->undoKind(), ScanUndoKind::RotateLeft);
    bench->undo();
    EXPECT_EQ(PageSize(bench->pages()[0]), QSize(40, 20));
    EXPECT_EQ(bench->undoKind(), ScanUndoKind::RotateRight);
    bench->redo();
    EXPECT_EQ(PageSize(bench->pages()[0]), QSize(20, 40));

    // Without a selection every shown page turns.
    bench->clearSelection();
    // Both pages turn right from different states: the first goes from 20 × 40 back to 40 × 20,
    // the second from 40 × 20 to 20 × 40.
    bench->rotateTargets(ScanRotation::Right);
    EXPECT_EQ(PageSize(bench->pages()[0]), QSize(40, 20));
    EXPECT_EQ(PageSize(bench->pages()[1]), QSize(20, 40));
}

// A stitch runs in a fixed order: select a cell, startMerge, ask for the result file, let
// MergeImage write it, then finishMerge with the number of the partner page, the result and
// whether the dialog reports success. Pages are replaced when the dialog reports success and the
// file exists; if either is lacking, the list stays as it was.
TEST_F(ScanTest, AFailedStitchKeepsBothPages)
{
    addPages(3, 100, 50);
    ASSERT_TRUE(bench->selectCell(1));
    ASSERT_TRUE(bench->startMerge());
    const QString result = bench->mergeResultFile();
    // The library failed: nothing was written.
    EXPECT_EQ(MergeImage(bench->pages()[0], bench->workFolder() + "missing.tif", result, 1, 100, 0, 0, 0), 0);
    bench->finishMerge(2, result, false);
    EXPECT_EQ(order(), (QList<int>{1, 2, 3}));
    for (const QString& page : bench->pages())
        EXPECT_TRUE(QFileInfo::exists(page));
    EXPECT_FALSE(bench->canUndo());
    // Even a dialog that says merged without a result file leaves them.
    ASSERT_TRUE(bench->selectCell(1));
    ASSERT_TRUE(bench->startMerge());
    // The flag says merged, but nothing has written the result file, so finishMerge must check the
    // disk itself.
    bench->finishMerge(2, bench->mergeResultFile(), true);
    EXPECT_EQ(bench->pageCount(), 3);

    ASSERT_TRUE(bench->selectCell(1));
    ASSERT_TRUE(bench->startMerge());
    const QString made = bench->mergeResultFile();
    ASSERT_EQ(MergeImage(bench->pages()[0], bench->pages()[2], made, 1, 100, 0, 0, 0), 1);
    // Page 1 is joined with page 3, skipping page 2. The result takes the place of page 1 and page
    // 3 leaves the list, so two pages remain; side by side the widths add up to 100 + 100 = 200.
    // One undo restores both originals.
    bench->finishMerge(3, made, true);
    ASSERT_EQ(bench->pageCount(), 2);
    EXPECT_EQ(bench->pages()[0], made);
    EXPECT_EQ(PageSize(made), QSize(200, 50));
    EXPECT_EQ(bench->selectedPage(), 1);
    bench->undo();
    EXPECT_EQ(order(), (QList<int>{1, 2, 3}));
}

// Three page types take three paths through prepareThreshold: black and white is refused, grey
// passes silently, colour passes once the user agrees to turn the page into grey. The conversion
// is written to the page file itself, so the test reloads the file to see it.
TEST_F(ScanTest, ThresholdingRefusesBlackAndWhiteAndAsksForColour)
{
    const QString bw = bench->takePageFile(), grey = bench->takePageFile(), colour = bench->takePageFile();
    ASSERT_TRUE(MakePage(bw, 60, 40, kPageBlackWhite));
    ASSERT_TRUE(MakePage(grey, 60, 40, kPageGray8));
    ASSERT_TRUE(MakePage(colour, 60, 40, kPageRgb24));
    for (const QString& f : {bw, grey, colour})
        bench->appendPage(f);
    bench->refresh();
    // Smaller than the 60 × 40 page, so that one pixel inside, (2, 2), and one outside, (45, 30),
    // can be compared later.
    const QRect region(0, 0, 30, 20);
    const QString copy = bench->workFolder() + "tempBinaryS";

    ASSERT_TRUE(bench->selectCell(1));
    EXPECT_FALSE(bench->prepareThreshold(region));
    EXPECT_TRUE(prompter.hasShown("无法对二值图像进行处理"));
    // The refusal comes before the region is copied, so no working copy is left behind.
    EXPECT_FALSE(QFileInfo::exists(copy));

    prompter.clear();
    ASSERT_TRUE(bench->selectCell(2));
    EXPECT_TRUE(bench->prepareThreshold(region));
    EXPECT_TRUE(prompter.shown().isEmpty()) << "a grey page asks nothing";
    // The working copy holds the region alone, not the page, hence 30 × 20.
    EXPECT_EQ(PageSize(copy), QSize(30, 20));
    EXPECT_TRUE(QFileInfo::exists(bench->workFolder() + "undo1"));

    ASSERT_TRUE(bench->selectCell(3));
    prompter.queueChoices({BoxAnswer::No});
    EXPECT_FALSE(bench->prepareThreshold(region));
    // Exactly one question and no further message after the No. The count relies on the grey page
    // above having shown nothing.
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].text, "无法对彩色图像进行操作，是否将图3转换为灰度图像？");
    ImageDocument doc;
    ASSERT_TRUE(doc.load(colour));
    EXPECT_EQ(doc.pageType(), kPageRgb24) << "no leaves the colour page";
    prompter.queueChoices({BoxAnswer::Yes});
    EXPECT_TRUE(bench->prepareThreshold(region));
    ASSERT_TRUE(doc.load(colour));
    EXPECT_EQ(doc.pageType(), kPageGray8);
    const int greyLevel = doc.image().pixelColor(45, 30).lightness();
    // These bounds make sure the sampled pixel is a middle tone. Were it already black or white,
    // finding it unchanged after thresholding would prove nothing.
    ASSERT_GT(greyLevel, 20);
    ASSERT_LT(greyLevel, 200);

    // Confirmed: the region is thresholded; undo gives the grey page back.
    bench->processImage(kProcThreshold, 128, region, "灰度加深(C)", true);
    ASSERT_TRUE(doc.load(colour));
    EXPECT_EQ(doc.image().pixelColor(2, 2).lightness(), 0) << "the dark red becomes black";
    EXPECT_EQ(doc.image().pixelColor(45, 30).lightness(), greyLevel) << "outside the region the page stays";
    // Cancelling also takes back the undo step, so a finished or abandoned thresholding leaves
    // nothing to undo.
    bench->cancelThreshold();
    EXPECT_FALSE(bench->canUndo());
}

// Without a region or a selection, processing covers the shown pages and first saves one backup
// per page, undo1 and undo2.
TEST_F(ScanTest, ProcessingTheScreenCanBeUndone)
{
    addPages(2, 80, 60);
    // The raw bytes are kept, not the picture, so the comparison after undo shows that the very
    // same file came back rather than a newly encoded one.
    const QByteArray before = [&] {
        QFile f(bench->pages()[0]);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    bench->processImage(kProcBorder, 0);
    EXPECT_TRUE(QFileInfo::exists(bench->workFolder() + "undo1"));
    EXPECT_TRUE(QFileInfo::exists(bench->workFolder() + "undo2"));
    ImageDocument doc;
    ASSERT_TRUE(doc.load(bench->pages()[0]));
    EXPECT_EQ(doc.image().pixelColor(1, 1).lightness(), 255) << "the bar touching the border is gone";
    bench->undo();
    QFile f(bench->pages()[0]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    bench->redo();
    ASSERT_TRUE(doc.load(bench->pages()[0]));
    EXPECT_EQ(doc.image().pixelColor(1, 1).lightness(), 255);
}

// The scanner's files lie in the work folder as Img0.tif and onwards. Taking them applies the
// rotation and processing set on the workbench, gives them page names from 0.tif on and removes
// the originals. An unreadable file stops the loop, but the pages taken before it are kept.
TEST_F(ScanTest, ScannedFilesAreRotatedAndProcessed)
{
    const QString a = bench->workFolder() + "Img0.tif", b = bench->workFolder() + "Img1.tif";
    ASSERT_TRUE(MakePage(a, 40, 20, kPageBlackWhite));
    ASSERT_TRUE(MakePage(b, 40, 20, kPageRgb24));
    QFile bad(bench->workFolder() + "Img2.tif");
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("no picture");
    // Closed before the files are taken, so that the text is on disk and not still in the write
    // buffer.
    bad.close();
    bench->rotateAfterScan = ScanRotation::Right;
    bench->processMask = kProcBorder;
    EXPECT_EQ(bench->scannedFiles().size(), 3);
    EXPECT_EQ(bench->takeScannedFiles(bench->scannedFiles()), 2) << "the unreadable file ends the loop";
    ASSERT_EQ(bench->pageCount(), 2);
    EXPECT_EQ(QFileInfo(bench->pages()[0]).fileName(), "0.tif");
    EXPECT_EQ(PageSize(bench->pages()[0]), QSize(20, 40));
    ImageDocument doc;
    ASSERT_TRUE(doc.load(bench->pages()[0]));
    EXPECT_EQ(doc.pageType(), kPageBlackWhite);
    // The right turn makes the 40 × 20 page 20 × 40 and carries its top left corner (0, 0) to (19,
    // 0), so this pixel lies where the bar was drawn.
    EXPECT_EQ(QColor(doc.image().pixel(19, 0)).lightness(), 255) << "the border bar was removed";
    ASSERT_TRUE(doc.load(bench->pages()[1]));
    EXPECT_EQ(doc.pageType(), kPageRgb24);
    EXPECT_LT(QColor(doc.image().pixel(19, 0)).lightness(), 50) << "colour pages are not processed";
    EXPECT_FALSE(QFileInfo::exists(a));
    // Undo removes the scan as one step.
    bench->undo();
    EXPECT_EQ(bench->pageCount(), 0);
}

// The requested type is an upper limit: colour goes down to black and white, but a grey page asked
// for as RGB stays grey, with one sample of 8 bits. Type 0 keeps the file's own type. Unlike
// taking scanned files, an import reports an unreadable file and carries on with the next.
TEST_F(ScanTest, ImportConvertsOnlyDownAndSkipsUnreadableFiles)
{
    const QString jpeg = tmp.filePath("colour.jpg"), grey = tmp.filePath("grey.png"), bad = tmp.filePath("bad.tif");
    ASSERT_TRUE(Convert({"-size", "64x48", "gradient:red-blue", "-type", "TrueColor", jpeg}));
    ASSERT_TRUE(Convert({"-size", "64x48", "gradient:white-black", "-colorspace", "Gray", "-depth", "8", grey}));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The length is given because the text contains a zero byte, at which a plain string would
    // end. The first four bytes are a valid TIFF signature, so a check of the signature alone
    // would accept this file.
    f.write("II*\0garbage", 11);
    f.close();

    // Four names give three pages: the bad file is skipped, and the JPEG named twice becomes two
    // pages.
    EXPECT_EQ(bench->importFiles({jpeg, bad, jpeg, grey}, kPageBlackWhite, ScanRotation::None), 3);
    EXPECT_TRUE(prompter.hasShown(QString("不支持的图像格式: %1 !").arg(bad)));
    ASSERT_EQ(bench->pageCount(), 3);
    EXPECT_EQ(QFileInfo(bench->pages()[2]).fileName(), "2.tif");
    const QString bwInfo = TiffInfo(bench->pages()[0]);
    EXPECT_TRUE(bwInfo.contains("Bits/Sample: 1")) << bwInfo.toStdString();
    EXPECT_TRUE(bwInfo.contains("CCITT Group 4")) << bwInfo.toStdString();

    EXPECT_EQ(bench->importFiles({jpeg}, 0, ScanRotation::Left), 1);
    const QString keptInfo = TiffInfo(bench->pages()[3]);
    EXPECT_TRUE(keptInfo.contains("Samples/Pixel: 3")) << keptInfo.toStdString();
    EXPECT_TRUE(keptInfo.contains("Compression Scheme: JPEG")) << keptInfo.toStdString();
    EXPECT_EQ(PageSize(bench->pages()[3]), QSize(48, 64));

    EXPECT_EQ(bench->importFiles({grey}, kPageRgb24, ScanRotation::None), 1);
    const QString greyInfo = TiffInfo(bench->pages()[4]);
    EXPECT_TRUE(greyInfo.contains("Samples/Pixel: 1")) << greyInfo.toStdString();
    EXPECT_TRUE(greyInfo.contains("Bits/Sample: 8")) << greyInfo.toStdString();
}

TEST_F(ScanTest, TheWorkFolderIsPrivateAndRemovedWithTheWorkbench)
{
    RecordingSurface other;
    auto second = std::make_unique<ScanWorkbench>(prompter, other);
    EXPECT_NE(second->workFolder(), bench->workFolder());
    addPages(1, 8, 8);
    const QString folder = bench->workFolder();
    // Masks out the read rights of group and others; what is left must be empty.
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    // The folder's lifetime is tied to the workbench, so the path had to be copied before this
    // line.
    bench.reset();
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(QFileInfo::exists(second->workFolder())) << "the other workbench keeps its pages";
}

TEST_F(ScanTest, ExportNumbersAfterTheHighestExistingFile)
{
    addPages(2, 8, 8);
    const QString out = tmp.filePath("out");
    ASSERT_TRUE(QDir().mkpath(out));
    // One counted file, one with the prefix but no number, and one with a higher number under
    // another prefix. Only the first may count, which makes the next export 8 and not 21.
    for (const char* name : {"prefix00007.tif", "prefix_x.tif", "other00020.tif"}) {
        QFile f(QDir(out).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(HighestExportNumber(out, "prefix"), 7);
    const QStringList written = ExportPages(bench->pages(), out, "prefix");
    ASSERT_EQ(written.size(), 2);
    EXPECT_EQ(QFileInfo(written[0]).fileName(), "prefix00008.tif");
    EXPECT_EQ(QFileInfo(written[1]).fileName(), "prefix00009.tif");
    // Five digits are a minimum width: a longer number is written out in full and not cut.
    EXPECT_EQ(ExportFileName("p", 123456), "p123456.tif");
    // A folder that does not exist gives -1 instead of an error.
    EXPECT_EQ(HighestExportNumber(tmp.filePath("none"), "prefix"), -1);
}

// folderForPrefix merely puts a path together. It is confirm that creates the folder, asks before
// adding to files of the same prefix, and returns the path with a closing slash.
TEST_F(ScanTest, ExportTargetFollowsThePrefix)
{
    ExportTarget target(tmp.path());
    const QString folder = target.folderForPrefix("scan");
    EXPECT_EQ(folder, tmp.path() + "/scan");
    QString chosen;
    EXPECT_TRUE(target.confirm(prompter, folder, "scan", &chosen));
    EXPECT_EQ(chosen, tmp.path() + "/scan/");
    EXPECT_TRUE(QFileInfo(chosen).isDir()) << "created when missing";

    QFile f(chosen + "scan00001.tif");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    prompter.queueChoices({BoxAnswer::No});
    EXPECT_FALSE(target.confirm(prompter, folder, "scan", &chosen));
    EXPECT_TRUE(prompter.hasShown("该目录中有同前缀的文件，继续导出到该目录？"));

    // pickParent insists on an existing folder, while setParentFromField below takes the typed
    // path as it is; a bad one shows up later in confirm.
    EXPECT_FALSE(target.pickParent(tmp.filePath("missing")));
    EXPECT_TRUE(target.pickParent(chosen));
    // The parent already ends with a slash here, and no second one is added.
    EXPECT_EQ(target.folderForPrefix("a"), chosen + "a");
    target.setParentFromField(tmp.filePath("hand"));
    EXPECT_EQ(target.folderForPrefix("b"), tmp.filePath("hand") + "/b");

    QFile blocker(tmp.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A plain file stands where the parent folder should be, so creating the subfolder fails
    // whatever the user's rights are.
    EXPECT_FALSE(target.confirm(prompter, tmp.filePath("file") + "/sub", "b", &chosen));
    EXPECT_TRUE(prompter.hasShown("目录无效"));
}

// The configuration dialog comes first. If it is accepted, closing goes ahead with attaching and
// no question. If it is dismissed, the question follows: No closes without attaching, Cancel keeps
// the window open, Yes shows the dialog again. The fourth case goes round twice, dialog, Yes,
// dialog, No, and so closes without attaching.
TEST(ScanClose, TheThreeAnswers)
{
    struct Case {
        QList<BoxAnswer> answers;
        QList<bool> dialog;  // what the configuration dialog answers each time
        bool closes;
        bool attach;
    };
    const Case cases[] = {
        {{}, {true}, true, true},
        {{BoxAnswer::No}, {false}, true, false},
        {{BoxAnswer::Cancel}, {false}, false, false},
        {{BoxAnswer::Yes, BoxAnswer::No}, {false, false}, true, false},
        {{BoxAnswer::Yes}, {false, true}, true, true},
    };
    for (const Case& c : cases) {
        ScriptedPrompter prompter;
        for (BoxAnswer a : c.answers)
            prompter.queueChoices({a});
        int shown = 0;
        auto dialog = [&](QString* name) {
            *name = "服务器一";
            // A call beyond the listed answers returns false instead of reading past the list, and
            // the raised counter then fails the comparison with the list size.
            return c.dialog.value(shown++, false);
        };
        bool attach = false;
        QString name;
        EXPECT_EQ(ConfirmScanClose(prompter, true, dialog, &attach, &name), c.closes);
        EXPECT_EQ(attach, c.attach);
        EXPECT_EQ(shown, c.dialog.size());
        EXPECT_EQ(prompter.shown().size(), c.answers.size());
        if (!prompter.shown().isEmpty()) {
            EXPECT_EQ(prompter.shown()[0].text, "未进行挂接就退出程序图像数据将丢失，是否挂接?");
            EXPECT_EQ(prompter.shown()[0].buttons, BoxButtons::YesNoCancel);
        }
    }
    ScriptedPrompter prompter;
    bool attach = false;
    QString name;
    EXPECT_TRUE(ConfirmScanClose(prompter, false, [](QString*) { return false; }, &attach, &name));
    EXPECT_TRUE(prompter.shown().isEmpty()) << "without pages nothing is asked";
}

}  // namespace
}  // namespace pelor::test
