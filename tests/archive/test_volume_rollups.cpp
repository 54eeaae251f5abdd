// SPDX-License-Identifier: GPL-3.0-or-later
// The roll-up rules from files to volumes as set statements on both databases: each rule word by
// the source field's type, volumes without files, rules naming no column, and a failing rule.
#include "archive/operations/VolumeRollups.h"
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
    ASSERT_TRUE(RecomputeVolumeRollups(db(), 2, {1, 2, 3}));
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
    ASSERT_TRUE(RecomputeVolumeRollups(db(), 2, {2}));
    EXPECT_EQ(vol(2, "XZYS"), "12");
    EXPECT_EQ(vol(1, "XZYS"), "");
    // No rules, or no volumes: nothing to do.
    EXPECT_TRUE(RecomputeVolumeRollups(db(), 3, {1}));
    EXPECT_TRUE(RecomputeVolumeRollups(db(), 2, {}));
    // A destination that cannot take the value fails the statement, and the transaction with it
    // (PostgreSQL: SQLite keeps text in an integer column).
    typed("D_VOL2", "NUMERIC_ONLY", "数", "integer", 3);
    rule("XBZ", "NUMERIC_ONLY", "最大值");
    if (!isPostgres())
        return;
    ASSERT_TRUE(db().begin());
    EXPECT_FALSE(RecomputeVolumeRollups(db(), 2, {1}));
    EXPECT_FALSE(db().commit());
    EXPECT_EQ(vol(1, "XZYS"), "");
}

PELOR_BOTH_BACKENDS(VolumeRollups);
