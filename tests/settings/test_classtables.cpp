// SPDX-License-Identifier: GPL-3.0-or-later
// Classification tables: the types by the user's rights, the class tree, sibling rules, index
// words, deleting a subtree, connectors, and the window over them.
#include "core/Query.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "form_helpers.h"
#include "library_fixture.h"
#include "settings/ClassificationTables.h"
#include "settings/forms/LibraryParts.h"
#include "settings/forms/SettingsModules.h"
#include "settings/forms/TFrmFlbwh.h"
#include "settings/statement_counter.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>

using namespace pelor;
using namespace pelor::test;

namespace {

// Fixture of the classification tables. It creates the class tables of the types 2 and 3, signs in
// a user who sees them all, and leaves logic set to type 2 with no classes yet; threeLevels fills
// the tree for the tests that need one.
class ClassTables : public LibraryDb {
protected:
    void SetUp() override
    {
        LibraryDb::SetUp();
        // A fatal failure in the base SetUp does not stop this function by itself, and nothing
        // below works without the session.
        if (IsSkipped() || HasFatalFailure())
            return;
        SchemaBuilder builder(*sess);
        for (const char* t : {"S_LJF", "S_ROLE", "S_USERROLE", "S_ROLERIGHT", "S_XTGN"})
            ASSERT_TRUE(DefineTable(builder, QLatin1String(t))) << t << qPrintable(db().lastError());
        // Only the types 2 and 3 get a class table. Type 4 is entered below with HASCATTABLE 0 and
        // must not be offered.
        for (int code : {2, 3})
            ASSERT_TRUE(DefineTable(builder, QStringLiteral("D_CLASSIFY{code}"),
                                    {{QStringLiteral("code"), QString::number(code)},
                                     {QStringLiteral("typename"), QStringLiteral("类")}}))
                << qPrintable(db().lastError());
        addType(1, 2, "文书档案", 1);
        addType(2, 3, "科技档案", 1);
        addType(3, 4, "照片档案", 0);
        // The rights are looked up by DID, but the user code ROOT sees the types without any role.
        // Tests that want the rights to count change the code.
        state.CurrentUser.DID = QStringLiteral("5");
        state.CurrentUser.UserCode = QStringLiteral("ROOT");
        logic = std::make_unique<ClassificationTables>(*sess);
        logic->ChooseType(2);
    }
    void addType(int did, int code, const char* name, int hasCat)
    {
        run("INSERT INTO S_DALX(DID,CODE,CHNAME,GLMS,STATUS,HASPRJ,HASVOL,HASCATTABLE) VALUES(?,?,?,0,0,0,0,?)",
            {did, code, QString::fromUtf8(name), hasCat});
    }
    // A > A1 > A11, and B.
    void threeLevels()
    {
        a = logic->AddClass(0, QStringLiteral("A"), QStringLiteral("甲"), QStringLiteral("甲类"));
        a1 = logic->AddClass(a, QStringLiteral("A1"), QStringLiteral("甲一"), QStringLiteral("甲一，甲壹"));
        a11 = logic->AddClass(a1, QStringLiteral("A11"), QStringLiteral("甲一一"), {});
        b = logic->AddClass(0, QStringLiteral("B"), QStringLiteral("乙"), {});
        ASSERT_TRUE(a > 0 && a1 > 0 && a11 > 0 && b > 0);
    }
    QStringList words(int did)
    {
        QStringList out;
        Query q(db());
        // PID is here the DID of the class that owns the words, and DIDs repeat between types, so
        // LIBCODE is needed as well. Sorting by DID gives the words in the order they were typed.
        EXPECT_TRUE(q.open(QStringLiteral("SELECT SYGJZ FROM S_ZDSYFLH WHERE PID=? AND LIBCODE='2' ORDER BY DID"), {did}));
        for (; !q.eof(); q.next())
            out << q.value(0).toString();
        return out;
    }
    std::unique_ptr<ClassificationTables> logic;
    int a = 0, a1 = 0, a11 = 0, b = 0;
};

TEST_P(ClassTables, TypesFollowTheUsersRolesWithTheDidBound)
{
    QList<ClassType> types;
    ASSERT_TRUE(logic->LoadTypes(types));
    // ROOT has no role rows at all and still gets two types; the third is left out because it has
    // no class table.
    ASSERT_EQ(types.size(), 2);
    EXPECT_EQ(types[0].Code, 2);
    EXPECT_EQ(types[1].Name, QStringLiteral("科技档案"));

    state.CurrentUser.UserCode = QStringLiteral("ADMIN");
    // User 5 has role 7, which opens type 3. Role 8 opens type 2 but is not given to this user, so
    // only type 3 may come back. The list still holds the two types from before and must be
    // replaced, not added to.
    run("INSERT INTO S_USERROLE(DID,YHID,JSID) VALUES(1,5,7)");
    run("INSERT INTO S_ROLERIGHT(DID,JSID,GNID,LIBCODE) VALUES(1,7,1,3)");
    run("INSERT INTO S_ROLERIGHT(DID,JSID,GNID,LIBCODE) VALUES(2,8,1,2)");
    ASSERT_TRUE(logic->LoadTypes(types));
    ASSERT_EQ(types.size(), 1);
    EXPECT_EQ(types[0].Code, 3);
    // Bound as a value this text equals no user, so the query succeeds and finds nothing. Pasted
    // into the SQL it would close the bracket and make the condition true for every row.
    state.CurrentUser.DID = QStringLiteral("5') OR ('1'='1");
    ASSERT_TRUE(logic->LoadTypes(types));
    EXPECT_TRUE(types.isEmpty());
}

TEST_P(ClassTables, SiblingCodesAndNamesAreRefusedOnlyUnderOneParent)
{
    threeLevels();
    // The same code and name as A1, but under B: the rule compares only classes with the same
    // parent.
    EXPECT_GT(logic->AddClass(b, QStringLiteral("A1"), QStringLiteral("甲一"), {}), 0);  // another parent
    // The same code alone is enough for a refusal, and so is the same name alone in the next line.
    // Adding gives one common message for both, which is why it is counted twice.
    EXPECT_EQ(logic->AddClass(a, QStringLiteral("A1"), QStringLiteral("新"), {}), -1);
    EXPECT_EQ(logic->AddClass(a, QStringLiteral("A2"), QStringLiteral("甲一"), {}), -1);
    EXPECT_EQ(prompter.texts().count(QStringLiteral("对不起，已定义了相同的分类号或分类名称!")), 2);
    // A single blank counts as empty. These checks give messages of their own, for the code and
    // for the name.
    EXPECT_EQ(logic->AddClass(a, QStringLiteral(" "), QStringLiteral("x"), {}), -1);
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("请输入分类号!")));
    EXPECT_EQ(logic->AddClass(a, QStringLiteral("x"), QStringLiteral(" "), {}), -1);
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("请输入分类名称!")));

    const int a2 = logic->AddClass(a, QStringLiteral("A2"), QStringLiteral("甲二"), {});
    ASSERT_GT(a2, 0);
    // The class to change is given by its codes from the top down. Unlike adding, changing tells a
    // taken code and a taken name apart.
    EXPECT_FALSE(logic->ModifyClass({QStringLiteral("A"), QStringLiteral("A2")}, QStringLiteral("A1"), QStringLiteral("甲二"), {}));
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("对不起，已定义了相同的分类号!")));
    // The class keeps its own code A2 here and is refused only for the name, so a class is not
    // compared with itself.
    EXPECT_FALSE(logic->ModifyClass({QStringLiteral("A"), QStringLiteral("A2")}, QStringLiteral("A2"), QStringLiteral("甲一"), {}));
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("对不起，已定义了相同的分类名称!")));
    // The blanks around the new code are removed before saving, so the class is found as A3 with
    // the DID it had as A2, and the old path leads nowhere (-1).
    EXPECT_TRUE(logic->ModifyClass({QStringLiteral("A"), QStringLiteral("A2")}, QStringLiteral(" A3 "), QStringLiteral("甲三"), {}));
    EXPECT_EQ(logic->FindClassNodeId({QStringLiteral("A"), QStringLiteral("A3")}), a2);
    EXPECT_EQ(logic->FindClassNodeId({QStringLiteral("A"), QStringLiteral("A2")}), -1);
    EXPECT_EQ(logic->FindClassNodeId({QStringLiteral("A"), QStringLiteral("A1"), QStringLiteral("A11")}), a11);
}

TEST_P(ClassTables, IndexWordsSplitAtBothCommasAndAnEmptyFieldKeepsThem)
{
    threeLevels();
    struct Case {
        const char* typed;
        QStringList stored;
    };
    // The cases run in this order on the same class B, and the last one needs the words left by
    // the one before. An empty part in the middle is kept as an empty word, a trailing comma adds
    // none, and blanks within a word stay.
    const Case cases[] = {
        {"甲，乙,丙", {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")}},
        {"甲,,丙", {QStringLiteral("甲"), QString(), QStringLiteral("丙")}},
        {"甲,乙,", {QStringLiteral("甲"), QStringLiteral("乙")}},
        {" 甲 ", {QStringLiteral(" 甲 ")}},
        {"", {QStringLiteral(" 甲 ")}},  // a cleared field keeps the words
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(logic->ModifyClass({QStringLiteral("B")}, QStringLiteral("B"), QStringLiteral("乙"), QString::fromUtf8(c.typed)));
        QStringList got = words(b);
        for (QString& w : got)
            if (w.isNull())
                w = QString();
        QStringList want = c.stored;
        EXPECT_EQ(got.size(), want.size()) << c.typed;
        // Runs only to the shorter of the two lists, so that a wrong count is reported above and
        // does not lead to an index out of range here. Null and empty texts count as equal.
        for (qsizetype i = 0; i < std::min(got.size(), want.size()); ++i)
            EXPECT_EQ(got[i].isEmpty() ? QString() : got[i], want[i].isEmpty() ? QString() : want[i]) << c.typed;
    }
    // The words of A1 were typed with a full-width comma. They are stored separately and joined
    // with the plain one when read back.
    EXPECT_EQ(logic->LoadIndexWords(a1), QStringLiteral("甲一,甲壹"));
}

TEST_P(ClassTables, TheTreeComesFromOneStatementInTheNodesOrder)
{
    threeLevels();
    // Made after A1 and so with a higher DID, although its code sorts first. This lets the test
    // tell DID order from code order.
    logic->AddClass(a, QStringLiteral("A0"), QStringLiteral("甲零"), {});
    QList<ClassTreeNode> tops;
    // Counting begins only after the classes are made, so the one statement is that of LoadTree,
    // whatever the depth of the tree.
    StatementCounter counter(db());
    ASSERT_TRUE(logic->LoadTree(tops));
    EXPECT_EQ(counter.count(), 1);
    ASSERT_EQ(tops.size(), 2);
    EXPECT_EQ(tops[0].Caption, QStringLiteral("A{甲}"));
    EXPECT_EQ(tops[1].Caption, QStringLiteral("B{乙}"));
    ASSERT_EQ(tops[0].Children.size(), 2);
    EXPECT_EQ(tops[0].Children[0].Caption, QStringLiteral("A1{甲一}"));  // DID order
    EXPECT_EQ(tops[0].Children[1].Caption, QStringLiteral("A0{甲零}"));
    ASSERT_EQ(tops[0].Children[0].Children.size(), 1);
    EXPECT_EQ(tops[0].Children[0].Children[0].Did, a11);
    // The code ends at the first opening brace and the name at the first closing one, so the rest
    // of the caption, c}, belongs to neither.
    EXPECT_EQ(CaptionCode(QStringLiteral("A{b}c}")), QStringLiteral("A"));
    EXPECT_EQ(CaptionName(QStringLiteral("A{b}c}")), QStringLiteral("b"));
}

TEST_P(ClassTables, DeletingAClassRemovesItsSubtreeAndTheirWords)
{
    threeLevels();
    // Gives the deepest class a word too, so that the deletion has words to remove two levels
    // below A.
    logic->ModifyClass({QStringLiteral("A"), QStringLiteral("A1"), QStringLiteral("A11")}, QStringLiteral("A11"),
                       QStringLiteral("甲一一"), QStringLiteral("深"));
    // Hangs from the same DID a1 but belongs to type 3. The deletion must go by type as well as by
    // DID and leave this row alone.
    run("INSERT INTO S_ZDSYFLH(DID,PID,LIBCODE,SYGJZ) VALUES(900,?,'3','other type')", {a1});
    ASSERT_TRUE(logic->DeleteClassNode(a));
    // A, A1 and A11 go, and B is the one class that stays.
    EXPECT_EQ(count(QStringLiteral("D_CLASSIFY2")), 1);
    EXPECT_EQ(count(QStringLiteral("S_ZDSYFLH"), QStringLiteral("LIBCODE='2'")), 0);
    EXPECT_EQ(count(QStringLiteral("S_ZDSYFLH"), QStringLiteral("LIBCODE='3'")), 1);
}

TEST_P(ClassTables, AFailingDeletionLeavesTheTree)
{
    threeLevels();
    // Without the table of index words the deletion cannot complete. All four classes must still
    // be there afterwards, so classes and words are deleted together or not at all.
    run("DROP TABLE S_ZDSYFLH");
    run("DELETE FROM S_ALL WHERE TBLENNAME='S_ZDSYFLH'");
    EXPECT_FALSE(logic->DeleteClassNode(a));
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("删除节点出错!")));
    EXPECT_EQ(count(QStringLiteral("D_CLASSIFY2")), 4);
}

TEST_P(ClassTables, ConnectorsAreSavedInOneTransactionAndTestedPastZ)
{
    // Saving asks for confirmation first, so each call of SaveConnectors below takes one queued
    // answer.
    prompter.queueAnswers({true});
    ASSERT_TRUE(logic->SaveConnectors({QStringLiteral(" - "), QStringLiteral("."), QString()}));
    QStringList lines;
    ASSERT_TRUE(logic->LoadConnectors(lines));
    // Blanks around a connector are removed, and the empty third line is kept as a line of its
    // own, so that later counts see three lines.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("-"), QStringLiteral("."), QString()}));
    // The sample sets letters between the connectors, always one more than there are connectors:
    // two connectors need A, B and C.
    EXPECT_EQ(ConnectorPattern({QStringLiteral("-"), QStringLiteral(".")}), QStringLiteral("A-B.C"));
    // 27 connectors need 28 letters. The 26th is Z, and the two after it are simply the next
    // characters of the code table, [ and the backslash.
    QStringList many(27, QStringLiteral("-"));
    EXPECT_TRUE(ConnectorPattern(many).endsWith(QStringLiteral("Z-[-\\")));

    // A line too long for LJF on the second row: the old connectors stay.
    prompter.queueAnswers({true});
    // Saving comes first in the condition, so it runs on both backends. PostgreSQL must refuse the
    // 70 characters; SQLite does not enforce the length, so there the result does not count.
    EXPECT_FALSE(logic->SaveConnectors({QStringLiteral("+"), QString(70, QLatin1Char('x'))}) && isPostgres());
    if (isPostgres()) {
        EXPECT_TRUE(prompter.hasShown(QStringLiteral("保存第2行连接符设置信息出错,可能太长!")));
        ASSERT_TRUE(logic->LoadConnectors(lines));
        EXPECT_EQ(lines.first(), QStringLiteral("-"));
    }
    failInserts(QStringLiteral("S_LJF"));
    prompter.queueAnswers({true});
    EXPECT_FALSE(logic->SaveConnectors({QStringLiteral("+")}));
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("保存第1行连接符设置信息出错,可能太长!")));
    ASSERT_TRUE(logic->LoadConnectors(lines));
    // PostgreSQL still has the three lines of the first save, since the second was undone. On
    // SQLite the second save went through, which leaves its two lines.
    EXPECT_EQ(lines.size(), isPostgres() ? 3 : 2);
}

TEST_P(ClassTables, TheWindowShowsTheTypesTreeAndEditsClasses)
{
    threeLevels();
    // Stored with blanks around it, while the window is expected to show the bare connector.
    run("INSERT INTO S_LJF(DID,LIBCODE,LJF) VALUES(1,2,' - ')");
    RecordingHost host;
    ModuleCall call{*sess, host, QStringLiteral("分类表管理")};
    ASSERT_TRUE(ShowClassificationManager(call));
    auto* w = static_cast<TFrmFlbwh*>(qobject_cast<QWidget*>(host.current.data()));
    ASSERT_TRUE(w);
    EXPECT_TRUE(host.copiedImages);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("分类表维护"));
    ExpectSkinned(w->toolBar());
    QStringList texts;
    for (QAction* act : w->toolBar()->actions())
        texts << act->text();
    EXPECT_EQ(texts, (QStringList{"退出", "增加节点", "增加子节点", "删除节点", "修改节点", "测试连接符", "清空连接符",
                                  "保存连接符", "导出分类表", "导入分类表"}));
    auto* types = child<QComboBox>(w, "cob_artype");
    EXPECT_EQ(types->count(), 2);
    // The codes stand in the same order as the entries of the drop-down, so an index there leads
    // to the code of its type.
    EXPECT_EQ(w->typeCodes(), (QList<int>{2, 3}));
    EXPECT_EQ(child<QPlainTextEdit>(w, "Memo_LJF")->toPlainText(), QStringLiteral("-"));
    QTreeWidget* tree = w->tree();
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    QTreeWidgetItem* a1Item = tree->topLevelItem(0)->child(0);
    ASSERT_TRUE(a1Item);
    EXPECT_EQ(a1Item->child(0)->text(0), QStringLiteral("A11{甲一一}"));
    // Selecting an item fills the three edit fields from its class. The item carries the DID of
    // the class in Qt::UserRole.
    tree->setCurrentItem(a1Item);
    EXPECT_EQ(a1Item->data(0, Qt::UserRole).toInt(), a1);
    EXPECT_EQ(child<QLineEdit>(w, "Edit_flcode")->text(), QStringLiteral("A1"));
    EXPECT_EQ(child<QLineEdit>(w, "Edit_flmc")->text(), QStringLiteral("甲一"));
    EXPECT_EQ(child<QLineEdit>(w, "Edit_Zdsyc")->text(), QStringLiteral("甲一,甲壹"));

    // A sibling of A1, then a child of it.
    child<QLineEdit>(w, "Edit_flcode")->setText(QStringLiteral("A2"));
    child<QLineEdit>(w, "Edit_flmc")->setText(QStringLiteral("甲二"));
    // AddNode reads the edit fields and puts the class beside the current item, so A goes from one
    // child to two.
    w->AddNode();
    EXPECT_EQ(tree->topLevelItem(0)->childCount(), 2);
    // Selecting A1 again makes it the parent for AddChildNode and also refills the fields, so the
    // new code and name can only be typed after it.
    tree->setCurrentItem(a1Item);
    child<QLineEdit>(w, "Edit_flcode")->setText(QStringLiteral("A12"));
    child<QLineEdit>(w, "Edit_flmc")->setText(QStringLiteral("甲一二"));
    // Closed beforehand, so that finding it open afterwards is the work of AddChildNode.
    a1Item->setExpanded(false);
    w->AddChildNode();
    EXPECT_EQ(a1Item->childCount(), 2);
    EXPECT_TRUE(a1Item->isExpanded()) << "the new class is shown";
    EXPECT_EQ(logic->FindClassNodeId({QStringLiteral("A"), QStringLiteral("A1"), QStringLiteral("A12")}) > 0, true);

    // The answer is for the question DeleteNode asks. There are six classes by now; A1 goes with
    // A11 and A12, and A, A2 and B remain.
    prompter.queueAnswers({true});
    tree->setCurrentItem(a1Item);
    w->DeleteNode();
    EXPECT_EQ(tree->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(count(QStringLiteral("D_CLASSIFY2")), 3);

    // The type drop-down stays 100 pixels narrower than its pane.
    w->resize(900, 600);
    w->show();
    QWidget* left = child<QWidget>(w, "Panel_Left");
    for (int width : {400, 250}) {
        w->findChild<QSplitter*>()->setSizes({width, 900 - width});
        // The new widths take effect through the layout, so the events have to run first. The
        // width is compared with what the pane really got, as the splitter may not grant the exact
        // size.
        QCoreApplication::processEvents();
        EXPECT_EQ(types->width(), left->width() - 100) << width;
    }

    // The other type has no classes.
    types->setCurrentIndex(1);
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    w->TestConnectors();
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("请输入连接符数据")));
    w->Exit();
    EXPECT_TRUE(host.closed);
}

// The first archive type made takes the code 0: its classes are kept like any other type's.
TEST_P(ClassTables, TheTypeOfCodeZeroIsKeptLikeAnyOther)
{
    // The table D_CLASSIFY0 must exist before the window is opened, since the entry made below
    // says that the type has one.
    SchemaBuilder builder(*sess);
    ASSERT_TRUE(DefineTable(builder, QStringLiteral("D_CLASSIFY{code}"),
                            {{QStringLiteral("code"), QStringLiteral("0")}, {QStringLiteral("typename"), QStringLiteral("类")}}))
        << qPrintable(db().lastError());
    addType(4, 0, "综合档案", 1);
    RecordingHost host;
    ModuleCall call{*sess, host, QStringLiteral("分类表管理")};
    ASSERT_TRUE(ShowClassificationManager(call));
    auto* w = static_cast<TFrmFlbwh*>(qobject_cast<QWidget*>(host.current.data()));
    ASSERT_TRUE(w);
    // Code 0 comes last, as its entry has the highest DID; the list is not sorted by code. Index 2
    // below therefore chooses it.
    ASSERT_EQ(w->typeCodes(), (QList<int>{2, 3, 0}));
    child<QComboBox>(w, "cob_artype")->setCurrentIndex(2);
    // These actions depend on a type being chosen. A test for a code above 0 would leave them
    // disabled here.
    for (const char* name : {"actAddNode", "actAddChild", "actDeleteNode", "actModifyNode", "actSaveLjf"})
        EXPECT_TRUE(FindBarAction(w->toolBar(), name)->isEnabled()) << name;
    child<QLineEdit>(w, "Edit_flcode")->setText(QStringLiteral("Z"));
    child<QLineEdit>(w, "Edit_flmc")->setText(QStringLiteral("综合"));
    // The tree is empty and nothing is selected, so the new class becomes a top.
    w->AddNode();
    ASSERT_EQ(w->tree()->topLevelItemCount(), 1);
    EXPECT_EQ(w->tree()->topLevelItem(0)->text(0), QStringLiteral("Z{综合}"));
    EXPECT_EQ(count(QStringLiteral("D_CLASSIFY0")), 1);
    EXPECT_EQ(count(QStringLiteral("D_CLASSIFY2")), 0);
    // No type chosen: nothing is kept.
    ClassificationTables none(*sess);
    // The value for no type is -1, which leaves 0 free to be a real code.
    none.ChooseType(-1);
    EXPECT_FALSE(none.HasType());
    w->Exit();
}

// Runs the whole suite on each backend. Tests whose outcome differs between the two ask
// isPostgres().
PELOR_BOTH_BACKENDS(ClassTables);

}  // namespace
