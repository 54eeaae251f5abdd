// SPDX-License-Identifier: GPL-3.0-or-later
// A database with S_QGNB and a program folder whose report/nb/data holds the national template
// as an .xlsx of three sheets made by the cell layer (captions in column 1, the summed cells
// empty); helpers that write units' workbooks with given cell values.
#pragma once

#include "core/Query.h"
#include "core/UserState.h"
#include "core/schema/SchemaBuilder.h"
#include "core/schema/SystemTables.h"
#include "platform/exchange/Workbook.h"
#include "reports/annual/AnnualWorkbookFile.h"
#include "reports/annual/NationalAnnualReport.h"
#include "reports/annual/NationalSummary.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace pelor::test {

// A cell and its entry: a number when it reads as one, else a text.
struct CellEntry {
    SummaryCell cell;
    QString entry;
};

inline Workbook NationalTemplate()
{
    Workbook book;
    const char* names[] = {"基本情况", "馆藏", "利用"};
    for (int s = 1; s <= 3; ++s) {
        Sheet& sheet = book.addSheet(QString::fromUtf8(names[s - 1]));
        sheet.setText(1, 1, QStringView(QStringLiteral("全国档案馆年报 表%1").arg(s)));
        CellStyle bold;
        bold.font.bold = true;
        sheet.setStyle(1, 1, bold);
        sheet.merge({1, 1, 1, 4});
        for (int r = 3; r <= 32; ++r)
            sheet.setText(r, 1, QStringView(QStringLiteral("第%1行").arg(r)));
        sheet.setColumnWidth(1, 14);
        sheet.setExtent(32, 13);
    }
    return book;
}

inline void SetEntries(Workbook& book, const QList<CellEntry>& entries)
{
    for (const CellEntry& e : entries) {
        Sheet* sheet = book.sheet(e.cell.sheet);
        bool number = false;
        const double v = e.entry.toDouble(&number);
        if (number)
            sheet->setNumber(e.cell.row, e.cell.column, v);
        else
            sheet->setText(e.cell.row, e.cell.column, QStringView(e.entry));
    }
}

class NationalDb : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        state.CurrentUser.DID = QStringLiteral("3");
        state.CurrentUser.UserCode = QStringLiteral("zhang");
        sess = std::make_unique<Session>(session());
        sess->state = &state;
        SchemaBuilder builder(*sess);
        ASSERT_TRUE(builder.CreateCatalogTable(QStringLiteral("S_ALL")));
        ASSERT_TRUE(DefineTable(builder, QStringLiteral("S_QGNB")));
        reports = std::make_unique<NationalAnnualReport>(*sess);
        ASSERT_TRUE(QDir().mkpath(reports->folder() + QStringLiteral("data")));
        ASSERT_TRUE(WriteXlsxWorkbook(NationalTemplate(), templateXlsx()));
    }

    QString templateXlsx() const { return reports->folder() + QStringLiteral("data/全国年报.xlsx"); }

    // A summary for the year with these units, each unit's workbook holding its entries.
    void makeYear(int year, const QString& summary, const QList<std::pair<QString, QList<CellEntry>>>& units)
    {
        ASSERT_TRUE(reports->newReport(NationalNodeKind::Root, QString::number(year), summary));
        for (const auto& [unit, entries] : units) {
            ASSERT_TRUE(reports->newReport(NationalNodeKind::Summary, QString::number(year), unit));
            writeUnit(year, unit, entries);
        }
        prompter.clear();
    }

    void writeUnit(int year, const QString& unit, const QList<CellEntry>& entries)
    {
        Workbook book = NationalTemplate();
        SetEntries(book, entries);
        ASSERT_TRUE(WriteWorkbookFile(book, reports->pathOf(NationalAnnualReport::unitFile(year, unit)), kWorkbookOwn));
    }

    Workbook readFile(const QString& path)
    {
        QString error;
        std::optional<Workbook> book = ReadWorkbookFile(path, &error);
        EXPECT_TRUE(book) << qPrintable(path) << ": " << qPrintable(error);
        return book ? *book : Workbook();
    }

    // The rows of S_QGNB, their columns joined by "|", sorted.
    QStringList qgnbRows()
    {
        Query q(db());
        EXPECT_TRUE(q.open(QStringLiteral(
            "select nd, dwmc, dwjb_c, dwjb_e, sjdwmc, sjdwjb_c, sjdwjb_e, zt, zj from S_QGNB")));
        QStringList out;
        for (; !q.eof(); q.next()) {
            QStringList cells;
            for (int i = 0; i < 9; ++i)
                cells << q.value(i).toString();
            out << cells.join('|');
        }
        out.sort();
        return out;
    }

    // The files of report/nb (not its subfolders), sorted.
    QStringList folderFiles() const
    {
        return QDir(reports->folder()).entryList(QDir::Files, QDir::Name);
    }

    // An Excel 97-2003 workbook of three sheets made by another program, with a number at
    // sheet 1 row 8 column 6.
    void writeXls(const QString& path, double value)
    {
        const QString script = QStringLiteral(
            "import sys, xlwt\n"
            "b = xlwt.Workbook(encoding='utf-8')\n"
            "s1 = b.add_sheet('基本情况'); s1.write(0, 0, '全国档案馆年报'); s1.write(7, 5, float(sys.argv[2]))\n"
            "b.add_sheet('馆藏'); b.add_sheet('利用')\n"
            "b.save(sys.argv[1])\n");
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path, QString::number(value)});
        ASSERT_TRUE(p.waitForFinished(30000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    }

    Session& s() { return *sess; }

    AppState state;
    std::unique_ptr<Session> sess;
    std::unique_ptr<NationalAnnualReport> reports;
};

}  // namespace pelor::test
