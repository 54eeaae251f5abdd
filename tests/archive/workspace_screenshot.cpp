// SPDX-License-Identifier: GPL-3.0-or-later
// A picture of 档案管理 in display mode "11" for people to look at (not a test): the catalogue
// tree, the three grids and rows coloured by their transfer state.
//   PELOR_SHOT=out.png xvfb-run -a build/tests/archive/archive_workspace_screenshot --gtest_filter='*SQLite'
#include "archive/forms/ArchiveModules.h"
#include "archive/forms/Tfrm_DAGL.h"
#include "controls/forms/TROVGrid.h"
#include "controls/forms/tPeLorDicTree.h"
#include "core/mainwindow/ModuleHost.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "workspace_fixture.h"

#include <QApplication>
#include <QPixmap>
#include <QPointer>

using namespace pelor;
using namespace pelor::test;

namespace {

// Fills the type 1 tables with rows in different transfer states, opens the archive module through
// the registry and saves a picture of its window. ShotHost stands in for the main window: it shows
// the docked form at a fixed size and owns it until it is closed or the host goes. The rows and
// the login come before the module is called, and the tree node is chosen before the picture is
// taken.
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
    void CloseModule(QObject* form) override
    {
        if (form == m_form)
            delete m_form;
    }
    QObject* WindowObject() override { return nullptr; }

private:
    // The pointer becomes null when the form is deleted, so closing it and then destroying the
    // host does not delete it twice.
    QPointer<QWidget> m_form;
};

class WorkspaceShot : public WorkspaceDb {};

}  // namespace

TEST_P(WorkspaceShot, ModeElevenWithColours)
{
    // Without the variable an ordinary test run skips here and writes no picture.
    const QString out = qEnvironmentVariable("PELOR_SHOT");
    if (out.isEmpty())
        GTEST_SKIP() << "PELOR_SHOT names no picture";
    for (int p = 1; p <= 3; ++p) {
        addRow("D_PRJ1", p, -1, "001", "u1", 0, 0, p == 1 ? 2 : 1);
        run("UPDATE D_PRJ1 SET PRJCODE=?, PRJNAME=? WHERE DID=?",
            {QStringLiteral("P%1").arg(p), QStringLiteral("第%1号工程项目").arg(p), p});
    }
    const int states[] = {2, 1, 0, 3};
    for (int v = 1; v <= 4; ++v) {
        // Volumes get DIDs 11 to 14 under project 1, one for each of the four states.
        addRow("D_VOL1", 10 + v, 1, "001", "u1", 0, 0, states[v - 1]);
        run("UPDATE D_VOL1 SET TITLE=?, AJH=? WHERE DID=?",
            {QStringLiteral("关于第%1卷档案整理工作的请示").arg(v), QString::number(v), 10 + v});
    }
    for (int f = 1; f <= 8; ++f) {
        // The files hang under volume 11. The index wraps round: file 1 takes states[1], which is
        // 1, and file 4 takes states[0], which is 2.
        addRow("D_FILE1", 100 + f, 11, "001", "u1", 0, 0, states[f % 4]);
        run("UPDATE D_FILE1 SET TITLE=?, YS=? WHERE DID=?",
            {QStringLiteral("关于做好年度档案收集归档工作的通知（第%1号）").arg(f), f * 3, 100 + f});
    }
    logIn(kRoot);
    ModuleRegistry registry;
    RegisterArchiveModules(registry);
    ShotHost host;
    ASSERT_TRUE(registry.Call("ShowArchiveManagement", s(), host, "数据管理"));
    auto* w = qobject_cast<Tfrm_DAGL*>(host.CurrentModule());
    ASSERT_NE(w, nullptr);
    QTreeWidgetItem* fonds = w->tree()->topLevelItem(0);
    fonds->setExpanded(true);
    // The first child is type 1, the fixture's type with projects, volumes and files.
    w->tree()->setCurrentItem(fonds->child(0));
    w->gridVol()->logic().MarkCurrentOnly();
    // Lets pending layout and paint events run, so that the picture shows the filled grids.
    QApplication::processEvents();
    EXPECT_TRUE(w->grab().save(out));
}

// Both backends would write to the same path, so the filter in the command above keeps one picture
// from replacing the other.
PELOR_BOTH_BACKENDS(WorkspaceShot);
