// SPDX-License-Identifier: GPL-3.0-or-later
// Rule rights of one type, table and library kind: listing, saving a rule's mask, changing,
// deleting, copying and pasting, the condition check, and what the rules grant, on both kinds of
// database.
#include "datarights_fixture.h"

#include "admin/rights/MemberTree.h"
#include "admin/rights/RuleRights.h"
#include "admin/rights/RuleUserPicker.h"
#include "controls/conditions/ConditionBuilder.h"
#include "controls/conditions/ConditionRules.h"
#include "core/EFileRights.h"
#include "core/RowFilter.h"
#include "platform/Progress.h"

#include <gtest/gtest.h>

namespace pelor::test {
namespace {

// Runs RuleRights against the rows of S_GZOPER and reads them back with SQL. A condition goes from
// ConditionBuilder through CheckRuleCondition, which puts it in parentheses, into SaveRule
// together with member nodes made in memory. The kind given here ends up in BZ, "0" for after
// filing and "1" for before, and keeps the two lists apart. SaveRule skips nodes whose changed
// flag is off and clears the flag on success, so a test that saves a node again must set it first.
// The last fixture asks the row filter and HasEFileRight what the saved rules grant.
RuleRightsInput Input(const QString& kind = QStringLiteral("0"))
{
    return {QStringLiteral("D_FILE3"), QStringLiteral("3"), kind};
}

class RuleRightsTest : public DataRightsDb {
protected:
    void SetUp() override
    {
        DataRightsDb::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function. Without this
        // check the statements below would run on a database that was not set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Gives row 8 a title with a quote in it, so that the condition built by titleCondition
        // has a row to match and its quoting is put to the test.
        run("UPDATE D_FILE3 SET TITLE='a''b' WHERE DID=8");
        logIn(1);
    }
    int rows(const char* sql, const QVariantList& binds = {}) { return count(QString::fromUtf8(sql), binds); }
    // The condition the combined builder makes of 题名 包含 'a'b', as the dialog stores it.
    QString titleCondition()
    {
        ConditionBuilder b(s(), CombinedBuilderRules());
        b.SetContext(QStringLiteral("D_FILE3"), QStringLiteral(" 1=1 "), true);
        b.Show();
        // Field and operator are passed as indexes, looked up by caption. The operator index is
        // valid only for the field just chosen, since the list comes from ChooseField.
        const int field = int(b.fieldNames().indexOf(QStringLiteral("题名")));
        EXPECT_GE(field, 0);
        const FieldChoice choice = b.ChooseField(field);
        const int op = int(choice.operators.indexOf(QStringLiteral("包含")));
        // The value goes in raw as a'b; the builder doubles the quote and adds the wildcards,
        // giving '%a''b%'.
        EXPECT_EQ(b.AddCondition({op, QStringLiteral("a'b"), false, {}}), ConditionBuilder::Outcome::Added);
        b.Query();
        return b.GetCondition();
    }
    // In the flags 1 grants and 2 refuses, and they are saved as one digit each: the default here
    // becomes the mask 12222. The node starts as changed, otherwise SaveRule would pass it over.
    static MemberNode Member(const QString& id, int kind, MemberFlags flags = {1, 2, 2, 2, 2})
    {
        MemberNode n;
        n.id = id;
        n.kind = kind;
        n.flags = flags;
        n.changed = true;
        return n;
    }
    // Adds a new rule for the members (a rule not yet saved), as 添加规则 and a right set do.
    qint64 addRule(RuleRights& r, std::vector<MemberNode*> members, const QString& condition,
                   const QString& description = QStringLiteral("[题名] 包含 '%a''b%'"))
    {
        // The number -1 marks a rule not yet saved, so SaveRule gives it a new DID. For a single
        // member that number comes back here.
        qint64 last = 0;
        EXPECT_TRUE(r.SaveRule(members, {condition, description, -1}, &last)) << qPrintable(r.LastError());
        return last;
    }
};

TEST_P(RuleRightsTest, AddingARuleSavesOneRowPerMemberWithItsMask)
{
    RuleRights r(s(), Input());
    const QString built = titleCondition();
    EXPECT_TRUE(built.contains("'%a''b%'")) << qPrintable(built);
    QString condition;
    QString error;
    ASSERT_TRUE(CheckRuleCondition(s(), "D_FILE3", built, condition, &error)) << qPrintable(error);
    EXPECT_EQ(condition, "(" + built + ")");

    MemberNode u1 = Member("5", kUserMember);
    const qint64 did = addRule(r, {&u1}, condition);
    EXPECT_FALSE(u1.changed);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_GZOPER"), 1);
    EXPECT_EQ(text("SELECT QX FROM S_GZOPER WHERE DID=?", {did}), "12222");
    EXPECT_EQ(text("SELECT BZ FROM S_GZOPER WHERE DID=?", {did}), "0");
    EXPECT_EQ(text("SELECT GZ FROM S_GZOPER WHERE DID=?", {did}), condition);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_GZOPER WHERE GID=5 AND ISUSER=1 AND LIBCODE=3 AND SRCTBL='D_FILE3'"), 1);

    // Setting 电子文件下载 有 saves the chosen rule at once under its number.
    u1.flags[2] = 1;
    // The first save cleared this flag. With it off the second save would skip the node and the
    // mask would stay 12222 instead of becoming 12122.
    u1.changed = true;
    qint64 again = 0;
    ASSERT_TRUE(r.SaveRule({&u1}, {condition, "d", did}, &again));
    EXPECT_EQ(again, did);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_GZOPER"), 1);
    EXPECT_EQ(text("SELECT QX FROM S_GZOPER WHERE DID=?", {did}), "12122");

    std::vector<RuleItem> listed;
    ASSERT_TRUE(r.LoadRules(u1, listed));
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].did, did);
    EXPECT_EQ(listed[0].condition, condition);
    MemberFlags shown;
    ASSERT_TRUE(r.ShowRuleRights(did, shown));
    EXPECT_EQ(shown, (MemberFlags{1, 2, 1, 2, 2}));
    // A rule not yet saved has no mask to read, so the default flags are shown.
    ASSERT_TRUE(r.ShowRuleRights(-1, shown));
    EXPECT_EQ(shown, (MemberFlags{1, 2, 2, 2, 2}));

    // Saved after filing, the rule is not listed before filing.
    RuleRights before(s(), Input("1"));
    // The list still holds the rule loaded above, so an empty result also shows that LoadRules
    // replaces the old content.
    ASSERT_TRUE(before.LoadRules(u1, listed));
    EXPECT_TRUE(listed.empty());
}

TEST_P(RuleRightsTest, SeveralMembersGetOwnNumbersAndUnchangedOrFondsNodesNothing)
{
    RuleRights r(s(), Input());
    MemberNode u1 = Member("5", kUserMember), group = Member("3", kGroupMember);
    // A fonds can hold rules only if its id is an integer: 1 qualifies, 0'1 does not.
    MemberNode untouched = Member("7", kUserMember), fonds = Member("0'1", kFondsMember), fondsNumber = Member("1", kFondsMember);
    untouched.changed = false;
    addRule(r, {&u1, &group, &untouched, &fonds, &fondsNumber}, "( 1=1 )");
    // Of five members, three get a row: the user, the group and fonds 1. ISUSER tells them apart
    // as 1, 0 and 2. The two skipped nodes do not make SaveRule fail.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_GZOPER"), 3);
    EXPECT_EQ(rows("SELECT COUNT(DISTINCT DID) FROM S_GZOPER"), 3);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_GZOPER WHERE GID=1 AND ISUSER=2"), 1);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_GZOPER WHERE GID=7"), 0);
    // A fonds without an integer number holds no rules.
    std::vector<RuleItem> listed;
    EXPECT_FALSE(r.LoadRules(fonds, listed));
    EXPECT_FALSE(r.PasteRules(fonds, {{0, "( 1=1 )", "", "10000"}}));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_GZOPER"), 3);
}

TEST_P(RuleRightsTest, ConditionCheck)
{
    // A semicolon is refused as a statement separator but accepted inside a quoted literal, so the
    // check must follow the quotes and not just look for the character. An accepted condition is
    // stored with its blanks kept, inside parentheses.
    struct Case {
        const char* condition;
        bool accepted;
        const char* stored;
    } cases[] = {
        {" 1=1 ", true, "( 1=1 )"},
        {"D_FILE3.ATTR=1", true, "(D_FILE3.ATTR=1)"},
        {"NOSUCH=1", false, ""},
        {"TITLE='x'; DELETE FROM S_GZOPER", false, ""},
        {"TITLE='x;y'", true, "(TITLE='x;y')"},
    };
    // This row is the witness: had the DELETE in the cases run, the count at the end would be 0.
    run("INSERT INTO S_GZOPER(DID,SRCTBL,GID,LIBCODE,GZ,QX,ISUSER,BZ) VALUES(1,'D_FILE3',5,3,'(A)','12222',1,'0')");
    for (const Case& c : cases) {
        QString out;
        QString error;
        EXPECT_EQ(CheckRuleCondition(s(), "D_FILE3", QString::fromUtf8(c.condition), out, &error), c.accepted)
            << c.condition;
        if (c.accepted)
            EXPECT_EQ(out, QString::fromUtf8(c.stored));
        else
            EXPECT_FALSE(error.isEmpty()) << c.condition;
    }
    // A table outside the catalogue is refused before any statement; " 1=1 " needs no test.
    QString out;
    EXPECT_FALSE(CheckRuleCondition(s(), "D_FILE3 T", "DID=1", out));
    EXPECT_FALSE(CheckRuleCondition(s(), "D_NOSUCH", "DID=1", out));
    EXPECT_TRUE(CheckRuleCondition(s(), "D_NOSUCH", " 1=1 ", out));
    EXPECT_EQ(out, "( 1=1 )");
    // The refused second statement never ran.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_GZOPER"), 1);
}

TEST_P(RuleRightsTest, ChangingAndDeletingReachBothKindsCopyAndPaste)
{
    // Both objects work on the same table and type and differ only in the kind, which decides the
    // BZ of the rows they save.
    RuleRights after(s(), Input("0")), before(s(), Input("1"));
    MemberNode u1 = Member("5", kUserMember, {1, 2, 1, 2, 2});
    addRule(after, {&u1}, "(A)");
    u1.changed = true;
    addRule(before, {&u1}, "(A)");
    u1.changed = true;
    addRule(after, {&u1}, "(B)", "b");
    // The rule is found by the member and its old condition text, not by number. Both (A) rows,
    // one of each kind, therefore become (C), while (B) stays.
    ASSERT_TRUE(after.ChangeRule(u1, "(A)", "(C)", "c"));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_GZOPER WHERE GZ='(C)' AND GZMS='c'"), 2);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_GZOPER WHERE GZ='(A)'"), 0);

    // Copy the listed rules with the rights shown (无 copies as "0") and paste twice onto u3.
    std::vector<RuleItem> listed;
    ASSERT_TRUE(after.LoadRules(u1, listed));
    ASSERT_EQ(listed.size(), 2u);
    // The masks come from the flags passed in, not from the saved rows: 1 stays 1 and 2 becomes 0,
    // so {1,2,1,2,2} gives 10100 where the table holds 12122.
    const auto clip = RuleRights::CopyRules(kUserMember, listed, {1, 2, 1, 2, 2});
    ASSERT_EQ(clip.size(), 2u);
    EXPECT_EQ(clip[0].mask, "10100");
    const MemberNode u3 = Member("7", kUserMember);
    ASSERT_TRUE(after.PasteRules(u3, clip));
    ASSERT_TRUE(after.PasteRules(u3, clip));
    // Two rules pasted twice make four rows. Pasting adds rows even when the member already has
    // the same condition, and each row takes a number of its own.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_GZOPER WHERE GID=7 AND ISUSER=1 AND QX='10100' AND BZ='0'"), 4);
    EXPECT_EQ(rows("SELECT COUNT(DISTINCT DID) FROM S_GZOPER"), rows("SELECT COUNT(*) FROM S_GZOPER"));

    // Called on the before filing object, yet it removes (C) of both kinds, leaving this user only
    // (B). The copies pasted onto the other user have the same condition and must survive.
    ASSERT_TRUE(before.DeleteRule({&u1}, "(C)"));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_GZOPER WHERE GID=5"), 1);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_GZOPER WHERE GID=7"), 4);
}

TEST_P(RuleRightsTest, AFailedInsertKeepsTheMembersRule)
{
    RuleRights r(s(), Input());
    MemberNode u1 = Member("5", kUserMember);
    const qint64 did = addRule(r, {&u1}, "(A)");
    // Must come after the rule is added, since from here on inserts into the table fail.
    failInserts("S_GZOPER");
    u1.flags = {1, 1, 1, 1, 1};
    u1.changed = true;
    // Saving under an existing number goes through an insert too, so it fails here. The old row
    // must then still be there with mask 12222, and the node stays changed so that a later save
    // still includes it.
    EXPECT_FALSE(r.SaveRule({&u1}, {"(A)", "", did}));
    EXPECT_FALSE(r.LastError().isEmpty());
    EXPECT_TRUE(u1.changed);
    EXPECT_EQ(text("SELECT QX FROM S_GZOPER WHERE DID=?", {did}), "12222");
    EXPECT_FALSE(r.PasteRules(u1, {{1, "(B)", "", "11111"}, {1, "(C)", "", "11111"}}));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_GZOPER"), 1);
}

TEST_P(RuleRightsTest, SearchHistoryKeepsTheLast1000Numbers)
{
    defineTables({"SEARCHHISTORY"});
    for (int did : {1, 500, 1499, 1500, 2500})
        run("INSERT INTO SEARCHHISTORY(DID) VALUES(?)", {did});
    TrimSearchHistoryByNumber(s());
    // The limit counts numbers back from the highest, not rows: 2500 - 1000 = 1500, so 1500 stays
    // and 1499 goes, although the table held only five rows.
    EXPECT_EQ(dids("SELECT DID FROM SEARCHHISTORY ORDER BY DID"), (QList<int>{1500, 2500}));
}

TEST_P(RuleRightsTest, PickerGivesTheTreePathOfAUser)
{
    // A second u1 in 档案科, a user of a group without a row, and a fonds named PELOR.
    run("INSERT INTO S_USER(DID,PID,USERCODE,USERNAME) VALUES(8,7,'u1b','u1')");
    run("INSERT INTO S_USER(DID,PID,USERCODE,USERNAME) VALUES(9,99,'lost','lost')");
    addFonds(4, "004", "PELOR");
    RuleUserPicker picker;
    ASSERT_TRUE(picker.Load(s()));
    QStringList names;
    for (const PickerUser& u : picker.Users())
        names << u.name;
    // The order matters below: searches and Ids speak of users by their index in this list, where
    // the second u1 is at 3.
    EXPECT_EQ(names, (QStringList{"u1", "u2", "u3", "u1"}));  // never ROOT nor the user of no group
    EXPECT_EQ(picker.Users()[0].department, "总部档案馆>总部>办公室>档案科");

    struct Case {
        const char* text;
        RuleUserPicker::SearchBy by;
        QList<int> found;
        bool searched;
    } cases[] = {
        {"u1", RuleUserPicker::SearchBy::Name, {0, 3}, true},
        {"办公室", RuleUserPicker::SearchBy::Department, {0, 1, 3}, true},
        {"财务", RuleUserPicker::SearchBy::Name, {}, true},
        {"输入查询信息...", RuleUserPicker::SearchBy::Name, {}, false},
        {"  ", RuleUserPicker::SearchBy::Department, {}, false},
    };
    // The hint text and blanks count as no search at all, while 财务 is searched by name and finds
    // nobody. A department search looks at the whole path, so 办公室 also finds the users of 档案科
    // below it.
    for (const Case& c : cases) {
        // Starts as the opposite of what is expected, so the check passes only if Search sets it.
        bool searched = !c.searched;
        EXPECT_EQ(picker.Search(QString::fromUtf8(c.text), c.by, &searched), c.found) << c.text;
        EXPECT_EQ(searched, c.searched) << c.text;
    }
    // A user of a third-level group: fonds, three groups, himself; the second u1 gives the first.
    EXPECT_EQ(picker.Ids(0), (QStringList{"001", "1", "3", "7", "5"}));
    EXPECT_EQ(picker.Ids(3), (QStringList{"001", "1", "3", "7", "5"}));
    // Ids are unique only within their level: 7 is a group in the paths above and the user u3 at
    // the end of this one.
    EXPECT_EQ(picker.Ids(2), (QStringList{"002", "9", "7"}));

    // 用户查找 opens the rule tree down to the user; the fonds PELOR is not in it.
    MemberTree tree(s(), nullptr);
    ASSERT_TRUE(tree.LoadMembers(nullptr, "0", "0"));
    // Four fonds are in the table by now, but PELOR is left out of the roots.
    EXPECT_EQ(tree.Roots().size(), 3u);
    SilentProgress progress;
    MemberNode* u1 = LocateMemberPath(tree, picker.Ids(0), progress);
    ASSERT_NE(u1, nullptr);
    EXPECT_EQ(u1->kind, kUserMember);
    EXPECT_EQ(u1->text, "u1");
    EXPECT_EQ(u1->parent->id, "7");
    EXPECT_TRUE(progress.finished());
    // An id not found stops the walk there.
    MemberNode* stopped = LocateMemberPath(tree, {"002", "42", "9"}, progress);
    // The walk returns the last node it reached and not null, so a caller must compare the node
    // with the one it asked for.
    ASSERT_NE(stopped, nullptr);
    EXPECT_EQ(stopped->id, "002");
}

INSTANTIATE_TEST_SUITE_P(Backends, RuleRightsTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName);

// What the saved rules grant u2 (办公室) under the type's defaults "22222".
class RuleRightsTakeEffect : public RuleRightsTest {
protected:
    QList<int> visible(const char* bz)
    {
        // The rights are asked for as user 6, and the login returns to user 1 before leaving,
        // because the tests go on saving rules after each call.
        logIn(6);
        QString filter;
        EXPECT_TRUE(BuildRowFilter(s(), 6, "D_FILE3", filter, QString::fromUtf8(bz), false)) << qPrintable(db().lastError());
        // An empty filter means no restriction; 1=1 stands in for it to keep the WHERE clause
        // valid.
        const QList<int> out = dids("SELECT DID FROM D_FILE3 WHERE " + (filter.trimmed().isEmpty() ? QString("1=1") : filter)
                                    + " ORDER BY DID");
        logIn(1);
        return out;
    }
    bool download(const QString& did)
    {
        logIn(6);
        bool ok = false;
        // A false answer can mean a refusal or a failed query, and only ok tells them apart.
        const bool yes = HasEFileRight(s(), QStringLiteral("电子文件下载"), "D_FILE3", did, true, "0", &ok);
        EXPECT_TRUE(ok) << qPrintable(db().lastError());
        logIn(1);
        return yes;
    }
};

TEST_P(RuleRightsTakeEffect, GroupRuleGrantsAndUserRefusalWins)
{
    // Taken before any rule exists. The second list must be the same after the rule is saved,
    // because a rule for after filing has no effect before filing.
    const QList<int> before0 = visible("0"), before1 = visible("1");
    RuleRights r(s(), Input());
    QString condition;
    ASSERT_TRUE(CheckRuleCondition(s(), "D_FILE3", titleCondition(), condition));
    MemberNode office = Member("3", kGroupMember, {1, 2, 1, 2, 2});
    addRule(r, {&office}, condition);
    EXPECT_EQ(visible("0"), (QList<int>{5, 6, 7, 8, 9})) << "before " << before0.size();
    EXPECT_EQ(visible("1"), before1);
    // The rule grants the download on the row it covers; the type's default refuses the others.
    EXPECT_TRUE(download("8"));
    EXPECT_FALSE(download("5"));
    EXPECT_FALSE(download("6"));

    // Refuses on the same row the two flags that the office's rule grants. The user's own refusal
    // outweighs the grant of the group.
    MemberNode u2 = Member("6", kUserMember, {2, 2, 2, 2, 2});
    addRule(r, {&u2}, condition);
    EXPECT_FALSE(visible("0").contains(8));
    EXPECT_FALSE(download("8"));
    // The group's rule is still stored, so the refusal comes from how the two rules are weighed,
    // not from one replacing the other.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_GZOPER WHERE GID=3 AND ISUSER=0"), 1);
}

// Parameterized tests run only for the fixture they are instantiated for. This one needs its own
// line, and the tests of its base class do not run a second time through it.
INSTANTIATE_TEST_SUITE_P(Backends, RuleRightsTakeEffect, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName);

}  // namespace
}  // namespace pelor::test
