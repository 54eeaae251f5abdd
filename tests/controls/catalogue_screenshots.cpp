// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the catalogue tree with its menu open and of the node form "目录树管理", for a person
// to look at:
//   xvfb-run -a -s "-screen 0 1024x768x24" build/tests/controls/pelor_catalogue_screenshots <folder>
#include "controls/forms/TPelorDicFrm.h"
#include "controls/forms/tPeLorDicTree.h"
#include "core/Session.h"
#include "core/TDM_Conn.h"
#include "platform/ScriptedPrompter.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidgetItemIterator>

using namespace pelor;

namespace {

// Fills a SQLite database with a small catalogue, loads it into the tree widget and saves two
// pictures: the tree with its menu open, and the node form filled in for a fonds. The order in
// main matters: connect and fill, build the session, give it to the tree, load and expand, then
// show, wait and grab. The node form is taken from the tree, so it comes after the tree has its
// session. A database that cannot be opened or filled ends the program with 1.
bool fill(Database& db)
{
    // Nodes 1 and 2 are the roots, with PID 0, and the others hang from them by PID: 7 (永久) lies
    // under 5 (2020 年), that under 3 (文书档案), and that under 1. The doubled quotes in AW are SQL
    // escapes, so node 5 stores D_VOL3.ND='2020'.
    const char* const statements[] = {
        "CREATE TABLE S_QZH (DID int, QZH varchar(16), QZMC varchar(64))",
        "CREATE TABLE S_DALX (DID int, CODE int, CHNAME varchar(64), STATUS int, HASPRJ int, HASVOL int)",
        "CREATE TABLE S_USER (DID int, USERCODE varchar(38), USERNAME varchar(38))",
        "CREATE TABLE S_ROLE (DID int, JSMC varchar(64))",
        "CREATE TABLE S_USERROLE (DID int, YHID int, JSID int)",
        "CREATE TABLE S_ROLERIGHT (DID int, JSID int, LIBCODE int, GNLX int)",
        "CREATE TABLE S_MLS (DID int PRIMARY KEY, PID int, QZH varchar(16), JDDM varchar(32), JDMC varchar(254), "
        "JDSX int, LIBCODE int, AW varchar(1024), TYPE int, BZ varchar(64), DATATYLE varchar(64))",
        "CREATE TABLE S_MLNODE (DID int, PID int, WIN int, WNIN int, BZ varchar(64))",
        "INSERT INTO S_QZH VALUES (0,'0','全部全宗'),(1,'001','市档案局'),(2,'002','市建设局')",
        "INSERT INTO S_DALX VALUES (3,3,'文书档案',0,0,1),(4,4,'科技档案',0,1,1)",
        "INSERT INTO S_USER VALUES (1,'ROOT','超级用户')",
        "INSERT INTO S_MLS(DID,PID,QZH,JDMC,JDSX,LIBCODE,AW,TYPE) VALUES "
        "(1,0,'001','市档案局',3,-1,'',0),(2,0,'002','市建设局',3,-1,'',0),"
        "(3,1,'001','文书档案',1,3,'',0),(4,1,'001','科技档案',1,4,'',0),"
        "(5,3,'001','2020 年',2,3,'D_VOL3.ND=''2020''',0),(6,3,'001','2021 年',2,3,'D_VOL3.ND=''2021''',0),"
        "(7,5,'001','永久',2,3,'D_VOL3.BGQX=''永久''',0),(8,4,'001','基建项目',0,4,'',0)",
    };
    // The tables come before the rows that go into them, and the first statement to fail ends the
    // filling.
    for (const char* s : statements)
        if (!db.exec(QString::fromUtf8(s)))
            return false;
    return true;
}

// qWait keeps the event loop running while it waits, so pending show and paint events are handled
// before a picture is taken; a plain sleep would hold them up.
void settle(int ms = 300) { QTest::qWait(ms); }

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
    if (!dm.Connect(QStringLiteral("Provider=SQLite;Data Source=shots.db"), dir.path()) || !fill(dm.DBServer))
        return 1;
    // Declared after the objects it is built from, so it is destroyed before them.
    Session session{dm, prompter, clock, end, dir.path()};

    tPeLorDicTree tree;
    tree.setWindowTitle(QStringLiteral("目录树"));
    tree.setConnecttion(&session);
    tree.UserDid = 1;
    tree.HasMenu = true;
    tree.resize(260, 360);
    tree.move(20, 20);
    tree.LoadTree();
    tree.ExpandFondsNode(tree.topLevelItem(0));
    // The iterator runs through the whole tree from the first root on, so the condition ends it at
    // the next top-level item, which has no parent. With the two fonds above, the items under node
    // 1 are opened and node 2 stays as it was.
    for (QTreeWidgetItemIterator it(tree.topLevelItem(0)); *it && (*it == tree.topLevelItem(0) || (*it)->parent()); ++it)
        (*it)->setExpanded(true);
    tree.show();
    settle();
    QTreeWidgetItem* data = nullptr;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        if ((*it)->text(0) == QStringLiteral("2020 年"))
            data = *it;
    // The node is made current before the menu's handler is called and the menu is placed at its
    // centre.
    tree.setCurrentItem(data);
    tree.PopupMenuPopup();
    // popup() returns at once, where exec() would block until the menu closed and no picture could
    // be taken.
    tree.popupMenu()->popup(tree.viewport()->mapToGlobal(tree.visualItemRect(data).center()));
    settle();
    // The menu is a window of its own, so grabbing the tree widget would miss it and the screen is
    // grabbed instead. The tree covers 20 to 280 across and 20 to 380 down, which leaves room for
    // the menu in the 520 by 420 area.
    QApplication::primaryScreen()->grabWindow(0, 0, 0, 520, 420).save(out.filePath(QStringLiteral("catalogue_tree.png")));
    tree.popupMenu()->hide();

    TPelorDicFrm* form = tree.nodeForm();
    NodeFormContext c;
    c.kindCode = QStringLiteral("1121");
    // Prepare runs first and the fields are filled after it, so the picture shows the values
    // entered here.
    form->Prepare(c);
    form->findChild<QLineEdit*>(QStringLiteral("JDName"))->setText(QStringLiteral("市建设局"));
    form->findChild<QLineEdit*>(QStringLiteral("JDDMEDT"))->setText(QStringLiteral("002"));
    form->kindRadio(kJdsxFonds)->setChecked(true);
    form->findChild<QComboBox*>(QStringLiteral("QzComb"))->setCurrentIndex(1);
    form->move(40, 40);
    form->show();
    settle();
    form->grab().save(out.filePath(QStringLiteral("catalogue_nodeform.png")));
    form->hide();
    return 0;
}
