// SPDX-License-Identifier: GPL-3.0-or-later
// The general search without its window: the direct condition of the grid and the any-field
// row, the combined page, the special queries, the history and its trim, on SQLite and
// PostgreSQL.
#include "search_fixture.h"

#include "controls/conditions/ConditionBuilder.h"
#include "controls/conditions/ConditionGrammar.h"
#include "controls/search/SearchHistory.h"
#include "controls/search/SpecialQueries.h"
#include "core/Query.h"

namespace pelor::test {
namespace {

// Text the prompter must have shown when a search is refused. hasShown() is given this exact
// wording, so the constant has to match the program's message character for character.
const QString kBad = QStringLiteral("查询条件错误，请重新输入");

// Runs a GeneralSearch with no window on eight seeded rows of D_FILE3. A test fills grid rows with
// setRow(), calls Query(), then has the database evaluate the resulting Condition through
// didsWhere(), so what is compared is the record numbers found as well as the SQL text. History
// and log rows are counted in the same database. The expected DID lists throughout the tests
// depend on the seed values below, so changing a row there shifts many results.
class SearchTest : public SearchDb {
protected:
    // Seeds the rows so that each pair of similar cases can be told apart: same words in another
    // order, NULL beside empty text, 12 beside 120 pages, and titles holding a backslash, brackets
    // or a full-width comma.
    void SetUp() override
    {
        SearchDb::SetUp();
        // A skip or fatal failure inside the base SetUp() returns only from that function. Without
        // this check the inserts would still run after a set-up that did not complete.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The arguments after the number are title, responsible person, year, page count and
        // filing date. The quote in O'Brien makes the equality case prove that quotes are escaped.
        addFile(1, QStringLiteral("档案管理办法"), QStringLiteral("O'Brien"), QStringLiteral("2019"), 12,
                QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
        // Holds the same two words as row 1 in the opposite order, so a search for both must not
        // depend on their sequence.
        addFile(2, QStringLiteral("管理档案的规定"), QStringLiteral("张三"), QStringLiteral("2020"), 3);
        addFile(3, QStringLiteral("a"), QStringLiteral("abc有限公司"), QStringLiteral("2021"), 120);
        // The responsible person is NULL here, while row 6 stores an empty string. 为空 finds both,
        // but 不包含 finds only row 6, because NULL satisfies no comparison.
        addFile(4, QStringLiteral("b"), QVariant(), QStringLiteral("2024"), QVariant(),
                QDateTime(QDate(2023, 1, 2), QTime(8, 0)));
        // The title "ab" contains both a and b yet equals neither, which separates the exact comma
        // list from a substring search.
        addFile(5, QStringLiteral("ab"), QStringLiteral("李四"), QStringLiteral("2024"));
        addFile(6, QVariant(), QStringLiteral(""), QVariant(), 7);
        addFile(7, QStringLiteral("a\\b 与 [x]"), QStringLiteral("xabcx"));
        addFile(8, QStringLiteral("b，c"));
    }
    // Counts stored searches, all of them unless a condition is given.
    int history(const QString& where = QStringLiteral("1=1")) { return count(QStringLiteral("SEARCHHISTORY"), where); }
};

// Follows one search from the grid to its traces: the condition text, the rows it selects, the
// history entry and the log entry.
TEST_P(SearchTest, TwoWordsUnderContainsAnswerTheConditionAndAreKeptAndLogged)
{
    auto s = open();
    // The blank splits the value into two words, and each becomes its own like clause joined by
    // and. Rows 1 and 2 hold both words and no other row does.
    setRow(*s, QStringLiteral("题名"), QStringLiteral("包含"), QStringLiteral("档案 管理"));
    ASSERT_TRUE(s->Query(SearchPage::Direct)) << qPrintable(prompter.texts().join(QLatin1Char('|')));
    // The comparison is exact, including the double blanks and the leading (1=1), to which every
    // further clause is attached with and.
    EXPECT_EQ(s->Condition, QStringLiteral("( 1=1  AND ( (1=1)  and D_FILE3.TITLE like '%档案%'  and "
                                           "D_FILE3.TITLE like '%管理%') )"));
    EXPECT_EQ(didsWhere(s->Condition), (QList<int>{1, 2}));
    EXPECT_EQ(history(), 1);
    EXPECT_EQ(text("SELECT MODE FROM SEARCHHISTORY"), QStringLiteral("0"));
    EXPECT_EQ(text("SELECT TBLNAME FROM SEARCHHISTORY"), QStringLiteral("D_FILE3"));
    // LIBCODE is the number at the end of the table name, 3 for D_FILE3.
    EXPECT_EQ(count("S_LOG", "OPERATION='模糊查询' AND DETAIL='检索' AND SRCTENNAME='D_FILE3' AND LIBCODE='3'"), 1);
    EXPECT_TRUE(prompter.shown().isEmpty());
}

// One grid row and the records it must find. The texts are UTF-8 and are converted with
// fromUtf8(). List equality goes by position, so dids has to be in the order didsWhere() returns,
// ascending in these cases.
struct DirectCase {
    const char* name;
    const char* column;
    const char* op;
    const char* value;
    QList<int> dids;
};

// Runs each operator alone on one column, covering text, integer and date columns, since the same
// operator needs different SQL for each.
TEST_P(SearchTest, EachOperatorSelectsItsRows)
{
    // A half-width comma makes a list of exact values: "a,b" finds titles a and b (3, 4) but not
    // ab (5). With full-width commas only the first splits, so "a，b，c" means a or "b，c" and finds
    // 3 and 8, not 4. On an integer, 包含 works on the digits: 12 finds 12 and 120 pages, and "1 2"
    // finds the same two because both digits occur. 不等于 and 不包含 leave out rows whose column is
    // NULL.
    const DirectCase cases[] = {
        {"comma: exact items", "题名", "包含", "a,b", {3, 4}},
        {"only the first full-width comma splits", "题名", "包含", "a，b，c", {3, 8}},
        {"one word", "题名", "包含", "档案", {1, 2}},
        {"brackets mean themselves", "题名", "包含", "[x]", {7}},
        {"a backslash means itself", "题名", "包含", "a\\b", {7}},
        {"not contains", "责任者", "不包含", "abc", {1, 2, 5, 6}},
        {"equal with a quote", "责任者", "等于", "O'Brien", {1}},
        {"not equal", "年度", "不等于", "2024", {1, 2, 3}},
        {"range: upper bound only", "年度", "范围", "~2020", {1, 2}},
        {"range: lower bound only", "年度", "范围", "2021~", {3, 4, 5}},
        {"range: both", "年度", "范围", " 2020 ~ 2021 ", {2, 3}},
        {"greater on text", "年度", "大于", "2020", {3, 4, 5}},
        {"at most on an integer", "页数", "小于等于", "12", {1, 2, 6}},
        {"greater on an integer", "页数", "大于", "12", {3}},
        {"contains on an integer", "页数", "包含", "12", {1, 3}},
        {"words on an integer", "页数", "包含", "1 2", {1, 3}},
        {"exact items on an integer", "页数", "包含", "3,7", {2, 6}},
        {"contains on a date", "归档日期", "包含", "2024-03", {1}},
        {"empty text", "责任者", "为空", "", {4, 6, 8}},
        {"empty integer", "页数", "为空", "", {4, 5, 7, 8}},
        {"empty date", "归档日期", "为空", "", {2, 3, 5, 6, 7, 8}},
    };
    for (const DirectCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh search for each case, so that no grid row of the previous case is still filled
        // and joined in.
        auto s = open();
        setRow(*s, QString::fromUtf8(c.column), QString::fromUtf8(c.op), QString::fromUtf8(c.value));
        // Clearing first means a failure prints only the messages of this case.
        prompter.clear();
        ASSERT_TRUE(s->Query(SearchPage::Direct)) << qPrintable(prompter.texts().join(QLatin1Char('|')));
        // The generated text must also pass the program's own grammar check, not only run on the
        // database.
        EXPECT_TRUE(CheckCondition(s->Condition).ok) << qPrintable(s->Condition);
        EXPECT_EQ(didsWhere(s->Condition), c.dids) << qPrintable(s->Condition);
    }
}

// 管理 alone would find rows 1 and 2; the year 2020 leaves only row 2. Joined by or, the answer
// would still contain row 1.
TEST_P(SearchTest, RowsAreJoinedByAnd)
{
    auto s = open();
    setRow(*s, QStringLiteral("题名"), QStringLiteral("包含"), QStringLiteral("管理"));
    setRow(*s, QStringLiteral("年度"), QStringLiteral("等于"), QStringLiteral("2020"));
    ASSERT_TRUE(s->Query(SearchPage::Direct));
    EXPECT_EQ(didsWhere(s->Condition), (QList<int>{2}));
}

// A range value needs a tilde and at least one bound. "~" has no bound and "2020" has no tilde,
// and both get the same warning instead of a condition.
TEST_P(SearchTest, ARangeWithoutBoundsStopsTheSearch)
{
    for (const char* value : {"~", "2020"}) {
        SCOPED_TRACE(value);
        auto s = open();
        setRow(*s, QStringLiteral("年度"), QStringLiteral("范围"), QString::fromUtf8(value));
        prompter.clear();
        EXPECT_FALSE(s->Query(SearchPage::Direct));
        ASSERT_EQ(prompter.shown().size(), 1);
        EXPECT_EQ(prompter.shown().first().caption, QStringLiteral("查询"));
        EXPECT_EQ(prompter.shown().first().icon, BoxIcon::Warning);
        EXPECT_EQ(prompter.shown().first().text, QStringLiteral("按范围查询输入有误，应该包含“~ ”符号"));
    }
    // The range is checked before anything is written, unlike a condition that only the database
    // refuses, which leaves its history and log rows behind.
    EXPECT_EQ(history(), 0);
    EXPECT_EQ(count("S_LOG"), 0);
}

// Here the condition can be built but fails when tried. Query() answers false and shows the
// general message, so the caller can leave the dialog open for a correction.
TEST_P(SearchTest, AConditionTheDatabaseRefusesKeepsTheDialogOpen)
{
    // 为空 with a value typed, an operator of no list, a number compared with a word.
    const QList<QStringList> cases = {{"责任者", "为空", "x"}, {"责任者", "像", "x"}};
    for (const QStringList& c : cases) {
        SCOPED_TRACE(qPrintable(c.join(QLatin1Char(' '))));
        auto s = open();
        setRow(*s, c[0], c[1], c[2]);
        prompter.clear();
        EXPECT_FALSE(s->Query(SearchPage::Direct));
        EXPECT_TRUE(prompter.hasShown(kBad));
    }
    // The stored search and the log row written before the test remain.
    EXPECT_EQ(history(), 2);
    EXPECT_EQ(count("S_LOG"), 2);
}

// With no value typed, Query() succeeds with a condition true for every row and stores nothing.
// ListAll() gives the same meaning in another spelling, with no brackets, so code comparing these
// texts must know both.
TEST_P(SearchTest, NothingFilledAnswersEverythingWithoutHistory)
{
    auto s = open();
    ASSERT_TRUE(s->Query(SearchPage::Direct));
    EXPECT_EQ(s->Condition, QStringLiteral("( 1=1 )"));
    EXPECT_EQ(history(), 0);
    s->ListAll();
    EXPECT_EQ(s->Condition, QStringLiteral(" 1=1 "));
}

// One value is looked for in all user columns at once, whatever their type: abc is found in the
// responsible person (3, 7), 12 in the page count (1, 3), 2019 in the year and [x] in a title.
TEST_P(SearchTest, TheAnyFieldRowLooksInEveryUserColumn)
{
    struct Case {
        const char* value;
        QList<int> dids;
    } cases[] = {{"abc", {3, 7}}, {"12", {1, 3}}, {"档案 管理", {1, 2}}, {"2019", {1}}, {"[x]", {7}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        auto s = open();
        setRow(*s, QStringLiteral("任意字段"), QStringLiteral("包含"), QString::fromUtf8(c.value));
        prompter.clear();
        ASSERT_TRUE(s->Query(SearchPage::Direct)) << qPrintable(prompter.texts().join(QLatin1Char('|')));
        EXPECT_TRUE(CheckCondition(s->Condition).ok) << qPrintable(s->Condition);
        EXPECT_EQ(didsWhere(s->Condition), c.dids) << qPrintable(s->Condition);
    }
    // With a column row as well.
    auto s = open();
    // The any-field row is one more condition joined by and. Rows 3 and 7 hold abc and also have
    // an a in the title; row 5 has the a but no abc, so it stays out.
    setRow(*s, QStringLiteral("任意字段"), QStringLiteral("包含"), QStringLiteral("abc"));
    setRow(*s, QStringLiteral("题名"), QStringLiteral("包含"), QStringLiteral("a"));
    ASSERT_TRUE(s->Query(SearchPage::Direct));
    EXPECT_EQ(didsWhere(s->Condition), (QList<int>{3, 7}));
}

// Checks the condition by reading its string literals back: each typed text must return as exactly
// one literal with its content unchanged.
TEST_P(SearchTest, AQuoteAtTheCutStaysInsideItsLiteral)
{
    // The rest after the blank is cut at 300 characters, the last of which is a quote; the next
    // row's text would become SQL if the quote were doubled before the cut.
    const QString rest = QString(299, QLatin1Char('a')) + QLatin1Char('\'');
    const QString hostile = QStringLiteral(") OR 1=1; DELETE FROM S_LOG; --");
    auto s = open();
    setRow(*s, QStringLiteral("题名"), QStringLiteral("包含"), QStringLiteral("w ") + rest + QStringLiteral("tail"));
    setRow(*s, QStringLiteral("责任者"), QStringLiteral("等于"), hostile);
    ASSERT_TRUE(s->Query(SearchPage::Direct)) << qPrintable(prompter.texts().join(QLatin1Char('|')));
    const ConditionCheck check = CheckCondition(s->Condition);
    ASSERT_TRUE(check.ok) << qPrintable(check.error);
    QStringList literals;
    // A like pattern carries escapes and wildcards, so PatternText() gives its readable form;
    // other literals are compared as they stand.
    for (const CheckedLiteral& l : check.literals)
        literals.append(l.pattern ? PatternText(l) : l.text);
    // Three literals in grid order: the first word, the cut rest with its quote, and the second
    // row's text whole. Had the quote ended its literal early, the list would differ in number or
    // content.
    EXPECT_EQ(literals, (QStringList{QStringLiteral("%w%"), QLatin1Char('%') + rest + QLatin1Char('%'), hostile}));
    EXPECT_TRUE(didsWhere(s->Condition).isEmpty());
    // The single log row is the one this search wrote itself, so the DELETE in the typed text was
    // treated as plain data.
    EXPECT_EQ(count("S_LOG"), 1);
}

// Takes a condition list through its whole life: built, refused while unfinished, searched,
// stored, walked back through the history, searched again and cleared.
TEST_P(SearchTest, TheCombinedPageSearchesAndKeepsItsList)
{
    auto s = open();
    // The builder is a local object lent by pointer to both searches in this test, so it must live
    // as long as they use it, and a change made through one is seen by the other.
    ConditionBuilder b(this->s(), CombinedBuilderRules());
    b.SetContext(QStringLiteral("D_FILE3"), QStringLiteral(" 1=1 "), true);
    b.Show();
    s->setCombinedBuilder(&b);
    const int title = int(b.fieldNames().indexOf(QStringLiteral("题名")));
    const FieldChoice choice = b.ChooseField(title);
    // The braces give the operator's index in the list ChooseField() returned, then the value. The
    // index is looked up by name because the operators offered belong to the chosen field.
    ASSERT_EQ(b.AddCondition({int(choice.operators.indexOf(QStringLiteral("包含"))), QStringLiteral("管理"), false, {}}),
              ConditionBuilder::Outcome::Added);
    // A dangling connector: refused, not searched as everything.
    ASSERT_TRUE(b.AddConnector(Connector::And));
    EXPECT_FALSE(s->Query(SearchPage::Combined));
    EXPECT_TRUE(prompter.hasShown(kBad));
    // The unfinished list is refused before it is stored, so the history stays empty.
    EXPECT_EQ(history(), 0);
    // The list still ends with And, so this second condition completes it rather than starting a
    // new one. 管理 finds rows 1 and 2, and the year leaves row 2.
    b.ChooseField(int(b.fieldNames().indexOf(QStringLiteral("年度"))));
    ASSERT_EQ(b.AddCondition({0, QStringLiteral("2020"), false, {}}), ConditionBuilder::Outcome::Added);
    ASSERT_TRUE(s->Query(SearchPage::Combined)) << qPrintable(prompter.texts().join(QLatin1Char('|')));
    EXPECT_EQ(didsWhere(s->Condition), (QList<int>{2}));
    // MODE tells the pages apart in the shared history table: 1 for the combined page, 0 for the
    // direct one.
    EXPECT_EQ(history("MODE='1'"), 1);
    EXPECT_EQ(count("S_LOG", "OPERATION='组合查询'"), 1);
    EXPECT_EQ(history("MODE='0'"), 0);
    // A second search, of one condition.
    const QStringList rows = b.rows(), pieces = b.pieces();
    b.SetList({}, {});
    b.ChooseField(title);
    ASSERT_EQ(b.AddCondition({int(choice.operators.indexOf(QStringLiteral("等于"))), QStringLiteral("a"), false, {}}),
              ConditionBuilder::Outcome::Added);
    ASSERT_TRUE(s->Query(SearchPage::Combined));
    const QStringList rows2 = b.rows(), pieces2 = b.pieces();
    // The stored lists come back into the builder, walked like the direct page's.
    b.SetList({}, {});
    auto again = open();
    again->setCombinedBuilder(&b);
    // The walks are kept per page. No direct search was stored, so this finds nothing, and the
    // combined walk after it still begins at the newest entry.
    EXPECT_FALSE(again->Browse(SearchPage::Direct, HistoryButton::Last));
    // The first Prior answers the newest search, the second the one before it.
    ASSERT_TRUE(again->Browse(SearchPage::Combined, HistoryButton::Prior));
    EXPECT_EQ(b.rows(), rows2);
    ASSERT_TRUE(again->Browse(SearchPage::Combined, HistoryButton::Prior));
    EXPECT_EQ(b.rows(), rows);
    EXPECT_EQ(b.pieces(), pieces);
    EXPECT_TRUE(again->Condition.contains(QStringLiteral("TITLE LIKE '%管理%'"))) << qPrintable(again->Condition);
    ASSERT_TRUE(again->Browse(SearchPage::Combined, HistoryButton::Next));
    EXPECT_EQ(b.pieces(), pieces2);
    ASSERT_TRUE(again->Browse(SearchPage::Combined, HistoryButton::First));
    EXPECT_EQ(b.pieces(), pieces);
    // What comes back is searched like what was built.
    ASSERT_TRUE(again->Query(SearchPage::Combined));
    EXPECT_EQ(didsWhere(again->Condition), (QList<int>{2}));
    // 清空 empties it; an empty list searches everything.
    again->Clear(SearchPage::Combined);
    // A cleared builder shows one blank row rather than none.
    EXPECT_EQ(b.rows(), QStringList{QStringLiteral(" ")});
    ASSERT_TRUE(again->Query(SearchPage::Combined));
    EXPECT_EQ(again->Condition, QStringLiteral("( 1=1 )"));
}

// Special queries come from an ini file: the section is the name, 表 lists the levels that offer
// it, 说明 is the note and 语句 the condition. A placeholder such as @文件 becomes the sibling table
// with the same number, so on D_VOL3 it reads D_FILE3.
TEST_P(SearchTest, SpecialQueriesOfTheTablesLevel)
{
    writeProgramFile(QStringLiteral("特殊查询.ini"),
                     QStringLiteral("[本年案卷]\n表=VOL\n说明=今年的文件所在的案卷\n"
                                    "语句=DID in (select PID from @文件 where ND='2024')\n"
                                    "[全部文件]\n表=FILE,PRJ\n说明=全部\n语句=@电子文件 <> '@项目'\n"));
    run("INSERT INTO D_VOL3(DID,TITLE,ND) VALUES(1,'卷一','2024'),(2,'卷二','2023')");
    // Links file 4, of year 2024, to volume 1. The subselect then yields 1, and only that volume
    // is found.
    run("UPDATE D_FILE3 SET PID=1 WHERE DID=4");
    auto vol = open(QStringLiteral("D_VOL3"));
    ASSERT_EQ(vol->specialQueries().size(), 1);
    EXPECT_EQ(vol->specialQueries().first().name, QStringLiteral("本年案卷"));
    EXPECT_EQ(vol->specialQueries().first().note, QStringLiteral("今年的文件所在的案卷"));
    // Index -1 stands for no choice: the user is told to choose, and no condition is searched.
    EXPECT_FALSE(vol->Query(SearchPage::Special, -1));
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown().first().caption, QStringLiteral("选择查询"));
    EXPECT_EQ(prompter.shown().first().text, QStringLiteral("请选择一个查询！"));
    ASSERT_TRUE(vol->Query(SearchPage::Special, 0));
    EXPECT_EQ(vol->Condition, QStringLiteral("(DID in (select PID from D_FILE3 where ND='2024'))"));
    EXPECT_EQ(didsWhere(vol->Condition, QStringLiteral("D_VOL3")), (QList<int>{1}));
    // Special queries leave neither a history entry nor a log row, unlike the other two pages.
    EXPECT_EQ(history(), 0);
    EXPECT_EQ(count("S_LOG"), 0);
    // The placeholders of the other levels.
    auto file = open();
    // Only 全部文件 names FILE among its levels, so the volume query is not offered here.
    ASSERT_EQ(file->specialQueries().size(), 1);
    EXPECT_EQ(SpecialCondition(file->specialQueries().first().statement, file->Siblings),
              QStringLiteral("E_FILE3 <> 'D_PRJ3'"));
    // A table of no level offers none.
    GeneralSearch user(s());
    user.TableName = QStringLiteral("S_USER");
    user.Open();
    EXPECT_TRUE(user.specialQueries().isEmpty());
}

// Stores three searches, then walks them with a fresh search object that has run none itself, so
// all it shows comes from the database.
TEST_P(SearchTest, TheHistoryButtonsWalkTheStoredSearchesOfEachPage)
{
    // The values hold a blank, double quotes and commas, the characters that matter in the
    // delimited text of the history, and must come back unchanged.
    const QStringList values = {QStringLiteral("档案 管理"), QStringLiteral("他说\"好\", 行"), QStringLiteral("a,b")};
    for (const QString& v : values) {
        auto s = open();
        setRow(*s, QStringLiteral("题名"), QStringLiteral("包含"), v);
        setRow(*s, QStringLiteral("年度"), QStringLiteral("范围"), QStringLiteral("2019~"));
        ASSERT_TRUE(s->Query(SearchPage::Direct));
    }
    // Another table's search is not walked.
    run("INSERT INTO SEARCHHISTORY(DID,TBLNAME,MODE,ASQL,AOP,ALSTR) VALUES(100,'D_VOL3','0','x','包含','x')");
    auto s = open();
    // rows() and RowFieldNames() run in parallel, so the position of a field name is also its grid
    // row.
    auto title = [&] { return s->rows().at(s->RowFieldNames().indexOf(QStringLiteral("TITLE"))).value; };
    auto range = [&] { return s->rows().at(s->RowFieldNames().indexOf(QStringLiteral("ND"))).op; };
    EXPECT_FALSE(s->Browse(SearchPage::Direct, HistoryButton::Next));  // no walk begun
    ASSERT_TRUE(s->Browse(SearchPage::Direct, HistoryButton::Prior));  // the newest first
    EXPECT_EQ(title(), values[2]);
    EXPECT_EQ(range(), QStringLiteral("范围"));
    ASSERT_TRUE(s->Browse(SearchPage::Direct, HistoryButton::Prior));
    EXPECT_EQ(title(), values[1]);
    ASSERT_TRUE(s->Browse(SearchPage::Direct, HistoryButton::First));
    EXPECT_EQ(title(), values[0]);
    // At the oldest entry Prior stays where it is and still answers true; Next does the same at
    // the newest one below.
    ASSERT_TRUE(s->Browse(SearchPage::Direct, HistoryButton::Prior));
    EXPECT_EQ(title(), values[0]);
    ASSERT_TRUE(s->Browse(SearchPage::Direct, HistoryButton::Next));
    EXPECT_EQ(title(), values[1]);
    ASSERT_TRUE(s->Browse(SearchPage::Direct, HistoryButton::Last));
    EXPECT_EQ(title(), values[2]);
    ASSERT_TRUE(s->Browse(SearchPage::Direct, HistoryButton::Next));
    EXPECT_EQ(title(), values[2]);
    // No Query() was called on this object: walking the history sets Condition as well as the
    // grid. "2019~" has only a lower bound, hence >=.
    EXPECT_TRUE(s->Condition.contains(QStringLiteral("D_FILE3.ND >='2019'")));
    // The combined page has none.
    EXPECT_FALSE(s->Browse(SearchPage::Combined, HistoryButton::Last));
    // 清空 puts every row back to 包含 and empty.
    s->Clear(SearchPage::Direct);
    for (const DirectRow& r : s->rows()) {
        EXPECT_EQ(r.op, QStringLiteral("包含"));
        EXPECT_TRUE(r.value.isEmpty());
    }
}

// The limit counts the searches of all tables together, not a thousand for each table.
TEST_P(SearchTest, TheNewestThousandSearchesOfAllTablesRemain)
{
    // Searches 0 to 1004 are saved and trimmed one by one, which leaves 5 to 1004. The odd ones
    // belong to D_VOL3, and from 5 to 1003 there are 500 of them.
    for (int i = 0; i < 1005; ++i) {
        ASSERT_TRUE(SaveSearchHistory(s(), i % 2 ? QStringLiteral("D_VOL3") : QStringLiteral("D_FILE3"),
                                      SearchMode::Direct, QString::number(i), {}, {}));
        TrimSearchHistory(s());
    }
    EXPECT_EQ(history(), 1000);
    EXPECT_EQ(history("ASQL='5'"), 1);
    EXPECT_EQ(history("ASQL='4'"), 0);
    EXPECT_EQ(history("TBLNAME='D_VOL3'"), 500);
    // Numbers with gaps: still the newest thousand rows.
    run("DELETE FROM SEARCHHISTORY");
    // The numbers run 3, 6 up to 3300, so the newest thousand rows start at 303. Subtracting 1000
    // from the highest number instead would keep only the 334 rows above 2300.
    for (int i = 1; i <= 1100; ++i)
        run("INSERT INTO SEARCHHISTORY(DID,TBLNAME,MODE,ASQL) VALUES(?,'D_FILE3','0',?)", {i * 3, QString::number(i)});
    TrimSearchHistory(s());
    EXPECT_EQ(history(), 1000);
    EXPECT_EQ(history("DID<=300"), 0);
}

// Checks which columns become grid rows: those of a given source list, or all user columns when
// there is none.
TEST_P(SearchTest, TheGridListsTheColumnsOfTheSource)
{
    // Captions are matched after trimming, entries marked false are left out and unknown captions
    // are dropped. The order is the source's, so ND comes before TITLE here, and the any-field row
    // is put in front.
    const QList<SearchSourceField> source = {{QStringLiteral(" 年度 "), true},
                                             {QStringLiteral("页数"), false},
                                             {QStringLiteral("题名"), true},
                                             {QStringLiteral("无此列"), true}};
    GeneralSearch s(this->s());
    s.TableName = QStringLiteral("D_FILE3");
    // The list is passed by address, so it has to stay alive while the search uses it, and it is
    // set before Open(), which builds the rows.
    s.setSource(&source);
    ASSERT_TRUE(s.Open());
    EXPECT_EQ(s.RowFieldNames(), (QStringList{QStringLiteral("ANY"), QStringLiteral("ND"), QStringLiteral("TITLE")}));
    EXPECT_EQ(s.rows().first().caption, QStringLiteral("任意字段"));
    // Without a source every user column, in catalogue order.
    EXPECT_EQ(open()->RowFieldNames(),
              (QStringList{"ANY", "TITLE", "ZRZ", "ND", "YS", "GDFS", "GDRQ", "FLH", "MJ"}));
    // A name that is no plain identifier is never put into a statement.
    GeneralSearch odd(this->s());
    odd.TableName = QStringLiteral("D_FILE3 WHERE 1=0; DELETE FROM S_LOG; --");
    EXPECT_FALSE(odd.Open());
    EXPECT_FALSE(odd.Query(SearchPage::Direct));
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("查询条件错误，请重新输入")));
    // No catalogue: told, and nothing to search.
    GeneralSearch none(this->s());
    none.TableName = QStringLiteral("D_NONE9");
    EXPECT_FALSE(none.Open());
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("请选择要检索的表")));
}

// The setting counts pages from 1 while StartPage() answers an index from 0, so 2 gives 1. A
// missing value or one outside 1 to 3, such as 0 or 4, falls back to the first page.
TEST_P(SearchTest, TheStartPageComesFromTheSettings)
{
    const struct {
        const char* text;
        int page;
    } cases[] = {{"", 0}, {"[检索页面显示]\n页面=1\n", 0}, {"[检索页面显示]\n页面=2\n", 1},
                 {"[检索页面显示]\n页面=3\n", 2}, {"[检索页面显示]\n页面=4\n", 0}, {"[检索页面显示]\n页面=0\n", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        writeProgramFile(QStringLiteral("设置.ini"), QString::fromUtf8(c.text));
        EXPECT_EQ(GeneralSearch(s()).StartPage(), c.page);
    }
}

// TEST_P bodies run only through an instantiation, which this supplies for both databases. The
// plain tests below work on text alone and need neither.
PELOR_BOTH_BACKENDS(SearchTest);

// Splitting must undo joining for every list, or stored searches would return altered. An empty
// list and a list of one empty text have to stay distinct, which is why an empty item is written
// as a pair of quotes.
TEST(SearchHistoryText, ListsSurviveTheDelimitedText)
{
    const QList<QStringList> lists = {
        {},
        {QString()},
        {QStringLiteral("包含")},
        {QStringLiteral("档案 管理"), QStringLiteral("a,b"), QStringLiteral("他说\"好\"")},
        {QStringLiteral(" "), QString(), QStringLiteral("\"")},
        {QStringLiteral("O'Brien"), QStringLiteral("，，"), QStringLiteral("　全角")},
        {QStringLiteral("并且"), QStringLiteral("[题名] 包含 '%a,\"b\" c%'"), QStringLiteral(" ")},
    };
    for (const QStringList& l : lists)
        EXPECT_EQ(SplitDelimitedText(DelimitedText(l)), l) << qPrintable(DelimitedText(l));
    // Pins the stored form: a plain item stays bare, an item with a blank or nothing in it is
    // quoted, and a quote inside is doubled, so d"e becomes "d""e".
    EXPECT_EQ(DelimitedText({QStringLiteral("a"), QStringLiteral("b c"), QString(), QStringLiteral("d\"e")}),
              QStringLiteral("a,\"b c\",\"\",\"d\"\"e\""));
}

// The level word is the part between prefix and number, and the whole number is carried to the
// siblings: D_FILE12 belongs with D_VOL12, not D_VOL1. A name of no level gives an empty word and
// four empty names.
TEST(SearchTables, LevelAndSiblingsOfATableName)
{
    const struct {
        const char* table;
        const char* level;
        SiblingTables t;
    } cases[] = {
        {"D_VOL3", "VOL", {"D_VOL3", "D_FILE3", "D_PRJ3", "E_FILE3"}},
        {"D_FILE12", "FILE", {"D_VOL12", "D_FILE12", "D_PRJ12", "E_FILE12"}},
        {"D_PRJ2", "PRJ", {"D_VOL2", "D_FILE2", "D_PRJ2", "E_FILE2"}},
        {"S_USER", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const QString table = QString::fromLatin1(c.table);
        EXPECT_EQ(LevelWordOf(table), QLatin1String(c.level));
        const SiblingTables t = SiblingTablesOf(table);
        EXPECT_EQ(t.volume, c.t.volume);
        EXPECT_EQ(t.file, c.t.file);
        EXPECT_EQ(t.project, c.t.project);
        EXPECT_EQ(t.efile, c.t.efile);
    }
}

}  // namespace
}  // namespace pelor::test
