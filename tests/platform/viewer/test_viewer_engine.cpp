// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer engine without its widget: loading, the engine folder, the files it opens and
// refuses, drawing pages, and every view operation with the numbers the boxes rely on.
#include "MediaFixtures.h"
#include "platform/ScriptedPrompter.h"
#include "platform/ViewerEngine.h"
#include "platform/viewer/EnginePath.h"
#include "platform/viewer/RasterDocument.h"
#include "platform/viewer/ViewerDocument.h"
#include "platform/viewer/ViewerView.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pelor;
using namespace pelor::test;

namespace {

// Base for the tests that need real files. GoogleTest builds a new object for each test, so each
// one has a folder of its own, removed with the object. office() names that same folder as the
// work folder of a conversion, so the source files and the converted copies lie side by side.
class ViewerFiles : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    OfficeConversion office() const { return OfficeConversion{dir.path(), 120000}; }
    QTemporaryDir dir;
};

// qGray gives 0 for black and 255 for white; the limit of 80 still takes a dark grey, as smoothing
// may leave one, for ink.
bool isDark(QRgb c) { return qGray(c) < 80; }

}  // namespace

TEST(ViewerEnginePath, DotBackslashStandsForTheProgramFolder)
{
    // Only a leading ".\" is replaced, and only then are the other backslashes turned: ".\dll\"
    // becomes "/opt/pelor/dll/", while "dll\" keeps its backslash and an empty path stays empty.
    struct Case {
        const char* path;
        const char* expected;
    } cases[] = {
        {".\\dll\\", "/opt/pelor/dll/"},
        {".\\dll", "/opt/pelor/dll"},
        {"/srv/engine", "/srv/engine"},
        {"dll\\", "dll\\"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpandEnginePath(QString::fromUtf8(c.path), QStringLiteral("/opt/pelor")), QString::fromUtf8(c.expected))
            << c.path;
    // A program folder that already ends in a slash must not give a doubled one.
    EXPECT_EQ(ExpandEnginePath(QStringLiteral(".\\dll\\"), QStringLiteral("/opt/pelor/")), QStringLiteral("/opt/pelor/dll/"));
}

TEST(ViewerEngineLoad, AnEngineWithoutAWorkFolderSaysSoAndStaysLoaded)
{
    QTemporaryDir dir;
    // The system temp folder is a file: no work folder can be made under it.
    const QString blocked = WriteBytes(dir.path(), QStringLiteral("not-a-folder"), "x");
    // qgetenv returns an empty array for an unset variable as well as for an empty one, so whether
    // it was set is kept apart; the restore below needs it to choose between qputenv and
    // qunsetenv.
    const bool hadTmp = qEnvironmentVariableIsSet("TMPDIR");
    const QByteArray old = qgetenv("TMPDIR");
    qputenv("TMPDIR", blocked.toUtf8());
    ScriptedPrompter prompter;
    // EXPECT and not ASSERT: a failed ASSERT returns at once and would leave TMPDIR pointing at
    // the file for the tests that follow in this process.
    EXPECT_FALSE(LoadViewerEngine(dir.path(), &prompter));
    if (hadTmp)
        qputenv("TMPDIR", old);
    else
        qunsetenv("TMPDIR");
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].caption, QStringLiteral("错误代码:1"));
    EXPECT_EQ(prompter.shown()[0].text, QStringLiteral("浏览程序初始化失败,\r\n不能进行浏览操作。"));
    EXPECT_TRUE(ViewerEngineLoaded());
    EXPECT_TRUE(ViewerEngineWorkDir().isEmpty());
    // The load returned false but left the engine loaded, so it still has to be freed. With no
    // work folder to clear this succeeds and adds no second message.
    EXPECT_TRUE(FreeViewerEngine(&prompter));
    EXPECT_FALSE(ViewerEngineLoaded());
    EXPECT_EQ(prompter.shown().size(), 1);
}

TEST(ViewerEngineLoad, AShutDownThatCannotClearTheWorkFolderSaysSo)
{
    ScriptedPrompter prompter;
    // The engine folder does not exist, yet loading succeeds: the load does not depend on finding
    // anything there.
    ASSERT_TRUE(LoadViewerEngine(QStringLiteral("/nowhere/dll"), &prompter));
    const QString work = ViewerEngineWorkDir();
    // A file the owner cannot delete (immutable) keeps the folder from going.
    const QString stuck = WriteBytes(work, QStringLiteral("stuck.pdf"), "x");
    if (!RunTool(QStringLiteral("chattr"), {QStringLiteral("+i"), stuck}))
        return;
    EXPECT_FALSE(FreeViewerEngine(&prompter));
    // The flag has to come off before removeRecursively, which could not delete the file
    // otherwise. The check above is an EXPECT, so this clean-up runs even when it fails.
    RunTool(QStringLiteral("chattr"), {QStringLiteral("-i"), stuck});
    QDir(work).removeRecursively();
    EXPECT_FALSE(ViewerEngineLoaded());  // released and forgotten all the same
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(prompter.shown()[0].text, QStringLiteral("Viewer engine shutdown failure,\r\nYour system is unstable."));
    EXPECT_TRUE(FreeViewerEngine(&prompter));  // nothing loaded any more
}

TEST_F(ViewerFiles, EachFileOpensWithItsKindAndPageCount)
{
    struct Case {
        QString path;
        int kind;
        int pages;
        // Size of page 1 at full size, in pixels for pictures and TIFF pages and in points for PDF
        // pages: 400 pixels at 200 dpi are 2 inches, or 144 points.
        QSizeF extents;
    };
    const std::vector<Case> cases = {
        {G4Tiff(dir.path()), kViewerPaged, 1, {400, 300}},
        {FourPageTiff(dir.path()), kViewerPaged, 4, {400, 300}},
        {PicturePdf(dir.path(), 2), kViewerPaged, 2, {144, 108}},  // 400 × 300 pixels at 200 dpi
        {TextPdf(dir.path(), {QStringLiteral("档案")}, 3), kViewerPaged, 3, {612, 792}},
        {Picture(dir.path(), QStringLiteral("p.png"), 320, 200), kViewerPicture, 1, {320, 200}},
        {Picture(dir.path(), QStringLiteral("p.jpg")), kViewerPicture, 1, {400, 300}},
        {Picture(dir.path(), QStringLiteral("p.bmp")), kViewerPicture, 1, {400, 300}},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.path.isEmpty());
        auto doc = OpenViewerDocument(c.path, office());
        EXPECT_EQ(doc->kind(), c.kind) << c.path.toStdString();
        EXPECT_EQ(doc->pageCount(), c.pages) << c.path.toStdString();
        EXPECT_NEAR(doc->pageExtents(1).width(), c.extents.width(), 0.5) << c.path.toStdString();
        EXPECT_NEAR(doc->pageExtents(1).height(), c.extents.height(), 0.5) << c.path.toStdString();
        // Pages count from 1. Asking for the one after the last gives an empty size and does not
        // raise.
        EXPECT_TRUE(doc->pageExtents(c.pages + 1).isEmpty());
    }
}

TEST_F(ViewerFiles, DamagedAndUnknownFilesRaise)
{
    const QByteArray tiff = ReadBytes(G4Tiff(dir.path()));
    const QByteArray pdf = ReadBytes(TextPdf(dir.path(), {QStringLiteral("half")}, 2));
    // Were the sources empty, every damaged file made from them would be empty too, and the loop
    // would merely repeat the case of empty.pdf.
    ASSERT_GT(tiff.size(), 64);
    ASSERT_GT(pdf.size(), 64);
    QByteArray scrambled = tiff;
    // The first 8 bytes are the TIFF header and stay whole, so the file still looks like a TIFF;
    // the directory and the image data after it are overwritten. Byte 8, for example, becomes 0xA5
    // ^ 8 = 0xAD.
    for (int i = 8; i < scrambled.size(); ++i)
        scrambled[i] = char(0xA5 ^ i);
    const QString files[] = {
        WriteBytes(dir.path(), QStringLiteral("empty.pdf"), {}),
        WriteBytes(dir.path(), QStringLiteral("corrupt.tif"), scrambled),
        WriteBytes(dir.path(), QStringLiteral("short.tif"), tiff.left(tiff.size() / 2)),
        WriteBytes(dir.path(), QStringLiteral("half.pdf"), pdf.left(pdf.size() / 2)),
        WriteBytes(dir.path(), QStringLiteral("noise.xyz"), QByteArray(300, '\x13')),
        QDir(dir.path()).filePath(QStringLiteral("missing.pdf")),
    };
    for (const QString& f : files)
        EXPECT_THROW(OpenViewerDocument(f, office()), ViewerError) << f.toStdString();
}

TEST_F(ViewerFiles, PagesAreDrawnAtTheirZoomAndTurn)
{
    auto doc = OpenViewerDocument(G4Tiff(dir.path()), office());
    // The box (50, 40) – (149, 99) of a 400 × 300 page.
    const QImage whole = doc->render(1, 1.0, 0, QRect(0, 0, 400, 300));
    ASSERT_EQ(whole.size(), QSize(400, 300));
    EXPECT_TRUE(isDark(whole.pixel(60, 50)));
    EXPECT_FALSE(isDark(whole.pixel(200, 200)));
    // The zoom is a factor here, not a percentage, and the rectangle is in pixels of the zoomed
    // page. At 0.5 the box covers (25, 20) to about (74, 49), so (50, 35) is inside, while (100,
    // 100) is the page's (200, 200), outside it.
    const QImage half = doc->render(1, 0.5, 0, QRect(0, 0, 200, 150));
    ASSERT_EQ(half.size(), QSize(200, 150));
    EXPECT_TRUE(isDark(half.pixel(50, 35)));
    EXPECT_FALSE(isDark(half.pixel(100, 100)));
    // Turned a quarter clockwise the page is 300 wide; the box's top-left corner (50, 40)
    // goes to (300 - 40, 50), so the box lies left of it.
    const QImage turned = doc->render(1, 1.0, 90, QRect(0, 0, 300, 400));
    ASSERT_EQ(turned.size(), QSize(300, 400));
    // A page point (x, y) goes to (300 - y, x), so the box spans about x 201 to 260 and y 50 to
    // 149. The light point (50, 60) below comes from (60, 250), well under the box.
    EXPECT_TRUE(isDark(turned.pixel(250, 60)));
    EXPECT_FALSE(isDark(turned.pixel(50, 60)));
    // Only the part asked for is drawn.
    const QImage part = doc->render(1, 2.0, 0, QRect(100, 80, 50, 40));
    ASSERT_EQ(part.size(), QSize(50, 40));
    // At zoom 2 the box starts at (100, 80), just where the rectangle does. Pixel (10, 10) of the
    // part is (110, 90) of the zoomed page and (55, 45) of the page itself.
    EXPECT_TRUE(isDark(part.pixel(10, 10)));

    auto pdf = OpenViewerDocument(TextPdf(dir.path(), {QStringLiteral("档案管理")}), office());
    const QImage page = pdf->render(1, 1.0, 0, QRect(0, 0, 612, 792));
    EXPECT_EQ(page.size(), QSize(612, 792));
    EXPECT_EQ(pdf->render(1, 1.0, 0, QRect(0, 0, 100, 100)).size(), QSize(100, 100));
}

TEST_F(ViewerFiles, TheTextUnderARectangleOfAPdfPage)
{
    auto pdf = OpenViewerDocument(
        TextPdf(dir.path(), {QStringLiteral("第一行 alpha"), QStringLiteral("第二行 beta")}), office());
    // Line 0 stands at 100 points from the top, line 1 at 140.
    EXPECT_EQ(pdf->textIn(1, QRectF(60, 80, 300, 30)), QStringLiteral("第一行 alpha"));
    // The rectangle is in points from the top left of the page: 120 to 150 takes in the line at
    // 140 and leaves out the one at 100.
    EXPECT_EQ(pdf->textIn(1, QRectF(60, 120, 300, 30)), QStringLiteral("第二行 beta"));
    EXPECT_TRUE(pdf->textIn(1, QRectF(60, 400, 300, 30)).isEmpty());
    auto tiff = OpenViewerDocument(G4Tiff(dir.path()), office());
    // A scanned page carries no text; the answer is an empty string, not an error.
    EXPECT_TRUE(tiff->textIn(1, QRectF(0, 0, 400, 300)).isEmpty());
}

TEST_F(ViewerFiles, ASelectionOnATurnedPageCopiesTheTextUnderIt)
{
    const QString pdf = TextPdf(dir.path(), {QStringLiteral("第一行 alpha"), QStringLiteral("第二行 beta")});
    ViewerView view(QSize(800, 800));
    view.openFile(pdf, office());
    view.setZoom(100);
    // Turned a quarter clockwise, the Letter page (612 × 792) is 792 wide: the first line, 80 to
    // 110 points from the top of the unturned page, stands between x 682 and 712.
    view.setRotation(90);
    // x is 792 - 110 = 682 to 792 - 80 = 712, and the unturned x range 60 to 360 becomes the y
    // range. Selections are given in coordinates of the turned page, and copySelection has to turn
    // them back before it looks for text.
    view.setSelection(QRectF(682, 60, 30, 300));
    QString text;
    QImage picture;
    ASSERT_TRUE(view.copySelection(&text, &picture));
    EXPECT_EQ(text, QStringLiteral("第一行 alpha"));
    view.setRotation(270);  // now it stands at x 80 to 110, from the bottom up
    // At 270 degrees a point (x, y) goes to (y, 612 - x), so the x range 60 to 360 becomes y 252
    // to 552.
    view.setSelection(QRectF(80, 612 - 360, 30, 300));
    // Without this the text of the first copy could satisfy the second check.
    text.clear();
    ASSERT_TRUE(view.copySelection(&text, &picture));
    EXPECT_EQ(text, QStringLiteral("第一行 alpha"));
    // Nothing selected copies nothing.
    view.clearSelection();
    EXPECT_FALSE(view.copySelection(&text, &picture));
}

TEST_F(ViewerFiles, AnOfficeDocumentIsShownThroughItsPdfCopy)
{
    const QString odt = OfficeDocument(dir.path(), QStringLiteral("办公文档 office text"));
    ASSERT_FALSE(odt.isEmpty());
    auto doc = OpenViewerDocument(odt, office());
    EXPECT_EQ(doc->kind(), kViewerOffice);
    EXPECT_EQ(doc->pageCount(), 1);
    EXPECT_TRUE(doc->textIn(1, doc->pageExtents(1)).contains(QStringLiteral("办公文档")));
    // The copy lives in the work folder until the document is closed.
    auto pdfCopies = [&] { return QDir(dir.path()).entryList({QStringLiteral("office-*.pdf")}).size(); };
    // The lambda lists the folder anew at each call, so the counts before and after the reset can
    // differ.
    EXPECT_EQ(pdfCopies(), 1);
    // Destroying the document is what closes it and removes the copy; there is no separate call.
    doc.reset();
    EXPECT_EQ(pdfCopies(), 0);
    // A time limit too short for LibreOffice refuses the file and leaves no copy.
    EXPECT_THROW(OpenViewerDocument(odt, OfficeConversion{dir.path(), 1}), ViewerError);
    EXPECT_EQ(pdfCopies(), 0);
}

// The view of a 400 × 100 picture in a view 200 × 100 pixels large.
class ViewerViewTest : public ViewerFiles {
protected:
    // The folder is checked before the picture is written into it. The view is a member and exists
    // by then; openFile returns the page count, 1 for a picture.
    void SetUp() override
    {
        ViewerFiles::SetUp();
        wide = Picture(dir.path(), QStringLiteral("wide.png"), 400, 100);
        ASSERT_EQ(view.openFile(wide, office()), 1);
    }
    QString wide;
    // The width fits at 200 / 400 = 50 % and the height at 100 / 100 = 100 %, so a fit to the
    // wrong side shows in the zoom.
    ViewerView view{QSize(200, 100)};
};

TEST_F(ViewerViewTest, FittingAndZooming)
{
    // Fits 0 and 1 both end at 50, the ratio of the widths, and fit 2 at 100, that of the heights.
    // At 100 % the picture is wider than the view.
    view.fitTo(0);
    EXPECT_DOUBLE_EQ(view.zoom(), 50);
    view.fitTo(2);
    EXPECT_DOUBLE_EQ(view.zoom(), 100);
    view.fitTo(1);
    EXPECT_DOUBLE_EQ(view.zoom(), 50);
    // 33.3337 × 1000 is 33333.7; rounding would give 33334, so the value tells cutting from
    // rounding.
    view.setZoom(33.3337);
    EXPECT_EQ(view.scaleOption(2), 33333);  // the whole part of the zoom × 1000
    EXPECT_DOUBLE_EQ(view.zoom(), 33.333);
    // A zoom of nothing is refused, the view keeps one it can be scrolled in.
    view.setZoom(0);
    EXPECT_DOUBLE_EQ(view.zoom(), 33.333);
}

TEST_F(ViewerViewTest, ScrollingMovesByPixelsOverTheZoom)
{
    view.setZoom(200);
    view.setOrigin(QPointF(20, 10));
    // The origin is in page units and the scroll in pixels: 10 pixels at 200 % are 5 units, from
    // 20 to 25.
    view.scrollBy(10, 0);
    EXPECT_DOUBLE_EQ(view.origin().x(), 25);
    EXPECT_DOUBLE_EQ(view.origin().y(), 10);
    view.setZoom(50);
    // Read again after the zoom change, so the check holds whether or not that change moves the
    // origin. At 50 % the -10 and 4 pixels count double, -20 and 8 units.
    const QPointF before = view.origin();
    view.scrollBy(-10, 4);
    EXPECT_DOUBLE_EQ(view.origin().x(), before.x() - 20);
    EXPECT_DOUBLE_EQ(view.origin().y(), before.y() + 8);
}

TEST_F(ViewerViewTest, MouseModesSetTheirBitsAndOthersChangeNothing)
{
    struct Case {
        int mode;
        int bits;
    } cases[] = {{0, 128}, {1, 130}, {2, 129}, {4, 128}};
    for (const Case& c : cases) {
        // The option is reset each round so that no bits remain from the mode before. Starting
        // from 1 shows that bits already set are kept: mode 1 gives 1 | 130 = 131.
        view.setOption(0, 1);
        view.setMouseMode(c.mode);
        EXPECT_EQ(view.option(0), 1 | c.bits) << c.mode;
        EXPECT_EQ(view.mode(), c.mode);
    }
    view.setOption(0, 5);
    // setMode changes the mode alone, as the 5 still read below shows, whereas setMouseMode writes
    // the option bits as well.
    view.setMode(1);
    for (int other : {3, 5, -1}) {
        view.setMouseMode(other);
        EXPECT_EQ(view.option(0), 5);
        EXPECT_EQ(view.mode(), 1);
    }
}

TEST_F(ViewerViewTest, TheRedFrameFollowsTheSelectionInPixels)
{
    view.setZoom(200);
    view.setOrigin(QPointF(10, 5));
    // This rectangle has a negative width and height; the frame must still come out with its
    // smaller coordinates at the left and top.
    view.setSelection(QRectF(QPointF(30, 25), QPointF(20, 15)));  // drawn from right to left
    const SelectionFrame& f = view.frame();
    ASSERT_TRUE(f.visible);
    // (coordinate − position) × zoom ÷ 100: x 20 → 20, 30 → 40; y 15 → 20, 25 → 40.
    EXPECT_EQ(f.left, QRect(20, 20, 1, 20));
    EXPECT_EQ(f.right, QRect(40, 20, 1, 20));
    EXPECT_EQ(f.top, QRect(20, 20, 20, 1));
    EXPECT_EQ(f.bottom, QRect(20, 40, 20, 1));
    // A view change moves it with the page.
    view.scrollBy(10, 0);
    // 10 pixels at 200 % move the origin from 10 to 15, so the left side goes to (20 - 15) × 2 =
    // 10.
    EXPECT_EQ(view.frame().left.x(), 10);
    // "Selecting..." while a frame is shown clears the selection and hides the frame.
    view.notify(kNotifyStatusText, QStringLiteral("Selecting..."));
    EXPECT_FALSE(view.frame().visible);
    EXPECT_FALSE(view.hasSelection());
    // A selection dragged with the mouse in the select mode.
    view.setMouseMode(1);
    view.mousePress(QPoint(10, 10));
    view.mouseMove(QPoint(30, 40));
    // The release point decides the size, not the last move: the height is 70 - 10 = 60 pixels,
    // where the move to y 40 would have left 30.
    view.mouseRelease(QPoint(50, 70));
    EXPECT_TRUE(view.hasSelection());
    EXPECT_TRUE(view.frame().visible);
    EXPECT_EQ(view.frame().left, QRect(10, 10, 1, 60));
    // Turning to a page clears the selection.
    view.gotoPage(1);
    // The picture's only page was already shown, so the selection goes even when the page stays
    // the same.
    EXPECT_FALSE(view.hasSelection());
    EXPECT_FALSE(view.frame().visible);
}

TEST_F(ViewerViewTest, ZoomingToADraggedArea)
{
    view.setZoom(100);
    view.setOrigin(QPointF(0, 0));
    view.setMode(2);
    view.mousePress(QPoint(100, 20));
    view.mouseRelease(QPoint(150, 45));  // 50 × 25 pixels at 100 %
    // Both sides ask for the same factor, 200 / 50 = 4 and 100 / 25 = 4, and the corner of the
    // area becomes the origin. Press and release are enough; no move is needed between them.
    EXPECT_DOUBLE_EQ(view.zoom(), 400);
    EXPECT_DOUBLE_EQ(view.origin().x(), 100);
    EXPECT_DOUBLE_EQ(view.origin().y(), 20);
}

TEST_F(ViewerFiles, ASelectionInAnOfficeFileShowsNoFrame)
{
    const QString odt = OfficeDocument(dir.path(), QStringLiteral("frame"));
    ASSERT_FALSE(odt.isEmpty());
    ViewerView view(QSize(300, 300));
    view.openFile(odt, office());
    ASSERT_EQ(view.fileKind(), kViewerOffice);
    view.setSelection(QRectF(10, 10, 100, 100));
    EXPECT_TRUE(view.hasSelection());
    // The selection itself is kept and can still be asked for; only its frame is held back for
    // this kind of file.
    EXPECT_FALSE(view.frame().visible);
    // The same selection in a PDF file of kind 2 shows it.
    view.openFile(TextPdf(dir.path(), {QStringLiteral("x")}), office());
    // Set again after the new file is open, so the check does not rely on the old selection
    // outliving it.
    view.setSelection(QRectF(10, 10, 100, 100));
    EXPECT_TRUE(view.frame().visible);
}

TEST_F(ViewerFiles, TurningPagesAndTheShownPart)
{
    ViewerView view(QSize(200, 150));
    EXPECT_DOUBLE_EQ(view.zoom(), 100);
    EXPECT_EQ(view.openFile(FourPageTiff(dir.path()), office()), 4);
    EXPECT_EQ(view.currentPage(), 1);
    view.gotoPage(3);
    EXPECT_EQ(view.currentPage(), 3);
    view.gotoPage(9);  // out of range: stays
    EXPECT_EQ(view.currentPage(), 3);
    view.fitTo(0);
    EXPECT_DOUBLE_EQ(view.zoom(), 50);
    QPoint at;
    const QImage shown = view.renderShown(&at);
    // 400 × 300 at 50 % fills the 200 × 150 view exactly, so the picture is placed at (0, 0) with
    // no margin.
    EXPECT_EQ(shown.size(), QSize(200, 150));
    EXPECT_EQ(at, QPoint(0, 0));
    view.setRotation(90);
    EXPECT_EQ(view.pageExtents().size(), QSizeF(300, 400));
    view.setRotation(-90);
    // Negative turns are brought into the range from 0 up: -90 + 360 = 270.
    EXPECT_EQ(view.rotation(), 270);
}

TEST(ViewerPrintPages, TheRangeOfARun)
{
    // 0 to 0 means the whole document, and an end past the last page is cut to it, so 3 to 9 of 4
    // pages gives 3 and 4. A picture prints its one page whatever the range, and a document
    // without pages gives an empty list.
    struct Case {
        int kind, count, from, to;
        QList<int> pages;
    } cases[] = {
        {kViewerPaged, 4, 0, 0, {1, 2, 3, 4}},
        {kViewerPaged, 4, 2, 3, {2, 3}},
        {kViewerPaged, 4, 3, 9, {3, 4}},
        {kViewerOffice, 2, 0, 0, {1, 2}},
        {kViewerPicture, 1, 0, 0, {1}},
        {kViewerPicture, 1, 2, 5, {1}},
        {kViewerPaged, 0, 0, 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PagesToPrint(c.kind, c.count, c.from, c.to), c.pages) << c.kind << " " << c.from;
}

TEST(ViewerColours, WindowsColourValuesAndClipboardMasks)
{
    // A Windows colour value keeps red in its lowest byte and blue in the third, so the two change
    // places on the way to ARGB, and full alpha is added. The way back drops the alpha: 0xff123456
    // becomes 0x563412.
    EXPECT_EQ(ArgbOfColorRef(0x0000ff), 0xffff0000u);  // RGB(255, 0, 0)
    EXPECT_EQ(ArgbOfColorRef(16777215), 0xffffffffu);
    EXPECT_EQ(ColorRefOfArgb(0xff123456u), 0x563412u);
    struct Case {
        // Kinds outside 1 to 6 give 0, no format at all.
        int kind, mask;
    } cases[] = {{1, 15}, {2, 15}, {3, 304}, {4, 304}, {6, 304}, {5, 48}, {0, 0}, {7, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ClipboardFormatMask(c.kind), c.mask) << c.kind;
}
