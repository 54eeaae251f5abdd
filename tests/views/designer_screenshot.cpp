// SPDX-License-Identifier: GPL-3.0-or-later
// A picture of the screen with the view designer open on the default view of a table of 20
// fields: the palette, the property window and the design window, for a person to look at:
//   xvfb-run -a -s "-screen 0 1024x768x24" build/tests/views/pelor_designer_screenshot <folder>
#include "core/Session.h"
#include "core/TDM_Conn.h"
#include "platform/ScriptedPrompter.h"
#include "views/forms/TDesigner.h"
#include "views/forms/TfmViewDesigner.h"
#include "views/ViewDesign.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using namespace pelor;
using namespace pelor::views;

namespace {

bool fill(Database& db)
{
    QStringList s{
        QStringLiteral("CREATE TABLE S_VFM (DID int, SRCTBL varchar(64), VFM blob, VFMXML blob)"),
        QStringLiteral("CREATE TABLE F_D_FILE1 (DID int, FIELDNAME varchar(30), CHNAME varchar(60), "
                       "FIELDTYPE int, FCATTR int)"),
    };
    const char* const names[] = {"题名", "日期", "备注", "密级", "保管期限", "责任者", "文号", "页数",
                                 "件号", "年度", "机构", "主题词", "分类号", "归档日期", "载体",
                                 "份数", "密级依据", "开放状态", "档号", "附注"};
    QString columns;
    for (int i = 0; i < 20; ++i) {
        const int type = i == 1 || i == 13 ? 11 : i == 2 ? 16 : 1;
        const QString field = i == 12 ? QStringLiteral("FLH") : QStringLiteral("F%1").arg(i);
        s << QStringLiteral("INSERT INTO F_D_FILE1 VALUES (%1,'%2','%3',%4,0)")
                 .arg(i + 1).arg(field, QString::fromUtf8(names[i])).arg(type);
        columns += QStringLiteral(", ") + field + QStringLiteral(" varchar(50)");
    }
    s << QStringLiteral("CREATE TABLE D_FILE1 (DID int") + columns + QStringLiteral(")");
    for (const QString& q : s)
        if (!db.exec(q))
            return false;
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    QTemporaryDir dir;
    TDM_Conn dm;
    ScriptedPrompter prompter;
    FakeClock clock;
    ProgramEnd end;
    if (!dm.Connect(QStringLiteral("Provider=SQLite;Data Source=designer.db"), dir.path()) || !fill(dm.DBServer))
        return 1;
    ViewContext ctx(Session{dm, prompter, clock, end, dir.path()});
    ctx.CurLib.Code = QStringLiteral("1");
    ctx.CurLib.LibType = ltLibFile;
    auto* designer = new TDesigner(ctx);
    designer->Open();
    if (!designer->ActiveWindow() || designer->ActiveWindow()->Design().Components().size() != 40)
        return 2;
    // The first control chosen, so that its handles and its rows show.
    ViewDesign& design = designer->ActiveWindow()->Design();
    design.SetSelection({design.Components()[20].get()});
    designer->ActiveWindow()->Refresh();
    QTest::qWait(500);
    const bool saved = QApplication::primaryScreen()->grabWindow(0).save(out.filePath(QStringLiteral("designer.png")));
    designer->ActiveWindow()->Design().Doc().ViewModified = false;
    delete designer;
    return saved ? 0 : 3;
}
