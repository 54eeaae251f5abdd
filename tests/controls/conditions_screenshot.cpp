// SPDX-License-Identifier: GPL-3.0-or-later
// A picture of the combined condition builder "检索" holding three conditions, for a person to
// look at:
//   xvfb-run -a build/tests/controls/pelor_conditions_screenshot <folder>
#include "controls/forms/TFrm_CombQuery.h"
#include "core/Session.h"
#include "core/TDM_Conn.h"
#include "core/schema/SchemaBuilder.h"
#include "platform/ScriptedPrompter.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace pelor;

namespace {

// Makes a small file table, works the combined query form through its own widgets and saves a
// picture of the result. makeFileTable has to succeed before the form gets D_FILE3 as its context.
// After that enter() adds one condition and press() clicks a connector or bracket button between
// two of them. The exit code is 1 when the database cannot be prepared, 2 when the builder's
// Query() refuses the finished expression, and 0 otherwise.
bool makeFileTable(Session& session)
{
    SchemaBuilder b(session);
    if (!b.CreateCatalogTable(QStringLiteral("S_ALL")))
        return false;
    const QList<FieldDef> fields = {
        {"DID", "ID", 3, 0, 1, 1, 1, 21, 0},       {"TITLE", "题名", 1, 254, 0, 0, 0, 0, 0},
        {"YS", "页数", 3, 0, 0, 0, 0, 0, 0},        {"ZRZ", "责任者", 1, 64, 0, 0, 0, 0, 0},
        {"GDRQ", "归档日期", 11, 0, 0, 0, 0, 0, 0},
    };
    // Clears the builder's field list first, so the table gets just the five fields above.
    b.ClearFieldDefs();
    for (const FieldDef& f : fields)
        b.AddFieldDef(f);
    return b.CreateCatalogedTable(QStringLiteral("D_FILE3"), QStringLiteral("文书档案文件"), 1, 1,
                                  QStringLiteral("F_D_FILE3"), QStringLiteral("DID"));
}

// The column is chosen before the operator because the operators on offer belong to the column.
// findText gives -1 for a text that is not in the list, which leaves the box with no selection.
void enter(TFrm_CombQuery& f, const QString& column, const QString& op, const QString& value)
{
    f.fieldList()->setCurrentIndex(f.fieldList()->findText(column));
    f.operatorList()->setCurrentIndex(f.operatorList()->findText(op));
    f.valueEdit()->setText(value);
    f.BitBtn1Click();
}

// The name must be the object name of a button on the form, since findChild returns null for an
// unknown one.
void press(TFrm_CombQuery& f, const char* button) { f.findChild<QPushButton*>(QString::fromLatin1(button))->click(); }

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    QTemporaryDir dir;
    TDM_Conn dm;
    ScriptedPrompter prompter;
    // A fixed time, so whatever is taken from the session's clock is the same on every run.
    FakeClock clock(QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
    ProgramEnd end;
    if (!dm.Connect(QStringLiteral("Provider=SQLite;Data Source=shots.db"), dir.path()))
        return 1;
    Session session{dm, prompter, clock, end, dir.path()};
    if (!makeFileTable(session))
        return 1;

    TFrm_CombQuery f(session);
    f.SetContext(QStringLiteral("D_FILE3"), {}, false);
    f.move(20, 20);
    f.show();
    // The steps build 题名 包含 档案 And ( 页数 大于 10 Or a condition on 归档日期 ), with the brackets coming
    // from Btn_Left and Btn_Right.
    enter(f, QStringLiteral("题名"), QStringLiteral("包含"), QStringLiteral("档案"));
    press(f, "Btn_And");
    press(f, "Btn_Left");
    enter(f, QStringLiteral("页数"), QStringLiteral("大于"), QStringLiteral("10"));
    press(f, "Btn_Or");
    // The date condition does not go through enter(): it takes the first operator in the list and
    // sets no text value.
    f.fieldList()->setCurrentIndex(f.fieldList()->findText(QStringLiteral("归档日期")));
    f.operatorList()->setCurrentIndex(0);
    f.BitBtn1Click();
    press(f, "Btn_Right");
    // Leaves a text column chosen for the picture without adding a fourth condition.
    f.fieldList()->setCurrentIndex(f.fieldList()->findText(QStringLiteral("责任者")));
    QTest::qWait(300);
    f.grab().save(out.filePath(QStringLiteral("combquery.png")));
    return f.builder().Query() ? 0 : 2;
}
