// SPDX-License-Identifier: GPL-3.0-or-later
#include "forming_fixture.h"

#include <QProcess>

using namespace pelor;
using namespace pelor::test;

namespace {

using VolumeFormingRuns = FormingDb;

}  // namespace

TEST_P(VolumeFormingRuns, GroupsFillVolumesUpToThePageLimitAndRollUpTheirFiles)
{
    // Inserted latest date first, so the result shows that files are taken by date and not by
    // insertion: 40 + 50 = 90 pages fill volume 5, and 20 more would make 110, above the limit of
    // 100, so they open volume 6.
    const int late = file(20, "永久", "2020-01-03");
    const int early = file(40, "永久", "2020-01-01");
    const int middle = file(50, "永久", "2020-01-02");
    // The value 9999 lands in ATTR and keeps the file out of the run; had it taken part, its 10
    // pages would show in a volume's page total.
    const int excluded = file(10, "永久", "2020-01-01", 9999);
    const VolumeFormingOutcome out = form();
    ASSERT_TRUE(out.finished) << qPrintable(prompter.texts().join(';'));
    EXPECT_TRUE(prompter.texts().isEmpty());
    EXPECT_EQ(newVolumes(), (QStringList{"5|90|001-5|1|001|ZJ", "6|20|001-6|1|001|ZJ"}));
    EXPECT_EQ(out.volumes.size(), 2);
    EXPECT_EQ(rows("D_FILE3", "HH,JH,ATTR", "DID=" + QString::number(early)), QStringList{"5|1|1"});
    EXPECT_EQ(rows("D_FILE3", "HH,JH", "DID=" + QString::number(middle)), QStringList{"5|2"});
    EXPECT_EQ(rows("D_FILE3", "HH,JH", "DID=" + QString::number(late)), QStringList{"6|1"});
    // The excluded file is passed over and takes part again afterwards.
    EXPECT_EQ(rows("D_FILE3", "PID,ATTR", "DID=" + QString::number(excluded)), QStringList{"-1|1"});
    // DID>1 leaves out the volume that is in the table before the run.
    EXPECT_EQ(rows("D_VOL3", "ATTREX", "DID>1"), (QStringList{"X", "X"}));
}

TEST_P(VolumeFormingRuns, EachGroupStartsAVolumeAndNumbersRunOnAcrossGroups)
{
    file(40, "永久", "2020-01-01");
    file(50, "永久", "2020-01-02");
    file(20, "永久", "2020-01-03");
    // 20 and 30 pages would fit together in one volume, but the different retention period forces
    // a third one.
    const int other = file(30, "长期");
    ASSERT_TRUE(form().finished);
    const QStringList vols = rows("D_VOL3", "AJH", "DID>1");
    ASSERT_EQ(vols.size(), 3);
    // Sorted because the order in which groups are read is open. Sorting as text is enough for
    // one-digit numbers.
    QStringList sorted = vols;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (QStringList{"5", "6", "7"}));
    // Finds the file's volume through its PID. If the 长期 group is read first it gets 5, if last 7;
    // a 6 would mean that it split the two volumes of the other group.
    const QString otherVolume = text("SELECT AJH FROM D_VOL3 WHERE DID=(SELECT PID FROM D_FILE3 WHERE DID=?)", {other});
    // The 长期 group holds one number of its own, first or last as the groups are read.
    EXPECT_TRUE(otherVolume == "5" || otherVolume == "7") << qPrintable(otherVolume);
    EXPECT_EQ(text("SELECT JH FROM D_FILE3 WHERE DID=?", {other}), "1");
    EXPECT_EQ(text("SELECT YS FROM D_VOL3 WHERE AJH=?", {otherVolume}), "30");
}

TEST_P(VolumeFormingRuns, AVolumeTakesExactlyThePageLimit)
{
    struct Case {
        QList<int> pages;
        QStringList placed;
    };
    // The limit itself still fits: 60 + 40 = 100 stays in volume 5, while 60 + 41 = 101 opens
    // volume 6. In the last case 30 + 30 + 40 fills volume 5 exactly and the single page moves on.
    // The last part of each placement is the number within the volume, which restarts at 1.
    const QList<Case> cases = {
        {{60, 40}, {"5|5|1", "5|5|2"}},
        {{60, 41}, {"5|5|1", "6|6|1"}},
        {{100, 1}, {"5|5|1", "6|6|1"}},
        {{30, 30, 40, 1}, {"5|5|1", "5|5|2", "5|5|3", "6|6|1"}},
    };
    for (const Case& c : cases) {
        // Files and formed volumes are cleared before each case, leaving the volume with DID 1, so
        // numbering begins at 5 every time.
        run("DELETE FROM D_FILE3");
        run("DELETE FROM D_VOL3 WHERE DID>1");
        // Rising dates fix the order in which the files are placed. The pattern gives valid dates
        // for up to nine files.
        for (int i = 0; i < c.pages.size(); ++i)
            file(c.pages[i], "永久", QStringLiteral("2020-01-0%1").arg(i + 1));
        ASSERT_TRUE(form().finished);
        EXPECT_EQ(placement(), c.placed) << c.pages.size() << " files from " << c.pages.first();
    }
}

TEST_P(VolumeFormingRuns, WholeNumbersRankAsNumbersAndRulesNumberPerYearOrDepartment)
{
    // Text volume numbers: "10" is above "9", and a text that is no number does not count.
    volume("9");
    volume("10");
    volume("A12");
    keepStored();
    file(10);
    ASSERT_TRUE(form().finished);
    EXPECT_EQ(newVolumes().value(0).section('|', 0, 0), "11");

    // Rule 1: per year from that year's largest number.
    run("DELETE FROM D_FILE3");
    // Unlike the clean-up in other tests this removes every volume, so the largest numbers come
    // from the volumes stored just below.
    run("DELETE FROM D_VOL3");
    m_vols = 0;
    volume("7", "2019");
    volume("2", "2020");
    keepStored();
    setting("案卷规则", "1");
    // 2019 has 7 as its largest number, so this file gets 8. The two files of 2020 differ in
    // retention period and so form two volumes, 3 and 4 after the stored 2, in either order.
    const int a = file(10, "永久", "2020-01-01", 1, "2019");
    const int b = file(10, "永久", "2020-01-01", 1, "2020");
    const int c = file(10, "长期", "2020-01-01", 1, "2020");
    ASSERT_TRUE(form().finished) << qPrintable(prompter.texts().join(';'));
    EXPECT_EQ(text("SELECT HH FROM D_FILE3 WHERE DID=?", {a}), "8");
    QStringList year2020{text("SELECT HH FROM D_FILE3 WHERE DID=?", {b}), text("SELECT HH FROM D_FILE3 WHERE DID=?", {c})};
    std::sort(year2020.begin(), year2020.end());
    EXPECT_EQ(year2020, (QStringList{"3", "4"}));

    // Rule 2: per department.
    run("DELETE FROM D_FILE3");
    run("DELETE FROM D_VOL3");
    m_vols = 0;
    volume("5", "2020", "001_1");
    volume("1", "2020", "001_2");
    keepStored();
    setting("案卷规则", "2");
    // Each department counts on from its own largest number: 5 gives 6 for 001_1, and 1 gives 2
    // for 001_2.
    const int d1 = file(10, "永久", "2020-01-01", 1, "2020", "001_1");
    const int d2 = file(10, "永久", "2020-01-01", 1, "2020", "001_2");
    ASSERT_TRUE(form().finished);
    EXPECT_EQ(text("SELECT HH FROM D_FILE3 WHERE DID=?", {d1}), "6");
    EXPECT_EQ(text("SELECT HH FROM D_FILE3 WHERE DID=?", {d2}), "2");
    // DID>2 passes over the two volumes stored above and looks at the ones formed by this run.
    EXPECT_EQ(text("SELECT BMID FROM D_VOL3 WHERE AJH='2' AND DID>2"), "001_2");
}

TEST_P(VolumeFormingRuns, RefusalsChangeNothingAndReleaseExcludedRows)
{
    struct Case {
        const char* what;
        int pages;
        // A QVariant, so that a null period can be told apart from an empty text; both must be
        // refused with the same message.
        QVariant bgqx;
        QString pageSetting;  // empty: the row is removed
        QString message;
    };
    const QList<Case> cases = {
        {"a file above the limit", 120, "永久", "100", "某个文件的页数大于最大页数"},
        {"no retention period", 10, "", "100", "当前有1条散文件保管期限为空，请检查！"},
        {"a null retention period", 10, QVariant(), "100", "当前有1条散文件保管期限为空，请检查！"},
        {"no page limit", 10, "永久", "", "没有指定组卷页数"},
        {"a page limit that is no number", 10, "永久", "一百", "没有指定组卷页数"},
    };
    // Each case holds three files: a good one of 40 pages, the one under test, and one excluded by
    // 9999. The good file shows that a refusal stops the whole run and not just the offending
    // file.
    for (const Case& c : cases) {
        run("DELETE FROM D_FILE3");
        prompter.clear();
        if (c.pageSetting.isEmpty())
            run("DELETE FROM W_PATHCONFIG WHERE PATHNAME='总页数'");
        else
            setting("总页数", c.pageSetting);
        file(40);
        file(c.pages, c.bgqx);
        file(20, "永久", "2020-01-01", 9999);
        // The stored volume is marked as excluded as well, to see that a refused run sets volumes
        // back to 1 too, not just files.
        run("UPDATE D_VOL3 SET ATTR=9999");
        EXPECT_FALSE(form().finished) << c.what;
        EXPECT_EQ(prompter.texts(), QStringList{c.message}) << c.what;
        EXPECT_EQ(count("D_VOL3"), 1) << c.what;
        // Three equal rows: nothing was placed, and the excluded file has its ATTR back at 1.
        EXPECT_EQ(rows("D_FILE3", "PID,ATTR"), (QStringList{"-1|1", "-1|1", "-1|1"})) << c.what;
        EXPECT_EQ(rows("D_VOL3", "ATTR"), QStringList{"1"}) << c.what;
    }
}

TEST_P(VolumeFormingRuns, NullGroupValuesStayLooseAndNoGroupingFormsNothing)
{
    // Adds the year as a grouping field, which makes a null ND a null group value. The undated
    // file then joins no group and keeps PID -1, without a message.
    run("INSERT INTO D_FZZD3(DID,FENNAME,FCHNAME) VALUES(2,'ND','年度')");
    const int dated = file(10);
    const int undated = file(10, "永久", "2020-01-01", 1, QVariant());
    ASSERT_TRUE(form().finished);
    EXPECT_NE(text("SELECT PID FROM D_FILE3 WHERE DID=?", {dated}), "-1");
    EXPECT_EQ(text("SELECT PID FROM D_FILE3 WHERE DID=?", {undated}), "-1");

    // With no grouping field left the run still counts as finished; it makes no volume and asks
    // nothing.
    run("DELETE FROM D_FZZD3");
    const int another = file(10);
    const VolumeFormingOutcome out = form();
    EXPECT_TRUE(out.finished);
    EXPECT_TRUE(out.volumes.isEmpty());
    EXPECT_EQ(text("SELECT PID FROM D_FILE3 WHERE DID=?", {another}), "-1");
    EXPECT_TRUE(prompter.texts().isEmpty());
}

TEST_P(VolumeFormingRuns, CodeRulesTakeRangesAndAMalformedRangeUndoesTheRun)
{
    run("DELETE FROM D_DHGZ3");
    // The parts are joined in order: two characters from position 2 of "001" give "01", then the
    // literal "/", then the whole volume number 5, hence "01/5".
    codePart(0, "QZH", "COPY,2,2");
    codePart(1, "/", "");
    codePart(0, "AJH", "全部");
    file(10);
    ASSERT_TRUE(form().finished);
    EXPECT_EQ(newVolumes().value(0).section('|', 2, 2), "01/5");

    // Without the flag the code is not written.
    file(10, "长期");
    // This run forms volume 6 from the 长期 file, and its KEYWORD stays empty.
    ASSERT_TRUE(form("0").finished);
    EXPECT_EQ(text("SELECT KEYWORD FROM D_VOL3 WHERE AJH='6'"), "");

    // The fourth part has "x" where a start position belongs. The error must undo the volume of
    // this run while the two earlier ones stay.
    codePart(0, "AJH", "COPY,x,4");
    const int loose = file(10);
    prompter.clear();
    EXPECT_FALSE(form().finished);
    EXPECT_EQ(prompter.texts(), QStringList{"档号规则设置有误"});
    // The volume from before the test plus volumes 5 and 6.
    EXPECT_EQ(count("D_VOL3"), 3);
    // Empty HH and JH show that the numbers given to the file were taken back along with its PID.
    EXPECT_EQ(rows("D_FILE3", "PID,HH,JH", "DID=" + QString::number(loose)), QStringList{"-1||"});
}

TEST_P(VolumeFormingRuns, RangeRollUpAndAFailedInsertLeavesNothingOfTheRun)
{
    // The range compares page counts as numbers: 3 and 12 give "3-12", whereas as text "12" would
    // come before "3". The 等于 rule takes the title of the first file, and YS still holds the sum,
    // 15.
    rollup("YS", "FW", "最小值-最大数值");
    rollup("TITLE", "ND", "等于");
    file(3, "永久", "2020-01-01");
    file(12, "永久", "2020-01-02");
    ASSERT_TRUE(form().finished);
    EXPECT_EQ(rows("D_VOL3", "FW,ND,YS", "DID>1"), QStringList{"3-12|文件1|15"});

    run("DELETE FROM D_FILE3");
    run("DELETE FROM D_VOL3 WHERE DID>1");
    // Two files of 60 pages exceed 100, so each of the four needs its own volume, 5 to 8. Refusing
    // number 7 makes the run fail after 5 and 6 were already formed, which is what the checks for
    // a full undo need.
    for (int i = 0; i < 4; ++i)
        file(60, "永久", QStringLiteral("2020-01-0%1").arg(i + 1));
    refuseInsert("D_VOL3", "AJH", "7");
    prompter.clear();
    EXPECT_FALSE(form().finished);
    EXPECT_EQ(prompter.texts().size(), 1);
    EXPECT_EQ(count("D_VOL3"), 1);
    EXPECT_EQ(rows("D_FILE3", "PID"), (QStringList{"-1", "-1", "-1", "-1"}));
}

// The roll-ups read by the source field's type: a sum of text writes nothing (it failed the run on
// PostgreSQL) and the average of whole numbers is truncated.
TEST_P(VolumeFormingRuns, RollUpsFollowTheSourceFieldsType)
{
    // FW stays empty because TITLE is text, ND gets (3 + 12) / 2 = 7.5 cut to 7, and YS is 15 as
    // usual.
    rollup("TITLE", "FW", "求和");
    rollup("YS", "ND", "平均值");
    file(3, "永久", "2020-01-01");
    file(12, "永久", "2020-01-02");
    ASSERT_TRUE(form().finished) << qPrintable(prompter.texts().join('|'));
    EXPECT_EQ(rows("D_VOL3", "FW,ND,YS", "DID>1"), QStringList{"|7|15"});
}

PELOR_BOTH_BACKENDS(VolumeFormingRuns);

namespace {

using VolumeFormingClients = FormingDb;

}  // namespace

TEST_P(VolumeFormingClients, TwoClientsFormingAtOnceShareNoNumberAndFinishOnlyTheirVolumes)
{
    constexpr int kFiles = 60;
    // Every file has 60 pages, so no two share a volume and each department ends with 60 volumes.
    // The day runs from 01 to 28 and then repeats, which keeps all dates valid.
    for (int i = 0; i < kFiles; ++i) {
        file(60, "永久", QStringLiteral("2020-01-%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0')), 1, "2020", "001_1");
        file(60, "永久", QStringLiteral("2020-01-%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0')), 1, "2020", "001_2");
    }
    QList<QProcess*> workers;
    // Both processes are started before either is waited for, so that their runs can overlap. The
    // condition passed last limits each worker to the loose files of its department.
    for (const char* dept : {"001_1", "001_2"}) {
        auto* p = new QProcess;
        p->start(PELOR_FORMING_WORKER, {testDb->connString(), testDb->programDir(), QString::fromLatin1(dept),
                                        QStringLiteral("PID=-1 AND BMID='%1'").arg(QLatin1String(dept))});
        workers << p;
    }
    QHash<QString, QList<int>> made;
    // The index follows the order of starting, so 0 is 001_1 and 1 is 001_2.
    for (int w = 0; w < workers.size(); ++w) {
        QProcess* p = workers[w];
        ASSERT_TRUE(p->waitForFinished(180000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().constData();
        const QString dept = w == 0 ? "001_1" : "001_2";
        // A worker prints the DID of each volume it made, one per line, and an outcome line. The
        // split leaves an empty piece after the last line break, which is skipped.
        for (const QByteArray& line : p->readAllStandardOutput().split('\n')) {
            if (line.isEmpty())
                continue;
            if (line.startsWith("finished") || line.startsWith("refused"))
                EXPECT_EQ(line, "finished");
            else
                made[dept] << line.toInt();
        }
        delete p;
    }
    EXPECT_EQ(made["001_1"].size(), kFiles);
    EXPECT_EQ(made["001_2"].size(), kFiles);
    // 60 + 60 formed volumes and the stored one make 121. As many distinct numbers as rows means
    // that no number was given twice, the stored one included.
    EXPECT_EQ(text("SELECT COUNT(DISTINCT AJH) FROM D_VOL3"), QString::number(2 * kFiles + 1));
    EXPECT_EQ(count("D_VOL3"), 2 * kFiles + 1);
    EXPECT_EQ(count("D_VOL3", "ATTR<>1"), 0);
    EXPECT_EQ(count("D_FILE3", "PID=-1"), 0);
    // Each client's volumes were made by it and hold its department's files only.
    for (const QString& dept : {QStringLiteral("001_1"), QStringLiteral("001_2")}) {
        for (int did : made[dept]) {
            EXPECT_EQ(text("SELECT CREATOR FROM D_VOL3 WHERE DID=?", {did}), dept);
            EXPECT_EQ(text("SELECT COUNT(*) FROM D_FILE3 WHERE PID=? AND BMID=?", {did, dept}), "1");
        }
    }
}

PELOR_BOTH_BACKENDS(VolumeFormingClients);
