// SPDX-License-Identifier: GPL-3.0-or-later
// The members tree of the per-record rights and saving rights for the selected records, and
// what the saved rows grant, on both kinds of database.
#include "datarights_fixture.h"

#include "admin/rights/MemberTree.h"
#include "admin/rights/RecordRights.h"
#include "core/EFileRights.h"
#include "platform/Progress.h"

#include <gtest/gtest.h>

namespace pelor::test {
namespace {

// Puts all the ids into a single list and takes count from its size, so the two agree. The input
// names one table only, so a test that needs files and volumes builds two inputs and saves them
// one after the other.
RecordRightsInput Records(const QList<qint64>& dids, const QString& table = QStringLiteral("D_FILE3"))
{
    RecordRightsInput in;
    in.didLists = {dids};
    in.count = static_cast<int>(dids.size());
    in.table = table;
    return in;
}

// Each helper works on the database and login of DataRightsDb. The usual course of a test is
// logIn, loadAll, set on a found node, save, then either counting rows or asking right() as
// another user.
class RecordRightsTest : public DataRightsDb {
protected:
    // The node of id and kind among the loaded ones.
    static MemberNode* find(const MemberTree& tree, const QString& id, int kind)
    {
        // Both id and kind have to match, because users and groups are numbered independently: id
        // 7 is the group 档案科 as well as the user u3. A node that has not been loaded yet gives
        // nullptr, which set() turns into a test failure.
        for (MemberNode* n : tree.Nodes())
            if (n->id == id && n->kind == kind)
                return n;
        return nullptr;
    }
    // Loads the tree as ROOT down to the members of group 7 (档案科) and 9 (财务部).
    void loadAll(MemberTree& tree)
    {
        // An ASSERT in a helper leaves only the helper. After a failure here the calling test runs
        // on with a partly loaded tree.
        ASSERT_TRUE(tree.LoadMembers(nullptr, "0", "1")) << qPrintable(tree.LastError());
        // Nodes() is asked again in every pass, so what one pass loaded is expanded by the next.
        // The fonds are there from LoadMembers; then come 总部, 办公室, 档案科 and u1, one level deeper
        // each time. Nodes already expanded are expanded again, so Expand has to accept that.
        for (int pass = 0; pass < 5; ++pass)
            for (MemberNode* n : tree.Nodes())
                ASSERT_TRUE(tree.Expand(*n)) << qPrintable(tree.LastError());
    }
    bool save(MemberTree& tree, const RecordRightsInput& in, const TempGrantPanel* temp = nullptr,
              QString* error = nullptr)
    {
        // Every loaded node is handed over, and the changed mark picks those that are written. The
        // 3 comes back as LIBCODE in the saved rows. The local s hides the fixture's s(), hence
        // this->s() below.
        RecordRightsSave s{&in, 3, tree.Nodes(), temp};
        SilentProgress progress;
        QString e;
        const bool ok = SaveRecordRights(this->s(), s, progress, &e);
        // The text is copied out after a successful save too, so a string reused by the caller
        // does not keep an earlier message.
        if (error)
            *error = e;
        // Checked whatever the result was: a save that fails must also finish its progress.
        EXPECT_TRUE(progress.finished());
        return ok;
    }
    // Sets a member's rights as the panel does and marks it changed.
    static void set(MemberNode* n, MemberFlags flags)
    {
        // Stops before the node is touched when find() returned nullptr.
        ASSERT_NE(n, nullptr);
        n->flags = flags;
        n->changed = true;
    }
    int rows(const char* sql, const QVariantList& binds = {}) { return count(QString::fromUtf8(sql), binds); }
    // Asked on archived data: u1 created every file, and a creator holds his own collection files.
    bool right(const char* name, const QString& did, bool queryOnly = true)
    {
        // A false answer alone could also come from a failed query, so ok is checked apart from
        // the right itself. Tests of counted grants pass queryOnly as false, because there each
        // question has to take one use.
        bool ok = false;
        const bool yes = HasEFileRight(s(), QString::fromUtf8(name), "D_FILE3", did, queryOnly, "0", &ok);
        EXPECT_TRUE(ok) << qPrintable(db().lastError());
        return yes;
    }
    // Makes the database itself reject the insert for one record, so that a save breaks in the
    // middle of its work. Call it once per table in a test, since a second CREATE with the same
    // name would fail.
    void refuseInsertOfPid(const QString& table, int pid)
    {
        if (isPostgres()) {
            // QString::arg fills the lowest numbered marker first, so pid goes to %1 and table to
            // %2, although %2 stands earlier in the text. With S_DAOPER and 6 this creates
            // pelor_refuse_S_DAOPER, which tests NEW.pid=6.
            run(QStringLiteral("CREATE FUNCTION pelor_refuse_%2() RETURNS trigger AS $$ BEGIN IF NEW.pid=%1 "
                               "THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                    .arg(pid).arg(table));
            // PostgreSQL keeps trigger names per table, so refuse_pid can be used on several
            // tables. The function name is shared by the whole schema and therefore carries the
            // table.
            run(QStringLiteral("CREATE TRIGGER refuse_pid BEFORE INSERT ON %1 FOR EACH ROW EXECUTE "
                               "FUNCTION pelor_refuse_%1()").arg(table));
        } else {
            // SQLite needs no function, but its trigger names are unique in the whole database, so
            // the table is part of the name. Here table is %1 and pid %2, the reverse of the
            // function text above.
            run(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE INSERT ON %1 WHEN NEW.PID=%2 BEGIN SELECT "
                               "RAISE(ABORT,'refused'); END").arg(table).arg(pid));
        }
    }
};

TEST_P(RecordRightsTest, TreeShowsFondsByUserAndTheirMembers)
{
    // The trees get the address of this input, so it is declared before them and outlives them.
    const RecordRightsInput in = Records({5, 6, 7});
    logIn(1);
    MemberTree root(s(), &in);
    ASSERT_TRUE(root.LoadMembers(nullptr, "0", "1"));
    // User 1 sees all three fonds, while user 5 below sees only 001. Each login gets a tree of its
    // own, built after logIn.
    ASSERT_EQ(root.Roots().size(), 3u);
    EXPECT_EQ(root.Roots()[0]->text, "总部档案馆");
    EXPECT_EQ(root.Roots()[0]->kind, kFondsMember);
    EXPECT_TRUE(root.Roots()[0]->hasChildren);

    logIn(5);
    MemberTree own(s(), &in);
    ASSERT_TRUE(own.LoadMembers(nullptr, "0", "1"));
    ASSERT_EQ(own.Roots().size(), 1u);
    EXPECT_EQ(own.Roots()[0]->id, "001");
    // 001 > 总部 > 办公室: its user u2 before its group 档案科, whose user is u1.
    MemberNode* fonds = own.Roots()[0].get();
    ASSERT_TRUE(own.Expand(*fonds));
    ASSERT_EQ(fonds->children.size(), 1u);
    MemberNode* top = fonds->children[0].get();
    ASSERT_TRUE(own.Expand(*top));
    MemberNode* office = top->children.at(0).get();
    ASSERT_TRUE(own.Expand(*office));
    ASSERT_EQ(office->children.size(), 2u);
    EXPECT_EQ(office->children[0]->text, "u2");
    EXPECT_EQ(office->children[0]->kind, kUserMember);
    EXPECT_EQ(office->children[0]->image, 2);
    EXPECT_EQ(office->children[1]->text, "档案科");
    MemberNode* archive = office->children[1].get();
    ASSERT_TRUE(own.Expand(*archive));
    ASSERT_EQ(archive->children.size(), 1u);
    // The id of a user node is the number that logIn takes and that GID holds in the saved rows:
    // u1 is 5.
    EXPECT_EQ(archive->children[0]->id, "5");
    // A user is a leaf; a group without members loses its children marker.
    EXPECT_TRUE(own.Expand(*archive->children[0]));
    EXPECT_TRUE(archive->children[0]->children.empty());
}

TEST_P(RecordRightsTest, FortyChildrenMakeTwoPages)
{
    // Group 9 already holds u3, so forty more make 41 members, one more than two full pages of 20.
    for (int i = 0; i < 40; ++i)
        addUser(100 + i, 9, QStringLiteral("p%1").arg(i));
    logIn(1);
    MemberTree tree(s(), nullptr);
    ASSERT_TRUE(tree.LoadMembers(nullptr, "0", "1"));
    MemberNode* fonds = tree.Roots()[1].get();
    ASSERT_TRUE(tree.Expand(*fonds));
    MemberNode* finance = fonds->children.at(0).get();
    ASSERT_TRUE(tree.Expand(*finance));
    EXPECT_EQ(finance->children.size(), 41u);  // u3 and the forty
    EXPECT_EQ(MemberTree::PageCount(*finance), 3);
    // Removing one member leaves exactly 40, the edge case: 40 / 20 must give 2 pages and not an
    // empty third one.
    finance->children.pop_back();
    EXPECT_EQ(MemberTree::PageCount(*finance), 2);
    // Pages count from 1, so page 2 starts at index (2 - 1) * 20 = 20. A page past the end is an
    // empty list, not an error.
    const auto second = MemberTree::Page(*finance, 2);
    ASSERT_EQ(second.size(), 20u);
    EXPECT_EQ(second.front(), finance->children[20].get());
    EXPECT_EQ(MemberTree::Page(*finance, 1).size(), 20u);
    EXPECT_TRUE(MemberTree::Page(*finance, 3).empty());
}

// A plain TEST, since these functions are static and work on nodes alone; no database is needed
// and it runs once, not per backend.
TEST(MemberSelection, TextsAndMixedStates)
{
    // g1 and g2 never get a kind, and the texts expected below count them as groups, so the
    // default kind of a node must not become the user one.
    MemberNode u1, u2, g1, g2;
    u1.text = "u1";
    u1.image = u2.image = 2;
    u1.kind = u2.kind = kUserMember;
    u1.flags = {0, 1, 1, 2, 0};
    u2.flags = {0, 1, 2, 2, 0};
    g1.flags = {0, 0, 0, 0, 0};
    g2.flags = {0, 2, 0, 0, 0};
    EXPECT_EQ(MemberTree::SelectionText({}), "没有选择用户或组");
    EXPECT_EQ(MemberTree::SelectionText({&u1}), "u1");
    EXPECT_EQ(MemberTree::SelectionText({&u1, &u2}), "选择了2用户");
    EXPECT_EQ(MemberTree::SelectionText({&g1, &g2}), "选择了2个组");
    EXPECT_EQ(MemberTree::SelectionText({&u1, &g1}), "选择了2个组或者用户");
    // Positions count from 1, while flags is indexed from 0: position 2 is flags[1], which is 1
    // for both users and gives 1. Position 3 compares 1 with 2 and gives -1, position 4 finds 2
    // twice and gives 2.
    EXPECT_EQ(MemberTree::SelectionState({&u1, &u2}, 2), 1);
    EXPECT_EQ(MemberTree::SelectionState({&u1, &u2}, 3), -1);  // 有 and 无: both grey
    EXPECT_EQ(MemberTree::SelectionState({&u1, &u2}, 4), 2);
    EXPECT_EQ(MemberTree::SelectionState({&g1, &g2}, 2), 0);   // nothing and 无: neither
    EXPECT_EQ(MemberTree::SelectionState({&g1, &g2}, 3), 0);
    EXPECT_EQ(MemberTree::FlagText(1), "有权限");
    EXPECT_EQ(MemberTree::FlagText(2), "无权限");
    EXPECT_EQ(MemberTree::FlagText(3), "-");
    EXPECT_EQ(MemberTree::FlagText(0), "");
}

TEST_P(RecordRightsTest, SavesOneRowPerRecordAndReadsItBack)
{
    logIn(1);
    // One marked member over three records has to give three rows, each with the flags written as
    // digits in order: {0,0,1,2,0} becomes '00120'. Members without the mark get no rows, which
    // the count over the whole table proves.
    const RecordRightsInput in = Records({5, 6, 7});
    MemberTree tree(s(), &in);
    loadAll(tree);
    set(find(tree, "5", kUserMember), {0, 0, 1, 2, 0});
    ASSERT_TRUE(save(tree, in));
    const char* u1Rows = "SELECT COUNT(*) FROM S_DAOPER WHERE GID=5 AND ISUSER=1 AND SRCTBL='D_FILE3' AND QX='00120' "
                         "AND LIBCODE=3 AND PID IN (5,6,7)";
    EXPECT_EQ(rows(u1Rows), 3);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_DAOPER"), 3);
    ASSERT_TRUE(save(tree, in));  // the marks stay: saving again rewrites the same rows
    EXPECT_EQ(rows(u1Rows), 3);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_DAOPER"), 3);

    // A new dialog shows what was saved; a user's first position always reads as nothing.
    run("UPDATE S_DAOPER SET QX='1012' WHERE PID=5");
    MemberTree again(s(), &in);
    loadAll(again);
    // '1012' is one digit short and starts with 1. For a user the first digit is dropped to 0, the
    // next three read 0, 1, 2, and the missing fifth counts as 0.
    EXPECT_EQ(find(again, "5", kUserMember)->flags, (MemberFlags{0, 0, 1, 2, 0}));
    // Rows on only some of the records: the first matching row speaks for all.
    run("INSERT INTO S_DAOPER(DID,PID,LIBCODE,SRCTBL,GID,QX,ISUSER) VALUES(50,6,3,'D_FILE3',7,'12110',0)");
    run("INSERT INTO S_DAOPER(DID,PID,LIBCODE,SRCTBL,GID,QX,ISUSER) VALUES(51,7,3,'D_FILE3',7,'22220',0)");
    run("INSERT INTO S_DAOPER(DID,PID,LIBCODE,SRCTBL,GID,QX,ISUSER) VALUES(52,5,3,'D_FILE3',7,'11110',0)");
    run("INSERT INTO S_DAOPER(DID,PID,LIBCODE,SRCTBL,GID,QX,ISUSER) VALUES(53,9,3,'D_FILE3',3,'11110',0)");
    MemberTree third(s(), &in);
    loadAll(third);
    // DID 50 wins with '12110', though it belongs to record 6 and DID 52 to record 5, so the order
    // of the rows decides and not that of the selected records. A group keeps its first position,
    // here 1, where a user would lose it.
    EXPECT_EQ(find(third, "7", kGroupMember)->flags, (MemberFlags{1, 2, 1, 1, 0}));
    EXPECT_EQ(find(third, "3", kGroupMember)->flags, (MemberFlags{}));  // its row is on no selected record
    EXPECT_EQ(find(third, "7", kUserMember)->flags, (MemberFlags{}));   // u3 is no group 7
    // Without records (the rule dialog) no rights are read.
    MemberTree bare(s(), nullptr);
    loadAll(bare);
    EXPECT_EQ(find(bare, "7", kGroupMember)->flags, (MemberFlags{}));
}

TEST_P(RecordRightsTest, FailedSaveKeepsTheOldRows)
{
    logIn(1);
    const RecordRightsInput in = Records({5, 6, 7});
    MemberTree tree(s(), &in);
    loadAll(tree);
    set(find(tree, "5", kUserMember), {0, 1, 1, 1, 1});
    ASSERT_TRUE(save(tree, in));
    // Only the flags are replaced; the changed mark from set() is still there, so the next save
    // tries to write this member again.
    find(tree, "5", kUserMember)->flags = {0, 2, 2, 2, 2};
    // Record 6 is the middle one of 5, 6 and 7, so a save that goes through them in order has
    // already dealt with 5 when it fails.
    refuseInsertOfPid("S_DAOPER", 6);
    QString error;
    EXPECT_FALSE(save(tree, in, nullptr, &error));
    EXPECT_TRUE(error.contains("refused")) << qPrintable(error);
    // All three rows still hold the first save's digits, so the replacement is undone as a whole,
    // including what had been done for record 5.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_DAOPER WHERE QX='01111'"), 3);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_DAOPER"), 3);

    TempGrantPanel temp;
    temp.count = "2";
    refuseInsertOfPid("S_TMPRIGHT", 6);
    EXPECT_FALSE(save(tree, in, &temp, &error));
    // The temporary table was empty before, so nothing may remain there, not even rows for record
    // 5.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_TMPRIGHT"), 0);
}

TEST_P(RecordRightsTest, FondsNodesWriteKindTwoOnlyWithAnIntegerNumber)
{
    addFonds(4, "A01", "字母馆");
    logIn(1);
    const RecordRightsInput in = Records({5});
    MemberTree tree(s(), &in);
    // The fonds are the roots of the tree, so LoadMembers alone is enough and nothing has to be
    // expanded.
    ASSERT_TRUE(tree.LoadMembers(nullptr, "0", "1"));
    MemberNode* letters = find(tree, "A01", kFondsMember);
    MemberNode* first = find(tree, "001", kFondsMember);
    ASSERT_NE(letters, nullptr);
    EXPECT_FALSE(letters->CanHoldRights());
    EXPECT_TRUE(first->CanHoldRights());
    set(letters, {0, 1, 0, 0, 0});
    set(first, {0, 1, 0, 0, 0});
    // The save succeeds although A01 is marked too: a node that cannot hold rights is passed over
    // without an error. GID is a number, so 001 is stored as 1, and ISUSER 2 tells a fonds from a
    // group (0) and a user (1).
    ASSERT_TRUE(save(tree, in));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_DAOPER"), 1);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_DAOPER WHERE GID=1 AND ISUSER=2 AND QX='01000'"), 1);
}

TEST_P(RecordRightsTest, TemporaryGrantWritesFourRowsPerRecord)
{
    logIn(1);
    const RecordRightsInput in = Records({5, 6});
    MemberTree tree(s(), &in);
    loadAll(tree);
    set(find(tree, "5", kUserMember), {0, 1, 2, 2, 2});
    TempGrantPanel temp;
    temp.count = "";  // an empty count grants 0 uses
    temp.granted = {true, false, false, false};
    // Set before the save, because the saved rows take their FQSJ from this clock.
    clock.set(QDateTime(QDate(2026, 5, 1), QTime(9, 30)));
    ASSERT_TRUE(save(tree, in, &temp));
    // Two records times four kinds of right make 8 rows. FQCS holds the empty count as 0, and FQFS
    // 0 means a grant by count.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_TMPRIGHT WHERE GID=5 AND ISUSER=1 AND SRCTENNAME='D_FILE3' AND ISFQSQ=0 "
                   "AND FQZT=1 AND FQCS=0 AND SYCS=0 AND FQFS=0 AND LIBCODE=3"),
              8);
    // The refused kinds are written as well, and CLJG tells them apart: 0 stands only on the one
    // granted kind, QXLX 1, once per record.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_TMPRIGHT WHERE CLJG=0"), 2);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_TMPRIGHT WHERE CLJG=0 AND QXLX=1"), 2);
    EXPECT_EQ(AsDateTime(db().scalar("SELECT FQSJ FROM S_TMPRIGHT WHERE PID=5 AND QXLX=1")),
              QDateTime(QDate(2026, 5, 1), QTime(9, 30)));
    // Every row needs a DID of its own, across kinds and records alike.
    EXPECT_EQ(rows("SELECT COUNT(DISTINCT DID) FROM S_TMPRIGHT"), 8);

    // Read back: the first row is the panel's; each kind says 有 unless refused.
    MemberTree again(s(), &in);
    loadAll(again);
    MemberNode* u1 = find(again, "5", kUserMember);
    EXPECT_EQ(u1->tempRow, text("SELECT MIN(DID) FROM S_TMPRIGHT").toLongLong());
    // Only the granted kind returns as 1. The three refused ones read as 0, not as the 2 that the
    // node held when it was saved.
    EXPECT_EQ(u1->flags, (MemberFlags{0, 1, 0, 0, 0}));

    // A count that is no number is refused before anything is written.
    temp.count = "x";
    QString error;
    EXPECT_FALSE(save(tree, in, &temp, &error));
    EXPECT_FALSE(error.isEmpty());
    // The eight rows of the first grant are untouched, so the bad count stops the save before old
    // rows are removed too.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_TMPRIGHT"), 8);
}

// Runs each RecordRightsTest once per backend, with BackendName supplying the suffix of the test
// name.
INSTANTIATE_TEST_SUITE_P(Backends, RecordRightsTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName);

// What the saved rows grant.
class RecordRightsTakeEffect : public RecordRightsTest {};

TEST_P(RecordRightsTakeEffect, PerRecordRowsDecideTheFileRights)
{
    logIn(1);
    // The rights are saved as user 1 and asked as user 5. Files and volumes lie in different
    // tables, so each needs its own input, tree and save.
    const RecordRightsInput files = Records({5, 6, 7});
    MemberTree tree(s(), &files);
    loadAll(tree);
    set(find(tree, "5", kUserMember), {0, 0, 1, 2, 0});
    ASSERT_TRUE(save(tree, files));
    const RecordRightsInput volumes = Records({1}, "D_VOL3");
    MemberTree volTree(s(), &volumes);
    loadAll(volTree);
    set(find(volTree, "5", kUserMember), {0, 0, 1, 0, 0});
    ASSERT_TRUE(save(volTree, volumes));

    logIn(5);
    for (const char* did : {"5", "6", "7"}) {
        // The row '00120' has 1 in the third position, which grants the download, and 2 in the
        // fourth, which refuses 原文借阅.
        EXPECT_TRUE(right("电子文件下载", did)) << did;
        EXPECT_FALSE(right("原文借阅", did)) << did;
    }
    // File 3 was not among the saved records, and without a row that reaches it the right is
    // refused.
    EXPECT_FALSE(right("电子文件下载", "3"));
    EXPECT_TRUE(right("电子文件下载", "9"));  // file 9 lies in volume 1

    // A file rule refusing for group 5 (no group of u1's) does not reach user 5; his own does,
    // and so does one of an older program without a kind.
    run("INSERT INTO S_GZOPER(DID,SRCTBL,GID,LIBCODE,GZ,QX,ISUSER,BZ) VALUES(1,'D_FILE3',5,3,'did>0','00200',0,'0')");
    EXPECT_TRUE(right("电子文件下载", "5"));
    run("UPDATE S_GZOPER SET ISUSER=NULL");
    // File 5 still has its own row granting the download, so this also shows that a refusing rule
    // outweighs a granting record row.
    EXPECT_FALSE(right("电子文件下载", "5"));
    run("UPDATE S_GZOPER SET ISUSER=1");
    EXPECT_FALSE(right("电子文件下载", "5"));
}

TEST_P(RecordRightsTakeEffect, TemporaryGrantsByCountAndByTime)
{
    logIn(1);
    const RecordRightsInput in = Records({5});
    MemberTree tree(s(), &in);
    loadAll(tree);
    set(find(tree, "5", kUserMember), {0, 1, 0, 0, 0});
    TempGrantPanel temp;
    temp.count = "2";
    temp.granted = {true, false, false, false};
    ASSERT_TRUE(save(tree, in, &temp));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_TMPRIGHT WHERE PID=5"), 4);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_TMPRIGHT WHERE CLJG=0"), 1);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_TMPRIGHT WHERE CLJG=0 AND QXLX=1"), 1);

    logIn(5);
    // Each question with queryOnly false takes one of the two uses, so the third must be refused.
    // The order of these three lines matters.
    EXPECT_TRUE(right("电子文件浏览", "5", false));
    EXPECT_TRUE(right("电子文件浏览", "5", false));
    EXPECT_FALSE(right("电子文件浏览", "5", false));

    // The same for group 7 reaches no user numbered 7.
    logIn(1);
    // A fresh tree, so that only group 7 is marked; saving the first tree would write u1 again.
    MemberTree groups(s(), &in);
    loadAll(groups);
    set(find(groups, "7", kGroupMember), {0, 1, 0, 0, 0});
    ASSERT_TRUE(save(groups, in, &temp));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_TMPRIGHT WHERE GID=7 AND ISUSER=0"), 4);
    // User 7 is u3, who shares the number of the group but is not a member of it. Only ISUSER
    // separates the two in the saved rows.
    logIn(7);
    EXPECT_FALSE(right("电子文件浏览", "5", false));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_TMPRIGHT WHERE GID=7 AND FQCS=2"), 4);

    // By time, with the server's time outside the span: nothing, and the grant is closed.
    logIn(1);
    temp.byTime = true;
    temp.from = QDateTime(QDate(2001, 1, 1), QTime(0, 0));
    temp.to = QDateTime(QDate(2001, 1, 2), QTime(0, 0));
    // Saves the first tree again, where u1 is still marked, now with FQFS 1 for a grant by time.
    ASSERT_TRUE(save(tree, in, &temp));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_TMPRIGHT WHERE GID=5 AND FQFS=1"), 4);
    logIn(5);
    EXPECT_FALSE(right("电子文件浏览", "5", false));
    // rows() returns the first value of its query, so here it reads FQZT itself. It is 1 when
    // saved, and the refused question above has set it to 2.
    EXPECT_EQ(rows("SELECT FQZT FROM S_TMPRIGHT WHERE GID=5 AND QXLX=1"), 2);
}

// A derived fixture is a test suite of its own for googletest, so it needs its own instantiation
// in order to run.
INSTANTIATE_TEST_SUITE_P(Backends, RecordRightsTakeEffect, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName);

}  // namespace
}  // namespace pelor::test
