// SPDX-License-Identifier: GPL-3.0-or-later
// 复制到鉴定库: the statements per level, the already-copied question, one transaction per row and
// the batch row, on both databases.
#include "appraisal_fixture.h"

#include <QDateTime>

namespace pelor::test {
namespace {

class AppraisalCopyTest : public AppraisalDb {};

TEST_P(AppraisalCopyTest, AVolumeIsCopiedWithItsLiveFilesAndRegisteredAsABatch)
{
    addArchived("D_VOL2", 10, 0);
    addArchived("D_FILE2", 11, 10);
    addArchived("D_FILE2", 12, 10, 1);  // deleted: the file grid's base limit keeps it out
    QStringList proposals;
    const CopyOutcome out = CopyToAppraisal(s(), volumeCopy({10}), [&](const QString& p) {
        proposals << p;
        return QString();
    });
    EXPECT_FALSE(out.failed);
    EXPECT_EQ(out.copiedRows, 1);
    EXPECT_EQ(dids("SELECT DID FROM X_D_VOL2 ORDER BY DID"), QList<int>({10}));
    EXPECT_EQ(dids("SELECT DID FROM X_D_FILE2 ORDER BY DID"), QList<int>({11}));
    // Sources and copies carry the marks; STATUS and ATTR stay.
    for (const char* table : {"D_VOL2", "X_D_VOL2", "D_FILE2", "X_D_FILE2"}) {
        const QString t = QString::fromLatin1(table);
        EXPECT_EQ(count(t, "DID IN (10,11) AND ATTREX=3 AND DELTOR='档案员' AND STATUS=0 AND ATTR=0"), 1)
            << qPrintable(t);
        EXPECT_EQ(count(t, awOf()), 1) << qPrintable(t);
    }
    EXPECT_EQ(intOf("SELECT ATTREX FROM D_FILE2 WHERE DID=12"), 0);
    // S_MLS holds the catalogue's positive DIDs only: the first batch is -1.
    EXPECT_EQ(proposals, QStringList({"文书档案_档案员2010-05-06 07:08:09导入"}));
    EXPECT_EQ(out.batchDid, -1);
    EXPECT_EQ(text("SELECT JDMC FROM S_MLS WHERE DID=-1"), "文书档案_档案员2010-05-06 07:08:09导入");
    EXPECT_EQ(text("SELECT AW FROM S_MLS WHERE DID=-1"), awOf());
    EXPECT_EQ(count("S_MLS", "DID=-1 AND PID=-1 AND QZH='001' AND JDDM='-1' AND JDSX=-1 AND LIBCODE=2 AND TYPE=-1"), 1);
    // The batch condition finds the copies at both levels.
    EXPECT_EQ(count("X_D_VOL2", text("SELECT AW FROM S_MLS WHERE DID=-1")), 1);
    EXPECT_EQ(count("X_D_FILE2", text("SELECT AW FROM S_MLS WHERE DID=-1")), 1);
}

TEST_P(AppraisalCopyTest, CopyingAgainAsksAndStillRegistersTheNextBatch)
{
    addArchived("D_VOL2", 10, 0);
    addArchived("D_FILE2", 11, 10);
    ASSERT_EQ(CopyToAppraisal(s(), volumeCopy({10}), {}).batchDid, -1);
    // A file added since: its volume is in the library already, so it stays out.
    addArchived("D_FILE2", 13, 10);
    clock.set(QDateTime(QDate(2010, 5, 6), QTime(7, 9, 0)));
    prompter.clear();
    prompter.queueAnswers({true});
    const CopyOutcome out = CopyToAppraisal(s(), volumeCopy({10}), [](const QString&) { return QString("张'三的批次"); });
    EXPECT_TRUE(prompter.hasShown("所选数据中第1条案卷已在鉴定库中，是否复制剩余案卷？"));
    EXPECT_EQ(out.batchDid, -2);
    EXPECT_EQ(text("SELECT JDMC FROM S_MLS WHERE DID=-2"), "张'三的批次");
    EXPECT_EQ(count("X_D_VOL2"), 1);
    EXPECT_EQ(dids("SELECT DID FROM X_D_FILE2"), QList<int>({11}));
    EXPECT_EQ(count("D_VOL2", awOf()), 1);  // the first copy's marks stay
    // No ends the loop before the later rows; the batch is still written.
    addArchived("D_VOL2", 20, 0);
    prompter.clear();
    prompter.queueAnswers({false});
    const CopyOutcome no = CopyToAppraisal(s(), volumeCopy({10, 20}), {});
    EXPECT_EQ(no.copiedRows, 0);
    EXPECT_EQ(count("X_D_VOL2", "DID=20"), 0);
    EXPECT_EQ(no.batchDid, -3);
}

TEST_P(AppraisalCopyTest, AFailureOnTheSecondRowKeepsTheFirstAndSaysSo)
{
    for (int v : {10, 20}) {
        addArchived("D_VOL2", v, 0);
        addArchived("D_FILE2", v + 1, v);
    }
    failOn("X_D_VOL2", "INSERT", "NEW.DID=20");
    const CopyOutcome out = CopyToAppraisal(s(), volumeCopy({10, 20}), {});
    EXPECT_TRUE(out.failed);
    EXPECT_TRUE(prompter.hasShown("复制出错"));
    EXPECT_EQ(dids("SELECT DID FROM X_D_VOL2"), QList<int>({10}));
    EXPECT_EQ(dids("SELECT DID FROM X_D_FILE2"), QList<int>({11}));
    // Row 2's file update and copy were rolled back with it.
    EXPECT_EQ(intOf("SELECT ATTREX FROM D_FILE2 WHERE DID=21"), 0);
    EXPECT_EQ(intOf("SELECT ATTREX FROM D_VOL2 WHERE DID=20"), 0);
    EXPECT_EQ(out.batchDid, -1);
}

TEST_P(AppraisalCopyTest, ACopyTableAlteredApartFailsInsteadOfShiftingValues)
{
    addArchived("D_FILE3", 5, 0);
    run("ALTER TABLE D_FILE3 ADD EXTRA varchar(10)");
    CopyRequest r;
    r.typeCode = 3;
    r.level = CopyLevel::Files;
    r.dids = {5};
    r.fonds = "001";
    const CopyOutcome out = CopyToAppraisal(s(), r, {});
    EXPECT_TRUE(out.failed);
    EXPECT_EQ(count("X_D_FILE3"), 0);
    EXPECT_EQ(intOf("SELECT ATTREX FROM D_FILE3 WHERE DID=5"), 0);
}

TEST_P(AppraisalCopyTest, AProjectTakesItsVolumesAndTheirFilesWithinTheVolumeCondition)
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
    r.withVolumes = true;
    r.volumeWhere = "DID=10";  // the volume grid's search reaches the files of volume 10 only
    r.fonds = "001";
    ASSERT_FALSE(CopyToAppraisal(s(), r, {}).failed);
    EXPECT_EQ(dids("SELECT DID FROM X_D_PRJ1"), QList<int>({1}));
    EXPECT_EQ(dids("SELECT DID FROM X_D_VOL1 ORDER BY DID"), QList<int>({10, 20}));
    EXPECT_EQ(dids("SELECT DID FROM X_D_FILE1"), QList<int>({11}));
    // Without the volume level the project's direct files are taken.
    addArchived("D_PRJ1", 2, 0);
    addArchived("D_FILE1", 31, 2);
    r.dids = {2};
    r.withVolumes = false;
    ASSERT_FALSE(CopyToAppraisal(s(), r, {}).failed);
    EXPECT_EQ(count("X_D_FILE1", "DID=31"), 1);
}

TEST_P(AppraisalCopyTest, ALoneFileCopyAsksWithItsPosition)
{
    addArchived("D_FILE3", 5, 0);
    addArchived("D_FILE3", 6, 0);
    CopyRequest r;
    r.typeCode = 3;
    r.level = CopyLevel::Files;
    r.dids = {5};
    r.fonds = "001";
    ASSERT_FALSE(CopyToAppraisal(s(), r, {}).failed);
    r.dids = {6, 5};
    prompter.queueAnswers({true});
    ASSERT_FALSE(CopyToAppraisal(s(), r, {}).failed);
    EXPECT_TRUE(prompter.hasShown("所选数据中有2个文件已在鉴定库中，是否复制剩余文件？"));
    EXPECT_EQ(count("X_D_FILE3"), 2);
}

PELOR_BOTH_BACKENDS(AppraisalCopyTest);

}  // namespace
}  // namespace pelor::test
