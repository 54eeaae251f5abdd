// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/forms/topics/TopicModules.h"

#include "controls/forms/TROVGrid.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "use/forms/topics/TForm1.h"
#include "use/forms/topics/TFrmSelZtk.h"
#include "use/forms/topics/TFrmZtkgl.h"
#include "use/forms/topics/Tfrm_By.h"
#include "use/topics/AddToTopic.h"

#include <QToolBar>
#include <stdexcept>

namespace pelor {

namespace {

// Connects the topic windows to the program's module registry, so that they can be started by
// name. The registered functions unpack a ModuleCall and pass its session and host, or its
// subject, to the matching entry function. The two docked pages share this template, which creates
// the form, asks the host to dock it, and turns a refusal or an exception into false after
// deleting the form.
template <typename Form>
bool dock(Session& session, ModuleHost& host)
{
    Form* form = nullptr;
    try {
        // If the constructor throws, form is still null and the delete in the handler does
        // nothing.
        form = new Form(session, &host);
        // A refusal is thrown so that it takes the same cleanup path as an exception.
        if (!host.DockModule(form, form->toolBar(), {DockTarget::ModuleArea, false}))
            throw std::runtime_error("the window could not be docked");
    } catch (...) {
        delete form;
        return false;
    }
    return true;
}

}  // namespace

bool ShowTopicLibraryManager(Session& session, ModuleHost& host) { return dock<TFrmZtkgl>(session, host); }

bool ShowCompilationForm(Session& session, ModuleHost& host) { return dock<Tfrm_By>(session, host); }

void AddToTopicLibraryEntry(Session& session, QObject* subject)
{
    auto* grid = qobject_cast<TROVGrid*>(subject);
    // The cast also gives null for a null subject, so a call without a grid does nothing.
    if (!grid)
        return;
    QWidget* window = grid->window();
    // The lambda holds references to locals and parameters of this call, so it must not be kept
    // after the call returns.
    AddToTopicLibrary(session, grid->logic(),
                      [&](TopicChoice& choice) { return PickTopic(session, choice, window); });
}

void RegisterTopicModules(ModuleRegistry& registry)
{
    registry.Register(QStringLiteral("ShowTopicLibraryManager"),
                      [](ModuleCall& call) { ShowTopicLibraryManager(call.session, call.host); });
    registry.Register(QStringLiteral("ShowCompilationForm"),
                      [](ModuleCall& call) { ShowCompilationForm(call.session, call.host); });
    registry.Register(QStringLiteral("ShowCebConverter"), [](ModuleCall& call) {
        // When the host's window object is not a widget the cast gives null, and the converter
        // opens without a parent.
        ShowCebConverter(call.session, nullptr, qobject_cast<QWidget*>(call.host.WindowObject()));
    });
    registry.Register(QStringLiteral("AddToTopicLibrary"),
                      [](ModuleCall& call) { AddToTopicLibraryEntry(call.session, call.subject); });
}

}  // namespace pelor
