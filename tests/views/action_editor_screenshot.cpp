// SPDX-License-Identifier: GPL-3.0-or-later
// A picture of the action editor on its ADDINTODATABASE page over a small file table and one
// parameter library, for a person to look at:
//   xvfb-run -a -s "-screen 0 1024x768x24" build/tests/views/pelor_action_editor_screenshot <folder>
#include "core/Session.h"
#include "core/TDM_Conn.h"
#include "platform/ScriptedPrompter.h"
#include "views/ActionLines.h"
#include "views/forms/TDesigner.h"
#include "views/forms/Tf_InputAction.h"
#include "views/forms/TfmViewDesigner.h"
#include "views/ViewDesign.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace pelor;
using namespace pelor::views;

namespace {

// Saves a picture of the action editor as action_editor.png. A temporary SQLite database is filled
// with one parameter library and one file table, then the designer is opened on that table and its
// action dialog is prepared, switched to the wanted page and grabbed. The exit code names the
// stage that failed: 1 database, 2 design window, 3 field list, 4 saving.
bool fill(Database& db)
{
    const QStringList s{
        QStringLiteral("CREATE TABLE S_VFM (DID int, SRCTBL varchar(64), VFM blob, VFMXML blob)"),
        QStringLiteral("CREATE TABLE S_ALL (DID int, TBLENNAME varchar(30), TBLCHNAME varchar(60), TBLTYPE int)"),
        QStringLiteral("INSERT INTO S_ALL VALUES (1, 'P_MJ', '密级', 2)"),
        QStringLiteral("CREATE TABLE F_P_MJ (DID int, FIELDNAME varchar(30), CHNAME varchar(60), FIELDTYPE int, FCATTR int)"),
        QStringLiteral("INSERT INTO F_P_MJ VALUES (1, 'MJDM', '密级代码', 1, 0)"),
        QStringLiteral("INSERT INTO F_P_MJ VALUES (2, 'MJMC', '密级名称', 1, 0)"),
        QStringLiteral("CREATE TABLE F_D_FILE1 (DID int, FIELDNAME varchar(30), CHNAME varchar(60), FIELDTYPE int, FCATTR int)"),
        QStringLiteral("INSERT INTO F_D_FILE1 VALUES (1, 'TITLE', '题名', 1, 0)"),
        QStringLiteral("INSERT INTO F_D_FILE1 VALUES (2, 'DH', '档号', 1, 0)"),
        QStringLiteral("INSERT INTO F_D_FILE1 VALUES (3, 'ZRZ', '责任者', 1, 0)"),
        QStringLiteral("CREATE TABLE D_FILE1 (DID int, TITLE varchar(50), DH varchar(50), ZRZ varchar(50))"),
    };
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
    // Declared before the connection, so it is destroyed after it and the folder is removed once
    // the connection object is gone.
    QTemporaryDir dir;
    TDM_Conn dm;
    ScriptedPrompter prompter;
    FakeClock clock;
    ProgramEnd end;
    if (!dm.Connect(QStringLiteral("Provider=SQLite;Data Source=actions.db"), dir.path()) || !fill(dm.DBServer))
        return 1;
    ViewContext ctx(Session{dm, prompter, clock, end, dir.path()});
    ctx.CurLib.Code = QStringLiteral("1");
    ctx.CurLib.LibType = ltLibFile;
    auto* designer = new TDesigner(ctx);
    designer->Open();
    if (!designer->ActiveWindow())
        return 2;
    Tf_InputAction* ed = designer->ActionDialog();
    ed->Memo()->setPlainText(QStringLiteral("JUMP EDT_档号"));
    ed->Prepare(&designer->ActiveWindow()->Design());
    // The position comes from ActionWords, which relies on the list showing the words in that same
    // order.
    ed->ActionList()->setCurrentIndex(int(ActionWords().indexOf(QStringLiteral("ADDINTODATABASE"))));
    // P_MJ has two fields, MJDM and MJMC; another count means that the page did not load the
    // parameter library, and no picture is taken.
    if (ed->LibFieldList()->count() != 2)
        return 3;
    ed->show();
    ed->raise();
    // Runs the event loop for half a second so that the dialog can be laid out and painted before
    // it is grabbed.
    QTest::qWait(500);
    const bool saved = ed->grab().save(out.filePath(QStringLiteral("action_editor.png")));
    ed->hide();
    designer->ActiveWindow()->Design().Doc().ViewModified = false;
    delete designer;
    return saved ? 0 : 4;
}
