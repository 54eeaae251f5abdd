// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's logic over a database with the rights tables: a view that records what the
// logic asks of the window, a registry of test modules and a clerk and a super user.
#pragma once

#include "core/mainwindow/MainFrame.h"
#include "rights_fixture.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <memory>

namespace pelor::test {

// A window without widgets: module forms are plain QObjects.
class RecordingView : public MainFrameView {
public:
    QObject* CurrentModule() const override { return current.data(); }
    void FreeCurrentModule() override;
    bool DockModule(QObject* form, QObject* toolBar, const ModuleDockOptions& options) override;
    void CloseModule(QObject* form) override;
    QObject* WindowObject() override { return &window; }

    void ApplyLogoutSwitch(bool on) override { logoutShown = on; }
    void SetStatusText(int panel, const QString& text) override { status[panel] = text; }
    void SetWindowCaption(const QString& c) override { caption = c; }
    void SetApplicationTitle(const QString& t) override { applicationTitle = t; }
    void NavigationChanged() override { ++navigationChanges; }
    void ShowNavigationPanel() override { navigationShown = true; }
    void SetWindowIconFile(const QString& path) override { iconFile = path; }
    void Maximize() override { maximized = true; }
    void BeginModuleOpening() override { events << "begin"; }
    void EndModuleOpening() override { events << "end"; }
    void ModuleEntryStarting() override { events << "entry"; }
    void ModuleEntryDone() override { events << "done"; }
    void SetTimerActive(bool active) override { timerActive = active; events << (active ? "timer on" : "timer off"); }

    QString applicationTitle;
    QObject window;
    QPointer<QObject> current;
    ModuleDockOptions lastOptions;
    QStringList events;
    QString status[3];
    QString caption;
    QString iconFile;
    bool logoutShown = false;
    bool navigationShown = false;
    bool maximized = false;
    bool timerActive = true;
    int navigationChanges = 0;
    int freed = 0;
};

class MainDb : public RightsDb {
protected:
    void SetUp() override;

    // Registers an entry that docks a new module form named after the entry and records the
    // argument it was called with.
    void addModule(const QString& entry, ModuleDockOptions options = {});
    // Grants a function to the clerk's role (registering it as a system function).
    void grant(const QString& function);
    void logInClerk() { logIn(kClerk); }
    void logInRoot() { logIn(kRoot); }

    static constexpr int kClerk = 10;
    static constexpr int kRoot = 11;
    static constexpr int kClerkRole = 5;

    RecordingView view;
    ModuleRegistry registry;
    std::unique_ptr<MainFrame> frame;
    // Entry name and argument of every entry called.
    QStringList calls;
};

}  // namespace pelor::test
