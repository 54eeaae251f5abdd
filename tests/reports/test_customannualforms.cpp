// SPDX-License-Identifier: GPL-3.0-or-later
// 统计年报 as a user meets it: opened from 自定义年报, its tree and menu, the shown report and
// the actions on it, with the dialogs answered once they are shown.
#include "custom_annual_fixture.h"

#include "core/forms/ActionManager.h"
#include "core/forms/TActionToolBar.h"
#include "core/forms/TFrmMain.h"
#include "core/mainwindow/MainFrame.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "core/mainwindow/NavigationTable.h"
#include "platform/FileChoice.h"
#include "platform/exchange/Workbook.h"
#include "platform/report/forms/PrintPath.h"
#include "platform/report/forms/TBill.h"
#include "platform/report/forms/TBillDesigner.h"
#include "platform/report/forms/TFormPreview.h"
#include "reports/forms/CustomAnnualDialogs.h"
#include "reports/forms/ReportsModules.h"
#include "reports/forms/Tfrm_nb.h"
#include "reports/forms/Tfrm_nbnd.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>

using namespace pelor;
using namespace pelor::test;

namespace {

// Stands in for the main window and owns one docked form at a time. The tests read the bar and the
// options from it, and its destructor deletes a form that is still open.
class DockingHost : public ModuleHost {
public:
    ~DockingHost() override { delete m_form; }
    QObject* CurrentModule() const override { return m_form; }
    void FreeCurrentModule() override { delete m_form; }
    bool DockModule(QObject* form, QObject* bar, const ModuleDockOptions& o) override
    {
        // The cast comes before anything is deleted, so an object that is no widget is refused and
        // the current form stays docked.
        auto* w = qobject_cast<QWidget*>(form);
        if (!w)
            return false;
        delete m_form;
        m_form = w;
        toolBar = bar;
        options = o;
        w->resize(900, 600);
        w->show();
        return true;
    }
    // A form other than the docked one is ignored, so a late call for a replaced window cannot
    // delete its successor.
    void CloseModule(QObject* form) override
    {
        if (form == m_form)
            delete m_form;
    }
    QObject* WindowObject() override { return nullptr; }
    QObject* toolBar = nullptr;
    ModuleDockOptions options;

private:
    // QPointer turns null when the form is deleted by whatever path, so CurrentModule() then
    // reports nothing docked and a further delete does no harm.
    QPointer<QWidget> m_form;
};

// Acts on the modal window of that kind once it is the one shown.
template <class W>
void whenModalIs(std::function<void(W*)> act, int tries = 2000)
{
    // Must be set before the action that opens the window, because a modal window keeps the caller
    // waiting while its own event loop runs this timer. The first look comes at once and later
    // ones 5 ms apart; after 2000 tries, about 10 seconds, it stops without a message.
    QTimer::singleShot(tries == 2000 ? 0 : 5, [act, tries] {
        auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
        // Another kind of modal window fails the cast and counts as not there yet, so the wait
        // goes on past it.
        if (!w || !w->isVisible()) {
            if (tries > 0)
                whenModalIs<W>(act, tries - 1);
            return;
        }
        act(w);
    });
}

// Finds a child by its object name at any depth. A missing one is recorded as a failure under that
// name, but null is still returned to the caller.
template <class W>
W* child(QWidget* window, const char* name)
{
    W* w = window->findChild<W*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Walks the whole tree, not just the top level. Folder keys are the bare number, as in "2", and
// report keys have a B in front, as in "B1", so folder 1 and report 1 stay apart. Null when no
// node has the key.
QTreeWidgetItem* nodeOf(QTreeWidget* tree, const QString& key)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == key)
            return *it;
    return nullptr;
}

// The tree as text: name[key] with the children in braces.
QString dump(const QTreeWidgetItem* item)
{
    // Works down recursively: folder 甲 holding 乙 with report 1 in it gives 甲[1]{乙[2]{乙表[B1]}}. An
    // item without children gets no braces.
    QString out = item->text(0) + '[' + item->data(0, Qt::UserRole).toString() + ']';
    if (item->childCount() > 0) {
        QStringList children;
        for (int i = 0; i < item->childCount(); ++i)
            children << dump(item->child(i));
        out += '{' + children.join(',') + '}';
    }
    return out;
}

QStringList dump(QTreeWidget* tree)
{
    QStringList out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        out << dump(tree->topLevelItem(i));
    return out;
}

// Adds a host and scripted file names to the database fixture. A test fills the tables, calls
// open(), selects with choose() and then triggers actions with menu() or act(), since the window
// is expected to show the rows that were there when it opened.
class CustomAnnualForms : public CustomAnnualDb {
protected:
    // The window as the navigation item 自定义年报 opens it.
    Tfrm_nb* open()
    {
        // The entry is looked up by its caption and called through the registry, so a wrong entry
        // name or argument in the navigation table fails here too.
        ModuleRegistry registry;
        RegisterReportsModules(registry);
        for (const NavPanelDef& panel : NavigationTable())
            for (const NavItemDef& item : panel.items)
                if (item.caption == QStringLiteral("自定义年报")) {
                    EXPECT_TRUE(registry.Call(item.entry, s(), host, item.entryArgument()));
                    auto* form = qobject_cast<Tfrm_nb*>(host.CurrentModule());
                    // With the scripted choice in place, file actions take the names queued in it
                    // instead of opening a dialog. An empty queue answers like a cancelled dialog.
                    if (form)
                        form->setFileChoice(&choice);
                    return form;
                }
        ADD_FAILURE() << "no navigation item 自定义年报";
        return nullptr;
    }
    static void choose(Tfrm_nb* f, const QString& key)
    {
        QTreeWidgetItem* node = nodeOf(f->tv1(), key);
        // An assertion in a helper returns from the helper alone; the calling test goes on with
        // the old selection and the failure recorded.
        ASSERT_TRUE(node) << qPrintable(key);
        f->tv1()->setCurrentItem(node);
    }
    // Triggers the menu's action directly by object name, without popping up the menu, which would
    // wait for a click. A disabled action does nothing when triggered.
    static void menu(Tfrm_nb* f, const char* name) { child<QAction>(f->pm1(), name)->trigger(); }
    // Returns once the action has finished, including any modal dialog it opened, so answers must
    // be queued before the call.
    static void act(Tfrm_nb* f, const char* name) { f->action(name)->trigger(); }
    // The shown report's stream.
    static QByteArray shown(Tfrm_nb* f) { return f->shownReport() ? streamOf(*f->shownReport()) : QByteArray(); }
    QString file(const QString& name) { return files.filePath(name); }

    // Folders 甲 (1) holding 乙 (2), and 丙 (3); report 1 in 乙 with a statement in B1 and 5 in
    // the open B2 (cells are fixed unless the designer opened them), report 2 of another shape in
    // 丙.
    void twoReports()
    {
        // The arguments are number, parent and name; parent 0 puts a folder at the top.
        folder(1, 0, QStringLiteral("甲"));
        folder(2, 1, QStringLiteral("乙"));
        folder(3, 0, QStringLiteral("丙"));
        // GetCellAt takes the column first, then the row, both from 0: (1, 1) is B1, (1, 2) is B2
        // and (2, 2) is C2. The first number given to reportBytes is the column count, 4 here
        // against 3 in report 2, which is how later tests tell the two apart.
        report(1, 2, QStringLiteral("乙表"), reportBytes(4, 3, [](bill::TCustomBill& r) {
                   r.GetCellAt(1, 1)->SqlText = QStringLiteral("SELECT COUNT(*) FROM D_FILE3 WHERE ND='年度值'");
                   r.GetCellAt(1, 2)->Text = QStringLiteral("5");
                   r.GetCellAt(1, 2)->Fixed = false;
                   r.GetCellAt(2, 2)->Text = QStringLiteral("固定");
                   r.GetCellAt(2, 2)->Fixed = true;
               }));
        report(2, 3, QStringLiteral("丙表"), reportBytes(3, 2));
    }

    DockingHost host;
    ScriptedFileChoice choice;
};

TEST_P(CustomAnnualForms, TheWindowOpensFromItsItemOnTheMainWindowWithItsActions)
{
    Tfrm_nb* f = open();
    ASSERT_TRUE(f);
    EXPECT_EQ(host.options.target, DockTarget::MainWindow);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("统计年报"));
    // The host must get the very bar the window owns, not a copy, for the buttons read below to be
    // those a user sees.
    EXPECT_EQ(host.toolBar, f->acttb1());
    EXPECT_EQ(child<QLabel>(f, "Label1")->text(), QStringLiteral("年报列表："));

    QStringList bar;
    for (QAbstractButton* b : f->acttb1()->Buttons())
        bar << ButtonCaption(b);
    EXPECT_EQ(bar, (QStringList{"退出", "编辑", "打印", "打印预览", "转出", "转入", "生成数据", "转出Excel",
                                "从excel接收数据"}));
    // Grouping by category keeps the manager's order within a group, so the lists compared below
    // check the order of the actions as well as their captions.
    QMap<QString, QStringList> menus;
    for (QAction* a : ManagerActions(f->actmgr1()))
        menus[ActionCategory(a)] << a->objectName() + '=' + a->text();
    EXPECT_EQ(menus.value(QStringLiteral("操作(&O)")),
              (QStringList{"act4=打印预览", "act5=打印", "act2=编辑", "act6=生成数据", "act9=接收数据"}));
    EXPECT_EQ(menus.value(QStringLiteral("数据转换(&T)")),
              (QStringList{"act3=转出", "act7=转入", "act8=转出Excel", "act10=从excel接收数据", "Actdrbznb=读入标准年报"}));
    // 退出 belongs to no category and so lands under the empty key.
    EXPECT_EQ(menus.value(QString()), QStringList{"act1=退出"});
    QStringList popup;
    for (QAction* a : f->pm1()->actions())
        popup << a->objectName() + '=' + a->text();
    EXPECT_EQ(popup, (QStringList{"N1=新建节点", "N2=编辑节点", "s1=删除节点", "N3=新建报表", "N4=删除报表"}));

    // 退出 deletes the form, so the check goes through the host and f must not be used after this.
    act(f, "act1");
    EXPECT_EQ(host.CurrentModule(), nullptr);
}

TEST_P(CustomAnnualForms, TheMainWindowHoldsTheWindowInPlaceOfItsModuleAreaAndTakesItsCaption)
{
    SchemaBuilder builder(s());
    ASSERT_TRUE(DefineTable(builder, QStringLiteral("S_XTGN")));
    state.CurrentUser.UserCode = QStringLiteral("ROOT");
    twoReports();
    ModuleRegistry registry;
    RegisterReportsModules(registry);
    TFrmMain window(s(), registry);
    // Stays -1 when no item has the caption, and the assertion below then stops the test before
    // ItemClick gets a bad index.
    int panel = -1, item = -1;
    const auto& table = NavigationTable();
    for (int p = 0; p < int(table.size()); ++p)
        for (int i = 0; i < int(table[p].items.size()); ++i)
            if (table[p].items[i].caption == QStringLiteral("自定义年报"))
                panel = p, item = i;
    ASSERT_GE(panel, 0);
    window.logic().ItemClick(panel, item);
    auto* f = qobject_cast<Tfrm_nb*>(window.CurrentModule());
    // A refusal would show up as a message box, so the texts shown so far are printed with the
    // failure.
    ASSERT_TRUE(f) << qPrintable(prompter.texts().join('\n'));
    // Sitting directly in the splitter shows that the window took the place of the module area
    // instead of being nested inside it.
    EXPECT_TRUE(qobject_cast<QSplitter*>(f->parentWidget()));
    EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral("【统计年报】"))) << qPrintable(window.windowTitle());
    EXPECT_EQ(window.dockedToolBar(), f->acttb1());
    act(f, "act1");
    // Closing must also take the caption out of the main window's title, which the next check
    // looks at.
    EXPECT_EQ(window.CurrentModule(), nullptr);
    EXPECT_FALSE(window.windowTitle().contains(QStringLiteral("统计年报")));
}

TEST_P(CustomAnnualForms, FoldersGoUnderTheirParentsAndReportsUnderTheirFolders)
{
    folder(1, 0, QStringLiteral("甲"));
    folder(2, 1, QStringLiteral("乙"));
    folder(3, 0, QStringLiteral("丙"));
    // A folder whose parent comes later in number order is met before its parent: at the top.
    folder(4, 5, QStringLiteral("戊"));
    folder(5, 0, QStringLiteral("己"));
    report(1, 2, QStringLiteral("乙表"), reportBytes(3, 2));
    // No folder 9 exists, so this report is left out of the tree expected below, while its row
    // stays in the table.
    report(2, 9, QStringLiteral("孤表"), reportBytes(3, 2));
    report(3, 3, QStringLiteral("丙表"), reportBytes(3, 2));
    Tfrm_nb* f = open();
    ASSERT_TRUE(f);
    EXPECT_EQ(dump(f->tv1()), (QStringList{"甲[1]{乙[2]{乙表[B1]}}", "丙[3]{丙表[B3]}", "戊[4]", "己[5]"}));
    // Opening the window selects no report by itself; the first one appears when its node is
    // chosen.
    EXPECT_EQ(f->shownReport(), nullptr);

    choose(f, "B1");
    ASSERT_TRUE(f->shownReport());
    EXPECT_EQ(f->shownDid(), 1);
    EXPECT_EQ(f->tsb11()->widget(), f->shownReport());
    // The report sits at the origin of the scroll area, so its first cell is in view when it is
    // shown.
    EXPECT_EQ(f->shownReport()->pos(), QPoint(0, 0));
    // A folder leaves the shown report.
    choose(f, "1");
    EXPECT_EQ(f->shownDid(), 1);
    choose(f, "B3");
    // Choosing another report replaces the shown one, in contrast to choosing a folder just
    // before.
    EXPECT_EQ(f->shownDid(), 3);
}

TEST_P(CustomAnnualForms, ANewReportWithTheDefaultsIsStoredAndShownAgainFromItsRow)
{
    folder(1, 0, QStringLiteral("甲"));
    report(7, 1, QStringLiteral("旧表"), reportBytes(3, 2));
    Tfrm_nb* f = open();
    ASSERT_TRUE(f);
    choose(f, "1");
    QStringList seen;
    bool blankRefused = false;
    const QString name = QStringLiteral("O'Neil 年报");
    // Set up before the menu call, which returns after the dialog has closed. What the dialog
    // shows is collected in seen and compared afterwards.
    whenModalIs<Tfrm_addnb>([&](Tfrm_addnb* d) {
        seen << d->windowTitle() << child<QLabel>(d, "Label1")->text() << child<QLabel>(d, "Label2")->text()
             << child<QLabel>(d, "Label3")->text() << QString::number(child<QSpinBox>(d, "Edit2")->value())
             << QString::number(child<QSpinBox>(d, "Edit3")->value());
        auto* ok = child<QPushButton>(d, "Button1");
        child<QLineEdit>(d, "Edit1")->setText(QStringLiteral("  "));
        // A name made of blanks alone must keep the button disabled; the state is noted before the
        // real name is typed and the button clicked.
        blankRefused = !ok->isEnabled();
        child<QLineEdit>(d, "Edit1")->setText(name);
        ok->click();
    });
    menu(f, "N3");
    EXPECT_EQ(seen, (QStringList{"节点属性", "报表名称：", "初始行数：", "初始列数：", "15", "12"}));
    EXPECT_TRUE(blankRefused);

    // The condition travels in the table argument, and the columns of a row come back joined by
    // '|'. With number 8 the row reads 8|1|O'Neil 年报: section 0 is the number, and the sections
    // from 1 on are the parent and the name.
    const QStringList made = rows(QStringLiteral("S_NB WHERE DID<>7"), QStringLiteral("DID,PID,NBMC"));
    ASSERT_EQ(made.size(), 1);
    const int did = made[0].section('|', 0, 0).toInt();
    // The number must lie above 7, the highest already in the table.
    EXPECT_GT(did, 7);
    EXPECT_EQ(made[0].section('|', 1), QStringLiteral("1|") + name);
    ASSERT_TRUE(f->shownReport());
    EXPECT_EQ(f->shownDid(), did);
    EXPECT_EQ(f->shownReport()->ColCount(), 12);
    // RowCount is two more than the 15 rows asked for in the dialog.
    EXPECT_EQ(f->shownReport()->RowCount(), 17);
    EXPECT_EQ(nodeOf(f->tv1(), AnnualReportKey(did))->parent(), nodeOf(f->tv1(), "1"));
    const QByteArray bytes = stored(did);
    // The component streamed again gives the same bytes as the row, so nothing was lost between
    // creating, storing and showing the report.
    EXPECT_EQ(shown(f), bytes);

    // Going to report 7 and back makes the window load the new report from its row instead of
    // keeping the component it just made.
    choose(f, "B7");
    EXPECT_EQ(f->shownReport()->ColCount(), 3);
    choose(f, AnnualReportKey(did));
    EXPECT_EQ(shown(f), bytes);

    // On a report node 新建报表 does nothing.
    int dialogs = 0;
    // QDialog matches any dialog, so an unexpected one would be counted and rejected. With 20
    // tries the watch lasts about 100 ms instead of 10 seconds.
    whenModalIs<QDialog>([&](QDialog* d) {
        ++dialogs;
        d->reject();
    }, 20);
    menu(f, "N3");
    QApplication::processEvents();
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(count("S_NB"), 2);
}

TEST_P(CustomAnnualForms, ANewFolderGoesUnderTheChosenFolderOrBesideTheChosenReport)
{
    // Report 1 lies in folder 2, so a new folder made with B1 chosen gets parent 2 and becomes the
    // report's sibling.
    const struct {
        const char* chosen;  // nullptr: nothing chosen
        int parent;
        const char* parentKey;  // nullptr: at the top
    } cases[] = {{nullptr, 0, nullptr}, {"1", 1, "1"}, {"B1", 2, "2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen ? c.chosen : "none");
        // The cases share one database, so both tables are emptied and filled again; otherwise the
        // folder made in the round before would clash with the count of one new row. The host
        // deletes the previous window when the next is docked.
        run("DELETE FROM S_NBTREE");
        run("DELETE FROM S_NB");
        twoReports();
        Tfrm_nb* f = open();
        ASSERT_TRUE(f);
        if (c.chosen)
            choose(f, c.chosen);
        const QString name = QStringLiteral("丁's");
        whenModalIs<Tfrm_jd>([&](Tfrm_jd* d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("节点属性"));
            EXPECT_EQ(child<QLabel>(d, "Label1")->text(), QStringLiteral("节点名称："));
            child<QLineEdit>(d, "Edit1")->setText(name);
            child<QPushButton>(d, "Button1")->click();
        });
        menu(f, "N1");
        // The prepared folders are 1 to 3, so a higher number can only be the new one.
        const QStringList made = rows(QStringLiteral("S_NBTREE WHERE DID>3"), QStringLiteral("DID,PID,JDMC"));
        ASSERT_EQ(made.size(), 1);
        EXPECT_EQ(made[0].section('|', 1), QString::number(c.parent) + '|' + name);
        QTreeWidgetItem* node = nodeOf(f->tv1(), made[0].section('|', 0, 0));
        ASSERT_TRUE(node);
        EXPECT_EQ(node->text(0), name);
        // QTreeWidgetItem::parent() is null for a top-level item, which is what the first case
        // expects.
        EXPECT_EQ(node->parent(), c.parentKey ? nodeOf(f->tv1(), c.parentKey) : nullptr);
    }
}

TEST_P(CustomAnnualForms, EditingAFolderRenamesItAndCancelledDialogsChangeNothing)
{
    twoReports();
    Tfrm_nb* f = open();
    ASSERT_TRUE(f);
    // Both tables go into one list, so a single comparison shows a change to a folder or to a
    // report.
    const QStringList before = rows("S_NBTREE", "DID,PID,JDMC") + rows("S_NB", "DID,PID,NBMC");
    // Every dialog of the menu cancelled.
    for (const char* item : {"N1", "N2", "N3"}) {
        SCOPED_TRACE(item);
        choose(f, "2");
        // Without this flag the test would pass even if the menu item opened no dialog, since the
        // rows would be unchanged then too.
        bool shownDialog = false;
        whenModalIs<QDialog>([&](QDialog* d) {
            shownDialog = true;
            child<QPushButton>(d, "Button2")->click();
        });
        menu(f, item);
        EXPECT_TRUE(shownDialog);
    }
    EXPECT_EQ(rows("S_NBTREE", "DID,PID,JDMC") + rows("S_NB", "DID,PID,NBMC"), before);

    choose(f, "2");
    whenModalIs<Tfrm_jd>([&](Tfrm_jd* d) {
        // The dialog must start with the present name, so that pressing the button at once would
        // keep it.
        EXPECT_EQ(child<QLineEdit>(d, "Edit1")->text(), QStringLiteral("乙"));
        child<QLineEdit>(d, "Edit1")->setText(QStringLiteral("乙'改"));
        child<QPushButton>(d, "Button1")->click();
    });
    menu(f, "N2");
    EXPECT_EQ(rows("S_NBTREE WHERE DID=2", "JDMC"), QStringList{QStringLiteral("乙'改")});
    EXPECT_EQ(nodeOf(f->tv1(), "2")->text(0), QStringLiteral("乙'改"));

    // A report is no folder: 编辑节点 and 删除节点 leave it alone.
    choose(f, "B1");
    const QStringList now = rows("S_NBTREE", "DID,PID,JDMC") + rows("S_NB", "DID,PID,NBMC");
    int dialogs = 0;
    // A repeating timer is used because no dialog is expected here. If one does come it is counted
    // and closed, so the menu call returns instead of waiting for an answer.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            ++dialogs;
            w->close();
        }
    });
    watch.start(5);
    menu(f, "N2");
    menu(f, "s1");
    watch.stop();
    EXPECT_EQ(dialogs, 0);
    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_EQ(rows("S_NBTREE", "DID,PID,JDMC") + rows("S_NB", "DID,PID,NBMC"), now);
    EXPECT_TRUE(nodeOf(f->tv1(), "B1"));
}

TEST_P(CustomAnnualForms, AFolderThatHoldsAnythingIsNotDeleted)
{
    twoReports();
    Tfrm_nb* f = open();
    ASSERT_TRUE(f);
    for (const char* key : {"2", "1"}) {  // a report inside, a folder inside
        SCOPED_TRACE(key);
        // Without clearing, the box from the first round would still be listed and the size check
        // of 1 would fail in the second.
        prompter.clear();
        choose(f, key);
        menu(f, "s1");
        // The folder is refused with one warning and no question, and the node stays in the tree.
        ASSERT_EQ(prompter.shown().size(), 1);
        EXPECT_EQ(prompter.shown()[0].caption, QStringLiteral("删除"));
        EXPECT_EQ(prompter.shown()[0].text, QStringLiteral("要删除的节点下面有子节点，请删除所有子节点以后再删除该节点"));
        EXPECT_EQ(prompter.shown()[0].icon, BoxIcon::Warning);
        EXPECT_TRUE(nodeOf(f->tv1(), key));
    }
    EXPECT_EQ(count("S_NBTREE"), 3);

    // 删除报表 asks nothing; then the folder goes.
    prompter.clear();
    choose(f, "B2");
    // Report 2 has to be the shown one for the later check to mean something: deleting it must
    // also take it off the screen.
    ASSERT_EQ(f->shownDid(), 2);
    menu(f, "N4");
    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_EQ(count("S_NB", "DID=2"), 0);
    EXPECT_FALSE(nodeOf(f->tv1(), "B2"));
    EXPECT_NE(f->shownDid(), 2);
    // Folder 3 held nothing but report 2, so it is empty now and goes without a message.
    choose(f, "3");
    menu(f, "s1");
    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_EQ(count("S_NBTREE", "DID=3"), 0);
    EXPECT_FALSE(nodeOf(f->tv1(), "3"));
}

TEST_P(CustomAnnualForms, GeneratingDataAsksForTheYearEveryTimeAndSaves)
{
    twoReports();
    // Numbers the rows 1 to 4, three of year 2008 and one of 2009, which are the counts expected
    // in B1 below.
    int did = 0;
    for (const char* year : {"2008", "2008", "2008", "2009"})
        run("INSERT INTO D_FILE3(DID,STATUS,ND) VALUES(?,0,?)", {++did, QLatin1String(year)});
    Tfrm_nb* f = open();
    ASSERT_TRUE(f);
    choose(f, "B1");
    int asked = 0;
    // The callback runs after this lambda has returned, so the year is captured by value; a
    // reference to the parameter would be dangling by then.
    auto answerYear = [&](const QString& year) {
        whenModalIs<Tfrm_nbnd>([&, year](Tfrm_nbnd* d) {
            ++asked;
            child<QLineEdit>(d, "Edit1")->setText(year);
            child<QPushButton>(d, "Button1")->click();
        });
    };
    const struct {
        const char* year;
        const char* count;
    } cases[] = {{"2008", "3"}, {"2009", "1"}};
    // B1 counts the rows whose ND is the year put in place of 年度值. The second round gives 1
    // instead of 3, which shows that the statement survives in the cell and that the earlier year
    // is not reused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        // The answer is queued before the action, because generation puts a yes/no question that
        // the prompter answers from its queue.
        prompter.queueAnswers({true});
        answerYear(QLatin1String(c.year));
        act(f, "act6");
        EXPECT_EQ(f->shownReport()->GetCellAt(1, 1)->Text, QLatin1String(c.count));
        EXPECT_EQ(f->shownReport()->Caption, QLatin1String(c.year));
        // Reads the figure from the stored row rather than from the screen, so generating must
        // have saved as well.
        EXPECT_EQ(storedText(1, 1, 1), QLatin1String(c.count));
    }
    EXPECT_EQ(asked, 2);

    // 取消 in the year dialog: no generation, nothing saved.
    f->shownReport()->GetCellAt(1, 2)->Text = QStringLiteral("未存");
    // The stored bytes do not yet have the text just put into B2, so a save in spite of the
    // cancelled dialog would change them.
    const QByteArray before = stored(1);
    prompter.clear();
    // Answers the year dialog with its second button. The empty prompter afterwards shows that the
    // generation question is not reached.
    whenModalIs<Tfrm_nbnd>([&](Tfrm_nbnd* d) { child<QPushButton>(d, "Button2")->click(); });
    act(f, "act6");
    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_EQ(stored(1), before);
}

TEST_P(CustomAnnualForms, EditingStoresWhatTheDesignerKeptAndNothingWhenCancelled)
{
    twoReports();
    Tfrm_nb* f = open();
    ASSERT_TRUE(f);
    choose(f, "B1");
    whenModalIs<TBillDesigner>([](TBillDesigner* d) {
        // The edit goes into the designer's own bill. It reaches the shown report and the row when
        // the designer is left through actExit.
        d->Bill().GetCellAt(0, 1)->Text = QStringLiteral("改");
        d->actExit->trigger();
    });
    act(f, "act2");
    EXPECT_EQ(f->shownReport()->GetCellAt(0, 1)->Text, QStringLiteral("改"));
    EXPECT_EQ(storedText(1, 0, 1), QStringLiteral("改"));

    const QByteArray before = stored(1);
    whenModalIs<TBillDesigner>([&](TBillDesigner* d) {
        d->Bill().GetCellAt(0, 1)->Text = QStringLiteral("再改");
        // Cancelling after a change asks for confirmation during the trigger call, so the Yes must
        // be queued first.
        prompter.queueChoices({BoxAnswer::Yes});
        d->actCancel->trigger();
    });
    act(f, "act2");
    // The shown report keeps the earlier edit, so the designer cannot have been working on the
    // shown component directly.
    EXPECT_EQ(f->shownReport()->GetCellAt(0, 1)->Text, QStringLiteral("改"));
    EXPECT_EQ(stored(1), before);
}

TEST_P(CustomAnnualForms, ReportFilesHoldTheStoredBytesAndComeInWholeOrNotAtAll)
{
    twoReports();
    Tfrm_nb* f = open();
    ASSERT_TRUE(f);
    choose(f, "B1");
    // 转出: a name without an extension gets .knb.
    choice.queue(file("一"));
    act(f, "act3");
    // The name queued was 一 alone; opening 一.knb proves that the extension was added.
    QFile out(file("一.knb"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QByteArray exported = out.readAll();
    EXPECT_EQ(exported, stored(1));

    // 转入 into the other report: shown and saved.
    choose(f, "B2");
    choice.queue(file("一.knb"));
    act(f, "act7");
    // Report 2 had 3 columns; the 4 come from the file exported from report 1.
    EXPECT_EQ(f->shownReport()->ColCount(), 4);
    EXPECT_EQ(stored(2), exported);

    // A text file: refused with the read error, the shown report and the row as they were.
    QFile text(file("说明.knb"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("this is not a report\n");
    text.close();
    choose(f, "B1");
    // An unsaved mark on the screen tells two faults apart: a partial load would change the shown
    // stream, and a save after the refusal would change the row.
    f->shownReport()->GetCellAt(0, 1)->Text = QStringLiteral("未存");
    const QByteArray shownBefore = shown(f), storedBefore = stored(1);
    prompter.clear();
    choice.queue(text.fileName());
    act(f, "act7");
    // Exactly one warning is expected.
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].caption, QStringLiteral("警告"));
    EXPECT_EQ(shown(f), shownBefore);
    EXPECT_EQ(stored(1), storedBefore);

    // A cancelled 转入 still saves the report as it is.
    act(f, "act7");
    // Nothing was queued, so the choice counted as cancelled, yet the mark typed earlier is now in
    // the row.
    EXPECT_EQ(storedText(1, 0, 1), QStringLiteral("未存"));

    // The program's own dialogs offer the report files.
    f->setFileChoice(nullptr);
    QStringList filters;
    // Without a scripted choice the window opens a real QFileDialog. The callback reads its
    // filters and rejects it, so no file is written.
    whenModalIs<QFileDialog>([&](QFileDialog* d) {
        filters = d->nameFilters();
        d->reject();
    });
    act(f, "act3");
    EXPECT_TRUE(filters.contains(QStringLiteral("年报文件 (*.knb)"))) << qPrintable(filters.join(';'));
}

TEST_P(CustomAnnualForms, FiguresAreAddedFromAReportFileAndAWorkbookAndWrittenToOne)
{
    twoReports();
    // The same report elsewhere: 7 in B2, 9 in the fixed C2.
    const QByteArray theirs = reportBytes(4, 3, [](bill::TCustomBill& r) {
        // The open B2 should take this 7, while the 9 in C2 must be ignored because C2 is fixed in
        // the shown report.
        r.GetCellAt(1, 2)->Text = QStringLiteral("7");
        r.GetCellAt(2, 2)->Text = QStringLiteral("9");
    });
    QFile knb(file("分馆.knb"));
    ASSERT_TRUE(knb.open(QIODevice::WriteOnly));
    knb.write(theirs);
    knb.close();
    Workbook book;
    Sheet& sheet = book.addSheet(QStringLiteral("Sheet1"));
    // Sheet cells are given as row, column and value, counted from 1, the reverse order of
    // GetCellAt. The report's (1, 2) therefore becomes row 3, column 2.
    sheet.setNumber(3, 2, 3);  // the report's B2 is the sheet's B3
    sheet.setNumber(3, 3, 4);
    ASSERT_TRUE(WriteXlsxWorkbook(book, file("分馆.xlsx")));

    Tfrm_nb* f = open();
    ASSERT_TRUE(f);
    choose(f, "B1");
    choice.queue(knb.fileName());
    act(f, "act9");
    EXPECT_TRUE(prompter.shown().isEmpty()) << qPrintable(prompter.texts().join('\n'));
    // The 5 already in B2 plus 7 from the file make 12: figures are added, not replaced.
    EXPECT_EQ(f->shownReport()->GetCellAt(1, 2)->Text, QStringLiteral("12"));
    EXPECT_EQ(f->shownReport()->GetCellAt(2, 2)->Text, QStringLiteral("固定"));
    EXPECT_EQ(storedText(1, 1, 2), QStringLiteral("12"));

    choice.queue(file("分馆.xlsx"));
    act(f, "act10");
    // The sum goes on from the last result, 12 + 3 = 15. The 4 in the sheet's C3 meets the fixed
    // cell and is left out.
    EXPECT_EQ(f->shownReport()->GetCellAt(1, 2)->Text, QStringLiteral("15"));
    EXPECT_EQ(f->shownReport()->GetCellAt(2, 2)->Text, QStringLiteral("固定"));
    EXPECT_EQ(storedText(1, 1, 2), QStringLiteral("15"));

    // Cancelled dialogs still save.
    f->shownReport()->GetCellAt(1, 2)->Text = QStringLiteral("16");
    act(f, "act9");
    // The queue is empty, so no figure is added; the typed 16 is stored just as it stands.
    EXPECT_EQ(storedText(1, 1, 2), QStringLiteral("16"));
    f->shownReport()->GetCellAt(1, 2)->Text = QStringLiteral("17");
    act(f, "act10");
    EXPECT_EQ(storedText(1, 1, 2), QStringLiteral("17"));

    choice.queue(file("转出.xlsx"));
    act(f, "act8");
    const auto written = ReadWorkbook(file("转出.xlsx"));
    ASSERT_TRUE(written);
    // The export uses the same offset as the import: B2 of the report comes out in row 3, column
    // 2.
    EXPECT_EQ(written->sheet(1)->text(3, 2), QStringLiteral("17"));
    EXPECT_EQ(written->sheet(1)->text(3, 3), QStringLiteral("固定"));
}

TEST_P(CustomAnnualForms, TheStandardReportIsReadIntoTheArchive)
{
    Tfrm_nb* f = open();
    ASSERT_TRUE(f);
    // The file is chosen first and the year asked after it, so both answers must be ready before
    // the action is triggered.
    choice.queue(workbook);
    whenModalIs<Tfrm_nbnd>([](Tfrm_nbnd* d) {
        child<QLineEdit>(d, "Edit1")->setText(QStringLiteral("2008"));
        child<QPushButton>(d, "Button1")->click();
    });
    act(f, "Actdrbznb");
    EXPECT_TRUE(prompter.hasShown(kAnnualImportDoneText)) << qPrintable(prompter.texts().join('\n'));
    // One row in each of the three tables shows that the import reached the project, volume and
    // file levels.
    EXPECT_EQ(count("D_PRJ7"), 1);
    EXPECT_EQ(count("D_VOL7"), 1);
    EXPECT_EQ(count("D_FILE7"), 1);
}

TEST_P(CustomAnnualForms, PrintingAsksWithThePrintDialogAndThePreviewIsMaximisedAndModal)
{
    twoReports();
    Tfrm_nb* f = open();
    ASSERT_TRUE(f);
    choose(f, "B1");
    const QString pdf = file("年报.pdf");
    int dialogs = 0;
    // A replaceable function stands in for running the dialog. Sending the output to a PDF file
    // lets the test check it without a printer, and returning true counts as pressing Print.
    RunPrintDialog = [&](QPrintDialog& d) {
        ++dialogs;
        d.printer()->setOutputFormat(QPrinter::PdfFormat);
        d.printer()->setOutputFileName(pdf);
        return true;
    };
    act(f, "act5");
    // The function refers to local variables of this test, so it must be taken out again before
    // they go out of scope.
    RunPrintDialog = nullptr;
    EXPECT_EQ(dialogs, 1);
    EXPECT_GT(QFileInfo(pdf).size(), 0);

    bool previewed = false;
    whenModalIs<TFormPreview>([&](TFormPreview* p) {
        previewed = true;
        // The window state is a set of flags, so the maximised bit is tested alone, whatever else
        // is set.
        EXPECT_TRUE(p->windowState() & Qt::WindowMaximized);
        EXPECT_TRUE(p->isModal());
        p->close();
    });
    act(f, "act4");
    EXPECT_TRUE(previewed);
}

TEST_P(CustomAnnualForms, WithoutAShownReportTheReportActionsDoNothing)
{
    twoReports();
    Tfrm_nb* f = open();
    ASSERT_TRUE(f);
    choose(f, "1");
    const QStringList before = rows("S_NB", "DID,NBMC");
    int dialogs = 0;
    // Any window that comes up is counted and closed.
    QTimer watch;
    // No dialog is expected, so a repeating timer looks for stray ones. Closing them keeps a
    // failing action from blocking the test.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            ++dialogs;
            w->close();
        }
    });
    watch.start(5);
    // These nine actions work on the shown report. A folder is chosen here, so there is none, and
    // they must return before asking for a file, a year or a printer.
    for (const char* name : {"act2", "act4", "act5", "act3", "act7", "act6", "act9", "act8", "act10"}) {
        SCOPED_TRACE(name);
        act(f, name);
    }
    watch.stop();
    EXPECT_EQ(dialogs, 0);
    // The scripted choice would answer without opening a window, so the timer cannot see such a
    // request and it is counted separately.
    EXPECT_EQ(choice.asked(), 0);
    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_EQ(rows("S_NB", "DID,NBMC"), before);
}

PELOR_BOTH_BACKENDS(CustomAnnualForms);

}  // namespace
