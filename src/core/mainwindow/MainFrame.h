// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's logic: the navigation bar's clicks with their rights check, the dispatch
// to the module entries, the show handler's steps, the status texts, the 90-second timer with
// its keep-alive and the login time window, and the re-login. The window (forms/TFrmMain)
// shows what this decides and does the widget work through MainFrameView.
#pragma once

#include "core/mainwindow/LoginTimeWindow.h"
#include "core/mainwindow/ModuleHost.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "core/mainwindow/NavigationState.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace pelor {

struct Session;
struct TCurrentUser;

// The window's side of the main window.
class MainFrameView : public ModuleHost {
public:
    // The logout action shown (pnl2 180 wide) or hidden (82 wide).
    virtual void ApplyLogoutSwitch(bool on) = 0;
    // Status bar panels 0 to 2.
    virtual void SetStatusText(int panel, const QString& text) = 0;
    virtual void SetWindowCaption(const QString& caption) = 0;
    // The title the program shows for itself (the application title).
    virtual void SetApplicationTitle(const QString& title) = 0;
    // The navigation state changed (visibility, top panel): show it.
    virtual void NavigationChanged() = 0;
    // Shows the navigation panel (the action "业务面板" ticked).
    virtual void ShowNavigationPanel() = 0;
    virtual void SetWindowIconFile(const QString& path) = 0;
    virtual void Maximize() = 0;
    // Around the opening of a module: updates of the module area locked and queued messages
    // run, then unlocked (also when the opening failed).
    virtual void BeginModuleOpening() = 0;
    virtual void EndModuleOpening() = 0;
    // Just before an entry is called (the overflow button enabled) and after it returned (the
    // tool bar fitted and the menu rebuilt from the module's actions).
    virtual void ModuleEntryStarting() = 0;
    virtual void ModuleEntryDone() = 0;
    virtual void SetTimerActive(bool active) = 0;
};

// Status bar texts.
QString StatusUserText(const TCurrentUser& user, const QString& endTime = {});
QString StatusDateText(const QDate& date);

class MainFrame {
public:
    MainFrame(Session& session, ModuleRegistry& registry, MainFrameView& view);

    Session& session() { return m_s; }
    NavigationState& navigation() { return m_nav; }
    const NavigationState& navigation() const { return m_nav; }
    LoginTimeWindow& timeWindow() { return m_window; }
    ModuleRegistry& registry() { return m_registry; }

    // Starts the reminder program for the user.
    std::function<void(Session&)> launchAlert;
    // The re-login: a login window with the user code filled in, shown modally; true when a
    // user logged in (the state then holds the new login).
    std::function<bool(Session&, const QString& userCode)> relogin;
    // The server time the timer compares with; GetServerTime on the connection by default.
    std::function<QDateTime()> serverTime;

    // Creation: the logout switch ([界面] 注销 of 设置.ini) and the viewer engine.
    void Create();
    // The show handler, every step in order.
    void Show();

    bool NotBusy() const { return m_notBusy; }
    // True while the re-login's window is shown.
    bool Relogging() const { return m_relogging; }
    bool LogoutSwitch() const { return m_logoutSwitch; }
    QString ApplicationTitle() const { return m_title; }

    // A click on a navigation item (ignored while a module is being opened).
    void ItemClick(int panel, int item);
    // Calls the entry of the item; nothing for an item without one or an unknown pair.
    void OpenModule(int panel, int item, const QString& caption);
    // Opens an item as if clicked, with its group header expanded and marked open.
    void NavigateTo(const QString& text, int panel, int group, int item);
    // A navigation entry of the main menu, tagged panel × 100 + item: the item is clicked and
    // its panel comes on top.
    void MenuItemClick(int tag);
    // A request of another program of this user: code 2258 opens the navigation item it
    // addresses (its user code and password are not used here). Other codes, malformed texts
    // and requests during the re-login (the login window answers them then) do nothing.
    void WMCopyData(quint32 code, const QString& text);

    // Every 90 seconds: the keep-alive query (a failure throws, to the exception log), then the
    // login time window.
    void TimerTick();
    // The re-login action "注销".
    void Relogin();

    // The caption of the window: the title, with the open module's item while one is open.
    void UpdateCaption();

private:
    void endProgram();

    Session& m_s;
    ModuleRegistry& m_registry;
    MainFrameView& m_view;
    NavigationState m_nav;
    LoginTimeWindow m_window;
    bool m_notBusy = true;
    bool m_relogging = false;
    bool m_logoutSwitch = false;
    QString m_title;
    QString m_openCaption;
};

}  // namespace pelor
