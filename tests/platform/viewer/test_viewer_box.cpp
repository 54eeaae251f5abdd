// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer-engine box as its windows use it, offscreen: opening, fitting, the red frame of a
// dragged selection, copying to the clipboard, printing to a PDF printer; the colour and
// outside-viewer settings windows over their settings files.
#include "MediaFixtures.h"
#include "platform/ScriptedPrompter.h"
#include "platform/ViewerEngine.h"
#include "platform/viewer/ViewerSettings.h"
#include "platform/viewer/forms/TViewerBox.h"
#include "platform/viewer/forms/Tf_FileBrowser.h"
#include "platform/viewer/forms/Tf_setcolor.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace pelor;
using namespace pelor::test;

namespace {

class ViewerBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // without its folder.
        ASSERT_TRUE(dir.isValid());
        box.setPrompter(&prompter);
        box.resize(202, 102);  // a view of 200 × 100 pixels inside the one-pixel border
    }
    // Runs before the fixture's members are destroyed, so the engine is freed while the box still
    // exists.
    void TearDown() override { FreeViewerEngine(); }

    // Prints through a PDF printer; the choice given records whether a page range was offered.
    QString printTo(int from, int to, bool* offered = nullptr)
    {
        // The counter gives each print its own file, so a page count cannot come from an earlier
        // print.
        const QString out = QDir(dir.path()).filePath(QStringLiteral("printed-%1.pdf").arg(++prints));
        // The box keeps this callback after printTo returns, but from, to and offered are captured
        // by reference and end with the call. A test that calls Print directly sets its own choice
        // first. The path is captured by copy.
        box.setPrintChoice([&, out](QPrinter& printer, int, bool offerRange, int& f, int& t) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(out);
            if (offered)
                *offered = offerRange;
            f = from;
            t = to;
            return true;
        });
        box.Print();
        return out;
    }

    // Destruction runs in reverse: the box goes first, then the prompter it points to, then the
    // folder with its files.
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    TViewerBox box;
    int prints = 0;
};

// Gives null when the box has no child of that name, so callers assert before using it.
QWidget* edge(TViewerBox& box, const char* name) { return box.findChild<QWidget*>(QString::fromLatin1(name)); }

}  // namespace

TEST_F(ViewerBoxTest, BeforeTheFirstFileNothingHappens)
{
    // A zoom of 0 stands for no file. The calls that follow must neither create a view nor show a
    // message, Print included.
    EXPECT_DOUBLE_EQ(box.GetZoom(), 0);
    box.FitTo(0);
    box.ScrollBy(10, 10);
    box.SetMouseMode(1);
    box.GotoPage(2);
    box.Print();
    EXPECT_EQ(box.view(), nullptr);
    EXPECT_EQ(box.HasSelection(), 0);
    EXPECT_EQ(box.CopyToClipboard(), 0);
    EXPECT_EQ(box.FileKind(), 0);
    EXPECT_EQ(box.CurrentPage(), 0);
    EXPECT_EQ(box.GetOption(0), 0);
    EXPECT_TRUE(box.FileNameAv().isEmpty());
    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_TRUE(ViewerEngineLoaded());  // the box loads the engine when it is made
}

TEST_F(ViewerBoxTest, OpeningFittingAndScrollingAFile)
{
    const QString wide = Picture(dir.path(), QStringLiteral("wide.png"), 400, 100);
    // OpenFile returns the number of pages: 1 for a picture, 4 for the four-page TIFF further
    // down.
    EXPECT_EQ(box.OpenFile(wide), 1);
    EXPECT_EQ(box.FileNameAv(), wide);
    EXPECT_EQ(box.FileKind(), kViewerPicture);
    box.FitTo(0);
    // The view is 200 pixels wide and the picture 400, so fitting gives 200 / 400 = 50 percent.
    // FitTo(2) gives 100, where the picture's 100 pixels of height just fill the view.
    EXPECT_DOUBLE_EQ(box.GetZoom(), 50);
    box.FitTo(2);
    EXPECT_DOUBLE_EQ(box.GetZoom(), 100);
    // New bounds give the engine's view the new client area.
    box.resize(402, 102);
    // The box is now 402 wide, less one border pixel on each side: 400, the picture's own width,
    // hence 100 percent.
    box.FitTo(0);
    EXPECT_DOUBLE_EQ(box.GetZoom(), 100);
    EXPECT_EQ(box.view()->clientSize(), QSize(400, 100));
    box.SetZoom(200);
    const QPointF before = box.GetOrigin();
    box.ScrollBy(10, 0);
    // The origin counts in unzoomed picture units. At 200 percent a scroll of 10 screen pixels
    // moves it by 10 / 2 = 5.
    EXPECT_DOUBLE_EQ(box.GetOrigin().x(), before.x() + 5);
    // A file the engine cannot show raises; the box stays usable.
    const QString bad = WriteBytes(dir.path(), QStringLiteral("bad.tif"), "II*\0garbage");
    EXPECT_THROW(box.OpenFile(bad), ViewerError);
    EXPECT_EQ(box.OpenFile(FourPageTiff(dir.path())), 4);
    box.GotoPage(4);
    EXPECT_EQ(box.CurrentPage(), 4);
}

TEST_F(ViewerBoxTest, ADraggedSelectionOfAPdfPageGetsTheRedFrameAndItsTextReachesTheClipboard)
{
    const QString pdf = TextPdf(dir.path(), {QStringLiteral("识别结果 selected words"), QStringLiteral("其他")});
    box.resize(622, 802);
    ASSERT_EQ(box.OpenFile(pdf), 1);
    // At 100 percent with the origin at zero, a box pixel is a page point plus the one-pixel
    // border. The drag positions below rely on this.
    box.SetZoom(100);
    box.SetOrigin(QPointF(0, 0));
    box.SetMouseMode(1);
    QStringList statuses;
    QObject::connect(&box, &TViewerBox::statusText, [&](const QString& s) { statuses << s; });
    // Line 0 stands at 100 points from the top: drag around it (the view starts at pixel 1).
    QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(61, 81));
    QTest::mouseMove(&box, QPoint(200, 95));
    QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(401, 109));
    // Press, move and release together must give this message exactly once.
    EXPECT_EQ(statuses, QStringList{QStringLiteral("Selecting...")});
    ASSERT_EQ(box.HasSelection(), 1);
    QWidget* left = edge(box, "FrameLeft");
    QWidget* bottom = edge(box, "FrameBottom");
    ASSERT_TRUE(left && bottom);
    // The box is never shown, so isVisible would be false for its children. isVisibleTo asks
    // whether the edge would show if the box did.
    EXPECT_TRUE(left->isVisibleTo(&box));
    // The frame follows the drag from (61, 81) to (401, 109): the left edge is 109 - 81 = 28 high,
    // and the bottom edge is 401 - 61 = 340 wide.
    EXPECT_EQ(left->geometry(), QRect(61, 81, 1, 28));
    EXPECT_EQ(bottom->geometry(), QRect(61, 109, 340, 1));
    box.grab().save(QDir(dir.path()).filePath(QStringLiteral("box.png")));
    if (!qEnvironmentVariableIsEmpty("PELOR_SCREENSHOT_DIR"))
        box.grab().save(QDir(qEnvironmentVariable("PELOR_SCREENSHOT_DIR")).filePath(QStringLiteral("viewer-box.png")));

    // Emptied first, so the text found afterwards can come only from this copy.
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(box.CopyToClipboard(), 1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("识别结果 selected words"));

    // Where no text lies under the selection, the region goes as a picture.
    QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(301, 401));
    // A press and a release are enough; no move is needed between them. The region is 351 - 301 =
    // 50 by 431 - 401 = 30 pixels, and at 100 percent the copied image has that same size.
    QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(351, 431));
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(box.CopyToClipboard(), 1);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(50, 30));

    // Turning the page hides the frame again.
    box.GotoPage(1);
    // Page 1 is the page already shown, so the frame goes even when the page number does not
    // change.
    EXPECT_FALSE(left->isVisibleTo(&box));
}

TEST_F(ViewerBoxTest, PrintingPagesToAPdfPrinter)
{
    ASSERT_EQ(box.OpenFile(FourPageTiff(dir.path())), 4);
    bool offered = false;
    // A range of 0 to 0 prints the whole file. Both ends of a given range count, so 2 to 3 gives
    // two pages.
    EXPECT_EQ(PdfInfoPages(printTo(0, 0, &offered)), 4);
    EXPECT_TRUE(offered);
    EXPECT_EQ(PdfInfoPages(printTo(2, 3)), 2);

    ASSERT_EQ(box.OpenFile(TextPdf(dir.path(), {QStringLiteral("页")}, 4)), 4);
    EXPECT_EQ(PdfInfoPages(printTo(0, 0)), 4);

    ASSERT_EQ(box.OpenFile(Picture(dir.path(), QStringLiteral("one.jpg"))), 1);
    // Set to true beforehand, so the false expected below must have been written by the print
    // choice.
    offered = true;
    EXPECT_EQ(PdfInfoPages(printTo(0, 0, &offered)), 1);
    EXPECT_FALSE(offered);  // a single picture offers no page range
    EXPECT_TRUE(prompter.shown().isEmpty());

    // Cancelling the print dialog prints nothing.
    const QString none = QDir(dir.path()).filePath(QStringLiteral("none.pdf"));
    // The printer is fully set up here, so it is the returned false alone that keeps the file from
    // being written.
    box.setPrintChoice([&](QPrinter& printer, int, bool, int&, int&) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(none);
        return false;
    });
    box.Print();
    EXPECT_FALSE(QFile::exists(none));
}

TEST_F(ViewerBoxTest, APrinterThatCannotStartSaysSo)
{
    ASSERT_EQ(box.OpenFile(G4Tiff(dir.path())), 1);
    box.setPrintChoice([&](QPrinter& printer, int, bool, int&, int&) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The folder does not exist, so the PDF printer cannot open its output. The choice returns
        // true, which takes Print past the dialog to the start of the job, where it must report
        // one error.
        printer.setOutputFileName(QDir(dir.path()).filePath(QStringLiteral("no/such/folder/out.pdf")));
        return true;
    });
    box.Print();
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].text, QStringLiteral("建立对象出错"));
    EXPECT_EQ(prompter.shown()[0].caption, QStringLiteral("错误"));
}

TEST(ViewerSettingsFile, ColoursFallBackWhenMissingOrNotANumber)
{
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("viewer.ini"));
    ViewerSettings settings(file);
    EXPECT_EQ(settings.foreColor(), 0u);
    EXPECT_EQ(settings.backColor(), 16777215u);
    {
        // The inner block matters: QSettings writes its values to disk at the latest when it is
        // destroyed, and the checks after the block read the file. The same ViewerSettings object
        // must see values written from outside.
        QSettings raw(file, QSettings::IniFormat);
        raw.setValue(QStringLiteral("PELOR/FCOLOR"), QStringLiteral("红色"));
        // A number, but a negative one, which cannot be a colour; the default 16777215 (white) is
        // used as for text.
        raw.setValue(QStringLiteral("PELOR/BCOLOR"), QStringLiteral("-5"));
    }
    EXPECT_EQ(settings.foreColor(), 0u);
    EXPECT_EQ(settings.backColor(), 16777215u);
    // The red part is in the low byte, so 255 is pure red and 65280 (255 × 256) pure green.
    ASSERT_TRUE(settings.setColors(255, 65280));
    EXPECT_EQ(settings.foreColor(), 255u);
    EXPECT_EQ(settings.backColor(), 65280u);
    EXPECT_EQ(QSettings(file, QSettings::IniFormat).value(QStringLiteral("PELOR/FCOLOR")).toString(), QStringLiteral("255"));
}

TEST(ViewerSettingsWindows, TheColourDialogTakesTheChosenColours)
{
    Tf_setcolor dialog(0, 16777215);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("颜色设置"));
    // The choice speaks in alpha, red, green, blue order, while the dialog stores red in the low
    // byte. Blue therefore arrives as 0xff0000ff and is kept as 0xff0000, without the alpha.
    dialog.setColourChoice([](quint32 current) -> std::optional<quint32> {
        EXPECT_EQ(current, 0xff000000u);  // opened at the foreground colour
        return 0xff0000ffu;               // blue
    });
    dialog.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    EXPECT_EQ(dialog.foreColor(), 0xff0000u);  // RGB(0, 0, 255)
    EXPECT_EQ(dialog.backColor(), 16777215u);
    // An empty result means the choice was cancelled, and the background keeps its colour.
    dialog.setColourChoice([](quint32) { return std::nullopt; });
    dialog.findChild<QPushButton*>(QStringLiteral("Button2"))->click();
    EXPECT_EQ(dialog.backColor(), 16777215u);
}

TEST(ViewerSettingsWindows, TheOutsideViewerListAndTheDrawingFontFolder)
{
    QTemporaryDir dir;
    ViewerSettings settings(QDir(dir.path()).filePath(QStringLiteral("viewer.ini")));
    const QString engine = QDir(dir.path()).filePath(QStringLiteral("dll"));
    // Stored before the dialog is built, since its grid must open with this suffix.
    ASSERT_TRUE(settings.setBrowserSuffixes({QStringLiteral("dwg")}));
    ASSERT_TRUE(WriteDrawingFontFolder(engine, QString(250, QLatin1Char('f'))));
    EXPECT_EQ(ReadDrawingFontFolder(engine).size(), 200);  // at most 200 characters are read

    Tf_FileBrowser dialog(settings, engine);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("文件浏览器设置"));
    auto* grid = dialog.findChild<QTableWidget*>(QStringLiteral("StringGrid1"));
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("文件格式(后缀)"));
    EXPECT_EQ(dialog.rows(), QStringList{QStringLiteral("dwg")});
    // Deleting the only row leaves one empty row.
    grid->setCurrentCell(0, 0);
    dialog.findChild<QPushButton*>(QStringLiteral("btnDelete"))->click();
    EXPECT_EQ(dialog.rows(), QStringList{QString()});
    // Added rows: a suffix with blanks around it, one of blanks only, another suffix.
    auto add = [&](const QString& text) {
        // The button makes the new row the current one, and the next line relies on that to find
        // the cell to fill.
        dialog.findChild<QPushButton*>(QStringLiteral("btnAdd"))->click();
        grid->item(grid->currentRow(), 0)->setText(text);
    };
    add(QStringLiteral("  dxf "));
    add(QStringLiteral("   "));
    add(QStringLiteral("mp4"));
    // The empty row left by the deletion counts too: 1 + 3 = 4.
    EXPECT_EQ(grid->rowCount(), 4);
    // Deleting a row in the middle moves the later ones up.
    grid->setCurrentCell(2, 0);
    // Row 2, counted from zero, is the one of blanks only. Its neighbours must stay as typed:
    // rows() returns the grid's text with blanks around dxf still there.
    dialog.findChild<QPushButton*>(QStringLiteral("btnDelete"))->click();
    EXPECT_EQ(dialog.rows(), (QStringList{QString(), QStringLiteral("  dxf "), QStringLiteral("mp4")}));
    dialog.findChild<QLineEdit*>(QStringLiteral("edtFontPath"))->setText(QStringLiteral("/usr/share/fonts/cad"));
    dialog.grab().save(QDir(dir.path()).filePath(QStringLiteral("browser.png")));
    if (!qEnvironmentVariableIsEmpty("PELOR_SCREENSHOT_DIR"))
        dialog.grab().save(QDir(qEnvironmentVariable("PELOR_SCREENSHOT_DIR")).filePath(QStringLiteral("file-browser.png")));
    // Only OK tidies the list: the empty first row is dropped and "  dxf " is stored as dxf. The
    // same click replaces the long font folder written earlier.
    dialog.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    EXPECT_EQ(settings.browserSuffixes(), (QStringList{QStringLiteral("dxf"), QStringLiteral("mp4")}));
    EXPECT_EQ(ReadDrawingFontFolder(engine), QStringLiteral("/usr/share/fonts/cad"));

    // 取消 writes nothing.
    Tf_FileBrowser again(settings, engine);
    again.show();
    // Whatever this does to the grid, the stored list must still hold its two suffixes after the
    // cancel.
    again.findChild<QPushButton*>(QStringLiteral("btnDelete"))->click();
    again.findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    EXPECT_EQ(settings.browserSuffixes().size(), 2);
}
