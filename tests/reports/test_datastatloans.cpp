// SPDX-License-Identifier: GPL-3.0-or-later
// Return management's 图表统计 on 借阅统计 opens 数据统计 free-standing on the loan table, whose
// cube then counts the loans copied by 统计.ini's 借阅 statement.
#include "core/IniFile.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "core/mainwindow/NavigationTable.h"
#include "reminders_fixture.h"
#include "reports/forms/ReportsModules.h"
#include "reports/forms/Tfrm_tj.h"
#include "use/forms/TFrmBorrowManage.h"
#include "use/forms/UseModules.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

using namespace pelor;
using namespace pelor::test;

namespace {

// Owns at most one docked form. The QPointer turns null when the form dies elsewhere, so no later
// delete here can hit it twice.
class DockHost : public ModuleHost {
public:
    ~DockHost() override { delete m_form; }
    QObject* CurrentModule() const override { return m_form; }
    void FreeCurrentModule() override { delete m_form; }
    // Docking replaces: the former form is deleted before the new one is taken over, and the form
    // has to be a QWidget.
    bool DockModule(QObject* form, QObject*, const ModuleDockOptions&) override
    {
        delete m_form;
        m_form = qobject_cast<QWidget*>(form);
        m_form->resize(1000, 560);
        m_form->show();
        return true;
    }
    // A form that is not the docked one is left alone.
    void CloseModule(QObject* form) override
    {
        if (form == m_form)
            delete m_form;
    }
    QObject* WindowObject() override { return nullptr; }

private:
    QPointer<QWidget> m_form;
};

class LoanChart : public RemindersDb {
protected:
    // Closes every modal window that shows until done is set (the overdue list pops up).
    static void closeModals(const std::shared_ptr<bool>& done)
    {
        // A zero timer also fires inside the nested event loop of a modal window, which is how a
        // window that blocks the test gets closed. Each shot arms the next one until the shared
        // flag is set, and the shared pointer keeps that flag alive for a last shot that comes
        // late.
        QTimer::singleShot(0, [done] {
            if (*done)
                return;
            if (QWidget* m = QApplication::activeModalWidget())
                m->close();
            closeModals(done);
        });
    }

    ModuleRegistry registry;
    // Destroyed before the registry and the fixture's base, so the docked form goes while the
    // database is still there.
    DockHost host;
};

}  // namespace

TEST_P(LoanChart, TheChartOfTheLoanStatisticsOpensTheStatisticsWindowOnTheLoans)
{
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    // The slash is needed because the file name is simply appended.
    state.ProgramDir = program.path() + '/';
    // The last column is 1 for each loan, so summing it counts loans: three rows give 3.
    ASSERT_TRUE(WriteIniValue(state.ProgramDir + "统计.ini", "all", "借阅",
                              1, "SELECT JYRDM, LIBCODE, QZH, 'x', 1 FROM S_BORROW", 0, false));
    RegisterUseModules(registry);
    RegisterReportsModules(registry);
    const NavItemDef* item = nullptr;
    for (const NavPanelDef& panel : NavigationTable())
        for (const NavItemDef& i : panel.items)
            if (i.caption == "归还管理")
                item = &i;
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(registry.Call(item->entry, s(), host, item->entryArgument()));
    auto* manage = qobject_cast<TFrmBorrowManage*>(host.CurrentModule());
    ASSERT_NE(manage, nullptr);
    auto* tree = manage->findChild<QTreeWidget*>("TVManage");
    QTreeWidgetItem* fonds = tree->topLevelItem(0);
    fonds->setExpanded(true);
    auto done = std::make_shared<bool>(false);
    // Has to be armed before the selection below, which may not return while a modal window is
    // open.
    closeModals(done);
    tree->setCurrentItem(fonds->child(2));  // 借阅统计
    *done = true;
    QApplication::processEvents();
    // Triggering a disabled action does nothing, so this is checked first.
    ASSERT_TRUE(manage->action("actTBTJ")->isEnabled());
    manage->action("actTBTJ")->trigger();

    // The window is not docked, so it is looked for among the top-level widgets instead of in the
    // host.
    Tfrm_tj* w = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<Tfrm_tj*>(top))
            w = t;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(host.CurrentModule(), manage);  // return management stays open
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->tableName(), "s_borrow");
    EXPECT_TRUE(w->loanMode());
    EXPECT_TRUE(w->rb1()->isHidden());
    QTemporaryDir work;
    // Set before the extraction, so that the cube is written to the temporary folder.
    w->setCubeFile(work.filePath("fenxi.db"));
    w->btn3()->click();
    EXPECT_TRUE(prompter.hasShown("抽取数据完成 可以进行统计"));
    w->btn2()->click();
    CubeModel& cube = w->DecisionCube1();
    EXPECT_EQ(cube.dimensions(), (QStringList{"借阅人", "档案类型", "借阅日期", "借阅目的"}));
    // With all four dimensions summed, no column splits the loans and one total row is left.
    for (int d = 0; d < 4; ++d)
        cube.setRole(d, CubeModel::Role::Summed);
    ASSERT_EQ(cube.rowCount(), 1);
    EXPECT_DOUBLE_EQ(cube.sum(0, 0), count("S_BORROW"));
    // Without this, an empty loan table would pass as 0 equals 0.
    EXPECT_GT(cube.sum(0, 0), 0);
    QPointer<Tfrm_tj> alive(w);
    w->close();
    // A deferred deletion waits in the event queue and is delivered here explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

PELOR_BOTH_BACKENDS(LoanChart);
