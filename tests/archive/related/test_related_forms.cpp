// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer-package settings window opened from 防扩散管理, offscreen.
#include "archive/forms/RelatedModules.h"
#include "archive/forms/TfrmViewEFileSet.h"
#include "archive/forms/Tfrm_wjgl.h"
#include "archive/forms/TfrmsetCorrespondRMSY.h"
#include "archive/forms/TfrmRmsyPanel.h"
#include "controls/forms/TROVGrid.h"
#include "controls/grid/ArchiveGrid.h"
#include "archive/related/FileAssociation.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "core/mainwindow/NavigationTable.h"
#include "core/schema/Ensure.h"
#include "related_fixture.h"
#include "settings/StorageConfig.h"
#include "support/FtpTestServer.h"
#include "support/ModalHelpers.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QThread>
#include <QTreeWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

using namespace pelor;
using namespace pelor::test;

namespace {

// A host with no current module that refuses every docking request, enough for calling module
// entries through the registry without a main window. The window tests below share one pattern:
// they arm whenWindow, call the entry, let the callback drive the modal window and close it, and
// check the collected values once the call has returned.
class NoHost : public ModuleHost {
public:
    QObject* CurrentModule() const override { return nullptr; }
    void FreeCurrentModule() override {}
    bool DockModule(QObject*, QObject*, const ModuleDockOptions&) override { return false; }
    void CloseModule(QObject*) override {}
    QObject* WindowObject() override { return nullptr; }
};

// Gives null when no panel has an item with the caption, so callers must check the result before
// reading its entry.
const NavItemDef* navItem(const QString& caption)
{
    for (const NavPanelDef& panel : NavigationTable())
        for (const NavItemDef& item : panel.items)
            if (item.caption == caption)
                return &item;
    return nullptr;
}

// Opening a modal window blocks the caller until the window closes, so the action has to be armed
// beforehand. The timer then fires inside the window's own event loop. Each call serves one
// window: a second opening needs a second call.
void whenWindow(const QString& name, std::function<void(QWidget*)> act)
{
    // The name and the action are captured by value because this function has returned by the time
    // the timer fires. Locals that the action itself captures by reference must still be alive
    // then; in these tests the blocking call keeps them so.
    QTimer::singleShot(10, [name, act] {
        QWidget* w = QApplication::activeModalWidget();
        // With no modal window yet, or a different one on top, the wait is armed again for another
        // 10 ms.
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

// A file that cannot be opened reads as empty, which makes the content checks fail where they
// stand.
QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class PackageWindow : public RelatedDb {};

// Runs the whole path in one window: restrictions are entered, the settings file is written and
// uploaded to the chosen storage, and the package is built from the staged document.
TEST_P(PackageWindow, OpensFromTheNavigationWritesTheRestrictionsAndBuildsThePackage)
{
    SchemaBuilder b(*sess);
    ASSERT_TRUE(DefineTable(b, "S_FWQPZ"));
    ASSERT_TRUE(EnsureColumnWidth(*sess, "S_FWQPZ", "PASSWD", 400));
    // The password contains a semicolon and is given both to the server and to the storage row, so
    // the upload depends on it coming back from the row unchanged.
    FtpTestServer server{"keeper", "p;w"};
    ASSERT_TRUE(server.ok());
    StorageConfig c;
    c.name = "ftp";
    c.ccfs = kStorageFileServer;
    c.server = "127.0.0.1";
    c.port = QString::number(server.port());
    c.user = "keeper";
    c.password = "p;w";
    c.dbName = "arch";
    ASSERT_EQ(AddStorageRow(*sess, c), StorageWrite::Done);
    // The document has to lie in EFILEVIEW before the window opens, because btnPackage is expected
    // to be enabled from the start; the next test shows it disabled with nothing staged.
    const QString staged = QDir(sess->programDir).filePath("EFILEVIEW/report.pdf");
    QDir().mkpath(QFileInfo(staged).path());
    {
        QFile f(staged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF report");
    }
    QTemporaryDir package;

    const NavItemDef* item = navItem("防扩散管理");
    ASSERT_TRUE(item);
    ModuleRegistry registry;
    RegisterRelatedModules(registry);
    ASSERT_TRUE(registry.Has(item->entry));
    // Each flag starts at the opposite of its expected value, so a callback that never ran would
    // fail the checks below.
    bool countEnabledBefore = true, countEnabledAfter = false, packageEnabled = false, packageAfter = true;
    QString caption;
    whenWindow("TfrmViewEFileSet", [&](QWidget* w) {
        // The cast is unchecked; it rests on whenWindow having compared the object name.
        auto* form = static_cast<TfrmViewEFileSet*>(w);
        caption = form->windowTitle();
        countEnabledBefore = form->findChild<QSpinBox*>("edtViewNum")->isEnabled();
        form->findChild<QCheckBox*>("chkViewNum")->setChecked(true);
        countEnabledAfter = form->findChild<QSpinBox*>("edtViewNum")->isEnabled();
        form->findChild<QSpinBox*>("edtViewNum")->setValue(3);
        form->findChild<QCheckBox*>("chkViewTime")->setChecked(true);
        form->findChild<QDateEdit*>("dtpBegin")->setDate(QDate(2010, 1, 1));
        form->findChild<QDateEdit*>("dtpEnd")->setDate(QDate(2010, 1, 31));
        packageEnabled = form->findChild<QPushButton*>("btnPackage")->isEnabled();
        screenshot(form, "issue-50-viewefileset.png");
        // Armed before btnSetFile is clicked, since that click does not return until the picker
        // has closed. The only storage row is already the current one, so OK is enough.
        whenWindow("TfrmPZMSelect", [](QWidget* picker) {
            auto* list = picker->findChild<QListWidget*>("ListBox1");
            EXPECT_EQ(list->count(), 1);
            EXPECT_EQ(list->currentItem()->text(), "ftp");
            picker->findChild<QPushButton*>("btnOK")->click();
        });
        form->findChild<QPushButton*>("btnSetFile")->click();
        // Called directly with the temporary folder as its target. Afterwards btnPackage is
        // disabled.
        form->buildPackage(package.path());
        packageAfter = form->findChild<QPushButton*>("btnPackage")->isEnabled();
        // Closing the window ends its modal loop and lets the registry call below return.
        form->findChild<QPushButton*>("btnExit")->click();
    });
    // The temporary host lives until the end of this full expression, so it outlasts the call and
    // the window opened in it.
    ASSERT_TRUE(registry.Call(item->entry, *sess, *std::make_unique<NoHost>(), item->entryArgument()));
    EXPECT_EQ(caption, "文件防扩散设置");
    EXPECT_FALSE(countEnabledBefore);
    EXPECT_TRUE(countEnabledAfter);
    EXPECT_TRUE(packageEnabled);
    EXPECT_FALSE(packageAfter);
    // Read from the server's root folder, so this checks what was uploaded and not the local copy.
    const QByteArray sent = ReadFile(QDir(server.root()).filePath("SetFile.txt"));
    EXPECT_TRUE(sent.contains("ViewNumValue=3\n"));
    EXPECT_TRUE(sent.contains("ViewTimeIntervalBeginValue=2010-01-01\n"));
    // The last-view date starts out equal to the begin date, 2010-01-01, and not to the end date.
    EXPECT_TRUE(sent.contains("ViewTimeIntervalLastViewValue=2010-01-01\n"));
    EXPECT_EQ(prompter.texts(), (QStringList{"配置文件生成成功。", "浏览程序生成成功。"}));
    // report.pdf, staged under EFILEVIEW, arrives in the package's EFILE folder with the prefix
    // Encript_.
    EXPECT_TRUE(QFileInfo::exists(QDir(package.path()).filePath("EFILE/Encript_report.pdf")));
}

// The storage row points to a port with no server, so the upload fails while the local settings
// file must still appear.
TEST_P(PackageWindow, AStoppedServerIsReportedAndTheFileStillWritten)
{
    SchemaBuilder b(*sess);
    ASSERT_TRUE(DefineTable(b, "S_FWQPZ"));
    ASSERT_TRUE(EnsureColumnWidth(*sess, "S_FWQPZ", "PASSWD", 400));
    StorageConfig c;
    c.name = "down";
    c.ccfs = kStorageFileServer;
    c.server = "127.0.0.1";
    c.port = "1";  // nothing listens there
    c.user = "keeper";
    c.password = "x";
    c.dbName = "arch";
    ASSERT_EQ(AddStorageRow(*sess, c), StorageWrite::Done);
    // The form is built but not run modally. WriteSetFile takes the storage name directly, so no
    // picker comes up and no whenWindow is needed.
    TfrmViewEFileSet form(*sess, nullptr);
    EXPECT_FALSE(form.findChild<QPushButton*>("btnPackage")->isEnabled());  // nothing staged
    form.WriteSetFile("down");
    // The order matters: the upload error is reported first, and the success message for the local
    // file still follows.
    EXPECT_EQ(prompter.texts(), (QStringList{"文件上载到Ftp服务器出错!", "配置文件生成成功。"}));
    EXPECT_TRUE(QFileInfo::exists(SetFilePath(sess->programDir)));
}

PELOR_BOTH_BACKENDS(PackageWindow);

class AssociationWindow : public RelatedDb {};

// Opens the window on record 1 of D_FILE1 and goes through its three parts: the automatic matches,
// a search by keyword, and a forced link to a record of another type.
TEST_P(AssociationWindow, ListsRelatedRecordsSearchesAndAddsForcedLinks)
{
    // This title supplies the five keywords checked below. 省档案局 contains three of them, 3/5 = 60%.
    // 工作总结 and 档案照片 contain two each, 40%, and are not listed.
    addTitle("D_FILE1", 1, "关于霁川省档案工作的报告");
    addTitle("D_FILE1", 2, "省档案局");
    addTitle("D_FILE1", 3, "工作总结");
    addTitle("D_FILE2", 1, "档案照片");
    ModuleRegistry registry;
    RegisterRelatedModules(registry);
    QStringList autoRows, forcedAfter, resultNodes;
    QString autoNode;
    whenWindow("Tfrm_wjgl", [&](QWidget* w) {
        auto* form = static_cast<Tfrm_wjgl*>(w);
        EXPECT_EQ(form->keywords(), (QStringList{"省", "档", "案", "工", "作"}));
        // The automatic search runs on after the window has opened. Events are processed so that
        // it can finish, and the 500 rounds of 5 ms keep a stuck search from hanging the test.
        for (int i = 0; i < 500 && form->automaticRunning(); ++i) {
            QApplication::processEvents();
            QThread::msleep(5);
        }
        auto* list = form->findChild<QTreeWidget*>("lvAuto");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            autoRows << list->topLevelItem(i)->text(0) + "|" + list->topLevelItem(i)->text(2);
        autoNode = form->findChild<QTreeWidget*>("tvGL")->topLevelItem(0)->text(0);
        form->findChild<QAction*>("actaddgl")->setEnabled(true);
        form->findChild<QAction*>("actaddgl")->setChecked(true);
        form->findChild<QLineEdit*>("edtKey")->setText("档案");
        form->findChild<QAction*>("actjs")->trigger();
        // After the first search the action's caption changes to searching within the results.
        EXPECT_EQ(form->findChild<QAction*>("actjs")->text(), "结果中检索");
        auto* results = form->findChild<QTreeWidget*>("tvResult");
        QTreeWidgetItemIterator it(results);
        QTreeWidgetItem* photo = nullptr;
        // The iterator walks group nodes and children alike, so the list records the whole tree in
        // display order. The photo node is found by the start of its text because a count follows
        // the name.
        for (; *it; ++it) {
            resultNodes << (*it)->text(0);
            if ((*it)->text(0).startsWith("照片档案"))
                photo = *it;
        }
        ASSERT_TRUE(photo);
        // Top-level node 0 is the automatic group; node 1 is chosen here before a row is added by
        // hand.
        form->chooseNode(form->findChild<QTreeWidget*>("tvGL")->topLevelItem(1));
        form->findChild<QAction*>("actaddgl")->setChecked(true);
        // The signal is emitted directly, so the choice does not depend on where the row is drawn.
        emit results->itemClicked(photo, 0);
        form->findChild<QAction*>("btn4")->trigger();
        // Adding the same row twice brings up the message checked below and leaves one entry in
        // lvForced.
        form->findChild<QAction*>("btn4")->trigger();  // the same row again
        auto* forced = form->findChild<QTreeWidget*>("lvForced");
        for (int i = 0; i < forced->topLevelItemCount(); ++i)
            forcedAfter << forced->topLevelItem(i)->text(0) + "|" + forced->topLevelItem(i)->text(1);
        form->resize(900, 640);
        screenshot(form, "issue-50-wjgl.png");
        form->findChild<QAction*>("actexit")->trigger();
    });
    ASSERT_TRUE(registry.Call("ShowFileAssociation", *sess, *std::make_unique<NoHost>(), "D_FILE1,1"));
    // Sorted because the order in which the matches are listed is not under test.
    autoRows.sort();
    EXPECT_EQ(autoRows, (QStringList{"关于霁川省档案工作的报告|100%", "省档案局|60%"}));
    EXPECT_EQ(autoNode, "自动关联(2)");
    // 档案 occurs in two titles of D_FILE1 and in one of D_FILE2, which gives the counts 2 and 1.
    EXPECT_EQ(resultNodes, (QStringList{"检索结果", "文书档案", "文件(2)", "照片档案(1)"}));
    EXPECT_EQ(forcedAfter, QStringList{"档案照片|照片档案-文件"});
    EXPECT_EQ(prompter.texts(), QStringList{"该条目已经选择！"});
    // The link shows from the other end.
    const QList<ForcedLink> back = ForcedLinks(db(), "D_FILE2", 1);
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back[0].other.did, 1);
}

PELOR_BOTH_BACKENDS(AssociationWindow);

class CorrespondDialog : public RelatedDb {};

// First the three refusals, each with its own message and no window, then a full run in which one
// index row finds its record and the other stays open.
TEST_P(CorrespondDialog, ChecksTheTypeThenRelatesTheSelectedIndexRows)
{
    ModuleRegistry registry;
    RegisterRelatedModules(registry);
    NoHost host;
    // The argument is the type code, a semicolon and the selected row ids. 0 is no type, 1 is
    // another type than the index, and "9;" has the right type but no rows. The call returns true
    // in all three cases, so only the messages tell them apart.
    for (const char* arg : {"0;1", "1;1", "9;"})
        ASSERT_TRUE(registry.Call("actSetCorrespondRMSYExecute", *sess, host, arg));
    EXPECT_EQ(prompter.texts(), (QStringList{"对不起，请首先选择“人名索引”档案类型。", "对不起，该功能只针对“人名索引”档案类型有效。",
                                            "请先选择需要进行对应的数据。"}));
    prompter.clear();
    run("INSERT INTO D_FILE1 (DID,PID,TITLE,STATUS,ATTR,WH) VALUES (11,0,'x',0,0,'A1')");
    run("INSERT INTO D_FILE1 (DID,PID,TITLE,STATUS,ATTR,WH) VALUES (12,0,'x',0,0,'B2')");
    run("INSERT INTO D_FILE1 (DID,PID,TITLE,STATUS,ATTR,WH) VALUES (13,0,'x',0,0,'B2')");
    run("INSERT INTO D_FILE9 (DID,PID,STATUS,ATTR,WH,XM) VALUES (1,0,0,0,'A1','甲')");
    run("INSERT INTO D_FILE9 (DID,PID,STATUS,ATTR,WH,XM) VALUES (2,0,0,0,'B2','乙')");
    QString memo, other;
    // -1 can never be an item count, so it shows if the callback did not get this far.
    int conditionsAfterDelete = -1;
    // One answer is enough: the first click on btnUpdate stops at the missing condition, and only
    // the second reaches the question.
    prompter.queueAnswers({true});
    whenWindow("TfrmsetCorrespondRMSY", [&](QWidget* w) {
        auto* form = static_cast<TfrmsetCorrespondRMSY*>(w);
        form->findChild<QPushButton*>("btnUpdate")->click();  // no condition yet
        auto* indexField = form->findChild<QComboBox*>("cbRmsyField");
        indexField->setCurrentIndex(indexField->findText("文号"));
        // Read without being set: choosing 文号 on the index side has moved the other box to the
        // field of the same caption.
        other = form->findChild<QComboBox*>("cbOtherField")->currentText();
        form->findChild<QPushButton*>("btnAdd")->click();
        // The same condition is added a second time so that there is a row 1 to delete; one
        // condition remains for the update.
        form->findChild<QPushButton*>("btnAdd")->click();
        auto* list = form->findChild<QTreeWidget*>("lvConditions");
        list->setCurrentItem(list->topLevelItem(1));
        form->findChild<QPushButton*>("btnDelete")->click();
        conditionsAfterDelete = list->topLevelItemCount();
        form->findChild<QPushButton*>("btnUpdate")->click();
        memo = form->findChild<QPlainTextEdit*>("Memo1")->toPlainText();
        screenshot(form, "issue-50-correspondrmsy.png");
        form->findChild<QPushButton*>("btnClose")->click();
    });
    ASSERT_TRUE(registry.Call("actSetCorrespondRMSYExecute", *sess, host, "9;1,2"));
    EXPECT_EQ(other, "文号");
    EXPECT_EQ(conditionsAfterDelete, 1);
    EXPECT_EQ(memo, "文号为：\n1: B2");
    // A fatal check, because the lines below index into the list.
    ASSERT_EQ(prompter.texts().size(), 3);
    EXPECT_EQ(prompter.texts()[0], "对不起，您还没有设置对应关系，无法进行更新。");
    EXPECT_EQ(prompter.texts()[1], "您确定进行\"人名索引\"档案类型的关系对应设置吗？");
    EXPECT_TRUE(prompter.texts()[2].startsWith("部分数据对应成功"));
    // A1 matches record 11 alone. B2 matches both 12 and 13, so row 2 keeps PID 0 and is listed in
    // the memo.
    EXPECT_EQ(db().scalar("SELECT PID FROM D_FILE9 WHERE DID=1").toInt(), 11);
    EXPECT_EQ(db().scalar("SELECT PID FROM D_FILE9 WHERE DID=2").toInt(), 0);
}

PELOR_BOTH_BACKENDS(CorrespondDialog);

class PersonIndexWindow : public RelatedDb {};

// Indexes three selected files, then does it again, both from inside the panel and by a second
// run, and expects D_FILE9 to stay at three rows.
TEST_P(PersonIndexWindow, AddsIndexRowsOnceAndShowsThemInThePanel)
{
    run("INSERT INTO S_DAWJKZDDY (DID,SRCTBL,SFIELD,DSTTBL,DFIELD) VALUES (1,'D_FILE1','ZRZ','D_FILE9','XM')");
    for (int i = 1; i <= 3; ++i)
        run("INSERT INTO D_FILE1 (DID,PID,TITLE,STATUS,ATTR,ZRZ) VALUES (?,0,'t',0,0,?)", {i, QString("人%1").arg(i)});
    Session gs = *sess;
    ArchiveGrid files(gs);
    files.SetCon(&db());
    files.Auser = "clerk";
    ASSERT_TRUE(files.SetTbname("D_FILE1"));
    files.Alimit = "STATUS=0";
    ASSERT_TRUE(files.LoadData());
    // With nothing selected the call returns false after a message and opens no panel, so no
    // whenWindow is armed for it.
    EXPECT_FALSE(RunPersonIndex(*sess, files));  // nothing selected
    files.SelectAll();
    QList<int> shown;
    QString label;
    bool relateOpened = false;
    // Serves both openings of the panel. On the first visit the list has one entry when it is
    // tested, so the inner steps run and add a second. On the next visit it already has three, and
    // the panel is only counted and closed.
    auto look = [&](QWidget* w) {
        auto* panel = static_cast<TfrmRmsyPanel*>(w);
        label = panel->label()->text();
        shown << panel->grid()->logic().Adq().recordCount();
        if (shown.size() == 1) {
            screenshot(panel, "issue-50-rmsypanel.png");
            // 追加 again appends nothing; 删除 opens the relation dialog over the panel's rows.
            panel->findChild<QAction*>("actAppend")->trigger();
            shown << panel->grid()->logic().Adq().recordCount();
            // The rows are selected before actDelete is triggered, because the relation dialog
            // works on the panel's selection.
            panel->grid()->logic().SelectAll();
            whenWindow("TfrmsetCorrespondRMSY", [&](QWidget* d) {
                relateOpened = true;
                static_cast<QDialog*>(d)->reject();
            });
            panel->findChild<QAction*>("actDelete")->trigger();
        }
        panel->reject();
    };
    whenWindow("TfrmRmsyPanel", look);
    EXPECT_TRUE(RunPersonIndex(*sess, files));
    // Armed again, as the first call was used up by the first panel.
    whenWindow("TfrmRmsyPanel", look);
    EXPECT_TRUE(RunPersonIndex(*sess, files));  // indexed already: nothing appended
    EXPECT_EQ(label, "人名索引");
    EXPECT_EQ(shown, (QList<int>{3, 3, 3}));
    EXPECT_TRUE(relateOpened);
    EXPECT_EQ(count("D_FILE9"), 3);
    // The name and the PID are checked together, so the row must come from file record 2 and point
    // back to it.
    EXPECT_EQ(count("D_FILE9", "XM='人2' AND PID=2"), 1);
    // The only message is the one for the empty selection; appending again and the second run stay
    // silent.
    EXPECT_EQ(prompter.texts(), QStringList{"请先选择要加入人名索引的文件!"});
}

PELOR_BOTH_BACKENDS(PersonIndexWindow);
