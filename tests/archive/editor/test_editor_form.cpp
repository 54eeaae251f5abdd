// SPDX-License-Identifier: GPL-3.0-or-later
// "查看数据" opened from the workspace's 编辑 (档案管理 under 数据管理): the form of the row, the
// actions and their keys, a save through the window and 录入文件 with its return choice.
#include "archive/editor/EditorTexts.h"
#include "archive/forms/ArchiveModules.h"
#include "archive/forms/Tfrm_DAGL.h"
#include "archive/forms/Tfrm_EDitdata.h"
#include "controls/forms/TROVGrid.h"
#include "controls/forms/tPeLorDicTree.h"
#include "core/mainwindow/ModuleHost.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "core/mainwindow/NavigationTable.h"
#include "editor_fixture.h"
#include "support/ModalHelpers.h"
#include "views/forms/TVFMForm.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTreeWidget>

using namespace pelor;
using namespace pelor::test;

namespace {

namespace t = editortexts;

// Opens the record editor through the real windows and checks what it shows, refuses and saves.
// EditorForm calls the workspace's entry from the navigation table, and DockHost owns the form
// that entry docks. The tests then pass their checks to editOn as a callback, because the editor
// is modal and has to be examined while it is up. The workspace must therefore be open before
// editOn runs, and stored rows are counted after it returns.
class DockHost : public ModuleHost {
public:
    ~DockHost() override { delete m_form; }
    QObject* CurrentModule() const override { return m_form; }
    void FreeCurrentModule() override { delete m_form; }
    bool DockModule(QObject* form, QObject*, const ModuleDockOptions&) override
    {
        // The host owns one form at a time, so the former one goes before the new one is taken.
        delete m_form;
        m_form = qobject_cast<QWidget*>(form);
        m_form->resize(1100, 640);
        m_form->show();
        return true;
    }
    void CloseModule(QObject* form) override
    {
        // A form that is not the docked one is left alone.
        if (form == m_form)
            delete m_form;
    }
    QObject* WindowObject() override { return nullptr; }

private:
    // Becomes null when the form is destroyed elsewhere, so CurrentModule returns no dangling
    // pointer and a second delete does nothing.
    QPointer<QWidget> m_form;
};

class EditorForm : public EditorDb {
protected:
    void SetUp() override
    {
        EditorDb::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        RegisterArchiveModules(registry);
        // Only counts its calls; the first test expects exactly one after 跨库检索.
        registry.Register("Tfrm_kkjs", [this](ModuleCall&) { ++searches; });
        logIn(kRoot);
    }
    // 数据管理 from the navigation, the node of 文书档案 chosen.
    Tfrm_DAGL* openWorkspace()
    {
        const NavItemDef* item = nullptr;
        for (const NavPanelDef& panel : NavigationTable())
            for (const NavItemDef& i : panel.items)
                if (i.caption == "数据管理")
                    item = &i;
        EXPECT_NE(item, nullptr);
        EXPECT_TRUE(registry.Call(item->entry, s(), host, item->entryArgument()));
        auto* w = qobject_cast<Tfrm_DAGL*>(host.CurrentModule());
        if (!w)
            return nullptr;
        QTreeWidgetItem* fonds = w->tree()->topLevelItem(0);
        fonds->setExpanded(true);
        for (int i = 0; i < fonds->childCount(); ++i)
            if (fonds->child(i)->text(0) == "文书档案")
                w->tree()->setCurrentItem(fonds->child(i));
        // Tells whether choosing the node reached the logic: the loop above selects nothing when
        // no child has the caption.
        EXPECT_EQ(w->logic().DisplayMode, "01");
        return w;
    }
    // 编辑 on a grid of the workspace; act runs on the editor while it is shown.
    void editOn(Tfrm_DAGL* w, TROVGrid* grid, std::function<void(Tfrm_EDitdata*)> act)
    {
        // The grid is entered before the actions are refreshed, so the enabled state read next
        // belongs to this grid.
        w->logic().EnterGrid(grid->logic());
        w->UpdateActions();
        ASSERT_TRUE(w->action("actDetail")->isEnabled());
        bool ran = false;
        // Has to be set up before the trigger, which comes back only once the modal editor is
        // closed. That is also why capturing locals by reference works here.
        whenModal([&](QWidget* d) {
            auto* editor = qobject_cast<Tfrm_EDitdata*>(d);
            EXPECT_NE(editor, nullptr);
            if (editor)
                act(editor);
            ran = true;
            // The callback may have closed the editor itself; one still open must be closed or the
            // trigger would not return.
            if (QApplication::activeModalWidget() == d)
                d->close();
        });
        w->action("actDetail")->trigger();
        // Without this a dialog that never came up would pass, since the checks in act would not
        // have run.
        EXPECT_TRUE(ran);
    }
    static QLineEdit* lineOf(Tfrm_EDitdata* e, const QString& field)
    {
        auto* edit = qobject_cast<QLineEdit*>(e->fieldWidget(field));
        EXPECT_NE(edit, nullptr) << qPrintable(field);
        return edit;
    }
    static void typeInto(QLineEdit* edit, const QString& text)
    {
        // setText does not emit textEdited, which Qt keeps for typing by the user, so the signal
        // is sent by hand for the form to see a change.
        edit->setText(text);
        emit edit->textEdited(text);
    }

    // Members are destroyed in reverse order, so host deletes the docked form while the registry
    // still exists.
    ModuleRegistry registry;
    DockHost host;
    int searches = 0;
};

}  // namespace

TEST_P(EditorForm, EditFromTheWorkspaceShowsTheRowAndSavesThroughTheWindow)
{
    Tfrm_DAGL* w = openWorkspace();
    ASSERT_NE(w, nullptr);
    editOn(w, w->gridFile(), [&](Tfrm_EDitdata* e) {
        EXPECT_EQ(e->windowTitle(), t::kFileCaption);
        for (const char* name : {"actmgr1", "ScrollBox_VFM", "GroupBox1", "lv1", "GroupBox_yl", "Splitter3", "pnl1",
                                 "rb1", "rb2"})
            EXPECT_NE(e->findChild<QObject*>(name), nullptr) << name;
        EXPECT_TRUE(e->filePanel()->isVisible());
        // The return choice belongs to an editor opened from another editor; the volume test below
        // finds it visible in the child.
        EXPECT_FALSE(e->findChild<QWidget*>("pnl1")->isVisible());
        EXPECT_FALSE(e->action("actfile")->isVisible());
        EXPECT_FALSE(e->action("actSetGD")->isVisible());
        // 跨库检索 calls the cross-library search's named entry.
        ASSERT_TRUE(e->action("actchaxun")->isEnabled());
        e->action("actchaxun")->trigger();
        EXPECT_EQ(searches, 1);
        // One edit serves the whole test: moving and adding refill it, and the form is not
        // rebuilt.
        QLineEdit* title = lineOf(e, "题名");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), "第一份");
        EXPECT_FALSE(e->action("Actsave")->isEnabled());
        // The first of two rows is shown, so there is nowhere to go back to and one row ahead.
        EXPECT_FALSE(e->action("actfirst")->isEnabled());
        EXPECT_TRUE(e->action("actNext")->isEnabled());

        // Page Down moves on, as 下一条 does.
        QKeyEvent down(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
        // sendEvent delivers the key at once, so the move is complete when the title is compared.
        QApplication::sendEvent(title, &down);
        EXPECT_EQ(title->text(), "第二份");
        EXPECT_TRUE(e->action("actfirst")->isEnabled());
        EXPECT_FALSE(e->action("actNext")->isEnabled());

        // 增加 with the title left empty: refused; filled: saved with its code and number.
        e->action("ActAdd")->trigger();
        EXPECT_EQ(e->action("actUndo")->text(), t::kUndoNew);
        // A new row can be saved before anything is typed, unlike the unchanged row above.
        EXPECT_TRUE(e->action("Actsave")->isEnabled());
        // The refused save leaves the row new, so the title typed next goes into the same row and
        // the second save completes it.
        e->action("Actsave")->trigger();
        EXPECT_TRUE(prompter.hasShown("题名" + t::kRequired)) << qPrintable(prompter.texts().join('|'));
        typeInto(title, "第三份");
        e->action("Actsave")->trigger();
        EXPECT_FALSE(e->action("Actsave")->isEnabled());
        // The code joins 001 and the item number 003, which the new third row received in the
        // save.
        EXPECT_EQ(lineOf(e, "档号")->text(), "001-003");
    });
    EXPECT_EQ(count("D_FILE2", "TITLE='第三份' AND JIANH='003' AND KEYWORD='001-003' AND PID=7"), 1);
    // The grid of the workspace has the new row too: two before, three now.
    EXPECT_EQ(rowsOf(w->gridFile()->logic()).size(), 3);
}

TEST_P(EditorForm, EnterFilesOfAVolumeAndReturnToANewVolume)
{
    Tfrm_DAGL* w = openWorkspace();
    ASSERT_NE(w, nullptr);
    bool childShown = false;
    editOn(w, w->gridVol(), [&](Tfrm_EDitdata* e) {
        EXPECT_EQ(e->windowTitle(), t::kVolumeCaption);
        EXPECT_FALSE(e->filePanel()->isVisible());
        ASSERT_TRUE(e->action("actfile")->isVisible());
        // The child editor is modal over the first one, so its handler is set up inside the outer
        // callback, just before 录入文件 is triggered.
        whenModal([&](QWidget* d) {
            auto* child = qobject_cast<Tfrm_EDitdata*>(d);
            ASSERT_NE(child, nullptr);
            EXPECT_NE(child, e);
            childShown = true;
            EXPECT_EQ(child->windowTitle(), t::kFileCaption);
            EXPECT_TRUE(child->findChild<QWidget*>("pnl1")->isVisible());
            // Chosen before closing, because the volume editor acts on the choice once the child
            // is gone: rb2 makes it begin a new volume row.
            child->findChild<QRadioButton*>("rb2")->setChecked(true);
            child->close();
        });
        e->action("actfile")->trigger();
        EXPECT_TRUE(childShown);
        EXPECT_TRUE(w->gridVol()->logic().Adq().inserting());
        EXPECT_EQ(e->action("actUndo")->text(), t::kUndoNew);
        // Drops the new volume row, so that no unsaved change is left when editOn closes the
        // editor.
        e->action("actUndo")->trigger();
        EXPECT_FALSE(w->gridVol()->logic().Adq().inserting());
    });
}

// TEST_P cases run only once instantiated; this does it for both databases.
PELOR_BOTH_BACKENDS(EditorForm);
