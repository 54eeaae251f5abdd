// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid_fixture.h"

#include "controls/grid/GridDataSet.h"
#include "core/TDM_Conn.h"

using namespace pelor;
using namespace pelor::test;

namespace {

// Runs the grid's dataset against D_VOL1 on both database kinds. Opening reads a first page; the
// list of DID keys follows when it is needed, and rows further on are fetched by key into a cache
// of limited size. Edits stay in the dataset until a post writes them inside a transaction, with
// the hooks called around the write. The tests fill the table, open a dataset with select() and
// columns(), and compare what it shows with what the database holds.
class DataSet : public GridDb {
protected:
    // Writes DID 1 to n with titles padded to five digits, such as T00007, so that ordering by
    // title equals ordering by DID. A failed ASSERT here leaves only this helper, not the test
    // that called it.
    void fill(int n)
    {
        ASSERT_TRUE(db().begin());
        for (int i = 1; i <= n; ++i)
            addRow(QStringLiteral("D_VOL1"), i, -1, QStringLiteral("A"),
                   QStringLiteral("T%1").arg(i, 5, 10, QLatin1Char('0')));
        ASSERT_TRUE(db().commit());
    }
    // The where text already begins with WHERE and holds a true condition, so a test can append a
    // further " AND ..." to it.
    KeyedSelect select(const QString& order = QStringLiteral("DID")) const
    {
        KeyedSelect s;
        s.list = QStringLiteral("DID AS \"DID\",PID AS \"PID\",TITLE AS \"题名\",BZ AS \"备注\"");
        s.table = QStringLiteral("D_VOL1");
        s.where = QStringLiteral(" WHERE 1=1 ");
        s.orderBy = order;
        return s;
    }
    // Shown name, table column and field type, in the order of the select list. Type 3 brings DID
    // back as a LongLong.
    QList<DataSetColumn> columns() const
    {
        return {{QStringLiteral("DID"), QStringLiteral("DID"), 3},
                {QStringLiteral("PID"), QStringLiteral("PID"), 3},
                {QStringLiteral("题名"), QStringLiteral("TITLE"), 1},
                {QStringLiteral("备注"), QStringLiteral("BZ"), 1}};
    }
};

}  // namespace

TEST_P(DataSet, ShowsTheFirstPageBeforeTheKeyListAndReadsOtherRowsByKey)
{
    fill(1000);
    GridDataSet q(db());
    // In descending order record r holds DID 1001 - r: record 1 is DID 1000 and record 900 is DID
    // 101.
    ASSERT_TRUE(q.open(select(QStringLiteral("DID DESC")), columns())) << qPrintable(q.lastError());
    EXPECT_FALSE(q.keysComplete());
    EXPECT_EQ(q.cachedRows(), GridDataSet::kPageSize);
    EXPECT_EQ(q.recNo(), 1);
    EXPECT_EQ(q.value(QStringLiteral("题名")).toString(), QStringLiteral("T01000"));
    // Fields by name without regard to case, typed by their field type.
    EXPECT_EQ(q.value(QStringLiteral("did")).typeId(), QMetaType::LongLong);
    EXPECT_TRUE(q.value(QStringLiteral("备注")).isNull());

    // A record beyond the first page can only be reached through the key list, so this move makes
    // the dataset complete it.
    ASSERT_TRUE(q.setRecNo(900));
    EXPECT_TRUE(q.keysComplete());
    EXPECT_EQ(q.recordCount(), 1000);
    EXPECT_EQ(q.value(QStringLiteral("DID")).toInt(), 101);
    // A bookmark is the row's DID, not its position, so it finds the row again after the dataset
    // has moved elsewhere.
    const auto mark = q.bookmark();
    EXPECT_EQ(mark, 101);
    ASSERT_TRUE(q.last());
    EXPECT_EQ(q.value(QStringLiteral("DID")).toInt(), 1);
    EXPECT_TRUE(q.gotoBookmark(mark));
    EXPECT_EQ(q.recNo(), 900);
    EXPECT_LE(q.cachedRows(), GridDataSet::kCachedPages * GridDataSet::kPageSize);

    ASSERT_TRUE(q.locate(QStringLiteral("题名"), QStringLiteral("T00500")));
    EXPECT_EQ(q.recNo(), 501);
    // A search that finds nothing leaves the dataset on the record where it was.
    EXPECT_FALSE(q.locate(QStringLiteral("题名"), QStringLiteral("none")));
    EXPECT_EQ(q.recNo(), 501);
    // A number past the end is answered with false, yet the dataset moves to the last record.
    EXPECT_FALSE(q.setRecNo(1001));
    EXPECT_EQ(q.recNo(), 1000);
}

// Columns found by name before follow the result when it is opened again with other columns.
TEST_P(DataSet, ColumnsByNameFollowAReopenWithOtherColumns)
{
    fill(3);
    GridDataSet q(db());
    ASSERT_TRUE(q.open(select(), columns()));
    // These lookups come before the second open on purpose: an index remembered from the first
    // result would be wrong afterwards. BZ moves from 3 to 1, and a name not found now must be
    // found later at 2.
    EXPECT_EQ(q.columnIndex(QStringLiteral("备注")), 3);
    EXPECT_EQ(q.fieldColumn(QStringLiteral("bz")), 3);
    EXPECT_EQ(q.columnIndex(QStringLiteral("案卷号")), -1);
    KeyedSelect other = select();
    other.list = QStringLiteral("DID AS \"DID\",BZ AS \"备注\",AJH AS \"案卷号\"");
    const QList<DataSetColumn> otherColumns{{QStringLiteral("DID"), QStringLiteral("DID"), 3},
                                            {QStringLiteral("备注"), QStringLiteral("BZ"), 1},
                                            {QStringLiteral("案卷号"), QStringLiteral("AJH"), 1}};
    ASSERT_TRUE(q.open(other, otherColumns)) << qPrintable(q.lastError());
    EXPECT_EQ(q.columnIndex(QStringLiteral("备注")), 1);
    EXPECT_EQ(q.fieldColumn(QStringLiteral("BZ")), 1);
    EXPECT_EQ(q.columnIndex(QStringLiteral("案卷号")), 2);
    EXPECT_EQ(q.columnIndex(QStringLiteral("题名")), -1);
    EXPECT_EQ(q.fieldColumn(QStringLiteral("TITLE")), -1);
}

TEST_P(DataSet, AResultWithoutDidIsReadWhole)
{
    fill(450);
    GridDataSet q(db());
    KeyedSelect s = select(QStringLiteral("TITLE"));
    s.list = QStringLiteral("TITLE AS \"题名\"");
    // Without DID in the list there is no key to fetch a row by, so every row has to be read at
    // the opening.
    ASSERT_TRUE(q.open(s, columns()));
    EXPECT_EQ(q.recordCount(), 450);
    ASSERT_TRUE(q.setRecNo(450));
    EXPECT_EQ(q.value(QStringLiteral("题名")).toString(), QStringLiteral("T00450"));
    EXPECT_TRUE(q.locate(QStringLiteral("题名"), QStringLiteral("T00007")));
    EXPECT_EQ(q.recNo(), 7);
}

TEST_P(DataSet, APostWritesOnlyTheChangedColumnSoTwoClientsKeepBoth)
{
    fill(3);
    TDM_Conn other;
    ASSERT_TRUE(other.Connect(testDb->connString(), testDb->programDir()));
    // Both datasets read row 2 before either writes, so mine still holds the old empty remark when
    // it posts. Writing the whole row would wipe out the other client's text.
    GridDataSet mine(db()), theirs(other.DBServer);
    ASSERT_TRUE(mine.open(select(), columns()));
    ASSERT_TRUE(theirs.open(select(), columns()));
    ASSERT_TRUE(mine.setRecNo(2));
    ASSERT_TRUE(theirs.setRecNo(2));

    // A post without a change sends only the transaction's own statements. (The lengths the
    // writes are checked against are read once, before the first write: read here, uncounted.)
    mine.lengths();
    // Measures what a post costs when nothing was changed. The real post below may take exactly
    // one statement more.
    const quint64 before = db().statementCount();
    mine.edit();
    ASSERT_TRUE(mine.post());
    const quint64 empty = db().statementCount() - before;

    // Setting a value starts the edit by itself; no call of edit() is needed first.
    ASSERT_TRUE(theirs.setValue(QStringLiteral("备注"), QStringLiteral("theirs")));
    ASSERT_TRUE(theirs.post());
    const quint64 start = db().statementCount();
    ASSERT_TRUE(mine.setValue(QStringLiteral("题名"), QStringLiteral("mine")));
    ASSERT_TRUE(mine.post()) << qPrintable(mine.lastError());
    EXPECT_EQ(db().statementCount() - start, empty + 1);  // one UPDATE
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT TITLE FROM D_VOL1 WHERE DID=2")).toString(),
              QStringLiteral("mine"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT BZ FROM D_VOL1 WHERE DID=2")).toString(),
              QStringLiteral("theirs"));
    EXPECT_EQ(mine.value(QStringLiteral("题名")).toString(), QStringLiteral("mine"));
}

TEST_P(DataSet, HooksRunInOrderInOneTransactionAndTheErrorShowsAfterTheRollback)
{
    fill(2);
    GridDataSet q(db());
    ASSERT_TRUE(q.open(select(), columns()));
    QStringList calls;
    q.hooks.beforeInsert = [&] { calls << "beforeInsert"; };
    q.hooks.afterInsert = [&] { calls << "afterInsert"; };
    // Each entry records whether a transaction was open when the hook ran.
    q.hooks.beforePost = [&] { calls << (db().inTransaction() ? "beforePost+tx" : "beforePost"); };
    q.hooks.afterPost = [&] {
        calls << (db().inTransaction() ? "afterPost+tx" : "afterPost");
        run(QStringLiteral("UPDATE D_VOL1 SET BZ='rolled up' WHERE DID=1"));
    };
    q.hooks.postError = [&](const QString&) {
        calls << (db().inTransaction() ? "postError+tx" : "postError");
    };
    ASSERT_TRUE(q.append());
    q.setValue(QStringLiteral("DID"), 1);  // taken: the insert fails
    q.setValue(QStringLiteral("题名"), QStringLiteral("new"));
    EXPECT_FALSE(q.post());
    // The refused row stays in insert with its values, so it can be corrected and posted again.
    EXPECT_TRUE(q.inserting());
    // There is no afterPost because the write failed, and postError comes without "+tx": the
    // rollback is done before the message, so no transaction stays open while a user reads it.
    EXPECT_EQ(calls, QStringList({"beforeInsert", "afterInsert", "beforePost+tx", "postError"}));

    calls.clear();
    // With DID empty the insert gives the next number, 3 after the existing 1 and 2. The insert
    // hooks do not run again for this second try.
    q.setValue(QStringLiteral("DID"), QVariant());  // numbered on the insert
    ASSERT_TRUE(q.post()) << qPrintable(q.lastError());
    EXPECT_EQ(calls, QStringList({"beforePost+tx", "afterPost+tx"}));
    EXPECT_EQ(q.recordCount(), 3);
    EXPECT_EQ(q.value(QStringLiteral("DID")).toInt(), 3);
    EXPECT_EQ(count(QStringLiteral("D_VOL1"), QStringLiteral("BZ='rolled up'")), 1);

    // A silent abort in the after-post hook undoes the write and the hook's own work.
    q.hooks.afterPost = [&] {
        run(QStringLiteral("UPDATE D_VOL1 SET BZ='lost' WHERE DID=2"));
        // Thrown after the row was written, so both the title and the hook's own update have to be
        // rolled back.
        throw GridAbort{};
    };
    calls.clear();
    ASSERT_TRUE(q.setValue(QStringLiteral("题名"), QStringLiteral("changed")));
    EXPECT_FALSE(q.post());
    EXPECT_TRUE(q.editing());
    EXPECT_EQ(calls, QStringList({"beforePost+tx"}));  // no message for an abort
    EXPECT_EQ(count(QStringLiteral("D_VOL1"), QStringLiteral("TITLE='changed' OR BZ='lost'")), 0);
    // Cancelling drops the refused title and brings back the value last posted.
    q.cancel();
    EXPECT_EQ(q.value(QStringLiteral("题名")).toString(), QStringLiteral("new"));
}

TEST_P(DataSet, ACancelledOrDeletedRowLeavesTheKeysInOrder)
{
    fill(5);
    GridDataSet q(db());
    ASSERT_TRUE(q.open(select(), columns()));
    ASSERT_TRUE(q.setRecNo(3));
    ASSERT_TRUE(q.insert());
    // A row being inserted has no record number. It counts as a shown row, 6, but not as a record,
    // 5, until it is posted.
    EXPECT_EQ(q.recNo(), -1);
    EXPECT_EQ(q.shownRowCount(), 6);
    EXPECT_EQ(q.recordCount(), 5);
    q.cancel();
    EXPECT_EQ(q.shownRowCount(), 5);
    // The cancel returned to record 3, which is deleted here. The next row, DID 4, takes its place
    // as the current one.
    ASSERT_TRUE(q.deleteRow());
    EXPECT_EQ(q.recordCount(), 4);
    EXPECT_EQ(q.value(QStringLiteral("DID")).toInt(), 4);
    EXPECT_EQ(count(QStringLiteral("D_VOL1")), 4);
    int scrolls = 0;
    q.hooks.afterScroll = [&] { ++scrolls; };
    // The calls nest: two disables need two enables, so the controls are still off after the
    // first. The move made meanwhile gives one afterScroll in all.
    q.disableControls();
    q.disableControls();
    q.enableControls();
    EXPECT_TRUE(q.controlsDisabled());
    q.first();
    q.enableControls();
    EXPECT_FALSE(q.controlsDisabled());
    EXPECT_EQ(scrolls, 1);
}

TEST_P(DataSet, AFailedPostInsideTheCallersTransactionUndoesOnlyItsOwnWork)
{
    fill(2);
    GridDataSet q(db());
    ASSERT_TRUE(q.open(select(), columns()));
    // The post now runs inside a transaction it did not open, so it may undo its own failed insert
    // but neither end the transaction nor lose the caller's update. PostgreSQL refuses further
    // statements after an error until the transaction is rolled back, at least to a savepoint.
    Transaction caller(db());
    ASSERT_TRUE(caller.ok());
    run(QStringLiteral("UPDATE D_VOL1 SET BZ='caller' WHERE DID=2"));
    ASSERT_TRUE(q.append());
    q.setValue(QStringLiteral("DID"), 1);  // taken
    EXPECT_FALSE(q.post());
    EXPECT_TRUE(db().inTransaction());
    // The same pending row is posted again under a free DID, which works only if the failure left
    // the transaction usable.
    q.setValue(QStringLiteral("DID"), 7);
    ASSERT_TRUE(q.post()) << qPrintable(q.lastError());
    ASSERT_TRUE(caller.commit()) << qPrintable(db().lastError());
    EXPECT_EQ(count(QStringLiteral("D_VOL1"), QStringLiteral("BZ='caller'")), 1);
    EXPECT_EQ(count(QStringLiteral("D_VOL1"), QStringLiteral("DID=7")), 1);
}

// SQLite computes a row when it is read, so a row of a page can fail after the rows before it.
TEST_P(DataSet, ARowThatFailsWhenReadFailsTheLoadThePageOrTheKeyList)
{
    if (isPostgres())
        GTEST_SKIP() << "the server computes the whole result before the first row";
    fill(1000);
    GridDataSet q(db());
    KeyedSelect s = select();
    // The argument of abs is the smallest 64-bit integer, whose positive value does not fit.
    // SQLite raises an overflow error when it computes that row, and the other rows give 0.
    const QString failing = QStringLiteral(",CASE WHEN DID=%1 THEN abs(-9223372036854775807-1) ELSE 0 END AS \"X\"");
    s.list += failing.arg(7);
    // DID 7 lies in the first page, so the opening fails as a whole and leaves the dataset closed,
    // with no partial page.
    EXPECT_FALSE(q.open(s, columns()));
    EXPECT_FALSE(q.isOpen());
    EXPECT_FALSE(q.lastError().isEmpty());

    // A row beyond the first page: the load stands, the page read fails and shows no row.
    s.list = select().list + failing.arg(900);
    ASSERT_TRUE(q.open(s, columns())) << qPrintable(q.lastError());
    EXPECT_EQ(q.cachedRows(), GridDataSet::kPageSize);
    // The move succeeds because the key of record 899 is known. Its values are missing because it
    // is read together with DID 900, which fails; record 500 below is in a page that can still be
    // read.
    ASSERT_TRUE(q.setRecNo(899));
    EXPECT_FALSE(q.value(QStringLiteral("DID")).isValid());
    EXPECT_FALSE(q.lastError().isEmpty());
    ASSERT_TRUE(q.setRecNo(500));
    EXPECT_EQ(q.value(QStringLiteral("DID")).toInt(), 500);

    // A key list that fails part-way is not taken for the whole.
    s = select();
    // The failing expression is now in the condition, so the key list meets it on its way through
    // the table while the first page stops before it.
    s.where += QStringLiteral(" AND (CASE WHEN DID=900 THEN abs(-9223372036854775807-1) ELSE 1 END)=1");
    ASSERT_TRUE(q.open(s, columns())) << qPrintable(q.lastError());
    // The keys read before the error are not counted: the dataset falls back to the rows of its
    // first page and reports the list as incomplete.
    EXPECT_EQ(q.recordCount(), GridDataSet::kPageSize);
    EXPECT_FALSE(q.keysComplete());
    EXPECT_FALSE(q.lastError().isEmpty());

    // Opening again with a sound select clears the failed state, and far rows are reachable again.
    ASSERT_TRUE(q.open(select(), columns())) << qPrintable(q.lastError());
    EXPECT_EQ(q.recordCount(), 1000);
    ASSERT_TRUE(q.setRecNo(900));
    EXPECT_EQ(q.value(QStringLiteral("DID")).toInt(), 900);
}

TEST_P(DataSet, ColumnsAreFoundByTheirNameAndByTheirTableColumnWithoutRegardToCase)
{
    fill(1);
    GridDataSet q(db());
    ASSERT_TRUE(q.open(select(), columns()));
    EXPECT_EQ(q.columnIndex(QStringLiteral("题名")), 2);
    EXPECT_EQ(q.columnIndex(QStringLiteral("did")), 0);
    EXPECT_EQ(q.columnIndex(QStringLiteral("none")), -1);
    EXPECT_EQ(q.fieldColumn(QStringLiteral("title")), 2);
    EXPECT_EQ(q.fieldColumn(QStringLiteral("BZ")), 3);
    EXPECT_EQ(q.fieldColumn(QStringLiteral("X")), -1);
    // Another result: the names follow it. Names alike but for case: the first answers.
    KeyedSelect other = select();
    // Two shown names differ only in case, so either spelling gives column 0. The second column
    // can still be reached by its table column BZ, at index 1.
    other.list = QStringLiteral("TITLE AS \"a\",BZ AS \"A\",DID AS \"DID\"");
    ASSERT_TRUE(q.open(other, {{QStringLiteral("a"), QStringLiteral("TITLE"), 1},
                               {QStringLiteral("A"), QStringLiteral("BZ"), 1},
                               {QStringLiteral("DID"), QStringLiteral("DID"), 3}}))
        << qPrintable(q.lastError());
    EXPECT_EQ(q.columnIndex(QStringLiteral("A")), 0);
    EXPECT_EQ(q.columnIndex(QStringLiteral("a")), 0);
    EXPECT_EQ(q.columnIndex(QStringLiteral("DID")), 2);
    EXPECT_EQ(q.columnIndex(QStringLiteral("题名")), -1);
    EXPECT_EQ(q.fieldColumn(QStringLiteral("did")), 2);
    EXPECT_EQ(q.fieldColumn(QStringLiteral("Bz")), 1);
}

TEST_P(DataSet, RowsAppendedInTheCallersTransactionTakeOneStatementEachAndCanBeLetGo)
{
    fill(2);
    GridDataSet q(db());
    ASSERT_TRUE(q.open(select(), columns()));
    int deleted = 0, told = 0;
    q.hooks.afterDelete = [&] { ++deleted; };
    q.hooks.postError = [&](const QString&) { ++told; };
    Transaction caller(db());
    ASSERT_TRUE(caller.ok());
    // The catalogue's lengths are read once, at the first write: read here, uncounted.
    EXPECT_TRUE(q.lengths().isRead());
    // Five rows may cost five statements, so postAppended sends the insert alone, with no
    // transaction or savepoint statements around it as post() would have. It relies on the
    // caller's open transaction.
    const quint64 before = db().statementCount();
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(q.append());
        // Values are set by column position here: 0 is DID, 1 PID, 2 the title and 3 the remark.
        // Only i = 1 and 3 set a remark, which makes the two odd rows counted below.
        q.setValueAt(0, 10 + i);
        q.setValueAt(1, -1);
        q.setValueAt(2, QStringLiteral("n%1").arg(i));
        if (i % 2)
            q.setValueAt(3, QStringLiteral("odd"));
        ASSERT_TRUE(q.postAppended()) << qPrintable(q.lastError());
    }
    EXPECT_EQ(db().statementCount() - before, 5u);
    EXPECT_EQ(q.recordCount(), 7);
    EXPECT_EQ(q.value(QStringLiteral("题名")).toString(), QStringLiteral("n4"));
    EXPECT_EQ(count(QStringLiteral("D_VOL1"), QStringLiteral("BZ='odd'")), 2);
    // The argument is the number of records to keep. Of the seven, the two old rows and DID 10 and
    // 11 stay; the last three leave with one afterDelete each, and record 4 becomes current.
    q.dropAppendedRows(4);
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(q.recordCount(), 4);
    EXPECT_EQ(q.recNo(), 4);
    EXPECT_EQ(q.value(QStringLiteral("DID")).toInt(), 11);
    // A row the database refuses stays in insert, out of the result, untold; the caller's scope
    // is spoiled for the caller to undo.
    ASSERT_TRUE(q.append());
    // DID 1 is taken, so the database refuses the row. Unlike post(), postAppended neither calls
    // postError nor repairs the transaction.
    q.setValueAt(0, 1);
    EXPECT_FALSE(q.postAppended());
    EXPECT_TRUE(q.inserting());
    EXPECT_EQ(told, 0);
    q.cancel();
    EXPECT_EQ(q.recordCount(), 4);
    // The commit fails and ends the transaction, so the appended rows are undone too and only the
    // two from fill remain.
    EXPECT_FALSE(caller.commit());
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(count(QStringLiteral("D_VOL1")), 2);
}

TEST_P(DataSet, ALongRunOfAppendedRowsStaysWithinTheCacheAndReadsItsRowsBackByKey)
{
    GridDataSet q(db());
    ASSERT_TRUE(q.open(select(), columns()));
    Transaction caller(db());
    ASSERT_TRUE(caller.ok());
    // Ten rows more than the cache may hold, so the run has to push rows out. The limit is checked
    // after every row, not just at the end.
    const int n = GridDataSet::kCachedPages * GridDataSet::kPageSize + 10;
    for (int i = 1; i <= n; ++i) {
        ASSERT_TRUE(q.append());
        q.setValueAt(0, i);
        q.setValueAt(1, -1);
        q.setValueAt(2, QStringLiteral("n%1").arg(i));
        ASSERT_TRUE(q.postAppended()) << i << qPrintable(q.lastError());
        ASSERT_LE(q.cachedRows(), GridDataSet::kCachedPages * GridDataSet::kPageSize);
    }
    EXPECT_EQ(q.recordCount(), n);
    EXPECT_EQ(q.value(QStringLiteral("题名")).toString(), QStringLiteral("n%1").arg(n));
    // The first row may have left the cache by now and is then read by its key. The transaction is
    // still uncommitted, but the dataset uses the same connection and so sees the row.
    ASSERT_TRUE(q.setRecNo(1));
    EXPECT_EQ(q.value(QStringLiteral("题名")).toString(), QStringLiteral("n1"));
    ASSERT_TRUE(q.setRecNo(n - 1));
    EXPECT_EQ(q.value(QStringLiteral("题名")).toString(), QStringLiteral("n%1").arg(n - 1));
    ASSERT_TRUE(caller.commit());
}

PELOR_BOTH_BACKENDS(DataSet);
