// SPDX-License-Identifier: GPL-3.0-or-later
// The borrowing settings of an archive type as they are read, loaded and saved beside the rows
// of other features in its settings table.
#include "loan_fixture.h"
#include "use/borrow/BorrowSettings.h"

#include <QProcess>

using namespace pelor;
using namespace pelor::test;

namespace {

// The tests work on 文书档案, whose code 3 names the table D_PATHCONFIG3. That table starts with three
// rows of other features, which keyRows() leaves out, so it counts borrowing keys alone.
class BorrowSettingsDb : public LoanDb {
protected:
    int keyRows() { return count("D_PATHCONFIG3", "PATHNAME NOT IN ('2_ZZ','1_FL','UPDATED')"); }
    QString value(const char* key) { return ReadBorrowSetting(s(), 3, QString::fromLatin1(key)); }
    // Writes a raw row under a chosen DID, past the saving code, so a test can set up duplicates,
    // blanks and bad values in a known order.
    void store(const char* key, const QString& value, int did)
    {
        run("INSERT INTO D_PATHCONFIG3(DID,PATHNAME,PATHVALUE,BZ) VALUES(?,?,?,'')", {did, key, value});
    }
};

const QString kSaved = QStringLiteral("成功保存记录!");
const QString kFailed = QStringLiteral("保存记录出现异常,请退出重试!");

}  // namespace

TEST(BorrowPeriods, TextsReadAsDaysOrMonths)
{
    // A month counts as 30 days, so 2月 gives 60. Spaces around or inside the text are ignored. A
    // bare number has no unit but still counts as that many days, and an empty text gives 0.
    const struct {
        const char* text;
        BorrowPeriod::Unit unit;
        int number;
        int days;
    } cases[] = {
        {"15天", BorrowPeriod::Days, 15, 15}, {"2月", BorrowPeriod::Months, 2, 60},
        {" 3 月", BorrowPeriod::Months, 3, 90}, {"20", BorrowPeriod::None, 20, 20},
        {"", BorrowPeriod::None, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const BorrowPeriod p = ParseBorrowPeriod(QString::fromUtf8(c.text));
        EXPECT_EQ(p.unit, c.unit);
        EXPECT_EQ(p.number, c.number);
        EXPECT_EQ(BorrowPeriodDays(QString::fromUtf8(c.text)), c.days);
    }
}

TEST_P(BorrowSettingsDb, SavingWritesTheTenKeysOnceAndKeepsOtherRows)
{
    BorrowSettings settings(s());
    EXPECT_EQ(settings.TypeNames(), (QStringList{"文书档案", "照片档案"}));
    BorrowSettingValues v;
    v.overdueRefuses = true;
    v.loanUnit = BorrowPeriod::Months;
    v.loanMonths = 2;
    v.reserveDays = 31;
    v.byPhone = true;
    v.keptCopies = 0;
    v.limit = 7;  // saved although the limit is off
    ASSERT_TRUE(settings.Save("文书档案", v));
    EXPECT_EQ(prompter.texts().last(), kSaved);
    // The second save has to replace the rows of the first; appending them would give 20 keys.
    ASSERT_TRUE(settings.Save("文书档案", v));
    EXPECT_EQ(keyRows(), 10);
    EXPECT_EQ(count("D_PATHCONFIG3", "PATHNAME IN ('2_ZZ','1_FL','UPDATED')"), 3);
    // The unit decides which number is stored: months with loanMonths 2 give "2月", while the
    // reservation stays on its default unit and gives "31天". Values not set above are written with
    // their defaults.
    const struct {
        const char* key;
        const char* value;
        const char* remark;
    } expected[] = {
        {"GQ", "1", "资料过期未归还者禁止借阅"}, {"MRFS", "1", "默认借阅份数"},
        {"MRJYSJ", "2月", "默认借阅时间"}, {"MRYYSJ", "31天", "默认预约时间"},
        {"TZFS", "1", "默认通知方式"}, {"MRYYFS", "1", "默认预约份数"},
        {"MRBLFS", "0", "默认保留份数"}, {"CANORDER", "0", "无磁卡号码不能借阅及预约档案"},
        {"ISLIMIT", "0", "最大份数限制"}, {"LIMITNUM", "7", "最大借阅及预约份数"},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.key);
        EXPECT_EQ(count("D_PATHCONFIG3", QStringLiteral("PATHNAME='%1'").arg(e.key)), 1);
        EXPECT_EQ(text("SELECT BZ FROM D_PATHCONFIG3 WHERE PATHNAME=?", {e.key}), QString::fromUtf8(e.remark));
        EXPECT_EQ(value(e.key), QString::fromUtf8(e.value));
    }
    // Numbered above the rows that were there, in the keys' order.
    EXPECT_EQ(dids("SELECT DID FROM D_PATHCONFIG3 WHERE PATHNAME IN ('GQ','LIMITNUM') ORDER BY DID").size(), 2);
    EXPECT_GT(text("SELECT MIN(DID) FROM D_PATHCONFIG3 WHERE PATHNAME='GQ'").toInt(), 3);
    EXPECT_LT(text("SELECT DID FROM D_PATHCONFIG3 WHERE PATHNAME='GQ'").toInt(),
              text("SELECT DID FROM D_PATHCONFIG3 WHERE PATHNAME='LIMITNUM'").toInt());

    // Loaded back as saved.
    BorrowSettingValues shown;
    ASSERT_TRUE(settings.Load("文书档案", shown));
    EXPECT_TRUE(shown.overdueRefuses);
    EXPECT_EQ(shown.loanUnit, BorrowPeriod::Months);
    EXPECT_EQ(shown.loanMonths, 2);
    EXPECT_EQ(shown.reserveUnit, BorrowPeriod::Days);
    EXPECT_EQ(shown.reserveDays, 31);
    EXPECT_TRUE(shown.byPhone);
    EXPECT_EQ(shown.keptCopies, 0);
    EXPECT_FALSE(shown.limited);
    EXPECT_EQ(shown.limit, 7);
}

TEST_P(BorrowSettingsDb, AKeyReadsItsFirstRowTrimmedAndAMissingOneEmpty)
{
    // Two rows share a key, and the lower DID decides: 10 is read and 11 ignored. The key with an
    // empty value and the key without a row both read as empty text.
    store("MRJYSJ", " 2月 ", 10);
    store("MRJYSJ", "9天", 11);
    store("GQ", "", 12);
    EXPECT_EQ(value("MRJYSJ"), "2月");
    EXPECT_EQ(value("GQ"), "");
    EXPECT_EQ(value("CANORDER"), "");
    EXPECT_EQ(ReadBorrowSetting(s(), 42, "GQ"), "");  // no such table

    // Loading: values missing or empty take their defaults, numbers their ranges.
    store("MRFS", "", 13);
    store("LIMITNUM", "5000", 14);
    store("MRYYSJ", "abc", 15);
    BorrowSettingValues v;
    // Set to a number that is no default, so that the check below can tell a value left alone from
    // one that was reset.
    v.reserveDays = 16;
    ASSERT_TRUE(BorrowSettings(s()).Load("文书档案", v));
    EXPECT_EQ(v.loanUnit, BorrowPeriod::Months);
    EXPECT_EQ(v.loanMonths, 2);
    EXPECT_EQ(v.loanDays, 1);
    EXPECT_EQ(v.copies, 1);
    EXPECT_EQ(v.keptCopies, 1);
    EXPECT_EQ(v.reserveCopies, 1);
    // 5000 lies above the range and is cut to its upper end, 1000; it is not replaced by a
    // default.
    EXPECT_EQ(v.limit, 1000);
    EXPECT_EQ(v.reserveUnit, BorrowPeriod::Days);
    EXPECT_EQ(v.reserveDays, 16);  // a text without 天 or 月 leaves the control as it was
    EXPECT_FALSE(v.overdueRefuses);
}

TEST_P(BorrowSettingsDb, AFailingRowLeavesTheOldRowsAndTellsIt)
{
    BorrowSettings settings(s());
    BorrowSettingValues v;
    v.copies = 4;
    ASSERT_TRUE(settings.Save("文书档案", v));
    // The sum of the numbers works as a fingerprint. Rows deleted and written again under new
    // numbers would change it even if count and values were the same.
    const QString before = text("SELECT SUM(DID) FROM D_PATHCONFIG3");
    // Only one of the ten keys fails to insert, so the save has to undo whatever it had done up to
    // that point.
    failOn("INSERT", "D_PATHCONFIG3", "NEW.PATHNAME='MRYYFS'");
    v.copies = 9;
    prompter.clear();
    EXPECT_FALSE(settings.Save("文书档案", v));
    EXPECT_EQ(prompter.texts(), QStringList{kFailed});
    EXPECT_EQ(keyRows(), 10);
    EXPECT_EQ(value("MRFS"), "4");
    EXPECT_EQ(text("SELECT SUM(DID) FROM D_PATHCONFIG3"), before);
}

TEST_P(BorrowSettingsDb, ATypeWithoutSettingsTableLoadsNothingAndSavesSilently)
{
    run("DROP TABLE D_PATHCONFIG5");
    BorrowSettings settings(s());
    BorrowSettingValues v;
    v.copies = 5;
    // A failed load must not touch the caller's values, hence the 5 set beforehand. Saving fails
    // without a message here, unlike a save that breaks off while writing.
    EXPECT_FALSE(settings.Load("照片档案", v));
    EXPECT_EQ(v.copies, 5);
    EXPECT_FALSE(settings.Save("照片档案", v));
    EXPECT_FALSE(settings.Save("无此类型", v));
    EXPECT_TRUE(prompter.texts().isEmpty());
}

TEST_P(BorrowSettingsDb, ANameIsBoundAsItIs)
{
    run("INSERT INTO S_DALX(DID,CODE,CHNAME,HASPRJ,HASVOL,HASCATTABLE,GLMS,STATUS) VALUES(3,7,'O''Neil档案',0,0,0,0,0)");
    BorrowSettings settings(s());
    EXPECT_FALSE(settings.Save("O'Neil档案", {}));  // found, but it has no settings table
    // Pasted into a statement, this text would match every type; bound as a value, it matches
    // none, and no key is written.
    EXPECT_FALSE(settings.Save("' OR '1'='1", {}));
    EXPECT_TRUE(prompter.texts().isEmpty());
    EXPECT_EQ(keyRows(), 0);
}

TEST_P(BorrowSettingsDb, TwoClientsSavingAtOnceLeaveTenKeys)
{
    QList<QProcess*> workers;
    // Both processes are started before either is waited for, so that their saves overlap. Each
    // saves 50 times through its own connection, and 100 reports of "saved" mean that no save was
    // lost to the other client.
    for (int i = 0; i < 2; ++i) {
        auto* p = new QProcess;
        p->start(PELOR_BORROW_WORKER, {"save", testDb->connString(), testDb->programDir(), "文书档案", "50"});
        workers << p;
    }
    int saved = 0;
    for (QProcess* p : workers) {
        ASSERT_TRUE(p->waitForFinished(240000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().constData();
        saved += p->readAllStandardOutput().count("saved");
        delete p;
    }
    EXPECT_EQ(saved, 100);
    EXPECT_EQ(keyRows(), 10);
    EXPECT_EQ(count("D_PATHCONFIG3", "PATHNAME IN ('2_ZZ','1_FL','UPDATED')"), 3);
    // Ten keys and the three other rows give 13 different numbers; fewer would mean that both
    // clients had handed out the same DID.
    EXPECT_EQ(text("SELECT COUNT(DISTINCT DID) FROM D_PATHCONFIG3"), "13");
}

PELOR_BOTH_BACKENDS(BorrowSettingsDb);
