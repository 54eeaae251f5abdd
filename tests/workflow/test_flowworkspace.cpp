// SPDX-License-Identifier: GPL-3.0-or-later
// The workspace of 流程设计 driven through its view: the six tables made on the first show, the
// tree per user, listing, adding, editing, the default flow, deleting, the filter and its
// clearing, with the length check before every write.
#include "core/Database.h"
#include "core/DbRoutines.h"
#include "core/Query.h"
#include "table_columns.h"
#include "workflow/flows/FlowFilter.h"
#include "workflow/flows/FlowTables.h"
#include "workspace_fixture.h"

#include <QProcess>
#include <QRegularExpression>

using namespace pelor;
using namespace pelor::test;

namespace {

// Drives the flow workspace through a scripted view and compares the view, the message boxes and
// the rows in the database. A test opens the workspace with shown(), picks a tree node with
// choose() and a list row with lvFlowChange(), then calls an act…Execute handler. Answers for
// dialogs and boxes are queued before the handler that consumes them. Handlers are also called
// while their action is switched off, so the tests cover the handlers' own checks as well as the
// states shown. The view and the prompter outlive a single workspace, which is why tests reset
// them between cases.
class FlowWorkspaceTest : public WorkspaceDb {
protected:
    // The texts of the tree: each node on a line, indented by two blanks per level, with the
    // table kind's data.
    static void describe(const QList<FlowNode>& nodes, QStringList& out, int depth = 0)
    {
        // Writes a node before its children, so the lines come out in the order in which the tree
        // is read from top to bottom.
        for (const FlowNode& n : nodes) {
            QString line = QString(depth * 2, ' ') + n.text;
            // Nodes without data, the fonds and the types, keep their bare text. The fonds number
            // and the kind go in through one two-argument arg(), so a percent sign in the first is
            // not taken for the place of the second.
            if (n.data)
                line += QStringLiteral(" [%1 %2 %3]").arg(n.data->libCode).arg(n.data->qzh, n.data->kind);
            out << line;
            describe(n.children, out, depth + 1);
        }
    }
    QStringList tree() const
    {
        QStringList out;
        describe(view.tree, out);
        return out;
    }
    // Adds the steps and approvers the editor would save for a flow.
    void addSteps(const QString& flow, int steps, int approvers)
    {
        // Step keys are the flow's first 30 characters plus "S" and the index: 30 + 2 = 32,
        // exactly the width of GUID. That holds for indexes 0 to 9; a tenth index would need 33
        // characters.
        for (int i = 0; i < steps; ++i)
            run("INSERT INTO FLOWUNITDEF(GUID,PARENTGUID,NEXTGUID,NAME,KIND,OWNERGUID,FLOWSTYLE,CANENDFLOW,DATADEPT,USERDEPT) "
                "VALUES(?,'0','0','审批','atNormal',?,0,0,0,0)",
                {flow.left(30) + QStringLiteral("S%1").arg(i), flow});
        // The approvers hang on step S0, so a flow given approvers should be given at least one
        // step too.
        for (int i = 0; i < approvers; ++i)
            run("INSERT INTO FLOWUSERLIST(FLOWGUID,TASKGUID,USERCODE) VALUES(?,?,?)",
                {flow, flow.left(30) + QStringLiteral("S0"), QStringLiteral("u%1").arg(i)});
    }
    // Sums the flow's own row, its steps and its approvers. A flow with 3 steps and 2 approvers
    // gives 1 + 3 + 2 = 6, and a complete deletion gives 0.
    int rowsOf(const QString& flow)
    {
        return count("FLOWDEF", QStringLiteral("GUID='%1'").arg(flow))
               + count("FLOWUNITDEF", QStringLiteral("OWNERGUID='%1'").arg(flow))
               + count("FLOWUSERLIST", QStringLiteral("FLOWGUID='%1'").arg(flow));
    }
};

// What a user who sees both fonds gets. The first six lines are fonds 001 complete, which is what
// a user of that fonds alone is compared with. The numbers in brackets are the library code, the
// fonds number and the table kind.
const QStringList kRootTree{
    "{001}一分公司",
    "  文书档案",
    "    案卷 [1 001 D_VOL]",
    "    文件 [1 001 D_FILE]",
    "  科技档案",
    "    文件 [3 001 D_FILE]",
    "{002}二分公司",
    "  文书档案",
    "    案卷 [1 002 D_VOL]",
    "    文件 [1 002 D_FILE]",
    "  科技档案",
    "    文件 [3 002 D_FILE]",
};

}  // namespace

// The columns the approval run-time reads, with their types on each kind; the second show finds
// the tables and makes nothing.
TEST_P(FlowWorkspaceTest, TheFirstShowMakesTheSixTablesAndTheSecondNone)
{
    // Without this check the test could pass on tables that were there before the show.
    for (const char* t : {"FLOWDEF", "FLOWUNITDEF", "FLOWUSERLIST", "S_TMPFLOW", "S_TMPFLOWUNIT", "S_TMPMSG"})
        ASSERT_FALSE(TableExists(db(), t)) << t;
    auto w = shown();
    EXPECT_TRUE(prompter.texts().isEmpty()) << qPrintable(prompter.texts().join('|'));
    // The two kinds of database name their date and binary types differently; the other column
    // types are expected to read the same on both.
    const QString dt = isPostgres() ? "timestamp" : "datetime";
    const QString lob = isPostgres() ? "bytea" : "blob";
    const struct {
        const char* table;
        QStringList columns;
    } expected[] = {
        {"FLOWDEF",
         {"GUID varchar(32) NOT NULL KEY", "QZH varchar(32) NOT NULL", "CODE varchar(32) NOT NULL",
          "NAME varchar(32) NOT NULL", "LIBCODE int NOT NULL", "SORTID int NOT NULL", "INI " + lob,
          "FILTERSQL varchar(2000)", "FILTERCHNSQL varchar(2000)", "KIND varchar(16) NOT NULL"}},
        {"FLOWUNITDEF",
         {"GUID varchar(32) NOT NULL KEY", "PARENTGUID varchar(32) NOT NULL", "NEXTGUID varchar(32) NOT NULL",
          "NAME varchar(32) NOT NULL", "KIND varchar(10) NOT NULL", "OWNERGUID varchar(32) NOT NULL",
          "FLOWSTYLE int NOT NULL", "CANENDFLOW int NOT NULL", "DATADEPT int NOT NULL", "USERDEPT int NOT NULL"}},
        {"FLOWUSERLIST",
         {"FLOWGUID varchar(32) NOT NULL", "TASKGUID varchar(32) NOT NULL", "USERCODE varchar(32) NOT NULL"}},
        {"S_TMPFLOW",
         {"GUID varchar(32) NOT NULL KEY", "PID int NOT NULL", "QZH varchar(32) NOT NULL",
          "FLOWGUID varchar(32) NOT NULL", "STATUS varchar(16) NOT NULL", "USERCODE varchar(32)", "OPERDATE " + dt,
          "DT " + dt + " NOT NULL"}},
        {"S_TMPFLOWUNIT",
         {"GUID varchar(32) NOT NULL KEY", "PID int NOT NULL", "FLOWGUID varchar(32) NOT NULL",
          "TASKGUID varchar(32) NOT NULL", "STATUS varchar(16) NOT NULL", "DT " + dt + " NOT NULL"}},
        {"S_TMPMSG",
         {"GUID varchar(32) NOT NULL KEY", "PID int NOT NULL", "TASKGUID varchar(32) NOT NULL",
          "USERCODE varchar(32)", "RESULT int", "PS varchar(256)", "PSDATE " + dt, "DT " + dt,
          "ISVALID int NOT NULL"}},
    };
    // Compares the complete column list in order, so an added, missing or moved column fails as
    // well as a changed type.
    for (const auto& e : expected)
        EXPECT_EQ(DescribeColumns(db(), e.table), e.columns) << e.table;
    // Not catalogued: no S_ALL row.
    EXPECT_EQ(count("S_ALL", "UPPER(TBLENNAME) LIKE 'FLOW%' OR UPPER(TBLENNAME) LIKE 'S_TMP%'"), 0);

    // This row is the witness for the second show: if the tables were dropped and made again, it
    // would be gone.
    addFlow(*w, kFileKj001, "F1", "A1");
    w->FormClose();
    w = shown();
    EXPECT_TRUE(prompter.texts().isEmpty()) << qPrintable(prompter.texts().join('|'));
    // A row reads as code, name, LIBCODE, SORTID, fonds number and KIND, the form used throughout
    // these tests.
    EXPECT_EQ(flowRows(), (QStringList{"F1|A1|3|1|001|D_FILE"}));
}

// A table that cannot be made shows its own message in a plain box; the others are made and the
// workspace goes on. An index of that name makes both the probe and the creation fail.
TEST_P(FlowWorkspaceTest, ATableThatCannotBeMadeShowsItsMessageAndTheRestGoesOn)
{
    run("CREATE INDEX S_TMPMSG ON S_QZH(QZH)");
    auto w = shown();
    // Exactly one message is expected, so the failure of one table must not bring up messages for
    // the others.
    EXPECT_EQ(prompter.texts(), (QStringList{"创建赋权信息表出错，请重新登录系统！"}));
    EXPECT_EQ(prompter.shown().value(0).icon, BoxIcon::Information);
    for (const char* t : {"FLOWDEF", "FLOWUNITDEF", "FLOWUSERLIST", "S_TMPFLOW", "S_TMPFLOWUNIT"})
        EXPECT_TRUE(TableExists(db(), t)) << t;
    // The tree is still filled in full although one of the approval tables is missing.
    EXPECT_EQ(tree(), kRootTree);
}

// The list is filled straight after the show, with no node chosen by the test: the first
// table-kind node, third in the tree, is already selected.
TEST_P(FlowWorkspaceTest, EachUserSeesHisFondsWithTheTypesInUseAndTheThirdNodeIsListed)
{
    // The workspace made here is a temporary and is gone at the end of the statement; the stored
    // flow stays behind for the cases below.
    addFlow(*shown(), kVolWs001, "V1", "卷流程");
    const struct {
        int user;
        const char* code;
        QStringList tree;
    } cases[] = {
        {20, "ROOT", kRootTree},
        {20, "root", kRootTree},  // the super user whatever the case
        {21, "u1", kRootTree.mid(0, 6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The user's code is changed before the login, so that the login meets the spelling under
        // test. User 20 is tried as "ROOT" and as "root" and must see the same tree.
        run("UPDATE S_USER SET USERCODE=? WHERE DID=?", {QString(c.code), c.user});
        logIn(c.user);
        // A fresh view keeps the selection and the list of the previous case from satisfying this
        // one. The previous workspace has already been destroyed with its loop body.
        view = ScriptedFlowView();
        auto w = shown();
        EXPECT_EQ(tree(), c.tree);
        EXPECT_EQ(view.selected, kVolWs001);
        EXPECT_EQ(w->selectedNode()->text, "案卷");
        EXPECT_EQ(listedCodes(), (QStringList{"V1"}));
        EXPECT_EQ(view.list.value(0).name, "卷流程");
        EXPECT_EQ(view.list.value(0).data.key.size(), 32);
    }
}

// A fonds number with a quote is read and listed as typed; the user of another fonds sees only it.
TEST_P(FlowWorkspaceTest, AFondsWithAQuoteIsReadAndListedAsTyped)
{
    // An SQL text built by plain concatenation would break at this quote, so the fonds is taken
    // through reading, adding, the default flow and listing.
    addFonds(3, "0'1", "引号全宗");
    addGroup(2, 0, "0'1", 2, "档案室");
    addUser(22, 2, "u2");
    logIn(22);
    auto w = shown();
    ASSERT_EQ(tree().value(0), "{0'1}引号全宗");
    // One fonds, its two types and their three table kinds make six lines; the other fonds are not
    // shown.
    EXPECT_EQ(tree().size(), 6);
    addFlow(*w, kFileKj001, "Q1", "引号流程");
    // This user has a single fonds, so the constants named for 001 land on the nodes of 0'1, as
    // the stored rows below show.
    choose(*w, kFonds001);
    w->actDefaultExecute();
    // The default flow gets number 2 because it shares the numbering with Q1, though it sits on
    // another node.
    EXPECT_EQ(flowRows(), (QStringList{"Q1|引号流程|3|1|0'1|D_FILE", "0'1_Default|0'1_默认流程|-1|2|0'1|Default"}));
    EXPECT_EQ(listedCodes(), (QStringList{"0'1_Default"}));
    choose(*w, kFileKj001);
    EXPECT_EQ(listedCodes(), (QStringList{"Q1"}));
    EXPECT_TRUE(prompter.texts().isEmpty()) << qPrintable(prompter.texts().join('|'));
}

// Without the fonds list there is no tree at all. Without the type list the first fonds is already
// in the tree when the reading fails, and the filling stops there, so one message appears and not
// one per fonds.
TEST_P(FlowWorkspaceTest, TheFondsAndTypeListsThatCannotBeReadAreReported)
{
    const struct {
        const char* drop;
        const char* message;
        QStringList tree;
    } cases[] = {
        {"S_QZH", "打开全宗信息出错！", {}},
        {"S_DALX", "打开档案信息表出错！", {"{001}一分公司"}},  // no further fonds
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drop);
        // arg() replaces both occurrences of %1, giving for example "ALTER TABLE S_QZH RENAME TO
        // S_QZH_AWAY".
        run(QStringLiteral("ALTER TABLE %1 RENAME TO %1_AWAY").arg(c.drop));
        prompter.clear();
        view = ScriptedFlowView();
        auto w = shown();
        EXPECT_EQ(prompter.texts(), QStringList{c.message});
        EXPECT_EQ(prompter.shown().value(0).caption, "提示");
        EXPECT_EQ(tree(), c.tree);
        EXPECT_TRUE(view.list.isEmpty());
        // The name must be restored before the next case, which needs the fonds list readable to
        // get as far as the type list.
        run(QStringLiteral("ALTER TABLE %1_AWAY RENAME TO %1").arg(c.drop));
    }
}

// New flows are numbered over the whole table; editing keeps the code and writes the name.
TEST_P(FlowWorkspaceTest, AddingNumbersFlowsOverTheWholeTableAndEditingRenames)
{
    auto w = shown();
    addFlow(*w, kFileKj001, "F1", "A1");
    addFlow(*w, kFileKj001, " F2 ", " A2 ");  // trimmed
    EXPECT_EQ(flowRows(), (QStringList{"F1|A1|3|1|001|D_FILE", "F2|A2|3|2|001|D_FILE"}));
    EXPECT_EQ(listedCodes(), (QStringList{"F1", "F2"}));
    const QString key1 = view.list.value(0).data.key;
    // A key is 32 upper-case hexadecimal digits without dashes or braces, which fills GUID
    // exactly.
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{32}$").match(key1).hasMatch()) << qPrintable(key1);
    EXPECT_NE(key1, view.list.value(1).data.key);
    EXPECT_EQ(text("SELECT GUID FROM FLOWDEF WHERE CODE='F1'"), key1);
    // Another node: the next number of all flows.
    addFlow(*w, kVolWs001, "V1", "卷");
    // V1 is the first flow of its own node but gets 3, since two flows of another node were
    // numbered before it.
    EXPECT_EQ(flowRows().value(2), "V1|卷|1|3|001|D_VOL");
    EXPECT_EQ(listedCodes(), (QStringList{"V1"}));

    choose(*w, kFileKj001);
    w->lvFlowChange(0);
    EXPECT_TRUE(w->actions().editFlow);
    // The answer carries a different code, X9, to show that editing takes the name from it and
    // leaves F1 as the code.
    view.nodeAnswers.append(FlowNodeAnswer{"X9", "B1"});
    w->actEditFlowExecute();
    // Three additions and this edit have asked the view, hence four.
    ASSERT_EQ(view.asked.size(), 4);
    EXPECT_TRUE(view.asked.last().edit);
    EXPECT_EQ(view.asked.last().code, "F1");
    EXPECT_EQ(view.asked.last().name, "A1");
    EXPECT_EQ(flowRows().value(0), "F1|B1|3|1|001|D_FILE");
    // An unchanged key shows that the row was updated in place; steps and approvers refer to the
    // flow by this key.
    EXPECT_EQ(text("SELECT GUID FROM FLOWDEF WHERE CODE='F1'"), key1);
    // A double click edits too; cancelling writes nothing.
    w->lvFlowChange(1);
    // No answer is queued for this dialog, which stands for cancelling it.
    w->lvFlowDblClick();
    EXPECT_EQ(view.asked.last().code, "F2");
    EXPECT_EQ(flowRows().value(1), "F2|A2|3|2|001|D_FILE");
    EXPECT_TRUE(prompter.texts().isEmpty()) << qPrintable(prompter.texts().join('|'));
}

// Values longer than their column fail on both kinds alike, with nothing written.
TEST_P(FlowWorkspaceTest, TooLongCodesAndNamesAreRefusedBeforeTheWrite)
{
    auto w = shown();
    // 32 characters, but 96 bytes in UTF-8. The name must be accepted, so the length check has to
    // count characters and not bytes.
    const QString n32 = QString(32, QChar(0x540D));  // 名 x 32
    const struct {
        QString code;
        QString name;
        bool written;
    } cases[] = {
        {"F1", QString(33, 'n'), false},
        {QString(33, 'c'), "A1", false},
        {"F2", n32, true},
    };
    for (const auto& c : cases) {
        // The trace number packs both lengths: 233 is a code of 2 with a name of 33, 3302 a code
        // of 33 with a name of 2.
        SCOPED_TRACE(c.code.size() * 100 + c.name.size());
        prompter.clear();
        const int before = count("FLOWDEF");
        addFlow(*w, kFileKj001, c.code, c.name);
        EXPECT_EQ(count("FLOWDEF"), before + (c.written ? 1 : 0));
        EXPECT_EQ(prompter.texts(), c.written ? QStringList{} : QStringList{"保存流程节点失败！"});
    }
    // Renaming to a name too long changes nothing.
    choose(*w, kFileKj001);
    // The refused flows left no rows, so F2 is alone in the list, at index 0.
    w->lvFlowChange(0);
    prompter.clear();
    view.nodeAnswers.append(FlowNodeAnswer{"F2", QString(33, 'n')});
    w->actEditFlowExecute();
    EXPECT_EQ(prompter.texts(), QStringList{"保存流程节点失败！"});
    // The earlier name of 32 characters must still be there whole, neither replaced nor cut.
    EXPECT_EQ(text("SELECT NAME FROM FLOWDEF WHERE CODE='F2'"), n32);
}

// Covers both ways a second default flow could arise: calling the handler from the wrong node, and
// calling it again once the flow exists.
TEST_P(FlowWorkspaceTest, TheDefaultFlowIsAddedOncePerFondsAndOnlyFromItsNode)
{
    auto w = shown();
    // A type node lists nothing and offers neither add nor default.
    choose(*w, kTypeWs001);
    EXPECT_TRUE(view.list.isEmpty());
    EXPECT_FALSE(view.states.addFlow);
    EXPECT_FALSE(view.states.defaultFlow);
    choose(*w, kFileWs001);
    EXPECT_TRUE(view.states.addFlow);
    EXPECT_FALSE(view.states.defaultFlow);
    w->actDefaultExecute();  // not from a table-kind node
    EXPECT_EQ(count("FLOWDEF"), 0);

    choose(*w, kFonds001);
    EXPECT_FALSE(view.states.addFlow);
    EXPECT_TRUE(view.states.defaultFlow);
    w->actDefaultExecute();
    EXPECT_EQ(flowRows(), (QStringList{"001_Default|001_默认流程|-1|1|001|Default"}));
    EXPECT_EQ(listedCodes(), (QStringList{"001_Default"}));
    // The action goes off as soon as the flow is added, without the node being chosen again.
    EXPECT_FALSE(view.states.defaultFlow);
    // Called although the action is off: the handler itself must notice the existing flow.
    w->actDefaultExecute();
    EXPECT_EQ(count("FLOWDEF"), 1);
    // Leaving the fonds and coming back makes the state be worked out anew, and it must still find
    // the default flow.
    choose(*w, kFileWs001);
    choose(*w, kFonds001);
    EXPECT_FALSE(view.states.defaultFlow);
    EXPECT_TRUE(prompter.texts().isEmpty()) << qPrintable(prompter.texts().join('|'));

    // The default flow may be designed, but not edited, deleted or filtered.
    QStringList designed;
    w->SetFlowDesigner([&](FlowContext&, const QString& key, const QString& table) { designed << key << table; });
    w->lvFlowChange(0);
    EXPECT_TRUE(view.states.desFlow);
    EXPECT_FALSE(view.states.editFlow);
    EXPECT_FALSE(view.states.delFlow);
    EXPECT_FALSE(view.states.filter);
    EXPECT_FALSE(view.states.clear);
    // These four handlers are called with their actions off. They must return before asking
    // anything, so no dialog, filter or box may have appeared.
    w->actEditFlowExecute();
    w->actDelFlowExecute();
    w->actFilterExecute();
    w->actClearExecute();
    EXPECT_TRUE(view.asked.isEmpty());
    EXPECT_TRUE(view.filterTables.isEmpty());
    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_EQ(count("FLOWDEF"), 1);
    w->actDesFlowExecute();
    // The default flow belongs to the fonds and to no table, so the editor gets its key with an
    // empty table name.
    EXPECT_EQ(designed, (QStringList{view.list.value(0).data.key, QString()}));
}

// 设计流程 waits for an editor; with one it is handed the key and the node's table.
TEST_P(FlowWorkspaceTest, DesigningHandsTheKeyAndTheTableToTheEditor)
{
    auto w = shown();
    addFlow(*w, kFileKj001, "F1", "A1");
    w->lvFlowChange(0);
    // A flow is selected, so the missing editor is the one thing that keeps the action off here.
    EXPECT_FALSE(view.states.desFlow);
    w->actDesFlowExecute();  // nothing to open
    QStringList designed;
    w->SetFlowDesigner([&](FlowContext& c, const QString& key, const QString& table) {
        EXPECT_EQ(&c, w->context());
        designed << key << table;
    });
    // Setting the editor switches the action on at once, with no new selection in between.
    EXPECT_TRUE(view.states.desFlow);
    w->actDesFlowExecute();
    // The table name is the node's kind followed by its library code: D_FILE and 3 give D_FILE3.
    EXPECT_EQ(designed, (QStringList{view.list.value(0).data.key, "D_FILE3"}));
}

// Three tables are involved, so the deletion is tried cancelled, failing partway and succeeding,
// with a second flow as a control.
TEST_P(FlowWorkspaceTest, DeletingRemovesTheFlowWithItsStepsAndApproversAllOrNothing)
{
    auto w = shown();
    addFlow(*w, kFileKj001, "F1", "A1");
    addFlow(*w, kFileKj001, "F2", "A2");
    const QString k1 = view.list.value(0).data.key;
    const QString k2 = view.list.value(1).data.key;
    addSteps(k1, 3, 2);
    addSteps(k2, 1, 1);
    ASSERT_EQ(rowsOf(k1), 6);

    // Cancelled: nothing.
    w->lvFlowChange(0);
    prompter.queueChoices({BoxAnswer::Cancel});
    w->actDelFlowExecute();
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown().value(0).caption, "确认删除");
    EXPECT_EQ(prompter.shown().value(0).text, "确定要删除当前选择流程信息吗？");
    EXPECT_EQ(prompter.shown().value(0).icon, BoxIcon::Question);
    EXPECT_EQ(prompter.shown().value(0).buttons, BoxButtons::OkCancel);
    EXPECT_EQ(rowsOf(k1), 6);

    // The third delete fails: the first two are undone.
    run("ALTER TABLE FLOWUSERLIST RENAME TO FLOWUSERLIST_AWAY");
    prompter.clear();
    prompter.queueChoices({BoxAnswer::Yes});
    w->actDelFlowExecute();
    // Index 0 is the confirmation question; the failure message comes after it.
    EXPECT_EQ(prompter.texts().value(1), "删除选择流程失败，请重新操作！");
    // The table has to be back before rowsOf(), which counts in it.
    run("ALTER TABLE FLOWUSERLIST_AWAY RENAME TO FLOWUSERLIST");
    EXPECT_EQ(rowsOf(k1), 6);
    EXPECT_EQ(listedCodes(), (QStringList{"F1", "F2"}));

    prompter.clear();
    prompter.queueChoices({BoxAnswer::Yes});
    // The flow is not selected again here: the selection must survive the failed attempt.
    w->actDelFlowExecute();
    EXPECT_EQ(prompter.texts().size(), 1);
    EXPECT_EQ(rowsOf(k1), 0);
    // F2 keeps its own row, one step and one approver, 1 + 1 + 1 = 3.
    EXPECT_EQ(rowsOf(k2), 3);
    EXPECT_EQ(listedCodes(), (QStringList{"F2"}));
    // The deleted row must not pass its selection on to F2, which moves up into its place;
    // otherwise a repeated delete would hit F2.
    EXPECT_EQ(w->selectedItem(), -1);
    EXPECT_FALSE(view.states.delFlow);
}

// The filter is stored as the builder composed it, with a reading that begins with a blank; OK
// with no condition and cancelling change nothing; clearing sets both to null.
TEST_P(FlowWorkspaceTest, TheFilterIsStoredAndCleared)
{
    auto w = shown();
    addFlow(*w, kFileKj001, "F1", "A1");
    w->lvFlowChange(0);
    QStringList pieces;
    // The lambda holds pieces by reference, so assigning to pieces later changes what the next
    // filter dialog composes. While it is empty the dialog is confirmed without a condition.
    view.filterAnswer = [&](FlowContext& c, const QString& table) -> std::optional<FlowFilterAnswer> {
        FlowFilter f(c.session);
        f.SetTableName(table);
        f.Show();
        for (const QString& value : pieces) {
            // Field and operator are looked up by their shown texts, so the test does not depend
            // on their positions.
            const FieldChoice choice = f.ChooseField(int(f.fieldNames().indexOf("题名")));
            f.AddCondition({int(choice.operators.indexOf("包含")), value, false, {}});
        }
        return FlowFilterAnswer{f.SqlItems(), f.rows()};
    };
    // Reads the first row without a condition, which is enough because this test stores a single
    // flow.
    const auto stored = [&] {
        Query q(db());
        EXPECT_TRUE(q.open("SELECT FILTERSQL,FILTERCHNSQL FROM FLOWDEF"));
        return QVariantList{q.value(0), q.value(1)};
    };
    w->actFilterExecute();  // no condition: nothing
    EXPECT_EQ(view.filterTables, QStringList{"D_FILE3"});
    EXPECT_TRUE(stored().value(0).isNull());

    pieces = {"x"};
    w->lvFlowChange(0);
    w->actFilterExecute();
    EXPECT_TRUE(prompter.texts().isEmpty()) << qPrintable(prompter.texts().join('|'));
    // The shown field 题名 becomes the column TM, qualified with the table name, and 包含 becomes a
    // LIKE with a percent sign on both sides.
    EXPECT_EQ(stored().value(0).toString(), "(D_FILE3.TM LIKE '%x%')");
    const QString reading = stored().value(1).toString();
    EXPECT_TRUE(reading.startsWith(' ')) << qPrintable(reading);
    EXPECT_TRUE(reading.contains("题名")) << qPrintable(reading);
    EXPECT_EQ(view.list.value(0).filterText, reading);

    // Cancelled: nothing changes.
    view.filterAnswer = nullptr;
    w->lvFlowChange(0);
    w->actFilterExecute();
    EXPECT_EQ(stored().value(0).toString(), "(D_FILE3.TM LIKE '%x%')");

    // Clearing, cancelled then confirmed.
    w->lvFlowChange(0);
    prompter.queueChoices({BoxAnswer::Cancel});
    w->actClearExecute();
    // The first box of the whole test: storing a filter and cancelling the dialog both passed
    // without one.
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown().value(0).caption, "确认清楚");
    EXPECT_EQ(prompter.shown().value(0).text, "确定要清除当前选择流程检索条件吗？");
    EXPECT_FALSE(stored().value(0).isNull());
    prompter.queueChoices({BoxAnswer::Yes});
    w->actClearExecute();
    // Both columns must be null and not merely empty; the list shows that as an empty text.
    EXPECT_TRUE(stored().value(0).isNull());
    EXPECT_TRUE(stored().value(1).isNull());
    EXPECT_EQ(view.list.value(0).filterText, "");
}

TEST_P(FlowWorkspaceTest, AFilterTooLongForItsColumnIsRefusedWithNothingWritten)
{
    auto w = shown();
    addFlow(*w, kFileKj001, "F1", "A1");
    w->lvFlowChange(0);
    view.filterAnswer = [](FlowContext&, const QString&) -> std::optional<FlowFilterAnswer> {
        // The condition has 18 characters before the run of x and 2 after it: 18 + 1990 + 2 =
        // 2010, over the 2000 of FILTERSQL. The reading below is short, so the condition alone
        // causes the refusal.
        const QString piece = "D_FILE3.TM LIKE '%" + QString(1990, 'x') + "%'";
        return FlowFilterAnswer{{piece}, {"[题名] 包含 x", ""}};
    };
    w->actFilterExecute();
    EXPECT_EQ(prompter.texts(), QStringList{"保存检索信息出错，请重新操作！"});
    EXPECT_EQ(prompter.shown().value(0).caption, "提示");
    // The reading would have fitted its column, yet it must not be written without its condition.
    EXPECT_EQ(count("FLOWDEF", "FILTERSQL IS NULL AND FILTERCHNSQL IS NULL"), 1);
}

// In GoogleTest an instantiation also covers tests of the suite defined after it, so the one below
// is included.
PELOR_BOTH_BACKENDS(FlowWorkspaceTest);

// Two clients at once: every flow gets its own SORTID, and each fonds one default flow.
TEST_P(FlowWorkspaceTest, TwoClientsAddingAtOnceNeverShareANumberNorDoubleADefault)
{
    // Called for its effect: the tables exist before the two processes start, so they compete over
    // rows and not over creating tables.
    shown();
    const struct {
        const char* mode;
        int n;
        int rows;
    } cases[] = {{"add", 50, 100}, {"default", 30, 30}};
    // Adding gives 50 rows per client, 100 together. For the default flows both clients go for the
    // same 30, so their successes must add up to 30 and not 60.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        QProcess a, b;
        const QStringList args = {testDb->connString(), testDb->programDir(), c.mode, QString::number(c.n)};
        a.start(PELOR_FLOW_WORKER, args + QStringList{"a"});
        b.start(PELOR_FLOW_WORKER, args + QStringList{"b"});
        // Both processes are already running, so waiting for one does not hold up the other. The
        // limit is five minutes, in place of Qt's default of 30 seconds.
        ASSERT_TRUE(a.waitForFinished(300000));
        ASSERT_TRUE(b.waitForFinished(300000));
        EXPECT_EQ(a.exitCode(), 0) << a.readAllStandardError().constData();
        EXPECT_EQ(b.exitCode(), 0) << b.readAllStandardError().constData();
        // A worker prints how many rows it wrote. Only the sum is fixed; how the 30 default flows
        // split between the two is left to timing.
        const int written = a.readAllStandardOutput().trimmed().toInt() + b.readAllStandardOutput().trimmed().toInt();
        EXPECT_EQ(written, c.rows);
    }
    EXPECT_EQ(count("FLOWDEF", "KIND='D_FILE'"), 100);
    // 100 added flows and 30 default ones make 130 rows. With 130 distinct numbers and a highest
    // of 130, a number was neither shared nor skipped.
    EXPECT_EQ(text("SELECT COUNT(DISTINCT SORTID) FROM FLOWDEF"), "130");
    EXPECT_EQ(text("SELECT MAX(SORTID) FROM FLOWDEF"), "130");
    EXPECT_EQ(count("FLOWDEF", "KIND='Default'"), 30);
    // As many distinct codes as default rows means that no fonds got two.
    EXPECT_EQ(text("SELECT COUNT(DISTINCT CODE) FROM FLOWDEF WHERE KIND='Default'"), "30");
}
