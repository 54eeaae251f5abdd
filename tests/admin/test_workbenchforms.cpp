// SPDX-License-Identifier: GPL-3.0-or-later
// 权限设置 opened from its navigation item 数据权限 and worked as an administrator works it: a type
// node loads its grids, 归档后 reloads them, a top node closes them, and 默认权限 writes the
// default of the library shown.
#include "admin/forms/AdminModules.h"
#include "admin/forms/Tfrm_DAqx.h"
#include "admin/forms/Tfrm_defaultoper.h"
#include "controls/catalogue/CatalogueNodes.h"
#include "controls/forms/TROVGrid.h"
#include "controls/forms/tPeLorDicTree.h"
#include "core/mainwindow/ModuleHost.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "core/mainwindow/NavigationTable.h"
#include "datarights_fixture.h"
#include "support/ModalHelpers.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>

using namespace pelor;
using namespace pelor::test;

namespace {

// Drives the 权限设置 window against a real database, from its navigation entry to the rows and masks
// it leaves behind. The fixture seeds a fonds node with one archive type below it, registers the
// modules and logs in. open() then finds the navigation item and calls its entry through the
// registry, which docks the window in the host. The tests have to open the window and choose the
// type node before the grids hold rows. From there they click radio buttons and trigger actions,
// and read the outcome from the grids, the window's state, the recorded prompts and the stored
// default masks.
class DockHost : public ModuleHost {
public:
    ~DockHost() override { delete m_form; }
    QObject* CurrentModule() const override { return m_form; }
    void FreeCurrentModule() override { delete m_form; }
    bool DockModule(QObject* form, QObject* bar, const ModuleDockOptions&) override
    {
        // Docking replaces: the form docked before is deleted first, so a window pointer from an
        // earlier open must not be used afterwards.
        delete m_form;
        m_form = qobject_cast<QWidget*>(form);
        toolBar = bar;
        m_form->resize(1100, 640);
        // A widget counts as visible only when its ancestors are shown, so the isVisible() checks
        // on the grids depend on this call.
        m_form->show();
        return true;
    }
    void CloseModule(QObject* form) override
    {
        if (form == m_form)
            delete m_form;
    }
    QObject* WindowObject() override { return nullptr; }
    QObject* toolBar = nullptr;

private:
    // A QPointer goes null when the widget is deleted by any path. The destructor and the other
    // deletes here can therefore run after the window has closed itself, since deleting null does
    // nothing.
    QPointer<QWidget> m_form;
};

class WorkbenchForm : public DataRightsDb {
protected:
    void SetUp() override
    {
        DataRightsDb::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so each
        // derived SetUp has to look for it before touching the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        defineTables({"S_MLS", "S_MLNODE"});
        if (HasFatalFailure())
            return;
        // The tree must hold just the two rows below, because chooseType takes the first top node
        // and its first child. PID 1 hangs the type under the fonds, and LIBCODE 3 is the number
        // the tests meet again as TypeCode 3 and D_FILE3.
        run("DELETE FROM S_MLS");
        run("INSERT INTO S_MLS(DID,PID,QZH,JDDM,JDMC,JDSX,LIBCODE,AW,TYPE,BZ) VALUES(1,0,'001','F1','001全宗',?,-1,'',0,'')",
            {kJdsxFonds});
        run("INSERT INTO S_MLS(DID,PID,QZH,JDDM,JDMC,JDSX,LIBCODE,AW,TYPE,BZ) VALUES(2,1,'001','T2','文书档案',?,3,'',0,'')",
            {kJdsxArchive});
        RegisterAdminModules(registry);
        logIn(1);
    }
    // Opens the window from the navigation item 数据权限, as the main window does.
    Tfrm_DAqx* open()
    {
        // The search does not stop at a match, so the last item with this caption would win if
        // there were several.
        const NavItemDef* item = nullptr;
        for (const NavPanelDef& panel : NavigationTable())
            for (const NavItemDef& i : panel.items)
                if (i.caption == "数据权限")
                    item = &i;
        // EXPECT with an early return, because the ASSERT macros need a function that returns
        // void.
        EXPECT_NE(item, nullptr);
        if (!item)
            return nullptr;
        EXPECT_TRUE(registry.Call(item->entry, s(), host, item->entryArgument()));
        // Null when another kind of module got docked; the callers assert on the result before
        // using it.
        return qobject_cast<Tfrm_DAqx*>(host.CurrentModule());
    }
    void chooseType(Tfrm_DAqx* w)
    {
        tPeLorDicTree* tree = w->tree();
        ASSERT_GE(tree->topLevelItemCount(), 1);
        QTreeWidgetItem* fonds = tree->topLevelItem(0);
        fonds->setExpanded(true);
        ASSERT_GE(fonds->childCount(), 1);
        ASSERT_EQ(fonds->child(0)->text(0), "文书档案");
        // Making the node current is what loads the grids, just as a click in the tree would.
        tree->setCurrentItem(fonds->child(0));
    }
    // Collects the bookmarks of a grid's rows, sorted so that the comparison doesn't depend on the
    // grid's own order. A closed dataset gives an empty list. The walk moves the dataset's cursor
    // and leaves it at the end.
    static QList<qint64> rows(TROVGrid* g)
    {
        QList<qint64> out;
        GridDataSet& q = g->logic().Adq();
        if (!q.isOpen())
            return out;
        for (q.first(); !q.eof(); q.next())
            out << q.bookmark();
        std::sort(out.begin(), out.end());
        return out;
    }
    // The label must exist, as the pointer found is used directly.
    static QString label(Tfrm_DAqx* w, const char* name) { return w->findChild<QLabel*>(name)->text(); }

    // Members are destroyed in reverse order, so the host deletes its docked form while the
    // registry still exists.
    ModuleRegistry registry;
    DockHost host;
};

}  // namespace

// One window is taken through its states in sequence, and later steps rely on earlier ones: the
// record and rule rights below expect the rows and the table that 归档后 selected.
TEST_P(WorkbenchForm, TheNavigationOpensItAndANodeLoadsTheLibraryShown)
{
    Tfrm_DAqx* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "权限设置");
    EXPECT_EQ(host.toolBar, w->toolBar());
    for (const char* name : {"ActionToolBar1", "PageControl3", "TabSheet8", "TabSheet9", "tPeLorDicTree1",
                             "PeLorcattree1", "ROVGridPro", "LabelPro", "ROVGridVol", "LabelVol", "ROVGridFile",
                             "LabelFile", "rb1", "rb2", "PopupMenu1"})
        EXPECT_NE(w->findChild<QObject*>(name), nullptr) << name;
    QStringList captions;
    for (QAction* a : w->toolBar()->actions())
        captions << a->text();
    EXPECT_EQ(captions, (QStringList{"退出(&U)", "检索", "档案权限", "规则权限(&Z)", "默认权限(&X)"}));
    // No node has been chosen yet; the number becomes 3 once the type node is current.
    EXPECT_EQ(w->logic().TypeCode, -1);
    EXPECT_TRUE(w->findChild<QRadioButton*>("rb1")->isChecked());

    chooseType(w);
    WorkbenchState& ws = w->logic();
    EXPECT_EQ(ws.ShowMode, "11");
    EXPECT_EQ(ws.TypeCode, 3);
    EXPECT_TRUE(w->gridPro()->isVisible() && w->gridVol()->isVisible() && w->gridFile()->isVisible());
    EXPECT_EQ(label(w, "LabelVol"), "项目内案卷");
    EXPECT_EQ(label(w, "LabelFile"), "案卷内文件");
    EXPECT_TRUE(w->pages()->isTabVisible(1));
    // Before filing, the project grid holds row 2 and the file grid row 5. After the switch to 归档后
    // they hold 1 and 6, 9, so a grid that was not reloaded would show up here.
    EXPECT_EQ(rows(w->gridPro()), (QList<qint64>{2}));
    EXPECT_EQ(rows(w->gridFile()), (QList<qint64>{5}));

    // 归档后 chooses the node again over the post-filing rows.
    w->findChild<QRadioButton*>("rb2")->click();
    EXPECT_TRUE(ws.PostFiling);
    EXPECT_EQ(rows(w->gridPro()), (QList<qint64>{1}));
    EXPECT_EQ(rows(w->gridVol()), (QList<qint64>{1}));
    EXPECT_EQ(rows(w->gridFile()), (QList<qint64>{6, 9}));
    // A picture is written only when the variable names a directory; an ordinary run leaves no
    // files.
    if (const QByteArray dir = qgetenv("PELOR_SCREENSHOT_DIR"); !dir.isEmpty())
        w->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/data_rights_11_post.png"));

    // 档案权限 over the current row, then over every file row after 全选.
    QList<qint64> handed;
    QString table;
    // The hook receives what the window would hand on. The list is emptied on each call, so a
    // second trigger can't pass on the strength of the first one's rows. The lambda refers to
    // locals of this test, which is fine as the window closes before they go.
    w->openRecordRights = [&](const RecordRightsInput& in) {
        handed.clear();
        for (const auto& list : in.didLists)
            handed += list;
        table = in.table;
    };
    ws.EnterGrid(w->gridFile()->logic());
    w->action("actszqx")->trigger();
    EXPECT_EQ(handed, (QList<qint64>{6}));
    w->action("actSelAll")->trigger();
    w->action("actszqx")->trigger();
    // Sorted first, so the order in which the lists are handed over is not part of the test.
    std::sort(handed.begin(), handed.end());
    EXPECT_EQ(handed, (QList<qint64>{6, 9}));
    EXPECT_EQ(table, "D_FILE3");
    EXPECT_TRUE(prompter.texts().isEmpty());

    // 规则权限 hands the post-filing kind.
    RuleRightsInput rule;
    w->openRuleRights = [&](const RuleRightsInput& in) { rule = in; };
    w->action("actgzqx")->trigger();
    EXPECT_EQ(rule.typeCode, "3");
    EXPECT_EQ(rule.kind, "0");
    EXPECT_EQ(rule.table, "D_FILE3");

    // A top node closes the grids; the rights actions refuse.
    prompter.clear();
    w->tree()->setCurrentItem(w->tree()->topLevelItem(0));
    EXPECT_FALSE(w->gridFile()->logic().Adq().isOpen());
    EXPECT_FALSE(w->action("actmroper")->isEnabled());
    EXPECT_FALSE(w->pages()->isTabVisible(1));
    w->action("actszqx")->trigger();
    w->action("actgzqx")->trigger();
    // ASSERT, because the next lines index both entries. The order follows the triggers: entry 0
    // comes from actszqx, entry 1 from actgzqx.
    ASSERT_EQ(prompter.shown().size(), 2);
    EXPECT_EQ(prompter.shown()[0].text, "没有选择数据库");
    EXPECT_EQ(prompter.shown()[1].caption, "错误");
    EXPECT_EQ(prompter.shown()[1].text, "请选择一个档案类型");

    // The close action deletes the window before trigger() returns. From then on w dangles, and
    // only this guarded pointer may be asked.
    QPointer<Tfrm_DAqx> alive(w);
    w->action("actCLose")->trigger();
    EXPECT_TRUE(alive.isNull());
}

// With 归档后 chosen, saving the dialog must change the mask stored under 2 and leave the one under 1
// alone.
TEST_P(WorkbenchForm, DefaultRightsWriteTheLibraryShown)
{
    Tfrm_DAqx* w = open();
    ASSERT_NE(w, nullptr);
    chooseType(w);
    w->findChild<QRadioButton*>("rb2")->click();
    QString typeName;
    // Starts as true so that the EXPECT_FALSE below fails if the dialog never appears.
    bool browseEnabled = true;
    // Set up before the action is triggered, since the trigger does not return until the dialog is
    // closed. Everything wanted from the dialog is copied out inside the callback, while its
    // widgets still exist.
    whenModal([&](QWidget* modal) {
        auto* d = qobject_cast<Tfrm_defaultoper*>(modal);
        ASSERT_NE(d, nullptr);
        typeName = d->findChild<QLabel*>("lbl2")->text();
        d->findChild<QCheckBox*>("CheckBox4")->click();  // 原文打印
        browseEnabled = d->findChild<QCheckBox*>("CheckBox1")->isEnabled();
        if (const QByteArray dir = qgetenv("PELOR_SCREENSHOT_DIR"); !dir.isEmpty())
            d->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/default_rights.png"));
        d->findChild<QPushButton*>("Button1")->click();
    });
    w->action("actmroper")->trigger();
    EXPECT_EQ(typeName, "文书档案");
    EXPECT_FALSE(browseEnabled);
    EXPECT_EQ(defaultMask(3, 2), "21221");
    EXPECT_EQ(defaultMask(3, 1), "22222");

    // 取消 writes nothing.
    whenModal([](QWidget* modal) {
        // A box is changed before cancelling, so the unchanged mask shows that a real edit was
        // dropped.
        modal->findChild<QCheckBox*>("chk1")->click();
        modal->findChild<QPushButton*>("Button2")->click();
    });
    w->action("actmroper")->trigger();
    EXPECT_EQ(defaultMask(3, 2), "21221");
}

INSTANTIATE_TEST_SUITE_P(Backends, WorkbenchForm, ::testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);
