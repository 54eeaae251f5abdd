// SPDX-License-Identifier: GPL-3.0-or-later
// 加入光盘 over type 3 (files only) and type 1 (projects, volumes, files): the statements copied
// into the working database, the files spread over the discs by a fake fetch, the counts of
// auto.ini, the export log and the questions.
#include "copy_fixture.h"
#include "dataexchange/discs/DiscAdd.h"
#include "dataexchange/discs/DiscLayout.h"
#include "platform/Progress.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pelor;
using namespace pelor::test;

namespace {

// A file that cannot be opened reads as empty text. A check that something is not contained would
// thus pass for a missing file, so pair it with a positive check or test for existence.
QString readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Holds a complete job with fake callbacks that record their calls in the fixture. Tests change
// the fields, call add and compare the folders, the counts and the records.
class DiscAddTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base only returns from the base, so it has to be asked
        // for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(out.isValid() && program.isValid());
        const QString rec = QStringLiteral(" (DID int, PID int, TITLE varchar(80), KEYWORD varchar(40))");
        for (const char* t : {"D_FILE3", "D_PROJECT1", "D_VOL1", "D_FILE1"})
            run(QStringLiteral("CREATE TABLE ") + QString::fromLatin1(t) + rec);
        run(QStringLiteral("CREATE TABLE E_FILE3 (DID int, PID int, EXT varchar(20), STATUS int, PZM varchar(20))"));
        run(QStringLiteral("CREATE TABLE S_MLS (DID int, PID int, NAME varchar(40))"));
        // Node 2 lies under node 1 and node 3 stands apart. With the chain {2, 1} the first two
        // rows belong on the disc and the third must stay out.
        run(QStringLiteral("INSERT INTO S_MLS VALUES (1,0,'fonds'), (2,1,'node'), (3,0,'other')"));
        run(QStringLiteral("INSERT INTO D_FILE3 VALUES (1,0,'甲','K1'), (2,0,'乙','K2'), (3,0,'丙','K3')"));
        // PID points to the record. Row 14 has STATUS 1 and is not exported, which is why the
        // tests expect three electronic files and not four.
        run(QStringLiteral("INSERT INTO E_FILE3 VALUES (11,1,'pdf',0,''), (12,2,'pdf',0,''), (13,3,'pdf',0,''), "
                           "(14,3,'pdf',1,'')"));
        run(QStringLiteral("INSERT INTO D_PROJECT1 VALUES (1,0,'p1','P1'), (2,0,'p2','P2')"));
        // Project 1 holds volumes 10 and 11, project 2 holds volume 12; the two files below hang
        // on volumes 10 and 12. So the levels have 2, 3 and 2 rows, and a mixed-up count shows.
        run(QStringLiteral("INSERT INTO D_VOL1 VALUES (10,1,'v1','V1'), (11,1,'v2','V2'), (12,2,'v3','V3')"));
        run(QStringLiteral("INSERT INTO D_FILE1 VALUES (100,10,'f1','F1'), (101,12,'f2','F2')"));
        workFile = QDir(out.path()).filePath(QStringLiteral("work.mdb"));
        ASSERT_TRUE(CopyTemplateDatabase(program.path(), workFile));
        job.source = &db();
        job.prompter = &prompter;
        job.programDir = program.path();
        job.exportDir = QDir(out.path()).filePath(QStringLiteral("export"));
        // The first disc's folders have to be there before the run; those of later discs are made
        // by the run itself.
        MakeDiscFolders(DiscFolder(job.exportDir, 1));
        job.workFile = workFile;
        // Megabytes. The room left for electronic files is much smaller than this: three files of
        // 1 MB share a disc, but two of 3 MB do not.
        job.capacity = 50;
        job.fondsName = QStringLiteral("fonds");
        // Stands in for the file server. The call is noted before it can fail, so fetched lists
        // attempts and not successes. The target folder must exist already, as QFile does not
        // create folders.
        job.fetch = [this](const QString& code, const QString& did, const QString& path, int& error) {
            fetched << code + QLatin1Char('/') + did;
            if (failing.contains(did)) {
                error = failCode;
                return false;
            }
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly))
                return false;
            f.write(QByteArray(sizes.value(did, fileBytes), 'x'));
            error = 0;
            return true;
        };
        // Hands out the prepared answers in order and a default one once they are used up. asked
        // goes on counting, so a question too many is still noticed.
        job.confirm = [this]() {
            ++asked;
            return answers.isEmpty() ? ExportAnswer{} : answers.takeFirst();
        };
        job.writeLog = [this](const QString& lib, const QString& table, const QString& detail) {
            logs << lib + QLatin1Char('|') + table + QLatin1Char('|') + detail;
            return true;
        };
        job.showStatus = [this](const QString& status, const QString& disc) { statuses << status + QLatin1Char('|') + disc; };
        // Mode 00 is the export of files alone, without projects or volumes.
        files.showMode = QStringLiteral("00");
        files.typeCode = 3;
        files.fileTable = QStringLiteral("D_FILE3");
        files.nodeChain = {2, 1};
    }
    QString disc(int n) const { return DiscFolder(job.exportDir, n); }
    // The 3 in the path is the type code of the default source; files of another type would lie
    // elsewhere.
    QString efile(int n, const QString& name) const { return QDir(disc(n)).filePath(QStringLiteral("file/3/") + name); }
    // A source with an empty showMode means the default one in files. state is not reset between
    // calls, so a second add in one test continues on the current disc and adds to its counts.
    DiscAddResult add(bool exportFiles = true, bool viewer = false, DiscRecordSource source = {})
    {
        return AddToDisc(job, source.showMode.isEmpty() ? files : source, exportFiles, viewer, state, progress);
    }
    // Opens the database anew on each call and so sees what the last run left on the disc.
    QList<QVariantList> workRows(const QString& path, const QString& sql) const
    {
        ExchangeFileReader r(path);
        return r.rows(sql);
    }

    QTemporaryDir out, program;
    QString workFile;
    DiscAddJob job;
    DiscRecordSource files;
    DiscExportState state;
    SilentProgress progress;
    QStringList fetched, logs, statuses;
    // DIDs of electronic files, not of records, whose fetch is to fail with failCode.
    QSet<QString> failing;
    int failCode = 2;
    // At 3 MB each file needs a disc of its own; tests that want them together lower this.
    int fileBytes = 3 * 1024 * 1024;
    QHash<QString, int> sizes;  // by electronic file's DID, else fileBytes
    QList<ExportAnswer> answers;
    int asked = 0;
};

TEST(DiscAddSizes, FolderSizeAndWholeMegabytes)
{
    QTemporaryDir d;
    QDir(d.path()).mkpath(QStringLiteral("a/b"));
    // The sizes add up to 100 + 1000 + 24 = 1124, so a level left out shows in the sum. A missing
    // folder counts as 0.
    for (const auto& [rel, bytes] : {std::pair{"x", 100}, {"a/y", 1000}, {"a/b/z", 24}}) {
        QFile f(QDir(d.path()).filePath(QString::fromLatin1(rel)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(bytes, 'x'));
    }
    EXPECT_EQ(FolderSize(d.path()), 1124.0);
    EXPECT_EQ(FolderSize(QDir(d.path()).filePath(QStringLiteral("missing"))), 0.0);
    const double mb = 1024.0 * 1024.0;
    // Halves go to the even neighbour: 0.5 gives 0, 1.5 gives 2 and 2.5 gives 2 again. Rounding
    // halves up would turn the first into 1 and the last into 3.
    for (const auto& [bytes, whole] : {std::pair{0.4 * mb, 0}, {0.5 * mb, 0}, {1.5 * mb, 2}, {2.5 * mb, 2}, {2.6 * mb, 3}})
        EXPECT_EQ(WholeMegabytes(bytes), whole) << bytes;
}

TEST(DiscAddStatements, ByShowMode)
{
    DiscRecordSource s;
    s.typeCode = 1;
    s.projectTable = QStringLiteral("D_PROJECT1");
    s.volumeTable = QStringLiteral("D_VOL1");
    s.fileTable = QStringLiteral("D_FILE1");
    s.volumeLimit = QStringLiteral("A=1");
    s.nodeChain = {5, 2};
    s.showMode = QStringLiteral("11");
    s.lastSearch = QStringLiteral("D_VOL1.TITLE='x'");
    DiscStatements st = BuildDiscStatements(s, true);
    // Projects, volumes, files, electronic files and nodes, in that order; the checks below go by
    // these positions.
    ASSERT_EQ(st.statements.size(), 5);
    // With no limit and no search set, both conditions become 1=1, which keeps the statement
    // valid.
    EXPECT_EQ(st.statements[0], QStringLiteral("SELECT * FROM D_PROJECT1 WHERE 1=1 AND 1=1"));
    EXPECT_EQ(st.statements[1], QStringLiteral("SELECT * FROM D_VOL1 WHERE A=1 And PID In (SELECT DID FROM D_PROJECT1 "
                                               "WHERE 1=1 AND 1=1) and D_VOL1.TITLE='x' ORDER BY KEYWORD"));
    // Each level selects by the whole condition of the level above, so a search on volumes also
    // narrows the files and their electronic files. The ORDER BY is left out of the nested select.
    EXPECT_EQ(st.statements[2], QStringLiteral("SELECT * FROM D_FILE1 WHERE 1=1 And PID In (SELECT DID FROM D_VOL1 WHERE "
                                               "A=1 And PID In (SELECT DID FROM D_PROJECT1 WHERE 1=1 AND 1=1) and "
                                               "D_VOL1.TITLE='x')"));
    EXPECT_TRUE(st.statements[3].startsWith(QStringLiteral("Select * from E_FILE1 Where STATUS=0 And PID In (SELECT DID FROM D_FILE1")));
    EXPECT_EQ(st.statements[4], QStringLiteral("select * from s_mls where did in (-1,5,2)"));
    // Here the search went into the volume statement and comes back empty. In mode 01 below it is
    // returned unchanged.
    EXPECT_TRUE(st.lastSearch.isEmpty());
    s.lastSearch = QStringLiteral("TITLE='x'");  // names no volume table: not added
    EXPECT_FALSE(BuildDiscStatements(s, false).statements[1].contains(QStringLiteral("TITLE='x'")));
    s.showMode = QStringLiteral("01");
    s.volumeSearch = QStringLiteral("B=2");
    st = BuildDiscStatements(s, false);
    // Without projects and electronic files there remain volumes, files and nodes. volumeSearch
    // now supplies the volume condition.
    ASSERT_EQ(st.statements.size(), 3);
    EXPECT_EQ(st.statements[0], QStringLiteral("SELECT * FROM D_VOL1 WHERE A=1 And B=2 ORDER BY KEYWORD"));
    EXPECT_EQ(st.lastSearch, QStringLiteral("TITLE='x'"));
    s.showMode = QStringLiteral("10");
    EXPECT_EQ(BuildDiscStatements(s, false).statements.size(), 3);
    s.showMode = QStringLiteral("00");
    s.fileSearch = QStringLiteral("C=3");
    EXPECT_EQ(BuildDiscStatements(s, false).statements,
              QStringList({QStringLiteral("SELECT * FROM D_FILE1 WHERE 1=1 And C=3"),
                           QStringLiteral("select * from s_mls where did in (-1,5,2)")}));
}

TEST_P(DiscAddTest, FilesCrossingTheRoomGoToNewDiscs)
{
    const DiscAddResult r = add();
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(QFileInfo::exists(efile(1, QStringLiteral("11.pdf"))));
    EXPECT_TRUE(QFileInfo::exists(efile(2, QStringLiteral("12.pdf"))));
    EXPECT_TRUE(QFileInfo::exists(efile(3, QStringLiteral("13.pdf"))));
    EXPECT_FALSE(QFileInfo::exists(efile(1, QStringLiteral("12.pdf"))));
    EXPECT_EQ(state.discNumber, 3);
    EXPECT_EQ(state.discName, QStringLiteral("DISK3"));
    // Both copies hold the final disc names: the first disc already knows that file 13 lies on
    // DISK3, so its database is written after the files have been spread.
    for (int n : {1, 3}) {
        const QString dbf = DiscDatabasePath(disc(n));
        EXPECT_EQ(workRows(dbf, QStringLiteral("SELECT DID, PZM FROM E_FILE3 ORDER BY DID")),
                  QList<QVariantList>({{11, QStringLiteral("DISK1")}, {12, QStringLiteral("DISK2")}, {13, QStringLiteral("DISK3")}}))
            << n;
        EXPECT_EQ(workRows(dbf, QStringLiteral("SELECT COUNT(*) FROM D_FILE3")).value(0).value(0).toInt(), 3);
        EXPECT_EQ(workRows(dbf, QStringLiteral("SELECT DID FROM S_MLS ORDER BY DID")),
                  QList<QVariantList>({{1}, {2}}));
    }
    // A disc in the middle carries files and a summary but no database, unless the viewer goes
    // along.
    EXPECT_FALSE(QFileInfo::exists(DiscDatabasePath(disc(2))));
    const QString ini = readText(QDir(disc(1)).filePath(QStringLiteral("auto.ini")));
    // In this mode there are no volumes, and the three file records are counted under 案卷数 as well.
    for (const char* line : {"全宗数=1", "全宗名称=fonds", "案卷数=3", "文件数=3", "原文数=3", "path="})
        EXPECT_TRUE(ini.contains(QString::fromUtf8(line))) << line << qPrintable(ini);
    // A disc closed by a split carries no fonds names.
    const QString ini2 = readText(QDir(disc(2)).filePath(QStringLiteral("auto.ini")));
    EXPECT_TRUE(ini2.contains(QStringLiteral("案卷数=3")));
    // The last disc's summary goes with its final database.
    EXPECT_TRUE(readText(QDir(disc(3)).filePath(QStringLiteral("auto.ini"))).contains(QStringLiteral("全宗名称=fonds")));
    EXPECT_FALSE(ini2.contains(QStringLiteral("全宗名称")));
    // One entry for the whole run, not one per disc, and its total leaves out the row with STATUS
    // 1.
    EXPECT_EQ(logs, QStringList({QStringLiteral("3|E_FILE3|电子文件总数为：3检索条件为：")}));
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("数据导出及分盘操作完成。")));
    EXPECT_TRUE(QFileInfo::exists(workFile));  // the browser keeps it for the next run
    EXPECT_TRUE(statuses.contains(QStringLiteral("当前处理:1/3 ; 电子文件共:3MB|第1张"))) << qPrintable(statuses.join('\n'));
    EXPECT_TRUE(statuses.contains(QStringLiteral("当前处理:3/3 ; 电子文件共:3MB|第3张")));
}

TEST_P(DiscAddTest, SmallFilesStayAndASecondRunAddsToTheCounts)
{
    fileBytes = 1024 * 1024;
    ASSERT_TRUE(add().ok);
    for (const char* f : {"11.pdf", "12.pdf", "13.pdf"})
        EXPECT_TRUE(QFileInfo::exists(efile(1, QString::fromLatin1(f)))) << f;
    EXPECT_EQ(state.discNumber, 1);
    run(QStringLiteral("INSERT INTO D_FILE3 VALUES (4,0,'丁','K4')"));
    run(QStringLiteral("INSERT INTO E_FILE3 VALUES (15,4,'doc',0,'')"));
    // Limits the second run to the new record, so the counts should grow from 3 to 4. Without it
    // the first three would be counted again.
    files.fileSearch = QStringLiteral("DID=4");
    const DiscAddResult second = add();
    ASSERT_TRUE(second.ok);
    EXPECT_FALSE(prompter.hasShown(QStringLiteral("导出文件不存在")));
    EXPECT_TRUE(QFileInfo::exists(efile(1, QStringLiteral("15.doc"))));
    EXPECT_EQ(state.summary.volumes, 4);
    EXPECT_EQ(state.summary.efiles, 4);
    EXPECT_EQ(state.summary.fondsNames, QStringLiteral("fonds"));  // the same fonds once
    // The database on the disc is brought up to date by the second run and names the disc for the
    // added file too.
    EXPECT_EQ(workRows(DiscDatabasePath(disc(1)), QStringLiteral("SELECT PZM FROM E_FILE3 WHERE DID=15")).value(0).value(0),
              QStringLiteral("DISK1"));
    EXPECT_TRUE(readText(QDir(disc(1)).filePath(QStringLiteral("auto.ini"))).contains(QStringLiteral("案卷数=4")));
}

TEST_P(DiscAddTest, FailedFetchesAskOrFollowTheStoredAnswer)
{
    fileBytes = 1024;
    failing = {QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13")};
    const QString logPath = QDir(disc(1)).filePath(QStringLiteral("ExportLog.txt"));
    // Continue and log, asked each time.
    answers = {{true, 1, false}, {true, 1, false}, {true, 0, false}};
    add();
    EXPECT_EQ(asked, 3);
    QString log = readText(logPath);
    EXPECT_EQ(log.count(QStringLiteral("原因为： 文件服务器连接失败。")), 2) << qPrintable(log);
    EXPECT_TRUE(log.contains(QStringLiteral("标题为：甲    档号为：K1")));
    EXPECT_FALSE(log.contains(QStringLiteral("13.pdf")));
    EXPECT_EQ(state.summary.efiles, 3);  // failed files count
    // The same for all with 继续导出: one question, nothing logged.
    QFile::remove(logPath);
    asked = 0;
    // Kept for all failures, so one question covers three files. The old log was removed first,
    // since otherwise its existence would prove nothing.
    answers = {{true, 0, true}};
    add();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(QFileInfo::exists(logPath));
    // 原文数 never above 文件数.
    EXPECT_TRUE(readText(QDir(disc(1)).filePath(QStringLiteral("auto.ini"))).contains(QStringLiteral("原文数=6")));
    // 退出 ends the loop; the run finishes.
    asked = 0;
    answers = {{false, 0, false}};
    const DiscAddResult r = add();
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(asked, 1);
    // Two full runs gave 3 + 3 = 6. The stopped run leaves at its first failure and adds none.
    EXPECT_EQ(state.summary.efiles, 6);
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("数据导出及分盘操作完成。")));
}

TEST_P(DiscAddTest, NoDownloadRightOrAnUnsafeExtensionIsAFailedFetch)
{
    fileBytes = 1024;
    run(QStringLiteral("UPDATE E_FILE3 SET EXT='../../x' WHERE DID=13"));
    // The right is asked for the record, by its table and DID: refusing record 2 blocks electronic
    // file 12.
    job.mayDownload = [](const QString& table, const QString& did) {
        return !(table == QStringLiteral("D_FILE3") && did == QStringLiteral("2"));
    };
    answers = {{true, 1, true}};
    add();
    EXPECT_TRUE(QFileInfo::exists(efile(1, QStringLiteral("11.pdf"))));
    EXPECT_FALSE(QFileInfo::exists(efile(1, QStringLiteral("12.pdf"))));
    // Neither the refused file nor the one with path characters in its extension may reach the
    // fetch at all; both are handled as failures and answered by the single stored answer.
    EXPECT_EQ(fetched, QStringList({QStringLiteral("3/11")}));
    EXPECT_FALSE(QFileInfo::exists(QDir(job.exportDir).filePath(QStringLiteral("x"))));
    const QString log = readText(QDir(disc(1)).filePath(QStringLiteral("ExportLog.txt")));
    EXPECT_TRUE(log.contains(QStringLiteral("原文名称为： 12.pdf\n\n"))) << qPrintable(log);  // code 4: no reason
    EXPECT_TRUE(log.contains(QStringLiteral("原因为： 在服务器上未找到电子原文。")));
}

TEST_P(DiscAddTest, ProjectModeCountsAndNoFilesMeansNoTraces)
{
    DiscRecordSource s;
    s.showMode = QStringLiteral("11");
    s.typeCode = 1;
    s.projectTable = QStringLiteral("D_PROJECT1");
    s.volumeTable = QStringLiteral("D_VOL1");
    s.fileTable = QStringLiteral("D_FILE1");
    s.nodeChain = {3};
    job.fondsName = QStringLiteral("other");
    ASSERT_TRUE(add(false, false, s).ok);
    // In project mode the summary counts the two upper levels: volumes holds the 2 projects and
    // files the 3 volumes. The 2 rows of D_FILE1 are copied but appear in neither number.
    EXPECT_EQ(state.summary.volumes, 2);
    EXPECT_EQ(state.summary.files, 3);
    // Without electronic files there is nothing to fetch or log, yet the records still go into the
    // disc's database.
    EXPECT_TRUE(logs.isEmpty());
    EXPECT_TRUE(fetched.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QDir(disc(1)).filePath(QStringLiteral("ExportLog.txt"))));
    const QString dbf = DiscDatabasePath(disc(1));
    EXPECT_EQ(workRows(dbf, QStringLiteral("SELECT COUNT(*) FROM D_FILE1")).value(0).value(0).toInt(), 2);
    EXPECT_EQ(workRows(dbf, QStringLiteral("SELECT KEYWORD FROM D_VOL1")).size(), 3);
}

// Every disc folder made into an image and read back: never larger than the capacity, and the
// same files as the folder.
TEST_P(DiscAddTest, EachDiscMakesAnImageWithinTheCapacity)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xorriso")).isEmpty())
        GTEST_SKIP() << "xorriso is not installed";
    ASSERT_TRUE(add().ok);
    ASSERT_EQ(state.discNumber, 3);
    for (int n = 1; n <= 3; ++n) {
        const QString name = DiscFolderName(n);
        const QString iso = QDir(out.path()).filePath(name + QStringLiteral(".iso"));
        QProcess make;
        // The folder is passed to xorriso by its bare name, so the process has to start in the
        // export folder.
        make.setWorkingDirectory(job.exportDir);
        // The Rock Ridge and Joliet options keep long and lower-case names, which the comparison
        // of file lists relies on. name serves first as the volume label and at the end as the
        // source folder.
        make.start(QStringLiteral("xorriso"), {QStringLiteral("-as"), QStringLiteral("mkisofs"), QStringLiteral("-R"),
                                               QStringLiteral("-J"), QStringLiteral("-V"), name, QStringLiteral("-o"), iso, name});
        ASSERT_TRUE(make.waitForFinished(60000));
        ASSERT_EQ(make.exitCode(), 0) << make.readAllStandardError().toStdString();
        // The image includes the file system's own overhead, so this asks more than a sum of file
        // sizes: at 50 MB the limit is 52428800 bytes.
        EXPECT_LE(QFileInfo(iso).size(), qint64(job.capacity * 1024 * 1024)) << n;
        const QString back = QDir(out.path()).filePath(QStringLiteral("back") + QString::number(n));
        QProcess read;
        // xorriso refuses to extract to the hard disk until -osirrox is switched on.
        read.start(QStringLiteral("xorriso"), {QStringLiteral("-osirrox"), QStringLiteral("on"), QStringLiteral("-indev"), iso,
                                               QStringLiteral("-extract"), QStringLiteral("/"), back});
        ASSERT_TRUE(read.waitForFinished(60000));
        ASSERT_EQ(read.exitCode(), 0) << read.readAllStandardError().toStdString();
        // Every file of the folder, byte for byte, and nothing else.
        const QDir disc(DiscFolder(job.exportDir, n));
        QStringList ours, theirs;
        // Paths are taken relative to each root, since the two trees lie in different places. The
        // iterator promises no order, so both lists are sorted before they are compared.
        for (QDirIterator it(disc.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            ours << disc.relativeFilePath(it.next());
        for (QDirIterator it(back, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            theirs << QDir(back).relativeFilePath(it.next());
        ours.sort();
        theirs.sort();
        EXPECT_EQ(ours, theirs) << n;
        for (const QString& rel : std::as_const(ours)) {
            QFile a(disc.filePath(rel)), b(QDir(back).filePath(rel));
            ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << qPrintable(rel);
            // Compared as a truth value so that a difference does not print megabytes of content.
            EXPECT_TRUE(a.readAll() == b.readAll()) << qPrintable(rel);
        }
        EXPECT_TRUE(ours.contains(QStringLiteral("auto.ini")));
        if (n != 2)
            EXPECT_TRUE(ours.contains(QStringLiteral("mdb/data.mdb")));
    }
}

// A file larger than the room takes a disc of its own, the viewer on every disc included; every
// viewer disc carries the final database and the whole summary.
TEST_P(DiscAddTest, ALargeFileGetsADiscOfItsOwnAndViewerDiscsTheFinalDatabase)
{
    QFile viewer(QDir(program.path()).filePath(QStringLiteral("cdv.exe")));
    ASSERT_TRUE(viewer.open(QIODevice::WriteOnly));
    viewer.write(QByteArray(1024, 'v'));
    viewer.close();
    fileBytes = 1024 * 1024;
    // File 11 stays on disc 1. File 12, with 7 MB, exceeds the room of any disc and is put alone
    // on disc 2 instead of being refused, and file 13 then starts disc 3 although it is small.
    sizes[QStringLiteral("12")] = 7 * 1024 * 1024;
    ASSERT_TRUE(add(true, true).ok);
    EXPECT_TRUE(QFileInfo::exists(efile(1, QStringLiteral("11.pdf"))));
    EXPECT_TRUE(QFileInfo::exists(efile(2, QStringLiteral("12.pdf"))));
    EXPECT_TRUE(QFileInfo::exists(efile(3, QStringLiteral("13.pdf"))));
    EXPECT_EQ(state.discNumber, 3);
    for (int n : {2, 3}) {
        EXPECT_TRUE(QFileInfo::exists(QDir(disc(n)).filePath(QStringLiteral("cdv.exe")))) << n;
        // Disc 2 was finished before file 13 was placed, but its copy names DISK3. The viewer
        // discs must therefore receive the database after the last file.
        EXPECT_EQ(workRows(DiscDatabasePath(disc(n)), QStringLiteral("SELECT PZM FROM E_FILE3 WHERE DID=13")).value(0).value(0),
                  QStringLiteral("DISK3"))
            << n;
        EXPECT_TRUE(readText(QDir(disc(n)).filePath(QStringLiteral("auto.ini"))).contains(QStringLiteral("全宗名称=fonds"))) << n;
    }
}

TEST_P(DiscAddTest, AMissingWorkingDatabaseIsReported)
{
    // Without the working database the run must end before the first fetch, with a message and ok
    // false.
    QFile::remove(workFile);
    const DiscAddResult r = add();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("导出文件不存在")));
    EXPECT_TRUE(fetched.isEmpty());
}

PELOR_BOTH_BACKENDS(DiscAddTest);

}  // namespace
