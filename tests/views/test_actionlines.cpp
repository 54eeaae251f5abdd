// SPDX-License-Identifier: GPL-3.0-or-later
// The texts the designer's dialogs compose, and the option library's lookups and option texts
// on SQLite and PostgreSQL.
#include "core/Query.h"
#include "views/ActionLines.h"
#include "views/DesignerLookups.h"
#include "views/OptionLibrary.h"
#include "views/ViewMessages.h"
#include "views_fixture.h"

#include <gtest/gtest.h>

using namespace pelor;
using namespace pelor::views;
using namespace pelor::test;

// Checks the action, rule and expression texts without a database, then the option library and the
// catalogue lookups against real rows. The plain tests pass choices to the composing functions and
// compare whole strings. The database tests share four P_MJ rows; they load the library by its
// Chinese name and evaluate an expression either on one row, through onRow, or on all rows,
// through TestItems. Messages collect in the shared prompter, so a test clears it before a step
// whose messages it compares.
TEST(ActionLines, EachActionChoosesItsPageAndHint)
{
    struct Case {
        const char* action;
        ActionPage page;
        const char* caption;
        const char* hint;
    };
    // SETVALUE and SUM share both page and hint. JUMP, CHECKUP and the two case actions share the
    // Jump page, where the caption tells the user what the chosen control means.
    const Case cases[] = {
        {"JUMP", ActionPage::Jump, "将输入焦点转移到：", "转移鼠标焦点到指定位置"},
        {"SETVALUE", ActionPage::SetValue, "", "设置生成当前编辑框的值的表达式"},
        {"SUM", ActionPage::SetValue, "", "设置生成当前编辑框的值的表达式"},
        {"CHECKUP", ActionPage::Jump, "进行检查的值为：", "检查输入当前编辑框的值是否合法"},
        {"UPPERCASE", ActionPage::Jump, "进行大小写转换的值为：", "将当前编辑框的值全部转大写或小写"},
        {"LOWERCASE", ActionPage::Jump, "进行大小写转换的值为：", "将当前编辑框的值全部转大写或小写"},
        {"CHANGEINTTOSTR", ActionPage::ShowIntLikeStr, "", "将当前编辑框的整数型值转化为字符型值"},
        {"COPY", ActionPage::Copy, "", "将其他字段的值的一部分设为当前编辑框的值"},
        {"ADDINTODATABASE", ActionPage::AddIntoDatabase, "", "将当前编辑框的值写入数据库其它表中"},
        {"STRRULE", ActionPage::Expression, "", "将其他多个字段的值的一部分设为当前编辑框的值"},
    };
    for (const Case& c : cases) {
        const ActionPageInfo info = ActionPageOf(QString::fromUtf8(c.action));
        EXPECT_EQ(info.page, c.page) << c.action;
        EXPECT_EQ(info.caption, QString::fromUtf8(c.caption)) << c.action;
        EXPECT_EQ(info.hint, QString::fromUtf8(c.hint)) << c.action;
    }
    // The order counts as well as the content: SUM comes last, although it uses the same page as
    // SETVALUE.
    EXPECT_EQ(ActionWords(), (QStringList{"JUMP", "SETVALUE", "CHECKUP", "UPPERCASE", "LOWERCASE",
                                          "CHANGEINTTOSTR", "COPY", "ADDINTODATABASE", "STRRULE", "SUM"}));
}

TEST(ActionLines, ALineFromNoControlEndsInTheBlankAndAnUnknownWordGivesNone)
{
    ActionChoices c;
    c.action = QStringLiteral("JUMP");
    // The blank after the word is written even when no control follows it, so the result has five
    // characters.
    EXPECT_EQ(ComposeActionLine(c), QStringLiteral("JUMP "));
    c.action = QStringLiteral("CALL");
    // A control is given so that the empty result below can only be due to the unknown word CALL.
    c.control = QStringLiteral("EDT_X");
    EXPECT_TRUE(ComposeActionLine(c).isEmpty());
}

TEST(ActionLines, BlankLinesGoHandTypedLinesStay)
{
    const QStringList memo{QStringLiteral("JUMP EDT_A"), QString(), QStringLiteral("   "),
                           QStringLiteral("  my own line  "), QStringLiteral("\t")};
    // Whether a line is blank is judged without its white space, so the empty line, the three
    // spaces and the tab all go. A line that stays keeps its own leading and trailing blanks.
    EXPECT_EQ(DropBlankLines(memo), (QStringList{QStringLiteral("JUMP EDT_A"), QStringLiteral("  my own line  ")}));
}

TEST(ActionLines, RuleItemsAndExpressionTerms)
{
    // The three arguments are marked by one, two and three @ signs. Each item brings its leading
    // blank and closing semicolon, so items can be joined as they are, which the next check does.
    EXPECT_EQ(RuleDataItem(QStringLiteral("EDT_A"), QStringLiteral("0"), QStringLiteral("0")),
              QStringLiteral(" @EDT_A @@0 @@@0;"));
    EXPECT_EQ(RuleConnectorItem(QStringLiteral("DA-")) + RuleSerialItem(QStringLiteral("4")),
              QStringLiteral(" !DA-; ~4;"));
    struct Case {
        const char* name;
        const char* term;
    };
    // Only the exact words 当前卷, 当前文件 and 当前项目 in front of a dot are translated, so 当前卷.题名 becomes
    // $%VOL%.题名. The same word without a dot, or already inside percent signs, passes through with
    // just the $ added.
    const Case fields[] = {
        {"题名", "$题名"},
        {"当前卷.题名", "$%VOL%.题名"},
        {"当前文件.档号", "$%FILE%.档号"},
        {"当前项目.项目名称", "$%PRJ%.项目名称"},
        {"%当前卷%.题名", "$%当前卷%.题名"},
        {"当前卷", "$当前卷"},
        {"某卷.题名", "$某卷.题名"},
    };
    for (const Case& c : fields)
        EXPECT_EQ(FieldTerm(QString::fromUtf8(c.name)), QString::fromUtf8(c.term)) << c.name;
    // The # is put between terms only; appending to an empty expression gives the term alone.
    QString expr = AppendTerm(QString(), LiteralTerm(QStringLiteral("档号:")));
    EXPECT_EQ(expr, QStringLiteral("\"档号:\""));
    expr = AppendTerm(expr, FieldTerm(QStringLiteral("当前卷.题名")));
    EXPECT_EQ(expr, QStringLiteral("\"档号:\"#$%VOL%.题名"));
    EXPECT_EQ(AppendTerm(QString(), LibFieldTerm(QStringLiteral("密级名称"))), QStringLiteral("$密级名称"));
}

// DID, code and insertion order run together from 1 to 4 in the P_MJ rows. The tests lean on this:
// 机密 is the third row and has code 3, and row i of the test list has the value i + 1.
class OptionLibraryDb : public ViewsDb {
protected:
    void SetUp() override
    {
        ViewsDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const char* rows[][2] = {{"1", "公开"}, {"2", "秘密"}, {"3", "机密"}, {"4", "绝密"}};
        int did = 1;
        for (const auto& r : rows)
            run("INSERT INTO P_MJ(DID,MJDM,MJMC) VALUES(?,?,?)",
                {did++, QString::fromUtf8(r[0]), QString::fromUtf8(r[1])});
    }
    // The option text of the P_MJ row of that name.
    QString onRow(OptionLibrary& lib, const QString& expr, const QString& name)
    {
        // The query stands on the chosen row while the expression is evaluated, so $ terms take
        // their values from that row. The EXPECT checks let the function still return a text when
        // the row is not found.
        Query q(db());
        EXPECT_TRUE(q.open(QStringLiteral("SELECT * FROM P_MJ WHERE MJMC=?"), {name}));
        EXPECT_FALSE(q.eof());
        return lib.EvalOptionExpr(expr, q);
    }
};

TEST_P(OptionLibraryDb, TheLibraryIsLoadedByItsChineseName)
{
    OptionLibrary lib(*ctx);
    lib.SetParamLibCHName(QStringLiteral("密级"));
    EXPECT_EQ(lib.ParamLib(), QStringLiteral("P_MJ"));
    EXPECT_EQ(lib.ParamLibCHName(), QStringLiteral("密级"));
    EXPECT_EQ(lib.FieldChNames(), (QStringList{QStringLiteral("密级代码"), QStringLiteral("密级名称")}));
    EXPECT_EQ(lib.FindFieldByChName(QStringLiteral("密级名称")), QStringLiteral("MJMC"));
    // A name the catalogue does not know is used as the column name itself.
    EXPECT_EQ(lib.FindFieldByChName(QStringLiteral("MJDM")), QStringLiteral("MJDM"));
    // The same fallback works inside an expression: $MJDM reads the column directly, and the row
    // 机密 holds 3.
    EXPECT_EQ(onRow(lib, QStringLiteral("$MJDM"), QStringLiteral("机密")), QStringLiteral("3"));

    // A plain try block is used because the reason and place of the error are compared too;
    // ADD_FAILURE covers the case that nothing is thrown.
    try {
        lib.SetParamLibCHName(QStringLiteral("保管期限"));
        ADD_FAILURE() << "a library without an S_ALL row loads";
    } catch (const ViewError& e) {
        EXPECT_EQ(e.reason(), QStringLiteral("不存在指定类型的库定义"));
        EXPECT_EQ(e.place(), QStringLiteral("INPUTOPTIONEXPR.SETOPTIONEXPR"));
    }
    // A table whose field catalogue cannot be read clears both names.
    lib.SetParamLib(QStringLiteral("P_NONE"));
    EXPECT_TRUE(lib.ParamLib().isEmpty());
    EXPECT_TRUE(lib.ParamLibCHName().isEmpty());
    // An optional without a value, not an empty list, stands for a catalogue that could not be
    // read.
    EXPECT_FALSE(lib.Aliases().has_value());
    // Neither the raised error nor the unreadable catalogue put a message before the user.
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_P(OptionLibraryDb, OptionTextsOfOneRow)
{
    OptionLibrary lib(*ctx);
    lib.SetParamLibCHName(QStringLiteral("密级"));
    struct Case {
        const char* expr;
        const char* text;
        const char* message;  // empty: none
    };
    // All cases run on the row 秘密, whose code is 2. One trailing # is accepted silently, while a
    // doubled ## is reported and still joins both sides to 秘密x. A bare word such as abc gives an
    // empty text and no message. Blanks around terms and # are ignored, but the quoted text is
    // kept.
    const Case cases[] = {
        {"\"档案\"#$密级名称", "档案秘密", ""},
        {"$密级名称#", "秘密", ""},
        {"$密级名称##\"x\"", "秘密x", "表达式定义有误"},
        {"\"abc", "", "表达式定义有误-引号不匹配"},
        {"abc", "", ""},
        {"$", "", "表达式定义有误-无效的数据库域名"},
        {"$保管期限", "", "表达式定义有误-无效的数据库域名(保管期限)"},
        {"  \"档案\"  #  $密级代码  ", "档案2", ""},
    };
    for (const Case& c : cases) {
        // Cleared for each case, or a message from the case before would be counted again.
        prompter.clear();
        EXPECT_EQ(onRow(lib, QString::fromUtf8(c.expr), QStringLiteral("秘密")), QString::fromUtf8(c.text)) << c.expr;
        if (*c.message) {
            EXPECT_EQ(prompter.texts(), QStringList{QString::fromUtf8(c.message)}) << c.expr;
            // value(0) gives a default entry when the list is empty, so an absent message fails
            // the comparison instead of reading past the end.
            EXPECT_EQ(prompter.shown().value(0).caption, QStringLiteral("错误"));
        } else {
            EXPECT_TRUE(prompter.shown().isEmpty()) << c.expr;
        }
    }
}

TEST_P(OptionLibraryDb, TheTestListHoldsEveryRowWithItsValue)
{
    OptionLibrary lib(*ctx);
    lib.SetParamLibCHName(QStringLiteral("密级"));
    QList<OptionItem> items = lib.TestItems(QStringLiteral("$密级名称"), QStringLiteral("密级代码"));
    // ASSERT, because the loop below indexes four items and a shorter list would be read past its
    // end.
    ASSERT_EQ(items.size(), 4);
    const char* names[] = {"公开", "秘密", "机密", "绝密"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(items[i].Text, QString::fromUtf8(names[i]));
        EXPECT_EQ(items[i].Value, QString::number(i + 1));
    }
    // Without a value field the text is the value.
    items = lib.TestItems(QStringLiteral("\"档案\"#$密级名称"), QString());
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[1].Text, QStringLiteral("档案秘密"));
    EXPECT_EQ(items[1].Value, QStringLiteral("档案秘密"));
    // A value field the rows lack is reported once and ends the list.
    prompter.clear();
    EXPECT_TRUE(lib.TestItems(QStringLiteral("$密级名称"), QStringLiteral("保管期限")).isEmpty());
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("您指定的字段名称(保管期限)不正确!")});
}

TEST_P(OptionLibraryDb, CatalogueLookupsTakeBoundNamesAndFailSilently)
{
    EXPECT_EQ(FindLibTable(*ctx, QStringLiteral("密级")), std::optional<QString>(QStringLiteral("P_MJ")));
    // The name is bound as a value, so the quote is ordinary text and matches no row. The result
    // is an optional holding an empty string: the lookup ran and found nothing.
    EXPECT_EQ(FindLibTable(*ctx, QStringLiteral("密级' OR '1'='1")), std::optional<QString>(QString()));
    EXPECT_EQ(CatalogueFieldName(*ctx, QStringLiteral("P_MJ"), QStringLiteral("密级名称")), QStringLiteral("MJMC"));
    EXPECT_TRUE(CatalogueFieldName(*ctx, QStringLiteral("P_MJ"), QStringLiteral("无此域")).isEmpty());
    EXPECT_TRUE(CatalogueFieldName(*ctx, QStringLiteral("P_NONE"), QStringLiteral("密级名称")).isEmpty());
    // Text that is no plain table name ends like an unknown table, with an empty result and, as
    // the last check shows, no message.
    EXPECT_TRUE(CatalogueFieldName(*ctx, QStringLiteral("P_MJ; DROP"), QStringLiteral("密级名称")).isEmpty());
    EXPECT_EQ(UserFieldChNames(*ctx, QStringLiteral("D_FILE1")),
              (QStringList{QStringLiteral("题名"), QStringLiteral("日期"), QStringLiteral("备注"), QStringLiteral("密级")}));
    EXPECT_TRUE(UserFieldChNames(*ctx, QStringLiteral("P_NONE")).isEmpty());
    EXPECT_TRUE(prompter.shown().isEmpty());
}

// The TEST_P bodies above run only through this instantiation, once for each backend; a new TEST_P
// in the suite is picked up without further work.
PELOR_BOTH_BACKENDS(OptionLibraryDb);
