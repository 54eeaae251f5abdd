// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of 光盘制作 for people to look at (not a test): the wizard with 自定义, the progress
// window during the structure step, and the browser in show mode "11" with its range menu.
//   PELOR_SHOT_DIR=/tmp/shots xvfb-run -a build/tests/dataexchange/dataexchange_disc_screenshot --gtest_filter='*SQLite'
#include "controls/forms/TROVGrid.h"
#include "controls/forms/tPeLorDicTree.h"
#include "core/mainwindow/ModuleHost.h"
#include "dataexchange/forms/Tfrm_BuildCD.h"
#include "dataexchange/forms/Tfrm_DAGLMakeCD.h"
#include "dataexchange/forms/Tfrm_cdProgress.h"
#include "workspace_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

using namespace pelor;
using namespace pelor::test;

namespace {

// Puts up the disc-making windows one after another over a small set of rows and saves each as a
// PNG. ShotHost stands in for the main window: it shows the docked browser as a window of its own
// and deletes it at the end. The test writes its rows, logs in, and then takes the wizard, the
// progress window, the browser and the browser's menu in that order. Each window must be exposed
// before it is grabbed.
class ShotHost : public ModuleHost {
public:
    ~ShotHost() override { delete m_form; }
    QObject* CurrentModule() const override { return m_form; }
    void FreeCurrentModule() override { delete m_form; }
    bool DockModule(QObject* form, QObject*, const ModuleDockOptions&) override
    {
        m_form = qobject_cast<QWidget*>(form);
        m_form->resize(1200, 680);
        m_form->show();
        return true;
    }
    // Only the form held here is deleted. QPointer then turns null by itself, so the destructor's
    // delete does nothing afterwards.
    void CloseModule(QObject* form) override
    {
        if (form == m_form)
            delete m_form;
    }
    QObject* WindowObject() override { return nullptr; }

private:
    QPointer<QWidget> m_form;
};

class DiscShot : public WorkspaceDb {};

}  // namespace

TEST_P(DiscShot, WizardProgressAndBrowser)
{
    const QString dir = qEnvironmentVariable("PELOR_SHOT_DIR");
    // Checked before any row is written, so an ordinary test run without the variable skips at
    // once.
    if (dir.isEmpty())
        GTEST_SKIP() << "PELOR_SHOT_DIR names no folder";
    QDir().mkpath(dir);
    addRow("D_PRJ1", 1, -1, "001", "u1");
    run("UPDATE D_PRJ1 SET PRJCODE='P1', PRJNAME='第1号工程项目' WHERE DID=1");
    for (int v = 1; v <= 3; ++v) {
        addRow("D_VOL1", 10 + v, 1, "001", "u1");
        run("UPDATE D_VOL1 SET TITLE=?, AJH=? WHERE DID=?", {QStringLiteral("第%1卷工程图纸").arg(v), QString::number(v), 10 + v});
    }
    for (int f = 1; f <= 5; ++f) {
        // All five files carry 11, the DID of the first volume; volumes 12 and 13 get none.
        addRow("D_FILE1", 100 + f, 11, "001", "u1");
        run("UPDATE D_FILE1 SET TITLE=? WHERE DID=?", {QStringLiteral("施工图纸说明（第%1号）").arg(f), 100 + f});
    }
    logIn(kRoot);
    // The host owns the browser shown below, so w is valid only while host lives and must not be
    // deleted by the test.
    ShotHost host;
    {
        Tfrm_BuildCD wizard(s(), &host);
        wizard.show();
        // click() goes through the button's clicked signal as a user's press does, which
        // setChecked() would not.
        wizard.RadioButton3->click();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard));
        EXPECT_TRUE(wizard.grab().save(QDir(dir).filePath("wizard.png")));
    }
    {
        Tfrm_cdProgress progress;
        progress.start(QStringLiteral("数据结构导出进度"), 120);
        progress.update(45);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&progress));
        EXPECT_TRUE(progress.grab().save(QDir(dir).filePath("progress.png")));
        progress.finish();
    }
    Tfrm_DAGLMakeCD* w = ShowMakeCdBrowser(s(), host);
    // Fatal on purpose of the lines below, which use w without another check.
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QTreeWidgetItem* fonds = w->tPeLorDicTree1->topLevelItem(0);
    fonds->setExpanded(true);
    w->tPeLorDicTree1->setCurrentItem(fonds->child(0));
    // Lets the pending events of the new selection run, so that the picture shows their result.
    QApplication::processEvents();
    EXPECT_TRUE(w->grab().save(QDir(dir).filePath("browser.png")));
    QMenu* range = w->action("actDataRange")->menu();
    // popup() returns at once, whereas exec() would wait for someone to close the menu and the
    // grab would never be reached.
    range->popup(w->mapToGlobal(QPoint(60, 30)));
    QApplication::processEvents();
    EXPECT_TRUE(range->grab().save(QDir(dir).filePath("browser-range.png")));
    range->hide();
}

// The file names are the same for both back ends, so when both run into one folder the later
// pictures replace the earlier ones.
PELOR_BOTH_BACKENDS(DiscShot);
