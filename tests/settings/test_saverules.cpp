// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Query.h"
#include "settings/SaveRuleSetup.h"
#include "settings/SettingsTexts.h"
#include "settings_fixture.h"

using namespace pelor;
using namespace pelor::test;

namespace {

// Checks how save rules are listed, edited, stored and read back, against a real database. SetUp
// supplies two archive types, two libraries and the file table D_FILE5; a test then drives
// SaveRuleSetup through Load, Choose and Save, in that order, because Save writes the rule of the
// entry chosen last. The outcome is read from S_EFILE_STATE, through a second SaveRuleSetup or
// through ReadEFileSaveRule, and from the boxes recorded in prompter. ExtendRule works on text
// alone and is checked without a database.
class SaveRulesDb : public SettingsDb {
protected:
    void SetUp() override
    {
        SettingsDb::SetUp();
        // A skip or a fatal failure in the base SetUp leaves just that function, so without this
        // check the inserts below would run on a fixture that is not set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        // An archive type and a document library with the same row number.
        run("INSERT INTO S_DALX(HASPRJ,HASVOL,HASCATTABLE,GLMS,DID,CODE,CHNAME,STATUS) VALUES(0,1,0,0,1,5,'文书档案',0)");
        // This type, with STATUS 1 and a marked name, is there to be left out: the first test
        // expects two entries in all.
        run("INSERT INTO S_DALX(HASPRJ,HASVOL,HASCATTABLE,GLMS,DID,CODE,CHNAME,STATUS) VALUES(0,1,0,0,2,6,'(**已删除@#)旧档案',1)");
        run("INSERT INTO W_WJKGL(DID,TBLTYPE,WJKMC) VALUES(1,0,'收文库')");
        // Differs from the library above in TBLTYPE and must not be listed either.
        run("INSERT INTO W_WJKGL(DID,TBLTYPE,WJKMC) VALUES(2,1,'收文库的类别')");
        // The table is named after CODE 5 of the live type, not after its DID 1. The two columns
        // defined with a 21, DID and STATUS, are expected to stay out of the field list.
        defineTable("D_FILE5", {{"DID", "ID", 3, 0, 1, 1, 1, 21, 0},
                                {"TITLE", "正题名", 1, 254, 0, 0, 0, 0, 0},
                                {"TM", "题名", 1, 254, 0, 0, 0, 0, 0},
                                {"ND", "年度", 1, 4, 0, 0, 0, 0, 0},
                                {"STATUS", "状态", 3, 0, 0, 0, 1, 21, 0}});
    }
    EFileSaveRule rule(bool folderOn, const QString& folder, bool mainDir, bool fileOn, const QString& file)
    {
        EFileSaveRule r;
        r.folderRuleOn = folderOn;
        r.folderRule = folder;
        r.mainDirByName = mainDir;
        r.fileNameRuleOn = fileOn;
        r.fileNameRule = file;
        return r;
    }
    QStringList rows()
    {
        // Sorting by SAVEPTH makes the result independent of the order of saving: SAVEPTH_D_FILE5
        // comes before SAVEPTH_W_QT1. An empty column stays visible as an empty place between the
        // bars.
        Query q(db());
        EXPECT_TRUE(q.open("SELECT * FROM S_EFILE_STATE ORDER BY SAVEPTH"));
        QStringList out;
        for (; !q.eof(); q.next())
            out << QStringList{q.text("DID"), q.text("SAVEPTH"), q.text("DirpathType"), q.text("FileNameType"),
                               q.text("MainDirbyArchiveName"), q.text("Dirpath"), q.text("filenamePath")}
                       .join('|');
        return out;
    }
};

}  // namespace

TEST_P(SaveRulesDb, LibrariesComeFirstThenLiveArchiveTypesEachWithTheirKey)
{
    SaveRuleSetup setup(s());
    setup.Load();
    // Fatal, because the lines below index both entries.
    ASSERT_EQ(setup.Entries().size(), 2);
    EXPECT_EQ(setup.Entries()[0].name, "收文库");
    EXPECT_EQ(setup.Entries()[0].tableKey, "W_QT1");
    EXPECT_TRUE(setup.Entries()[0].isLibrary);
    EXPECT_EQ(setup.Entries()[1].name, "文书档案");
    EXPECT_EQ(setup.Entries()[1].tableKey, "D_FILE5");
    EXPECT_EQ(setup.Entries()[1].ownerDid, "1");
    EXPECT_TRUE(prompter.shown().isEmpty());
    // The rule table was made with its catalogue row.
    EXPECT_EQ(count("S_ALL", "TBLENNAME='S_EFILE_STATE'"), 1);
    // The user fields of the archive type's file table, in catalogue order.
    EXPECT_EQ(setup.Choose(1), (QStringList{"正题名", "题名", "年度"}));
    EXPECT_TRUE(setup.Choose(0).isEmpty());  // the library has no catalogue here
}

TEST_P(SaveRulesDb, ATypeAndALibraryOfOneRowNumberGetTwoRows)
{
    SaveRuleSetup setup(s());
    setup.Load();
    setup.Choose(0);
    setup.Save(rule(true, "年度", false, false, ""));
    setup.Choose(1);
    setup.Save(rule(false, "", true, true, "年度-正题名"));
    // Both rows carry DID 1, so SAVEPTH alone tells the type from the library. A save that looked
    // up its row by DID would overwrite the first rule with the second.
    EXPECT_EQ(rows(), (QStringList{"1|SAVEPTH_D_FILE5|FALSE|TRUE|TRUE||年度-正题名",
                                   "1|SAVEPTH_W_QT1|TRUE|FALSE|FALSE|年度|"}));
    EXPECT_EQ(prompter.texts(), (QStringList{settingstexts::kRuleSaved, settingstexts::kRuleSaved}));
}

TEST_P(SaveRulesDb, SavingTwiceLeavesOneRowAndAllBoxesClearStoreFalse)
{
    SaveRuleSetup setup(s());
    setup.Load();
    setup.Choose(1);
    setup.Save(rule(true, "年度\\正题名", true, true, "正题名"));
    // Unticking a box turns the switch to FALSE but keeps the rule text, so it is still there when
    // the box is ticked again.
    setup.Save(rule(false, "年度\\正题名", false, false, "正题名"));
    EXPECT_EQ(rows(), QStringList{"1|SAVEPTH_D_FILE5|FALSE|FALSE|FALSE|年度\\正题名|正题名"});
    // The entry holds what was saved; a new window reads it back.
    EXPECT_FALSE(setup.Entries()[1].rule.folderRuleOn);
    SaveRuleSetup again(s());
    again.Load();
    EXPECT_EQ(again.Entries()[1].rule.folderRule, "年度\\正题名");
    EXPECT_FALSE(again.Entries()[1].rule.mainDirByName);
}

TEST_P(SaveRulesDb, TheStorageRoutinesReadWhatWasSavedBySavePathAlone)
{
    SaveRuleSetup setup(s());
    setup.Load();
    setup.Choose(1);
    setup.Save(rule(true, "年度", false, true, "年度-正题名"));
    // The caller passes the bare table key; the stored SAVEPTH has SAVEPTH_ in front of it.
    EFileSaveRule r = ReadEFileSaveRule(s(), "D_FILE5");
    EXPECT_TRUE(r.folderRuleOn);
    EXPECT_TRUE(r.fileNameRuleOn);
    EXPECT_FALSE(r.mainDirByName);
    EXPECT_EQ(r.folderRule, "年度");
    EXPECT_EQ(r.fileNameRule, "年度-正题名");
    // Found whatever its DID, and a switch is on when its upper-cased text is TRUE.
    run("INSERT INTO S_EFILE_STATE(DID,SAVEPTH,DirpathType,FileNameType,MainDirbyArchiveName) "
        "VALUES('99','SAVEPTH_W_QT8','true',' True ','yes')");
    // The blanks around ' True ' do not matter, while 'yes' does not count as on.
    r = ReadEFileSaveRule(s(), "W_QT8");
    EXPECT_TRUE(r.folderRuleOn);
    EXPECT_TRUE(r.fileNameRuleOn);
    EXPECT_FALSE(r.mainDirByName);
    // No row: no rule.
    r = ReadEFileSaveRule(s(), "D_FILE77");
    EXPECT_FALSE(r.folderRuleOn || r.fileNameRuleOn || r.mainDirByName);
    EXPECT_TRUE(r.folderRule.isEmpty() && r.fileNameRule.isEmpty());
}

TEST_P(SaveRulesDb, AFailedWriteIsReported)
{
    // Must run before Load, which would otherwise find no such table and have the proper one made.
    run("CREATE TABLE S_EFILE_STATE (X int)");  // a table of that name the rules do not fit
    SaveRuleSetup setup(s());
    setup.Load();
    setup.Choose(1);
    setup.Save(rule(true, "年度", false, false, ""));
    EXPECT_EQ(prompter.texts().last(), settingstexts::kRuleFailed);
    EXPECT_EQ(prompter.shown().last().icon, BoxIcon::Stop);
}

TEST_P(SaveRulesDb, WithoutArchiveTypesTheListSaysSo)
{
    run("DELETE FROM S_DALX");
    SaveRuleSetup setup(s());
    setup.Load();
    EXPECT_EQ(prompter.texts(), QStringList{settingstexts::kNoArchives});
    EXPECT_EQ(setup.Entries().size(), 1);  // the library stays
    run("DROP TABLE S_DALX");
    // Without this, texts() would still hold the message of the first Load.
    prompter.clear();
    setup.Load();
    EXPECT_EQ(prompter.texts(), QStringList{settingstexts::kArchivesUnreadable});
}

TEST(SaveRuleText, ADoubleClickAddsANameNotAlreadyContained)
{
    // Folder rules are joined with a backslash, file name rules with a hyphen. An empty rule takes
    // the name without a separator, and a name already found in the rule leaves it unchanged.
    const struct {
        const char* rule;
        const char* name;
        bool folder;
        const char* expected;
    } cases[] = {
        {"", "年度", true, "年度"},
        {"年度", "正题名", true, "年度\\正题名"},
        {"年度", "正题名", false, "年度-正题名"},
        {"正题名", "题名", true, "正题名"},  // contained as a substring
        {"年度-正题名", "正题名", false, "年度-正题名"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExtendRule(QString::fromUtf8(c.rule), QString::fromUtf8(c.name), c.folder),
                  QString::fromUtf8(c.expected))
            << c.rule << " + " << c.name;
}

// Runs the TEST_P bodies once for each backend; SaveRuleText is a plain TEST and stands outside
// this.
PELOR_BOTH_BACKENDS(SaveRulesDb);
