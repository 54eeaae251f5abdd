// SPDX-License-Identifier: GPL-3.0-or-later
#include "SettingsModules.h"

#include "core/mainwindow/ModuleRegistry.h"
#include "settings/forms/TFrm_AutoUpdateConfig.h"
#include "settings/forms/TFrm_newSverpz.h"

#include <QPointer>

namespace pelor {

namespace {

// One window of a kind at a time.
template <class Window>
bool showOnce(QPointer<Window>& open, Session& session, QWidget* parent)
{
    if (open)
        return true;
    try {
        Window window(session, parent);
        open = &window;
        window.exec();
    } catch (...) {
        return false;
    }
    return true;
}

QPointer<TFrm_newSverpz> g_storageWindow;
QPointer<TFrm_AutoUpdateConfig> g_updateWindow;

QWidget* ownerOf(ModuleCall& call) { return qobject_cast<QWidget*>(call.host.WindowObject()); }

}  // namespace

bool ShowStorageServerConfig(Session& session, QWidget* parent)
{
    return showOnce(g_storageWindow, session, parent);
}

bool ShowAutoUpdateConfig(Session& session, QWidget* parent)
{
    return showOnce(g_updateWindow, session, parent);
}

void RegisterSettingsModules(ModuleRegistry& registry)
{
    registry.Register(QStringLiteral("ShowStorageServerConfig"),
                      [](ModuleCall& call) { ShowStorageServerConfig(call.session, ownerOf(call)); });
    registry.Register(QStringLiteral("ShowAutoUpdateConfig"),
                      [](ModuleCall& call) { ShowAutoUpdateConfig(call.session, ownerOf(call)); });
}

}  // namespace pelor
