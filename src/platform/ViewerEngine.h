// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer engine of the electronic-file viewer. No engine library exists on this platform
// yet, so loading leaves it unloaded and the viewer falls back to its other renderers.
#pragma once

#include <QString>

namespace pelor {

// Loads the engine from folder once per run; a missing engine leaves it unloaded, silently.
void LoadViewerEngine(const QString& folder);
// Releases the engine; true when nothing was loaded or the release succeeded.
bool FreeViewerEngine();
bool ViewerEngineLoaded();

}  // namespace pelor
