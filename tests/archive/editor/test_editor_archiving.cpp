// SPDX-License-Identifier: GPL-3.0-or-later
// 归档 from the record editor in the collection, and the archiving serial numbers, on both
// databases: a code already archived refused with ischongfu "0", the empty-volume question, the
// state set and the serial numbers continuing per group.
#include "archive/editor/ArchiveSerialNumbers.h"
#include "archive/editor/EditorTexts.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/UserState.h"
#include "editor_fixture.h"

using namespace pelor;
using namespace pelor::test;

namespace {

namespace t = editortexts;

class EditorArchiving : public EditorDb {
protected:
    void SetUp() override
    {
        EditorDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Collected volumes 20 (with a file) and 21 (empty) of period 永久; archived volumes of
        // 永久 up to 0012 and of 长期 up to 7.
        addRow("D_VOL2", 20, -1, "001", "ROOT", 0, 1, 2);
        addRow("D_VOL2", 21, -1, "001", "ROOT", 0, 1, 2);
        addRow("D_FILE2", 201, 20, "001", "ROOT", 0, 1, 2);
        run("UPDATE D_VOL2 SET BGQX='永久', KEYWORD='C-20' WHERE DID IN (20,21)");
        run("UPDATE D_VOL2 SET KEYWORD='C-21' WHERE DID=21");
        run("UPDATE D_VOL2 SET BGQX='永久', AJH='0012' WHERE DID=7");
        run("UPDATE D_VOL2 SET BGQX='长期', AJH='7' WHERE DID=8");
        run("INSERT INTO D_PATHCONFIG2(DID,PATHNAME,PATHVALUE) VALUES(1,'2_ZZ','AJH')");
        run("INSERT INTO D_PATHCONFIG2(DID,PATHNAME,PATHVALUE) VALUES(2,'2_FL','BGQX')");
        // The collection's volume grid.
        logIn(kRoot);
        state.CurrentModule = "收集整编";
        collected = std::make_unique<ArchiveGrid>(s());
        collected->SetCon(&db());
        collected->Aqzh = "001";
        collected->DAlxdm = 2;
        collected->Auser = "ROOT";
        ASSERT_TRUE(collected->SetTbname("D_VOL2"));
        collected->Alimit = "STATUS=0 AND ATTR=1";
        ASSERT_TRUE(collected->LoadData()) << qPrintable(prompter.texts().join(QLatin1Char('|')));
        ASSERT_EQ(rowsOf(*collected), (QList<int>{20, 21}));
    }
    void TearDown() override
    {
        editor.reset();
        collected.reset();
        EditorDb::TearDown();
    }
    RecordEditor* editCollected(bool archiveEnabled)
    {
        editor.reset();
        RecordEditorLinks links;
        links.captionPrefix = "收集整编";
        links.archiveEnabled = [archiveEnabled] { return archiveEnabled; };
        editor = std::make_unique<RecordEditor>(s(), *collected, links);
        if (!editor->LoadView())
            return nullptr;
        editor->Build();
        return editor.get();
    }
    std::unique_ptr<ArchiveGrid> collected;
};

}  // namespace

TEST(ArchiveSerialNumber, TheNextNumberKeepsTheWidth)
{
    const std::pair<const char*, const char*> cases[] = {
        {"007", "008"}, {"99", "100"}, {"", "1"}, {"0012", "0013"}, {" 5 ", "6"}, {"A1", ""}};
    for (const auto& [largest, next] : cases)
        EXPECT_EQ(NextSerialNumber(largest), next) << largest;
}

TEST_P(EditorArchiving, ArchivingSetsTheStateAndNumbersWithinTheGroup)
{
    RecordEditor* e = editCollected(true);
    ASSERT_NE(e, nullptr) << qPrintable(prompter.texts().join('|'));
    EXPECT_TRUE(e->ArchiveVisible);
    EXPECT_TRUE(e->ArchiveEnabled);
    EXPECT_EQ(e->CurrentDid(), "20");
    ASSERT_TRUE(e->Archive()) << qPrintable(prompter.texts().join('|'));
    EXPECT_TRUE(prompter.hasShown(t::kArchived));
    EXPECT_EQ(count("D_VOL2", "DID=20 AND ATTR=0 AND ATTREX=0 AND AJH='0013'"), 1);
    // The files follow their volume; the collection now shows the other volume.
    EXPECT_EQ(count("D_FILE2", "DID=201 AND ATTR=0"), 1);
    EXPECT_EQ(e->CurrentDid(), "21");

    // The empty volume is asked about: no keeps it, yes archives it with the next number.
    prompter.clear();
    prompter.queueAnswers({false});
    EXPECT_FALSE(e->Archive());
    EXPECT_TRUE(prompter.hasShown(t::kEmptyVolume));
    EXPECT_EQ(count("D_VOL2", "DID=21 AND ATTR=1"), 1);
    prompter.queueAnswers({true});
    ASSERT_TRUE(e->Archive());
    EXPECT_EQ(count("D_VOL2", "DID=21 AND ATTR=0 AND AJH='0014'"), 1);
    EXPECT_TRUE(collected->Adq().isEmpty());
}

TEST_P(EditorArchiving, ACodeAlreadyArchivedIsRefusedWhenRepeatsAreNotAllowed)
{
    setting("是否归档档号重复", "ischongfu", "0");
    run("UPDATE D_VOL2 SET KEYWORD='C-20' WHERE DID=8");
    RecordEditor* e = editCollected(true);
    ASSERT_NE(e, nullptr);
    prompter.clear();
    EXPECT_FALSE(e->Archive());
    EXPECT_EQ(prompter.texts(), (QStringList{t::kCodeTaken}));
    EXPECT_EQ(count("D_VOL2", "DID=20 AND ATTR=1"), 1);
    // The default allows it.
    setting("是否归档档号重复", "ischongfu", "1");
    prompter.clear();
    EXPECT_TRUE(e->Archive());
}

TEST_P(EditorArchiving, SerialNumbersOfTwoRowsOfOneGroupFollowEachOther)
{
    run("UPDATE D_VOL2 SET ATTR=0 WHERE DID IN (20,21)");
    collected->Alimit = "STATUS=0 AND DID>=20";
    ASSERT_TRUE(collected->RefreshData());
    collected->SelectAll();
    EXPECT_FALSE(SetArchiveSerialNumbers(s(), *collected, "D_VOL2"));
    EXPECT_EQ(text("SELECT AJH FROM D_VOL2 WHERE DID=20"), "0013");
    EXPECT_EQ(text("SELECT AJH FROM D_VOL2 WHERE DID=21"), "0014");
    // Another group starts after its own largest; without the setting nothing is numbered.
    run("UPDATE D_VOL2 SET BGQX='长期', AJH=NULL WHERE DID=21");
    collected->RefreshData();
    collected->Adq().setRecNo(2);
    collected->MarkCurrentOnly();
    SetArchiveSerialNumbers(s(), *collected, "D_VOL2");
    EXPECT_EQ(text("SELECT AJH FROM D_VOL2 WHERE DID=21"), "8");
    run("DELETE FROM D_PATHCONFIG2");
    run("UPDATE D_VOL2 SET AJH=NULL WHERE DID=21");
    SetArchiveSerialNumbers(s(), *collected, "D_VOL2");
    EXPECT_EQ(text("SELECT AJH FROM D_VOL2 WHERE DID=21"), "");
}

PELOR_BOTH_BACKENDS(EditorArchiving);
