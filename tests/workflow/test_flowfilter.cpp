// SPDX-License-Identifier: GPL-3.0-or-later
// The filter builder without a screen: the columns and what choosing one offers, the lines and
// SQL pieces of conditions, the refusals, the connectors, 删除, and the stored filter run on the
// database as the approval run-time runs it.
#include "flow_fixture.h"

#include <QHash>
#include <functional>

namespace pelor::test {
namespace {

// Adds nothing to FlowDb, but gives the suite a name of its own for the instantiation at the end.
class FlowFilterDb : public FlowDb {};

// The blank last line of rows(), in front of which new lines go. It has no piece, so rows() is one
// longer than SqlItems() and line i belongs to piece i.
const QString kPlaceholder = QStringLiteral(" ");

TEST_P(FlowFilterDb, OffersTheUserColumnsInCatalogueOrder)
{
    auto f = shownFilter();
    // fieldNames() and fields() run in parallel, and a position in them is the number that
    // ChooseField takes.
    EXPECT_EQ(f->fieldNames(), (QStringList{"题名", "密级", "责任者", "年度", "是否公开", "日期", "分类号", "页码"}));
    QStringList names;
    for (const ConditionField& c : f->fields())
        names << c.fieldName;
    EXPECT_EQ(names, (QStringList{"TM", "MJ", "ZRZ", "ND", "SFGK", "RQ", "FLH", "YM"}));
    EXPECT_EQ(f->rows(), QStringList{kPlaceholder});
    EXPECT_EQ(f->selected(), 0);
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_P(FlowFilterDb, ATableWithoutReadableCatalogueOffersNothing)
{
    run("CREATE TABLE D_FILE9(DID INT NOT NULL, TM VARCHAR(20))");
    // The first table exists but has no catalogue entry; the other two are no plain table names.
    // All end in the same message, and the count at the end shows that D_FILE3 kept its three
    // rows.
    for (const char* table : {"D_FILE9", "D_FILE3 x", "D_FILE3;DROP TABLE D_FILE3"}) {
        prompter.clear();
        auto f = shownFilter(QString::fromLatin1(table));
        EXPECT_TRUE(f->fields().isEmpty()) << table;
        EXPECT_EQ(prompter.texts(), QStringList{"打开字段定义信息库出错，请重新操作！"}) << table;
        EXPECT_EQ(f->AddCondition({0, QStringLiteral("x"), false, {}}), ConditionBuilder::Outcome::Nothing);
        EXPECT_EQ(f->rows(), QStringList{kPlaceholder});
    }
    EXPECT_EQ(count("D_FILE3"), 3);
}

TEST_P(FlowFilterDb, ChoosingAColumnBringsItsValueControlToTheFront)
{
    const QStringList textOps = {"等于", "不等于", "大于", "小于", "大于等于", "小于等于", "包含", "不包含", "为空", "不为空"};
    const QStringList numberOps = {"等于", "不等于", "大于", "小于", "大于等于", "小于等于", "为空", "不为空"};
    const QStringList dateOps = {"迟于", "早于", "为空", "不为空"};
    const struct {
        const char* column;
        QStringList operators;
        QStringList codes;
        // A date takes its value from the date control, so 日期 is the one case with the edit
        // disabled; 密级 keeps it enabled beside its codes.
        bool codesInFront, dateInFront, editEnabled, flh;
    } cases[] = {
        {"题名", textOps, {}, false, false, true, false},
        {"密级", textOps, {"秘密", "机密"}, true, false, true, false},
        {"年度", numberOps, {}, false, false, true, false},
        {"是否公开", numberOps, {}, false, false, true, false},
        {"日期", dateOps, {}, false, true, false, false},
        {"分类号", textOps, {}, false, false, true, true},
    };
    auto f = shownFilter();
    for (const auto& c : cases) {
        const FieldChoice choice = f->ChooseField(int(f->fieldNames().indexOf(QString::fromUtf8(c.column))));
        EXPECT_EQ(choice.operators, c.operators) << c.column;
        EXPECT_EQ(choice.codes, c.codes) << c.column;
        EXPECT_EQ(choice.codesInFront, c.codesInFront) << c.column;
        EXPECT_EQ(choice.dateInFront, c.dateInFront) << c.column;
        EXPECT_EQ(choice.editEnabled, c.editEnabled) << c.column;
        EXPECT_EQ(choice.classifyVisible, c.flh) << c.column;
    }
    EXPECT_TRUE(prompter.shown().isEmpty());

    // 页码 is listed among the columns although its type cannot be searched; the refusal comes on
    // choosing it, with a message and no operators.
    const FieldChoice none = f->ChooseField(int(f->fieldNames().indexOf(QStringLiteral("页码"))));
    EXPECT_TRUE(none.operators.isEmpty());
    EXPECT_EQ(prompter.texts(), QStringList{"此字段类型不能检索！"});
}

TEST_P(FlowFilterDb, ACodeTableThatCannotBeReadLeavesTheValueToTheEdit)
{
    const struct {
        const char* codeTable;
        const char* shown;
    } cases[] = {
        {"C_NONE", "MC"},                // not catalogued
        {"C_MJ x", "MC"},                // no plain name
        {"C_MJ;DELETE FROM C_MJ", "MC"},
        {"C_MJ", "MC FROM C_MJ;--"},     // the shown column no plain name
        {"C_MJ", "NOSUCH"},              // no such column
    };
    auto f = shownFilter();
    const int column = int(f->fieldNames().indexOf(QStringLiteral("责任者")));
    for (const auto& c : cases) {
        // The builder was shown before these updates, so the code table has to be looked up at
        // each ChooseField, not once on opening.
        run("UPDATE S_TBLCODE SET CODETBL=?, DESSHOW=? WHERE DID=2",
            {QString::fromLatin1(c.codeTable), QString::fromLatin1(c.shown)});
        const FieldChoice choice = f->ChooseField(column);
        EXPECT_FALSE(choice.codesInFront) << c.codeTable << " " << c.shown;
        EXPECT_TRUE(choice.codes.isEmpty()) << c.codeTable;
        // Losing the codes costs the list alone: the ten text operators are still offered.
        EXPECT_EQ(choice.operators.size(), 10);
    }
    EXPECT_EQ(count("C_MJ"), 2);
    run("UPDATE S_TBLCODE SET CODETBL='C_MJ', DESSHOW='' WHERE DID=2");
    const FieldChoice byCode = f->ChooseField(column);
    EXPECT_TRUE(byCode.codesInFront);
    EXPECT_EQ(byCode.codes, (QStringList{"1", "2"}));  // DESCODE when DESSHOW is blank
}

TEST_P(FlowFilterDb, AConditionGivesItsLineAndPieceAndTheStoredFilterSelects)
{
    const QDate none;
    const struct {
        const char* column;
        const char* op;
        QString value;
        QDate date;
        const char* line;
        const char* piece;
        // The rows of D_FILE3 the filter must find. Row 1 has a title with a'b and a time on 6 May
        // 2010. Row 2 has null for title, year and date. Row 3 has an empty title, the year 2010
        // and a later date. A comparison with null is unknown in SQL, so row 2 is missing even
        // from 不包含.
        QList<int> rows;
    } cases[] = {
        {"题名", "包含", "a'b", none, "[题名] 包含 '%a''b%'", "D_FILE3.TM LIKE '%a''b%'", {1}},
        {"题名", "不包含", "x", none, "[题名] 不包含 '%x%'", "D_FILE3.TM NOT LIKE '%x%'", {1, 3}},
        {"题名", "等于", "", none, "[题名] 等于 空", "D_FILE3.TM IS   NULL", {2}},
        {"题名", "不等于", "  ", none, "[题名] 不等于 空", "D_FILE3.TM IS NOT   NULL", {1, 3}},
        {"题名", "等于", "''", none, "[题名] 等于 ''", "D_FILE3.TM = ''", {3}},
        {"题名", "大于", "a", none, "[题名] 大于 'a'", "D_FILE3.TM > 'a'", {1}},
        {"题名", "为空", "", none, "[题名] 为空", "(D_FILE3.TM IS NULL OR D_FILE3.TM='')", {2, 3}},
        {"题名", "不为空", "", none, "[题名] 不为空", "(D_FILE3.TM IS NOT NULL AND D_FILE3.TM<>'')", {1}},
        {"密级", "等于", "机密", none, "[密级] 等于 '机密'", "D_FILE3.MJ = '机密'", {1}},
        {"年度", "大于", "2010", none, "[年度] 大于 2010", "D_FILE3.ND > 2010", {1}},
        {"年度", "小于等于", " 2010 ", none, "[年度] 小于等于 2010", "D_FILE3.ND <= 2010", {3}},
        // Only a text column holds an empty text: a number or a date is tested for null alone.
        {"年度", "为空", "", none, "[年度] 为空", "D_FILE3.ND IS NULL", {2}},
        {"年度", "不为空", "", none, "[年度] 不为空", "D_FILE3.ND IS NOT NULL", {1, 3}},
        {"是否公开", "等于", "true", none, "[是否公开] 等于 1", "D_FILE3.SFGK = 1", {1}},
        {"是否公开", "不等于", "TRUE", none, "[是否公开] 不等于 1", "D_FILE3.SFGK <> 1", {3}},
        {"是否公开", "等于", "False", none, "[是否公开] 等于 0", "D_FILE3.SFGK = 0", {3}},
        // 迟于 takes in the whole chosen day, 早于 leaves it out.
        {"日期", "迟于", "", QDate(2010, 5, 6), "[日期] 迟于 '2010-05-06 23:59:59'",
         "D_FILE3.RQ > '2010-05-06 23:59:59'", {3}},
        {"日期", "迟于", "", QDate(2010, 5, 5), "[日期] 迟于 '2010-05-05 23:59:59'",
         "D_FILE3.RQ > '2010-05-05 23:59:59'", {1, 3}},
        {"日期", "早于", "", QDate(2010, 5, 7), "[日期] 早于 '2010-05-07 00:00:00'",
         "D_FILE3.RQ < '2010-05-07 00:00:00'", {1}},
        {"日期", "早于", "", QDate(2010, 5, 6), "[日期] 早于 '2010-05-06 00:00:00'",
         "D_FILE3.RQ < '2010-05-06 00:00:00'", {}},
        {"日期", "为空", "", none, "[日期] 为空", "D_FILE3.RQ IS NULL", {2}},
    };
    for (const auto& c : cases) {
        // A fresh builder for each case, since a second condition straight after a first is
        // refused.
        auto f = shownFilter();
        const QString what = QString::fromUtf8(c.column) + QLatin1Char(' ') + QString::fromUtf8(c.op) + QLatin1Char(' ') + c.value;
        // The value is rewritten before it enters line and piece: a quote is doubled, a number
        // trimmed, true and false become 1 and 0 whatever their letter case. With 等于 on a text
        // column a blank value means null and finds row 2, while '' typed out means the empty text
        // and finds row 3.
        ASSERT_EQ(add(*f, QString::fromUtf8(c.column), QString::fromUtf8(c.op), c.value, c.date),
                  ConditionBuilder::Outcome::Added)
            << qPrintable(what) << ": " << qPrintable(prompter.texts().join(QLatin1Char('|')));
        EXPECT_EQ(f->rows(), (QStringList{QString::fromUtf8(c.line), kPlaceholder})) << qPrintable(what);
        EXPECT_EQ(f->SqlItems(), QStringList{QString::fromUtf8(c.piece)}) << qPrintable(what);
        // The selection moves on to the placeholder, so the next connector or condition goes after
        // the new line.
        EXPECT_EQ(f->selected(), 1) << qPrintable(what);
        EXPECT_EQ(selected(FlowFilterSql(f->SqlItems())), c.rows) << qPrintable(what);
    }
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_P(FlowFilterDb, ValuesThatMakeNoConditionAreRefused)
{
    // Blank values are judged by column: 年度 refuses them even with 等于, which on a text column
    // would test for null, and 是否公开 calls them incorrect rather than empty.
    const struct {
        const char* column;
        const char* op;
        const char* value;
        const char* message;  // none: refused silently
    } cases[] = {
        {"年度", "大于", "", "整型/实数型条件值不能为空！"},
        {"年度", "等于", "   ", "整型/实数型条件值不能为空！"},
        {"年度", "大于", "1 OR 1=1", "整型/实数型条件值不正确！"},
        {"年度", "等于", "12a", "整型/实数型条件值不正确！"},
        {"是否公开", "大于", "yes", "整型/实数型条件值不正确！"},
        {"是否公开", "大于", "", "整型/实数型条件值不正确！"},
        {"题名", "大于", "", "\"大于\" 的条件值不能为空！"},
        {"题名", "小于等于", "  ", "\"小于等于\" 的条件值不能为空！"},
        // A pattern of nothing would find only empty titles, never "containing nothing".
        {"题名", "包含", "", "\"包含\" 的条件值不能为空！"},
        {"题名", "", "x", nullptr},  // no operator chosen
    };
    for (const auto& c : cases) {
        prompter.clear();
        auto f = shownFilter();
        // The outcome is not compared; the refusal is read from the unchanged lines and pieces.
        add(*f, QString::fromUtf8(c.column), QString::fromUtf8(c.op), QString::fromUtf8(c.value));
        EXPECT_EQ(f->rows(), QStringList{kPlaceholder}) << c.column << c.op << c.value;
        EXPECT_TRUE(f->SqlItems().isEmpty()) << c.column << c.op << c.value;
        EXPECT_EQ(prompter.texts(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList())
            << c.column << c.op << c.value;
    }
    // Without a column nothing happens.
    auto f = shownFilter();
    EXPECT_EQ(f->AddCondition({0, QStringLiteral("x"), false, {}}), ConditionBuilder::Outcome::Nothing);
}

// One step of the connector cases: "C" a condition, "S0" selecting the first line, else a button.
bool step(FlowFilter& f, const QString& s, const std::function<ConditionBuilder::Outcome(FlowFilter&)>& condition)
{
    if (s == QLatin1String("C"))
        return condition(f) == ConditionBuilder::Outcome::Added;
    // Selecting counts as done, so an S0 among the preparing steps passes the ASSERT in the loop
    // below.
    if (s == QLatin1String("S0")) {
        f.selectRow(0);
        return true;
    }
    // value() answers a name missing here with the zero Connector and no complaint, so the steps
    // in the table must use exactly these names.
    static const QHash<QString, Connector> buttons = {{"AND", Connector::And}, {"OR", Connector::Or},
                                                      {"NOT", Connector::Not}, {"(", Connector::Open},
                                                      {")", Connector::Close}};
    return f.AddConnector(buttons.value(s));
}

TEST_P(FlowFilterDb, ConnectorsGoOnlyWhereTheyMakeSense)
{
    // After a condition, 并且, 或者 and ) are accepted, while 非, ( and another condition are refused.
    // At the start 非 and ( are accepted and the other three buttons refused. 非 may be followed by
    // ( or a condition, but not by 并且 or another 非.
    const struct {
        QStringList steps;
        bool lastAccepted;
        const char* line;  // the line the last step adds
        const char* piece;
    } cases[] = {
        {{"AND"}, false, "", ""},
        {{"OR"}, false, "", ""},
        {{")"}, false, "", ""},
        {{"NOT"}, true, "非", " NOT "},
        {{"("}, true, "(", "("},
        {{"C", "AND"}, true, "并且", "AND"},
        {{"C", "OR"}, true, "或者", "OR"},
        {{"C", ")"}, true, ")", ")"},
        {{"C", "NOT"}, false, "", ""},
        {{"C", "("}, false, "", ""},
        {{"C", "C"}, false, "", ""},
        {{"(", ")"}, false, "", ""},
        {{"(", "AND"}, false, "", ""},
        {{"(", "("}, true, "(", "("},
        {{"(", "NOT"}, true, "非", " NOT "},
        {{"NOT", "AND"}, false, "", ""},
        {{"NOT", "NOT"}, false, "", ""},
        {{"NOT", "("}, true, "(", "("},
        {{"NOT", "C"}, true, "[年度] 大于 2010", "D_FILE3.ND > 2010"},
        {{"C", "AND", "AND"}, false, "", ""},
        {{"C", "AND", "OR"}, false, "", ""},
        {{"C", "AND", ")"}, false, "", ""},
        {{"C", "AND", "NOT"}, true, "非", " NOT "},
        {{"C", "OR", "C"}, true, "[年度] 大于 2010", "D_FILE3.ND > 2010"},
        {{"C", "S0", "AND"}, false, "", ""},  // the first line selected
        {{"C", "S0", "OR"}, false, "", ""},
        {{"C", ")", ")"}, true, ")", ")"},   // brackets are not balanced
    };
    // The condition is the same each time, so an accepted C gives the one line and piece quoted in
    // the table.
    const auto condition = [this](FlowFilter& f) { return add(f, QStringLiteral("年度"), QStringLiteral("大于"), QStringLiteral("2010")); };
    for (const auto& c : cases) {
        const QString what = c.steps.join(QLatin1Char(' '));
        auto f = shownFilter();
        // The steps before the last merely prepare and must succeed; a case of one step skips the
        // loop.
        for (qsizetype i = 0; i + 1 < c.steps.size(); ++i)
            ASSERT_TRUE(step(*f, c.steps.at(i), condition)) << qPrintable(what);
        // Copied just before the last step, because a refusal must leave both lists as they were.
        const QStringList rows = f->rows(), pieces = f->SqlItems();
        EXPECT_EQ(step(*f, c.steps.last(), condition), c.lastAccepted) << qPrintable(what);
        if (c.lastAccepted) {
            // The new line goes in before the placeholder: for C AND the lines change from
            // condition, blank to condition, 并且, blank.
            const QStringList expected = rows.mid(0, rows.size() - 1) + QStringList{QString::fromUtf8(c.line), kPlaceholder};
            EXPECT_EQ(f->rows(), expected) << qPrintable(what);
            EXPECT_EQ(f->SqlItems(), pieces + QStringList{QString::fromUtf8(c.piece)}) << qPrintable(what);
        } else {
            EXPECT_EQ(f->rows(), rows) << qPrintable(what);
            EXPECT_EQ(f->SqlItems(), pieces) << qPrintable(what);
        }
    }
    // Connectors and second conditions are refused without a message.
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_P(FlowFilterDb, DeleteRemovesTheSelectedLineWithItsPiece)
{
    auto f = shownFilter();
    ASSERT_EQ(add(*f, QStringLiteral("题名"), QStringLiteral("包含"), QStringLiteral("档案")), ConditionBuilder::Outcome::Added);
    ASSERT_TRUE(f->AddConnector(Connector::And));
    ASSERT_EQ(add(*f, QStringLiteral("年度"), QStringLiteral("大于"), QStringLiteral("2010")), ConditionBuilder::Outcome::Added);
    // These copies keep the state before any deletion, so their indexes mean the original lines
    // throughout: 0 题名, 1 并且, 2 年度, 3 the placeholder.
    const QStringList rows = f->rows(), pieces = f->SqlItems();
    ASSERT_EQ(rows.size(), 4);

    f->selectRow(3);  // the placeholder: only emptied
    f->DeleteRow();
    EXPECT_EQ(f->rows(), rows);
    EXPECT_EQ(f->SqlItems(), pieces);

    f->selectRow(1);  // 并且 in the middle
    f->DeleteRow();
    EXPECT_EQ(f->rows(), (QStringList{rows[0], rows[2], kPlaceholder}));
    EXPECT_EQ(f->SqlItems(), (QStringList{pieces[0], pieces[2]}));
    // Two lines remain, so index 2 is the placeholder again.
    EXPECT_EQ(f->selected(), 2);

    f->selectRow(0);
    f->DeleteRow();
    EXPECT_EQ(f->rows(), (QStringList{rows[2], kPlaceholder}));
    EXPECT_EQ(f->SqlItems(), QStringList{pieces[2]});

    f->selectRow(-1);  // nothing selected
    f->DeleteRow();
    EXPECT_EQ(f->SqlItems(), QStringList{pieces[2]});
}

TEST_P(FlowFilterDb, TheStoredFilterAndItsReadingJoinThePieces)
{
    auto f = shownFilter();
    ASSERT_EQ(add(*f, QStringLiteral("题名"), QStringLiteral("包含"), QStringLiteral("a'b")), ConditionBuilder::Outcome::Added);
    ASSERT_TRUE(f->AddConnector(Connector::And));
    ASSERT_TRUE(f->AddConnector(Connector::Open));
    ASSERT_EQ(add(*f, QStringLiteral("年度"), QStringLiteral("大于"), QStringLiteral("2011")), ConditionBuilder::Outcome::Added);
    ASSERT_TRUE(f->AddConnector(Connector::Or));
    ASSERT_TRUE(f->AddConnector(Connector::Not));
    // 为空 needs neither value nor date, so both are left to the helper's defaults.
    ASSERT_EQ(add(*f, QStringLiteral("日期"), QStringLiteral("为空")), ConditionBuilder::Outcome::Added);
    ASSERT_TRUE(f->AddConnector(Connector::Close));
    ASSERT_TRUE(f->HasCondition());

    // The pieces are joined with single blanks and bracketed as a whole; the blanks inside " NOT "
    // do not double up. The reading below has a leading blank and no outer brackets.
    const QString sql = FlowFilterSql(f->SqlItems());
    EXPECT_EQ(sql, QStringLiteral("(D_FILE3.TM LIKE '%a''b%' AND ( D_FILE3.ND > 2011 OR NOT D_FILE3.RQ IS NULL ))"));
    EXPECT_EQ(FlowFilterReading(f->rows(), f->SqlItems()),
              QStringLiteral(" [题名] 包含 '%a''b%' 并且 ( [年度] 大于 2011 或者 非 [日期] 为空 )"));
    // Row 2 has a null title and row 3 an empty one, so LIKE drops both. Row 1 matches the title
    // and has a date, which is enough for the inner bracket.
    EXPECT_EQ(selected(sql), QList<int>{1});
    // A new builder holds the placeholder alone, which does not count as a condition.
    EXPECT_FALSE(shownFilter()->HasCondition());
}

// Runs the suite on both databases, so the expected rows must hold for each.
PELOR_BOTH_BACKENDS(FlowFilterDb);

}  // namespace
}  // namespace pelor::test
