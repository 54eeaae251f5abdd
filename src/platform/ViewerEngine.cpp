// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewerEngine.h"

namespace pelor {

namespace {
bool g_loaded = false;
}  // namespace

void LoadViewerEngine(const QString& folder)
{
    // Nothing to load yet. The current directory is left alone: changing it would move every
    // relative path of the process.
    Q_UNUSED(folder);
}

bool FreeViewerEngine()
{
    g_loaded = false;
    return true;
}

bool ViewerEngineLoaded() { return g_loaded; }

}  // namespace pelor
