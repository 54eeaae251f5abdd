// SPDX-License-Identifier: GPL-3.0-or-later
// The data statistics' rules: the completed statement and its rows, the ATTR term of the loan,
// login and log tables, the chart as data, the local cube filled from 统计.ini and its pivot, and
// the result's workbook read back by openpyxl (Debian's python3-openpyxl).
#include "datastat_fixture.h"

#include "core/Database.h"
#include "reports/statistics/DataStatistics.h"
#include "reports/statistics/StatCube.h"
#include "reports/statistics/StatSchemes.h"

#include <QProcess>
#include <QTemporaryDir>

using namespace pelor;
using namespace pelor::test;

namespace {

// Shared ground for the parameterised tests: composed turns a scheme entry into a finished
// statement and rowsOf runs the resulting SQL, so a test can check both the text and the rows it
// gives.
class DataStatistics : public DataStatDb {
protected:
    // Goes through the steps in order: parse the entry, compose it with the caller's condition,
    // then complete the condition. The user in state has to be set before the call, because the
    // fonds term depends on it. An entry that does not compose is recorded as a failure and gives
    // an empty statement; ASSERT_TRUE cannot be used in a function that returns a value.
    StatisticsStatement composed(const QString& entry, const QString& condition)
    {
        const auto st = ComposeSchemeStatement(s(), ParseSchemeEntry(entry), condition);
        EXPECT_TRUE(st.has_value());
        if (!st)
            return {};
        StatisticsStatement out{st->table, st->title, st->select, st->condition, st->group, st->order};
        out.condition = CompleteCondition(s(), out.table, out.condition);
        return out;
    }
    // Flattens each row to its cells joined by '|', so a NULL and an empty string look the same
    // here. If the statement fails, the failure carries both the error and the SQL.
    QStringList rowsOf(const QString& sql)
    {
        ResultTable t;
        QString error;
        EXPECT_TRUE(t.open(s(), sql, &error)) << qPrintable(error) << "\n" << qPrintable(sql);
        QStringList out;
        for (const QVariantList& r : t.rows()) {
            QStringList cells;
            for (const QVariant& v : r)
                cells << v.toString();
            out << cells.join('|');
        }
        return out;
    }
};

}  // namespace

TEST_P(DataStatistics, TheExampleStatementCountsTheUsersArchivedRows)
{
    const StatisticsStatement st = composed(schemeEntry(), "ND='2008'");
    const QString sql = StatisticsQueryText(st);
    EXPECT_TRUE(sql.startsWith("Select * from (Select ND As \"年度\", MJ As \"密级\", count(*) As \"计数\" From D_FILE3  Where "))
        << qPrintable(sql);
    // The outer select exists so that the order can name the captions. Only 密级 is descending; the
    // year keeps the default ascending order.
    EXPECT_TRUE(sql.endsWith(" and ( ATTR=0) AND  QZH in ('sdssds','001') Group by ND,MJ) temp  Order by \"年度\",\"密级\" desc "))
        << qPrintable(sql);
    EXPECT_EQ(rowsOf(sql), (QStringList{"2008|秘密|3", "2008|公开|2"}));
}

TEST_P(DataStatistics, TheFondsListGoesOnlyToUsersBoundToAFonds)
{
    // The 公开 count tells the cases apart: it is 2 with the fonds list and 3 without, when the row
    // of fonds 002 is counted as well. The second case has a fonds but also a multi-fonds role, so
    // it gets no list.
    struct Case {
        const char* qzh;
        const char* role;
        bool listed;
        QStringList rows;
    } cases[] = {
        {"001", "(单全宗管理员)", true, {"2008|秘密|3", "2008|公开|2"}},
        {"001", "(档案员)(多全宗管理员)", false, {"2008|秘密|3", "2008|公开|3"}},
        {"", "(档案员)", false, {"2008|秘密|3", "2008|公开|3"}},
    };
    for (const Case& c : cases) {
        state.CurrentUser.QZH = QString::fromUtf8(c.qzh);
        state.CurrentUser.RoleText = QString::fromUtf8(c.role);
        EXPECT_EQ(IsBoundToFonds(state.CurrentUser), c.listed) << c.role;
        const StatisticsStatement st = composed(schemeEntry(), "");
        EXPECT_EQ(st.condition.contains("QZH in"), c.listed) << qPrintable(st.condition);
        // The ATTR term is expected for every user, whether or not the fonds list is added.
        EXPECT_TRUE(st.condition.contains(" and ( ATTR=0)")) << qPrintable(st.condition);
        EXPECT_EQ(rowsOf(StatisticsQueryText(st)), c.rows) << c.role;
    }
}

// The column name is replaced by 0 and the compared value stays, so attr=1 becomes 0=1, which is
// false for every row. Text inside quotes is data, and XATTR and ATTR_X are different names, so
// all three must come through unchanged.
TEST(DataStatisticsTerms, OnlyAWholeAttrTermOutsideLiteralsIsNeutralised)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {" Where attr=1", " Where 0=1"},
        {" Where OPERATION='ATTR=1' and ATTR=2", " Where OPERATION='ATTR=1' and 0=2"},
        {" Where XATTR=1 and Attr=3", " Where XATTR=1 and 0=3"},
        {" Where ATTR=1 or ATTR=2", " Where 0=1 or ATTR=2"},  // the first one only
        {" Where ATTR_X=1", " Where ATTR_X=1"},
        {" Where 1=1", " Where 1=1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NeutraliseAttrTerm(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    // Blanks around the name and its case do not matter, but the whole name must match:
    // S_BORROWMLS merely begins with the loan table's name.
    EXPECT_TRUE(IsLoanTable(" s_Borrow"));
    EXPECT_FALSE(IsLoanTable("S_BORROWMLS"));
    EXPECT_FALSE(RawRowsAreArchiveRows("s_login"));
    EXPECT_TRUE(RawRowsAreArchiveRows("D_FILE3"));
    // Only the leading Where goes; the blanks on either side of the condition stay.
    EXPECT_EQ(RawRowsCondition(" Where ND='2008' AND STATUS=0 "), " ND='2008' AND STATUS=0 ");
}

TEST_P(DataStatistics, ALogSchemeRunsWithoutStatusAttrOrFondsTerms)
{
    run("INSERT INTO S_LOG(DID,USERCODE,OPERATION,OPERTIME) VALUES(1,'u1','ATTR=1',?)", {QDateTime::currentDateTime()});
    run("INSERT INTO S_LOG(DID,USERCODE,OPERATION,OPERTIME) VALUES(2,'u1','登录',?)", {QDateTime::currentDateTime()});
    run("INSERT INTO S_LOG(DID,USERCODE,OPERATION,OPERTIME) VALUES(3,'u2','ATTR=1',?)", {QDateTime::currentDateTime()});
    // The left half becomes 0=1 and matches nothing, so rows come only from the quoted comparison:
    // rows 1 and 3, one for each user. Row 2 would make u1's count 2 if it slipped through, and
    // rewriting the literal would leave no rows at all.
    const StatisticsStatement st =
        composed("日志库#s_log(用户#USERCODE$升序%3)[计数#DID$计数%2]", "attr=1 or OPERATION='ATTR=1'");
    // Comparing the whole condition also proves that nothing was appended to it.
    EXPECT_EQ(st.condition, " Where 0=1 or OPERATION='ATTR=1'");
    EXPECT_EQ(rowsOf(StatisticsQueryText(st)), (QStringList{"u1|1", "u2|1"}));
}

TEST_P(DataStatistics, AFailingStatementClosesThePreviousResult)
{
    ResultTable t;
    // The first open must succeed, or the checks after the failing one would prove nothing about a
    // previous result being dropped.
    ASSERT_TRUE(t.open(s(), "SELECT ND FROM D_FILE3"));
    EXPECT_TRUE(t.isOpen());
    QString error;
    EXPECT_FALSE(t.open(s(), "SELECT NOSUCH FROM D_FILE3", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(t.isOpen());
    EXPECT_EQ(t.rowCount(), 0);
}

TEST(DataStatisticsChart, TwoColumnsGiveOneSeriesWithAPointPerRow)
{
    // The only series takes its title from the first row's label, trimmed: " 2008 " gives "2008".
    // Integer and fractional values both arrive as doubles.
    const auto data = BuildChartData({"年度", "计数"}, {{" 2008 ", 5}, {"2009", 2.5}});
    ASSERT_TRUE(data);
    EXPECT_FALSE(data->stacked);
    ASSERT_EQ(data->series.size(), 1);
    EXPECT_EQ(data->series[0].title, "2008");
    ASSERT_EQ(data->series[0].points.size(), 2);
    EXPECT_EQ(data->series[0].points[1].label, "2009");
    EXPECT_DOUBLE_EQ(data->series[0].points[0].value, 5);
    EXPECT_DOUBLE_EQ(data->series[0].points[1].value, 2.5);
}

TEST(DataStatisticsChart, ThreeColumnsStackASetPerSecondColumnValue)
{
    // The rows of the fixture's example, and a third column summed where a pair comes twice.
    const auto data = BuildChartData({"年度", "密级", "计数"},
                                     {{"2008", "秘密", 3}, {"2008", "公开", 2}, {"2009 ", " 公开", 4}, {"2009", "公开", 1}});
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->stacked);
    EXPECT_EQ(data->categories, (QStringList{"2008", "2009"}));
    ASSERT_EQ(data->series.size(), 2);
    EXPECT_EQ(data->series[0].title, "秘密");
    EXPECT_EQ(data->series[1].title, "公开");
    EXPECT_DOUBLE_EQ(data->series[0].points[0].value, 3);
    // No row pairs 秘密 with 2009, yet the set has a 0 point there. This keeps point i of each set
    // on category i, which stacking needs.
    EXPECT_DOUBLE_EQ(data->series[0].points[1].value, 0);
    EXPECT_DOUBLE_EQ(data->series[1].points[0].value, 2);
    EXPECT_DOUBLE_EQ(data->series[1].points[1].value, 5);
    // The first set's points carry the categories, the others' their set.
    EXPECT_EQ(data->series[0].points[1].label, "2009");
    EXPECT_EQ(data->series[1].points[0].label, "公开");

    // One group item and two statistic items: the second column's values name the sets.
    const auto sums = BuildChartData({"年度", "计数", "总和_页数"}, {{"2008", 5, 42}, {"2009", 5, 3}, {"2010", 1, 9}});
    ASSERT_TRUE(sums);
    ASSERT_EQ(sums->series.size(), 2);
    EXPECT_EQ(sums->series[0].title, "5");
    EXPECT_DOUBLE_EQ(sums->series[0].points[1].value, 3);

    // No rows still give chart data, just without series; one column or four give no data at all.
    const auto empty = BuildChartData({"年度", "密级", "计数"}, {});
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->series.isEmpty());
    EXPECT_FALSE(BuildChartData({"a", "b", "c", "d"}, {{1, 2, 3, 4}}));
    EXPECT_FALSE(BuildChartData({"a"}, {{1}}));
}

TEST(DataStatisticsResult, RowsAreAppendedInsertedAndDeletedWhileOpen)
{
    ResultTable t;
    t.appendEmptyRow();
    EXPECT_EQ(t.rowCount(), 0);  // closed
    t.assign({"年度", "计数"}, {{"2008", 5}, {"2009", 2}});
    // After this insert and the append the first column reads 2008, NULL, 2009, NULL. Setting row
    // 1 to 2010 and deleting row 0 leaves 2010, 2009, NULL.
    t.insertEmptyRow(1);
    t.appendEmptyRow();
    ASSERT_EQ(t.rowCount(), 4);
    EXPECT_TRUE(t.cell(1, 0).isNull());
    EXPECT_EQ(t.cell(2, 0), "2009");
    EXPECT_TRUE(t.setData(t.index(1, 0), "2010"));
    t.deleteRow(0);
    // An index past the end is ignored, so three rows remain.
    t.deleteRow(7);
    EXPECT_EQ(t.rowCount(), 3);
    EXPECT_EQ(t.cell(0, 0), "2010");
}

namespace {

// Adds a local cube database in a temporary folder, so a test has both ends of an extraction: s()
// as the source and cube as the target.
class DataStatCube : public DataStatistics {
protected:
    void SetUp() override
    {
        DataStatistics::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(work.isValid());
        file = work.filePath("fenxi.db");
        QString error;
        ASSERT_TRUE(OpenCubeFile(cube, file, &error)) << qPrintable(error);
    }
    void TearDown() override
    {
        cube.close();
        DataStatistics::TearDown();
    }
    // Like rowsOf, but on the cube and with NULL shown as ∅, because the extraction tests must
    // tell an unwritten field from an empty string.
    QStringList local(const QString& sql)
    {
        Query q(cube);
        EXPECT_TRUE(q.open(sql)) << qPrintable(q.lastError());
        QStringList out;
        for (; !q.eof(); q.next()) {
            QStringList cells;
            for (int c = 0; c < q.columnCount(); ++c)
                cells << (q.value(c).isNull() ? QStringLiteral("∅") : q.value(c).toString());
            out << cells.join('|');
        }
        return out;
    }

    // Declared before cube, and so destroyed after it: the database is gone before its folder is
    // removed.
    QTemporaryDir work;
    QString file;
    Database cube;
};

}  // namespace

TEST_P(DataStatCube, ExtractionCopiesEverySourceRowAndTheCubeSumsThem)
{
    writeArchiveIni();
    // A stale row from an earlier extraction goes.
    ASSERT_TRUE(cube.exec("INSERT INTO fenxia(ID, 分类) VALUES(7, 'old')"));
    QString error;
    // Starts at -1 so that a callback that never runs shows. The expected 12 is the 6 rows of
    // fenxia plus the 6 of fexxi; bro gets none.
    qint64 told = -1;
    ASSERT_TRUE(ExtractCubeData(s(), cube, state.ProgramDir + "统计.ini", &error, [&](qint64 n) { told = n; }))
        << qPrintable(error);
    EXPECT_TRUE(error.isEmpty()) << qPrintable(error);
    EXPECT_EQ(told, 12);
    // The leading field is never written; a NULL page count stays empty.
    EXPECT_EQ(local("SELECT * FROM fenxia ORDER BY 页数"),
              (QStringList{"∅|WS|001|2008|秘密|永久|1|∅", "∅|WS|002|2008|公开|永久|1|1", "∅|WS|001|2008|公开|永久|1|5", "∅|WS|001|2008|公开|永久|1|7",
                           "∅|WS|001|2008|秘密|永久|1|10", "∅|WS|001|2008|秘密|永久|1|20"}));
    // A count that is no number and a missing column leave their fields empty.
    EXPECT_EQ(local("SELECT COUNT(*), COUNT(计数), COUNT(页数), COUNT(保管期限) FROM fexxi"),
              QStringList{"6|0|0|6"});
    EXPECT_EQ(local("SELECT COUNT(*) FROM bro"), QStringList{"0"});

    CubeModel m;
    ASSERT_TRUE(m.load(cube, CubeQueryText(false, false), &error)) << qPrintable(error);
    EXPECT_EQ(m.dimensions(), (QStringList{"分类", "全宗", "年度", "密级", "保管期限"}));
    EXPECT_EQ(m.summaries().size(), 2);
    // Years become rows and 密级 columns; the other three dimensions are summed over, so both fonds
    // fall into the same cells.
    for (int d = 0; d < 5; ++d)
        m.setRole(d, d == 2 ? CubeModel::Role::Row : d == 3 ? CubeModel::Role::Column : CubeModel::Role::Summed);
    EXPECT_EQ(m.rowKeys(), QStringList{"2008"});
    ASSERT_EQ(m.columnKeys().size(), 2);
    // Columns are looked up by key, so the test does not depend on their order; a missing key
    // gives -1 and stops at the asserts below.
    const int secret = int(m.columnKeys().indexOf("秘密"));
    const int open = int(m.columnKeys().indexOf("公开"));
    ASSERT_GE(secret, 0);
    ASSERT_GE(open, 0);
    EXPECT_DOUBLE_EQ(m.sum(0, secret), 3);
    EXPECT_DOUBLE_EQ(m.sum(0, open), 3);
    EXPECT_EQ(m.data(m.index(0, secret)).toDouble(), 3);
    // The second summary: the pages.
    m.setSummary(1);
    // 秘密 has the pages NULL, 10 and 20, and the NULL adds nothing; 公开 has 1, 5 and 7.
    EXPECT_DOUBLE_EQ(m.sum(0, secret), 30);
    EXPECT_DOUBLE_EQ(m.sum(0, open), 13);
    // Everything summed over: one cell.
    m.setRole(2, CubeModel::Role::Summed);
    m.setRole(3, CubeModel::Role::Summed);
    ASSERT_EQ(m.rowCount(), 1);
    ASSERT_EQ(m.columnCount(), 1);
    EXPECT_DOUBLE_EQ(m.sum(0, 0), 43);
    // With no column dimension left, the header shows the summary's caption.
    EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), m.summaries()[1]);

    // Again: the tables are emptied first.
    ASSERT_TRUE(ExtractCubeData(s(), cube, state.ProgramDir + "统计.ini", &error));
    EXPECT_EQ(local("SELECT COUNT(*) FROM fenxia"), QStringList{"6"});
}

TEST_P(DataStatCube, AFailingSourceStatementIsToldAndLeavesItsTableEmpty)
{
    writeIni({{"案卷", "SELECT NOSUCH FROM D_FILE3"}, {"借阅", "SELECT QZH, ND, MJ, 'x', DID FROM D_FILE3 WHERE ATTR=0"}});
    QString error;
    // One failing source does not fail the extraction: it returns true, reports through error, and
    // the other tables are still filled.
    ASSERT_TRUE(ExtractCubeData(s(), cube, state.ProgramDir + "统计.ini", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(local("SELECT COUNT(*) FROM fenxia"), QStringList{"0"});
    // 数量 is filled from DID, the last column selected, so 29 is the sum of the seven DIDs.
    EXPECT_EQ(local("SELECT COUNT(*), SUM(数量) FROM bro"), QStringList{"7|29"});
    CubeModel m;
    ASSERT_TRUE(m.load(cube, CubeQueryText(true, false), &error)) << qPrintable(error);
    EXPECT_EQ(m.dimensions(), (QStringList{"借阅人", "档案类型", "借阅日期", "借阅目的"}));
}

TEST(DataStatisticsCube, AtMostFiveDimensionsAndTenSummaries)
{
    QStringList dims, sums;
    QVariantList row;
    // The row holds all 7 dimension values and then all 12 sums, more than the model keeps of
    // either.
    for (int i = 0; i < 7; ++i)
        dims << QString("d%1").arg(i), row << QString("v%1").arg(i);
    for (int i = 0; i < 12; ++i)
        sums << QString("s%1").arg(i), row << i;
    CubeModel m;
    m.assign(dims, sums, {row});
    EXPECT_EQ(m.dimensions().size(), CubeModel::kMaxDimensions);
    EXPECT_EQ(m.summaries().size(), CubeModel::kMaxSummaries);
    m.setSummary(9);
    // Summary 9 is read at position 7 + 9 = 16, which holds 9. Counting from the five kept
    // dimensions would read position 14 and give 7.
    EXPECT_DOUBLE_EQ(m.sum(0, 0), 9);  // the sums keep their places after the dropped dimensions
}

TEST(DataStatisticsExport, TheWorkbookHoldsTheTitleCaptionsAndBracketedValues)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("结果.xlsx");
    QString error;
    // The title is trimmed before it is framed, and values are written as bracketed text. The NULL
    // cell must stay empty instead of becoming "[]".
    ASSERT_TRUE(ExportResultWorkbook({"年度", "密级", "计数"},
                                     {{"2008", "秘密", 3}, {"2008", QVariant(QMetaType(QMetaType::QString)), 2}},
                                     " 统计结果 ", file, &error))
        << qPrintable(error);
    QProcess py;
    // Prints the title, captions and two data rows, with empty cells as nothing, then whether
    // column A is wider than 4.
    py.start("/usr/bin/python3", {"-c",
                         "import sys, openpyxl\n"
                         "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                         "for r in ws.iter_rows(min_row=1, max_row=4, max_col=3, values_only=True):\n"
                         "    print('|'.join('' if v is None else str(v) for v in r))\n"
                         "print(ws.column_dimensions['A'].width > 4)\n",
                         file});
    ASSERT_TRUE(py.waitForFinished(30000));
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    // Trimming drops the last line break, which would otherwise add an empty sixth entry to the
    // split.
    EXPECT_EQ(QString::fromUtf8(py.readAllStandardOutput()).trimmed().split('\n'),
              (QStringList{"【统计结果】表||", "年度|密级|计数", "[2008]|[秘密]|[3]", "[2008]||[2]", "True"}));

    // A folder no one may write into: the writer's error, no file.
    EXPECT_FALSE(ExportResultWorkbook({"年度"}, {{"2008"}}, "统计结果", "/proc/pelor-结果.xlsx", &error));
    EXPECT_FALSE(error.isEmpty());
}

// A TEST_P suite runs only once it is instantiated, and the derived fixture is a suite of its own,
// so each needs its line.
PELOR_BOTH_BACKENDS(DataStatistics);
PELOR_BOTH_BACKENDS(DataStatCube);
