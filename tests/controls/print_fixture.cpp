// SPDX-License-Identifier: GPL-3.0-or-later
#include "print_fixture.h"

#include "core/schema/SystemTables.h"
#include "platform/report/ReportTemplate.h"

namespace pelor::test {

// Adds to the grid database what the print tests need: the table S_REPORT and the pair D_VOL3 and
// D_FILE3. A test fills D_FILE3 with addFile() or addFiles(), stores a report with addReport(),
// whose default template comes from Template(), and gets the print object from print(). Titles()
// then reads the printed data rows back out of the prepared report, so that they can be compared
// with the titles put in.
void PrintDb::SetUp()
{
    GridDb::SetUp();
    // The base SetUp may have stopped before it created the builder, which is used next.
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(DefineTable(*builder, QStringLiteral("S_REPORT")));
    makeTable(QStringLiteral("D_VOL3"),
              archiveColumns({column("QZH", "全宗号", 1, 16), column("KEYWORD", "档号", 1, 24),
                              column("TITLE", "题名", 1, 254), column("AJH", "案卷号", 1, 8)},
                             false));
    makeTable(QStringLiteral("D_FILE3"),
              archiveColumns({column("QZH", "全宗号", 1, 16), column("KEYWORD", "档号", 1, 24),
                              column("TITLE", "题名", 1, 254), column("ND", "年度", 1, 4),
                              column("BGQX", "保管期限", 1, 8), column("YS", "页数", 3),
                              column("BZ", "备注", 1, 64)},
                             true));
}

void PrintDb::addFile(int did, const QString& title, const QString& nd, const QString& bgqx,
                      int status, int pid)
{
    // QZH is the same for each file, and YS follows from the key as did % 7: file 10 has 3 pages,
    // file 7 has 0.
    run(QStringLiteral("INSERT INTO D_FILE3(DID,PID,QZH,STATUS,ATTR,TITLE,ND,BGQX,YS) "
                       "VALUES(?,?,'001',?,0,?,?,?,?)"),
        {did, pid, status, title, nd, bgqx, did % 7});
}

void PrintDb::addFiles(int n)
{
    // One commit for all rows spares the database a commit per insert, which matters for a large
    // n.
    Transaction t(db());
    // Padding to five digits, as in 文件00012 for 12, makes the order by text agree with the order
    // by number up to 99999.
    for (int i = 1; i <= n; ++i)
        addFile(i, QStringLiteral("文件%1").arg(i, 5, 10, QLatin1Char('0')));
    ASSERT_TRUE(t.commit());
}

void PrintDb::addReport(int did, const QString& name, const QString& sql, const QString& procedure,
                        const QString& editor, const QVariant& item, const QString& table,
                        int status, const QString& remark)
{
    // A null template is bound as a null of type QByteArray, because a plain invalid QVariant
    // would tell the database driver nothing about the column's type.
    run(QStringLiteral("INSERT INTO S_REPORT(DID,SRCTBL,RPTNAME,RPTITEM,SQLSTR,SqlPro,EDITOR,STATUS,BZ) "
                       "VALUES(?,?,?,?,?,?,?,?,?)"),
        {did, table, name, item.isNull() ? QVariant(QMetaType(QMetaType::QByteArray)) : item, sql,
         procedure, editor, status, remark});
}

QByteArray PrintDb::Template()
{
    using namespace report;
    ReportTemplate t;
    t.name = QStringLiteral("文件目录");
    // Each cell starts at the left top corner of its band and has all four borders drawn.
    auto cell = [](double w, double h, const QString& text) {
        ReportCell c;
        c.rect = QRectF(0, 0, w, h);
        c.text = text;
        c.borders = {true, true, true, true, 0.2};
        return c;
    };
    t.bands = {{BandKind::Title, 20, {cell(190, 15, QStringLiteral("文件目录"))}},
               {BandKind::PageHeader, 10, {cell(190, 10, QStringLiteral("题名"))}},
               {BandKind::MasterData, 6, {cell(190, 6, QStringLiteral("[\"文件_题名\"]"))}},
               {BandKind::PageFooter, 10, {cell(190, 10, QStringLiteral("[PAGE#]/[TOTALPAGES]"))}}};
    // The helper takes no font, so the title's is set afterwards; index 0 is the Title band listed
    // first above.
    t.bands[0].cells[0].font = {QStringLiteral("黑体"), 18, true};
    return WriteTemplate(t);
}

QStringList PrintDb::Titles(const report::Report& r)
{
    QStringList out;
    for (const auto& page : r.prepared().pages) {
        for (const auto& item : page.items) {
            // item.band is an index into the template's bands. With Template() only the items of
            // band 2 pass, and the title, page header and footer printed on the pages are left
            // out.
            if (r.reportTemplate().bands[item.band].kind == report::BandKind::MasterData)
                out << item.text;
        }
    }
    return out;
}

QString PrintDb::Window()
{
    // Only rows with STATUS 0 are selected, so a file added with another status stays out of the
    // print. The alias gives TITLE the caption 题名.
    return QStringLiteral(
        "SELECT D_FILE3.DID, D_FILE3.TITLE AS 题名 FROM D_FILE3 WHERE 1=1 AND D_FILE3.STATUS=0");
}

std::unique_ptr<CommonPrint> PrintDb::print(const QString& statement)
{
    return std::make_unique<CommonPrint>(session(), QStringLiteral("D_FILE3"), QStringLiteral("0"),
                                         statement);
}

}  // namespace pelor::test
