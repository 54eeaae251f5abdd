// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of an archive data grid with marked rows, indicator images and a sorted title, and of
// its personal-settings form, for a person to look at:
//   xvfb-run -a build/tests/controls/pelor_grid_screenshots <folder>
#include "controls/forms/GridModel.h"
#include "controls/forms/TROVGrid.h"
#include "controls/forms/Tfrm_PElorsetfiled.h"
#include "settings/screenshot_session.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

using namespace pelor;

namespace {

// Draws an archive grid and its personal-settings form with made-up records and saves three PNG
// pictures. fill() creates D_FILE1 and its rows in the session's database; main() then sets up the
// grid, loads it, sorts and marks it, and opens the form on that same grid. settle() comes before
// each picture so that the widgets have been painted. The program answers 1 if the database cannot
// be prepared, 2 if the grid does not load, and 0 at the end.
FieldDef field(const char* name, const char* chName, int type, int length, int fcAttr = 0)
{
    FieldDef f;
    f.fieldName = QString::fromUtf8(name);
    f.chName = QString::fromUtf8(chName);
    f.fieldType = type;
    f.length = type == 1 ? length : 0;
    f.fcAttr = fcAttr;
    return f;
}

bool fill(ScreenshotSession& s)
{
    SchemaBuilder& b = *s.builder;
    b.ClearFieldDefs();
    const FieldDef fields[] = {
        field("DID", "ID", 3, 0, 21),           field("PID", "父ID", 3, 0, 21),
        field("STATUS", "状态", 3, 0, 21),      field("ATTACHED", "原文标志", 3, 0, 21),
        field("CREATOR", "创建者", 1, 38, 21),  field("CREATETIME", "创建时间", 11, 0, 21),
        field("KEYWORD", "档号", 1, 24),        field("TITLE", "题名", 1, 128),
        field("ZRZ", "责任者", 1, 64),          field("YS", "页数", 3, 0),
        field("BZ", "备注", 1, 64)};
    for (const FieldDef& f : fields)
        if (!b.AddFieldDef(f))
            return false;
    if (!b.CreateCatalogedTable(QStringLiteral("D_FILE1"), QStringLiteral("D_FILE1"), 0, 0,
                                QStringLiteral("F_D_FILE1"), QStringLiteral("DID")))
        return false;
    Database& db = s.dm.DBServer;
    const char* titles[] = {"关于年度档案工作的通知", "档案库房温湿度检查记录", "会议纪要", "基建项目竣工验收报告",
                            "人事任免文件", "财务审计报告", "设备采购合同", "年度工作总结"};
    const char* people[] = {"办公室", "档案科", "综合科", "基建处"};
    // The values are worked out from i so that the rows differ but each run gives the same
    // picture. Row 5 gets ATTACHED 0 because 5 % 3 is 2, KEYWORD A-005, the title at index 5 with
    // "5" added, the person at index 1, and YS 15 % 17 + 1 = 16.
    for (int i = 1; i <= 30; ++i) {
        if (!db.exec(QStringLiteral("INSERT INTO D_FILE1(DID,PID,STATUS,ATTACHED,KEYWORD,TITLE,ZRZ,YS,BZ) "
                                    "VALUES(?,-1,0,?,?,?,?,?,'')"),
                     {i, i % 3 == 1 ? 1 : 0, QStringLiteral("A-%1").arg(i, 3, 10, QLatin1Char('0')),
                      QString::fromUtf8(titles[i % 8]) + QString::number(i), QString::fromUtf8(people[i % 4]),
                      i * 3 % 17 + 1}))
            return false;
    }
    // The user code matches the ROOT that main() gives to the grid and to the form.
    return db.exec(QStringLiteral("INSERT INTO S_USER(DID,PID,USERCODE) VALUES(1,1,'ROOT')"));
}

// Makes a small round-cornered badge with one character in it. A QPixmap needs a running
// QApplication, so this may be called only after main() has created one.
QPixmap mark(const QColor& colour, const QString& text)
{
    QPixmap p(14, 14);
    // A new QPixmap holds undefined pixels; the fill makes the corners outside the badge
    // transparent.
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setBrush(colour);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(1, 1, 12, 12, 3, 3);
    painter.setPen(Qt::white);
    QFont f = painter.font();
    f.setPixelSize(10);
    painter.setFont(f);
    painter.drawText(QRect(0, 0, 14, 14), Qt::AlignCenter, text);
    return p;
}

// qWait keeps the event loop running, so pending layout and paint events are handled; a plain
// sleep would block them.
void settle() { QTest::qWait(300); }

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Without an argument the pictures go to the current folder.
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    ScreenshotSession s;
    // fill() runs only if Open() succeeded, since it uses the session's builder and database.
    if (!s.Open({"S_USER", "S_TBLCODE", "S_XTPXZD", "S_DAWJKZDDY", "S_UPDATECRRP", "S_UPDATEEXP"}) || !fill(s))
        return 1;

    QWidget window;
    window.resize(900, 480);
    auto* layout = new QVBoxLayout(&window);
    auto* panel = new QWidget;
    panel->setFixedHeight(24);
    auto* caption = new QLabel(QStringLiteral("文件"), panel);
    caption->move(5, 3);
    layout->addWidget(panel);
    // The grid lives on the stack although the window is its parent. Being declared after the
    // window it is destroyed first and leaves the parent's child list, so the window does not
    // delete it a second time.
    TROVGrid grid(*s.session, &window);
    layout->addWidget(&grid);
    ArchiveGrid& g = grid.logic();
    g.SetCon(&s.dm.DBServer);
    g.Auser = QStringLiteral("ROOT");
    g.SetTbname(QStringLiteral("D_FILE1"));
    g.ShowSearchBox = true;
    // Decides from the current record. YS runs from 1 to 17 in the sample rows, so both outcomes
    // occur: row 5 with 16 pages is read-only, row 1 with 4 is not.
    g.OnIsReadOnly = [](ArchiveGrid& a) { return a.Adq().value(QStringLiteral("页数")).toInt() > 12; };
    grid.setLinkControl(panel);
    grid.setLabelExist(caption);
    // The list has six places; the last four are filled with null pixmaps, so just two images can
    // be seen.
    grid.setImages({mark(QColor(200, 60, 60), QStringLiteral("锁")), mark(QColor(40, 110, 200), QStringLiteral("原")),
                    QPixmap(), QPixmap(), QPixmap(), QPixmap()});
    window.show();
    if (!g.LoadData())
        return 2;
    // The column is looked up by its caption 题名, not by the field name TITLE, and only after the
    // data has been loaded.
    const int title = g.Adq().columnIndex(QStringLiteral("题名"));
    g.TitleClick(title);
    // Starts from no marks, so the picture shows just those set in the next two calls.
    g.Marks().clear();
    g.Marks().markRange(2, 6);
    g.Marks().mark(9);
    g.Adq().setRecNo(5);
    // Model rows count from 0, so row 4 is the fifth row and goes with the record number 5 set
    // above.
    grid.setCurrentIndex(grid.model().index(4, title));
    grid.setFocus();
    settle();
    window.grab().save(out.filePath(QStringLiteral("grid-marks-sorted.png")));

    // The form holds on to the grid while it is open; declared last, it is also destroyed before
    // the grid.
    Tfrm_PElorsetfiled form(*s.session, grid, QStringLiteral("ROOT"), QStringLiteral("D_FILE1"), 0, 0);
    form.show();
    settle();
    form.grab().save(out.filePath(QStringLiteral("personal-settings-fields.png")));
    // Turns to the second page, as tab indexes start at 0. The form needs another settle() before
    // it is pictured again.
    form.PageControl1()->setCurrentIndex(1);
    settle();
    form.grab().save(out.filePath(QStringLiteral("personal-settings-preview.png")));
    return 0;
}
