// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of the workspace on both databases: hints and colours, new rows and refused appends,
// deletion with the count roll-up, search within results, 锁定上级 and the action states.
#include "archive/workspace/RecountVolumeTotals.h"
#include "archive/workspace/WorkspaceTexts.h"
#include "workspace_fixture.h"

#include "core/IniFile.h"
#include "core/UserState.h"

#include <QDir>
#include <stdexcept>

using namespace pelor;
using namespace pelor::test;

namespace {

namespace t = workspacetexts;

// Tests the row operations directly on the workspace logic, without a window. The prompter records
// messages and gives queued answers, and the routines of other windows are replaced by lambdas.
class WorkspaceRows : public WorkspaceDb {
protected:
    // Volume 11 of project 1 with files 101 and 102, volume 12 with file 121 (type 1).
    void addChain()
    {
        addRow("D_PRJ1", 1, -1, "001", "u1", 0, 0, 1);
        addRow("D_VOL1", 11, 1, "001", "u1", 0, 0, 2);
        addRow("D_VOL1", 12, 1, "001", "u1", 0, 0, 0);
        addRow("D_FILE1", 101, 11, "001", "u1", 0, 0, 2);
        addRow("D_FILE1", 102, 11, "001", "u1", 0, 0, 2);
        addRow("D_FILE1", 121, 12, "001", "u1", 0, 0, 0);
        run("UPDATE D_FILE1 SET TITLE='甲' WHERE DID IN (101,121)");
        run("UPDATE D_FILE1 SET TITLE='乙' WHERE DID=102");
    }
};

}  // namespace

// The five rows cover the transfer states 2, 1, 0, 3 and NULL. NULL is not treated as 0: row 3
// gets the received hint, while row 5 gets none.
TEST_P(WorkspaceRows, HintsAndColoursFollowTheTransferState)
{
    const QDateTime edited(QDate(2024, 5, 6), QTime(7, 8, 9));
    addRow("D_FILE3", 1, -1, "001", "u1", 0, 0, 2);
    addRow("D_FILE3", 2, -1, "001", "u2", 0, 0, 1);
    addRow("D_FILE3", 3, -1, "001", "u1", 0, 0, 0);
    addRow("D_FILE3", 4, -1, "001", "u1", 0, 0, 3);
    addRow("D_FILE3", 5, -1, "001", "u1", 0, 0, QVariant());
    // Runs without a WHERE, so every row has an editor and a time; the empty hints of rows 4 and 5
    // are therefore due to their state.
    run("UPDATE D_FILE3 SET EDITOR='e1', EDITTIME=?", {edited});
    makeWorkspace(kRoot);
    ASSERT_TRUE(ws->ChooseNode("00", "D_FILE3", 3, "001", ""));
    const QString tail = "\r修改者:e1\r修改时间:2024-05-06 07:08:09";
    const QStringList hints = {"作者:u1-未移交" + tail, "作者:u2-已移交" + tail, "作者:u1-已接收" + tail, "", ""};
    for (int i = 0; i < 5; ++i) {
        // The hint belongs to the current record and is renewed by scrolling, so each row is
        // visited first.
        ASSERT_TRUE(file->Adq().setRecNo(i + 1));
        EXPECT_EQ(ws->Hints.value(file.get()), hints[i]) << i + 1;
    }
    // nullopt means that the row keeps its normal colour. RowColour counts rows from 0, whereas
    // setRecNo counts from 1.
    const std::optional<unsigned> colours[] = {0xFFFF28u, 0x00FF00u, std::nullopt, 0x969664u, std::nullopt};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ws->RowColour(*file, i), colours[i]) << i + 1;
}

// With the right to maintain own data, u1 may edit row 1, an own row in state 2. Row 2 is also
// u1's but has state 0, and row 3 is u2's with state 3; both are read-only.
TEST_P(WorkspaceRows, ScrollingAppliesTheReadOnlyRuleOfTheRow)
{
    addRow("D_FILE3", 1, -1, "001", "u1", 0, 0, 2);
    addRow("D_FILE3", 2, -1, "001", "u1", 0, 0, 0);
    addRow("D_FILE3", 3, -1, "001", "u2", 0, 0, 3);
    // Rights are granted before makeWorkspace, so they are in place when the workspace is built.
    grant(1, "数据管理" + t::kOwnMaintain);
    makeWorkspace(kU1);
    fixFilter(" 1=1 ");
    ASSERT_TRUE(ws->ChooseNode("00", "D_FILE3", 3, "001", ""));
    const bool readOnly[] = {false, true, true};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(file->Adq().setRecNo(i + 1));
        // ActualReadOnly is what the scroll has stored, IsRecordReadOnly() the answer for the
        // current record; the two must agree after each move.
        EXPECT_EQ(file->ActualReadOnly, readOnly[i]) << i + 1;
        EXPECT_EQ(file->IsRecordReadOnly(), readOnly[i]) << i + 1;
    }
}

TEST_P(WorkspaceRows, NewRowsTakeTheParentStateTheClassAndTheCreator)
{
    addChain();
    // Both volumes get class A, so the class limit chosen below keeps them and volume 11 stays the
    // current parent.
    run("UPDATE D_VOL1 SET FLH='A'");
    grantMaintainer(1);
    // The clock stands still, so the creation time of the new row can be compared exactly.
    clock.set(QDateTime(QDate(2025, 2, 3), QTime(4, 5, 6)));
    makeWorkspace(kU1);
    fixFilter(" 1=1 ");
    ASSERT_TRUE(ws->ChooseNode("11", "D_PRJ1", 1, "001", ""));
    ws->ShowClassTab();
    ws->ChooseClass("A", "");
    ASSERT_EQ(rowsOf(*vol), (QList<int>{11, 12}));
    ws->EnterGrid(*file);
    ASSERT_TRUE(ws->Add()) << qPrintable(prompter.texts().join(" | "));
    GridDataSet& q = file->Adq();
    ASSERT_TRUE(q.inserting());
    // ResultName turns a field name into the column name used in the loaded result. The state 2
    // comes from the parent volume; project 1 has 1.
    EXPECT_EQ(q.value(file->ResultName("ATTREX")).toInt(), 2);  // volume 11's
    EXPECT_EQ(q.value("分类号").toString(), "A");
    EXPECT_EQ(q.value(file->ResultName("CREATOR")).toString(), "u1");
    EXPECT_EQ(q.value(file->ResultName("CREATETIME")).toDateTime(), clock.now());
    // Ends the pending insert, so nothing is written and the next grid is entered from a clean
    // state.
    q.cancel();

    // A project row starts with the state of new rows ("0" without the right).
    ws->EnterGrid(*pro);
    ASSERT_TRUE(ws->Add());
    // A project has no parent to copy from. Project 1 has state 1, so the 0 shows that the current
    // row is not copied either.
    EXPECT_EQ(pro->Adq().value(pro->ResultName("ATTREX")).toInt(), 0);
    pro->Adq().cancel();
}

// Goes from no right to append, through a missing parent row, to an append that succeeds. Each
// refusal has to leave the data set in browse, with no half-made row behind.
TEST_P(WorkspaceRows, RefusedAppendsSayWhyAndStayInBrowse)
{
    // u3 holds the type right without the edit right: no appends at all.
    run("UPDATE S_ROLERIGHT SET GNID=1 WHERE JSID=2");
    makeWorkspace(kU3);
    fixFilter(" 1=1 ");
    ASSERT_TRUE(ws->ChooseNode("00", "D_FILE3", 3, "001", ""));
    EXPECT_FALSE(ws->Add());
    EXPECT_FALSE(file->Adq().append());
    // The two ways in have their own texts: Add() is the action, append() the data set's own
    // route.
    EXPECT_EQ(prompter.texts(), (QStringList{t::kAddRefused, t::kAppendRefused}));
    EXPECT_EQ(file->Adq().state(), GridDataSet::State::Browse);

    // u1 may append, but not a volume under no project, nor a file under no volume.
    grantMaintainer(1);
    makeWorkspace(kU1);
    fixFilter(" 1=1 ");
    prompter.clear();
    // No project has been added, so the node loads but the volume and file grids have no parent
    // row to attach a new row to.
    ASSERT_TRUE(ws->ChooseNode("11", "D_PRJ1", 1, "001", ""));
    ws->EnterGrid(*vol);
    EXPECT_FALSE(ws->Add());
    ws->EnterGrid(*file);
    EXPECT_FALSE(ws->Add());
    EXPECT_EQ(prompter.texts(), (QStringList{t::kChooseParentFirst, t::kChooseParentFirst}));
    EXPECT_EQ(vol->Adq().state(), GridDataSet::State::Browse);
    EXPECT_EQ(file->Adq().state(), GridDataSet::State::Browse);
    // In mode 00 a file needs no parent.
    prompter.clear();
    ASSERT_TRUE(ws->ChooseNode("00", "D_FILE3", 3, "001", ""));
    EXPECT_TRUE(ws->Add());
    EXPECT_TRUE(file->Adq().inserting());
    EXPECT_TRUE(prompter.texts().isEmpty());
    file->Adq().cancel();
}

// Deletes the only file of volume 31, where the recount has nothing left to count, and then one of
// two files of volume 32.
TEST_P(WorkspaceRows, DeletingTheLastFileOfAVolumeLeavesItsTotalsAtZeroAndAddsNoRow)
{
    addRow("D_VOL2", 31, -1, "001", "u1");
    addRow("D_VOL2", 32, -1, "001", "u1");
    addRow("D_FILE2", 301, 31, "001", "u1");
    addRow("D_FILE2", 321, 32, "001", "u1");
    addRow("D_FILE2", 322, 32, "001", "u1");
    // Both totals start at a wrong 9, so a recount that does not run cannot pass unseen.
    run("UPDATE D_VOL2 SET WJJS=9, ZYS=9");
    // A rule names, for a type, the volume field that the recount fills; without rules the recount
    // writes nothing.
    addTotalRule(2, "WJJS");
    addTotalRule(2, "ZYS");
    makeWorkspace(kRoot);
    ASSERT_TRUE(ws->ChooseNode("01", "D_VOL2", 2, "001", ""));
    ASSERT_EQ(rowsOf(*file), (QList<int>{301}));
    // Counts rows of any status. Deletion only sets STATUS=1, so the number has to be the same
    // afterwards: no row removed and none added.
    const int filesBefore = count("D_FILE2");
    ws->EnterGrid(*file);
    file->SelectAll();
    prompter.queueAnswers({true});
    ASSERT_TRUE(ws->Delete());
    EXPECT_EQ(text("SELECT WJJS FROM D_VOL2 WHERE DID=31").toInt(), 0);
    EXPECT_EQ(text("SELECT ZYS FROM D_VOL2 WHERE DID=31").toInt(), 0);
    EXPECT_TRUE(file->Adq().isOpen());
    EXPECT_TRUE(file->Adq().isEmpty());
    EXPECT_EQ(count("D_FILE2"), filesBefore);
    EXPECT_EQ(count("D_FILE2", "STATUS=1"), 1);
    EXPECT_EQ(count("S_LOG", "OPERATION='增加'"), 0);
    // S_HSZ gets one row for each deleted file, so the count reaches 2 after the second deletion.
    EXPECT_EQ(count("S_HSZ"), 1);
    EXPECT_EQ(prompter.texts().last(), "删除成功");

    // A volume keeping files is recounted and its remaining row saved again.
    ASSERT_TRUE(vol->Adq().setRecNo(2));
    ASSERT_EQ(rowsOf(*file), (QList<int>{321, 322}));
    ASSERT_TRUE(file->Adq().setRecNo(2));
    file->MarkCurrentOnly();
    prompter.queueAnswers({true});
    ASSERT_TRUE(ws->Delete());
    EXPECT_EQ(text("SELECT WJJS FROM D_VOL2 WHERE DID=32").toInt(), 1);
    EXPECT_EQ(rowsOf(*file), (QList<int>{321}));
    EXPECT_EQ(count("S_HSZ"), 2);
    EXPECT_EQ(count("D_FILE2"), filesBefore);
}

// A search over everything puts files of two volumes into one grid. The recount has to go by the
// volume of each deleted file, not by the current volume: 31 keeps file 302 and gets 1, 32 keeps
// none and gets 0.
TEST_P(WorkspaceRows, DeletingFilesOfSeveralVolumesRecountsEachVolume)
{
    addRow("D_VOL2", 31, -1, "001", "u1");
    addRow("D_VOL2", 32, -1, "001", "u1");
    addRow("D_FILE2", 301, 31, "001", "u1");
    addRow("D_FILE2", 302, 31, "001", "u1");
    addRow("D_FILE2", 321, 32, "001", "u1");
    run("UPDATE D_VOL2 SET WJJS=9");
    addTotalRule(2, "WJJS");
    makeWorkspace(kRoot);
    ASSERT_TRUE(ws->ChooseNode("01", "D_VOL2", 2, "001", ""));
    // Stands in for the search window. Returning true means the search was confirmed; the scope
    // All drops the limit to the current volume.
    ws->routines.search = [](const QString&, QString& condition, QString& scope) {
        condition = "DID IN (301,321)";
        scope = "All";
        return true;
    };
    ws->EnterGrid(*file);
    ws->Search();
    ASSERT_EQ(rowsOf(*file), (QList<int>{301, 321}));
    file->SelectAll();
    prompter.queueAnswers({true});
    ASSERT_TRUE(ws->Delete());
    EXPECT_EQ(text("SELECT WJJS FROM D_VOL2 WHERE DID=31").toInt(), 1);
    EXPECT_EQ(text("SELECT WJJS FROM D_VOL2 WHERE DID=32").toInt(), 0);
    EXPECT_EQ(count("S_HSZ"), 2);
}

// Row 2 has the state 10 and is skipped without stopping the others. Row 3 has NULL and must still
// be deleted, though a plain comparison such as ATTREX<>10 is not true for NULL in SQL and would
// leave it out.
TEST_P(WorkspaceRows, DeletionKeepsToTheBaseLimitAndSkipsMarkedRows)
{
    addRow("D_FILE3", 1, -1, "001", "u1", 0, 0, 0);
    addRow("D_FILE3", 2, -1, "001", "u1", 0, 0, 10);
    addRow("D_FILE3", 3, -1, "001", "u1", 0, 0, QVariant());
    makeWorkspace(kRoot);
    ASSERT_TRUE(ws->ChooseNode("00", "D_FILE3", 3, "001", ""));
    file->SelectAll();
    prompter.queueAnswers({true});
    ASSERT_TRUE(ws->Delete());
    EXPECT_EQ(dids("SELECT DID FROM D_FILE3 WHERE STATUS=1 ORDER BY DID"), (QList<int>{1, 3}));
    EXPECT_EQ(rowsOf(*file), (QList<int>{2}));
}

// Two refusals in turn: first the delete right is missing, then it is there but u2's row in the
// selection is read-only. No answer is queued, because both refusals come before the confirmation.
TEST_P(WorkspaceRows, DeletionRefusesWithoutRightsAndOverReadOnlyRows)
{
    addRow("D_FILE3", 1, -1, "001", "u1", 0, 0, 2);
    addRow("D_FILE3", 2, -1, "001", "u2", 0, 0, 0);
    grant(1, "数据管理" + t::kOwnMaintain);
    makeWorkspace(kU1);
    fixFilter(" 1=1 ");
    ASSERT_TRUE(ws->ChooseNode("00", "D_FILE3", 3, "001", ""));
    file->SelectAll();
    EXPECT_FALSE(ws->Delete());
    grant(1, "数据管理" + t::kDelete);
    // The workspace is made again after the grant. The prompter is not cleared in between, so its
    // list holds both texts in order.
    makeWorkspace(kU1);
    fixFilter(" 1=1 ");
    ASSERT_TRUE(ws->ChooseNode("00", "D_FILE3", 3, "001", ""));
    file->SelectAll();
    EXPECT_FALSE(ws->Delete());
    EXPECT_EQ(prompter.texts(), (QStringList{t::kNoDeleteRight, t::kReadOnlySelected}));
    // One read-only row refuses the whole selection; u1's own row 1 is not deleted either.
    EXPECT_EQ(count("D_FILE3", "STATUS=1"), 0);
}

// Follows the condition text of the file grid through searches within the result and over
// everything, then the selection of the parent and the way back to the full list.
TEST_P(WorkspaceRows, SearchWithinResultsBracketsTheConditionsAndLockParentSelectsTheParent)
{
    addChain();
    makeWorkspace(kRoot);
    ASSERT_TRUE(ws->ChooseNode("11", "D_PRJ1", 1, "001", ""));
    QString answer = "TITLE='甲'", scope = "Current";
    // Both variables are captured by reference, so changing answer or scope sets the outcome of
    // the next search.
    ws->routines.search = [&](const QString& table, QString& condition, QString& s) {
        EXPECT_EQ(table, "D_FILE1");
        condition = answer;
        s = scope;
        return true;
    };
    // Every volume selected: 锁定上级 below is to select one alone.
    vol->SelectAll();
    ws->EnterGrid(*file);
    ws->Search();
    // A search within the result keeps the limit to volume 11, so of the two files with this title
    // only 101 is found.
    EXPECT_EQ(file->Awhere, "TITLE='甲' and pid=11");
    EXPECT_EQ(file->ParentGrid, vol.get());
    EXPECT_EQ(file->ReloadFlag, 1);
    EXPECT_EQ(rowsOf(*file), (QList<int>{101}));
    answer = "DID>0";
    ws->Search();
    // The earlier condition is put in brackets, since AND binds tighter than OR: an earlier "a OR
    // b" would otherwise be narrowed only in its second half.
    EXPECT_EQ(file->Awhere, "(TITLE='甲' and pid=11) AND DID>0");

    // A search over everything, then 锁定上级 on a file of the other volume.
    answer = "TITLE='甲'";
    scope = "All";
    // The scope All replaces the earlier conditions and the parent limit instead of adding to
    // them.
    ws->Search();
    EXPECT_EQ(file->Awhere, "TITLE='甲'");
    ASSERT_EQ(rowsOf(*file), (QList<int>{101, 121}));
    ASSERT_TRUE(file->Adq().locate(file->ResultName("DID"), 121));
    // Both volumes are still marked from the SelectAll above, which makes the drop to one mark
    // below meaningful.
    ASSERT_EQ(vol->MarkedCount(), 2);
    // Moves the volume grid to 12, the parent of file 121, and marks it alone, while the file grid
    // stays on 121 with that row marked.
    ws->LockParent();
    EXPECT_EQ(vol->Adq().value(vol->ResultName("DID")).toInt(), 12);
    EXPECT_EQ(vol->MarkedCount(), 1);
    EXPECT_TRUE(vol->CurrentMarked());
    EXPECT_EQ(file->Adq().value(file->ResultName("DID")).toInt(), 121);
    EXPECT_EQ(file->MarkedCount(), 1);

    // An empty condition within the result changes nothing; over all rows it lists them all.
    answer = "TITLE='甲'";
    scope = "Current";
    ws->Search();
    // The parent limit now follows the volume chosen by 锁定上级: pid=12 instead of 11.
    ASSERT_EQ(file->Awhere, "TITLE='甲' and pid=12");
    answer.clear();
    ws->Search();
    EXPECT_EQ(file->Awhere, "TITLE='甲' and pid=12");
    scope = "All";
    ws->Search();
    EXPECT_TRUE(file->Awhere.isEmpty());
    EXPECT_EQ(rowsOf(*file), (QList<int>{101, 102, 121}));

    // 列所有 leaves the search.
    ws->ListAll();
    // The condition is back to the grid's own limit, so the list again holds only the file of the
    // current volume 12.
    EXPECT_EQ(file->Awhere, file->Alimit);
    EXPECT_EQ(rowsOf(*file), (QList<int>{121}));
}

// The states are worked out from rights, current grid, parent row, marks and the routines given,
// all of them already loaded; the statement counter proves that no query is sent.
TEST_P(WorkspaceRows, ActionStatesComeFromMemory)
{
    addChain();
    grantMaintainer(1);
    makeWorkspace(kU1);
    fixFilter(" 1=1 ");
    // An action of another window is on only if its routine has been set. This one is given, so
    // actBatupload comes on later.
    ws->routines.batchAttach = [](const QString&, ArchiveGrid&) {};
    ws->routines.search = [](const QString&, QString&, QString&) { return false; };
    ActionStates a = ws->Actions();
    EXPECT_FALSE(a["actadd"].enabled);
    EXPECT_EQ(a["actSearch"].caption, t::kSearch);
    ASSERT_TRUE(ws->ChooseNode("11", "D_PRJ1", 1, "001", ""));
    ws->EnterGrid(*file);
    // Taken after the node is loaded, so that only the calls up to the check are counted, with a
    // selection and a scroll among them.
    const quint64 before = db().statementCount();
    a = ws->Actions();
    file->SelectAll();
    const ActionStates selected = ws->Actions();
    ASSERT_TRUE(file->Adq().setRecNo(2));
    ws->Actions();
    EXPECT_EQ(db().statementCount(), before);
    EXPECT_TRUE(a["actadd"].enabled);
    // a was filled before anything was marked, so deletion is off in it; selected was filled after
    // SelectAll.
    EXPECT_FALSE(a["actdel"].enabled);
    EXPECT_EQ(a["actSearch"].caption, t::kSearchFiles);
    EXPECT_TRUE(selected["actdel"].enabled);
    EXPECT_TRUE(selected["actBatupload"].enabled);
    EXPECT_FALSE(selected["actClearEfile"].enabled);  // no routine given
    EXPECT_FALSE(selected["Act_Create_JH"].enabled);
    EXPECT_TRUE(selected["ActSearchParent"].enabled);
    // Under a handed-over parent the file rows can be neither added, deleted nor edited.
    run("UPDATE D_VOL1 SET ATTREX=1 WHERE DID=11");
    // The changed state has to be loaded into the grid, because Actions() looks only at what is in
    // memory.
    ASSERT_TRUE(vol->RefreshData());
    ws->EnterGrid(*file);
    // Marks the files again, so that deletion is off because of the parent and not for want of a
    // selection.
    file->SelectAll();
    a = ws->Actions();
    EXPECT_FALSE(a["actadd"].enabled);
    EXPECT_FALSE(a["actdel"].enabled);
    // The top grid's transfer actions wait for their handlers.
    ws->bound["yj"] = [](ArchiveWorkspace&) {};
    ws->EnterGrid(*pro);
    pro->SelectAll();
    a = ws->Actions();
    EXPECT_FALSE(a["yj"].enabled);  // project 1 is handed over: 移交 off
    run("UPDATE D_PRJ1 SET ATTREX=2");
    ASSERT_TRUE(pro->RefreshData());
    // The rows are marked again after the refresh, as the transfer needs a selection; with state 2
    // project 1 can now be handed over.
    pro->SelectAll();
    EXPECT_TRUE(ws->Actions()["yj"].enabled);
}

// Calls the recount without a workspace. The condition is applied to the file table, with its
// values bound in the last argument.
TEST_P(WorkspaceRows, TheCountRollUpSetsEveryRuleInOneUpdateOrNone)
{
    addRow("D_VOL2", 31, -1, "001", "u1");
    addRow("D_FILE2", 301, 31, "001", "u1");
    addRow("D_FILE2", 302, 31, "001", "u1");
    // This file has STATUS=1, so the condition leaves it out and the totals come to 2, not 3.
    addRow("D_FILE2", 303, 31, "001", "u1", 1);
    // Without rules nothing is written.
    EXPECT_TRUE(RecountVolumeTotals(db(), 31, " PID=? And STATUS=0", "D_VOL2", "D_FILE2", {31}));
    EXPECT_EQ(text("SELECT COUNT(*) FROM D_VOL2 WHERE WJJS IS NULL"), "1");
    addTotalRule(2, "WJJS");
    addTotalRule(2, "ZYS");
    EXPECT_TRUE(RecountVolumeTotals(db(), 31, " PID=? And STATUS=0", "D_VOL2", "D_FILE2", {31}));
    EXPECT_EQ(text("SELECT WJJS FROM D_VOL2 WHERE DID=31").toInt(), 2);
    EXPECT_EQ(text("SELECT ZYS FROM D_VOL2 WHERE DID=31").toInt(), 2);
    // A rule naming a column the volume table lacks: neither field changes.
    addTotalRule(2, "NOSUCH");
    run("UPDATE D_FILE2 SET STATUS=1 WHERE DID=302");
    EXPECT_TRUE(RecountVolumeTotals(db(), 31, " PID=? And STATUS=0", "D_VOL2", "D_FILE2", {31}));
    EXPECT_EQ(text("SELECT WJJS FROM D_VOL2 WHERE DID=31").toInt(), 2);
    // A table name cannot be bound as a parameter, so a text that is no plain name is turned down
    // with false.
    EXPECT_FALSE(RecountVolumeTotals(db(), 31, "1=1", "D_VOL2; DROP TABLE X", "D_FILE2"));
}

// Each routine only notes that it ran. The list called therefore shows which calls passed the
// checks, and the prompter shows why the others did not.
TEST_P(WorkspaceRows, RoutinesOfOtherWindowsAreGuardedByTheRightsAndTheRows)
{
    addRow("D_FILE3", 1, -1, "001", "u1", 0, 0, 2);
    addRow("D_FILE3", 2, -1, "001", "u2", 0, 0, 0);
    grant(1, "数据管理" + t::kOwnMaintain);
    makeWorkspace(kU1);
    fixFilter(" 1=1 ");
    QStringList called;
    WorkspaceRoutines& r = ws->routines;
    r.batchEdit = [&](const QString& table, ArchiveGrid&) { called << "edit " + table; };
    r.batchAttach = [&](const QString& table, ArchiveGrid&) { called << "attach " + table; };
    r.addToTopic = [&](ArchiveGrid& g) { called << "topic " + QString::number(g.MarkedCount()); };
    int imports = 0;
    r.importData = [&](ArchiveGrid&) -> bool {
        // The three imports take the three ways out: true, false and an exception. The exception
        // must not leave Import(); it becomes a message of its own.
        if (++imports == 3)
            throw std::runtime_error("broken file");
        return imports == 1;
    };
    r.askBackupFile = [&] { called << "backup"; };
    ASSERT_TRUE(ws->ChooseNode("00", "D_FILE3", 3, "001", ""));

    // Both rows selected: the other user's received row is read-only.
    file->SelectAll();
    ws->BatchEdit();
    ws->BatchAttach();
    EXPECT_EQ(prompter.texts(), (QStringList{t::kBatchEditReadOnly, t::kReadOnlySelected}));
    prompter.clear();
    // The second half accepts the case where the grid is already on record 1 and setRecNo reports
    // no move.
    ASSERT_TRUE(file->Adq().setRecNo(1) || file->Adq().recNo() == 1);
    file->MarkCurrentOnly();
    ws->BatchEdit();
    ws->BatchAttach();
    // 加入专题 asks its own right (the attach reloaded the grid: the row is marked again).
    file->MarkCurrentOnly();
    ws->AddToTopic();
    EXPECT_EQ(prompter.texts(), (QStringList{t::kNoRight}));
    // Granted with the workspace already in use, and the next call passes, so this right is asked
    // for at the time of the call.
    grant(1, "数据管理" + t::kTopicRight);
    ws->AddToTopic();
    ws->Backup();
    // The refused calls left no entry. "topic 1" carries the number of marked rows the routine
    // saw.
    EXPECT_EQ(called, (QStringList{"edit D_FILE3", "attach D_FILE3", "topic 1", "backup"}));

    prompter.clear();
    for (int i = 0; i < 3; ++i)
        ws->Import();
    EXPECT_EQ(prompter.texts(), (QStringList{t::kImported, t::kImportFailed, t::kImportError}));
}

// Flips the setting twice and compares three places after each turn: the ini file, the check of
// the action and whether the column can be edited.
TEST_P(WorkspaceRows, TheGridEditingSwitchTogglesTheSettingAndItsCheck)
{
    addRow("D_FILE3", 1, -1, "001", "u1");
    makeWorkspace(kRoot);
    ASSERT_TRUE(ws->ChooseNode("00", "D_FILE3", 3, "001", ""));
    // The path lies in the test database's own program directory, where the workspace writes the
    // setting.
    const QString ini = QDir(testDb->programDir()).filePath("设置.ini");
    EXPECT_FALSE(ws->Actions()["Act_grid_edit"].checked);
    ws->GridEditSwitch();
    EXPECT_EQ(ReadIniInteger(ini, t::kGridEditSection, t::kGridEditKey), 1);
    EXPECT_TRUE(ws->Actions()["Act_grid_edit"].checked);
    EXPECT_TRUE(file->ColumnEditable("TITLE"));
    ws->GridEditSwitch();
    EXPECT_EQ(ReadIniInteger(ini, t::kGridEditSection, t::kGridEditKey), 0);
    EXPECT_FALSE(ws->Actions()["Act_grid_edit"].checked);
    EXPECT_FALSE(file->ColumnEditable("TITLE"));
}

// Brings the file grid into the state a search over everything leaves: no parent and a condition
// of its own. A click into the volume grid has to restore the link and drop that condition.
TEST_P(WorkspaceRows, ACellClickGivesAnUnchainedDetailItsParentAgain)
{
    addChain();
    makeWorkspace(kRoot);
    ASSERT_TRUE(ws->ChooseNode("11", "D_PRJ1", 1, "001", ""));
    file->ParentGrid = nullptr;
    file->Awhere = "DID=121";
    ASSERT_TRUE(file->RefreshData());
    ASSERT_EQ(rowsOf(*file), (QList<int>{121}));
    ws->CellClick(*vol);
    EXPECT_EQ(ws->CurrentGrid, vol.get());
    EXPECT_EQ(file->ParentGrid, vol.get());
    EXPECT_TRUE(file->Awhere.isEmpty());
    // Volume 11 is still current, so its files replace 121, which belongs to volume 12.
    EXPECT_EQ(rowsOf(*file), (QList<int>{101, 102}));
    // The action is on for the volume grid, which has a parent, and off for the project grid,
    // which is at the top.
    EXPECT_TRUE(ws->Actions()["ActSearchParent"].enabled);
    ws->CellClick(*pro);
    EXPECT_FALSE(ws->Actions()["ActSearchParent"].enabled);
}

// Instantiates the suite, so each case above is run on both databases.
PELOR_BOTH_BACKENDS(WorkspaceRows);
