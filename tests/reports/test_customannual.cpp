// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of 自定义年报: numbering between clients, names as typed, and rows that are gone.
#include "custom_annual_fixture.h"

#include <QProcess>
#include <QSet>
#include <QThread>

using namespace pelor;
using namespace pelor::test;

namespace {

// The empty subclass gives these tests a suite name of their own, which PELOR_BOTH_BACKENDS below
// takes to run them.
class CustomAnnual : public CustomAnnualDb {};

// Two worker processes get the same connection and wait at a gate file, so that their inserts
// overlap. Each prints its numbers one per line, and the test merges both outputs.
TEST_P(CustomAnnual, TwoClientsMakingReportsAtOnceGetDistinctNumbers)
{
    run("INSERT INTO S_NBTREE(DID,PID,JDMC) VALUES(1,0,'甲')");
    // A row another program numbered itself: new numbers stay above it.
    report(40, 1, QStringLiteral("旧"), QByteArray("x"));
    QTemporaryDir gate;
    const QString go = gate.filePath(QStringLiteral("go"));
    const int each = 15;
    QList<QProcess*> workers;
    for (const char* name : {"a", "b"}) {
        auto* p = new QProcess;
        p->start(QStringLiteral(PELOR_CUSTOMANNUAL_WORKER),
                 {testDb->connString(), testDb->programDir(), go, QString::number(each), QLatin1String(name)});
        ASSERT_TRUE(p->waitForStarted());
        workers << p;
    }
    // Waits at most 200 × 50 ms, about 10 seconds, for both workers' files "goa" and "gob" before
    // the gate file is made.
    for (int i = 0; i < 200 && !(QFile::exists(go + "a") && QFile::exists(go + "b")); ++i)
        QThread::msleep(50);
    QFile gateFile(go);
    ASSERT_TRUE(gateFile.open(QIODevice::WriteOnly));
    gateFile.close();
    // A set drops duplicates, so a number given to both workers leaves fewer than the 2 × 15 = 30
    // entries expected below.
    QSet<int> given;
    for (QProcess* p : workers) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().constData();
        for (const QByteArray& line : p->readAllStandardOutput().split('\n'))
            if (!line.isEmpty())
                given.insert(line.toInt());
        delete p;
    }
    EXPECT_EQ(given.size(), 2 * each);
    EXPECT_GT(*std::min_element(given.begin(), given.end()), 40);
    // The 30 new rows and the row 40 stored by hand make 31.
    EXPECT_EQ(count("S_NB"), 2 * each + 1);
}

TEST_P(CustomAnnual, NamesAreStoredAsTypedAndTooLongOnesRefusedBeforeAnythingIsWritten)
{
    CustomAnnualReports reports(s());
    // The apostrophe would end a quoted SQL literal and the rest would run as a statement of its
    // own. Reading the same text back shows it went in as data.
    const QString odd = QStringLiteral("O'Neil'); DELETE FROM S_NB; --");
    const int folder = reports.NewFolder(0, odd);
    ASSERT_GT(folder, 0) << qPrintable(reports.error());
    const int made = reports.NewReport(folder, odd, reportBytes(2, 2));
    ASSERT_GT(made, 0) << qPrintable(reports.error());
    EXPECT_EQ(rows("S_NBTREE", "JDMC"), QStringList{odd});
    EXPECT_EQ(rows("S_NB", "NBMC"), QStringList{odd});
    ASSERT_TRUE(reports.RenameFolder(folder, odd + QStringLiteral("改")));
    EXPECT_EQ(rows("S_NBTREE", "JDMC"), QStringList{odd + QStringLiteral("改")});

    // One character over the limit. The 64 characters accepted at the end show that characters
    // count, not bytes: 年 takes three bytes in UTF-8.
    const QString tooLong(65, QChar(0x5E74));  // 65 × 年
    EXPECT_EQ(reports.NewFolder(0, tooLong), -1);
    EXPECT_TRUE(reports.error().contains(QStringLiteral("64"))) << qPrintable(reports.error());
    EXPECT_EQ(reports.NewReport(folder, tooLong, reportBytes(2, 2)), -1);
    EXPECT_FALSE(reports.RenameFolder(folder, tooLong));
    EXPECT_EQ(count("S_NBTREE"), 1);
    EXPECT_EQ(count("S_NB"), 1);
    EXPECT_EQ(rows("S_NBTREE", "JDMC"), QStringList{odd + QStringLiteral("改")});
    // 64 characters fit.
    EXPECT_GT(reports.NewFolder(0, tooLong.left(64)), 0) << qPrintable(reports.error());
}

TEST_P(CustomAnnual, AReportRowThatIsGoneOrUnreadableLeavesTheComponentAsItWas)
{
    CustomAnnualReports reports(s());
    report(1, 1, QStringLiteral("坏"), QByteArray("not a stream"));
    bill::TCustomBill shown;
    // Five columns serve as a mark: a failed load that had cleared or resized the component would
    // change the count.
    shown.SetColCount(5);
    shown.SetRowCountHead(2);
    // Row 1 exists but holds no readable stream, while 99 has no row at all.
    for (int did : {1, 99}) {
        SCOPED_TRACE(did);
        EXPECT_FALSE(reports.LoadInto(did, shown));
        EXPECT_FALSE(reports.error().isEmpty());
        EXPECT_EQ(shown.ColCount(), 5);
    }
    EXPECT_FALSE(reports.SaveFrom(99, shown));
    EXPECT_FALSE(reports.error().isEmpty());
    // Saving needs the row to exist, not its old content to be readable, so row 1 can be repaired
    // by overwriting it.
    ASSERT_TRUE(reports.SaveFrom(1, shown)) << qPrintable(reports.error());
    ASSERT_TRUE(reports.LoadInto(1, shown)) << qPrintable(reports.error());
    EXPECT_EQ(stored(1), streamOf(shown));
}

PELOR_BOTH_BACKENDS(CustomAnnual);

}  // namespace
