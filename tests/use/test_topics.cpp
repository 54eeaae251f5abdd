// SPDX-License-Identifier: GPL-3.0-or-later
// The topic catalogue (unique names per level, one level of classes, the fonds rule, deletion
// with classes and tables), the library table from its template, and adding marked archive rows
// as entries, on both databases; two clients adding at once.
#include "controls/fielddef/FieldDefGrid.h"
#include "core/DbRoutines.h"
#include "core/Query.h"
#include "topic_fixture.h"
#include "use/topics/AddToTopic.h"
#include "use/topics/TopicCatalogue.h"
#include "use/topics/TopicTexts.h"

#include <QProcess>

using namespace pelor;
using namespace pelor::test;

namespace t = pelor::topictexts;

namespace {

// Runs the topic catalogue and the adding of archive rows against a real database, checking stored
// rows by direct SQL and user messages through the scripted prompter. The Topics suite begins with
// an empty catalogue and drives TopicCatalogue and the library table's definition. The AddTopic
// suite first lays out libraries, tables and archive rows, then marks rows in a loaded grid and
// hands AddToTopicLibrary a picker function in place of a dialog. Messages pile up in the
// prompter, so a test clears it before comparing the whole list, or looks at the last text alone.
class Topics : public TopicDb {};

// Keeps the order of the nodes, so a comparison with the result checks the order as well as the
// membership.
QList<int> nodeDids(const QList<TopicNode>& nodes)
{
    QList<int> out;
    for (const TopicNode& n : nodes)
        out << n.did;
    return out;
}

}  // namespace

TEST_P(Topics, NamesAreUniquePerLevelAndAnEditRenamesTheNodeOfItsOwnLevel)
{
    logIn(kU1);
    TopicCatalogue cat(s());
    // The blanks around the name are there to be trimmed: the node returned bears 专题 without them.
    const auto lib = cat.Add(QStringLiteral(" 专题 "), QStringLiteral("说明"));
    ASSERT_TRUE(lib);
    EXPECT_EQ(lib->name, "专题");
    EXPECT_TRUE(lib->isLibrary());
    const auto hist = cat.Add(QStringLiteral("历史"), {}, lib->did);
    ASSERT_TRUE(hist);
    // JKRQ is what ties a class to its library: it holds the library's DID as text and stays empty
    // in the library's own row.
    EXPECT_EQ(text("SELECT JKRQ FROM S_ZTKML WHERE DID=?", {hist->did}), QString::number(lib->did));
    EXPECT_EQ(text("SELECT QZH FROM S_ZTKML WHERE DID=?", {hist->did}), "001");
    EXPECT_TRUE(text("SELECT JKRQ FROM S_ZTKML WHERE DID=?", {lib->did}).isEmpty());

    struct Refusal {
        const char* name;
        int library;
        QString message;
    };
    // The third value is the library whose level is tested, 0 meaning the level of the libraries
    // themselves. A name of blanks is refused just like an empty one, and the count of 2
    // afterwards shows that no refusal left a row behind.
    for (const Refusal& c : {Refusal{"专题", 0, t::kLibraryNameUsed}, Refusal{"历史", lib->did, t::kClassNameUsed},
                             Refusal{"   ", 0, t::kNameMissing}, Refusal{"", lib->did, t::kNameMissing}}) {
        prompter.clear();
        EXPECT_FALSE(cat.Add(QString::fromUtf8(c.name), {}, c.library)) << c.name;
        EXPECT_EQ(prompter.texts(), QStringList{c.message}) << c.name;
    }
    EXPECT_EQ(count("S_ZTKML"), 2);

    // A class may bear the library's name, and editing it renames the class alone.
    prompter.clear();
    auto same = cat.Add(QStringLiteral("专题"), {}, lib->did);
    ASSERT_TRUE(same);
    // Library and class both bear 专题 at this point, so an update that looked for the row by name
    // would change the two together. The library's name and BZ are read back to catch that.
    ASSERT_TRUE(cat.Edit(*same, QStringLiteral("专题研究"), QStringLiteral("新说明"))) << qPrintable(prompter.texts().join("|"));
    EXPECT_EQ(text("SELECT ZTKMC FROM S_ZTKML WHERE DID=?", {lib->did}), "专题");
    EXPECT_EQ(text("SELECT BZ FROM S_ZTKML WHERE DID=?", {lib->did}), "说明");
    EXPECT_EQ(text("SELECT ZTKMC FROM S_ZTKML WHERE DID=?", {same->did}), "专题研究");
    EXPECT_EQ(text("SELECT BZ FROM S_ZTKML WHERE DID=?", {same->did}), "新说明");
    // A successful edit also writes the new name into the node passed in; a refused one, below,
    // must leave that node as it was.
    EXPECT_EQ(same->name, "专题研究");

    // An edit to a name the level uses, and one of a node another client deleted, change nothing.
    prompter.clear();
    EXPECT_FALSE(cat.Edit(*same, QStringLiteral("历史"), {}));
    EXPECT_EQ(prompter.texts(), QStringList{t::kClassNameUsed});
    EXPECT_EQ(same->name, "专题研究");
    run("DELETE FROM S_ZTKML WHERE DID=?", {hist->did});
    // Edit changes its argument and hist is const, so a copy is passed; the copy must still read
    // 历史 after the failure.
    TopicNode gone = *hist;
    prompter.clear();
    EXPECT_FALSE(cat.Edit(gone, QStringLiteral("近代"), {}));
    EXPECT_EQ(prompter.texts(), QStringList{t::kEditGone});
    EXPECT_EQ(gone.name, "历史");
}

TEST_P(Topics, TheTreeShowsTheNodesOfTheUsersFondsAndThoseOfNone)
{
    addTopicRow(1, "专题", "001");
    // A null QZH here and the empty strings of rows 6 and 8 both stand for a node of no fonds,
    // which users of different fonds see alike.
    addTopicRow(2, "公共", QVariant(QMetaType(QMetaType::QString)));
    addTopicRow(3, "他宗", "002");
    addTopicRow(4, "历史", "001", 1);
    addTopicRow(5, "外宗类", "002", 1);
    addTopicRow(6, "空宗", "");
    addTopicRow(7, "他宗类", "001", 3);
    // Row 8 is a class without fonds under library 1, while row 7 has the user's fonds 001 but
    // hangs under library 3 of fonds 002 and so has no place in that user's tree.
    addTopicRow(8, "近代", "", 1);
    struct Case {
        int user;
        QList<int> libraries;
        QList<int> classesOfFirst;
    };
    // kU1 sees library 1 by its fonds and 2 and 6 for having none; under library 1 class 5 drops
    // out because it belongs to 002. For kU3 the first library is 2, which has no classes, hence
    // the empty second list.
    for (const Case& c : {Case{kU1, {1, 2, 6}, {4, 8}}, Case{kU3, {2, 6}, {}}}) {
        logIn(c.user);
        QList<TopicLibrary> tree;
        ASSERT_TRUE(TopicCatalogue(s()).ReadTree(tree));
        QList<TopicNode> libs;
        for (const TopicLibrary& l : tree)
            libs << l.node;
        EXPECT_EQ(nodeDids(libs), c.libraries) << c.user;
        EXPECT_EQ(nodeDids(tree.value(0).classes), c.classesOfFirst) << c.user;
        for (const TopicNode& n : tree.value(0).classes)
            EXPECT_EQ(n.libraryDid, tree.value(0).node.did);
    }
    // With the table gone the read must fail and say so, not pass for an empty catalogue.
    run("DROP TABLE S_ZTKML");
    QList<TopicLibrary> tree;
    EXPECT_FALSE(TopicCatalogue(s()).ReadTree(tree));
    EXPECT_EQ(prompter.texts().last(), t::kCatalogueError);
}

TEST_P(Topics, ALibraryTableComesFromTheTemplateAndIsCatalogued)
{
    FieldDefGrid g(s());
    LoadTopicDefinition(s(), g, 1);
    EXPECT_EQ(g.TableName, "T_ZTK1");
    EXPECT_EQ(g.LibraryKind, 4);
    ASSERT_EQ(g.model().DefinitionRows(), 19);
    ASSERT_TRUE(CreateTopicTable(s(), g, QStringLiteral("专题")));
    EXPECT_EQ(prompter.texts(), QStringList{t::kCreated});
    EXPECT_EQ(text("SELECT TBLCHNAME FROM S_ALL WHERE TBLENNAME='T_ZTK1'"), "专题");
    // The helper reads the first column as numbers, so here it returns FCATTR values, 12 of them
    // being 21.
    EXPECT_EQ(dids("SELECT FCATTR FROM F_T_ZTK1 ORDER BY DID").count(21), 12);
    // The condition 1=0 returns no rows; the statement succeeds or fails purely on whether the
    // column exists.
    for (const char* column : {"ZTKID", "SRCTBL", "ATTACHED", "KEYWORD", "TITLE", "WJRQ"})
        EXPECT_TRUE(db().exec(QStringLiteral("SELECT %1 FROM T_ZTK1 WHERE 1=0").arg(column))) << column;
    // Loaded again, the stored definition is shown, not the template.
    run("UPDATE F_T_ZTK1 SET CHNAME='标题' WHERE FIELDNAME='TITLE'");
    FieldDefGrid again(s());
    LoadTopicDefinition(s(), again, 1);
    bool found = false;
    // Definition rows are read from 1 up to and including DefinitionRows.
    for (int r = 1; r <= again.model().DefinitionRows(); ++r)
        found = found || again.model().rowAt(r).cells.contains(QStringLiteral("标题"));
    EXPECT_TRUE(found);
}

TEST_P(Topics, DeletingALibraryTakesItsClassesAndTablesAndAClassKeepsItsEntries)
{
    logIn(kU1);
    TopicCatalogue cat(s());
    const auto lib = cat.Add(QStringLiteral("专题"), {});
    const auto hist = cat.Add(QStringLiteral("历史"), {}, lib->did);
    const auto modern = cat.Add(QStringLiteral("近代"), {}, lib->did);
    const auto other = cat.Add(QStringLiteral("其他"), {});
    ASSERT_TRUE(lib && hist && modern && other);
    makeTopicTable(lib->did, "专题");
    // An entry filed under the class 历史, so that deleting the class can be seen to leave the entry
    // in the library's table.
    run("INSERT INTO T_ZTK1(DID,ZTKID,STATUS,SRCTBL,PID) VALUES(1,?,0,'D_FILE3',101)", {hist->did});

    // The queued answer declines the question, and all four nodes must remain.
    prompter.queueAnswers({false});
    EXPECT_FALSE(cat.Delete(*hist));
    EXPECT_EQ(count("S_ZTKML"), 4);

    prompter.clear();
    prompter.queueAnswers({true});
    EXPECT_TRUE(cat.Delete(*hist));
    EXPECT_EQ(prompter.texts(), (QStringList{t::DeleteQuestion("历史"), t::kDeleted}));
    EXPECT_EQ(count("S_ZTKML", "DID=" + QString::number(hist->did)), 0);
    EXPECT_EQ(count("T_ZTK1"), 1);

    prompter.queueAnswers({true});
    EXPECT_TRUE(cat.Delete(*lib));
    // 近代 was never deleted by itself: it goes with its library, and the unrelated library alone is
    // left.
    EXPECT_EQ(dids("SELECT DID FROM S_ZTKML ORDER BY DID"), QList<int>{other->did});
    EXPECT_FALSE(TableExists(db(), "T_ZTK1"));
    EXPECT_FALSE(TableExists(db(), "F_T_ZTK1"));
    EXPECT_EQ(count("S_ALL", "TBLENNAME='T_ZTK1'"), 0);

    // A library without a table goes all the same; one gone meanwhile is told.
    prompter.clear();
    // One answer for each of the two calls; the second is made on a node whose row the first has
    // already removed.
    prompter.queueAnswers({true, true});
    EXPECT_TRUE(cat.Delete(*other));
    EXPECT_FALSE(cat.Delete(*other));
    EXPECT_EQ(prompter.texts().last(), t::kDeleteGone);
    EXPECT_EQ(count("S_ZTKML"), 0);
}

PELOR_BOTH_BACKENDS(Topics);

namespace {

// Four libraries and a few archive rows shared by the tests of adding. Library 1 is complete, with
// a class, a table and the correspondence; 3 has no table, and 4 has a table but no
// correspondence, as the fixture maps columns to library 1 alone.
class AddTopic : public TopicDb {
protected:
    void SetUp() override
    {
        TopicDb::SetUp();
        // A skip or fatal failure in the base returns from the base's SetUp alone, so it must be
        // tested here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        addTopicRow(1, "专题", "001");
        addTopicRow(2, "历史", "001", 1);
        addTopicRow(3, "未建库", "001");
        addTopicRow(4, "无对应", "001");
        makeTopicTable(1, "专题");
        makeTopicTable(4, "无对应");
        addRecord("D_VOL3", 11, -1, "卷一", "V1", "2000");
        // Just this file has ATTACHED 1, so that a copied value can be told from a constant.
        addRecord("D_FILE3", 101, 11, "甲", "K1", "2001", 1);
        addRecord("D_FILE3", 102, 11, "乙", "K2", "2002", 0);
        addRecord("D_FILE3", 103, 11, "丙", "K3", "2003", 0);
        logIn(kU1);
    }
    // Makes a picker that accepts at once with the given choice. The pointer asked is copied into
    // the function, so the flag it points to must outlive the picker.
    static TopicPicker pick(int library, int ztkId, const QString& text, bool* asked = nullptr)
    {
        return [=](TopicChoice& c) {
            if (asked)
                *asked = true;
            c = {library, ztkId, text};
            return true;
        };
    }
    struct Entry {
        int did, ztkId, pid, attached, status;
        QString srcTbl, creator, title, keyword, nd;
        QDateTime created;
    };
    QList<Entry> entries()
    {
        QList<Entry> out;
        Query q(db());
        // Ordered by DID, so that position in the list follows the numbering of the entries.
        EXPECT_TRUE(q.open("SELECT * FROM T_ZTK1 ORDER BY DID"));
        for (; !q.eof(); q.next())
            out << Entry{q.integer("DID"),     q.integer("ZTKID"),  q.integer("PID"),     q.integer("ATTACHED"),
                         q.integer("STATUS"),  q.text("SRCTBL"),    q.text("CREATOR"),    q.text("TITLE"),
                         q.text("KEYWORD"),    q.text("ND"),        AsDateTime(q.value("CREATETIME"))};
        return out;
    }
};

}  // namespace

TEST_P(AddTopic, MarkedFilesBecomeEntriesOfTheClassOrOfTheLibraryEveryTimeTheyAreAdded)
{
    auto g = loadedGrid("D_FILE3");
    ASSERT_EQ(rowsOf(*g), (QList<int>{101, 102, 103}));
    // Marks go by row position from 0, not by DID: positions 0 and 1 are files 101 and 102.
    g->Marks().mark(0);
    g->Marks().mark(1);
    EXPECT_EQ(AddToTopicLibrary(s(), *g, pick(1, 2, "历史")), 2);
    EXPECT_EQ(prompter.texts(), QStringList{t::Added("历史")});
    QList<Entry> e = entries();
    ASSERT_EQ(e.size(), 2);
    // The server's time on both kinds (SQLite's is the workstation's own).
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(e[i].did, i + 1);
        EXPECT_EQ(e[i].ztkId, 2);
        EXPECT_EQ(e[i].srcTbl, "D_FILE3");
        EXPECT_EQ(e[i].creator, "u1");
        EXPECT_EQ(e[i].status, 0);
        // The session's clock is fixed by the fixture, so a time taken from it would normally miss
        // the present by far more than these 300 seconds.
        EXPECT_LE(std::abs(e[i].created.secsTo(now)), 300);
    }
    EXPECT_EQ((QList<int>{e[0].pid, e[1].pid}), (QList<int>{101, 102}));
    EXPECT_EQ((QList<int>{e[0].attached, e[1].attached}), (QList<int>{1, 0}));
    EXPECT_EQ((QStringList{e[0].title, e[0].keyword, e[0].nd}), (QStringList{"甲", "K1", "2001"}));
    EXPECT_EQ((QStringList{e[1].title, e[1].keyword, e[1].nd}), (QStringList{"乙", "K2", "2002"}));

    // Again: two more entries (no duplicate test); to the library itself: ZTKID -1.
    EXPECT_EQ(AddToTopicLibrary(s(), *g, pick(1, 2, "历史")), 2);
    // The marks outlast an add, which is why the second call above needed no new ones; left in
    // place, they would bring 101 and 102 along with 103.
    g->Marks().clear();
    g->Marks().mark(2);
    EXPECT_EQ(AddToTopicLibrary(s(), *g, pick(1, -1, "专题")), 1);
    e = entries();
    ASSERT_EQ(e.size(), 5);
    EXPECT_EQ((QList<int>{e[2].pid, e[3].pid, e[4].pid}), (QList<int>{101, 102, 103}));
    EXPECT_EQ((QList<int>{e[2].did, e[3].did, e[4].did}), (QList<int>{3, 4, 5}));
    EXPECT_EQ(e[4].ztkId, -1);

    // A volume grid adds its volumes.
    auto v = loadedGrid("D_VOL3");
    v->Marks().mark(0);
    EXPECT_EQ(AddToTopicLibrary(s(), *v, pick(1, -1, "专题")), 1);
    e = entries();
    EXPECT_EQ(e.last().srcTbl, "D_VOL3");
    EXPECT_EQ(e.last().title, "卷一");
}

TEST_P(AddTopic, RefusalsTellWhyAndAddNothing)
{
    addRow("D_PRJ1", 1, -1, "001", "u1");
    struct Case {
        const char* name;
        const char* table;
        bool mark;
        int library;
        bool cancel;
        QStringList messages;
        bool asked;
    };
    // The last column tells whether the picker was reached: wrong rows and missing marks are
    // refused before it is called, a missing table or correspondence after a library is chosen.
    const Case cases[] = {
        {"project rows", "D_PRJ1", true, 1, false, {t::kOnlyVolumesAndFiles}, false},
        {"nothing marked", "D_FILE3", false, 1, false, {t::kNothingMarked}, false},
        {"picker cancelled", "D_FILE3", true, 1, true, {}, true},
        {"library without table", "D_FILE3", true, 3, false, {t::kTableMissing}, true},
        {"no correspondence", "D_FILE3", true, 4, false, {t::kNoMapping}, true},
    };
    EXPECT_EQ(t::kTableMissing, QStringLiteral("对不起，专题库尚未创建，请先进入\"专题库管理\"创建专题库!"));
    for (const Case& c : cases) {
        prompter.clear();
        // A new grid for each case, so that marks do not carry over into the next.
        auto g = loadedGrid(c.table);
        if (c.mark)
            g->Marks().mark(0);
        bool asked = false;
        TopicPicker picker = c.cancel ? TopicPicker([&](TopicChoice&) {
            asked = true;
            return false;
        })
                                      : pick(c.library, -1, "x", &asked);
        // Refusal and cancelling both return 0; -1 is kept for an add that failed.
        EXPECT_EQ(AddToTopicLibrary(s(), *g, picker), 0) << c.name;
        EXPECT_EQ(prompter.texts(), c.messages) << c.name;
        EXPECT_EQ(asked, c.asked) << c.name;
    }
    EXPECT_EQ(count("T_ZTK1"), 0);
    EXPECT_EQ(count("T_ZTK4"), 0);
    // A closed grid does nothing at all.
    ArchiveGrid closed(s());
    closed.SetCon(&db());
    EXPECT_EQ(AddToTopicLibrary(s(), closed, pick(1, -1, "x")), 0);
}

TEST_P(AddTopic, AMappingTheGridCannotShowOrTheTableCannotTakeIsPassedOver)
{
    // ND shown under its field name only (a system column to the grid), a source column that
    // does not exist and a target column that does not exist.
    run("UPDATE F_D_FILE3 SET FCATTR=21 WHERE FIELDNAME='ND'");
    mapField("D_FILE3", 1, "NOSUCH", "BZ");
    mapField("D_FILE3", 1, "ZRZ", "NOSUCHCOLUMN");
    // Maps a text onto the entry's own number. The entry must still get number 1 and its title, so
    // this pair is passed over too.
    mapField("D_FILE3", 1, "TITLE", "DID");
    auto g = loadedGrid("D_FILE3");
    g->Marks().mark(0);
    EXPECT_EQ(AddToTopicLibrary(s(), *g, pick(1, -1, "专题")), 1);
    const QList<Entry> e = entries();
    ASSERT_EQ(e.size(), 1);
    EXPECT_EQ(e[0].title, "甲");
    EXPECT_EQ(e[0].keyword, "K1");
    EXPECT_TRUE(e[0].nd.isEmpty());
    EXPECT_EQ(e[0].did, 1);
    EXPECT_TRUE(text("SELECT BZ FROM T_ZTK1").isEmpty());
}

TEST_P(AddTopic, AFailingEntryLeavesTheTopicTableUnchanged)
{
    run("INSERT INTO T_ZTK1(DID,ZTKID,STATUS,SRCTBL,PID) VALUES(7,-1,0,'D_FILE3',102)");
    // Makes file 102 collide with the entry already there. The grid shows 101 first, so the
    // failure comes after one row has gone in, and that row has to be taken back.
    run("CREATE UNIQUE INDEX IX_T_ZTK1_PID ON T_ZTK1(PID)");
    auto g = loadedGrid("D_FILE3");
    g->SelectAll();
    EXPECT_EQ(AddToTopicLibrary(s(), *g, pick(1, -1, "专题")), -1);
    EXPECT_EQ(prompter.texts(), QStringList{t::kAddEntryFailed});
    EXPECT_EQ(dids("SELECT DID FROM T_ZTK1"), QList<int>{7});
    EXPECT_FALSE(db().inTransaction());
    // A failed add must also give the grid's data set its controls back, not just end the
    // transaction.
    EXPECT_FALSE(g->Adq().controlsDisabled());
}

TEST_P(AddTopic, ManyMarkedRowsAreNumberedInTheOrderTheGridShowsThem)
{
    {
        Transaction tx(db());
        // Titles run against the DIDs: row 1000 gets T1099 and row 2099 gets T0000. The four
        // digits with leading zeros make text order equal number order, so sorting by title puts
        // 2099 first.
        for (int i = 0; i < 1100; ++i)
            run("INSERT INTO D_FILE3(DID,PID,QZH,STATUS,TITLE) VALUES(?,11,'001',0,?)",
                {1000 + i, QStringLiteral("T%1").arg(1099 - i, 4, 10, QLatin1Char('0'))});
        ASSERT_TRUE(tx.commit());
    }
    auto g = std::make_unique<ArchiveGrid>(s());
    g->SetCon(&db());
    g->Auser = "u1";
    // Leaves out the three files of the set-up, whose DIDs lie below 1000.
    g->Alimit = "STATUS=0 AND DID>=1000";
    g->MaxShow = 0;
    g->SetTbname("D_FILE3");
    ASSERT_TRUE(g->LoadData());
    ASSERT_TRUE(g->TitleClick(g->Adq().columnIndex(g->GetChName("TITLE"))));
    const QList<int> shown = rowsOf(*g);
    ASSERT_EQ(shown.size(), 1100);
    ASSERT_EQ(shown.first(), 2099);
    g->SelectAll();
    EXPECT_EQ(AddToTopicLibrary(s(), *g, pick(1, -1, "专题")), 1100);
    // Entries read by their own number must give the files in displayed order, which here is the
    // reverse of DID order.
    EXPECT_EQ(dids("SELECT PID FROM T_ZTK1 ORDER BY DID"), shown);
    EXPECT_EQ(text("SELECT MIN(DID) FROM T_ZTK1"), "1");
    EXPECT_EQ(text("SELECT COUNT(DISTINCT DID) FROM T_ZTK1"), "1100");
}

TEST_P(AddTopic, TwoClientsAddingAtOnceNeverShareANumber)
{
    {
        Transaction tx(db());
        for (int i = 0; i < 200; ++i)
            run("INSERT INTO D_FILE3(DID,PID,QZH,STATUS,TITLE) VALUES(?,11,'001',0,'x')", {1000 + i});
        // The workers are separate processes and see committed rows only, so this must come before
        // they start.
        ASSERT_TRUE(tx.commit());
    }
    QList<QProcess*> workers;
    for (int i = 0; i < 2; ++i) {
        auto* p = new QProcess;
        // Both are started before either is waited for, so that their adds can overlap.
        p->start(PELOR_TOPIC_WORKER, {testDb->connString(), testDb->programDir(), "200"});
        workers << p;
    }
    for (QProcess* p : workers) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        // The worker exits with 0 even when the add returned -1, so the printed count has to be
        // checked as well as the exit code.
        EXPECT_EQ(QString::fromUtf8(p->readAllStandardOutput()).trimmed(), "200");
        delete p;
    }
    EXPECT_EQ(count("T_ZTK1"), 400);
    // Two times 200 entries with 400 different numbers: no number was given out twice.
    EXPECT_EQ(text("SELECT COUNT(DISTINCT DID) FROM T_ZTK1"), "400");
}

PELOR_BOTH_BACKENDS(AddTopic);
