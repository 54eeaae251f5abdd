// SPDX-License-Identifier: GPL-3.0-or-later
// The role dialog's rules over the administration database: what each administrator is
// offered, what the role holds, the rows a save writes and how a failing save leaves them, the
// rows' effect on the rights the program asks for, and cancelling and closing.
#include "admin_fixture.h"
#include "fake_role_view.h"

#include "admin/roles/RoleDialogLogic.h"
#include "core/FunctionRights.h"
#include "core/RowFilter.h"
#include "core/SharedLookups.h"

#include <QSet>

using namespace pelor;
using namespace pelor::test;

namespace {

// Runs the dialog's logic without a window: FakeRoleView holds what a form would show, and tests
// change its fields, call the logic's handlers and then read the view, the node lists and the
// database. One logic is worked with at a time, since all opened here share the one view.
class Roles : public AdminDb {
protected:
    // The dialog's logic over a role, shown.
    std::unique_ptr<RoleDialogLogic> open(int role, const char* mode = "2")
    {
        // A new view for each opening, so counters such as shows and the progress start over.
        view = FakeRoleView();
        auto logic = std::make_unique<RoleDialogLogic>(s(), view, QString::fromLatin1(mode), role);
        logic->FormShow();
        return logic;
    }

    // Gives the position in Functions(), which is what FunctionNodeClicked takes. A missing text
    // is recorded as a failure and gives -1.
    int functionNode(const RoleDialogLogic& logic, const QString& text)
    {
        const QList<FunctionNode>& nodes = logic.Rights().Functions();
        for (int i = 0; i < nodes.size(); ++i) {
            if (nodes[i].text == text)
                return i;
        }
        ADD_FAILURE() << "no function node " << text.toStdString();
        return -1;
    }
    int scopeNode(const QList<ScopeNode>& nodes, const QString& text)
    {
        for (int i = 0; i < nodes.size(); ++i) {
            if (nodes[i].text == text)
                return i;
        }
        ADD_FAILURE() << "no scope node " << text.toStdString();
        return -1;
    }

    // A function that has a node for each type appears here once: the two nodes of 数据维护 give one
    // number. Tests that care about the nodes count them separately.
    static QSet<int> functionIds(const RoleDialogLogic& logic)
    {
        QSet<int> ids;
        for (const FunctionNode& n : logic.Rights().Functions())
            ids.insert(n.gnjd.functionId);
        return ids;
    }
    static QSet<QString> checkedFunctions(const RoleDialogLogic& logic)
    {
        QSet<QString> out;
        for (const FunctionNode& n : logic.Rights().Functions()) {
            if (n.checked)
                out.insert(n.text);
        }
        return out;
    }
    // Keeps the order of the nodes, so comparing the result also checks the order in which scopes
    // are listed.
    static QStringList scopeTexts(const QList<ScopeNode>& nodes, bool checkedOnly = false)
    {
        QStringList out;
        for (const ScopeNode& n : nodes) {
            if (!checkedOnly || n.checked)
                out << n.text;
        }
        return out;
    }

    // A forced failure of every insert into S_ROLERIGHT after the role has two rows.
    void failOnThirdInsert()
    {
        // The trigger counts the rows the role has before each insert: with 0 or 1 the insert
        // passes, with 2 it is refused. PostgreSQL needs a function for this, SQLite takes the
        // condition in the trigger itself.
        if (isPostgres()) {
            run("CREATE FUNCTION forced_failure() RETURNS trigger AS $$ BEGIN IF (SELECT COUNT(*) FROM "
                "s_roleright WHERE jsid=NEW.jsid) >= 2 THEN RAISE EXCEPTION 'forced failure'; END IF; "
                "RETURN NEW; END $$ LANGUAGE plpgsql");
            run("CREATE TRIGGER forced BEFORE INSERT ON s_roleright FOR EACH ROW EXECUTE FUNCTION forced_failure()");
        } else {
            // ABORT undoes just the failing statement and leaves the transaction open in SQLite,
            // so taking back the earlier rows is up to the save.
            run("CREATE TRIGGER forced BEFORE INSERT ON S_ROLERIGHT WHEN (SELECT COUNT(*) FROM S_ROLERIGHT "
                "WHERE JSID=NEW.JSID) >= 2 BEGIN SELECT RAISE(ABORT, 'forced failure'); END");
        }
    }

    FakeRoleView view;
};

// The text under which the rights reader is asked about the department scope. The dialog does not
// offer it as a function node but as the list of types.
const QString kAllDepartments = QStringLiteral("查看所有部门数据");

}  // namespace

TEST_P(Roles, BuildingForRootListsTheCatalogueAndMarksWhatTheRoleHolds)
{
    loginAs("ROOT");
    auto logic = open(10);
    EXPECT_EQ(view.name, "档案员");
    EXPECT_TRUE(view.okEnabled);
    EXPECT_EQ(view.shows, 1);
    EXPECT_TRUE(logic->ClickArmed);
    // Every row but the reserved 99999 and 99998, and the row whose parent comes later.
    EXPECT_EQ(functionIds(*logic), (QSet<int>{0, kDataManagement, kDataMaintenance, kDataChangeAfterTransfer,
                                              kArchiveManagement, kOwnDataOnly, kCollection, kCollectionMaintenance,
                                              kCollectionChangeAfterTransfer, kLateModule, kLoginTimeSettings, 99995,
                                              kLibraryEditRight}));
    // A function per type gets a node per type in use.
    QStringList perType;
    for (const FunctionNode& n : logic->Rights().Functions()) {
        if (n.gnjd.functionId == kDataMaintenance) {
            perType << n.text;
            // parent is a position in the same list, not a function number.
            EXPECT_EQ(logic->Rights().Functions()[n.parent].text, "数据管理");
        }
    }
    EXPECT_EQ(perType, (QStringList{kMaintenanceName + "-文书档案", kMaintenanceName + "-科技档案"}));
    // Role 10 holds 数据维护 for 文书档案 alone, so of the two nodes of that function one is marked.
    EXPECT_EQ(checkedFunctions(*logic), (QSet<QString>{"数据管理", kMaintenanceName + "-文书档案", "档案管理",
                                                       "档案管理-只能看个人数据"}));
    EXPECT_EQ(scopeTexts(logic->Rights().Types()), (QStringList{"文书档案", "科技档案"}));
    EXPECT_EQ(scopeTexts(logic->Rights().Fonds()), (QStringList{"总部档案馆", "分部档案馆"}));
    EXPECT_EQ(scopeTexts(logic->Rights().Fonds(), true), QStringList{"总部档案馆"});
    EXPECT_TRUE(view.progress.finished());
    // Position and total must agree at the end; a bar that stops short would mean a step was left
    // out.
    EXPECT_EQ(view.progress.total(), 2 * 13);
    EXPECT_EQ(view.progress.position(), 2 * 13);
    EXPECT_TRUE(prompter.shown().isEmpty()) << qPrintable(prompter.texts().join('|'));
}

TEST_P(Roles, EachAdministratorIsOfferedWhatHeMayHandOut)
{
    // The complete offer, the same functions as ROOT gets in the test above. The two
    // administrators a1 and a2 get it too and differ in their fonds.
    const QSet<int> all{0, kDataManagement, kDataMaintenance, kDataChangeAfterTransfer, kArchiveManagement,
                        kOwnDataOnly, kCollection, kCollectionMaintenance, kCollectionChangeAfterTransfer,
                        kLateModule, kLoginTimeSettings, 99995, kLibraryEditRight};
    struct Case {
        const char* user;
        QSet<int> functions;
        QStringList fonds;
    } cases[] = {
        {"ROOT", all, {"总部档案馆", "分部档案馆"}},
        {"a1", all, {"总部档案馆"}},
        {"a2", all, {"总部档案馆", "分部档案馆"}},
        // Only what his role holds, by function whatever the type.
        {"u1", {0, kDataManagement, kDataMaintenance, kArchiveManagement, kOwnDataOnly}, {"总部档案馆"}},
        // A fonds scope is no function.
        {"u3", {0}, {"分部档案馆"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        loginAs(c.user);
        // The same role is opened each time, so a difference in the offer comes from the user who
        // is logged in.
        auto logic = open(11);
        EXPECT_EQ(functionIds(*logic), c.functions);
        EXPECT_EQ(scopeTexts(logic->Rights().Fonds()), c.fonds);
        // The types are every type in use, whoever asks.
        EXPECT_EQ(scopeTexts(logic->Rights().Types()), (QStringList{"文书档案", "科技档案"}));
    }
    loginAs("u1");
    auto logic = open(11);
    // Five functions give six nodes: the root, 数据管理, two for 数据维护, 档案管理 and 档案管理-只能看个人数据. u1 holds
    // 数据维护 for one type but may hand it out for both.
    EXPECT_EQ(logic->Rights().Functions().size(), 1 + 1 + 2 + 1 + 1);
}

TEST_P(Roles, FileManagementIsAScopeOnlyWhenTheCatalogueHoldsIt)
{
    loginAs("u1");
    // Asked before the function is added, to show that the scope comes from the catalogue and not
    // from a fixed list.
    EXPECT_FALSE(scopeTexts(open(10)->Rights().Types()).contains("文件管理"));

    addFunction(30, 0, "文件管理", 1);
    // The last argument is the type: -1 stands for 文件管理, 5 for 科技档案. Both are ticked below.
    addRoleRight(10, kSeeAllDepartmentsFunction, 0, -1);
    addRoleRight(10, kSeeAllDepartmentsFunction, 0, 5);
    // u1 holds no 文件管理 himself: the scope is offered all the same.
    auto logic = open(10);
    EXPECT_EQ(scopeTexts(logic->Rights().Types()), (QStringList{"文书档案", "科技档案", "文件管理"}));
    EXPECT_EQ(scopeTexts(logic->Rights().Types(), true), (QStringList{"科技档案", "文件管理"}));
    // As a scope it is offered to everyone, as a function just to those who hold it, and u1 does
    // not.
    EXPECT_FALSE(functionIds(*logic).contains(30));
}

TEST_P(Roles, TheFondsScopeRowIsWrittenWithOrWithoutFonds)
{
    loginAs("ROOT");
    struct Case {
        QStringList check;
        // The stored text expected: a fixed beginning, then each code followed by a comma. With no
        // fonds the beginning stands alone, without a comma.
        const char* bz;
    } cases[] = {
        {{"总部档案馆", "分部档案馆"}, "asdad,001,002,"},
        {{}, "asdad"},
        {{"分部档案馆"}, "asdad,002,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bz);
        auto logic = open(11);
        // Start from no fonds: role 11 holds 002.
        for (int i = 0; i < logic->Rights().Fonds().size(); ++i) {
            // From the second case on, the role holds what the case before it saved, so whatever
            // is ticked is clicked off, not one particular fonds.
            if (logic->Rights().Fonds()[i].checked)
                logic->FondsNodeClicked(i);
        }
        for (const QString& f : c.check)
            logic->FondsNodeClicked(scopeNode(logic->Rights().Fonds(), f));
        ASSERT_TRUE(logic->OkClick()) << qPrintable(prompter.texts().join('|'));
        EXPECT_TRUE(logic->RoleSaved);
        // The full list of the role's rows: the fonds row is written even when no fonds is chosen,
        // and nothing else appears beside it.
        EXPECT_EQ(roleRows(11), QStringList{QStringLiteral("0/99/99998/") + c.bz});
    }
}

TEST_P(Roles, ScopesAndFunctionsAreStoredAsTheReadersAskForThem)
{
    // The catalogue is read when the dialog is opened, so the function has to be there before.
    addFunction(30, 0, "文件管理", 1);
    loginAs("ROOT");
    auto logic = open(11);
    logic->TypeNodeClicked(scopeNode(logic->Rights().Types(), "文件管理"));
    logic->TypeNodeClicked(scopeNode(logic->Rights().Types(), "科技档案"));
    logic->FunctionNodeClicked(functionNode(*logic, kMaintenanceName + "-科技档案"));
    // One click that leads to three rows: the function itself, the maintenance right coupled to
    // it, and the parent 收集整编.
    logic->FunctionNodeClicked(functionNode(*logic, "收集整编-可以修改移交以后数据"));
    ASSERT_TRUE(logic->OkClick()) << qPrintable(prompter.texts().join('|'));
    // Within a row the second part is the type, the third the function and the last the fonds
    // text. Type -99 marks a right that is not bound to a type. The click on the maintenance node
    // of 科技档案 also brings in its parent, function 1.
    EXPECT_EQ(roleRows(11), (QStringList{
                                "0/-1/99999/",    // 文件管理
                                "0/5/2/",         // 数据维护 for 科技档案
                                "0/5/99999/",     // all departments of 科技档案
                                "0/99/99998/asdad,002,",
                                "1/-99/1/",       // its module
                                "1/-99/6/",       // 收集整编 and the coupled maintenance
                                "1/-99/7/",
                                "1/-99/8/",
                            }));
    // The rows are numbered apart.
    const QList<int> numbers = dids("SELECT DID FROM S_ROLERIGHT");
    // A set drops duplicates, so equal sizes mean that no number is used twice, over the rows of
    // all roles.
    EXPECT_EQ(numbers.size(), QSet<int>(numbers.begin(), numbers.end()).size());
}

TEST_P(Roles, SavingTwiceLeavesTheSameRows)
{
    loginAs("ROOT");
    const QStringList before = roleRows(10);
    // Opened and saved without an edit: what the dialog reads and what it writes must agree, or
    // each save would alter the role.
    ASSERT_TRUE(open(10)->OkClick());
    EXPECT_EQ(roleRows(10), before);
    auto logic = open(10);
    logic->FunctionNodeClicked(0);  // 所有功能
    ASSERT_TRUE(logic->OkClick());
    const QStringList all = roleRows(10);
    EXPECT_TRUE(all.contains("0/-99/0/"));  // the root
    // The same check with everything ticked, where parents, types and scopes all have rows that
    // must be read back.
    ASSERT_TRUE(open(10)->OkClick());
    EXPECT_EQ(roleRows(10), all);
    EXPECT_EQ(roleRows(11), QStringList{"0/99/99998/asdad,002,"});  // another role's rows stay
}

TEST_P(Roles, AFailingSaveLeavesTheRoleAsItWas)
{
    loginAs("ROOT");
    const QStringList before = roleRows(10);
    auto logic = open(10);
    // Setting the field is not enough; NameChanged is the handler that tells the logic, as typing
    // would.
    view.name = "改过的名字";
    logic->NameChanged();
    // Ticking the root gives far more than two rows to write, so the save is bound to run into the
    // trigger.
    logic->FunctionNodeClicked(0);
    // Set after the dialog has read the role and before the save, so that the save alone is hit.
    failOnThirdInsert();
    EXPECT_FALSE(logic->OkClick());
    EXPECT_FALSE(logic->RoleSaved);
    // Name and rows are both as before, so they are written together or not at all; two accepted
    // rows must not remain.
    EXPECT_EQ(roleRows(10), before);
    EXPECT_EQ(text("SELECT JSMC FROM S_ROLE WHERE DID=10"), "档案员");
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].caption, "警告");
    EXPECT_TRUE(prompter.shown()[0].text.contains("forced failure")) << qPrintable(prompter.shown()[0].text);
    EXPECT_TRUE(view.progress.finished());

    // The dialog goes on: once the fault is gone the same edit saves.
    run("DROP TRIGGER forced" + QString(isPostgres() ? " ON s_roleright" : ""));
    // The same logic object is used again without repeating the edit: a failed save keeps the new
    // name and the ticks.
    EXPECT_TRUE(logic->OkClick());
    EXPECT_EQ(text("SELECT JSMC FROM S_ROLE WHERE DID=10"), "改过的名字");
    EXPECT_TRUE(roleRows(10).contains("0/-99/0/"));
}

TEST_P(Roles, ARoleWhoseRightsCannotBeReadIsNeverSaved)
{
    loginAs("ROOT");
    const QStringList before = roleRows(10);
    // Without the table of types the rights cannot be read completely. A save replaces the rows by
    // what is ticked, so saving now would lose rights that were not read.
    run("DROP TABLE S_DALX");
    auto logic = open(10);
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].caption, "警告");
    EXPECT_FALSE(view.okEnabled);
    view.name = "档案员2";
    logic->NameChanged();
    // A usable name would enable OK at any other time; here the failed reading outweighs it.
    EXPECT_FALSE(view.okEnabled);
    // The refusal lies in OkClick too and does not depend on the button being disabled.
    EXPECT_FALSE(logic->OkClick());
    // Closing asks nothing and writes nothing.
    EXPECT_EQ(logic->CloseQuery(), RoleClose::Cancelled);
    // Still the one warning from opening: neither the refused OK nor the closing adds a prompt.
    EXPECT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(roleRows(10), before);
    EXPECT_EQ(text("SELECT JSMC FROM S_ROLE WHERE DID=10"), "档案员");
}

TEST_P(Roles, TheNameIsStoredAsTypedAndOkWaitsForOne)
{
    loginAs("ROOT");
    run("INSERT INTO S_ROLE(DID,JSMC,ISXTMR) VALUES(12,' ',0)");
    // Mode "1" stands for a new role, "2" for an existing one.
    auto logic = open(12, "1");
    EXPECT_EQ(view.name, "");
    EXPECT_FALSE(view.okEnabled);
    // Called directly, as if the disabled button did not exist; a blank name must stop the save by
    // itself.
    EXPECT_FALSE(logic->OkClick());
    EXPECT_EQ(count("S_ROLERIGHT", "JSID=12"), 0);
    for (const char* blank : {"  ", "\t"}) {
        view.name = blank;
        logic->NameChanged();
        EXPECT_FALSE(view.okEnabled) << blank;
    }
    // An apostrophe would end a quoted text in a statement, so this name arrives whole only if it
    // is bound or escaped.
    view.name = "A'B";
    logic->NameChanged();
    EXPECT_TRUE(view.okEnabled);
    ASSERT_TRUE(logic->OkClick());
    EXPECT_EQ(text("SELECT JSMC FROM S_ROLE WHERE DID=12"), "A'B");
    EXPECT_EQ(roleRows(12), QStringList{"0/99/99998/asdad"});
}

TEST_P(Roles, CancellingAndClosing)
{
    loginAs("ROOT");
    // Mode and way of closing together decide what happens to the role: a new one is removed
    // unless it is saved, an existing one keeps its row in either case.
    struct Case {
        const char* name;
        const char* mode;
        bool close;          // closed by the window, else 取消
        bool answer;         // the answer to the question on closing
        bool roleRowStays;
        bool rowsWritten;
    } cases[] = {
        {"取消 on a new role", "1", false, false, false, false},
        {"closing a new role, no", "1", true, false, false, false},
        {"closing a new role, yes", "1", true, true, true, true},
        {"取消 on an existing role", "2", false, false, true, false},
        {"closing an existing role, no", "2", true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompter.clear();
        run("DELETE FROM S_ROLERIGHT WHERE JSID=12");
        run("DELETE FROM S_ROLE WHERE DID=12");
        // The row is made anew for each case, because a cancelled new role has lost it.
        run("INSERT INTO S_ROLE(DID,JSMC,ISXTMR) VALUES(12,'出纳',0)");
        addRoleRight(12, kDataManagement, 1, kAnyLibrary);
        const QStringList before = roleRows(12);
        auto logic = open(12, c.mode);
        // An edit that is not saved, so that closing has something to ask about and written rows
        // can be told from `before`.
        logic->FunctionNodeClicked(functionNode(*logic, "收集整编"));
        if (c.close) {
            prompter.queueAnswers({c.answer});
            EXPECT_EQ(logic->CloseQuery(), c.answer ? RoleClose::Saved : RoleClose::Cancelled);
            ASSERT_EQ(prompter.shown().size(), 1);
            EXPECT_EQ(prompter.shown()[0].caption, "系统提示");
            EXPECT_EQ(prompter.shown()[0].text, "您还未保存新定义的角色，是否进行保存？");
        } else {
            logic->CancelClick();
            EXPECT_TRUE(prompter.shown().isEmpty());
        }
        // True after cancelling as well: it says that the dialog is settled, not that rows were
        // written.
        EXPECT_TRUE(logic->RoleSaved);
        EXPECT_EQ(count("S_ROLE", "DID=12"), c.roleRowStays ? 1 : 0);
        // Rows are written in one case, the yes on closing. In the others roleRows must equal
        // `before`, also where the row in S_ROLE was removed.
        if (c.rowsWritten)
            EXPECT_TRUE(roleRows(12).contains("1/-99/6/"));
        else
            EXPECT_EQ(roleRows(12), before);
        // Once saved or cancelled, closing asks nothing more.
        prompter.clear();
        // The answer is Cancelled even after a save, since this second call has nothing left to
        // do; it must not remove the role either.
        EXPECT_EQ(logic->CloseQuery(), RoleClose::Cancelled);
        EXPECT_TRUE(prompter.shown().isEmpty());
        EXPECT_EQ(count("S_ROLE", "DID=12"), c.roleRowStays ? 1 : 0);
    }
}

TEST_P(Roles, AClickBeforeTheTreeIsBuiltOnlyArmsIt)
{
    loginAs("ROOT");
    FakeRoleView v;
    // Built by hand because open() calls FormShow, and the test needs a click before that.
    RoleDialogLogic logic(s(), v, "2", 10);
    // No node exists yet at position 0. The click must do no more than set ClickArmed.
    logic.FunctionNodeClicked(0);
    EXPECT_TRUE(logic.ClickArmed);
    logic.FormShow();
    const QSet<QString> marked = checkedFunctions(logic);
    EXPECT_FALSE(marked.contains("所有功能"));
    // The same call as before FormShow, now with an effect, so the first one was not simply
    // ignored for its argument.
    logic.FunctionNodeClicked(0);
    EXPECT_TRUE(checkedFunctions(logic).contains("所有功能"));
}

TEST_P(Roles, RoleRightsTakeEffect)
{
    // The role starts empty and is given its rights in the dialog.
    run("DELETE FROM S_ROLERIGHT WHERE JSID=10");
    loginAs("ROOT");
    {
        // The block ends the dialog before another user is logged in.
        auto logic = open(10);
        EXPECT_TRUE(checkedFunctions(*logic).isEmpty());
        logic->FunctionNodeClicked(functionNode(*logic, kMaintenanceName + "-文书档案"));
        logic->FunctionNodeClicked(functionNode(*logic, "档案管理-只能看个人数据"));
        logic->FunctionNodeClicked(functionNode(*logic, "档案类型修改权限-文书档案"));
        logic->TypeNodeClicked(scopeNode(logic->Rights().Types(), "文书档案"));
        logic->FondsNodeClicked(scopeNode(logic->Rights().Fonds(), "总部档案馆"));
        logic->FondsNodeClicked(scopeNode(logic->Rights().Fonds(), "分部档案馆"));
        ASSERT_TRUE(logic->OkClick()) << qPrintable(prompter.texts().join('|'));
    }

    // Asks the program's own readers as u1, who has role 10. The parameter says whether the
    // department scope of type 3 is granted at that moment; everything else must come out the same
    // in both calls.
    auto expectRights = [&](bool allDepartmentsOf3) {
        loginAs("u1");
        const QString& did = state.CurrentUser.DID;
        bool ok = false;
        // The reader reports through `ok` whether the question could be answered. `&&` reads it
        // after the call, so a yes from a failed query does not pass.
        EXPECT_TRUE(HasFunctionRight(s(), did, kMaintenanceName, 3, &ok) && ok);
        EXPECT_FALSE(HasFunctionRight(s(), did, kMaintenanceName, 5, &ok));
        EXPECT_EQ(HasFunctionRight(s(), did, kAllDepartments, 3, &ok), allDepartmentsOf3);
        EXPECT_TRUE(ok);
        EXPECT_FALSE(HasFunctionRight(s(), did, kAllDepartments, 5, &ok));
        // This right is not bound to a type, so it is asked for with kAnyLibrary.
        EXPECT_TRUE(HasFunctionRight(s(), did, "档案管理-只能看个人数据", kAnyLibrary, &ok));
        EXPECT_TRUE(HasLibraryEditRight(s(), did, "档案类型修改权限", 3, &ok) && ok);
        EXPECT_FALSE(HasLibraryEditRight(s(), did, "档案类型修改权限", 5, &ok));

        QString file3, file5;
        ASSERT_TRUE(BuildRowFilter(s(), did.toInt(), "D_FILE3", file3, "0", false)) << qPrintable(db().lastError());
        ASSERT_TRUE(BuildRowFilter(s(), did.toInt(), "D_FILE5", file5, "0", false));
        // The restriction to one's own rows is in the filter exactly when the department scope is
        // missing. For type 5 it is there in both calls, as that scope is not granted.
        EXPECT_EQ(file3.contains("creator='u1'"), !allDepartmentsOf3) << qPrintable(file3);
        EXPECT_TRUE(file5.contains("creator='u1'")) << qPrintable(file5);
        // The filters run: u1 sees his own row of type 5 and no other.
        EXPECT_EQ(dids("SELECT DID FROM D_FILE5 WHERE " + file5 + " ORDER BY DID"), QList<int>{1});
        // The codes 001 and 002 are the two fonds ticked above, read back from the text the dialog
        // stored.
        EXPECT_EQ(GetUserFondsList(s(), "u1"), "('sdssds','001','002')");
    };
    expectRights(true);

    // expectRights has logged in as u1, so ROOT must come back before the dialog is opened again.
    loginAs("ROOT");
    {
        auto logic = open(10);
        EXPECT_EQ(scopeTexts(logic->Rights().Types(), true), QStringList{"文书档案"});
        // The scope is ticked after loading, so this click takes it away; no other right is
        // touched.
        logic->TypeNodeClicked(scopeNode(logic->Rights().Types(), "文书档案"));
        ASSERT_TRUE(logic->OkClick());
    }
    expectRights(false);
}

// Stands outside the unnamed namespace, like the tests it supplies with both databases.
PELOR_BOTH_BACKENDS(Roles);
