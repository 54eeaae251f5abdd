// SPDX-License-Identifier: GPL-3.0-or-later
// 专题库管理 opened from 编研库管理: the tree, its pop-up menu and the dialog 专题库信息, the
// definition grid and 创建库; the picker 选择专题库; and 加入专题 of 档案管理 adding marked files
// through the registered entry, the picker answered as a user would.
#include "archive/forms/Tfrm_DAGL.h"
#include "archive/workspace/WorkspaceTexts.h"
#include "controls/forms/TFD.h"
#include "controls/forms/TROVGrid.h"
#include "controls/forms/tPeLorDicTree.h"
#include "core/DbRoutines.h"
#include "support/ModalHelpers.h"
#include "topic_fixture.h"
#include "topic_forms_support.h"
#include "use/forms/UseModules.h"
#include "use/forms/topics/TFrmAddztk.h"
#include "use/forms/topics/TFrmSelZtk.h"
#include "use/forms/topics/TFrmZtkgl.h"
#include "use/forms/topics/TopicTree.h"
#include "use/topics/TopicTexts.h"
#include "archive/forms/ArchiveModules.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>

using namespace pelor;
using namespace pelor::test;

namespace t = pelor::topictexts;

namespace {

// Opens the windows on a topic database with both module sets registered and u1 logged in. Dialogs
// are answered by handlers set up before the action that opens them, and the database is read
// afterwards to confirm what the window shows.
class TopicWindows : public TopicDb {
protected:
    void SetUp() override
    {
        TopicDb::SetUp();
        // A skip or a fatal failure in the base's SetUp() returns only from there, so it is asked
        // for here before anything uses the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        RegisterUseModules(registry);
        RegisterArchiveModules(registry);
        logIn(kU1);
    }
    void TearDown() override
    {
        // The docked window goes first, while the database and session it works on still exist.
        host.FreeCurrentModule();
        TopicDb::TearDown();
    }
    // Writes a subtree as one text, children in brackets after their parent and leaves without:
    // "专题库管理[专题[历史]]". One comparison then covers names, nesting and order.
    QString shape(const QTreeWidgetItem* item)
    {
        QString out = item->text(0);
        if (item->childCount() > 0) {
            QStringList kids;
            for (int i = 0; i < item->childCount(); ++i)
                kids << shape(item->child(i));
            out += "[" + kids.join(",") + "]";
        }
        return out;
    }
    // Answers the next 专题库信息 with a name, by 确定.
    void answerInfo(const QString& name, const QString& bz = {})
    {
        // Name and remark are captured by value, because the handler runs after answerInfo() has
        // returned.
        whenModal([name, bz](QWidget* m) {
            auto* d = qobject_cast<TFrmAddztk*>(m);
            // Another dialog than the expected one is closed, so that the waiting action can
            // return and the test fails at its next check instead of hanging.
            if (!d) {
                m->close();
                return;
            }
            d->nameEdit()->setText(name);
            d->remarkEdit()->setText(bz);
            d->findChild<QPushButton*>("btnOk")->click();
        });
    }

    ModuleRegistry registry;
    TopicDockHost host;
};

}  // namespace

TEST_P(TopicWindows, TheManagerKeepsLibrariesAndClassesAndCreatesTheLibraryTable)
{
    // The last argument is the library a class belongs to. The third row lies in another fonds and
    // must not appear in the tree.
    addTopicRow(1, "专题", "001");
    addTopicRow(2, "历史", "001", 1);
    addTopicRow(3, "他宗", "002");
    ASSERT_TRUE(CallNavigationItem(registry, s(), host, "编研库管理"));
    auto* w = qobject_cast<TFrmZtkgl*>(host.CurrentModule());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "专题库管理");
    EXPECT_EQ(host.toolBar, static_cast<QObject*>(w->toolBar()));
    QStringList bar;
    for (QAction* a : w->toolBar()->actions())
        bar << a->text();
    EXPECT_EQ(bar, (QStringList{"退出", "添加字段", "插入字段", "删除字段", "创建库"}));
    QTreeWidget* tree = w->tree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(shape(tree->topLevelItem(0)), "专题库管理[专题[历史]]");
    for (const char* name : {"actAddField", "actCreate"})
        EXPECT_FALSE(w->action(name)->isEnabled()) << name;

    // The pop-up menu by node: the root only adds libraries, a class takes no class.
    QTreeWidgetItem* root = tree->topLevelItem(0);
    // These pointers are used until the end of the test, so adding and renaming have to change the
    // tree in place; filling it anew would leave them dangling.
    QTreeWidgetItem* lib = root->child(0);
    QTreeWidgetItem* cls = lib->child(0);
    // N1 adds a library and is open on each node, N2 adds a class, N3 deletes and N4 edits. The
    // last two go together, so one flag covers both.
    struct Popup {
        QTreeWidgetItem* item;
        bool addClass, remove;
    };
    for (const Popup& p : {Popup{root, false, false}, Popup{lib, true, true}, Popup{cls, false, true}}) {
        w->PreparePopup(p.item);
        EXPECT_TRUE(w->action("N1")->isEnabled());
        EXPECT_EQ(w->action("N2")->isEnabled(), p.addClass) << qPrintable(p.item->text(0));
        EXPECT_EQ(w->action("N3")->isEnabled(), p.remove) << qPrintable(p.item->text(0));
        EXPECT_EQ(w->action("N4")->isEnabled(), p.remove) << qPrintable(p.item->text(0));
    }

    // A library shows its definition: the template while it has none; a class shows none.
    tree->setCurrentItem(lib);
    EXPECT_EQ(w->panelText(0), "专题");
    // The table name is T_ZTK followed by the DID of the library, here 1. The table does not exist
    // yet, so the 19 rows come from the template.
    EXPECT_EQ(w->definition()->logic().TableName, "T_ZTK1");
    EXPECT_EQ(w->definition()->logic().model().DefinitionRows(), 19);
    for (const char* name : {"actAddField", "actInsertField", "actDeleteField", "actCreate"})
        EXPECT_TRUE(w->action(name)->isEnabled()) << name;
    w->action("actAddField")->trigger();
    EXPECT_EQ(w->definition()->logic().model().DefinitionRows(), 20);
    w->action("actDeleteField")->trigger();
    EXPECT_EQ(w->definition()->logic().model().DefinitionRows(), 19);
    w->action("actCreate")->trigger();
    EXPECT_EQ(prompter.texts(), QStringList{t::kCreated});
    EXPECT_TRUE(TableExists(db(), "T_ZTK1"));
    tree->setCurrentItem(cls);
    EXPECT_FALSE(w->action("actCreate")->isEnabled());
    // Definition rows are counted from 1. None of them may name the column ZTKID once a class is
    // chosen, so the library's definition is no longer shown.
    for (int r = 1; r <= w->definition()->logic().model().DefinitionRows(); ++r)
        EXPECT_FALSE(w->definition()->logic().model().rowAt(r).cells.contains("ZTKID"));

    // 添加专题库, 添加分类 and 修改 through 专题库信息.
    prompter.clear();
    tree->setCurrentItem(root);
    answerInfo("新库", "说明");
    w->PreparePopup(tree->currentItem());
    w->action("N1")->trigger();
    EXPECT_EQ(shape(root), "专题库管理[专题[历史],新库]");
    EXPECT_EQ(text("SELECT BZ FROM S_ZTKML WHERE ZTKMC='新库'"), "说明");
    tree->setCurrentItem(lib);
    answerInfo("近代");
    w->PreparePopup(tree->currentItem());
    w->action("N2")->trigger();
    EXPECT_EQ(shape(root), "专题库管理[专题[历史,近代],新库]");
    tree->setCurrentItem(cls);
    whenModal([](QWidget* m) {
        auto* d = qobject_cast<TFrmAddztk*>(m);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), "专题库信息");
        EXPECT_EQ(d->nameEdit()->text(), "历史");
        EXPECT_EQ(d->nameEdit()->maxLength(), 64);
        EXPECT_EQ(d->remarkEdit()->maxLength(), 128);
        d->nameEdit()->setText("近代");  // used in this library: refused, the dialog stays
        d->findChild<QPushButton*>("btnOk")->click();
        EXPECT_TRUE(d->isVisible());
        d->nameEdit()->setText("古代");
        d->findChild<QPushButton*>("btnOk")->click();
    });
    w->PreparePopup(tree->currentItem());
    w->action("N4")->trigger();
    EXPECT_EQ(shape(root), "专题库管理[专题[古代,近代],新库]");
    EXPECT_TRUE(prompter.hasShown(t::kClassNameUsed));

    // 删除 of the library takes its classes and its table.
    tree->setCurrentItem(lib);
    // Deleting asks first; without a queued answer the outcome would depend on the prompter.
    prompter.queueAnswers({true});
    w->PreparePopup(tree->currentItem());
    w->action("N3")->trigger();
    EXPECT_EQ(shape(root), "专题库管理[新库]");
    EXPECT_FALSE(TableExists(db(), "T_ZTK1"));
    // Three rows at the start and two added make five; the library, 古代 and 近代 are gone, which
    // leaves two.
    EXPECT_EQ(count("S_ZTKML"), 2);  // 新库 and the other fonds' library

    // Pictures are taken on request only, and for one backend, so that the two runs do not write
    // the same file.
    if (!qEnvironmentVariableIsEmpty("PELOR_SCREENSHOT_DIR") && !isPostgres()) {
        tree->setCurrentItem(root->child(0));
        w->grab().save(QDir(qEnvironmentVariable("PELOR_SCREENSHOT_DIR")).filePath("topic_manager.png"));
    }
    // The window destroys itself within trigger(), so w must not be used after it; the QPointer is
    // what can still be asked.
    QPointer<TFrmZtkgl> alive(w);
    w->action("actExit")->trigger();
    EXPECT_TRUE(alive.isNull());
}

TEST_P(TopicWindows, ThePickerAnswersALibraryOrAClassOnly)
{
    addTopicRow(1, "专题", "001");
    addTopicRow(2, "历史", "001", 1);
    TFrmSelZtk picker(s());
    EXPECT_EQ(picker.windowTitle(), "选择专题库");
    QTreeWidget* tree = picker.tree();
    ASSERT_EQ(shape(tree->topLevelItem(0)), "专题集合[专题[历史]]");
    tree->setCurrentItem(tree->topLevelItem(0));
    // Confirm() is called directly, without running the dialog. On the root it only shows a
    // message, and result() stays 0.
    picker.Confirm();
    EXPECT_EQ(prompter.texts(), QStringList{t::kPickNode});
    EXPECT_EQ(picker.result(), 0);
    struct Case {
        QTreeWidgetItem* item;
        int library, ztkId;
        const char* text;
    };
    // A library answers with its own DID and ztkId -1, a class with the DID of its library and its
    // own: 历史 gives 1 and 2.
    for (const Case& c : {Case{tree->topLevelItem(0)->child(0), 1, -1, "专题"},
                          Case{tree->topLevelItem(0)->child(0)->child(0), 1, 2, "历史"}}) {
        tree->setCurrentItem(c.item);
        picker.Confirm();
        EXPECT_EQ(picker.result(), QDialog::Accepted);
        EXPECT_EQ(picker.choice().libraryDid, c.library);
        EXPECT_EQ(picker.choice().ztkId, c.ztkId);
        EXPECT_EQ(picker.choice().text, c.text);
    }
    if (!qEnvironmentVariableIsEmpty("PELOR_SCREENSHOT_DIR") && !isPostgres()) {
        picker.show();
        picker.grab().save(QDir(qEnvironmentVariable("PELOR_SCREENSHOT_DIR")).filePath("topic_picker.png"));
    }
}

TEST_P(TopicWindows, AddingToATopicFromTheArchiveWorkspaceGoesThroughTheEntryAndThePicker)
{
    addTopicRow(1, "专题", "001");
    addTopicRow(2, "历史", "001", 1);
    makeTopicTable(1, "专题");
    // Volume 11 holds the files 101 and 102. Choosing the node lists the volume in one grid and
    // its files in the other, so both can be checked before anything is marked.
    addRecord("D_VOL3", 11, -1, "卷一", "V1", "2000");
    addRecord("D_FILE3", 101, 11, "甲", "K1", "2001", 1);
    addRecord("D_FILE3", 102, 11, "乙", "K2", "2002", 0);
    grant(1, "数据管理" + workspacetexts::kTopicRight);
    // SetUp() has logged this user in already; logging in again starts a session with the right
    // just granted.
    logIn(kU1);
    ASSERT_TRUE(CallNavigationItem(registry, s(), host, "数据管理"));
    auto* w = qobject_cast<Tfrm_DAGL*>(host.CurrentModule());
    ASSERT_NE(w, nullptr);
    tPeLorDicTree* tree = w->tree();
    QTreeWidgetItem* fonds = tree->topLevelItem(0);
    fonds->setExpanded(true);
    QTreeWidgetItem* node = nullptr;
    for (int i = 0; i < fonds->childCount(); ++i)
        if (fonds->child(i)->text(0) == "照片档案")
            node = fonds->child(i);
    ASSERT_NE(node, nullptr);
    tree->setCurrentItem(node);
    ASSERT_EQ(w->logic().DisplayMode, "01");
    ASSERT_EQ(rowsOf(w->gridVol()->logic()), QList<int>{11});
    TROVGrid* files = w->gridFile();
    ASSERT_EQ(rowsOf(files->logic()), (QList<int>{101, 102}));
    // The action works on the grid entered last, so the file grid is entered before its rows are
    // selected and again before each further call.
    w->logic().EnterGrid(files->logic());
    files->SelectAll();
    w->UpdateActions();
    ASSERT_TRUE(w->action("Act_AddToZtk")->isEnabled());
    // The second round adds the same files to the same class. Nothing is refused or merged: the
    // table ends with four rows, their PIDs being 101, 102, 101, 102.
    for (int round = 0; round < 2; ++round) {
        // The file grid is the current one again (the picker took the focus away).
        w->logic().EnterGrid(files->logic());
        whenModal([](QWidget* m) {
            auto* picker = qobject_cast<TFrmSelZtk*>(m);
            ASSERT_NE(picker, nullptr);
            QTreeWidgetItem* cls = FindTopicItem(picker->tree(), 2);
            ASSERT_NE(cls, nullptr);
            picker->tree()->setCurrentItem(cls);
            picker->Confirm();
        });
        w->action("Act_AddToZtk")->trigger();
        Settle();
    }
    EXPECT_EQ(prompter.texts(), (QStringList{t::Added("历史"), t::Added("历史")}));
    EXPECT_EQ(dids("SELECT PID FROM T_ZTK1 ORDER BY DID"), (QList<int>{101, 102, 101, 102}));
    EXPECT_EQ(dids("SELECT ZTKID FROM T_ZTK1 WHERE ZTKID=2"), (QList<int>{2, 2, 2, 2}));
    // Rows are numbered in the order of adding, so DID 2 is file 102 with its title 乙. SRCTBL and
    // PID together lead back to the source record.
    EXPECT_EQ(text("SELECT TITLE FROM T_ZTK1 WHERE DID=2"), "乙");
    EXPECT_EQ(text("SELECT CREATOR FROM T_ZTK1 WHERE DID=1"), "u1");
    EXPECT_EQ(text("SELECT SRCTBL FROM T_ZTK1 WHERE DID=1"), "D_FILE3");

    // Cancelling the picker adds nothing.
    w->logic().EnterGrid(files->logic());
    // Closing the picker without a choice must leave the four rows from the two rounds as they
    // are.
    whenModal([](QWidget* m) { m->close(); });
    w->action("Act_AddToZtk")->trigger();
    Settle();
    EXPECT_EQ(count("T_ZTK1"), 4);
}

PELOR_BOTH_BACKENDS(TopicWindows);
