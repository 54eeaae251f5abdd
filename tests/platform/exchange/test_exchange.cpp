// SPDX-License-Identifier: GPL-3.0-or-later
// The exchange files: every writable kind written and read back through the one interface, a
// workbook of the older kind made by another program, and files that are not what they claim.
#include "platform/exchange/ExchangeFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pelor;

namespace {

// One way of writing and reading a file. The two formats are kept apart because a file can be
// written as one kind and opened as another.
struct Kind {
    const char* label;
    ExchangeFormat write;
    ExchangeFormat read;
    const char* file;
    bool dateOnly;  // dBASE keeps the day only
};

// XlsxUnderXls is the entry whose two formats differ: .xlsx content under an .xls name, opened as
// Xls, so the reader has to go by the content. The label also becomes part of the test's name.
const Kind kKinds[] = {
    {"Database", ExchangeFormat::Database, ExchangeFormat::Database, "x.mdb", false},
    {"Xlsx", ExchangeFormat::Xlsx, ExchangeFormat::Xlsx, "x.xlsx", false},
    {"XlsxUnderXls", ExchangeFormat::Xlsx, ExchangeFormat::Xls, "x.xls", false},
    {"Dbase", ExchangeFormat::Dbase, ExchangeFormat::Dbase, "x.DBF", true},
    {"Xml", ExchangeFormat::XmlRowset, ExchangeFormat::XmlRowset, "x.xml", false},
};

class ExchangeRoundTrip : public ::testing::TestWithParam<Kind> {};

// The rows appended by the parameterised tests follow this order. The Counter column is passed a
// null value there, and the writer numbers it.
QList<ExchangeColumn> columns()
{
    return {{QStringLiteral("排列顺序号"), ExchangeType::Counter, 0},
            {QStringLiteral("题名"), ExchangeType::Text, 254},
            {QStringLiteral("页数"), ExchangeType::Integer, 0},
            {QStringLiteral("金额"), ExchangeType::Float, 0},
            {QStringLiteral("形成日期"), ExchangeType::DateTime, 0},
            {QStringLiteral("备注"), ExchangeType::Text, 120}};
}

// Writes three rows, then reads them twice through one reader, comparing the values, the nulls,
// the column names and what is left in the folder.
TEST_P(ExchangeRoundTrip, RowsComeBackAsWritten)
{
    const Kind& k = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromUtf8(k.file));
    // With dateOnly the time is midnight, since 13:05:06 could not come back from a field that
    // holds a day.
    const QDateTime when(QDate(2026, 3, 4), QTime(k.dateOnly ? 0 : 13, k.dateOnly ? 0 : 5, k.dateOnly ? 0 : 6));
    // The texts carry quotes, an SQL fragment and XML markup, which a writer has to escape or
    // bind. The second row is null after its title, and the third holds a real 0 that must not
    // turn into a null.
    const QList<QVariantList> rows = {
        {QVariant(), QStringLiteral("O'Brien\"; DROP TABLE x;--"), 12, 1.5, when, QStringLiteral("甲")},
        {QVariant(), QStringLiteral("第二件"), QVariant(), QVariant(), QVariant(), QVariant()},
        {QVariant(), QStringLiteral("<&>"), 0, -2.25, when, QStringLiteral("备注三")},
    };
    {
        auto w = CreateExchangeWriter(k.write, path);
        ASSERT_TRUE(w);
        ASSERT_TRUE(w->createTable(QStringLiteral("D_FILE1"), columns())) << qPrintable(w->error());
        for (const auto& r : rows)
            ASSERT_TRUE(w->appendRow(r)) << qPrintable(w->error());
        // close() is checked as well as the appends, because a writer may put the file in place
        // only here. The block then destroys the writer before the file is opened for reading.
        ASSERT_TRUE(w->close()) << qPrintable(w->error());
    }
    QString error;
    auto r = OpenExchangeReader(k.read, path, QStringLiteral("D_FILE1"), &error);
    ASSERT_TRUE(r) << qPrintable(error);
    QStringList names;
    for (const auto& c : columns())
        names << c.name;
    EXPECT_EQ(r->columnNames(), names);
    // The second pass starts from rewind() after the end was reached, and must give the same rows
    // from the first one on.
    for (int pass = 0; pass < 2; ++pass) {
        QVariantList got;
        for (int i = 0; i < rows.size(); ++i) {
            ASSERT_TRUE(r->next(got)) << i << qPrintable(r->error());
            ASSERT_EQ(got.size(), 6);
            // Counted from 1, although a null was passed for this column.
            EXPECT_EQ(got[0].toInt(), i + 1);
            EXPECT_EQ(got[1].toString(), rows[i][1].toString());
            // toInt() gives 0 for a null too, so the null of the second row and the 0 of the third
            // are told apart by isNull().
            EXPECT_EQ(got[2].isNull(), rows[i][2].isNull()) << i;
            EXPECT_EQ(got[2].toInt(), rows[i][2].toInt());
            EXPECT_DOUBLE_EQ(got[3].toDouble(), rows[i][3].toDouble());
            EXPECT_EQ(got[4].toDateTime(), rows[i][4].toDateTime()) << i;
            EXPECT_EQ(got[5].toString(), rows[i][5].toString());
        }
        // A normal end is next() returning false with error() empty. A caller has to look at
        // error() after the loop, since a fault stops the rows in the same way.
        EXPECT_FALSE(r->next(got));
        EXPECT_TRUE(r->error().isEmpty()) << qPrintable(r->error());
        ASSERT_TRUE(r->rewind());
    }
    // The reader is let go before the folder is listed, so that a file it might hold open beside
    // the table does not count. Hidden files are listed too.
    r.reset();
    // Nothing beside the file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QString::fromUtf8(k.file)});
}

// Discards after a row has been accepted. The writer is still alive when the folder is listed, so
// discard() itself has to clear everything away and may not leave it to the destructor.
TEST_P(ExchangeRoundTrip, DiscardLeavesNoFile)
{
    const Kind& k = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromUtf8(k.file));
    auto w = CreateExchangeWriter(k.write, path);
    ASSERT_TRUE(w->createTable(QStringLiteral("T"), columns()));
    ASSERT_TRUE(w->appendRow({QVariant(), QStringLiteral("a"), 1, 1.0, QVariant(), QVariant()}));
    w->discard();
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// The name has the right ending and the content is plain text: opening must fail with a message,
// whatever the name promises.
TEST_P(ExchangeRoundTrip, AFileOfAnotherKindDoesNotOpen)
{
    const Kind& k = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromUtf8(k.file));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is no table at all, just some text\n");
    f.close();
    QString error;
    EXPECT_FALSE(OpenExchangeReader(k.read, path, QStringLiteral("T"), &error));
    EXPECT_FALSE(error.isEmpty());
}

// A file cut short (a copy broken off, a full disk) is a fault wherever it breaks: it does not
// open, or its rows end with error() set, never as a table that simply has fewer rows.
TEST_P(ExchangeRoundTrip, ACutFileIsAFaultNotAnEnd)
{
    const Kind& k = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromUtf8(k.file));
    // Known in advance so that the rows read from the cut file can be compared with it.
    constexpr int kRows = 200;
    {
        auto w = CreateExchangeWriter(k.write, path);
        ASSERT_TRUE(w->createTable(QStringLiteral("D_FILE1"), columns()));
        for (int i = 0; i < kRows; ++i)
            ASSERT_TRUE(w->appendRow({QVariant(), QStringLiteral("第%1件的题名").arg(i), i, 1.5, QVariant(),
                                      QStringLiteral("备注%1").arg(i)}));
        ASSERT_TRUE(w->close());
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Half the bytes, with no regard to where a row ends. An .xlsx loses its zip directory this
    // way, as that stands at the end of the file; other kinds may still open and break off among
    // their rows.
    ASSERT_TRUE(f.resize(f.size() / 2));
    f.close();
    QString error;
    auto r = OpenExchangeReader(k.read, path, QStringLiteral("D_FILE1"), &error);
    // Refusing to open is a good outcome as long as the reason is given.
    if (!r) {
        EXPECT_FALSE(error.isEmpty());
        return;
    }
    // Goes round again to see that a rewind does not wipe out the fault: either rewind() refuses,
    // or the second reading also ends short with error() set.
    for (int pass = 0; pass < 2; ++pass) {
        QVariantList got;
        int read = 0;
        while (r->next(got))
            ++read;
        EXPECT_LT(read, kRows);
        EXPECT_FALSE(r->error().isEmpty()) << read << " rows read without a fault";
        if (!r->rewind())
            break;
    }
}

// The label is the last part of the test name, as in
// Kinds/ExchangeRoundTrip.DiscardLeavesNoFile/Dbase, so labels must be unique and free of blanks
// and punctuation.
INSTANTIATE_TEST_SUITE_P(Kinds, ExchangeRoundTrip, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.label); });

// Widths in a dBASE file count bytes, and a Chinese character takes two of them in GBK. Cutting at
// the bare width could leave half a character, so names and values stop at the last whole one.
TEST(Dbase, NamesAndTextAreCutToTheirGbkBytesAtACharacterBoundary)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.dbf"));
    const QString longTitle = QString(200, QChar(0x9898));  // 400 GBK bytes
    {
        auto w = CreateExchangeWriter(ExchangeFormat::Dbase, path);
        // The name is 1 + 5 * 2 = 11 bytes, one more than a dBASE field name can hold, and keeping
        // four of the characters makes 9.
        ASSERT_TRUE(w->createTable({}, {{QStringLiteral("A一二三四五"), ExchangeType::Text, 254},
                                        {QStringLiteral("备注"), ExchangeType::Text, 5}}));
        ASSERT_TRUE(w->appendRow({longTitle, QStringLiteral("一二三")}));
        ASSERT_TRUE(w->appendRow({QStringLiteral("   "), QStringLiteral("x")}));
        ASSERT_TRUE(w->close());
    }
    QString error;
    auto r = OpenExchangeReader(ExchangeFormat::Dbase, path, {}, &error);
    ASSERT_TRUE(r) << qPrintable(error);
    // Eleven bytes would halve 五: the name stops before it.
    EXPECT_EQ(r->columnNames(), (QStringList{QStringLiteral("A一二三四"), QStringLiteral("备注")}));
    // The free function gives the same name as the header of the written file, so a caller can
    // work out beforehand what a column will be called.
    EXPECT_EQ(DbaseFieldName(QStringLiteral("A一二三四五")), QStringLiteral("A一二三四"));
    QVariantList v;
    ASSERT_TRUE(r->next(v));
    // 254 bytes hold 127 characters of two bytes, out of the 200 written.
    EXPECT_EQ(v[0].toString(), longTitle.left(127));
    // Three characters need 6 bytes and the field has 5: two are kept, and the byte left over does
    // not show up in the text.
    EXPECT_EQ(v[1].toString(), QStringLiteral("一二"));
    ASSERT_TRUE(r->next(v));
    EXPECT_TRUE(v[0].isNull());  // blank after trimming: an empty field
    // The file says GBK in its header (language driver 0x7A).
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(quint8(f.read(32).at(29)), 0x7A);
}

// The wanted sheet is the second one and is asked for in lower case, so it has to be found by
// name, regardless of case, and not by position. Needs /usr/bin/python3 with xlwt.
TEST(Xls, AWorkbookOfTheOlderKindIsReadByItsSheetName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.xls"));
    // xlwt counts rows and columns from 0. Row 0 holds the headings, and row 2 has just its first
    // cell written.
    const QString script = QStringLiteral(
        "import sys, datetime, xlwt\n"
        "b = xlwt.Workbook(encoding='utf-8')\n"
        "b.add_sheet('Other').write(0, 0, 'x')\n"
        "s = b.add_sheet('D_FILE1')\n"
        "for c, n in enumerate(['题名', '页数', '日期']): s.write(0, c, n)\n"
        "s.write(1, 0, \"它's\"); s.write(1, 1, 7)\n"
        "s.write(1, 2, datetime.datetime(2026, 1, 2, 3, 4, 5), xlwt.easyxf(num_format_str='yyyy-mm-dd hh:mm:ss'))\n"
        "s.write(2, 0, '二')\n"
        "b.save(sys.argv[1])\n");
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path});
    // False as well when the program could not be started, so the exit code is looked at only for
    // a process that ran.
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    QString error;
    auto r = OpenExchangeReader(ExchangeFormat::Xls, path, QStringLiteral("d_file1"), &error);
    ASSERT_TRUE(r) << qPrintable(error);
    EXPECT_EQ(r->columnNames(), (QStringList{QStringLiteral("题名"), QStringLiteral("页数"), QStringLiteral("日期")}));
    // The heading row is not counted.
    EXPECT_EQ(r->rowCount(), 2);
    QVariantList v;
    ASSERT_TRUE(r->next(v));
    EXPECT_EQ(v[0].toString(), QStringLiteral("它's"));
    EXPECT_EQ(v[1].toInt(), 7);
    EXPECT_EQ(v[2].toDateTime(), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    ASSERT_TRUE(r->next(v));
    EXPECT_EQ(v[0].toString(), QStringLiteral("二"));
    // A cell that was never written comes back as null, not as 0 or an empty text.
    EXPECT_TRUE(v[1].isNull());
    EXPECT_FALSE(r->next(v));
    // An unknown name is refused; the reader does not fall back to the first sheet.
    EXPECT_FALSE(OpenExchangeReader(ExchangeFormat::Xls, path, QStringLiteral("Missing"), &error));
}

// The same file is then opened by its real sheet name, which shows that the first refusal came
// from the name. It also shows that a table without rows opens.
TEST(Xlsx, AMissingSheetDoesNotOpen)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.xlsx"));
    auto w = CreateExchangeWriter(ExchangeFormat::Xlsx, path);
    ASSERT_TRUE(w->createTable(QStringLiteral("Sheet9"), {{QStringLiteral("a"), ExchangeType::Text, 0}}));
    ASSERT_TRUE(w->close());
    QString error;
    EXPECT_FALSE(OpenExchangeReader(ExchangeFormat::Xlsx, path, QStringLiteral("D_FILE1"), &error));
    EXPECT_TRUE(OpenExchangeReader(ExchangeFormat::Xlsx, path, QStringLiteral("Sheet9"), &error));
}

// A workbook whose zip is whole but whose sheet breaks off inside a row (as another program may
// leave it): the rows end in a fault.
TEST(Xlsx, ASheetCutInsideTheZipIsAFault)
{
    QTemporaryDir dir;
    const QString whole = dir.filePath(QStringLiteral("whole.xlsx"));
    const QString cut = dir.filePath(QStringLiteral("cut.xlsx"));
    auto w = CreateExchangeWriter(ExchangeFormat::Xlsx, whole);
    ASSERT_TRUE(w->createTable(QStringLiteral("FLB"), {{QStringLiteral("FLMC"), ExchangeType::Text, 0}}));
    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE(w->appendRow({QStringLiteral("分类%1").arg(i)}));
    ASSERT_TRUE(w->close());
    // Copies the entries one by one and halves the sheet's XML before it is packed again. The
    // sizes, checksums and directory of the new zip therefore agree with the shortened data, and
    // unpacking it reveals nothing wrong.
    const QString script = QStringLiteral(
        "import sys, zipfile\n"
        "src = zipfile.ZipFile(sys.argv[1])\n"
        "out = zipfile.ZipFile(sys.argv[2], 'w', zipfile.ZIP_DEFLATED)\n"
        "for i in src.infolist():\n"
        "    data = src.read(i.filename)\n"
        "    if i.filename.startswith('xl/worksheets/'): data = data[:len(data) // 2]\n"
        "    out.writestr(i, data)\n"
        "out.close()\n");
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, whole, cut});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    QString error;
    auto r = OpenExchangeReader(ExchangeFormat::Xlsx, cut, QStringLiteral("FLB"), &error);
    // Here opening has to succeed, unlike in the tests that allow a refusal: the damage lies
    // further on, in the middle of the rows.
    ASSERT_TRUE(r) << qPrintable(error);
    QVariantList got;
    int read = 0;
    while (r->next(got))
        ++read;
    // Rows ahead of the break are still handed out, so a caller may have taken some in before it
    // learns of the fault.
    EXPECT_GT(read, 0);
    EXPECT_LT(read, 300);
    EXPECT_FALSE(r->error().isEmpty());
    // The whole workbook ends without one.
    auto full = OpenExchangeReader(ExchangeFormat::Xlsx, whole, QStringLiteral("FLB"), &error);
    ASSERT_TRUE(full);
    read = 0;
    while (full->next(got))
        ++read;
    EXPECT_EQ(read, 300);
    EXPECT_TRUE(full->error().isEmpty()) << qPrintable(full->error());
}

// A workbook of the older kind cut in half: it does not open, or its rows end in a fault.
TEST(Xls, ACutWorkbookIsAFault)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cut.xls"));
    // Writes a heading and 2000 rows, then truncates the saved file to half its bytes. Unlike the
    // .xlsx case above, the container itself is damaged.
    const QString script = QStringLiteral(
        "import sys, os, xlwt\n"
        "b = xlwt.Workbook(encoding='utf-8')\n"
        "s = b.add_sheet('FLB')\n"
        "s.write(0, 0, 'FLMC')\n"
        "for r in range(1, 2001): s.write(r, 0, '分类%d' % r)\n"
        "b.save(sys.argv[1])\n"
        "f = open(sys.argv[1], 'r+b'); f.truncate(os.path.getsize(sys.argv[1]) // 2); f.close()\n");
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    QString error;
    auto r = OpenExchangeReader(ExchangeFormat::Xls, path, QStringLiteral("FLB"), &error);
    if (!r) {
        EXPECT_FALSE(error.isEmpty());
        return;
    }
    QVariantList got;
    int read = 0;
    while (r->next(got))
        ++read;
    // 2000 counts the data rows without the heading. Reaching it would mean that the loss went
    // unnoticed.
    EXPECT_LT(read, 2000);
    EXPECT_FALSE(r->error().isEmpty()) << read << " rows read without a fault";
}

}  // namespace
