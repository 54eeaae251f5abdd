// SPDX-License-Identifier: GPL-3.0-or-later
// A picture of the search window "查询" on its direct page with the operator drop-down open, for
// a person to look at:
//   xvfb-run -a build/tests/controls/pelor_search_screenshot <folder>
#include "controls/forms/Tfrm_search.h"
#include "screenshot_session.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace pelor;

// Builds a small catalogued table, opens the search window over it, fills two grid rows and writes
// search.png into the folder given as first argument, or into the current one. The exit code is 1
// when the database or table cannot be set up, 2 when the operator list is not open after the
// picture, and 0 otherwise.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    ScreenshotSession shot;
    if (!shot.Open({"S_TBLCODE", "S_LOG", "SEARCHHISTORY"}))
        return 1;
    SchemaBuilder& b = *shot.builder;
    b.ClearFieldDefs();
    for (const FieldDef& f : QList<FieldDef>{
             {"DID", "ID", 3, 0, 1, 1, 1, 21, 0},        {"TITLE", "题名", 1, 254, 0, 0, 0, 0, 0},
             {"ZRZ", "责任者", 1, 64, 0, 0, 0, 0, 0},    {"ND", "年度", 1, 8, 0, 0, 0, 0, 0},
             {"YS", "页数", 3, 0, 0, 0, 0, 0, 0},         {"GDRQ", "归档日期", 11, 0, 0, 0, 0, 0, 0},
             {"FLH", "分类号", 1, 32, 0, 0, 0, 0, 0}})
        b.AddFieldDef(f);
    if (!b.CreateCatalogedTable(QStringLiteral("D_FILE3"), QStringLiteral("文书档案文件"), 1, 1,
                                QStringLiteral("F_D_FILE3"), QStringLiteral("DID")))
        return 1;

    Tfrm_search f(*shot.session);
    f.SetContext(QStringLiteral("D_FILE3"), nullptr);
    f.move(20, 20);
    f.show();
    f.pages()->setCurrentIndex(0);
    f.grid()->item(1, 2)->setText(QStringLiteral("档案 管理"));
    f.grid()->item(3, 1)->setText(QStringLiteral("范围"));
    f.grid()->item(3, 2)->setText(QStringLiteral("2019~2024"));
    // qWait runs the event loop, so the window is painted before the cell change; the second wait
    // gives the drop-down time to appear.
    QTest::qWait(200);
    f.grid()->setCurrentCell(2, 1);
    QTest::qWait(400);
    // The drop-down is a window of its own and may reach past the form, so the area joins both
    // frames and adds 10 pixels on each side.
    const QRect area = f.frameGeometry().united(f.operatorBox()->view()->window()->frameGeometry()).adjusted(-10, -10, 10, 10);
    QApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .save(out.filePath(QStringLiteral("search.png")));
    return f.operatorBox()->view()->isVisible() ? 0 : 2;
}
