// SPDX-License-Identifier: GPL-3.0-or-later
// A picture of a running entry form: the default view of a table of 20 fields with one row
// read into it, for a person to look at:
//   xvfb-run -a -s "-screen 0 1024x768x24" build/tests/views/pelor_form_screenshot <folder>
#include "controls/grid/GridFormDataSet.h"
#include "core/Session.h"
#include "core/TDM_Conn.h"
#include "platform/ScriptedPrompter.h"
#include "views/TVFMLoader.h"
#include "views/forms/TVFMForm.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

using namespace pelor;
using namespace pelor::views;

namespace {

// Creates a small SQLite database, loads the view of its table, shows the form with one row and
// saves a picture of the screen. The index into this list ties everything together: name i belongs
// to column Fi, and typeOf(i) gives its field type. In main the view is loaded first, because its
// aliases decide which columns the dataset selects; then come the panel, the controls and the
// record. The exit code names the stage that failed: 1 database, 2 view, 3 dataset, 4 picture or a
// message shown.
const char* const kNames[] = {"题名", "日期", "备注", "秘密等级", "期限", "责任者", "文号", "页数",
                              "件号", "年度", "机构", "主题词", "归档人", "归档日期", "载体",
                              "份数", "密级依据", "开放状态", "档号", "附注"};

int typeOf(int i)
{
    // Indexes 1 and 13 are 日期 and 归档日期, index 2 is 备注; the other names get type 1.
    return i == 1 || i == 13 ? 11 : i == 2 ? 16 : 1;
}

bool fill(Database& db)
{
    QStringList s{
        QStringLiteral("CREATE TABLE S_VFM (DID int, SRCTBL varchar(64), VFM blob, VFMXML blob)"),
        QStringLiteral("CREATE TABLE F_D_FILE1 (DID int, FIELDNAME varchar(30), CHNAME varchar(60), "
                       "FIELDTYPE int, LENGTH int, FCATTR int)"),
    };
    QString columns;
    // The count must equal the length of kNames.
    for (int i = 0; i < 20; ++i) {
        // DID runs one ahead of the index: i = 13 gives DID 14, column F13, 归档日期 and type 11.
        s << QStringLiteral("INSERT INTO F_D_FILE1 VALUES (%1,'F%2','%3',%4,50,0)")
                 .arg(i + 1).arg(i).arg(QString::fromUtf8(kNames[i])).arg(typeOf(i));
        columns += QStringLiteral(", F%1 ").arg(i) + (typeOf(i) == 11 ? QStringLiteral("datetime") : QStringLiteral("varchar(50)"));
    }
    s << QStringLiteral("CREATE TABLE D_FILE1 (DID int") + columns + QStringLiteral(")");
    // Columns not listed, such as F2 (备注), stay NULL, so the picture also shows empty fields.
    s << QStringLiteral("INSERT INTO D_FILE1 (DID,F0,F1,F3,F4,F5,F6,F18) VALUES (1,'关于档案整理工作的通知',"
                        "'2024-03-15 00:00:00','秘密','永久','办公室','办发〔2024〕12号','A001-2024-0012')");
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
    // Declared before dm, so the connection is destroyed before the folder with its database file
    // is removed.
    QTemporaryDir dir;
    TDM_Conn dm;
    ScriptedPrompter prompter;
    FakeClock clock;
    ProgramEnd end;
    if (!dm.Connect(QStringLiteral("Provider=SQLite;Data Source=form.db"), dir.path()) || !fill(dm.DBServer))
        return 1;
    ViewContext ctx(Session{dm, prompter, clock, end, dir.path()});
    ctx.CurLib.Code = QStringLiteral("1");
    ctx.CurLib.LibType = ltLibFile;
    TVFMLoader loader(ctx);
    loader.LibCode = QStringLiteral("1");
    loader.LibType = ltLibFile;
    loader.qryType = 1;
    if (!loader.LoadView())
        return 2;
    GridDataSet grid(dm.DBServer);
    KeyedSelect s;
    s.list = QStringLiteral("DID AS \"DID\"");
    QList<DataSetColumn> cols{{QStringLiteral("DID"), QStringLiteral("DID"), 3}};
    for (const TAliasRecord& a : loader.Aliases()) {
        // An alias 题名 for F0 adds ,F0 AS "题名" to the list, which already starts with DID.
        s.list += QStringLiteral(",") + a.Expr + QStringLiteral(" AS \"") + a.Alias + QLatin1Char('"');
        cols.append({a.Alias, a.Expr, 1});
    }
    s.table = QStringLiteral("D_FILE1");
    s.where = QStringLiteral(" WHERE 1=1 ");
    s.orderBy = QStringLiteral("DID");
    if (!grid.open(s, cols))
        return 3;
    GridFormDataSet row(grid, QStringLiteral("D_FILE1"));
    QScrollArea box;
    box.setWindowTitle(QStringLiteral("档案录入"));
    auto* panel = new TVFMForm;
    panel->resize(loader.View().Bounds.width(), loader.View().Bounds.height());
    // The scroll area takes ownership of the panel. It is declared after loader, so both widgets
    // are gone before the loader is.
    box.setWidget(panel);
    panel->attach(loader);
    loader.Query = &row;
    loader.CreateControls();
    loader.ReadRecord();
    box.resize(1000, 740);
    box.move(0, 0);
    box.show();
    // Runs the event loop for half a second so that the window is painted before the grab.
    QTest::qWait(500);
    // Window 0 is the whole screen, which is why the box was moved to the corner and kept below
    // 1024x768.
    const bool saved = QApplication::primaryScreen()->grabWindow(0).save(out.filePath(QStringLiteral("form.png")));
    for (const QString& t : prompter.texts())
        qWarning("%s", qPrintable(t));
    // A message shown on the way counts as a failure even when the picture was written.
    return saved && prompter.shown().isEmpty() ? 0 : 4;
}
