// SPDX-License-Identifier: GPL-3.0-or-later
// The grid's operations on its rows: marks, select all, the deletes, the title sort, the keys,
// the classification double click, the quick search, a row drag, and the record routines on a
// real grid's marks.
#include "grid_fixture.h"

#include "core/GridAccess.h"
#include "core/LogicalDelete.h"
#include "core/OperLog.h"
#include "core/Query.h"
#include "core/UserState.h"
#include "core/schema/SystemTables.h"

using namespace pelor;
using namespace pelor::test;

namespace {

// Fixture data for these tests: three volumes with DIDs 1-3 and thirty files with DIDs 1-30, ten
// to a volume, all committed before a test starts. Many expected values below are worked out from
// this layout, so changing a row count, title or parent here breaks tests that don't mention it.
class GridRows : public GridDb {
protected:
    void SetUp() override
    {
        GridDb::SetUp();
        // A skip or fatal failure in the base set-up only returns from that function, so it has to
        // be checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        defineSaveTables();
        ASSERT_TRUE(db().begin());
        for (int v = 1; v <= 3; ++v)
            addRow(QStringLiteral("D_VOL1"), v, -1, QStringLiteral("A"), QStringLiteral("卷%1").arg(v));
        // Titles out of DID order, so that a sort by title is seen.
        const char* titles[] = {"丁", "甲", "丙", "乙", "戊", "己", "庚", "辛", "壬", "癸"};
        // Integer division spreads the files: f=10 gives volume 1, f=11 gives volume 2, f=30 gives
        // volume 3. The ten titles repeat with a suffix 0, 1 or 2, so DIDs 1, 11 and 21 are 丁0, 丁1
        // and 丁2, which the quick search relies on.
        for (int f = 1; f <= 30; ++f)
            addRow(QStringLiteral("D_FILE1"), f, (f - 1) / 10 + 1, QStringLiteral("A"),
                   QString::fromUtf8(titles[(f - 1) % 10]) + QString::number((f - 1) / 10),
                   QStringLiteral("A-%1").arg(f));
        ASSERT_TRUE(db().commit());
    }

    std::unique_ptr<ArchiveGrid> loaded(const QString& table)
    {
        auto g = grid(table);
        g->Alimit = QStringLiteral("STATUS=0");
        // This is an expectation, not an assertion, because a function that returns a value can't
        // use ASSERT. After a failed load the test goes on with the grid as it is, and the prompts
        // shown are printed as the reason.
        EXPECT_TRUE(g->LoadData()) << qPrintable(prompter.texts().join('|'));
        return g;
    }

    // The DIDs of the rows in the grid's order.
    static QList<int> dids(ArchiveGrid& g)
    {
        QList<int> out;
        GridDataSet& q = g.Adq();
        // Cells are read by row index instead of stepping the current row, since the title sort
        // test compares the current DID straight after calling this.
        const int col = q.columnIndex(QStringLiteral("DID"));
        for (int i = 0; i < q.shownRowCount(); ++i)
            out.append(q.valueAt(i, col).toInt());
        return out;
    }

    // Gives the DIDs in the order the database itself sorts them, as the yardstick for the grid's
    // own sort. The DID at the end settles equal values, so the expected order is unique. The
    // where text is pasted after STATUS=0 and so has to begin with AND.
    QList<int> orderedByServer(const QString& column, bool descending, const QString& where = {})
    {
        // Outside PostgreSQL the PINYIN collation has to be named in the ORDER BY, or Chinese
        // titles would be compared by their bytes.
        QString order = isPostgres() ? column : column + QStringLiteral(" COLLATE PINYIN");
        Query q(db());
        EXPECT_TRUE(q.open(QStringLiteral("SELECT DID FROM D_FILE1 WHERE STATUS=0 ") + where
                           + QStringLiteral(" ORDER BY ") + order + (descending ? " DESC" : " ASC") + ",DID"));
        QList<int> out;
        for (; !q.eof(); q.next())
            out.append(q.value(0).toInt());
        return out;
    }

    // Makes every delete or update (op) of row did of table fail.
    void failOn(const QString& table, const char* op, int did)
    {
        // The name depends on the operation alone, for example pelor_no_delete, so a test can call
        // this once for each operation; a second call with the same one would clash with the
        // existing name.
        const QString name = QStringLiteral("pelor_no_%1").arg(QLatin1String(op)).toLower();
        if (isPostgres()) {
            // A PostgreSQL row trigger that runs BEFORE and returns null silently skips the row.
            // The other rows must go through, so the function returns OLD for a delete, where NEW
            // is not set, and NEW for an update.
            run(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger AS $$ BEGIN IF OLD.did = %2 "
                               "THEN RAISE EXCEPTION 'kept'; END IF; RETURN %3; END $$ LANGUAGE plpgsql")
                    .arg(name)
                    .arg(did)
                    .arg(QLatin1String(op) == QLatin1String("DELETE") ? "OLD" : "NEW"));
            run(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %1()")
                    .arg(name, QLatin1String(op), table));
        } else {
            // SQLite triggers have no separate function: the WHEN clause picks the row, and
            // RAISE(ABORT) undoes the statement and reports the text as its error.
            run(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW WHEN OLD.DID=%4 "
                               "BEGIN SELECT RAISE(ABORT,'kept'); END")
                    .arg(name, QLatin1String(op), table)
                    .arg(did));
        }
    }
};

// The data set knows its columns by their display titles, so the lookup uses 题名 although the SQL
// column is TITLE.
int titleColumn(ArchiveGrid& g) { return g.Adq().columnIndex(QStringLiteral("题名")); }

}  // namespace

TEST_P(GridRows, SelectAllMarksEveryRowAsOneRangeAndStaysOnTheRow)
{
    auto g = loaded(QStringLiteral("D_FILE1"));
    int scrolls = 0;
    g->Ondbafterscroll = [&](ArchiveGrid&) { ++scrolls; };
    ASSERT_TRUE(g->Adq().setRecNo(7));
    // Moving to row 7 may have called the handler already, so counting starts afresh and the check
    // below sees only what SelectAll causes.
    scrolls = 0;
    g->SelectAll();
    EXPECT_EQ(g->MarkedCount(), 30);
    EXPECT_TRUE(g->AllMarked());
    // The thirty marks are held as one interval, not as thirty entries. The handler likewise runs
    // once for the whole operation, and the current row is still 7 afterwards.
    EXPECT_EQ(g->Marks().ranges().size(), 1u);
    EXPECT_EQ(g->Adq().recNo(), 7);
    EXPECT_EQ(scrolls, 1);
    QList<qint64> keys;
    // The keys are the rows' DIDs, handed over in row order; returning true asks for the next one.
    g->ForEachMarkedKey([&](qint64 k) {
        keys.append(k);
        return true;
    });
    EXPECT_EQ(keys.size(), 30);
    EXPECT_EQ(keys.front(), 1);
    EXPECT_EQ(keys.back(), 30);
    // A load clears the marks.
    ASSERT_TRUE(g->RefreshData());
    EXPECT_EQ(g->MarkedCount(), 0);
}

TEST_P(GridRows, DeleteSelectedRowsAnswersHowManyItDeletedAndStopsAtAFailure)
{
    auto g = loaded(QStringLiteral("D_FILE1"));
    // Marks count rows from 0 while recNo counts from 1. The rows are still in DID order here, so
    // index 1 is DID 2 and index 9 is DID 10.
    g->Marks().markRange(1, 3);  // DIDs 2-4
    g->Marks().mark(9);          // DID 10
    EXPECT_EQ(g->DeleteSelectedRows(), 4);
    EXPECT_EQ(count(QStringLiteral("D_FILE1")), 26);
    EXPECT_EQ(count(QStringLiteral("D_FILE1"), QStringLiteral("DID IN (2,3,4,10)")), 0);
    EXPECT_EQ(g->Adq().recordCount(), 26);

    failOn(QStringLiteral("D_FILE1"), "DELETE", 6);
    g->Marks().clear();
    g->Marks().markRange(0, 4);  // DIDs 1,5,6,7,8 in the marks' order: 1 and 5 go, 6 fails
    // The answer is the number of rows really deleted before the failure, not the number marked.
    // DIDs 1 and 5 stay deleted although 6 fails, and 7 and 8 are not tried, so the grid goes from
    // 26 rows to 24.
    EXPECT_EQ(g->DeleteSelectedRows(), 2);
    EXPECT_EQ(count(QStringLiteral("D_FILE1"), QStringLiteral("DID IN (1,5)")), 0);
    EXPECT_EQ(count(QStringLiteral("D_FILE1"), QStringLiteral("DID IN (6,7,8)")), 3);
    EXPECT_EQ(g->Adq().recordCount(), 24);
}

TEST_P(GridRows, DeleteAllRowsOfADetailGridKeepsTheOtherMastersRows)
{
    auto volumes = loaded(QStringLiteral("D_VOL1"));
    auto files = grid(QStringLiteral("D_FILE1"));
    files->Alimit = QStringLiteral("STATUS=0 OR 1=1");  // an OR that must not escape its brackets
    volumes->SonGrid = files.get();
    files->ParentGrid = volumes.get();
    // The detail grid is never loaded explicitly: moving the master to volume 2 fetches its files,
    // DIDs 11-20.
    ASSERT_TRUE(volumes->Adq().setRecNo(2));
    EXPECT_EQ(files->Adq().recordCount(), 10);
    // The delete joins the grid's own limit to the master's PID. Without brackets around the
    // limit, its OR 1=1 would match all thirty files; with them only the ten of volume 2 go and
    // twenty remain.
    ASSERT_TRUE(files->DeleteAllRows()) << qPrintable(db().lastError());
    EXPECT_EQ(count(QStringLiteral("D_FILE1"), QStringLiteral("PID=2")), 0);
    EXPECT_EQ(count(QStringLiteral("D_FILE1")), 20);
    EXPECT_EQ(files->Adq().recordCount(), 0);

    // A top grid with no limits deletes every row; a bad limit deletes nothing and reports.
    auto top = loaded(QStringLiteral("D_VOL1"));
    // The limit is changed after the load, with no reload. DeleteAllRows therefore goes by the
    // limit as it stands at the call, not by the rows on display.
    top->Alimit = QStringLiteral("NOSUCHCOLUMN=1");
    EXPECT_FALSE(top->DeleteAllRows());
    EXPECT_EQ(count(QStringLiteral("D_VOL1")), 3);
    top->Alimit.clear();
    ASSERT_TRUE(top->DeleteAllRows());
    EXPECT_EQ(count(QStringLiteral("D_VOL1")), 0);
}

TEST_P(GridRows, IsRecordReadOnlyAsksTheHandlerOnlyForARow)
{
    auto g = grid(QStringLiteral("D_FILE1"));
    int asked = 0;
    // The handler reads a field of the record, which makes sense only when there is one; hence the
    // closed and the empty grid must answer false without calling it. Even DIDs count as read-only
    // here.
    g->OnIsReadOnly = [&](ArchiveGrid& grid) {
        ++asked;
        return grid.Adq().value(QStringLiteral("DID")).toInt() % 2 == 0;
    };
    EXPECT_FALSE(g->IsRecordReadOnly());  // closed
    g->Alimit = QStringLiteral("1=0");
    ASSERT_TRUE(g->LoadData());
    EXPECT_FALSE(g->IsRecordReadOnly());  // empty
    EXPECT_EQ(asked, 0);
    g->Alimit = QStringLiteral("STATUS=0");
    ASSERT_TRUE(g->RefreshData());
    ASSERT_TRUE(g->Adq().setRecNo(2));
    EXPECT_TRUE(g->IsRecordReadOnly());
    // The painting asks for a row that is not the current one through the active record.
    g->Adq().setActiveRecord(2);
    EXPECT_FALSE(g->IsRecordReadOnly());
    g->Adq().setActiveRecord(-1);
    EXPECT_EQ(asked, 2);
}

TEST_P(GridRows, TitleClicksSortAscendingDescendingAscendingOnTheServerAndInMemory)
{
    // The first pass has 30 rows, all held by the data set, so it can sort them itself. The second
    // has 500, which are not all held, so the order has to come from the database. Both passes
    // must give the same results.
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large ? "server" : "memory");
        if (large) {
            ASSERT_TRUE(db().begin());
            // The remainder makes many titles equal: files 37 and 74 both become 批0. The order
            // among such rows is then decided by the DID alone, as in the expected query.
            for (int f = 31; f <= 500; ++f)
                addRow(QStringLiteral("D_FILE1"), f, 9, QStringLiteral("B"), QStringLiteral("批%1").arg(f % 37));
            ASSERT_TRUE(db().commit());
        }
        auto g = loaded(QStringLiteral("D_FILE1"));
        EXPECT_EQ(g->Adq().allRowsHeld(), !large);
        const int t = titleColumn(*g);
        ASSERT_TRUE(g->Adq().setRecNo(3));
        // Sorting moves the rows about, so the current record is remembered by its DID and not by
        // its row number; it must be current again after every click.
        const int current = g->Adq().value(QStringLiteral("DID")).toInt();
        const char* arrows[] = {"题名↑", "题名↓", "题名↑"};
        for (int click = 0; click < 3; ++click) {
            ASSERT_TRUE(g->TitleClick(t)) << qPrintable(g->Adq().lastError());
            EXPECT_EQ(g->ColumnTitle(t), QString::fromUtf8(arrows[click]));
            EXPECT_EQ(dids(*g), orderedByServer(QStringLiteral("TITLE"), click == 1));
            EXPECT_EQ(g->Adq().value(QStringLiteral("DID")).toInt(), current);
        }
        // Another column: the title loses its arrow; a bookkeeping column has its Chinese title.
        const int created = g->Adq().columnIndex(QStringLiteral("CREATETIME"));
        ASSERT_TRUE(g->TitleClick(created));
        EXPECT_EQ(g->ColumnTitle(t), QStringLiteral("题名"));
        EXPECT_EQ(g->ColumnTitle(created), QStringLiteral("创建时间↑"));
        // Column 0 sorts ascending every time and never shows an arrow.
        for (int click = 0; click < 2; ++click) {
            // Clicking column 0 twice shows that it doesn't toggle: the second click would turn
            // any other column to descending, but here the direction stays ascending.
            ASSERT_TRUE(g->TitleClick(0));
            EXPECT_EQ(g->ColumnTitle(0), g->BaseTitle(0));
            EXPECT_FALSE(g->SortDescending);
        }
        EXPECT_EQ(g->ColumnTitle(created), QStringLiteral("创建时间"));
        // A reload orders the rows anew and drops the arrow; the sorted column is remembered.
        ASSERT_TRUE(g->TitleClick(t));
        ASSERT_TRUE(g->RefreshData());
        EXPECT_EQ(g->SortColumn, t);
        EXPECT_EQ(g->ColumnTitle(t), QStringLiteral("题名"));
    }
}

TEST_P(GridRows, TitleSortOfACappedLoadKeepsTheCappedRows)
{
    // With direct display set to 0 the MaxShow cap applies, so the load brings 12 of the 30 files.
    setting(QStringLiteral("数据显示方式"), QStringLiteral("直接显示"), QStringLiteral("0"));
    auto g = grid(QStringLiteral("D_FILE1"));
    g->Alimit = QStringLiteral("STATUS=0");
    g->MaxShow = 12;
    g->ShowOnOpen = true;
    ASSERT_TRUE(g->LoadData());
    ASSERT_EQ(g->Adq().recordCount(), 12);
    const QList<int> before = dids(*g);
    ASSERT_TRUE(g->TitleClick(titleColumn(*g)));
    QList<int> after = dids(*g);
    EXPECT_EQ(after.size(), 12);
    // Sorted copies compare which rows are held, regardless of their order. The sort has to
    // rearrange DIDs 1-12, and not fetch the twelve files that come first by title among all
    // thirty. The last check then compares the order itself.
    QList<int> a = before, b = after;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);
    EXPECT_EQ(after, orderedByServer(QStringLiteral("TITLE"), false, QStringLiteral("AND DID<=12")));
}

TEST_P(GridRows, KeysSaveAppendAndSwallowAsTheGridRules)
{
    auto g = loaded(QStringLiteral("D_FILE1"));
    GridDataSet& q = g->Adq();
    ASSERT_TRUE(q.last());
    q.edit();
    q.setValue(QStringLiteral("题名"), QStringLiteral("改了"));
    // Down on the last row saves and appends nothing; Shift+Down does nothing.
    EXPECT_EQ(g->KeyDown(Qt::Key_Down, Qt::NoModifier, false), 0);
    EXPECT_FALSE(q.editing()) << qPrintable(prompter.texts().join('|')) << qPrintable(q.lastError());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT TITLE FROM D_FILE1 WHERE DID=30")).toString(),
              QStringLiteral("改了"));
    EXPECT_EQ(q.recordCount(), 30);
    EXPECT_EQ(g->KeyDown(Qt::Key_Down, Qt::ShiftModifier, false), 0);
    EXPECT_FALSE(q.editing());
    // Elsewhere Down goes on (or opens the pick list).
    ASSERT_TRUE(q.setRecNo(5));
    EXPECT_EQ(g->KeyDown(Qt::Key_Down, Qt::NoModifier, false), int(Qt::Key_Down));
    EXPECT_EQ(g->KeyDown(Qt::Key_Down, Qt::NoModifier, true), ArchiveGrid::kDropPickList);
    // Insert and Ctrl+A append with CanAppend, not without; Ctrl+S saves and is swallowed.
    EXPECT_EQ(g->KeyDown(Qt::Key_Insert, Qt::NoModifier, false), 0);
    EXPECT_TRUE(q.inserting());
    // Each appended row is dropped before the next key, so that inserting() can only be true
    // through the key under test. Cancelling also leads back to row 5, which the save with Ctrl+S
    // further down depends on.
    q.cancel();
    EXPECT_EQ(g->KeyDown(Qt::Key_A, Qt::ControlModifier, false), 0);
    EXPECT_TRUE(q.inserting());
    q.cancel();
    g->CanAppend = false;
    // With CanAppend off, the key is still swallowed and merely has no effect. That differs from
    // the read-only grid at the end, which hands Insert back unhandled.
    EXPECT_EQ(g->KeyDown(Qt::Key_Insert, Qt::NoModifier, false), 0);
    EXPECT_FALSE(q.inserting());
    q.edit();
    q.setValue(QStringLiteral("备注"), QStringLiteral("存"));
    EXPECT_EQ(g->KeyDown(Qt::Key_S, Qt::ControlModifier, false), 0);
    EXPECT_FALSE(q.editing());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT BZ FROM D_FILE1 WHERE DID=5")).toString(), QStringLiteral("存"));
    // A read-only grid appends nothing.
    g->CanAppend = true;
    g->ActualReadOnly = true;
    EXPECT_EQ(g->KeyDown(Qt::Key_Insert, Qt::NoModifier, false), int(Qt::Key_Insert));
    EXPECT_FALSE(q.inserting());
}

TEST_P(GridRows, EnterSavesAnEditButNotARowBeingInserted)
{
    auto g = loaded(QStringLiteral("D_FILE1"));
    GridDataSet& q = g->Adq();
    q.edit();
    q.setValue(QStringLiteral("备注"), QStringLiteral("回车"));
    // KeyHandled runs after a key has had its ordinary effect; for Enter it posts the edit.
    g->KeyHandled(Qt::Key_Return);
    EXPECT_FALSE(q.editing());
    ASSERT_TRUE(q.append());
    q.setValue(QStringLiteral("题名"), QStringLiteral("新"));
    // A new row may still lack most of its fields, so neither Enter nor leaving the grid posts it;
    // it stays in insert mode until it is saved or cancelled explicitly.
    g->KeyHandled(Qt::Key_Return);
    g->DoExit();
    EXPECT_TRUE(q.inserting());
    q.cancel();
}

TEST_P(GridRows, GainingTheFocusSavesTheOtherGridsAndCancelsAFailedSave)
{
    auto volumes = loaded(QStringLiteral("D_VOL1"));
    auto files = loaded(QStringLiteral("D_FILE1"));
    auto other = loaded(QStringLiteral("D_FILE1"));
    volumes->Adq().edit();
    volumes->Adq().setValue(QStringLiteral("备注"), QStringLiteral("焦点"));
    // Two grids show D_FILE1, and the other one stands on its first row, DID 1. The trigger
    // refuses exactly that update, while the volume's save goes through.
    failOn(QStringLiteral("D_FILE1"), "UPDATE", 1);
    other->Adq().edit();
    other->Adq().setValue(QStringLiteral("备注"), QStringLiteral("不存"));
    // The list includes the grid that gains the focus itself. The volume comes before the grid
    // whose save fails, and its edit must reach the database all the same.
    files->FocusGained(false, {volumes.get(), files.get(), other.get()});
    EXPECT_FALSE(volumes->Adq().editing());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT BZ FROM D_VOL1 WHERE DID=1")).toString(), QStringLiteral("焦点"));
    // The failed save was shown and its edit cancelled.
    EXPECT_FALSE(other->Adq().editing());
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("kept")) || !prompter.texts().isEmpty());
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT BZ FROM D_FILE1 WHERE DID=1")).isNull());
    // The guard has to be down again even though one of the saves failed.
    EXPECT_FALSE(files->FocusGuard);
}

TEST_P(GridRows, ClassificationDoubleClickFillsCodeAndName)
{
    // The fixture's file table is left alone; this one has a classification code with a name
    // column beside it, which the double click fills together.
    makeTable(QStringLiteral("D_FILE2"),
              archiveColumns({column("TITLE", "题名", 1, 64), column("FLH", "分类号", 1, 16),
                              column("FLNAME", "分类名称", 1, 64)},
                             false));
    run(QStringLiteral("INSERT INTO D_FILE2(DID,PID,STATUS,TITLE) VALUES(1,-1,0,'一')"));
    auto g = loaded(QStringLiteral("D_FILE2"));
    GridDataSet& q = g->Adq();
    const int code = q.columnIndex(QStringLiteral("分类号"));
    ASSERT_GE(code, 0);
    // The flag changes stands for two things at once: what DblClick answers, and whether the
    // record is in edit mode afterwards.
    struct Case {
        const char* code;
        bool changes;
    };
    // The order of the cases matters. The codes % and the empty one must leave the record out of
    // edit mode, which can only be seen before A01 has opened an edit that stays open until the
    // post.
    for (const Case& c : {Case{"%", false}, Case{"", false}, Case{"A01", true}}) {
        auto pick = [&](QString& name, QString& full) {
            name = QStringLiteral("基建类");
            full = QString::fromUtf8(c.code);
            return true;
        };
        EXPECT_EQ(g->DblClick(code, pick), c.changes) << c.code;
        EXPECT_EQ(q.editing(), c.changes) << c.code;
    }
    EXPECT_EQ(q.value(QStringLiteral("分类号")).toString(), QStringLiteral("A01"));
    EXPECT_EQ(q.value(QStringLiteral("分类名称")).toString(), QStringLiteral("基建类"));
    ASSERT_TRUE(q.post());
    // Another column, or a read-only grid, does nothing.
    auto never = [](QString&, QString& full) {
        full = QStringLiteral("B");
        return true;
    };
    EXPECT_FALSE(g->DblClick(titleColumn(*g), never));
    g->ActualReadOnly = true;
    EXPECT_FALSE(g->DblClick(code, never));
}

TEST_P(GridRows, QuickSearchFindsQuotesBracketsNumbersAndDatesOnEveryMaster)
{
    // The rows to be found lie under different volumes: DID 4 under 1, DID 17 under 2 and DID 25
    // under 3. The master will stand on volume 3, so finding the first two shows that a search
    // looks past the current master.
    run(QStringLiteral("UPDATE D_FILE1 SET TITLE='ab''c 合同' WHERE DID=4"));
    run(QStringLiteral("UPDATE D_FILE1 SET BZ='编号a[1]' WHERE DID=17"));
    run(QStringLiteral("UPDATE D_FILE1 SET YS=4711 WHERE DID=25"));
    run(QStringLiteral("UPDATE D_FILE1 SET CREATETIME=? WHERE DID=9"),
        {QDateTime(QDate(2019, 3, 14), QTime(8, 30))});
    // DID 5 gets the same searched text but another status. It must not turn up beside DID 4,
    // which shows that the grid's own limit still holds during a search.
    run(QStringLiteral("UPDATE D_FILE1 SET STATUS=1 WHERE DID=5"));
    run(QStringLiteral("UPDATE D_FILE1 SET TITLE='ab''c 删' WHERE DID=5"));
    auto volumes = loaded(QStringLiteral("D_VOL1"));
    auto files = grid(QStringLiteral("D_FILE1"));
    files->Alimit = QStringLiteral("STATUS=0");
    files->HasLinkControl = true;
    volumes->SonGrid = files.get();
    files->ParentGrid = volumes.get();
    ASSERT_TRUE(volumes->Adq().setRecNo(3));
    ASSERT_EQ(files->Adq().recordCount(), 10);
    struct Case {
        const char* text;
        QList<int> found;
    };
    // Each text aims at another kind of field: 4711 at a number, the date at a time stamp of 08:30
    // on that day, which matches in part. The text x]y[z finds nothing, yet the search must still
    // succeed and show a count of 0.
    const Case cases[] = {{"ab'c", {4}}, {"a[1]", {17}}, {"4711", {25}}, {"2019-03-14", {9}},
                          {"x]y[z", {}}, {"丁", {1, 11, 21}}};
    for (const Case& c : cases) {
        ASSERT_TRUE(files->SearchKeyPress(QString::fromUtf8(c.text)))
            << c.text << ": " << qPrintable(files->Adq().lastError());
        EXPECT_EQ(dids(*files), c.found) << c.text;
        EXPECT_EQ(files->CountLabel.text, QStringLiteral("共有 %1条数据").arg(c.found.size())) << c.text;
    }
    // Enter on the empty box shows the master row's rows again.
    ASSERT_TRUE(files->SearchKeyPress(QString()));
    EXPECT_EQ(dids(*files), (QList<int>{21, 22, 23, 24, 25, 26, 27, 28, 29, 30}));
    EXPECT_EQ(files->CountLabel.text, QStringLiteral("共有 10条数据"));
}

TEST_P(GridRows, QuickSearchLeavesLargeObjectsOutAndQuotesReservedNames)
{
    // Row 1 will hold the bytes abc in PHOTO and row 2 the same letters in its title. NOTNULL is a
    // keyword in both databases, so a search that didn't quote the column name would fail as a
    // whole.
    makeTable(QStringLiteral("D_FILE2"),
              archiveColumns({column("TITLE", "题名", 1, 64), column("PHOTO", "照片", 15),
                              column("NOTNULL", "必填", 1, 8), column("RQ", "日期", 11)},
                             false));
    run(QStringLiteral("INSERT INTO D_FILE2(DID,PID,STATUS,TITLE,PHOTO,RQ) VALUES(1,-1,0,'一',?,?)"),
        {QByteArray("abc"), QDateTime(QDate(2020, 5, 6), QTime(7, 8, 9))});
    run(QStringLiteral("INSERT INTO D_FILE2(DID,PID,STATUS,TITLE) VALUES(2,-1,0,'abc')"));
    auto g = loaded(QStringLiteral("D_FILE2"));
    // Only row 2 is found, so the PHOTO column takes no part in the search.
    ASSERT_TRUE(g->SearchKeyPress(QStringLiteral("abc"))) << qPrintable(g->Adq().lastError());
    EXPECT_EQ(dids(*g), (QList<int>{2}));
    // The stored time is 07:08:09 and the text stops at the minutes, so the time stamp is matched
    // as text by its beginning.
    ASSERT_TRUE(g->SearchKeyPress(QStringLiteral("2020-05-06 07:08"))) << qPrintable(g->Adq().lastError());
    EXPECT_EQ(dids(*g), (QList<int>{1}));
}

TEST_P(GridRows, SearchTermsCarryTheTextAsALiteral)
{
    const Dialect& d = db().dialect();
    EXPECT_EQ(ArchiveGrid::SearchTerm(d, QStringLiteral("ab")), QStringLiteral(" like '%ab%'"));
    // The quote is doubled to stay inside the SQL string; an escape clause is added only when the
    // text has brackets, as in the next case.
    EXPECT_EQ(ArchiveGrid::SearchTerm(d, QStringLiteral("ab'c")), QStringLiteral(" like '%ab''c%'"));
    // Each of these brackets gets a backslash, and the escape clause has to name it, because LIKE
    // in SQLite has no escape character by default.
    EXPECT_EQ(ArchiveGrid::SearchTerm(d, QStringLiteral("a[1]")), QStringLiteral(" like '%a\\[1\\]%' escape '\\' "));
    EXPECT_EQ(ArchiveGrid::SearchTerm(d, QStringLiteral("x]y[z[")), QStringLiteral(" like '%x\\]y\\[z[%' escape '\\' "));
}

TEST_P(GridRows, QuickSearchAfterACappedLoadCountsEveryRow)
{
    setting(QStringLiteral("数据显示方式"), QStringLiteral("直接显示"), QStringLiteral("0"));
    auto g = grid(QStringLiteral("D_FILE1"));
    g->Alimit = QStringLiteral("STATUS=0");
    g->HasLinkControl = true;
    g->MaxShow = 5;
    g->ShowOnOpen = true;
    ASSERT_TRUE(g->LoadData());
    EXPECT_EQ(g->CountLabel.text, QStringLiteral("共有30条数据,显示前5条"));
    const QString link = g->LinkLabel.text;
    // Every file's archival code holds A-, from A-1 to A-30, so all thirty match. Seeing 30 rather
    // than 5 shows that the cap of the load doesn't limit the search. The link's text was kept
    // beforehand, since a search must not change it.
    ASSERT_TRUE(g->SearchKeyPress(QStringLiteral("A-")));
    EXPECT_EQ(g->CountLabel.text, QStringLiteral("共有 30条数据"));
    EXPECT_EQ(g->LinkLabel.text, link);
}

TEST_P(GridRows, MarksFollowClicksWithTheShiftAnchor)
{
    auto g = loaded(QStringLiteral("D_FILE1"));
    // Gives the marked rows counted from 1, like recNo and ShiftAnchor, while LeftPress,
    // RightPress and the marks count from 0. LeftPress(2) thus shows up as row 3.
    auto marked = [&] {
        QList<int> rows;
        g->Marks().forEachRow([&](int r) {
            rows.append(r + 1);
            return true;
        });
        return rows;
    };
    g->LeftPress(2, Qt::NoModifier, false, true);
    EXPECT_EQ(marked(), (QList<int>{3}));
    g->LeftPress(7, Qt::ShiftModifier, false, true);
    EXPECT_EQ(marked(), (QList<int>{3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(g->ShiftAnchor, 3);
    // Shift replaces the range instead of adding to it: from the anchor 3 to the pressed row 5, so
    // rows 6-8 lose their marks. The anchor itself stays where the last press without Shift put
    // it.
    g->LeftPress(4, Qt::ShiftModifier, false, true);
    EXPECT_EQ(marked(), (QList<int>{3, 4, 5}));
    EXPECT_EQ(g->Adq().recNo(), 5);
    // Ctrl adds a row and moves the anchor; the indicator leaves the clicked row alone.
    g->LeftPress(9, Qt::ControlModifier, false, true);
    EXPECT_EQ(marked(), (QList<int>{3, 4, 5, 10}));
    EXPECT_EQ(g->ShiftAnchor, 10);
    g->LeftPress(3, Qt::NoModifier, true, true);
    EXPECT_EQ(marked(), (QList<int>{4}));
    // With CanDrag a press on a row of a multi-row mark keeps the mark and drags.
    g->CanDrag = true;
    g->Marks().markRange(3, 6);
    // The answer true tells the caller to start a row drag. The pressed row still becomes the
    // current one, but the marks of rows 4-7 survive so that all of them can be dragged.
    EXPECT_TRUE(g->LeftPress(5, Qt::NoModifier, false, true));
    EXPECT_EQ(marked(), (QList<int>{4, 5, 6, 7}));
    EXPECT_EQ(g->Adq().recNo(), 6);
    // A press outside the mark leaves that row alone and drags it.
    EXPECT_TRUE(g->LeftPress(20, Qt::NoModifier, false, true));
    EXPECT_EQ(marked(), (QList<int>{21}));
    // An anchor beyond a shortened reload ends at the last row.
    g->ShiftAnchor = 0;
    // This press sets the anchor to row 28, and the reload leaves it there although only 20 rows
    // remain. Marking rows directly doesn't move it either. The Shift press on row 18 therefore
    // reaches from 18 to the last row, 20.
    g->LeftPress(27, Qt::NoModifier, false, true);
    g->LeftPress(29, Qt::ShiftModifier, false, true);
    g->Alimit = QStringLiteral("STATUS=0 AND DID<=20");
    ASSERT_TRUE(g->RefreshData());
    g->Marks().markRange(0, 1);
    g->LeftPress(17, Qt::ShiftModifier, false, true);
    EXPECT_EQ(marked(), (QList<int>{18, 19, 20}));
    // Right press on an unmarked row marks it alone, with Ctrl beside the others.
    g->RightPress(1, Qt::NoModifier);
    EXPECT_EQ(marked(), (QList<int>{2}));
    g->RightPress(4, Qt::ControlModifier);
    EXPECT_EQ(marked(), (QList<int>{2, 5}));
}

TEST_P(GridRows, ADragMovesOneMarkScrollsAtTheEdgesAndLeavesWithTheDropKey)
{
    auto g = loaded(QStringLiteral("D_FILE1"));
    ASSERT_TRUE(g->Adq().setRecNo(4));
    g->DragEnter();
    EXPECT_EQ(g->DragStartMark, -1);  // not dragging rows
    g->RowDragging = true;
    g->DragEnter();
    EXPECT_EQ(g->DragStartMark, 4);
    // Visible rows 1-10 at grid rows 1-10; the current row (4) is grid row 4.
    EXPECT_EQ(g->DragMove(7, 4, 10), 0);
    EXPECT_EQ(g->Adq().recNo(), 7);
    EXPECT_EQ(g->MarkedCount(), 1);
    // At an edge: a step at most every 216 ms.
    EXPECT_EQ(g->DragMove(0, 7, 10), -1);
    EXPECT_TRUE(g->AutoScrolling);
    EXPECT_EQ(g->Adq().recNo(), 7);  // too soon after the entry
    // The step is timed by the test's own clock, which moves only when told to. One second is more
    // than the 216 ms needed, so the first step goes from row 7 to 6; the second comes at the same
    // instant and is refused.
    clock.advanceSeconds(1);
    EXPECT_TRUE(g->ScrollStep(-1));
    EXPECT_EQ(g->Adq().recNo(), 6);
    EXPECT_FALSE(g->ScrollStep(-1));
    // Grid row 0 scrolls up, with -1, while a pointer row of -1 answers 1 for the other direction.
    EXPECT_EQ(g->DragMove(-1, 6, 10), 1);
    // Leaving records the row reached, 6, as the drop mark and takes the current row back to 4,
    // where the drag began.
    g->DragLeave();
    EXPECT_EQ(g->DropMark, 6);
    EXPECT_EQ(g->Adq().recNo(), 4);
    EXPECT_FALSE(g->RowDragging);
    EXPECT_FALSE(g->AutoScrolling);
}

TEST_P(GridRows, RecordRoutinesWorkOnARealGridsMarks)
{
    for (const char* t : {"S_LOG", "S_HSZ"})
        ASSERT_TRUE(DefineTable(*builder, QString::fromUtf8(t))) << t;
    AppState state;
    state.CurrentUser.UserCode = QStringLiteral("clerk");
    state.CurrentUser.UserName = QStringLiteral("张三");
    Session s = session();
    s.state = &state;
    // The grid is built by hand here because it needs the session that carries the user's state,
    // which the record routines are given as well.
    ArchiveGrid g(s);
    g.SetCon(&db());
    g.Auser = QStringLiteral("clerk");
    ASSERT_TRUE(g.SetTbname(QStringLiteral("D_FILE1")));
    g.Alimit = QStringLiteral("STATUS=0");
    ASSERT_TRUE(g.LoadData());
    GridAccess& access = g.Access();
    EXPECT_EQ(access.SelectedCount(), 0);
    g.Marks().markRange(2, 4);
    g.Marks().mark(11);
    ASSERT_EQ(access.SelectedCount(), 4);
    // The index counts marks, not rows: the marks are rows 2, 3, 4 and 11 from 0, so mark 3 is the
    // fourth one, DID 12.
    ASSERT_TRUE(access.GoToSelected(3));
    EXPECT_EQ(access.CurrentDid(), 12);
    EXPECT_EQ(access.CurrentValue(QStringLiteral("题名")).toString(), g.Adq().value(QStringLiteral("题名")).toString());
    EXPECT_FALSE(access.CurrentValue(QStringLiteral("NOSUCH")).isValid());

    ASSERT_TRUE(WriteGridOperLog(s, &access, QStringLiteral("1"), QStringLiteral("D_FILE1"), QStringLiteral("文件"),
                                 QString(), QStringLiteral("打印"), QString(), QString()))
        << qPrintable(db().lastError());
    // The log gets one entry for each marked row, hence four from a single call.
    EXPECT_EQ(count(QStringLiteral("S_LOG"), QStringLiteral("OPERATION='打印'")), 4);
    ASSERT_TRUE(DeleteSelectedRecords(s, &access, QStringLiteral("D_FILE1"), QStringLiteral("1"), QString(), false))
        << qPrintable(db().lastError());
    // With the last argument false the rows stay in the table and only their status turns to 1.
    // The check by DID makes sure that the marked rows were changed and not four others.
    EXPECT_EQ(count(QStringLiteral("D_FILE1"), QStringLiteral("STATUS=1")), 4);
    EXPECT_EQ(count(QStringLiteral("D_FILE1"), QStringLiteral("STATUS=1 AND DID IN (3,4,5,12)")), 4);
    // The display was held still while the routines walked the marks, and follows again.
    EXPECT_FALSE(g.Adq().controlsDisabled());

    // A detail grid names its master as the routines' parent grid.
    ArchiveGrid volumes(s);
    volumes.SetCon(&db());
    volumes.Auser = QStringLiteral("clerk");
    ASSERT_TRUE(volumes.SetTbname(QStringLiteral("D_VOL1")));
    g.ParentGrid = &volumes;
    EXPECT_EQ(access.ParentGrid(), &volumes.Access());
    // The volume grid was declared after this one and so is destroyed first; clearing the pointer
    // keeps the file grid from holding a dead parent during its own destruction.
    g.ParentGrid = nullptr;
}

// Parameterised tests run only once they are instantiated, so without this line none of the tests
// above would run on either database.
PELOR_BOTH_BACKENDS(GridRows);
