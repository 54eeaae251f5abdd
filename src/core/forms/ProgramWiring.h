// SPDX-License-Identifier: GPL-3.0-or-later
// What the start-up sequence calls in the program: the main window, the start-up notice, the
// update checks and the freeing of the module in use. The login and the schema steps fill their
// own hooks.
#pragma once

#include "core/Startup.h"
#include "core/forms/TFrmMain.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "core/mainwindow/StartupNotice.h"
#include "platform/CompanionLauncher.h"

#include <functional>
#include <memory>

namespace pelor {

class ProgramWiring {
public:
    // programFile dates this build for the update checks.
    ProgramWiring(Startup& startup, QString programFile);

    TFrmMain* mainWindow() const { return m_mainWindow.get(); }
    // The module entries; each subsystem registers its own.
    ModuleRegistry& modules() { return m_modules; }

    // Runs once the main window exists (the exception log is installed then).
    std::function<void(TFrmMain&)> mainWindowCreated;
    // Shows the start-up notice; the notice form by default.
    NoticePresenter presentNotice;
    // Starts the updaters.
    void setLauncher(std::unique_ptr<CompanionLauncher> launcher) { m_launcher = std::move(launcher); }

private:
    Startup& m_startup;
    QString m_programFile;
    ModuleRegistry m_modules;
    std::unique_ptr<CompanionLauncher> m_launcher;
    std::unique_ptr<TFrmMain> m_mainWindow;
};

}  // namespace pelor
