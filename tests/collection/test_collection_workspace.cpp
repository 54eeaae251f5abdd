// SPDX-License-Identifier: GPL-3.0-or-later
// The collection workspace on both databases: the read-only rule, what each display mode shows,
// the loose rows, the data range, new rows, the save checks and log rows, and the hints.
#include "archive/workspace/WorkspaceTexts.h"
#include "collection/workspace/CollectionTexts.h"
#include "collection/workspace/CollectionWorkspace.h"
#include "workspace_fixture.h"

#include "core/UserState.h"

using namespace pelor;
using namespace pelor::test;

namespace {

namespace t = workspacetexts;
namespace c = collectiontexts;

// Opens the collection workspace on three grids, pro, vol and file, for a chosen user and checks
// what each display mode puts into them. Tests write rows by SQL, grant rights, call
// makeCollection and then ChooseNode, which opens the grids; from there they click labels, choose
// ranges or save through a grid's dataset. Results are read from the grids, from Layout, Hints and
// Actions, and from the tables and S_LOG. The read-only rule is tested alone, without a database.
class CollectionDb : public WorkspaceDb {
protected:
    void SetUp() override
    {
        WorkspaceDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        defineTables({"S_ZDDYFZB"});
    }
    void makeCollection(int userDid)
    {
        logIn(userDid);
        // The former workspace refers to the grids that the next lines replace, so it has to go
        // first.
        cw.reset();
        pro = std::make_unique<ArchiveGrid>(s());
        vol = std::make_unique<ArchiveGrid>(s());
        file = std::make_unique<ArchiveGrid>(s());
        cw = std::make_unique<CollectionWorkspace>(s(), *pro, *vol, *file);
        // Lets each row through; tests about row rights put their own filter here before they
        // choose a node.
        cw->rowFilter = [](const QString&, bool, QString& out) {
            out = QStringLiteral(" 1=1 ");
            return true;
        };
        cw->Create();
        cw->Show(c::kCaption);
    }
    // The name of a right is the workspace's caption followed by the suffix.
    void grantCollection(int role, const QString& suffix) { grant(role, c::kCaption + suffix); }
    void TearDown() override
    {
        cw.reset();
        WorkspaceDb::TearDown();
    }
    std::unique_ptr<CollectionWorkspace> cw;
};

}  // namespace

// Without E a row is read-only. M opens rows in the states tried here, whoever created them. With
// O, one's own rows and those without a creator can be changed, except in state 1, which needs T
// as well. With E alone, only one's own row with an empty state is open; T adds the states 0 and
// 1, but not 2.
TEST(CollectionReadOnlyRule, FirstMatchingRuleDecides)
{
    struct Case {
        const char* rights;  // E type edit, M maintain, O own rows, T edit transferred
        const char* attrex;
        const char* creator;
        bool readOnly;
    };
    // Neighbouring cases differ in one fact where they can: EO with state 1 is read-only, EOT with
    // state 1 is not.
    const Case cases[] = {
        {"", "0", "u1", true},     {"EM", "1", "u2", false},  {"EO", "0", "u1", false},
        {"EO", "1", "u1", true},   {"EO", "2", "u1", false},   {"EO", "", "u1", false},
        {"EO", "", "", false},     {"EO", "0", "u2", true},   {"EOT", "0", "u2", true},
        {"E", "", "u1", false},    {"E", "", "u2", true},     {"E", "0", "u1", true},
        {"ET", "0", "u1", false},  {"ET", "1", "u1", false},  {"ET", "2", "u1", true},
        {"EOT", "1", "u1", false}, {"E", "2", "u1", true},    {"EM", "2", "", false},
    };
    for (const Case& k : cases) {
        WorkspaceRights r;
        const QString g = QString::fromLatin1(k.rights);
        r.typeEdit = g.contains('E');
        r.maintain = g.contains('M');
        r.ownData = g.contains('O');
        r.editTransferred = g.contains('T');
        // The third value is the current user, so the creator u1 in a case means the user's own
        // row.
        const RowFacts row{QString::fromLatin1(k.attrex), QString::fromLatin1(k.creator), QStringLiteral("u1")};
        EXPECT_EQ(CollectionRowReadOnly(r, row), k.readOnly) << k.rights << " " << k.attrex << " " << k.creator;
    }
}

// In mode "01" the top grid has the volumes, the middle one the files of the current volume and
// the bottom one files without a volume. One row is left out for each reason: volume 2 is
// archived, volume 3 belongs to another fonds and file 13 is deleted.
TEST_P(CollectionDb, VolumeModeShowsTopMiddleAndLooseFilesAndAppendsUnderTheVolume)
{
    addRow("D_VOL2", 1, -1, "001", "u1", 0, 1, 2);
    addRow("D_VOL2", 2, -1, "001", "u1", 0, 0, 2);
    addRow("D_VOL2", 3, -1, "002", "u1", 0, 1, 2);
    addRow("D_FILE2", 11, 1, "001", "u1", 0, 1, 2);
    addRow("D_FILE2", 12, -1, "001", "u1", 0, 1, 0);
    addRow("D_FILE2", 13, -1, "001", "u1", 1, 1, 0);
    grantCollection(1, t::kOwnMaintain);
    makeCollection(kU1);
    ASSERT_TRUE(cw->ChooseNode("01", "D_VOL2", 2, "001", ""));
    EXPECT_EQ(pro->Tbname(), "D_VOL2");
    EXPECT_EQ(vol->Tbname(), "D_FILE2");
    EXPECT_EQ(rowsOf(*pro), QList<int>{1});
    EXPECT_EQ(rowsOf(*vol), QList<int>{11});
    EXPECT_EQ(rowsOf(*file), QList<int>{12});
    EXPECT_EQ(cw->Layout.projectLabel, c::kVolume);
    EXPECT_EQ(cw->Layout.volumeLabel, c::kVolumeFiles);
    EXPECT_EQ(cw->Layout.fileLabel, c::kLooseFiles);

    // Under a received volume, without the right to change transferred rows, 增加 is off.
    cw->SetCurrentGrid(*vol);
    EXPECT_FALSE(cw->Actions().value("actadd").enabled);
    // The append itself takes the parent's state.
    ASSERT_TRUE(vol->Adq().append());
    EXPECT_EQ(vol->Adq().value(vol->ResultName("PID")).toInt(), 1);
    // The new file takes the 2 of volume 1, its parent.
    EXPECT_EQ(vol->Adq().value(vol->ResultName("ATTREX")).toString(), "2");
    EXPECT_EQ(vol->Adq().value(vol->ResultName("CREATOR")).toString(), "u1");
    ASSERT_TRUE(vol->Adq().post()) << qPrintable(prompter.texts().join(" | "));
    // File 11, which was there from the start, and the one just saved.
    EXPECT_EQ(count("D_FILE2", "PID=1 AND ATTR=1 AND ATTREX=2 AND CREATOR='u1'"), 2);
    EXPECT_EQ(count("S_LOG", "OPERATION='增加'"), 1);

    // With no volume shown a file may not be added.
    run("UPDATE D_VOL2 SET STATUS=1");
    ASSERT_TRUE(cw->ChooseNode("01", "D_VOL2", 2, "001", ""));
    const int before = count("D_FILE2");
    prompter.clear();
    // A file in this grid needs a parent volume, so the append is refused at once and not only on
    // saving.
    EXPECT_FALSE(vol->Adq().append());
    EXPECT_EQ(prompter.texts(), QStringList{c::kFileInVolume});
    EXPECT_EQ(count("D_FILE2"), before);

    // A type managed by boxes names them.
    run("UPDATE S_DALX SET GLMS=1 WHERE CODE=2");
    ASSERT_TRUE(cw->ChooseNode("01", "D_VOL2", 2, "001", ""));
    EXPECT_EQ(cw->Layout.projectLabel, c::kBox);
    EXPECT_EQ(cw->Layout.volumeLabel, c::kBoxFiles);
}

// In project mode the bottom grid has a different table from the top one, so the filter has to be
// asked for with D_FILE1. File 101 is loose too and is kept out by that filter alone.
TEST_P(CollectionDb, TheFileTablesFilterLimitsTheLooseFilesOfProjectMode)
{
    addRow("D_PRJ1", 1, -1, "001", "u1", 0, 1, 0);
    addRow("D_VOL1", 11, 1, "001", "u1", 0, 1, 0);
    addRow("D_FILE1", 101, -1, "001", "u1", 0, 1, 0);
    addRow("D_FILE1", 102, -1, "001", "u2", 0, 1, 0);
    makeCollection(kU1);
    // An empty condition with the result true means no limit for the other tables.
    cw->rowFilter = [](const QString& table, bool, QString& out) {
        out = table == "D_FILE1" ? QStringLiteral("CREATOR='u2'") : QString();
        return true;
    };
    ASSERT_TRUE(cw->ChooseNode("11", "D_PRJ1", 1, "001", ""));
    cw->LabelFileClick();
    EXPECT_EQ(rowsOf(*file), QList<int>{102});
}

// Walks through the data range of a user who sees only the own department, then takes away the
// type's right.
TEST_P(CollectionDb, TypeRightDepartmentsAndTheStateRange)
{
    addRow("D_FILE3", 1, -1, "001", "u1", 0, 1, 2, "001_1a");
    // The department 001x1a differs from 001_1a only at the underscore, which LIKE reads as any
    // character. For the department 001_1 this row would be let in if the underscore weren't taken
    // literally.
    addRow("D_FILE3", 2, -1, "001", "u1", 0, 1, 2, "001x1a");
    addRow("D_FILE3", 3, -1, "001", "u1", 0, 1, 0, "001_1b");
    addRow("D_FILE3", 4, -1, "001", "u1", 0, 0, 2, "001_1c");
    // u2 sees no department but its own.
    makeCollection(kU2);
    ASSERT_TRUE(cw->ChooseNode("00", "D_FILE3", 3, "001", ""));
    EXPECT_FALSE(cw->AllDepartmentsEnabled);
    EXPECT_EQ(cw->CheckedDepartment, DataRange::OwnDepartment);
    EXPECT_EQ(cw->ShownGrids(), QList<ArchiveGrid*>{file.get()});
    // A node choice applies no range.
    EXPECT_EQ(rowsOf(*file), (QList<int>{1, 2, 3}));
    state.CurrentUser.BMID = "001_1";
    cw->ChooseRange(DataRange::OwnDepartment, StateRange::Accepted);
    // Row 2 fails on the department, row 3 on its state 0, and row 4 is archived.
    EXPECT_EQ(rowsOf(*file), QList<int>{1});
    EXPECT_EQ(cw->RangeCondition, "1=1");
    state.CurrentUser.BMID.clear();
    cw->ChooseRange(DataRange::OwnDepartment, StateRange::Any);
    // With an empty department code the range sets no limit on departments, so the three collected
    // rows are back.
    EXPECT_EQ(rowsOf(*file), (QList<int>{1, 2, 3}));
    // 归档 in mode 00 as soon as rows are selected.
    cw->SetCurrentGrid(*file);
    EXPECT_FALSE(cw->Actions().value("actgd").enabled);
    file->SelectAll();
    EXPECT_TRUE(cw->Actions().value("actgd").enabled);

    // Without the type's right the grids stay closed.
    run("DELETE FROM S_ROLERIGHT WHERE JSID=3 AND LIBCODE=3");
    makeCollection(kU2);
    EXPECT_FALSE(cw->ChooseNode("00", "D_FILE3", 3, "001", ""));
    // The grids are new since makeCollection, so a closed dataset shows that the refused choice
    // opened nothing.
    EXPECT_FALSE(file->Adq().isOpen());
}

// Each label click switches its grid between linked rows and loose rows. Loose means that
// ParentGrid is null; a second click restores the link.
TEST_P(CollectionDb, ProjectModeLabelsSwitchToLooseVolumes)
{
    addRow("D_PRJ1", 1, -1, "001", "u1", 0, 1, 0);
    addRow("D_VOL1", 11, 1, "001", "u1", 0, 1, 0);
    addRow("D_VOL1", 12, -1, "001", "u1", 0, 1, 0);
    // With this setting the volume label names what is shown. The file label has no such setting
    // and names what a click would show, so the two change in opposite ways below.
    setting(c::kSpecialSection, "LabelVol", "1");
    makeCollection(kU1);
    ASSERT_TRUE(cw->ChooseNode("11", "D_PRJ1", 1, "001", ""));
    EXPECT_EQ(rowsOf(*vol), QList<int>{11});
    EXPECT_EQ(cw->Layout.volumeLabel, c::kShowProjectVolumes);
    EXPECT_EQ(cw->Layout.fileLabel, c::kShowLooseFiles);
    cw->LabelVolClick();
    EXPECT_EQ(rowsOf(*vol), QList<int>{12});
    EXPECT_EQ(vol->ParentGrid, nullptr);
    EXPECT_EQ(cw->Layout.volumeLabel, c::kShowLooseVolumes);
    // Without LabelFile the label offers the other choice.
    cw->LabelFileClick();
    EXPECT_EQ(file->ParentGrid, nullptr);
    EXPECT_EQ(cw->Layout.fileLabel, c::kShowVolumeFiles);
    cw->LabelFileClick();
    EXPECT_EQ(file->ParentGrid, vol.get());
    EXPECT_EQ(cw->Layout.fileLabel, c::kShowLooseFiles);
    cw->LabelVolClick();
    EXPECT_EQ(rowsOf(*vol), QList<int>{11});
}

// The hint is one text whose lines are separated by a bare \r. State 1 adds 已移交 after the creator,
// the missing change time leaves its line empty, and the e-file with STATUS 1 is left out.
TEST_P(CollectionDb, HintNamesTheEFilesAndTheSaveChecksUseTheCollectionTexts)
{
    run("CREATE TABLE E_FILE3 (DID INTEGER, PID VARCHAR(20), TITLE VARCHAR(50), STATUS INTEGER)");
    run("INSERT INTO E_FILE3 VALUES(1,'7','甲.pdf',0)");
    run("INSERT INTO E_FILE3 VALUES(2,'7','乙.doc',0)");
    run("INSERT INTO E_FILE3 VALUES(3,'7','丙.doc',1)");
    // The send-back reason, a user column named 打回原因.
    run("ALTER TABLE D_FILE3 ADD DHYY varchar(100)");
    // NOTNULL is quoted because SQLite has it as a keyword. The DID is the largest so far plus
    // one, so it doesn't meet an existing field's.
    run("INSERT INTO F_D_FILE3(DID,FIELDNAME,CHNAME,FIELDTYPE,LENGTH,\"NOTNULL\",NOTDUP,NOTINWEB,FCATTR,FMATTR) "
        "VALUES(?,'DHYY','打回原因',1,100,0,0,0,0,0)",
        {text("SELECT MAX(DID) FROM F_D_FILE3").toInt() + 1});
    addRow("D_FILE3", 7, -1, "001", "u1", 0, 1, 1);
    run("UPDATE D_FILE3 SET EDITOR='u2', DHYY='缺页'");
    makeCollection(kU1);
    ASSERT_TRUE(cw->ChooseNode("00", "D_FILE3", 3, "001", ""));
    cw->AfterScroll(*file);
    EXPECT_EQ(cw->Hints.value(file.get()),
              "作者:u1-已移交\r修改者:u2\r修改时间:\r电子文件列表:\r甲.pdf\r乙.doc\r打回原因:缺页");
    // A row in no state of the scale shows the reason alone.
    run("UPDATE D_FILE3 SET ATTREX=NULL");
    // The hint is made from the grid's row, which still has the old state until it is read again.
    file->RefreshData();
    cw->AfterScroll(*file);
    EXPECT_EQ(cw->Hints.value(file.get()), "\r打回原因:缺页");
    // The test made this table itself, so it removes it too.
    run("DROP TABLE E_FILE3");
}

// Saves through the grid and checks three things for each attempt: the exact message, the stored
// rows and the log. A log row may appear only when the save succeeds.
TEST_P(CollectionDb, SaveChecksUseTheCollectionTextsAndLogInTheSave)
{
    const QString heading = QStringLiteral("对不起，数据无法保存，请确认以下信息：\r\n");
    // One field is only required and the other only unique, so each refusal below has one line
    // under the heading.
    run("UPDATE F_D_FILE3 SET \"NOTNULL\"=1, NOTDUP=0 WHERE FIELDNAME='ZRZ'");
    run("UPDATE F_D_FILE3 SET \"NOTNULL\"=0, NOTDUP=1 WHERE FIELDNAME='TITLE'");
    addRow("D_FILE3", 1, -1, "001", "u1", 1, 1, 0);  // deleted, and still counted
    addRow("D_FILE3", 2, -1, "001", "u1", 0, 1, 0);
    addRow("D_FILE3", 3, -1, "001", "u1", 0, 1, 0);
    // All three rows get the same title first; the next two lines then make them 丁 for row 1, 甲
    // for row 2 and 戊 for row 3.
    run("UPDATE D_FILE3 SET ZRZ='某', TITLE='甲'");
    run("UPDATE D_FILE3 SET TITLE='丁' WHERE DID=1");
    run("UPDATE D_FILE3 SET TITLE='戊' WHERE DID=3");
    makeCollection(kRoot);
    ASSERT_TRUE(cw->ChooseNode("00", "D_FILE3", 3, "001", ""));
    const int logs = count("S_LOG");

    // A new row without 责任者: refused with the exact text, nothing written, no log row.
    ASSERT_TRUE(file->Adq().append());
    file->Adq().setValue("题名", "丙");
    EXPECT_FALSE(file->Adq().post());
    EXPECT_EQ(file->NotNullErrMsg, heading + "责任者 不能为空，请填入相应信息\r\n");
    EXPECT_EQ(count("S_LOG"), logs);
    // A title only a deleted row holds still refuses.
    file->Adq().setValue("责任者", "某");
    // The refused save left the new row in edit mode, so its values are corrected here without
    // another append.
    file->Adq().setValue("题名", "丁");
    EXPECT_FALSE(file->Adq().post());
    EXPECT_EQ(file->RepeatErrMsg,
              heading + "题名 被设置为不可重复，请尝试填入不同的内容,或者请确认回收站中是否有相同信息的数据存在\r\n");
    EXPECT_EQ(count("S_LOG"), logs);
    file->Adq().setValue("题名", "O'Neil");
    ASSERT_TRUE(file->Adq().post()) << qPrintable(prompter.texts().join(" | "));
    // The doubled quote is how SQL writes one quote, so this looks for O'Neil exactly as it was
    // typed.
    EXPECT_EQ(count("D_FILE3", "TITLE='O''Neil' AND ATTR=1"), 1);
    EXPECT_EQ(count("S_LOG", "OPERATION='增加' AND DETAIL='增加'"), 1);

    // Editing: one other row with the value refuses; the row's own value does not.
    ASSERT_TRUE(file->Adq().locate("DID", 2));
    file->Adq().edit();
    file->Adq().setValue("题名", "戊");
    EXPECT_FALSE(file->Adq().post());
    EXPECT_TRUE(file->RepeatValueCheck);
    file->Adq().setValue("题名", "甲");
    // Row 2 already has the title 甲, so this save works only because a row isn't compared with
    // itself.
    ASSERT_TRUE(file->Adq().post()) << qPrintable(prompter.texts().join(" | "));
    EXPECT_EQ(count("S_LOG", "OPERATION='编辑'"), 1);
}

// A followed field passes from a project to its volumes when the project is saved. That has to
// work both while the middle grid is linked to the project and while it shows loose volumes, when
// pro has no SonGrid to pass the value to.
TEST_P(CollectionDb, LooseVolumesTakeTheProjectsFollowedFieldsFromTheSave)
{
    const QString note = text("SELECT CHNAME FROM F_D_VOL1 WHERE FIELDNAME='BZ'");
    ASSERT_FALSE(note.isEmpty());
    // FollowList has captions, not column names, so the field must have the same caption in both
    // tables for this test to mean anything.
    ASSERT_EQ(text("SELECT CHNAME FROM F_D_PRJ1 WHERE FIELDNAME='BZ'"), note);
    addRow("D_PRJ1", 1, -1, "001", "u1", 0, 1, 0);
    addRow("D_VOL1", 11, 1, "001", "u1", 0, 1, 0);
    addRow("D_VOL1", 12, -1, "001", "u1", 0, 1, 0);
    makeCollection(kRoot);
    ASSERT_TRUE(cw->ChooseNode("11", "D_PRJ1", 1, "001", ""));
    vol->FollowList = QStringList{note};
    // Loose volumes shown: the project's save updates its own volumes, the value as typed.
    cw->LabelVolClick();
    ASSERT_EQ(pro->SonGrid, nullptr);
    ASSERT_TRUE(pro->Adq().locate("DID", 1));
    pro->Adq().edit();
    pro->Adq().setValue(note, "O'Brien");
    ASSERT_TRUE(pro->Adq().post()) << qPrintable(prompter.texts().join(" | "));
    EXPECT_EQ(text("SELECT BZ FROM D_VOL1 WHERE DID=11"), "O'Brien");
    // Volume 12 is the one on screen, but it belongs to no project and must stay as it was.
    EXPECT_EQ(text("SELECT BZ FROM D_VOL1 WHERE DID=12"), "");
    // Linked: the grid's own push-down does it.
    cw->LabelVolClick();
    ASSERT_EQ(pro->SonGrid, vol.get());
    pro->Adq().edit();
    pro->Adq().setValue(note, "乙");
    ASSERT_TRUE(pro->Adq().post()) << qPrintable(prompter.texts().join(" | "));
    EXPECT_EQ(text("SELECT BZ FROM D_VOL1 WHERE DID=11"), "乙");
    // One log row for each of the two project saves; the updates of volume 11 add none.
    EXPECT_EQ(count("S_LOG", "OPERATION='编辑'"), 2);
}

// In mode "10" files lie directly under a project: the top grid has projects, the middle one the
// project's files and the bottom one files without a parent.
TEST_P(CollectionDb, ProjectFilesModeTakesTheFilterOfEachGridsOwnTable)
{
    addRow("D_PRJ1", 1, -1, "001", "u1", 0, 1, 0);
    addRow("D_FILE1", 101, 1, "001", "u1", 0, 1, 0);
    addRow("D_FILE1", 102, 1, "001", "u2", 0, 1, 0);
    addRow("D_FILE1", 103, -1, "001", "u1", 0, 1, 0);
    addRow("D_FILE1", 104, -1, "001", "u2", 0, 1, 0);
    makeCollection(kU1);
    QStringList asked;
    cw->rowFilter = [&asked](const QString& table, bool, QString& out) {
        asked << table;
        out = table == "D_FILE1" ? QStringLiteral("CREATOR='u1'") : QStringLiteral(" 1=1 ");
        return true;
    };
    ASSERT_TRUE(cw->ChooseNode("10", "D_PRJ1", 1, "001", ""));
    // The filter is asked for once per grid, in the order top, middle, bottom; the last two share
    // a table. Files 102 and 104 of u2 are then kept out of both file grids.
    EXPECT_EQ(asked, (QStringList{"D_PRJ1", "D_FILE1", "D_FILE1"}));
    EXPECT_EQ(rowsOf(*pro), QList<int>{1});
    EXPECT_EQ(rowsOf(*vol), QList<int>{101});
    EXPECT_EQ(rowsOf(*file), QList<int>{103});
    EXPECT_EQ(cw->Layout.volumeLabel, c::kProjectFiles);
    // The range applies in "10" as in "01".
    cw->ChooseRange(std::nullopt, StateRange::Transferred);
    EXPECT_TRUE(rowsOf(*pro).isEmpty());
    EXPECT_TRUE(rowsOf(*file).isEmpty());
}

PELOR_BOTH_BACKENDS(CollectionDb);
