// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the scheme wizard 统计方案 (each page) and of 工作量统计 with a count and with
// 数量汇总, for a person to look at (not a test):
//   xvfb-run -a build/tests/reports/pelor_statistics_screenshots <folder>
#include "core/Session.h"
#include "core/TDM_Conn.h"
#include "core/UserState.h"
#include "core/schema/SchemaBuilder.h"
#include "core/schema/SystemTables.h"
#include "platform/ScriptedPrompter.h"
#include "reports/forms/Tfrm_TjProject.h"
#include "reports/forms/Tfrm_workload.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace pelor;

namespace {

// Builds the tables and the few rows the pictures show. It stops at the first failure and returns
// false, and main then ends with 1 before any window is made.
bool makeTables(Session& session)
{
    SchemaBuilder b(session);
    if (!b.CreateCatalogTable(QStringLiteral("S_ALL")))
        return false;
    for (const char* t : {"S_DALX", "S_TJPROJECT", "S_ZTKML", "W_WJKGL", "S_LOG", "S_GROUP", "S_QZH", "S_USER"})
        if (!DefineTable(b, QLatin1String(t)))
            return false;
    b.ClearFieldDefs();
    for (const FieldDef& f : QList<FieldDef>{{"DID", "ID", 3, 0, 1, 1, 1, 21, 0}, {"STATUS", "状态", 3, 0, 1, 0, 1, 21, 0},
                                             {"CREATOR", "创建者", 1, 38, 0, 0, 1, 21, 0},
                                             {"CREATETIME", "创建时间", 11, 0, 0, 0, 1, 21, 0},
                                             {"ND", "年度", 1, 4, 0, 0, 0, 0, 0}, {"MJ", "密级", 1, 8, 0, 0, 0, 0, 0},
                                             {"YS", "页数", 3, 0, 0, 0, 0, 0, 0}})
        b.AddFieldDef(f);
    if (!b.CreateCatalogedTable("D_FILE3", "D_FILE3", 1, 1, "F_D_FILE3", "DID"))
        return false;
    Database& db = session.db();
    // Ten days before the time of the clock in main and in the same month, so the rows fall in a
    // period that contains the clock's current month.
    const QDateTime t(QDate(2027, 3, 5), QTime(9, 0));
    // Emptying S_QZH first leaves A01 as the only fonds and DID 1 free for it. The && chain runs
    // the statements in order and stops at the first that fails. The user u1 gets two 增加 entries,
    // one 挂接 entry and one file, while u2 gets none, so the counts have a user with work and one
    // without.
    return db.exec("DELETE FROM S_QZH")
           && db.exec("INSERT INTO S_DALX(HASPRJ,HASVOL,HASCATTABLE,GLMS,DID,CODE,CHNAME,STATUS) VALUES(0,0,0,0,1,3,'文书',0)")
           && db.exec("INSERT INTO S_DALX(HASPRJ,HASVOL,HASCATTABLE,GLMS,DID,CODE,CHNAME,STATUS) VALUES(1,1,0,0,2,5,'科技',0)")
           && db.exec("INSERT INTO S_ZTKML(DID,ZTKMC) VALUES(4,'名人')")
           && db.exec("INSERT INTO S_QZH(DID,QZH,QZMC,ISDEF) VALUES(1,'A01','总馆',0)")
           && db.exec("INSERT INTO S_GROUP(DID,PID,GID,GNAME,QZH) VALUES(10,0,1,'办公室','A01')")
           && db.exec("INSERT INTO S_USER(DID,PID,USERCODE,USERNAME) VALUES(1,10,'u1','张三'),(2,10,'u2','李四')")
           && db.exec("INSERT INTO S_LOG(DID,USERCODE,OPERATION,OPERTIME) VALUES(1,'u1','增加',?),(2,'u1','增加',?),(3,'u1','挂接',?)",
                      {t, t, t})
           && db.exec("INSERT INTO D_FILE3(DID,STATUS,CREATOR,CREATETIME) VALUES(1,0,'u1',?)", {t})
           && db.exec("INSERT INTO S_TJPROJECT(NAME,TABLENAME,ITEMS) VALUES('年度密级统计','文书#d_file3',"
                      "'(年度#ND$升序%3)(密级#MJ$降序%3)[计数#DID$计数%2]')");
}

// Pending events are handled first so that layout and updates caused by the last click are in the
// picture. The widget is rendered directly, not copied from the screen. The file format follows
// the suffix of the name, and the result is false when the file cannot be written, for example
// because the folder does not exist.
bool shot(QWidget& w, const QDir& out, const char* name)
{
    QApplication::processEvents();
    return w.grab().save(out.filePath(QLatin1String(name)));
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    // Declared before dm, so at the end the connection is destroyed first and the folder with its
    // database file is removed after it.
    QTemporaryDir dir;
    TDM_Conn dm;
    ScriptedPrompter prompter;
    // A fixed time keeps whatever the windows derive from the current date the same on each run.
    FakeClock clock(QDateTime(QDate(2027, 3, 15), QTime(9, 0)));
    ProgramEnd end;
    AppState state;
    state.CurrentUser.QZH = QStringLiteral("A01");
    if (!dm.Connect(QStringLiteral("Provider=SQLite;Data Source=shots.db"), dir.path()))
        return 1;
    Session session{dm, prompter, clock, end, dir.path(), &state};
    if (!makeTables(session))
        return 1;

    Tfrm_TjProject wizard(session);
    wizard.show();
    // Item 0 is the scheme stored by makeTables, the only one there is.
    wizard.LstVw_Project()->setCurrentItem(wizard.LstVw_Project()->topLevelItem(0));
    bool ok = shot(wizard, out, "tjproject-0.png");
    wizard.button("Btn_Add")->click();
    // The caption starts with the name of the type with CODE 5 in makeTables, so changing that
    // name means changing this text: first() needs at least one match.
    wizard.trVw_Table()->setCurrentItem(wizard.trVw_Table()->findItems("科技(案卷级)", Qt::MatchExactly | Qt::MatchRecursive).first());
    // shot stands before && ok so that this picture is taken even if an earlier one failed; the
    // other way round, one failure would suppress all later pictures.
    ok = shot(wizard, out, "tjproject-1.png") && ok;
    // Leaves the new scheme unsaved, after which the stored one is selected again so that Btn_Edit
    // has a scheme to open.
    wizard.button("Btn_Cancel")->click();
    wizard.LstVw_Project()->setCurrentItem(wizard.LstVw_Project()->topLevelItem(0));
    wizard.button("Btn_Edit")->click();
    ok = shot(wizard, out, "tjproject-2.png") && ok;
    wizard.hide();

    Tfrm_workload w(session, nullptr);
    w.resize(900, 480);
    w.show();
    // Selecting an item in code does not emit itemClicked, so the signal is emitted by hand to
    // make the window react as to a mouse click on the department.
    emit w.qDirTrVw()->itemClicked(w.qDirTrVw()->findItems("办公室", Qt::MatchExactly | Qt::MatchRecursive).first(), 0);
    ok = shot(w, out, "workload-count.png") && ok;
    // The action is found by its object name and must exist under it. Triggering it acts on the
    // window as the click above left it, so the two steps cannot be swapped.
    w.findChild<QAction*>("ActSlhz")->trigger();
    ok = shot(w, out, "workload-quantities.png") && ok;
    return ok ? 0 : 1;
}
