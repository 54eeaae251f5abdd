// SPDX-License-Identifier: GPL-3.0-or-later
// The data-rights workbench without its window: layouts, limits, links and the rights actions,
// on both kinds of database.
#include "datarights_fixture.h"

#include "admin/rights/WorkbenchState.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/FunctionRights.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pelor::test {
namespace {

// Puts a WorkbenchState over three real ArchiveGrids, so the tests drive it by method calls and
// read the outcome from its public fields and from the rows the grids load. A typical test sets
// the filing switch, calls ChooseNode with a mode, a fonds and a type code, then compares Layout,
// CurrentGrid, the ParentGrid links, Alimit or the rows. The state keeps what earlier calls set,
// so the order of calls within a test matters; SetUp builds everything anew for the next one.
class Workbench : public DataRightsDb {
protected:
    void SetUp() override
    {
        // A skip or fatal failure in the base only returns from the base, so it has to be asked
        // for here before a session is used.
        DataRightsDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        logIn(1);
        pro = std::make_unique<ArchiveGrid>(s());
        vol = std::make_unique<ArchiveGrid>(s());
        file = std::make_unique<ArchiveGrid>(s());
        // The state gets the grids by reference, so they must exist before it and outlive it.
        w = std::make_unique<WorkbenchState>(s(), *pro, *vol, *file);
        w->Show();
    }
    void TearDown() override
    {
        // The state goes before the grids it refers to, and the grids before the base's teardown.
        // After an early return from SetUp these pointers are null, and reset() does nothing.
        w.reset();
        pro.reset();
        vol.reset();
        file.reset();
        DataRightsDb::TearDown();
    }
    static QList<qint64> rows(ArchiveGrid& g)
    {
        // A closed grid and an open one without rows both give an empty list. Sorting makes the
        // comparison independent of the grid's own order; the walk leaves the cursor at the end.
        QList<qint64> out;
        if (!g.Adq().isOpen())
            return out;
        for (g.Adq().first(); !g.Adq().eof(); g.Adq().next())
            out << g.Adq().bookmark();
        std::sort(out.begin(), out.end());
        return out;
    }
    std::unique_ptr<ArchiveGrid> pro, vol, file;
    std::unique_ptr<WorkbenchState> w;
};

TEST_P(Workbench, ShowModesLayLabelsLoadsAndLinks)
{
    EXPECT_EQ(w->TypeCode, -1);
    EXPECT_EQ(w->TreeRovLimit, " STATUS=0 AND ATTR=1 ");
    // The first digit of the mode shows the project panel, the second the volume panel. The
    // topmost level shown is the grid that loads, and each lower one hangs on the level above:
    // "11" links files to volumes and volumes to projects, "01" links files to volumes only.
    struct Case {
        const char* mode;
        bool project, volume;
        double share;
        const char* projectLabel;
        const char* volumeLabel;
        const char* fileLabel;
        ArchiveGrid* loaded;
        ArchiveGrid* fileParent;
        ArchiveGrid* volumeParent;
    } cases[] = {
        {"11", true, true, 0, "项目", "项目内案卷", "案卷内文件", pro.get(), vol.get(), pro.get()},
        {"10", true, false, 0.4, "项目", "项目内案卷", "项目内文件", pro.get(), pro.get(), nullptr},
        {"01", false, true, 0.4, "项目", "案卷", "案卷内文件", vol.get(), vol.get(), nullptr},
        {"00", false, false, 0, "项目", "项目内案卷", "文件", file.get(), nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_TRUE(w->ChooseNode(c.mode, "", "001", 3));
        const WorkbenchLayout& l = w->Layout;
        EXPECT_EQ(l.projectPanel, c.project);
        EXPECT_EQ(l.volumePanel, c.volume);
        EXPECT_EQ(l.volumeBesideFiles, QLatin1String(c.mode) == QLatin1String("11"));
        EXPECT_DOUBLE_EQ(l.topShare, c.share);
        EXPECT_EQ(l.projectLabel, QString::fromUtf8(c.projectLabel));
        EXPECT_EQ(l.volumeLabel, QString::fromUtf8(c.volumeLabel));
        EXPECT_EQ(l.fileLabel, QString::fromUtf8(c.fileLabel));
        EXPECT_EQ(w->CurrentGrid, c.loaded);
        EXPECT_TRUE(c.loaded->Adq().isOpen()) << qPrintable(c.loaded->Adq().lastError());
        EXPECT_EQ(file->ParentGrid, c.fileParent);
        EXPECT_EQ(vol->ParentGrid, c.volumeParent);
        EXPECT_EQ(c.loaded->Alimit, w->BaseLimit + " And (1=1)");
        EXPECT_TRUE(w->ClassTabVisible);
        EXPECT_TRUE(c.loaded->Dagly);  // ROOT passes every check
    }
    // Pre-filing files of 001 in mode 00, then post-filing after the switch.
    EXPECT_EQ(rows(*file), (QList<qint64>{1, 5, 10}));
    // The node is chosen again after the switch, and the same fonds and type then give 2, 6, 9
    // instead of 1, 5, 10.
    w->SetPostFiling(true);
    ASSERT_TRUE(w->ChooseNode("00", "", "001", 3));
    EXPECT_EQ(rows(*file), (QList<qint64>{2, 6, 9}));
    EXPECT_EQ(w->DefaultKind(), 2);
    EXPECT_FALSE(w->ChooseNode("12", "", "001", 3));
}

TEST_P(Workbench, AllDepartmentsFollowTheTypesRight)
{
    // SetUp logged in as user 1, so Show() runs again to take the fonds limit and user name from
    // the new login.
    logIn(6);
    w->Show();
    EXPECT_EQ(w->TreeQzh, ",001,");
    EXPECT_EQ(w->TreeRovLimit, "QZH='001' AND STATUS=0 AND ATTR=1 ");
    EXPECT_EQ(file->Auser, "u2");
    ASSERT_TRUE(w->ChooseNode("00", "", "001", 3));
    EXPECT_FALSE(file->Dagly);
    addRole(20, "查看员");
    giveRole(6, 20);
    // The right is given for type 5 only. ChooseNode looks it up afresh, so the role counts
    // without another login or Show().
    addRoleRight(20, kSeeAllDepartmentsFunction, 0, 5);
    ASSERT_TRUE(w->ChooseNode("00", "", "001", 3));
    EXPECT_FALSE(file->Dagly);  // granted for another type
    ASSERT_TRUE(w->ChooseNode("00", "", "001", 5));
    EXPECT_TRUE(file->Dagly);
}

TEST_P(Workbench, TopNodeClosesTheGridsAndRefusesRecordRights)
{
    ASSERT_TRUE(w->ChooseNode("11", "", "001", 3));
    w->TopNodeChosen();
    EXPECT_FALSE(pro->Adq().isOpen());
    EXPECT_FALSE(file->Adq().isOpen());
    EXPECT_EQ(w->CurrentGrid, nullptr);
    EXPECT_EQ(w->TypeCode, -1);
    EXPECT_FALSE(w->DefaultRightsEnabled);
    EXPECT_FALSE(w->ClassTabVisible);
    RecordRightsInput in;
    EXPECT_EQ(w->RecordRights(in), "没有选择数据库");
    RuleRightsInput rule;
    EXPECT_EQ(w->RuleRights(rule), "请选择一个档案类型");
    // No grid is loaded in between: this call alone turns the default rights back on, and
    // RuleRights stops refusing.
    w->OtherNodeChosen(true);
    EXPECT_TRUE(w->DefaultRightsEnabled);
    // A type node that produced no grid hands an empty table.
    ASSERT_EQ(w->RuleRights(rule), "");
    EXPECT_EQ(rule.table, "");
}

TEST_P(Workbench, SearchOverAllUnlinksAndACellClickLinksBack)
{
    w->SetPostFiling(true);
    ASSERT_TRUE(w->ChooseNode("11", "", "001", 3));
    // Takes the place of the search dialog: condition and scope are handed back through the
    // references.
    w->search = [](const QString& table, QString& condition, QString& scope) {
        EXPECT_EQ(table, "D_FILE3");
        condition = QStringLiteral("DID>4");
        scope = QStringLiteral("All");
        return true;
    };
    // Mode "11" loads the project grid, so the file grid must be entered first for the search to
    // run on it.
    w->EnterGrid(*file);
    w->Search();
    EXPECT_EQ(file->ParentGrid, nullptr);
    // The filing limit still holds without the parent link: DID>4 leaves 6 and 9 of the
    // post-filing rows 2, 6, 9, and not the pre-filing 5 and 10.
    EXPECT_EQ(rows(*file), (QList<qint64>{6, 9}));
    w->CellClick(*vol);
    EXPECT_EQ(file->ParentGrid, vol.get());
    EXPECT_TRUE(file->Awhere.isEmpty());

    // Within the current result the condition is added to the one there.
    w->search = [](const QString&, QString& condition, QString& scope) {
        condition = QStringLiteral("DID<9");
        scope = QStringLiteral("Current");
        return true;
    };
    // Plays the part of an earlier search. Its condition is bracketed when the next is added, so
    // an OR inside it would stay together.
    file->Awhere = QStringLiteral("DID>4");
    w->EnterGrid(*file);
    w->Search();
    EXPECT_EQ(file->Awhere, "(DID>4) AND DID<9");
}

TEST_P(Workbench, FondsAndClassSelectOnlyTheirOwnRows)
{
    // The quote in "0'1" has to survive being put into the SQL limit. A class narrows the node's
    // rows: post-filing 001 goes from 2, 6, 9 to 2, 6, and pre-filing from 1, 5, 10 to 10.
    struct Case {
        bool post;
        const char* fonds;
        const char* flh;  // "" no class
        QList<qint64> rows;
    } cases[] = {
        {true, "0'1", "", {7}},
        {false, "0'1", "", {8}},
        {true, "001", "A_%", {2, 6}},
        {false, "001", "A_%", {10}},
        {false, "0'1", "AX%", {8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fonds) + " " + c.flh);
        w->SetPostFiling(c.post);
        ASSERT_TRUE(w->ChooseNode("00", "", c.fonds, 3));
        if (*c.flh) {
            w->ShowClassTab();
            w->ChooseClass(QString::fromUtf8(c.flh));
        }
        EXPECT_EQ(rows(*file), c.rows) << qPrintable(file->Alimit);
        w->ShowTreeTab();
    }
    // Back on the tree the node's rows come again.
    EXPECT_EQ(file->Alimit, w->BaseLimit + " And (1=1)");
    // Row 8 is the answer for this fonds with and without the class, so it is the Alimit
    // comparison that shows the class is gone.
    EXPECT_EQ(rows(*file), (QList<qint64>{8}));
}

TEST_P(Workbench, RecordRightsHandTheSelectionInLists)
{
    ASSERT_TRUE(w->ChooseNode("00", "", "001", 3));
    RecordRightsInput in;
    EXPECT_EQ(w->RecordRights(in), "没有选择纪录");
    w->SelectAll();
    ASSERT_EQ(w->RecordRights(in), "");
    EXPECT_EQ(in.table, "D_FILE3");
    EXPECT_EQ(in.count, 3);
    ASSERT_EQ(in.didLists.size(), 1);
    QList<qint64> dids = in.didLists.first();
    std::sort(dids.begin(), dids.end());
    EXPECT_EQ(dids, (QList<qint64>{1, 5, 10}));

    RuleRightsInput rule;
    ASSERT_EQ(w->RuleRights(rule), "");
    EXPECT_EQ(rule.table, "D_FILE3");
    EXPECT_EQ(rule.typeCode, "3");
    EXPECT_EQ(rule.kind, "1");
    w->SetPostFiling(true);
    // The kind follows the filing switch at once, without choosing the node again.
    w->RuleRights(rule);
    EXPECT_EQ(rule.kind, "0");
}

TEST_P(Workbench, ManySelectedRowsComeInListsOf500)
{
    // These 1200 rows join DID 3, already in fonds 002, which makes 1201: two full lists of 500
    // and a last one of 201.
    for (int did = 11; did <= 1210; ++did)
        run("INSERT INTO D_FILE3(DID,PID,QZH,STATUS,ATTR) VALUES(?,-1,'002',0,1)", {did});
    ASSERT_TRUE(w->ChooseNode("00", "", "002", 3));
    w->SelectAll();
    RecordRightsInput in;
    ASSERT_EQ(w->RecordRights(in), "");
    EXPECT_EQ(in.count, 1201);
    ASSERT_EQ(in.didLists.size(), 3);
    EXPECT_EQ(in.didLists[0].size(), 500);
    EXPECT_EQ(in.didLists[1].size(), 500);
    EXPECT_EQ(in.didLists[2].size(), 201);
    QList<qint64> all = in.didLists[0] + in.didLists[1] + in.didLists[2];
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all.first(), 3);
    EXPECT_EQ(all.last(), 1210);
    // On a sorted list std::unique returns the end only if nothing repeats, so no row was handed
    // over in two lists.
    EXPECT_EQ(std::unique(all.begin(), all.end()), all.end());
}

INSTANTIATE_TEST_SUITE_P(Backends, Workbench, ::testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

}  // namespace
}  // namespace pelor::test
