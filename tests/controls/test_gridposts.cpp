// SPDX-License-Identifier: GPL-3.0-or-later
// Saving rows of the archive data grid: the owning form's veto, the derived columns, the values
// pushed down to the children and the roll-ups into the parent, all in the save's transaction.
#include "test_gridposts_fixture.h"

using namespace pelor;
using namespace pelor::test;

TEST_P(GridPosts, AVetoShowsOnlyTheRequiredFieldTextAfterTheRollbackAndKeepsTheRow)
{
    auto g = loaded(QStringLiteral("D_FILE2"));
    g->Aqzh = QStringLiteral("Q1");
    g->Ondbbeforepost = [&](ArchiveGrid& grid) {
        // The form writes its log row, then finds the row wanting.
        run(QStringLiteral("UPDATE D_VOL2 SET BZ='logged' WHERE DID=42"));
        grid.NotNullValueCheck = true;
        grid.NotNullErrMsg = QStringLiteral("题名 不能为空");
        grid.RepeatValueCheck = true;
        grid.RepeatErrMsg = QStringLiteral("件号 重复");
    };
    bool inTransaction = true;
    prompter.whileShown = [&](const ShownBox&) { inTransaction = db().inTransaction(); };
    ASSERT_TRUE(g->Adq().append());
    g->Adq().setValue(QStringLiteral("件号"), QStringLiteral("5"));
    EXPECT_FALSE(g->Adq().post());
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown().first().caption, QStringLiteral("系统提示"));
    EXPECT_EQ(prompter.shown().first().text, QStringLiteral("题名 不能为空"));
    EXPECT_EQ(prompter.shown().first().icon, BoxIcon::Information);
    EXPECT_FALSE(inTransaction);
    EXPECT_TRUE(g->Adq().inserting());
    EXPECT_EQ(g->Adq().value(QStringLiteral("件号")).toString(), QStringLiteral("5"));
    // Nothing after the veto ran: no editor.
    EXPECT_TRUE(g->Adq().value(QStringLiteral("EDITOR")).isNull());
    EXPECT_EQ(count(QStringLiteral("D_VOL2"), QStringLiteral("BZ='logged'")), 0);
    EXPECT_EQ(count(QStringLiteral("D_FILE2")), 0);

    // With the flags cleared by the form the row is saved, numbered and filled.
    g->Ondbbeforepost = [](ArchiveGrid& grid) {
        grid.NotNullValueCheck = false;
        grid.RepeatValueCheck = false;
    };
    ASSERT_TRUE(g->Adq().post()) << qPrintable(g->Adq().lastError());
    EXPECT_EQ(count(QStringLiteral("D_FILE2"),
                    QStringLiteral("DID=1 AND PID=-1 AND QZH='Q1' AND EDITOR='ROOT' AND JH='5'")),
              1);
}

TEST_P(GridPosts, AFileSavedUnderItsVolumeTakesTheVolumeNumberAndCountsTheLiveFiles)
{
    file(1, "1", 2, "a");
    file(2, "2", 3, "b");
    file(3, "3", 4, "gone", 1);
    auto vol = loaded(QStringLiteral("D_VOL2"));
    auto files = loaded(QStringLiteral("D_FILE2"), QStringLiteral("PID=42 AND DID=1"));  // one loaded
    files->ParentGrid = vol.get();
    vol->SonGrid = files.get();
    ASSERT_TRUE(vol->Adq().locate(QStringLiteral("DID"), 42));
    run(QStringLiteral("UPDATE D_FILE2 SET AJH='old' WHERE DID=2"));

    ASSERT_TRUE(files->Adq().append());
    files->Adq().setValue(QStringLiteral("PID"), 42);
    files->Adq().setValue(QStringLiteral("密级"), QStringLiteral("机密"));
    ASSERT_TRUE(files->Adq().post()) << qPrintable(files->Adq().lastError());
    EXPECT_EQ(files->Adq().value(QStringLiteral("案卷号")).toString(), QStringLiteral("A7"));
    EXPECT_EQ(files->Adq().value(QStringLiteral("DID")).toInt(), 4);
    // Every live sibling carries the volume's number.
    EXPECT_EQ(count(QStringLiteral("D_FILE2"), QStringLiteral("AJH='A7'")), 3);
    // The volume takes the higher level at once, saved; its count is the stored live files.
    EXPECT_EQ(volume("MJ"), QStringLiteral("机密"));
    EXPECT_EQ(vol->Adq().value(QStringLiteral("文件件数")).toInt(), 3);

    // Lowering the file's level leaves the volume at the highest stored level, the old one
    // of this file included.
    files->Adq().edit();
    files->Adq().setValue(QStringLiteral("密级"), QStringLiteral("秘密"));
    ASSERT_TRUE(files->Adq().post());
    EXPECT_EQ(volume("MJ"), QStringLiteral("机密"));
    // The count left in the volume's edit went with that save.
    EXPECT_EQ(volume("WJJS").toInt(), 3);
}

TEST_P(GridPosts, AFailedWriteLeavesSiblingsAndParentAsTheyWere)
{
    file(1, "1", 2, "taken");
    run(QStringLiteral("CREATE UNIQUE INDEX D_FILE2_TITLE ON D_FILE2(TITLE)"));
    auto vol = loaded(QStringLiteral("D_VOL2"));
    auto files = loaded(QStringLiteral("D_FILE2"));
    files->ParentGrid = vol.get();
    ASSERT_TRUE(vol->Adq().locate(QStringLiteral("DID"), 42));
    ASSERT_TRUE(files->Adq().append());
    files->Adq().setValue(QStringLiteral("PID"), 42);
    files->Adq().setValue(QStringLiteral("题名"), QStringLiteral("taken"));
    files->Adq().setValue(QStringLiteral("密级"), QStringLiteral("机密"));
    EXPECT_FALSE(files->Adq().post());
    EXPECT_TRUE(files->Adq().inserting());
    EXPECT_EQ(count(QStringLiteral("D_FILE2"), QStringLiteral("AJH IS NULL")), 1);
    EXPECT_EQ(volume("MJ"), QStringLiteral("公开"));
    EXPECT_EQ(volume("WJJS").toInt(), 0);
}

TEST_P(GridPosts, RollUpsWriteTheVolumeOnlyWhileTheTableIsEnabled)
{
    file(1, "9", 10, "a");
    file(2, "3", 12, "b");
    file(3, "1", 99, "dead", 1);
    run(QStringLiteral("UPDATE D_FILE2 SET RQ=? WHERE DID=1"), {QDateTime(QDate(2023, 3, 1), QTime(10, 0))});
    run(QStringLiteral("UPDATE D_FILE2 SET RQ=? WHERE DID=2"), {QDateTime(QDate(2023, 1, 5), QTime(0, 0))});
    rule("JH", "MAXDH", "最大值");
    rule("YS", "YS", "求和");
    rule("TITLE", "LIST", "罗列");
    rule("RQ", "RANGE", "最小值-最大值");
    auto save = [&] {
        auto files = loaded(QStringLiteral("D_FILE2"), QStringLiteral("STATUS=0"));
        EXPECT_TRUE(files->Adq().append());
        files->Adq().setValue(QStringLiteral("PID"), 42);
        files->Adq().setValue(QStringLiteral("STATUS"), 0);
        files->Adq().setValue(QStringLiteral("件号"), QStringLiteral("10"));
        files->Adq().setValue(QStringLiteral("页数"), 0);
        files->Adq().setValue(QStringLiteral("题名"), QStringLiteral("c"));
        EXPECT_TRUE(files->Adq().post()) << qPrintable(files->Adq().lastError());
    };
    // No enabling row: nothing is rolled up.
    save();
    EXPECT_EQ(volume("MAXDH"), QString());
    EXPECT_EQ(volume("LIST"), QString());

    run(QStringLiteral("INSERT INTO S_ZDDYFZB(DID,SCTABLE) VALUES(1,'D_FILE2')"));
    save();
    // As text "9" stays above "10"; the sum counts live files only, the list is in DID order.
    EXPECT_EQ(volume("MAXDH"), QStringLiteral("9"));
    EXPECT_EQ(volume("YS").toInt(), 22);
    EXPECT_EQ(volume("LIST").toStdString(), "a b c c");
    EXPECT_EQ(volume("RANGE"), QStringLiteral("2023-01-05-2023-03-01"));
}

TEST_P(GridPosts, TheVolumeEndsWithTheLongestLivePeriod)
{
    file(1, "1", 1, "a", 0, QStringLiteral("公开"), QStringLiteral("长期"));
    rule("BGQX", "BGQX", "最大值");
    run(QStringLiteral("INSERT INTO S_ZDDYFZB(DID,SCTABLE) VALUES(1,'D_FILE2')"));
    run(QStringLiteral("UPDATE D_VOL2 SET BGQX='长期' WHERE DID=42"));
    auto vol = loaded(QStringLiteral("D_VOL2"));
    auto files = loaded(QStringLiteral("D_FILE2"));
    files->ParentGrid = vol.get();
    ASSERT_TRUE(vol->Adq().locate(QStringLiteral("DID"), 42));
    ASSERT_TRUE(files->Adq().append());
    files->Adq().setValue(QStringLiteral("PID"), 42);
    files->Adq().setValue(QStringLiteral("保管期限"), QStringLiteral("永久"));
    ASSERT_TRUE(files->Adq().post());
    EXPECT_EQ(volume("BGQX"), QStringLiteral("永久"));

    // Shortened again, the volume goes back to the longest stored period.
    files->Adq().edit();
    files->Adq().setValue(QStringLiteral("保管期限"), QStringLiteral("短期"));
    ASSERT_TRUE(files->Adq().post());
    EXPECT_EQ(volume("BGQX"), QStringLiteral("长期"));
}

TEST(GridNewRows, TheNumberAfterARememberedOneKeepsItsWidthAndFirstDash)
{
    struct Case { const char* remembered; const char* want; } cases[] = {
        {"0099", "0100"}, {"007", "008"}, {"9", "10"}, {"999", "1000"}, {"2023-015", "2023-016"},
        {"1-2-3", "1-24"}, {"abc", ""}, {"", "1"}, {"0", "1"}, {"99999999999", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(ArchiveGrid::IncrementText(QString::fromUtf8(c.remembered)).toStdString(), c.want)
            << c.remembered;
}

TEST_P(GridPosts, ANewFileTakesItsVolumesLinkAndNumbersPerVolumeByLength)
{
    run(QStringLiteral("UPDATE D_VOL2 SET ATTREX=1, BMID='办公室' WHERE DID=42"));
    run(QStringLiteral("INSERT INTO D_VOL2(DID,PID,STATUS,ATTR) VALUES(43,0,0,0)"));
    file(1, "999", 1, "a");
    file(2, "1000", 1, "b");
    run(QStringLiteral("UPDATE D_FILE2 SET QZH='Q1'"));
    // Another volume's larger number and a deleted row count for nothing.
    run(QStringLiteral("INSERT INTO D_FILE2(DID,PID,STATUS,QZH,JH) VALUES(3,43,0,'Q1','5000'),(4,42,1,'Q1','9999')"));
    auto vol = loaded(QStringLiteral("D_VOL2"));
    auto files = loaded(QStringLiteral("D_FILE2"));
    files->ParentGrid = vol.get();
    files->Aqzh = QStringLiteral("Q1");
    files->RepeatRecord = true;
    files->RepeatField = QStringList{QStringLiteral("件号")};
    files->RepeatFieldOp = QStringList{QStringLiteral("自增")};
    ASSERT_TRUE(vol->Adq().locate(QStringLiteral("DID"), 42));
    EXPECT_EQ(files->NextNumber(QStringLiteral("件号"), 0), QStringLiteral("1000"));
    // Numbered apart by record kind, the grid's kind has no rows yet.
    EXPECT_EQ(files->NextNumber(QStringLiteral("件号"), 1), QStringLiteral("0"));
    setting(QStringLiteral("分开自增"), QStringLiteral("是否分开自增数据"), QStringLiteral("0"));
    ASSERT_TRUE(files->Adq().append());
    GridDataSet& q = files->Adq();
    EXPECT_EQ(q.value(QStringLiteral("PID")).toInt(), 42);
    EXPECT_EQ(q.value(QStringLiteral("ATTREX")).toInt(), 1);
    EXPECT_EQ(q.value(QStringLiteral("BMID")).toString(), QStringLiteral("办公室"));
    EXPECT_EQ(q.value(QStringLiteral("STATUS")).toString(), QStringLiteral("0"));
    EXPECT_EQ(q.value(QStringLiteral("ATTACHED")).toString(), QStringLiteral("0"));
    EXPECT_EQ(q.value(QStringLiteral("全宗号")).toString(), QStringLiteral("Q1"));
    EXPECT_EQ(q.value(QStringLiteral("件号")).toString(), QStringLiteral("1001"));
    ASSERT_TRUE(q.post()) << qPrintable(q.lastError());

    // Under the other volume numbering goes on from that volume's own largest number.
    ASSERT_TRUE(vol->Adq().locate(QStringLiteral("DID"), 43));
    ASSERT_TRUE(q.append());
    EXPECT_EQ(q.value(QStringLiteral("件号")).toString(), QStringLiteral("5001"));
    q.cancel();
    // An empty fonds starts at 1.
    files->Aqzh = QStringLiteral("Q2");
    ASSERT_TRUE(q.append());
    EXPECT_EQ(q.value(QStringLiteral("件号")).toString(), QStringLiteral("1"));
}

PELOR_BOTH_BACKENDS(GridPosts);

// A save checks the values it writes against the table's catalogue, on both kinds alike: a
// value longer than its column fails the post with the field named and leaves the row in edit;
// a stored value that was already too long does not stop a save that leaves it as it is.
TEST_P(GridPosts, ASaveChecksTheLengthsOfTheValuesItWrites)
{
    file(1, "1", 2, "short");
    auto files = loaded(QStringLiteral("D_FILE2"));
    GridDataSet& q = files->Adq();
    ASSERT_TRUE(q.append());
    q.setValue(QStringLiteral("PID"), 42);
    q.setValue(QStringLiteral("题名"), QString(129, QChar(0x9898)));
    EXPECT_FALSE(q.post());
    EXPECT_TRUE(q.inserting());
    ASSERT_TRUE(q.lastFieldFault());
    EXPECT_EQ(q.lastFieldFault()->fieldName, QStringLiteral("TITLE"));
    EXPECT_EQ(q.lastError(), QStringLiteral("字段“题名”(TITLE)的内容过长：最多128个字符，实有129个字符"));
    EXPECT_EQ(count(QStringLiteral("D_FILE2")), 1);
    q.setValue(QStringLiteral("题名"), QString(128, QChar(0x9898)));
    EXPECT_TRUE(q.post()) << qPrintable(q.lastError());
    EXPECT_FALSE(q.lastFieldFault());
    EXPECT_EQ(count(QStringLiteral("D_FILE2")), 2);

    // An old row whose remark is too long (as SQLite kept it before): other columns save.
    if (!isPostgres()) {
        run(QStringLiteral("UPDATE D_FILE2 SET BZ=? WHERE DID=1"), {QString(70, QLatin1Char('r'))});
        files->RefreshData();
        ASSERT_TRUE(q.locate(QStringLiteral("DID"), 1));
        q.edit();
        q.setValue(QStringLiteral("页数"), 5);
        EXPECT_TRUE(q.post()) << qPrintable(q.lastError());
        q.edit();
        q.setValue(QStringLiteral("备注"), QString(65, QLatin1Char('r')));
        EXPECT_FALSE(q.post());
        EXPECT_EQ(q.lastFieldFault()->fieldName, QStringLiteral("BZ"));
        q.cancel();
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT YS FROM D_FILE2 WHERE DID=1")).toInt(), 5);
    }
}
