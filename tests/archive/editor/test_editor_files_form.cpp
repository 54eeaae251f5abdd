// SPDX-License-Identifier: GPL-3.0-or-later
// The file panel of "查看数据" opened from the workspace: 挂接 through the attach form into a
// store, the list with its S_TB icons, renaming in the list, 删除 of one file and of the last,
// the double click behind the browse right, and the recognition panel's drop, zoom and settings.
#include "archive/editor/EditorRecognition.h"
#include "archive/editor/EditorTexts.h"
#include "archive/forms/EditorRecognitionPanel.h"
#include "archive/forms/Tfrm_EDitdata.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/IniFile.h"
#include "editor_fixture.h"
#include "efiles/attach/AttachEFile.h"
#include "efiles/forms/TFrmUpLoadProcess.h"
#include "efiles/forms/TfrmUpLoadEFile.h"
#include "efiles/forms/TfrmViewGraph.h"
#include "platform/imaging/forms/TImgEdit.h"
#include "settings/StorageConfig.h"
#include "OcrPeer.h"
#include "efiles/ocr/RecognizeTifFile.h"
#include "support/ModalHelpers.h"
#include "support/MouseEvents.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTreeWidget>

using namespace pelor;
using namespace pelor::test;

namespace {

namespace t = editortexts;

// Drives the edit form as a user would, by clicking buttons, changing list items and dragging on a
// page, then checks the database, settings and messages that result. SetUp registers a SQLite
// store, writes two page images and opens the workspace; withEditor then opens a form over the
// file grid for the length of one callback. Answers and modal handlers have to be in place before
// the click that needs them, because the click returns only after the dialog has closed. The last
// test checks the plain zoom, paging and extension rules without a database.
QByteArray PngOf(Qt::GlobalColor colour)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class EditorFilesForm : public EditorDb {
protected:
    void SetUp() override
    {
        EditorDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Only '.png' gets an icon, in solid red, so that a single pixel is enough to recognise it
        // in the list later.
        run("INSERT INTO S_TB(DID,EXT,TB) VALUES(1,'.png',?)", {PngOf(Qt::red)});
        StorageConfig store;
        store.name = "库";
        store.dbType = kStoreSqlite;
        store.dbName = programPath("store.db");
        store.isDefault = true;
        // Attaching looks the store up by its name, so the row is written here, before a test
        // attaches anything under that name.
        ASSERT_EQ(AddStorageRow(s(), store), StorageWrite::Done);
        folder = programPath("pages");
        ASSERT_TRUE(QDir().mkpath(folder));
        for (const char* name : {"甲.png", "乙.png"}) {
            QImage page(40, 30, QImage::Format_RGB32);
            page.fill(Qt::white);
            ASSERT_TRUE(page.save(QDir(folder).filePath(QString::fromUtf8(name))));
        }
        open("01", "D_VOL2", 2);
        prompter.clear();
    }
    // The editor over the file grid, shown; act runs while it is open.
    void withEditor(const std::function<void(Tfrm_EDitdata&)>& act)
    {
        RecordEditorLinks links;
        links.captionPrefix = ws->CaptionPrefix;
        Tfrm_EDitdata e(s(), *file, links, {}, false);
        // A failed assertion returns from this helper before act runs, so a test whose checks all
        // sit in act still fails here.
        ASSERT_TRUE(e.openRecord()) << qPrintable(prompter.texts().join('|'));
        e.show();
        act(e);
        e.close();
    }
    QStringList listed(Tfrm_EDitdata& e)
    {
        QStringList out;
        for (int i = 0; i < e.fileList()->topLevelItemCount(); ++i)
            out << e.fileList()->topLevelItem(i)->text(0) + "." + e.fileList()->topLevelItem(i)->text(1);
        return out;
    }
    QString folder;
};

}  // namespace

TEST_P(EditorFilesForm, AttachListRenameAndDeleteThroughThePanel)
{
    withEditor([&](Tfrm_EDitdata& e) {
        EXPECT_TRUE(e.filePanel()->isVisible());
        EXPECT_TRUE(listed(e).isEmpty());
        // 挂接 opens the attach form; both pages are attached under the row.
        bool attached = false;
        // The handler is set before the click, since the click blocks in the attach form until the
        // handler closes it.
        whenModal([&](QWidget* d) {
            auto* form = qobject_cast<TfrmUpLoadEFile*>(d);
            ASSERT_NE(form, nullptr);
            form->uploadPauseMs = 0;
            form->showFolder(folder);
            auto* files = form->findChild<QListWidget*>("文件列表");
            ASSERT_EQ(files->count(), 2);
            files->item(0)->setSelected(true);
            files->item(1)->setSelected(true);
            form->attach();
            // An assertion that fails inside the handler leaves just the lambda. This flag is set
            // after the last step, so the outer test can tell that the handler got that far.
            attached = true;
            form->close();
        });
        e.findChild<QPushButton*>("btn1")->click();
        ASSERT_TRUE(attached);
        EXPECT_EQ(count("E_FILE2", "PID=71 AND STATUS=0 AND PZM='库'"), 2);
        EXPECT_EQ(count("D_FILE2", "DID=71 AND ATTACHED=1"), 1);
        ASSERT_EQ(e.fileList()->topLevelItemCount(), 2) << qPrintable(prompter.texts().join('|'));
        // The icon of the extension, from its S_TB bytes.
        const QImage icon = e.fileList()->topLevelItem(0)->icon(0).pixmap(16, 16).toImage();
        // The centre pixel is compared, away from any edge effects of scaling.
        EXPECT_EQ(icon.pixelColor(8, 8), QColor(Qt::red));

        // Renaming an item writes its title.
        QTreeWidgetItem* first = e.fileList()->topLevelItem(0);
        // Column 3 of an item holds the DID of its E_FILE2 row, which ties the renamed item to the
        // row checked below.
        const QString did = first->text(3);
        // Changing the item's text is enough to write the title; no save action follows. The item
        // is used again below, so the rename must leave it in the list.
        first->setText(0, "封面");
        EXPECT_EQ(text("SELECT TITLE FROM E_FILE2 WHERE DID=?", {did.toInt()}), "封面");

        // 删除 of one of two keeps ATTACHED; of the last clears it.
        first->setSelected(true);
        prompter.queueAnswers({true});
        e.findChild<QPushButton*>("SpeedButton2")->click();
        EXPECT_EQ(e.fileList()->topLevelItemCount(), 1);
        EXPECT_EQ(count("D_FILE2", "DID=71 AND ATTACHED=1"), 1);
        // The item is fetched again, because the pointer taken before the deletion may no longer
        // belong to the list.
        e.fileList()->topLevelItem(0)->setSelected(true);
        prompter.queueAnswers({true});
        e.findChild<QPushButton*>("SpeedButton2")->click();
        EXPECT_EQ(e.fileList()->topLevelItemCount(), 0);
        EXPECT_EQ(count("D_FILE2", "DID=71 AND ATTACHED=0"), 1);
        // Deletion sets STATUS to 1 and keeps the rows, so both files are still counted under row
        // 71.
        EXPECT_EQ(count("E_FILE2", "PID=71 AND STATUS=1"), 2);
    });
}

TEST_P(EditorFilesForm, TheDoubleClickOpensTheViewerOnlyWithTheBrowseRight)
{
    {
        // The page is attached directly, without the attach form, and before the editor opens, so
        // that the list already holds it.
        TFrmUpLoadProcess window;
        window.pauseMs = 0;
        AttachRequest r;
        r.libCode = "2";
        r.configName = "库";
        r.list = QStringList{"71", QDir(folder).filePath("甲.png"), ""};
        ASSERT_TRUE(AttachEFile(s(), r, window));
    }
    withEditor([&](Tfrm_EDitdata& e) {
        ASSERT_EQ(e.fileList()->topLevelItemCount(), 1);
        // u3 may not browse it: no viewer.
        logIn(kU3);
        prompter.clear();
        int viewers = 0;
        auto closeViewer = [&](QWidget* d) {
            // Adds 1 for a viewer and 0 for another dialog; either way the dialog is closed so
            // that the blocked call can return.
            viewers += qobject_cast<TfrmViewGraph*>(d) != nullptr;
            d->close();
        };
        e.openFile(0);
        EXPECT_TRUE(prompter.hasShown(t::kNoBrowseRight)) << qPrintable(prompter.texts().join('|'));
        EXPECT_EQ(viewers, 0);
        // ROOT may: the stored page opens in the viewer.
        logIn(kRoot);
        prompter.clear();
        whenModal(closeViewer);
        auto* item = e.fileList()->topLevelItem(0);
        // Emitting the signal runs the connected handler at once, without depending on where the
        // item is painted.
        emit e.fileList()->itemDoubleClicked(item, 0);
        EXPECT_EQ(viewers, 1) << qPrintable(prompter.texts().join('|'));
        EXPECT_FALSE(prompter.hasShown(t::kNoBrowseRight));
    });
}

TEST_P(EditorFilesForm, TheRecognisedTextReplacesAFieldAndThePanelKeepsItsPlace)
{
    withEditor([&](Tfrm_EDitdata& e) {
        EditorRecognitionPanel* panel = e.recognitionPanel();
        EXPECT_FALSE(panel->isVisible());
        e.findChild<QPushButton*>("btnShowOCRWindow")->click();
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(panel->title(), t::kRecognitionCaption);
        // Nothing drawn: nothing recognised.
        EXPECT_TRUE(panel->recogniseSelection().isEmpty());
        EXPECT_TRUE(prompter.hasShown(t::kNothingRecognised));

        // A text dropped on the title replaces it and marks the row changed.
        auto* title = qobject_cast<QLineEdit*>(e.fieldWidget("题名"));
        ASSERT_NE(title, nullptr);
        EXPECT_TRUE(e.dropRecognised(title, "识别的题名"));
        EXPECT_EQ(title->text(), "识别的题名");
        EXPECT_TRUE(e.logic().Modified);
        e.action("Actsave")->trigger();
        EXPECT_EQ(count("D_FILE2", "DID=71 AND TITLE='识别的题名'"), 1);
        // The file list is not a field of the form, so the drop is refused and reported as false.
        EXPECT_FALSE(e.dropRecognised(e.fileList(), "x"));

        // Zoom steps of the image control.
        panel->image()->setZoom(100);
        // One step in multiplies by 1.5 and one step out divides by it: 100 becomes 150, then 100
        // again.
        panel->zoomIn();
        EXPECT_DOUBLE_EQ(panel->image()->Zoom(), 150);
        panel->zoomOut();
        EXPECT_DOUBLE_EQ(panel->image()->Zoom(), 100);

        // 保存设置 keeps the window's place; 上次保存位置打开 its opening.
        e.move(30, 40);
        e.resize(1100, 700);
        e.findChild<QPushButton*>("btnSaveSet")->click();
        EXPECT_TRUE(prompter.hasShown(t::kOcrSettingsSaved));
        // The save button was clicked before this, so the value read back below shows that ticking
        // the box stores the choice by itself.
        panel->openAtStart()->setChecked(true);
        const auto p = ReadOcrWindowPosition(testDb->programDir());
        ASSERT_TRUE(p.has_value());
        // Compared with the window's actual size, as its layout may not grant exactly the 1100 by
        // 700 asked for.
        EXPECT_EQ(p->width, e.width());
        EXPECT_EQ(p->height, e.height());
        EXPECT_GE(p->width, 1000);
        EXPECT_TRUE(ReadOcrAutoOpen(testDb->programDir()));
    });
    // The next editor of a file row opens with the recognition panel.
    withEditor([&](Tfrm_EDitdata& e) { EXPECT_TRUE(e.recognitionPanel()->isVisible()); });
}

TEST_P(EditorFilesForm, ARectangleDrawnOnAPageIsRecognisedByTheServer)
{
    // Stands in for the settings window and counts its openings, so the test can show that a
    // working server leads to none.
    struct Window : OcrSettingsWindow {
        void open(Session&, const QString&, const QString&) override { ++opened; }
        int opened = 0;
    } window;
    defineTables({"S_PATHCONFIG"});
    run("DELETE FROM S_PATHCONFIG");
    // The scripted answer has spaces and line breaks inside the sentence; the text expected below
    // is the same sentence with all of them removed.
    OcrPeer peer(OcrPeer::Script::Answer, QByteArray("关于 档案\r\n整理 的通知\r\n"));
    run("INSERT INTO S_PATHCONFIG(DID,PATHNAME,PATHVALUE) VALUES(7,'OCRSERVERIP','127.0.0.1')");
    run("INSERT INTO S_PATHCONFIG(DID,PATHNAME,PATHVALUE) VALUES(9,'OCRSERVERPORT',?)", {QString::number(peer.port())});
    IniFile ini(programPath("设置.ini"));
    ini.setValue("OCR服务器", "读取超时", "30");
    ASSERT_TRUE(ini.save());
    const QString page = programPath("页.bmp");
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    ASSERT_TRUE(image.save(page, "BMP"));
    withEditor([&](Tfrm_EDitdata& e) {
        EditorRecognitionPanel* panel = e.recognitionPanel();
        panel->setOcrSettingsWindow(&window);
        e.findChild<QPushButton*>("btnShowOCRWindow")->click();
        ASSERT_TRUE(panel->showFile(page, ".bmp"));
        // The page gets its centred position during layout, so events are handled before that
        // position is read for the drag.
        QApplication::processEvents();
        // Mouse down and up at another point: the rectangle's picture goes to the server.
        const QPoint origin = panel->image()->widget()->pos();  // the page is centred in the view
        // Mouse positions are relative to the viewport, so the page's origin is added. The
        // rectangle runs from (10, 10) to (120, 80), well inside the 300 by 200 page.
        drag(panel->image()->viewport(), origin + QPoint(10, 10), origin + QPoint(120, 80));
        EXPECT_EQ(panel->lastText(), "关于档案整理的通知") << qPrintable(prompter.texts().join('|'));
        EXPECT_EQ(peer.connections(), 1);
        EXPECT_EQ(window.opened, 0);
        // A TIFF begins with its byte order mark, "II" for little-endian or "MM" for big-endian,
        // so either start is accepted.
        EXPECT_TRUE(peer.received().startsWith("II*") || peer.received().startsWith("MM")) << "a TIFF was sent";
        // The work files are gone.
        QStringList left;
        // The fixture points TMPDIR at this folder, so the work folders appear under it; each one
        // is searched for leftover tmpocr files.
        for (const QFileInfo& f : QDir(programPath("tmp")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
            left += QDir(f.filePath()).entryList({"tmpocr*"}, QDir::Files);
        EXPECT_TRUE(left.isEmpty()) << qPrintable(left.join(','));
    });
}

TEST(EditorRecognitionRules, ZoomPagesAndImageFiles)
{
    EXPECT_DOUBLE_EQ(ImageZoomIn(100), 150);
    EXPECT_DOUBLE_EQ(ImageZoomOut(150), 100);
    EXPECT_EQ(ViewerZoomIn(100), 130);
    // The result is cut to a whole number, not rounded: 99 * 1.3 = 128.7 gives 128.
    EXPECT_EQ(ViewerZoomIn(99), 128);
    EXPECT_EQ(ViewerZoomOut(100), 80);
    const struct {
        int page, step, count, result;
    } pages[] = {{1, -1, 5, 1}, {5, 1, 5, 5}, {2, 1, 5, 3}, {1, 1, 0, 1}};
    // The page stays between 1 and the count, so stepping past either end changes nothing. With a
    // count of 0 the result is still 1, not 0.
    for (const auto& c : pages)
        EXPECT_EQ(StepPage(c.page, c.step, c.count), c.result) << c.page << c.step << c.count;
    // Case, a leading dot and digits before the letters make no difference, so ".11TIF" is treated
    // like "tif".
    for (const char* ext : {".11TIF", "11JPG", ".111BMP", "tif", "JPG", ".bmp"})
        EXPECT_TRUE(OpensInImageControl(ext)) << ext;
    // What remains has to match in full: "TIFX" is refused although it begins with TIF, and so is
    // an empty extension.
    for (const char* ext : {"pdf", ".doc", "", "TIFX"})
        EXPECT_FALSE(OpensInImageControl(ext)) << ext;
}

PELOR_BOTH_BACKENDS(EditorFilesForm);
