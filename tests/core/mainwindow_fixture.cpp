// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow_fixture.h"

#include "core/FunctionRights.h"

namespace pelor::test {

// Stands in for the window and fills the rights tables for main window tests. Modules registered
// by addModule create plain objects that DockModule parents to the view's window object, and
// FreeCurrentModule or CloseModule deletes them. SetUp gives the clerk a role, and grant adds
// rights to that role rather than to the user.
void RecordingView::FreeCurrentModule()
{
    events << "free";
    // The event is logged even with no module docked, while freed counts actual deletions; the
    // QPointer clears itself on delete.
    if (current) {
        ++freed;
        delete current.data();
    }
}

bool RecordingView::DockModule(QObject* form, QObject*, const ModuleDockOptions& options)
{
    if (!form)
        return false;
    current = form;
    form->setParent(&window);
    lastOptions = options;
    return true;
}

void RecordingView::CloseModule(QObject* form)
{
    if (form == current.data())
        current = nullptr;
    delete form;
}

void MainDb::SetUp()
{
    RightsDb::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    defineTables({"S_DALX", "S_LOGIN", "S_TBLSETTIME"});
    if (HasFatalFailure())
        return;
    addGroup(1, 0, "1", 1, "总部");
    addUser(kClerk, 1, "clerk");
    addUser(kRoot, 1, "root");
    addRole(kClerkRole, "档案员");
    giveRole(kClerk, kClerkRole);
    frame = std::make_unique<MainFrame>(s(), registry, view);
}

void MainDb::addModule(const QString& entry, ModuleDockOptions options)
{
    registry.Register(entry, [this, entry, options](ModuleCall& call) {
        // An entry A called with argument 7 is recorded as "A|7".
        calls << entry + QLatin1Char('|') + call.argument;
        auto* form = new QObject;
        form->setObjectName(entry);
        call.host.DockModule(form, nullptr, options);
    });
}

void MainDb::grant(const QString& function)
{
    // Registered first, because the DID looked up next comes from that row.
    ASSERT_TRUE(RegisterFunction(s(), function, kAnyLibrary));
    const int did = text("SELECT DID FROM S_XTGN WHERE GNMC=?", {function}).toInt();
    addRoleRight(kClerkRole, did, 1, kAnyLibrary);
}

}  // namespace pelor::test
