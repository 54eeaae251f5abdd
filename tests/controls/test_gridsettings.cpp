// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid_fixture.h"

#include "controls/grid/UserSettingsStore.h"

using namespace pelor;
using namespace pelor::test;

namespace {

// Stores personal grid settings as INI text in S_USER and checks which columns, order and rule
// lists a grid derives from them. A test inserts rows through userRow, partly with text from
// shows, builds the grid's select and compares the grid's public lists. The rows must be in place
// before BuildSelect, because that call does the reading. A section name is made of a user code,
// ModeType, the table and rovVolType, so D_VOL1 for A with both numbers 0 reads [A_0_D_VOL1_0].
class GridSettings : public GridDb {
protected:
    void userRow(int did, const QString& code, const QString& ini)
    {
        run(QStringLiteral("INSERT INTO S_USER(DID,PID,USERCODE,USERNAME,INI) VALUES(?,0,?,?,?)"),
            {did, code, code, ini.toUtf8()});
    }
    // Settings text marking 题名 shown in the section of owner.
    static QString shows(const QString& owner, const char* name)
    {
        return QStringLiteral("[%1_0_D_VOL1_0]\n%2=1\n").arg(owner, QString::fromUtf8(name));
    }
};

}  // namespace

TEST_P(GridSettings, TheOwnersTextIsReadUnderTheSectionsOfTheRightUser)
{
    struct Case {
        const char* name;
        const char* perUser;   // 个人个性设置
        bool userHasRow;
        bool rootFirst;        // the order the rows are inserted in
        const char* want;      // the column the read text shows
    } cases[] = {
        {"own row wins", "有效", true, false, "题名"},
        {"own row wins whatever the order", "有效", true, true, "题名"},
        {"root's text under the user's sections", "有效", false, false, "档号"},
        {"off: root's text", "无效", true, false, "备注"},
        {"absent: root's text", nullptr, true, false, "备注"},
    };
    for (const auto& c : cases) {
        run(QStringLiteral("DELETE FROM S_USER"));
        if (c.perUser)
            setting(QStringLiteral("个性设置"), QStringLiteral("个人个性设置"), QString::fromUtf8(c.perUser));
        // ROOT's text holds two sections, so the one visible column tells both whose row was read
        // and which section: 题名 comes from A's own row, 档号 from A's section in ROOT's row, 备注 from
        // ROOT's own section.
        const QString rootText = shows(QStringLiteral("A"), "档号") + shows(QStringLiteral("ROOT"), "备注");
        // DID 1 puts ROOT ahead of A's row 2 and DID 3 behind it, so a lookup that just took the
        // first row would fail one of the cases.
        if (c.rootFirst)
            userRow(1, QStringLiteral("ROOT"), rootText);
        if (c.userHasRow)
            userRow(2, QStringLiteral("A"), shows(QStringLiteral("A"), "题名"));
        if (!c.rootFirst)
            userRow(3, QStringLiteral("ROOT"), rootText);
        auto g = grid(QStringLiteral("D_VOL1"), QStringLiteral("A"));
        g->BuildSelect();
        EXPECT_EQ(g->VisibleList, QStringList({QString::fromUtf8(c.want)})) << c.name;
        EXPECT_EQ(g->OrderList.size(), g->FieldList.size()) << c.name;
    }
}

TEST_P(GridSettings, TheRuleListsFollowTheStoredSettings)
{
    // The 2 and the 5 must equal ModeType and rovVolType set on the grid below, or the section is
    // not found.
    const QString k = QStringLiteral("ROOT_2_D_FILE1_5");
    userRow(1, QStringLiteral("ROOT"),
            QStringLiteral("[%1]\n题名=1\n档号=1\n创建者=1\nCREATOR=1\n"
                           "[%1_字段顺序]\n题名=0\n档号=1\n备注=99\n创建者=2\n"
                           "[%1_字段宽度]\n题名=120\nCREATOR=50\n"
                           "[%1_字段重复]\n题名=1\n"
                           "[%1_字段自增]\n题名=1\n页数=1\n"
                           "[%1_跟随案卷]\n档号=1\n")
                .arg(k));
    const QString rule = QStringLiteral("INSERT INTO S_DAWJKZDDY(DID,SRCTBL,DSTTBL,SFIELD,DFIELD,DYGZ) "
                                        "VALUES(?,'D_FILE1','D_VOL1',?,?,?)");
    run(rule, {1, QStringLiteral("YS"), QStringLiteral("ZYS"), QStringLiteral("求和")});
    run(rule, {2, QStringLiteral("TITLE"), QStringLiteral("BZ"), QStringLiteral("罗列")});
    auto g = grid(QStringLiteral("D_FILE1"));
    g->ModeType = 2;
    g->rovVolType = 5;
    g->DAlxdm = 1;
    g->BuildSelect();
    EXPECT_EQ(g->VisibleList, QStringList({"创建者", "档号", "题名"}));
    EXPECT_EQ(g->OrderList.mid(0, 3), QStringList({"题名", "档号", "创建者"}));
    EXPECT_EQ(g->WidthNames, QStringList({"题名"}));
    EXPECT_EQ(g->WidthList, QStringList({"120"}));
    // 题名 is stored under both 字段重复 and 字段自增 and keeps just 重复, so 自增 is left for 页数. The 求和 rule
    // then adds two entries: the source field by its title with 案卷求和, and the target ZYS by its
    // column name with 参数.
    EXPECT_EQ(g->RepeatField, QStringList({"题名", "页数", "页数", "ZYS"}));
    EXPECT_EQ(g->RepeatFieldOp, QStringList({"重复", "自增", "案卷求和", "参数"}));
    EXPECT_EQ(g->RangeField, QStringList({"题名", "BZ"}));
    EXPECT_EQ(g->RangeFieldOp, QStringList({"罗列", "数据罗列"}));
    EXPECT_EQ(g->RepeatSlots.size(), g->RepeatField.size());
    EXPECT_EQ(g->FollowList, QStringList({"所属部门", "档号"}));
    // The user's order leads the visible list; the stored position beyond the slots is skipped.
    EXPECT_TRUE(g->SelectText.contains(QStringLiteral("DID AS \"DID\",TITLE AS \"题名\",KEYWORD AS \"档号\","
                                                      "CREATOR AS \"CREATOR\",CREATETIME")))
        << qPrintable(g->SelectText);

    // With Isda off the rows of S_DAWJKZDDY add nothing, while the stored 重复 and 自增 entries stay.
    // BuildSelect fills the lists afresh, otherwise the earlier pairs would still be here.
    g->Isda = false;
    g->BuildSelect();
    EXPECT_TRUE(g->RangeField.isEmpty());
    EXPECT_EQ(g->RepeatField, QStringList({"题名", "页数"}));

    // Without stored settings only the department follows.
    run(QStringLiteral("DELETE FROM S_USER"));
    g->BuildSelect();
    EXPECT_EQ(g->FollowList, QStringList({"所属部门"}));
    EXPECT_TRUE(g->VisibleList.isEmpty());
}

TEST_P(GridSettings, TheTextIsHeldInMemoryAndWrittenBackToTheRow)
{
    userRow(1, QStringLiteral("ROOT"), shows(QStringLiteral("ROOT"), "题名"));
    UserSettingsStore store;
    // A has no row, so the store falls back to ROOT's and names ROOT as the owner.
    ASSERT_TRUE(store.Load(db(), QStringLiteral("A"), false));
    EXPECT_TRUE(store.found());
    EXPECT_EQ(store.owner(), QStringLiteral("ROOT"));
    store.ini().setValue(QStringLiteral("ROOT_0_D_VOL1_0"), QStringLiteral("档号"), QStringLiteral("1"));
    ASSERT_TRUE(store.Save(db()));
    // This grid has no link to store, so both names must come from the saved row, and the 题名 key
    // that was there before has survived.
    auto g = grid(QStringLiteral("D_VOL1"), QStringLiteral("A"));
    g->BuildSelect();
    EXPECT_EQ(g->VisibleList, QStringList({"档号", "题名"}));
}

TEST_P(GridSettings, AMissingUserOrTableIsToldAndTouchesNoList)
{
    auto g = grid(QStringLiteral("D_VOL1"), QString());
    // The entry put in beforehand shows that a refused load neither clears nor fills the list.
    g->VisibleList = QStringList({"kept"});
    g->LoadPersonalSettings();
    EXPECT_EQ(prompter.texts(), QStringList({"没有选择用户名"}));
    EXPECT_EQ(g->VisibleList, QStringList({"kept"}));
    EXPECT_EQ(prompter.shown().first().caption, QStringLiteral("错误"));
}

PELOR_BOTH_BACKENDS(GridSettings);

TEST_P(GridSettings, AnUntrimmedChineseNameIsPlacedOnceByTheUsersOrder)
{
    // The catalogue title has blanks around it while the settings say 备注. The two must be matched
    // trimmed, or BZ would miss its stored position 0.
    makeTable(QStringLiteral("T_NAMES"), {column("DID", "ID", 3, 0, 21), column("TITLE", "题名", 1, 64),
                                          column("BZ", " 备注 ", 1, 64)});
    userRow(1, QStringLiteral("ROOT"),
            QStringLiteral("[ROOT_0_T_NAMES_0]\n备注=1\n题名=1\n[ROOT_0_T_NAMES_0_字段顺序]\n备注=0\n题名=1\n"));
    auto g = grid(QStringLiteral("T_NAMES"));
    g->BuildSelect();
    // DID has no stored position and still leads. BZ follows under the trimmed alias because 备注 is
    // at 0 and 题名 at 1.
    EXPECT_EQ(g->SelectText, QStringLiteral("SELECT  DID AS \"DID\",BZ AS \"备注\",TITLE AS \"题名\" FROM T_NAMES WHERE 1=1 "));
    ASSERT_TRUE(g->LoadData());
    QStringList shown;
    for (const auto& c : g->Columns) {
        if (c.visible)
            shown << c.name;
    }
    EXPECT_EQ(shown, QStringList({"备注", "题名"}));
}
