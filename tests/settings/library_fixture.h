// SPDX-License-Identifier: GPL-3.0-or-later
// The settings database with the tables the library managers write, and a main window stand-in
// that records what was docked into it.
#pragma once

#include "core/mainwindow/ModuleHost.h"
#include "core/UserState.h"
#include "settings_fixture.h"

#include <QPointer>

namespace pelor::test {

class LibraryDb : public SettingsDb {
protected:
    void SetUp() override
    {
        SettingsDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        SchemaBuilder builder(*sess);
        for (const char* t : {"S_QZH", "S_MLS", "S_HSZ", "S_VFM", "S_TBLCODE"})
            ASSERT_TRUE(DefineTable(builder, QLatin1String(t))) << t;
        // The XML copy of a view, which the upgrade adds to S_VFM.
        run(db().dialect().addColumn(QStringLiteral("S_VFM"),
                                     QStringLiteral("VFMXML") + db().dialect().columnType(15, {})));
        state.CurrentUser.UserCode = QStringLiteral("ADMIN");
        state.CurrentUser.UserName = QStringLiteral("管理员");
        sess->state = &state;
    }
    AppState state;
};

class RecordingHost : public ModuleHost {
public:
    QObject* CurrentModule() const override { return current; }
    void FreeCurrentModule() override { delete current.data(); }
    bool DockModule(QObject* form, QObject* bar, const ModuleDockOptions& options) override
    {
        current = form;
        toolBar = bar;
        copiedImages = options.copyActionImages;
        return true;
    }
    void CloseModule(QObject* form) override
    {
        closed = true;
        if (form == current.data())
            current = nullptr;
        delete form;
    }
    QObject* WindowObject() override { return nullptr; }

    QPointer<QObject> current;
    QObject* toolBar = nullptr;
    bool copiedImages = false;
    bool closed = false;
};

}  // namespace pelor::test
