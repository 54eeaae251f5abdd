// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModuleWiring.h"
#include "core/Messages.h"
#include "core/Startup.h"
#include "core/UserState.h"
#include "core/forms/MainSkin.h"
#include "core/forms/DbLoginPrompt.h"
#include "core/forms/TfrmLogin.h"
#include "core/forms/ProgramWiring.h"
#include "core/schema/SchemaStartup.h"
#include "platform/forms/QtPrompter.h"
#include "platform/LocalRequests.h"
#include "platform/NetworkInfo.h"

#include <QApplication>
#include <QDir>
#include <exception>
#include <functional>

namespace {

// Exceptions that escape an event handler abandon that action. Until the main window exists
// they are shown; from then on they are recorded in the exception log.
class Application : public QApplication {
public:
    using QApplication::QApplication;
    std::function<void(const QString&)> onException;

    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            if (onException)
                onException(QString::fromLocal8Bit(e.what()));
        } catch (...) {
            if (onException)
                onException(QStringLiteral("unknown exception"));
        }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    // Without TZ the C library looks the zone file up again at every local-time conversion:
    // every date read from a row would cost a file lookup. Naming the same file keeps it read once.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    Application app(argc, argv);
    app.setStyleSheet(pelor::SkinStyleSheet());
    const QString programDir = qEnvironmentVariableIsSet("PELOR_HOME")
                                   ? qEnvironmentVariable("PELOR_HOME")
                                   : QCoreApplication::applicationDirPath();
    pelor::QtPrompter prompter;
    pelor::SystemClock clock;
    pelor::ProgramEnd programEnd;
    programEnd.setHook([](int code) { QCoreApplication::exit(code); });
    pelor::TDM_Conn dm;
    pelor::AppState state;
    state.ProgramDir = QDir(programDir).absolutePath() + QLatin1Char('/');

    pelor::Startup startup(pelor::Session{dm, prompter, clock, programEnd, programDir, &state});
    pelor::WireSchemaSteps(startup);
    // The login and navigation requests of this user's other programs; a second client of the
    // same user runs without a listener.
    pelor::LocalRequestServer requests(pelor::LocalRequestServerName(pelor::LogonUserName()));
    requests.listen();
    startup.login = [&](pelor::Session& s) { return pelor::ShowLoginWindow(s, &requests); };
    pelor::InstallDbLoginPrompts(&state);
    app.onException = [&](const QString& message) { pelor::MsgWarn(prompter, message); };

    pelor::ProgramWiring wiring(startup, QCoreApplication::applicationFilePath());
    pelor::RegisterProgramModules(wiring.modules());
    wiring.mainWindowCreated = [&](pelor::TFrmMain& window) {
        prompter.setOwner(&window);
        // After the login the main window answers this user's other programs.
        window.setLocalRequests(&requests);
        app.onException = [&](const QString& message) {
            startup.recordUnhandledException(message);
        };
    };

    if (!startup.run())
        return programEnd.exitCode();
    wiring.mainWindow()->show();
    const int rc = app.exec();
    startup.shutDown();
    return programEnd.requested() ? programEnd.exitCode() : rc;
}
