// SPDX-License-Identifier: GPL-3.0-or-later
// The reception's sheet reader over an older workbook written by another program, an .xlsx
// written by our writer, and files it cannot read.
#include "collection/reception/ExcelCtrl.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pelor;

namespace {

// Runs the script without a shell, so spaces in a path need no quoting; args arrive as sys.argv[1]
// onwards. The error output is reported here, and callers only need to assert on the result.
bool python(const QString& script, const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + args);
    // The wait also returns false when the interpreter did not start. It is tested first because
    // an exit code means something only for a finished process.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << p.readAllStandardError().constData();
        return false;
    }
    return true;
}

// The cells both workbooks hold on their first sheet; a second sheet that the reader never reads.
struct Expected {
    // Counted from 1, as CellValue takes them.
    int row, column;
    const char* text;
};
// Every value is compared as text: a whole number has no decimals and a date reads year-month-day.
// The blanks cover a gap within a row (1,4), an empty row between filled ones (3,1), places past
// the data (5,1 and 40,40) and row 0, which lies before the first.
const Expected kCells[] = {
    {1, 1, "题名"},        {1, 2, "12"},  {1, 3, "2024-03-05"}, {1, 4, ""}, {1, 5, "馆藏 档案·第一卷"},
    {2, 1, "12.5"},        {2, 2, "-3"},  {3, 1, ""},           {4, 2, "末行"},
    {5, 1, ""},            {40, 40, ""},  {0, 1, ""},
};

void expectCells(const tExcelCtrl& x)
{
    for (const Expected& e : kCells)
        EXPECT_EQ(x.CellValue(e.row, e.column), QString::fromUtf8(e.text)) << e.row << "," << e.column;
}

TEST(ExcelCtrl, AnOlderWorkbookGivesItsFirstSheetByCell)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("卷内目录.xls"));
    // xlwt counts from 0, so write(3, 1) fills the reader's row 4, column 2. A workbook stores a
    // date as a number, and only the cell's number format marks it as a day.
    ASSERT_TRUE(python(QStringLiteral("import sys, datetime, xlwt\n"
                                      "b = xlwt.Workbook(encoding='utf-8')\n"
                                      "s = b.add_sheet('目录')\n"
                                      "s.write(0, 0, '题名'); s.write(0, 1, 12)\n"
                                      "s.write(0, 2, datetime.date(2024, 3, 5), xlwt.easyxf(num_format_str='yyyy-mm-dd'))\n"
                                      "s.write(0, 4, '馆藏 档案·第一卷'); s.write(1, 0, 12.5); s.write(1, 1, -3)\n"
                                      "s.write(3, 1, '末行')\n"
                                      "o = b.add_sheet('其他'); o.write(9, 0, 'x')\n"
                                      "b.save(sys.argv[1])\n"),
                       {path}));
    tExcelCtrl x;
    ASSERT_TRUE(x.Open(path)) << x.ErrorText().toStdString();
    EXPECT_EQ(x.RowCount(), 4);
    expectCells(x);
    EXPECT_TRUE(x.Close());
    // A closed reader answers like an empty sheet and keeps no cells of the former file.
    EXPECT_EQ(x.RowCount(), 0);
    EXPECT_EQ(x.CellValue(1, 1), "");
}

TEST(ExcelCtrl, AnXlsxWorkbookGivesTheSameCellsAndItsLastRowWithAValue)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("案卷.xlsx"));
    Workbook book;
    Sheet& s = book.addSheet(QStringLiteral("目录"));
    s.setText(1, 1, u"题名");
    s.setNumber(1, 2, 12);
    CellStyle day;
    day.numberFormat = QStringLiteral("yyyy-mm-dd");
    s.setDate(1, 3, QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    s.setStyle(1, 3, day);
    s.setText(1, 5, u"馆藏 档案·第一卷");
    s.setNumber(2, 1, 12.5);
    s.setNumber(2, 2, -3);
    s.setText(4, 2, u"末行");
    // A ruled empty row below the last value counts for nothing.
    CellStyle ruled;
    ruled.bottom = true;
    s.setStyle(7, 1, ruled);
    // Its value in row 10 would raise RowCount() above 4 if this sheet were counted.
    book.addSheet(QStringLiteral("其他")).setText(10, 1, u"x");
    QString error;
    ASSERT_TRUE(WriteXlsxWorkbook(book, path, &error)) << error.toStdString();
    tExcelCtrl x;
    // The other way to open: the path is set first and Open() is called without an argument.
    x.FileName = path;
    ASSERT_TRUE(x.Open()) << x.ErrorText().toStdString();
    EXPECT_EQ(x.RowCount(), 4);
    expectCells(x);
}

TEST(ExcelCtrl, AFileThatIsNoWorkbookFailsWithItsErrorKept)
{
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("卷内目录.xls"));
    {
        // The inner block closes the file, which writes its buffer out before the readers open it.
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("题名\t页数\n档案\t12\n");
    }
    // Asking ReadWorkbook for its message first gives the text to compare with, so the wording is
    // not fixed here.
    QString expected;
    ASSERT_FALSE(ReadWorkbook(text, &expected));
    ASSERT_FALSE(expected.isEmpty());
    // The second path names a file that does not exist; for it only some message is required.
    for (const QString& path : {text, dir.filePath(QStringLiteral("没有.xls"))}) {
        tExcelCtrl x;
        EXPECT_FALSE(x.Open(path)) << path.toStdString();
        EXPECT_FALSE(x.ErrorText().isEmpty());
        EXPECT_FALSE(x.IsOpen());
        EXPECT_EQ(x.RowCount(), 0);
        EXPECT_EQ(x.CellValue(1, 1), "");
        if (path == text)
            EXPECT_EQ(x.ErrorText(), expected);
        // Nothing open to close.
        EXPECT_FALSE(x.Close());
        // A refused Close() must not wipe the message of the failed Open().
        EXPECT_FALSE(x.ErrorText().isEmpty());
    }
}

TEST(ExcelCtrl, OpeningAnotherFileLetsTheFormerGoAndAFailureLeavesNothingOpen)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.xlsx")), b = dir.filePath(QStringLiteral("b.xlsx"));
    // The first file holds 10, 20 and 30 in column 1, the second only 10, so a cell left over from
    // the first shows up in row 3.
    for (const auto& [path, rows] : {std::pair{a, 3}, std::pair{b, 1}}) {
        Workbook book;
        Sheet& s = book.addSheet(QStringLiteral("S"));
        for (int r = 1; r <= rows; ++r)
            s.setNumber(r, 1, r * 10);
        ASSERT_TRUE(WriteXlsxWorkbook(book, path));
    }
    tExcelCtrl x;
    ASSERT_TRUE(x.Open(a));
    EXPECT_EQ(x.CellValue(3, 1), "30");
    // Opened without a Close() between, so Open() itself has to drop the former sheet.
    ASSERT_TRUE(x.Open(b));
    EXPECT_EQ(x.RowCount(), 1);
    EXPECT_EQ(x.CellValue(3, 1), "");
    // The failed Open() must drop the second file as well: cell (1,1) would otherwise still read
    // 10.
    EXPECT_FALSE(x.Open(dir.filePath(QStringLiteral("none.xlsx"))));
    EXPECT_FALSE(x.IsOpen());
    EXPECT_EQ(x.CellValue(1, 1), "");
}

}  // namespace
