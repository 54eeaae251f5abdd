// SPDX-License-Identifier: GPL-3.0-or-later
#include "SettingsModules.h"

#include "core/mainwindow/ModuleRegistry.h"
#include "settings/forms/TFrm_AutoUpdateConfig.h"
#include "settings/forms/TFrm_HomePage.h"
#include "settings/forms/TFrm_SetField.h"
#include "settings/forms/TFrm_Sort.h"
#include "settings/forms/TfrmBSShowFieldSet.h"
#include "settings/forms/TFrm_newSverpz.h"
#include "settings/forms/ArchiveCodeWindow.h"
#include "settings/forms/ArchivingIncrementWindow.h"
#include "settings/forms/IncrementFieldWindow.h"
#include "settings/forms/VolumeFormingWizard.h"
#include "settings/forms/FondsManager.h"
#include "settings/forms/CodeLibraryManager.h"
#include "settings/forms/FileLibraryManager.h"
#include "settings/forms/ArchiveLibraryManager.h"
#include "settings/forms/TFrm_Ztcwh.h"
#include "settings/forms/TFrmFlbwh.h"
#include "platform/forms/QtFileChoice.h"

#include <QPointer>
#include <QToolBar>

namespace pelor {

namespace {

// One window of a kind at a time.
template <class Window>
bool showOnce(QPointer<Window>& open, Session& session, QWidget* parent)
{
    // exec() runs a nested event loop, so this function can be entered again while the window is
    // still up. The second call then finds the pointer set and returns at once, leaving the first
    // window as it is.
    if (open)
        return true;
    try {
        // The window lives on the stack and is destroyed when the block ends, before its parent
        // can try to delete it. Its destruction also empties the QPointer, so the next call starts
        // afresh without a reset here.
        Window window(session, parent);
        // Set after construction, so a constructor that throws leaves the pointer null and a later
        // call can try again.
        open = &window;
        window.exec();
    } catch (...) {
        return false;
    }
    return true;
}

// One guard per window class. A QPointer does not own its window; it turns null by itself when the
// window is destroyed, which is what makes the "already open" tests below work.
QPointer<TFrm_newSverpz> g_storageWindow;
QPointer<TFrm_AutoUpdateConfig> g_updateWindow;
QPointer<TFrm_SetField> g_fieldWindow;
QPointer<TFrm_Sort> g_sortWindow;
QPointer<TFrm_HomePage> g_publishWindow;
QPointer<TfrmBSShowFieldSet> g_webFieldWindow;
QPointer<TfrmDestFieldSet> g_incrementWindow;
QPointer<TfrmArchivingIncrement> g_archivingWindow;

// Null when the host's window object is null or not a widget; the windows below are then opened
// without a parent.
QWidget* ownerOf(ModuleCall& call) { return qobject_cast<QWidget*>(call.host.WindowObject()); }

// The library managers are module forms: docked with their tool bar, freed when docking fails.
template <class Form>
bool dockForm(ModuleCall& call, Form* form, const ModuleDockOptions& options = {})
{
    // When docking fails the form is deleted here, so a caller must not use its form pointer after
    // this call unless the answer was true.
    if (!call.host.DockModule(form, form->toolBar(), options)) {
        delete form;
        return false;
    }
    return true;
}

}  // namespace

bool ShowStorageServerConfig(Session& session, QWidget* parent)
{
    return showOnce(g_storageWindow, session, parent);
}

bool ShowAutoUpdateConfig(Session& session, QWidget* parent)
{
    return showOnce(g_updateWindow, session, parent);
}

bool ShowFieldCorrespondence(Session& session, QWidget* parent)
{
    return showOnce(g_fieldWindow, session, parent);
}

bool ShowSortFieldSettings(Session& session, QWidget* parent)
{
    return showOnce(g_sortWindow, session, parent);
}

bool ShowWebPublishFields(Session& session, QWidget* parent)
{
    return showOnce(g_publishWindow, session, parent);
}

bool ShowWebFieldSettings(Session& session, QWidget* parent)
{
    // An existing window is not rebuilt: it skips this block and is just brought to the front, so
    // session and parent matter solely when a new one is made.
    if (!g_webFieldWindow) {
        TfrmBSShowFieldSet* window = nullptr;
        try {
            window = new TfrmBSShowFieldSet(session, parent);
            // Closing deletes the window instead of hiding it, and that empties g_webFieldWindow
            // so the next call builds a new one.
            window->setAttribute(Qt::WA_DeleteOnClose);
            g_webFieldWindow = window;
        } catch (...) {
            // If the constructor threw, window is still null and the delete does nothing; it frees
            // the object when a later step in the try block throws.
            delete window;
            return false;
        }
    }
    // Runs for a new and for an existing window alike: show() makes it visible, raise() lifts it
    // above its siblings and activateWindow() asks for the keyboard focus.
    g_webFieldWindow->show();
    g_webFieldWindow->raise();
    g_webFieldWindow->activateWindow();
    return true;
}

int ShowArchiveNumberSettings(Session& session, const QString& caption, QWidget* parent)
{
    // A stack window without a guard pointer; exec() blocks until it closes, and the dialog's own
    // result is not passed on.
    TfrmArchiveCodeSet window(session, caption, parent);
    window.exec();
    return 1;
}

bool ShowIncrementFieldSettings(Session& session, QWidget* parent)
{
    // The answer of showOnce is dropped, so false here says nothing about whether the window was
    // shown.
    showOnce(g_incrementWindow, session, parent);
    return false;
}

bool ShowVolumeFormingSettings(Session& session, QWidget* parent)
{
    TFrm_Ljsz wizard(session, parent);
    wizard.exec();
    return true;
}

bool ShowArchivingIncrementFields(Session& session, QWidget* parent)
{
    // The window is made again once the previous one has been destroyed and the QPointer is null;
    // until then the same object is shown again.
    if (!g_archivingWindow)
        g_archivingWindow = new TfrmArchivingIncrement(session, parent);
    g_archivingWindow->show();
    g_archivingWindow->raise();
    return false;
}

bool ShowFondsManager(ModuleCall& call)
{
    auto* form = new TFrmQzgl(call.session, &call.host);
    // An empty argument leaves the title that the form's constructor set.
    if (!call.argument.isEmpty())
        form->setWindowTitle(call.argument);
    // The docking result is ignored and the form may already be freed when this returns, so
    // everything that touches form has to come before it.
    dockForm(call, form);
    return true;
}

bool ShowArchiveLibraryManager(ModuleCall& call, FileChoice* files)
{
    // The docked form lives on after this function returns, so the fallback chooser is static; a
    // local one would be gone by the time the form asks for a file. A chooser passed in by the
    // caller has to last as long.
    static QtFileChoice dialogs;
    auto* form = new TFrmArchiveLibrary(call.session, &call.host, files ? *files : dialogs);
    // This manager and the classification manager pass their own docking options; the others dock
    // with the defaults.
    dockForm(call, form, {DockTarget::ModuleArea, true});
    return true;
}

bool ShowFileLibraryManager(ModuleCall& call)
{
    dockForm(call, new TFrmwjkgl(call.session, &call.host));
    return true;
}

bool ShowCodeLibraryManager(ModuleCall& call)
{
    auto* form = new TFrm_Dmkgl(call.session, &call.host);
    if (!call.argument.isEmpty())
        form->setWindowTitle(call.argument);
    dockForm(call, form);
    return true;
}

bool ShowSubjectTermManager(ModuleCall& call, FileChoice* files)
{
    static QtFileChoice dialogs;
    // Here the docking result is the answer, unlike the managers above that return true in either
    // case.
    return dockForm(call, new TFrm_Ztcwh(call.session, &call.host, files ? *files : dialogs));
}

bool ShowClassificationManager(ModuleCall& call, FileChoice* files)
{
    static QtFileChoice dialogs;
    // The caption goes in through the constructor instead of setWindowTitle, and an empty argument
    // is passed on as it is.
    return dockForm(call, new TFrmFlbwh(call.session, &call.host, call.argument, files ? *files : dialogs),
                    {DockTarget::ModuleArea, true});
}

void RegisterSettingsModules(ModuleRegistry& registry)
{
    // Each key is the text a caller must use to reach the module, so renaming a function does not
    // require changing its key, but changing a key breaks its callers. The lambdas discard the
    // functions' answers, and managers that take a file chooser get the null default, which
    // selects their static dialogs.
    registry.Register(QStringLiteral("ShowClassificationManager"), [](ModuleCall& call) { ShowClassificationManager(call); });
    registry.Register(QStringLiteral("ShowSubjectTermManager"), [](ModuleCall& call) { ShowSubjectTermManager(call); });
    registry.Register(QStringLiteral("ShowCodeLibraryManager"), [](ModuleCall& call) { ShowCodeLibraryManager(call); });
    registry.Register(QStringLiteral("ShowFileLibraryManager"), [](ModuleCall& call) { ShowFileLibraryManager(call); });
    registry.Register(QStringLiteral("ShowArchiveLibraryManager"),
                      [](ModuleCall& call) { ShowArchiveLibraryManager(call); });
    registry.Register(QStringLiteral("ShowFondsManager"), [](ModuleCall& call) { ShowFondsManager(call); });
    registry.Register(QStringLiteral("ShowArchiveNumberSettings"), [](ModuleCall& call) {
        // The call's argument becomes the window caption; the windows registered after this one do
        // not use the argument and take just the session and the owner.
        ShowArchiveNumberSettings(call.session, call.argument, ownerOf(call));
    });
    registry.Register(QStringLiteral("ShowIncrementFieldSettings"),
                      [](ModuleCall& call) { ShowIncrementFieldSettings(call.session, ownerOf(call)); });
    registry.Register(QStringLiteral("ShowVolumeFormingSettings"),
                      [](ModuleCall& call) { ShowVolumeFormingSettings(call.session, ownerOf(call)); });
    registry.Register(QStringLiteral("ShowArchivingIncrementFields"),
                      [](ModuleCall& call) { ShowArchivingIncrementFields(call.session, ownerOf(call)); });
    registry.Register(QStringLiteral("ShowStorageServerConfig"),
                      [](ModuleCall& call) { ShowStorageServerConfig(call.session, ownerOf(call)); });
    registry.Register(QStringLiteral("ShowAutoUpdateConfig"),
                      [](ModuleCall& call) { ShowAutoUpdateConfig(call.session, ownerOf(call)); });
    registry.Register(QStringLiteral("ShowFieldCorrespondence"),
                      [](ModuleCall& call) { ShowFieldCorrespondence(call.session, ownerOf(call)); });
    registry.Register(QStringLiteral("ShowSortFieldSettings"),
                      [](ModuleCall& call) { ShowSortFieldSettings(call.session, ownerOf(call)); });
    registry.Register(QStringLiteral("ShowWebPublishFields"),
                      [](ModuleCall& call) { ShowWebPublishFields(call.session, ownerOf(call)); });
    registry.Register(QStringLiteral("ShowWebFieldSettings"),
                      [](ModuleCall& call) { ShowWebFieldSettings(call.session, ownerOf(call)); });
}

}  // namespace pelor
