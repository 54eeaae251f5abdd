// SPDX-License-Identifier: GPL-3.0-or-later
// A picture of the table-report designer surface with a selection, a merged cell and a label on
// the header band: billframe_screenshot <dir> writes <dir>/billframe.png.
#include "platform/report/forms/TBillFrame.h"
#include "platform/report/forms/TLabelPanel.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTest>

using namespace pelor;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    bill::TCustomBill report;
    report.SetColCount(12);
    report.SetRowCountHead(3);
    report.SetRowCountBody(10);
    report.SetRowCountTail(5);
    report.HeadBlock->MergeRange({2, 1, 4, 1});
    report.GetCellAt(2, 1)->Text = QStringLiteral("合并的标题");
    report.GetCellAt(2, 1)->Alignment = 2;
    report.GetCellAt(1, 4)->Text = QStringLiteral("档号");
    report.GetCellAt(3, 2)->FuncKind = 3;
    report.GetCellAt(3, 2)->FuncColumn = 2;
    QWidget owner;
    owner.resize(640, 420);
    TBillFrame frame(&owner, report);
    owner.show();
    if (!QTest::qWaitForWindowExposed(&owner))
        return 1;
    frame.AddFooterLabel(true);
    // A press on the grid leaves the label and selects a cell again.
    QTest::mouseClick(frame.viewport(), Qt::LeftButton, Qt::NoModifier, frame.CellRect({1, 5, 1, 5}).center());
    QTest::keyClick(&frame, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&frame, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&frame, Qt::Key_Down, Qt::ShiftModifier);
    app.processEvents();
    const QString path = QDir(dir).filePath(QStringLiteral("billframe.png"));
    return owner.grab().save(path) ? 0 : 1;
}
