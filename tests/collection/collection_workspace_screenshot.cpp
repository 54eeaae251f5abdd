// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of 收集整编 for people to look at (not a test): mode "11" with the rows coloured by
// their transfer state, and mode "01" with the loose-file grid.
//   PELOR_SHOT=out xvfb-run -a build/tests/collection/collection_workspace_screenshot --gtest_filter='*SQLite'
// writes out-11.png and out-01.png.
#include "collection/forms/CollectionModules.h"
#include "collection/forms/TFrm_sjzb.h"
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

// Fills the tables of types 1 and 2, opens the collection module once and takes two pictures from
// the same window by moving the tree's selection. ShotHost plays the main window's part: it shows
// the docked form at a fixed size and owns it until it is closed or the host is destroyed. The
// rows must be in and the user logged in before the registry call creates the form.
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
    // Deleting the form clears this pointer, so a second delete in the destructor meets null and
    // does nothing.
    QPointer<QWidget> m_form;
};

class CollectionShot : public WorkspaceDb {};

}  // namespace

TEST_P(CollectionShot, ModesElevenAndZeroOne)
{
    // The value is a prefix, not a file name: the endings -11.png and -01.png are added when
    // saving.
    const QString out = qEnvironmentVariable("PELOR_SHOT");
    if (out.isEmpty())
        GTEST_SKIP() << "PELOR_SHOT names no picture";
    for (int p = 1; p <= 3; ++p) {
        // ATTR is 1 in all rows here, unlike the fixture's default of 0. The transfer state p - 1
        // gives the three projects 0, 1 and 2.
        addRow("D_PRJ1", p, -1, "001", "u1", 0, 1, p - 1);
        run("UPDATE D_PRJ1 SET PRJCODE=?, PRJNAME=? WHERE DID=?",
            {QStringLiteral("P%1").arg(p), QStringLiteral("第%1号工程项目").arg(p), p});
    }
    for (int v = 1; v <= 3; ++v) {
        addRow("D_VOL1", 10 + v, 1, "001", "u1", 0, 1, v - 1);
        run("UPDATE D_VOL1 SET TITLE=? WHERE DID=?", {QStringLiteral("第%1卷收集整理的案卷").arg(v), 10 + v});
    }
    for (int f = 1; f <= 6; ++f) {
        // The remainder spreads the states over the files of volume 11: files 1, 2 and 3 get 1, 2
        // and 0, and then it repeats.
        addRow("D_FILE1", 100 + f, 11, "001", "u1", 0, 1, f % 3);
        run("UPDATE D_FILE1 SET TITLE=? WHERE DID=?", {QStringLiteral("收集的文件（第%1号）").arg(f), 100 + f});
    }
    addRow("D_VOL2", 21, -1, "001", "u1", 0, 1, 0);
    run("UPDATE D_VOL2 SET TITLE='文书案卷' WHERE DID=21");
    for (int f = 1; f <= 5; ++f) {
        // Files 201 and 202 belong to volume 21. Files 203 to 205 have the parent -1 and so are
        // loose files, which gives the loose-file grid something to show.
        addRow("D_FILE2", 200 + f, f <= 2 ? 21 : -1, "001", "u1", 0, 1, f % 3);
        run("UPDATE D_FILE2 SET TITLE=? WHERE DID=?",
            {(f <= 2 ? QStringLiteral("卷内文件%1") : QStringLiteral("散文件%1")).arg(f), 200 + f});
    }
    logIn(kRoot);
    ModuleRegistry registry;
    RegisterCollectionModules(registry);
    ShotHost host;
    ASSERT_TRUE(registry.Call("ShowCollectionWorkspace", s(), host, "收集整编"));
    auto* w = qobject_cast<TFrm_sjzb*>(host.CurrentModule());
    ASSERT_NE(w, nullptr);
    QTreeWidgetItem* fonds = w->tree()->topLevelItem(0);
    fonds->setExpanded(true);
    // The fixture adds the types in code order, so child 0 is type 1 in mode "11" and child 1,
    // chosen further down, is type 2 in mode "01".
    w->tree()->setCurrentItem(fonds->child(0));
    QApplication::processEvents();
    EXPECT_TRUE(w->grab().save(out + "-11.png"));
    w->tree()->setCurrentItem(fonds->child(1));
    // Events are processed again because the change of node may leave layout and painting pending;
    // without this the second picture could still show the earlier state.
    QApplication::processEvents();
    EXPECT_TRUE(w->grab().save(out + "-01.png"));
}

// The test is made for both backends, which would save under the same two names, so the last one
// run would leave its pictures.
PELOR_BOTH_BACKENDS(CollectionShot);
