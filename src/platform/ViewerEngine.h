// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer engine of the electronic-file viewer: our own, in process (viewer/). Loading it
// records its folder (the program folder's dll/, where AVBOX32.INI lives) and makes its private
// work folder (LibreOffice's profile and the PDF copies of office files); freeing it removes that
// folder again. The process's current directory is never changed.
#pragma once

#include <QString>

namespace pelor {

class Prompter;

// Loads the engine once per run. False when it was loaded already (callers load it only when
// it is not) or when its work folder cannot be made: then "浏览程序初始化失败,\r\n不能进行浏览
// 操作。" is shown through the prompter (when one is given) and the engine stays loaded, as a
// half-started engine does.
bool LoadViewerEngine(const QString& folder, Prompter* prompter = nullptr);
// Releases the engine; true when nothing was loaded or it shut down cleanly. A failure shows
// "Viewer engine shutdown failure,\r\nYour system is unstable." with the caption "Error".
bool FreeViewerEngine(Prompter* prompter = nullptr);
bool ViewerEngineLoaded();
// The folder the engine was loaded from; empty while it is not loaded.
QString ViewerEngineFolder();
// The engine's private work folder; empty while it is not loaded or when it could not be made.
QString ViewerEngineWorkDir();
// The engine's last error code: 0, or 1 when its work folder could not be made.
int ViewerEngineErrorCode();

}  // namespace pelor
