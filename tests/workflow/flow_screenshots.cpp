// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the filter builder "检索条件" holding three lines and of the node dialog
// "节点数据", for a person to look at:
//   xvfb-run -a build/tests/workflow/pelor_flow_screenshots <folder>
#include "core/Session.h"
#include "core/TDM_Conn.h"
#include "core/schema/SchemaBuilder.h"
#include "platform/ScriptedPrompter.h"
#include "workflow/flows/DmMain.h"
#include "workflow/forms/TFrmFlowFilter.h"
#include "workflow/forms/TFrmNodeData.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace pelor;

namespace {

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
    b.ClearFieldDefs();
    for (const FieldDef& f : fields)
        b.AddFieldDef(f);
    return b.CreateCatalogedTable(QStringLiteral("D_FILE3"), QStringLiteral("文书档案文件"), 1, 1,
                                  QStringLiteral("F_D_FILE3"), QStringLiteral("DID"));
}

void press(QWidget& w, const char* name) { w.findChild<QPushButton*>(QString::fromLatin1(name))->click(); }

}  // namespace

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
    if (!makeFileTable(session))
        return 1;
    FlowContext context(session);

    TFrmFlowFilter f(context);
    f.SetTableName(QStringLiteral("D_FILE3"));
    f.move(20, 20);
    f.show();
    f.fieldList()->setCurrentIndex(f.fieldList()->findText(QStringLiteral("题名")));
    f.operatorList()->setCurrentIndex(f.operatorList()->findText(QStringLiteral("包含")));
    f.valueEdit()->setText(QStringLiteral("档案"));
    f.AddConditionClick();
    press(f, "btnAnd");
    f.fieldList()->setCurrentIndex(f.fieldList()->findText(QStringLiteral("年度")));
    f.operatorList()->setCurrentIndex(f.operatorList()->findText(QStringLiteral("大于")));
    f.valueEdit()->setText(QStringLiteral("2010"));
    f.AddConditionClick();
    f.fieldList()->setCurrentIndex(f.fieldList()->findText(QStringLiteral("分类号")));
    QTest::qWait(50);
    const bool filterSaved = f.grab().save(out.filePath(QStringLiteral("flowfilter.png")));

    TFrmNodeData node(session);
    node.EdtCode()->setText(QStringLiteral("F01"));
    node.EdtName()->setText(QStringLiteral("借阅审批"));
    node.move(20, 20);
    node.show();
    QTest::qWait(50);
    const bool nodeSaved = node.grab().save(out.filePath(QStringLiteral("nodedata.png")));
    return filterSaved && nodeSaved ? 0 : 1;
}
