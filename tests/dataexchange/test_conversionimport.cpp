// SPDX-License-Identifier: GPL-3.0-or-later
// The data-conversion import on both databases: every row or the selected ones, the stamps, one
// transaction that a failing row, a failing last row or a cancel undoes whole, the logged import
// that leaves bad rows out into DateError.ini, the grid import from a catalogued source grid with
// its roll-back question, and the archival code composed as each row is posted.
#include "import_fixture.h"

#include "core/IniFile.h"
#include "core/Query.h"
#include "dataexchange/conversion/ConversionRows.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace pelor::test {

namespace {


// The first title carries blanks on both sides, so a test can tell an import that trims (it stores
// "甲") from one that keeps the value as read. The years differ from row to row, which lets the
// tests find a row again by its ND.
const QList<SourceRow> kThree{{"  甲 ", "2009", "1"}, {"乙", "2010", "2"}, {"丙", "2011", "3"}};

class ConversionImports : public ImportDb {
protected:
    // The importer and the test have to name the same file, so the name is taken from
    // DateErrorFileName() and looked for in the test database's program directory.
    QString dateErrors() const { return QDir(testDb->programDir()).filePath(DateErrorFileName()); }
    // The failure rows of S_LOG as "detail|title|operation".
    QStringList failureRows()
    {
        // The title in the WHERE clause keeps success rows out, and ordering by DID gives the
        // failures in number order. The open is checked with EXPECT_TRUE because ASSERT_TRUE can't
        // be used in a function that returns a value.
        QStringList out;
        Query q(db());
        EXPECT_TRUE(q.open(QStringLiteral("SELECT DETAIL, TITLE, OPERATION FROM S_LOG WHERE TITLE=? ORDER BY DID"),
                           {QStringLiteral("导入数据失败")}));
        for (; !q.eof(); q.next())
            out << q.text("DETAIL") + "|" + q.text("TITLE") + "|" + q.text("OPERATION");
        return out;
    }
};

// Both kinds of source go through one test body, so they are held to the same result. The trace
// names the kind in a failure message.
TEST_P(ConversionImports, AllRowsAreStampedAndCommittedFromEitherSource)
{
    for (const SourceKind kind : {SourceKind::Odbc, SourceKind::Snapshot}) {
        SCOPED_TRACE(kind == SourceKind::Odbc ? "odbc" : "snapshot");
        // The second pass uses the same database. Without these deletes and the cleared prompter
        // it would find six rows, two log titles and two messages, and the exact comparisons would
        // fail.
        run("DELETE FROM D_FILE3");
        run("DELETE FROM S_LOG");
        prompter.clear();
        makeSource(kind, kThree);
        openTarget(kFiles);
        const ImportOutcome out = importRows(options(ImportKind::Plain));
        ASSERT_TRUE(out.committed());
        EXPECT_EQ(out.imported, 3);
        EXPECT_EQ(prompter.texts(), QStringList{"成功导入 3条数据到 \"D_FILE3\" 表."});
        EXPECT_EQ(logTitles(), QStringList{"导入数据成功"});
        EXPECT_EQ(text("SELECT DETAIL FROM S_LOG"), QStringLiteral("成功导入 3条数据到 \"D_FILE3\" 表."));
        Query q(db());
        // Ordering by DID makes the title check below also prove that numbers are given in source
        // order: 甲 gets the lowest, 丙 the highest.
        ASSERT_TRUE(q.open("SELECT DID, TITLE, ND, AJH, ATTR, ATTREX, CREATOR, CREATETIME, BMID, QZH, PID, STATUS "
                           "FROM D_FILE3 ORDER BY DID"));
        QStringList titles;
        QList<qint64> dids;
        for (; !q.eof(); q.next()) {
            titles << q.text("TITLE");
            dids << q.value("DID").toLongLong();
            EXPECT_EQ(q.integer("ATTR"), 1);
            EXPECT_EQ(q.text("CREATOR"), "u1");
            // Exact equality works only while the test clock gives the same time during the import
            // and here.
            EXPECT_EQ(AsDateTime(q.value("CREATETIME")), clock.now());
            EXPECT_EQ(q.text("BMID"), "0101");
            EXPECT_EQ(q.text("QZH"), "001");
            // -1 stands for a row without a parent volume; linking replaces it with the volume's
            // DID.
            EXPECT_EQ(q.integer("PID"), -1);
            EXPECT_EQ(q.integer("STATUS"), 0);
        }
        // Trimmed by the plain import.
        EXPECT_EQ(titles, (QStringList{"甲", "乙", "丙"}));
        // The outcome must list the new numbers in the order the rows were posted, so this
        // compares lists and not just sizes.
        EXPECT_EQ(out.dids, dids);
        // The target grid shows the rows imported.
        EXPECT_EQ(target->Adq().recordCount(), 3);
    }
}

TEST_P(ConversionImports, DocumentLibraryRowsGetNoRangeAndNoFonds)
{
    // With a QZH field in the table, the NULL found below means that the import left it alone, not
    // that there was nothing to stamp.
    addField("W_QT7", "QZH", "全宗号");
    makeSource(SourceKind::Odbc, kThree);
    openTarget("W_QT7");
    ImportOptions o = options(ImportKind::Plain);
    // The node's number 7 is what the log must carry as LIBCODE at the end of the test.
    o.target = TNodeInfo{7, QStringLiteral("收文"), QStringLiteral("W_QT7")};
    // A pair is the source field name followed by the Chinese title of the target field. Only the
    // title is mapped here, so the source's ND and AJH go nowhere.
    o.pairs = {{QStringLiteral("TM"), QStringLiteral("文件标题")}};
    ASSERT_TRUE(importRows(o).committed());
    EXPECT_EQ(count("W_QT7"), 3);
    EXPECT_EQ(count("W_QT7", "ATTR IS NULL AND QZH IS NULL AND CREATOR='u1' AND BMID='0101'"), 3);
    EXPECT_EQ(text("SELECT LIBCODE FROM S_LOG"), QStringLiteral("7"));
}

TEST_P(ConversionImports, AFailingRowUndoesThePlainImportWhole)
{
    markField(kFiles, "TITLE", 1, 0);
    // The bad row stands in the middle: 甲 has gone before it and must be undone, and 丙 after it
    // must not be imported on its own.
    makeSource(SourceKind::Odbc, {{"甲", "2009", "1"}, {QVariant(), "2010", "2"}, {"丙", "2011", "3"}});
    openTarget(kFiles);
    const ImportOutcome out = importRows(options(ImportKind::Plain));
    EXPECT_EQ(out.result, ImportOutcome::Result::Failed);
    EXPECT_EQ(count(kFiles), 0);
    EXPECT_EQ(prompter.texts(), QStringList{"导入数据失败,请重试."});
    EXPECT_EQ(failureRows(), QStringList{"导入数据|导入数据失败|导入数据"});
    EXPECT_EQ(target->Adq().recordCount(), 0);
    // The dataset must have left edit mode and the transaction must be closed, or the next work on
    // this connection would start inside the failed import.
    EXPECT_FALSE(target->Adq().editing());
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(ConversionImports, CancelUndoesSilentlyAndNoSelectionOnlyTells)
{
    makeSource(SourceKind::Snapshot, kThree);
    openTarget(kFiles);
    // The cancel falls within the three rows, before the import is complete. Unlike a failure it
    // leaves neither a message nor a log row, so the prompter needs no clearing before the second
    // half of the test.
    progress.cancelAt(2);
    EXPECT_EQ(importRows(options(ImportKind::Plain)).result, ImportOutcome::Result::Cancelled);
    EXPECT_EQ(count(kFiles), 0);
    EXPECT_EQ(count("S_LOG"), 0);
    EXPECT_TRUE(prompter.texts().isEmpty());

    ImportOptions o = options(ImportKind::Plain);
    o.selectedOnly = true;
    // The list is passed but is empty. Together with selectedOnly this must stop the import with a
    // message, and must not be taken as a wish for all rows.
    const std::vector<int> none;
    EXPECT_EQ(importRows(o, &none).result, ImportOutcome::Result::NothingSelected);
    EXPECT_EQ(prompter.texts(), QStringList{"请选择源数据中要转入的行."});
    EXPECT_EQ(count("S_LOG"), 0);
}

TEST_P(ConversionImports, SelectedRowsAndAnEmptySource)
{
    makeSource(SourceKind::Odbc, kThree);
    openTarget(kFiles);
    ImportOptions o = options(ImportKind::Plain);
    o.selectedOnly = true;
    // Row indexes count from 0 and need not be sorted: 2 is 丙 and 0 is 甲. Index 1, the row of
    // 2010, is the one that must stay out.
    const std::vector<int> picked{2, 0};
    ASSERT_TRUE(importRows(o, &picked).committed());
    EXPECT_EQ(text("SELECT MIN(TITLE) FROM D_FILE3 WHERE ND='2011'"), QStringLiteral("丙"));
    EXPECT_EQ(count(kFiles), 2);
    EXPECT_EQ(count(kFiles, "ND='2010'"), 0);

    // Every row of an empty table: nothing committed, the success row with an empty detail.
    run("DELETE FROM S_LOG");
    prompter.clear();
    makeSource(SourceKind::Snapshot, {});
    openTarget(kFiles);
    // committed() tells how the import ended, not that rows were written, so it holds for a source
    // with no rows too.
    ASSERT_TRUE(importRows(options(ImportKind::Plain)).committed());
    EXPECT_TRUE(prompter.texts().isEmpty());
    EXPECT_EQ(logTitles(), QStringList{"导入数据成功"});
    // COALESCE makes a NULL detail and an empty one read alike, so the check holds whichever of
    // the two a database keeps.
    EXPECT_EQ(text("SELECT COALESCE(DETAIL,'') FROM S_LOG"), QString());
}

TEST_P(ConversionImports, LoggedImportLeavesBadRowsOutOneSectionEach)
{
    markField(kFiles, "TITLE", 1, 0);
    // Rows 2, 3 and 4 fail one after another between good ones. Rows 5 and 6 must still arrive,
    // which shows that the import goes on after several failures in a row: 6 - 3 = 3 imported.
    makeSource(SourceKind::Odbc, {{"a", "1", "1"}, {QVariant(), "2", "2"}, {QVariant(), "3", "3"}, {QVariant(), "4", "4"},
                            {"e", "5", "5"}, {"f", "6", "6"}});
    openTarget(kFiles);
    // A file of an earlier import goes.
    IniFile old;
    old.load(dateErrors());
    // Section 9 matches no row of this source. If the old file were added to rather than replaced,
    // it would turn up in the exact list of sections below.
    old.setValue("9", "数据错误", "old");
    ASSERT_TRUE(old.save());
    const ImportOutcome out = importRows(options(ImportKind::Logged));
    ASSERT_TRUE(out.committed());
    EXPECT_EQ(out.imported, 3);
    EXPECT_EQ(out.failedRows, (QList<int>{2, 3, 4}));
    EXPECT_EQ(count(kFiles), 3);
    // Read from disk only after the import, so it holds what the import wrote. Sections are named
    // by row number counted from 1, unlike the selection indexes, which count from 0.
    IniFile bad(dateErrors());
    EXPECT_EQ(bad.sections(), (QStringList{"2", "3", "4"}));
    // The mapped source fields are written one after another as name, ":=", value and ";". Row 3
    // has a NULL title, so nothing stands between "TM:=" and its semicolon.
    EXPECT_EQ(bad.readString("3", "数据错误"), QStringLiteral("TM:=;ND:=3;AJH:=3;"));
    // Each row left out has a failure entry of its own, and the success entry for the remaining
    // rows comes last.
    EXPECT_EQ(logTitles(), (QStringList{"导入数据失败", "导入数据失败", "导入数据失败", "导入数据成功"}));
    EXPECT_EQ(prompter.texts(), QStringList{"成功导入 3条数据到 \"D_FILE3\" 表."});
}

TEST_P(ConversionImports, ABadRowInALongRunIsFoundWithinItsBatch)
{
    // Past one batch: the batch of the bad row is undone and written again row by row.
    markField(kFiles, "TITLE", 1, 0);
    QList<SourceRow> rows;
    // Row 550 alone has no title, which leaves 620 - 1 = 619 rows to store. Title and year carry
    // the same number, so a mixed-up row can be recognised.
    for (int i = 1; i <= 620; ++i)
        rows.append({i == 550 ? QVariant() : QVariant(QStringLiteral("t%1").arg(i)), QString::number(i), "1"});
    makeSource(SourceKind::Snapshot, rows);
    openTarget(kFiles);
    ImportOutcome out = importRows(options(ImportKind::Logged));
    ASSERT_TRUE(out.committed());
    EXPECT_EQ(out.failedRows, QList<int>{550});
    EXPECT_EQ(count(kFiles), 619);
    // Rows of the undone batch are posted a second time. As many distinct numbers as rows proves
    // that no DID was used twice on the way.
    EXPECT_EQ(text("SELECT COUNT(DISTINCT DID) FROM D_FILE3"), QStringLiteral("619"));
    // The row right after the bad one must still have its own title and year, so the second
    // writing has neither skipped nor shifted a row.
    EXPECT_EQ(count(kFiles, "TITLE='t551' AND ND='551'"), 1);
    EXPECT_EQ(IniFile(dateErrors()).sections(), QStringList{"550"});
    // Progress counts the rows handled, including the one left out, so it ends at 620 and not at
    // 619.
    EXPECT_EQ(progress.position(), 620);
    EXPECT_EQ(progress.detail(), QStringLiteral("620/620"));

    // The plain import of the same rows commits none.
    run("DELETE FROM D_FILE3");
    openTarget(kFiles);
    out = importRows(options(ImportKind::Plain));
    // Here the rows before 550 must go as well, including those of a batch already finished:
    // batches are steps inside the one transaction and are not committed by themselves.
    EXPECT_EQ(out.result, ImportOutcome::Result::Failed);
    EXPECT_EQ(count(kFiles), 0);
}

TEST_P(ConversionImports, ArchivalCodeOfEachRowByTheRulesReadOnce)
{
    // Parts are joined in order: the whole QZH, a dash, then two characters of ND from the third
    // on, counted from 1. For "2009" this gives "001" + "-" + "09". QZH isn't in the source rows
    // but is a stamp, so stamping has to come before the code is composed.
    codeRule(kFiles, {"QZH|全部", "-", "ND|COPY,3,2"});
    makeSource(SourceKind::Odbc, kThree);
    openTarget(kFiles);
    ASSERT_TRUE(importRows(options(ImportKind::Plain)).committed());
    EXPECT_EQ(text("SELECT KEYWORD FROM D_FILE3 WHERE ND='2009'"), QStringLiteral("001-09"));
    EXPECT_EQ(text("SELECT KEYWORD FROM D_FILE3 WHERE ND='2011'"), QStringLiteral("001-11"));

    // A code-table part finds the row of a value holding a quote; a COPY text that does not parse
    // is told once and adds nothing; a volume's field is empty (no parent yet).
    run("DELETE FROM D_FILE3");
    run("DELETE FROM D_DHGZ3");
    defineCatalogedTable("P_ND", {{"DID", "ID", 3, 0, 1, 1, 1, 21, 0},
                                  {"DM", "代码", 1, 16, 0, 0, 0, 0, 0},
                                  {"MC", "名称", 1, 32, 0, 0, 0, 0, 0}});
    // The doubled quote is SQL's way to write one, so the stored value is O'Brien. A lookup that
    // pasted the title into its SQL text unescaped would break on it.
    run("INSERT INTO P_ND(DID,DM,MC) VALUES(1,'O''Brien','奥')");
    // Ties the field titled 题名 to P_ND: the value is looked up in DM and the text of MC is what
    // goes into the code.
    run("INSERT INTO S_TBLCODE(DID,TBLNAME,SRCFIELDNAME,CODETBL,DESCODE,DESSHOW) VALUES(1,'D_FILE3','题名','P_ND','DM','MC')");
    // For the first row: O'Brien becomes 奥, then "/", then nothing from the unreadable COPY and
    // nothing from the two volume parts, then "/" and the AJH 7, which makes "奥//7".
    codeRule(kFiles, {"TITLE|名称", "/", "ND|COPY,x", "D_VOL.AJH|COPY,1,2", "D_VOL.AJH|全部", "/", "AJH|全部"});
    makeSource(SourceKind::Snapshot, {{"O'Brien", "2009", "7"}, {"无码", "2010", "8"}});
    openTarget(kFiles);
    prompter.clear();
    ASSERT_TRUE(importRows(options(ImportKind::Plain)).committed());
    // Two rows are composed with the faulty rule but the message comes once, ahead of the success
    // message.
    EXPECT_EQ(prompter.texts(), (QStringList{"档号规则设置有误", "成功导入 2条数据到 \"D_FILE3\" 表."}));
    EXPECT_EQ(text("SELECT KEYWORD FROM D_FILE3 WHERE ND='2009'"), QStringLiteral("奥//7"));
    // A title that the code table doesn't hold is used as it stands.
    EXPECT_EQ(text("SELECT KEYWORD FROM D_FILE3 WHERE ND='2010'"), QStringLiteral("无码//8"));
}

TEST_P(ConversionImports, TwoClientsImportingIntoOneTableTakeDistinctNumbers)
{
    const int n = 200;
    QProcess a, b;
    const QStringList args = {testDb->connString(), testDb->programDir(), QString::number(n)};
    // Both processes are started before either is waited for, so that their imports can overlap.
    // Each brings n rows, and 2 * 200 distinct numbers in the end means that neither took a DID
    // the other had used.
    a.start(QStringLiteral(PELOR_IMPORT_WORKER), args);
    b.start(QStringLiteral(PELOR_IMPORT_WORKER), args);
    ASSERT_TRUE(a.waitForFinished(300000));
    ASSERT_TRUE(b.waitForFinished(300000));
    EXPECT_EQ(a.exitCode(), 0) << a.readAllStandardOutput().constData() << a.readAllStandardError().constData();
    EXPECT_EQ(b.exitCode(), 0) << b.readAllStandardOutput().constData() << b.readAllStandardError().constData();
    EXPECT_EQ(count(kFiles), 2 * n);
    EXPECT_EQ(text("SELECT COUNT(DISTINCT DID) FROM D_FILE3"), QString::number(2 * n));
    EXPECT_EQ(logTitles(), (QStringList{"导入数据成功", "导入数据成功"}));
}

// The grid import reads a source grid over a catalogued table: its columns carry Chinese titles,
// which the source's field names are found by.
class GridImports : public ConversionImports {
protected:
    void SetUp() override
    {
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be asked for here before the database is used.
        ConversionImports::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        run("INSERT INTO S_DALX(DID,CODE,CHNAME,HASPRJ,HASVOL,HASCATTABLE,GLMS,STATUS) VALUES(2,5,'源',0,0,0,0,0)");
        defineCatalogedTable("D_FILE5", {{"DID", "ID", 3, 0, 1, 1, 1, 21, 0},
                                         {"PID", "父ID", 3, 0, 1, 0, 1, 21, 0},
                                         {"STATUS", "状态", 3, 0, 1, 0, 1, 21, 0},
                                         {"TM", "题名", 1, 50, 0, 0, 0, 0, 0},
                                         {"ND", "年度", 1, 10, 0, 0, 0, 0, 0}});
    }
    // Fills D_FILE5, loads it into a source grid and imports from that grid into the open target.
    // Numbers start at 1 on each call, so a test that calls this twice must empty D_FILE5 in
    // between. The rows' AJH is not used.
    ImportOutcome importGrid(const QList<SourceRow>& rows, bool markFirstTwo = false)
    {
        int did = 0;
        for (const SourceRow& r : rows)
            run("INSERT INTO D_FILE5(DID,PID,STATUS,TM,ND) VALUES(?,-1,0,?,?)", {++did, r.tm, r.nd});
        ArchiveGrid src(s());
        src.SetCon(&db());
        src.Auser = QStringLiteral("u1");
        EXPECT_TRUE(src.SetTbname("D_FILE5"));
        EXPECT_TRUE(src.LoadData());
        if (markFirstTwo)
            src.Marks().markRange(0, 1);
        ImportOptions o = options(ImportKind::Grid);
        o.pairs = {{QStringLiteral("TM"), QStringLiteral("题名")}, {QStringLiteral("ND"), QStringLiteral("年度")}};
        o.sourceTable = QStringLiteral("D_FILE5");
        o.source = &db();
        o.selectedOnly = markFirstTwo;
        // The walk reads the dataset of src, so src has to live until the import returns. The same
        // flag sets selectedOnly and the walk, which must agree on whether only marked rows count.
        GridRows walk(src.Adq(), markFirstTwo);
        // Tests queue their answers before calling this function, so the clear must drop the
        // recorded messages but leave the queued answers.
        prompter.clear();
        return RunConversionImport(s(), *target, walk, progress, o);
    }
};

TEST_P(GridImports, ValuesAsReadByTheirChineseColumns)
{
    openTarget(kFiles);
    ASSERT_TRUE(importGrid(kThree, true).committed());
    EXPECT_EQ(count(kFiles), 2);
    // The blanks around 甲 are still there: the grid import stores the value as read, where the
    // plain import trims it.
    EXPECT_EQ(count(kFiles, "TITLE='  甲 ' AND ND='2009' AND ATTR=1 AND ATTREX=0"), 1);
    EXPECT_EQ(prompter.texts(), QStringList{"成功导入 2条数据到 \"D_FILE3\" 表."});
}

TEST_P(GridImports, AFailingLastRowCommitsNothingAndCancelLogsTheFailure)
{
    markField(kFiles, "ND", 1, 0);
    openTarget(kFiles);
    prompter.queueChoices({BoxAnswer::Cancel});
    // The NULL year sits in the last row, so 甲 has already been posted when the failure comes and
    // must be undone.
    EXPECT_EQ(importGrid({{"甲", "2009", {}}, {"乙", QVariant(), {}}}).result, ImportOutcome::Result::Failed);
    EXPECT_EQ(count(kFiles), 0);
    EXPECT_EQ(prompter.texts(), (QStringList{"导入数据失败,请重试.", "导入数据失败,是否回滚！"}));
    EXPECT_EQ(prompter.shown().last().caption, QStringLiteral("提示"));
    EXPECT_EQ(prompter.shown().last().buttons, BoxButtons::OkCancel);
    // Cancel doesn't keep the rows: the table is empty after either answer. What the answer
    // decides is whether the failure is logged.
    EXPECT_EQ(failureRows(), QStringList{"导入数据|导入数据失败|导入数据"});

    // OK: the rollback is done, nothing more is written.
    run("DELETE FROM S_LOG");
    run("DELETE FROM D_FILE5");
    prompter.queueChoices({BoxAnswer::Yes});
    EXPECT_EQ(importGrid({{"甲", "2009", {}}, {"乙", QVariant(), {}}}).result, ImportOutcome::Result::Failed);
    EXPECT_EQ(count(kFiles), 0);
    EXPECT_EQ(count("S_LOG"), 0);
}

}  // namespace

// Parameterised tests run only for a suite that is instantiated. GridImports needs its own line,
// since deriving from ConversionImports doesn't bring it the instantiation.
PELOR_BOTH_BACKENDS(ConversionImports);
PELOR_BOTH_BACKENDS(GridImports);

}  // namespace pelor::test
