// SPDX-License-Identifier: GPL-3.0-or-later
// Writes pictures of the administration dialogs (under a screen, e.g. xvfb-run):
//   admin_screenshot personal|personal-other|times|times-special|special|logs|recycle|exportsure out.png
#include "admin/forms/TFrm_ExoprtSure.h"
#include "admin/forms/TFrm_ManageLog.h"
#include "admin/forms/TFrm_ManageRecyle.h"
#include "admin/forms/TfrmSetTime.h"
#include "admin/forms/TfrmSetTimeSpecial.h"
#include "admin/forms/TfrmUserCommonFunctionSet.h"
#include "admin/timewin/LoginTimeRows.h"
#include "core/UserState.h"
#include "settings/screenshot_session.h"

#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>

using namespace pelor;

// Takes a picture of one administration dialog per run: it opens a session over the listed tables,
// puts user 21 into it, and lets the first argument choose a branch. Each branch seeds what its
// window shows, builds the window and returns the result of SaveWhenPainted as the exit code. The
// branches return on their own, so an argument that none of them takes, times and times-special
// included, ends at the login-time dialog. Missing arguments give 2, a session that does not open
// gives 1.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    ScreenshotSession shot;
    if (!shot.Open({"S_QZH", "S_GROUP", "S_USER", "S_TBLSETTIME", "S_LOGIN", "S_LOG", "S_NETUTILLOG", "S_BORROW",
                    "S_DALX", "W_WJKGL", "S_TBLCODE", "S_XTPXZD", "S_DAWJKZDDY", "S_UPDATECRRP", "S_UPDATEEXP",
                    "S_HSZ"}))
        return 1;
    Session& s = *shot.session;
    // The session keeps only a pointer to this state, so it has to live in main's scope, longer
    // than each dialog built below.
    AppState state;
    state.CurrentUser.DID = QStringLiteral("21");
    state.CurrentUser.UserCode = QStringLiteral("ROOT");
    s.state = &state;
    s.db().exec(QStringLiteral("INSERT INTO S_USER(DID,PID,USERCODE,USERNAME,PASSWD) VALUES(21,1,'u1','张三','x')"));
    const QString which = QString::fromLocal8Bit(argv[1]);
    // The prefix test takes both personal and personal-other; the ending then decides whether the
    // second tab is brought to the front.
    if (which.startsWith(QLatin1String("personal"))) {
        FixedInputMethods methods({QStringLiteral("拼音"), QStringLiteral("双拼")});
        TfrmUserCommonFunctionSet w(s, &methods);
        if (which.endsWith(QLatin1String("other")))
            w.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
        w.resize(480, 300);
        return SaveWhenPainted(app, w, argv[2]);
    }
    if (which == QLatin1String("exportsure")) {
        TFrm_ExoprtSure w;
        w.Label1->setText(QStringLiteral("导出数据系统操作日志信息库-文件"));
        return SaveWhenPainted(app, w, argv[2]);
    }
    if (which == QLatin1String("logs")) {
        Database& db = s.db();
        // The stored types give way to a single one, so the picture does not depend on what the
        // table held before.
        db.exec(QStringLiteral("DELETE FROM S_DALX"));
        db.exec(QStringLiteral("INSERT INTO S_DALX(DID,CODE,CHNAME,STATUS,HASPRJ,HASVOL,HASCATTABLE,GLMS) "
                               "VALUES(1,3,'文书档案',0,0,1,0,0)"));
        // The counter supplies the DID, the number in the title and the minute, so the rows run
        // from 09:01 to 09:12.
        for (int i = 1; i <= 12; ++i)
            db.exec(QStringLiteral("INSERT INTO S_LOG(DID,LIBCODE,SRCTENNAME,SRCTCHNAME,DETAIL,TITLE,USERCODE,USERNAME,"
                                   "OPERTIME,OPERATION) VALUES(?,3,'D_FILE3','文书档案文件库',?,?,'u1','张三',?,'修改')"),
                    {i, QStringLiteral("修改题名"), QStringLiteral("关于档案工作的通知第%1号").arg(i),
                     QDateTime(QDate(2026, 3, 1), QTime(9, i))});
        TFrm_ManageLog w(s, nullptr);
        QTreeWidget* tree = w.tree();
        QTreeWidgetItem* system = tree->topLevelItem(tree->topLevelItemCount() - 1);
        tree->expandAll();
        // This path needs the last top-level item to have these levels; child() gives null for an
        // index that does not exist, so a change to the tree's layout must be followed here.
        QTreeWidgetItem* files = system->child(0)->child(0)->child(1);
        tree->setCurrentItem(files);
        // setCurrentItem sends no click, so the click handler is called by hand.
        w.TreeView1Click(files);
        w.resize(1000, 480);
        return SaveWhenPainted(app, w, argv[2]);
    }
    if (which == QLatin1String("recycle")) {
        Database& db = s.db();
        db.exec(QStringLiteral("DELETE FROM S_DALX"));
        db.exec(QStringLiteral("INSERT INTO S_DALX(DID,CODE,CHNAME,STATUS,HASPRJ,HASVOL,HASCATTABLE,GLMS) "
                               "VALUES(1,3,'文书档案',0,0,1,0,0)"));
        // Every third row is an emptying of electronic files: i = 3 and 6 give 清空电子文件, the other
        // six 删除. SRCID runs from 101 to 108.
        for (int i = 1; i <= 8; ++i)
            db.exec(QStringLiteral("INSERT INTO S_HSZ(DID,LB,LIBCODE,LIBNAME,KEYWORD,TITLE,SRCID,SRCTCHNAME,SRCTENNAME,"
                                   "DELTOR,DELTIME) VALUES(?,?,3,'文书档案',?,?,?,'文书档案文件库','D_FILE3','u1',?)"),
                    {i, i % 3 ? QStringLiteral("删除") : QStringLiteral("清空电子文件"), QStringLiteral("WS-2026-%1").arg(i),
                     QStringLiteral("关于档案工作的通知第%1号").arg(i), 100 + i, QDateTime(QDate(2026, 3, 1), QTime(9, i))});
        TFrm_ManageRecyle w(s, nullptr);
        QTreeWidget* tree = w.tree();
        tree->expandAll();
        QTreeWidgetItem* files = tree->topLevelItem(0)->child(0)->child(0)->child(1);
        tree->setCurrentItem(files);
        w.resize(1000, 480);
        return SaveWhenPainted(app, w, argv[2]);
    }
    if (which == QLatin1String("special")) {
        TfrmSetTimeSpecial w(s);
        w.DateTimeCSBegin = QDateTime(QDate(2024, 1, 1), QTime(8, 0));
        w.DateTimeCSEnd = QDateTime(QDate(2024, 1, 31), QTime(18, 0));
        w.RemindTime = 10;
        return SaveWhenPainted(app, w, argv[2]);
    }
    LoginTimeSettings rows(s);
    rows.cs.on = true;
    rows.cs.begin = QDateTime(QDate(2026, 1, 1), QTime(8, 0));
    rows.cs.end = QDateTime(QDate(2026, 1, 1), QTime(18, 0));
    rows.cs.remind = QStringLiteral("10");
    rows.AddUsers({{21, QStringLiteral("张三"), QStringLiteral("第一全宗-总部-档案科")}});
    // The 0 is the index of the row that AddUsers has just appended, so the user must be added
    // first.
    rows.SetTimes({0}, {QDateTime(QDate(2024, 1, 1), QTime(8, 0)), QDateTime(QDate(2024, 1, 31), QTime(18, 0)), 10,
                        QStringLiteral("一月")});
    // Both applies must come before the dialog is built, because it reads the stored times when it
    // is constructed.
    rows.ApplyGeneral();
    rows.ApplySpecial();
    TfrmSetTime w(s);
    if (which == QLatin1String("times-special"))
        w.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
    w.resize(640, 360);
    return SaveWhenPainted(app, w, argv[2]);
}
