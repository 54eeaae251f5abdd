// SPDX-License-Identifier: GPL-3.0-or-later
// The windows of the statistics: 工作量统计 opened from its navigation item (the count with its
// titles and footers, 数量汇总, saving, 退出) and the scheme wizard 统计方案 (making a scheme page
// by page, the pop-ups, editing, renaming, deleting, cancelling and running one through the
// search window).
#include "controls/forms/Tfrm_search.h"
#include "core/forms/TActionToolBar.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "core/mainwindow/NavigationTable.h"
#include "core/Text.h"
#include "platform/FileChoice.h"
#include "reports/forms/ReportsModules.h"
#include "reports/forms/Tfrm_TjProject.h"
#include "reports/forms/Tfrm_workload.h"
#include "statistics_fixture.h"
#include "support/ModalHelpers.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QDateEdit>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

using namespace pelor;
using namespace pelor::test;

namespace {

// Stands in for the main window's module area: it owns the one docked form and remembers its tool
// bar. The QPointer turns null when the form is deleted, here or elsewhere, so a later delete does
// nothing and CurrentModule() returns null.
class RecordingHost : public ModuleHost {
public:
    ~RecordingHost() override { delete m_form; }
    QObject* CurrentModule() const override { return m_form; }
    void FreeCurrentModule() override { delete m_form; }
    // Takes ownership of the form and frees the previous one. An object that is no widget is
    // refused before anything is freed, so the docked form stays.
    bool DockModule(QObject* form, QObject* bar, const ModuleDockOptions&) override
    {
        auto* w = qobject_cast<QWidget*>(form);
        if (!w)
            return false;
        delete m_form;
        m_form = w;
        toolBar = bar;
        // The form must really be shown, at a known size: the tests ask isVisible(), which is
        // false for children of a hidden window, and compare column widths.
        w->resize(900, 500);
        w->show();
        return true;
    }
    // Ignores a form that is not the docked one. The delete is immediate, so CurrentModule() is
    // null as soon as this returns.
    void CloseModule(QObject* form) override
    {
        if (form == m_form)
            delete m_form;
    }
    QObject* WindowObject() override { return nullptr; }
    // Not owned and not reset when the form goes, so use it only while the form is docked.
    QObject* toolBar = nullptr;

private:
    QPointer<QWidget> m_form;
};

// Acts on the modal window of the class once it is the active one.
template <class W>
void whenModalOf(std::function<void(W*)> act)
{
    // The zero timer queues itself again until a window of class W is the active modal one. Call
    // this before the code that opens the window: that code blocks, and the window's own event
    // loop then runs the timer. The window has to appear, or the polling goes on.
    QTimer::singleShot(0, [act] {
        if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget()))
            act(w);
        else
            whenModalOf<W>(act);
    });
}

// Searches the first column at every depth and takes the first exact match; null when there is
// none.
QTreeWidgetItem* find(QTreeWidget* tree, const QString& text)
{
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// Opens the workload window through the navigation and reads its grids as strings. The log rows
// are placed around a clock fixed at 15 March 2027, so that each period takes in a known number of
// them.
class WorkloadForm : public StatisticsDb {
protected:
    void SetUp() override
    {
        StatisticsDb::SetUp();
        // A skip or fatal failure in the base SetUp() returns from that function alone, so it must
        // be checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        clock.set(QDateTime(QDate(2027, 3, 15), QTime(10, 0)));
        log(1, "u1", "增加", {QDate(2027, 3, 2), QTime(9, 0)});
        // Late on the last day of the tested period, and later than the clock's 10:00: it is
        // counted only if the end date covers the whole day.
        log(2, "u1", "增加", {QDate(2027, 3, 15), QTime(18, 0)});
        log(3, "u1", "挂接", {QDate(2027, 3, 5), QTime(9, 0)});
        log(4, "u1", "增加", {QDate(2027, 2, 28), QTime(9, 0)});
        log(5, "u1", "增加", {QDate(2027, 2, 14), QTime(9, 0)});  // before 前 1 月
        // One file record and one volume record, which 数量汇总 later shows in separate columns.
        created("D_FILE3", 1, "u1", {QDate(2027, 3, 2), QTime(9, 0)});
        created("D_VOL5", 1, "u1", {QDate(2027, 3, 2), QTime(9, 0)});
    }
    // Takes the route of a real click: the caption is looked up in the navigation table and its
    // entry called through the registry, which docks the form in the host. The host owns the
    // returned form.
    Tfrm_workload* open()
    {
        ModuleRegistry registry;
        RegisterReportsModules(registry);
        for (const NavPanelDef& panel : NavigationTable())
            for (const NavItemDef& item : panel.items)
                if (item.caption == QStringLiteral("工作量统计")) {
                    EXPECT_TRUE(registry.Call(item.entry, s(), host, item.entryArgument()));
                    return qobject_cast<Tfrm_workload*>(host.CurrentModule());
                }
        ADD_FAILURE() << "no navigation item 工作量统计";
        return nullptr;
    }
    // Sorted, so the tests do not depend on the order in which the users come out.
    static QStringList gridRows(Tfrm_workload* w)
    {
        QStringList out;
        auto* m = w->DBGrid1()->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c)
                cells << m->index(r, c).data().toString();
            out << cells.join('|');
        }
        out.sort();
        return out;
    }
    static QStringList footer(Tfrm_workload* w)
    {
        QStringList cells;
        auto* m = w->footer()->model();
        for (int c = 0; c < m->columnCount(); ++c)
            cells << m->index(0, c).data().toString();
        return cells;
    }
    // The action must exist under this object name, since the result of findChild is not checked.
    // Triggering a disabled action does nothing.
    static void act(Tfrm_workload* w, const char* name) { w->findChild<QAction*>(QLatin1String(name))->trigger(); }
    // Emits the tree's click signal directly, so no mouse event or scrolling is needed. A failed
    // ASSERT here leaves this helper but not the calling test.
    static void choose(Tfrm_workload* w, const QString& node)
    {
        QTreeWidgetItem* it = find(w->qDirTrVw(), node);
        ASSERT_TRUE(it) << qPrintable(node);
        emit w->qDirTrVw()->itemClicked(it, 0);
    }

    RecordingHost host;
    ScriptedFileChoice files;
    QTemporaryDir out;
};

TEST_P(WorkloadForm, CountsTheChosenDepartmentWithTitlesAndFooters)
{
    Tfrm_workload* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("工作量统计"));
    EXPECT_EQ(host.toolBar, w->ActionToolBar1());
    EXPECT_FALSE(w->DBGrid1()->isVisible());
    EXPECT_FALSE(w->findChild<QAction*>("ActSlhz")->isEnabled());
    w->findChild<QRadioButton*>("rbBetween")->setChecked(true);
    // The dates are set in reverse, 15 March before 1 March; the title checked below shows them
    // put in order.
    w->findChild<QDateEdit*>("dtp1")->setDate({2027, 3, 15});
    w->findChild<QDateEdit*>("dtp2")->setDate({2027, 3, 1});
    choose(w, QStringLiteral("办公室"));
    EXPECT_TRUE(w->DBGrid1()->isVisible());
    // For 张三, log rows 1 and 2 give 2 under 增加 and row 3 gives the 1, total 3. Rows 4 and 5 lie in
    // February. A zero count is left blank, but the total is written as 0.
    EXPECT_EQ(gridRows(w), (QStringList{"张三|u1|2||1|3", "李四|u2||||0"}));
    // Adds up the grid's columns; unlike the grid, an empty column shows 0 here.
    EXPECT_EQ(footer(w), (QStringList{"总计", "", "2", "0", "1", "3"}));
    EXPECT_EQ(w->gridHeader()->sharedTitle(), QStringLiteral("办公室职工工作量统计表(2027-03-01至2027-03-15)"));
    EXPECT_EQ(w->DBGrid1()->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("增加"));
    // The sums stand under their columns only while the footer follows the header's widths.
    EXPECT_EQ(w->footer()->columnWidth(2), w->gridHeader()->sectionSize(2));

    // The fonds whose name holds a quote; 前 1 月 from 15 March takes in 15 February on.
    w->findChild<QRadioButton*>("rbMonth")->setChecked(true);
    choose(w, QStringLiteral("总'馆"));
    // The row of 28 February now counts, giving 3 and a total of 4, while the one of 14 February
    // stays out, one day too early.
    EXPECT_EQ(gridRows(w), (QStringList{"张三|u1|3||1|4", "李四|u2||||0"}));
    EXPECT_TRUE(w->findChild<QAction*>("ActSlhz")->isEnabled());

    // The summary replaces the grid by the list, and the export further down follows whichever of
    // the two is showing.
    act(w, "ActSlhz");
    EXPECT_TRUE(w->ListView1()->isVisible());
    EXPECT_FALSE(w->DBGrid1()->isVisible());
    QStringList listed;
    for (int i = 0; i < w->ListView1()->topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < 6; ++c)
            cells << w->ListView1()->topLevelItem(i)->text(c);
        listed << cells.join('|');
    }
    listed.sort();
    // One row per user and archive type. The last column counts the D_FILE3 record and the one
    // before it the D_VOL5 record.
    EXPECT_EQ(listed, (QStringList{"张三|u1|文书|||1", "张三|u1|科技||1|", "李四|u2|文书|||", "李四|u2|科技|||"}));

    // 另存为 of the list copies the text file over whatever is there.
    const QString text = out.filePath("gzl.txt");
    QFile old(text);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old content that is longer than nothing");
    old.close();
    // The scripted choice answers in place of a file dialog, so the path has to be queued before
    // the action is triggered.
    w->setFileChoice(&files);
    files.queue(text);
    act(w, "actZCSJ");
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("导出完成!")));
    QFile copied(text);
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    const QStringList lines = FromGbk(copied.readAll()).split("\r\n");
    // One leading line and the four rows of the list. A line break at the end would add an empty
    // fifth row, and leftovers of the old content would break the layout too.
    ASSERT_EQ(lines.size(), 5) << qPrintable(lines.join("\n"));
    // Widths are counted in GBK bytes, where a Chinese character takes two: 张三 is 4 bytes and 7
    // spaces, making 11. Five such columns and a last one of a single byte give 56.
    for (int i = 1; i < lines.size(); ++i)
        EXPECT_EQ(ToGbk(lines[i]).size(), 5 * 11 + 1) << qPrintable(lines[i]);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("张三       u1         ")) || lines[1].startsWith(QStringLiteral("李四       u2         ")));

    // 另存为 of the grid writes a workbook; "x" becomes x.xlsx.
    choose(w, QStringLiteral("办公室"));
    files.queue(out.filePath("x"));
    act(w, "actZCSJ");
    EXPECT_TRUE(QFile::exists(out.filePath("x.xlsx")));
    EXPECT_FALSE(w->gridHeader()->sharedTitle().isEmpty());

    // Leaving deletes the form, so w must not be used after this.
    act(w, "actTc");
    EXPECT_EQ(host.CurrentModule(), nullptr);
}

// Sets up file records for the scheme wizard, with helpers that work its pages, lists and menus by
// caption.
class SchemeForm : public StatisticsDb {
protected:
    void SetUp() override
    {
        StatisticsDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        SchemaBuilder builder(s());
        for (const char* t : {"SEARCHHISTORY", "S_TBLCODE"})
            ASSERT_TRUE(DefineTable(builder, QLatin1String(t))) << t;
        int did = 1;
        // DIDs 1 to 5 belong to 2008, three 秘密 and two 公开. The record of 2009 added below must be
        // left out when a scheme runs with the year 2008.
        for (const char* mj : {"秘密", "秘密", "秘密", "公开", "公开"})
            run(QStringLiteral("INSERT INTO D_FILE3(DID,STATUS,ND,MJ) VALUES(?,0,'2008',?)"), {did++, QString::fromUtf8(mj)});
        run("INSERT INTO D_FILE3(DID,STATUS,ND,MJ) VALUES(9,0,'2009','公开')");
    }
    void TearDown() override
    {
        // The wizard of SelectStatScheme outlives the call, so it is freed here, before the base
        // fixture is torn down.
        FreeStatSchemeWizard();
        StatisticsDb::TearDown();
    }
    static QPushButton* b(Tfrm_TjProject& f, const char* name) { return f.button(name); }
    static QTreeWidgetItem* field(Tfrm_TjProject& f, const char* caption)
    {
        return find(f.TV1(), QString::fromUtf8(caption));
    }
    // Not sorted, because the order of the items is part of the scheme.
    static QStringList rows(QTreeWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(0) + '|' + list->topLevelItem(i)->text(1);
        return out;
    }
    static QAction* entry(QMenu* menu, const char* text)
    {
        for (QAction* a : menu->actions())
            if (a->text() == QString::fromUtf8(text))
                return a;
        return nullptr;
    }
    // Makes the example scheme page by page.
    static void makeExample(Tfrm_TjProject& f)
    {
        // The steps follow the wizard's pages: the table must be chosen before the page with the
        // fields is reached.
        b(f, "Btn_Add")->click();
        f.trVw_Table()->setCurrentItem(find(f.trVw_Table(), QStringLiteral("文书")));
        b(f, "Btn_Ok")->click();
        f.DropField(f.lv1(), field(f, "年度"));
        f.DropField(f.lv1(), field(f, "密级"));
        // The menus are never opened here, so their entries have to be refreshed by hand; an entry
        // still disabled would ignore the trigger.
        f.UpdateMenus();
        entry(f.pmpx(), "降序")->trigger();  // on the last group item
        // No aggregate is chosen, so the item keeps the default 计数, which becomes count(*) when
        // the scheme runs.
        f.DropField(f.lv2(), field(f, "页数"));
        b(f, "Btn_Ok")->click();
    }
};

TEST_P(SchemeForm, MakingASchemePageByPage)
{
    Tfrm_TjProject f(s());
    f.show();
    EXPECT_EQ(f.Ntbk_TjProject()->currentIndex(), 0);
    // With no scheme in the list there is nothing to run or delete.
    EXPECT_FALSE(b(f, "Btn_Ok")->isEnabled());
    EXPECT_FALSE(b(f, "Btn_del")->isEnabled());

    b(f, "Btn_Add")->click();
    EXPECT_EQ(f.Ntbk_TjProject()->currentIndex(), 1);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("新建方案"));
    // The same buttons serve every page under new captions: Btn_Ok goes on or finishes, and
    // Btn_Edit becomes the way back.
    EXPECT_EQ(b(f, "Btn_Ok")->text(), QStringLiteral("下一步>"));
    EXPECT_FALSE(b(f, "Btn_Add")->isVisible());
    // The button is still enabled without a selection, since click() on a disabled one would do
    // nothing and no message would come.
    b(f, "Btn_Ok")->click();
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("请选择要统计的数据表")));
    // A type with volumes and 专题库 with its libraries cannot be chosen themselves.
    for (const QString& node : {QStringLiteral("科技"), QStringLiteral("专题库")}) {
        f.trVw_Table()->setCurrentItem(find(f.trVw_Table(), node));
        EXPECT_FALSE(b(f, "Btn_Ok")->isEnabled()) << qPrintable(node);
    }
    f.trVw_Table()->setCurrentItem(find(f.trVw_Table(), QStringLiteral("科技(案卷级)")));
    EXPECT_TRUE(b(f, "Btn_Ok")->isEnabled());
    f.trVw_Table()->setCurrentItem(find(f.trVw_Table(), QStringLiteral("文书")));
    b(f, "Btn_Ok")->click();
    ASSERT_EQ(f.Ntbk_TjProject()->currentIndex(), 2);
    EXPECT_EQ(b(f, "Btn_Ok")->text(), QStringLiteral("完成"));
    EXPECT_EQ(b(f, "Btn_Edit")->text(), QStringLiteral("<上一步"));
    // Finishing needs at least one group item and one statistic item; both lists are still empty.
    EXPECT_FALSE(b(f, "Btn_Ok")->isEnabled());

    // A real field offers only 计数; an integer one every aggregate.
    f.DropField(f.lv2(), field(f, "金额"));
    f.UpdateMenus();
    EXPECT_FALSE(entry(f.pmtj(), "求和")->isEnabled());
    EXPECT_TRUE(entry(f.pmtj(), "计数")->isEnabled());
    // The entry is disabled, so this trigger must leave the default 计数 in place.
    entry(f.pmtj(), "求和")->trigger();
    EXPECT_EQ(rows(f.lv2()), QStringList{"金额|计数"});
    entry(f.pmtj(), "删除")->trigger();
    f.UpdateMenus();
    EXPECT_FALSE(entry(f.pmtj(), "计数")->isEnabled());
    f.DropField(f.lv2(), field(f, "页数"));
    f.UpdateMenus();
    EXPECT_TRUE(entry(f.pmtj(), "求和")->isEnabled());
    EXPECT_FALSE(b(f, "Btn_Ok")->isEnabled());  // no group item yet
    f.DropField(f.lv1(), field(f, "年度"));
    EXPECT_TRUE(b(f, "Btn_Ok")->isEnabled());
    f.DropField(f.lv1(), field(f, "密级"));
    f.UpdateMenus();
    // Applies to the last group item, 密级, while 年度 keeps the default 升序.
    entry(f.pmpx(), "降序")->trigger();
    entry(f.pmtj(), "求和")->trigger();
    EXPECT_EQ(rows(f.lv1()), (QStringList{"年度|升序", "密级|降序"}));
    // The Delete key removes the selected items.
    f.lv2()->setCurrentItem(f.lv2()->topLevelItem(0));
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    // Delivered straight to the list, so the keyboard focus does not matter. sendEvent takes no
    // ownership, which allows an event on the stack.
    QApplication::sendEvent(f.lv2(), &del);
    EXPECT_EQ(f.lv2()->topLevelItemCount(), 0);
    EXPECT_FALSE(b(f, "Btn_Ok")->isEnabled());
    f.DropField(f.lv2(), field(f, "页数"));
    f.UpdateMenus();
    entry(f.pmtj(), "求和")->trigger();
    b(f, "Btn_Ok")->click();

    EXPECT_EQ(f.Ntbk_TjProject()->currentIndex(), 0);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("统计方案"));
    ASSERT_EQ(f.LstVw_Project()->topLevelItemCount(), 1);
    EXPECT_EQ(f.LstVw_Project()->topLevelItem(0)->text(0), QStringLiteral("新建统计方案1"));
    EXPECT_EQ(f.Memo1()->toPlainText(),
              QStringLiteral("选中方案可以查看其说明。\n\n统计数据表:\n    文书\n\n分类项:\n    年度 ↑\n    密级 ↓\n\n统计项:\n    页数 (求和)"));

    // Editing shows the items again with their sort, aggregate and image.
    b(f, "Btn_Edit")->click();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("修改方案"));
    EXPECT_EQ(f.Ntbk_TjProject()->currentIndex(), 2);
    EXPECT_EQ(rows(f.lv1()), (QStringList{"年度|升序", "密级|降序"}));
    EXPECT_EQ(rows(f.lv2()), QStringList{"页数|求和"});
    EXPECT_EQ(f.lv2()->topLevelItem(0)->data(0, Qt::UserRole + 1).toInt(), 2);
    EXPECT_TRUE(b(f, "Btn_Ok")->isEnabled());
    f.UpdateMenus();
    entry(f.pmpx(), "删除")->trigger();  // the last group item
    b(f, "Btn_Ok")->click();
    QList<StoredScheme> stored;
    // Read back from the database, so this checks what was saved and not what the form shows: with
    // 密级 removed, one group is left.
    ASSERT_TRUE(ReadStatSchemes(s(), stored));
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(ParseSchemeEntry(stored[0].entry).groups.size(), 1);
    EXPECT_EQ(ParseSchemeEntry(stored[0].entry).table, QStringLiteral("d_file3"));

    // Cancel on a later page returns to the list; on the list it closes.
    b(f, "Btn_Add")->click();
    b(f, "Btn_Cancel")->click();
    EXPECT_EQ(f.Ntbk_TjProject()->currentIndex(), 0);
    EXPECT_TRUE(b(f, "Btn_Add")->isVisible());
    b(f, "Btn_Cancel")->click();
    EXPECT_EQ(f.result(), int(QDialog::Rejected));
}

TEST_P(SchemeForm, RenamingAndDeletingInTheList)
{
    Tfrm_TjProject f(s());
    f.show();
    makeExample(f);
    makeExample(f);
    ASSERT_EQ(f.LstVw_Project()->topLevelItemCount(), 2);
    QTreeWidgetItem* second = f.LstVw_Project()->topLevelItem(1);
    // Setting the text stands in for typing a new name in the list. A name already in use is
    // refused with a message and the old one is put back.
    second->setText(0, QStringLiteral("新建统计方案1"));
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("无法重命名，指定的方案与现有方案重复，请指定另一方案名")));
    EXPECT_EQ(second->text(0), QStringLiteral("新建统计方案2"));
    second->setText(0, QStringLiteral("年度'密级"));
    // The doubled quote is SQL's way of writing one quote, so this looks for 年度'密级 as typed.
    EXPECT_EQ(count("S_TJPROJECT", "NAME='年度''密级'"), 1);

    f.LstVw_Project()->setCurrentItem(f.LstVw_Project()->topLevelItem(0));
    // The answers are used up in order: the first click on delete is declined and leaves both
    // schemes, the second is confirmed.
    prompter.queueAnswers({false, true});
    b(f, "Btn_del")->click();
    EXPECT_EQ(f.LstVw_Project()->topLevelItemCount(), 2);
    b(f, "Btn_del")->click();
    EXPECT_EQ(f.LstVw_Project()->topLevelItemCount(), 1);
    EXPECT_EQ(count("S_TJPROJECT"), 1);
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("确信删除？")));
}

TEST_P(SchemeForm, RunningASchemeThroughTheSearchWindow)
{
    {
        // This wizard is gone before the run starts, so the example reaches the next one through
        // the database.
        Tfrm_TjProject maker(s());
        makeExample(maker);
    }
    // A scheme stored with a field the catalogue lacks does not run.
    run("INSERT INTO S_TJPROJECT(NAME,TABLENAME,ITEMS) VALUES('坏','文书#d_file3','(坏字段#NOSUCH$升序%3)[计数#DID$计数%2]')");

    bool scopesDisabled = false;
    bool stayedAfterCancel = false;
    bool stayedAfterRefusal = false;
    // Counts the finished search windows and so tells the callbacks which round they are in.
    int runs = 0;
    // Round 0 cancels the search window (the wizard stays on its list), round 1 confirms the broken
    // scheme (refused, the wizard stays), round 2 runs the example with ND='2008'.
    std::function<void(Tfrm_TjProject*)> onWizard = [&](Tfrm_TjProject* w) {
        // Noted in a flag here, while the wizard is open, and checked after the blocking call has
        // returned.
        if (runs == 1)
            stayedAfterCancel = w->isVisible() && w->Ntbk_TjProject()->currentIndex() == 0;
        if (runs == 2)
            stayedAfterRefusal = w->isVisible() && w->Ntbk_TjProject()->currentIndex() == 0;
        w->LstVw_Project()->setCurrentItem(find(w->LstVw_Project(), runs == 1 ? QStringLiteral("坏")
                                                                              : QStringLiteral("新建统计方案1")));
        // Queued before the click on Btn_Ok, because that click opens the search window and does
        // not return until it is closed.
        whenModalOf<Tfrm_search>([&, w](Tfrm_search* search) {
            scopesDisabled = !search->findChild<QRadioButton*>("rbALL")->isEnabled();
            if (runs == 0) {
                search->reject();
            } else {
                // The condition is entered as a user would: the row is found by its caption in
                // column 0 and the value goes into column 2.
                for (int r = 0; r < search->grid()->rowCount(); ++r)
                    if (search->grid()->item(r, 0)->text() == QStringLiteral("年度"))
                        search->grid()->item(r, 2)->setText(QStringLiteral("2008"));
                search->toolButton("btn6")->click();
            }
            // After rounds 0 and 1 the wizard is expected back, so its callback is queued again.
            // After round 2 runs is 3 and nothing is queued, since the wizard closes.
            if (runs++ < 2)
                whenModalOf<Tfrm_TjProject>(onWizard);
        });
        w->button("Btn_Ok")->click();
    };
    // Must come before SelectStatScheme, which blocks until the wizard is done.
    whenModalOf<Tfrm_TjProject>(onWizard);
    QString table, title, select, condition, group, order;
    ASSERT_TRUE(SelectStatScheme(s(), table, title, select, condition, group, order));
    EXPECT_TRUE(scopesDisabled);
    EXPECT_TRUE(stayedAfterCancel);
    EXPECT_TRUE(stayedAfterRefusal);
    EXPECT_EQ(runs, 3);
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("统计方案有误：坏字段")));
    EXPECT_EQ(table, QStringLiteral("d_file3"));
    EXPECT_EQ(title, QStringLiteral("文书"));
    // The parts carry their own spaces at the ends, so that they can simply be joined into one
    // statement, as is done below.
    EXPECT_EQ(select, QStringLiteral("Select ND As \"年度\", MJ As \"密级\", count(*) As \"计数\" From d_file3 "));
    EXPECT_EQ(group, QStringLiteral(" Group by ND,MJ"));
    EXPECT_EQ(order, QStringLiteral(" Order by \"年度\",\"密级\" desc "));
    EXPECT_TRUE(condition.startsWith(QStringLiteral(" Where "))) << qPrintable(condition);
    // The scheme adds this itself, so records marked as deleted are not counted.
    EXPECT_TRUE(condition.endsWith(QStringLiteral(" AND STATUS=0 "))) << qPrintable(condition);
    Query q(db());
    // The joined statement is run for real, which shows that the backend accepts it.
    ASSERT_TRUE(q.open(select + condition + group + order)) << qPrintable(q.lastError());
    QStringList got;
    for (; !q.eof(); q.next())
        got << q.value(0).toString() + '|' + q.value(1).toString() + '|' + q.value(2).toString();
    // The record of 2009 is left out by the condition, and 密级 in descending order puts 秘密 before
    // 公开.
    EXPECT_EQ(got, (QStringList{"2008|秘密|3", "2008|公开|2"}));
    // The wizard still exists after a successful run; TearDown frees it.
    EXPECT_TRUE(StatSchemeWizard());

    // Cancelled: false.
    whenModalOf<Tfrm_TjProject>([](Tfrm_TjProject* w) { w->button("Btn_Cancel")->click(); });
    EXPECT_FALSE(SelectStatScheme(s(), table, title, select, condition, group, order));
}

}  // namespace

PELOR_BOTH_BACKENDS(WorkloadForm);
PELOR_BOTH_BACKENDS(SchemeForm);
