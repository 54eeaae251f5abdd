// SPDX-License-Identifier: GPL-3.0-or-later
// The classification table exchanged through FLB files: database files, workbooks and dBASE
// tables written and read back, classes that do not fit, foreign dBASE files and failing imports.
#include "core/Query.h"
#include "core/Text.h"
#include "library_fixture.h"
#include "platform/FileChoice.h"
#include "platform/exchange/ExchangeFile.h"
#include "settings/ClassExchange.h"
#include "settings/ClassificationTables.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace pelor;
using namespace pelor::test;

namespace {

// Fixture of the exchange tests. Each test starts with four classes of type 2 in D_CLASSIFY2 and
// drives ExportClassTable and ImportClassTable without a real dialog: paths come from the queue in
// files, answers from the queue in prompter. The files themselves are written to a temporary
// directory that QTemporaryDir removes with the fixture.
class ClassExchange : public LibraryDb {
protected:
    void SetUp() override
    {
        LibraryDb::SetUp();
        // An ASSERT or a skip inside the base SetUp only returns from that function, so it has to
        // be asked for here. Going on would use a session that may not have been set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        SchemaBuilder builder(*sess);
        // The code 2 takes the place of {code}, which makes the table D_CLASSIFY2. The same 2 goes
        // to ChooseType below and stands in the SQL of the helpers, so the three must change
        // together.
        ASSERT_TRUE(DefineTable(builder, QStringLiteral("D_CLASSIFY{code}"),
                                {{QStringLiteral("code"), QStringLiteral("2")}, {QStringLiteral("typename"), QStringLiteral("类")}}))
            << qPrintable(db().lastError());
        tables = std::make_unique<ClassificationTables>(*sess);
        tables->ChooseType(2);
        // The tree is A > A1 > A11, with B beside A. The DIDs 3, 5, 9 and 11 have gaps on purpose
        // of the comparison: an import that numbered the classes anew would no longer match.
        addClass(3, 0, "A", "党群工作", "备注一");
        addClass(5, 3, "A1", "党委会议", "");
        addClass(9, 5, "A11", "常委会", "备");
        addClass(11, 0, "B", "行政管理", "");
    }
    void addClass(int did, int pid, const char* code, const char* name, const char* bz)
    {
        run("INSERT INTO D_CLASSIFY2(DID,PID,FLCODE,FLMC,BZ) VALUES(?,?,?,?,?)",
            {did, pid, QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(bz)});
    }
    // Every class as "DID/PID/FLCODE/FLMC/BZ", in DID order.
    QStringList classes()
    {
        // NULL and an empty text both come out as nothing between the slashes, so a test that
        // cares about the difference has to count the NULLs itself.
        QStringList out;
        Query q(db());
        EXPECT_TRUE(q.open(QStringLiteral("SELECT DID,PID,FLCODE,FLMC,BZ FROM D_CLASSIFY2 ORDER BY DID")));
        // The three texts go into one arg call, which fills %3 to %5 in a single pass. With
        // chained calls a name containing something like %4 would be taken for a placeholder.
        for (; !q.eof(); q.next())
            out << QStringLiteral("%1/%2/%3/%4/%5").arg(q.value(0).toInt()).arg(q.value(1).toInt())
                       .arg(TrimLow(q.value(2).toString()), TrimLow(q.value(3).toString()), TrimLow(q.value(4).toString()));
        return out;
    }
    // Queues what one import consumes: a yes to the question that comes before the file dialog,
    // and the path the dialog gives back. A test that expects a further question has to queue its
    // choice before calling this.
    bool importFile(const QString& path)
    {
        files.queue(path);
        prompter.queueAnswers({true});
        return ImportClassTable(*tables, files);
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    std::unique_ptr<ClassificationTables> tables;
    ScriptedFileChoice files;
    QTemporaryDir dir;
};

TEST_P(ClassExchange, ExportThenImportGivesBackTheSameClasses)
{
    const QStringList before = classes();
    // One round for each file type, chosen by the extension of the path. All rounds compare with
    // the same list, so a loss in one format also shows up in the rounds after it.
    for (const char* name : {"flb.mdb", "flb.dbf", "flb.xlsx", "flb.xls"}) {
        files.queue(path(QString::fromUtf8(name)));
        ASSERT_TRUE(ExportClassTable(*tables, files)) << name << qPrintable(prompter.texts().join(","));
        EXPECT_TRUE(prompter.hasShown(QStringLiteral("导出完成!")));
        run("DELETE FROM D_CLASSIFY2");
        // Class 40 is in the table but not in the file. It must be gone after the import, which
        // shows that an import replaces the classes and does not merge into them.
        addClass(40, 0, "X", "别的", "");
        ASSERT_TRUE(importFile(path(QString::fromUtf8(name)))) << name << qPrintable(prompter.texts().join(","));
        EXPECT_EQ(classes(), before) << name;
        EXPECT_TRUE(prompter.hasShown(QStringLiteral("导入完成!")));
    }
    // The tree is rebuilt as it was.
    QList<ClassTreeNode> tops;
    // LoadTree has to nest the imported rows by PID again: 9 under 5 under 3 gives A > A1 > A11,
    // and the rows 3 and 11 with PID 0 are the two tops.
    ASSERT_TRUE(tables->LoadTree(tops));
    ASSERT_EQ(tops.size(), 2);
    EXPECT_EQ(tops[0].Children[0].Children[0].Caption, QStringLiteral("A11{常委会}"));
}

TEST_P(ClassExchange, AClassThatDoesNotFitFlbStopsTheExportBeforeWriting)
{
    struct Case {
        const char* file;
        const char* code;
        const char* name;
    };
    // Each case breaks one limit of its format. In the dBASE case the limit counts bytes: 30
    // Chinese characters at 2 bytes each in GBK make 60, over the 58 that the column holds.
    const Case cases[] = {
        {"long.mdb", "ABCDEFGHI", "名"},                                       // nine characters of code
        {"long.xlsx", "C", "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九"},  // 59
        {"long.dbf", "C", "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十"},  // 60 GBK bytes
    };
    for (const Case& c : cases) {
        // Takes away the class of the round before, so that the class under test is the only one
        // that does not fit and DID 99 is free again.
        run("DELETE FROM D_CLASSIFY2 WHERE DID=99");
        addClass(99, 0, c.code, c.name, "");
        files.queue(path(QString::fromUtf8(c.file)));
        // Two cases use the code C and so expect the same message. Without clearing, the message
        // of the second round would satisfy the check in the third.
        prompter.clear();
        EXPECT_FALSE(ExportClassTable(*tables, files)) << c.file;
        EXPECT_TRUE(prompter.hasShown(QStringLiteral("分类信息超出交换表FLB的长度:") + QString::fromUtf8(c.code))) << c.file;
        // The lengths must be checked before the file is created; a file left here would look like
        // a finished export.
        EXPECT_FALSE(QFile::exists(path(QString::fromUtf8(c.file)))) << c.file;
    }
    // Thirty Chinese characters fit a database file (58 characters), not a dBASE one.
    files.queue(path(QStringLiteral("fits.mdb")));
    // Class 99 still holds the 30 character name of the last round. The database format counts
    // characters, so 30 is within its 58 and the same rows that dBASE refused are exported.
    EXPECT_TRUE(ExportClassTable(*tables, files));
}

TEST_P(ClassExchange, NothingToExportAndCancelledDialogsWriteNothing)
{
    // No path is queued, and the scripted dialog then behaves as if the user had cancelled it. It
    // still counts as asked.
    EXPECT_FALSE(ExportClassTable(*tables, files));  // the dialog cancelled
    EXPECT_EQ(files.asked(), 1);
    // The yes leads on to the file dialog, which has no path and cancels: asked() goes from 1 to 2
    // and the four classes stay.
    prompter.queueAnswers({true});
    EXPECT_FALSE(ImportClassTable(*tables, files));
    EXPECT_EQ(classes().size(), 4);
    // A no ends the import before the dialog opens, which is why asked() is still 2 afterwards.
    prompter.queueAnswers({false});
    EXPECT_FALSE(ImportClassTable(*tables, files));
    EXPECT_EQ(files.asked(), 2);
    // An empty class table is refused with a message of its own, so the user does not get a file
    // without rows.
    run("DELETE FROM D_CLASSIFY2");
    EXPECT_FALSE(ExportClassTable(*tables, files));
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("此分类下没有数据")));
}

TEST_P(ClassExchange, AForeignDbaseFileAsksAndCancelEnds)
{
    // The file differs from FLB in several ways: PID stands before DID, FLMC and BZ are missing,
    // and NOTE is a column the class table does not have.
    auto w = CreateExchangeWriter(ExchangeFormat::Dbase, path(QStringLiteral("other.dbf")));
    ASSERT_TRUE(w->createTable(QStringLiteral("other"), {{QStringLiteral("PID"), ExchangeType::Integer, 0},
                                                         {QStringLiteral("DID"), ExchangeType::Integer, 0},
                                                         {QStringLiteral("FLCODE"), ExchangeType::Text, 8},
                                                         {QStringLiteral("NOTE"), ExchangeType::Text, 8}}));
    ASSERT_TRUE(w->appendRow({0, 70, QStringLiteral("Z"), QStringLiteral("x")}));
    ASSERT_TRUE(w->close());
    // This question has more answers than yes and no, so it draws from the queue of choices and
    // not from the answer that importFile queues.
    prompter.queueChoices({BoxAnswer::Cancel});
    EXPECT_FALSE(importFile(path(QStringLiteral("other.dbf"))));
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("导入数据不符合此类型数据，是否继续？")));
    EXPECT_EQ(classes().size(), 4);
    prompter.queueChoices({BoxAnswer::Yes});
    ASSERT_TRUE(importFile(path(QStringLiteral("other.dbf"))));
    // The row was written as 0, 70, Z, x. It arrives as DID 70 with PID 0, so columns are matched
    // by name and not by position; NOTE is dropped and the missing name and remark stay empty.
    EXPECT_EQ(classes(), QStringList{QStringLiteral("70/0/Z//")});
}

TEST_P(ClassExchange, AnImportFailingInTheMiddleLeavesTheOldTree)
{
    const QStringList before = classes();
    // The columns are accepted although FLMC and BZ are absent, so the failure comes from the rows
    // and not from the shape of the table.
    auto w = CreateExchangeWriter(ExchangeFormat::Database, path(QStringLiteral("dup.mdb")));
    ASSERT_TRUE(w->createTable(QStringLiteral("FLB"), {{QStringLiteral("DID"), ExchangeType::Integer, 0},
                                                       {QStringLiteral("PID"), ExchangeType::Integer, 0},
                                                       {QStringLiteral("FLCODE"), ExchangeType::Text, 8}}));
    ASSERT_TRUE(w->appendRow({1, 0, QStringLiteral("N")}));
    ASSERT_TRUE(w->appendRow({1, 0, QStringLiteral("M")}));  // the same DID again
    ASSERT_TRUE(w->close());
    EXPECT_FALSE(importFile(path(QStringLiteral("dup.mdb"))));
    // By the time the repeated DID is refused the import is already replacing classes. The removal
    // of the old ones and the new rows must therefore be undone together.
    EXPECT_EQ(classes(), before);
    // A file that is not one.
    QFile bad(path(QStringLiteral("bad.mdb")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // Plain text under the extension of a database file: the format follows from the name, and
    // opening it has to fail with a message before any class is touched.
    bad.write("not a database");
    bad.close();
    EXPECT_FALSE(importFile(path(QStringLiteral("bad.mdb"))));
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("打开数据错误，请检查操作")));
    EXPECT_EQ(classes(), before);
}

TEST_P(ClassExchange, RowsWithDifferentEmptyColumnsImportInTheirOrder)
{
    // Runs of rows with and without a name and a remark, longer and shorter than one statement.
    auto w = CreateExchangeWriter(ExchangeFormat::Database, path(QStringLiteral("mixed.mdb")));
    ASSERT_TRUE(w->createTable(QStringLiteral("FLB"), {{QStringLiteral("DID"), ExchangeType::Integer, 0},
                                                       {QStringLiteral("PID"), ExchangeType::Integer, 0},
                                                       {QStringLiteral("FLCODE"), ExchangeType::Text, 8},
                                                       {QStringLiteral("FLMC"), ExchangeType::Text, 58},
                                                       {QStringLiteral("BZ"), ExchangeType::Text, 58}}));
    QStringList expected;
    // Rows 1 to 62 all have a name and no remark, one long run. From 63 on, four rows with a
    // remark alternate with three without, and after 120 every third row also loses its name, so
    // runs become very short.
    for (int did = 1; did <= 260; ++did) {
        const bool named = did <= 120 || did % 3 != 0;
        const bool remarked = did > 60 && did % 7 < 4;
        const QString name = QStringLiteral("类%1").arg(did);
        // The remark is written with a blank on both sides and expected without them, so blanks
        // around a value do not survive the import.
        const QString bz = QStringLiteral(" 注%1 ").arg(did);
        // did / 10 is a whole number division: rows 1 to 10 are tops, row 25 hangs under 2 and row
        // 260 under 26. Each parent therefore stands before its children in the file. An empty
        // column is written as an invalid QVariant, not as an empty text.
        ASSERT_TRUE(w->appendRow({did, did > 10 ? did / 10 : 0, QStringLiteral("C%1").arg(did),
                                  named ? QVariant(name) : QVariant(), remarked ? QVariant(bz) : QVariant()}));
        // The first arg fills both places of %1. Row 126 is divisible by 3 and by 7, so it has a
        // remark but no name and is expected as 126/12/C126//注126.
        expected << QStringLiteral("%1/%2/C%1/%3/%4")
                        .arg(did)
                        .arg(did > 10 ? did / 10 : 0)
                        .arg(named ? name : QString(), remarked ? bz.trimmed() : QString());
    }
    ASSERT_TRUE(w->close());
    ASSERT_TRUE(importFile(path(QStringLiteral("mixed.mdb")))) << qPrintable(prompter.texts().join(","));
    EXPECT_EQ(classes(), expected);
    // The multiples of 3 from 121 to 260 have no name: 86 up to 260 less 40 up to 120 makes 46.
    // They must be stored as NULL, which classes() cannot tell from an empty text.
    EXPECT_EQ(count(QStringLiteral("D_CLASSIFY2"), QStringLiteral("FLMC IS NULL")), 46);
    // Of the 200 rows after 60, 114 have a remainder by 7 below 4 and carry a remark. The other
    // 260 - 114 = 146 rows must hold NULL.
    EXPECT_EQ(count(QStringLiteral("D_CLASSIFY2"), QStringLiteral("BZ IS NULL")), 146);
}

TEST_P(ClassExchange, AnOlderWorkbookWithTheSheetFlbImports)
{
    const QString file = path(QStringLiteral("old.xls"));
    // Row 0 of the sheet holds the column names. The first class has no cell at all for BZ, and
    // the second has a remark with blanks that must be trimmed.
    const QString script = QStringLiteral(
        "import sys, xlwt\n"
        "b = xlwt.Workbook(encoding='utf-8')\n"
        "s = b.add_sheet('FLB')\n"
        "for c, n in enumerate(['DID', 'PID', 'FLCODE', 'FLMC', 'BZ']): s.write(0, c, n)\n"
        "s.write(1, 0, 1); s.write(1, 1, 0); s.write(1, 2, 'K'); s.write(1, 3, '科技')\n"
        "s.write(2, 0, 2); s.write(2, 1, 1); s.write(2, 2, 'K1'); s.write(2, 3, '科研'); s.write(2, 4, ' 注 ')\n"
        "b.save(sys.argv[1])\n");
    QProcess p;
    // With -c Python puts the first argument after the script into sys.argv[1], which is the path
    // to save to. The test needs this interpreter with the xlwt module; without the module the
    // exit code is not 0 and the error text is shown.
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, file});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    ASSERT_TRUE(importFile(file)) << qPrintable(prompter.texts().join(","));
    EXPECT_EQ(classes(), (QStringList{QStringLiteral("1/0/K/科技/"), QStringLiteral("2/1/K1/科研/注")}));
}

// A file that breaks off, holds another table, holds no rows, or holds a value the class table
// cannot take is refused, and the old classes stay whole (SQLite would keep any length).
TEST_P(ClassExchange, ABrokenForeignOrEmptyFileLeavesTheOldClasses)
{
    const QStringList before = classes();
    const QList<ExchangeColumn> flb{{QStringLiteral("DID"), ExchangeType::Integer, 0},
                                    {QStringLiteral("PID"), ExchangeType::Integer, 0},
                                    {QStringLiteral("FLCODE"), ExchangeType::Text, 8},
                                    {QStringLiteral("FLMC"), ExchangeType::Text, 58}};
    // A file of the format with the columns and rows given, and optionally cut to half its size.
    auto make = [&](ExchangeFormat format, const QString& name, const QList<ExchangeColumn>& columns,
                    const QList<QVariantList>& rows, bool cut) {
        const QString p = path(name);
        QFile::remove(p);
        auto w = CreateExchangeWriter(format, p);
        EXPECT_TRUE(w->createTable(QStringLiteral("FLB"), columns));
        for (const auto& r : rows)
            EXPECT_TRUE(w->appendRow(r));
        EXPECT_TRUE(w->close());
        if (cut) {
            QFile f(p);
            // Only the length changes. The header of a dBASE file still announces all the rows,
            // while the second half of the bytes is gone.
            EXPECT_TRUE(f.open(QIODevice::ReadWrite) && f.resize(f.size() / 2));
        }
        return p;
    };
    QList<QVariantList> many;
    // 200 rows are far larger than the dBASE header, so cutting the file in half ends it among the
    // rows: it opens normally and fails only while being read.
    for (int did = 1; did <= 200; ++did)
        many.append({did, 0, QStringLiteral("C%1").arg(did), QStringLiteral("第%1类").arg(did)});
    // Puts the bad value in the third of four rows, with good rows before and after it. The
    // messages expected below name row 3, so rows count from 1 without the column names.
    auto withThird = [](const QVariant& name) {
        return QList<QVariantList>{{1, 0, QStringLiteral("N1"), QStringLiteral("一")},
                                   {2, 0, QStringLiteral("N2"), QString(128, QChar(0x7C7B))},  // just fits
                                   {3, 0, QStringLiteral("N3"), name},
                                   {4, 0, QStringLiteral("N4"), QStringLiteral("四")}};
    };
    struct Case {
        const char* label;
        QString file;
        QString told;  // the whole message, or its start when it ends in ":"
    };
    // All files are made while this array is built, before the first import. The limit of 128 in
    // the messages is that of the class table, not the 58 declared in the file.
    const Case cases[] = {
        {"a dBASE file cut in half", make(ExchangeFormat::Dbase, "cut.dbf", flb, many, true), "导入分类表出错:"},
        {"a table of other columns", make(ExchangeFormat::Database, "other.mdb",
                                          {{QStringLiteral("X"), ExchangeType::Integer, 0},
                                           {QStringLiteral("FLMC"), ExchangeType::Text, 0}},
                                          {{1, QStringLiteral("x")}}, false),
         "文件中没有分类数据"},
        {"a table without rows", make(ExchangeFormat::Database, "empty.mdb", flb, {}, false), "文件中没有分类数据"},
        {"a workbook without rows", make(ExchangeFormat::Xlsx, "empty.xlsx", flb, {}, false), "文件中没有分类数据"},
        {"rows without a value", make(ExchangeFormat::Database, "blank.mdb", flb, {{QVariant(), QVariant(), QVariant(), QVariant()}}, false),
         "文件中没有分类数据"},
        {"a name longer than its column", make(ExchangeFormat::Database, "long.mdb", flb, withThird(QString(129, QChar(0x7C7B))), false),
         "导入分类表出错:第3行字段“分类名称”(FLMC)的内容过长：最多128个字符，实有129个字符"},
        {"a name of binary junk", make(ExchangeFormat::Database, "junk.mdb", flb, withThird(QStringLiteral("\x01\x02") + QChar(0xFFFD)), false),
         "导入分类表出错:第3行字段“分类名称”(FLMC)的内容不是文本"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        prompter.clear();
        EXPECT_FALSE(importFile(c.file));
        // Exactly two texts: the question that importFile answers and one message about the
        // refusal. It is an ASSERT because last() must not be called on an empty list.
        ASSERT_EQ(prompter.texts().size(), 2) << qPrintable(prompter.texts().join("|"));
        const QString told = prompter.texts().last();
        // What follows the colon is not fixed for these cases, but something has to follow it, so
        // the bare prefix does not pass.
        if (c.told.endsWith(QLatin1Char(':')))
            EXPECT_TRUE(told.startsWith(c.told) && told.size() > c.told.size()) << qPrintable(told);
        else
            EXPECT_EQ(told, c.told);
        // A refused import must also end its transaction. One left open would draw the next
        // statements on this connection into it.
        EXPECT_FALSE(db().inTransaction());
        EXPECT_EQ(classes(), before);
    }
}

// A class table whose catalogue is gone (an older database) still imports: there are no lengths
// to check, and the values must still be text.
TEST_P(ClassExchange, WithoutACatalogueValuesAreCheckedAsTextOnly)
{
    // The lengths and the Chinese titles of the columns come from this table. Without it the
    // message below can only give FLMC in both places, where it otherwise says 分类名称.
    run("DROP TABLE F_D_CLASSIFY2");
    auto make = [&](const QString& name, const QVariant& className) {
        auto w = CreateExchangeWriter(ExchangeFormat::Database, path(name));
        EXPECT_TRUE(w->createTable(QStringLiteral("FLB"), {{QStringLiteral("DID"), ExchangeType::Integer, 0},
                                                           {QStringLiteral("PID"), ExchangeType::Integer, 0},
                                                           {QStringLiteral("FLCODE"), ExchangeType::Text, 0},
                                                           {QStringLiteral("FLMC"), ExchangeType::Text, 0}}));
        EXPECT_TRUE(w->appendRow({1, 0, QStringLiteral("K"), className}));
        EXPECT_TRUE(w->close());
        return path(name);
    };
    const QStringList before = classes();
    // The escape character 0x1B between two letters is enough for the value not to count as text,
    // even with no length known.
    EXPECT_FALSE(importFile(make(QStringLiteral("junk.mdb"), QStringLiteral("a") + QChar(0x1B) + QStringLiteral("b"))));
    EXPECT_EQ(prompter.texts().last(), QStringLiteral("导入分类表出错:第1行字段“FLMC”(FLMC)的内容不是文本"));
    EXPECT_EQ(classes(), before);
    ASSERT_TRUE(importFile(make(QStringLiteral("fine.mdb"), QStringLiteral("科技")))) << qPrintable(prompter.texts().join("|"));
    EXPECT_EQ(classes(), QStringList{QStringLiteral("1/0/K/科技/")});
}

// TEST_P only describes the tests; they run once the suite is instantiated with its backends here.
// The name must be that of the fixture.
PELOR_BOTH_BACKENDS(ClassExchange);

}  // namespace
