// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the flow editor's dialogs for a person to look at: "活动" on its pages 一般 and
// 权限用户, "选择赋权人", "连接", "选择组合" and "设置点":
//   xvfb-run -a build/tests/workflow/pelor_flowdialog_screenshots <folder>
#include "core/Session.h"
#include "core/TDM_Conn.h"
#include "core/schema/Ensure.h"
#include "core/schema/SchemaBuilder.h"
#include "core/schema/SystemTables.h"
#include "platform/ScriptedPrompter.h"
#include "workflow/flows/DmMain.h"
#include "workflow/forms/TFlowSelUser.h"
#include "workflow/forms/TfWfActiUI.h"
#include "workflow/forms/TfWfConnUI.h"
#include "workflow/forms/TfWfUnionUI.h"
#include "workflow/forms/TfWfXyUI.h"

#include <QApplication>
#include <QDir>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace pelor;
using namespace pelor::flowchart;

namespace {

// Defines the fonds, group and user tables and fills them with a small organisation: group 11
// below group 10 in fonds 001, and group 12 in fonds 002. Stops with false at the first step that
// fails.
bool makeOrganisation(Session& session)
{
    SchemaBuilder b(session);
    if (!b.CreateCatalogTable(QStringLiteral("S_ALL")))
        return false;
    for (const char* t : {"S_QZH", "S_GROUP", "S_USER"})
        if (!DefineTable(b, QLatin1String(t)))
            return false;
    // The user rows below name ISEMPOWER, so the column has to be there before they are inserted.
    if (!EnsureColumn(session, "S_USER", "ISEMPOWER", "是否赋权人", 3, 0, true))
        return false;
    Database& db = session.db();
    // Users hang on groups by PID. Two of them are called 张三, zs1 in group 10 and zs2 in group 12,
    // so only the code tells them apart. 李芳 alone has ISEMPOWER 0.
    return db.exec(QStringLiteral("DELETE FROM S_QZH"))
           && db.exec(QStringLiteral("INSERT INTO S_QZH(DID,QZH,QZMC) VALUES(0,'0','全部单位'),(1,'001','一分公司'),"
                                     "(2,'002','二分公司')"))
           && db.exec(QStringLiteral("INSERT INTO S_GROUP(DID,PID,QZH,GID,GNAME) VALUES(10,0,'001',1,'办公室'),"
                                     "(11,10,'001',1,'档案室'),(12,0,'002',1,'综合科')"))
           && db.exec(QStringLiteral("INSERT INTO S_USER(DID,PID,USERCODE,USERNAME,ISEMPOWER) VALUES"
                                     "(31,11,'wl','王雷',1),(32,10,'lf','李芳',0),(33,12,'zw','赵伟',1),"
                                     "(34,10,'zs1','张三',1),(35,12,'zs2','张三',1)"));
}

// Shows the widget, gives the event loop 80 ms to lay out and paint it, and saves what it looks
// like. It is hidden again afterwards, so the dialogs do not pile up and one can be changed and
// shown a second time.
bool shot(QWidget& w, const QDir& out, const char* name)
{
    w.move(20, 20);
    w.show();
    QTest::qWait(80);
    const bool saved = w.grab().save(out.filePath(QString::fromLatin1(name)));
    w.hide();
    return saved;
}

}  // namespace

// Builds the organisation and a small drawing of two joined activities, then fills each dialog
// from them and takes its picture. The drawing must outlive the dialogs filled from it, which its
// earlier declaration ensures.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    QTemporaryDir dir;
    TDM_Conn dm;
    ScriptedPrompter prompter;
    FakeClock clock(QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
    ProgramEnd end;
    if (!dm.Connect(QStringLiteral("Provider=SQLite;Data Source=shots.db"), dir.path()))
        return 1;
    Session session{dm, prompter, clock, end, dir.path()};
    if (!makeOrganisation(session))
        return 1;
    FlowContext context(session);
    // Set before any dialog is built on the context, so that they all find the flow's fonds there.
    context.CurrentFlowQzh = QStringLiteral("001");

    TWfView view;
    // CreateObject returns the chart's general object type; the cast holds because this view makes
    // its objects as TWfActiG.
    auto* a = static_cast<TWfActiG*>(view.CreateObject(40, 40, 100, 50, fcsRoundRect));
    a->SetText(QStringLiteral("部门审批"));
    a->SetFillColor(0xC0FFFF);
    // Name first, then user code, matching rows of S_USER: zs1 picks the 张三 of fonds 001.
    a->SetApprovers({{QStringLiteral("王雷"), QStringLiteral("wl")}, {QStringLiteral("张三"), QStringLiteral("zs1")}});
    a->SetDataDeptApprover(true);
    auto* b = static_cast<TWfActiG*>(view.CreateObject(240, 40, 100, 50, fcsRectangle));
    b->SetText(QStringLiteral("领导审批"));
    TdxFcConnection* conn = view.CreateConnection(a, b, 4, 12);
    conn->SetText(QStringLiteral("同意"));
    conn->DestArrow().SetKind(fcaArrow);
    conn->DestArrow().SetWidth(10);
    conn->DestArrow().SetHeight(10);
    a->LinkObject(b);

    // The results are gathered with &=, which does not short-circuit: a picture that fails leaves
    // the others to be taken and still makes the exit code 1.
    bool ok = true;
    TfWfActiUI acti(context);
    acti.Fill(view, *a, TWfActiG::Activity);
    ok &= shot(acti, out, "activity-general.png");
    // Pages count from 0, so this is the fifth. The dialog is the one already filled; only its
    // page changes between the two pictures.
    acti.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(4);
    ok &= shot(acti, out, "activity-approvers.png");

    TFlowSelUser picker(context, kAllUsers);
    // Calls the click handler directly, without a mouse event, so the picture shows the dialog
    // after a choice in its tree.
    picker.NodeClick(picker.Item(5));
    ok &= shot(picker, out, "approver-picker.png");

    TfWfConnUI connUi(session);
    connUi.Fill(*conn);
    ok &= shot(connUi, out, "connection.png");

    TfWfUnionUI unions;
    unions.Fill(UnionEntries(view, nullptr));
    ok &= shot(unions, out, "unions.png");

    TfWfXyUI xy;
    xy.udX->setValue(120);
    // A spin box cuts a value to its range, so the minus sign shows only while the range reaches
    // below zero.
    xy.udY->setValue(-40);
    ok &= shot(xy, out, "point.png");
    return ok ? 0 : 1;
}
