// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/print/PrintEntries.h"
#include "core/TDM_Conn.h"

#include <algorithm>
#include <functional>
#include "print_fixture.h"

namespace pelor::test {
namespace {

// Checks on SQLite and PostgreSQL that a report prints the rows an archive grid shows, in the
// grid's order. The fixture seeds five files, one of them deleted. A test adds a report
// definition, turns a grid or a statement text into one statement and gives it to a CommonPrint,
// whose Prepare merges that statement's condition and order into the report's own SQL. Results are
// read back as titles, as the last statement or as messages in the shared prompter. Marks and
// sorting must be done before the statement is composed, and report definitions must be stored
// before Prepare reads them.
class CommonPrintTest : public PrintDb {
protected:
    void SetUp() override
    {
        PrintDb::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here; otherwise the inserts below would run without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        addFile(1, QStringLiteral("东风"));
        addFile(2, QStringLiteral("安置"), QStringLiteral("2019"));
        addFile(3, QStringLiteral("陈述"), QStringLiteral("2020"), QStringLiteral("长期"));
        // The last argument is STATUS. With the year 2020 and the term 永久 this file would match
        // the parameter report too, so its STATUS of 1 is what keeps it out of the expected
        // titles.
        addFile(4, QStringLiteral("已删除"), QStringLiteral("2020"), QStringLiteral("永久"), 1);
        addFile(5, QStringLiteral("北方"));
    }
    // A grid over D_FILE3 loaded as the windows load it.
    std::unique_ptr<ArchiveGrid> loadedGrid()
    {
        auto g = grid(QStringLiteral("D_FILE3"));
        // Set before LoadData so that the deleted file never becomes a row: rows 0 to 3 are files
        // 1, 2, 3 and 5.
        g->Alimit = QStringLiteral("D_FILE3.STATUS=0");
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        // The prompter's texts and the database error tell why a load failed.
        EXPECT_TRUE(g->LoadData()) << qPrintable(prompter.texts().join(QLatin1Char('|')))
                                   << qPrintable(g->Adq().lastError());
        return g;
    }
    // The statement ShowCommonPrint hands on for the grid, after act marked or sorted its rows.
    QString gridStatement(const std::function<void(ArchiveGrid&)>& act = {}, const QString& sortText = {})
    {
        auto g = loadedGrid();
        if (act)
            act(*g);
        // The marks are read here, so act has to run first. The answer is plain text, which lets
        // the grid go out of scope on return.
        GridPrintRows rows = PrintRowsOf(*g);
        // An empty text leaves the order to the grid: the title click test passes none and still
        // expects the clicked order.
        rows.sortText = sortText;
        return CommonPrintStatement(session(), QStringLiteral("D_FILE3"), *g, rows, true);
    }
    std::unique_ptr<report::Report> prepare(CommonPrint& p, int did,
                                            CommonPrint::AskParameters ask = {})
    {
        auto r = p.Prepare(did, ask);
        // A failed Prepare is reported here but still returned as null, so callers need their own
        // ASSERT before they use the report.
        EXPECT_TRUE(r) << qPrintable(prompter.texts().join(QLatin1Char('|'))) << " "
                       << qPrintable(p.lastStatement());
        return r;
    }
};

TEST_P(CommonPrintTest, TheWindowsConditionAndOrderReachTheReport)
{
    // The report's "where 1=1" is the place the window's condition attaches to: it follows as "AND
    // …", with the order after it.
    addReport(10, QStringLiteral("文件目录"),
              QStringLiteral("select D_FILE3.TITLE as \"文件_题名\" from D_FILE3 where 1=1 "));
    auto p = print(PrepareGridPrintStatement(Window(), QStringLiteral("D_FILE3"), {}, {}, {},
                                             session().dialect(), true, false, {}));
    auto r = prepare(*p, 10);
    ASSERT_TRUE(r);
    // simplified() folds runs of blanks, so this checks the words and their sequence but not the
    // spacing.
    EXPECT_EQ(p->lastStatement().simplified(),
              QStringLiteral("select D_FILE3.TITLE as \"文件_题名\" from D_FILE3 where 1=1 AND "
                             "D_FILE3.DID>0 AND D_FILE3.STATUS=0 ORDER BY D_FILE3.DID"));
    EXPECT_EQ(Titles(*r), (QStringList{QStringLiteral("东风"), QStringLiteral("安置"), QStringLiteral("陈述"),
                                       QStringLiteral("北方")}));
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_P(CommonPrintTest, ATitleSortedGridPrintsInItsOrder)
{
    addReport(10, QStringLiteral("文件目录"),
              QStringLiteral("select D_FILE3.TITLE as \"文件_题名\" from D_FILE3 where 1=1 "));
    // This is pinyin order (an, bei, chen, dong). By code point 东风 would come first, so a plain
    // binary sort would fail here.
    const QStringList ascending{QStringLiteral("安置"), QStringLiteral("北方"), QStringLiteral("陈述"),
                                QStringLiteral("东风")};
    // A click on the title 题名 sorts the grid's rows, a second click the other way round.
    for (int clicks : {1, 2}) {
        auto p = print(gridStatement([clicks](ArchiveGrid& g) {
            for (int i = 0; i < clicks; ++i)
                ASSERT_TRUE(g.TitleClick(g.Adq().columnIndex(QStringLiteral("题名"))));
        }));
        auto r = prepare(*p, 10);
        ASSERT_TRUE(r);
        QStringList expected = ascending;
        if (clicks == 2)
            std::reverse(expected.begin(), expected.end());
        EXPECT_EQ(Titles(*r), expected) << clicks << ": " << qPrintable(p->lastStatement());
    }
    // A sort text of display names, as a caller may give it.
    auto p = print(gridStatement({}, QStringLiteral("年度 DESC,题名 DESC")));
    auto r = prepare(*p, 10);
    ASSERT_TRUE(r);
    // 年度 DESC puts 安置 last, as the only file of 2019; 题名 DESC then orders the three files of 2020
    // from dong to bei.
    EXPECT_EQ(Titles(*r), (QStringList{QStringLiteral("东风"), QStringLiteral("陈述"), QStringLiteral("北方"),
                                       QStringLiteral("安置")}));
}

TEST_P(CommonPrintTest, ATotalsReportKeepsTheConditionWithoutOrder)
{
    // An aggregate without GROUP BY gives a single row, and PostgreSQL refuses to order it by a
    // plain column such as D_FILE3.DID. The order therefore has to be dropped while the condition
    // stays.
    addReport(10, QStringLiteral("件数统计"),
              QStringLiteral("select count(*) as \"文件_题名\", sum(YS) as 页数 from D_FILE3 where 1=1"));
    auto p = print(gridStatement());
    auto r = prepare(*p, 10);
    ASSERT_TRUE(r);
    EXPECT_EQ(Titles(*r), QStringList{QStringLiteral("4")}) << "the deleted file is not counted";
    EXPECT_FALSE(p->lastStatement().contains(QStringLiteral("ORDER"), Qt::CaseInsensitive));
}

TEST_P(CommonPrintTest, AJoinedReportTakesTheJoinedTablesSortItems)
{
    run(QStringLiteral("INSERT INTO D_VOL3(DID,PID,QZH,STATUS,ATTR,TITLE,AJH) VALUES"
                       "(1,-1,'001',0,0,'卷一','1'),(2,-1,'001',0,0,'卷二','2'),(3,-1,'001',1,0,'删','3')"));
    // Volume 1 gets files 1 and 3, volume 2 gets file 2, and the deleted volume 3 gets file 5. The
    // deleted file 4 belongs to no volume.
    run(QStringLiteral("UPDATE D_FILE3 SET PID=CASE DID WHEN 1 THEN 1 WHEN 2 THEN 2 WHEN 3 THEN 1 "
                       "WHEN 5 THEN 3 ELSE -1 END"));
    // The second item spells the table name in lower case and must still be found, so names are
    // matched without regard to case.
    run(QStringLiteral("INSERT INTO S_XTPXZD(DID,TBLNAME,FIELDNAME,PXFS) VALUES"
                       "(1,'D_VOL3','AJH','DESC'),(2,'d_vol3','TITLE','ASC')"));
    addReport(10, QStringLiteral("卷内目录"),
              QStringLiteral("select D_FILE3.TITLE as \"文件_题名\" from D_FILE3 left join D_VOL3 on "
                             "D_FILE3.PID=D_VOL3.DID where 1=1"));
    // A statement text without order: the joined table's sort items are the order.
    auto p = print(CommonPrintSqlStatement(QStringLiteral("D_FILE3"),
                                           QStringLiteral("SELECT * FROM D_FILE3 WHERE STATUS=0"),
                                           nullptr, {}));
    auto r = prepare(*p, 10);
    ASSERT_TRUE(r);
    EXPECT_TRUE(p->lastStatement().simplified().endsWith(
        QStringLiteral("ORDER BY D_VOL3.AJH DESC ,D_VOL3.TITLE ASC")))
        << qPrintable(p->lastStatement());
    // Volume 2 first, then volume 1's files; the file of the deleted volume is left out.
    EXPECT_EQ(Titles(*r).first(), QStringLiteral("安置"));
    // Files 1 and 3 share volume 1 and both sort items belong to the volume, so their order is
    // undefined and only their number is checked.
    EXPECT_EQ(Titles(*r).mid(1).size(), 2);
    // The left join alone would keep this file, so its absence shows that the volume's own STATUS
    // is tested as well.
    EXPECT_FALSE(Titles(*r).contains(QStringLiteral("北方")));
}

// Up to 1999 marks narrow the report to the marked rows; from 2000 marks on the whole grid is
// printed, as it is without marks.
TEST_P(CommonPrintTest, MarkedRowsPrintThemselvesBelowTwoThousand)
{
    run(QStringLiteral("DELETE FROM D_FILE3"));
    addFiles(2100);
    addReport(10, QStringLiteral("文件目录"),
              QStringLiteral("select D_FILE3.TITLE as \"文件_题名\" from D_FILE3 where 1=1 "));
    auto keys = [](int from, int n) {
        QList<qint64> k;
        for (int i = 0; i < n; ++i)
            k << from + i;
        return k;
    };
    // Files 1 … 2100 stand at rows 0 … 2099 of the grid.
    const struct {
        const char* name;
        std::function<void(GridMarks&)> mark;
        // The rows expected in the report. markRange includes both ends: 49 to 2047 makes 1999
        // rows, while 49 to 2048 makes 2000 and so prints all 2100.
        int printed;
    } cases[] = {{"three", [](GridMarks& m) { m.mark(6); m.mark(2); m.mark(2098); }, 3},
                 {"1999", [](GridMarks& m) { m.markRange(49, 49 + 1998); }, 1999},
                 {"2000", [](GridMarks& m) { m.markRange(49, 49 + 1999); }, 2100},
                 {"every row", [](GridMarks& m) { m.markAll(2100); }, 2100},
                 {"none", [](GridMarks&) {}, 2100}};
    for (const auto& c : cases) {
        // Every case loads a new grid, so no marks carry over from the case before.
        auto p = print(gridStatement([&](ArchiveGrid& g) { c.mark(g.Marks()); }));
        auto r = prepare(*p, 10);
        ASSERT_TRUE(r) << c.name;
        EXPECT_EQ(r->prepared().rowCount, c.printed) << c.name;
    }
    // In the grid's order, whatever the order of marking.
    auto p = print(gridStatement([](ArchiveGrid& g) {
        g.Marks().mark(2098);
        g.Marks().mark(6);
        g.Marks().mark(2);
    }));
    auto r = prepare(*p, 10);
    ASSERT_TRUE(r);
    EXPECT_EQ(Titles(*r), (QStringList{QStringLiteral("文件00003"), QStringLiteral("文件00007"),
                                       QStringLiteral("文件02099")}));
    // A statement text with a grid narrows to the marks too.
    auto g = loadedGrid();
    g->Marks().markRange(10, 11);
    auto sql = print(CommonPrintSqlStatement(QStringLiteral("D_FILE3"),
                                             QStringLiteral("SELECT * FROM D_FILE3 WHERE STATUS=0"),
                                             g.get(), PrintRowsOf(*g)));
    r = prepare(*sql, 10);
    ASSERT_TRUE(r);
    EXPECT_EQ(Titles(*r), (QStringList{QStringLiteral("文件00011"), QStringLiteral("文件00012")}));
}

TEST_P(CommonPrintTest, TwoClientsPrintingTheirMarksAtOnceEachGetTheirOwn)
{
    addReport(10, QStringLiteral("文件目录"),
              QStringLiteral("select D_FILE3.TITLE as \"文件_题名\" from D_FILE3 where 1=1 "));
    // A second connection to the same database, with its own Session and prompter; only the clock
    // and the program end are shared with the first.
    TDM_Conn other;
    ASSERT_TRUE(other.Connect(testDb->connString(), testDb->programDir()));
    ScriptedPrompter otherPrompter;
    Session second{other, otherPrompter, clock, programEnd, testDb->programDir()};
    auto g = loadedGrid();
    g->Marks().markRange(0, 1);
    CommonPrint mine(session(), QStringLiteral("D_FILE3"), QStringLiteral("0"),
                     CommonPrintStatement(session(), QStringLiteral("D_FILE3"), *g, PrintRowsOf(*g), true));
    // Were the marks kept in one place common to both sessions, composing this second statement
    // would replace the first one's, and the first report would print 陈述 and 北方.
    auto h = loadedGrid();
    h->Marks().markRange(2, 3);
    CommonPrint theirs(second, QStringLiteral("D_FILE3"), QStringLiteral("0"),
                       CommonPrintStatement(second, QStringLiteral("D_FILE3"), *h, PrintRowsOf(*h), true));
    // Both statements are composed before either runs, as two windows printing at one moment.
    auto a = mine.Prepare(10, {});
    auto b = theirs.Prepare(10, {});
    ASSERT_TRUE(a && b);
    EXPECT_EQ(Titles(*a), (QStringList{QStringLiteral("东风"), QStringLiteral("安置")}));
    // Rows 2 and 3 are files 3 and 5, since the deleted file 4 has no row.
    EXPECT_EQ(Titles(*b), (QStringList{QStringLiteral("陈述"), QStringLiteral("北方")}));
}

TEST_P(CommonPrintTest, ParametersAreAskedByTheirLabelsAndEnterAsLiterals)
{
    // Placeholders pair with the labels by position: ##1 takes the 年度 value and ##2 the 保管期限
    // value. ##3 has no label and stays as text, which no title equals, so that test holds for
    // every file. The text has no 1=1, yet the window's condition still applies: file 4 is missing
    // from the result.
    addReport(10, QStringLiteral("按年度"),
              QStringLiteral("select D_FILE3.TITLE as \"文件_题名\" from D_FILE3 where ND='##1' and "
                             "BGQX='##2' and TITLE<>'##3'"),
              {}, QStringLiteral("年度,保管期限"));
    auto p = print(gridStatement());
    QStringList asked;
    auto answer = [&](QStringList values) {
        // values is copied because the parameter of answer is gone by the time Prepare calls this;
        // asked lives in the test and can be taken by reference.
        return [&asked, values](const QStringList& labels) {
            asked = labels;
            return values;
        };
    };
    auto r = prepare(*p, 10, answer({QStringLiteral("2020"), QStringLiteral("永久")}));
    ASSERT_TRUE(r);
    EXPECT_EQ(asked, (QStringList{QStringLiteral("年度"), QStringLiteral("保管期限")}));
    EXPECT_EQ(Titles(*r), (QStringList{QStringLiteral("东风"), QStringLiteral("北方")}));
    EXPECT_TRUE(p->lastStatement().contains(QStringLiteral("TITLE<>'##3'")));
    // A typed quote stays inside its literal: nothing matches, nothing else runs.
    r = prepare(*p, 10, answer({QStringLiteral("x' OR '1'='1"), QStringLiteral("永久")}));
    // An empty result still yields a report and no message; null is kept for reports that cannot
    // be prepared.
    ASSERT_TRUE(r);
    EXPECT_TRUE(Titles(*r).isEmpty());
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_P(CommonPrintTest, ReportsThatCannotPrintSayWhy)
{
    const QString ok = QStringLiteral("select D_FILE3.TITLE as \"文件_题名\" from D_FILE3 where 1=1");
    addReport(11, QStringLiteral("未设计"), ok, {}, {}, QVariant());
    // The length is given explicitly: two control bytes and ten characters. A template that is
    // present but in another format gets the same message as a missing one.
    addReport(12, QStringLiteral("他种格式"), ok, {}, {}, QByteArray("\x01\x02RMF report", 12));
    addReport(13, QStringLiteral("无语句"), QString(), QString());
    addReport(14, QStringLiteral("错语句"), QStringLiteral("select NOSUCH from NOWHERE where 1=1"));
    // A procedure name with a second statement in it must end in the failure message; the look at
    // S_USER below checks that the drop was not run.
    addReport(15, QStringLiteral("坏过程名"), QString(), QStringLiteral("x; DROP TABLE S_USER"));
    const struct {
        int did;
        QString message;
    } cases[] = {{11, ReportNotDesignedMessage()},
                 {12, ReportNotDesignedMessage()},
                 {13, ReportStatementMissingMessage()},
                 {14, ReportStatementFailedMessage()},
                 {15, ReportStatementFailedMessage()},
                 {99, ReportNotDesignedMessage()}};
    // One CommonPrint serves all six cases, so a failed Prepare must leave it usable. No report 99
    // was added, which stands for a report that is gone.
    auto p = print(gridStatement());
    for (const auto& c : cases) {
        prompter.clear();
        EXPECT_FALSE(p->Prepare(c.did, {})) << c.did;
        ASSERT_EQ(prompter.shown().size(), 1) << c.did;
        EXPECT_EQ(prompter.shown()[0].caption, QStringLiteral("详细信息"));
        EXPECT_EQ(prompter.shown()[0].text, c.message) << c.did;
    }
    EXPECT_EQ(count(QStringLiteral("S_USER")), 0) << "the table is still there";
}

TEST_P(CommonPrintTest, AProcedureReportRunsWhereTheDatabaseHasProcedures)
{
    addReport(10, QStringLiteral("过程报表"), QString(), QStringLiteral("RPT_FILES"));
    auto p = print(gridStatement());
    // SQLite has no stored procedures, so there the report ends in the ordinary failure message.
    if (!isPostgres()) {
        EXPECT_FALSE(p->Prepare(10, {}));
        EXPECT_EQ(prompter.texts(), QStringList{ReportStatementFailedMessage()});
        return;
    }
    // The function puts the condition after its own WHERE and sets its own order. The cast to text
    // is needed because RETURN QUERY wants the column types to match the declared ones.
    run(QStringLiteral(
        "CREATE FUNCTION RPT_FILES(cond text) RETURNS TABLE(\"文件_题名\" text) LANGUAGE plpgsql AS $$ "
        "BEGIN RETURN QUERY EXECUTE 'SELECT D_FILE3.TITLE::text FROM D_FILE3 WHERE ' || cond || "
        "' ORDER BY D_FILE3.DID'; END $$"));
    auto r = prepare(*p, 10);
    ASSERT_TRUE(r);
    EXPECT_EQ(p->lastStatement(), QStringLiteral("SELECT * FROM RPT_FILES(?)"));
    // The condition travels as one bound value and starts with 1=1, so it is valid after WHERE. It
    // carries no ORDER BY.
    EXPECT_EQ(p->lastBinds().value(0).toString().simplified().toStdString(),
              "1=1 AND D_FILE3.DID>0 AND ( D_FILE3.STATUS=0)");
    EXPECT_EQ(Titles(*r), (QStringList{QStringLiteral("东风"), QStringLiteral("安置"), QStringLiteral("陈述"),
                                       QStringLiteral("北方")}));
}

TEST_P(CommonPrintTest, TheSpecialStatisticsReportRunsTESTTESTFirstWhereItExists)
{
    run(QStringLiteral("CREATE TABLE TJ_RESULT (DID int)"));
    const QString sql = QStringLiteral("select D_FILE3.TITLE as \"文件_题名\" from D_FILE3 where "
                                       "D_FILE3.DID IN (SELECT DID FROM TJ_RESULT)");
    // Both reports have the same SQL and differ only in name and number, so a difference in their
    // results comes from the step run beforehand.
    addReport(10, QStringLiteral("特殊统计表"), sql);
    addReport(11, QStringLiteral("普通统计表"), sql);
    auto p = print(gridStatement());
    // Without the procedure the report runs all the same.
    auto r = prepare(*p, 10);
    ASSERT_TRUE(r);
    EXPECT_TRUE(Titles(*r).isEmpty());
    if (!isPostgres())
        return;
    // PostgreSQL starts a procedure with CALL and a function with SELECT, so both kinds are tried.
    for (const char* create :
         {"CREATE PROCEDURE TESTTEST() LANGUAGE SQL AS $$ INSERT INTO TJ_RESULT SELECT DID FROM D_FILE3 "
          "WHERE BGQX='长期' $$",
          "CREATE FUNCTION TESTTEST() RETURNS void LANGUAGE SQL AS $$ INSERT INTO TJ_RESULT SELECT DID "
          "FROM D_FILE3 WHERE BGQX='长期' $$"}) {
        // DROP ROUTINE removes either kind, and emptying the table keeps the first pass's row from
        // passing for the second's.
        run(QStringLiteral("DROP ROUTINE IF EXISTS TESTTEST"));
        run(QStringLiteral("DELETE FROM TJ_RESULT"));
        run(QString::fromUtf8(create));
        // Report 11 has to come first: once report 10 has filled TJ_RESULT, both would list 陈述.
        r = prepare(*p, 11);
        ASSERT_TRUE(r);
        EXPECT_TRUE(Titles(*r).isEmpty()) << "another report does not run it";
        r = prepare(*p, 10);
        ASSERT_TRUE(r);
        EXPECT_EQ(Titles(*r), QStringList{QStringLiteral("陈述")}) << create;
    }
}

TEST_P(CommonPrintTest, TheListHoldsTheTablesLiveReportsByName)
{
    // 乙表 has the lower number and the lower code point, so finding it second shows a sort by
    // pinyin (jia before yi).
    addReport(10, QStringLiteral("乙表"), QStringLiteral("select 1"), {}, {}, Template(),
              QStringLiteral("D_FILE3"), 0, QStringLiteral("第二"));
    addReport(11, QStringLiteral("甲表"), QStringLiteral("select 1"), {}, {}, Template(),
              QStringLiteral("d_file3"), 0, QStringLiteral("第一"));
    addReport(12, QStringLiteral("已停用"), QStringLiteral("select 1"), {}, {}, Template(),
              QStringLiteral("D_FILE3"), 1);
    addReport(13, QStringLiteral("别的表"), QStringLiteral("select 1"), {}, {}, Template(),
              QStringLiteral("D_VOL3"));
    // The list depends on the table name alone, so an empty statement will do.
    auto p = print(QString());
    const QList<ReportListItem> items = p->Reports();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].name, QStringLiteral("甲表"));
    EXPECT_EQ(items[0].remark, QStringLiteral("第一"));
    EXPECT_EQ(items[0].did, 11);
    EXPECT_EQ(items[1].name, QStringLiteral("乙表"));
}

PELOR_BOTH_BACKENDS(CommonPrintTest);

}  // namespace
}  // namespace pelor::test
