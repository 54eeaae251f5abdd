// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Startup.h"
#include "platform/forms/QtPrompter.h"

#include <QApplication>
#include <exception>
#include <functional>

namespace {

// Exceptions that escape an event handler abandon that action and are recorded, not shown.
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
    Application app(argc, argv);
    const QString programDir = qEnvironmentVariableIsSet("PELOR_HOME")
                                   ? qEnvironmentVariable("PELOR_HOME")
                                   : QCoreApplication::applicationDirPath();
    pelor::QtPrompter prompter;
    pelor::SystemClock clock;
    pelor::ProgramEnd programEnd;
    programEnd.setHook([](int code) { QCoreApplication::exit(code); });
    pelor::TDM_Conn dm;

    pelor::Startup startup(pelor::Session{dm, prompter, clock, programEnd, programDir});
    app.onException = [&](const QString& message) { startup.recordUnhandledException(message); };
    if (!startup.run())
        return programEnd.exitCode();
    const int rc = app.exec();
    startup.shutDown();
    return programEnd.requested() ? programEnd.exitCode() : rc;
}
