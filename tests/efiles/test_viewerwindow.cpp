// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer window, the record file list and the link window as a user meets them, offscreen:
// opened from the module registry, files fetched from pyftpdlib, the blocked keys, recognition
// through the clipboard and the OCR peer, a damaged PDF and a Word file shown read-only.
#include "OcrPeer.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "efile_records_fixture.h"
#include "efiles/forms/EfilesModules.h"
#include "efiles/forms/TfrmShowEFile.h"
#include "efiles/forms/TfrmViewGraph.h"
#include "efiles/forms/Tfrm_lj.h"
#include "efiles/links/RecordEFiles.h"
#include "platform/FileChoice.h"
#include "platform/ViewerEngine.h"
#include "platform/viewer/OfficeConverter.h"
#include "platform/viewer/forms/TViewerBox.h"

#include <QAction>
#include <QBuffer>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>

using namespace pelor;
using namespace pelor::test;

namespace {

// A host without a window that refuses to dock anything. The registry tests find the module's
// window as the active modal widget instead.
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
    // Must be called before the code that opens the window, since a modal window blocks its caller
    // and the timer then fires inside the window's own event loop. While another window or none is
    // active, it arms itself again after 10 ms. Name and action are captured by copy because the
    // caller's arguments are gone by then; whatever the action refers to must live until it runs.
    QTimer::singleShot(10, [name, act] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w->objectName() != name) {
            whenWindow(name, act);
            return;
        }
        act(w);
    });
}

// Does nothing unless PELOR_SCREENSHOT_DIR is set, so ordinary runs write no pictures.
void screenshot(QWidget* w, const char* name)
{
    if (!qEnvironmentVariableIsEmpty("PELOR_SCREENSHOT_DIR"))
        w->grab().save(QDir(qEnvironmentVariable("PELOR_SCREENSHOT_DIR")).filePath(QLatin1String(name)));
}

QByteArray PdfBytes(int pages)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    QPainter p(&pdf);
    for (int i = 1; i <= pages; ++i) {
        // The writer starts with a first page of its own, so a new one is begun only from the
        // second round on: two pages need one newPage call.
        if (i > 1)
            pdf.newPage();
        p.setFont(QFont(QStringLiteral("Sans"), 24));
        p.drawText(QRect(0, 0, 4000, 800), QStringLiteral("第 %1 页 page %1").arg(i));
    }
    // Ending the painter finishes the PDF while the buffer is still open, so the bytes are
    // complete when they are returned.
    p.end();
    return bytes;
}

class ViewerWindow : public EFileRecordsDb {
protected:
    // The engine's work folder lies in this test's folder, which goes with it.
    void TearDown() override
    {
        // Freed before the base class tears down, while the folder the engine works in is still
        // there.
        FreeViewerEngine();
        EFileRecordsDb::TearDown();
    }
    // The label must exist, as the pointer is used without a check.
    QString panel(QWidget* viewer, int i) const
    {
        return viewer->findChild<QLabel*>(QStringLiteral("Panel%1").arg(i))->text();
    }
    QAction* act(QWidget* viewer, const char* name) const { return viewer->findChild<QAction*>(QLatin1String(name)); }
    // Describes record 7 of D_FILE3 for tests that build the viewer directly instead of going
    // through the file list. Download is allowed here, and the Word file test triggers save-as.
    ViewerOpening opening(const QString& file)
    {
        ViewerOpening o;
        o.fileName = file;
        o.libCode = "3";
        o.tableName = "D_FILE3";
        o.recordDid = "7";
        o.allowDownload = true;
        return o;
    }
    ModuleRegistry registry;
    HostStub host;
};

TEST_P(ViewerWindow, TheFileListOpensTheViewerOnAPdfWhichTakesTheBlockedKeys)
{
    run("INSERT INTO D_FILE3(DID,PID,TITLE,ATTR,STATUS) VALUES(7,0,'t',0,0)");
    storeFile(1, 7, "正文", "pdf", PdfBytes(2));
    storeFile(2, 7, "损坏", "pdf", "%PDF-1.4\n1 0 obj << >> endobj\n");
    RegisterEfilesModules(registry);
    QStringList seen;
    bool viewerStayed = false;
    // Handlers are armed from the outside in: this one before the registry call, the viewer's
    // before the click on btnOpen. Each of those calls blocks until its window closes, so arming
    // afterwards would be too late.
    whenWindow("frmShowEFile", [&](QWidget* list) {
        auto* view = list->findChild<QTreeWidget*>("ListView1");
        seen << QString::number(view->topLevelItemCount()) << view->topLevelItem(0)->text(0)
             << view->topLevelItem(1)->text(1);
        screenshot(list, "record-file-list.png");
        whenWindow("frmViewGraph", [&](QWidget* viewer) {
            // Values are collected here and compared after the windows have closed. Panels 1, 3, 5
            // and 7 give 2, 1, 2, 1 at first. The next page moves Panel7 from 1 to 2, and the next
            // file moves Panel3 from 1 to 2.
            seen << viewer->windowTitle() << panel(viewer, 1) << panel(viewer, 3) << panel(viewer, 5)
                 << panel(viewer, 7);
            EXPECT_TRUE(act(viewer, "actNextPage")->isEnabled());
            EXPECT_FALSE(act(viewer, "actPreFile")->isEnabled());
            EXPECT_FALSE(act(viewer, "actSaveAs")->isVisible());  // the list opens without save-as
            screenshot(viewer, "viewer-pdf.png");
            const struct {
                int key;
                Qt::KeyboardModifiers mods;
            } keys[] = {{Qt::Key_C, Qt::ControlModifier}, {Qt::Key_X, Qt::ControlModifier},
                        {Qt::Key_V, Qt::ControlModifier}, {Qt::Key_P, Qt::ControlModifier},
                        {Qt::Key_Print, Qt::NoModifier},   {Qt::Key_Print, Qt::AltModifier}};
            QWidget* target = viewer->findChild<TViewerBox*>("AutoVueBox1");
            for (const auto& k : keys) {
                QKeyEvent press(QEvent::KeyPress, k.key, k.mods);
                // The keys go to the document box rather than the window, and sendEvent delivers
                // at once, so the messages come in the order of the array and before the paging
                // below.
                QApplication::sendEvent(target, &press);
            }
            act(viewer, "actNextPage")->trigger();
            seen << panel(viewer, 7);
            act(viewer, "actNextFile")->trigger();  // the damaged one
            // Noted while the viewer is open, because it is closed two lines on. Closing the
            // viewer and then the list lets the blocked calls return.
            viewerStayed = viewer->isVisible();
            seen << panel(viewer, 3);
            viewer->close();
            list->close();
        });
        list->findChild<QPushButton*>("btnOpen")->click();
    });
    ASSERT_TRUE(registry.Call("TfrmShowEFile", s(), host, "3,7"));
    EXPECT_EQ(seen, (QStringList{"2", "正文", "pdf", "浏览电子文件", "2", "1", "2", "1", "2", "2"}));
    EXPECT_TRUE(viewerStayed);
    // Six key presses give five messages: copy and cut one each, print one, the two screen keys
    // one each, and Ctrl+V none. The sixth message comes from the damaged file.
    EXPECT_EQ(prompter.texts(), (QStringList{"不许复制或剪切！", "不许复制或剪切！", "不许打印！", "不许拷贝屏幕！",
                                            "不许拷贝屏幕！", "浏览出错！"}));
}

TEST_P(ViewerWindow, WithoutTheBrowseRightTheListOpensNothing)
{
    // With no rows left in the table, the operator has no browse right. The second half of the
    // test runs on the same empty table.
    run("DELETE FROM S_MROPER");
    storeFile(1, 7, "正文", "pdf", PdfBytes(1));
    RecordFileListCall call{"7", "3", "3", nullptr, "D_FILE3"};
    TfrmShowEFile list(s(), call);
    // Works without showing the list, so a file is already selected after construction. No viewer
    // handler is armed, because the refusal comes before any viewer opens.
    list.openSelected();
    EXPECT_EQ(prompter.texts(), QStringList{"您没有权限浏览该电子文件"});
    // A document library asks no right.
    prompter.clear();
    // Only the test code differs from the refused call, so it alone decides whether the right is
    // asked for.
    call.testCode = "QT3";
    TfrmShowEFile library(s(), call);
    whenWindow("frmViewGraph", [](QWidget* viewer) { viewer->close(); });
    library.openSelected();
    EXPECT_TRUE(prompter.texts().isEmpty());
}

TEST_P(ViewerWindow, RecognitionTakesClipboardTextAsItIsAndBitmapsThroughTheOcrPeerIntoTheField)
{
    run("INSERT INTO D_FILE3(DID,PID,TITLE,ATTR,STATUS) VALUES(7,0,'旧题名',0,0)");
    OcrPeer peer(OcrPeer::Script::Answer, QByteArray("第 一 行\r\n二 行"));
    run("INSERT INTO S_PATHCONFIG(DID,PATHNAME,PATHVALUE) VALUES(1,'OCRSERVERIP','127.0.0.1')");
    // The peer is created before this row, since its port is known only once it exists.
    run("INSERT INTO S_PATHCONFIG(DID,PATHNAME,PATHVALUE) VALUES(2,'OCRSERVERPORT',?)", {QString::number(peer.port())});
    const QString pdf = programPath("a.pdf");
    writeFile(pdf, PdfBytes(1));

    Session gs = s();
    ArchiveGrid grid(gs);
    grid.SetCon(&db());
    grid.Auser = "clerk";
    ASSERT_TRUE(grid.SetTbname("D_FILE3"));
    grid.Alimit = "STATUS=0";
    ASSERT_TRUE(grid.LoadData());
    // Makes sure the grid stands on the record whose title is changed and read back below.
    ASSERT_EQ(grid.Adq().value("DID").toInt(), 7);

    TfrmViewGraph viewer(s(), opening(pdf), &grid);
    viewer.show();
    QStringList memo;
    QApplication::clipboard()->setText("a  b c");
    whenWindow("FrmRegResult", [&](QWidget* w) {
        memo << w->findChild<QPlainTextEdit*>("Memo1")->toPlainText();
        memo << (w->findChild<QPushButton*>("btnCancel")->isVisible() ? "cancel" : "no cancel");
        w->findChild<QPushButton*>("btnOk")->click();
    });
    viewer.recognise();
    // The double space survives, so clipboard text is not tidied, and the peer is not contacted.
    // Without a target field the result window has no cancel button.
    EXPECT_EQ(memo, (QStringList{"a  b c", "no cancel"}));
    EXPECT_EQ(peer.connections(), 0);

    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // Replaces the text on the clipboard, which sends recognition to the peer. The picture can be
    // blank because the peer's answer is scripted.
    QApplication::clipboard()->setImage(picture);
    memo.clear();
    whenWindow("FrmRegResult", [&](QWidget* w) {
        memo << w->findChild<QPlainTextEdit*>("Memo1")->toPlainText();
        memo << (w->findChild<QPushButton*>("btnCancel")->isVisible() ? "cancel" : "no cancel");
        w->findChild<QPushButton*>("btnOk")->click();
    });
    viewer.recogniseToField("TITLE");
    // The answer "第 一 行\r\n二 行" loses its blanks and its line break and becomes one run of five
    // characters. With a target field, cancel is offered.
    EXPECT_EQ(memo, (QStringList{"第一行二行", "cancel"}));
    EXPECT_EQ(peer.connections(), 1);
    EXPECT_TRUE(prompter.texts().isEmpty()) << qPrintable(prompter.texts().join('|'));
    // Read from the table itself, which shows that the new title was saved and replaced the old
    // one rather than being added to it.
    EXPECT_EQ(text("SELECT TITLE FROM D_FILE3 WHERE DID=7").trimmed(), "第一行二行");

    // A field the row does not have.
    QApplication::clipboard()->setText("x");
    // Plain text keeps the peer out of this step, so the message can only concern the field.
    viewer.recogniseToField("NOSUCH");
    EXPECT_EQ(prompter.texts().last(), "识别结果与字段不匹配");
    viewer.close();
}

TEST_P(ViewerWindow, AWordFileShowsReadOnlyAndSaveAsOffersItsSuffix)
{
    const QString txt = programPath("letter.txt");
    writeFile(txt, "letter text");
    const QString docx = ConvertOfficeFile(txt, "docx", "docx", {programPath("tmp"), 120000});
    ASSERT_TRUE(QFileInfo::exists(docx));
    TfrmViewGraph viewer(s(), opening(docx), nullptr);
    ScriptedFileChoice choice;
    // The chosen name has no suffix, so the viewer has to add the one of the opened file: copy
    // becomes copy.docx.
    choice.queue(programPath("copy"));
    viewer.setFileChoice(&choice);
    viewer.show();
    auto* stack = viewer.findChild<QStackedWidget*>("ScrollBox1");
    EXPECT_EQ(stack->currentWidget()->objectName(), "OleContainer1");
    auto* office = viewer.findChild<TViewerBox*>("OleContainer1");
    // A missing view counts as 0 pages and fails the check instead of crashing. At least one page
    // is enough, since the exact count depends on the conversion.
    EXPECT_GE(office->view() ? office->view()->pageCount() : 0, 1);
    EXPECT_TRUE(prompter.texts().isEmpty()) << qPrintable(prompter.texts().join('|'));
    viewer.findChild<QAction*>("actSaveAs")->trigger();
    // Byte for byte the file that was opened, whatever form was used to show it.
    EXPECT_EQ(readAll(programPath("copy.docx")), readAll(docx));
    viewer.close();
    QFile::remove(docx);
}

TEST_P(ViewerWindow, TheLinkWindowLinksFromTheRegistry)
{
    ftpConfig();
    run("INSERT INTO D_FILE3(DID,PID,TITLE,KEYWORD,STATUS) VALUES(7,0,'t','12-2009-0001-005',0)");
    // The folder is named after the first eight characters of the record's keyword,
    // 12-2009-0001-005, and that is what links the scan to the record.
    writeFile(programPath("scans/12-2009-/p1.tif"), "T");
    RegisterEfilesModules(registry);
    QString configs;
    whenWindow("frm_lj", [&](QWidget* w) {
        auto* box = w->findChild<QComboBox*>("ComboBox1");
        // Read before anything is changed: the one configuration is already selected, which gives
        // "ftp|1".
        configs = box->currentText() + "|" + QString::number(box->count());
        w->findChild<QLineEdit*>("Edit1")->setText(programPath("scans"));
        screenshot(w, "data-link.png");
        w->findChild<QPushButton*>("btnOk")->click();
        // The window stays open after linking, so it is closed here to let the registry call
        // return.
        w->close();
    });
    ASSERT_TRUE(registry.Call("Tfrm_lj", s(), host, "D_FILE3"));
    EXPECT_EQ(configs, "ftp|1");
    EXPECT_EQ(prompter.texts(), QStringList{"连接完成，共连接1条"});
    // What is stored is the folder below the chosen one, with a closing backslash, and not the
    // full local path.
    EXPECT_EQ(text("SELECT PATHNAME FROM E_FILE3 WHERE PID=7").trimmed(), "12-2009-\\");
}

}  // namespace

PELOR_BOTH_BACKENDS(ViewerWindow);
