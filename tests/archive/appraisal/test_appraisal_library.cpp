// SPDX-License-Identifier: GPL-3.0-or-later
// The appraisal library's steps on both databases: the batch tree and modes, the range terms,
// marking with the volume's state, pasting, destroying per page, clearing, restoring and
// sending back.
#include "appraisal_fixture.h"

#include <QDateTime>

namespace pelor::test {
namespace {

// Runs the real library calls against a test database and then reads the tables back with plain
// SQL, so a test sees stored state and not just return values. Rows start in the archive tables
// (D_...), are copied to the appraisal tables (X_D_...), and later steps change the copies, the
// archive rows or both. STATUS tells live rows from destroyed ones and ATTR holds the mark. Files
// point to their volume through PID, and a volume's own values must follow from its files. The
// helpers here supply the volume, requests and reads that several tests share.
class AppraisalLibraryTest : public AppraisalDb {
protected:
    // A copied volume 10 of type 2 with live files 11 and 12 and their archive rows.
    void copiedVolume()
    {
        // The archive rows must exist before the copy call; the last argument is the parent's DID,
        // so both files hang on volume 10.
        addArchived("D_VOL2", 10, 0);
        addArchived("D_FILE2", 11, 10);
        addArchived("D_FILE2", 12, 10);
        // A fatal assertion only leaves this helper, not the test that called it. Callers
        // therefore wrap the call in ASSERT_NO_FATAL_FAILURE, or they would go on without the
        // copies.
        ASSERT_FALSE(CopyToAppraisal(s(), volumeCopy({10}), {}).failed);
    }
    // ATTR is 0 for unmarked, 10 for marked and 11 for a volume with only some files marked. The
    // table name is put into the text because SQL cannot bind it; the DID is bound.
    int attrOf(const QString& table, int did) { return intOf(QStringLiteral("SELECT ATTR FROM %1 WHERE DID=?").arg(table), {did}); }
    // STATUS is 0 for live and 1 for destroyed; a volume with both live and destroyed files can
    // read -1 after a send-back.
    int statusOf(const QString& table, int did) { return intOf(QStringLiteral("SELECT STATUS FROM %1 WHERE DID=?").arg(table), {did}); }
    // The final true in the request makes the volume follow its files; with false only the named
    // rows change.
    bool markFiles(const QList<int>& files, bool mark)
    {
        return MarkRows(s(), MarkRequest{2, "X_D_FILE2", files, true}, mark);
    }
    // Fits the data of copiedVolume(): type 2 has volumes but no projects, hence mode "01". The
    // "1=1" limits let every row through, so ATTR alone decides what is destroyed.
    DestroyRequest volumePage()
    {
        DestroyRequest r;
        r.typeCode = 2;
        r.mode = "01";
        r.page = AppraisalPage::Volumes;
        r.fonds = "001";
        r.nodeCondition = "(" + awOf() + ")";
        r.childLimit = "1=1";
        r.fileLimit = "1=1";
        r.currentVolume = 10;
        return r;
    }
};

TEST_P(AppraisalLibraryTest, TheBatchTreeShowsBatchesUnderTheirTypeNewestFirst)
{
    addArchived("D_VOL2", 10, 0);
    addArchived("D_VOL2", 20, 0);
    // Batches get negative DIDs counting down, -1 and then -2. The callback supplies the caption.
    ASSERT_EQ(CopyToAppraisal(s(), volumeCopy({10}), [](const QString&) { return QString("第一批"); }).batchDid, -1);
    // Moving the clock a year on gives the two batches different copy times, which both the
    // newest-first order and the year search below depend on.
    clock.set(QDateTime(QDate(2011, 1, 1), QTime(0, 0, 0)));
    ASSERT_EQ(CopyToAppraisal(s(), volumeCopy({20}), [](const QString&) { return QString("第二批"); }).batchDid, -2);
    const auto tree = LoadBatchTree(s(), "001");
    ASSERT_TRUE(tree);
    ASSERT_EQ(tree->size(), 1);
    EXPECT_EQ(tree->at(0).caption, "文书档案");
    EXPECT_EQ(tree->at(0).typeCode, 2);
    ASSERT_EQ(tree->at(0).batches.size(), 2);
    EXPECT_EQ(tree->at(0).batches[0].caption, "第二批");
    // Index 1 is the older batch, so its condition is the one awOf() gives.
    EXPECT_EQ(tree->at(0).batches[1].condition, awOf());
    // Another fonds sees none of them; renaming keeps a quote as typed.
    EXPECT_TRUE(LoadBatchTree(s(), "0'1")->isEmpty());
    ASSERT_TRUE(RenameBatch(s(), -1, "老'批"));
    EXPECT_EQ(LoadBatchTree(s(), {})->at(0).batches[1].caption, "老'批");
    // 年度检索 "2010" finds the copies of every batch copied in 2010.
    EXPECT_EQ(dids("SELECT DID FROM X_D_VOL2 WHERE " + CopyYearCondition(s(), "2010")), QList<int>({10}));
    // With three digits the copies of 2010 and 2011 both come back.
    EXPECT_EQ(count("X_D_VOL2", CopyYearCondition(s(), "201")), 2);
}

TEST_P(AppraisalLibraryTest, DisplayModesFollowTheTypesLevels)
{
    // Type 4 has projects but no volumes. The first digit of a mode stands for projects and the
    // second for volumes, which gives "10"; an unknown type such as 9 gives an empty mode.
    run("INSERT INTO S_DALX(DID,CODE,CHNAME,HASPRJ,HASVOL,HASCATTABLE,GLMS,STATUS) VALUES(4,4,'项目文件',1,0,0,0,0)");
    EXPECT_EQ(AppraisalDisplayMode(s(), 1), "11");
    EXPECT_EQ(AppraisalDisplayMode(s(), 2), "01");
    EXPECT_EQ(AppraisalDisplayMode(s(), 3), "00");
    EXPECT_EQ(AppraisalDisplayMode(s(), 4), "10");
    EXPECT_EQ(AppraisalDisplayMode(s(), 9), "");
}

TEST_P(AppraisalLibraryTest, ExpiredDataIsTheYearPlusTheRetentionBeforeThisYear)
{
    // Expiry is measured against this clock, so the years in the cases only hold for 2024.
    clock.set(QDateTime(QDate(2024, 3, 1), QTime(8, 0, 0)));
    struct Case { int did; const char* nd; const char* bgqx; bool expired; };
    const Case cases[] = {
        {1, "2000", "十年", true},    // 2010 < 2024
        {2, "2014", "十年", false},   // 2024 is not before 2024
        {3, "2013", "十年", true},
        {4, "2000", "永久", false},   // no P_BGQX row: never
        {5, "abcd", "十年", true},    // no year reads as 1900
    };
    for (const Case& c : cases) {
        // The numbers after the DID are PID, STATUS and ATTR: here live, unmarked rows without a
        // parent.
        addCopy("X_D_FILE3", c.did, 0, 0, 0);
        run("UPDATE X_D_FILE3 SET ND=?, BGQX=? WHERE DID=?", {c.nd, c.bgqx, c.did});
    }
    const QList<int> expired = dids("SELECT DID FROM X_D_FILE3 WHERE " + AppraisalBaseCondition(s(), "001", AppraisalRange::Expired)
                                    + " ORDER BY DID");
    // Checks each row by itself, so a wrong boundary shows its DID. Row 3 ends in 2013 + 10 = 2023
    // and is expired; row 2 ends in 2024 and is not.
    for (const Case& c : cases)
        EXPECT_EQ(expired.contains(c.did), c.expired) << c.did;
    // The other ranges by ATTR.
    run("UPDATE X_D_FILE3 SET ATTR=10 WHERE DID=1");
    run("UPDATE X_D_FILE3 SET ATTR=11 WHERE DID=2");
    run("UPDATE X_D_FILE3 SET STATUS=1 WHERE DID=5");
    // Destroyed row 5 drops out, leaving 1 to 4.
    EXPECT_EQ(count("X_D_FILE3", AppraisalBaseCondition(s(), "001", AppraisalRange::All)), 4);
    EXPECT_EQ(count("X_D_FILE3", AppraisalBaseCondition(s(), "001", AppraisalRange::Marked)), 2);
    // The ranges overlap: row 2 with ATTR 11 counts as marked (1, 2) and also as normal (2, 3, 4),
    // so the two counts add up to 5 over 4 live rows.
    EXPECT_EQ(count("X_D_FILE3", AppraisalBaseCondition(s(), "001", AppraisalRange::Normal)), 3);
    EXPECT_EQ(count("X_D_FILE3", AppraisalBaseCondition(s(), "0'1", AppraisalRange::All)), 0);
}

TEST_P(AppraisalLibraryTest, MarkingFilesSettlesTheirVolume)
{
    ASSERT_NO_FATAL_FAILURE(copiedVolume());
    struct Step { QList<int> files; bool mark; int f11, f12, vol; };
    const Step steps[] = {
        {{11}, true, 10, 0, 11},   // one of two: partly marked
        {{12}, true, 10, 10, 10},  // the last unmarked one: whole
        {{12}, false, 10, 0, 11},
        {{11}, false, 0, 0, 0},    // the only marked one unmarked
    };
    // The steps build on each other: each starts from the marks the previous one left, so their
    // order matters.
    for (const Step& st : steps) {
        ASSERT_TRUE(markFiles(st.files, st.mark));
        EXPECT_EQ(attrOf("X_D_FILE2", 11), st.f11);
        EXPECT_EQ(attrOf("X_D_FILE2", 12), st.f12);
        EXPECT_EQ(attrOf("X_D_VOL2", 10), st.vol);
    }
    // The archive rows are not touched by marks.
    EXPECT_EQ(count("D_FILE2", "ATTR<>0"), 0);
}

TEST_P(AppraisalLibraryTest, MarkingAVolumeCarriesItsFiles)
{
    ASSERT_NO_FATAL_FAILURE(copiedVolume());
    addCopy("X_D_FILE2", 13, 10, 1, 0);  // destroyed already
    ASSERT_TRUE(MarkRows(s(), MarkRequest{2, "X_D_VOL2", {10}, true}, true));
    // Marking reaches destroyed file 13 as well, hence 3. Unmarking below skips it, hence 2.
    EXPECT_EQ(count("X_D_FILE2", "PID=10 AND ATTR=10"), 3);
    EXPECT_EQ(attrOf("X_D_VOL2", 10), 10);
    ASSERT_TRUE(MarkRows(s(), MarkRequest{2, "X_D_VOL2", {10}, true}, false));
    EXPECT_EQ(count("X_D_FILE2", "PID=10 AND ATTR=0"), 2);
    EXPECT_EQ(attrOf("X_D_FILE2", 13), 10);  // only live files are unmarked
    // Outside the volume page a row changes alone.
    ASSERT_TRUE(MarkRows(s(), MarkRequest{2, "X_D_FILE2", {11}, false}, true));
    // File 11 is now marked, yet the volume stays 0; with the flag set it would have become 11.
    EXPECT_EQ(attrOf("X_D_VOL2", 10), 0);
    // A failing mark leaves nothing changed.
    failOn("X_D_VOL2", "UPDATE");
    // The failure hits the volume's update, so file 12 staying 0 shows that its mark and the
    // volume's state are saved together or not at all.
    EXPECT_FALSE(markFiles({12}, true));
    EXPECT_EQ(attrOf("X_D_FILE2", 12), 0);
}

TEST_P(AppraisalLibraryTest, PastingSettlesTheTargetAndTheSources)
{
    // Target 30 is partly marked; source 40 loses its only file; source 50 keeps a marked one.
    addCopy("X_D_VOL2", 30, 0, 0, 11);
    addCopy("X_D_FILE2", 31, 30, 0, 0);
    addCopy("X_D_FILE2", 32, 30, 0, 10);
    addCopy("X_D_VOL2", 40, 0, 0, 11);
    addCopy("X_D_FILE2", 41, 40, 0, 10);
    addCopy("X_D_VOL2", 50, 0, 0, 11);
    addCopy("X_D_FILE2", 51, 50, 0, 0);
    addCopy("X_D_FILE2", 52, 50, 0, 10);
    // Arguments are the type, the files, the volumes they come from and the target. The source
    // volumes are passed in because their marks have to be worked out again too.
    ASSERT_TRUE(PasteFiles(s(), 2, {41, 51}, {40, 50}, 30));
    EXPECT_EQ(dids("SELECT DID FROM X_D_FILE2 WHERE PID=30 ORDER BY DID"), QList<int>({31, 32, 41, 51}));
    // Files 32 and 41 are marked, 31 and 51 are not, so the target is 11.
    EXPECT_EQ(attrOf("X_D_VOL2", 30), 11);
    EXPECT_EQ(attrOf("X_D_VOL2", 40), 10);  // left empty: marked
    EXPECT_EQ(attrOf("X_D_VOL2", 50), 10);  // only its marked file left
    // A marked target that receives an unmarked file: partly marked; a whole one unmarked: 0.
    addCopy("X_D_VOL2", 60, 0, 0, 10);
    addCopy("X_D_FILE2", 61, 60, 0, 10);
    ASSERT_TRUE(PasteFiles(s(), 2, {31}, {30}, 60));
    EXPECT_EQ(attrOf("X_D_VOL2", 60), 11);
    addCopy("X_D_VOL2", 70, 0, 0, 10);
    ASSERT_TRUE(PasteFiles(s(), 2, {31}, {60}, 70));
    // The target's earlier 10 does not survive: its only file, 31, is unmarked.
    EXPECT_EQ(attrOf("X_D_VOL2", 70), 0);
    EXPECT_EQ(attrOf("X_D_VOL2", 60), 10);
}

TEST_P(AppraisalLibraryTest, DestroyingMarkedDataOnTheVolumePage)
{
    ASSERT_NO_FATAL_FAILURE(copiedVolume());
    EXPECT_EQ(DestroyQuestion(AppraisalPage::Volumes, ""), "未进行检索，是否将所有已标记数据销毁?");
    // A bare 1=1 counts as no search even with blanks around it, so the user gets the same warning
    // as for an empty condition.
    EXPECT_EQ(DestroyQuestion(AppraisalPage::Volumes, " 1=1 "), "未进行检索，是否将所有已标记数据销毁?");
    EXPECT_EQ(DestroyQuestion(AppraisalPage::Files, "1=1"), "未进行检索，是否将鉴定库中所有已标记数据销毁?");
    EXPECT_EQ(DestroyQuestion(AppraisalPage::Volumes, " 1=1  AND (ND='2000')"), "该操作将所有满足检索条件的已标记数据销毁，是否继续?");
    ASSERT_TRUE(markFiles({11}, true));
    ASSERT_TRUE(DestroyMarked(s(), volumePage()));
    EXPECT_EQ(statusOf("X_D_FILE2", 11), 1);
    EXPECT_EQ(statusOf("X_D_FILE2", 12), 0);
    EXPECT_EQ(statusOf("X_D_VOL2", 10), 0);  // partly marked: stays
    // The archive row takes over both values of its destroyed copy: STATUS 1 and the mark 10.
    EXPECT_EQ(count("D_FILE2", "DID=11 AND STATUS=1 AND ATTR=10"), 1);
    EXPECT_EQ(count("D_FILE2", "DID=12 AND STATUS=0 AND ATTR=0"), 1);
    // The destroyed copy leaves the appraisal view and shows among the destroyed.
    EXPECT_EQ(count("X_D_FILE2", AppraisalBaseCondition(s(), "001", AppraisalRange::All)), 1);
    EXPECT_EQ(dids("SELECT DID FROM X_D_FILE2 WHERE " + DestroyedBaseCondition(s(), "001")), QList<int>({11}));
    // The whole volume marked and destroyed.
    ASSERT_TRUE(MarkRows(s(), MarkRequest{2, "X_D_VOL2", {10}, true}, true));
    ASSERT_TRUE(DestroyMarked(s(), volumePage()));
    // File 11 comes from the first run and 12 from this one; a second run over the same volume
    // adds to the first.
    EXPECT_EQ(count("X_D_FILE2", "STATUS=1"), 2);
    EXPECT_EQ(count("D_VOL2", "DID=10 AND STATUS=1 AND ATTR=10"), 1);
}

TEST_P(AppraisalLibraryTest, AFailureInTheArchiveStatementLeavesEveryPageAsItWas)
{
    // One case per page: the copy statement runs, the archive statement fails.
    struct Case { const char* name; int code; const char* mode; AppraisalPage page; const char* copyTable; const char* archive; };
    const Case cases[] = {
        {"files", 3, "00", AppraisalPage::Files, "X_D_FILE3", "D_FILE3"},
        {"volumes", 2, "01", AppraisalPage::Volumes, "X_D_VOL2", "D_VOL2"},
        {"projects", 1, "11", AppraisalPage::Projects, "X_D_PRJ1", "D_PRJ1"},
    };
    for (const Case& c : cases) {
        // The same DID 7 goes into the archive and the copy table, since the two are matched by
        // DID.
        addArchived(c.archive, 7, 0);
        addCopy(c.copyTable, 7, 0, 0, 10);
        failOn(c.archive, "UPDATE");
        DestroyRequest r;
        r.typeCode = c.code;
        r.mode = c.mode;
        r.page = c.page;
        r.fonds = "001";
        r.nodeCondition = "(" + awOf() + ")";
        // Without this a message from an earlier case would satisfy the check below.
        prompter.clear();
        EXPECT_FALSE(DestroyMarked(s(), r)) << c.name;
        EXPECT_TRUE(prompter.hasShown("销毁出错")) << c.name;
        EXPECT_EQ(statusOf(c.copyTable, 7), 0) << c.name;
        EXPECT_EQ(statusOf(c.archive, 7), 0) << c.name;
    }
}

TEST_P(AppraisalLibraryTest, OneMoreRowIsDestroyedOnlyWhenItsCopyIsMarked)
{
    ASSERT_NO_FATAL_FAILURE(copiedVolume());
    ASSERT_TRUE(markFiles({12}, true));
    // The call returns true although nothing is destroyed: a row that does not qualify is no
    // error. The row count below is what proves it stayed.
    ASSERT_TRUE(DestroyRow(s(), "X_D_FILE2", 11, "001"));  // not marked: stays
    ASSERT_TRUE(DestroyRow(s(), "X_D_FILE2", 12, "0'1"));  // another fonds: stays
    EXPECT_EQ(count("X_D_FILE2", "STATUS=1"), 0);
    ASSERT_TRUE(DestroyRow(s(), "X_D_FILE2", 12, "001"));
    EXPECT_EQ(dids("SELECT DID FROM X_D_FILE2 WHERE STATUS=1"), QList<int>({12}));
    EXPECT_EQ(dids("SELECT DID FROM D_FILE2 WHERE STATUS=1 AND ATTR=10"), QList<int>({12}));
}

TEST_P(AppraisalLibraryTest, DestroyingOnTheProjectPageReachesEveryLevel)
{
    addArchived("D_PRJ1", 1, 0);
    addArchived("D_VOL1", 10, 1);
    addArchived("D_FILE1", 11, 10);
    addArchived("D_FILE1", 12, 10);
    CopyRequest r;
    r.typeCode = 1;
    r.level = CopyLevel::Projects;
    r.dids = {1};
    r.withVolumes = true;
    r.fonds = "001";
    ASSERT_FALSE(CopyToAppraisal(s(), r, {}).failed);
    // Marks are written directly, which allows a state that marking would not give: volume 10
    // fully marked while its file 12 is not. Each level must go by its own ATTR, so file 12 stays
    // live although its volume is destroyed.
    run("UPDATE X_D_PRJ1 SET ATTR=10");
    run("UPDATE X_D_VOL1 SET ATTR=10");
    run("UPDATE X_D_FILE1 SET ATTR=10 WHERE DID=11");
    DestroyRequest d;
    d.typeCode = 1;
    d.mode = "11";
    d.page = AppraisalPage::Projects;
    d.fonds = "001";
    d.nodeCondition = "(" + awOf() + ")";
    ASSERT_TRUE(DestroyMarked(s(), d));
    EXPECT_EQ(count("X_D_PRJ1", "STATUS=1"), 1);
    EXPECT_EQ(count("X_D_VOL1", "STATUS=1"), 1);
    EXPECT_EQ(dids("SELECT DID FROM X_D_FILE1 WHERE STATUS=1"), QList<int>({11}));
    EXPECT_EQ(count("D_PRJ1", "STATUS=1 AND ATTR=10"), 1);
    EXPECT_EQ(count("D_VOL1", "STATUS=1 AND ATTR=10"), 1);
    EXPECT_EQ(dids("SELECT DID FROM D_FILE1 WHERE STATUS=1 AND ATTR=10"), QList<int>({11}));
}

TEST_P(AppraisalLibraryTest, RestoringABatchReplacesTheArchiveRowsAndKeepsTheNode)
{
    ASSERT_NO_FATAL_FAILURE(copiedVolume());
    ASSERT_TRUE(markFiles({11, 12}, true));
    // The changed title exists only in the copy, so finding it in the archive later proves that
    // the copy's content was written back.
    run("UPDATE X_D_FILE2 SET TITLE='改过的题名' WHERE DID=11");
    ASSERT_TRUE(RestoreBatch(s(), 2, "01", AppraisalPage::Volumes, "001", "(" + awOf() + ")"));
    EXPECT_TRUE(prompter.hasShown("数据还原完成!"));
    EXPECT_EQ(count("X_D_VOL2") + count("X_D_FILE2"), 0);
    EXPECT_EQ(text("SELECT TITLE FROM D_FILE2 WHERE DID=11"), "改过的题名");
    // The copies were marked with 10, but the restored rows must come back with ATTR 0 and with
    // ATTREX, which is 3 while a copy is out, reset to 0.
    EXPECT_EQ(count("D_FILE2", "ATTR=0 AND ATTREX=0 AND PID=10"), 2);
    EXPECT_EQ(count("D_VOL2", "DID=10 AND ATTR=0 AND ATTREX=0 AND DELTOR IS NULL AND DELTIME IS NULL"), 1);
    EXPECT_EQ(count("S_MLS", "DID=-1"), 1);
    // A failure undoes the whole restore.
    ASSERT_FALSE(CopyToAppraisal(s(), volumeCopy({10}), {}).failed);
    // Restoring writes the archive row with an INSERT, so this breaks it partway. The copies, the
    // ATTREX marks and the old volume row must all still be there afterwards.
    failOn("D_VOL2", "INSERT");
    prompter.clear();
    EXPECT_FALSE(RestoreBatch(s(), 2, "01", AppraisalPage::Volumes, "001", "(" + awOf() + ")"));
    EXPECT_TRUE(prompter.hasShown("数据还原出错"));
    EXPECT_EQ(count("X_D_FILE2"), 2);
    EXPECT_EQ(count("D_FILE2", "ATTREX=3"), 2);
    EXPECT_EQ(count("D_VOL2"), 1);
}

TEST_P(AppraisalLibraryTest, RestoringSingleRowsKeepsArchiveFilesWithoutACopy)
{
    ASSERT_NO_FATAL_FAILURE(copiedVolume());
    addArchived("D_FILE2", 13, 10);  // added after the copy: it has no copy
    run("UPDATE X_D_FILE2 SET TITLE='改过' WHERE DID=12");
    // Restoring a volume takes its files along. Replacing everything under PID 10 would lose file
    // 13, so only archive files that have a copy may be replaced.
    ASSERT_TRUE(RestoreRows(s(), 2, "X_D_VOL2", {10}));
    EXPECT_EQ(count("X_D_VOL2") + count("X_D_FILE2"), 0);
    EXPECT_EQ(dids("SELECT DID FROM D_FILE2 ORDER BY DID"), QList<int>({11, 12, 13}));
    EXPECT_EQ(text("SELECT TITLE FROM D_FILE2 WHERE DID=12"), "改过");
    EXPECT_EQ(count("D_FILE2", "ATTR=0 AND ATTREX=0"), 3);
    EXPECT_EQ(count("D_VOL2", "DID=10 AND ATTREX=0 AND DELTOR IS NULL"), 1);
    // A single file.
    ASSERT_FALSE(CopyToAppraisal(s(), volumeCopy({10}), {}).failed);
    ASSERT_TRUE(RestoreRows(s(), 2, "X_D_FILE2", {11}));
    // File 13 is here because the second copy, unlike the first, found it in the volume.
    EXPECT_EQ(dids("SELECT DID FROM X_D_FILE2 ORDER BY DID"), QList<int>({12, 13}));
    EXPECT_EQ(count("D_FILE2", "DID=11 AND ATTREX=0"), 1);
    EXPECT_EQ(count("D_VOL2", "DID=10 AND ATTREX=3"), 1);  // its volume stays in the library
}

TEST_P(AppraisalLibraryTest, ClearingDeletesTheCopiesAndTheBatchOnly)
{
    ASSERT_NO_FATAL_FAILURE(copiedVolume());
    // The last argument is the DID of the batch node to remove; a restore leaves that node in
    // place.
    ASSERT_TRUE(ClearBatch(s(), 2, "01", AppraisalPage::Volumes, "001", "(" + awOf() + ")", -1));
    EXPECT_EQ(count("X_D_VOL2") + count("X_D_FILE2"), 0);
    EXPECT_EQ(count("S_MLS", "DID=-1"), 0);
    // Both ATTREX 3 and the batch's condition still match in the archive, whereas a restore sets
    // ATTREX back to 0.
    EXPECT_EQ(count("D_FILE2", "ATTREX=3 AND " + awOf()), 2);  // the archive keeps its marks
    EXPECT_EQ(count("S_HSZ"), 0);                               // no recycle rows
}

TEST_P(AppraisalLibraryTest, SendingBackFilesAndVolumes)
{
    // The rows are inserted already destroyed and have no archive rows; sending back succeeds
    // without them.
    addCopy("X_D_VOL2", 10, 0, 1, 10);
    addCopy("X_D_FILE2", 11, 10, 1, 10);
    addCopy("X_D_FILE2", 12, 10, 1, 10);
    const MarkRequest f11{2, "X_D_FILE2", {11}, true}, f12{2, "X_D_FILE2", {12}, true};
    ASSERT_TRUE(SendBackRows(s(), f11));
    EXPECT_EQ(statusOf("X_D_FILE2", 11), 0);
    // File 11 is live again while 12 is still destroyed, so the volume is in between.
    EXPECT_EQ(statusOf("X_D_VOL2", 10), -1);
    EXPECT_EQ(attrOf("X_D_VOL2", 10), 10);  // its only live file is marked
    // A volume at -1 still counts among the destroyed, which keeps it listed until its last file
    // is back.
    EXPECT_EQ(count("X_D_VOL2", DestroyedBaseCondition(s(), "001")), 1);
    ASSERT_TRUE(SendBackRows(s(), f12));
    EXPECT_EQ(statusOf("X_D_VOL2", 10), 0);
    EXPECT_EQ(count("X_D_VOL2", DestroyedBaseCondition(s(), "001")), 0);
    // A volume revives all its files; a partly destroyed unmarked one becomes partly marked.
    addCopy("X_D_VOL2", 20, 0, -1, 0);
    addCopy("X_D_FILE2", 21, 20, 1, 10);
    addCopy("X_D_FILE2", 22, 20, 0, 0);
    ASSERT_TRUE(SendBackRows(s(), MarkRequest{2, "X_D_VOL2", {20}, true}));
    EXPECT_EQ(count("X_D_FILE2", "PID=20 AND STATUS=0"), 2);
    EXPECT_EQ(statusOf("X_D_VOL2", 20), 0);
    // File 21 returns with its mark 10 and file 22 has 0, so the volume's ATTR changes from 0 to
    // 11.
    EXPECT_EQ(attrOf("X_D_VOL2", 20), 11);
    // A failure leaves the rows as they were.
    addCopy("X_D_FILE2", 23, 20, 1, 10);
    // Sending back file 23 must also update its volume; when that fails, the file has to stay
    // destroyed.
    failOn("X_D_VOL2", "UPDATE");
    EXPECT_FALSE(SendBackRows(s(), MarkRequest{2, "X_D_FILE2", {23}, true}));
    EXPECT_TRUE(prompter.hasShown("打回出错"));
    EXPECT_EQ(statusOf("X_D_FILE2", 23), 1);
}

// TEST_P bodies run only once the suite is instantiated with parameters, so this line is what
// makes the tests above run, on both backends.
PELOR_BOTH_BACKENDS(AppraisalLibraryTest);

}  // namespace
}  // namespace pelor::test
