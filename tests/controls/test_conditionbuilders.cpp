// SPDX-License-Identifier: GPL-3.0-or-later
// The two condition builders on SQLite and PostgreSQL: the pieces of every class of column, the
// values that are not added, the places of connectors, 检索 and 列所有, changing and deleting
// rows, code lists and the query log.
#include "conditions_fixture.h"

#include "controls/conditions/ConditionGrammar.h"
#include "core/DbRoutines.h"
#include "core/IniFile.h"

using namespace pelor;
using namespace pelor::test;

namespace {

class Builders : public ConditionsDb {
protected:
    // Adds one condition to a new combined builder and answers its piece and row.
    struct One {
        QString piece;
        QString row;
    };
    One first(const QString& column, const QString& op, const QString& value = {}, const QDate& date = {})
    {
        auto b = builder(CombinedBuilderRules());
        EXPECT_EQ(add(*b, column, op, value, date), ConditionBuilder::Outcome::Added)
            << qPrintable(column + op + value) << qPrintable(prompter.texts().join("|"));
        if (b->pieces().isEmpty())
            return {};
        return {b->pieces().last(), b->rows().at(b->rows().size() - 2)};
    }
};

}  // namespace

TEST_P(Builders, PiecesOfEveryClassRunAndSelectTheirRows)
{
    const QDate day(2024, 3, 5);
    const struct {
        const char* column;
        const char* op;
        QString value;
        QDate date;
        const char* piece;
        const char* row;
        QList<int> rows;  // of D_FILE3 (row 4 is a deleted one, still counted)
    } cases[] = {
        {"题名", "等于", "", {}, "D_FILE3.TITLE IS   NULL", "[题名] 等于 空", {2}},
        {"题名", "不等于", "", {}, "D_FILE3.TITLE IS NOT   NULL", "[题名] 不等于 空", {1, 3, 4}},
        {"题名", "等于", "''", {}, "D_FILE3.TITLE = ''", "[题名] 等于 ''", {3}},
        {"题名", "包含", "a'b", {}, "D_FILE3.TITLE LIKE '%a''b%'", "[题名] 包含 '%a''b%'", {1}},
        {"题名", "不包含", "a'b", {}, "D_FILE3.TITLE NOT LIKE '%a''b%'", "[题名] 不包含 '%a''b%'", {3, 4}},
        {"题名", "为空", "", {}, "(D_FILE3.TITLE IS NULL OR D_FILE3.TITLE='')", "[题名] 为空", {2, 3}},
        {"题名", "不为空", "", {}, "(D_FILE3.TITLE IS NOT NULL AND D_FILE3.TITLE<>'')", "[题名] 不为空", {1, 4}},
        {"题名", "大于等于", "x", {}, "D_FILE3.TITLE >= 'x'", "[题名] 大于等于 'x'", {4}},
        {"页数", "为空", "", {}, "D_FILE3.YS IS NULL", "[页数] 为空", {2}},
        {"页数", "不为空", "", {}, "D_FILE3.YS IS NOT NULL", "[页数] 不为空", {1, 3, 4}},
        {"页数", "大于", "-3.5", {}, "D_FILE3.YS > -3.5", "[页数] 大于 -3.5", {1, 4}},
        {"页数", "小于等于", " +010 ", {}, "D_FILE3.YS <= 10", "[页数] 小于等于 10", {1, 3}},
        {"金额", "等于", "3.5", {}, "D_FILE3.JE = 3.5", "[金额] 等于 3.5", {}},
        {"是否公开", "等于", "True", {}, "D_FILE3.SFGK = 1", "[是否公开] 等于 1", {}},
        {"是否公开", "不等于", "FALSE", {}, "D_FILE3.SFGK <> 0", "[是否公开] 不等于 0", {}},
        {"归档日期", "迟于", {}, day, "D_FILE3.GDRQ > '2024-03-05 23:59:59'", "[归档日期] 迟于 '2024-03-05 23:59:59'", {4}},
        {"归档日期", "迟于", {}, day.addDays(-1), "D_FILE3.GDRQ > '2024-03-04 23:59:59'", nullptr, {1, 4}},
        {"归档日期", "早于", {}, day, "D_FILE3.GDRQ < '2024-03-05 00:00:00'", nullptr, {}},
        {"归档日期", "早于", {}, day.addDays(1), "D_FILE3.GDRQ < '2024-03-06 00:00:00'", nullptr, {1}},
        {"归档日期", "为空", "", {}, "D_FILE3.GDRQ IS NULL", "[归档日期] 为空", {2, 3}},
    };
    for (const auto& c : cases) {
        const One got = first(QString::fromUtf8(c.column), QString::fromUtf8(c.op), c.value, c.date);
        EXPECT_EQ(got.piece, QString::fromUtf8(c.piece)) << c.piece;
        if (c.row) {
            EXPECT_EQ(got.row, QString::fromUtf8(c.row)) << c.piece;
        }
        EXPECT_TRUE(CheckCondition(got.piece).ok) << c.piece;
        EXPECT_EQ(didsWhere(got.piece), c.rows) << c.piece;
    }
}

TEST_P(Builders, ValuesThatAreNotAdded)
{
    const struct {
        const char* column;
        const char* op;
        const char* value;
        const char* message;
    } cases[] = {
        {"页数", "等于", "12a", "条件值不是数字，请输入数字！"},
        {"页数", "大于", "1 OR 1=1", "条件值不是数字，请输入数字！"},
        {"金额", "等于", "3,5", "条件值不是数字，请输入数字！"},
        {"是否公开", "等于", "yes", "条件值不是数字，请输入数字！"},
        {"是否公开", "等于", "1) OR (1=1", "条件值不是数字，请输入数字！"},
        {"页数", "等于", "", "整型/实数型条件值不能为空！"},
        {"题名", "大于", "", "\"大于\" 的条件值不能为空！"},
        {"题名", "小于等于", " ", "\"小于等于\" 的条件值不能为空！"},
        {"题名", "包含", "", "\"包含\" 的条件值不能为空！"},
    };
    for (const auto& c : cases) {
        prompter.clear();
        auto b = builder(CombinedBuilderRules());
        EXPECT_EQ(add(*b, QString::fromUtf8(c.column), QString::fromUtf8(c.op), QString::fromUtf8(c.value)),
                  ConditionBuilder::Outcome::Refused)
            << c.value;
        EXPECT_TRUE(b->pieces().isEmpty()) << c.value;
        EXPECT_EQ(b->rows(), QStringList{" "}) << c.value;
        EXPECT_EQ(prompter.texts(), QStringList{QString::fromUtf8(c.message)}) << c.value;
    }
}

TEST_P(Builders, ColumnsOfferedAndTheirEditors)
{
    auto b = builder(CombinedBuilderRules());
    // User columns in catalogue order, without the large object and the system columns.
    EXPECT_EQ(b->fieldNames(), (QStringList{"题名", "页数", "归档份数", "金额", "分类号", "密级", "归档日期", "是否公开"}));
    const FieldChoice title = b->ChooseField(0);
    EXPECT_EQ(title.operators.size(), 10);
    EXPECT_FALSE(title.codesInFront);
    EXPECT_FALSE(title.classifyVisible);
    const FieldChoice code = b->ChooseField(5);
    EXPECT_TRUE(code.codesInFront);
    EXPECT_EQ(code.codes, (QStringList{"秘密", "机密"}));
    EXPECT_TRUE(b->ChooseField(4).classifyVisible);
    const FieldChoice date = b->ChooseField(6);
    EXPECT_TRUE(date.dateInFront);
    EXPECT_FALSE(date.editEnabled);
    EXPECT_EQ(date.operators, (QStringList{"迟于", "早于", "为空", "不为空"}));
    EXPECT_EQ(b->ChooseField(7).operators.size(), 8);
    EXPECT_EQ(b->valueClass(), ValueClass::Boolean);
    // The node builder has no classification picker.
    auto node = builder(NodeBuilderRules());
    EXPECT_FALSE(node->ChooseField(4).classifyVisible);

    // A type that cannot be searched.
    run("UPDATE F_D_FILE3 SET FIELDTYPE=7 WHERE FIELDNAME='GDFS'");
    auto again = builder(CombinedBuilderRules());
    const FieldChoice none = again->ChooseField(2);
    EXPECT_TRUE(none.operators.isEmpty());
    EXPECT_FALSE(none.editEnabled);
    EXPECT_TRUE(prompter.hasShown("此字段类型不能检索！"));

    // No catalogue: the message, no columns.
    prompter.clear();
    auto missing = std::make_unique<ConditionBuilder>(s(), CombinedBuilderRules());
    missing->SetContext("D_FILE9", {}, false);
    missing->Show();
    EXPECT_TRUE(missing->fieldNames().isEmpty());
    EXPECT_EQ(prompter.texts(), QStringList{"无法打开字段定义信息库!"});
    prompter.clear();
    missing->SetContext("D_FILE3 WHERE 1=1 --", {}, false);
    missing->Show();
    EXPECT_EQ(prompter.texts(), QStringList{"无法打开字段定义信息库!"});
}

TEST_P(Builders, CodeTablesAreCheckedBeforeTheyAreRead)
{
    // A code table the catalogue does not list, a display column that is no plain name.
    run("CREATE TABLE P_RAW (DM varchar(8))");
    run("INSERT INTO P_RAW(DM) VALUES('A')");
    run("INSERT INTO S_TBLCODE(DID,TBLNAME,SRCFIELDNAME,CODETBL,DESCODE,DESSHOW) VALUES(2,'D_FILE3','分类号','P_RAW','DM','')");
    run("UPDATE S_TBLCODE SET DESSHOW='MC FROM P_MJ --' WHERE DID=1");
    auto b = builder(CombinedBuilderRules());
    EXPECT_TRUE(b->ChooseField(4).codes.isEmpty());
    EXPECT_TRUE(b->ChooseField(5).codes.isEmpty());
    // A blank DESSHOW falls back to DESCODE; the table name is compared without regard to case.
    run("UPDATE S_TBLCODE SET DESSHOW='  ', TBLNAME='d_file3' WHERE DID=1");
    EXPECT_EQ(b->ChooseField(5).codes, (QStringList{"1", "2"}));
    // The display name is bound, whatever it holds.
    run("UPDATE F_D_FILE3 SET CHNAME='密''级' WHERE FIELDNAME='MJ'");
    run("UPDATE S_TBLCODE SET SRCFIELDNAME='密''级' WHERE DID=1");
    auto quoted = builder(CombinedBuilderRules());
    EXPECT_EQ(quoted->ChooseField(5).codes, (QStringList{"1", "2"}));
}

TEST_P(Builders, CombinedConnectorPlaces)
{
    auto b = builder(CombinedBuilderRules());
    // Nothing but the placeholder: no 并且, 或者 or ")"; "非" and "(" may start.
    EXPECT_FALSE(b->AddConnector(Connector::And));
    EXPECT_FALSE(b->AddConnector(Connector::Or));
    EXPECT_FALSE(b->AddConnector(Connector::Close));
    EXPECT_TRUE(b->AddConnector(Connector::Not));
    EXPECT_TRUE(b->AddConnector(Connector::Open));
    // 或者 and 并且 right after "(" are refused; a condition goes in.
    EXPECT_FALSE(b->AddConnector(Connector::Or));
    EXPECT_FALSE(b->AddConnector(Connector::And));
    EXPECT_FALSE(b->AddConnector(Connector::Close));
    EXPECT_EQ(add(*b, "页数", "等于", "10"), ConditionBuilder::Outcome::Added);
    // Two conditions side by side: the second does nothing.
    EXPECT_EQ(add(*b, "页数", "等于", "20"), ConditionBuilder::Outcome::Nothing);
    EXPECT_FALSE(b->AddConnector(Connector::Not));
    EXPECT_TRUE(b->AddConnector(Connector::Or));
    EXPECT_FALSE(b->AddConnector(Connector::And));
    EXPECT_EQ(add(*b, "页数", "等于", "20"), ConditionBuilder::Outcome::Added);
    // An open bracket: 检索 refused.
    EXPECT_FALSE(b->Query());
    EXPECT_TRUE(b->AddConnector(Connector::Close));
    EXPECT_EQ(b->rows(), (QStringList{"非", "(", "[页数] 等于 10", "或者", "[页数] 等于 20", ")", " "}));
    EXPECT_EQ(b->pieces(), (QStringList{" NOT ", "(", "D_FILE3.YS = 10", "OR", "D_FILE3.YS = 20", ")"}));
    // ")" and a connector: refused.
    EXPECT_TRUE(b->AddConnector(Connector::And));
    EXPECT_FALSE(b->Query());
    EXPECT_FALSE(b->queryPressed());
    EXPECT_TRUE(b->AddConnector(Connector::Not));
    EXPECT_EQ(add(*b, "题名", "为空"), ConditionBuilder::Outcome::Added);
    EXPECT_TRUE(b->Query());
    const QString condition = b->GetCondition();
    EXPECT_EQ(condition, "NOT ( D_FILE3.YS = 10 OR D_FILE3.YS = 20 ) AND NOT (D_FILE3.TITLE IS NULL OR D_FILE3.TITLE='') ");
    EXPECT_TRUE(CheckCondition(condition).ok);
    EXPECT_EQ(didsWhere(condition), QList<int>{});
    EXPECT_TRUE(prompter.texts().isEmpty());
}

TEST_P(Builders, DanglingConnectorsAndOpenBracketsAreRefusedSilently)
{
    // A list the place rules let through but that makes no condition.
    auto b = builder(CombinedBuilderRules());
    ASSERT_EQ(add(*b, "页数", "等于", "10"), ConditionBuilder::Outcome::Added);
    ASSERT_TRUE(b->AddConnector(Connector::Close));
    EXPECT_FALSE(b->Query());
    auto node = builder(NodeBuilderRules());
    ASSERT_EQ(add(*node, "页数", "等于", "10"), ConditionBuilder::Outcome::Added);
    ASSERT_TRUE(node->AddConnector(Connector::And));
    EXPECT_FALSE(node->Query());
    ASSERT_TRUE(node->AddConnector(Connector::Or));
    EXPECT_FALSE(node->Query());
    EXPECT_TRUE(prompter.texts().isEmpty());
    EXPECT_EQ(node->GetCondition(), "1=1");
}

TEST_P(Builders, CombinedAnswers)
{
    auto b = builder(CombinedBuilderRules(), "STATUS=0");
    ASSERT_EQ(add(*b, "题名", "包含", "a'b"), ConditionBuilder::Outcome::Added);
    // Neither 检索 nor 列所有 yet: the initial condition alone.
    EXPECT_EQ(b->GetCondition(), "STATUS=0");
    ASSERT_TRUE(b->Query());
    const QString searched = b->GetCondition();
    EXPECT_EQ(searched, "D_FILE3.TITLE LIKE '%a''b%'   AND STATUS=0");
    EXPECT_EQ(didsWhere(searched), QList<int>{1});
    b->ListAll();
    EXPECT_EQ(b->GetCondition(), "STATUS=0");
    auto plain = builder(CombinedBuilderRules());
    EXPECT_EQ(plain->GetCondition(), "1=1");
    // Nothing to search: 检索 does nothing and says nothing.
    EXPECT_FALSE(plain->Query());
    EXPECT_TRUE(prompter.texts().isEmpty());
    // Showing again keeps the list.
    b->Show();
    EXPECT_EQ(b->rows().size(), 2);
}

TEST_P(Builders, NodeBuilderRules)
{
    auto b = builder(NodeBuilderRules());
    b->ListAll();
    EXPECT_EQ(b->GetCondition(), "1=1");
    EXPECT_FALSE(b->Query());
    EXPECT_EQ(prompter.texts(), QStringList{"请选择检索条件，如要检索所有信息请选择\"列所有\"按钮!"});
    // Connectors need a row first, brackets included.
    EXPECT_FALSE(b->AddConnector(Connector::Open));
    EXPECT_FALSE(b->AddConnector(Connector::Not));
    ASSERT_EQ(add(*b, "页数", "大于", "0"), ConditionBuilder::Outcome::Added);
    ASSERT_TRUE(b->AddConnector(Connector::And));
    EXPECT_FALSE(b->Query());
    ASSERT_EQ(add(*b, "题名", "为空"), ConditionBuilder::Outcome::Added);
    ASSERT_TRUE(b->Query());
    // The 为空 piece is bracketed: after "A 并且" it keeps A.
    const QString condition = b->GetCondition();
    EXPECT_EQ(condition, "D_FILE3.YS > 0 AND (D_FILE3.TITLE IS NULL OR D_FILE3.TITLE='') ");
    EXPECT_EQ(didsWhere(condition), QList<int>{});
    EXPECT_EQ(didsWhere("D_FILE3.YS < 0 AND (D_FILE3.TITLE IS NULL OR D_FILE3.TITLE='')"), QList<int>{3});
    EXPECT_EQ(b->DisplayText(), " [页数] 大于 0 并且 [题名] 为空  ");
    // 非 after a condition: " AND  NOT".
    auto n = builder(NodeBuilderRules(), "STATUS=0");
    ASSERT_EQ(add(*n, "页数", "大于", "0"), ConditionBuilder::Outcome::Added);
    ASSERT_TRUE(n->AddConnector(Connector::Not));
    EXPECT_EQ(n->pieces().last(), " AND  NOT");
    ASSERT_EQ(add(*n, "页数", "大于", "15"), ConditionBuilder::Outcome::Added);
    // With three rows before it "非" does nothing.
    EXPECT_FALSE(n->AddConnector(Connector::Not));
    ASSERT_TRUE(n->Query());
    EXPECT_EQ(n->GetCondition(), "D_FILE3.YS > 0 AND  NOT D_FILE3.YS > 15   AND STATUS=0");
    EXPECT_EQ(didsWhere(n->GetCondition()), QList<int>{1});
    n->ListAll();
    EXPECT_EQ(n->GetCondition(), "1=1 AND STATUS=0");
    // Replacing a connector row, without a check of its place: 非 then writes " AND NOT".
    n->ClickRow(1);
    EXPECT_TRUE(n->replacing());
    ASSERT_TRUE(n->AddConnector(Connector::Or));
    EXPECT_EQ(n->rows().at(1), "或者");
    EXPECT_EQ(n->pieces().at(1), "OR");
    n->ClickRow(1);
    ASSERT_TRUE(n->AddConnector(Connector::Not));
    EXPECT_EQ(n->rows().at(1), "非");
    EXPECT_EQ(n->pieces().at(1), " AND NOT");
    EXPECT_EQ(n->rows().size(), 4);
    // Showing starts a new list.
    n->Show();
    EXPECT_EQ(n->rows(), QStringList{" "});
    EXPECT_TRUE(n->pieces().isEmpty());
}

TEST_P(Builders, ChangingAndDeletingRows)
{
    auto b = builder(CombinedBuilderRules());
    ASSERT_EQ(add(*b, "题名", "包含", "a'b"), ConditionBuilder::Outcome::Added);
    ASSERT_TRUE(b->AddConnector(Connector::Or));
    ASSERT_EQ(add(*b, "题名", "等于", ""), ConditionBuilder::Outcome::Added);
    // Clicking the first row: its column, operator and the value as typed.
    const ConditionBuilder::RowClick click = b->ClickRow(0);
    EXPECT_TRUE(click.condition);
    EXPECT_TRUE(b->modifying());
    EXPECT_EQ(click.field, 0);
    EXPECT_EQ(click.op, 6);
    EXPECT_EQ(click.value, "a'b");
    // Changing it with the value as read back keeps the piece.
    EXPECT_EQ(b->AddCondition({click.op, click.value, false, {}}), ConditionBuilder::Outcome::Changed);
    EXPECT_EQ(b->pieces().first(), "D_FILE3.TITLE LIKE '%a''b%'");
    EXPECT_FALSE(b->modifying());
    // 空 reads back as empty.
    EXPECT_EQ(b->ClickRow(2).value, "");
    b->AddCondition({1, "", false, {}});
    EXPECT_EQ(b->pieces().at(2), "D_FILE3.TITLE IS NOT   NULL");
    EXPECT_EQ(b->rows().at(2), "[题名] 不等于 空");
    // A connector row is replaced by the next connector.
    b->ClickRow(1);
    EXPECT_TRUE(b->replacing());
    ASSERT_TRUE(b->AddConnector(Connector::And));
    EXPECT_EQ(b->rows().at(1), "并且");
    EXPECT_EQ(b->pieces().at(1), "AND");
    EXPECT_EQ(b->rows().size(), 4);
    // Replacing it by "(" is refused after a condition.
    b->ClickRow(1);
    EXPECT_FALSE(b->AddConnector(Connector::Open));
    // A click on a row whose column is gone.
    run("UPDATE F_D_FILE3 SET CHNAME='标题' WHERE FIELDNAME='TITLE'");
    b->Show();
    b->ClickRow(0);
    EXPECT_TRUE(prompter.hasShown("没有找到--题名"));
    // Deleting the middle row takes its piece; deleting the placeholder blanks it.
    b->selectRow(1);
    b->DeleteRow();
    EXPECT_EQ(b->rows(), (QStringList{"[题名] 包含 '%a''b%'", "[题名] 不等于 空", " "}));
    EXPECT_EQ(b->pieces(), (QStringList{"D_FILE3.TITLE LIKE '%a''b%'", "D_FILE3.TITLE IS NOT   NULL"}));
    b->selectRow(2);
    b->DeleteRow();
    EXPECT_EQ(b->rows().size(), 3);
    EXPECT_EQ(b->pieces().size(), 2);
    // The node builder writes the bare IS NULL when a row is changed to 为空.
    auto n = builder(NodeBuilderRules());
    ASSERT_EQ(add(*n, "标题", "等于", "x"), ConditionBuilder::Outcome::Added);
    n->ClickRow(0);
    EXPECT_EQ(n->AddCondition({8, {}, false, {}}), ConditionBuilder::Outcome::Changed);
    EXPECT_EQ(n->pieces().first(), "D_FILE3.TITLE IS NULL");
}

TEST_P(Builders, SearchesAreLoggedAndTheInputMethodRead)
{
    IniFile ini;
    ini.setValue("IME", "USERIME", "中文 (简体) - 微软拼音");
    run("UPDATE S_USER SET INI=? WHERE DID=5", {ini.text().toUtf8()});
    const QDateTime before = GetServerTime(db(), clock);
    auto b = builder(CombinedBuilderRules(), {}, true);
    EXPECT_EQ(b->userIme(), "中文 (简体) - 微软拼音");
    ASSERT_EQ(add(*b, "页数", "等于", "10"), ConditionBuilder::Outcome::Added);
    ASSERT_TRUE(b->Query());
    EXPECT_EQ(count("S_LOG"), 1);
    EXPECT_EQ(text("SELECT OPERATION FROM S_LOG"), "组合查询");
    EXPECT_EQ(text("SELECT DETAIL FROM S_LOG"), "综合检索");
    EXPECT_EQ(text("SELECT SRCTENNAME FROM S_LOG"), "D_FILE3");
    EXPECT_EQ(text("SELECT LIBCODE FROM S_LOG"), "3");
    EXPECT_EQ(text("SELECT USERCODE FROM S_LOG"), "clerk");
    EXPECT_GE(AsDateTime(db().scalar("SELECT OPERTIME FROM S_LOG")), before.addSecs(-1));
    // Without logging nothing is written.
    auto quiet = builder(CombinedBuilderRules());
    add(*quiet, "页数", "等于", "10");
    ASSERT_TRUE(quiet->Query());
    EXPECT_EQ(count("S_LOG"), 1);
}

PELOR_BOTH_BACKENDS(Builders);
