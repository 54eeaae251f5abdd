// SPDX-License-Identifier: GPL-3.0-or-later
// A table report filled from its cells' statements on the session's database, its statements
// rewritten, and its body bound to a statement's rows.
#include "core/Query.h"
#include "reports/annual/BillAdapters.h"
#include "support/TestDatabase.h"

#include "platform/Progress.h"

#include <gtest/gtest.h>

namespace pelor::test {

using namespace pelor::bill;

namespace {

// The report's core data as bytes, so two calls compare equal only if nothing that WriteCoreData
// writes has changed between them.
QByteArray items(const TCustomBill& b)
{
    BillWriter w;
    b.WriteCoreData(w);
    return w.Bytes();
}

}  // namespace

// D_FILE3 of four rows: 2008/001 twice, 2008/002 (department O'Neil), 2009/001; and a table whose
// name holds the year's placeholder.
class BillGeneration : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or failure in the base SetUp returns to this function, not out of the test, so it
        // has to be checked before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        run("CREATE TABLE D_FILE3 (DID INTEGER, ND VARCHAR(8), QZH VARCHAR(8), BMMC VARCHAR(32), YS INTEGER)");
        run("INSERT INTO D_FILE3 VALUES (1, '2008', '001', '办公室', 10)");
        run("INSERT INTO D_FILE3 VALUES (2, '2008', '001', '办公室', 20)");
        run("INSERT INTO D_FILE3 VALUES (3, '2008', '002', 'O''Neil', 30)");
        run("INSERT INTO D_FILE3 VALUES (4, '2009', '001', NULL, 40)");
        run("CREATE TABLE T_年度值 (DID INTEGER)");
        run("INSERT INTO T_年度值 VALUES (1)");
        run("INSERT INTO T_年度值 VALUES (2)");
        run("INSERT INTO T_年度值 VALUES (3)");
        conn = std::make_unique<DatabaseBillConnection>(db());
        b.COnn = conn.get();
        b.prompter = &prompter;
        b.progress = &progress;
        // Caption fills the placeholder 年度值 and Qzh fills 全宗号值 in the statements.
        b.Caption = QStringLiteral("2008");
        b.Qzh = QStringLiteral("001");
        auto band = std::make_unique<TFooter>();
        band->Text = QStringLiteral("标题");
        // The tests expect this band's text to survive filling and its statement to survive
        // replacing.
        band->SqlText = QStringLiteral("select count(*) from D_FILE3");
        b.HeadItems.push_back(std::move(band));
    }
    TCell* cell(int col, int row, const char* sql, const char* text = "")
    {
        TCell* c = b.GetCellAt(col, row);
        c->SqlText = QString::fromUtf8(sql);
        c->Text = QString::fromUtf8(text);
        return c;
    }
    QString text(int col, int row) { return b.GetCellAt(col, row)->Text; }

    // conn and progress stand before b, so b, which holds plain pointers to both, is destroyed
    // first.
    std::unique_ptr<DatabaseBillConnection> conn;
    SilentProgress progress;
    TCustomBill b;
};

TEST_P(BillGeneration, CellsTakeTheFirstValueOfTheirStatementWithTheReportsValuesInPlace)
{
    // Becomes ND='2008' and QZH='001', which the rows with DID 1 and 2 match: 2.
    cell(0, 1, "select count(*) from D_FILE3 where ND='年度值' and QZH='全宗号值'");
    // With the year in place this names T_2008, which does not exist; the second try counts the
    // three rows of the real table.
    cell(1, 1, "select count(*) from T_年度值");  // fails with 2008 in place: run as it stands
    cell(2, 1, "select count(*) from NO_SUCH_TABLE", "旧");  // fails both ways: keeps its text
    // The department O'Neil goes inside quotes here, so its apostrophe has to be escaped for the
    // row with DID 3 to be found.
    cell(3, 1, "select count(*) from D_FILE3 where BMMC='部门名称值'");
    // The rows of 2008 add up to 10 + 20 + 30 = 60.
    cell(4, 1, "select sum(YS) from D_FILE3 where ND='年度值'", "x");
    cell(5, 1, "select BMMC from D_FILE3 where DID=4", "x");  // a null value: empty
    cell(0, 2, "select BMMC from D_FILE3 where DID=99", "x");  // no row: empty
    b.HeadBlock->MergeRange({1, 2, 2, 2});
    cell(1, 2, "select count(*) from D_FILE3 where ND='2009'");
    cell(0, 9 - 1, "select max(DID) from D_FILE3");  // a tail cell
    b.Bmmc = QStringLiteral("O'Neil");
    ASSERT_TRUE(b.GetCellAt(0, 1)->Fixed);  // fixed cells are filled too

    prompter.queueAnswers({true});
    b.GenerateData();
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].caption, QStringLiteral("提示"));
    EXPECT_EQ(prompter.shown()[0].text, QStringLiteral("重新生成数据将会覆盖现有数据，您确定要重新生成吗？"));
    EXPECT_EQ(text(0, 1), QStringLiteral("2"));
    EXPECT_EQ(text(1, 1), QStringLiteral("3"));
    EXPECT_EQ(text(2, 1), QStringLiteral("旧"));
    EXPECT_EQ(text(3, 1), QStringLiteral("1"));
    EXPECT_EQ(text(4, 1), QStringLiteral("60"));
    EXPECT_EQ(text(5, 1), QString());
    EXPECT_EQ(text(0, 2), QString());
    EXPECT_EQ(text(1, 2), QStringLiteral("1"));
    EXPECT_EQ(text(0, 8), QStringLiteral("4"));
    EXPECT_EQ(b.HeadItems[0]->Text, QStringLiteral("标题"));
    // The progress: every grid position, the last one named.
    EXPECT_EQ(progress.total(), 6 * 8 + 2);
    // The total is 48 grid positions plus 2, while the position ends at 48. The detail names
    // column 5 of row 8, as the six columns count from 0 and the eight rows from 1.
    EXPECT_EQ(progress.position(), 6 * 8);
    EXPECT_EQ(progress.detail(), QStringLiteral("第5列,第8行"));
    EXPECT_TRUE(progress.finished());
}

TEST_P(BillGeneration, NoToTheQuestionOrNoConnectionChangesNothing)
{
    cell(0, 1, "select count(*) from D_FILE3", "old");
    // Taken after the cell is set up, so it holds "old" and its statement.
    const QByteArray before = items(b);

    prompter.queueAnswers({false});
    b.GenerateData();
    EXPECT_EQ(items(b), before);
    EXPECT_FALSE(progress.started());

    b.COnn = nullptr;
    // The unary plus turns each captureless lambda into a function pointer, giving both the one
    // type that the list needs.
    for (auto operation : {+[](TCustomBill& r) { r.GenerateData(); },
                           +[](TCustomBill& r) { r.ReplaceInSql(QStringLiteral("D_FILE3"), QStringLiteral("X")); }}) {
        prompter.clear();
        prompter.queueAnswers({true});
        operation(b);
        // The question comes first and the missing connection is reported only after a yes, hence
        // two messages.
        ASSERT_EQ(prompter.shown().size(), 2);
        EXPECT_EQ(prompter.shown()[1].caption, QStringLiteral("错误"));
        EXPECT_EQ(prompter.shown()[1].text, QStringLiteral("没有连接数据库"));
        EXPECT_EQ(prompter.shown()[1].icon, BoxIcon::Stop);
        EXPECT_EQ(items(b), before);
    }
    EXPECT_FALSE(progress.started());
}

TEST_P(BillGeneration, ReplacingRewritesEveryGridStatementOnceAndNoBandText)
{
    cell(0, 1, "select count(*) from D_FILE3");
    // Two occurrences in one statement, both to be replaced.
    cell(5, 8, "select a.DID from D_FILE3 a join D_FILE3 b on a.DID=b.DID");
    b.HeadBlock->MergeRange({1, 1, 2, 2});
    // The new name contains the old one, so visiting this cell once per covered position would
    // give D_FILE3_OLD_OLD and longer.
    cell(1, 1, "select count(*) from D_FILE3");
    // Body columns share one statement per column.
    b.GetCellAt(2, 3)->SqlText = QStringLiteral("select 1 from D_FILE3");

    prompter.queueAnswers({false});
    b.ReplaceInSql(QStringLiteral("D_FILE3"), QStringLiteral("D_FILE3_OLD"));
    EXPECT_EQ(b.GetCellAt(0, 1)->SqlText, QStringLiteral("select count(*) from D_FILE3"));

    prompter.queueAnswers({true});
    b.ReplaceInSql(QStringLiteral("D_FILE3"), QStringLiteral("D_FILE3_OLD"));
    EXPECT_EQ(prompter.shown().back().text, QStringLiteral("确认要进行替换吗？"));
    EXPECT_EQ(b.GetCellAt(0, 1)->SqlText, QStringLiteral("select count(*) from D_FILE3_OLD"));
    EXPECT_EQ(b.GetCellAt(5, 8)->SqlText,
              QStringLiteral("select a.DID from D_FILE3_OLD a join D_FILE3_OLD b on a.DID=b.DID"));
    // The merged cell covers four positions and is rewritten once.
    EXPECT_EQ(b.GetCellAt(2, 2)->SqlText, QStringLiteral("select count(*) from D_FILE3_OLD"));
    EXPECT_EQ(b.GetCellAt(2, 7)->SqlText, QStringLiteral("select 1 from D_FILE3_OLD"));
    EXPECT_EQ(b.HeadItems[0]->SqlText, QStringLiteral("select count(*) from D_FILE3"));
    // Case-sensitive.
    prompter.queueAnswers({true});
    // The statements hold D_FILE3_OLD in capitals, so a lower-case search finds nothing.
    b.ReplaceInSql(QStringLiteral("d_file3_old"), QStringLiteral("D_FILE4"));
    EXPECT_EQ(b.GetCellAt(0, 1)->SqlText, QStringLiteral("select count(*) from D_FILE3_OLD"));
    prompter.queueAnswers({true});
    b.ReplaceInSql(QStringLiteral("D_FILE3_OLD"), QStringLiteral("D_FILE4"));
    EXPECT_EQ(b.GetCellAt(0, 1)->SqlText, QStringLiteral("select count(*) from D_FILE4"));
}

TEST_P(BillGeneration, ABodyBoundToAStatementShowsItsRowsPageByPage)
{
    QueryBillDataSet rows(db(), QStringLiteral("select DID, QZH, YS from D_FILE3 order by DID"));
    // Three columns, none of them left ones, line up with the query's fields: column 0 is DID, 1
    // is QZH, 2 is YS.
    b.SetColCountLeft(0);
    b.SetColCount(3);
    // Two body rows a page spread the four records over two pages.
    b.SetRowCountBody(2);
    b.SetDataSet(&rows);
    b.SetActive(true);
    ASSERT_TRUE(b.Active());
    EXPECT_EQ(rows.RecordCount(), 4);
    EXPECT_EQ(b.TotalRowCountBody(), 4);
    EXPECT_EQ(b.GetPageCount(), 2);
    EXPECT_TRUE(rows.IsNumeric(2));
    EXPECT_FALSE(rows.IsNumeric(1));
    const int top = b.BodyBlock->Top;
    // Reorders the arguments: GetCellText takes the page before the row, with pages counting from
    // 1.
    auto shown = [&](int col, int row, int page) { return b.GetCellText(b.GetCellAt(col, row), col, page, row); };
    // Page 2 skips the two records of page 1, so its top row is record 3 and the next one record
    // 4.
    EXPECT_EQ(shown(0, top, 2), QStringLiteral("3"));
    EXPECT_EQ(shown(1, top + 1, 2), QStringLiteral("001"));
    TCell* sum = b.GetCellAt(0, b.TailBlock->Top);
    // Kind 1 adds up the records of the given page: 30 + 40 = 70 on page 2.
    sum->FuncKind = 1;
    sum->FuncColumn = 2;
    EXPECT_EQ(b.GetCellText(sum, 0, 2, b.TailBlock->Top), QStringLiteral("70"));
    // Kind 3 adds up all records whatever the page: 10 + 20 + 30 + 40 = 100, asked here for page
    // 1.
    sum->FuncKind = 3;
    EXPECT_EQ(b.GetCellText(sum, 0, 1, b.TailBlock->Top), QStringLiteral("100"));
    // QZH cannot be summed; the result is empty, not 0.
    sum->FuncColumn = 1;  // a text field
    EXPECT_EQ(b.GetCellText(sum, 0, 1, b.TailBlock->Top), QString());

    // A statement that fails leaves the data set closed.
    QueryBillDataSet broken(db(), QStringLiteral("select DID from NO_SUCH_TABLE"));
    b.SetDataSet(&broken);
    b.SetActive(true);
    EXPECT_FALSE(b.Active());
    EXPECT_FALSE(broken.lastError().isEmpty());
}

PELOR_BOTH_BACKENDS(BillGeneration);

}  // namespace pelor::test
