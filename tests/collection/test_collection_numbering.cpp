// SPDX-License-Identifier: GPL-3.0-or-later
// Numbering in the collection workspace on both databases: the archival code composed on save
// with the collection's rules and question, the archiving serial numbers per group, and the item
// numbers 件号 by retention period and organisation.
#include "archive/editor/ArchiveSerialNumbers.h"
#include "collection/numbering/ArchivedVolumes.h"
#include "collection/numbering/CollectionNumbering.h"
#include "collection/workspace/CollectionTexts.h"
#include "collection/workspace/CollectionWorkspace.h"
#include "saving_fixture.h"

#include <QProcess>

using namespace pelor;
using namespace pelor::test;

namespace {

namespace n = numberingtexts;
// Compared with the whole list of shown texts below, so any further box would fail the test as
// well.
const QString kTaken = QStringLiteral("输入的档号已经存在, 是否保存此记录?");

// Opens a collection workspace with the numbering installed, over rows that the tests write by
// SQL. Codes are tested by appending through a grid and reading KEYWORD back from the table;
// serial and item numbers by selecting rows, running the numbering and reading the number column.
// The derived fixtures add the settings and lookup tables their kind of numbering needs. Since SQL
// goes past the grids, a test has to open the collection again or refresh the grid before it
// relies on changed rows.
class CollectionNumberingDb : public SavingDb {
protected:
    void SetUp() override
    {
        SavingDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Runs while a box is shown. A box waits for the user, and a transaction left open
        // meanwhile would keep its locks for as long as the answer takes.
        prompter.whileShown = [this](const ShownBox&) { EXPECT_FALSE(db().inTransaction()); };
    }
    void TearDown() override
    {
        // The workspace was built on references to the grids, so it goes before the base fixture
        // cleans up.
        cw.reset();
        SavingDb::TearDown();
    }
    // The collection workspace as ROOT on a node, with the numbering installed.
    void openCollection(const QString& mode, const QString& table, int code)
    {
        logIn(kRoot);
        // Has to come before the grids are replaced: assigning new ones destroys the old, to which
        // the former workspace still refers.
        cw.reset();
        pro = std::make_unique<ArchiveGrid>(s());
        vol = std::make_unique<ArchiveGrid>(s());
        file = std::make_unique<ArchiveGrid>(s());
        cw = std::make_unique<CollectionWorkspace>(s(), *pro, *vol, *file);
        // A condition that is true for each row, so that the rows shown depend on the workspace's
        // own rules and not on a user's row rights.
        cw->rowFilter = [](const QString&, bool, QString& out) {
            out = QStringLiteral(" 1=1 ");
            return true;
        };
        cw->Create();
        cw->Show(collectiontexts::kCaption);
        // The numbering is attached to this one workspace object, so it is installed anew each
        // time the collection is opened.
        InstallCollectionNumbering(s(), *cw);
        ASSERT_TRUE(cw->ChooseNode(mode, table, code, "001", ""));
    }
    QString keywordOf(const QString& table, const QString& where)
    {
        return text(QStringLiteral("SELECT KEYWORD FROM %1 WHERE %2").arg(table, where));
    }
    std::unique_ptr<CollectionWorkspace> cw;
};

}  // namespace

// Saves one volume per rule and compares the stored code. In the first case the fonds number loses
// its trailing blank and COPY,1,4 takes four characters from position 1, so 000123 gives 0001 and
// the code is 0012-2008-0001. In the second, two positions of the year-and-number rule start at 2,
// so A7 gives just 7.
TEST_P(CollectionNumberingDb, TheCollectionsRulesComposeTheCode)
{
    // A rule with the values typed into the new row, the code expected in KEYWORD, and whether the
    // message about a faulty rule is expected. A faulty rule still lets the row be saved: in the
    // third case COPY,x,2 falls back on the 1,2 of the year part, so 98765 gives 98.
    struct Case {
        QStringList rule;
        QString qzh, year, ajh, code;
        bool fault;
    } cases[] = {
        {{"QZH|全部", "-", "ND|全部", "-", "AJH|COPY,1,4"}, "0012 ", "2008", "000123", "0012-2008-0001", false},
        // Parts are taken as they stand: a short value is not padded.
        {{"ND|全部", "-", "AJH|copy,2,3"}, "001", "2009", "A7", "2009-7", false},
        // An unreadable part takes the positions of the one before.
        {{"ND|copy,1,2", "-", "AJH|COPY,x,2"}, "001", "2010", "98765", "20-98", true},
        // A value with a quote is counted as typed.
        {{"QZH|全部", "/", "AJH|全部"}, "0'1", "2011", "5", "0'1/5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        run("DELETE FROM D_DHGZ2");
        // The former case's row goes too, which leaves the new volume as the only collected row
        // that keywordOf can find.
        run("DELETE FROM D_VOL2");
        codeRule(2, "D_VOL2", c.rule);
        openCollection("01", "D_VOL2", 2);
        prompter.clear();
        ASSERT_TRUE(append(*pro, {{"全宗号", c.qzh}, {"年度", c.year}, {"案卷号", c.ajh}}))
            << qPrintable(prompter.texts().join('|'));
        EXPECT_EQ(keywordOf("D_VOL2", "ATTR=1"), c.code);
        EXPECT_EQ(prompter.hasShown("档号规则设置有误"), c.fault);
        EXPECT_FALSE(prompter.hasShown(kTaken));
    }
}

// The part D_VOL.AJH comes from the volume the file lies under, not from the file. Which grid
// holds that volume depends on the mode: in "01" volumes are in pro and their files in vol, while
// in "11" projects are in pro, volumes in vol and files in file.
TEST_P(CollectionNumberingDb, FileCodesTakeTheVolumeShownInEachMode)
{
    codeRule(2, "D_FILE2", {"D_VOL.AJH|全部", "-", "JIANH|全部"});
    codeRule(1, "D_FILE1", {"D_VOL.AJH|全部", "-", "JIANH|全部"});
    addRow("D_VOL2", 7, -1, "001", "ROOT", 0, 1, 2);
    run("UPDATE D_VOL2 SET AJH='V07'");
    addRow("D_PRJ1", 1, -1, "001", "ROOT", 0, 1, 2);
    addRow("D_VOL1", 5, 1, "001", "ROOT", 0, 1, 2);
    run("UPDATE D_VOL1 SET AJH='V05'");
    // append names its values by caption, so the file table of type 1 needs a field with the
    // caption 件号.
    addField("D_FILE1", "JIANH", "件号", 8);
    // "01": the volume is the top grid's row.
    openCollection("01", "D_VOL2", 2);
    ASSERT_TRUE(append(*vol, {{"件号", "5"}})) << qPrintable(prompter.texts().join('|'));
    EXPECT_EQ(keywordOf("D_FILE2", "PID=7"), "V07-5");
    // "11": the middle grid's row.
    openCollection("11", "D_PRJ1", 1);
    // The volume has to be the one shown in the middle grid, or the code below would have no V05
    // to take.
    ASSERT_EQ(rowsOf(*vol), QList<int>{5});
    cw->SetCurrentGrid(*file);
    ASSERT_TRUE(append(*file, {{"件号", "6"}})) << qPrintable(prompter.texts().join('|'));
    EXPECT_EQ(keywordOf("D_FILE1", "PID=5"), "V05-6");
}

// Follows one code, 2009-1, through a refused save, a repeated save, a silent save and a save
// under a volume. A row counts as holding a code only when it is collected and not deleted, that
// is with ATTR=1 and STATUS=0.
TEST_P(CollectionNumberingDb, ACodeTakenAmongCollectedRowsIsAskedAbout)
{
    codeRule(2, "D_VOL2", {"ND|全部", "-", "AJH|全部"});
    codeRule(2, "D_FILE2", {"ND|全部", "-", "JIANH|全部"});
    addRow("D_VOL2", 7, -1, "001", "ROOT", 0, 1, 2);
    run("UPDATE D_VOL2 SET KEYWORD='2009-1', ND='2009', AJH='1' WHERE DID=7");
    // Archived and deleted rows holding a code do not count.
    addRow("D_VOL2", 8, -1, "001", "ROOT", 0, 0, 2);
    addRow("D_VOL2", 9, -1, "001", "ROOT", 1, 1, 2);
    run("UPDATE D_VOL2 SET KEYWORD='2009-2' WHERE DID IN (8,9)");
    openCollection("01", "D_VOL2", 2);
    const int before = count("D_VOL2");

    // The answer No: the save fails, the row stays in edit mode and nothing is written.
    prompter.queueAnswers({false});
    EXPECT_FALSE(append(*pro, {{"年度", "2009"}, {"案卷号", "1"}}));
    EXPECT_EQ(prompter.texts(), QStringList{kTaken});
    EXPECT_TRUE(pro->Adq().editing());
    EXPECT_EQ(count("D_VOL2"), before);
    // The refused row is still being edited and has to be given up before another can be appended.
    pro->Adq().cancel();
    prompter.clear();
    ASSERT_TRUE(append(*pro, {{"年度", "2009"}, {"案卷号", "2"}}));
    EXPECT_TRUE(prompter.texts().isEmpty());

    // Re-saving a row whose code is stored asks nothing although another row holds it.
    run("UPDATE D_VOL2 SET KEYWORD='2009-1' WHERE DID=8");
    // Row 8 now counts as a collected holder of 2009-1 beside row 7, so the quiet save below can't
    // be explained by the code being unique.
    run("UPDATE D_VOL2 SET ATTR=1 WHERE DID=8");
    // The grid still has the rows it read before the two updates.
    ASSERT_TRUE(pro->RefreshData());
    prompter.clear();
    ASSERT_TRUE(pro->Adq().locate(pro->ResultName("DID"), 7));
    pro->Adq().edit();
    pro->Adq().setValue(pro->ColumnOf("题名"), "t");
    EXPECT_TRUE(pro->Adq().post());
    EXPECT_TRUE(prompter.texts().isEmpty());

    // Setting "0" saves silently.
    setting(n::kAskSetting, n::kAskSetting, "0");
    prompter.clear();
    ASSERT_TRUE(append(*pro, {{"年度", "2009"}, {"案卷号", "1"}}));
    EXPECT_TRUE(prompter.texts().isEmpty());
    // Rows 7 and 8 and the one just saved; the row refused earlier was cancelled.
    EXPECT_EQ(count("D_VOL2", "KEYWORD='2009-1' AND ATTR=1"), 3);

    // A file under its volume is never tested.
    setting(n::kAskSetting, n::kAskSetting, "1");
    // This file's stored code is the one that the new file's year 2009 and item number 3 compose,
    // so a test for taken codes would have to ask. The setting is back at "1", so the silence
    // comes from the file's place under a volume.
    addRow("D_FILE2", 70, 7, "001", "ROOT", 0, 1, 2);
    run("UPDATE D_FILE2 SET KEYWORD='2009-3'");
    openCollection("01", "D_VOL2", 2);
    ASSERT_TRUE(pro->Adq().locate(pro->ResultName("DID"), 7));
    prompter.clear();
    ASSERT_TRUE(append(*vol, {{"年度", "2009"}, {"件号", "3"}}));
    EXPECT_TRUE(prompter.texts().isEmpty());
}

namespace {

// Archived 永久 volumes 0012 and 0007 and 长期 none; serial column AJH, grouped by BGQX.
class CollectionSerials : public CollectionNumberingDb {
protected:
    void SetUp() override
    {
        CollectionNumberingDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The serial column and the grouping are separate rows; a test below removes only the
        // first to turn numbering off.
        run("INSERT INTO D_PATHCONFIG2(DID,PATHNAME,PATHVALUE) VALUES(1,'2_ZZ','AJH')");
        run("INSERT INTO D_PATHCONFIG2(DID,PATHNAME,PATHVALUE) VALUES(2,'2_FL','BGQX')");
        archived(1, "永久", "0012");
        archived(2, "永久", "0007");
    }
    // ATTR=0 makes the row archived: its number counts towards the largest of its group, but the
    // row isn't shown in the collection and so isn't selected.
    void archived(int did, const QString& period, const QString& ajh)
    {
        addRow("D_VOL2", did, -1, "001", "ROOT", 0, 0, 2);
        run("UPDATE D_VOL2 SET BGQX=?, AJH=? WHERE DID=?", {period, ajh, did});
    }
    // ATTR=1 makes the row part of the collection. AJH isn't set, so the row is still to be
    // numbered.
    void collected(int did, const QString& period)
    {
        addRow("D_VOL2", did, -1, "001", "ROOT", 0, 1, 2);
        run("UPDATE D_VOL2 SET BGQX=? WHERE DID=?", {period, did});
    }
    QString ajh(int did) { return text(QStringLiteral("SELECT AJH FROM D_VOL2 WHERE DID=%1").arg(did)); }
    // Opens the collection afresh so that the grid reads rows just written by SQL. The expected
    // false comes back even when rows were numbered, so the tests judge the outcome by reading
    // AJH.
    void numberAll()
    {
        openCollection("01", "D_VOL2", 2);
        pro->SelectAll();
        EXPECT_FALSE(SetArchiveSerialNumbers(s(), *pro, "D_VOL2"));
    }
};

}  // namespace

// A group's next number is its largest plus one, padded to the width of that largest: after 0012
// come 0013 and 0014. A group without a number starts at 1, unpadded.
TEST_P(CollectionSerials, EachGroupRunsOnFromItsLargestWholeNumber)
{
    collected(20, "永久");
    collected(21, "永久");
    collected(22, "长期");
    numberAll();
    EXPECT_EQ(ajh(20), "0013");
    EXPECT_EQ(ajh(21), "0014");
    EXPECT_EQ(ajh(22), "1");
    EXPECT_EQ(ajh(1), "0012");

    // 99 and 100 give 101 (not 100 again); "A7" is passed over.
    run("DELETE FROM D_VOL2");
    archived(1, "永久", "99");
    archived(2, "永久", "100");
    archived(3, "长期", "A7");
    archived(4, "长期", "08");
    collected(20, "永久");
    collected(22, "长期");
    numberAll();
    EXPECT_EQ(ajh(20), "101");
    // The width is kept here too: 08 gives 09, not 9.
    EXPECT_EQ(ajh(22), "09");
}

// Each group has an archived volume with its own index as number, so a largest number taken from
// the wrong group shows at once.
TEST_P(CollectionSerials, ManyGroupsEachRunOnFromTheirOwnLargest)
{
    // More groups than one read of the largest numbers holds, one group value with a quote, and
    // the rows of a group apart in the selection.
    run("DELETE FROM D_VOL2");
    const int groups = 210;
    // Index 0 gives the value with the quote, G'0; the others give G1 to G209.
    auto period = [](int k) { return k == 0 ? QStringLiteral("G'0") : QStringLiteral("G%1").arg(k); };
    for (int k = 0; k < groups; ++k) {
        archived(1000 + k, period(k), QString::number(k));
        collected(2000 + k, period(k));
        collected(3000 + k, period(k));
    }
    numberAll();
    for (int k = 0; k < groups; ++k) {
        // The two volumes of group k have to get k+1 and k+2, but either may come first. For k=5
        // the archived volume has 5, so 6 and 7 are expected.
        const QStringList got{ajh(2000 + k), ajh(3000 + k)};
        EXPECT_TRUE(got.contains(QString::number(k + 1)) && got.contains(QString::number(k + 2)))
            << period(k).toStdString() << ": " << got.join(',').toStdString();
    }
}

// Covers the two ways in which a run ends without numbers: no serial column configured, and no
// rows selected.
TEST_P(CollectionSerials, WithoutTheSerialSettingNothingChanges)
{
    collected(20, "永久");
    run("DELETE FROM D_PATHCONFIG2 WHERE PATHNAME='2_ZZ'");
    numberAll();
    EXPECT_EQ(ajh(20), "");
    // Nothing selected.
    pro->Adq().cancel();
    openCollection("01", "D_VOL2", 2);
    prompter.clear();
    // This grid was never given a table or rows, so there is nothing to select.
    ArchiveGrid empty(s());
    EXPECT_FALSE(SetArchiveSerialNumbers(s(), empty, "D_VOL2"));
    EXPECT_EQ(prompter.texts(), QStringList{"请先选择数据!"});
}

// Runs the numbering in two processes with their own connections, which share nothing but the
// database. Both take numbers for the group 永久, whose largest is 0012 at the start.
TEST_P(CollectionSerials, TwoClientsNumberingOneGroupGiveDistinctNumbers)
{
    // Rows just archived (the record editor numbers after the state change): each client's
    // numbers count for the other once committed, so the lock keeps them apart.
    const int n = 100;
    for (int did = 100; did < 100 + 2 * n; ++did)
        archived(did, "永久", QString());
    // Makes the numbers NULL, as the checks need it: COUNT(DISTINCT AJH) passes over NULL, so a
    // row left without a number lowers the count, and the IS NULL check finds it.
    run("UPDATE D_VOL2 SET AJH=NULL WHERE DID>=100");
    QProcess a, b;
    const QStringList common = {testDb->connString(), testDb->programDir()};
    // The ranges don't overlap, so no row is numbered by both processes and equal numbers could
    // only come from reading the same largest number.
    a.start(QStringLiteral(PELOR_SERIAL_WORKER), common + QStringList{"100", "199"});
    b.start(QStringLiteral(PELOR_SERIAL_WORKER), common + QStringList{"200", "299"});
    ASSERT_TRUE(a.waitForFinished(300000));
    ASSERT_TRUE(b.waitForFinished(300000));
    EXPECT_EQ(a.exitCode(), 0) << a.readAllStandardOutput().constData() << a.readAllStandardError().constData();
    EXPECT_EQ(b.exitCode(), 0) << b.readAllStandardOutput().constData() << b.readAllStandardError().constData();
    bool ok = false;
    EXPECT_EQ(db().scalar("SELECT COUNT(DISTINCT AJH) FROM D_VOL2 WHERE DID>=100", {}, &ok).toInt(), 2 * n);
    EXPECT_EQ(count("D_VOL2", "DID>=100 AND AJH IS NULL"), 0);
    // 12 + 200 = 212, so no number was left out either. MAX compares text here, which gives the
    // right order because the numbers all have four digits.
    EXPECT_EQ(db().scalar("SELECT MAX(AJH) FROM D_VOL2", {}, &ok).toString(), "0212");
}

namespace {

// Type 2's files with 年度, 保管期限, 组织机构 and 件号; periods 短期, 长期, 永久; organisations A, B.
class CollectionItems : public CollectionNumberingDb {
protected:
    void SetUp() override
    {
        CollectionNumberingDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addField("D_FILE2", "JGWT", "组织机构", 16);
        // Made by the fixture itself with a plain CREATE TABLE, which fails if the table is still
        // there; TearDown therefore drops both lookup tables.
        run("CREATE TABLE P_BGQX(BGQXDM int, BGQXMC varchar(64))");
        run("INSERT INTO P_BGQX VALUES(1,'长期')");
        run("INSERT INTO P_BGQX VALUES(2,'永久')");
        run("CREATE TABLE P_BMMC(F1 int, F2 varchar(64))");
        // B is inserted before A although its F1 is larger, so the order of insertion alone would
        // not put A first.
        run("INSERT INTO P_BMMC VALUES(2,'B')");
        run("INSERT INTO P_BMMC VALUES(1,'A')");
    }
    void TearDown() override
    {
        // A skipped test never created the tables, so there is nothing to drop. Dropping comes
        // before the base TearDown because it still needs the database.
        if (!IsSkipped()) {
            run("DROP TABLE P_BGQX");
            run("DROP TABLE P_BMMC");
        }
        CollectionNumberingDb::TearDown();
    }
    // PID -1 puts the file under no volume, which is why it appears in the bottom grid that
    // runItems selects from.
    void loose(int did, const QString& year, const QString& period, const QString& org)
    {
        addRow("D_FILE2", did, -1, "001", "ROOT", 0, 1, 2);
        run("UPDATE D_FILE2 SET ND=?, BGQX=?, JGWT=? WHERE DID=?", {year, period, org, did});
    }
    QString item(int did) { return text(QStringLiteral("SELECT JIANH FROM D_FILE2 WHERE DID=%1").arg(did)); }
    // The action works on the current grid, so that is set before the rows are selected. Texts are
    // cleared last, which leaves just those of the action. RunBound is expected to be true even
    // when the action stops with a message.
    void runItems()
    {
        openCollection("01", "D_VOL2", 2);
        cw->SetCurrentGrid(*file);
        file->SelectAll();
        prompter.clear();
        EXPECT_TRUE(cw->RunBound(n::kItemAction));
    }
};

}  // namespace

// Numbers start at 001 in each period and run on from one organisation to the next. In 永久 the
// files 33 and 35 of organisation A get 001 and 002, and file 31 of B goes on with 003, although
// it has the lowest DID.
TEST_P(CollectionItems, EachPeriodCountsAcrossOrganisations)
{
    loose(31, "2008", "永久", "B");
    loose(32, "2008", "长期", "A");
    loose(33, "2008", "永久", "A");
    loose(34, "2008", "长期", "B");
    loose(35, "2008", "永久", "A");
    runItems();
    EXPECT_EQ(prompter.texts(), QStringList{n::kItemsDone});
    EXPECT_EQ(item(32), "001");
    EXPECT_EQ(item(34), "002");
    EXPECT_EQ(item(33), "001");
    EXPECT_EQ(item(35), "002");
    EXPECT_EQ(item(31), "003");
}

// Both conditions are checked for the whole selection before the first number is written, so a
// refusal leaves no file numbered.
TEST_P(CollectionItems, TwoYearsOrAReadOnlyRowStopBeforeAnyChange)
{
    loose(31, "2008", "永久", "A");
    loose(32, "2009", "永久", "A");
    runItems();
    EXPECT_EQ(prompter.texts(), QStringList{n::kOneYear});
    EXPECT_EQ(item(31), "");
    EXPECT_EQ(item(32), "");

    // One year, but a received row the user may not change: nothing is numbered.
    run("UPDATE D_FILE2 SET ND='2008'");
    run("UPDATE D_FILE2 SET ATTREX=0 WHERE DID=31");
    openCollection("01", "D_VOL2", 2);
    // Replaces the rights that came with the login. With the type's edit right alone, a row whose
    // ATTREX is 0 or 2 is read-only even for its creator.
    cw->Rights = WorkspaceRights{};
    cw->Rights.typeEdit = true;
    cw->SetCurrentGrid(*file);
    file->SelectAll();
    prompter.clear();
    EXPECT_TRUE(cw->RunBound(n::kItemAction));
    EXPECT_EQ(prompter.texts(), QStringList{n::kNoReadOnly});
    EXPECT_EQ(count("D_FILE2", "JIANH IS NOT NULL"), 0);
}

PELOR_BOTH_BACKENDS(CollectionNumberingDb);
PELOR_BOTH_BACKENDS(CollectionSerials);
PELOR_BOTH_BACKENDS(CollectionItems);

namespace {

// Volumes of type 2: archived live 1 and 5 of fonds 001, deleted 2, collected 3, another fonds' 4.
class ArchivedVolumesDb : public CollectionNumberingDb {
protected:
    // Gives each excluded kind of volume one row, so a missing condition shows up as an extra DID
    // in the expected lists.
    void SetUp() override
    {
        CollectionNumberingDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addRow("D_VOL2", 1, -1, "001", "ROOT", 0, 0, 2);
        addRow("D_VOL2", 2, -1, "001", "ROOT", 1, 0, 2);
        addRow("D_VOL2", 3, -1, "001", "ROOT", 0, 1, 2);
        addRow("D_VOL2", 4, -1, "0'1", "ROOT", 0, 0, 2);
        addRow("D_VOL2", 5, -1, "001", "ROOT", 0, 0, 2);
        // Gives the numbers A1 to A5, so the search AJH LIKE 'A%' matches all five volumes and
        // leaves the limits to narrow them.
        run("UPDATE D_VOL2 SET AJH='A'||CAST(DID AS varchar(4))");
        logIn(kRoot);
        volumes = std::make_unique<ArchiveGrid>(s());
        files = std::make_unique<ArchiveGrid>(s());
        choice = std::make_unique<ArchivedVolumeChoice>(s(), *volumes, *files);
    }
    void TearDown() override
    {
        // The choice was built on references to both grids, and volumes points to files through
        // SonGrid, so they are released in this order.
        choice.reset();
        volumes.reset();
        files.reset();
        CollectionNumberingDb::TearDown();
    }
    std::unique_ptr<ArchiveGrid> volumes, files;
    std::unique_ptr<ArchivedVolumeChoice> choice;
};

}  // namespace

// Show can be called again on the same object: each call sets the rows and both labels for the
// given fonds and type. The answer stays empty until a volume is clicked.
TEST_P(ArchivedVolumesDb, OnlyLiveArchivedVolumesOfTheFondsAreOffered)
{
    ASSERT_TRUE(choice->Show("01", "001", 2));
    EXPECT_EQ(rowsOf(*volumes), (QList<int>{1, 5}));
    EXPECT_EQ(choice->VolumeLabel, "案卷");
    EXPECT_EQ(choice->FileLabel, "案卷内文件");
    EXPECT_EQ(volumes->SonGrid, files.get());
    // Nothing clicked: no volume.
    EXPECT_EQ(choice->AnsweredDid, "");
    // A fonds with a quote is taken as typed.
    ASSERT_TRUE(choice->Show("01", "0'1", 2));
    EXPECT_EQ(rowsOf(*volumes), QList<int>{4});

    // The same type is now managed by boxes, and the next Show takes up the other pair of labels.
    run("UPDATE S_DALX SET GLMS=1 WHERE CODE=2");
    ASSERT_TRUE(choice->Show("01", "001", 2));
    EXPECT_EQ(choice->VolumeLabel, "盒");
    EXPECT_EQ(choice->FileLabel, "盒内文件");
    // The click answers the last selected volume.
    volumes->Adq().setRecNo(2);
    volumes->MarkCurrentOnly();
    choice->VolumeClicked();
    EXPECT_EQ(choice->AnsweredDid, "5");
}

// A search with "Current" is added with AND to the one before, which is put in brackets so that an
// OR inside it would keep its meaning. After the first search volumes 1 and 5 remain, after DID>1
// only 5.
TEST_P(ArchivedVolumesDb, SearchesNarrowOrReplaceTheCondition)
{
    ASSERT_TRUE(choice->Show("01", "001", 2));
    ASSERT_TRUE(choice->ApplySearch("AJH LIKE 'A%'", "Current"));
    ASSERT_TRUE(choice->ApplySearch("DID>1", "Current"));
    EXPECT_EQ(volumes->Awhere, "(AJH LIKE 'A%') AND DID>1");
    EXPECT_EQ(rowsOf(*volumes), QList<int>{5});
    // The scope All replaces the condition and drops any parent link; the limit still holds.
    volumes->ParentGrid = files.get();
    ASSERT_TRUE(choice->ApplySearch("DID<5", "All"));
    EXPECT_EQ(volumes->ParentGrid, nullptr);
    EXPECT_EQ(volumes->Awhere, "DID<5");
    // DID<5 matches volumes 1 to 4, but 2 is deleted, 3 is collected and 4 belongs to another
    // fonds.
    EXPECT_EQ(rowsOf(*volumes), QList<int>{1});
}

PELOR_BOTH_BACKENDS(ArchivedVolumesDb);
