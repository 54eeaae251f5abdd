// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramWiring.h"

#include "core/UserState.h"
#include "core/forms/TFrm_Xxts.h"
#include "core/forms/Tf_process.h"
#include "core/mainwindow/UpdateChecks.h"

namespace pelor {

// Fills the hooks of the start-up sequence with lambdas that work on this object's main window,
// module registry and launcher. createMainWindow has to run first, since the notice and the
// freeing of a module do nothing while the window is missing. The lambdas hold this, so the object
// must stay alive for as long as startup may call them.
ProgramWiring::ProgramWiring(Startup& startup, QString programFile)
    : m_startup(startup),
      m_programFile(std::move(programFile)),
      m_launcher(std::make_unique<CompanionLauncher>(startup.session().programDir))
{
    startup.createMainWindow = [this](Session& s) {
        m_mainWindow = std::make_unique<TFrmMain>(s, m_modules);
        m_mainWindow->onCloseQuery = [this] {
            // Shown while the logout time waits for another client's write.
            Tf_process progress(m_mainWindow.get());
            return m_startup.confirmExit(StateOf(m_startup.session()).LoginLogId, &progress);
        };
        // A presenter set before the window is created stays in place.
        if (!presentNotice) {
            TFrmMain* owner = m_mainWindow.get();
            presentNotice = [owner](const StartupNoticeTexts& texts) {
                return TFrm_Xxts::Present(texts, owner);
            };
        }
        if (mainWindowCreated)
            mainWindowCreated(*m_mainWindow);
    };
    startup.showStartupNotice = [this](Session& s) {
        if (m_mainWindow)
            ShowStartupNotice(s, presentNotice, m_modules, *m_mainWindow);
    };
    startup.checkUpdateVersion = [this](Session& s, const QString& stamp) {
        // The launcher is read at the call, so one passed to setLauncher after construction is
        // used.
        UpdateContext context{s, *m_launcher, m_programFile};
        CheckUpdateVersion(context, stamp);
    };
    startup.checkAutoUpdate = [this](Session& s) {
        UpdateContext context{s, *m_launcher, m_programFile};
        CheckAutoUpdate(context);
    };
    startup.freeCurrentModule = [this] {
        if (m_mainWindow)
            m_mainWindow->FreeCurrentModule();
    };
}

}  // namespace pelor
