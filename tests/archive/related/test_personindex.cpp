// SPDX-License-Identifier: GPL-3.0-or-later
// The person-name index: the selection limit, filling index rows by the rules, and relating
// index rows to file records, on both databases.
#include "archive/related/PersonIndex.h"
#include "core/Database.h"
#include "related_fixture.h"

#include <gtest/gtest.h>

using namespace pelor;
using namespace pelor::test;

// The selection check and the limit text work on plain counts and strings, so this test needs no
// database. The tests after it run on the PersonIndex fixture: one fills D_FILE9 from file records
// by the rules in S_DAWJKZDDY, the other ties rows already in D_FILE9 to file records by setting
// their PID. An empty message from CheckIndexSelection means the selection may go on.
TEST(PersonIndexSelection, TheLimitHoldsUnlessEveryRowIsSelected)
{
    // The cases sit on both sides of the limit: 4000 of 5000 rows pass and 4001 are refused, yet
    // 5000 of 5000 pass because every row is selected.
    const struct {
        int selected, rows;
        const char* message;
    } cases[] = {
        {0, 10, "请先选择要加入人名索引的文件!"},
        {1, 10, ""},
        {4000, 5000, ""},
        {4001, 5000, "选择的文件过多,每次最多选择4000个文件或者全选!"},
        {5000, 5000, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckIndexSelection(c.selected, c.rows), QString::fromUtf8(c.message)) << c.selected;
    EXPECT_EQ(IndexPanelLimit("D_FILE1", {3, 4}, false, {}), "STATUS =0 And PID IN (3,4)");
    // With the flag set the id list is empty and the grid's own limit becomes a subselect. Its
    // ORDER BY is cut off first, so the expected text ends at QZH='Q1'.
    EXPECT_EQ(IndexPanelLimit("D_FILE1", {}, true, "STATUS=0 AND QZH='Q1' ORDER BY DID"),
              "STATUS =0 And PID IN (Select DID from D_FILE1 WHERE STATUS=0 AND QZH='Q1')");
}

class PersonIndex : public RelatedDb {
protected:
    void SetUp() override
    {
        RelatedDb::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before any row is written.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The rules copy D_FILE1.ZRZ into D_FILE9.XM and D_FILE1.WH into D_FILE9.WH.
        run("INSERT INTO S_DAWJKZDDY (DID,SRCTBL,SFIELD,DSTTBL,DFIELD) VALUES (1,'D_FILE1','ZRZ','D_FILE9','XM')");
        run("INSERT INTO S_DAWJKZDDY (DID,SRCTBL,SFIELD,DSTTBL,DFIELD) VALUES (2,'D_FILE1','WH','D_FILE9','WH')");
        // A rule naming a field the index table lacks is passed over.
        run("INSERT INTO S_DAWJKZDDY (DID,SRCTBL,SFIELD,DSTTBL,DFIELD) VALUES (3,'D_FILE1','BH','D_FILE9','NOSUCH')");
    }
};

TEST_P(PersonIndex, FillsIndexRowsOnceByTheRules)
{
    const std::optional<IndexType> type = FindIndexType(db(), "D_FILE1");
    ASSERT_TRUE(type);
    EXPECT_EQ(type->code, 9);
    EXPECT_EQ(type->chname, "人名索引");
    EXPECT_FALSE(FindIndexType(db(), "D_FILE2"));  // no rules from it
    // The names are stored with blanks on both sides, "  人1 " for the first, so that the trimming
    // on the way into the index shows.
    for (int i = 1; i <= 3; ++i) {
        run("INSERT INTO D_FILE1 (DID,PID,TITLE,STATUS,ATTR,BMID,CREATOR,ZRZ,WH) VALUES (?,0,'t',0,0,'0101','李四',?,?)",
            {i, QString("  人%1 ").arg(i), QString("文%1").arg(i)});
    }
    IndexFill first = AddIndexRows(db(), "D_FILE1", type->table(), {1, 2, 3});
    ASSERT_TRUE(first.ok) << first.error.toStdString();
    EXPECT_EQ(first.appended, 3);
    Query q(db());
    ASSERT_TRUE(q.open("SELECT PID,XM,WH,BMID,CREATOR,STATUS FROM D_FILE9 ORDER BY PID"));
    ASSERT_FALSE(q.eof());
    // The PID of an index row is the DID of its file record, and sorting by it puts record 1
    // first.
    EXPECT_EQ(q.integer("PID"), 1);
    EXPECT_EQ(q.text("XM"), "人1");  // trimmed
    EXPECT_EQ(q.text("WH"), "文1");
    // No rule names BMID or CREATOR, yet both are taken over from the file record.
    EXPECT_EQ(q.text("BMID"), "0101");
    EXPECT_EQ(q.text("CREATOR"), "李四");
    EXPECT_EQ(q.integer("STATUS"), 0);
    q.close();

    // Records that already have an index row are skipped and not treated as an error: ok stays
    // true, and the count stays at 3.
    const IndexFill second = AddIndexRows(db(), "D_FILE1", type->table(), {1, 2, 3});
    EXPECT_TRUE(second.ok);
    EXPECT_EQ(second.appended, 0);
    EXPECT_EQ(second.skipped, 3);
    EXPECT_EQ(count("D_FILE9"), 3);
}

TEST_P(PersonIndex, RelatesRowsFoundOnceAndListsTheOthers)
{
    // File records: 文号 A1 once, B2 twice, C3 deleted.
    run("INSERT INTO D_FILE1 (DID,PID,TITLE,STATUS,ATTR,WH,ZRZ) VALUES (11,0,'x',0,0,'A1','甲')");
    run("INSERT INTO D_FILE1 (DID,PID,TITLE,STATUS,ATTR,WH,ZRZ) VALUES (12,0,'x',0,0,'B2','乙')");
    run("INSERT INTO D_FILE1 (DID,PID,TITLE,STATUS,ATTR,WH,ZRZ) VALUES (13,0,'x',0,0,'B2','乙')");
    run("INSERT INTO D_FILE1 (DID,PID,TITLE,STATUS,ATTR,WH,ZRZ) VALUES (14,0,'x',1,0,'C3','丙')");
    // Index rows from outside, one with a quote in its value.
    run("INSERT INTO D_FILE9 (DID,PID,STATUS,ATTR,WH,XM) VALUES (1,0,0,0,'A1','甲')");
    run("INSERT INTO D_FILE9 (DID,PID,STATUS,ATTR,WH,XM) VALUES (2,0,0,0,'B2','乙')");
    run("INSERT INTO D_FILE9 (DID,PID,STATUS,ATTR,WH,XM) VALUES (3,0,0,0,'C3','丙')");
    // Doubled quotes make the stored value x' OR '1'='1. Pasted unescaped into a condition it
    // would match every file record instead of none.
    run("INSERT INTO D_FILE9 (DID,PID,STATUS,ATTR,WH,XM) VALUES (4,0,0,0,'x'' OR ''1''=''1','丁')");
    // A condition holds the two captions first, index side then file side, and after them the two
    // columns in the same order. The memo is headed by the caption.
    const QList<RelationCondition> conditions{{"文号", "文号", "WH", "WH"}};
    const RelationResult r = RelateIndexRows(db(), "D_FILE9", "D_FILE1", conditions, {1, 2, 3, 4});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // Row 1 finds only record 11. Row 2 finds both 12 and 13, row 3 finds only a deleted record
    // and row 4 finds nothing, so those three keep PID 0.
    EXPECT_EQ(r.related, 1);
    EXPECT_EQ(r.unrelated, 3);
    EXPECT_EQ(r.memo, "文号为：\n1: B2\n2: C3\n3: x' OR '1'='1");
    EXPECT_EQ(db().scalar("SELECT PID FROM D_FILE9 WHERE DID=1").toInt(), 11);
    EXPECT_EQ(count("D_FILE9", "PID=0"), 3);
    EXPECT_EQ(RelationOutcomeText(r).left(8), QString("部分数据对应成功"));

    // Two conditions narrow B2 to one record.
    run("UPDATE D_FILE1 SET ZRZ='乙乙' WHERE DID=13");
    // Index row 2 holds B2 and 乙. Record 13 now has 乙乙, so both conditions together leave record
    // 12 alone, which also shows that values are compared whole.
    const RelationResult two = RelateIndexRows(db(), "D_FILE9", "D_FILE1",
                                               {{"文号", "文号", "WH", "WH"}, {"姓名", "责任者", "XM", "ZRZ"}}, {2});
    ASSERT_TRUE(two.ok);
    EXPECT_EQ(two.related, 1);
    EXPECT_EQ(RelationOutcomeText(two), "人名索引档案关系对应成功。");
    EXPECT_EQ(db().scalar("SELECT PID FROM D_FILE9 WHERE DID=2").toInt(), 12);

    // A field outside the catalogue is refused before any statement.
    const RelationResult bad = RelateIndexRows(db(), "D_FILE9", "D_FILE1", {{"x", "y", "WH", "WH=WH OR 1"}}, {3});
    EXPECT_FALSE(bad.ok);
    EXPECT_FALSE(RelateIndexRows(db(), "D_FILE9", "D_FILE1", {}, {3}).ok);
    EXPECT_EQ(RelationOutcomeText(bad), "人名索引档案关系对应失败，请重新尝试或与技术支持联系。");
}

PELOR_BOTH_BACKENDS(PersonIndex);
