// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid_fixture.h"

using namespace pelor;
using namespace pelor::test;

namespace {

class GridLoad : public GridDb {
protected:
    // Adds n volumes with DIDs counted up from first. The archival code runs the other way, K999
    // for DID 1 and K880 for DID 120, so an order by code can be told from one by DID. A second
    // call needs a first value beyond the DIDs already used.
    void fillVolumes(int n, const QString& qzh = QStringLiteral("A"), int first = 1)
    {
        ASSERT_TRUE(db().begin());
        for (int i = 0; i < n; ++i)
            addRow(QStringLiteral("D_VOL1"), first + i, -1, qzh, QStringLiteral("卷%1").arg(first + i),
                   QStringLiteral("K%1").arg(1000 - (first + i)));
        ASSERT_TRUE(db().commit());
    }
};

}  // namespace

TEST_P(GridLoad, ACappedLoadShowsTheFirstRowsInTheGridsOrderAndTheLinkShowsAll)
{
    setting(QStringLiteral("数据显示方式"), QStringLiteral("直接显示"), QStringLiteral("0"));
    // This row gives the grid its order, by KEYWORD ascending. Without it, the expected rows below
    // would not follow from the archival code.
    run(QStringLiteral("INSERT INTO S_XTPXZD(DID,TBLNAME,FIELDNAME,PXFS) VALUES(1,'D_VOL1','KEYWORD','ASC')"));
    fillVolumes(120);
    auto g = grid(QStringLiteral("D_VOL1"));
    g->HasLinkControl = true;
    g->MaxShow = 50;
    ASSERT_TRUE(g->LoadData());
    EXPECT_EQ(g->Adq().recordCount(), 50);
    // Ordered by the archival code, which runs against DID: the last 50 volumes, capped after the sort.
    EXPECT_EQ(g->Adq().value(QStringLiteral("DID")).toInt(), 120);
    g->Adq().last();
    // The fifty smallest codes run from K880, DID 120, to K929, DID 71. Capping before the sort
    // could have kept other rows.
    EXPECT_EQ(g->Adq().value(QStringLiteral("DID")).toInt(), 71);
    EXPECT_EQ(g->CountLabel.text, QStringLiteral("共有120条数据,显示前50条"));
    EXPECT_EQ(g->LinkLabel.text, QStringLiteral("显示所有数据     "));
    EXPECT_TRUE(g->LinkLabel.visible);

    g->LinkLabelClick();
    EXPECT_EQ(g->Adq().recordCount(), 120);
    EXPECT_EQ(g->CountLabel.text, QStringLiteral("共有 120条数据"));
    EXPECT_EQ(g->LinkLabel.text, QStringLiteral("刷新数据    "));
    // ShowAll has gone back to false once the click is done, so it can't be what keeps the refresh
    // below at 120 rows.
    EXPECT_FALSE(g->ShowAll);
    EXPECT_FALSE(prompter.hasShown(QStringLiteral("不支持的数据库类型")));
    EXPECT_TRUE(prompter.texts().isEmpty());

    // A refresh of the whole view keeps it whole.
    ASSERT_TRUE(g->RefreshData());
    EXPECT_EQ(g->Adq().recordCount(), 120);
    EXPECT_EQ(g->LinkLabel.text, QStringLiteral("刷新数据    "));
}

TEST_P(GridLoad, ShowingDirectlyLoadsEveryRowWithoutTheLink)
{
    fillVolumes(60);
    // The first load of a grid under a panel, showing directly, offers the link once.
    {
        setting(QStringLiteral("数据显示方式"), QStringLiteral("直接显示"), QStringLiteral("1"));
        auto g = grid(QStringLiteral("D_VOL1"));
        g->HasLinkControl = true;
        g->MaxShow = 5;
        ASSERT_TRUE(g->LoadData());
        // The load itself sets MaxShow to 0, dropping the cap of 5 for this grid.
        EXPECT_EQ(g->MaxShow, 0);
        EXPECT_EQ(g->LinkLabel.text, QStringLiteral("显示数据    "));
        EXPECT_TRUE(g->LinkLabel.visible);
        EXPECT_FALSE(g->ShowOnOpen);
    }
    // The cases build on each other: a null setting leaves the stored one alone, so the second
    // case runs with the 1 written by the first. In the last case the cap equals the 60 rows, so
    // nothing is cut off and the plain count is shown.
    struct Case { const char* direct; int maxShow; int rows; bool link; } cases[] = {
        {"1", 50, 60, false}, {nullptr, 50, 60, false}, {"0", 0, 60, true}, {"0", 60, 60, true}};
    for (const auto& c : cases) {
        if (c.direct)
            setting(QStringLiteral("数据显示方式"), QStringLiteral("直接显示"), QString::fromUtf8(c.direct));
        auto g = grid(QStringLiteral("D_VOL1"));
        g->HasLinkControl = true;
        g->MaxShow = c.maxShow;
        ASSERT_TRUE(g->RefreshData());
        EXPECT_EQ(g->Adq().recordCount(), c.rows) << c.direct << " " << c.maxShow;
        EXPECT_EQ(g->CountLabel.text, QStringLiteral("共有 60条数据"));
        EXPECT_EQ(g->LinkLabel.visible, c.link) << c.direct << " " << c.maxShow;
    }
}

TEST_P(GridLoad, AnOrInsideAConditionCannotEscapeTheFonds)
{
    fillVolumes(3, QStringLiteral("A"));
    fillVolumes(2, QStringLiteral("B"), 10);
    run(QStringLiteral("UPDATE D_VOL1 SET TITLE='x'"));
    auto g = grid(QStringLiteral("D_VOL1"));
    g->Alimit = QStringLiteral("STATUS=0 AND QZH='A'");
    // There are five volumes, all titled x, three of them in fonds A. An unbracketed OR 1=1 would
    // let all five through; in brackets it leaves the three.
    g->Awhere = QStringLiteral("TITLE='x' OR 1=1");
    ASSERT_TRUE(g->LoadData());
    EXPECT_EQ(g->Adq().recordCount(), 3);
    EXPECT_TRUE(g->Adq().sql().contains(QStringLiteral(" AND (STATUS=0 AND QZH='A') AND (TITLE='x' OR 1=1)")));

    // A condition that the database rejects gives one general message and a false answer. Clearing
    // it must make the same grid load again, so the failure leaves no lasting state behind.
    g->Awhere = QStringLiteral("NO_SUCH_COLUMN=1");
    EXPECT_FALSE(g->LoadData());
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown().first().caption, QStringLiteral("错误"));
    EXPECT_EQ(prompter.shown().first().text, QStringLiteral("查询出错，请检查操作是否正确"));
    g->Awhere.clear();
    ASSERT_TRUE(g->LoadData());
    EXPECT_EQ(g->Adq().recordCount(), 3);
}

TEST_P(GridLoad, AMasterRowChangeReloadsItsDetailButNotWhileDisabled)
{
    fillVolumes(2);
    for (int i = 0; i < 3; ++i)
        addRow(QStringLiteral("D_FILE1"), 100 + i, 1, QStringLiteral("A"), QStringLiteral("f%1").arg(i));
    addRow(QStringLiteral("D_FILE1"), 200, 2, QStringLiteral("A"), QStringLiteral("g"));
    auto volumes = grid(QStringLiteral("D_VOL1"));
    auto files = grid(QStringLiteral("D_FILE1"));
    volumes->SonGrid = files.get();
    files->ParentGrid = volumes.get();
    files->HasLinkControl = true;
    // A condition is left on the detail grid on purpose, to see that the master's load clears it
    // when it fetches the rows of volume 1.
    files->Awhere = QStringLiteral("1=1");
    ASSERT_TRUE(volumes->LoadData());
    EXPECT_TRUE(volumes->HasSonGridRetrieve);
    EXPECT_TRUE(files->Awhere.isEmpty());
    EXPECT_EQ(files->Adq().recordCount(), 3);
    EXPECT_TRUE(files->Adq().sql().contains(QStringLiteral(" AND (PID=1)")));

    // With the controls disabled the master moves to volume 2, but the detail keeps the three
    // files of volume 1.
    volumes->Adq().disableControls();
    volumes->Adq().setRecNo(2);
    EXPECT_EQ(files->Adq().recordCount(), 3);
    volumes->Adq().enableControls();
    // The master already stands on row 2 by now, so it goes to row 1 first; that makes the next
    // move to row 2 a real change, which brings the single file of volume 2.
    volumes->Adq().setRecNo(1);
    volumes->Adq().setRecNo(2);
    EXPECT_EQ(files->Adq().recordCount(), 1);
    EXPECT_EQ(files->RowLabel.text, QStringLiteral("当前为第 1 条"));

    // No master row: no detail rows.
    volumes->Alimit = QStringLiteral("1=0");
    ASSERT_TRUE(volumes->LoadData());
    EXPECT_TRUE(files->Adq().sql().contains(QStringLiteral(" AND 1=0")));
    EXPECT_EQ(files->Adq().recordCount(), 0);
    EXPECT_EQ(files->RowLabel.text, QStringLiteral("当前为第 0 条"));
    // A closed master counts like an empty one: the detail grid still loads successfully, but
    // without rows.
    volumes->CloseData();
    ASSERT_TRUE(files->LoadData());
    EXPECT_EQ(files->Adq().recordCount(), 0);
}

TEST_P(GridLoad, ACancelledInsertTakesBackTheCount)
{
    fillVolumes(10);
    auto g = grid(QStringLiteral("D_VOL1"));
    g->HasLinkControl = true;
    g->HasShowlabel = true;
    ASSERT_TRUE(g->LoadData());
    EXPECT_EQ(g->Showlabel.text, QStringLiteral("共有10条"));
    // The new row is counted before it is saved, so the label goes to 11; cancelling has to take
    // it off both count labels again.
    ASSERT_TRUE(g->Adq().append());
    EXPECT_EQ(g->CountLabel.text, QStringLiteral("共有 11条数据"));
    EXPECT_EQ(g->RowLabel.text, QStringLiteral("当前为第 11 条"));
    g->Adq().cancel();
    EXPECT_EQ(g->CountLabel.text, QStringLiteral("共有 10条数据"));
    EXPECT_EQ(g->Showlabel.text, QStringLiteral("共有10条"));

    g->CloseData();
    EXPECT_TRUE(g->CountLabel.text.isEmpty());
    EXPECT_TRUE(g->LinkLabel.text.isEmpty());
    EXPECT_TRUE(g->Showlabel.text.isEmpty());
    EXPECT_FALSE(g->Adq().isOpen());
}

TEST_P(GridLoad, OnlyRootSeesTheBookkeepingColumns)
{
    fillVolumes(1);
    // The user name is compared without regard to case, so ROOT and root both see the four
    // columns.
    struct Case { const char* user; bool sees; } cases[] = {{"ROOT", true}, {"root", true}, {"A01", false}};
    for (const auto& c : cases) {
        auto g = grid(QStringLiteral("D_VOL1"), QString::fromUtf8(c.user));
        ASSERT_TRUE(g->LoadData());
        QStringList shown;
        for (const auto& col : g->Columns) {
            if (col.visible)
                shown << col.title;
        }
        for (const char* t : {"创建者", "创建时间", "修改者", "修改时间"})
            EXPECT_EQ(shown.contains(QString::fromUtf8(t)), c.sees) << c.user << " " << t;
        EXPECT_TRUE(shown.contains(QStringLiteral("题名")));
        // The DID column stays hidden for every user tried here, root included.
        EXPECT_FALSE(shown.contains(QStringLiteral("DID")));
    }
}

PELOR_BOTH_BACKENDS(GridLoad);
