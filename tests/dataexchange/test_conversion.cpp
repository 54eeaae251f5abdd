// SPDX-License-Identifier: GPL-3.0-or-later
// The conversion wizard's logic: the target tree and fonds by the user's rights, the parent
// level, the checks between pages, and the field mapping with its memory.
#include "conversion_fixture.h"
#include "core/Query.h"
#include "dataexchange/conversion/ConversionSteps.h"
#include "dataexchange/conversion/ConversionTargets.h"
#include "dataexchange/conversion/FieldMapping.h"

#include <thread>

namespace pelor::test {

namespace {

// Checks the logic of the conversion wizard without its window, in the order a user meets it: the
// target tree and fonds open to a user, the parent table of a target, the buttons and checks of
// each step, and the field mapping. Tests that read the database build a Session from the fixture
// and run on both backends; the step and range rules are plain functions and run once. A mapping
// needs its target and its source fields set before anything is mapped or restored. The remembered
// pairs live in S_SHJZHHDY, which the last tests fill, rewrite and write to from two threads.
QStringList Texts(const QList<TargetNode>& nodes)
{
    QStringList out;
    for (const auto& n : nodes)
        out << n.text;
    return out;
}

// Joins code and name the way the choice list shows them, as in 12--十二, so one comparison covers
// codes, names and order. The order expected is that of text: 12, 123, 9.
QStringList Fonds(const QList<tUserRecord>& list)
{
    QStringList out;
    for (const auto& f : list)
        out << FondsChoiceText(f);
    return out;
}

using Conversion = ConversionTest;

TEST_P(Conversion, TargetTreeShowsLibrariesAndTheLevelsOfTheUsersTypes)
{
    Session s = session();
    const TargetNode root = FillTargetTree(s, user("root", "1", "12"));
    EXPECT_EQ(root.text, QStringLiteral("PELOR"));
    // A node without info only groups others; the nodes that stand for a table carry one.
    EXPECT_FALSE(root.info);
    ASSERT_EQ(Texts(root.children), (QStringList{"文件库", "档案库"}));
    const TargetNode& libs = root.children[0];
    ASSERT_EQ(libs.children.size(), 1);
    EXPECT_EQ(libs.children[0].text, QStringLiteral("收文"));
    // Has to stop the test here, because the next lines read through info.
    ASSERT_TRUE(libs.children[0].info);
    EXPECT_EQ(libs.children[0].info->DID, 7);
    EXPECT_EQ(libs.children[0].info->TableName, QStringLiteral("W_QT7"));

    const TargetNode& types = root.children[1];
    EXPECT_EQ(Texts(types.children), (QStringList{"文书", "照片", "科技"}));
    const TargetNode& ws = types.children[0];
    EXPECT_FALSE(ws.info);
    EXPECT_EQ(Texts(ws.children), (QStringList{"文书-项目库", "文书-案卷库", "文书-文件库"}));
    QStringList tables;
    for (const auto& n : ws.children) {
        ASSERT_TRUE(n.info);
        // The three levels share DID 1, so the table name is what tells them apart.
        EXPECT_EQ(n.info->DID, 1);
        tables << n.info->TableName;
    }
    EXPECT_EQ(tables, (QStringList{"D_PRJ3", "D_VOL3", "D_FILE3"}));
    // Name holds the level alone, while the node's text puts the type before it: 文书-案卷库.
    EXPECT_EQ(ws.children[1].info->Name, QStringLiteral("案卷库"));
    EXPECT_EQ(Texts(types.children[1].children), (QStringList{"照片-文件库"}));

    // LI's role names type 4 (and the -99 module code, which is no type); WANG's names type 6.
    EXPECT_EQ(Texts(FillTargetTree(s, user("LI", "5", "12")).children[1].children), (QStringList{"照片"}));
    EXPECT_EQ(Texts(FillTargetTree(s, user("WANG", "6", "12")).children[1].children), (QStringList{"科技"}));
    // The branch for the types is still there without any rights, only empty, so children[1] can
    // be read for every user here.
    EXPECT_TRUE(FillTargetTree(s, user("NOBODY", "77", "12")).children[1].children.isEmpty());
}

TEST_P(Conversion, FondsFollowTheScopeOrTheUsersOwnFonds)
{
    Session s = session();
    // ROOT sees every fonds; LI's scope ",123,9," frames each code, so 12 is not in it.
    EXPECT_EQ(Fonds(FillFondsChoices(s, user("Root", "1", "12"))), (QStringList{"12--十二", "123--一二三", "9--九"}));
    EXPECT_EQ(Fonds(FillFondsChoices(s, user("LI", "5", "12"))), (QStringList{"123--一二三", "9--九"}));
    // WANG has no scope row: his own fonds alone.
    EXPECT_EQ(Fonds(FillFondsChoices(s, user("WANG", "6", "9"))), (QStringList{"9--九"}));
    // With neither a scope nor a fonds of his own the user gets an empty list, not the full one.
    EXPECT_TRUE(FillFondsChoices(s, user("WANG", "6", "")).isEmpty());
}

TEST_P(Conversion, ParentLevelOfATarget)
{
    Session s = session();
    // The number at the end of the name selects the type. In type 3 a file links to its volume and
    // the volume to its project; in type 6 the file links straight to the project. A name without
    // a parent, or one like D_FILEx whose end is no number, gives an empty text.
    const struct {
        const char* table;
        const char* parent;
    } cases[] = {
        {"D_FILE3", "D_VOL3"},  // projects and volumes: a file links to its volume
        {"D_VOL3", "D_PRJ3"},   {"D_PRJ3", ""}, {"D_FILE4", ""}, {"D_VOL4", ""},
        {"D_FILE6", "D_PRJ6"},  {"D_FILE99", ""}, {"W_QT7", ""}, {"D_FILEx", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParentTableOf(s, QString::fromLatin1(c.table)), QString::fromLatin1(c.parent)) << c.table;
}

TEST(ConversionRange, HiddenForDocumentTables)
{
    EXPECT_FALSE(ShowsDataRange(QStringLiteral("W_QT7")));
    // Lower case on purpose: the prefix is compared without regard to case.
    EXPECT_FALSE(ShowsDataRange(QStringLiteral("w_sw1")));
    EXPECT_FALSE(ShowsDataRange(QStringLiteral("W_FW2")));
    EXPECT_TRUE(ShowsDataRange(QStringLiteral("D_FILE3")));
}

TEST(ConversionSteps, PagesAndButtonsByStep)
{
    const StepView one = ViewOfStep(ConversionStep::SourceAndTarget);
    EXPECT_EQ(one.page, 1);
    EXPECT_FALSE(one.previousVisible);
    EXPECT_TRUE(one.nextEnabled);
    EXPECT_FALSE(one.importEnabled);
    const StepView two = ViewOfStep(ConversionStep::Mapping);
    EXPECT_TRUE(two.previousVisible && two.previousEnabled && two.nextEnabled && !two.importEnabled);
    const StepView three = ViewOfStep(ConversionStep::Conversion);
    // The last step is the only one of these three that enables the import, and it has no next
    // step.
    EXPECT_TRUE(three.previousEnabled && three.importEnabled);
    EXPECT_FALSE(three.nextEnabled);
    EXPECT_FALSE(ViewOfStep(ConversionStep::SourceKind).previousEnabled);
    EXPECT_EQ(PreviousStep(ConversionStep::Mapping), ConversionStep::SourceAndTarget);
    // Going back from the first step stays there, so a caller needs no check of its own.
    EXPECT_EQ(PreviousStep(ConversionStep::SourceKind), ConversionStep::SourceKind);
}

TEST(ConversionSteps, SourceAndTargetChecksInOrder)
{
    const TNodeInfo file{1, QStringLiteral("文件库"), QStringLiteral("D_FILE3")};
    tUserRecord full;
    full.USERCODE = QStringLiteral("LI");
    full.DeptCode = QStringLiteral("1_2");
    tUserRecord noDept = full;
    // Blanks alone must count as no department.
    noDept.DeptCode = QStringLiteral("  ");
    const StepOneInput good{true, true, &file, UpdateMode::OtherUser, {full}, QStringLiteral("12"), QStringLiteral("LI")};
    // Each case changes a copy of the one good input, so a message can be traced to that change
    // and no case affects another.
    const auto with = [&](auto change) {
        StepOneInput in = good;
        change(in);
        return in;
    };
    // The order of the checks shows in cases with two faults: "no source" lacks the node as well
    // and is told about the source, and "group node" lacks the mode as well and is told about the
    // node.
    const struct {
        const char* name;
        StepOneInput in;
        const char* message;  // empty: it goes on
        bool box;
    } cases[] = {
        {"no source", with([](StepOneInput& i) { i.sourceTableChosen = false; i.targetNodeChosen = false; }),
         "请先选择源表!", false},
        {"no node", with([](StepOneInput& i) { i.targetNodeChosen = false; i.target = nullptr; }), "请先选择目标库!", false},
        {"group node", with([](StepOneInput& i) { i.target = nullptr; i.mode = UpdateMode::None; }),
         "选择的目标库不是实际数据库表，请重新选择!", false},
        {"no mode", with([](StepOneInput& i) { i.mode = UpdateMode::None; }), "请先选择更新方式，再进行下一步操作。", true},
        {"empty list", with([](StepOneInput& i) { i.users.clear(); }), "您未设置用户信息或者用户信息不完整，请重新设置。", true},
        {"no department", with([&](StepOneInput& i) { i.users = {noDept}; }), "被用于更新的用户信息不完整，请进行确认。", true},
        {"no fonds stamped", with([](StepOneInput& i) { i.fondsCode.clear(); i.mode = UpdateMode::CurrentUser; }),
         "被用于更新的用户信息不完整，请进行确认。", true},
        {"unchanged without fonds", with([](StepOneInput& i) { i.mode = UpdateMode::Unchanged; i.fondsCode = " "; }),
         "您的用户信息不完整，请进行确认。", true},
        {"unchanged without user", with([](StepOneInput& i) { i.mode = UpdateMode::Unchanged; i.loginUserCode.clear(); }),
         "您的用户信息不完整，请进行确认。", true},
        {"stamped", good, "", false},
        {"unchanged", with([](StepOneInput& i) { i.mode = UpdateMode::Unchanged; i.users.clear(); }), "", false},
    };
    for (const auto& c : cases) {
        const StepOneResult r = CheckSourceAndTarget(c.in);
        EXPECT_EQ(r.message, QString::fromUtf8(c.message)) << c.name;
        // ok and message must agree both ways: a refusal has a text, and a pass has none.
        EXPECT_EQ(r.ok, r.message.isEmpty()) << c.name;
        EXPECT_EQ(r.messageBox, c.box) << c.name;
    }
    // With another user's mode the result carries the stamp: bmid is that user's department 1_2
    // and qzh the chosen fonds 12.
    const StepOneResult stamped = CheckSourceAndTarget(good);
    EXPECT_TRUE(stamped.stamp);
    EXPECT_EQ(stamped.creator, QStringLiteral("LI"));
    EXPECT_EQ(stamped.bmid, QStringLiteral("1_2"));
    EXPECT_EQ(stamped.qzh, QStringLiteral("12"));
    // Index 10 is the row named "unchanged", so a case added before it moves this number.
    EXPECT_FALSE(CheckSourceAndTarget(cases[10].in).stamp);
}

TEST_P(Conversion, MappingListsAndGestures)
{
    Session s = session();
    FieldMapping m;
    m.setTarget(s, QStringLiteral("D_FILE3"), ParentTableOf(s, QStringLiteral("D_FILE3")));
    // The positions matter below: mapSource takes the index of a source field first (0 title, 1
    // year, 2 vol), then the target row.
    m.setSourceFields({"title", "year", "vol"});
    ASSERT_EQ(m.targetRows().size(), 4);  // DID (FCATTR 30) is no user field
    EXPECT_EQ(m.targetRows()[1].fieldName, QStringLiteral("ND"));
    EXPECT_EQ(m.targetRows()[1].chName, QStringLiteral("年度"));
    ASSERT_TRUE(m.hasParent());
    ASSERT_EQ(m.parentRows().size(), 2);
    EXPECT_EQ(m.parentRows()[0].fieldName, QStringLiteral("AJH"));

    m.mapSource(1, 1);
    m.mapSource(0, 0);
    m.dropOnTarget(2, QStringLiteral(" vol "));
    // Takes back the field dropped just before, so row 2 is missing from the pairs.
    m.unmapTarget(2);
    m.mapSource(7, 3);  // no such source field: nothing
    m.setDefaultValue(3, QStringLiteral(" 无 "));
    m.dropOnParent(0, QStringLiteral("vol"));
    m.dropOnParent(1, QStringLiteral("x"));
    m.clearParent(1);
    // The pairs follow the target rows and not the order of mapping: year was mapped first but
    // comes second. They name the target by its Chinese name, while parentLinks uses the field
    // name AJH.
    EXPECT_EQ(m.pairs(), (MappingPairs{{"title", "题名"}, {"year", "年度"}}));
    EXPECT_EQ(m.targetRows()[3].defaultValue, QStringLiteral("无"));  // shown, never imported
    EXPECT_EQ(m.parentLinks(), (MappingPairs{{"vol", "AJH"}}));

    // A new source table clears what was mapped.
    m.setSourceFields({"a"});
    EXPECT_TRUE(m.pairs().isEmpty());
    m.setTarget(s, QStringLiteral("D_VOL3"), QString());
    // A target set with an empty parent name must also drop the parent rows of the one before.
    EXPECT_FALSE(m.hasParent());
    EXPECT_TRUE(m.parentRows().isEmpty());
}

TEST_P(Conversion, RestoringTheRememberedMapping)
{
    Session s = session();
    run(QStringLiteral("INSERT INTO S_SHJZHHDY VALUES ('title', '题名'), ('备注', '不在目标'), "
                       "('year', '年度'), ('year', '备注'), ('ghost', '不在目标')"));
    FieldMapping m;
    m.setTarget(s, QStringLiteral("D_FILE3"), QString());
    // ghost is remembered onto a name the target lacks and no row is named ghost; new is not
    // remembered at all. Both stay unmapped.
    m.setSourceFields({"title", "备注", "year", "ghost", "new"});
    m.restore(s);
    QStringList captions;
    for (const auto& r : m.targetRows())
        captions << r.caption;
    // title: the first row named 题名 (not the second); 备注 remembered onto a name the target
    // lacks: the row named 备注; year remembered twice: unmapped.
    EXPECT_EQ(captions, (QStringList{"title", "", "备注", ""}));
}

TEST_P(Conversion, RememberingKeepsOneRowPerName)
{
    Session s = session();
    run(QStringLiteral("INSERT INTO S_SHJZHHDY VALUES ('it''s', '旧'), ('it''s', '更旧'), ('kept', '留')"));
    // The name it's has two old rows, and its quote would break a statement built by pasting. Both
    // rows give way to one.
    EXPECT_TRUE(RememberMapping(s, {{"it's", "题名"}, {"year", "年度"}}));
    // The three are it's, year and kept; a name that is not in the new pairs keeps its row.
    EXPECT_EQ(count(QStringLiteral("S_SHJZHHDY")), 3);
    Query q(db());
    ASSERT_TRUE(q.open(QStringLiteral("SELECT DESTNAME FROM S_SHJZHHDY WHERE SRCNAME=?"), {QStringLiteral("it's")}));
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.text(QStringLiteral("DESTNAME")), QStringLiteral("题名"));
    q.close();
    // The rewrite must not leave its transaction open on the shared connection.
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(Conversion, TwoClientsRememberingLeaveOneRowPerName)
{
    const QString conn = testDb->connString();
    const QString dir = testDb->programDir();
    const auto client = [&](const QString& dest, bool* ok) {
        // Each thread opens its own connection, as Qt allows a database connection to be used only
        // in the thread that made it.
        TDM_Conn own;
        // On a failed connection ok stays false, and the main thread reports it after the join.
        if (!own.Connect(conn, dir))
            return;
        ScriptedPrompter p;
        FakeClock c;
        ProgramEnd e;
        Session s{own, p, c, e, dir};
        MappingPairs pairs;
        // Both clients write the same names f0 to f199 with different targets, so every name is
        // contested.
        for (int i = 0; i < 200; ++i)
            pairs.append({QStringLiteral("f%1").arg(i), dest});
        *ok = RememberMapping(s, pairs);
    };
    bool ok1 = false;
    bool ok2 = false;
    std::thread a(client, QStringLiteral("甲"), &ok1);
    std::thread b(client, QStringLiteral("乙"), &ok2);
    // Both joins must come before the flags are read, and a std::thread destroyed unjoined ends
    // the program.
    a.join();
    b.join();
    EXPECT_TRUE(ok1);
    EXPECT_TRUE(ok2);
    EXPECT_EQ(count(QStringLiteral("S_SHJZHHDY")), 200);
    // The total of 200 could also come from one name twice and another missing, so duplicates are
    // looked for by name. Which client's value remains is left open.
    Query q(db());
    ASSERT_TRUE(q.open(QStringLiteral("SELECT SRCNAME FROM S_SHJZHHDY GROUP BY SRCNAME HAVING COUNT(*)>1")));
    EXPECT_TRUE(q.eof());
}

PELOR_BOTH_BACKENDS(Conversion);

}  // namespace

}  // namespace pelor::test
