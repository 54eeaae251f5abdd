// SPDX-License-Identifier: GPL-3.0-or-later
// The image-attach workbench offscreen, opened from the module registry as the record editor
// opens it: pages in the cells, selection and commands, attaching on closing and the three
// answers of the closing question, scanning through SANE's test backend, recognition into the
// grid's field through the OCR peer, and the dialogs (configuration, import, export, move,
// threshold, stitching) with their keys.
#include "OcrPeer.h"
#include "attach_fixture.h"
#include "controls/grid/ArchiveGrid.h"
#include "support/SaneQuickExit.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "efiles/forms/EfilesModules.h"
#include "efiles/forms/ScanDialogs.h"
#include "efiles/forms/TfrmMerge.h"
#include "efiles/forms/TfrmScaner.h"
#include "efiles/forms/TfrmScanner_import.h"
#include "efiles/forms/Tfrm_scanner_Binary.h"
#include "platform/FileChoice.h"
#include "platform/imaging/ImageProc.h"
#include "platform/imaging/forms/TImgEdit.h"
#include "platform/scan/Scanner.h"
#include "scan_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QInputDialog>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>

using namespace pelor;
using namespace pelor::test;

namespace {

// Drives the workbench and its dialogs through their own actions, key presses and mouse events,
// then checks the page list, the TIFF files on disk and the database rows. A modal dialog blocks
// the call that opens it, so the code that answers it is queued beforehand, with whenWindow() or a
// zero timer, and runs inside the dialog's event loop. ScanWindowDb supplies record 7, four input
// pages of different widths and the module registry; ScanDialogs works on files in a temporary
// folder alone. The host below merely fills the parameter the registry asks for.
class HostStub : public ModuleHost {
public:
    QObject* CurrentModule() const override { return nullptr; }
    void FreeCurrentModule() override {}
    bool DockModule(QObject*, QObject*, const ModuleDockOptions&) override { return false; }
    void CloseModule(QObject*) override {}
    QObject* WindowObject() override { return nullptr; }
};

// Acts on the modal window of that object name once it is the active one.
void whenWindow(const QString& name, std::function<void(QWidget*)> act)
{
    QTimer::singleShot(10, [name, act] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w->objectName() != name) {
            whenWindow(name, act);
            return;
        }
        act(w);
    });
}

// Writes nothing unless PELOR_SCREENSHOTS names a folder, so ordinary runs leave no pictures
// behind.
void screenshot(QWidget* w, const char* name)
{
    const QString dir = qEnvironmentVariable("PELOR_SCREENSHOTS");
    if (!dir.isEmpty())
        w->grab().save(QDir(dir).filePath(QLatin1String(name)));
}

// sendEvent delivers at once, so the effect of the key can be checked on the next line. It
// bypasses focus: the widget passed in receives the key.
void key(QWidget* w, int k)
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

void mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button)
{
    // The buttons still held are a separate argument: on release Qt expects the released button to
    // be missing from it, while press and move report it as down.
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

class ScanWindowDb : public AttachDb {
protected:
    void SetUp() override
    {
        AttachDb::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it has
        // to be tested here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        setEncryption(0);
        record(7, "案卷");
        ASSERT_TRUE(QDir().mkpath(programPath("in")));
        for (int i = 0; i < 4; ++i) {
            const QString f = programPath(QString("in/p%1.tif").arg(i));
            // Widths are 400, 440, 480 and 520 at a common height of 560, so a page can be
            // recognised by its size, for instance after stitching.
            ASSERT_TRUE(MakePage(f, 400 + 40 * i, 560));
            inputs << f;
        }
        // registry.Call() finds the workbench by name, which works only after this registration.
        RegisterEfilesModules(registry);
    }
    // The SANE configuration of this test (test backend, or none).
    void configureSane(const QByteArray& dll, const QByteArray& testConf = {})
    {
        const QString dir = programPath("sane");
        ASSERT_TRUE(QDir().mkpath(dir));
        writeFile(dir + "/dll.conf", dll);
        writeFile(dir + "/test.conf", "number_of_devices 1\nmode Gray\ndepth 8\nresolution 50\n" + testConf);
        qputenv("SANE_CONFIG_DIR", dir.toLocal8Bit());
    }
    void TearDown() override
    {
        // The environment belongs to the whole process, so the variable would otherwise lead the
        // next test to this one's folder.
        qunsetenv("SANE_CONFIG_DIR");
        AttachDb::TearDown();
    }
    QAction* act(TfrmScaner& w, const char* name)
    {
        QAction* a = w.action(QLatin1String(name));
        // ASSERT needs a function returning void, so a wrong action name is reported here with
        // EXPECT and the pointer is returned all the same.
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    QStringList inputs;
    ModuleRegistry registry;
    HostStub host;
};

TEST_P(ScanWindowDb, OpensFromTheRegistryShowsFourPagesAndAttachesThemOnClosing)
{
    addConfig(sqliteStore("库", programPath("store.db")));
    QString folder;
    bool checked = false;
    // registry.Call() further down returns once the workbench is closed, so the whole session is
    // queued here first. The local variables carry what was seen out to the checks after the call.
    whenWindow("TfrmScaner", [&](QWidget* top) {
        auto& w = *qobject_cast<TfrmScaner*>(top);
        EXPECT_EQ(w.windowTitle(), "图像挂接");
        EXPECT_EQ(act(w, "actRotateLeft")->text(), "逆时针选装90度(&L)");
        EXPECT_EQ(act(w, "actRotateLeft")->toolTip(), "逆时针旋转90度");
        EXPECT_EQ(act(w, "actDelete")->toolTip(), "删除选中图像");
        EXPECT_EQ(act(w, "actScan")->toolTip(), "开始扫描");
        EXPECT_TRUE(act(w, "actShowFour")->isChecked());
        EXPECT_FALSE(act(w, "actZoomIn")->isEnabled()) << "no page yet";
        EXPECT_FALSE(act(w, "actUndo")->isEnabled());
        // Kept as a copy, because the workbench is gone when the folder's removal is checked.
        folder = w.logic().workFolder();

        ASSERT_EQ(w.logic().importFiles(inputs, 0, ScanRotation::None), 4);
        QApplication::processEvents();
        EXPECT_TRUE(act(w, "actZoomIn")->isEnabled());
        // Four pages fill the four cells of this view, so there is nothing to page on to.
        EXPECT_FALSE(act(w, "actNextImages")->isEnabled());
        EXPECT_FALSE(act(w, "actDelete")->isEnabled()) << "no cell selected";
        EXPECT_EQ(w.cellLabel(3)->text(), "3");
        EXPECT_FALSE(w.cell(3)->document().isEmpty());
        EXPECT_FALSE(w.cell(5)->isVisible());

        // A press on cell 2 selects it; in select mode a drag draws the rectangle.
        act(w, "actSelect")->trigger();
        // Mouse events of a scroll area arrive at its viewport; sent to the cell itself they would
        // miss the handling under test.
        QWidget* view = w.cell(2)->viewport();
        mouse(view, QEvent::MouseButtonPress, {20, 20}, Qt::LeftButton);
        mouse(view, QEvent::MouseMove, {120, 90}, Qt::LeftButton);
        mouse(view, QEvent::MouseButtonRelease, {120, 90}, Qt::LeftButton);
        EXPECT_EQ(w.logic().selectedCell(), 2);
        EXPECT_EQ(w.cellLabel(2)->palette().color(QPalette::Window), QColor(128, 128, 255));
        EXPECT_EQ(w.cellLabel(1)->palette().color(QPalette::Window), QColor(0, 0, 128));
        EXPECT_TRUE(act(w, "actDelete")->isEnabled());
        EXPECT_TRUE(w.cell(2)->HasSelection());
        EXPECT_TRUE(act(w, "actClearRect")->isEnabled());
        EXPECT_TRUE(act(w, "actContrast")->isEnabled()) << "a grey page can be thresholded";
        screenshot(&w, "scan-workbench.png");

        // 放大 steps the selected cell only.
        const double other = w.cell(1)->Zoom();
        // With a cell selected both commands apply to it alone: cell 2 goes to full size and one
        // step up to 150, while cell 1 keeps the zoom read before.
        act(w, "actFullSize")->trigger();
        act(w, "actZoomIn")->trigger();
        EXPECT_EQ(w.cell(2)->Zoom(), 150);
        EXPECT_EQ(w.cell(1)->Zoom(), other);

        act(w, "actDelete")->trigger();
        EXPECT_EQ(w.pages().size(), 3);
        EXPECT_TRUE(act(w, "actUndo")->isEnabled());
        EXPECT_EQ(act(w, "actUndo")->text(), "撤销(&U)");
        // The undo also matters for the end of the test: all four pages have to be back for four
        // rows to be attached.
        act(w, "actUndo")->trigger();
        EXPECT_EQ(w.pages().size(), 4);
        EXPECT_TRUE(act(w, "actRedo")->isEnabled());

        // Leaving with pages in the workbench opens this dialog from within trigger(), so its
        // answer is queued before the action.
        whenWindow("Tfrm_scaner_PZM", [&](QWidget* d) {
            EXPECT_EQ(d->windowTitle(), "挂接配置名");
            EXPECT_EQ(d->findChild<QComboBox*>("cbPZM")->currentText(), "库");
            checked = true;
            key(d, Qt::Key_Return);
        });
        act(w, "退出")->trigger();
    });
    // The argument carries the table number and the record: 3 for D_FILE3 and 7 for its DID.
    ASSERT_TRUE(registry.Call("TfrmScaner", s(), host, "3,7"));
    EXPECT_TRUE(checked);
    EXPECT_EQ(count("E_FILE3", "PID=7"), 4);
    EXPECT_EQ(text("SELECT ATTACHED FROM D_FILE3 WHERE DID=7"), "1");
    EXPECT_FALSE(folder.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder)) << "the work folder goes with the workbench";
    EXPECT_TRUE(prompter.texts().contains("挂接成功.")) << qPrintable(prompter.texts().join('|'));
}

TEST_P(ScanWindowDb, ClosingAnswersCancelKeepsNoLoses)
{
    addConfig(sqliteStore("库", programPath("store.db")));
    // One answer per closing attempt, used in order: the first keeps the window, the second lets
    // it go without attaching.
    prompter.queueChoices({BoxAnswer::Cancel, BoxAnswer::No});
    int dialogs = 0;
    bool stayed = false;
    whenWindow("TfrmScaner", [&](QWidget* top) {
        auto& w = *qobject_cast<TfrmScaner*>(top);
        ASSERT_EQ(w.logic().importFiles(inputs.mid(0, 1), 0, ScanRotation::None), 1);
        // Escape in the configuration dialog attaches nothing, and the closing question follows.
        // Two attempts therefore give two dialogs and two questions.
        auto reject = [&](QWidget* d) {
            ++dialogs;
            key(d, Qt::Key_Escape);
        };
        whenWindow("Tfrm_scaner_PZM", reject);
        w.close();
        stayed = w.isVisible();
        // The first handler was used up by the first close(), so the second needs its own.
        whenWindow("Tfrm_scaner_PZM", reject);
        w.close();
    });
    // False means that nothing was attached, which the unchanged record and the empty file list
    // confirm.
    EXPECT_FALSE(ShowScanWorkbench(s(), {"3", "7", nullptr}, nullptr));
    EXPECT_TRUE(stayed) << "取消 keeps the workbench open";
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(prompter.texts().count("未进行挂接就退出程序图像数据将丢失，是否挂接?"), 2);
    EXPECT_EQ(count("E_FILE3", "PID=7"), 0);
    EXPECT_EQ(text("SELECT ATTACHED FROM D_FILE3 WHERE DID=7"), "0");
}

TEST_P(ScanWindowDb, TheConfigurationDialogPreselectsTheLastDefault)
{
    for (const char* name : {"甲", "乙", "丙"})
        addConfig(sqliteStore(name, programPath(QString("%1.db").arg(name))));
    // Clears whatever defaults the added configurations brought along, so the first check starts
    // with none set.
    run("UPDATE S_FWQPZ SET ISDEFAULT=0");
    {
        Tfrm_scaner_PZM d(s());
        EXPECT_EQ(d.name(), "甲") << "without a default the first";
        EXPECT_EQ(d.box()->count(), 3);
    }
    // Two rows are marked as default; the later one, 乙, wins. The dialog reads the table when it
    // is built, hence a new one after each change.
    run("UPDATE S_FWQPZ SET ISDEFAULT=1 WHERE PZNAME IN ('甲', '乙')");
    Tfrm_scaner_PZM d(s());
    EXPECT_EQ(d.name(), "乙");
    // With no configuration left the dialog still opens and its name is empty, a case its callers
    // have to expect.
    run("DELETE FROM S_FWQPZ");
    Tfrm_scaner_PZM empty(s());
    EXPECT_EQ(empty.name(), "");
}

TEST_P(ScanWindowDb, ScanningTakesTheTestDevicesPagesRotatedAndProcessed)
{
    configureSane("test\n");
    TfrmScaner w(s(), nullptr);
    w.show();
    // The settings dialog stores its choices in logic(), where the scans after it find them.
    whenWindow("TfrmScaner_Setup", [&](QWidget* d) {
        d->findChild<QRadioButton*>("rbRight")->setChecked(true);
        d->findChild<QCheckBox*>("cbBorder")->setChecked(true);
        key(d, Qt::Key_Return);
    });
    w.scanSetup();
    EXPECT_EQ(w.logic().rotateAfterScan, ScanRotation::Right);
    EXPECT_EQ(w.logic().processMask, kProcBorder);
    int settingsShown = 0;
    // While this function is set it takes the place of the options dialog, so no modal window
    // waits for an answer during the scan. It returns true to let the scan go on, and the counter
    // shows that it was asked once.
    w.scannerSettings = [&](Scanner&) { return ++settingsShown > 0; };
    w.scan();
    EXPECT_EQ(settingsShown, 1);
    ASSERT_EQ(w.pages().size(), 1);
    EXPECT_EQ(QFileInfo(w.pages()[0]).fileName(), "0.tif");
    const QSize size = PageSize(w.pages()[0]);
    EXPECT_GT(size.width(), size.height()) << "the portrait frame was turned";
    // Scanned files are held in this list only until they become pages; leftovers would turn up
    // again with the next scan.
    EXPECT_TRUE(w.logic().scannedFiles().isEmpty());
    // The test picture is solid black: border removal empties it.
    ImageDocument doc;
    ASSERT_TRUE(doc.load(w.pages()[0]));
    // Border removal takes dark areas at the edge for border, and here the dark area is the whole
    // page, so even the centre ends up white.
    EXPECT_EQ(qGray(doc.image().pixel(size.width() / 2, size.height() / 2)), 255);

    // 多页扫描 dysm "1": the feeder's ten frames are one page entry.
    ASSERT_TRUE(WriteIniValue(programPath("设置.ini"), "多页扫描", "dysm", 1, "1", 0, false));
    // Turns border removal off for the scans that follow; the rotation stays set.
    w.logic().processMask = 0;
    // The result of setOption is passed on as the answer, so a device without this source shows up
    // as a missing page.
    w.scannerSettings = [](Scanner& device) { return device.setOption("source", "Automatic Document Feeder"); };
    w.scan();
    ASSERT_EQ(w.pages().size(), 2);
    TiffReader tif;
    ASSERT_TRUE(tif.open(w.pages()[1]));
    // The frames of the feeder have to end up in one file; counting page entries alone would not
    // show whether all ten arrived.
    EXPECT_EQ(tif.pageCount(), 10);
    EXPECT_EQ(QFileInfo(w.pages()[1]).fileName(), "1.tif");

    // After 清空文件 the next scan is 0.tif again.
    ASSERT_TRUE(WriteIniValue(programPath("设置.ini"), "多页扫描", "dysm", 1, "0", 0, false));
    // Back to the flatbed, which gives a single frame, so the one page expected below does not
    // depend on the multi-page setting.
    w.scannerSettings = [](Scanner& device) { return device.setOption("source", "Flatbed"); };
    w.action("actClear")->trigger();
    w.scan();
    ASSERT_EQ(w.pages().size(), 1);
    EXPECT_EQ(QFileInfo(w.pages()[0]).fileName(), "0.tif");
    w.logic().attachRequested = true;  // closes without asking
    w.close();
}

TEST_P(ScanWindowDb, TheOptionsDialogIsBuiltFromTheDevicesOptions)
{
    // The second argument raises the number of devices to two, which the chooser at the end of the
    // test relies on.
    configureSane("test\n", "number_of_devices 2\n");
    TfrmScaner w(s(), nullptr);
    w.show();
    bool shown = false;
    whenWindow("ScanOptionsDialog", [&](QWidget* d) {
        // The input fields carry the SANE option names as object names, which is how the test
        // finds them. No scannerSettings function is set here, so scan() opens the real dialog.
        auto* resolution = d->findChild<QDoubleSpinBox*>("resolution");
        auto* source = d->findChild<QComboBox*>("source");
        ASSERT_NE(resolution, nullptr);
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->currentText(), "Flatbed");
        resolution->setValue(75);
        shown = true;
        d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    w.scan();
    EXPECT_TRUE(shown);
    ASSERT_EQ(w.pages().size(), 1);
    ImageDocument doc;
    ASSERT_TRUE(doc.load(w.pages()[0]));
    // The value typed into the dialog has to reach the device and then the file. The tolerance
    // allows for rounding in the stored resolution.
    EXPECT_NEAR(doc.xResolution(), 75, 0.5);

    // 取消 in the options dialog scans nothing.
    whenWindow("ScanOptionsDialog", [](QWidget* d) { key(d, Qt::Key_Escape); });
    w.scan();
    EXPECT_EQ(w.pages().size(), 1);

    // 选择扫描仪 in the settings dialog offers both devices.
    QStringList offered;
    whenWindow("TfrmScaner_Setup", [&](QWidget* d) {
        // The chooser opens on top of the settings dialog and blocks the click that opens it, so
        // its handler is queued inside the outer one, before the click.
        whenWindow("ChooseScanner", [&](QWidget* c) {
            auto* choice = qobject_cast<QInputDialog*>(c);
            offered = choice->comboBoxItems();
            choice->setTextValue("test:1");
            choice->accept();
            // The settings dialog can be closed only after the chooser has ended, so Escape waits
            // for the next turn of the event loop. With d as context the timer is dropped if the
            // dialog is destroyed first.
            QTimer::singleShot(0, d, [d] { key(d, Qt::Key_Escape); });
        });
        d->findChild<QPushButton*>("btnChoose")->click();
    });
    w.scanSetup();
    EXPECT_EQ(offered, (QStringList{"test:0", "test:1"}));
    w.logic().attachRequested = true;
    w.close();
}

TEST_P(ScanWindowDb, DragMagnifierAndPageProperties)
{
    TfrmScaner w(s(), nullptr);
    w.show();
    ASSERT_EQ(w.logic().importFiles(inputs.mid(0, 2), 0, ScanRotation::None), 2);
    QApplication::processEvents();
    // 拖拉: dragging scrolls the cell by the mouse distance.
    w.action("actFullSize")->trigger();  // no selection: every shown cell
    TImgEdit* cell = w.cell(1);
    QWidget* view = cell->viewport();
    // Starting from a known position makes the distance exact: the mouse goes up from 100 to 60,
    // so the page scrolls from 0 to 40.
    cell->setScrollPosition({0, 0});
    mouse(view, QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton);
    mouse(view, QEvent::MouseMove, {80, 60}, Qt::LeftButton);
    mouse(view, QEvent::MouseButtonRelease, {80, 60}, Qt::LeftButton);
    EXPECT_EQ(cell->ScrollPosition().y(), 40);
    // The press that begins a drag also selects the cell. The properties command further down
    // works on this selection.
    EXPECT_EQ(w.logic().selectedCell(), 1);

    // 放大镜: the magnifier shows the page at five times the cell's zoom while the button is down.
    w.action("actZoom")->trigger();
    auto* magnifier = w.findChild<QWidget*>("pnlMagnifier");
    mouse(view, QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton);
    EXPECT_TRUE(magnifier->isVisible());
    // The factor applies to the cell's current zoom, so the magnifier grows and shrinks with it.
    EXPECT_EQ(w.findChild<TImgEdit*>("ImgMagnifier")->Zoom(), cell->Zoom() * 5);
    EXPECT_EQ(magnifier->height(), cell->height() / 2);
    mouse(view, QEvent::MouseButtonRelease, {50, 50}, Qt::LeftButton);
    EXPECT_FALSE(magnifier->isVisible());

    // 属性: the page type changed there is saved; 撤销 brings the grey page back.
    whenWindow("PageProperties", [](QWidget* d) {
        auto* type = d->findChild<QComboBox*>("cbPageType");
        // The entry is looked up by its stored value, so the order of the list may change without
        // breaking the test.
        type->setCurrentIndex(type->findData(kPageBlackWhite));
        qobject_cast<QDialog*>(d)->accept();
    });
    w.action("actShowAttriBute")->trigger();
    ImageDocument doc;
    // Loads the page from disk again, so the check covers the saved file and not just the picture
    // in the cell.
    ASSERT_TRUE(doc.load(w.pages()[0]));
    EXPECT_EQ(doc.pageType(), kPageBlackWhite);
    EXPECT_EQ(w.logic().undoKind(), ScanUndoKind::Processed);
    w.action("actUndo")->trigger();
    ASSERT_TRUE(doc.load(w.pages()[0]));
    EXPECT_EQ(doc.pageType(), kPageGray8);

    w.logic().clearSelection();
    // Drops the earlier messages, so the one found below must come from the call without a
    // selection.
    prompter.clear();
    w.showAttributes();
    EXPECT_TRUE(prompter.hasShown("请先选择图像"));
    w.logic().attachRequested = true;
    w.close();
}

TEST_P(ScanWindowDb, WithoutAScannerTheUserIsTold)
{
    // An empty dll.conf loads no backend, so there is no device to open on any machine, whatever
    // scanner is attached to it.
    configureSane("");
    TfrmScaner w(s(), nullptr);
    w.scannerSettings = [](Scanner&) { return true; };
    w.scan();
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].text, "无法连接扫描仪，请检查扫描仪状态");
    EXPECT_EQ(prompter.shown()[0].caption, "扫描仪错误");
    EXPECT_TRUE(w.pages().isEmpty());
}

TEST_P(ScanWindowDb, AJammedScanLeavesThePageListAsItWas)
{
    // The test backend opens normally and reports a paper jam while reading, so the failure comes
    // after the scan has begun.
    configureSane("test\n", "read-status-code \"SANE_STATUS_JAMMED\"\n");
    TfrmScaner w(s(), nullptr);
    ASSERT_EQ(w.logic().importFiles(inputs.mid(0, 2), 0, ScanRotation::None), 2);
    const QStringList before = w.pages();
    w.scannerSettings = [](Scanner&) { return true; };
    w.scan();
    // No partial page may remain: the two imported pages are still there, in their order.
    EXPECT_EQ(w.pages(), before);
    // The window must accept input again after the failure, not just after a good scan.
    EXPECT_TRUE(w.isEnabled());
}

TEST_P(ScanWindowDb, RecognitionWritesThePeersTextIntoTheField)
{
    SchemaBuilder builder(s());
    ASSERT_TRUE(DefineTable(builder, "S_PATHCONFIG"));
    // The peer answers with blanks and a line break in the text, which have to be gone before it
    // reaches the field: "第 一 行", CRLF, "二 行" becomes "第一行二行".
    OcrPeer peer(OcrPeer::Script::Answer, QByteArray("第 一 行\r\n二 行"));
    run("INSERT INTO S_PATHCONFIG(DID,PATHNAME,PATHVALUE) VALUES(1,'OCRSERVERIP','127.0.0.1')");
    // The peer's port is known only at run time, so the workbench is pointed to it through the
    // configuration table, created just before.
    run("INSERT INTO S_PATHCONFIG(DID,PATHNAME,PATHVALUE) VALUES(2,'OCRSERVERPORT',?)", {QString::number(peer.port())});
    Session gs = s();
    ArchiveGrid grid(gs);
    grid.SetCon(&db());
    grid.Auser = "ROOT";
    ASSERT_TRUE(grid.SetTbname("D_FILE3"));
    ASSERT_TRUE(grid.LoadData());
    // The recognised text goes into the grid's current row, so the test first makes sure that this
    // is record 7.
    ASSERT_EQ(grid.Adq().value("DID").toInt(), 7);

    TfrmScaner w(s(), &grid);
    w.show();
    QApplication::processEvents();
    QStringList entries;
    for (QAction* a : w.findChild<QMenu*>("mnuRecognize")->actions())
        entries << a->text();
    EXPECT_EQ(entries, (QStringList{"题名", "年度", "编号"})) << "one entry per visible column";
    ASSERT_EQ(w.logic().importFiles(inputs.mid(0, 1), 0, ScanRotation::None), 1);
    // Recognition works on the selected page; without this press there would be none.
    w.pressCell(1, Qt::LeftButton, {5, 5});
    QString memo;
    whenWindow("FrmRegResult", [&](QWidget* d) {
        memo = d->findChild<QPlainTextEdit*>("Memo1")->toPlainText();
        d->findChild<QPushButton*>("btnOk")->click();
    });
    // The menu follows the visible columns, so its first entry is 题名, which is the TITLE field
    // read back below.
    w.findChild<QMenu*>("mnuRecognize")->actions().value(0)->trigger();
    EXPECT_EQ(memo, "第一行二行");
    EXPECT_EQ(peer.connections(), 1);
    EXPECT_EQ(text("SELECT TITLE FROM D_FILE3 WHERE DID=7"), "第一行二行");

    whenWindow("FrmRegResult", [&](QWidget* d) { d->findChild<QPushButton*>("btnOk")->click(); });
    // A field the table does not have is noticed after the result dialog was confirmed, so that
    // dialog needs its handler here as well.
    w.recognizeToField("NOSUCH");
    EXPECT_EQ(prompter.texts().last(), "识别结果与字段不匹配");
    w.logic().attachRequested = true;
    w.close();
}

TEST_P(ScanWindowDb, StitchingAndMovingThroughTheWorkbench)
{
    TfrmScaner w(s(), nullptr);
    w.show();
    ASSERT_EQ(w.logic().importFiles(inputs.mid(0, 3), 0, ScanRotation::None), 3);
    const QStringList before = w.pages();
    // 拼接 without a selected cell unchecks itself.
    w.action("actMerge")->setChecked(true);
    EXPECT_FALSE(w.action("actMerge")->isChecked());

    w.pressCell(1, Qt::LeftButton, {5, 5});
    // Stitching takes two steps: checking the action remembers the selected page, and the next
    // cell pressed supplies the second one. In between, clearing and deleting are disabled, since
    // they could remove the remembered page.
    w.action("actMerge")->setChecked(true);
    ASSERT_TRUE(w.action("actMerge")->isChecked());
    EXPECT_FALSE(w.action("actClear")->isEnabled());
    EXPECT_FALSE(w.action("actDelete")->isEnabled());
    // Abandoned: the dialog closes without stitching and both pages stay.
    whenWindow("TfrmMerge", [](QWidget* d) { d->close(); });
    w.pressCell(2, Qt::LeftButton, {5, 5});
    EXPECT_EQ(w.pages(), before);
    EXPECT_FALSE(w.action("actMerge")->isChecked());
    EXPECT_TRUE(w.action("actClear")->isEnabled());

    w.pressCell(1, Qt::LeftButton, {5, 5});
    w.action("actMerge")->setChecked(true);
    whenWindow("TfrmMerge", [](QWidget* d) {
        auto* merge = qobject_cast<TfrmMerge*>(d);
        merge->action("actSideBySide")->trigger();
        // The dialog stays open after stitching and needs its own close().
        merge->action("actMerge")->trigger();
        d->close();
    });
    w.pressCell(3, Qt::LeftButton, {5, 5});
    ASSERT_EQ(w.pages().size(), 2);
    EXPECT_EQ(QFileInfo(w.pages()[0]).fileName(), "4.tif") << "each stitching takes a file number, 3 went to the abandoned one";
    // Pages 1 and 3 are 400 and 480 wide, so side by side they make 880 by 560. The result takes
    // the place of page 1, page 3 leaves the list and page 2 moves not at all.
    EXPECT_EQ(PageSize(w.pages()[0]), QSize(400 + 480, 560));
    EXPECT_EQ(w.pages()[1], before[1]);
    EXPECT_EQ(w.logic().selectedPage(), 1);
    // One undo takes back the whole step: both source pages return to their old places.
    w.action("actUndo")->trigger();
    EXPECT_EQ(w.pages(), before);

    // 移动到... through its dialog, and a number out of range.
    w.pressCell(1, Qt::LeftButton, {5, 5});
    whenWindow("TfrmScaner_MoveTo", [](QWidget* d) {
        d->findChild<QLineEdit*>("edtNo")->setText("3");
        key(d, Qt::Key_Return);
    });
    w.action("actMoveTo")->trigger();
    // Moving page 1 to position 3 shifts the other two forward: 0, 1, 2 becomes 1, 2, 0.
    EXPECT_EQ(w.pages(), (QStringList{before[1], before[2], before[0]}));
    whenWindow("TfrmScaner_MoveTo", [](QWidget* d) {
        // There are three pages, so 9 is refused with a message and the order stays.
        d->findChild<QLineEdit*>("edtNo")->setText("9");
        key(d, Qt::Key_Return);
    });
    w.action("actMoveTo")->trigger();
    EXPECT_EQ(prompter.texts().last(), "图号输入错误");

    // 清除选定区域 whitens the drawn region in the file; 撤销 and 重复 are the control's own.
    w.action("actShowOne")->trigger();
    // At full size one screen pixel is one image pixel, so mouse positions relative to the page
    // can be used directly as pixel positions in the file.
    w.action("actFullSize")->trigger();
    w.action("actSelect")->trigger();

    // 灰度加深 on a drawn region of a mid-grey page at 100 %: the threshold dialog starts at the
    // library's choice; confirmed at 200, the region turns black, the rest stays grey.
    {
        QImage grey(400, 560, QImage::Format_Grayscale8);
        grey.fill(128);
        // The file is replaced behind the workbench's back, so refresh(true) has to follow or the
        // cell would go on showing the old page.
        ASSERT_TRUE(WriteTiffPages(w.logic().fileOfCell(1), {grey}, kPageGray8, kCompressLzw, 200));
        w.logic().refresh(true);
        QWidget* cellView = w.cell(1)->viewport();
        // The page is smaller than the cell and centred in it, so positions on the page need this
        // offset. The region drawn runs from (150, 100) to (250, 180) on the page.
        const QPoint at = w.cell(1)->widget()->pos();
        mouse(cellView, QEvent::MouseButtonPress, at + QPoint(150, 100), Qt::LeftButton);
        mouse(cellView, QEvent::MouseMove, at + QPoint(250, 180), Qt::LeftButton);
        mouse(cellView, QEvent::MouseButtonRelease, at + QPoint(250, 180), Qt::LeftButton);
        ASSERT_TRUE(w.action("actContrast")->isEnabled());
        int started = -1;
        whenWindow("Tfrm_scanner_Binary", [&](QWidget* d) {
            auto* bar = d->findChild<QSlider*>("TrackBar1");
            started = bar->value();
            // 128 lies below 200, so the whole region turns black.
            bar->setValue(200);
            key(d, Qt::Key_Return);
        });
        w.action("actContrast")->trigger();
        EXPECT_GT(started, 1);
        // Reads the saved file and not the picture on screen. A file that cannot be loaded gives
        // -1, which no grey value can match.
        auto level = [&](int x, int y) {
            ImageDocument doc;
            return doc.load(w.logic().selectedFile()) ? qGray(doc.image().pixel(x, y)) : -1;
        };
        ASSERT_EQ(w.logic().selectedPage(), 3) << "the page shown alone is the selected one";
        // (180, 120) lies inside the region and (300, 300) outside it, so the pair shows both the
        // change and its limit.
        EXPECT_EQ(level(180, 120), 0);
        EXPECT_EQ(level(300, 300), 128);
        EXPECT_FALSE(w.action("actContrast")->isEnabled()) << "the region commands end with the step";
        EXPECT_EQ(w.logic().undoKind(), ScanUndoKind::Processed);
        w.action("actUndo")->trigger();
        EXPECT_EQ(level(180, 120), 128);
    }
    QWidget* view = w.cell(1)->viewport();
    const QPoint origin = w.cell(1)->widget()->pos();  // the page is centred in the cell
    mouse(view, QEvent::MouseButtonPress, origin, Qt::LeftButton);
    mouse(view, QEvent::MouseMove, origin + QPoint(60, 60), Qt::LeftButton);
    mouse(view, QEvent::MouseButtonRelease, origin + QPoint(60, 60), Qt::LeftButton);
    ASSERT_TRUE(w.cell(1)->HasSelection());
    // The path is taken once, so the checks after undo and redo also prove that both write the
    // page back under the same file name.
    const QString page = w.logic().selectedFile();
    auto pixel = [&] {
        ImageDocument doc;
        return doc.load(page) ? qGray(doc.image().pixel(10, 10)) : -1;
    };
    ASSERT_EQ(pixel(), 128);  // the grey page of the threshold above
    w.action("actClearRect")->trigger();
    EXPECT_EQ(pixel(), 255);
    EXPECT_FALSE(w.action("actClearRect")->isEnabled());
    w.action("actUndo")->trigger();
    EXPECT_EQ(pixel(), 128);
    // Redo has to repeat the clearing with the region it was first made with; by now nothing is
    // selected in the cell.
    w.action("actRedo")->trigger();
    EXPECT_EQ(pixel(), 255);
    w.logic().attachRequested = true;
    w.close();
}

PELOR_BOTH_BACKENDS(ScanWindowDb);

// The dialogs need no database.
class ScanDialogs : public ScanTest {};

TEST_F(ScanDialogs, EnterConfirmsAndEscapeCancels)
{
    {
        TfrmScaner_MoveTo d;
        EXPECT_EQ(d.windowTitle(), "移动到...");
        // The timer is started before exec() but fires in the dialog's event loop; a key sent
        // after exec() would come too late.
        QTimer::singleShot(0, [&] {
            d.findChild<QLineEdit*>("edtNo")->setText("3");
            key(d.findChild<QLineEdit*>("edtNo"), Qt::Key_Return);
        });
        EXPECT_EQ(d.exec(), QDialog::Accepted);
        EXPECT_EQ(d.text(), "3");
        QTimer::singleShot(0, [&] { key(&d, Qt::Key_Escape); });
        EXPECT_EQ(d.exec(), QDialog::Rejected);
    }
    ScriptedFileChoice choice;
    Tfrm_scaner_export d(prompter, &choice);
    auto* ok = d.findChild<QPushButton*>("btnOK");
    EXPECT_FALSE(ok->isEnabled());
    // The first timer sends Enter and the second closes the dialog. Had Enter been taken, exec()
    // would have returned Accepted instead of Rejected.
    QTimer::singleShot(0, [&] {
        key(&d, Qt::Key_Return);  // ignored while 确定 is disabled
        QTimer::singleShot(0, [&] { d.reject(); });
    });
    EXPECT_EQ(d.exec(), QDialog::Rejected);
    // The prefix is typed: the folder follows it under the parent; 确定 creates it.
    auto* name = d.findChild<QLineEdit*>("edtName");
    auto* path = d.findChild<QLineEdit*>("edtPath");
    path->setText(tmp.path());
    // setText() does not emit textEdited, which Qt reserves for the user's typing, so the signal
    // is sent by hand here and for the prefix.
    emit path->textEdited(tmp.path());
    name->setText("scan");
    emit name->textEdited("scan");
    EXPECT_EQ(path->text(), tmp.path() + "/scan");
    EXPECT_TRUE(ok->isEnabled());
    // A chosen folder that does not exist gives a message, and the path typed before stays in
    // force, as the accepted folder shows.
    choice.queue(tmp.filePath("missing"));
    d.findChild<QPushButton*>("btnBrowse")->click();
    EXPECT_TRUE(prompter.hasShown("目录无效"));
    QTimer::singleShot(0, [&] { key(&d, Qt::Key_Return); });
    EXPECT_EQ(d.exec(), QDialog::Accepted);
    // The folder ends in a slash, so a file name can be appended directly.
    EXPECT_EQ(d.folder(), tmp.path() + "/scan/");
    EXPECT_TRUE(QFileInfo(d.folder()).isDir());
}

TEST_F(ScanDialogs, ImportListsReorderByDragAndPreview)
{
    const QString folder = tmp.filePath("pics");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const char* n : {"a.tif", "b.tif", "c.tif", "d.tif", "e.tif"})
        ASSERT_TRUE(MakePage(QDir(folder).filePath(n), 60, 80));
    QFile bad(QDir(folder).filePath("f.tif"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The file has the right extension but no image in it, so it is listed and fails only when it
    // is shown.
    bad.write("nothing");
    bad.close();
    TfrmScanner_import d;
    d.show();
    d.showFolder(folder);
    EXPECT_EQ(d.fileList()->count(), 6);
    auto* ok = d.findChild<QPushButton*>("btnOK");
    EXPECT_FALSE(ok->isEnabled());
    d.fileList()->item(0)->setSelected(true);
    d.addSelected();
    EXPECT_TRUE(ok->isEnabled());
    d.clearChosen();
    EXPECT_FALSE(ok->isEnabled());
    // Takes the five readable pages; the sixth entry is the broken file, kept back for the
    // preview.
    for (int i = 0; i < 5; ++i)
        d.fileList()->item(i)->setSelected(true);
    d.addSelected();
    auto names = [&] {
        QStringList out;
        for (const QString& f : d.files())
            out << QFileInfo(f).baseName();
        return out;
    };
    ASSERT_EQ(names(), (QStringList{"a", "b", "c", "d", "e"}));
    QListWidget* chosen = d.chosenList();
    // Dropped on the first entry, c is placed before it.
    d.moveChosen(2, chosen->visualItemRect(chosen->item(0)).center());
    EXPECT_EQ(names(), (QStringList{"c", "a", "b", "d", "e"}));
    // A point below the last entry means the end of the list, so c, now at index 0, moves behind
    // e.
    d.moveChosen(0, QPoint(5, chosen->viewport()->height() - 2));
    EXPECT_EQ(names(), (QStringList{"a", "b", "d", "e", "c"}));

    // The preview of the one selected entry; an unreadable file says so.
    d.fileList()->clearSelection();
    d.fileList()->item(1)->setSelected(true);
    EXPECT_FALSE(d.preview()->document().isEmpty());
    screenshot(&d, "scan-import.png");
    d.fileList()->clearSelection();
    // The preview has to drop the page shown before, so an unreadable file does not appear under
    // another file's picture.
    d.fileList()->item(5)->setSelected(true);
    EXPECT_TRUE(d.preview()->document().isEmpty());
    EXPECT_EQ(d.findChild<QLabel*>("lblPreviewNote")->text(), "不支持的图像格式!");
    // Entry 5 is still selected, so this makes two.
    d.fileList()->item(4)->setSelected(true);
    EXPECT_TRUE(d.preview()->document().isEmpty()) << "several entries clear the preview";

    // The last chosen entry removed disables 确定.
    chosen->selectAll();
    key(chosen, Qt::Key_Delete);
    EXPECT_EQ(chosen->count(), 0);
    EXPECT_FALSE(ok->isEnabled());
    // The radio buttons are turned into the page type and rotation that the import uses: the
    // second of each group gives black and white and a turn to the left.
    d.findChild<QRadioButton*>("rbColour1")->setChecked(true);
    d.findChild<QRadioButton*>("rbTurn1")->setChecked(true);
    EXPECT_EQ(d.targetPageType(), kPageBlackWhite);
    EXPECT_EQ(d.rotation(), ScanRotation::Left);
}

TEST_F(ScanDialogs, TheThresholdDialogStartsAtTheLibrarysChoice)
{
    QImage image(80, 40, QImage::Format_RGB32);
    image.fill(QColor(220, 220, 220));
    // The left 30 columns are 90 and the other 50 are 220, two clear levels between which a
    // threshold can be chosen.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 30; ++x)
            image.setPixel(x, y, qRgb(90, 90, 90));
    const QString source = tmp.filePath("region.tif");
    ASSERT_TRUE(WriteTiffPages(source, {image}, kPageGray8, kCompressLzw, 200));
    int chosen = -1;
    ASSERT_EQ(BinaryImage(source, tmp.filePath("probe.tif"), &chosen), 1);
    // At 128 the library's choice could not be told from a slider that simply starts in the
    // middle.
    ASSERT_NE(chosen, 128);
    Tfrm_scanner_Binary d(source, tmp.filePath("D"), tmp.filePath("D1"));
    ASSERT_TRUE(d.started());
    EXPECT_EQ(d.trackBar()->value(), chosen);
    EXPECT_EQ(d.shownFile(), tmp.filePath("D"));
    d.trackBar()->setValue(250);
    EXPECT_EQ(d.shownFile(), tmp.filePath("D1")) << "the preview alternates between the two files";
    // Pixels below the threshold turn black: at 250 even the light part at x = 70 does. At 10 the
    // dark part at x = 10 turns white instead.
    EXPECT_EQ(qGray(d.preview()->document().image().pixel(70, 20)), 0);
    d.trackBar()->setValue(10);
    EXPECT_EQ(d.shownFile(), tmp.filePath("D"));
    EXPECT_EQ(qGray(d.preview()->document().image().pixel(10, 20)), 255);

    Tfrm_scanner_Binary broken(tmp.filePath("missing.tif"), tmp.filePath("D"), tmp.filePath("D1"));
    EXPECT_FALSE(broken.started());
    // Without a readable source exec() has to return by itself; nothing in the test would close
    // the dialog.
    EXPECT_EQ(broken.exec(), QDialog::Rejected);
}

TEST_F(ScanDialogs, StitchingSideBySideAndRotatingInTheDialog)
{
    const QString a = tmp.filePath("a.tif"), b = tmp.filePath("b.tif"), result = tmp.filePath("r.tif");
    ASSERT_TRUE(MakePage(a, 100, 50));
    ASSERT_TRUE(MakePage(b, 100, 50));
    // The dialog gets the result path from its caller and writes nothing there until the pages are
    // stitched.
    TfrmMerge d(a, b, result);
    d.show();
    QApplication::processEvents();
    EXPECT_EQ(d.windowTitle(), "图像拼接");
    EXPECT_EQ(d.layoutMode(), MergeLayout::OneAboveTheOther);
    d.action("actSideBySide")->trigger();
    EXPECT_EQ(d.layoutMode(), MergeLayout::SideBySide);
    screenshot(&d, "scan-merge.png");
    d.action("actMerge")->trigger();
    EXPECT_TRUE(d.merged());
    EXPECT_EQ(PageSize(result), QSize(200, 50));
    d.action("actAboveBelow")->trigger();
    // A second stitching replaces the first result in the same file: 200 by 50 becomes 100 by 100.
    ASSERT_TRUE(d.merge());
    EXPECT_EQ(PageSize(result), QSize(100, 100));

    // Picking points: image 1's mark at (10, 40), image 2's at (10, 5): the preview scrolls to them.
    d.startPicking();
    // The marks are given in image coordinates and kept per image, so the second does not displace
    // the first.
    d.markAt(1, {10, 40});
    d.markAt(2, {10, 5});
    EXPECT_EQ(d.pick(1), QPoint(10, 40));
    EXPECT_EQ(d.pick(2), QPoint(10, 5));

    // A rotation in the dialog is saved at once, stitched or not.
    d.rotateImage(2, 90);
    // The turn is written into the page's own file, 100 by 50 becoming 50 by 100, so closing the
    // dialog afterwards does not take it back.
    EXPECT_EQ(PageSize(b), QSize(50, 100));
    // Enter and Escape do not close it.
    key(&d, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    key(&d, Qt::Key_Space);
    EXPECT_EQ(d.activeImage(), 2);

    // The second page does not exist. The caller relies on merged() to decide whether to replace
    // pages, so it must stay false, and no result file may be left.
    TfrmMerge failing(a, tmp.filePath("missing.tif"), tmp.filePath("none.tif"));
    EXPECT_FALSE(failing.merge());
    EXPECT_FALSE(failing.merged()) << "merged only when the result was written";
    EXPECT_FALSE(QFileInfo::exists(tmp.filePath("none.tif")));
}

}  // namespace
