// SPDX-License-Identifier: GPL-3.0-or-later
// 档案鉴定 and 已销毁数据 opened from their navigation items: the batch tree, the pages of a mode,
// marking and destroying through the tool bar, sending back, and 复制到鉴定库 from the workspace.
#include "appraisal_fixture.h"
#include "archive/appraisal/WorkspaceCopy.h"
#include "archive/forms/AppraisalModules.h"
#include "archive/forms/ArchiveModules.h"
#include "archive/forms/Tfrm_DAGL.h"
#include "controls/forms/tPeLorDicTree.h"
#include "support/ModalHelpers.h"
#include "archive/forms/Tfrm_DAJD.h"
#include "controls/forms/TFrm_CombQuery.h"
#include "controls/forms/Tfrm_UntMhQuery.h"
#include "controls/forms/Tfrm_search.h"
#include "core/forms/ActionManager.h"
#include "core/IniFile.h"
#include "controls/forms/TROVGrid.h"
#include "core/mainwindow/ModuleHost.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "core/mainwindow/NavigationTable.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QTabWidget>
#include <QTreeWidget>
#include <QComboBox>
#include <QTableWidget>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace pelor::test {
namespace {

// Works the appraisal windows as a user would, against copies made by CopyToAppraisal, by addCopy
// or through the workspace. open() finds a navigation item by caption and calls its entry, and the
// host docks the resulting window. A test then makes a batch node current, which fills the grids
// of that batch, and works through marks, actions and dialogs. Answers and dialog callbacks have
// to be in place before the action that needs them, because the action asks while it runs. Results
// are read both from the grids and from the archive and copy tables, so a window that only looks
// right does not pass.
class DockHost : public ModuleHost {
public:
    ~DockHost() override { delete m_form; }
    QObject* CurrentModule() const override { return m_form; }
    void FreeCurrentModule() override { delete m_form; }
    bool DockModule(QObject* form, QObject*, const ModuleDockOptions&) override
    {
        // The form docked before is deleted here, so a window returned by an earlier open() is
        // gone once a second one is opened.
        delete m_form;
        m_form = qobject_cast<QWidget*>(form);
        m_form->resize(1100, 600);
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
    // Goes null when the form is deleted elsewhere, which lets the destructor delete it without a
    // check.
    QPointer<QWidget> m_form;
};

class AppraisalForm : public AppraisalDb {
protected:
    void SetUp() override
    {
        AppraisalDb::SetUp();
        // The base SetUp can only return from itself on a skip or fatal failure, so the state is
        // checked again here.
        if (IsSkipped() || HasFatalFailure())
            return;
        RegisterAppraisalModules(registry);
    }
    Tfrm_DAJD* open(const QString& caption)
    {
        const NavItemDef* item = nullptr;
        for (const NavPanelDef& panel : NavigationTable())
            for (const NavItemDef& i : panel.items)
                if (i.caption == caption)
                    item = &i;
        // The function returns a pointer, which rules out the ASSERT macros; callers get null and
        // assert on that.
        EXPECT_NE(item, nullptr);
        if (!item)
            return nullptr;
        EXPECT_TRUE(registry.Call(item->entry, s(), host, item->entryArgument()));
        return qobject_cast<Tfrm_DAJD*>(host.CurrentModule());
    }
    // Volume 10 with files 11 and 12 copied as batch -1.
    void copied()
    {
        addArchived("D_VOL2", 10, 0);
        addArchived("D_FILE2", 11, 10);
        addArchived("D_FILE2", 12, 10);
        // A failure here ends just this helper, which is why the tests call it inside
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_FALSE(CopyToAppraisal(s(), volumeCopy({10}), {}).failed);
    }
    // The first batch under the first type. Null when the tree is empty or the type has no batch,
    // since Qt returns null for an index out of range.
    QTreeWidgetItem* batch(Tfrm_DAJD* w)
    {
        QTreeWidgetItem* type = w->tree()->topLevelItem(0);
        return type ? type->child(0) : nullptr;
    }
    // A picture for the notes when PELOR_SCREENSHOT_DIR is set; the grids' selection cleared so
    // that the rows show their state colours.
    void screenshot(Tfrm_DAJD* w, const QString& name)
    {
        const QString dir = qEnvironmentVariable("PELOR_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        // Grids are numbered from 1 to 5. Type 2 shows its volumes in 3 and their files in 4; type
        // 1 shows its volumes in 2 and their files in 5, the grid that also takes the loose files
        // of type 3. Marks are lost here, so a picture belongs after the steps that need them.
        for (int i = 1; i <= 5; ++i) {
            w->grid(i)->logic().Marks().clear();
            w->grid(i)->clearSelection();
            w->grid(i)->viewport()->update();
        }
        w->grab().save(QDir(dir).filePath(name));
    }
    ModuleRegistry registry;
    DockHost host;
};

// Takes one batch through marking, destroying, cutting and pasting, each step starting from the
// rows the previous one left.
TEST_P(AppraisalForm, MarkingAndDestroyingFromTheToolBar)
{
    ASSERT_NO_FATAL_FAILURE(copied());
    Tfrm_DAJD* w = open("档案鉴定");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "档案鉴定");
    ASSERT_EQ(w->tree()->topLevelItemCount(), 1);
    EXPECT_EQ(w->tree()->topLevelItem(0)->text(0), "文书档案");
    ASSERT_NE(batch(w), nullptr);
    EXPECT_EQ(batch(w)->text(0), "文书档案_档案员2010-05-06 07:08:09导入");
    w->tree()->setCurrentItem(batch(w));
    // Mode "01": the volume page alone.
    EXPECT_TRUE(w->pages()->isTabVisible(1));
    EXPECT_FALSE(w->pages()->isTabVisible(0));
    EXPECT_FALSE(w->pages()->isTabVisible(2));
    ArchiveGrid& vols = w->grid(3)->logic();
    ArchiveGrid& files = w->grid(4)->logic();
    ASSERT_EQ(vols.Adq().recordCount(), 1);
    ASSERT_EQ(files.Adq().recordCount(), 2);
    // No row chosen: the mark asks for one.
    w->view().CurrentGrid = &files;
    // The grid still has rows, but none is marked, and that is what the prompt has to react to.
    files.Marks().clear();
    w->trigger("act_BJ");
    EXPECT_TRUE(prompter.hasShown("请选择要标记的数据"));
    files.Marks().mark(0);
    w->action("act_BJ")->trigger();
    // One of the two files is marked and gets ATTR 10. Its volume gets 11 instead, because only
    // part of its files is marked.
    EXPECT_EQ(count("X_D_FILE2", "ATTR=10"), 1);
    EXPECT_EQ(intOf("SELECT ATTR FROM X_D_VOL2 WHERE DID=10"), 11);
    screenshot(w, "issue-49-appraisal.png");

    prompter.clear();
    // The question is asked while the action runs, so its answer has to be queued first.
    prompter.queueAnswers({true});
    w->action("act_xhbj")->trigger();
    EXPECT_TRUE(prompter.hasShown("未进行检索，是否将所有已标记数据销毁?"));
    // Only the marked file is destroyed. Its source row in D_FILE2 follows with the same STATUS
    // and ATTR, so the archive and the library agree.
    EXPECT_EQ(count("X_D_FILE2", "STATUS=1"), 1);
    EXPECT_EQ(count("D_FILE2", "STATUS=1 AND ATTR=10"), 1);
    EXPECT_EQ(w->grid(4)->logic().Adq().recordCount(), 1);  // the destroyed file left the grid

    // 剪切 from the volume's files and 粘贴 into another volume.
    addCopy("X_D_VOL2", 30, 0, 0, 0);
    // The row was written straight to the table, so the node is shown again to bring it in.
    // addCopy's default time equals the batch's, which is why volume 30 joins volume 10 here.
    w->view().ShowNode();
    ASSERT_EQ(w->grid(3)->logic().Adq().recordCount(), 2);
    // Whether cutting is possible depends on the grid entered: not in grid 1, but in the files of
    // a volume. Pasting stays disabled until something has been cut.
    w->enterGrid(w->grid(1)->logic());
    EXPECT_FALSE(w->action("actCut")->isEnabled());
    w->enterGrid(w->grid(4)->logic());
    EXPECT_TRUE(w->action("actCut")->isEnabled());
    EXPECT_FALSE(w->action("actPaste")->isEnabled());
    // File 11 was destroyed above, so row 0 is now file 12, the one looked up after the paste.
    ASSERT_EQ(w->grid(4)->logic().Adq().recordCount(), 1);
    w->grid(4)->logic().Marks().mark(0);
    w->action("actCut")->trigger();
    EXPECT_TRUE(w->action("actPaste")->isEnabled());
    // The paste goes to the current volume, so volume 30 is made current before its grid is
    // entered.
    ASSERT_TRUE(w->grid(3)->logic().Adq().gotoBookmark(30));
    w->enterGrid(w->grid(3)->logic());
    w->action("actPaste")->trigger();
    EXPECT_EQ(intOf("SELECT PID FROM X_D_FILE2 WHERE DID=12"), 30);
    // One paste uses up what was cut.
    EXPECT_FALSE(w->action("actPaste")->isEnabled());

    // New rows are refused.
    prompter.clear();
    // The refusal comes from the dataset's own append, so it holds for whatever path leads to a
    // new row.
    w->grid(3)->logic().Adq().append();
    EXPECT_TRUE(prompter.hasShown("此模块不能新增条目"));
}

// Sending files back one at a time moves their volume from STATUS 1 through -1 to 0.
TEST_P(AppraisalForm, DestroyedDataShowsAndSendsBack)
{
    ASSERT_NO_FATAL_FAILURE(copied());
    // The destroyed state is set directly in the copy tables before the window opens, so the test
    // doesn't depend on the destroy action.
    run("UPDATE X_D_VOL2 SET STATUS=1, ATTR=10");
    run("UPDATE X_D_FILE2 SET STATUS=1, ATTR=10");
    Tfrm_DAJD* w = open("已销毁数据");
    ASSERT_NE(w, nullptr);
    ASSERT_NE(batch(w), nullptr);
    w->tree()->setCurrentItem(batch(w));
    ArchiveGrid& vols = w->grid(3)->logic();
    ArchiveGrid& files = w->grid(4)->logic();
    ASSERT_EQ(vols.Adq().recordCount(), 1);
    ASSERT_EQ(files.Adq().recordCount(), 2);
    w->view().CurrentGrid = &files;
    files.Marks().clear();
    files.Marks().mark(0);
    w->trigger("act_dhjd");
    // One file is back and the other is still destroyed, so the volume is neither live nor fully
    // destroyed and gets -1. It stays in this view, with a colour and a hint of its own.
    EXPECT_EQ(intOf("SELECT STATUS FROM X_D_VOL2 WHERE DID=10"), -1);
    ASSERT_EQ(vols.Adq().recordCount(), 1);
    EXPECT_EQ(w->view().RowColour(vols, 0), std::optional<unsigned>(0x00FF00));
    EXPECT_EQ(w->view().RowHint(vols), "部分文件被销毁");
    screenshot(w, "issue-49-destroyed.png");
    // 保存 posts the current row unchanged.
    w->view().CurrentGrid = &vols;
    // Saving must not touch the -1 just set, and it has to leave the row out of edit mode.
    w->trigger("actSave");
    EXPECT_EQ(intOf("SELECT STATUS FROM X_D_VOL2 WHERE DID=10"), -1);
    EXPECT_FALSE(vols.Adq().editing());
    // The second file: the volume is live again and leaves this view.
    w->tree()->setCurrentItem(nullptr);
    // Choosing the item that is already current would signal no change, so the selection goes
    // through null to load the node again.
    w->tree()->setCurrentItem(batch(w));
    ASSERT_EQ(w->grid(4)->logic().Adq().recordCount(), 1);
    w->view().CurrentGrid = &w->grid(4)->logic();
    w->grid(4)->logic().Marks().mark(0);
    w->trigger("act_dhjd");
    // No destroyed file is left, so the volume returns to 0 and the next load of this view drops
    // it.
    EXPECT_EQ(intOf("SELECT STATUS FROM X_D_VOL2 WHERE DID=10"), 0);
    w->view().ShowNode();
    EXPECT_EQ(w->grid(3)->logic().Adq().recordCount(), 0);
}

// The same call is made three times: without the right, with the right but answered No, and
// answered Yes. The first two must return an empty result.
TEST_P(AppraisalForm, CopyFromTheWorkspaceNeedsTheRightAndTheAnswer)
{
    addArchived("D_VOL2", 10, 0);
    addArchived("D_FILE2", 11, 10);
    makeWorkspace(kU1);
    ASSERT_TRUE(ws->ChooseNode("01", "D_VOL2", 2, "001", ""));
    ws->CurrentGrid = vol.get();
    vol->Marks().mark(0);
    // Without the right: the message alone.
    EXPECT_FALSE(CopyFromWorkspace(s(), *ws, "文书档案", {}));
    EXPECT_TRUE(prompter.hasShown("您的权限级别不够,请跟系统管理员联系!"));
    EXPECT_EQ(count("X_D_VOL2"), 0);
    // The workspace is not rebuilt after the grant, so the right has to be looked up at the time
    // of the call.
    grant(1, "数据管理-复制到鉴定库");
    prompter.clear();
    prompter.queueAnswers({false});
    EXPECT_FALSE(CopyFromWorkspace(s(), *ws, "文书档案", {}));
    EXPECT_TRUE(prompter.hasShown("该操作将所选中的数据复制到鉴定库中，是否继续?"));
    prompter.queueAnswers({true});
    // No naming callback is passed, so the proposed name is stored as it stands.
    const auto out = CopyFromWorkspace(s(), *ws, "文书档案", {});
    ASSERT_TRUE(out);
    EXPECT_EQ(out->batchDid, -1);
    EXPECT_EQ(count("X_D_VOL2"), 1);
    EXPECT_EQ(count("X_D_FILE2"), 1);
    EXPECT_EQ(text("SELECT JDMC FROM S_MLS WHERE DID=-1"), "文书档案_档案员2010-05-06 07:08:09导入");
}

TEST_P(AppraisalForm, CopyFromTheWorkspaceWindowNamesTheBatchInItsDialog)
{
    addArchived("D_VOL2", 10, 0);
    addArchived("D_FILE2", 11, 10);
    grant(1, "数据管理-复制到鉴定库");
    // The base fixture registers the appraisal modules only; 数据管理 needs these as well.
    RegisterArchiveModules(registry);
    const NavItemDef* item = nullptr;
    for (const NavPanelDef& panel : NavigationTable())
        for (const NavItemDef& i : panel.items)
            if (i.caption == "数据管理")
                item = &i;
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(registry.Call(item->entry, s(), host, item->entryArgument()));
    auto* w = qobject_cast<Tfrm_DAGL*>(host.CurrentModule());
    ASSERT_NE(w, nullptr);
    QTreeWidgetItem* fonds = w->tree()->topLevelItem(0);
    ASSERT_NE(fonds, nullptr);
    fonds->setExpanded(true);
    QTreeWidgetItem* node = nullptr;
    for (int i = 0; i < fonds->childCount(); ++i)
        if (fonds->child(i)->text(0) == "文书档案")
            node = fonds->child(i);
    ASSERT_NE(node, nullptr);
    w->tree()->setCurrentItem(node);
    ArchiveGrid& vols = w->gridVol()->logic();
    ASSERT_EQ(vols.Adq().recordCount(), 1);
    w->logic().CurrentGrid = &vols;
    vols.Marks().mark(0);
    // Grid and mark were set in code rather than by clicks, so the action states are refreshed by
    // hand before the check.
    w->UpdateActions();
    ASSERT_TRUE(w->action("actDAJD")->isEnabled());
    // Two questions come up: the queued Yes answers the confirmation, and the callback below
    // handles the dialog that names the batch.
    prompter.queueAnswers({true});
    QString proposed;
    whenModal([&](QWidget* d) {
        auto* edit = d->findChild<QLineEdit*>("edt_jdmc");
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(d->windowTitle(), "复制数据成功");
        proposed = edit->text();
        // The quote mark shows that a typed name reaches the table unchanged and doesn't end an
        // SQL string early.
        edit->setText("第一批'鉴定");
        d->findChild<QPushButton*>("btnOk")->click();
    });
    w->action("actDAJD")->trigger();
    EXPECT_EQ(proposed, "文书档案_档案员2010-05-06 07:08:09导入");
    EXPECT_EQ(text("SELECT JDMC FROM S_MLS WHERE DID=-1"), "第一批'鉴定");
    EXPECT_EQ(count("X_D_VOL2"), 1);
    EXPECT_EQ(count("X_D_FILE2"), 1);
    // The batch shows in 档案鉴定 under its type.
    Tfrm_DAJD* a = open("档案鉴定");
    // Opening this window deleted the workspace window, so w is no longer usable from here on.
    ASSERT_NE(a, nullptr);
    ASSERT_NE(batch(a), nullptr);
    EXPECT_EQ(batch(a)->text(0), "第一批'鉴定");
}

TEST_P(AppraisalForm, SearchesFollowTheGridsScope)
{
    ASSERT_NO_FATAL_FAILURE(copied());
    addArchived("D_VOL2", 20, 0);
    addArchived("D_FILE2", 21, 20);
    ASSERT_FALSE(CopyToAppraisal(s(), volumeCopy({20}), {}).failed);  // the same batch time: one AW
    Tfrm_DAJD* w = open("档案鉴定");
    ASSERT_NE(w, nullptr);
    ASSERT_NE(batch(w), nullptr);
    w->tree()->setCurrentItem(batch(w));
    ArchiveGrid& vols = w->grid(3)->logic();
    ArchiveGrid& files = w->grid(4)->logic();
    // Both copies carry the same user and time, so the first batch node finds volumes 10 and 20
    // together.
    ASSERT_EQ(vols.Adq().recordCount(), 2);
    // 当前结果中检索 on the volumes joins the condition to the current one.
    w->view().CurrentGrid = &vols;
    w->trigger("actScope5");
    // Both numbers count from 0 here: actScope5 is stored as 4, and grid 3 keeps its scope at
    // index 2.
    EXPECT_EQ(w->view().Scopes[2], 4);
    w->view().ApplySearch(vols, "DID=20");
    EXPECT_EQ(rowsOf(vols), QList<int>({20}));
    EXPECT_TRUE(vols.Awhere.contains(" AND "));
    w->view().ApplySearch(vols, "DID=10");
    // The condition DID=10 is joined to DID=20, which no row can meet. Had it replaced the old
    // one, volume 10 would show.
    EXPECT_EQ(vols.Adq().recordCount(), 0);
    // 整个库中检索 on the files searches the whole batch, not only the current volume's files.
    w->view().ShowNode();
    // With volume 10 current the files are 11 and 12. The search below also finds 21, which
    // belongs to volume 20, so it has left the current volume.
    ASSERT_EQ(files.Adq().recordCount(), 2);
    w->view().ApplySearch(files, "DID IN (11,21)");
    EXPECT_EQ(rowsOf(files), QList<int>({11, 21}));
    // The volumes offer the whole batch and the current result; their files also 当前卷中检索 (mode "01").
    w->enterGrid(vols);
    EXPECT_FALSE(w->action("actScope2")->isVisible());
    EXPECT_FALSE(w->action("actScope4")->isVisible());
    EXPECT_TRUE(w->action("actScope5")->isChecked());  // the volumes' own scope, set above
    w->enterGrid(files);
    EXPECT_TRUE(w->action("actScope4")->isVisible());
    EXPECT_FALSE(w->action("actScope2")->isVisible());
    EXPECT_TRUE(w->action("actScope1")->isChecked());
    // 当前卷中检索 stays within the current volume.
    w->trigger("actScope4");
    w->view().ApplySearch(files, "DID IN (11,21)");
    // The same condition as before now loses file 21, because it lies outside the current volume
    // 10.
    EXPECT_EQ(rowsOf(files), QList<int>({11}));
}

// Which pages show depends on the two digits of the type's mode. Mode "00" is checked in the
// window; "10" and "11" are asked of the static functions, which need no data.
TEST_P(AppraisalForm, PagesFollowTheTypesLevels)
{
    addArchived("D_FILE3", 5, 0);
    CopyRequest r;
    r.typeCode = 3;
    r.level = CopyLevel::Files;
    r.dids = {5};
    r.fonds = "001";
    ASSERT_FALSE(CopyToAppraisal(s(), r, {}).failed);
    Tfrm_DAJD* w = open("档案鉴定");
    ASSERT_NE(w, nullptr);
    ASSERT_NE(batch(w), nullptr);
    w->tree()->setCurrentItem(batch(w));
    // Files only ("00"): the file page alone.
    EXPECT_FALSE(w->pages()->isTabVisible(0));
    EXPECT_FALSE(w->pages()->isTabVisible(1));
    EXPECT_TRUE(w->pages()->isTabVisible(2));
    EXPECT_EQ(w->grid(5)->logic().Adq().recordCount(), 1);
    EXPECT_EQ(w->view().Page, AppraisalPage::Files);
    // Projects without volumes ("10") show the project page only, captioned "<-项目->".
    EXPECT_EQ(AppraisalView::PagesOf("10"), (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(AppraisalView::ProjectPageCaption("10"), "<-项目->");
    // With both digits set, the project and file pages show and the separate volume page stays
    // hidden.
    EXPECT_EQ(AppraisalView::PagesOf("11"), (std::array<bool, 3>{true, false, true}));
}

TEST_P(AppraisalForm, FuzzyAndCombinedSearchesFromTheSearchMenu)
{
    ASSERT_NO_FATAL_FAILURE(copied());
    addArchived("D_VOL2", 20, 0);
    ASSERT_FALSE(CopyToAppraisal(s(), volumeCopy({20}), {}).failed);
    // Each volume gets a title the other lacks, so a search that hits both or the wrong one is
    // noticed.
    run("UPDATE X_D_VOL2 SET TITLE='鉴定甲' WHERE DID=20");
    run("UPDATE X_D_VOL2 SET TITLE='其他' WHERE DID=10");
    Tfrm_DAJD* w = open("档案鉴定");
    ASSERT_NE(w, nullptr);
    ASSERT_NE(batch(w), nullptr);
    w->tree()->setCurrentItem(batch(w));
    ArchiveGrid& vols = w->grid(3)->logic();
    ASSERT_EQ(vols.Adq().recordCount(), 2);
    w->enterGrid(vols);
    for (const char* name : {"actFuzzy", "actCombined"}) {
        ASSERT_NE(w->action(name), nullptr) << name;
        EXPECT_EQ(ActionCategory(w->action(name)), "检索(&S)") << name;
    }
    // 模糊检索: a keyword of one volume's title.
    whenModal([](QWidget* d) {
        auto* f = qobject_cast<Tfrm_UntMhQuery*>(d);
        ASSERT_NE(f, nullptr);
        f->keywordEdit()->setText("鉴定");
        f->okButton()->click();
    });
    w->action("actFuzzy")->trigger();
    EXPECT_EQ(rowsOf(vols), QList<int>({20}));
    // 综合检索 builds a condition on the volume table; with 列所有 ("1=1") the grid stays as it is.
    w->view().ShowNode();
    // Showing the node again drops the fuzzy search, so the combined one starts from both volumes.
    ASSERT_EQ(vols.Adq().recordCount(), 2);
    whenModal([](QWidget* d) {
        auto* f = qobject_cast<TFrm_CombQuery*>(d);
        ASSERT_NE(f, nullptr);
        // Entries are picked by their text; a text not in the list gives -1 and would leave the
        // box without a choice.
        f->fieldList()->setCurrentIndex(f->fieldList()->findText("题名"));
        f->operatorList()->setCurrentIndex(f->operatorList()->findText("等于"));
        f->valueEdit()->setText("其他");
        // This puts the condition together from the three fields, and the query button then runs
        // it, so the order matters.
        f->BitBtn1Click();
        f->queryButton()->click();
    });
    w->action("actCombined")->trigger();
    EXPECT_EQ(rowsOf(vols), QList<int>({10}));
    const QString before = vols.Awhere;
    whenModal([](QWidget* d) { qobject_cast<TFrm_CombQuery*>(d)->listAllButton()->click(); });
    w->action("actCombined")->trigger();
    EXPECT_EQ(vols.Awhere, before);
    EXPECT_EQ(rowsOf(vols), QList<int>({10}));
}

// The file grid normally hangs under the volume grid. The choice made in the search dialog decides
// whether that link survives.
TEST_P(AppraisalForm, TheGeneralSearchsAllDetachesTheFileGrid)
{
    addArchived("D_PRJ1", 1, 0);
    addArchived("D_VOL1", 10, 1);
    addArchived("D_VOL1", 20, 1);
    addArchived("D_FILE1", 11, 10);
    addArchived("D_FILE1", 21, 20);
    CopyRequest r;
    r.typeCode = 1;
    r.level = CopyLevel::Projects;
    r.dids = {1};
    // No volume condition is set, so the files of both volumes are copied and the batch holds 11
    // and 21.
    r.withVolumes = true;
    r.fonds = "001";
    ASSERT_FALSE(CopyToAppraisal(s(), r, {}).failed);
    Tfrm_DAJD* w = open("档案鉴定");
    ASSERT_NE(w, nullptr);
    ASSERT_NE(batch(w), nullptr);
    w->tree()->setCurrentItem(batch(w));
    ArchiveGrid& vols = w->grid(2)->logic();
    ArchiveGrid& files = w->grid(5)->logic();
    ASSERT_EQ(files.ParentGrid, &vols);
    ASSERT_EQ(files.Adq().recordCount(), 1);  // the current volume's file
    // "Current" keeps the file grid under its volume.
    w->enterGrid(vols);
    // Prepares the dialog's answer for the next search. The inner lambda takes the flag by value,
    // because it runs after this call has returned.
    auto answer = [](bool all) {
        whenModal([all](QWidget* d) {
            auto* f = qobject_cast<Tfrm_search*>(d);
            ASSERT_NE(f, nullptr);
            f->pages()->setCurrentIndex(0);
            (all ? f->allButton() : f->currentButton())->setChecked(true);
            f->toolButton("btn6")->click();
        });
    };
    answer(false);
    w->action("actSearch")->trigger();
    EXPECT_EQ(files.ParentGrid, &vols);
    // "All" leaves the file grid on its own: it shows the batch's files whatever volume is current.
    answer(true);
    w->action("actSearch")->trigger();
    // The link is held at both ends and has to be cut at both. A volume grid that kept its son
    // would go on driving the file grid.
    EXPECT_EQ(files.ParentGrid, nullptr);
    EXPECT_EQ(vols.SonGrid, nullptr);
    // The rows are read after a refresh, so they reflect the file grid's state without a parent.
    files.RefreshData();
    EXPECT_EQ(rowsOf(files), QList<int>({11, 21}));
}

TEST_P(AppraisalForm, AReloadKeepsTheRowAndShowsEveryRowOfALongGrid)
{
    ASSERT_NO_FATAL_FAILURE(copied());
    // Adds volumes 100 to 159, which makes 61 rows together with volume 10 and exceeds the cap of
    // 55 set below.
    for (int did = 100; did < 160; ++did)
        addCopy("X_D_VOL2", did, 0, 0, 0);
    Tfrm_DAJD* w = open("档案鉴定");
    ASSERT_NE(w, nullptr);
    ASSERT_NE(batch(w), nullptr);
    w->tree()->setCurrentItem(batch(w));
    ArchiveGrid& vols = w->grid(3)->logic();
    ASSERT_EQ(vols.Adq().recordCount(), 61);
    // A grid capped at 55 rows comes back whole after a mark, on the row marked.
    ASSERT_TRUE(WriteIniValue(QDir(s().programDir).filePath("设置.ini"), "数据显示方式", "直接显示", 1, "0", 0, false));
    vols.MaxShow = 55;
    vols.LoadData();
    ASSERT_EQ(vols.Adq().recordCount(), 55);
    ASSERT_TRUE(vols.Adq().locate("DID", 120));
    w->enterGrid(vols);
    vols.Marks().clear();
    // The mark is set by row position, so the current row after the search for 120 is used.
    vols.Marks().mark(vols.Adq().currentRow());
    w->trigger("act_BJ");
    EXPECT_EQ(intOf("SELECT ATTR FROM X_D_VOL2 WHERE DID=120"), 10);
    // Marking reloads the grid without the cap: 61 rows instead of 55, with 120 still current
    // although every row was fetched anew.
    EXPECT_EQ(vols.Adq().recordCount(), 61);
    EXPECT_EQ(vols.Adq().value("DID").toInt(), 120);
    // Another range keeps the volume that was current, with its files.
    ASSERT_TRUE(vols.Adq().locate("DID", 150));
    vols.DoAfterScroll();
    w->action("actNormalData")->trigger();
    // Volume 150 is unmarked and so belongs to 正常数据; the reload has to find it again rather than
    // fall back to the first row.
    EXPECT_EQ(vols.Adq().value("DID").toInt(), 150);
    EXPECT_TRUE(rowsOf(w->grid(4)->logic()).isEmpty());  // volume 150 holds no files
    EXPECT_EQ(count("X_D_VOL2", "DID=120 AND ATTR=10"), 1);
    EXPECT_FALSE(vols.Adq().locate("DID", 120));  // the marked volume is out of 正常数据
    // Only the reload: the row is not sought again.
    ASSERT_TRUE(vols.Adq().locate("DID", 10));
    ArchiveGrid& files = w->grid(4)->logic();
    w->view().Reload(vols);
    EXPECT_EQ(vols.Adq().value("DID").toInt(), 10);
    EXPECT_EQ(rowsOf(files), QList<int>({11, 12}));  // the child follows the row found again
}

// Pressing Down on the last row must neither start a new row nor even try to, which the missing
// refusal message shows.
TEST_P(AppraisalForm, DownOnTheLastRowAppendsNothing)
{
    ASSERT_NO_FATAL_FAILURE(copied());
    Tfrm_DAJD* w = open("档案鉴定");
    ASSERT_NE(w, nullptr);
    ASSERT_NE(batch(w), nullptr);
    w->tree()->setCurrentItem(batch(w));
    TROVGrid* files = w->grid(4);
    GridDataSet& q = files->logic().Adq();
    ASSERT_EQ(q.recordCount(), 2);
    // The cursor has to be on the last row before the key press; on the first, Down would simply
    // move on.
    q.last();
    files->setFocus();
    prompter.clear();
    QTest::keyClick(files, Qt::Key_Down);
    EXPECT_FALSE(q.inserting());
    EXPECT_EQ(q.recordCount(), 2);
    // Row numbers count from 1, so 2 means the cursor is still on the last of the two files.
    EXPECT_EQ(q.recNo(), 2);
    EXPECT_FALSE(prompter.hasShown("此模块不能新增条目"));
}

PELOR_BOTH_BACKENDS(AppraisalForm);

}  // namespace
}  // namespace pelor::test
