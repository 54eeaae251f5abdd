// SPDX-License-Identifier: GPL-3.0-or-later
// The record editor over the workspace's grids, on both databases: the save steps (the required
// field, the code and the item number of a new row), the moves with their question, the
// navigation state, new and copied rows, undo, deletion and its rights, and 录入文件.
#include "archive/editor/EditorTexts.h"
#include "archive/saving/SaveSteps.h"
#include "archive/workspace/WorkspaceTexts.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/UserState.h"
#include "editor_fixture.h"

using namespace pelor;
using namespace pelor::test;

namespace {

namespace t = editortexts;

class EditorRows : public EditorDb {};

}  // namespace

TEST_P(EditorRows, ARequiredTitleLeftEmptyRefusesTheSaveAndAFilledOneSavesCodeAndNumber)
{
    RecordEditor& e = editFiles();
    EXPECT_EQ(e.Caption, t::kFileCaption);
    EXPECT_TRUE(e.FilePanelShown);
    EXPECT_EQ(shown(e, "题名"), "第一份");
    ASSERT_TRUE(e.Add());
    EXPECT_TRUE(file->Adq().inserting());
    EXPECT_TRUE(e.Modified);
    EXPECT_EQ(e.Nav.undoCaption, t::kUndoNew);
    EXPECT_FALSE(e.Nav.next);
    EXPECT_TRUE(e.Nav.prior);
    EXPECT_FALSE(e.Nav.formReadOnly);

    // Blanks only count as empty: nothing is posted, the row stays new.
    type(e, "题名", "  ");
    EXPECT_FALSE(e.Save(true));
    EXPECT_TRUE(prompter.hasShown("题名" + t::kRequired)) << qPrintable(prompter.texts().join('|'));
    EXPECT_EQ(count("D_FILE2"), 2);
    EXPECT_TRUE(file->Adq().inserting());

    type(e, "题名", "第三份");
    prompter.clear();
    ASSERT_TRUE(e.Save(true)) << qPrintable(prompter.texts().join('|'));
    EXPECT_FALSE(e.Modified);
    EXPECT_EQ(count("D_FILE2"), 3);
    EXPECT_EQ(count("D_FILE2", "TITLE='第三份' AND JIANH='003' AND KEYWORD='001-003' AND PID=7"), 1);
    // The form reads back what the save stored.
    EXPECT_EQ(shown(e, "件号"), "003");
    EXPECT_EQ(shown(e, "档号"), "001-003");
    EXPECT_EQ(e.Nav.undoCaption, t::kUndoEdit);
    // A new row is logged; the editor wrote no second one.
    EXPECT_EQ(count("S_LOG", "OPERATION='增加'"), 1);
}

TEST_P(EditorRows, MovesAskBeforeLeavingAChangeAndFollowTheRows)
{
    RecordEditor& e = editVolumes();
    EXPECT_EQ(e.Caption, t::kVolumeCaption);
    // Volumes of a type that is no photo type show no file panel; 录入文件 is there.
    EXPECT_FALSE(e.FilePanelShown);
    EXPECT_TRUE(e.EnterFilesVisible);
    EXPECT_FALSE(e.ReturnChoiceVisible);
    struct Step {
        RecordEditor::Move move;
        int did;
        bool first, next;
    };
    for (const Step& s : {Step{RecordEditor::Move::Last, 8, true, false}, Step{RecordEditor::Move::Prior, 7, false, true},
                          Step{RecordEditor::Move::Next, 8, true, false}, Step{RecordEditor::Move::First, 7, false, true}}) {
        ASSERT_TRUE(e.MoveTo(s.move));
        EXPECT_EQ(e.CurrentDid(), QString::number(s.did));
        EXPECT_EQ(e.Nav.first, s.first);
        EXPECT_EQ(e.Nav.prior, s.first);
        EXPECT_EQ(e.Nav.next, s.next);
        EXPECT_EQ(e.Nav.last, s.next);
    }
    EXPECT_TRUE(prompter.shown().isEmpty());

    // A change answered no is dropped; answered yes it is saved before the move.
    type(e, "题名", "改过的卷");
    prompter.queueAnswers({false});
    ASSERT_TRUE(e.MoveTo(RecordEditor::Move::Next));
    EXPECT_TRUE(prompter.hasShown(t::kAskSaveEdit));
    EXPECT_EQ(count("D_VOL2", "TITLE='改过的卷'"), 0);
    EXPECT_EQ(e.CurrentDid(), "8");
    type(e, "题名", "第八卷");
    prompter.queueAnswers({true});
    ASSERT_TRUE(e.MoveTo(RecordEditor::Move::First));
    EXPECT_EQ(count("D_VOL2", "DID=8 AND TITLE='第八卷'"), 1);
    EXPECT_EQ(e.CurrentDid(), "7");

    // 自动保存 saves without asking.
    e.AutoSave = true;
    type(e, "题名", "第七卷");
    prompter.clear();
    ASSERT_TRUE(e.MoveTo(RecordEditor::Move::Last));
    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_EQ(count("D_VOL2", "DID=7 AND TITLE='第七卷'"), 1);

    // Undo puts the stored values back.
    type(e, "题名", "不要的");
    e.Undo();
    EXPECT_FALSE(e.Modified);
    EXPECT_EQ(shown(e, "题名"), "第八卷");

    // Closing saves a change, asking first.
    e.AutoSave = false;
    type(e, "题名", "关前改的");
    prompter.clear();
    prompter.queueAnswers({true});
    e.Close();
    EXPECT_EQ(prompter.texts(), QStringList{t::kAskSaveEdit});
    EXPECT_EQ(count("D_VOL2", "DID=8 AND TITLE='关前改的'"), 1);
}

TEST_P(EditorRows, CopyAddKeepsTheFormAndSavesANewRow)
{
    RecordEditor& e = editFiles();
    type(e, "责任者", "某处");
    ASSERT_TRUE(e.Save(true));
    ASSERT_TRUE(e.CopyAdd());
    EXPECT_TRUE(file->Adq().inserting());
    // The values of the row shown stay in the form and become the new row's.
    EXPECT_EQ(shown(e, "题名"), "第一份");
    EXPECT_EQ(shown(e, "责任者"), "某处");
    ASSERT_TRUE(e.Save(true)) << qPrintable(prompter.texts().join('|'));
    EXPECT_EQ(count("D_FILE2", "TITLE='第一份' AND ZRZ='某处'"), 2);
    // A copied item number is kept (only the repeat fields ruled 自增 come from the new row).
    EXPECT_EQ(count("D_FILE2", "TITLE='第一份' AND JIANH='001' AND PID=7 AND DID<>71"), 1);
}

TEST_P(EditorRows, AClearedViewRefusesToOpen)
{
    RecordEditor& e = editFiles();
    (void)e;
    ASSERT_EQ(count("S_VFM", "SRCTBL='D_FILE2'"), 1);
    run("UPDATE S_VFM SET VFM=NULL WHERE SRCTBL='D_FILE2'");
    prompter.clear();
    EXPECT_EQ(edit(*file), nullptr);
    EXPECT_TRUE(prompter.hasShown(t::kNoView)) << qPrintable(prompter.texts().join('|'));
}

TEST_P(EditorRows, DeletingTheOnlyRowLeavesAnEmptyFormAndRightsAreAsked)
{
    addRow("D_FILE3", 31, -1, "001", "u2");
    run("UPDATE D_FILE3 SET TITLE='孤本' WHERE DID=31");
    // u1 may only change its own rows: a row of u2 is refused.
    grant(1, "数据管理" + workspacetexts::kMaintain);
    grant(1, "数据管理" + t::kOwnMaintain);
    makeWorkspace(kU1);
    BindArchiveSaveSteps(s(), *ws);
    fixFilter(" 1=1 ");
    ASSERT_TRUE(ws->ChooseNode("00", "D_FILE3", 3, "001", QString()));
    ASSERT_EQ(rowsOf(*file), (QList<int>{31}));
    RecordEditor* e = edit(*file);
    ASSERT_NE(e, nullptr) << qPrintable(prompter.texts().join('|'));
    prompter.clear();
    e->Delete();
    EXPECT_TRUE(prompter.hasShown(t::kNotOwnRow)) << qPrintable(prompter.texts().join('|'));
    EXPECT_EQ(count("D_FILE3", "STATUS=0"), 1);

    // Without either right: the other refusal.
    makeWorkspace(kU3);
    fixFilter(" 1=1 ");
    ASSERT_TRUE(ws->ChooseNode("00", "D_FILE3", 3, "001", QString()));
    e = edit(*file);
    ASSERT_NE(e, nullptr);
    prompter.clear();
    e->Delete();
    EXPECT_TRUE(prompter.hasShown(t::kNoDeleteRight)) << qPrintable(prompter.texts().join('|'));

    // ROOT deletes it; the form is left empty.
    makeWorkspace(kRoot);
    ASSERT_TRUE(ws->ChooseNode("00", "D_FILE3", 3, "001", QString()));
    e = edit(*file);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(shown(*e, "题名"), "孤本");
    prompter.clear();
    prompter.queueAnswers({true});
    EXPECT_TRUE(e->Delete());
    EXPECT_EQ(count("D_FILE3", "STATUS=1 AND DID=31"), 1);
    EXPECT_EQ(count("S_HSZ"), 1);
    EXPECT_TRUE(file->Adq().isEmpty());
    EXPECT_EQ(shown(*e, "题名"), "");
    EXPECT_FALSE(e->Nav.next || e->Nav.prior);
    EXPECT_TRUE(e->Nav.formReadOnly);
}

TEST_P(EditorRows, DeletingAFileRecountsItsVolume)
{
    addTotalRule(2, "WJJS");
    run("UPDATE D_VOL2 SET WJJS=2 WHERE DID=7");
    RecordEditor& e = editFiles();
    ASSERT_TRUE(e.MoveTo(RecordEditor::Move::Last));
    prompter.queueAnswers({true});
    ASSERT_TRUE(e.Delete());
    EXPECT_EQ(count("D_FILE2", "STATUS=1 AND DID=72"), 1);
    EXPECT_EQ(text("SELECT WJJS FROM D_VOL2 WHERE DID=7"), "1");
    // The row before it is shown.
    EXPECT_EQ(e.CurrentDid(), "71");
    EXPECT_EQ(shown(e, "题名"), "第一份");
}

TEST_P(EditorRows, EnterFilesAndReturnToTheNextVolume)
{
    RecordEditor& e = editVolumes();
    bool childChoice = false;
    e.openSonEditor = [&](ArchiveGrid& son) {
        EXPECT_EQ(&son, file.get());
        RecordEditor child(s(), son, e.links());
        child.OpenedByEditor = true;
        EXPECT_TRUE(child.LoadView());
        child.Build();
        EXPECT_TRUE(child.ReturnChoiceVisible);
        EXPECT_FALSE(child.EnterFilesVisible);
        EXPECT_EQ(child.CurrentDid(), "71");
        return childChoice;
    };
    // 返回当前卷: the volume editor stays on its row.
    e.EnterFiles();
    EXPECT_FALSE(vol->Adq().inserting());
    EXPECT_EQ(e.CurrentDid(), "7");
    // 返回并开始录入下一条: a new volume row.
    childChoice = true;
    e.EnterFiles();
    EXPECT_TRUE(vol->Adq().inserting());
    EXPECT_TRUE(e.Modified);
}

TEST_P(EditorRows, ThePanelsAndSwitchesOfTheShowing)
{
    // A photo type shows the file panel for its volumes only; other types for their files.
    const struct {
        int glms;
        bool volumes, files;
    } cases[] = {{0, false, true}, {3, true, false}};
    for (const auto& c : cases) {
        run("UPDATE S_DALX SET GLMS=? WHERE CODE=2", {c.glms});
        open("01", "D_VOL2", 2);
        RecordEditor* e = edit(*vol);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->FilePanelShown, c.volumes) << c.glms;
        EXPECT_EQ(e->PhotoType, c.glms == 3);
        e = edit(*file);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->FilePanelShown, c.files) << c.glms;
    }
    // 自动保存 and the recognition window's opening come from 设置.ini; 归档 only in the collection.
    setting("INPUTSET", "AUTOSAVE", "1");
    setting("OCR_WINDOW_POSITION", "OCR_WINDOW_AUTOOPEN", "1");
    run("UPDATE S_DALX SET GLMS=0 WHERE CODE=2");
    RecordEditor* e = edit(*file);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->AutoSave);
    EXPECT_TRUE(e->OcrAutoOpen);
    EXPECT_FALSE(e->ArchiveVisible);
    e = edit(*vol);
    EXPECT_FALSE(e->OcrAutoOpen);  // no panel, no recognition window
}

TEST_P(EditorRows, ReturnInTheTitleIndexesTheSubjectTerms)
{
    defineTables({"P_ZTC"});
    run("DELETE FROM P_ZTC");
    run("INSERT INTO P_ZTC(ZTCMC) VALUES('档案')");
    open("01", "D_VOL2", 2);
    RecordEditor e(s(), *file, RecordEditorLinks{ws->CaptionPrefix, {}, {}});
    ASSERT_TRUE(e.LoadView());
    // The title edit of the form under the name the indexing reads the title from.
    for (auto& comp : e.loader().ComponentsList())
        if (comp->FieldName() == "题名" && comp->Name().startsWith("EDT_"))
            comp->setName("Edt_TITLE");
    e.Build();
    type(e, "题名", "档案整理办法");
    EXPECT_EQ(shown(e, "主题词"), "");
    e.TitleKey();
    EXPECT_EQ(shown(e, "主题词"), "档案 ");  // the terms each followed by a blank
}

PELOR_BOTH_BACKENDS(EditorRows);
