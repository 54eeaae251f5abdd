// SPDX-License-Identifier: GPL-3.0-or-later
#include "EfilesModules.h"

#include "core/mainwindow/ModuleRegistry.h"
#include "core/Session.h"
#include "efiles/forms/TfrmSetOcrServer.h"
#include "efiles/forms/TfrmScaner.h"
#include "efiles/forms/TfrmShowEFile.h"
#include "efiles/forms/Tfrm_lj.h"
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
    // The link window over the record table the argument names (D_FILE3).
    registry.Register(QStringLiteral("Tfrm_lj"),
                      [](ModuleCall& call) { ShowLinkWindow(call.session, call.argument, ownerOf(call)); });
    // The record file list; the argument is "<library code>,<record DID>[,<test code>]".
    registry.Register(QStringLiteral("TfrmShowEFile"), [](ModuleCall& call) {
        const QStringList parts = call.argument.split(QLatin1Char(','));
        RecordFileListCall list;
        list.libCode = parts.value(0).trimmed();
        list.recordDid = parts.value(1).trimmed();
        list.testCode = parts.size() > 2 ? parts.value(2).trimmed() : list.libCode;
        list.tableName = QStringLiteral("D_FILE") + list.libCode;
        ShowRecordFileList(call.session, list, ownerOf(call));
    });
    // The image-attach workbench of a record (the record editor's 图像挂接); the argument is
    // "<library code>,<record DID>", the pages are attached to that record on closing.
    registry.Register(QStringLiteral("TfrmScaner"), [](ModuleCall& call) {
        const QStringList parts = call.argument.split(QLatin1Char(','));
        ScanWorkbenchCall scan;
        scan.libCode = parts.value(0).trimmed();
        scan.recordDid = parts.value(1).trimmed();
        ShowScanWorkbench(call.session, scan, ownerOf(call));
    });
}

}  // namespace pelor
