// SPDX-License-Identifier: GPL-3.0-or-later
// 档案管理 opened from its navigation item 数据管理: the catalogue tree, the grids a node loads
// with their labels and tabs, the actions on the tool bar, deletion through it and the grid
// handed to 加入专题.
#include "archive/forms/ArchiveModules.h"
#include "archive/forms/Tfrm_DAGL.h"
#include "archive/workspace/WorkspaceTexts.h"
#include "controls/forms/TPeLorcattree.h"
#include "controls/forms/TROVGrid.h"
#include "controls/forms/tPeLorDicTree.h"
#include "core/UserState.h"
#include "core/mainwindow/ModuleHost.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "core/mainwindow/NavigationTable.h"
#include "workspace_fixture.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>

using namespace pelor;
using namespace pelor::test;

namespace {

namespace t = workspacetexts;

// Stands in for the main window's host: it keeps one docked form at a time and records what a
// module hands over when it docks. The form is held through a QPointer, so CurrentModule() gives
// null once the form has been deleted, whoever deleted it.
class DockHost : public ModuleHost {
public:
    // The host owns the docked form. As a member of the derived fixture it is destroyed before the
    // members of WorkspaceDb, so the form goes first.
    ~DockHost() override { delete m_form; }
    QObject* CurrentModule() const override { return m_form; }
    void FreeCurrentModule() override { delete m_form; }
    bool DockModule(QObject* form, QObject* bar, const ModuleDockOptions& options) override
    {
        // The former form is deleted before the new one is taken over, so pointers a test got from
        // an earlier open() dangle afterwards.
        delete m_form;
        m_form = qobject_cast<QWidget*>(form);
        toolBar = bar;
        copiedImages = options.copyActionImages;
        // The form has to be shown, because isVisible() of a child widget is true only while its
        // ancestors are shown, and the tests ask the grids for it.
        m_form->resize(1100, 640);
        m_form->show();
        return true;
    }
    void CloseModule(QObject* form) override
    {
        // Another object than the docked form is left alone. The delete happens at once, not
        // through the event loop, which lets a test see the result right after the close action.
        if (form == m_form)
            delete m_form;
    }
    QObject* WindowObject() override { return nullptr; }
    QObject* toolBar = nullptr;
    bool copiedImages = false;

private:
    QPointer<QWidget> m_form;
};

// Adds a module registry and a docking host to the database fixture. A test calls open() for the
// window and then choose() for a type's node, and reads the result from the widgets and from
// w->logic().
class WorkspaceForm : public WorkspaceDb {
protected:
    void SetUp() override
    {
        WorkspaceDb::SetUp();
        // A fatal failure or a skip in the base SetUp leaves only that function, so it has to be
        // asked for here before rows are added to a database that may not be ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        // One project with volumes 11 and 12, and two files under volume 11. The second and third
        // arguments are the row's own DID and its parent's, the last one the transfer state
        // ATTREX.
        addRow("D_PRJ1", 1, -1, "001", "u1", 0, 0, 2);
        addRow("D_VOL1", 11, 1, "001", "u1", 0, 0, 2);
        addRow("D_VOL1", 12, 1, "001", "u1", 0, 0, 1);
        addRow("D_FILE1", 101, 11, "001", "u1", 0, 0, 2);
        addRow("D_FILE1", 102, 11, "001", "u1", 0, 0, 3);
        // Takes the place of the topic window: it only notes which object and which argument the
        // call carried.
        registry.Register("AddToTopicLibrary", [this](ModuleCall& call) {
            subjects.append(call.subject);
            arguments.append(call.argument);
        });
        RegisterArchiveModules(registry);
        logIn(kRoot);
    }
    // Opens the window from the navigation item 数据管理, as the main window does.
    Tfrm_DAGL* open()
    {
        const NavItemDef* item = nullptr;
        for (const NavPanelDef& panel : NavigationTable())
            for (const NavItemDef& i : panel.items)
                if (i.caption == "数据管理")
                    item = &i;
        EXPECT_NE(item, nullptr);
        EXPECT_TRUE(registry.Call(item->entry, s(), host, item->entryArgument()));
        auto* w = qobject_cast<Tfrm_DAGL*>(host.CurrentModule());
        EXPECT_NE(w, nullptr);
        return w;
    }
    // Expands the fonds node of 001 and chooses the type's node.
    void choose(Tfrm_DAGL* w, const QString& typeName)
    {
        tPeLorDicTree* tree = w->tree();
        ASSERT_GE(tree->topLevelItemCount(), 1);
        QTreeWidgetItem* fonds = tree->topLevelItem(0);
        ASSERT_EQ(fonds->text(0), "001全宗");
        // Expanding comes before the children are counted, so children added on expansion are
        // found too.
        fonds->setExpanded(true);
        QTreeWidgetItem* node = nullptr;
        for (int i = 0; i < fonds->childCount(); ++i)
            if (fonds->child(i)->text(0) == typeName)
                node = fonds->child(i);
        ASSERT_NE(node, nullptr) << qPrintable(typeName);
        // Making the node current is the step that loads the grids; no click is simulated.
        tree->setCurrentItem(node);
    }
    // The name must be that of a label in the form, because the result of the search is used
    // directly.
    QString label(Tfrm_DAGL* w, const char* name) { return w->findChild<QLabel*>(name)->text(); }

    ModuleRegistry registry;
    DockHost host;
    QList<QObject*> subjects;
    QStringList arguments;
};

}  // namespace

TEST_P(WorkspaceForm, TheNavigationOpensTheWorkspaceAndANodeLoadsItsGrids)
{
    Tfrm_DAGL* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "档案管理");
    EXPECT_EQ(state.CurrentModule, "档案管理");
    EXPECT_EQ(host.toolBar, w->toolBar());
    EXPECT_TRUE(host.copiedImages);
    // findChild searches the whole object tree by object name, so a renamed widget or action fails
    // here with its name in the message.
    for (const char* name : {"tPeLorDicTree1", "PeLorcattree1", "TabSheet8", "TabSheet9", "PanelPro", "PanelVol",
                             "PanelFile", "ROVGridPro", "ROVGridVol", "ROVGridFile", "Spl4", "spl3", "StatusBar1",
                             "ActionManager1", "ActionToolBar1", "PopupMenu1"})
        EXPECT_NE(w->findChild<QObject*>(name), nullptr) << name;
    EXPECT_EQ(w->logic().CaptionPrefix, "数据管理");
    // -1 stands for no type chosen. Until a node is chosen 增加 stays off, even for the super user.
    EXPECT_EQ(w->logic().TypeCode, -1);
    EXPECT_FALSE(w->action("actadd")->isEnabled());
    EXPECT_EQ(w->action("actSearch")->text(), t::kSearch);

    choose(w, "工程档案");
    // The reference stays good over the next choice of a node, since both choices are made in the
    // same window.
    ArchiveWorkspace& ws = w->logic();
    EXPECT_EQ(ws.DisplayMode, "11");
    EXPECT_EQ(ws.TypeCode, 1);
    // Mode 11 shows all three grids; mode 01 further down shows volumes and files only.
    EXPECT_TRUE(w->gridPro()->isVisible() && w->gridVol()->isVisible() && w->gridFile()->isVisible());
    EXPECT_EQ(label(w, "LabelVol"), t::kProjectVolumes);
    EXPECT_EQ(label(w, "LabelFile"), t::kVolumeFiles);
    EXPECT_EQ(w->findChild<QSplitter*>("spl3")->orientation(), Qt::Horizontal);
    EXPECT_TRUE(w->pages()->isTabVisible(1));
    // The grids are chained: project 1 is current, then its first volume 11, so the files shown
    // are those with parent 11.
    EXPECT_EQ(rowsOf(w->gridFile()->logic()), (QList<int>{101, 102}));
    EXPECT_TRUE(w->action("actadd")->isEnabled());
    EXPECT_TRUE(w->action("actDetail")->isEnabled());  // 编辑 opens the record editor
    EXPECT_FALSE(w->action("Act_Create_JH")->isEnabled());

    // A type of volumes and files puts the volumes on top; no classification tab.
    choose(w, "文书档案");
    EXPECT_EQ(ws.DisplayMode, "01");
    EXPECT_FALSE(w->gridPro()->isVisible());
    EXPECT_EQ(w->findChild<QSplitter*>("spl3")->orientation(), Qt::Vertical);
    EXPECT_FALSE(w->pages()->isTabVisible(1));

    // A root node unloads the grids; 退出 closes the module.
    w->tree()->setCurrentItem(w->tree()->topLevelItem(0));
    EXPECT_EQ(ws.CurrentGrid, nullptr);
    EXPECT_FALSE(w->gridVol()->logic().Adq().isOpen());
    // w dangles once the form is deleted; the QPointer turns null instead and can be asked. No
    // event loop runs between the trigger and the check, so the deletion has to happen within the
    // trigger.
    QPointer<Tfrm_DAGL> alive(w);
    w->action("actCLose")->trigger();
    EXPECT_TRUE(alive.isNull());
}

// Runs the tool bar actions against the file grid: first the hand-over of all its rows, then the
// deletion of a single one.
TEST_P(WorkspaceForm, TheToolBarDeletesAndHandsTheGridToTopics)
{
    Tfrm_DAGL* w = open();
    ASSERT_NE(w, nullptr);
    choose(w, "工程档案");
    TROVGrid* files = w->gridFile();
    w->logic().EnterGrid(files->logic());
    files->SelectAll();
    // The action states are brought up to date by hand after the selection has changed, before the
    // test asks for them.
    w->UpdateActions();
    ASSERT_TRUE(w->action("Act_AddToZtk")->isEnabled());
    w->action("Act_AddToZtk")->trigger();
    // The subject is the grid widget itself, not the logic object behind it.
    EXPECT_EQ(subjects, (QList<QObject*>{files}));
    EXPECT_EQ(arguments, (QStringList{"0"}));

    ASSERT_TRUE(files->logic().Adq().setRecNo(2));
    // Undoes the SelectAll above, so that only record 2, file 102, is marked for deletion.
    files->logic().MarkCurrentOnly();
    w->UpdateActions();
    ASSERT_TRUE(w->action("actdel")->isEnabled());
    // The answer to the confirmation is queued before the trigger, as the question is asked during
    // the call.
    prompter.queueAnswers({true});
    w->action("actdel")->trigger();
    EXPECT_EQ(rowsOf(files->logic()), (QList<int>{101}));
    // Deleting marks the row with STATUS=1 and leaves it in its table, and S_HSZ gains one row for
    // it.
    EXPECT_EQ(count("D_FILE1", "STATUS=1"), 1);
    EXPECT_EQ(count("S_HSZ"), 1);
}

TEST_P(WorkspaceForm, TabsRangeAndRefusalsThroughTheToolBar)
{
    Tfrm_DAGL* w = open();
    ASSERT_NE(w, nullptr);
    choose(w, "工程档案");
    ArchiveWorkspace& ws = w->logic();
    // The classification tab shows the type's tree, whose root limits nothing.
    w->pages()->setCurrentIndex(1);
    EXPECT_TRUE(ws.ClassTabShown);
    // The class tree belongs to the chosen type, here code 1.
    EXPECT_EQ(w->classTree()->Dalxcode(), 1);
    EXPECT_GE(w->classTree()->topLevelItemCount(), 1);
    EXPECT_EQ(rowsOf(w->gridFile()->logic()), (QList<int>{101, 102}));
    w->pages()->setCurrentIndex(0);
    EXPECT_FALSE(ws.ClassTabShown);

    // 本人数据 from the range menu.
    ASSERT_TRUE(w->action("actBR")->isEnabled());
    w->action("actBR")->trigger();
    EXPECT_TRUE(w->action("actBR")->isChecked());
    EXPECT_FALSE(w->action("actAllBM")->isChecked());
    // Project 1 was created by u1, so the own range of ROOT leaves the project grid empty; 查看所有
    // below brings the row back.
    EXPECT_TRUE(w->gridPro()->logic().Alimit.contains("CREATOR='ROOT'"));
    EXPECT_TRUE(rowsOf(w->gridPro()->logic()).isEmpty());
    w->action("actAllBM")->trigger();
    EXPECT_EQ(rowsOf(w->gridPro()->logic()), (QList<int>{1}));

    // A user who may only read: 增加 is off, the grid's own append says why and stays in browse.
    logIn(kU3);
    // The role is cut down before the window is opened, so the new form is built and loaded under
    // the reduced right.
    run("UPDATE S_ROLERIGHT SET GNID=1 WHERE JSID=2");
    // Docking deletes the former form, so w is fetched anew and ws is not used from here on.
    w = open();
    ASSERT_NE(w, nullptr);
    choose(w, "照片档案");
    // Drops whatever was said earlier, so that the list below holds the append's message alone.
    prompter.clear();
    EXPECT_FALSE(w->action("actadd")->isEnabled());
    // Goes straight to the data set, past the disabled action, to show that the refusal does not
    // depend on the tool bar.
    EXPECT_FALSE(w->gridFile()->logic().Adq().append());
    EXPECT_EQ(prompter.texts(), (QStringList{t::kAppendRefused}));
    EXPECT_EQ(w->gridFile()->logic().Adq().state(), GridDataSet::State::Browse);
    EXPECT_TRUE(w->gridFile()->logic().ActualReadOnly);
}

// Needs no database or window: a probe handler notes the subject of two calls, one without and one
// with it.
TEST(ModuleCallSubject, NavigationCallsCarryNoneAndCallersTheirs)
{
    ModuleRegistry registry;
    QList<QObject*> seen;
    registry.Register("Probe", [&](ModuleCall& call) { seen.append(call.subject); });
    // A host that docks nothing. Call() still gives true, as the probe never asks for docking.
    struct NoHost : ModuleHost {
        QObject* CurrentModule() const override { return nullptr; }
        void FreeCurrentModule() override {}
        bool DockModule(QObject*, QObject*, const ModuleDockOptions&) override { return false; }
        void CloseModule(QObject*) override {}
        QObject* WindowObject() override { return nullptr; }
    } host;
    // The session is built from these objects, so they are declared before it and outlive it.
    TDM_Conn dm;
    ScriptedPrompter prompter;
    FakeClock clock;
    ProgramEnd end;
    Session session{dm, prompter, clock, end, QString()};
    QObject subject;
    EXPECT_TRUE(registry.Call("Probe", session, host, "数据管理"));
    EXPECT_TRUE(registry.Call("Probe", session, host, "0", &subject));
    EXPECT_EQ(seen, (QList<QObject*>{nullptr, &subject}));
}

// TEST_P cases run only for an instantiated suite, so this line is needed for WorkspaceForm; the
// plain TEST above does without.
PELOR_BOTH_BACKENDS(WorkspaceForm);
