// SPDX-License-Identifier: GPL-3.0-or-later
// The roll-ups beyond a single save: a failing roll-up undone alone, the volume sums counted
// again after deletions, the equal values a file row copies from its volume, the table's update
// rules kept unevaluated, and two clients appending through the grid at once.
#include "test_gridposts_fixture.h"

#include <QProcess>

using namespace pelor;
using namespace pelor::test;

namespace {

class GridRollups : public GridPosts {
protected:
    // The volume-sum pair of the page counts, as the personal settings make it.
    static void sumPages(ArchiveGrid& files)
    {
        files.RepeatField = QStringList{QStringLiteral("页数"), QStringLiteral("YS")};
        files.RepeatFieldOp = QStringList{QStringLiteral("案卷求和"), QStringLiteral("参数")};
    }
};

}  // namespace

TEST_P(GridRollups, AFailingRollUpIsUndoneAloneAndTheRowAndTheOtherRollUpsStay)
{
    file(1, "1", 2, "a");
    rule("JH", "NOPE", "最大值");    // the volume has no such column: its statement fails
    rule("YS", "YS", "求和");
    rule("TITLE", "LIST", "罗列");
    run(QStringLiteral("INSERT INTO S_ZDDYFZB(DID,SCTABLE) VALUES(1,'D_FILE2')"));
    auto vol = loaded(QStringLiteral("D_VOL2"));
    auto files = loaded(QStringLiteral("D_FILE2"));
    files->ParentGrid = vol.get();
    ASSERT_TRUE(vol->Adq().locate(QStringLiteral("DID"), 42));
    ASSERT_TRUE(files->Adq().append());
    files->Adq().setValue(QStringLiteral("件号"), QStringLiteral("2"));
    files->Adq().setValue(QStringLiteral("页数"), 5);
    files->Adq().setValue(QStringLiteral("题名"), QStringLiteral("b"));
    ASSERT_TRUE(files->Adq().post()) << qPrintable(files->Adq().lastError());
    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_EQ(count(QStringLiteral("D_FILE2"), QStringLiteral("PID=42 AND TITLE='b'")), 1);
    EXPECT_EQ(volume("YS").toInt(), 7);
    EXPECT_EQ(volume("LIST"), QStringLiteral("a b"));
    EXPECT_FALSE(db().inTransaction());
}

// The volume's own checks refuse its row: no box reaches the user while the save is under way,
// the volume table is updated all the same and the volume grid keeps the values in its edit.
TEST_P(GridRollups, AVolumeThatVetoesKeepsItsValuesUnsavedAndTheTableIsUpdated)
{
    file(1, "1", 2, "a");
    rule("YS", "YS", "求和");
    rule("TITLE", "LIST", "罗列");
    run(QStringLiteral("INSERT INTO S_ZDDYFZB(DID,SCTABLE) VALUES(1,'D_FILE2')"));
    auto vol = loaded(QStringLiteral("D_VOL2"));
    auto files = loaded(QStringLiteral("D_FILE2"));
    files->ParentGrid = vol.get();
    vol->Ondbbeforepost = [](ArchiveGrid& g) {
        g.NotNullValueCheck = true;
        g.NotNullErrMsg = QStringLiteral("案卷 不能为空");
    };
    ASSERT_TRUE(vol->Adq().locate(QStringLiteral("DID"), 42));
    ASSERT_TRUE(files->Adq().append());
    files->Adq().setValue(QStringLiteral("页数"), 5);
    files->Adq().setValue(QStringLiteral("题名"), QStringLiteral("b"));
    // A higher level saves the volume before the write, refused as well.
    files->Adq().setValue(QStringLiteral("密级"), QStringLiteral("机密"));
    ASSERT_TRUE(files->Adq().post()) << qPrintable(files->Adq().lastError());
    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_EQ(volume("YS").toInt(), 7);
    EXPECT_EQ(volume("LIST"), QStringLiteral("a b"));
    EXPECT_EQ(volume("MJ"), QStringLiteral("公开"));
    EXPECT_TRUE(vol->Adq().editing());
    EXPECT_EQ(vol->Adq().value(QStringLiteral("密级")).toString(), QStringLiteral("机密"));
    EXPECT_EQ(vol->Adq().value(QStringLiteral("页数")).toInt(), 7);
    EXPECT_EQ(vol->Adq().value(QStringLiteral("题名罗列")).toString(), QStringLiteral("a b"));
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(GridRollups, VolumeSumsAreCountedAgainIntoTheOpenVolumeGridAndTheTable)
{
    file(1, "1", 2, "a");
    file(2, "2", 3, "b");
    file(3, "3", 4, "c");
    run(QStringLiteral("INSERT INTO D_VOL2(DID,PID,STATUS,ATTR,YS) VALUES(43,0,0,0,1)"));
    auto files = loaded(QStringLiteral("D_FILE2"));
    sumPages(*files);
    // No volume grid open: the table alone.
    run(QStringLiteral("UPDATE D_FILE2 SET STATUS=1 WHERE DID=2"));
    files->RecalcVolumeSums(42);
    EXPECT_EQ(volume("YS").toInt(), 6);

    auto vol = loaded(QStringLiteral("D_VOL2"));
    ASSERT_TRUE(vol->Adq().locate(QStringLiteral("DID"), 43));
    run(QStringLiteral("UPDATE D_FILE2 SET STATUS=0 WHERE DID=2"));
    files->RecalcVolumeSums(42);
    EXPECT_EQ(volume("YS").toInt(), 9);
    // The grid's row shows the new sum and the grid stays where it was.
    EXPECT_EQ(vol->Adq().value(QStringLiteral("DID")).toInt(), 43);
    ASSERT_TRUE(vol->Adq().locate(QStringLiteral("DID"), 42));
    EXPECT_EQ(vol->Adq().value(QStringLiteral("页数")).toInt(), 9);
    EXPECT_FALSE(vol->Adq().editing());
    // The other volume is untouched; a grid that is no file grid counts nothing.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT YS FROM D_VOL2 WHERE DID=43")).toInt(), 1);
    sumPages(*vol);
    vol->RecalcVolumeSums(43);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT YS FROM D_VOL2 WHERE DID=43")).toInt(), 1);
}

// Each pair stands alone: one naming no volume column, or summing a text, writes nothing and
// the others still count.
TEST_P(GridRollups, AVolumeSumThatCannotBeWrittenLeavesTheOthers)
{
    file(1, "1", 2, "a");
    file(2, "x", 3, "b");
    run(QStringLiteral("UPDATE D_VOL2 SET WJJS=7 WHERE DID=42"));
    auto files = loaded(QStringLiteral("D_FILE2"));
    files->RepeatField = QStringList{QStringLiteral("页数"), QStringLiteral("NOPE"), QStringLiteral("件号"),
                                     QStringLiteral("WJJS"), QStringLiteral("页数"), QStringLiteral("YS")};
    files->RepeatFieldOp = QStringList{QStringLiteral("案卷求和"), QStringLiteral("参数"), QStringLiteral("案卷求和"),
                                       QStringLiteral("参数"), QStringLiteral("案卷求和"), QStringLiteral("参数")};
    files->RecalcVolumeSums(42);
    EXPECT_EQ(volume("YS").toInt(), 5);
    EXPECT_EQ(volume("WJJS").toInt(), 7);
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(GridRollups, AFileRowCopiesTheEqualValuesOfItsVolume)
{
    run(QStringLiteral("UPDATE D_VOL2 SET BZ='it''s' WHERE DID=42"));
    run(QStringLiteral("INSERT INTO S_DAWJKZDDY(DID,SRCTBL,DSTTBL,SFIELD,DFIELD,DYGZ) VALUES"
                       "(1,'D_VOL2','D_FILE2','AJH','AJH','等于'),(2,'D_VOL2','D_FILE2','BZ','BZ','等于'),"
                       "(3,'D_VOL2','D_FILE2','MJ','MJ','最大值'),(4,'D_VOL2','D_FILE2','NOPE','TITLE','等于')"));
    auto vol = loaded(QStringLiteral("D_VOL2"));
    auto files = loaded(QStringLiteral("D_FILE2"));
    ASSERT_TRUE(vol->Adq().locate(QStringLiteral("DID"), 42));
    ASSERT_TRUE(files->Adq().append());
    EXPECT_TRUE(files->ApplyEqualRules(vol.get(), files.get()));
    EXPECT_EQ(files->Adq().value(QStringLiteral("案卷号")).toString(), QStringLiteral("A7"));
    EXPECT_EQ(files->Adq().value(QStringLiteral("备注")).toString(), QStringLiteral("it's"));
    EXPECT_TRUE(files->Adq().value(QStringLiteral("密级")).toString().isEmpty());
    EXPECT_TRUE(files->Adq().value(QStringLiteral("题名")).toString().isEmpty());
    files->Adq().cancel();

    // A row that is not being edited takes nothing and tells so.
    file(1, "1", 1, "a");
    ASSERT_TRUE(files->LoadData());
    EXPECT_FALSE(files->ApplyEqualRules(vol.get(), files.get()));
    EXPECT_FALSE(files->Adq().editing());
    // Grids of other levels copy nothing.
    auto upper = loaded(QStringLiteral("D_VOL2"));
    ASSERT_TRUE(upper->Adq().locate(QStringLiteral("DID"), 42));
    upper->Adq().edit();
    EXPECT_TRUE(vol->ApplyEqualRules(vol.get(), upper.get()));
    EXPECT_FALSE(upper->Adq().modified());
    files->Isda = false;
    EXPECT_TRUE(files->ApplyEqualRules(vol.get(), files.get()));
    EXPECT_TRUE(files->ApplyEqualRules(nullptr, files.get()));
}

TEST_P(GridRollups, TheTablesUpdateRulesAreKeptAndNeverEvaluated)
{
    run(QStringLiteral("INSERT INTO S_UPDATECRRP(DID,PID,SRCTBL,SCTBLNAME,SFIELD,DSTTBL,DSTTBLNAME,DFIELD) VALUES"
                       "(1,5,'D_FILE2','文件','YS','D_VOL2','案卷','YS'),"
                       "(2,5,'D_FILE2','文件','JH','D_VOL2','案卷','MAXDH'),"
                       "(3,6,'D_FILE2','文件','YS','D_VOL2','案卷','YS')"));
    run(QStringLiteral("INSERT INTO S_UPDATEEXP(DID,PID,UPDATEFIELD,EXPRESSIONVALUE,EXPRESSIONCAPTION,DATATYPE,"
                       "issum,ISNEWRELATE) VALUES(9,5,'YS','SUM(YS)','页数合计',3,'1','1'),"
                       "(10,6,'YS','SUM(YS)','旧的',3,'0','0')"));
    auto vol = loaded(QStringLiteral("D_VOL2"));
    ASSERT_EQ(vol->UpdateRules.size(), 1);
    const TGridExp& e = vol->UpdateRules.first();
    EXPECT_EQ(e.CrrpId, 5);
    EXPECT_EQ(e.ExpId, 9);
    EXPECT_EQ(e.SRCTBL, QStringLiteral("D_FILE2"));
    EXPECT_EQ(e.DSTTBLNAME, QStringLiteral("案卷"));
    EXPECT_EQ(e.SourceFields, (QStringList{QStringLiteral("YS"), QStringLiteral("JH")}));
    EXPECT_EQ(e.TargetFields, (QStringList{QStringLiteral("YS"), QStringLiteral("MAXDH")}));
    EXPECT_EQ(e.UPDATEFIELD, QStringLiteral("YS"));
    EXPECT_EQ(e.DCHNAME, QStringLiteral("页数"));
    EXPECT_EQ(e.EXPRESSIONCAPTION, QStringLiteral("页数合计"));
    EXPECT_EQ(e.ISSUM, 1);
    EXPECT_TRUE(e.IsNewRelate);
    // An expression of another group is not this group's; a group without rows loads nothing.
    const TGridExp other = TGridExp::Create(5, 10, db());
    EXPECT_EQ(other.CrrpId, 5);
    EXPECT_EQ(other.ExpId, -1);
    EXPECT_EQ(other.ISSUM, 2);
    EXPECT_EQ(TGridExp::Create(77, 9, db()).CrrpId, -1);

    // Saving leaves the rule's column alone.
    file(1, "1", 8, "a");
    ASSERT_TRUE(vol->Adq().locate(QStringLiteral("DID"), 42));
    vol->Adq().edit();
    vol->Adq().setValue(QStringLiteral("备注"), QStringLiteral("x"));
    ASSERT_TRUE(vol->Adq().post());
    EXPECT_EQ(count(QStringLiteral("D_VOL2"), QStringLiteral("DID=42 AND YS IS NULL AND BZ='x'")), 1);
    // The rules go with the table.
    ASSERT_TRUE(vol->SetTbname(QStringLiteral("D_FILE2")));
    EXPECT_TRUE(vol->UpdateRules.isEmpty());
}

// Two client processes appending through the grid into one table never take the same number.
TEST_P(GridRollups, TwoClientsAppendingAtOnceGetDistinctNumbers)
{
    const int n = 40;
    QProcess a, b;
    const QStringList args = {testDb->connString(), testDb->programDir(), QStringLiteral("D_FILE2"),
                              QStringLiteral("2"), QString::number(n)};
    a.start(QStringLiteral(PELOR_GRIDPOST_WORKER), args + QStringList{QStringLiteral("a")});
    b.start(QStringLiteral(PELOR_GRIDPOST_WORKER), args + QStringList{QStringLiteral("b")});
    ASSERT_TRUE(a.waitForFinished(300000));
    ASSERT_TRUE(b.waitForFinished(300000));
    EXPECT_EQ(a.exitCode(), 0) << a.readAllStandardError().constData();
    EXPECT_EQ(b.exitCode(), 0) << b.readAllStandardError().constData();
    EXPECT_EQ(count(QStringLiteral("D_FILE2"), QStringLiteral("TITLE='a'")), n);
    EXPECT_EQ(count(QStringLiteral("D_FILE2"), QStringLiteral("TITLE='b'")), n);
    bool ok = false;
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(DISTINCT DID) FROM D_FILE2"), {}, &ok).toInt(), 2 * n);
}

PELOR_BOTH_BACKENDS(GridRollups);
