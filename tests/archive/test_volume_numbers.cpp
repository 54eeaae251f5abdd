// SPDX-License-Identifier: GPL-3.0-or-later
// 同步案卷号 through the workspace on both databases.
#include "archive/operations/VolumeNumbers.h"
#include "saving_fixture.h"

using namespace pelor;
using namespace pelor::test;

namespace {

class VolumeNumbers : public SavingDb {};

}  // namespace

TEST_P(VolumeNumbers, EveryFileWithAVolumeTakesItsNumberWhateverItsState)
{
    addRow("D_VOL2", 1, -1, "001", "u1");
    addRow("D_VOL2", 2, -1, "001", "u1", 1, 1, 1);  // deleted, in the collection library
    addRow("D_FILE2", 11, 1, "001", "u1");
    addRow("D_FILE2", 21, 2, "001", "u1", 1);
    addRow("D_FILE2", 31, -1, "001", "u1");  // loose
    run("UPDATE D_VOL2 SET AJH=CASE WHEN DID=1 THEN '0001' ELSE '0002' END");
    run("UPDATE D_FILE2 SET AJH='old'");
    open("01", "D_VOL2", 2);
    prompter.clear();
    EXPECT_TRUE(SyncVolumeNumbers(s(), *ws));
    EXPECT_EQ(prompter.texts(), (QStringList{"同步完成"}));
    EXPECT_EQ(text("SELECT AJH FROM D_FILE2 WHERE DID=11"), "0001");
    EXPECT_EQ(text("SELECT AJH FROM D_FILE2 WHERE DID=21"), "0002");
    EXPECT_EQ(text("SELECT AJH FROM D_FILE2 WHERE DID=31"), "old");

    // Without a 案卷号 in the file catalogue nothing happens and nothing is said.
    run("UPDATE F_D_FILE2 SET CHNAME='卷号' WHERE FIELDNAME='AJH'");
    run("UPDATE D_VOL2 SET AJH='0009' WHERE DID=1");
    prompter.clear();
    EXPECT_FALSE(SyncVolumeNumbers(s(), *ws));
    EXPECT_TRUE(prompter.texts().isEmpty());
    EXPECT_EQ(text("SELECT AJH FROM D_FILE2 WHERE DID=11"), "0001");
}

PELOR_BOTH_BACKENDS(VolumeNumbers);
