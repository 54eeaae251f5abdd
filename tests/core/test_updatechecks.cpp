// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/mainwindow/UpdateChecks.h"
#include "platform/CompanionLauncher.h"
#include "core/DbRoutines.h"
#include "mainwindow_fixture.h"
#include "recording_launcher.h"

#include <QDir>
#include <QFile>

using namespace pelor;
using namespace pelor::test;

namespace {

// Runs the two update checks of a program start against a test database, with a recording launcher
// and scripted answers in place of real processes and dialogs. Setup empties the path and update
// tables and gives the program file a fixed time. Tests then add a stored stamp, a published
// version or an updater file before they call a check. The outcome is read from the prompts, the
// launcher's list, the end request and the stored stamp.
const QString kQuestion = QStringLiteral("系统检测到服务器上已有新的程序发布，是否需要更新到新版本?");
const QString kMissing = QStringLiteral("在程序目录下没有发现升级必须文件,如需升级请与系统管理员联系!");

class UpdateChecksDb : public MainDb {
protected:
    void SetUp() override
    {
        MainDb::SetUp();
        // A fatal failure or skip in the base setup only returns from that function, so it has to
        // be tested here before testDb is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        defineTables({"S_PATHCONFIG", "S_AUTOUPDATE"});
        run("DELETE FROM S_PATHCONFIG");
        run("DELETE FROM S_AUTOUPDATE");
        launcher = std::make_unique<RecordingLauncher>(testDb->programDir());
        programFile = QDir(testDb->programDir()).filePath("pelor");
        // Published versions are measured against this noon: 2009-12-31 23:00 is older than the
        // program, 2010-01-02 08:00 is newer.
        writeProgram(programFile, QDateTime(QDate(2010, 1, 1), QTime(12, 0)));
    }
    void writeProgram(const QString& path, const QDateTime& modified)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        ASSERT_TRUE(f.setPermissions(f.permissions() | QFileDevice::ExeOwner));
        // The time is set after the written file was closed, because a later write would replace
        // it. setFileTime needs an open file, and ReadWrite opens it without cutting its content.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    void updater(const QString& name) { writeProgram(QDir(testDb->programDir()).filePath(name), QDateTime::currentDateTime()); }
    void stored(const QString& stamp)
    {
        run("INSERT INTO S_PATHCONFIG(DID,PATHNAME,PATHVALUE) VALUES(1,'UPDATEVER',?)", {stamp});
    }
    void published(const QString& version, int automatic)
    {
        run("INSERT INTO S_AUTOUPDATE(DID,VERSION,IAUTOUPDATE) VALUES(1,?,?)", {version, automatic});
    }
    void checkVersion()
    {
        UpdateContext c{s(), *launcher, programFile};
        // The client's own stamp is the same in all tests; they vary what the database holds.
        CheckUpdateVersion(c, "2008-05-08");
    }
    void checkAuto()
    {
        UpdateContext c{s(), *launcher, programFile};
        CheckAutoUpdate(c);
    }
    QString storedStamp() { return text("SELECT PATHVALUE FROM S_PATHCONFIG WHERE PATHNAME='UPDATEVER'"); }

    std::unique_ptr<RecordingLauncher> launcher;
    QString programFile;
};

}  // namespace

TEST_P(UpdateChecksDb, FirstClientAnnouncesItsStampWithTheNextRowNumber)
{
    // Numbers 1 and 3 leave a gap: the new row gets the highest number plus one, 4, and not the
    // free 2 or the row count plus one, 3.
    run("INSERT INTO S_PATHCONFIG(DID,PATHNAME,PATHVALUE) VALUES(1,'A','x'),(3,'B','y')");
    published("2011-01-01 00:00:00", 0);  // later than the program file
    prompter.queueAnswers({false});
    checkVersion();
    EXPECT_EQ(text("SELECT DID FROM S_PATHCONFIG WHERE PATHNAME='UPDATEVER'").toInt(), 4);
    EXPECT_EQ(storedStamp(), "2008-05-08");
    // Equal stamps go on to the published version, automatic updates on or not.
    EXPECT_EQ(prompter.texts(), QStringList{kQuestion});
    EXPECT_FALSE(programEnd.requested());
}

TEST_P(UpdateChecksDb, NewerClientAnnouncesItself)
{
    stored("2008-01-01");
    // The stored 2008-01-01 sorts before 2008-05-08, so the row is overwritten. Nothing is
    // published, so no question follows.
    checkVersion();
    EXPECT_EQ(storedStamp(), "2008-05-08");
    EXPECT_TRUE(prompter.texts().isEmpty());
}

TEST_P(UpdateChecksDb, OlderClientStartsTheUpdaterAndEnds)
{
    stored("2008-12-01");  // compared as text: later than 2008-05-08
    updater("AutoUpdate.exe");
    prompter.queueAnswers({true});
    checkVersion();
    EXPECT_EQ(prompter.texts(), QStringList{kQuestion});
    EXPECT_EQ(launcher->started, QStringList{"AutoUpdate.exe"});
    EXPECT_TRUE(programEnd.requested());
    // The database connection is closed as part of the ending, not left to the program's exit.
    EXPECT_FALSE(db().isOpen());
}

TEST_P(UpdateChecksDb, OlderClientWithoutUpdaterIsToldAndGoesOn)
{
    stored("2008-12-01");
    prompter.queueAnswers({true});
    checkVersion();
    EXPECT_EQ(prompter.texts(), (QStringList{kQuestion, kMissing}));
    EXPECT_TRUE(launcher->started.isEmpty());
    EXPECT_FALSE(programEnd.requested());
    // The later stamp stays: an older client never puts its own in place of it.
    EXPECT_EQ(storedStamp(), "2008-12-01");
}

TEST_P(UpdateChecksDb, NoToTheUpdateLetsTheStartGoOn)
{
    stored("2008-12-01");
    // The updater is there, so the empty launch list below comes from the answer and not from a
    // missing file.
    updater("AutoUpdate");
    prompter.queueAnswers({false});
    checkVersion();
    EXPECT_TRUE(launcher->started.isEmpty());
    EXPECT_FALSE(programEnd.requested());
}

TEST_P(UpdateChecksDb, ProgramNewerThanThePublishedVersionIsNotOffered)
{
    stored("2008-05-08");
    // The automatic switch is on, so checkAuto stays silent because of the program file's time, 13
    // hours later than this version.
    published("2009-12-31 23:00:00", 1);
    checkVersion();
    checkAuto();
    EXPECT_TRUE(prompter.texts().isEmpty());
}

TEST_P(UpdateChecksDb, EqualStampAndNewerVersionOffersTheUpdater)
{
    stored("2008-05-08");
    // The switch is off here, yet checkVersion still offers the update; only checkAuto depends on
    // it.
    published("2010-01-02 08:00:00", 0);
    updater("AutoUpdate.exe");
    prompter.queueAnswers({true});
    checkVersion();
    EXPECT_EQ(launcher->started, QStringList{"AutoUpdate.exe"});
    EXPECT_TRUE(programEnd.requested());
}

TEST_P(UpdateChecksDb, AutomaticUpdateStartsTheFtpUpdater)
{
    published("2010-01-02 08:00:00", 1);
    updater("AutoUpdateFTP");
    prompter.queueAnswers({true});
    checkAuto();
    EXPECT_EQ(prompter.texts(), QStringList{kQuestion});
    EXPECT_EQ(launcher->started, QStringList{"AutoUpdateFTP"});
    EXPECT_TRUE(programEnd.requested());
}

TEST_P(UpdateChecksDb, AutomaticUpdateOffOrUnpublishedAsksNothing)
{
    // The first call finds no published row; the second finds a newer version with the switch off.
    checkAuto();
    published("2010-01-02 08:00:00", 0);
    checkAuto();
    EXPECT_TRUE(prompter.texts().isEmpty());
}

TEST_P(UpdateChecksDb, AutomaticUpdateWithoutUpdaterIsToldAndGoesOn)
{
    published("2010-01-02 08:00:00", 1);
    updater("AutoUpdate.exe");  // the other updater does not serve here
    prompter.queueAnswers({true});
    checkAuto();
    EXPECT_EQ(prompter.texts(), (QStringList{kQuestion, kMissing}));
    EXPECT_FALSE(programEnd.requested());
}

TEST_P(UpdateChecksDb, MissingTablesAreNoError)
{
    DropTable(db(), "S_PATHCONFIG");
    DropTable(db(), "S_AUTOUPDATE");
    checkVersion();
    checkAuto();
    EXPECT_TRUE(prompter.texts().isEmpty());
    EXPECT_FALSE(programEnd.requested());
}

PELOR_BOTH_BACKENDS(UpdateChecksDb);
