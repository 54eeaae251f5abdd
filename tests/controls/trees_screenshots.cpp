// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the person picker "人员选择" and of an open combo tree, for a person to look at:
//   xvfb-run -a build/tests/controls/pelor_trees_screenshots <folder>
#include "controls/forms/TDIComboTree.h"
#include "controls/forms/TfrmUserAndGroupLst.h"
#include "core/Session.h"
#include "core/TDM_Conn.h"
#include "platform/ScriptedPrompter.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace pelor;

namespace {

// Creates a small SQLite database, shows the person picker and a combo tree on it, and saves a
// picture of each. The rows written here give the picker its fonds, groups and users; main then
// marks two users, hides the picker and opens the combo tree, whose items are made by hand. The
// first SQL statement that fails ends the program with exit code 1.
bool fill(Database& db)
{
    const char* const statements[] = {
        "CREATE TABLE S_QZH (DID int, QZH varchar(16), QZMC varchar(64))",
        "CREATE TABLE S_GROUP (DID int, PID int, QZH varchar(16), GNAME varchar(64))",
        "CREATE TABLE S_USER (DID int, PID int, USERCODE varchar(38), USERNAME varchar(38))",
        "INSERT INTO S_QZH VALUES (0,'0','全部全宗'),(1,'001','市档案局'),(2,'002','市建设局')",
        "INSERT INTO S_GROUP VALUES (3,0,'001','办公室'),(7,3,'001','档案科'),(8,0,'001','业务科'),"
        "(9,0,'002','综合科')",
        "INSERT INTO S_USER VALUES (20,3,'wang','王明'),(21,7,'zhang','张三'),(22,7,'li','李四'),"
        "(23,8,'zhao','赵敏'),(24,9,'sun','孙立')",
    };
    for (const char* s : statements)
        if (!db.exec(QString::fromUtf8(s)))
            return false;
    return true;
}

// Waiting this way keeps the event loop running, so windows get shown and painted; a plain sleep
// would block that.
void settle(int ms = 300) { QTest::qWait(ms); }

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    // Declared before the connection, so it is destroyed after it and the folder is not removed
    // while the database is still open.
    QTemporaryDir dir;
    TDM_Conn dm;
    ScriptedPrompter prompter;
    FakeClock clock;
    ProgramEnd end;
    if (!dm.Connect(QStringLiteral("Provider=SQLite;Data Source=shots.db"), dir.path()) || !fill(dm.DBServer))
        return 1;
    Session session{dm, prompter, clock, end, dir.path()};

    TfrmUserAndGroupLst picker(session);
    // With single selection the second click below would move the mark; here both users stay
    // marked.
    picker.MultiSelect = true;
    picker.move(20, 20);
    picker.show();
    picker.tree()->expandAll();
    for (QTreeWidgetItemIterator it(picker.tree()); *it; ++it)
        if ((*it)->text(0) == QStringLiteral("张三") || (*it)->text(0) == QStringLiteral("赵敏"))
            picker.tTreeUserClick(*it);
    settle();
    picker.grab().save(out.filePath(QStringLiteral("picker.png")));
    // The second picture is taken from the screen, where the picker at 20,20 would overlap the
    // combo's window.
    picker.hide();

    QWidget host;
    host.setWindowTitle(QStringLiteral("组合树"));
    host.resize(260, 60);
    host.move(40, 40);
    auto* combo = new TDIComboTree(&host);
    combo->move(10, 10);
    combo->resize(180, 22);
    QTreeWidget* items = combo->GetItems();
    auto* wenshu = new QTreeWidgetItem(items, QStringList{QStringLiteral("文书")});
    new QTreeWidgetItem(wenshu, QStringList{QStringLiteral("文书一")});
    new QTreeWidgetItem(wenshu, QStringList{QStringLiteral("文书二")});
    new QTreeWidgetItem(items, QStringList{QStringLiteral("科技")});
    new QTreeWidgetItem(items, QStringList{QStringLiteral("声像")});
    items->expandAll();
    host.show();
    settle();
    combo->setFocus();
    combo->BoxClick();
    // The character travels in the event's text, as no key code stands for it. sendEvent delivers
    // at once and does not take ownership, so the event can live on the stack.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("文"));
    QApplication::sendEvent(combo, &key);
    settle();
    // Captures the screen, not the widget, to include an opened list outside the host window. The
    // host ends at about y 100, which leaves some 160 pixels below it.
    QApplication::primaryScreen()->grabWindow(0, 0, 0, 360, 260).save(out.filePath(QStringLiteral("combotree.png")));
    return 0;
}
