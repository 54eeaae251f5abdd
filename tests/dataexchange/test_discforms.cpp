// SPDX-License-Identifier: GPL-3.0-or-later
// 光盘制作 opened from its navigation item: the wizard with its folder and sizes, "继续" with the
// progress window, and the disc-package browser it docks: grids and labels by show mode, the
// classification tab, the data range, searches within results and refused appends.
#include "workspace_fixture.h"

#include "controls/forms/TPeLorcattree.h"
#include "controls/forms/TROVGrid.h"
#include "controls/forms/Tfrm_search.h"
#include "controls/forms/tPeLorDicTree.h"
#include "controls/grid/GridDataSet.h"
#include "core/mainwindow/ModuleHost.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "core/mainwindow/NavigationTable.h"
#include "dataexchange/forms/DataexchangeModules.h"
#include "dataexchange/forms/Tfrm_BuildCD.h"
#include "dataexchange/forms/Tfrm_DAGLMakeCD.h"
#include "dataexchange/forms/Tfrm_cdProgress.h"
#include "platform/FileChoice.h"
#include "support/ModalHelpers.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace pelor;
using namespace pelor::test;

namespace {

// Drives the disc wizard and the browser it docks as a user would, and reads the results from the
// widgets, the grid rows and the files on disk. The fixture opens the browser in two ways: through
// the navigation and the modal wizard, or directly when a test is about the browser alone.
// Choosing a node in the tree sets the show mode, and the grids, labels, actions and
// classification tab follow from it. Row sets are small enough to compare in full, so a limit that
// lets one row too many through is noticed. Handlers for modal windows have to be registered
// before the action that opens them.
class DockHost : public ModuleHost {
public:
    ~DockHost() override { delete m_form; }
    QObject* CurrentModule() const override { return m_form; }
    void FreeCurrentModule() override { delete m_form; }
    bool DockModule(QObject* form, QObject*, const ModuleDockOptions&) override
    {
        // The old form goes first, which also nulls the QPointer; the new one is then sized and
        // shown, so isVisible() checks on its panels mean something.
        delete m_form;
        m_form = qobject_cast<QWidget*>(form);
        m_form->resize(1100, 640);
        m_form->show();
        return true;
    }
    void CloseModule(QObject* form) override
    {
        // Closing compares with the docked form, so a request for some other object changes
        // nothing. After the delete CurrentModule() returns null.
        if (form == m_form)
            delete m_form;
    }
    QObject* WindowObject() override { return nullptr; }

private:
    QPointer<QWidget> m_form;
};

class DiscForms : public WorkspaceDb {
protected:
    void SetUp() override
    {
        WorkspaceDb::SetUp();
        // Leaves early when the base fixture skipped or failed, since GTest only returns from the
        // function in which that happened.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(out.isValid());
        // Type 1 is a full chain: project 1 holds volumes 11 and 12, and volume 11 holds files 101
        // and 102.
        addRow("D_PRJ1", 1, -1, "001", "u1");
        addRow("D_VOL1", 11, 1, "001", "u1");
        addRow("D_VOL1", 12, 1, "001", "u2");
        addRow("D_FILE1", 101, 11, "001", "u1");
        addRow("D_FILE1", 102, 11, "001", "u2");
        // Volumes of u2's department 001_20 and of another one.
        addRow("D_VOL2", 21, -1, "001", "u1", 0, 0, 0, "001_20");
        addRow("D_VOL2", 22, -1, "001", "u2", 0, 0, 0, "001_20");
        addRow("D_VOL2", 23, -1, "001", "u2", 0, 0, 0, "001_3");
        RegisterDataexchangeModules(registry);
    }
    // Opens 光盘制作 as the navigation does; act runs on the modal wizard.
    void openWizard(std::function<void(Tfrm_BuildCD*)> act)
    {
        // The caption alone is not enough: items without an entry are passed over because there
        // would be nothing to call.
        const NavItemDef* item = nullptr;
        for (const NavPanelDef& panel : NavigationTable())
            for (const NavItemDef& i : panel.items)
                if (i.caption == "光盘制作" && !i.entry.isEmpty())
                    item = &i;
        ASSERT_NE(item, nullptr);
        // Guards against a handler that never ran or met another window; without it the
        // expectations inside act could be skipped unnoticed.
        bool acted = false;
        // Registered ahead of registry.Call(), which does not return until the modal wizard has
        // closed. Capturing by reference is therefore fine here.
        whenModal([&](QWidget* w) {
            auto* form = qobject_cast<Tfrm_BuildCD*>(w);
            acted = form != nullptr;
            if (form) {
                act(form);
                // A test may leave the wizard open on purpose, as the empty-folder one does.
                // Rejecting it here lets the modal call return.
                if (form->isVisible())
                    form->reject();
            } else {
                w->close();
            }
        });
        EXPECT_TRUE(registry.Call(item->entry, s(), host, item->entryArgument()));
        EXPECT_TRUE(acted);
    }
    // A browser docked over a working database of its own.
    Tfrm_DAGLMakeCD* openBrowser()
    {
        Tfrm_DAGLMakeCD* w = ShowMakeCdBrowser(s(), host);
        // The wait is skipped for null, and each caller asserts on the returned pointer before
        // using it.
        if (w)
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        return w;
    }
    void choose(Tfrm_DAGLMakeCD* w, const QString& typeName)
    {
        tPeLorDicTree* tree = w->tPeLorDicTree1;
        ASSERT_GE(tree->topLevelItemCount(), 1);
        QTreeWidgetItem* fonds = tree->topLevelItem(0);
        // Expanding comes before the children are read, so do not move it below the loop.
        fonds->setExpanded(true);
        QTreeWidgetItem* node = nullptr;
        for (int i = 0; i < fonds->childCount(); ++i)
            if (fonds->child(i)->text(0) == typeName)
                node = fonds->child(i);
        // Fails here for an unknown name, before setCurrentItem() could clear the selection with a
        // null node. The failure ends this helper only, not the calling test.
        ASSERT_NE(node, nullptr) << qPrintable(typeName);
        tree->setCurrentItem(node);
    }

    ModuleRegistry registry;
    DockHost host;
    QTemporaryDir out;
    ScriptedFileChoice files;
};

TEST_P(DiscForms, TheWizardWritesDiskOneAndDocksTheBrowser)
{
    logIn(kRoot);
    const QString folder = QDir(out.path()).filePath(QStringLiteral("set"));
    // Queued before the wizard opens; the click on SpeedButton1 takes it and puts it into Edt_Dir.
    files.queue(folder);
    QString progressCaption;
    int progressMax = -1;
    openWizard([&](Tfrm_BuildCD* f) {
        EXPECT_EQ(f->windowTitle(), "制作光盘");
        EXPECT_EQ(f->Edt_Dir->text(), QDir::homePath());
        EXPECT_TRUE(f->RadioButton1->isChecked());
        EXPECT_FALSE(f->EditSize->isVisible());
        f->setFileChoice(&files);
        f->SpeedButton1->click();
        EXPECT_EQ(f->Edt_Dir->text(), folder);
        // The third choice reveals the size field. Its preset 1230 is left untouched and comes
        // back below as the browser's capacity.
        f->RadioButton3->click();
        EXPECT_TRUE(f->EditSize->isVisible());
        EXPECT_TRUE(f->Label3->isVisible());
        EXPECT_EQ(f->EditSize->text(), "1230");
        // The progress window as the steps run.
        QTimer::singleShot(0, [&] {
            // The zero timer is set before the click and fires when the steps next process events,
            // since the click itself returns only after they are done. If no progress window
            // exists then, the caption stays empty and the check after the wizard fails.
            if (Tfrm_cdProgress* p = Tfrm_cdProgress::Current()) {
                progressCaption = p->windowTitle();
                progressMax = p->ProgressBar1->maximum();
            }
        });
        f->Btn_Privor->click();
        // The wizard has closed itself, so openWizard() finds it hidden and does not reject it.
        EXPECT_FALSE(f->isVisible());
    });
    EXPECT_TRUE(prompter.texts().join('|').contains("基本数据导出成功,请选择要导出的档案"));
    auto* browser = qobject_cast<Tfrm_DAGLMakeCD*>(host.CurrentModule());
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->capacity(), 1230.0);
    EXPECT_EQ(browser->exportDir(), folder);
    EXPECT_EQ(browser->discName(), "DISK1");
    // The path is copied now because the browser is gone once actExit has run, and the file's
    // removal is checked after that.
    const QString work = browser->workFile();
    EXPECT_TRUE(QFile::exists(work));
    EXPECT_EQ(browser->connection(), "Provider=SQLite;Data Source=" + work);
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath("DISK1/mdb/data.mdb")));
    EXPECT_FALSE(progressCaption.isEmpty());
    // The browser's working database goes with it.
    browser->action("actExit")->trigger();
    // A null module shows that the exit went through the host's CloseModule().
    EXPECT_EQ(host.CurrentModule(), nullptr);
    EXPECT_FALSE(QFile::exists(work));
}

TEST_P(DiscForms, TheWizardWarnsOfAnEmptyFolderAndStaysOpen)
{
    logIn(kRoot);
    openWizard([&](Tfrm_BuildCD* f) {
        f->Edt_Dir->clear();
        f->Btn_Privor->click();
        // Checked inside the handler, as openWizard() rejects a wizard that is still open straight
        // afterwards.
        EXPECT_TRUE(f->isVisible());
    });
    // Comparing the whole list also rules out a second message, such as one that reports success.
    EXPECT_EQ(prompter.texts(), QStringList{"请选择存放路径"});
    EXPECT_EQ(host.CurrentModule(), nullptr);
}

TEST_P(DiscForms, ShowModesChainTheGridsWithTheirLabels)
{
    logIn(kRoot);
    Tfrm_DAGLMakeCD* w = openBrowser();
    ASSERT_NE(w, nullptr);
    // -1 stands for no chosen type; the same value returns when a top-level node is selected.
    EXPECT_EQ(w->typeCode(), -1);
    EXPECT_EQ(w->action("actSearch")->text(), "检索");
    EXPECT_FALSE(w->action("actadd")->isEnabled());
    // The children are looked up by object name, so renaming one in the form breaks this loop even
    // where the member itself still compiles.
    for (const char* name : {"PageControl3", "tPeLorDicTree1", "PeLorcattree1", "ROVGridPro", "ROVGridVol", "ROVGridFile",
                             "LabelPro", "LabelVol", "LabelFile", "PanelPro", "PanelVol", "PanelFile", "StatusBar1",
                             "PopupMenu1", "ActionToolBar1"})
        EXPECT_NE(w->findChild<QObject*>(name), nullptr) << name;

    choose(w, "工程档案");
    EXPECT_EQ(w->showMode(), "11");
    EXPECT_EQ(w->LabelVol->text(), "项目内案卷");
    EXPECT_EQ(w->LabelFile->text(), "案卷内文件");
    EXPECT_TRUE(w->PanelPro->isVisible() && w->PanelVol->isVisible());
    EXPECT_EQ(w->currentGrid(), w->ROVGridPro);
    // Each grid shows the children of the row current in the grid above: project 1 gives volumes
    // 11 and 12, and volume 11 gives files 101 and 102.
    EXPECT_EQ(rowsOf(w->ROVGridPro->logic()), QList<int>{1});
    EXPECT_EQ(rowsOf(w->ROVGridVol->logic()), (QList<int>{11, 12}));
    EXPECT_EQ(rowsOf(w->ROVGridFile->logic()), (QList<int>{101, 102}));
    EXPECT_EQ(w->ROVGridVol->logic().ParentGrid, &w->ROVGridPro->logic());
    EXPECT_EQ(w->ROVGridFile->logic().ParentGrid, &w->ROVGridVol->logic());
    EXPECT_TRUE(w->PageControl3->isTabVisible(1));
    EXPECT_EQ(w->action("actSearch")->text(), "检索项目");
    // The classification tab loads the type's tree; its root limits nothing.
    w->PageControl3->setCurrentIndex(1);
    // The tree carries the code of the chosen type, which is 1 for 工程档案.
    EXPECT_EQ(w->PeLorcattree1->Dalxcode(), 1);
    EXPECT_TRUE(w->filters().classTabShowing());
    EXPECT_EQ(rowsOf(w->ROVGridFile->logic()), (QList<int>{101, 102}));
    w->PageControl3->setCurrentIndex(0);
    EXPECT_FALSE(w->filters().classTabShowing());

    // Boxes: GLMS 1 in mode 01.
    run("UPDATE S_DALX SET GLMS=1 WHERE CODE=2");
    // The row was changed before this choice, and the labels follow it: with GLMS 1 the volume
    // grid reads 盒 where 案卷 would stand otherwise.
    choose(w, "文书档案");
    EXPECT_EQ(w->showMode(), "01");
    EXPECT_FALSE(w->PanelPro->isVisible());
    EXPECT_EQ(w->LabelVol->text(), "盒");
    EXPECT_EQ(w->LabelFile->text(), "盒内文件");
    EXPECT_FALSE(w->PageControl3->isTabVisible(1));
    // All three volumes are listed across both departments, because the root user is logged in.
    EXPECT_EQ(rowsOf(w->ROVGridVol->logic()), (QList<int>{21, 22, 23}));
    EXPECT_EQ(w->action("actSearch")->text(), "检索案卷");

    // A top-level node closes the grids and forgets the type.
    w->tPeLorDicTree1->setCurrentItem(w->tPeLorDicTree1->topLevelItem(0));
    EXPECT_EQ(w->currentGrid(), nullptr);
    EXPECT_EQ(w->typeCode(), -1);
    // The dataset itself is closed, so rows of the former type cannot linger behind a hidden
    // panel.
    EXPECT_FALSE(w->ROVGridVol->logic().Adq().isOpen());
    EXPECT_FALSE(w->action("actDetail")->isEnabled());
    EXPECT_EQ(w->action("actSearch")->text(), "检索");
}

TEST_P(DiscForms, AppendsAreRefused)
{
    logIn(kRoot);
    Tfrm_DAGLMakeCD* w = openBrowser();
    ASSERT_NE(w, nullptr);
    choose(w, "文书档案");
    for (TROVGrid* g : {w->ROVGridVol, w->ROVGridFile}) {
        // Emptied for each grid, so that the exact comparison sees one message per refusal and not
        // the sum of both.
        prompter.clear();
        // The exception is what stops the insert; the message shown before it only informs the
        // user.
        EXPECT_THROW(g->logic().DoBeforeInsert(), GridAbort);
        EXPECT_EQ(prompter.texts(), QStringList{"您没有权限增加条目，请与管理员联系"});
    }
}

TEST_P(DiscForms, TheRangeLimitsOnceForAUserWithoutAllDepartments)
{
    logIn(kU2);
    Tfrm_DAGLMakeCD* w = openBrowser();
    ASSERT_NE(w, nullptr);
    choose(w, "文书档案");
    EXPECT_FALSE(w->action("actAllBM")->isEnabled());
    EXPECT_TRUE(w->action("actBM")->isChecked());
    // Until a range is chosen only the row filter limits (here to the user's department).
    const QList<int> before = rowsOf(w->ROVGridVol->logic());
    // Volume 23 drops out because it belongs to 001_3; 21 and 22 are both of 001_20.
    EXPECT_EQ(before, (QList<int>{21, 22}));
    w->action("actBR")->trigger();
    // The own-records range leaves 22, the one volume of the department that u2 created; 21 is
    // u1's.
    EXPECT_EQ(rowsOf(w->ROVGridVol->logic()), (QList<int>{22}));
    // The stored condition is already back to 1=1 although the grid still shows the narrowed rows.
    // Choosing another node and returning therefore brings 21 back.
    EXPECT_EQ(w->filters().rangeCondition(), "1=1");
    choose(w, "工程档案");
    choose(w, "文书档案");
    EXPECT_EQ(rowsOf(w->ROVGridVol->logic()), before);
}

// The search window answering a value for one field, within the grid's results.
void searchFor(const QString& caption, const QString& value)
{
    // Captured by value, unlike the other handlers: this one runs after searchFor() has returned,
    // when its parameters no longer exist.
    whenModal([caption, value](QWidget* w) {
        auto* f = qobject_cast<Tfrm_search*>(w);
        ASSERT_NE(f, nullptr);
        f->pages()->setCurrentIndex(0);
        bool found = false;
        // Collects the captions met, so a missing field is reported together with those the window
        // does offer.
        QStringList all;
        for (int r = 0; r < f->grid()->rowCount(); ++r) {
            all << f->grid()->item(r, 0)->text();
            if (f->grid()->item(r, 0)->text() == caption) {
                f->grid()->item(r, 2)->setText(value);
                found = true;
            }
        }
        EXPECT_TRUE(found) << qPrintable(caption) << " among " << qPrintable(all.join(','));
        // Selects the search within the present results, which makes the second search add to the
        // first instead of replacing it.
        f->currentButton()->setChecked(true);
        f->toolButton("btn6")->click();
    });
}

TEST_P(DiscForms, ASearchWithinResultsNarrowsTheGrid)
{
    logIn(kRoot);
    Tfrm_DAGLMakeCD* w = openBrowser();
    ASSERT_NE(w, nullptr);
    run("UPDATE D_VOL2 SET TITLE='甲方案' WHERE DID=21");
    run("UPDATE D_VOL2 SET TITLE='甲计划' WHERE DID=22");
    run("UPDATE D_VOL2 SET TITLE='乙计划' WHERE DID=23");
    choose(w, "文书档案");
    // The search applies to the current grid, so this must be the volume grid before the action is
    // triggered.
    ASSERT_EQ(w->currentGrid(), w->ROVGridVol);
    searchFor("题名", "计划");
    w->action("actSearch")->trigger();
    // 计划 occurs in the titles of 22 and 23, but not in 甲方案 of 21.
    EXPECT_EQ(rowsOf(w->ROVGridVol->logic()), (QList<int>{22, 23}));
    const QString first = w->ROVGridVol->logic().Awhere;
    searchFor("题名", "乙");
    w->action("actSearch")->trigger();
    // 乙 alone would also give just 23, so the rows cannot prove the nesting; the condition text
    // does. The brackets keep the first condition whole even if it contains an OR.
    EXPECT_TRUE(w->ROVGridVol->logic().Awhere.startsWith("(" + first + ") AND ")) << qPrintable(w->ROVGridVol->logic().Awhere);
    EXPECT_EQ(rowsOf(w->ROVGridVol->logic()), (QList<int>{23}));
}

PELOR_BOTH_BACKENDS(DiscForms);

}  // namespace
