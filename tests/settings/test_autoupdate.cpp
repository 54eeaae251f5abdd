// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/mainwindow/UpdateChecks.h"
#include "core/recording_launcher.h"
#include "fake_views.h"
#include "platform/SecretBox.h"
#include "settings/SettingsTexts.h"
#include "settings_fixture.h"
#include "support/FtpTestServer.h"

#include <QDir>
#include <QFile>

using namespace pelor;
using namespace pelor::test;

namespace {

// Checks the auto-update settings: what is typed, what is stored in S_AUTOUPDATE and what the
// start-up check makes of it. The logic reads its input from a fake view and writes back into it,
// so a test fills the view's fields, calls the logic and looks at the view, the table and the
// messages. The table holds one row at most after a save. A second suite adds a local FTP server
// for the connection test.
class AutoUpdateDb : public SettingsDb {
protected:
    void SetUp() override
    {
        SettingsDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A fixed clock makes the preset version date predictable.
        clock.set(QDateTime(QDate(2012, 6, 1), QTime(9, 0)));
        logic = std::make_unique<AutoUpdateLogic>(s(), view);
    }
    // The blanks around the server show that it is trimmed when saved, and the password holds a
    // semicolon that has to survive storing.
    AutoUpdateFields typed(const QString& port = "2121")
    {
        AutoUpdateFields f;
        f.server = " 10.0.0.5 ";
        f.user = "upd";
        f.password = "p@ss;x";
        f.folder = "release";
        f.port = port;
        f.version = QDate(2011, 3, 5);
        f.automatic = true;
        return f;
    }
    void save(const AutoUpdateFields& f)
    {
        view.fields = f;
        logic->Save();
    }
    FakeUpdateView view;
    std::unique_ptr<AutoUpdateLogic> logic;
};

}  // namespace

TEST_P(AutoUpdateDb, AnEmptyTableKeepsThePresets)
{
    logic->Show();
    EXPECT_EQ(view.fields.port, "21");
    EXPECT_FALSE(view.fields.automatic);
    EXPECT_TRUE(view.fields.server.isEmpty());
    // With no row stored the version is the day on the clock.
    EXPECT_EQ(view.fields.version, QDate(2012, 6, 1));
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_P(AutoUpdateDb, SavingTwiceLeavesOneRowWrittenForEveryClient)
{
    save(typed());
    AutoUpdateFields second = typed("2200");
    second.automatic = false;
    save(second);
    // The second save replaces the row but gives the same message as the first.
    EXPECT_EQ(prompter.texts(), (QStringList{settingstexts::kAdded, settingstexts::kAdded}));
    EXPECT_EQ(count("S_AUTOUPDATE"), 1);
    EXPECT_EQ(text("SELECT VERSION FROM S_AUTOUPDATE"), "2011-03-05");
    EXPECT_EQ(text("SELECT FTPIP FROM S_AUTOUPDATE"), "10.0.0.5");
    EXPECT_EQ(text("SELECT FTPPORT FROM S_AUTOUPDATE"), "2200");
    EXPECT_EQ(text("SELECT IAUTOUPDATE FROM S_AUTOUPDATE"), "0");
    const QString stored = text("SELECT FTPPASSWORD FROM S_AUTOUPDATE");
    // The password is not stored as typed; Show opens it again.
    EXPECT_TRUE(IsSealed(stored));
    // Emptied first, so the values checked next can only come from the table.
    view.fields = AutoUpdateFields{};
    logic->Show();
    EXPECT_EQ(view.fields.password, "p@ss;x");
    EXPECT_EQ(view.fields.port, "2200");
    EXPECT_EQ(view.fields.version, QDate(2011, 3, 5));
}

TEST_P(AutoUpdateDb, ChecksInOrderAndAFailedSaveKeepsTheOldRow)
{
    save(typed());
    const struct {
        std::function<void(AutoUpdateFields&)> change;
        const char* message;
    } cases[] = {
        {[](AutoUpdateFields& f) { f.server = " "; f.folder.clear(); }, settingstexts::kNeedServer},
        {[](AutoUpdateFields& f) { f.folder.clear(); f.port.clear(); }, settingstexts::kNeedFolder},
        {[](AutoUpdateFields& f) { f.port.clear(); }, settingstexts::kNeedPort},
        {[](AutoUpdateFields& f) { f.port = "abc"; }, settingstexts::kAddFailed},
    };
    for (const auto& c : cases) {
        prompter.clear();
        AutoUpdateFields f = typed("9");
        c.change(f);
        save(f);
        EXPECT_EQ(prompter.texts(), QStringList{QString::fromUtf8(c.message)});
    }
    // Now the input is good but the new row cannot be written. The old row must still be there,
    // with port 2121 and not 9.
    failInserts("S_AUTOUPDATE");
    prompter.clear();
    save(typed("9"));
    EXPECT_EQ(prompter.texts(), QStringList{settingstexts::kAddFailed});
    EXPECT_EQ(count("S_AUTOUPDATE"), 1);
    EXPECT_EQ(text("SELECT FTPPORT FROM S_AUTOUPDATE"), "2121");
}

TEST_P(AutoUpdateDb, DeletingKeepsPortAndDateAndASecondDeleteFindsNothing)
{
    save(typed());
    // Loads the saved values into the view, so that deleting has fields to empty.
    logic->Show();
    prompter.clear();
    prompter.queueAnswers({true, true});
    logic->Delete();
    EXPECT_EQ(count("S_AUTOUPDATE"), 0);
    EXPECT_TRUE(view.fields.server.isEmpty() && view.fields.user.isEmpty() && view.fields.password.isEmpty()
                && view.fields.folder.isEmpty());
    EXPECT_FALSE(view.fields.automatic);
    EXPECT_EQ(view.fields.port, "2121");
    EXPECT_EQ(view.fields.version, QDate(2011, 3, 5));
    // The question is asked again before the row is found to be gone, which is why two answers
    // were queued.
    logic->Delete();
    EXPECT_EQ(prompter.texts(), (QStringList{settingstexts::kAskDeleteUpdate, settingstexts::kDeleted,
                                             settingstexts::kAskDeleteUpdate, settingstexts::kRowGone}));
}

TEST_P(AutoUpdateDb, TheStartUpCheckSeesTheSavedVersion)
{
    const QString program = QDir(testDb->programDir()).filePath("pelor");
    QFile f(program);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    // Opened again because the file time can only be set on an open file, and after the writing,
    // which would move it to the present.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // The program dates from 2010 and the saved version from March 2011, so the check has
    // something newer to offer.
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2010, 1, 1), QTime(12, 0)), QFileDevice::FileModificationTime));
    f.close();
    save(typed());
    prompter.clear();
    // Declined, so the test ends at the question.
    prompter.queueAnswers({false});
    RecordingLauncher launcher(testDb->programDir());
    UpdateContext c{s(), launcher, program};
    CheckAutoUpdate(c);
    EXPECT_EQ(prompter.texts(), QStringList{"系统检测到服务器上已有新的程序发布，是否需要更新到新版本?"});
}

TEST_P(AutoUpdateDb, OlderShortDatesStillRead)
{
    // A row with a date in the short form and a password stored unsealed; both have to be read as
    // they are.
    run("INSERT INTO S_AUTOUPDATE(DID,VERSION,FTPIP,FTPPASSWORD,FTPPORT,IAUTOUPDATE) "
        "VALUES(1,'2011/3/5','h','abc',21,1)");
    logic->Show();
    EXPECT_EQ(view.fields.version, QDate(2011, 3, 5));
    EXPECT_EQ(view.fields.password, "abc");
    EXPECT_TRUE(view.fields.automatic);
}

// Needs no database, so it is a plain test that runs once. A version is written in one form, but
// single digits, slashes, dots and a time behind the date are all read.
TEST(AutoUpdateVersion, WrittenOneWayReadManyWays)
{
    EXPECT_EQ(VersionText(QDate(2011, 3, 5)), "2011-03-05");
    for (const char* text : {"2011-03-05", "2011-3-5", "2011/3/5", "2011.3.5", "2011-03-05 00:00:00",
                             "2011/3/5 0:00:00"})
        EXPECT_EQ(ReadVersion(text), QDate(2011, 3, 5)) << text;
    // Text that is no date gives an invalid date, not a preset.
    EXPECT_FALSE(ReadVersion("soon").isValid());
}

// The server accepts the user and password that typed() fills in, so a case fails only by what it
// changes.
class AutoUpdateProbe : public AutoUpdateDb {
protected:
    FtpTestServer server{"upd", "p@ss;x"};
};

TEST_P(AutoUpdateProbe, TheTestUsesTheTypedPortAndANonNumberAs21)
{
    ASSERT_TRUE(server.ok());
    ASSERT_TRUE(server.makeFolder("release"));
    AutoUpdateFields f = typed(QString::number(server.port()));
    f.server = "127.0.0.1";
    const struct {
        const char* port;
        const char* password;
        const char* folder;
        const char* message;
    } cases[] = {
        {"", "p@ss;x", "release", settingstexts::kFtpOk},
        {"", "p@ss;x", "", settingstexts::kFtpOk},
        {"", "wrong", "release", settingstexts::kFtpFailed},
        {"", "p@ss;x", "missing", settingstexts::kFtpFailed},
        {"abc", "p@ss;x", "release", settingstexts::kFtpFailed},  // port 21, where nothing listens
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so "abc" or a wrong password does not carry over.
        AutoUpdateFields g = f;
        if (*c.port)
            g.port = c.port;
        g.password = c.password;
        g.folder = c.folder;
        view.fields = g;
        prompter.clear();
        logic->Test();
        EXPECT_EQ(prompter.texts(), QStringList{QString::fromUtf8(c.message)}) << c.password << " " << c.folder;
    }
}

PELOR_BOTH_BACKENDS(AutoUpdateDb);
// The derived suite needs its own line; the one above does not cover its tests.
PELOR_BOTH_BACKENDS(AutoUpdateProbe);
