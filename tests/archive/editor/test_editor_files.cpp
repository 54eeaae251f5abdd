// SPDX-License-Identifier: GPL-3.0-or-later
// The record editor's electronic files, on both databases: the list of the row shown, deleting
// one of two files and then the last with the ATTACHED mark, the log and recycle-bin rows as one
// unit (a recycle-bin failure undone and asked about afterwards), renaming, and the refusals.
#include "archive/editor/EditorFiles.h"
#include "archive/editor/EditorTexts.h"
#include "controls/grid/ArchiveGrid.h"
#include "editor_fixture.h"

using namespace pelor;
using namespace pelor::test;

namespace {

namespace t = editortexts;

class EditorFileRows : public EditorDb {
protected:
    void SetUp() override
    {
        EditorDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        run("UPDATE D_FILE2 SET ATTACHED=1 WHERE DID=71");
        addFile(501, 71, "扫描件", "pdf");
        addFile(502, 71, "照片", "jpg");
        addFile(503, 71, "旧的", "doc", 1);
        addFile(504, 72, "别的", "pdf");
    }
    void addFile(int did, int pid, const QString& title, const QString& ext, int status = 0)
    {
        run("INSERT INTO E_FILE2(DID,PID,TITLE,EXT,PZM,STATUS,ATTR,ATTREX) VALUES(?,?,?,?,'本地',?,0,0)", {did, pid, title, ext, status});
    }
    QStringList titles(const QList<EFileListItem>& items)
    {
        QStringList out;
        for (const EFileListItem& i : items)
            out << i.title;
        return out;
    }
};

}  // namespace

TEST_P(EditorFileRows, TheListFollowsTheRowAndDeletingTheLastFileClearsAttached)
{
    RecordEditor& e = editFiles();
    EditorFiles files(e);
    EXPECT_EQ(titles(files.List()), (QStringList{"扫描件", "照片"}));
    // The first of two: ATTACHED stays, one log row, one recycle-bin row.
    prompter.queueAnswers({true});
    ASSERT_TRUE(files.Delete({"501"}, "扫描件")) << qPrintable(prompter.texts().join('|'));
    EXPECT_TRUE(prompter.hasShown(t::kAskDeleteFile));
    EXPECT_EQ(count("E_FILE2", "STATUS=1 AND DID=501"), 1);
    EXPECT_EQ(count("D_FILE2", "DID=71 AND ATTACHED=1"), 1);
    EXPECT_EQ(count("S_LOG", "OPERATION='删除电子文件' AND TITLE='扫描件'"), 1);
    EXPECT_EQ(count("S_HSZ"), 1);
    EXPECT_EQ(titles(files.List()), (QStringList{"照片"}));
    // The last one clears the mark, also in the row the grid shows.
    prompter.queueAnswers({true});
    ASSERT_TRUE(files.Delete({"502"}, "照片"));
    EXPECT_EQ(count("D_FILE2", "DID=71 AND ATTACHED=0"), 1);
    EXPECT_EQ(e.CurrentText("ATTACHED"), "0");
    EXPECT_EQ(e.CurrentDid(), "71");
    EXPECT_TRUE(files.List().isEmpty());
    // A no to the question changes nothing; the other row keeps its file.
    ASSERT_TRUE(e.MoveTo(RecordEditor::Move::Next));
    EXPECT_EQ(titles(files.List()), (QStringList{"别的"}));
    prompter.queueAnswers({false});
    EXPECT_FALSE(files.Delete({"504"}, "别的"));
    EXPECT_EQ(count("E_FILE2", "STATUS=0 AND DID=504"), 1);
}

TEST_P(EditorFileRows, ARecycleBinFailureUndoesTheDeletionAndAsksAfterwards)
{
    RecordEditor& e = editFiles();
    EditorFiles files(e);
    run("DROP TABLE S_HSZ");
    struct Case {
        bool goOn;
        int deleted, logRows;
    };
    for (const Case& c : {Case{false, 0, 0}, Case{true, 1, 1}}) {
        prompter.clear();
        prompter.queueAnswers({true, c.goOn});
        EXPECT_EQ(files.Delete({"501"}, "扫描件"), c.goOn);
        EXPECT_TRUE(prompter.hasShown(t::kRecycleFailed));
        // Nothing of the first run stays: the file, the log row.
        EXPECT_EQ(count("E_FILE2", "STATUS=1 AND DID=501"), c.deleted);
        EXPECT_EQ(count("S_LOG", "OPERATION='删除电子文件'"), c.logRows);
    }
    // A file deleted meanwhile by another client is told.
    run("DELETE FROM E_FILE2 WHERE DID=502");
    prompter.clear();
    prompter.queueAnswers({true});
    EXPECT_FALSE(files.Delete({"502"}, "照片"));
    EXPECT_TRUE(prompter.hasShown(t::kFileGone));
}

TEST_P(EditorFileRows, RenamingWritesTheTitleAndRefusalsAreTold)
{
    RecordEditor& e = editFiles();
    EditorFiles files(e);
    ASSERT_TRUE(files.Rename("502", "照片'二"));
    EXPECT_EQ(text("SELECT TITLE FROM E_FILE2 WHERE DID=502"), "照片'二");
    EXPECT_EQ(text("SELECT TITLE FROM E_FILE2 WHERE DID=501"), "扫描件");
    // No storage configuration: 挂接 is refused before its form.
    EXPECT_FALSE(files.MayAttach(true));
    EXPECT_TRUE(prompter.hasShown(t::kNoServers));

    // u3 holds neither the attach nor the delete right, nor may it browse the files.
    logIn(kU3);
    prompter.clear();
    EXPECT_FALSE(files.MayAttach(false));
    EXPECT_FALSE(files.Delete({"501"}, "扫描件"));
    EXPECT_EQ(prompter.texts(), (QStringList{t::kNoRight, t::kNoRight}));
    bool download = true;
    EXPECT_TRUE(files.Open(files.List().value(0), download).isEmpty());
    EXPECT_TRUE(prompter.hasShown(t::kNoBrowseRight));
    EXPECT_FALSE(download);
    EXPECT_EQ(count("E_FILE2", "STATUS=1"), 1);
}

PELOR_BOTH_BACKENDS(EditorFileRows);
