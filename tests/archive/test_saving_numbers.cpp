// SPDX-License-Identifier: GPL-3.0-or-later
// The entry checks and the auto numbers of rows saved through the workspace's grids, on both
// databases, and two clients numbering one group at once.
#include "archive/saving/AutoNumbers.h"
#include "archive/saving/EntryChecks.h"
#include "saving_fixture.h"

#include <QProcess>

using namespace pelor;
using namespace pelor::test;

namespace {

const QString kHeading = QStringLiteral("对不起，数据无法保存，请确认以下信息：\r\n");

class SavingChecks : public SavingDb {};

class SavingNumbers : public SavingDb {
protected:
    void SetUp() override
    {
        SavingDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Volumes 7 and 8; under 7 the 2009 files 004 and 009 and a 2010 file 050; under 8 a
        // 2009 file 070.
        addRow("D_VOL2", 7, -1, "001", "ROOT");
        addRow("D_VOL2", 8, -1, "001", "ROOT");
        struct {
            int did, pid;
            const char *year, *item;
        } files[] = {{71, 7, "2009", "004"}, {72, 7, "2009", "009"}, {73, 7, "2010", "050"}, {81, 8, "2009", "070"}};
        for (const auto& f : files) {
            addRow("D_FILE2", f.did, f.pid, "001", "ROOT");
            run("UPDATE D_FILE2 SET ND=?, JIANH=? WHERE DID=?", {f.year, f.item, f.did});
        }
    }

    // A new row of the file grid saved with its numbers; the number it took.
    QString saveNew(const QString& parent, const QList<std::pair<QString, QVariant>>& values, int renumber = 0)
    {
        EXPECT_TRUE(file->Adq().append());
        for (const auto& [name, value] : values)
            file->Adq().setValue(name, value);
        EXPECT_TRUE(SaveWithAutoNumbers(s(), *file, parent, renumber)) << qPrintable(prompter.texts().join('|'));
        return file->Adq().value("件号").toString();
    }
};

}  // namespace

TEST_P(SavingChecks, EmptyRequiredAndRepeatedUniqueFieldsGiveTheirMessages)
{
    markField("D_FILE3", "ZRZ", 1, 0);
    markField("D_FILE3", "BZ", 1, 0);
    markField("D_FILE3", "TITLE", 0, 1);
    addRow("D_FILE3", 1, -1, "001", "ROOT", 1);  // deleted, and still counted
    addRow("D_FILE3", 2, -1, "001", "ROOT");
    run("UPDATE D_FILE3 SET TITLE='甲''乙', ZRZ='某', BZ='注'");
    run("UPDATE D_FILE3 SET TITLE='丁' WHERE DID=1");
    open("00", "D_FILE3", 3);
    // A new row: both required fields in column order.
    ASSERT_TRUE(file->Adq().append());
    file->Adq().setValue("题名", "丙");
    CheckEntryRules(s(), *file);
    EXPECT_TRUE(file->NotNullValueCheck);
    EXPECT_EQ(file->NotNullErrMsg, kHeading + "责任者 不能为空，请填入相应信息\r\n备注 不能为空，请填入相应信息\r\n");
    EXPECT_FALSE(file->RepeatValueCheck);
    EXPECT_TRUE(file->RepeatErrMsg.isEmpty());
    file->Adq().cancel();
    // Editing row 2: its own title is no repeat, the deleted row's is.
    ASSERT_TRUE(file->Adq().locate("DID", 2));
    file->Adq().edit();
    CheckEntryRules(s(), *file);
    EXPECT_FALSE(file->NotNullValueCheck);
    EXPECT_FALSE(file->RepeatValueCheck);
    file->Adq().setValue("题名", "丁");
    CheckEntryRules(s(), *file);
    EXPECT_TRUE(file->RepeatValueCheck);
    EXPECT_EQ(file->RepeatErrMsg,
              kHeading + "题名 被设置为不可重复，请尝试填入不同的内容 ,或者请确认回收站中是否有相同信息的数据存在 \r\n");
    // Through the save: the grid shows the message and writes nothing.
    EXPECT_FALSE(file->Adq().post());
    EXPECT_TRUE(prompter.hasShown(file->RepeatErrMsg));
    EXPECT_EQ(count("D_FILE3", "TITLE='丁'"), 1);
}

TEST_P(SavingChecks, ARequiredFieldTheUserNumbersMayStayEmpty)
{
    markField("D_FILE3", "JIANH", 1, 0);
    open("00", "D_FILE3", 3);
    ASSERT_TRUE(file->Adq().append());
    CheckEntryRules(s(), *file);
    EXPECT_TRUE(file->NotNullValueCheck);
    EXPECT_FALSE(IsAutoIncrementField(s(), "D_FILE3", "件号"));
    run("UPDATE S_USER SET INI=? WHERE USERCODE='ROOT'", {"[ROOT_0_D_FILE3_0_字段自增]\n件号=1\n题名=0\n"});
    EXPECT_TRUE(IsAutoIncrementField(s(), "D_FILE3", "件号"));
    EXPECT_FALSE(IsAutoIncrementField(s(), "D_FILE3", "题名"));
    CheckEntryRules(s(), *file);
    EXPECT_FALSE(file->NotNullValueCheck);
    EXPECT_TRUE(file->NotNullErrMsg.isEmpty());
}

TEST_P(SavingNumbers, TheNextNumberOfTheGroupUnderTheParent)
{
    numberRule("D_FILE2", "ND", "JIANH", "件号", 3);
    open("01", "D_VOL2", 2);
    ASSERT_TRUE(vol->Adq().locate("DID", 7));
    EXPECT_EQ(saveNew("7", {{"年度", "2009"}}), "010");
    // A number already given is kept, unless the row is numbered again.
    EXPECT_EQ(saveNew("7", {{"年度", "2009"}, {"件号", "003"}}), "003");
    EXPECT_EQ(saveNew("7", {{"年度", "2009"}, {"件号", "003"}}, 1), "011");
    EXPECT_EQ(saveNew("7", {{"年度", "2011"}}), "001");
    EXPECT_EQ(count("D_FILE2", "PID=7 AND JIANH='010' AND ND='2009'"), 1);
}

TEST_P(SavingNumbers, LooseRowsAndTheSeparateSwitch)
{
    numberRule("D_FILE3", "", "JIANH", "件号", 2, 1);
    struct {
        int did, pid, attr;
        const char* item;
    } rows[] = {{1, -1, 0, "03"}, {2, 5, 0, "40"}, {3, -1, 1, "07"}};
    for (const auto& r : rows) {
        addRow("D_FILE3", r.did, r.pid, "001", "ROOT", 0, r.attr);
        run("UPDATE D_FILE3 SET JIANH=? WHERE DID=?", {r.item, r.did});
    }
    open("00", "D_FILE3", 3);
    // All data: a loose row among the loose archived rows only.
    EXPECT_EQ(saveNew("-1", {}), "04");
    // A row with a parent among the rows with one.
    EXPECT_EQ(saveNew("5", {{"PID", 5}}), "41");
    // [分开自增] 0: archived and collected rows share one sequence.
    setting("分开自增", "是否分开自增数据", "0");
    EXPECT_EQ(saveNew("-1", {}), "08");
}

TEST_P(SavingNumbers, ANumberThatCannotBeTakenStopsTheSave)
{
    numberRule("D_FILE2", "ND", "JIANH", "件号", 3);
    run("UPDATE D_FILE2 SET JIANH='abcd' WHERE DID=72");
    open("01", "D_VOL2", 2);
    ASSERT_TRUE(vol->Adq().locate("DID", 7));
    ASSERT_TRUE(file->Adq().append());
    file->Adq().setValue("年度", "2009");
    EXPECT_FALSE(SaveWithAutoNumbers(s(), *file, "7", 0));
    EXPECT_TRUE(prompter.hasShown(AutoNumberFailedMessage("件号")));
    EXPECT_TRUE(file->Adq().inserting());
    EXPECT_EQ(count("D_FILE2"), 4);
    EXPECT_EQ(count("D_FILE2", "JIANH='-1'"), 0);
}

TEST_P(SavingNumbers, TwoClientsNumberingOneGroupTakeDistinctNumbers)
{
    numberRule("D_FILE3", "ND", "JIANH", "件号", 4);
    const int n = 200;
    QProcess a, b;
    const QStringList args = {testDb->connString(), testDb->programDir(), QString::number(n)};
    a.start(QStringLiteral(PELOR_NUMBERING_WORKER), args);
    b.start(QStringLiteral(PELOR_NUMBERING_WORKER), args);
    ASSERT_TRUE(a.waitForFinished(300000));
    ASSERT_TRUE(b.waitForFinished(300000));
    EXPECT_EQ(a.exitCode(), 0) << a.readAllStandardOutput().constData() << a.readAllStandardError().constData();
    EXPECT_EQ(b.exitCode(), 0) << b.readAllStandardOutput().constData() << b.readAllStandardError().constData();
    EXPECT_EQ(count("D_FILE3"), 2 * n);
    bool ok = false;
    EXPECT_EQ(db().scalar("SELECT COUNT(DISTINCT JIANH) FROM D_FILE3", {}, &ok).toInt(), 2 * n);
    EXPECT_EQ(db().scalar("SELECT MAX(JIANH) FROM D_FILE3", {}, &ok).toString(), "0400");
}

PELOR_BOTH_BACKENDS(SavingChecks);
PELOR_BOTH_BACKENDS(SavingNumbers);
