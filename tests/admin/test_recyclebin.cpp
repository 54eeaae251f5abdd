// SPDX-License-Identifier: GPL-3.0-or-later
// 回收站管理 from its navigation item, over rows deleted by the record routines: restoring by the
// deleting act, restoring cleared files, purging volumes and files, refusing bin rows that name
// other tables, and the tree's nodes.
#include "admin/forms/TFrm_ManageRecyle.h"
#include "admin/forms/AdminModules.h"
#include "admin/recycle/RecycleBin.h"
#include "controls/forms/TROVGrid.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/LogicalDelete.h"
#include "core/forms/TreeWidgetFill.h"
#include "core/mainwindow/ModuleHost.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "efiles/attach/ClearEFiles.h"
#include "records_fixture.h"

#include <QPointer>
#include <QTreeWidget>

using namespace pelor;
using namespace pelor::test;

namespace {

// Stands in for the main window: it keeps one docked form and owns it. DockModule,
// FreeCurrentModule, CloseModule and the destructor all delete through the same pointer, so a form
// taken by DockModule lives until the next one is docked, it is closed, or the host goes.
class Host : public ModuleHost {
public:
    ~Host() override { delete m_form; }
    QObject* CurrentModule() const override { return m_form; }
    void FreeCurrentModule() override { delete m_form; }
    bool DockModule(QObject* form, QObject*, const ModuleDockOptions&) override
    {
        // The cast comes first, so an object that is no widget is turned down with false while the
        // form already docked stays in place.
        auto* w = qobject_cast<QWidget*>(form);
        if (!w)
            return false;
        delete m_form;
        m_form = w;
        w->resize(1000, 500);
        w->show();
        return true;
    }
    void CloseModule(QObject* form) override
    {
        // A form other than the docked one is left alone; deleting the docked one also resets
        // m_form to null.
        if (form == m_form)
            delete m_form;
    }
    QObject* WindowObject() override { return nullptr; }

private:
    // QPointer turns null when the widget is destroyed, by whichever path. That makes the repeated
    // deletes above harmless, since deleting null does nothing, and CurrentModule then reports
    // null instead of a dangling form.
    QPointer<QWidget> m_form;
};

// Used both for DELTIME of deleted rows and for DELTIME of the bin rows written by hand. A bin row
// and the rows of its act are matched by this stamp, so both sides need the same value.
const QDateTime kEarlier(QDate(2024, 5, 6), QTime(7, 8, 9));

// Every test starts with four bin rows: number 900 for file 104, one each for volumes 11 and 12,
// and one for the cleared files of record 201. The last three come from the record routines, so
// their numbers are looked up with binRow; 900 is fixed here.
class RecycleBinForms : public RecordsDb {
protected:
    void SetUp() override
    {
        RecordsDb::SetUp();
        // A skip or a fatal failure in the base leaves only the base function, so it has to be
        // asked for here before any statement is run.
        if (IsSkipped() || HasFatalFailure())
            return;
        defineTables({"S_TBLCODE", "S_XTPXZD", "S_DAWJKZDDY", "W_WJKGL"});
        run("ALTER TABLE D_FILE3 ADD ATTACHED INTEGER");
        // Volume 11 with files 101-104, file 104 deleted an hour before by another act; volume
        // 12 with file 121 and index rows; file 201 with two index rows.
        addRecord("D_VOL3", 11, 0, "V-11", "卷11");
        // All four files lie in volume 11. File 104 is deleted on its own further down, which
        // leaves 101 to 103 for the deletion of the volume.
        for (int f = 101; f <= 104; ++f)
            addRecord("D_FILE3", f, 11, QStringLiteral("F-%1").arg(f), QStringLiteral("件%1").arg(f));
        addRecord("D_VOL3", 12, 0, "V-12", "卷12");
        addRecord("D_FILE3", 121, 12, "F-121", "件121");
        addIndexRow("E_FILE3", 1, 121, "a.pdf");
        addRecord("D_FILE3", 201, 0, "F-201", "件201");
        // Set to 1 before the clearing and to 0 after it, so a 1 found later in the restore test
        // can only have been written by the restore.
        run("UPDATE D_FILE3 SET ATTACHED=1 WHERE DID=201");
        addIndexRow("E_FILE3", 2, 201, "b.pdf");
        addIndexRow("E_FILE3", 3, 201, "c.pdf");
        run("UPDATE D_FILE3 SET STATUS=1, DELTOR='clerk', DELTIME=? WHERE DID=104", {kEarlier});
        run("INSERT INTO S_HSZ(DID,LB,LIBCODE,SRCID,SRCTENNAME,DELTOR,DELTIME) VALUES(900,'删除',3,104,'D_FILE3','clerk',?)",
            {kEarlier});
        // The act that 104 does not belong to: it was already deleted under another stamp, so
        // restoring volume 11 must leave it deleted.
        deleteRow("D_VOL3", 11);
        deleteRow("D_VOL3", 12);
        ASSERT_TRUE(ClearRecordEFiles(s(), "3", "D_FILE3", 201, QString(), true));
        run("UPDATE D_FILE3 SET ATTACHED=0 WHERE DID=201");
        // Tests compare the complete list of prompts, so those of the deletions above must not
        // remain in it.
        prompter.clear();
    }
    // Deletes through the same routine the program uses, over a one-row grid with that row
    // selected, so the bin row and the stamps are those of a real deletion. The assertion ends
    // only this helper; called from SetUp, its failure still keeps the test body from running.
    void deleteRow(const QString& table, int did)
    {
        MemoryGrid g;
        g.addRow({{"DID", did}, {"KEYWORD", "K"}, {"TITLE", "T"}});
        g.select({0});
        ASSERT_TRUE(DeleteSelectedRecords(s(), &g, table, "3", QString(), false));
    }
    // 回收站管理 opened as the navigation item opens it.
    TFrm_ManageRecyle* open()
    {
        // The registry is needed only for the call and ends with this method; the form survives
        // because the host has docked it. If nothing was docked, or a form of another class, the
        // result is null, which is why callers assert on it.
        ModuleRegistry registry;
        RegisterAdminModules(registry);
        EXPECT_TRUE(registry.Call("ShowRecycleBin", s(), host, QStringLiteral("回收站管理")));
        return qobject_cast<TFrm_ManageRecyle*>(host.CurrentModule());
    }
    // Finds the bin row by what it points to. A text that is no number becomes 0. The number must
    // be read before a restore or purge, because a successful one removes the row.
    int binRow(const QString& table, int srcId)
    {
        return text("SELECT DID FROM S_HSZ WHERE SRCTENNAME=? AND SRCID=?", {table, srcId}).toInt();
    }
    // Marks exactly the grid rows of these bin rows.
    void mark(TFrm_ManageRecyle* w, const QList<int>& bins)
    {
        ArchiveGrid& g = w->grid()->logic();
        // Marks of an earlier call are dropped first, as they would otherwise be restored or
        // purged along with the wanted rows.
        g.Marks().clear();
        for (int i = 0; i < g.Adq().recordCount(); ++i) {
            if (bins.contains(int(g.Adq().keyAt(i))))
                g.Marks().mark(i);
        }
        // Catches a bin row the grid does not show: for {v12, 900} with 900 missing, one row is
        // marked where two are expected, and the helper fails.
        ASSERT_EQ(g.MarkedCount(), bins.size());
    }
    // Walks down one caption per level, taking the first child that matches, and gives null as
    // soon as a level has none. A path is needed because 案卷 occurs under more than one type. While
    // `at` is null the top level is searched.
    static QTreeWidgetItem* node(QTreeWidget* tree, const QStringList& path)
    {
        QTreeWidgetItem* at = nullptr;
        for (const QString& caption : path) {
            QTreeWidgetItem* found = nullptr;
            const int n = at ? at->childCount() : tree->topLevelItemCount();
            for (int i = 0; i < n && !found; ++i) {
                QTreeWidgetItem* c = at ? at->child(i) : tree->topLevelItem(i);
                if (c->text(0) == caption)
                    found = c;
            }
            if (!found)
                return nullptr;
            at = found;
        }
        return at;
    }
    int rows(TFrm_ManageRecyle* w) { return w->grid()->logic().Adq().recordCount(); }
    // As a member of the derived class it is destroyed before the members of RecordsDb, and the
    // docked form goes with it.
    Host host;
};

TEST_P(RecycleBinForms, RestoreTakesEffect)
{
    TFrm_ManageRecyle* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "回收站管理");
    EXPECT_EQ(w->captionText(), "回收站-回收站");
    // Files 101 to 103 and 121 have no bin row of their own; they are covered by the row of their
    // volume. That leaves 900, volumes 11 and 12, and record 201.
    EXPECT_EQ(rows(w), 4);
    const int volume = binRow("D_VOL3", 11);
    mark(w, {volume});
    // One answer is enough for two prompts: the question takes it, and the closing notice needs
    // none.
    prompter.queueAnswers({true});
    w->Restore();
    EXPECT_EQ(prompter.texts(), (QStringList{recycletexts::kAskRestore, recycletexts::kRestored}));
    // The volume and the files of its act are live again; the earlier one is not.
    EXPECT_EQ(dids("SELECT DID FROM D_FILE3 WHERE STATUS=0 AND PID=11 ORDER BY DID"), (QList<int>{101, 102, 103}));
    EXPECT_EQ(cell("D_VOL3", 11, "STATUS"), "0");
    EXPECT_EQ(cell("D_FILE3", 104, "STATUS"), "1");
    EXPECT_EQ(count("S_HSZ", QStringLiteral("DID=%1").arg(volume)), 0);
    EXPECT_EQ(count("S_HSZ", "DID=900"), 1);
    // The grid is read again by Restore itself; no Refresh is called here.
    EXPECT_EQ(rows(w), 3);

    // Nothing marked: only the hint.
    prompter.clear();
    w->grid()->logic().Marks().clear();
    w->Restore();
    EXPECT_EQ(prompter.texts(), QStringList{recycletexts::kChooseRestore});
}

TEST_P(RecycleBinForms, ClearedFilesComeBackAndAChangedActIsAnErrorThatKeepsItsRow)
{
    TFrm_ManageRecyle* w = open();
    ASSERT_NE(w, nullptr);
    const int cleared = binRow("D_FILE3", 201);
    const int v12 = binRow("D_VOL3", 12);
    ASSERT_GT(cleared, 0);
    // Volume 12's rows were stamped anew by someone else meanwhile: nothing of its act is left.
    run("UPDATE D_VOL3 SET DELTOR='other' WHERE DID=12");
    mark(w, {cleared});
    // Two answers for the two Restore calls below, used up in order.
    prompter.queueAnswers({true, true});
    w->Restore();
    // Marks are row positions, and the first restore has taken a row out of the grid, so the
    // second bin row is looked for anew.
    mark(w, {v12});
    w->Restore();
    EXPECT_EQ(prompter.texts(), (QStringList{recycletexts::kAskRestore, recycletexts::kRestored,
                                             recycletexts::kAskRestore, recycletexts::kRestoreFailed}));
    EXPECT_EQ(cell("D_FILE3", 201, "ATTACHED"), "1");
    EXPECT_EQ(count("E_FILE3", "PID=201 AND STATUS=0"), 2);
    EXPECT_EQ(count("S_HSZ", QStringLiteral("DID=%1").arg(cleared)), 0);
    EXPECT_EQ(count("S_HSZ", QStringLiteral("DID=%1").arg(v12)), 1);
    EXPECT_EQ(cell("D_VOL3", 12, "STATUS"), "1");
    // Only the stamp of the volume was changed, not that of file 121. The file still stays
    // deleted: an act whose head row no longer matches is not restored in part.
    EXPECT_EQ(cell("D_FILE3", 121, "STATUS"), "1");
}

TEST_P(RecycleBinForms, ABinRowOfAnotherSecondRestoresNothing)
{
    // The bin row and the rows carry times of two clock reads.
    const int volume = binRow("D_VOL3", 11);
    // Only the time is moved; SRCID, table and DELTOR still fit. The time alone must be enough to
    // refuse the restore.
    run("UPDATE S_HSZ SET DELTIME=? WHERE DID=?", {kEarlier, volume});
    TFrm_ManageRecyle* w = open();
    ASSERT_NE(w, nullptr);
    mark(w, {volume});
    prompter.queueAnswers({true});
    w->Restore();
    EXPECT_EQ(prompter.texts().last(), recycletexts::kRestoreFailed);
    EXPECT_EQ(count("S_HSZ", QStringLiteral("DID=%1").arg(volume)), 1);
    EXPECT_EQ(count("D_FILE3", "PID=11 AND STATUS=0"), 0);
}

TEST_P(RecycleBinForms, PurgingVolumesAndFiles)
{
    TFrm_ManageRecyle* w = open();
    ASSERT_NE(w, nullptr);
    // An answer is waiting although no question is expected. If Purge did ask, it would go on with
    // a yes and the list of prompts below would differ.
    prompter.queueAnswers({true});
    // Nothing marked: only the hint.
    w->grid()->logic().Marks().clear();
    w->Purge();
    EXPECT_EQ(prompter.texts(), QStringList{recycletexts::kChoosePurge});
    prompter.clear();
    const int v12 = binRow("D_VOL3", 12);
    // Two bin rows of different kinds in one purge: a volume with its contents and a single file.
    // One question and one notice cover both.
    mark(w, {v12, 900});
    prompter.queueAnswers({true});
    w->Purge();
    EXPECT_EQ(prompter.texts(), (QStringList{recycletexts::kAskPurge, recycletexts::kPurged}));
    EXPECT_EQ(count("D_VOL3", "DID=12"), 0);
    EXPECT_EQ(count("D_FILE3", "PID=12"), 0);
    // Index row 1 hangs two levels below the bin row: volume 12, file 121, then the index row.
    EXPECT_EQ(count("E_FILE3", "PID=121"), 0);
    EXPECT_EQ(count("D_FILE3", "DID=104"), 0);
    EXPECT_EQ(count("S_HSZ", "DID=900"), 0);
    EXPECT_EQ(count("S_HSZ", QStringLiteral("DID=%1").arg(v12)), 0);
    // Volume 11 and its files stay.
    EXPECT_EQ(count("D_FILE3", "PID=11"), 3);

    // A purged file record leaves its index rows as recycled rows.
    run("UPDATE D_FILE3 SET STATUS=1, DELTOR='clerk', DELTIME=? WHERE DID=201", {kEarlier});
    // The index rows are set live so that STATUS=1 at the end is the work of the purge and not
    // left over from the clearing in SetUp.
    run("UPDATE E_FILE3 SET STATUS=0 WHERE PID=201");
    run("INSERT INTO S_HSZ(DID,LB,LIBCODE,SRCID,SRCTENNAME,DELTOR,DELTIME) VALUES(9901,'删除',3,201,'D_FILE3','clerk',?)",
        {kEarlier});
    // The form was filled before row 9901 was inserted; without a refresh, mark would find nothing
    // and fail.
    w->Refresh();
    mark(w, {9901});
    prompter.clear();
    prompter.queueAnswers({true});
    w->Purge();
    EXPECT_EQ(prompter.texts().last(), recycletexts::kPurged);
    EXPECT_EQ(count("D_FILE3", "DID=201"), 0);
    EXPECT_EQ(count("E_FILE3", "PID=201 AND STATUS=1"), 2);
}

TEST_P(RecycleBinForms, BinRowsNamingOtherTablesOrNumbersAreRefused)
{
    const QString users = text("SELECT COUNT(*) FROM S_USER");
    // Taken before the refused calls and compared after all of them, so a change to any row in the
    // snapshot shows, whichever bin row caused it.
    const QStringList before = snapshot("S_USER");
    const QStringList files = snapshot("D_FILE3");
    // As an imported file could carry them: a system table, a table of another type than the
    // row's, a name that is no identifier.
    run("INSERT INTO S_HSZ(DID,LB,LIBCODE,SRCID,SRCTENNAME,DELTOR,DELTIME) VALUES(9950,'删除',3,1,'S_USER','clerk',?)",
        {kEarlier});
    // SRCID, DELTOR and DELTIME fit the deleted file 104 exactly; only LIBCODE 5 against a table
    // of type 3 is wrong. The refusal must therefore come from comparing the type with the table.
    run("INSERT INTO S_HSZ(DID,LB,LIBCODE,SRCID,SRCTENNAME,DELTOR,DELTIME) VALUES(9951,'删除',5,104,'D_FILE3','clerk',?)",
        {kEarlier});
    // The text starts with the name of a real table of the right type, so a check of its beginning
    // alone would accept it.
    run("INSERT INTO S_HSZ(DID,LB,LIBCODE,SRCID,SRCTENNAME,DELTOR,DELTIME) VALUES(9952,'删除',3,104,'D_FILE3 WHERE 1=1;','clerk',?)",
        {kEarlier});
    TFrm_ManageRecyle* w = open();
    ASSERT_NE(w, nullptr);
    for (int bin : {9950, 9951, 9952}) {
        mark(w, {bin});
        prompter.clear();
        prompter.queueAnswers({true, true});
        w->Restore();
        // Restore may have reloaded the grid, so the row is marked again before Purge.
        mark(w, {bin});
        w->Purge();
        EXPECT_EQ(prompter.texts(), (QStringList{recycletexts::kAskRestore, recycletexts::kRestoreFailed,
                                                 recycletexts::kAskPurge, recycletexts::kPurgeFailed}))
            << bin;
        EXPECT_EQ(count("S_HSZ", QStringLiteral("DID=%1").arg(bin)), 1);
    }
    EXPECT_EQ(snapshot("S_USER"), before);
    EXPECT_EQ(snapshot("D_FILE3"), files);
    EXPECT_FALSE(users.isEmpty());
}

TEST_P(RecycleBinForms, TheNodesOfTwoTypesShowTheirOwnRows)
{
    // Type 5 has to have volumes before the form is opened, since the test then looks for a 案卷
    // node below it.
    run("UPDATE S_DALX SET HASVOL=1 WHERE CODE=5");
    run("INSERT INTO S_HSZ(DID,LB,LIBCODE,SRCID,SRCTENNAME,DELTOR,DELTIME) VALUES(9960,'删除',5,1,'D_VOL5','clerk',?)",
        {kEarlier});
    TFrm_ManageRecyle* w = open();
    ASSERT_NE(w, nullptr);
    QTreeWidgetItem* vol3 = node(w->tree(), {"回收站", "档案类型", "文书档案", "案卷"});
    QTreeWidgetItem* vol5 = node(w->tree(), {"回收站", "档案类型", "照片档案", "案卷"});
    ASSERT_NE(vol3, nullptr);
    ASSERT_NE(vol5, nullptr);
    // Changing the current item is all a user does here; the form reacts to it by loading the rows
    // of the node.
    w->tree()->setCurrentItem(vol3);
    // Volumes 11 and 12. Bin row 900 and that of record 201 are of type 3 too, but name D_FILE3.
    EXPECT_EQ(rows(w), 2);
    EXPECT_EQ(w->captionText(), "回收站-案卷");
    w->tree()->setCurrentItem(vol5);
    EXPECT_EQ(rows(w), 1);
    EXPECT_EQ(int(w->grid()->logic().Adq().keyAt(0)), 9960);
    // A query's condition stays inside the node's rows.
    w->logic().ApplyQuery("LIBCODE=3 OR SRCID=1");
    // Taken alone, the condition would also accept bin row 900 by its LIBCODE 3. Within the node
    // just 9960 is left, accepted by its SRCID 1.
    EXPECT_EQ(rows(w), 1);
    w->tree()->setCurrentItem(vol3);
    // Going to another node drops the query; were it kept, the caption and the rows would no
    // longer belong together.
    EXPECT_EQ(rows(w), 2);
    EXPECT_TRUE(w->grid()->logic().Awhere.isEmpty());
}

// Gives the TEST_P bodies their parameters; without it none of them would run. It stands in the
// same namespace as the fixture and the tests.
PELOR_BOTH_BACKENDS(RecycleBinForms);

}  // namespace
