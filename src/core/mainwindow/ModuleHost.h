// SPDX-License-Identifier: GPL-3.0-or-later
// What a module entry is given of the main window: the docking protocol and the current module
// form. The window is a widget, but the logic and the entries' contracts see only QObjects, so
// that this interface stays within Qt Core; the main window's form implements it.
#pragma once

#include <QObject>
#include <QString>

namespace pelor {

// Where a docked module form goes.
enum class DockTarget {
    ModuleArea,  // the module panel Panel3 (the usual place)
    MainWindow,  // the main window itself (the statistics and annual-report windows)
};

struct ModuleDockOptions {
    DockTarget target = DockTarget::ModuleArea;
    // Copy the icons of the form's actions into the main window's image list of module actions.
    bool copyActionImages = false;
};

class ModuleHost {
public:
    virtual ~ModuleHost() = default;

    // The module form in use; null when no module is open.
    virtual QObject* CurrentModule() const = 0;
    // Frees the module form in use (errors ignored) and clears it.
    virtual void FreeCurrentModule() = 0;

    // The docking protocol: records form as the current module form, parents it to the target,
    // makes it borderless, client-aligned and maximized, moves its action tool bar (may be
    // null) into the main tool bar ATBar, copies its action images when asked and shows it.
    // False when form is not a window the host can dock; then nothing was recorded.
    virtual bool DockModule(QObject* form, QObject* toolBar, const ModuleDockOptions& options) = 0;
    // The module's own exit: clears the current module form when it is form and frees form.
    virtual void CloseModule(QObject* form) = 0;
    // The caption the module form in use gives the main window: a form docked on the main window
    // itself gives its own; empty when the navigation item's caption stands.
    virtual QString CurrentModuleCaption() const { return {}; }

    // The owner of modal dialogs and separate windows that the entries open (the main window).
    virtual QObject* WindowObject() = 0;
};

}  // namespace pelor
