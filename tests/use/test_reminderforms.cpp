// SPDX-License-Identifier: GPL-3.0-or-later
// 借阅管理's pages 催还管理 and 借阅统计, opened from the navigation item 归还管理 as a user opens
// them: the overdue list popping up, 催还 with 详细信息, 催还查询 through its dialog, 统计 through
// the loan condition dialog, and 图表统计 through the module registry.
#include "reminders_fixture.h"

#include "controls/forms/TROVGrid.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "core/mainwindow/NavigationTable.h"
#include "support/ModalHelpers.h"
#include "use/forms/TFrmBorrowGQ.h"
#include "use/forms/TFrmBorrowManage.h"
#include "use/forms/UseModules.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <memory>

using namespace pelor;
using namespace pelor::test;

namespace {

// Holds the one window under test and deletes it when another is docked, when it is closed, or
// with the fixture. The QPointer makes a second delete harmless, because it is null once the
// widget is gone.
class DockHost : public ModuleHost {
public:
    ~DockHost() override { delete m_form; }
    QObject* CurrentModule() const override { return m_form; }
    void FreeCurrentModule() override { delete m_form; }
    bool DockModule(QObject* form, QObject*, const ModuleDockOptions&) override
    {
        // A second open() in the same test destroys the first window here, so pointers to the old
        // one must not be used afterwards.
        delete m_form;
        m_form = qobject_cast<QWidget*>(form);
        m_form->resize(1000, 560);
        // A child counts as visible only when its window is shown, and the statistics test asks
        // isVisible() of both grids.
        m_form->show();
        return true;
    }
    void CloseModule(QObject* form) override
    {
        // A form other than the docked one is left alone.
        if (form == m_form)
            delete m_form;
    }
    QObject* WindowObject() override { return nullptr; }

private:
    QPointer<QWidget> m_form;
};

// What a modal window showed, and how many opened.
struct Seen {
    // Nothing resets this between runs: a Seen used for several calls adds up, so tests assign {}
    // before they check the count or the lines again.
    int modals = 0;
    QString caption;
    QStringList lines;
};

class ReminderForms : public RemindersDb {
protected:
    // Opens the window from the navigation item 归还管理.
    TFrmBorrowManage* open()
    {
        const NavItemDef* item = nullptr;
        for (const NavPanelDef& panel : NavigationTable())
            for (const NavItemDef& i : panel.items)
                if (i.caption == "归还管理")
                    item = &i;
        EXPECT_NE(item, nullptr);
        RegisterUseModules(registry);
        EXPECT_TRUE(registry.Call(item->entry, s(), host, item->entryArgument()));
        auto* w = qobject_cast<TFrmBorrowManage*>(host.CurrentModule());
        EXPECT_NE(w, nullptr);
        return w;
    }
    QTreeWidget* tree(TFrmBorrowManage* w) { return w->findChild<QTreeWidget*>("TVManage"); }
    // Chooses a function node of the fonds (0 the first), answering the modal window that pops up
    // with act; what it showed comes back.
    Seen choose(TFrmBorrowManage* w, int fonds, int node, std::function<void(QWidget*, Seen&)> act = {})
    {
        QTreeWidgetItem* f = tree(w)->topLevelItem(fonds);
        f->setExpanded(true);
        Seen seen;
        // The pop-up opens while the current item changes, so the selection itself has to run
        // under the watch. Choosing the node that is already current signals nothing and so opens
        // nothing.
        during([&] { tree(w)->setCurrentItem(f->child(node)); }, seen, act);
        return seen;
    }
    // Runs what, answering any modal window it opens with act (closing it when none is given).
    void during(const std::function<void()>& what, Seen& seen, std::function<void(QWidget*, Seen&)> act)
    {
        struct Watch {
            bool done = false;
            Seen* seen;
            std::function<void(QWidget*, Seen&)> act;
        };
        // Shared, because a pending timer may still hold the watch when this function returns. The
        // Seen is held only by address and belongs to the caller.
        auto watch = std::make_shared<Watch>(Watch{false, &seen, std::move(act)});
        arm(watch);
        what();
        // Set before the last events are processed, so the shot still pending sees it, stops the
        // chain and leaves the caller's Seen alone.
        watch->done = true;
        QApplication::processEvents();
    }
    // A template because Watch is local to during() and cannot be named here.
    template <class W>
    static void arm(const std::shared_ptr<W>& watch)
    {
        QTimer::singleShot(0, [watch] {
            if (watch->done)
                return;
            // Null while no modal window is open; the shot then only arms the next one.
            if (QWidget* m = QApplication::activeModalWidget()) {
                ++watch->seen->modals;
                watch->seen->caption = m->windowTitle();
                if (watch->act)
                    watch->act(m, *watch->seen);
                else
                    m->close();
            }
            // Armed again after act has returned, so act is not entered a second time from an
            // event loop it runs itself, and dialogs opening one after another are each answered.
            // A dialog that act leaves open is met by the next shot and counted again.
            arm(watch);
        });
    }
    // One line per overdue loan: code, name, days and due time, as in "u2|张二|1|05-09 10:00". The
    // due time comes from the item's data role, so the check does not hang on how the list
    // displays it.
    static QStringList overdueLines(QWidget* d)
    {
        QStringList out;
        auto* list = d->findChild<QTreeWidget*>("ListView1");
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem* it = list->topLevelItem(i);
            out << it->text(0) + "|" + it->text(1) + "|" + it->text(2) + "|"
                       + it->data(0, TFrmBorrowGQ::kDueRole).toDateTime().toString("MM-dd HH:mm");
        }
        return out;
    }
    QList<int> listed(TFrmBorrowManage* w, const char* grid)
    {
        QList<int> out;
        GridDataSet& rows = w->findChild<TROVGrid*>(grid)->logic().Adq();
        // A grid whose query is not open counts as 0 rows, so an empty result can mean either no
        // loans or no query.
        for (int r = 0, n = rows.isOpen() ? rows.recordCount() : 0; r < n; ++r)
            out << int(rows.keyAt(r));
        // Sorted by number, so tests compare which loans are listed and not their order in the
        // grid.
        std::sort(out.begin(), out.end());
        return out;
    }
    QString status(TFrmBorrowManage* w) { return w->findChild<QStatusBar*>("StatusBar1")->currentMessage(); }
    QTableView* counts(TFrmBorrowManage* w) { return w->findChild<QTableView*>("DBGrdCount"); }
    QString countLabel(TFrmBorrowManage* w) { return w->findChild<QLabel*>("lblCount")->text(); }
    // The rows of the count grid as "a|b", and its captions first.
    QStringList countRows(TFrmBorrowManage* w)
    {
        QAbstractItemModel* m = counts(w)->model();
        // The model hands out its rows in portions, and rowCount() covers only those fetched so
        // far.
        while (m->canFetchMore({}))
            m->fetchMore({});
        QStringList head;
        for (int c = 0; c < m->columnCount(); ++c)
            head << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c)
                cells << m->index(r, c).data().toString();
            out << cells.join('|');
        }
        std::sort(out.begin(), out.end());
        // Only the data rows are sorted; the captions stay in front, so the list is one longer
        // than the number of records.
        return QStringList{head.join(',')} + out;
    }
    // Answers the statistics dialog with a count of the type over 2024.
    static void countOf2024(QWidget* d, int type)
    {
        d->findChild<QTabWidget*>("PageControl1")->setCurrentIndex(4);
        d->findChild<QRadioButton*>(QString("rbKind%1").arg(type))->setChecked(true);
        d->findChild<QDateEdit*>("DateFrom4")->setDate(QDate(2024, 1, 1));
        d->findChild<QDateEdit*>("DateTo4")->setDate(QDate(2024, 12, 31));
        d->findChild<QPushButton*>("OKBtn")->click();
    }

    // The window finds the statistics window through it, for as long as it is open.
    ModuleRegistry registry;
    // Declared after the registry so that it is destroyed first and takes the window with it.
    DockHost host;
};

}  // namespace

TEST_P(ReminderForms, EnteringTheRemindersListsTheOverdueLoansAndPopsUpTheOverdueList)
{
    TFrmBorrowManage* w = open();
    ASSERT_NE(w, nullptr);
    Seen seen = choose(w, 0, 1, [](QWidget* d, Seen& s) {
        s.lines = overdueLines(d);
        d->findChild<QPushButton*>("btnClose")->click();
    });
    EXPECT_EQ(seen.modals, 1);
    EXPECT_EQ(seen.caption, "过期未归还名单");
    // A loan due on 05-10 counts 0 days and one due on 05-09 counts 1. O'Neil has no borrower
    // code, so his line starts with the separator.
    EXPECT_EQ(seen.lines, QStringList({"u2|张二|1|05-09 10:00", "|O'Neil|5|05-01 10:00", "u3|u3|0|05-10 10:00"}));
    EXPECT_EQ(listed(w, "DBGrid2"), QList<int>({1, 3, 5}));

    // Fonds 002 once its loan is back: no pop-up and an empty list.
    run("UPDATE S_BORROW SET SJGHSJ=? WHERE DID=6", {at(5, 10, 9)});
    seen = choose(w, 1, 1);
    EXPECT_EQ(seen.modals, 0);
    EXPECT_TRUE(listed(w, "DBGrid2").isEmpty());
}

TEST_P(ReminderForms, RemindingNamesEveryBorrowerAndListsTheLoansOfOne)
{
    TFrmBorrowManage* w = open();
    ASSERT_NE(w, nullptr);
    // No act is given, so the overdue list that pops up here is simply closed.
    choose(w, 0, 1);
    // 详细信息 on 张二: the loans of every fonds.
    Seen seen;
    during([&] { w->action("btn_CH")->trigger(); }, seen, [](QWidget* d, Seen& s) {
        auto* names = d->findChild<QListWidget*>("ListBox1");
        for (int i = 0; i < names->count(); ++i)
            s.lines << names->item(i)->text();
        s.lines << d->findChild<QLabel*>("Label1")->text();
        EXPECT_TRUE(d->findChild<QPushButton*>("btnDetail")->isEnabled());
        names->setCurrentItem(names->findItems("张二", Qt::MatchExactly).value(0));
        d->findChild<QPushButton*>("btnDetail")->click();
    });
    EXPECT_EQ(seen.caption, "过期未归还提示");
    // The label was appended last and has to stay there, so the sort stops one short of the end.
    // The expected names are sorted the same way, which leaves the dialog's order open.
    std::sort(seen.lines.begin(), seen.lines.end() - 1);
    QStringList names{"O'Neil", "u3", "张二"};
    std::sort(names.begin(), names.end());
    EXPECT_EQ(seen.lines, names + QStringList{"下列人员有过期未归还的档案"});
    // Loan 6 belongs to fonds 002 and appears although a node of the first fonds is chosen.
    EXPECT_EQ(listed(w, "DBGrid2"), QList<int>({1, 6}));

    // Without a name chosen, and with 关闭, nothing changes.
    choose(w, 0, 0);
    // Going through node 0 makes this a real change of node, which loads the fonds' own reminder
    // list again in place of 张二's loans.
    choose(w, 0, 1);
    seen = {};
    during([&] { w->action("btn_CH")->trigger(); }, seen,
           [](QWidget* d, Seen&) { d->findChild<QPushButton*>("btnDetail")->click(); });
    EXPECT_EQ(prompter.texts(), QStringList({"请选择要查看详细信息的人员姓名。"}));
    seen = {};
    during([&] { w->action("btn_CH")->trigger(); }, seen,
           [](QWidget* d, Seen&) { d->findChild<QPushButton*>("btnClose")->click(); });
    EXPECT_EQ(seen.modals, 1);
    EXPECT_EQ(listed(w, "DBGrid2"), QList<int>({1, 3, 5}));

    // Once nothing is overdue the dialog says so.
    run("UPDATE S_BORROW SET SJGHSJ=? WHERE SJGHSJ IS NULL", {at(5, 10, 9)});
    seen = {};
    during([&] { w->action("btn_CH")->trigger(); }, seen, [](QWidget* d, Seen& s) {
        s.lines << d->findChild<QLabel*>("Label1")->text();
        EXPECT_FALSE(d->findChild<QPushButton*>("btnDetail")->isEnabled());
        d->close();
    });
    EXPECT_EQ(seen.lines, QStringList({"目前没有过期未还信息"}));

    // Without the return list's query there is nothing to remind from.
    prompter.clear();
    w->findChild<TROVGrid*>("DBGrid1")->logic().CloseData();
    seen = {};
    // With an empty act an unexpected dialog would be closed and counted, so a failure shows as a
    // wrong number and not as a hanging test.
    during([&] { w->action("btn_CH")->trigger(); }, seen, {});
    EXPECT_EQ(seen.modals, 0);
    EXPECT_EQ(prompter.texts(), QStringList({"借阅库未打开,催还操作失败."}));
}

TEST_P(ReminderForms, AFailingReadOfTheNamesIsReported)
{
    TFrmBorrowManage* w = open();
    ASSERT_NE(w, nullptr);
    choose(w, 0, 1);
    // Renamed only after the window and its lists have loaded, so the reading of the names is the
    // first to fail.
    run("ALTER TABLE S_BORROW RENAME TO S_BORROW_OLD");
    Seen seen;
    during([&] { w->action("btn_CH")->trigger(); }, seen, [](QWidget* d, Seen& s) {
        s.lines << d->findChild<QLabel*>("Label1")->text();
        EXPECT_FALSE(d->findChild<QPushButton*>("btnDetail")->isEnabled());
        d->close();
    });
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].caption, "系统提示");
    EXPECT_EQ(prompter.shown()[0].icon, BoxIcon::Information);
    EXPECT_EQ(prompter.texts(), QStringList({"过期信息获得失败，请重新尝试，或与管理员联系。"}));
    // After the error box the dialog still opens, with the same text as when nothing is overdue;
    // the box alone tells the two apart.
    EXPECT_EQ(seen.lines, QStringList({"目前没有过期未还信息"}));
    run("ALTER TABLE S_BORROW_OLD RENAME TO S_BORROW");
}

TEST_P(ReminderForms, TheReminderQueryThroughItsDialog)
{
    TFrmBorrowManage* w = open();
    ASSERT_NE(w, nullptr);
    choose(w, 0, 1);
    const struct {
        int tab;
        const char* box;  // the choice's box, or null
        const char* value;
        int days;         // -1: 过期未还档案
        QList<int> loans;
    } cases[] = {
        {0, "cmbJYR", "张二", -1, {1, 4, 9}},
        {0, "cmbJYR", "张二", 3, {4, 9}},
        {1, nullptr, nullptr, -1, {1, 2, 3, 4, 5, 9}},
        {2, "ComboBox1", "照片档案", -1, {2, 3}},
        {3, "cmbJYZ", "办公室", -1, {1, 4, 9}},
    };
    for (const auto& c : cases) {
        Seen seen;
        during([&] { w->action("btn_CHCX")->trigger(); }, seen, [&](QWidget* d, Seen& s) {
            d->findChild<QTabWidget*>("PageControl1")->setCurrentIndex(c.tab);
            // The page at index 1 asks for a time only and has no box to fill.
            if (c.box) {
                auto* box = d->findChild<QComboBox*>(c.box);
                // The position is carried out as text because the check comes after the dialog has
                // closed; findText gives -1 for a missing entry.
                if (c.tab == 3)
                    s.lines << QString::number(box->findText("外协组"));
                box->setCurrentIndex(box->findText(c.value));
            }
            // With -1 the page's choice is left as the dialog opened it.
            if (c.days >= 0) {
                d->findChild<QRadioButton*>(QString("rbDays%1").arg(c.tab))->setChecked(true);
                d->findChild<QSpinBox*>(QString("SpinEdit%1").arg(c.tab))->setValue(c.days);
            }
            d->findChild<QPushButton*>("OKBtn")->click();
        });
        EXPECT_EQ(seen.caption, "催还查询条件选择");
        EXPECT_EQ(listed(w, "DBGrid2"), c.loans) << c.tab << " " << c.days;
        EXPECT_EQ(status(w), QString("催还查询共 %1 条记录.").arg(c.loans.size()));
        if (c.tab == 3)
            EXPECT_NE(seen.lines.value(0), "-1");  // the groups of borrowers from outside are offered
    }

    // A missing borrower keeps the dialog open; cancelling keeps the list.
    Seen seen;
    during([&] { w->action("btn_CHCX")->trigger(); }, seen, [&](QWidget* d, Seen& s) {
        d->findChild<QComboBox*>("cmbJYR")->setCurrentText("");
        EXPECT_FALSE(d->findChild<QSpinBox*>("SpinEdit0")->isEnabled());
        d->findChild<QPushButton*>("OKBtn")->click();
        // Still visible right after OK, hence the "1": the empty name was refused and the dialog
        // stayed open.
        s.lines << QString::number(d->isVisible());
        // Without this the dialog would remain open and the next shot would answer it all over
        // again.
        d->findChild<QPushButton*>("CancelBtn")->click();
    });
    EXPECT_EQ(seen.lines, QStringList({"1"}));
    EXPECT_EQ(prompter.texts(), QStringList({"请选择借阅人!"}));
    // These are the loans of the loop's last case, the group query, which the cancelled dialog
    // leaves in place.
    EXPECT_EQ(listed(w, "DBGrid2"), QList<int>({1, 4, 9}));
}

TEST_P(ReminderForms, CountsOfTheLoansThroughTheStatisticsDialog)
{
    TFrmBorrowManage* w = open();
    ASSERT_NE(w, nullptr);
    choose(w, 0, 2);
    EXPECT_EQ(listed(w, "dbGrid5"), QList<int>({1, 2, 3, 4, 5, 7, 9}));
    EXPECT_FALSE(counts(w)->isVisible());

    Seen seen;
    during([&] { w->action("btn_Count")->trigger(); }, seen, [](QWidget* d, Seen&) { countOf2024(d, 1); });
    EXPECT_EQ(seen.caption, "统计条件");
    EXPECT_TRUE(counts(w)->isVisible());
    // The count grid takes the place of the loan list, so exactly one of the two shows.
    EXPECT_FALSE(w->findChild<TROVGrid*>("dbGrid5")->isVisible());
    // The counts add up to 3 + 2 + 1 = 6 of the seven loans listed before, as one lies outside
    // 2024. The row without a code comes last because '|' sorts after 'u'.
    EXPECT_EQ(countRows(w), QStringList({"借阅人代码,借阅人,统计", "u2|张二|3", "u3|u3|2", "|O'Neil|1"}));
    EXPECT_EQ(countLabel(w), "共 3 条记录.");
    for (int c = 0; c < 3; ++c) {
        EXPECT_GE(counts(w)->columnWidth(c), 20);
        EXPECT_LE(counts(w)->columnWidth(c), 120);
    }

    // Cancelling keeps the result on view.
    during([&] { w->action("btn_Count")->trigger(); }, seen,
           [](QWidget* d, Seen&) { d->findChild<QPushButton*>("CancelBtn")->click(); });
    // The captions and the three rows of the count before.
    EXPECT_EQ(countRows(w).size(), 4);
    EXPECT_EQ(countLabel(w), "共 3 条记录.");

    during([&] { w->action("btn_Count")->trigger(); }, seen, [](QWidget* d, Seen&) { countOf2024(d, 2); });
    // The same six loans counted by archive type, 4 + 2. The number of columns changes with the
    // type of count.
    EXPECT_EQ(countRows(w), QStringList({"档案类型,统计", "文书档案|4", "照片档案|2"}));

    // A plain condition lists the fonds' loans by it under the loan table's captions.
    during([&] { w->action("btn_Count")->trigger(); }, seen, [](QWidget* d, Seen&) {
        d->findChild<QComboBox*>("cmbJYR")->setCurrentText("u3");
        d->findChild<QDateEdit*>("DateFrom0")->setDate(QDate(2024, 1, 1));
        d->findChild<QPushButton*>("OKBtn")->click();
    });
    const QStringList rows = countRows(w);
    // Only the leading captions are compared, because the loan table goes on with further columns.
    EXPECT_TRUE(rows.value(0).startsWith("档号,题名,借阅人代码"));
    ASSERT_EQ(rows.size(), 3);
    // The title holds the words "group by", which must be read as data and not turn the list into
    // a count.
    EXPECT_TRUE(rows[1].startsWith("001-WS-2-1|年报 group by 汇总|u3")) << qPrintable(rows[1]);
    EXPECT_TRUE(rows[2].startsWith("001-ZP-1|照片一|u3")) << qPrintable(rows[2]);
    EXPECT_EQ(countLabel(w), "共 2 条记录.");

    // A period without loans.
    during([&] { w->action("btn_Count")->trigger(); }, seen, [](QWidget* d, Seen&) {
        d->findChild<QTabWidget*>("PageControl1")->setCurrentIndex(4);
        d->findChild<QRadioButton*>("rbKind0")->setChecked(true);
        d->findChild<QDateEdit*>("DateFrom4")->setDate(QDate(2020, 1, 1));
        d->findChild<QDateEdit*>("DateTo4")->setDate(QDate(2020, 12, 31));
        d->findChild<QPushButton*>("OKBtn")->click();
    });
    // The captions stay when no loan falls in the period, so an empty count is still recognisable
    // by its type.
    EXPECT_EQ(countRows(w), QStringList({"档案类型,档号,标题,统计"}));
    EXPECT_EQ(countLabel(w), "共 0 条记录.");
}

TEST_P(ReminderForms, TheChartOpensTheRegisteredStatisticsWindowOnTheLoanTable)
{
    // Without the statistics window the action stays off, on 借阅统计 too.
    TFrmBorrowManage* w = open();
    ASSERT_NE(w, nullptr);
    choose(w, 0, 2);
    EXPECT_FALSE(w->action("actTBTJ")->isEnabled());

    QStringList calls;
    registry.Register("Tfrm_tj", [&](ModuleCall& call) { calls << call.argument; });
    // Opened afresh after the registration. The first window is destroyed by the docking, so w has
    // to be assigned again.
    w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->action("actTBTJ")->isEnabled());  // before any function node
    choose(w, 0, 0);
    // The state follows the node: off on node 0 although the module is registered, on again at
    // node 2.
    EXPECT_FALSE(w->action("actTBTJ")->isEnabled());
    choose(w, 0, 2);
    ASSERT_TRUE(w->action("actTBTJ")->isEnabled());
    w->action("actTBTJ")->trigger();
    // One trigger makes exactly one call, and the argument names the loan table.
    EXPECT_EQ(calls, QStringList({"s_borrow"}));
}

PELOR_BOTH_BACKENDS(ReminderForms);
