// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue_fixture.h"
#include "controls/catalogue/CatalogueCommands.h"
#include "controls/catalogue/NodeForm.h"

#include <QProcess>

using namespace pelor;
using namespace pelor::test;

namespace {

// Checks the commands on the catalogue tree (kind codes, move, delete, count, rename) and the
// logic of the node form. The pure functions run on records built by this helper; the rest run on
// a seeded S_MLS tree, once per backend. The form tests build on the same tree: Show takes a
// context, SureBtnClick takes an entry, and the result is read back from the table and from the
// recorded prompts. The expected DIDs follow from the seeded tree, whose largest is 13, so another
// seeded node shifts them.
TreeRec node(int kind, int libCode, const QString& qzh)
{
    TreeRec r;
    r.DID = 9;
    r.JDSX = kind;
    r.LIBCODE = libCode;
    r.QZH = qzh;
    return r;
}

}  // namespace

TEST(CatalogueKinds, ChildKindCodeBySelectedNode)
{
    // Type 3 has tables; type 4 has none.
    auto lookup = [](int code) { return code == 3 ? QStringLiteral("D_PRJ3") : QString(); };
    struct Case {
        const char* what;
        std::optional<TreeRec> selected;
        QString kindCode;
        QString table;
    };
    // The code depends on the type and the fonds together. An archive node and a classification
    // node of type 3 without fonds both give "1221", yet only the classification node keeps its
    // table name. Type -1 stands for no type and is never looked up to a table here.
    const Case cases[] = {
        {"none", std::nullopt, "1121", ""},
        {"fonds without type", node(kJdsxFonds, -1, "001"), "1122", ""},
        {"fonds with type", node(kJdsxFonds, 3, "001"), "1212", "D_PRJ3"},
        {"data with tables", node(kJdsxData, 3, "001"), "1212", "D_PRJ3"},
        {"data without tables", node(kJdsxData, 4, "001"), "1222", ""},
        {"archive in a fonds", node(kJdsxArchive, 3, "001"), "1212", "D_PRJ3"},
        {"archive without fonds", node(kJdsxArchive, 3, ""), "1221", ""},
        {"class without type in a fonds", node(kJdsxClass, -1, "001"), "1122", ""},
        {"class without type or fonds", node(kJdsxClass, -1, ""), "1121", ""},
        {"class with type in a fonds", node(kJdsxClass, 3, "001"), "1212", "D_PRJ3"},
        {"class with type without fonds", node(kJdsxClass, 3, ""), "1221", "D_PRJ3"},
    };
    for (const Case& c : cases) {
        const ChildKind k = AddChildKind(c.selected, lookup);
        EXPECT_EQ(k.kindCode, c.kindCode) << c.what;
        EXPECT_EQ(k.tableName, c.table) << c.what;
    }
    EXPECT_EQ(EditKindCode(kJdsxClass), "1222");
    EXPECT_EQ(EditKindCode(kJdsxFonds), "2221");
    EXPECT_EQ(EditKindCode(kJdsxRoot), "");
    EXPECT_EQ(AddDetail(kJdsxFonds), "添加新的全宗节点");
    EXPECT_EQ(EditDetail(kJdsxFonds), "");
    EXPECT_EQ(DeleteDetail(kJdsxData), "删除数据节点");
}

TEST(CatalogueKinds, TypeOfNewRows)
{
    struct Case {
        const char* datatype;
        int rovVolType;
        int type;
    };
    // With a rovVolType of 0 or 3 the type comes from the datatype: "1" with 3 gives 1, and an
    // empty datatype counts as 0. The values -1 and 5 win over the datatype and are returned as
    // they are.
    const Case cases[] = {{"0", 0, 0}, {"0", 3, 0}, {"1", 0, 1}, {"1", 3, 1},
                          {"1", -1, -1}, {"0", -1, -1}, {"2", 5, 5}, {"", 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(NewNodeType(c.datatype, c.rovVolType), c.type) << c.datatype << " " << c.rovVolType;
}

TEST(CatalogueKinds, CountFields)
{
    // A zero is written out as long as another level has records; when all the counts are zero the
    // field stays blank.
    const NodeCounts some{3, 0, 12};
    EXPECT_EQ(CountText(3, some), "3 条");
    EXPECT_EQ(CountText(0, some), "0 条");
    EXPECT_EQ(CountText(12, some), "12 条");
    EXPECT_EQ(CountText(0, NodeCounts{}), "");
}

namespace {

// Fonds 1 holds 5, 6 and 8; archive node 8 holds the data nodes 12 and 13. That makes six rows in
// S_MLS, a number the tests below count from.
class CatalogueCommands : public CatalogueDb {
protected:
    void SetUp() override
    {
        CatalogueDb::SetUp();
        // A fatal failure or a skip in the base SetUp only leaves that function, so without this
        // test the seeding would go on without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        addType(7, "年度档案", 0, 0);
        addNode(1, 0, "001", kJdsxFonds, -1, "一号全宗", {}, "100001");
        addNode(5, 1, "001", kJdsxClass, -1, "五");
        addNode(6, 1, "001", kJdsxClass, -1, "六");
        addNode(8, 1, "001", kJdsxArchive, 7, "年度", {}, "100008");
        addNode(12, 8, "001", kJdsxData, 7, "二〇二〇", "D_FILE7.ND='2020'");
        addNode(13, 8, "001", kJdsxData, 7, "二〇二一", "D_FILE7.ND='2021'");
        // In a list row the third argument is a record added to the node and the fourth one taken
        // out, with -1 in the place not used: node 12 loses record 40 and gains 41.
        addListRow(1, 12, -1, 40);
        addListRow(2, 12, 41, -1);
        addListRow(3, 13, 42, -1);
    }
    // Keeps the order in which the loader returns the rows, so a comparison also checks the order
    // of siblings. EXPECT is used because ASSERT cannot stand in a function that returns a value.
    QList<int> childrenOf(int pid)
    {
        TreeRecs rows;
        EXPECT_TRUE(LoadFondsRows(db(), options(), "001", rows));
        QList<int> out;
        for (const TreeRec& r : rows)
            if (r.PID == pid)
                out << r.DID;
        return out;
    }
};

}  // namespace

TEST_P(CatalogueCommands, KeylessSiblingsMoveByNumber)
{
    // Nodes 5 and 6 were added without a key and count as 100000 plus their DID. Moving 5 down
    // swaps 100005 with 100006 and returns the DID of the neighbour it changed places with.
    EXPECT_EQ(MoveCatalogueNode(db(), 5, false), 6);
    EXPECT_EQ(rec(5).BZ, "100006");
    EXPECT_EQ(rec(6).BZ, "100005");
    EXPECT_EQ(childrenOf(1), (QList<int>{6, 5, 8}));
    // The first up and the last down change nothing.
    EXPECT_EQ(MoveCatalogueNode(db(), 6, true), 0);
    EXPECT_EQ(MoveCatalogueNode(db(), 8, false), 0);
    EXPECT_EQ(childrenOf(1), (QList<int>{6, 5, 8}));
    // Node 5 now holds 100006, so 8 moving up takes that key and 5 gets 100008.
    EXPECT_EQ(MoveCatalogueNode(db(), 8, true), 5);
    EXPECT_EQ(childrenOf(1), (QList<int>{6, 8, 5}));
    // Node 12 is no sibling of the moved nodes, but its key also reads 100000 plus its DID.
    EXPECT_EQ(rec(12).BZ, "100012");
}

TEST_P(CatalogueCommands, DeletingADataNodeTakesItsListsAlong)
{
    // Node 12 is a data node and owns two list rows, which must go with it; the row of node 13
    // must stay. Node 5 below is a classification node and is deleted with false.
    ASSERT_TRUE(DeleteCatalogueNode(db(), 12, true));
    EXPECT_EQ(count("S_MLS", "DID=12"), 0);
    EXPECT_EQ(count("S_MLNODE", "PID=12"), 0);
    EXPECT_EQ(count("S_MLNODE", "PID=13"), 1);
    ASSERT_TRUE(DeleteCatalogueNode(db(), 5, false));
    // Six seeded nodes less 12 and 5.
    EXPECT_EQ(count("S_MLS"), 4);
}

TEST_P(CatalogueCommands, PropertiesCountWithAndWithoutBaseLimit)
{
    defineYearTable();
    addYearRow(1, "2020", "秘密", "001", 0);
    addYearRow(2, "2020", "秘密", "001", 1);
    addYearRow(3, "2019", "秘密", "001", 0);
    QString cond;
    ASSERT_TRUE(BuildNodeCondition(db(), 12, cond));
    const LevelFlags fileOnly{false, false, true};
    NodeCounts c = CountNodeRecords(db(), fileOnly, 7, JoinWhere("", cond));
    // Records 1 and 2 are of 2020, and no record has the listed DIDs 40 or 41. The count includes
    // record 2 with STATUS 1, because the base limit is empty.
    EXPECT_EQ(c.file, 2);
    EXPECT_EQ(c.project, 0);
    // The base limit now drops record 2, which leaves record 1.
    c = CountNodeRecords(db(), fileOnly, 7, JoinWhere("STATUS=0", cond));
    EXPECT_EQ(c.file, 1);
    // A level flagged by another type has no table here: 0.
    c = CountNodeRecords(db(), LevelFlags{true, true, true}, 7, {});
    EXPECT_EQ(c.project, 0);
    EXPECT_EQ(c.volume, 0);
    // Without a condition all three records count, whatever their year or STATUS.
    EXPECT_EQ(c.file, 3);
}

TEST_P(CatalogueCommands, PropertiesNamesAndRename)
{
    addFonds(1, "001", "一号");
    addFonds(2, "003", "三号");
    addFonds(3, "003", "三号重");
    EXPECT_EQ(FondsNameOf(db(), "001"), "一号");
    // Fonds number 003 exists twice, so no single name belongs to it and the answer is empty. A
    // lone quote is just a number that no fonds has.
    EXPECT_EQ(FondsNameOf(db(), "003"), "");
    EXPECT_EQ(FondsNameOf(db(), "'"), "");
    EXPECT_EQ(NodeRemarkOf(db(), 8), "100008");
    ASSERT_TRUE(RenameCatalogueNode(db(), 8, "A, B 类"));
    EXPECT_EQ(rec(8).JDMC, "A, B 类");
    // Comma, quote and trailing blank must come back unchanged: the name is neither split nor
    // trimmed.
    ASSERT_TRUE(RenameCatalogueNode(db(), 8, "O'Brien 类 "));
    EXPECT_EQ(rec(8).JDMC, "O'Brien 类 ");
}

PELOR_BOTH_BACKENDS(CatalogueCommands);

namespace {

// The add context leaves the mode at its default, while edit pages set it to 2. The entry chooses
// neither fonds nor type, so a test that needs one sets it itself.
class NodeFormSave : public CatalogueCommands {
protected:
    NodeFormContext add(const std::optional<TreeRec>& parent, const QString& kindCode = "1111")
    {
        NodeFormContext c;
        c.kindCode = kindCode;
        c.node = parent;
        c.tableName = "D_File7";
        return c;
    }
    NodeFormEntry entry(int kind, const QString& name = "新节点")
    {
        NodeFormEntry e;
        e.kind = kind;
        e.name = name;
        e.code = "C1";
        e.remark = "R";
        return e;
    }
};

}  // namespace

TEST_P(NodeFormSave, ChecksOfTheAddPage)
{
    NodeFormLogic form(s());
    form.Show(add(std::nullopt, "1121"));
    EXPECT_EQ(form.title(), "在目录树上建立新节点");
    EXPECT_TRUE(form.kindEnabled(kJdsxClass));
    EXPECT_FALSE(form.kindEnabled(kJdsxData));
    struct Case {
        NodeFormEntry e;
        QString message;
    };
    NodeFormEntry noType = entry(kJdsxArchive);
    NodeFormEntry noFonds = entry(kJdsxFonds);
    // Each entry fails at one check only, so the message shows which check spoke. A name of blanks
    // counts as no name. The last entry is complete, but a classification node needs a selected
    // parent; a fonds can be saved without one, as the next test shows.
    const Case cases[] = {
        {entry(kJdsxClass, "  "), "请输入节点名称！"},
        {entry(-1), "请选择建立的节点类型！"},
        {noType, "请选择档案类型！"},
        {noFonds, "请选择全宗节点对应的全宗号！"},
        {entry(kJdsxClass), "请您选择添加子节点！"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that the recorded texts hold this refusal alone.
        prompter.clear();
        EXPECT_FALSE(form.SureBtnClick(c.e));
        EXPECT_EQ(prompter.texts(), QStringList{c.message});
        EXPECT_FALSE(form.okFlag());
    }
    // None of the refusals has written a row.
    EXPECT_EQ(count("S_MLS"), 6);
}

TEST_P(NodeFormSave, AddsRowsNumberedAboveEveryNode)
{
    NodeFormLogic form(s());
    NodeFormContext c = add(std::nullopt);
    c.Datatype = "1";
    form.Show(c);
    NodeFormEntry fonds = entry(kJdsxFonds, "二号全宗");
    fonds.fondsQzh = "002";
    fonds.fondsChosen = true;
    ASSERT_TRUE(form.SureBtnClick(fonds)) << qPrintable(prompter.texts().join("|"));
    const TreeRec saved = form.saved();
    // The largest seeded DID is 13. Each save that succeeds takes the next number, so the rows
    // below are 15 to 18.
    EXPECT_EQ(saved.DID, 14);
    EXPECT_EQ(saved.PID, 0);
    EXPECT_EQ(saved.QZH, "002");
    EXPECT_EQ(saved.LIBCODE, -1);
    const TreeRec row = rec(14);
    EXPECT_EQ(row.JDMC, "二号全宗");
    EXPECT_EQ(row.JDDM, "C1");
    EXPECT_EQ(row.JDSX, kJdsxFonds);
    // The entry carries the remark "R", but the added fonds has an empty BZ. An edit does store
    // the remark there.
    EXPECT_EQ(row.BZ, "");
    // The type follows the Datatype "1" of this context; node 18 below is added without one and
    // gets 0.
    EXPECT_EQ(text("SELECT TYPE FROM S_MLS WHERE DID=14"), "1");
    EXPECT_EQ(form.fondsCopyTarget().DID, "14");
    EXPECT_EQ(form.fondsCopyTarget().QZH, "002");
    EXPECT_EQ(form.fondsCopyTarget().LIBCODE, "-1");

    // An archive node under the fonds takes the type chosen; a classification node under it takes
    // its condition; a data node the condition built.
    form.Show(add(rec(8)));
    ASSERT_TRUE(form.SureBtnClick(entry(kJdsxClass, "分类")));
    // The entry names no type, so 7 comes from the parent, archive node 8.
    EXPECT_EQ(rec(15).LIBCODE, 7);
    EXPECT_EQ(rec(15).PID, 8);
    form.Show(add(rec(12)));
    ASSERT_TRUE(form.SureBtnClick(entry(kJdsxClass, "继承")));
    EXPECT_EQ(rec(16).AW, "D_FILE7.ND='2020'");
    form.Show(add(rec(1)));
    NodeFormEntry archive = entry(kJdsxArchive, "档案");
    archive.typeCode = 7;
    ASSERT_TRUE(form.SureBtnClick(archive));
    EXPECT_EQ(rec(17).LIBCODE, 7);
    EXPECT_EQ(rec(17).QZH, "001");

    QString table;
    // The form calls the builder for a data node, passing the context's table name. What it writes
    // into cond is stored as AW, including the trailing blank; returning true accepts it.
    form.conditionBuilder = [&](QString& cond, const QString& t) {
        table = t;
        cond = "D_FILE7.MJ = '秘密' ";
        return true;
    };
    form.Show(add(rec(8)));
    ASSERT_TRUE(form.SureBtnClick(entry(kJdsxData, "秘密")));
    EXPECT_EQ(table, "D_File7");
    EXPECT_EQ(rec(18).AW, "D_FILE7.MJ = '秘密' ");
    EXPECT_EQ(rec(18).JDSX, kJdsxData);
    EXPECT_EQ(text("SELECT TYPE FROM S_MLS WHERE DID=18"), "0");

    // A builder that returns false stands for a cancelled condition: the save stops without a
    // message and without a row.
    form.conditionBuilder = [](QString&, const QString&) { return false; };
    form.Show(add(rec(8)));
    prompter.clear();
    EXPECT_FALSE(form.SureBtnClick(entry(kJdsxData, "取消")));
    EXPECT_TRUE(prompter.texts().isEmpty());
    // Six seeded rows and the five saved above; the cancelled one adds nothing.
    EXPECT_EQ(count("S_MLS"), 11);
}

TEST_P(NodeFormSave, EditsKeepTheConditionOfOtherKinds)
{
    NodeFormLogic form(s());
    NodeFormContext c;
    c.mode = 2;
    c.kindCode = EditKindCode(kJdsxArchive);
    c.node = rec(8);
    form.Show(c);
    EXPECT_EQ(form.title(), "对档案节点进行编辑。");
    EXPECT_EQ(form.kindLabel(), "档案节点名称");
    EXPECT_EQ(form.typeName(), "年度档案");
    // In edit mode the kind comes from the context's kind code, so the entry may leave it at -1.
    NodeFormEntry e = entry(-1, "年度二");
    e.remark = "100009";
    ASSERT_TRUE(form.SureBtnClick(e));
    EXPECT_EQ(rec(8).JDMC, "年度二");
    EXPECT_EQ(rec(8).BZ, "100009");

    c.kindCode = EditKindCode(kJdsxData);
    c.node = rec(12);
    form.conditionBuilder = [](QString& cond, const QString&) {
        cond = "D_FILE7.ND = '2022' ";
        return true;
    };
    form.Show(c);
    ASSERT_TRUE(form.SureBtnClick(entry(-1, "二〇二二")));
    EXPECT_EQ(rec(12).AW, "D_FILE7.ND = '2022' ");

    // The context still holds the node as it was read before, while its row is gone. The save has
    // to notice this and report it, since an update would match no row.
    run("DELETE FROM S_MLS WHERE DID=12");
    form.Show(c);
    prompter.clear();
    EXPECT_FALSE(form.SureBtnClick(entry(-1, "已删")));
    EXPECT_EQ(prompter.texts(), QStringList{"对不起，该节点可能已被删除！"});
}

TEST_P(NodeFormSave, FondsCopyRefusesAUsedFonds)
{
    NodeFormLogic form(s());
    // Set before Show, like the copyFondsPage flag, so that the page opens with the title of a
    // fonds copy and the kind choice locked.
    form.SetCopyFondsMode(true);
    NodeFormContext c = add(std::nullopt, "2222");
    c.copyFondsPage = true;
    form.Show(c);
    EXPECT_EQ(form.title(), "添加全宗节点");
    EXPECT_FALSE(form.kindEnabled(kJdsxFonds));
    NodeFormEntry e = entry(kJdsxFonds, "复制");
    // Fonds 001 already has node 1 in the tree and is refused; 003 has none and is saved as DID
    // 14.
    e.fondsQzh = "001";
    e.fondsChosen = true;
    EXPECT_FALSE(form.SureBtnClick(e));
    EXPECT_EQ(prompter.texts(), QStringList{"您复制生成的全宗已经存在，请重新选择全宗！"});
    e.fondsQzh = "003";
    EXPECT_TRUE(form.SureBtnClick(e));
    EXPECT_EQ(rec(14).QZH, "003");
}

TEST_P(NodeFormSave, FondsAndTypeListsAreBound)
{
    addFonds(1, "001", "一号");
    addFonds(2, "002", "二号");
    // The quotes belong to the number itself. As a bound value it matches only its own row in the
    // last check below.
    addFonds(3, "x') OR ('1'='1", "注入");
    addType(3, "文书档案");
    addUser(2, 12, "clerk");
    addRole(1, "录入员");
    giveRole(2, 1);
    addRoleRight(1, 5, 0, 3);
    NodeFormLogic form(s());
    NodeFormContext c = add(std::nullopt);
    form.Show(c);
    // Without a Qzh list and a user every fonds is offered, and both types: 3 from here and 7 from
    // the seeded tree.
    EXPECT_EQ(form.FillFondsList().size(), 3);
    EXPECT_EQ(form.FillTypeList().size(), 2);
    // The list is wrapped in commas, and user 2 has a role right for type 3 only, so one fonds and
    // one type remain.
    c.Qzh = ",001,";
    c.UserDid = 2;
    form.Show(c);
    const QList<CodeItem> fonds = form.FillFondsList();
    ASSERT_EQ(fonds.size(), 1);
    EXPECT_EQ(fonds[0].name, "一号");
    EXPECT_EQ(fonds[0].code, "001");
    const QList<CodeItem> types = form.FillTypeList();
    ASSERT_EQ(types.size(), 1);
    EXPECT_EQ(types[0].code, "3");
    c.Qzh = ",x') OR ('1'='1,";
    form.Show(c);
    // If the number were pasted into the SQL text, its OR part would hold for every row and all
    // three fonds would come back.
    EXPECT_EQ(form.FillFondsList().size(), 1);
}

// Two administrators adding nodes at the same time never take one DID.
TEST_P(NodeFormSave, TwoClientsAddingNodesGetDistinctNumbers)
{
    const int n = 60;
    QProcess a, b;
    const QStringList args = {testDb->connString(), testDb->programDir(), QString::number(n)};
    // Two processes with a database connection each are started before either is waited for, so
    // their inserts can overlap.
    a.start(QStringLiteral(PELOR_CATALOGUE_WORKER), args + QStringList{"a"});
    b.start(QStringLiteral(PELOR_CATALOGUE_WORKER), args + QStringList{"b"});
    ASSERT_TRUE(a.waitForFinished(300000));
    ASSERT_TRUE(b.waitForFinished(300000));
    EXPECT_EQ(a.exitCode(), 0) << a.readAllStandardError().constData();
    EXPECT_EQ(b.exitCode(), 0) << b.readAllStandardError().constData();
    // Nodes 5 and 6 are already there, so 60 additions by each worker make 122.
    EXPECT_EQ(count("S_MLS", "PID=1 AND JDSX=0"), 2 + 2 * n);
    EXPECT_EQ(text("SELECT COUNT(DISTINCT DID) FROM S_MLS"), QString::number(6 + 2 * n));
    // 126 rows with 126 distinct DIDs show that no number was used twice. The largest being 13 +
    // 120 = 133 shows that none was skipped either.
    EXPECT_EQ(GetMaxMlsDid(db()), 13 + 2 * n);
}

// Parameterised tests run only for a suite that is instantiated, and the instantiation of the base
// fixture does not extend to this derived one.
PELOR_BOTH_BACKENDS(NodeFormSave);
