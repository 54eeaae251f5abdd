// SPDX-License-Identifier: GPL-3.0-or-later
// 收集整编 opened from its navigation item: its components by name, a node of mode "01" with its
// loose-file grid, the "11" label switches and the data-range menu.
#include "collection/forms/CollectionModules.h"
#include "collection/forms/TFrm_sjzb.h"
#include "collection/workspace/CollectionTexts.h"
#include "controls/forms/TROVGrid.h"
#include "controls/forms/tPeLorDicTree.h"
#include "core/mainwindow/ModuleHost.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "core/mainwindow/NavigationTable.h"
#include "workspace_fixture.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QToolBar>

using namespace pelor;
using namespace pelor::test;

namespace {

namespace c = collectiontexts;

// Holds one docked form in a QPointer, so CurrentModule() turns null by itself once the form is
// deleted, whoever deletes it. The toolBar pointer is plain and keeps its last value after a
// close, so it may be compared only while the form lives.
class DockHost : public ModuleHost {
public:
    ~DockHost() override { delete m_form; }
    QObject* CurrentModule() const override { return m_form; }
    void FreeCurrentModule() override { delete m_form; }
    bool DockModule(QObject* form, QObject* bar, const ModuleDockOptions&) override
    {
        // The former form goes before the new one is stored, so the form passed in must not be the
        // one already docked. It must also be a QWidget, since the cast result is used at once.
        delete m_form;
        m_form = qobject_cast<QWidget*>(form);
        toolBar = bar;
        m_form->resize(1100, 640);
        m_form->show();
        return true;
    }
    void CloseModule(QObject* form) override
    {
        // A pointer to some other object is ignored.
        if (form == m_form)
            delete m_form;
    }
    QObject* WindowObject() override { return nullptr; }
    QObject* toolBar = nullptr;

private:
    QPointer<QWidget> m_form;
};

class CollectionForm : public WorkspaceDb {
protected:
    void SetUp() override
    {
        WorkspaceDb::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it has
        // to be asked for here before the tables are touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The third argument places a row: -1 leaves it loose, another value is the id of the row
        // above it. Volume 11 lies in project 1 and file 201 in volume 21, while volume 12 and
        // file 202 are loose.
        addRow("D_PRJ1", 1, -1, "001", "u1", 0, 1, 0);
        addRow("D_VOL1", 11, 1, "001", "u1", 0, 1, 1);
        addRow("D_VOL1", 12, -1, "001", "u1", 0, 1, 0);
        addRow("D_VOL2", 21, -1, "001", "u1", 0, 1, 0);
        addRow("D_FILE2", 201, 21, "001", "u1", 0, 1, 0);
        addRow("D_FILE2", 202, -1, "001", "u1", 0, 1, 0);
        RegisterCollectionModules(registry);
        logIn(kRoot);
    }
    TFrm_sjzb* open()
    {
        // Both loops run to their end, so of several items with this caption the last would be
        // taken.
        const NavItemDef* item = nullptr;
        for (const NavPanelDef& panel : NavigationTable())
            for (const NavItemDef& i : panel.items)
                if (i.caption == c::kCaption)
                    item = &i;
        EXPECT_NE(item, nullptr);
        // An ASSERT cannot be used in a function that returns a value, so null is handed back and
        // the caller asserts on it.
        if (!item)
            return nullptr;
        EXPECT_TRUE(registry.Call(item->entry, s(), host, item->entryArgument()));
        return qobject_cast<TFrm_sjzb*>(host.CurrentModule());
    }
    void choose(TFrm_sjzb* w, const QString& typeName)
    {
        tPeLorDicTree* tree = w->tree();
        ASSERT_GE(tree->topLevelItemCount(), 1);
        QTreeWidgetItem* fonds = tree->topLevelItem(0);
        // Expanded before the children are counted, so children that a tree adds only on expansion
        // are found too.
        fonds->setExpanded(true);
        QTreeWidgetItem* node = nullptr;
        for (int i = 0; i < fonds->childCount(); ++i)
            if (fonds->child(i)->text(0) == typeName)
                node = fonds->child(i);
        ASSERT_NE(node, nullptr) << qPrintable(typeName);
        // The grids are read right after this call, so selecting a node has to load them before it
        // returns.
        tree->setCurrentItem(node);
    }
    QList<int> shown(TROVGrid* g) { return rowsOf(g->logic()); }

    ModuleRegistry registry;
    DockHost host;
};

}  // namespace

TEST_P(CollectionForm, TheNavigationOpensItAndNodesLoadTheCollectedRows)
{
    // One form is walked through from opening to closing, and every step starts from the state the
    // former one left.
    TFrm_sjzb* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(state.CurrentModule, c::kModuleText);
    EXPECT_EQ(host.toolBar, w->toolBar());
    EXPECT_EQ(w->logic().ModuleCaption, c::kCaption);
    for (const char* name : {"tPeLorDicTree1", "PeLorcattree1", "PageControl3", "TabSheet8", "TabSheet9", "Panel2",
                             "PanelPro", "PanelVol", "PanelFile", "LabelPro", "LabelVol", "LabelFile", "ROVGridPro",
                             "ROVGridVol", "ROVGridFile", "ROVGridda", "ListView_FilePreview", "Image6", "Image7",
                             "spl3", "Spl4", "ActionManager1", "ActionToolBar1", "PopupMenu1", "ActDataRange",
                             "actALLBM", "actBM", "actBR", "actNolimit", "actWYJ", "actYYJ", "actYJS"})
        EXPECT_NE(w->findChild<QObject*>(name), nullptr) << name;
    for (int i : {1, 2, 3, 5, 6, 7, 8, 10, 11, 12, 13, 15, 16, 17, 18, 19})
        EXPECT_NE(w->popupMenu()->findChild<QAction*>(QStringLiteral("N%1").arg(i)), nullptr) << i;

    // "01": volumes on top, their files below, the loose files in their own grid.
    choose(w, "文书档案");
    // Without a project level the grids move up by one: gridPro holds the volumes and gridVol the
    // files of volume 21.
    EXPECT_EQ(shown(w->gridPro()), QList<int>{21});
    EXPECT_EQ(shown(w->gridVol()), QList<int>{201});
    EXPECT_EQ(shown(w->gridFile()), QList<int>{202});
    EXPECT_EQ(w->findChild<QLabel*>("LabelFile")->text(), c::kLooseFiles);
    EXPECT_TRUE(w->action("actadd")->isEnabled());

    // "11": the volume label switches to the loose volumes.
    choose(w, "工程档案");
    EXPECT_EQ(shown(w->gridVol()), QList<int>{11});
    // The label names the view a click leads to, not the one on display.
    EXPECT_EQ(w->labelVol()->text(), c::kShowLooseVolumes);
    QTest::mouseClick(w->labelVol(), Qt::LeftButton);
    EXPECT_EQ(shown(w->gridVol()), QList<int>{12});
    EXPECT_EQ(w->labelVol()->text(), c::kShowProjectVolumes);

    // A state pick limits the top grid once.
    w->action("actYYJ")->trigger();
    // Project 1 does not match the picked state; lifting the limit brings it back without choosing
    // the node again.
    EXPECT_TRUE(shown(w->gridPro()).isEmpty());
    w->action("actNolimit")->trigger();
    EXPECT_EQ(shown(w->gridPro()), QList<int>{1});
    w->action("actCLose")->trigger();
    EXPECT_EQ(host.CurrentModule(), nullptr);
}

PELOR_BOTH_BACKENDS(CollectionForm);
