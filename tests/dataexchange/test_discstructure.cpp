// SPDX-License-Identifier: GPL-3.0-or-later
// The disc-package wizard's structure step and "继续" over a catalogue of three archive types:
// the working database's tables and rows, the viewer on DISK1, the keep question, the failures.
#include "copy_fixture.h"
#include "core/ConnString.h"
#include "dataexchange/discs/DiscLayout.h"
#include "dataexchange/discs/DiscStructure.h"
#include "dataexchange/discs/PackageTables.h"
#include "platform/Progress.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pelor;
using namespace pelor::test;

namespace {

// Seeds a source database and a program folder, runs RunBuildCd over them, and checks the
// hand-over, the prompts, the files under DISK1 and the tables of the working database. SetUp
// fills job and the set of source table names; a test may alter them before it calls runWizard,
// which notes the working file so that TearDown can delete it. The expected tables are found by
// subtracting names from that set. One test starts two worker processes in place of runWizard, and
// the capacity cases at the end need no database.
void writeText(const QString& path, const QByteArray& text)
{
    // Some tests write into DISK1 before any run has made it, so the parent folders are created
    // here.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

QString readText(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as an empty string, so comparing it with non-empty text
    // fails as it should.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class DiscStructureTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp does not stop this function by itself; without
        // the check the seeding would run with no usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(out.isValid());
        ASSERT_TRUE(program.isValid());
        // Every table any entry of the layout can name, for every type, code tables included:
        // what the step leaves out it must leave out by the types' shape, not by absence.
        const QString cols = QStringLiteral(" (DID int, CODE varchar(20), USERCODE varchar(20), PASSWD varchar(40), "
                                            "USERNAME varchar(40), HASPRJ int, HASVOL int, STATUS int, "
                                            "TBLENNAME varchar(40), TBLTYPE int)");
        for (const PackageTable& t : PackageTables()) {
            const QString name = QString::fromUtf8(t.name);
            // One entry becomes one table, two or three: a Once name is taken as it is, a
            // code-table pattern is filled with P_ZTC and P_MJ, and the rest with the type codes
            // 1, 2 and 3.
            QStringList names;
            if (t.scope == PackageScope::Once)
                names << name;
            else if (t.scope == PackageScope::CodeTables)
                names << name.arg(QStringLiteral("P_ZTC")) << name.arg(QStringLiteral("P_MJ"));
            else
                names << name.arg(1) << name.arg(2) << name.arg(3);
            for (const QString& n : std::as_const(names)) {
                // Two entries may name the same table, and a second CREATE TABLE for it would
                // fail.
                if (!source.contains(n)) {
                    run(QStringLiteral("CREATE TABLE ") + n + cols);
                    source << n;
                }
            }
        }
        // Type 1 has projects and volumes, type 2 volumes only, type 3 neither. The tables the
        // tests expect to be absent follow from these flags: D_PRJ2, D_PRJ3 and D_VOL3, each with
        // its F_ partner.
        run(QStringLiteral("INSERT INTO S_DALX (DID, CODE, HASPRJ, HASVOL, STATUS) VALUES (1,'1',1,1,0), (2,'2',0,1,0), (3,'3',0,0,0)"));
        run(QStringLiteral("INSERT INTO S_ALL (DID, TBLENNAME, TBLTYPE) VALUES (1,'P_ZTC',2), (2,'P_MJ',2)"));
        run(QStringLiteral("INSERT INTO S_USER (DID, USERCODE, PASSWD) VALUES (1,'zhang','secret'), (2,'li','other')"));
        run(QStringLiteral("INSERT INTO S_FWQPZ (DID, CODE, USERNAME, PASSWD) VALUES (1,'FTP1','ftpuser','ftppass')"));
        // S_MLS and D_FILE1 get a row so that finding them empty in the working database proves
        // only their structure was taken. F_S_MLS gets two rows that must arrive.
        run(QStringLiteral("INSERT INTO S_MLS (DID, CODE) VALUES (1,'node')"));
        run(QStringLiteral("INSERT INTO F_S_MLS (DID, CODE) VALUES (1,'a'), (2,'b')"));
        run(QStringLiteral("INSERT INTO D_FILE1 (DID, CODE) VALUES (1,'record')"));
        // The names differ in case from those expected on the disc, and no autorun.ico is written,
        // so that both the renaming and the skipping of an absent file are exercised.
        writeText(programFile(QStringLiteral("AutoRun.exe")), "viewer");
        writeText(programFile(QStringLiteral("CDV.EXE")), "cdv");
        writeText(programFile(QStringLiteral("autorun.inf")), "[autorun]");
        writeText(programFile(QStringLiteral("DLL/a.dll")), "new a");
        writeText(programFile(QStringLiteral("DLL/b.dll")), "new b");
        // The job holds pointers to the fixture's database and prompter, so a copy of the job
        // still reports to the same prompter.
        job.source = &db();
        job.prompter = &prompter;
        job.userCode = QStringLiteral("zhang");
        job.programDir = program.path();
        // The export folder is only named here, not created; the step has to make it.
        job.exportDir = QDir(out.path()).filePath(QStringLiteral("export"));
    }
    void TearDown() override
    {
        for (const QString& f : std::as_const(workFiles))
            QFile::remove(f);
        DbTest::TearDown();
    }
    QString programFile(const QString& rel) const { return QDir(program.path()).filePath(rel); }
    QString discFile(const QString& rel) const { return QDir(DiscFolder(job.exportDir, 1)).filePath(rel); }
    BuildCdHandOver runWizard(DiscSize size = DiscSize::Custom, const QString& custom = QStringLiteral("1230"))
    {
        BuildCdHandOver h = RunBuildCd(job, size, custom, progress);
        // A run that ends early may hand over no name, and an empty one is not worth recording.
        // The order of the list matters to the keep test, which takes its first entry as the first
        // run's file.
        if (!h.workFile.isEmpty())
            workFiles << h.workFile;
        return h;
    }

    QTemporaryDir out;
    QTemporaryDir program;
    // Names of the tables created in the source, the starting point for the expected set in the
    // table checks.
    QSet<QString> source;
    QStringList workFiles;
    DiscStructureJob job;
    SilentProgress progress;
};

TEST_P(DiscStructureTest, ContinueWritesDiskOneAndTheWorkingDatabase)
{
    // Both files are on the disc before the run, with text unlike the program folder's. What is
    // read back later tells which copy survived: a.dll must still say "kept a", while autorun.exe
    // must say "viewer".
    writeText(discFile(QStringLiteral("DLL/a.dll")), "kept a");
    writeText(discFile(QStringLiteral("autorun.exe")), "old viewer");
    const BuildCdHandOver h = runWizard();
    ASSERT_TRUE(h.done);
    EXPECT_TRUE(h.closeWizard);
    EXPECT_EQ(h.capacity, 1230.0);
    EXPECT_EQ(h.exportDir, job.exportDir);
    EXPECT_EQ(h.connection, QStringLiteral("Provider=SQLite;Data Source=") + h.workFile);
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("基本数据导出成功,请选择要导出的档案"))) << qPrintable(prompter.texts().join('|'));
    // The list of failed tables is appended to the success message, so the success text alone
    // would not show that all statements worked.
    EXPECT_FALSE(prompter.texts().join('|').contains(QStringLiteral("以下数据表未能导出")));

    EXPECT_TRUE(QFileInfo(discFile(QStringLiteral("mdb/data.mdb"))).isFile());
    EXPECT_TRUE(QFileInfo(discFile(QStringLiteral("file"))).isDir());
    // Viewer files under the layout's names, replaced; a missing one skipped; DLL entries kept.
    EXPECT_EQ(readText(discFile(QStringLiteral("autorun.exe"))), QStringLiteral("viewer"));
    EXPECT_EQ(readText(discFile(QStringLiteral("cdv.exe"))), QStringLiteral("cdv"));
    EXPECT_FALSE(QFile::exists(discFile(QStringLiteral("autorun.ico"))));
    EXPECT_EQ(readText(discFile(QStringLiteral("DLL/a.dll"))), QStringLiteral("kept a"));
    EXPECT_EQ(readText(discFile(QStringLiteral("DLL/b.dll"))), QStringLiteral("new b"));
    const QStringList onDisc = QDir(DiscFolder(job.exportDir, 1)).entryList(QDir::Files);
    // The listing gives the names as stored, which opening the files would not reveal on a file
    // system that ignores case. It also shows that nothing else was put in the top folder.
    EXPECT_EQ(onDisc, (QStringList{"autorun.exe", "autorun.inf", "cdv.exe"}));
    EXPECT_EQ(progress.text(), QStringLiteral("浏览程序文件复制进度"));
    EXPECT_EQ(progress.total(), 326);
    EXPECT_EQ(progress.position(), 1 + 2);

    ExchangeFileReader work(h.workFile);
    ASSERT_TRUE(work.ok());
    QSet<QString> expected = source;
    // P_ZTC is registered in S_ALL with the same TBLTYPE as P_MJ, yet it and F_P_ZTC stay out; the
    // other six names follow from the flags in S_DALX.
    for (const char* left : {"D_PRJ2", "F_D_PRJ2", "D_PRJ3", "F_D_PRJ3", "D_VOL3", "F_D_VOL3", "P_ZTC", "F_P_ZTC"})
        expected.remove(QString::fromLatin1(left));
    QSet<QString> got;
    for (const QString& t : work.tables())
        got << t.toUpper();
    EXPECT_EQ(got, expected);
    // Of the two users only the job's own userCode comes across, and with the password blanked.
    EXPECT_EQ(work.rows(QStringLiteral("SELECT USERCODE, PASSWD FROM S_USER")),
              (QList<QVariantList>{{QStringLiteral("zhang"), QString()}}));
    // The server row is kept, but its login name and password are blanked.
    EXPECT_EQ(work.rows(QStringLiteral("SELECT CODE, USERNAME, PASSWD FROM S_FWQPZ")),
              (QList<QVariantList>{{QStringLiteral("FTP1"), QString(), QString()}}));
    EXPECT_TRUE(work.rows(QStringLiteral("SELECT * FROM S_MLS")).isEmpty());
    EXPECT_TRUE(work.rows(QStringLiteral("SELECT * FROM D_FILE1")).isEmpty());
    EXPECT_EQ(work.rows(QStringLiteral("SELECT CODE FROM F_S_MLS ORDER BY DID")).size(), 2);
    // absolutePath of the export folder gives the folder that holds it, so this checks that the
    // working database is not placed beside the export folder.
    EXPECT_NE(QFileInfo(h.workFile).absolutePath(), QFileInfo(job.exportDir).absolutePath());
}

TEST_P(DiscStructureTest, FailuresEndTheStepAsTheUserIsTold)
{
    // An empty folder: the warning and nothing written.
    DiscStructureJob empty = job;
    empty.exportDir.clear();
    // RunBuildCd is called directly because runWizard would use the fixture's job, whose folder is
    // set. The progress must not have started, so the folder is checked before any copying.
    EXPECT_FALSE(RunBuildCd(empty, DiscSize::Cd640, {}, progress).done);
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("请选择存放路径")});
    EXPECT_FALSE(progress.started());
    // A custom size that is no number ends the step silently.
    prompter.clear();
    EXPECT_FALSE(runWizard(DiscSize::Custom, QStringLiteral("12x")).done);
    EXPECT_TRUE(prompter.texts().isEmpty());
    EXPECT_FALSE(QFile::exists(discFile(QStringLiteral("mdb"))));
    // A template that is no database: the working database cannot be opened.
    writeText(programFile(QStringLiteral("db1.mdb")), QByteArray("SQLite format 3\0garbage garbage garbage", 40));
    // The template written above has SQLite's 16-byte signature followed by junk. Its length is
    // given as 40 because the zero byte in the signature would otherwise end the array after 15
    // bytes.
    const BuildCdHandOver h = runWizard(DiscSize::Dvd);
    EXPECT_FALSE(h.done);
    // The wizard closes on this failure too, so closeWizard alone does not mean success; done has
    // to be read.
    EXPECT_TRUE(h.closeWizard);
    EXPECT_EQ(prompter.texts(), (QStringList{QStringLiteral("导出文件不存在"), QStringLiteral("制作光盘失败！")}));
    // A catalogue that cannot be read is no success with an empty set.
    QFile::remove(programFile(QStringLiteral("db1.mdb")));
    run(QStringLiteral("DROP TABLE S_DALX"));
    // A new folder keeps anything the earlier runs left in the first one from affecting this case.
    job.exportDir = QDir(out.path()).filePath(QStringLiteral("second"));
    prompter.clear();
    EXPECT_FALSE(runWizard().done);
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("制作光盘失败！")});
}

TEST_P(DiscStructureTest, AFailingStatementIsNamedAfterTheSuccess)
{
    // The layout still names D_PXZD1, so its statement fails at the source while the others can
    // run. F_D_PXZD1 must arrive all the same: one failed table does not end the step.
    run(QStringLiteral("DROP TABLE D_PXZD1"));
    const BuildCdHandOver h = runWizard(DiscSize::Cd700);
    ASSERT_TRUE(h.done);
    EXPECT_EQ(h.capacity, 700.0);
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("基本数据导出成功,请选择要导出的档案\n以下数据表未能导出：D_PXZD1")))
        << qPrintable(prompter.texts().join('|'));
    ExchangeFileReader work(h.workFile);
    EXPECT_TRUE(work.tables().contains(QStringLiteral("F_D_PXZD1"), Qt::CaseInsensitive));
}

TEST_P(DiscStructureTest, KeepQuestionAnsweredYesReusesDiskOnesDatabase)
{
    ASSERT_TRUE(runWizard().done);
    // The set's database gains a record, as the browser's runs would add.
    {
        Database disc;
        // This plain CREATE TABLE succeeds only if D_FILE1 is not there yet, so it also shows that
        // the first run left DISK1's database without that table. The block ends the connection
        // before the next run uses the file.
        ASSERT_TRUE(disc.open(MakeConnectTarget(DbKind::Sqlite, WorkDatabaseConnection(discFile(QStringLiteral("mdb/data.mdb"))), {})));
        ASSERT_TRUE(disc.exec(QStringLiteral("CREATE TABLE D_FILE1 (DID int)")));
        ASSERT_TRUE(disc.exec(QStringLiteral("INSERT INTO D_FILE1 VALUES (41)")));
    }
    prompter.clear();
    prompter.queueAnswers({true});
    const BuildCdHandOver kept = runWizard();
    ASSERT_TRUE(kept.done);
    ASSERT_FALSE(prompter.texts().isEmpty());
    EXPECT_EQ(prompter.texts().first(), job.exportDir + QStringLiteral(" 目录中已有数据，是否保留现有数据?"));
    // Keeping the data does not mean reusing the earlier working file: each run gets its own, and
    // the record 41 reaches it from DISK1's database.
    EXPECT_NE(kept.workFile, workFiles.first());
    ExchangeFileReader work(kept.workFile);
    EXPECT_EQ(work.rows(QStringLiteral("SELECT DID FROM D_FILE1")), (QList<QVariantList>{{41}}));
    // No: a fresh structure, the record gone.
    prompter.queueAnswers({false});
    // The folder is the same as before and still holds the record, so only the answer No accounts
    // for its absence.
    const BuildCdHandOver fresh = runWizard();
    ASSERT_TRUE(fresh.done);
    EXPECT_TRUE(ExchangeFileReader(fresh.workFile).rows(QStringLiteral("SELECT DID FROM D_FILE1")).isEmpty());
}

TEST_P(DiscStructureTest, TwoClientsAtOnceEachWriteAWholeDatabase)
{
    QList<QProcess*> clients;
    for (const char* folder : {"one", "two"}) {
        auto* p = new QProcess;
        // Both processes are started before either is waited for, so that their runs can overlap.
        // They share the source database and program folder but write to different export folders.
        p->start(QStringLiteral(PELOR_DISC_WORKER),
                 {testDb->connString(), testDb->programDir(), program.path(), QDir(out.path()).filePath(QLatin1String(folder))});
        clients << p;
    }
    QStringList made;
    for (QProcess* p : clients) {
        EXPECT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().constData();
        // The worker prints the path of its working database; trimming drops the line end, which
        // would otherwise become part of the file name.
        made << QString::fromLocal8Bit(p->readAllStandardOutput()).trimmed();
        delete p;
    }
    // These runs did not pass through runWizard, so their files are handed to TearDown here.
    workFiles << made;
    // The indexing below needs both entries. Different names are what keep two clients from
    // writing into one file.
    ASSERT_EQ(made.size(), 2);
    EXPECT_NE(made[0], made[1]);
    QSet<QString> expected = source;
    for (const char* left : {"D_PRJ2", "F_D_PRJ2", "D_PRJ3", "F_D_PRJ3", "D_VOL3", "F_D_VOL3", "P_ZTC", "F_P_ZTC"})
        expected.remove(QString::fromLatin1(left));
    for (const QString& file : std::as_const(made)) {
        ExchangeFileReader work(file);
        ASSERT_TRUE(work.ok()) << qPrintable(file);
        QSet<QString> got;
        for (const QString& t : work.tables())
            got << t.toUpper();
        EXPECT_EQ(got, expected) << qPrintable(file);
        EXPECT_EQ(work.rows(QStringLiteral("SELECT USERCODE, PASSWD FROM S_USER")),
                  (QList<QVariantList>{{QStringLiteral("zhang"), QString()}}));
    }
    for (const char* folder : {"one", "two"})
        EXPECT_TRUE(QFileInfo(QDir(out.path()).filePath(QLatin1String(folder)) + QStringLiteral("/DISK1/mdb/data.mdb")).isFile());
}

TEST(DiscCapacities, ByChoice)
{
    // The text counts only for Custom: Cd700 with "x" is still 700. A custom size must be a
    // positive whole number, with blanks around it allowed, so " 800 " gives 800 while "12.5", ""
    // and "-5" give 0.
    const struct { DiscSize size; const char* text; int mb; } cases[] = {
        {DiscSize::Cd640, "", 640}, {DiscSize::Cd700, "x", 700}, {DiscSize::Dvd, "", 4000},
        {DiscSize::Custom, "1230", 1230}, {DiscSize::Custom, " 800 ", 800}, {DiscSize::Custom, "12.5", 0},
        {DiscSize::Custom, "", 0}, {DiscSize::Custom, "-5", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(DiscCapacity(c.size, QString::fromUtf8(c.text)), c.mb) << c.text;
}

PELOR_BOTH_BACKENDS(DiscStructureTest);

}  // namespace
