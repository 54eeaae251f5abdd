// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewerEngine.h"

#include "Prompter.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace pelor {

namespace {

// Holds the single viewer engine state of the process, shared by all the functions below through
// state(). LoadViewerEngine() fills it, FreeViewerEngine() clears it, and the remaining functions
// only read it. A second load is refused until the engine has been freed.
struct EngineState {
    bool loaded = false;
    QString folder;
    std::unique_ptr<QTemporaryDir> work;
    int errorCode = 0;
};

EngineState& state()
{
    static EngineState s;
    return s;
}

}  // namespace

bool LoadViewerEngine(const QString& folder, Prompter* prompter)
{
    EngineState& s = state();
    if (s.loaded)
        return false;
    // Set before the work folder is tried, so even after a failed start FreeViewerEngine() must
    // run before another load can succeed.
    s.loaded = true;
    s.folder = folder;
    s.work = std::make_unique<QTemporaryDir>(QDir(QDir::tempPath()).filePath(QStringLiteral("pelor-viewer-XXXXXX")));
    s.errorCode = 0;
    if (!s.work->isValid()) {
        // A null work pointer is what makes ViewerEngineWorkDir() answer empty in the half-started
        // state.
        s.work.reset();
        s.errorCode = 1;
        if (prompter)
            prompter->message(QStringLiteral("错误代码:%1").arg(s.errorCode),
                              QStringLiteral("浏览程序初始化失败,\r\n不能进行浏览操作。"),
                              BoxIcon::Information);
        return false;
    }
    return true;
}

bool FreeViewerEngine(Prompter* prompter)
{
    EngineState& s = state();
    if (!s.loaded)
        return true;
    bool clean = true;
    if (s.work) {
        const QString path = s.work->path();
        // With automatic removal off, the folder is deleted only by the next call, whose result
        // can be reported.
        s.work->setAutoRemove(false);
        clean = QDir(path).removeRecursively();
        s.work.reset();
    }
    // The state is cleared even when the deletion failed, so the engine can be loaded again.
    // errorCode stays until the next load.
    s.loaded = false;
    s.folder.clear();
    if (!clean && prompter)
        prompter->message(QStringLiteral("Error"),
                          QStringLiteral("Viewer engine shutdown failure,\r\nYour system is unstable."),
                          BoxIcon::Stop);
    return clean;
}

bool ViewerEngineLoaded() { return state().loaded; }

QString ViewerEngineFolder() { return state().loaded ? state().folder : QString(); }

QString ViewerEngineWorkDir()
{
    const EngineState& s = state();
    return s.loaded && s.work ? s.work->path() : QString();
}

int ViewerEngineErrorCode() { return state().errorCode; }

}  // namespace pelor
