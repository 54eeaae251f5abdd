// SPDX-License-Identifier: GPL-3.0-or-later
// 档案编研 opened from its navigation item: the topic tree, the entries of a library or a class,
// the enabling of its actions, searching, removing entries to the recycle bin, the electronic
// files of an entry's source record with their icons, and a double click fetching one from
// pyftpdlib into the viewer; on both databases.
#include "controls/fielddef/FieldDefGrid.h"
#include "controls/forms/TROVGrid.h"
#include "core/forms/ActionManager.h"
#include "efiles/efile_records_fixture.h"
#include "efiles/forms/TfrmViewGraph.h"
#include "platform/ViewerEngine.h"
#include "support/ModalHelpers.h"
#include "topic_forms_support.h"
#include "use/forms/UseModules.h"
#include "use/forms/topics/Tfrm_By.h"
#include "use/forms/topics/TopicTree.h"
#include "use/topics/TopicTexts.h"

#include <QAction>
#include <QDir>
#include <QToolBar>
#include <QTreeWidget>

using namespace pelor;
using namespace pelor::test;

namespace t = pelor::topictexts;

namespace {

// Runs the compilation module, docked in a test host, over a small topic library whose entries
// point to volume and file records. A test opens the module through its navigation item and
// chooses a topic, which fills the grid; for the file list it then sets the grid's record and
// calls ShowEntryFiles. An entry's SRCTBL and PID name its source record, and rows of E_FILE3 hang
// on file records by their PID. In entries and index rows alike, STATUS 0 is live and 1 is
// removed. Results are read back as lists of keys and titles, and deletions also from the tables.
class Compilation : public EFileRecordsDb {
protected:
    void SetUp() override
    {
        EFileRecordsDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        defineTables({"S_ZTKML", "S_TB", "S_HSZ"});
        // A fatal failure inside defineTables does not stop this function by itself.
        if (HasFatalFailure())
            return;
        run("INSERT INTO S_ZTKML(DID,ZTKMC,QZH,JKRQ,BZ) VALUES(1,'专题',NULL,NULL,'')");
        run("INSERT INTO S_ZTKML(DID,ZTKMC,QZH,JKRQ,BZ) VALUES(2,'历史','','1','')");
        FieldDefGrid g(s());
        LoadTopicDefinition(s(), g, 1);
        // Has to come before the entries: the table they go into, T_ZTK1, is made here.
        ASSERT_TRUE(CreateTopicTable(s(), g, "专题")) << qPrintable(prompter.texts().join("|"));
        // A volume with two files, and a file of another volume.
        run("INSERT INTO D_VOL3(DID,PID,TITLE,STATUS,QZH) VALUES(1,-1,'卷一',0,'1')");
        // Files 2 and 3 have PID 1, the volume above; file 4 has PID 9 and must not show up under
        // that volume.
        run("INSERT INTO D_FILE3(DID,PID,TITLE,STATUS,QZH) VALUES(2,1,'文二',0,'1')");
        run("INSERT INTO D_FILE3(DID,PID,TITLE,STATUS,QZH) VALUES(3,1,'文三',0,'1')");
        run("INSERT INTO D_FILE3(DID,PID,TITLE,STATUS,QZH) VALUES(4,9,'文四',0,'1')");
        // One entry for each case: 1 points to a volume, 2 to a file, 3 to a table that is no
        // archive table, and 4 is already removed.
        entry(1, 2, "D_VOL3", 1, "卷一", "V-1");
        entry(2, -1, "D_FILE3", 2, "文二", "F-2");
        entry(3, -1, "D_FILEQT", 3, "别处", "Q-3");
        entry(4, 2, "D_FILE3", 3, "已删", "F-3", 1);
        RegisterUseModules(registry);
        // Drops whatever the setup prompted, so that tests comparing the texts see only their own.
        prompter.clear();
    }
    // The module and its deferred deletions go first, while the session and database they use
    // still exist; the base closes those last. No event loop runs here, so the deferred deletions
    // have to be sent by hand.
    void TearDown() override
    {
        host.FreeCurrentModule();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FreeViewerEngine();
        EFileRecordsDb::TearDown();
    }
    void entry(int did, int ztkId, const QString& srcTbl, int pid, const QString& title, const QString& keyword,
               int status = 0)
    {
        run("INSERT INTO T_ZTK1(DID,ZTKID,STATUS,SRCTBL,PID,TITLE,KEYWORD) VALUES(?,?,?,?,?,?,?)",
            {did, ztkId, status, srcTbl, pid, title, keyword});
    }
    // Writes an index row with no file behind it, enough for tests that only look at the list; a
    // test that reads the bytes uses storeFile.
    void indexRow(int did, int pid, const QString& title, const QString& ext, int status = 0)
    {
        run("INSERT INTO E_FILE3(DID,PID,PZM,EXT,TITLE,STATUS,ATTR,ATTREX) VALUES(?,?,'db',?,?,?,0,0)",
            {did, pid, ext, title, status});
    }
    Tfrm_By* open()
    {
        EXPECT_TRUE(CallNavigationItem(registry, s(), host, "档案编研"));
        return qobject_cast<Tfrm_By*>(host.CurrentModule());
    }
    // Making the item current is what loads the grid, as a user's click would.
    void choose(Tfrm_By* w, int did)
    {
        QTreeWidgetItem* item = FindTopicItem(w->tree(), did);
        ASSERT_NE(item, nullptr);
        w->tree()->setCurrentItem(item);
    }
    QList<int> shown(Tfrm_By* w) { return dids(w->grid()->logic()); }
    // A closed data set gives an empty list. This overload hides the base's dids that takes SQL,
    // which is why the using declaration below brings that one back.
    QList<int> dids(ArchiveGrid& g)
    {
        QList<int> out;
        GridDataSet& q = g.Adq();
        if (q.isOpen())
            for (int i = 0; i < q.recordCount(); ++i)
                out << int(q.keyAt(i));
        return out;
    }
    QStringList listed(Tfrm_By* w)
    {
        QStringList out;
        for (int i = 0; i < w->fileList()->topLevelItemCount(); ++i)
            out << w->fileList()->topLevelItem(i)->text(0);
        return out;
    }
    using RightsDb::dids;

    ModuleRegistry registry;
    TopicDockHost host;
};

}  // namespace

TEST_P(Compilation, ALibraryOrAClassShowsItsLiveEntriesAndTheActionsFollowTheGrid)
{
    Tfrm_By* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "档案编研");
    QStringList bar;
    for (QAction* a : w->toolBar()->actions())
        bar << a->text();
    EXPECT_EQ(bar, (QStringList{"退出", "检索", "打印", "全选", "删除", "个性设置"}));
    const QList<std::pair<const char*, const char*>> categories = {
        {"actPrint", "操作(&O)"}, {"actDelete", "操作(&O)"},    {"actSelectAll", "操作(&O)"}, {"actFuzzy", "操作(&O)"},
        {"actCatalogue", "操作(&O)"}, {"actSettings", "选项(&P)"}, {"actSearch", "检索(&S)"}};
    for (const auto& [name, category] : categories)
        EXPECT_EQ(ActionCategory(w->action(name)), QString::fromUtf8(category)) << name;
    ASSERT_EQ(w->tree()->topLevelItem(0)->text(0), "专题集合");
    // No topic is chosen yet, so there is no table for these actions to work on.
    for (const char* name : {"actSearch", "actSettings", "actDelete", "actPrint", "actSelectAll"})
        EXPECT_FALSE(w->action(name)->isEnabled()) << name;

    choose(w, 1);
    EXPECT_EQ(w->grid()->logic().Tbname(), "T_ZTK1");
    // Topic 1 shows every live entry whatever its ZTKID, here 2, -1 and -1. Entry 4 is missing
    // because its STATUS is 1.
    EXPECT_EQ(shown(w), (QList<int>{1, 2, 3}));
    for (const char* name : {"actSearch", "actSettings", "actPrint", "actSelectAll"})
        EXPECT_TRUE(w->action(name)->isEnabled()) << name;
    // 删除 follows the marks (the grid marks the row it stands on).
    w->grid()->logic().Marks().clear();
    w->UpdateActions();
    EXPECT_FALSE(w->action("actDelete")->isEnabled());
    w->action("actSelectAll")->trigger();
    EXPECT_TRUE(w->action("actDelete")->isEnabled());
    choose(w, 2);
    // Entries 1 and 4 both have ZTKID 2, but 4 is removed.
    EXPECT_EQ(shown(w), (QList<int>{1}));
    // The root changes nothing.
    w->tree()->setCurrentItem(w->tree()->topLevelItem(0));
    EXPECT_EQ(shown(w), (QList<int>{1}));
}

TEST_P(Compilation, AnEntryListsTheFilesOfItsSourceRecordWithTheirIcons)
{
    // Inserted out of order on purpose: 31 comes first here and last in the expected list.
    indexRow(31, 3, "三之一", "doc");
    indexRow(21, 2, "二之一", "TXT");
    indexRow(22, 2, "二之二", ".pdf");
    // Left out of the list for its STATUS, as 41 is for belonging to file 4.
    indexRow(23, 2, "二之删", "txt", 1);
    indexRow(41, 4, "别卷", "txt");
    // The extensions are stored as TXT without a dot and .pdf with one, so the lookup has to allow
    // for a missing dot. No row matches .pdf, which therefore takes the .DEFAULT picture.
    run("INSERT INTO S_TB(DID,EXT,TB) VALUES(1,'.TXT',?)", {PngOfColour(Qt::red)});
    run("INSERT INTO S_TB(DID,EXT,TB) VALUES(2,'.DEFAULT',?)", {PngOfColour(Qt::blue)});
    Tfrm_By* w = open();
    ASSERT_NE(w, nullptr);
    choose(w, 1);
    ArchiveGrid& g = w->grid()->logic();
    // The volume's entry: every file of its files, by file and then DID.
    ASSERT_TRUE(g.Adq().setRecNo(1));
    // Record numbers start at 1. Entry 1 leads to volume 1, from there to files 2 and 3, and so to
    // the index rows 21, 22 and 31.
    w->ShowEntryFiles();
    EXPECT_EQ(listed(w), (QStringList{"二之一", "二之二", "三之一"}));
    EXPECT_EQ(w->typeCode(), "3");
    EXPECT_EQ(ColourOfIcon(w->fileList()->topLevelItem(0)->icon(0)), QColor(Qt::red));
    EXPECT_EQ(ColourOfIcon(w->fileList()->topLevelItem(1)->icon(0)), QColor(Qt::blue));
    // The second column shows the extension as stored, dot included.
    EXPECT_EQ(w->fileList()->topLevelItem(1)->text(1), ".pdf");
    // A file's entry: its own files; a source that is no archive table: none.
    ASSERT_TRUE(g.Adq().setRecNo(2));
    w->ShowEntryFiles();
    EXPECT_EQ(listed(w), (QStringList{"二之一", "二之二"}));
    ASSERT_TRUE(g.Adq().setRecNo(3));
    w->ShowEntryFiles();
    EXPECT_TRUE(listed(w).isEmpty());
    // The type code is emptied too, so the 3 of the entry before does not linger.
    EXPECT_TRUE(w->typeCode().isEmpty());

    // Without the fallback picture a file type without its own shows none.
    run("DELETE FROM S_TB WHERE DID=2");
    // The window is opened afresh so that no picture it loaded earlier can hide the deleted row.
    host.FreeCurrentModule();
    w = open();
    choose(w, 1);
    ASSERT_TRUE(w->grid()->logic().Adq().setRecNo(2));
    w->ShowEntryFiles();
    ASSERT_EQ(listed(w).size(), 2);
    EXPECT_TRUE(w->fileList()->topLevelItem(1)->icon(0).isNull());
    // The .TXT row is still there, so only the file that relied on the fallback loses its icon.
    EXPECT_FALSE(w->fileList()->topLevelItem(0)->icon(0).isNull());
}

TEST_P(Compilation, DeletingEntriesMarksThemRemovedWithARecycleRowEach)
{
    Tfrm_By* w = open();
    ASSERT_NE(w, nullptr);
    choose(w, 1);
    ArchiveGrid& g = w->grid()->logic();
    // Marks count from 0, unlike record numbers, so these are entries 1 and 2.
    g.Marks().mark(0);
    g.Marks().mark(1);
    w->UpdateActions();
    prompter.queueAnswers({false});
    w->action("actDelete")->trigger();
    // After a No the only removed entry is still 4, which the fixture put in that way.
    EXPECT_EQ(count("T_ZTK1", "STATUS=1"), 1);

    // Forgets the refused question, so the texts below come from the second attempt alone.
    prompter.clear();
    prompter.queueAnswers({true});
    w->action("actDelete")->trigger();
    EXPECT_EQ(prompter.texts(), (QStringList{t::kDeleteEntriesQuestion, t::kEntriesDeleted}));
    // The rows stay in the table with STATUS 1; nothing is deleted for good.
    EXPECT_EQ(dids("SELECT DID FROM T_ZTK1 WHERE STATUS=1 ORDER BY DID"), (QList<int>{1, 2, 4}));
    EXPECT_EQ(shown(w), (QList<int>{3}));
    Query q(db());
    ASSERT_TRUE(q.open("SELECT * FROM S_HSZ ORDER BY DID"));
    QStringList rows;
    for (; !q.eof(); q.next())
        rows << QStringList{q.text("LB"),         q.text("SRCID"),  q.text("TITLE"), q.text("KEYWORD"),
                            q.text("SRCTENNAME"), q.text("SRCTCHNAME"), q.text("DELTOR")}
                    .join(",");
    // The bin row names the topic table T_ZTK1 as its source, not D_VOL3 or D_FILE3, and the two
    // rows follow the order of the entries. Entry 4 has none, as it was never deleted through the
    // window.
    EXPECT_EQ(rows, (QStringList{"删除专题内容,1,卷一,V-1,T_ZTK1,专题,clerk", "删除专题内容,2,文二,F-2,T_ZTK1,专题,clerk"}));

    // Without marks the current entry goes.
    g.Marks().clear();
    prompter.queueAnswers({true});
    // Called directly because 删除 is disabled without marks, and a disabled QAction ignores
    // trigger().
    w->Delete();
    // Entry 3 was the last live one, and its bin row makes three.
    EXPECT_EQ(count("T_ZTK1", "STATUS=0"), 0);
    EXPECT_EQ(count("S_HSZ"), 3);
    // A transaction left open would hold back later work on this connection.
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(Compilation, ASearchNarrowsTheConditionUnlessItsScopeIsAll)
{
    Tfrm_By* w = open();
    ASSERT_NE(w, nullptr);
    choose(w, 1);
    CompilationWorkspace& logic = w->logic();
    ArchiveGrid& g = w->grid()->logic();
    struct Step {
        const char* condition;
        const char* scope;
        const char* awhere;
        QList<int> rows;
    };
    // The steps build on each other. DID>1 leaves 2 and 3; adding DID<3 within that leaves 2;
    // scope All then drops both conditions and finds 1. The earlier condition is put in brackets,
    // so an OR inside it could not reach past the AND.
    const Step steps[] = {
        {"DID>1", "Current", "DID>1", {2, 3}},
        {"DID<3", "Current", "(DID>1) AND DID<3", {2}},
        {"DID=1", "All", "DID=1", {1}},
    };
    for (const Step& st : steps) {
        // The callback stands in for the search form: it hands condition and scope back through
        // its references, and returning true accepts them.
        ASSERT_TRUE(logic.Search([&](const QString& table, QString& condition, QString& scope) {
            EXPECT_EQ(table, "T_ZTK1");
            condition = st.condition;
            scope = st.scope;
            return true;
        }));
        EXPECT_EQ(g.Awhere, st.awhere);
        EXPECT_EQ(shown(w), st.rows) << st.condition;
    }
    // A cancelled search leaves everything.
    EXPECT_FALSE(logic.Search([](const QString&, QString&, QString&) { return false; }));
    // Still the condition of the last accepted search.
    EXPECT_EQ(g.Awhere, "DID=1");
}

TEST_P(Compilation, ADoubleClickFetchesTheFileAndOpensTheViewer)
{
    // Unlike indexRow this stores real content as well, which the viewer then has to receive.
    storeFile(21, 2, "二之一", "txt", "second file");
    Tfrm_By* w = open();
    ASSERT_NE(w, nullptr);
    choose(w, 1);
    ASSERT_TRUE(w->grid()->logic().Adq().setRecNo(2));
    w->ShowEntryFiles();
    ASSERT_EQ(listed(w), QStringList{"二之一"});
    EXPECT_EQ(w->fileList()->topLevelItem(0)->text(2), "ftp");
    // Copied out in the callback, because the viewer is closed before the checks run.
    bool shownViewer = false;
    QByteArray bytes;
    QString libCode;
    whenModal([&](QWidget* m) {
        if (auto* viewer = qobject_cast<TfrmViewGraph*>(m)) {
            shownViewer = true;
            bytes = readAll(viewer->logic().opening().fileName);
            libCode = viewer->logic().opening().libCode;
        }
        // Closes any other modal window too, so an unexpected one fails the test instead of
        // hanging it.
        m->close();
    });
    // Emits the tree's own signal, which spares the test from finding the item's place on the
    // screen.
    emit w->fileList()->itemDoubleClicked(w->fileList()->topLevelItem(0), 0);
    Settle();
    EXPECT_TRUE(shownViewer);
    EXPECT_EQ(bytes, "second file");
    EXPECT_EQ(libCode, "3");
    // A failed fetch could show up as a message only; printing the texts tells what went wrong.
    EXPECT_TRUE(prompter.shown().isEmpty()) << qPrintable(prompter.texts().join("|"));
    if (!qEnvironmentVariableIsEmpty("PELOR_SCREENSHOT_DIR") && !isPostgres())
        w->grab().save(QDir(qEnvironmentVariable("PELOR_SCREENSHOT_DIR")).filePath("compilation.png"));
}

// Gives each test above one run per database, each with the whole fixture built anew.
PELOR_BOTH_BACKENDS(Compilation);
