// SPDX-License-Identifier: GPL-3.0-or-later
// The windows of attaching, offscreen: the upload window's two sizes, the attach form with its
// configurations, titles and preview, the batch window's expression and run, and thumbnails
// drawn by the viewer engine.
#include "attach_fixture.h"
#include "efiles/attach/AttachEFile.h"
#include "efiles/forms/EFileThumbnail.h"
#include "efiles/forms/TFrmUpLoadProcess.h"
#include "efiles/forms/Tfrm_BatUpLoad.h"
#include "efiles/forms/TfrmUpLoadEFile.h"
#include "platform/FileChoice.h"
#include "platform/ViewerEngine.h"
#include "platform/viewer/forms/TViewerBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>

using namespace pelor;
using namespace pelor::test;

namespace {

// Drives the attaching windows without a user: widgets are found by object name, then clicked or
// filled, and the results are read from labels, the prompter and the database. SetUp adds a record
// and three scanned pages that the form, batch and thumbnail tests share. Tests that need the
// viewer engine load it themselves, and TearDown frees it before the database and program folder
// go.
class AttachFormsDb : public AttachDb {
protected:
    void SetUp() override
    {
        AttachDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        setEncryption(0);
        record(1, "案卷A", "2009ABCD");
        folder = programPath("scans");
        ASSERT_TRUE(QDir().mkpath(folder));
        // At 1200 by 400 the page is three times as wide as high, and the thumbnail test depends
        // on that ratio. Blue lines stand at every 40th column from row 100 to 299, so a drawn
        // page differs from a blank one.
        QImage page(1200, 400, QImage::Format_RGB32);
        page.fill(Qt::white);
        for (int x = 0; x < 1200; x += 40)
            for (int y = 100; y < 300; ++y)
                page.setPixel(x, y, qRgb(20, 60, 160));
        // The numbers run from 001 to 003 to suit the batch test, whose expression yields A-001
        // and A-002.
        for (const char* n : {"A-001.png", "A-002.png", "A-003.png"})
            ASSERT_TRUE(page.save(QDir(folder).filePath(QLatin1String(n))));
    }
    void TearDown() override
    {
        // Some tests do not load the engine, so it is freed just when it is loaded.
        if (ViewerEngineLoaded())
            FreeViewerEngine();
        AttachDb::TearDown();
    }
    // Does nothing unless PELOR_SCREENSHOTS names a folder. The result of saving is not checked,
    // so a picture that fails to save does not fail a test.
    void shoot(QWidget& w, const QString& name)
    {
        const QString dir = qEnvironmentVariable("PELOR_SCREENSHOTS");
        if (!dir.isEmpty())
            w.grab().save(QDir(dir).filePath(name + ".png"));
    }
    // Matches on both widget type and object name, so renaming a widget in a form breaks the tests
    // that look it up. A widget that is not found is reported by name.
    template <typename W>
    W* child(QWidget& w, const QString& name)
    {
        W* c = w.findChild<W*>(name);
        EXPECT_NE(c, nullptr) << qPrintable(name);
        return c;
    }
    QString folder;
};

}  // namespace

TEST_P(AttachFormsDb, TheUploadWindowIs196HighForAFileServerAnd120WithoutByteBarForAStore)
{
    TFrmUpLoadProcess w;
    // Takes out the window's pause so the test does not wait for it.
    w.pauseMs = 0;
    // Three files in total, with the flag for a file server set.
    w.open(3, true);
    w.showFile("一.pdf", 2);
    w.setByteTotal(5000);
    w.setBytesDone(2500);
    w.setFilesDone(1);
    EXPECT_EQ(w.windowTitle(), "正在上传文件");
    EXPECT_EQ(w.height(), 196);
    EXPECT_EQ(child<QLabel>(w, "Label1")->text(), "“一.pdf”上传进度：");
    EXPECT_EQ(child<QLabel>(w, "Label2")->text(), "2/3");
    // Gauge1 follows setFilesDone and not the number given to showFile: the label reads 2/3 while
    // one file is finished.
    EXPECT_EQ(child<QProgressBar>(w, "Gauge1")->value(), 1);
    EXPECT_EQ(child<QProgressBar>(w, "Gauge2")->value(), 2500);
    // isHidden tells whether the widget itself was hidden, whereas isVisible would also depend on
    // its window being shown.
    EXPECT_FALSE(child<QProgressBar>(w, "Gauge2")->isHidden());
    shoot(w, "upload-ftp");
    w.close();
    EXPECT_FALSE(w.isVisible());

    // A store database's run: 120 high, no file line and no byte bar.
    addConfig(sqliteStore("库", programPath("store.db")));
    TFrmUpLoadProcess store;
    store.pauseMs = 0;
    AttachRequest r;
    r.libCode = "3";
    r.configName = "库";
    r.list = QStringList{"1", QDir(folder).filePath("A-001.png"), ""};
    // Here a real run drives the window, so the height and the hidden widgets come from what
    // AttachEFile asks for.
    ASSERT_TRUE(AttachEFile(s(), r, store));
    EXPECT_EQ(store.height(), 120);
    EXPECT_TRUE(child<QProgressBar>(store, "Gauge2")->isHidden());
    EXPECT_TRUE(child<QLabel>(store, "Label1")->isHidden());
    EXPECT_EQ(child<QProgressBar>(store, "Gauge1")->value(), 1);
    // Shown again for the picture, since the run is over.
    store.show();
    shoot(store, "upload-store");
}

TEST_P(AttachFormsDb, TheAttachFormWithoutConfigurationsDisablesAttaching)
{
    // No configuration was added, so the message comes from building the form, before a button is
    // touched.
    TfrmUpLoadEFile form(s(), "1", "D_FILE3", "3", "", [] { return true; });
    EXPECT_EQ(prompter.texts(), QStringList{"请先设置文件服务器"});
    EXPECT_FALSE(child<QPushButton>(form, "挂接")->isEnabled());
}

TEST_P(AttachFormsDb, TheAttachFormAttachesTheChosenFilesWithCountedTitlesAndPreviewsThem)
{
    addConfig(sqliteStore("库", programPath("store.db")));
    StorageConfig def = sqliteStore("默认", programPath("default.db"));
    // The default stands second of three, so choosing simply the first or the last entry would not
    // pass.
    def.isDefault = true;
    addConfig(def);
    addConfig(sqliteStore("其他", programPath("other.db")));
    ASSERT_TRUE(LoadViewerEngine(programPath("dll")));
    int marked = 0;
    // The callback stands for marking the record as attached: it counts its calls and reports
    // success.
    TfrmUpLoadEFile form(s(), "1", "D_FILE3", "3", "标题", [&] { return ++marked > 0; });
    form.uploadPauseMs = 0;
    EXPECT_EQ(child<QComboBox>(form, "挂接配置名")->currentText(), "默认");
    form.showFolder(folder);
    auto* list = child<QListWidget>(form, "文件列表");
    ASSERT_EQ(list->count(), 3);
    // The form must be on screen, because isVisible on the preview box is false while its window
    // is hidden.
    form.show();
    child<QPushButton>(form, "预览")->click();
    EXPECT_TRUE(child<QGroupBox>(form, "电子文件预览")->isVisible());
    list->item(0)->setSelected(true);
    auto* box = child<TViewerBox>(form, "AutoVueBox");
    // Choosing a file while the preview is open loads it into the viewer.
    EXPECT_EQ(box->FileNameAv(), QDir(folder).filePath("A-001.png"));
    list->item(1)->setSelected(true);
    list->item(2)->setSelected(true);
    QApplication::processEvents();
    shoot(form, "attach-form");
    child<QPushButton>(form, "挂接")->click();
    // The second click attaches the same three files again. Selection and title text are
    // unchanged, so the titles go on from 4 to 6 and do not restart at 1.
    child<QPushButton>(form, "挂接")->click();
    QStringList titles;
    Query q(db());
    ASSERT_TRUE(q.open("SELECT TITLE, PZM FROM E_FILE3 ORDER BY DID"));
    for (; !q.eof(); q.next()) {
        titles << q.text("TITLE").trimmed();
        EXPECT_EQ(q.text("PZM").trimmed(), "默认");
    }
    EXPECT_EQ(titles, QStringList({"标题1", "标题2", "标题3", "标题4", "标题5", "标题6"}));
    // The record is marked once per click, not once per file.
    EXPECT_EQ(marked, 2);
    // Attaching leaves its folder in the ini file, and the form opened below starts from it.
    EXPECT_EQ(ReadIniString(programPath("设置.ini"), "电子文件上传默认路径", "path"), QDir(folder).absolutePath());
    form.close();
    // The next form opens at the remembered folder.
    TfrmUpLoadEFile again(s(), "1", "D_FILE3", "3", "", [] { return true; });
    EXPECT_EQ(again.folder(), QDir(folder).absolutePath());
}

TEST_P(AttachFormsDb, TheBatchWindowBuildsItsExpressionAndAttachesByPrefix)
{
    addConfig(sqliteStore("库", programPath("store.db")));
    record(2, "案卷B", "2009ABCE");
    RowsGrid grid;
    // The grid carries the rows the window works on, and their DIDs must match the records in the
    // database for ATTACHED to be set there.
    grid.addRow({{"DID", 1}, {"题名", "案卷A"}, {"ATTACHED", 0}});
    grid.addRow({{"DID", 2}, {"题名", "案卷B"}, {"ATTACHED", 0}});
    grid.select({0, 1});
    ScriptedFileChoice files;
    // The queued folder is the answer the window gets when the path button is clicked below.
    files.queue(folder);
    Tfrm_BatUpLoad w(s(), "D_FILE3", grid, files);
    w.uploadPauseMs = 0;
    ASSERT_TRUE(w.ready());
    EXPECT_EQ(child<QComboBox>(w, "数据域")->itemText(0), "题名");
    child<QLineEdit>(w, "字符串")->setText("A-");
    child<QPushButton>(w, "添加字符串添加")->click();
    EXPECT_TRUE(child<QLineEdit>(w, "字符串")->text().isEmpty());
    EXPECT_FALSE(child<QSpinBox>(w, "位数")->isEnabled());
    // The number of digits counts just with zero filling, so its box stays disabled until this is
    // ticked.
    child<QCheckBox>(w, "零填充")->setChecked(true);
    EXPECT_TRUE(child<QSpinBox>(w, "位数")->isEnabled());
    child<QPushButton>(w, "添加自动编号添加")->click();
    // Number 1 with width 3 are the values standing in the form; the test does not set them.
    EXPECT_EQ(child<QLineEdit>(w, "表达式")->text(), " A- 自动编号(1,3)");
    // Adding the first text emptied the input, so this click has nothing to add and brings the
    // message.
    child<QPushButton>(w, "添加字符串添加")->click();
    EXPECT_EQ(prompter.texts(), QStringList{"请输入字符串"});
    child<QPushButton>(w, "选择路径")->click();
    EXPECT_EQ(child<QLineEdit>(w, "文件路径")->text(), folder + "/");
    child<QComboBox>(w, "匹配方式")->setCurrentIndex(1);
    EXPECT_EQ(child<QLabel>(w, "匹配说明")->text(), "表达式值为文件名的前缀");
    w.show();
    shoot(w, "batch-attach");
    child<QPushButton>(w, "确定")->click();
    EXPECT_TRUE(w.done());
    // Row 1 gives A-001 and row 2 gives A-002, so A-003.png is attached to neither.
    EXPECT_EQ(count("E_FILE3"), 2);
    EXPECT_EQ(text("SELECT EFILENAME FROM E_FILE3 WHERE PID=2"), "A-002.png");
    EXPECT_EQ(count("D_FILE3", "ATTACHED=1"), 2);
    // Without configurations the window does not open.
    run("DELETE FROM S_FWQPZ");
    prompter.clear();
    EXPECT_FALSE(ShowBatchAttach(s(), "D_FILE3", &grid, files));
    EXPECT_EQ(prompter.texts(), QStringList{"请先设置文件服务器"});
}

TEST_P(AttachFormsDb, AThumbnailIsTheFirstPageFittedInto600By300AsJpeg)
{
    ASSERT_TRUE(LoadViewerEngine(programPath("dll")));
    const QByteArray jpeg = MakeEFileThumbnail(QDir(folder).filePath("A-001.png"));
    // FF D8 are the first two bytes of a JPEG file.
    ASSERT_TRUE(jpeg.startsWith("\xff\xd8"));
    const QImage picture = QImage::fromData(jpeg, "JPG");
    // The scale is the smaller of 600/1200 and 300/400, that is 0.5, so 1200 by 400 becomes 600 by
    // 200 and the height limit is not reached.
    EXPECT_EQ(picture.size(), QSize(600, 200));
    // It begins like a PDF but has no body, so it passes for one by name and first bytes and fails
    // when it is drawn. The answer is an empty array.
    writeFile(programPath("broken.pdf"), "%PDF-1.4 not really");
    EXPECT_TRUE(MakeEFileThumbnail(programPath("broken.pdf")).isEmpty());
}

PELOR_BOTH_BACKENDS(AttachFormsDb);
