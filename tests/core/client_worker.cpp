// SPDX-License-Identifier: GPL-3.0-or-later
// A second program on the same database, for the tests that need one running beside them:
//   pelor_client_worker hold <conn> <dir> <ms>     holds the write lock (SQLite) or the login
//                                                   rows (PostgreSQL) for ms milliseconds
//   pelor_client_worker start <dir> [nobody]       runs the start-up of the program folder, as
//                                                   another user when asked; a login succeeds
//   pelor_client_worker login <dir> <start> <user> <password>
//                                                   starts at the start moment (ms since the
//                                                   epoch), logs in and shows the main window
// Prints every box it would show ("box: ..."); the exit code is 0 when it did its work.
#include "core/TDM_Conn.h"
#include "core/Startup.h"
#include "core/UserState.h"
#include "core/login/LoginLogic.h"
#include "core/mainwindow/MainFrame.h"
#include "core/schema/SchemaStartup.h"
#include "platform/ScriptedPrompter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QThread>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

constexpr uid_t kNobody = 65534;

void printBoxes(const pelor::ScriptedPrompter& prompter)
{
    for (const QString& text : prompter.texts())
        std::printf("box: %s\n", text.toUtf8().constData());
    std::fflush(stdout);
}

int hold(pelor::TDM_Conn& dm, int ms)
{
    pelor::Database& db = dm.DBServer;
    if (!db.begin())
        return 3;
    // A write takes SQLite's lock of the whole file; on PostgreSQL the rows are locked.
    const bool held = db.kind() == pelor::DbKind::Sqlite
                          ? db.exec(QStringLiteral("UPDATE S_LOGIN SET USERCODE=USERCODE"))
                          : db.exec(QStringLiteral("SELECT DID FROM S_LOGIN FOR UPDATE"));
    if (!held) {
        std::fprintf(stderr, "%s\n", qPrintable(db.lastError()));
        return 4;
    }
    std::printf("held\n");
    std::fflush(stdout);
    QThread::msleep(static_cast<unsigned long>(ms));
    db.rollback();
    return 0;
}

class View : public pelor::LoginView {
public:
    QString user, password;
    QString UserText() const override { return user; }
    void SetUserText(const QString& text) override { user = text; }
    QStringList UserItems() const override { return {}; }
    void SetUserItems(const QStringList&, bool) override {}
    QString PasswordText() const override { return password; }
    void SetPasswordText(const QString& text) override { password = text; }
    void FocusUserBox() override {}
    void FocusPasswordBox() override {}
    void CloseWindow() override {}
    void SetApplicationTitle(const QString&) override {}
};

// The main window without its widgets: what its show handler does to the database.
class Frame : public pelor::MainFrameView {
public:
    QObject* CurrentModule() const override { return nullptr; }
    void FreeCurrentModule() override {}
    bool DockModule(QObject*, QObject*, const pelor::ModuleDockOptions&) override { return false; }
    void CloseModule(QObject*) override {}
    QObject* WindowObject() override { return nullptr; }
    void ApplyLogoutSwitch(bool) override {}
    void SetStatusText(int, const QString&) override {}
    void SetWindowCaption(const QString&) override {}
    void SetApplicationTitle(const QString&) override {}
    void NavigationChanged() override {}
    void ShowNavigationPanel() override {}
    void SetWindowIconFile(const QString&) override {}
    void Maximize() override {}
    void BeginModuleOpening() override {}
    void EndModuleOpening() override {}
    void ModuleEntryStarting() override {}
    void ModuleEntryDone() override {}
    void SetTimerActive(bool) override {}
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QByteArray mode = argv[1];
    pelor::TDM_Conn dm;
    pelor::ScriptedPrompter prompter;
    pelor::SystemClock clock;
    pelor::ProgramEnd programEnd;
    pelor::AppState state;

    if (mode == "start" || mode == "login") {
        if (mode == "start" && argc > 3 && QByteArray(argv[3]) == "nobody"
            && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            return 10;
        if (mode == "login" && argc < 6)
            return 2;
        const QString dir = QString::fromUtf8(argv[2]);
        state.ProgramDir = dir + QLatin1Char('/');
        pelor::Startup startup(pelor::Session{dm, prompter, clock, programEnd, dir, &state});
        pelor::WireSchemaSteps(startup);
        View view;
        std::unique_ptr<pelor::LoginLogic> login;
        startup.login = [&](pelor::Session& s) {
            if (mode == "start")
                return true;
            login = std::make_unique<pelor::LoginLogic>(s, view);
            view.user = QString::fromUtf8(argv[4]);
            view.password = QString::fromUtf8(argv[5]);
            login->img1Click();
            return login->Finished() && !s.programEnd.requested();
        };
        if (mode == "login") {
            const qint64 wait = QByteArray(argv[3]).toLongLong() - QDateTime::currentMSecsSinceEpoch();
            if (wait > 0)
                QThread::msleep(static_cast<unsigned long>(wait));
        }
        bool ran = startup.run();
        if (ran && mode == "login") {
            pelor::ModuleRegistry modules;
            Frame view;
            pelor::MainFrame frame(startup.session(), modules, view);
            frame.Create();
            frame.Show();
            std::printf("login %d\n", state.LoginLogId);
            ran = state.LoginLogId > 0;
        }
        printBoxes(prompter);
        return ran && prompter.shown().isEmpty() ? 0 : 1;
    }

    if (argc < 5)
        return 2;
    const QString dir = QString::fromUtf8(argv[3]);
    if (!dm.Connect(QString::fromUtf8(argv[2]), dir)) {
        std::fprintf(stderr, "%s\n", qPrintable(dm.DBServer.lastError()));
        return 3;
    }
    if (mode == "hold")
        return hold(dm, QByteArray(argv[4]).toInt());
    return 2;
}
