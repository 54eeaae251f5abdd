// SPDX-License-Identifier: GPL-3.0-or-later
// The one evaluator of the roll-up rules from files to volumes, as set statements on both
// databases: each rule word by the source field's type, both stored spellings of a word, the
// kinds volume forming and the import add, volumes without files, rules naming no column, more
// volumes than one statement takes, and a failing rule.
#include "controls/grid/VolumeRollupRules.h"
#include "saving_fixture.h"

using namespace pelor;
using namespace pelor::test;

namespace {

class VolumeRollups : public SavingDb {
protected:
    void SetUp() override
    {
        SavingDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        typed("D_FILE2", "XYS", "页数", "integer", 3);
        typed("D_FILE2", "XZL", "重量", "double precision", 6);
        typed("D_FILE2", "XRQ", "日期", "timestamp", 11);
        addField("D_FILE2", "XBZ", "备注", 40);
        for (const char* f : {"XYMFW", "XZYS", "XPJYS", "XZDRQ", "XBZHE", "XZLHE", "XZLFW"})
            addField("D_VOL2", f, QString::fromLatin1(f), 60);
        // Volume 1: files of 3 and 8 pages and one deleted; volume 2: one of 12; volume 3 empty.
        addRow("D_VOL2", 1, -1, "001", "u1");
        addRow("D_VOL2", 2, -1, "001", "u1");
        addRow("D_VOL2", 3, -1, "001", "u1");
        file(10, 1, 3, 1.5, "2024-05-06", "甲");
        file(11, 1, 8, 2.25, "2025-01-02", "乙");
        file(12, 1, 99, 9, "2030-01-01", "丙", 1);
        file(20, 2, 12, 4, "2023-03-04", "丁");
        run("UPDATE D_VOL2 SET XBZHE='原值'");
    }
    void typed(const QString& table, const QString& field, const QString& chName, const QString& sqlType, int type)
    {
        run(QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(table, field, sqlType));
        const int did = text(QStringLiteral("SELECT MAX(DID) FROM F_%1").arg(table)).toInt() + 1;
        run(QStringLiteral("INSERT INTO F_%1(DID,FIELDNAME,CHNAME,FIELDTYPE,LENGTH,\"NOTNULL\",NOTDUP,NOTINWEB,FCATTR,"
                           "FMATTR) VALUES(?,?,?,?,8,0,0,0,0,0)")
                .arg(table),
            {did, field, chName, type});
    }
    void file(int did, int pid, int pages, double weight, const char* day, const char* note, int status = 0)
    {
        addRow("D_FILE2", did, pid, "001", "u1", status);
        run("UPDATE D_FILE2 SET XYS=?, XZL=?, XRQ=?, XBZ=? WHERE DID=?",
            {pages, weight, QDateTime(QDate::fromString(QString::fromLatin1(day), Qt::ISODate), QTime(0, 0)),
             QString::fromUtf8(note), did});
    }
    void rule(const QString& source, const QString& target, const QString& word)
    {
        const int did = count("S_DAWJKZDDY") + 1;
        run("INSERT INTO S_DAWJKZDDY(DID,SRCTBL,DSTTBL,SFIELD,DFIELD,DYGZ) VALUES(?,'D_FILE2','D_VOL2',?,?,?)",
            {did, source, target, word});
    }
    QString vol(int did, const char* field)
    {
        return text(QStringLiteral("SELECT %1 FROM D_VOL2 WHERE DID=?").arg(QString::fromLatin1(field)), {did});
    }
};

}  // namespace

TEST_P(VolumeRollups, EveryRuleWordTakesItsValueOverTheLiveFilesOfEachVolume)
{
    rule("XYS", "XYMFW", "最小值-最大值");
    rule("XYS", "XZYS", "求和");
    rule("XYS", "XPJYS", "平均");
    rule("XRQ", "XZDRQ", "最大值");
    rule("XBZ", "XBZHE", "求和");      // a sum of text writes nothing
    rule("XZL", "XZLHE", "求和");
    rule("XZL", "XZLFW", "最小值");
    rule("XYS", "MISSING", "求和");   // no such volume column: skipped
    rule("XYS", "XYMFW", "等于");      // not a roll-up
    ASSERT_TRUE(RollUpVolumes(db(), 2, {1, 2, 3}));
    struct Case {
        int volume;
        const char* field;
        QString expected;
    } cases[] = {
        {1, "XYMFW", "3-8"}, {1, "XZYS", "11"}, {1, "XPJYS", "5"}, {1, "XBZHE", "原值"},
        {2, "XYMFW", "12-12"}, {2, "XZYS", "12"}, {2, "XPJYS", "12"},
        {3, "XYMFW", ""}, {3, "XZYS", "0"}, {3, "XPJYS", "0"}, {3, "XZDRQ", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vol(c.volume, c.field), c.expected) << c.volume << " " << c.field;
    // Reals by value (SQLite writes 4 as "4.0").
    EXPECT_EQ(vol(1, "XZLHE").toDouble(), 3.75);
    EXPECT_EQ(vol(1, "XZLFW").toDouble(), 1.5);
    EXPECT_EQ(vol(2, "XZLHE").toDouble(), 4.0);
    // The latest date, as text.
    EXPECT_TRUE(vol(1, "XZDRQ").startsWith("2025-01-02")) << qPrintable(vol(1, "XZDRQ"));
    EXPECT_TRUE(vol(2, "XZDRQ").startsWith("2023-03-04")) << qPrintable(vol(2, "XZDRQ"));
}

TEST_P(VolumeRollups, OnlyTheGivenVolumesChangeAndAFailingStatementSpoilsTheScope)
{
    rule("XYS", "XZYS", "求和");
    ASSERT_TRUE(RollUpVolumes(db(), 2, {2}));
    EXPECT_EQ(vol(2, "XZYS"), "12");
    EXPECT_EQ(vol(1, "XZYS"), "");
    // No rules, or no volumes: nothing to do.
    EXPECT_TRUE(RollUpVolumes(db(), 3, {1}));
    EXPECT_TRUE(RollUpVolumes(db(), 2, {}));
    // A destination that cannot take the value fails the statement, and the transaction with it
    // (PostgreSQL: SQLite keeps text in an integer column).
    typed("D_VOL2", "NUMERIC_ONLY", "数", "integer", 3);
    rule("XBZ", "NUMERIC_ONLY", "最大值");
    if (!isPostgres())
        return;
    ASSERT_TRUE(db().begin());
    EXPECT_FALSE(RollUpVolumes(db(), 2, {1}));
    EXPECT_FALSE(db().commit());
    EXPECT_EQ(vol(1, "XZYS"), "");
}

TEST(VolumeRollupWords, BothStoredSpellingsOfAWordReadAsOneKind)
{
    const struct {
        const char* word;
        RollupKind kind;
    } cases[] = {
        {"平均", RollupKind::Average},          {"平均值", RollupKind::Average},
        {"最小值-最大值", RollupKind::Range},   {"最小值-最大数值", RollupKind::Range},
        {" 求和 ", RollupKind::Sum},            {"等于", RollupKind::Equal},
        {"计数", RollupKind::Count},            {"罗列", RollupKind::List},
        {"总数量", RollupKind::None},           {"", RollupKind::None},
        {"最大", RollupKind::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RollupKindOf(QString::fromUtf8(c.word)), c.kind) << c.word;
}

TEST_P(VolumeRollups, TheOtherSpellingsGiveTheSameValues)
{
    rule("XYS", "XYMFW", "最小值-最大数值");
    rule("XYS", "XPJYS", "平均值");
    ASSERT_TRUE(RollUpVolumes(db(), 2, {1, 2}));
    EXPECT_EQ(vol(1, "XYMFW"), "3-8");
    EXPECT_EQ(vol(1, "XPJYS"), "5");
    EXPECT_EQ(vol(2, "XYMFW"), "12-12");
}

// Volume forming's kinds: the lowest live file's value, the count of values, the values listed;
// none of them applies unless the caller asks for it.
TEST_P(VolumeRollups, EqualCountAndListAreTakenOnlyWhereTheCallerAsksForThem)
{
    run("UPDATE D_FILE2 SET XBZ='  乙乙 ' WHERE DID=11");
    run("UPDATE D_FILE2 SET XBZ=NULL WHERE DID=20");
    rule("XBZ", "XZYS", "等于");
    rule("XBZ", "XPJYS", "计数");
    rule("XBZ", "XBZHE", "罗列");
    ASSERT_TRUE(RollUpVolumes(db(), 2, {1, 2, 3}));
    EXPECT_EQ(vol(1, "XZYS"), "");
    EXPECT_EQ(vol(1, "XBZHE"), "原值");

    VolumeRollupOptions all;
    all.kinds = {RollupKind::Equal, RollupKind::Count, RollupKind::List};
    // The lowest DID among the live files is 10, ahead of the deleted 12 and of 11.
    run("UPDATE D_FILE2 SET DID=9 WHERE DID=12");
    ASSERT_TRUE(RollUpVolumes(db(), 2, {1, 2, 3}, all));
    struct Case {
        int volume;
        const char* field;
        QString expected;
    } cases[] = {
        {1, "XZYS", "甲"}, {1, "XPJYS", "2"}, {1, "XBZHE", "甲 乙乙"},
        {2, "XZYS", ""},   {2, "XPJYS", "0"}, {2, "XBZHE", ""},
        {3, "XZYS", ""},   {3, "XPJYS", "0"}, {3, "XBZHE", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vol(c.volume, c.field), c.expected) << c.volume << " " << c.field;
}

TEST_P(VolumeRollups, ALaterRuleOfOneFieldHoldsAndNamesThatAreNoColumnsAreSkipped)
{
    rule("XYS", "XZYS", "求和");
    rule("XYS", "XZYS", "最大值");
    rule("XYS) FROM D_FILE2 --", "XPJYS", "求和");
    rule("XYS", "XPJYS=0,XBZHE", "求和");
    rule("STATUS2", "XYMFW", "最大值");  // a column of no catalogue
    run("ALTER TABLE D_FILE2 ADD STATUS2 integer");
    ASSERT_TRUE(RollUpVolumes(db(), 2, {1}));
    EXPECT_EQ(vol(1, "XZYS"), "8");
    EXPECT_EQ(vol(1, "XPJYS"), "");
    EXPECT_EQ(vol(1, "XBZHE"), "原值");
    EXPECT_EQ(vol(1, "XYMFW"), "");
}

// The import's reading: a sum that is not above 0 and a missing value keep the volume's own,
// sums are whole numbers, the range joins with the caller's text.
TEST_P(VolumeRollups, KeptValuesWholeSumsAndTheRangeJoinFollowTheOptions)
{
    rule("XZL", "XZLHE", "求和");
    rule("XYS", "XYMFW", "最小值-最大值");
    rule("XRQ", "XZDRQ", "最大值");
    rule("XBZ", "XBZHE", "罗列");
    run("UPDATE D_VOL2 SET XZLHE='旧', XYMFW='旧', XZDRQ='旧'");
    run("UPDATE D_FILE2 SET XZL=0 WHERE DID=20");
    VolumeRollupOptions import;
    import.kinds = {RollupKind::Sum, RollupKind::Maximum, RollupKind::Minimum, RollupKind::Range, RollupKind::List};
    import.wholeSums = true;
    import.keepWhenEmpty = true;
    import.rangeSeparator = QStringLiteral("--");
    ASSERT_TRUE(RollUpVolumes(db(), 2, {1, 2, 3}, import));
    struct Case {
        int volume;
        const char* field;
        QString expected;
    } cases[] = {
        {1, "XZLHE", "3"}, {1, "XYMFW", "3--8"},  {1, "XBZHE", "甲 乙"},
        {2, "XZLHE", "旧"}, {2, "XYMFW", "12--12"}, {2, "XBZHE", "丁"},
        {3, "XZLHE", "旧"}, {3, "XYMFW", "旧"},    {3, "XZDRQ", "旧"}, {3, "XBZHE", "原值"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vol(c.volume, c.field), c.expected) << c.volume << " " << c.field;
    EXPECT_TRUE(vol(1, "XZDRQ").startsWith("2025-01-02")) << qPrintable(vol(1, "XZDRQ"));
}

TEST_P(VolumeRollups, MoreVolumesThanOneStatementTakesAreAllRecomputed)
{
    rule("XYS", "XZYS", "求和");
    QList<int> volumes;
    ASSERT_TRUE(db().begin());
    for (int v = 100; v < 1300; ++v) {
        addRow("D_VOL2", v, -1, "001", "u1");
        addRow("D_FILE2", 10000 + v, v, "001", "u1");
        run("UPDATE D_FILE2 SET XYS=? WHERE DID=?", {v, 10000 + v});
        volumes << v;
    }
    ASSERT_TRUE(db().commit());
    ASSERT_TRUE(RollUpVolumes(db(), 2, volumes));
    EXPECT_EQ(count("D_VOL2", "DID>=100 AND XZYS=" + db().dialect().castToText("DID")), 1200);
}

PELOR_BOTH_BACKENDS(VolumeRollups);
