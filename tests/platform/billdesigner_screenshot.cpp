// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the table-report designer window and of each of its dialogs for people to look at:
// billdesigner_screenshot <dir> writes billdesigner.png, setcolrow.png, formula.png, setsql.png,
// sqlbuild.png, replacestr.png and progress.png into <dir>.
#include "platform/report/forms/TBillDesigner.h"
#include "platform/report/forms/TFormFormula.h"
#include "platform/report/forms/TFormSetColRow.h"
#include "platform/report/forms/Tfrm_SETSQL.h"
#include "platform/report/forms/Tfrm_sqlbuild.h"
#include "platform/report/forms/TfrmProgress1.h"
#include "platform/report/forms/Tfrmreplacestr.h"
#include "platform/ScriptedPrompter.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTest>
#include <QTreeWidget>

using namespace pelor;

namespace {

// A catalogue of two archive types and a document library for the wizard's tree.
class SampleConnection : public bill::BillConnection {
public:
    // A lone value is answered with 42 whatever the query says, so no database is needed for a
    // dialog that asks for one.
    std::optional<QVariant> FirstValue(const QString&) override { return QVariant(42); }
    std::optional<QVariant> TrialValue(const QString&) override { return QVariant(42); }
    // The query is told apart by the table name in its text, S_DALX before W_WJKGL. Any other
    // query still gets an engaged optional with no columns and no rows, which reads as an empty
    // result and not as a failure.
    std::optional<Rows> Select(const QString& sql) override
    {
        Rows r;
        if (sql.contains(QLatin1String("S_DALX"))) {
            r.columns = {"CODE", "CHNAME", "HASPRJ", "HASVOL"};
            // Values stand in the order of the columns above. The three rows differ in their last
            // two flags (0/0, 1/1, 0/1).
            r.rows = {{3, "文书档案", 0, 0}, {5, "科技档案", 1, 1}, {6, "会计档案", 0, 1}};
        } else if (sql.contains(QLatin1String("W_WJKGL"))) {
            r.columns = {"DID", "WJKMC"};
            r.rows = {{7, "图纸库"}};
        }
        return r;
    }
};

// Shows the widget, waits for it to be exposed and writes what it paints. The answer is false when
// the window does not appear in time or the file cannot be written. The widget is left shown.
bool save(QWidget& w, const QString& dir, const char* name)
{
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        return false;
    // Lets the layout and paint events queued by show() run before the grab.
    QApplication::processEvents();
    return w.grab().save(dir + QLatin1Char('/') + QLatin1String(name));
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    bill::TCustomBill report;
    report.SetColCount(8);
    report.SetRowCountHead(4);
    report.SetRowCountBody(5);
    report.SetRowCountTail(3);
    // Columns 0 to 7 of row 1, the full width of the 8 columns. The text and look of the merged
    // cell are then set on its top left cell, (0, 1).
    report.HeadBlock->MergeRange({0, 1, 7, 1});
    report.GetCellAt(0, 1)->Text = QStringLiteral("档案数量统计表");
    report.GetCellAt(0, 1)->Alignment = 2;
    report.GetCellAt(0, 1)->FontSize = 16;
    report.GetCellAt(0, 1)->FontStyle = bill::fsBold;
    const char* heads[] = {"年度", "文书", "科技", "会计", "照片", "声像", "实物", "合计"};
    // The bound 8 has to agree with both the length of heads and SetColCount.
    for (int c = 0; c < 8; ++c)
        report.GetCellAt(c, 3)->Text = QString::fromUtf8(heads[c]);
    report.GetCellAt(0, 2)->Diagonal = true;
    report.GetCellAt(0, 10)->Text = QStringLiteral("合计");
    // The formula dialog further down is opened on this same cell.
    report.GetCellAt(1, 10)->FuncKind = 3;
    report.GetCellAt(1, 10)->FuncColumn = 2;
    auto band = std::make_unique<bill::TFooter>();
    band->Text = QStringLiteral("填报单位：");
    band->Rect = {10, 8, 120, 28};
    // The label is filled in first, because band is null after the move.
    report.HeadItems.push_back(std::move(band));

    // Declared ahead of the designer, which is given pointers to both: locals go in reverse order,
    // so these outlive it.
    SampleConnection conn;
    ScriptedPrompter prompter;
    TBillDesigner designer(nullptr, 96);
    designer.SetPrompter(&prompter);
    designer.LoadBill(report);
    designer.Bill().COnn = &conn;
    designer.resize(900, 560);
    designer.show();
    if (!QTest::qWaitForWindowExposed(&designer))
        return 1;
    TBillFrame& frame = designer.Frame();
    // The click picks (1, 3), and Shift with Right twice and Down once moves the other corner to
    // (3, 4): a block of 3 by 2 cells. The mouse event goes to the viewport, the keys to the frame
    // itself.
    QTest::mouseClick(frame.viewport(), Qt::LeftButton, Qt::NoModifier, frame.CellRect({1, 3, 1, 3}).center());
    QTest::keyClick(&frame, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&frame, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&frame, Qt::Key_Down, Qt::ShiftModifier);
    QApplication::processEvents();
    bool ok = save(designer, dir, "billdesigner.png");

    TFormSetColRow rows(designer.Bill(), true, 3, &designer);
    // save() stands before && ok so that it still runs after an earlier picture has failed.
    ok = save(rows, dir, "setcolrow.png") && ok;
    TFormFormula formula(bill::GetName(1, 10), *designer.Bill().GetCellAt(1, 10), &designer);
    ok = save(formula, dir, "formula.png") && ok;
    Tfrm_SETSQL sql(&conn, prompter, QStringLiteral("select count(*) from D_FILE3 where ND=年度值"), &designer);
    sql.Edit1->setText(QStringLiteral("42"));
    ok = save(sql, dir, "setsql.png") && ok;
    Tfrm_sqlbuild wizard(&conn, &designer);
    ok = save(wizard, dir, "sqlbuild.png") && ok;
    Tfrmreplacestr replace(&designer);
    replace.Edit1->setText(QStringLiteral("D_FILE3"));
    replace.Edit2->setText(QStringLiteral("D_FILE4"));
    ok = save(replace, dir, "replacestr.png") && ok;
    TfrmProgress1 progress(&designer);
    progress.start(QString(), 100);
    progress.setDetail(QStringLiteral("第3列,第11行"));
    progress.update(40);
    ok = save(progress, dir, "progress.png") && ok;
    return ok ? 0 : 1;
}
