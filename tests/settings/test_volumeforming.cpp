// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive_rules_fixture.h"
#include "settings/CollectionSettings.h"
#include "settings/VolumeFormingSetup.h"

using namespace pelor;
using namespace pelor::test;

namespace {

// Takes the volume-forming wizard through its two pages and checks what it stores. Load and
// ChooseType pick an archive type, Next accepts the page count and opens the second page, where
// fields are dropped into a group list and a sort list; Finish saves the result. Page count and
// rule go to W_PATHCONFIG under the type code 3, the two lists to D_FZZD3 and D_PXZD3.
// ReadVolumeFormingSetting and freshly made wizards read them back.
class VolumeFormingDb : public ArchiveRulesDb {
protected:
    void SetUp() override
    {
        ArchiveRulesDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        wizard = std::make_unique<VolumeFormingSetup>(s());
        wizard->Load();
    }
    // Page two of type 文书档案 with the page count.
    void open(const QString& pages = "50")
    {
        // Types are chosen by index, so the order is checked before 0 is taken for 文书档案.
        EXPECT_EQ(wizard->TypeNames(), (QStringList{"文书档案", "照片档案"}));
        wizard->ChooseType(0);
        ASSERT_TRUE(wizard->Next(pages));
    }
    // A "+" after the name marks a ticked group, so one comparison covers both order and ticks.
    QStringList groups()
    {
        QStringList out;
        for (const VolumeGroupEntry& g : wizard->Groups())
            out << g.chName + (g.ticked ? "+" : "");
        return out;
    }
    std::unique_ptr<VolumeFormingSetup> wizard;
};

}  // namespace

TEST_P(VolumeFormingDb, PageOneNeedsATypeAndAPageCount)
{
    // First a page count without a type, then a type without a page count: both give the same
    // message, hence the count of 2.
    EXPECT_FALSE(wizard->Next("50"));
    EXPECT_EQ(wizard->ChooseType(0), "");
    EXPECT_FALSE(wizard->Next(""));
    EXPECT_EQ(prompter.texts().count("请选则档案库或页数不为空！"), 2);
    ASSERT_TRUE(wizard->Next("50"));
    ASSERT_EQ(wizard->FieldTree().size(), 1);
    QStringList fields;
    for (const TreeNode& n : wizard->FieldTree().first().children)
        fields << n.caption;
    EXPECT_EQ(fields, (QStringList{"全宗号", "件号", "年度", "密级"}));
}

TEST_P(VolumeFormingDb, TicksStoreTheLastTickedPositionAndReopenUpToIt)
{
    // The blanks are kept in the stored value; the reader further down still gets the number 40
    // from it.
    open(" 40 ");
    // The second 年度 is ignored, so three groups remain.
    for (const char* f : {"全宗号", "年度", "密级", "年度"})
        wizard->DropGroup(f);
    wizard->SetGroupTicked(0, true);
    // Positions count from 0 and the highest ticked one is stored, here 2. Reopening ticks
    // everything from 0 to 2, so 年度 comes back ticked although it was not.
    wizard->SetGroupTicked(2, true);
    wizard->DropSort("年度", true);
    wizard->DropSort("件号", false);
    // 年度 is in the sort list already, so this drop changes nothing and the descending order of the
    // first one stays.
    wizard->DropSort("年度", false);
    EXPECT_TRUE(wizard->Finish());
    EXPECT_TRUE(prompter.hasShown("参数保存成功！"));
    EXPECT_EQ(rows("W_PATHCONFIG", "PATHNAME,BZ", "BZ='3'"), (QStringList{"总页数|3", "案卷规则|3"}));
    EXPECT_EQ(db().scalar("SELECT PATHVALUE FROM W_PATHCONFIG WHERE PATHNAME='总页数'").toString(), " 40 ");
    EXPECT_EQ(text("SELECT PATHVALUE FROM W_PATHCONFIG WHERE PATHNAME='案卷规则'"), "2");
    EXPECT_EQ(rows("D_FZZD3", "FENNAME,FCHNAME"), (QStringList{"QZH|全宗号", "ND|年度", "MJ|密级"}));
    EXPECT_EQ(rows("D_PXZD3", "PXFS,FENNAME"), (QStringList{"1|ND", "0|JH"}));  // a field in both lists

    VolumeFormingSetup again(s());
    again.Load();
    EXPECT_EQ(again.ChooseType(0), " 40 ");
    // A new wizard carries nothing over in memory. open() passes 50, but without Finish that is
    // not saved, so the reader below still finds 40.
    wizard.reset(new VolumeFormingSetup(s()));
    wizard->Load();
    open();
    EXPECT_EQ(groups(), (QStringList{"全宗号+", "年度+", "密级+"}));
    ASSERT_EQ(wizard->Sorts().size(), 2);
    EXPECT_TRUE(wizard->Sorts()[0].descending);

    // The reader of volume forming gives what was saved.
    VolumeFormingSetting setting;
    QString missing;
    ASSERT_TRUE(ReadVolumeFormingSetting(s(), "3", setting, &missing));
    EXPECT_EQ(setting.pages, 40);
    EXPECT_EQ(setting.rule, 2);
    ASSERT_EQ(setting.groupFields.size(), 3);
    EXPECT_EQ(setting.groupFields[2].fieldName, "MJ");
    ASSERT_EQ(setting.sortFields.size(), 2);
    EXPECT_EQ(setting.sortFields[1].fieldName, "JH");
    EXPECT_FALSE(setting.sortFields[1].descending);
}

TEST_P(VolumeFormingDb, NoTickStoresZeroAndAnEmptySortListEmptiesTheTable)
{
    run("INSERT INTO D_PXZD3(DID,PXFS,FENNAME,FCHNAME) VALUES(1,0,'JH','件号')");
    // Rows of other owners sharing the type code stay.
    run("INSERT INTO W_PATHCONFIG(DID,PATHNAME,PATHVALUE,BZ) VALUES(7,'收文路径','x','3')");
    open();
    EXPECT_EQ(wizard->Sorts().size(), 1);
    wizard->RemoveSort(0);
    // Without a group field the saving is refused before it writes: the one row in W_PATHCONFIG is
    // the foreign one.
    EXPECT_FALSE(wizard->Finish());
    EXPECT_TRUE(prompter.hasShown("请选则分组字段！"));
    EXPECT_EQ(count("W_PATHCONFIG"), 1);
    wizard->DropGroup("年度");
    wizard->DropGroup("件号");
    EXPECT_TRUE(wizard->Finish());
    // An empty sort list is allowed, unlike an empty group list, and saving it removes the old
    // sort row.
    EXPECT_FALSE(prompter.hasShown("请选择排序！"));
    EXPECT_EQ(count("D_PXZD3"), 0);
    EXPECT_EQ(text("SELECT PATHVALUE FROM W_PATHCONFIG WHERE PATHNAME='案卷规则'"), "0");
    // The row carries the same type code, so Finish must pick the rows it replaces by name as well
    // as by type.
    EXPECT_EQ(count("W_PATHCONFIG", "PATHNAME='收文路径'"), 1);
    open();
    // No tick is stored as 0, the same value as a tick on the first group, so the first group
    // comes back ticked.
    EXPECT_EQ(groups(), (QStringList{"年度+", "件号"}));
}

TEST_P(VolumeFormingDb, AFailureLeavesTheFormerSettings)
{
    open("30");
    wizard->DropGroup("年度");
    wizard->DropSort("件号", false);
    ASSERT_TRUE(wizard->Finish());
    open("60");
    wizard->DropGroup("密级");
    wizard->DropSort("全宗号", true);
    // The group list now holds 年度 and then 密级, and just the second is refused, so the saving fails
    // at one field among several changes.
    refuseInsert("D_FZZD3", "FENNAME", "MJ");
    prompter.clear();
    EXPECT_FALSE(wizard->Finish());
    EXPECT_FALSE(prompter.hasShown("参数保存成功！"));
    ASSERT_EQ(prompter.shown().size(), 1);  // the database's error
    // The page count and both lists must still be those of the first save, which needs one
    // transaction around all three tables.
    EXPECT_EQ(text("SELECT PATHVALUE FROM W_PATHCONFIG WHERE PATHNAME='总页数'"), "30");
    EXPECT_EQ(rows("D_FZZD3", "FENNAME"), QStringList{"ND"});
    EXPECT_EQ(rows("D_PXZD3", "FENNAME"), QStringList{"JH"});
}

TEST_P(VolumeFormingDb, EntriesMoveAndRenumber)
{
    open();
    for (const char* f : {"全宗号", "件号", "年度"})
        wizard->DropGroup(f);
    // 全宗号, 件号, 年度 becomes 全宗号, 年度, 件号; removing the first then leaves 年度, 件号. Moves beyond either
    // end return false.
    EXPECT_TRUE(wizard->MoveGroup(2, -1));
    EXPECT_FALSE(wizard->MoveGroup(0, -1));
    EXPECT_FALSE(wizard->MoveGroup(2, 1));
    wizard->RemoveGroup(0);
    EXPECT_EQ(groups(), (QStringList{"年度", "件号"}));
    wizard->DropSort("件号", false);
    wizard->DropSort("年度", false);
    EXPECT_TRUE(wizard->MoveSort(0, 1));
    EXPECT_EQ(wizard->Sorts()[0].chName, "年度");
}

TEST_P(VolumeFormingDb, TheReaderNamesWhatIsMissing)
{
    // A null means that the row is not inserted. Text that is no number counts as missing too, and
    // an empty message stands for success.
    const struct {
        const char* pages;
        const char* rule;
        const char* missing;
    } cases[] = {{nullptr, "1", "没有指定组卷页数"}, {"abc", "1", "没有指定组卷页数"},
                 {"20", nullptr, "没有指定案卷规则"}, {"20", "x", "没有指定案卷规则"}, {"20", "1", ""}};
    for (const auto& c : cases) {
        // The rows of the previous case would otherwise supply the value that this case leaves
        // out.
        run("DELETE FROM W_PATHCONFIG");
        if (c.pages)
            run("INSERT INTO W_PATHCONFIG(DID,PATHNAME,PATHVALUE,BZ) VALUES(1,'总页数',?,'3')", {c.pages});
        if (c.rule)
            run("INSERT INTO W_PATHCONFIG(DID,PATHNAME,PATHVALUE,BZ) VALUES(2,'案卷规则',?,'3')", {c.rule});
        VolumeFormingSetting setting;
        QString missing;
        EXPECT_EQ(ReadVolumeFormingSetting(s(), "3", setting, &missing), QString(c.missing).isEmpty());
        EXPECT_EQ(missing, c.missing) << (c.pages ? c.pages : "-") << (c.rule ? c.rule : "-");
    }
}

PELOR_BOTH_BACKENDS(VolumeFormingDb);
