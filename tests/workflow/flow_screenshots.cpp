// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the filter builder "检索条件" holding three lines, of the node dialog "节点数据" and
// of 流程设计 docked in the main window with a list of three flows, for a person to look at:
//   xvfb-run -a build/tests/workflow/pelor_flow_screenshots <folder>
#include "core/Session.h"
#include "core/TDM_Conn.h"
#include "core/UserState.h"
#include "core/forms/TFrmMain.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "core/schema/SystemTables.h"
#include "core/schema/SchemaBuilder.h"
#include "platform/ScriptedPrompter.h"
#include "workflow/flows/DmMain.h"
#include "workflow/forms/TFrmFlowFilter.h"
#include "workflow/forms/TFlowForm.h"
#include "workflow/forms/TFrmNodeData.h"
#include "workflow/forms/WorkflowModules.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace pelor;

namespace {

// Makes the catalogue table S_ALL first and then D_FILE3 with its field catalogue F_D_FILE3, keyed
// by DID. The first step that fails ends it with false, and main then stops before any window is
// made.
bool makeFileTable(Session& session)
{
    SchemaBuilder b(session);
    if (!b.CreateCatalogTable(QStringLiteral("S_ALL")))
        return false;
    const QList<FieldDef> fields = {
        {"DID", "ID", 3, 0, 1, 1, 1, 21, 0},     {"TM", "题名", 1, 254, 0, 0, 0, 0, 0},
        {"ND", "年度", 3, 0, 0, 0, 0, 0, 0},      {"RQ", "日期", 11, 0, 0, 0, 0, 0, 0},
        {"FLH", "分类号", 1, 32, 0, 0, 0, 0, 0},
    };
    // Field definitions gather in the builder until the table is created, so the list is emptied
    // before this table's own are added.
    b.ClearFieldDefs();
    for (const FieldDef& f : fields)
        b.AddFieldDef(f);
    return b.CreateCatalogedTable(QStringLiteral("D_FILE3"), QStringLiteral("文书档案文件"), 1, 1,
                                  QStringLiteral("F_D_FILE3"), QStringLiteral("DID"));
}

// The fonds, types and users the workspace and the main window read.
bool makeWorkspaceTables(Session& session)
{
    SchemaBuilder b(session);
    // Each table must exist before the inserts below name it; one that cannot be defined ends the
    // set-up.
    for (const char* t : {"S_QZH", "S_GROUP", "S_USER", "S_ROLE", "S_USERROLE", "S_ROLERIGHT", "S_XTGN", "S_DALX",
                          "S_LOGIN", "S_TBLSETTIME"})
        if (!DefineTable(b, QLatin1String(t)))
            return false;
    Database& db = session.db();
    // The chain stops at the first statement that fails. S_QZH and S_DALX are emptied first, so
    // the pictures show just the two fonds and two types inserted here, and their DIDs 1 and 2
    // meet no earlier row.
    return db.exec(QStringLiteral("DELETE FROM S_QZH")) && db.exec(QStringLiteral("DELETE FROM S_DALX"))
           && db.exec(QStringLiteral("INSERT INTO S_QZH(DID,QZH,QZMC) VALUES(1,'001','一分公司'),(2,'002','二分公司')"))
           && db.exec(QStringLiteral("INSERT INTO S_DALX(DID,CODE,CHNAME,STATUS,HASPRJ,HASVOL,HASCATTABLE,GLMS) "
                                     "VALUES(1,1,'文书档案',0,0,1,0,0),(2,3,'科技档案',0,0,0,0,0)"))
           && db.exec(QStringLiteral("INSERT INTO S_USER(DID,PID,USERCODE,USERNAME) VALUES(20,1,'ROOT','超级用户')"));
}

// Looks the button up by its object name and clicks it as a user would. findChild gives null for
// an unknown name, so the name must be that of a QPushButton inside the widget.
void press(QWidget& w, const char* name) { w.findChild<QPushButton*>(QString::fromLatin1(name))->click(); }

}  // namespace

// Takes three pictures in turn from one temporary database: the filter builder, the node dialog
// and the main window. A set-up step that fails ends the run with 1; a picture that cannot be
// saved is only remembered, so that the later ones are still taken.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    QTemporaryDir dir;
    TDM_Conn dm;
    ScriptedPrompter prompter;
    FakeClock clock(QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
    ProgramEnd end;
    // The database lies in the temporary folder, which QTemporaryDir removes at the end, so each
    // run starts from nothing.
    if (!dm.Connect(QStringLiteral("Provider=SQLite;Data Source=shots.db"), dir.path()))
        return 1;
    Session session{dm, prompter, clock, end, dir.path()};
    if (!makeFileTable(session))
        return 1;
    FlowContext context(session);

    TFrmFlowFilter f(context);
    f.SetTableName(QStringLiteral("D_FILE3"));
    f.move(20, 20);
    f.show();
    // The field comes before the operator because the operators offered depend on the field.
    // findText gives -1 for a text that is not listed, which would leave the box with no choice.
    f.fieldList()->setCurrentIndex(f.fieldList()->findText(QStringLiteral("题名")));
    f.operatorList()->setCurrentIndex(f.operatorList()->findText(QStringLiteral("包含")));
    f.valueEdit()->setText(QStringLiteral("档案"));
    f.AddConditionClick();
    // The joining word is a line of its own between the two conditions, which makes the three
    // lines in the picture.
    press(f, "btnAnd");
    f.fieldList()->setCurrentIndex(f.fieldList()->findText(QStringLiteral("年度")));
    f.operatorList()->setCurrentIndex(f.operatorList()->findText(QStringLiteral("大于")));
    f.valueEdit()->setText(QStringLiteral("2010"));
    f.AddConditionClick();
    // This field is chosen but not added, so the picture also shows the entry controls as they
    // stand for the classification column.
    f.fieldList()->setCurrentIndex(f.fieldList()->findText(QStringLiteral("分类号")));
    // Lets the event loop run, so that layout and painting are done before the grab.
    QTest::qWait(50);
    const bool filterSaved = f.grab().save(out.filePath(QStringLiteral("flowfilter.png")));

    TFrmNodeData node(session);
    node.EdtCode()->setText(QStringLiteral("F01"));
    node.EdtName()->setText(QStringLiteral("借阅审批"));
    node.move(20, 20);
    node.show();
    QTest::qWait(50);
    const bool nodeSaved = node.grab().save(out.filePath(QStringLiteral("nodedata.png")));

    AppState state;
    state.CurrentUser.DID = QStringLiteral("20");
    state.CurrentUser.UserCode = QStringLiteral("ROOT");
    state.CurrentUser.UserName = QStringLiteral("超级用户");
    // The session keeps only a pointer. The state is declared before the main window and therefore
    // destroyed after it.
    session.state = &state;
    if (!makeWorkspaceTables(session))
        return 1;
    ModuleRegistry registry;
    // The module is called by its registered name further down, so registration has to come before
    // that call.
    RegisterWorkflowModules(registry);
    TFrmMain window(session, registry);
    window.resize(1100, 600);
    window.show();
    registry.Call(QStringLiteral("ShowFlowDesigner"), session, window, QStringLiteral("流程设计"));
    // The cast gives null when the current module is missing or is another form, and there is then
    // nothing to picture.
    auto* flows = qobject_cast<TFlowForm*>(window.CurrentModule());
    if (!flows)
        return 1;
    FlowWorkspace& w = flows->logic();
    const QList<int> volumes{0, 0, 0};
    for (const auto& [code, name] : {std::pair{"JY01", "借阅审批"}, {"JY02", "跨部门借阅"}, {"CX01", "查档审批"}}) {
        // A copy of the selected node's data, taken afresh for each flow, so that the tree's own
        // data stays as it is.
        TArchivesData data = *w.selectedNode()->data;
        InsertFlow(session.db(), data, NewGuidKey(), QString::fromUtf8(code), QString::fromUtf8(name));
    }
    // One flow gets a filter, both as SQL and in its readable form. The values are bound, so the
    // quotes inside them need no doubling.
    session.db().exec(QStringLiteral("UPDATE FLOWDEF SET FILTERSQL=?, FILTERCHNSQL=? WHERE CODE='JY02'"),
                      {QStringLiteral("(D_VOL1.MJ = '机密')"), QStringLiteral(" [密级] 等于 '机密'")});
    // The rows were written past the form, so the list is read again before an item is picked from
    // it.
    w.LoadFlowList();
    flows->lvFlow()->setCurrentItem(flows->lvFlow()->topLevelItem(1));
    QTest::qWait(100);
    const bool workspaceSaved = window.grab().save(out.filePath(QStringLiteral("workspace.png")));
    // The exit code is 0 only when all three pictures were written.
    return filterSaved && nodeSaved && workspaceSaved ? 0 : 1;
}
