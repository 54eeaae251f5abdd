// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive_rules_fixture.h"
#include "settings/ArchivingIncrementSetup.h"
#include "settings/CollectionSettings.h"

using namespace pelor;
using namespace pelor::test;

namespace {

// Checks the ticks that choose a level's serial and classification fields, and the D_PATHCONFIG3
// rows they become. A level is chosen first, which loads its fields and ticks; the ticks are
// changed and saved, and the rows are read back. A row's name is the level's digit followed by _ZZ
// for a serial field or _FL for a classification field. Saving replaces the rows of the chosen
// level and leaves the others alone.
class ArchivingIncrementDb : public ArchiveRulesDb {
protected:
    void SetUp() override
    {
        ArchiveRulesDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        setup = std::make_unique<ArchivingIncrementSetup>(s());
        // Another level's rows and a borrowing row.
        run("INSERT INTO D_PATHCONFIG3(DID,PATHNAME,PATHVALUE) VALUES(5,'2_ZZ','AJH')");
        run("INSERT INTO D_PATHCONFIG3(DID,PATHNAME,PATHVALUE) VALUES(6,'JYTS','30')");
        // Belongs to the file level, so 全宗号 is already ticked there as a classification field.
        run("INSERT INTO D_PATHCONFIG3(DID,PATHNAME,PATHVALUE) VALUES(7,'1_FL','QZH')");
    }
    int field(const QString& chName) { return fieldIndex(setup->Fields(), chName); }
    std::unique_ptr<ArchivingIncrementSetup> setup;
};

}  // namespace

TEST_P(ArchivingIncrementDb, RowsContinueInListOrderSerialFieldsFirst)
{
    setup->ChooseNode(3, 1, "D_FILE3");
    ASSERT_EQ(setup->Fields().size(), 5);
    EXPECT_TRUE(setup->ClassTicks()[field("全宗号")]);
    EXPECT_FALSE(setup->SerialTicks()[field("全宗号")]);
    setup->SetClassTicked(field("全宗号"), false);
    setup->SetClassTicked(field("密级"), true);
    setup->SetClassTicked(field("年度"), true);
    // Ticked in the opposite order to the field list, as are 密级 and 年度, so the saved order cannot
    // come from the ticking.
    setup->SetSerialTicked(field("页数"), true);
    setup->SetSerialTicked(field("件号"), true);
    EXPECT_TRUE(setup->Save());
    EXPECT_TRUE(prompter.hasShown("设置成功。"));
    // The old 1_FL row is gone and the new ones stand last, serial fields first. Within each kind
    // the list order counts: JH before YS, ND before MJ.
    EXPECT_EQ(rows("D_PATHCONFIG3", "PATHNAME,PATHVALUE"),
              (QStringList{"2_ZZ|AJH", "JYTS|30", "1_ZZ|JH", "1_ZZ|YS", "1_FL|ND", "1_FL|MJ"}));
    // Above every row that stayed (a sequence may leave a gap after the deleted row's number).
    EXPECT_GT(text("SELECT MIN(DID) FROM D_PATHCONFIG3 WHERE PATHNAME LIKE '1_%'").toInt(), 6);
    ArchiveSerialSetting serial;
    ASSERT_TRUE(ReadArchiveSerialSetting(s(), "3", 1, serial));
    // Two serial fields are stored, and the reader takes the first.
    EXPECT_EQ(serial.serialField, "JH");
    EXPECT_EQ(serial.groupFields, (QStringList{"ND", "MJ"}));
    setup->ChooseNode(3, 1, "D_FILE3");
    EXPECT_TRUE(setup->SerialTicks()[field("页数")]);
    EXPECT_TRUE(setup->ClassTicks()[field("年度")]);
}

TEST_P(ArchivingIncrementDb, LevelsWriteTheirOwnDigit)
{
    const struct {
        int level;
        const char* table;
        const char* field;
        const char* digit;
    } cases[] = {{3, "D_PRJ3", "项目号", "3"}, {2, "D_VOL3", "案卷号", "2"}, {1, "D_FILE3", "件号", "1"}};
    for (const auto& c : cases) {
        setup->ChooseNode(3, c.level, c.table);
        setup->SetSerialTicked(field(c.field), true);
        EXPECT_TRUE(setup->Save());
        ArchiveSerialSetting serial;
        ASSERT_TRUE(ReadArchiveSerialSetting(s(), "3", c.level, serial));
        EXPECT_FALSE(serial.serialField.isEmpty()) << c.table;
        EXPECT_EQ(count("D_PATHCONFIG3", QStringLiteral("PATHNAME='%1_ZZ'").arg(c.digit)), 1) << c.table;
    }
    EXPECT_EQ(count("D_PATHCONFIG3", "PATHNAME='JYTS'"), 1);
    EXPECT_EQ(count("D_PATHCONFIG3", "PATHNAME='1_FL'"), 1);  // the file level's classification kept its tick
}

TEST_P(ArchivingIncrementDb, NothingTickedDeletesTheLevelsRowsAndAFailureKeepsThem)
{
    setup->ChooseNode(3, 2, "D_VOL3");
    EXPECT_TRUE(setup->SerialTicks()[field("案卷号")]);
    setup->SetClassTicked(field("全宗号"), true);
    // Only the classification row is refused, so the save fails with other work already asked for.
    // The unchanged list shows that the level's old row came back.
    refuseInsert("D_PATHCONFIG3", "PATHVALUE", "QZH");
    EXPECT_FALSE(setup->Save());
    EXPECT_TRUE(prompter.hasShown("设置失败，请重新尝试或与管理员联系。"));
    EXPECT_EQ(rows("D_PATHCONFIG3", "PATHNAME"), (QStringList{"2_ZZ", "JYTS", "1_FL"}));
    // With both ticks cleared the save has only deleting to do, and that counts as success.
    setup->SetSerialTicked(field("案卷号"), false);
    setup->SetClassTicked(field("全宗号"), false);
    EXPECT_TRUE(setup->Save());
    EXPECT_EQ(rows("D_PATHCONFIG3", "PATHNAME"), (QStringList{"JYTS", "1_FL"}));
    // A type node has no table: nothing to list or save.
    setup->ChooseNode(3, -100, "");  // a type node
    EXPECT_TRUE(setup->Fields().isEmpty());
    EXPECT_FALSE(setup->Save());
    ArchiveSerialSetting serial;
    // No row for the level is not an error: the read succeeds with an empty serial field.
    ASSERT_TRUE(ReadArchiveSerialSetting(s(), "3", 2, serial));
    EXPECT_TRUE(serial.serialField.isEmpty());
}

PELOR_BOTH_BACKENDS(ArchivingIncrementDb);
