// SPDX-License-Identifier: GPL-3.0-or-later
// Import of exchange-file rows: the duplicate check and its answers, the transaction, the
// parent link, files that cannot be read and values that must stay as typed.
#include "exchange_fixture.h"

#include <QFile>
#include <QProcess>

using namespace pelor;
using namespace pelor::test;

namespace {

using Rows = QList<QVariantList>;

// Two stored rows and a duplicate rule, with the grids loaded on them. Each test writes its own
// exchange file through source() and queues the answers it expects to be asked for.
class GridImport : public ExchangeDb {
protected:
    void SetUp() override
    {
        ExchangeDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The apostrophe in the title is part of the key, so each duplicate lookup for this row
        // also tests the quoting. The volume's total is not set to match: it stays 0 until an
        // import rolls the pages up.
        file(1, QStringLiteral("t'1"), QStringLiteral("2020"), 1, QStringLiteral("old1"));
        file(2, QStringLiteral("t2"), QStringLiteral("2021"), 2, QStringLiteral("old2"));
        // The fields are joined by plus signs and the title is named twice on purpose; the rule
        // must still work as title and year together.
        setting(QStringLiteral("导入重复判断"), QStringLiteral("字段名称"), QStringLiteral("题名+年度+题名"));
        // Loaded last, so that the grid starts with both rows.
        loadGrids();
    }

    // A database file of the table with the columns 题名, 年度, 页数 and 备注.
    QString source(const Rows& rows, const QString& name = QStringLiteral("in.mdb"))
    {
        const QString p = path(name);
        // Tests that call this in a loop reuse the name, and rows of the previous round must not
        // remain in the file.
        QFile::remove(p);
        auto w = CreateExchangeWriter(ExchangeFormat::Database, p);
        // EXPECT instead of ASSERT, since the ASSERT macros return without a value and do not
        // compile in a function that returns one.
        EXPECT_TRUE(w->createTable(QStringLiteral("D_FILE3"), {{QStringLiteral("题名"), ExchangeType::Text, 0},
                                                               {QStringLiteral("年度"), ExchangeType::Text, 0},
                                                               {QStringLiteral("页数"), ExchangeType::Integer, 0},
                                                               {QStringLiteral("备注"), ExchangeType::Text, 0}}));
        for (const auto& r : rows)
            EXPECT_TRUE(w->appendRow(r));
        // Closed before the path is handed on, so that the import opens a finished file.
        EXPECT_TRUE(w->close());
        return p;
    }

    // The remark of the row with this title, and with this year if one is given. Only one value
    // comes back, so where several rows share the key it may be the remark of either.
    QString note(const QString& title, const QString& year = {})
    {
        // The year condition and its bound value depend on the same test and must stay together,
        // or the number of placeholders would not match the values.
        return db().scalar(QStringLiteral("SELECT BZ FROM D_FILE3 WHERE TITLE=?") + (year.isEmpty() ? QString() : QStringLiteral(" AND ND=?")),
                           year.isEmpty() ? QVariantList{title} : QVariantList{title, year})
            .toString();
    }
};

}  // namespace

TEST_P(GridImport, AfterAllYesLaterDuplicatesAreOverwrittenUnaskedAndOtherRowsAppended)
{
    const QString p = source({
        {QStringLiteral("t'1"), QStringLiteral("2020"), 7, QStringLiteral("new1")},   // stored: asked
        {QStringLiteral("t9"), QStringLiteral("2020"), 1, QStringLiteral("n9")},      // appended
        {QStringLiteral("t2"), QStringLiteral("2021"), 8, QStringLiteral("new2")},    // stored: unasked
        {QVariant(), QVariant(), 1, QStringLiteral("empty")},                         // appended
        {QStringLiteral("t9"), QStringLiteral("2020"), 5, QStringLiteral("n9b")},     // this import's
        {QStringLiteral("t2"), QStringLiteral("1999"), 1, QStringLiteral("other")},   // other year
    });
    // One answer for three duplicates; asking a second time would show in the count below.
    questions.answers = {OverrideAll};
    ASSERT_TRUE(importFile(p, true)) << qPrintable(prompter.texts().join(QLatin1Char('|')));
    EXPECT_EQ(questions.overrideAsked, 1);
    // Two stored rows plus t9, the row without title and year, and t2 of 1999. The second t9
    // overwrites the first and adds nothing.
    EXPECT_EQ(count(QStringLiteral("D_FILE3")), 5);
    EXPECT_EQ(note(QStringLiteral("t'1")), QStringLiteral("new1"));
    EXPECT_EQ(value(QStringLiteral("YS"), QStringLiteral("DID=1")), QStringLiteral("7"));
    EXPECT_EQ(note(QStringLiteral("t2"), QStringLiteral("2021")), QStringLiteral("new2"));
    EXPECT_EQ(note(QStringLiteral("t9")), QStringLiteral("n9b"));
    // Same title but another year: the key needs both fields to agree, so DID 2 is not touched by
    // this row.
    EXPECT_EQ(note(QStringLiteral("t2"), QStringLiteral("1999")), QStringLiteral("other"));
    // An empty title is stored as NULL, not as an empty string.
    EXPECT_EQ(count(QStringLiteral("D_FILE3"), QStringLiteral("BZ='empty' AND TITLE IS NULL")), 1);
    // Overwrites change only the file's columns, by their own statement.
    EXPECT_EQ(value(QStringLiteral("EDITOR"), QStringLiteral("DID=1")), QString());
    // The grid shows what was stored.
    EXPECT_EQ(files->Adq().recordCount(), 5);
}

TEST_P(GridImport, AnswersOnceAskAgainAndEmptyFieldsAlwaysAppend)
{
    // No: appended beside; yes: overwritten; a row without a duplicate between them puts the
    // question back; both fields empty: appended whatever the answers were.
    const QString p = source({
        {QStringLiteral("t'1"), QStringLiteral("2020"), 1, QStringLiteral("beside")},
        {QStringLiteral("t2"), QStringLiteral("2021"), 1, QStringLiteral("over")},
        {QStringLiteral("x"), QStringLiteral("2000"), 1, QStringLiteral("x")},
        {QStringLiteral("t2"), QStringLiteral("2021"), 1, QStringLiteral("asked again")},
        {QString(), QString(), 1, QStringLiteral("empty")},
    });
    // Asked for rows 1, 2 and 4. No and yes each settle one row here; the third answer would cover
    // the rest, but the last row has no key to look up.
    questions.answers = {OverrideNo, OverrideYes, OverrideNone};
    ASSERT_TRUE(importFile(p, false));
    EXPECT_EQ(questions.overrideAsked, 3);
    EXPECT_EQ(count(QStringLiteral("D_FILE3"), QStringLiteral("TITLE='t''1'")), 2);
    // Two rows now share this title and year, so only the presence of a remark can be relied on,
    // not which one is returned.
    EXPECT_EQ(note(QStringLiteral("t'1"), QStringLiteral("2020")).isEmpty(), false);
    EXPECT_EQ(count(QStringLiteral("D_FILE3"), QStringLiteral("BZ='beside'")), 1);
    // The yes changed DID 2 in place, so it keeps its number.
    EXPECT_EQ(count(QStringLiteral("D_FILE3"), QStringLiteral("DID=2 AND BZ='over'")), 1);
    // 全否 after the question came back: appended beside both.
    EXPECT_EQ(count(QStringLiteral("D_FILE3"), QStringLiteral("TITLE='t2'")), 2);
    EXPECT_EQ(count(QStringLiteral("D_FILE3"), QStringLiteral("BZ='empty'")), 1);
    // Two stored rows plus "beside", "x", "asked again" and "empty"; only "over" added none.
    EXPECT_EQ(count(QStringLiteral("D_FILE3")), 6);
}

// The same file is imported twice. The first run must leave no trace, or its first row would be a
// duplicate in the second and use up the answer.
TEST_P(GridImport, CancelUndoesEverythingInATransactionAndKeepsEarlierRowsWithout)
{
    const QString p = source({
        {QStringLiteral("new"), QStringLiteral("2020"), 1, QStringLiteral("n")},
        {QStringLiteral("t2"), QStringLiteral("2021"), 1, QStringLiteral("dup")},
        {QStringLiteral("after"), QStringLiteral("2020"), 1, QStringLiteral("a")},
    });
    questions.answers = {OverrideCancel};
    EXPECT_FALSE(importFile(p, true));
    EXPECT_EQ(count(QStringLiteral("D_FILE3")), 2);
    EXPECT_FALSE(db().inTransaction());
    // The grid is read again after the rollback; otherwise it would still show the row that was
    // undone.
    EXPECT_EQ(files->Adq().recordCount(), 2);

    questions.answers = {OverrideCancel};
    EXPECT_FALSE(importFile(p, false));
    // "new" was written before the question came and stays; "after" was never reached.
    EXPECT_EQ(count(QStringLiteral("D_FILE3")), 3);
    EXPECT_EQ(count(QStringLiteral("D_FILE3"), QStringLiteral("TITLE='new'")), 1);
    EXPECT_EQ(note(QStringLiteral("t2")), QStringLiteral("old2"));
    EXPECT_FALSE(files->Adq().controlsDisabled());
}

TEST_P(GridImport, TheProgressCancelUndoesATransactionOnly)
{
    // An empty field list turns the duplicate check off, so no row leads to a question. Other
    // tests below do the same.
    setting(QStringLiteral("导入重复判断"), QStringLiteral("字段名称"), QString());
    Rows rows;
    for (int i = 0; i < 5; ++i)
        rows.append({QStringLiteral("r%1").arg(i), QStringLiteral("2020"), i, QVariant()});
    const QString p = source(rows);
    progress.cancelAt(2);
    EXPECT_FALSE(importFile(p, true));
    EXPECT_EQ(count(QStringLiteral("D_FILE3")), 2);
    EXPECT_EQ(files->Adq().recordCount(), 2);
    // Without a transaction the stop button is not honoured: every row is stored.
    SilentProgress other;
    other.cancelAt(2);
    choice.queue(p);
    GridExchange x(*files, choice, other, questions);
    EXPECT_TRUE(x.ImportData(false));
    // The two stored rows and all five of the file.
    EXPECT_EQ(count(QStringLiteral("D_FILE3")), 7);
}

TEST_P(GridImport, AFailedRowRollsTheTransactionBackAndIsShownAfterIt)
{
    setting(QStringLiteral("导入重复判断"), QStringLiteral("字段名称"), QString());
    // Makes the database itself refuse a row, which the duplicate check, switched off here, would
    // not catch beforehand.
    run(QStringLiteral("CREATE UNIQUE INDEX D_FILE3_TITLE ON D_FILE3(TITLE)"));
    const QString p = source({
        {QStringLiteral("fine"), QStringLiteral("2020"), 1, QVariant()},
        {QStringLiteral("t2"), QStringLiteral("2020"), 1, QVariant()},  // the index refuses it
        {QStringLiteral("later"), QStringLiteral("2020"), 1, QVariant()},
    });
    // Starts as true, so that the check below also fails when no box is shown at all.
    bool inTransaction = true;
    // Records the state at the moment the box is up. The rollback has to come first: a box waits
    // for a person, and the transaction would stay open all that time.
    prompter.whileShown = [&](const ShownBox&) { inTransaction = db().inTransaction(); };
    EXPECT_FALSE(importFile(p, true));
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown().first().caption, QStringLiteral("提示"));
    EXPECT_FALSE(inTransaction);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(count(QStringLiteral("D_FILE3")), 2);

    prompter.clear();
    EXPECT_FALSE(importFile(p, false));
    EXPECT_EQ(prompter.shown().size(), 1);
    // The two stored rows and "fine"; the import ends at the refused row, so "later" is not tried.
    EXPECT_EQ(count(QStringLiteral("D_FILE3")), 3);
    EXPECT_EQ(count(QStringLiteral("D_FILE3"), QStringLiteral("TITLE='fine'")), 1);
    // The refused row must not be left as a pending edit, which the next move in the grid would
    // try to post again.
    EXPECT_FALSE(files->Adq().editing());
}

// More rows than a transaction writes under one savepoint: a row that fails inside a batch
// stops the import as it would alone, told the same way as without a transaction, where the
// rows before it stay.
class GridImportBatches : public GridImport {
protected:
    // Always 100 rows past a full batch, so the import has to end one batch and begin another. The
    // odd rows chosen below must stay under kRows - 1, because the check looks for a row after
    // them.
    static constexpr int kRows = GridExchange::kBatchRows + 100;
    // Writes r0, r1 and so on, one page each, with the title at index odd replaced. An odd of -1
    // replaces none. It also turns the duplicate check off.
    QString rows(int odd, const QString& oddTitle)
    {
        setting(QStringLiteral("导入重复判断"), QStringLiteral("字段名称"), QString());
        Rows r;
        for (int i = 0; i < kRows; ++i)
            r.append({i == odd ? oddTitle : QStringLiteral("r%1").arg(i), QStringLiteral("2020"), 1, QVariant()});
        return source(r);
    }
    // Imported with and without a transaction: what was told (the same both times).
    void expectStoppedAt(const QString& p, int odd)
    {
        EXPECT_FALSE(importFile(p, true));
        // ASSERT leaves only this helper; the calling test goes on after it.
        ASSERT_EQ(prompter.shown().size(), 1);
        const QStringList told = prompter.texts();
        EXPECT_FALSE(db().inTransaction());
        EXPECT_EQ(count(QStringLiteral("D_FILE3")), 2);
        EXPECT_EQ(files->Adq().recordCount(), 2);
        // The roll-up belongs to the same transaction, so the total is back at its starting 0.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT YS FROM D_VOL3 WHERE DID=42")).toInt(), 0);

        prompter.clear();
        EXPECT_FALSE(importFile(p, false));
        // A batch may notice the failure later than a single row does, yet the user has to read
        // the same words both times.
        EXPECT_EQ(prompter.texts(), told);
        // Rows r0 to r(odd - 1) come before the failing one. For an odd of 250 that makes 252
        // rows, with r249 stored and r251 not.
        EXPECT_EQ(count(QStringLiteral("D_FILE3")), 2 + odd);
        EXPECT_EQ(count(QStringLiteral("D_FILE3"), QStringLiteral("TITLE='r%1'").arg(odd - 1)), 1);
        EXPECT_EQ(count(QStringLiteral("D_FILE3"), QStringLiteral("TITLE='r%1'").arg(odd + 1)), 0);
        EXPECT_EQ(files->Adq().recordCount(), 2 + odd);
        EXPECT_FALSE(files->Adq().editing());
    }
};

TEST_P(GridImportBatches, ARowTheDatabaseRefusesInsideABatchStopsTheImportAtThatRow)
{
    run(QStringLiteral("CREATE UNIQUE INDEX D_FILE3_TITLE ON D_FILE3(TITLE)"));
    const int odd = 250;
    // t2 is the title of stored row 2, so the unique index refuses exactly this row.
    expectStoppedAt(rows(odd, QStringLiteral("t2")), odd);
}

TEST_P(GridImportBatches, AStatementFailingInARowsChecksIsFoundAndStopsTheImportAtThatRow)
{
    // The failure does not stop the row's own write: on SQLite the batch goes on past it (and
    // its savepoint is found spoiled at its end); on PostgreSQL the next statement fails.
    files->Ondbbeforepost = [](ArchiveGrid& g) {
        if (g.Adq().value(QStringLiteral("题名")).toString() == QLatin1String("odd"))
            g.Con()->exec(QStringLiteral("UPDATE NO_SUCH_TABLE SET X=1"));
    };
    const int odd = 300;
    // The row titled "odd" is not kept without a transaction either: 302 rows remain, although
    // nothing refuses its own write.
    expectStoppedAt(rows(odd, QStringLiteral("odd")), odd);
    // PostgreSQL tells the statement after it, in the transaction the failure broke.
    if (!isPostgres())
        EXPECT_TRUE(prompter.texts().join(QLatin1Char('|')).contains(QLatin1String("no_such_table"), Qt::CaseInsensitive))
            << qPrintable(prompter.texts().join(QLatin1Char('|')));
}

TEST_P(GridImportBatches, RowsOfSeveralBatchesLandInFileOrderWithTheirChecksAndRollUps)
{
    const QString p = rows(-1, QString());
    // No row fails here, so every batch has to be completed, the short last one included.
    ASSERT_TRUE(importFile(p, true)) << qPrintable(prompter.texts().join(QLatin1Char('|')));
    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_EQ(count(QStringLiteral("D_FILE3")), 2 + kRows);
    EXPECT_EQ(files->Adq().recordCount(), 2 + kRows);
    const QVariantList span = db().row(QStringLiteral("SELECT MIN(DID),MAX(DID) FROM D_FILE3 WHERE DID>2"));
    ASSERT_EQ(span.size(), 2);
    // kRows different numbers within a span of kRows leave no gap, so the batches continue each
    // other's numbering.
    EXPECT_EQ(span[1].toInt() - span[0].toInt() + 1, kRows);
    // The lowest and the highest number carry the first and the last title of the file, so the
    // order holds across the batch border.
    EXPECT_EQ(value(QStringLiteral("TITLE"), QStringLiteral("DID=%1").arg(span[0].toInt())), QStringLiteral("r0"));
    EXPECT_EQ(value(QStringLiteral("TITLE"), QStringLiteral("DID=%1").arg(span[1].toInt())),
              QStringLiteral("r%1").arg(kRows - 1));
    // Pre-filled, checked and rolled up as rows typed in.
    EXPECT_EQ(count(QStringLiteral("D_FILE3"), QStringLiteral("DID>2 AND PID=42 AND QZH='Q1' AND EDITOR IS NOT NULL")), kRows);
    // The stored rows have 1 and 2 pages and each imported row has one. The total was 0 before, so
    // it is summed over all rows of the volume and not increased by the new ones.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT YS FROM D_VOL3 WHERE DID=42")).toInt(), 1 + 2 + kRows);
    // The grid holds the rows as stored.
    ASSERT_TRUE(files->Adq().setRecNo(2 + kRows));
    EXPECT_EQ(files->Adq().value(QStringLiteral("题名")).toString(), QStringLiteral("r%1").arg(kRows - 1));
}

// A derived fixture is a suite of its own; the instantiation of GridImport does not cover it.
PELOR_BOTH_BACKENDS(GridImportBatches);

TEST_P(GridImport, UnreadableAndForeignFilesAreRefused)
{
    QFile bad(path(QStringLiteral("bad.xlsx")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // Begins with the signature of a zip archive, which a workbook is, so a look at the first
    // bytes is not enough to refuse it. The space after \x04 also ends the hex escape.
    bad.write("PK\x03\x04 not a workbook at all");
    bad.close();
    // Damaged, not there at all, and an extension of no kind: three causes with one and the same
    // message.
    for (const QString& name : {path(QStringLiteral("bad.xlsx")), path(QStringLiteral("missing.mdb")),
                                path(QStringLiteral("bad.txt"))}) {
        prompter.clear();
        EXPECT_FALSE(importFile(name, true));
        EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("打开数据错误，请检查操作")});
        EXPECT_EQ(prompter.shown().first().caption, QStringLiteral("错误"));
    }
    // A dBASE table of another table: asked, and declined.
    const QString other = path(QStringLiteral("other.dbf"));
    auto w = CreateExchangeWriter(ExchangeFormat::Dbase, other);
    // The first column names the table the rows come from. D_VOL3 there is what makes the import
    // into D_FILE3 ask.
    ASSERT_TRUE(w->createTable({}, {{QStringLiteral("D_VOL3"), ExchangeType::Counter, 0},
                                    {QStringLiteral("题名"), ExchangeType::Text, 254}}));
    // The counter column is given no value; the row only supplies the title.
    ASSERT_TRUE(w->appendRow({QVariant(), QStringLiteral("v")}));
    ASSERT_TRUE(w->close());
    prompter.clear();
    prompter.queueChoices({BoxAnswer::Cancel});
    EXPECT_FALSE(importFile(other, true));
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("导入数据不符合此类型数据，是否继续？")});
    EXPECT_EQ(prompter.shown().first().buttons, BoxButtons::OkCancel);
    EXPECT_EQ(count(QStringLiteral("D_FILE3")), 2);
    // Told to go on, the columns that match are taken.
    prompter.queueChoices({BoxAnswer::Yes});
    EXPECT_TRUE(importFile(other, true));
    // The title is the column both sides share, and the row is stored on its account.
    EXPECT_EQ(count(QStringLiteral("D_FILE3"), QStringLiteral("TITLE='v'")), 1);
    EXPECT_FALSE(files->Adq().controlsDisabled());
}

TEST_P(GridImport, QuotesAndStatementsInFileValuesAreStoredAsTyped)
{
    const QString evil = QStringLiteral("x' OR '1'='1'; DELETE FROM D_FILE3;--");
    // Both rows have the same title and year, so the second must find the first through a lookup
    // with quotes in both key fields.
    const QString p = source({
        {evil, QStringLiteral("2' OR--"), 1, QStringLiteral("'\"\\")},
        {evil, QStringLiteral("2' OR--"), 2, QStringLiteral("again")},
    });
    questions.answers = {OverrideYes};
    // Set loosely behind the key this OR would match every row, and the first row would already be
    // asked about. In brackets it narrows nothing.
    files->ImportWhere = QStringLiteral("STATUS=0 OR 1=1");
    ASSERT_TRUE(importFile(p, true));
    // The second row found the first (this import's own) and nothing stored.
    EXPECT_EQ(questions.overrideAsked, 1);
    // Two stored rows plus one: the file's second row overwrote its first, and the DELETE in the
    // title was not carried out.
    EXPECT_EQ(count(QStringLiteral("D_FILE3")), 3);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT BZ FROM D_FILE3 WHERE TITLE=?"), {evil}).toString(),
              QStringLiteral("again"));
    EXPECT_EQ(note(QStringLiteral("t2")), QStringLiteral("old2"));
}

TEST_P(GridImport, ImportWhereNarrowsTheDuplicatesAsABracketedCondition)
{
    // Row 2 has the title and year of the file's first row but falls outside the condition set
    // below.
    run(QStringLiteral("UPDATE D_FILE3 SET STATUS=1 WHERE DID=2"));
    const QString p = source({{QStringLiteral("t2"), QStringLiteral("2021"), 1, QStringLiteral("n")},
                              {QStringLiteral("t'1"), QStringLiteral("2020"), 1, QStringLiteral("n1")}});
    // Without the brackets the OR would reach the deleted row.
    files->ImportWhere = QStringLiteral(" AND STATUS=0 AND 1=0 OR STATUS=0");
    questions.answers = {OverrideAll};
    ASSERT_TRUE(importFile(p, true));
    EXPECT_EQ(questions.overrideAsked, 1);
    // t2 is appended, because its stored twin has STATUS 1 and no longer counts; t'1 finds DID 1,
    // is asked about and overwrites it.
    EXPECT_EQ(count(QStringLiteral("D_FILE3")), 3);
    EXPECT_EQ(value(QStringLiteral("BZ"), QStringLiteral("DID=2")), QStringLiteral("old2"));
    EXPECT_EQ(value(QStringLiteral("BZ"), QStringLiteral("DID=1")), QStringLiteral("n1"));
}

TEST_P(GridImport, AMappedParentColumnFindsTheParentRow)
{
    setting(QStringLiteral("导入重复判断"), QStringLiteral("字段名称"), QString());
    // The doubled quote is SQL spelling, so the stored value is B'7 and the lookup from the file
    // has to cope with an apostrophe.
    run(QStringLiteral("INSERT INTO D_VOL3(DID,PID,STATUS,ATTR,AJH,YS) VALUES(43,0,0,1,'B''7',0)"));
    // The year column carries the parent's key here, one that exists and one that does not.
    const QString p = source({{QStringLiteral("a"), QStringLiteral("B'7"), 1, QVariant()},
                              {QStringLiteral("b"), QStringLiteral("none"), 2, QVariant()}});
    // The file's column stands on the left, the parent's on the right: the value of 年度 is looked
    // up in 案卷号.
    questions.mapping = QStringLiteral("年度=案卷号");
    ASSERT_TRUE(importFile(p, true));
    // The mapping question is offered the file's columns in the order of the file.
    EXPECT_EQ(questions.seenImport, (QStringList{QStringLiteral("题名"), QStringLiteral("年度"),
                                                 QStringLiteral("页数"), QStringLiteral("备注")}));
    EXPECT_FALSE(questions.seenParent.contains(QStringLiteral("创建者")));
    EXPECT_EQ(value(QStringLiteral("PID"), QStringLiteral("TITLE='a'")), QStringLiteral("43"));
    // Not found: the parent grid's row.
    EXPECT_EQ(value(QStringLiteral("PID"), QStringLiteral("TITLE='b'")), QStringLiteral("42"));
}

TEST_P(GridImport, AnOlderWorkbookIsImportedFromTheSheetOfTheTable)
{
    // The sheet has no year column; with the check off, the key does not come into it.
    setting(QStringLiteral("导入重复判断"), QStringLiteral("字段名称"), QString());
    const QString p = path(QStringLiteral("old.XLS"));
    // A workbook stores a date as a plain number and only the cell's format marks it as one, so
    // the format is set explicitly. The page count is likewise a floating point number in the
    // file.
    const QString script = QStringLiteral(
        "import sys, datetime, xlwt\n"
        "b = xlwt.Workbook(encoding='utf-8')\n"
        "s = b.add_sheet('D_FILE3')\n"
        "for c, n in enumerate(['题名', '页数', '形成日期', '文件形成单']): s.write(0, c, n)\n"
        "s.write(1, 0, \"it's\"); s.write(1, 1, 9)\n"
        "s.write(1, 2, datetime.datetime(2026, 5, 6, 7, 8, 9), xlwt.easyxf(num_format_str='yyyy-mm-dd hh:mm:ss'))\n"
        "s.write(1, 3, '单位')\n"
        "b.save(sys.argv[1])\n");
    QProcess python;
    // The path goes in as an argument and not as part of the script, so it needs no quoting.
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, p});
    ASSERT_TRUE(python.waitForFinished(30000));
    // Fails with Python's own error text, for instance when the xlwt module is not installed.
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().constData();
    ASSERT_TRUE(importFile(p, false)) << qPrintable(prompter.texts().join(QLatin1Char('|')));
    // The column headed 文件形成单 has to land in DW, and the page count has to arrive as the whole
    // number 9.
    EXPECT_EQ(count(QStringLiteral("D_FILE3"), QStringLiteral("TITLE='it''s' AND YS=9 AND DW='单位' AND PID=42")), 1);
    EXPECT_EQ(AsDateTime(db().scalar(QStringLiteral("SELECT RQ FROM D_FILE3 WHERE YS=9"))),
              QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9)));
}

TEST_P(GridImport, ACancelledDialogEndsWithoutAWord)
{
    GridExchange x(*files, choice, progress, questions);
    // No path is queued, which stands for closing the dialog. That is the user's own choice, so
    // false is returned and no message is shown.
    EXPECT_FALSE(x.ImportData(true));
    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_FALSE(files->Adq().controlsDisabled());
}

// Covers the tests of this suite further down too: GoogleTest matches tests and instantiations at
// start-up, whatever their order in the source.
PELOR_BOTH_BACKENDS(GridImport);

// A value the table's column cannot hold, or one that is not text, stops the import at its row
// on both kinds alike (SQLite would store it): a transaction keeps nothing, without one the rows
// before it stay; the message names the row of the file and the field.
TEST_P(GridImport, ValuesThatDoNotFitStopTheImportAtTheirRow)
{
    setting(QStringLiteral("导入重复判断"), QStringLiteral("字段名称"), QString());
    // The title and the note go into the third row of the file; told is the whole message expected
    // for it.
    struct Case {
        const char* label;
        QVariant title, note;
        const char* told;
    };
    // Lengths count characters, not bytes: 64 Chinese characters fit where 65 do not. The second
    // length is 10 * 1024 * 1024 = 10485760. The row number counts data rows only, so the third is
    // 第3行.
    const Case cases[] = {
        {"a remark longer than its 64 characters", QStringLiteral("long"), QString(65, QChar(0x5907)),
         "第3行字段“备注”(BZ)的内容过长：最多64个字符，实有65个字符"},
        {"ten megabytes as a title", QString(10 * 1024 * 1024, QLatin1Char('x')), QStringLiteral("n"),
         "第3行字段“题名”(TITLE)的内容过长：最多254个字符，实有10485760个字符"},
        {"binary junk in a title", QStringLiteral("a") + QChar(0) + QChar(0xFFFD) + QChar(7), QStringLiteral("n"),
         "第3行字段“题名”(TITLE)的内容不是文本"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const QString p = source({
            {QStringLiteral("r1"), QStringLiteral("2020"), 1, QStringLiteral("fine")},
            {QStringLiteral("r2"), QStringLiteral("2020"), 1, QString(64, QChar(0x5907))},  // just fits
            {c.title, QStringLiteral("2020"), 1, c.note},
            {QStringLiteral("r4"), QStringLiteral("2020"), 1, QStringLiteral("after")},
        });
        // The transaction comes first because it leaves the table as it was; the run without one
        // adds rows that would spoil the count of the other.
        for (const bool useTransaction : {true, false}) {
            prompter.clear();
            EXPECT_FALSE(importFile(p, useTransaction));
            EXPECT_EQ(prompter.texts(), QStringList{QString::fromUtf8(c.told)});
            EXPECT_FALSE(db().inTransaction());
            EXPECT_FALSE(files->Adq().editing());
            // Without a transaction r1 and r2 join the two stored rows; r4 comes after the stop
            // and is in neither count.
            EXPECT_EQ(count(QStringLiteral("D_FILE3")), useTransaction ? 2 : 4);
            EXPECT_EQ(count(QStringLiteral("D_FILE3"), QStringLiteral("TITLE='r4'")), 0);
        }
        run(QStringLiteral("DELETE FROM D_FILE3 WHERE DID>2"));
        // The delete went past the grid, which would still hold r1 and r2 when the next case
        // starts.
        files->RefreshData();
    }
}

// Overwriting a stored duplicate is checked as an append is.
TEST_P(GridImport, AnOverwriteIsCheckedAsAnAppend)
{
    // Only the remark is one character too long; the page count of 9 is acceptable by itself.
    const QString p = source({{QStringLiteral("t2"), QStringLiteral("2021"), 9, QString(65, QLatin1Char('b'))}});
    questions.answers = {OverrideYes};
    EXPECT_FALSE(importFile(p, true));
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("第1行字段“备注”(BZ)的内容过长：最多64个字符，实有65个字符")});
    EXPECT_EQ(note(QStringLiteral("t2")), QStringLiteral("old2"));
    // The row is refused as a whole: the acceptable page count must not be written without the
    // remark.
    EXPECT_EQ(value(QStringLiteral("YS"), QStringLiteral("DID=2")), QStringLiteral("2"));
}

// A dBASE file cut short fails the import where its rows break off, in a transaction with
// nothing kept; before, its broken records read as empty rows and the import was "done".
TEST_P(GridImport, AFileCutShortFailsTheImport)
{
    setting(QStringLiteral("导入重复判断"), QStringLiteral("字段名称"), QString());
    const QString p = path(QStringLiteral("cut.dbf"));
    auto w = CreateExchangeWriter(ExchangeFormat::Dbase, p);
    ASSERT_TRUE(w->createTable({}, {{QStringLiteral("题名"), ExchangeType::Text, 100},
                                    {QStringLiteral("年度"), ExchangeType::Text, 8}}));
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(w->appendRow({QStringLiteral("cut%1").arg(i), QStringLiteral("2020")}));
    ASSERT_TRUE(w->close());
    QFile f(p);
    // Half the size still holds the header and roughly the first hundred rows, so the file opens
    // and reads well until the rows break off.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.resize(f.size() / 2));
    f.close();
    prompter.queueChoices({BoxAnswer::Yes});  // its first column is not DID: go on
    EXPECT_FALSE(importFile(p, true));
    ASSERT_FALSE(prompter.texts().isEmpty());
    // The question about the first column was shown before, so the failure is the last text.
    EXPECT_TRUE(prompter.texts().last().contains(QStringLiteral("dBASE"))) << qPrintable(prompter.texts().join('|'));
    // The rows read before the break had already been taken in and must be rolled back.
    EXPECT_EQ(count(QStringLiteral("D_FILE3")), 2);
    EXPECT_FALSE(db().inTransaction());
}
