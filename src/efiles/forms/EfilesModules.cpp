// SPDX-License-Identifier: GPL-3.0-or-later
#include "EfilesModules.h"

#include "core/mainwindow/ModuleRegistry.h"
#include "core/Session.h"
#include "efiles/forms/TfrmSetOcrServer.h"
#include "platform/viewer/ViewerSettings.h"
#include "platform/viewer/forms/Tf_FileBrowser.h"
#include "platform/viewer/forms/Tf_setcolor.h"

#include <QDir>
#include <QWidget>

namespace pelor {

namespace {

QWidget* ownerOf(ModuleCall& call) { return qobject_cast<QWidget*>(call.host.WindowObject()); }

}  // namespace

void ShowViewerColours(QWidget* parent)
{
    ViewerSettings settings;
    Tf_setcolor dialog(settings.foreColor(), settings.backColor(), parent);
    if (dialog.exec() == QDialog::Accepted)
        settings.setColors(dialog.foreColor(), dialog.backColor());
}

void ShowOutsideViewerSettings(Session& s, QWidget* parent)
{
    ViewerSettings settings;
    Tf_FileBrowser dialog(settings, QDir(s.programDir).filePath(QStringLiteral("dll")), parent);
    dialog.exec();
}

void RegisterEfilesModules(ModuleRegistry& registry)
{
    registry.Register(QStringLiteral("Tf_setcolor"), [](ModuleCall& call) { ShowViewerColours(ownerOf(call)); });
    registry.Register(QStringLiteral("Tf_FileBrowser"),
                      [](ModuleCall& call) { ShowOutsideViewerSettings(call.session, ownerOf(call)); });
    registry.Register(QStringLiteral("TfrmSetOcrServer"), [](ModuleCall& call) {
        ShowOcrServerSettings(call.session, ownerOf(call));
    });
}

}  // namespace pelor
