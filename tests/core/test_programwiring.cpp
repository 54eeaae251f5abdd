// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up with the program's hooks: the main window is made after the login, the notice
// and the update checks run before it is shown, and the exit stamps the logout time.
#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/forms/ProgramWiring.h"
#include "core/mainwindow/ModuleEntries.h"
#include "rights_fixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>

using namespace pelor;
using namespace pelor::test;

namespace {

// Runs the whole start-up against a test database with its outward steps replaced: programs are
// recorded instead of started, the notice is answered by a function, and the login is a lambda.
// The fixture writes the configuration file, builds Startup and then ProgramWiring on top of it,
// and sets the hooks before any test calls run(). Each test adds its settings files and rows
// first, because run() reads them, and then looks at the window, the recorded programs and the
// database.
class RecordingLauncher : public CompanionLauncher {
public:
    using CompanionLauncher::CompanionLauncher;
    // Points to the fixture's list and is not owned; it must be set before the first launch, as
    // launch() writes through it unchecked.
    QStringList* started = nullptr;

protected:
    bool launch(const QString& program, const QStringList&, const QString&) override
    {
        *started << QFileInfo(program).fileName();
        // Reported as started, so the caller goes on as after a real launch.
        return true;
    }
};

class ProgramStart : public RightsDb {
protected:
    void SetUp() override
    {
        RightsDb::SetUp();
        // A skip or a fatal failure in the base only returns from its SetUp(), so the rest has to
        // be left out here by hand.
        if (IsSkipped() || HasFatalFailure())
            return;
        defineTables({"S_DALX", "S_LOGIN", "S_TBLSETTIME", "S_BORROW", "S_TMPRIGHT", "S_PATHCONFIG",
                      "S_AUTOUPDATE"});
        // Emptied so that a test can tell from the row count whether the version check wrote
        // anything.
        run("DELETE FROM S_PATHCONFIG");
        run("DELETE FROM S_AUTOUPDATE");
        addGroup(1, 0, "1", 1, "总部");
        addUser(11, 1, "root");
        file("PelorDbConf.ini", testDb->connString().toUtf8() + "\r\n");
        program = QDir(home()).filePath("pelor");
        file("pelor", "#!/bin/sh\n", true);

        startup = std::make_unique<Startup>(Session{clientDm, prompter, clock, programEnd, home(), &state});
        wiring = std::make_unique<ProgramWiring>(*startup, program);
        auto launcher = std::make_unique<RecordingLauncher>(home());
        // Set before the launcher is moved into the wiring, which owns it afterwards.
        launcher->started = &started;
        wiring->setLauncher(std::move(launcher));
        wiring->presentNotice = [this](const StartupNoticeTexts& t) {
            noticeLines << t.overdue << t.requests << t.reservations;
            // This choice makes the start-up open the borrow registration entry registered below.
            return NoticeChoice::Reservations;
        };
        wiring->modules().Register(kBorrowRegistrationEntry, [this](ModuleCall& call) {
            auto* form = new QLabel(call.argument);
            form->setObjectName("TFrmBorrowReg");
            call.host.DockModule(form, nullptr, {});
            module = form;
        });
        // The login: the super user, with its S_LOGIN row.
        startup->login = [this](Session& s) {
            logIn(11);
            s.db().exec("INSERT INTO S_LOGIN(DID,USERCODE,LOGINTIME) VALUES(3,'root',?)",
                        {QDateTime(QDate(2026, 1, 5), QTime(9, 0))});
            // Ties the session to the S_LOGIN row just inserted; the logout time is later expected
            // in that same row, DID 3.
            state.LoginLogId = 3;
            return true;
        };
    }
    // The wiring was built on the startup object, so it goes first, and both go before the base
    // clears up the database.
    void TearDown() override
    {
        wiring.reset();
        startup.reset();
        RightsDb::TearDown();
    }
    QString home() const { return testDb->programDir(); }
    void file(const QString& name, const QByteArray& bytes, bool executable = false)
    {
        QFile f(QDir(home()).filePath(name));
        // A failed ASSERT leaves only this helper; the test is marked as failed but its caller
        // goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        if (executable) {
            ASSERT_TRUE(f.setPermissions(f.permissions() | QFileDevice::ExeOwner));
        }
    }

    TDM_Conn clientDm;
    std::unique_ptr<Startup> startup;
    std::unique_ptr<ProgramWiring> wiring;
    QString program;
    QStringList started;
    QStringList noticeLines;
    // Turns null by itself when the widget is deleted, which is how a test sees that the module
    // was freed.
    QPointer<QWidget> module;
};

}  // namespace

TEST_P(ProgramStart, TheMainWindowFollowsTheLoginWithTheNoticesModule)
{
    file("设置.ini", "[登陆提示借阅信息]\r\n登陆提示借阅信息=有效\r\n[软件自动更新]\r\n软件自动更新=有效\r\n");
    // One row with ISYY 1 counts as a reservation only, hence 0, 0 and 1 in the notice lines.
    run("INSERT INTO S_BORROW(DID,ISYY) VALUES(1,1)");
    ASSERT_TRUE(startup->run());
    TFrmMain* window = wiring->mainWindow();
    ASSERT_TRUE(window);
    // run() makes the window but does not show it; that is left to the caller.
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(noticeLines, (QStringList{"档案到期未还信息 0 条", "申请赋权信息 0 条", "申请预约信息 1 条"}));
    ASSERT_TRUE(module);
    EXPECT_EQ(window->CurrentModule(), module.data());
    EXPECT_EQ(module->parentWidget(), window->findChild<QWidget*>("Panel3"));
    // The version check announced this build.
    EXPECT_EQ(text("SELECT PATHVALUE FROM S_PATHCONFIG WHERE PATHNAME='UPDATEVER'"), "2008-05-08");

    window->show();
    // A child widget is visible only if all its parents are, so this also proves that the module
    // sits inside the shown window.
    EXPECT_TRUE(module->isVisible());
    EXPECT_TRUE(window->findChild<QWidget*>("PnlMain")->isVisible());

    // Leaving: the question, the module freed, the logout time stamped.
    prompter.queueAnswers({true});
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(prompter.hasShown("确认要退出系统吗?"));
    EXPECT_TRUE(module.isNull());
    EXPECT_TRUE(AsDateTime(db().scalar("SELECT LOGOUTTIME FROM S_LOGIN WHERE DID=3")).isValid());
}

// The same S_BORROW row as in the test above is present, so the missing notice is due to the
// missing settings file and not to a lack of data.
TEST_P(ProgramStart, WithoutSettingsNeitherNoticeNorVersionCheckRuns)
{
    run("INSERT INTO S_BORROW(DID,ISYY) VALUES(1,1)");
    ASSERT_TRUE(startup->run());
    EXPECT_TRUE(noticeLines.isEmpty());
    EXPECT_EQ(count("S_PATHCONFIG"), 0);
    prompter.queueAnswers({false});
    wiring->mainWindow()->show();
    EXPECT_FALSE(wiring->mainWindow()->close());  // "no" keeps the window open
    // The logout time belongs to a real exit; a refused close must leave it empty.
    EXPECT_TRUE(AsDateTime(db().scalar("SELECT LOGOUTTIME FROM S_LOGIN WHERE DID=3")).isNull());
}

// The stored version 2008-12-01 is later than the 2008-05-08 this build announces, so the update
// is offered. Accepting it starts the updater, requests the program's end and closes the database,
// and run() answers false; the window already exists by then but stays hidden.
TEST_P(ProgramStart, AnAcceptedUpdateEndsTheStartBeforeTheWindowShows)
{
    file("设置.ini", "[软件自动更新]\r\n软件自动更新=有效\r\n");
    file("AutoUpdate.exe", "#!/bin/sh\n", true);
    run("INSERT INTO S_PATHCONFIG(DID,PATHNAME,PATHVALUE) VALUES(1,'UPDATEVER','2008-12-01')");
    prompter.queueAnswers({true});
    EXPECT_FALSE(startup->run());
    EXPECT_EQ(started, QStringList{"AutoUpdate.exe"});
    EXPECT_TRUE(programEnd.requested());
    EXPECT_FALSE(clientDm.DBServer.isOpen());
    ASSERT_TRUE(wiring->mainWindow());
    EXPECT_FALSE(wiring->mainWindow()->isVisible());
}

// No settings file is written here, so this check, unlike the one on UPDATEVER, does not depend on
// the switch 软件自动更新. It reads S_AUTOUPDATE and starts a different program.
TEST_P(ProgramStart, TheAutomaticUpdateAlwaysRuns)
{
    run("INSERT INTO S_AUTOUPDATE(DID,VERSION,IAUTOUPDATE) VALUES(1,'2099-01-01 00:00:00',1)");
    file("AutoUpdateFTP.exe", "#!/bin/sh\n", true);
    prompter.queueAnswers({true});
    EXPECT_FALSE(startup->run());
    EXPECT_EQ(started, QStringList{"AutoUpdateFTP.exe"});
}

TEST_P(ProgramStart, NoLoginNoWindow)
{
    // Replaces the hook from SetUp(). The window is made only after a successful login, so the
    // pointer stays null.
    startup->login = [](Session&) { return false; };
    EXPECT_FALSE(startup->run());
    EXPECT_EQ(wiring->mainWindow(), nullptr);
}

PELOR_BOTH_BACKENDS(ProgramStart);
