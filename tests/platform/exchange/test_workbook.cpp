// SPDX-License-Identifier: GPL-3.0-or-later
// Workbooks by cell: an older workbook made by another program read back value by value, the
// look written into .xlsx read by another program attribute by attribute, numbers shown by
// their formats, and files that cannot be read whole.
#include "platform/exchange/Workbook.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pelor;

namespace {

// Runs a Python script with the given arguments; its standard output, or a failure.
QByteArray python(const QString& script, const QStringList& args)
{
    QProcess p;
    // After -c and the script, the first of args is sys.argv[1] in Python.
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + args);
    // ADD_FAILURE marks the test as failed but does not stop it. The caller goes on with empty
    // output, so its next ASSERT has to catch the missing file or the empty JSON.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << p.readAllStandardError().constData();
        return {};
    }
    return p.readAllStandardOutput();
}

QStringList files(const QTemporaryDir& dir)
{
    // Hidden files are included, so that a temporary file left behind under a dotted name is
    // noticed.
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
}

// xlwt counts cells from 0 and Sheet counts from 1: s1.write(11, 4, 7.6) is looked for at row 12,
// column 5.
TEST(WorkbookRead, AnOlderWorkbookOfThreeSheetsGivesEveryValueAtItsCell)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("年报2008.xls"));
    python(QStringLiteral("import sys, datetime, xlwt\n"
                          "b = xlwt.Workbook(encoding='utf-8')\n"
                          "s1 = b.add_sheet('基本情况')\n"
                          "s1.write(11, 4, 7.6); s1.write(0, 0, '单位名称'); s1.write(2, 2, 42)\n"
                          "s2 = b.add_sheet('Sheet2')\n"
                          "s2.write(3, 3, -17); s2.write(0, 1, 0.125); s2.write(4, 0, '馆藏 档案')\n"
                          "s2.write(5, 1, datetime.date(2008, 12, 31), xlwt.easyxf(num_format_str='yyyy-mm-dd'))\n"
                          "s3 = b.add_sheet('Sheet3')\n"
                          "s3.write(1, 1, 3); s3.write(1, 3, '三'); s3.write(2, 0, '𠀀é Ω\\t末')\n"
                          "b.save(sys.argv[1])\n"),
           {path});
    QString error;
    const auto book = ReadWorkbook(path, &error);
    ASSERT_TRUE(book) << qPrintable(error);
    ASSERT_EQ(book->sheetCount(), 3);
    // Sheets are numbered from 1. The references point into book, which has to stay alive as long
    // as they are used.
    const Sheet& s1 = *book->sheet(1);
    const Sheet& s2 = *book->sheet(2);
    const Sheet& s3 = *book->sheet(3);
    EXPECT_EQ(s1.name(), QStringLiteral("基本情况"));
    // What one cell should give: its kind, its text as shown, and its number. The number is
    // compared for Number and Date cells; for the others the 0 is a filler.
    struct Expected {
        const Sheet* sheet;
        int row, column;
        CellKind kind;
        const char* text;
        double number;
    };
    const Expected cases[] = {
        {&s1, 12, 5, CellKind::Number, "7.6", 7.6},
        {&s1, 1, 1, CellKind::Text, "单位名称", 0},
        {&s1, 3, 3, CellKind::Number, "42", 42},
        {&s1, 3, 2, CellKind::Empty, "", 0},    // inside the used range, never written
        {&s1, 40, 9, CellKind::Empty, "", 0},   // outside it
        {&s2, 4, 4, CellKind::Number, "-17", -17},
        {&s2, 1, 2, CellKind::Number, "0.125", 0.125},
        {&s2, 5, 1, CellKind::Text, "馆藏 档案", 0},
        {&s2, 6, 2, CellKind::Date, "2008-12-31", 39813},
        {&s3, 2, 2, CellKind::Number, "3", 3},
        {&s3, 2, 4, CellKind::Text, "三", 0},
        {&s3, 3, 1, CellKind::Text, "𠀀é Ω\t末", 0},  // four-, two- and one-byte characters
    };
    for (const Expected& e : cases) {
        // Asking for a cell that was never written, or that lies beyond the used range, is allowed
        // and gives an Empty one.
        const Cell& c = e.sheet->cell(e.row, e.column);
        SCOPED_TRACE(testing::Message() << qPrintable(e.sheet->name()) << " " << e.row << "," << e.column);
        EXPECT_EQ(c.kind, e.kind);
        EXPECT_EQ(e.sheet->text(e.row, e.column), QString::fromUtf8(e.text));
        // A date is held as Excel's count of days: 2008-12-31 is day 39813, with no fraction
        // because its time is midnight.
        if (e.kind == CellKind::Number || e.kind == CellKind::Date) {
            EXPECT_DOUBLE_EQ(c.number, e.number);
        }
    }
    EXPECT_EQ(s2.cell(6, 2).date(), QDateTime(QDate(2008, 12, 31), QTime(0, 0)));
    // The sheets' sizes as the file gives them.
    EXPECT_EQ(s1.rowCount(), 12);
    EXPECT_EQ(s1.columnCount(), 5);
    // The furthest row and the furthest column count separately. The last row of this sheet comes
    // from write(2, 0) and the last column from write(1, 3), which makes 3 by 4 although row 3,
    // column 4 was never written.
    EXPECT_EQ(s3.rowCount(), 3);
    EXPECT_EQ(s3.columnCount(), 4);
}

// The look of the report cells that other programs must see as written.
Workbook formattedBook()
{
    Workbook book;
    Sheet& s = book.addSheet(QStringLiteral("年报"));
    CellStyle look;
    // After the name and size come bold, italic and underline, in that order: this font is bold,
    // and the one below is italic and underlined.
    look.font = {QStringLiteral("宋体"), 12, true, false, false};
    look.horizontal = HorizontalAlign::Centre;
    look.vertical = VerticalAlign::Centre;
    look.top = look.bottom = look.left = look.right = true;
    // One line from the top left to the bottom right corner; the file must have diagonalDown set
    // and diagonalUp not.
    look.diagonal = true;
    s.setText(2, 1, QStringLiteral("项目"));
    s.setStyle(2, 1, look);
    // A range is first row, first column, last row, last column, so this is A2:B3. EXPECT is used
    // because ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(s.merge({2, 1, 3, 2}));
    s.setRowHeight(2, 30);
    s.setColumnWidth(1, 12);
    s.setNumber(4, 3, 1234.5);
    CellStyle money;
    money.numberFormat = QStringLiteral("#,##0.00");
    money.font = {QStringLiteral("黑体"), 9, false, true, true};
    money.horizontal = HorizontalAlign::Right;
    money.wrap = true;
    s.setStyle(4, 3, money);
    // No style is given, and the written cell must still have a date format, or other programs
    // would show the bare day number.
    s.setDate(5, 1, QDateTime(QDate(2026, 3, 4), QTime(0, 0)));
    book.addSheet(QStringLiteral("第二页")).setText(1, 1, QStringLiteral("二"));
    return book;
}

// The file is read by openpyxl first and by ReadWorkbook afterwards. A mistake that the writer and
// our reader had in common would pass the second check but not the first.
TEST(WorkbookWrite, AnotherProgramReadsEveryAttributeAsWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.xlsx"));
    QString error;
    ASSERT_TRUE(WriteXlsxWorkbook(formattedBook(), path, &error)) << qPrintable(error);
    EXPECT_EQ(files(dir), QStringList{QStringLiteral("out.xlsx")});  // nothing left beside it
    // look() gathers the attributes of one cell. An attribute that is not set is None in Python
    // and null in the JSON, which the isNull() checks rely on, and default=str turns values that
    // JSON does not know into text.
    const QByteArray out = python(
        QStringLiteral("import sys, json, openpyxl\n"
                       "b = openpyxl.load_workbook(sys.argv[1])\n"
                       "s = b.worksheets[0]\n"
                       "def look(c):\n"
                       "    x = s[c]\n"
                       "    return {'value': x.value, 'font': x.font.name, 'size': x.font.sz, 'bold': bool(x.font.b),\n"
                       "            'italic': bool(x.font.i), 'underline': x.font.u, 'h': x.alignment.horizontal,\n"
                       "            'v': x.alignment.vertical, 'wrap': bool(x.alignment.wrap_text),\n"
                       "            'edges': [x.border.top.style, x.border.bottom.style, x.border.left.style, x.border.right.style],\n"
                       "            'down': bool(x.border.diagonalDown), 'up': bool(x.border.diagonalUp),\n"
                       "            'diagonal': x.border.diagonal.style, 'format': x.number_format}\n"
                       "print(json.dumps({'sheets': b.sheetnames, 'merged': [str(r) for r in s.merged_cells.ranges],\n"
                       "    'height': s.row_dimensions[2].height, 'width': s.column_dimensions['A'].width,\n"
                       "    'a2': look('A2'), 'c4': look('C4'), 'a5': look('A5'), 'a5value': str(s['A5'].value)}, default=str))\n"),
        {path});
    const QJsonObject o = QJsonDocument::fromJson(out).object();
    // Empty when the script failed or printed something that is not JSON; the checks below would
    // then report one misleading difference after another.
    ASSERT_FALSE(o.isEmpty()) << out.constData();
    EXPECT_EQ(o[QStringLiteral("sheets")].toArray(), (QJsonArray{QStringLiteral("年报"), QStringLiteral("第二页")}));
    EXPECT_EQ(o[QStringLiteral("merged")].toArray(), QJsonArray{QStringLiteral("A2:B3")});
    EXPECT_EQ(o[QStringLiteral("height")].toDouble(), 30);
    // Excel keeps a width with its cell padding: 12 characters are 89 pixels, stored as 89/7
    // rounded down to 1/256.
    EXPECT_DOUBLE_EQ(o[QStringLiteral("width")].toDouble(), std::floor(89.0 / 7 * 256) / 256);
    const QJsonObject a2 = o[QStringLiteral("a2")].toObject();
    EXPECT_EQ(a2[QStringLiteral("value")].toString(), QStringLiteral("项目"));
    EXPECT_EQ(a2[QStringLiteral("font")].toString(), QStringLiteral("宋体"));
    EXPECT_EQ(a2[QStringLiteral("size")].toDouble(), 12);
    EXPECT_TRUE(a2[QStringLiteral("bold")].toBool());
    EXPECT_FALSE(a2[QStringLiteral("italic")].toBool());
    EXPECT_TRUE(a2[QStringLiteral("underline")].isNull());
    EXPECT_EQ(a2[QStringLiteral("h")].toString(), QStringLiteral("center"));
    EXPECT_EQ(a2[QStringLiteral("v")].toString(), QStringLiteral("center"));
    EXPECT_EQ(a2[QStringLiteral("edges")].toArray(),
              (QJsonArray{QStringLiteral("thin"), QStringLiteral("thin"), QStringLiteral("thin"), QStringLiteral("thin")}));
    EXPECT_TRUE(a2[QStringLiteral("down")].toBool());
    EXPECT_FALSE(a2[QStringLiteral("up")].toBool());
    EXPECT_EQ(a2[QStringLiteral("diagonal")].toString(), QStringLiteral("thin"));
    const QJsonObject c4 = o[QStringLiteral("c4")].toObject();
    EXPECT_EQ(c4[QStringLiteral("value")].toDouble(), 1234.5);
    EXPECT_EQ(c4[QStringLiteral("font")].toString(), QStringLiteral("黑体"));
    EXPECT_EQ(c4[QStringLiteral("size")].toDouble(), 9);
    EXPECT_FALSE(c4[QStringLiteral("bold")].toBool());
    EXPECT_TRUE(c4[QStringLiteral("italic")].toBool());
    EXPECT_EQ(c4[QStringLiteral("underline")].toString(), QStringLiteral("single"));
    EXPECT_EQ(c4[QStringLiteral("h")].toString(), QStringLiteral("right"));
    EXPECT_TRUE(c4[QStringLiteral("wrap")].toBool());
    EXPECT_EQ(c4[QStringLiteral("format")].toString(), QStringLiteral("#,##0.00"));
    // The second style asks for no borders, so none may be written, not even as a default.
    EXPECT_TRUE(c4[QStringLiteral("edges")].toArray()[0].isNull());
    EXPECT_EQ(o[QStringLiteral("a5value")].toString(), QStringLiteral("2026-03-04 00:00:00"));
    EXPECT_EQ(o[QStringLiteral("a5")].toObject()[QStringLiteral("format")].toString(), QStringLiteral("yyyy-mm-dd"));

    // Our own reader: the values as shown, the merge and the sizes.
    const auto back = ReadWorkbook(path, &error);
    ASSERT_TRUE(back) << qPrintable(error);
    ASSERT_EQ(back->sheetCount(), 2);
    const Sheet& s = *back->sheet(1);
    EXPECT_EQ(s.name(), QStringLiteral("年报"));
    EXPECT_EQ(s.text(2, 1), QStringLiteral("项目"));
    EXPECT_EQ(s.merges(), std::vector<CellRange>{CellRange({2, 1, 3, 2})});
    // (3, 2) is the bottom right corner of the merge: it is found from a covered cell as well as
    // from its first one.
    ASSERT_TRUE(s.mergeAt(3, 2));
    EXPECT_EQ(s.mergeAt(3, 2)->reference(), QStringLiteral("A2:B3"));
    EXPECT_EQ(s.rowHeight(2), 30);
    // The reader takes the cell padding off again, so the 12 that was set comes back and not the
    // stored 12.7109375.
    EXPECT_EQ(s.columnWidth(1), 12);
    EXPECT_EQ(s.cell(4, 3).kind, CellKind::Number);
    // text() is the number in its format, while the cell keeps 1234.5 as a Number.
    EXPECT_EQ(s.text(4, 3), QStringLiteral("1,234.50"));
    EXPECT_EQ(s.cell(5, 1).kind, CellKind::Date);
    EXPECT_EQ(s.text(5, 1), QStringLiteral("2026-03-04"));
    EXPECT_EQ(back->sheet(2)->text(1, 1), QStringLiteral("二"));
}

// The other direction: openpyxl writes and our reader reads. It covers shown texts against raw
// values, a merge, a boolean, sizes set and not set, and which sheet is active.
TEST(WorkbookRead, AnXlsxOfAnotherProgramGivesItsValuesFormatsMergesAndSizes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("other.xlsx"));
    python(QStringLiteral("import sys, datetime, openpyxl\n"
                          "b = openpyxl.Workbook(); s = b.active; s.title = '统计'\n"
                          "s['A1'] = '档案统计表'; s.merge_cells('A1:D1')\n"
                          "s['B3'] = 0.256; s['B3'].number_format = '0.0%'\n"
                          "s['C3'] = 1234567.891; s['C3'].number_format = '#,##0.00'\n"
                          "s['D3'] = datetime.datetime(2009, 7, 1, 8, 30); s['D3'].number_format = 'yyyy-mm-dd hh:mm'\n"
                          "s['A4'] = True; s['A5'] = 42; s['E9'] = '末'\n"
                          "s.row_dimensions[3].height = 24.5; s.column_dimensions['C'].width = 20.7109375\n"
                          "t = b.create_sheet('第二'); t['A1'] = '二'; b.active = 1\n"
                          "b.save(sys.argv[1])\n"),
           {path});
    QString error;
    const auto book = ReadWorkbook(path, &error);
    ASSERT_TRUE(book) << qPrintable(error);
    ASSERT_EQ(book->sheetCount(), 2);
    // openpyxl counts from 0, so its active = 1 is sheet 2 here.
    EXPECT_EQ(book->activeSheet(), 2);
    const Sheet& s = *book->sheet(1);
    EXPECT_EQ(s.name(), QStringLiteral("统计"));
    EXPECT_EQ(s.text(1, 1), QStringLiteral("档案统计表"));
    EXPECT_EQ(s.merges(), std::vector<CellRange>{CellRange({1, 1, 1, 4})});
    EXPECT_EQ(s.text(3, 2), QStringLiteral("25.6%"));
    // value() stays the raw 0.256 where text() gives 25.6%.
    EXPECT_DOUBLE_EQ(s.value(3, 2).toDouble(), 0.256);
    EXPECT_EQ(s.text(3, 3), QStringLiteral("1,234,567.89"));
    EXPECT_EQ(s.cell(3, 4).kind, CellKind::Date);
    // The seconds are shown although the cell's own format stops at the minutes.
    EXPECT_EQ(s.text(3, 4), QStringLiteral("2009-07-01 08:30:00"));
    EXPECT_EQ(s.text(4, 1), QStringLiteral("TRUE"));
    EXPECT_EQ(s.text(5, 1), QStringLiteral("42"));
    EXPECT_EQ(s.rowHeight(3), 24.5);
    // The stored 20.7109375 is 20 characters with their padding: 20 * 7 + 5 = 145 pixels, divided
    // by 7 and cut to 1/256.
    EXPECT_EQ(s.columnWidth(3), 20);
    // 0 stands for a column whose width the file does not give.
    EXPECT_EQ(s.columnWidth(1), 0);
    // The lone text in E9 sets both limits: row 9 and column 5.
    EXPECT_EQ(s.rowCount(), 9);
    EXPECT_EQ(s.columnCount(), 5);
    EXPECT_EQ(book->sheet(2)->text(1, 1), QStringLiteral("二"));
}

TEST(WorkbookWrite, ATextBoxBecomesItsTopLeftCellMergedOverTheCellsItCovers)
{
    Workbook book;
    Sheet& s = book.addSheet(QStringLiteral("S"));
    s.setColumnWidth(2, 20);  // 145 pixels: 108.75 points
    // From row 3 (rows of 15 points) and column 2 (after column 1 of 48 points), 2 rows high and
    // reaching into column 3.
    s.addTextBox({50, 31, 110, 29, QStringLiteral("制表人：张三"), {QStringLiteral("宋体"), 10, false, false, false}});
    // A box inside one cell is that cell's text.
    s.addTextBox({0, 0, 10, 10, QStringLiteral("角"), {}});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("box.xlsx"));
    QString error;
    ASSERT_TRUE(WriteXlsxWorkbook(book, path, &error)) << qPrintable(error);
    const auto back = ReadWorkbook(path, &error);
    ASSERT_TRUE(back) << qPrintable(error);
    const Sheet& r = *back->sheet(1);
    // The right edge, 50 + 110 = 160 points, passes the end of column 2 at 48 + 108.75 = 156.75,
    // so column 3 is covered too. The bottom edge, 31 + 29 = 60, falls exactly on the end of row 4
    // and does not take in row 5.
    EXPECT_EQ(r.merges(), std::vector<CellRange>{CellRange({3, 2, 4, 3})});
    EXPECT_EQ(r.text(3, 2), QStringLiteral("制表人：张三"));
    // The small box adds no merge, which the list above with its single range has already shown.
    EXPECT_EQ(r.text(1, 1), QStringLiteral("角"));
}

TEST(WorkbookWrite, OverlongTextsAndForbiddenSheetNamesAreMadeValidAndAMissingFolderFails)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.xlsx"));
    // A file already stands at the target path, so the successful save below also has to replace
    // it.
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    Workbook book;
    // A text over the sheet's limit of 32767 characters is cut, not refused; a name that Excel
    // refuses is made valid: neither fails.
    book.addSheet(QStringLiteral("a/b*c")).setText(1, 1, QString(40000, QLatin1Char('x')));
    QString error;
    ASSERT_TRUE(WriteXlsxWorkbook(book, path, &error)) << qPrintable(error);
    const auto back = ReadWorkbook(path, &error);
    ASSERT_TRUE(back);
    // The slash and the star are each replaced by an underscore, which keeps the length of the
    // name.
    EXPECT_EQ(back->sheet(1)->name(), QStringLiteral("a_b_c"));
    EXPECT_EQ(back->sheet(1)->text(1, 1).size(), 32767);
    // A folder that does not exist: an error, and nothing anywhere.
    EXPECT_FALSE(WriteXlsxWorkbook(book, dir.filePath(QStringLiteral("none/x.xlsx")), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(files(dir), QStringList{QStringLiteral("keep.xlsx")});
}

// One whole workbook is damaged in several ways. Whatever is wrong, the answer has to be no
// workbook together with a message, never a workbook with some of its cells missing.
TEST(WorkbookRead, AFileThatCannotBeReadWholeGivesAnErrorAndNoWorkbook)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.xlsx"));
    Workbook book;
    Sheet& s = book.addSheet(QStringLiteral("S"));
    // 4000 different texts, so that a cut falls among real data, and the last cell can prove at
    // the end that the whole file was read.
    for (int r = 1; r <= 400; ++r)
        for (int c = 1; c <= 10; ++c)
            s.setText(r, c, QStringLiteral("第%1行第%2列").arg(r).arg(c));
    ASSERT_TRUE(WriteXlsxWorkbook(book, good));
    QFile f(good);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray whole = f.readAll();
    f.close();
    // Writes one damaged file and returns its path. The QFile is closed when the lambda returns,
    // so the bytes are on disk before a reader opens them.
    auto write = [&](const char* name, const QByteArray& bytes) {
        QFile out(dir.filePath(QString::fromUtf8(name)));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return out.fileName();
    };
    // The same workbook with its sheet's XML cut off inside a whole zip.
    const QString cutSheet = dir.filePath(QStringLiteral("cutsheet.xlsx"));
    // Halves sheet1.xml and copies the other entries as they are, so the zip opens without
    // complaint and the fault appears only in parsing the sheet.
    python(QStringLiteral("import sys, zipfile\n"
                          "src = zipfile.ZipFile(sys.argv[1]); dst = zipfile.ZipFile(sys.argv[2], 'w', zipfile.ZIP_DEFLATED)\n"
                          "for i in src.infolist():\n"
                          "    d = src.read(i.filename)\n"
                          "    dst.writestr(i.filename, d[:len(d) // 2] if i.filename.endswith('sheet1.xml') else d)\n"
                          "dst.close()\n"),
           {good, cutSheet});
    // Taking just 100 bytes off the end is enough to break a zip, because its closing directory
    // record stands there. That copy also has an .xls name, which must not lead to a partial
    // reading.
    const QString cases[] = {
        write("text.xls", "this is no workbook at all\n"),
        write("cut.xlsx", whole.left(whole.size() / 2)),
        write("cut-under-xls-name.xls", whole.left(whole.size() - 100)),
        cutSheet,
        write("empty.xls", {}),
        dir.filePath(QStringLiteral("missing.xls")),
    };
    for (const QString& path : cases) {
        // A fresh string for each path, so that a message left from the case before cannot pass
        // for this one.
        QString error;
        EXPECT_FALSE(ReadWorkbook(path, &error)) << qPrintable(path);
        EXPECT_FALSE(error.isEmpty()) << qPrintable(path);
    }
    // The whole file under an .xls name is read all the same.
    const QString renamed = write("whole.xls", whole);
    // The error pointer may be left out.
    const auto read = ReadWorkbook(renamed);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->sheet(1)->text(400, 10), QStringLiteral("第400行第10列"));
}

TEST(WorkbookText, NumbersAreShownByTheirFormat)
{
    // An empty format means General. Sections split by semicolons are for positive, negative and
    // zero: -3 in 0.00;(0.00) takes the second, whose brackets replace the minus sign. A comma
    // after the last digit divides by a thousand, so 1500000 shows as 1,500. Quoted text is
    // copied, [Red] is dropped, and # leaves out a leading zero, hence .50.
    struct Case {
        double value;
        const char* format;
        const char* shown;
    };
    // Rounding works on the decimal digits, not on the binary value: 1.005 is stored slightly
    // below 1.005 and must still give 1.01. For the same reason 0.1 + 0.2 shows as 0.3, its 17th
    // digit being out of sight.
    const Case cases[] = {
        {7.6, "", "7.6"},
        {8, "General", "8"},
        {0.1 + 0.2, "", "0.3"},                 // 15 significant digits
        {123456789012, "", "123456789012"},
        {-0.5, "", "-0.5"},
        {0.0001, "", "0.0001"},                 // fixed down to the fourth decimal place
        {0.00001234, "", "1.234E-05"},          // then scientific
        {99999999999999.5, "", "99999999999999.5"},
        {1.5e15, "", "1.5E+15"},                // past 15 digits of a whole number
        {-2.5e-300, "", "-2.5E-300"},
        {1.0 / 3, "", "0.333333333333333"},     // longer than 15 digits: rounded to them
        {4.9e-324, "", "4.94065645841247E-324"},
        {1234.5, "#,##0.00", "1,234.50"},
        {1234567, "#,##0", "1,234,567"},
        {2.5, "0", "3"},                        // halves away from zero
        {1.005, "0.00", "1.01"},
        {-2.5, "0", "-3"},
        {-0.004, "0.00", "0.00"},               // no sign on a zero
        {0.256, "0.0%", "25.6%"},
        {0.5, "#.00", ".50"},
        {7, "000", "007"},
        {-3, "0.00;(0.00)", "(3.00)"},
        {0, "0;-0;\"-\"", "-"},
        {12.4, "0\"件\"", "12件"},
        {3, "\"共\"0\"页\"", "共3页"},
        {12345, "0.00E+00", "1.23E+04"},
        {1500000, "#,##0,\"千\"", "1,500千"},
        {5, "[Red]0.0", "5.0"},
        {42, "@", "42"},
    };
    // The value and the format are added to the message, since the line number is the same for all
    // cases.
    for (const Case& c : cases)
        EXPECT_EQ(ShownNumber(c.value, QString::fromUtf8(c.format)), QString::fromUtf8(c.shown))
            << c.value << " " << c.format;
}

TEST(WorkbookCells, MergesThatWouldOverlapAndCellsOutsideTheSheetAreRefused)
{
    Sheet s(QStringLiteral("S"));
    EXPECT_TRUE(s.merge({1, 1, 2, 2}));
    EXPECT_FALSE(s.merge({2, 2, 3, 3}));  // shares B2
    EXPECT_FALSE(s.merge({5, 5, 5, 5}));  // one cell
    EXPECT_FALSE(s.merge({3, 3, 2, 4}));  // upside down
    // Shares row 3, column 2 with the range {2, 2, 3, 3} refused above: it is accepted only if a
    // refused merge leaves nothing behind.
    EXPECT_TRUE(s.merge({3, 1, 3, 2}));
    // Rows and columns start at 1, so row 0 is refused, as is the column after the last.
    // kSheetRows itself is still a valid row.
    EXPECT_FALSE(s.setText(0, 1, QStringLiteral("x")));
    EXPECT_FALSE(s.setNumber(1, kSheetColumns + 1, 1));
    EXPECT_TRUE(s.setNumber(kSheetRows, 1, 1));
    // The row count is the furthest row written, not the number of rows with something in them.
    EXPECT_EQ(s.rowCount(), kSheetRows);
    // Reading outside the sheet gives an empty cell where writing there is refused.
    EXPECT_TRUE(s.cell(-1, 3).isEmpty());
    // A value set over a styled cell keeps the style.
    CellStyle bold;
    bold.font.bold = true;
    s.setStyle(7, 7, bold);
    s.setText(7, 7, QStringLiteral("b"));
    EXPECT_TRUE(s.style(7, 7).font.bold);
    // Adding a style equal to one the sheet already has returns the index of that one, so cells
    // that look alike share an entry.
    EXPECT_EQ(s.addStyle(bold), s.cell(7, 7).style);
}

}  // namespace
