// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Database.h"
#include "core/Department.h"
#include "core/RecordCopy.h"
#include "records_fixture.h"

using namespace pelor;
using namespace pelor::test;

namespace {

// Rows hang together by PID, which holds the DID of the row one level up. The expected numbers
// rest on the rows of SetUp: a copied row takes the highest DID of its table plus one, so the
// first file copy is 104 and the first electronic file copy is 4. Adding a row to SetUp shifts
// them.
class RecordCopy : public RecordsDb {
protected:
    void SetUp() override
    {
        RecordsDb::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it has
        // to be asked for here before rows are inserted.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Project 1 of type 3: volumes 11 (files 101, 102 with two electronic files on 101) and
        // 12 (file 103); project 2 stays alone.
        addProject("D_PRJ3", 1, "P-1", "一号工程");
        addProject("D_PRJ3", 2, "P-2", "二号工程");
        addRecord("D_VOL3", 11, 1, "V-11", "卷11");
        addRecord("D_VOL3", 12, 1, "V-12", "卷12");
        addRecord("D_FILE3", 101, 11, "A-1", "件101");
        addRecord("D_FILE3", 102, 11, "A-2", "件102");
        addRecord("D_FILE3", 103, 12, "A-3", "件103");
        addIndexRow("E_FILE3", 1, 101, "扫描1.pdf");
        addIndexRow("E_FILE3", 2, 101, "扫描2.pdf");
        addIndexRow("E_FILE3", 3, 102, "其他.pdf");
    }

    // The contents of the four tables, each after its name. Taken before and after a call that
    // fails, the two lists differ if a row was left behind or changed at any level.
    QStringList all()
    {
        QStringList rows;
        for (const char* t : {"D_PRJ3", "D_VOL3", "D_FILE3", "E_FILE3"})
            rows << t << snapshot(t);
        return rows;
    }
};

}  // namespace

TEST_P(RecordCopy, FileWithItsElectronicFiles)
{
    // The file moves from volume 11 to volume 12, so the PID of the copy must come from the
    // argument and not from the source row.
    const int copy = CopyRecord(s(), "D_FILE3", 12, 101);
    ASSERT_EQ(copy, 104) << qPrintable(db().lastError());
    EXPECT_EQ(cell("D_FILE3", 104, "KEYWORD"), "复制A-1");
    EXPECT_EQ(cell("D_FILE3", 104, "PID"), "12");
    EXPECT_EQ(cell("D_FILE3", 104, "TITLE"), "件101");
    EXPECT_EQ(cell("D_FILE3", 104, "CREATOR"), "clerk");
    EXPECT_EQ(cell("D_FILE3", 101, "KEYWORD"), "A-1");  // the source as it was
    // Electronic files 1 and 2 belong to file 101 and are copied as 4 and 5; number 3 belongs to
    // file 102 and stays out.
    EXPECT_EQ(dids("SELECT DID FROM E_FILE3 WHERE PID=104 ORDER BY DID"), (QList<int>{4, 5}));
    EXPECT_EQ(text("SELECT EFILENAME FROM E_FILE3 WHERE DID=4"), "扫描1.pdf");
    EXPECT_EQ(text("SELECT EFILENAME FROM E_FILE3 WHERE DID=5"), "扫描2.pdf");
    EXPECT_EQ(count("E_FILE3", "PID=101"), 2);
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_P(RecordCopy, ArchivalCodeWithoutValueStillGetsThePrefix)
{
    // The null code becomes the bare prefix. A prefix joined to the code in SQL would give null
    // here, since null joined to text is null.
    addRecord("D_FILE3", 110, 11, QString(), "无档号");
    ASSERT_EQ(CopyRecord(s(), "D_FILE3", -1, 110), 111);
    EXPECT_EQ(cell("D_FILE3", 111, "KEYWORD"), "复制");
    EXPECT_EQ(cell("D_FILE3", 111, "PID"), "-1");
    EXPECT_EQ(count("E_FILE3", "PID=111"), 0);
}

TEST_P(RecordCopy, MissingSourceCopiesNothing)
{
    const QStringList before = all();
    EXPECT_EQ(CopyRecord(s(), "D_FILE3", 11, 999), -1);
    EXPECT_EQ(prompter.texts(), (QStringList{"复制出错"}));
    EXPECT_EQ(all(), before);
}

TEST_P(RecordCopy, FailingElectronicFileLeavesNoCopy)
{
    const QStringList before = all();
    // The copy of the file and electronic file 4 come before this insert, so the unchanged
    // snapshot shows that both are undone.
    failAt("E_FILE3", "INSERT", 5);  // the second electronic file of the copy
    EXPECT_EQ(CopyRecord(s(), "D_FILE3", 12, 101), -1);
    EXPECT_EQ(prompter.texts(), (QStringList{"电子文件复制出错"}));
    EXPECT_EQ(all(), before);
}

TEST_P(RecordCopy, ProjectWithVolumesFilesAndElectronicFiles)
{
    // The new numbers follow the tree: project 3, volumes 13 and 14, files 104 and 105 under 13,
    // file 106 under 14. Electronic files follow their own file, two to 104 and one to 105.
    const int copy = CopyChildRecords(s(), "D_PRJ3", -1, 1);
    ASSERT_EQ(copy, 3);
    EXPECT_EQ(cell("D_PRJ3", 3, "PRJCODE"), "P-1");  // projects carry no archival code
    EXPECT_EQ(dids("SELECT DID FROM D_VOL3 WHERE PID=3 ORDER BY DID"), (QList<int>{13, 14}));
    EXPECT_EQ(cell("D_VOL3", 13, "KEYWORD"), "复制V-11");
    EXPECT_EQ(dids("SELECT DID FROM D_FILE3 WHERE PID=13 ORDER BY DID"), (QList<int>{104, 105}));
    EXPECT_EQ(dids("SELECT DID FROM D_FILE3 WHERE PID=14 ORDER BY DID"), (QList<int>{106}));
    EXPECT_EQ(cell("D_FILE3", 106, "KEYWORD"), "复制A-3");
    EXPECT_EQ(count("E_FILE3", "PID=104"), 2);
    EXPECT_EQ(count("E_FILE3", "PID=105"), 1);
    // The -1 passed in is the parent of the topmost copy alone; each volume and file below must
    // point to its copied parent.
    EXPECT_EQ(count("D_VOL3", "PID=-1") + count("D_FILE3", "PID=-1"), 0);
}

TEST_P(RecordCopy, ProjectCopyIsAllOrNothing)
{
    const QStringList before = all();
    // Files 104 and 105 go to the first copied volume, so 106 fails when nearly the whole tree has
    // been written.
    failAt("D_FILE3", "INSERT", 106);  // the last file of the last volume
    EXPECT_EQ(CopyChildRecords(s(), "D_PRJ3", -1, 1), -1);
    EXPECT_EQ(prompter.texts(), (QStringList{"复制出错"}));
    EXPECT_EQ(all(), before);  // no copies, and none with PID -1
    // A transaction left open would take in whatever the session writes next.
    EXPECT_EQ(db().transactionDepth(), 0);
}

TEST_P(RecordCopy, VolumeWithItsFiles)
{
    ASSERT_EQ(CopyChildRecords(s(), "D_VOL3", 2, 11), 13);
    EXPECT_EQ(cell("D_VOL3", 13, "PID"), "2");
    EXPECT_EQ(dids("SELECT DID FROM D_FILE3 WHERE PID=13 ORDER BY DID"), (QList<int>{104, 105}));
    EXPECT_EQ(count("E_FILE3", "PID=104"), 2);
    // The same call takes a file, which has no records below it. Its number is 106 because the
    // volume copy above used 104 and 105.
    ASSERT_EQ(CopyChildRecords(s(), "D_FILE3", 12, 103), 106);
    EXPECT_EQ(cell("D_FILE3", 106, "PID"), "12");
}

// In type 5 the files hang directly on the project, so their PID is the project's DID. File 53
// belongs to project 7 and is not copied, which leaves 54 and 55 as the new numbers.
TEST_P(RecordCopy, ProjectOfATypeWithoutVolumesKeepsItsFiles)
{
    addProject("D_PRJ5", 1, "Z", "相册");
    addRecord("D_FILE5", 51, 1, "Z-1", "照片1");
    addRecord("D_FILE5", 52, 1, "Z-2", "照片2");
    addRecord("D_FILE5", 53, 7, "Z-3", "别的相册");
    defineIndexTable("E_FILE5");
    ASSERT_EQ(CopyChildRecords(s(), "D_PRJ5", -1, 1), 2);
    EXPECT_EQ(dids("SELECT DID FROM D_FILE5 WHERE PID=2 ORDER BY DID"), (QList<int>{54, 55}));
    EXPECT_EQ(cell("D_FILE5", 54, "KEYWORD"), "复制Z-1");
}

TEST_P(RecordCopy, HandOverOfAnArchiveRow)
{
    addGroup(30, 0, "2", 9, "外单位");
    addUser(20, 30, "taker");
    const QString bmid = GetUserDeptCode(s(), "2", "taker");
    // An empty code would let the BMID comparison below pass without showing that the receiver's
    // department was written.
    ASSERT_FALSE(bmid.isEmpty());
    // Unlike CopyRecord, a hand-over puts no prefix on the archival code, and it marks the source
    // with ATTREX 1 as well as the copy. Fonds, creator and department of the copy are the
    // receiver's.
    const int copy = HandOverRecord(s(), "D_FILE3", "2", "taker", 101, 40);
    ASSERT_EQ(copy, 104) << qPrintable(db().lastError());
    EXPECT_EQ(cell("D_FILE3", 104, "QZH"), "2");
    EXPECT_EQ(cell("D_FILE3", 104, "PID"), "40");
    EXPECT_EQ(cell("D_FILE3", 104, "ATTREX"), "1");
    EXPECT_EQ(cell("D_FILE3", 104, "CREATOR"), "taker");
    EXPECT_EQ(cell("D_FILE3", 104, "BMID"), bmid);
    EXPECT_EQ(cell("D_FILE3", 104, "KEYWORD"), "A-1");  // everything else is copied as it is
    EXPECT_EQ(cell("D_FILE3", 104, "TITLE"), "件101");
    EXPECT_EQ(cell("D_FILE3", 101, "ATTREX"), "1");
    EXPECT_EQ(cell("D_FILE3", 101, "CREATOR"), "clerk");
}

TEST_P(RecordCopy, HandOverOfAnElectronicFileRow)
{
    // Row 2 is handed over under file 104, which does not exist in this test: the parent number is
    // written as given.
    ASSERT_EQ(HandOverRecord(s(), "E_FILE3", "2", "taker", 2, 104), 4);
    EXPECT_EQ(text("SELECT PID FROM E_FILE3 WHERE DID=4"), "104");
    EXPECT_EQ(text("SELECT ATTREX FROM E_FILE3 WHERE DID=4"), "1");
    EXPECT_EQ(text("SELECT CREATOR FROM E_FILE3 WHERE DID=4"), "taker");
    EXPECT_EQ(text("SELECT EFILENAME FROM E_FILE3 WHERE DID=4"), "扫描2.pdf");
    EXPECT_EQ(text("SELECT ATTREX FROM E_FILE3 WHERE DID=2"), "1");
}

TEST_P(RecordCopy, FailedHandOverChangesNothing)
{
    const QStringList before = all();
    EXPECT_EQ(HandOverRecord(s(), "D_FILE3", "1", "clerk", 999, -1), -1);
    EXPECT_EQ(prompter.texts(), (QStringList{"移交出错"}));
    EXPECT_EQ(all(), before);
    // The copy and the mark of the source are one transaction.
    prompter.clear();
    // The source is marked by an UPDATE of row 101. When that fails, the inserted copy has to go
    // too, or the record would exist twice with no mark on the source.
    failAt("D_FILE3", "UPDATE", 101);
    EXPECT_EQ(HandOverRecord(s(), "D_FILE3", "1", "clerk", 101, -1), -1);
    EXPECT_EQ(prompter.texts(), (QStringList{"移交出错"}));
    EXPECT_EQ(all(), before);
}

PELOR_BOTH_BACKENDS(RecordCopy);
