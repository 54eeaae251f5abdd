// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the navigation bar on the left, the module area, the tool bar into which the
// module's tool bar is docked, and the status bar. The decisions are MainFrame's; this form
// holds the widgets and implements the docking protocol.
#pragma once

#include "core/mainwindow/MainFrame.h"

#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QSplitter;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolBox;
class QToolButton;

namespace pelor {

class AlertLauncher;
class AppMessageHook;
class CompanionLauncher;
class LocalRequestServer;

class TFrmMain : public QMainWindow, public MainFrameView {
    Q_OBJECT
public:
    TFrmMain(Session& session, ModuleRegistry& registry, QWidget* parent = nullptr);
    ~TFrmMain() override;

    MainFrame& logic() { return m_logic; }

    // The exit question; true lets the window close. Without one the window closes.
    std::function<bool()> onCloseQuery;

    // Handlers.
    void FormShow();
    void IBarMainItemClick(int panel, int item);
    void ActHideTreeExecute();
    void actlogExecute() { m_logic.Relogin(); }
    void Timer1Timer() { m_logic.TimerTick(); }

    // The main menu: on the first call the navigation menu "业务"; after a module opened, the
    // module's actions under the top items of their categories. False when the module form has
    // no action manager (or no module is open).
    bool BuildMenu();
    // A navigation entry of the main menu (its data: panel × 100 + item).
    void HandleClick(QAction* item);
    // Fits the docked module tool bar (toolBar is ATBar) into the width it has: with mode 0 the
    // buttons that do not fit are hidden; then the overflow button is brought up to date.
    void FitToolBar(QWidget* toolBar, int mode);
    void UpdateOverflowButton();
    // The overflow menu: one item per button from the first that does not fit.
    void BuildOverflowMenu();
    void SpeedButton1Click();
    QMenu* overflowMenu() const { return PopupMenu1; }
    // The module tool bar docked in ATBar; null when none.
    QWidget* dockedToolBar() const { return m_currentToolBar.data(); }
    // The reminder program for the logged-in user.
    void LaunchAlert();
    AlertLauncher* alertLauncher() const { return m_alert.get(); }
    // The hidden rebuild of the rights tables (super user only).
    void Image1MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& pos);
    // The requests of this user's other programs, answered while the window is shown; the
    // re-login's window answers them in its turn.
    void setLocalRequests(LocalRequestServer* server);
    void WMCopyData(quint32 code, const QString& text);
    AppMessageHook* appMessageHook() const { return m_hook.get(); }

    // The images of the open module's actions.
    const QList<QIcon>& imagePopMenu() const { return m_imagePopMenu; }
    // The navigation list of a panel (a page of the bar).
    QListWidget* panelList(int panel) const;

    // ModuleHost
    QObject* CurrentModule() const override { return m_current.data(); }
    QString CurrentModuleCaption() const override;
    void FreeCurrentModule() override;
    bool DockModule(QObject* form, QObject* toolBar, const ModuleDockOptions& options) override;
    void CloseModule(QObject* form) override;
    QObject* WindowObject() override { return this; }

    // MainFrameView
    void ApplyLogoutSwitch(bool on) override;
    void SetStatusText(int panel, const QString& text) override;
    void SetWindowCaption(const QString& caption) override;
    void SetApplicationTitle(const QString& title) override;
    void NavigationChanged() override;
    void ShowNavigationPanel() override { ActHideTreeExecute(); }
    void SetWindowIconFile(const QString& path) override;
    void Maximize() override;
    void BeginModuleOpening() override;
    void EndModuleOpening() override;
    void ModuleEntryStarting() override;
    void ModuleEntryDone() override;
    void SetTimerActive(bool active) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildNavigationBar();
    void buildToolBars();
    void buildStatusBar();
    // Takes the docked module (its form and tool bar) out of the window.
    void releaseModule(bool deleteNow);
    void buildNavigationMenu();
    void clearOverflowMenu();
    // Runs a navigation now, or, while a modal dialog or box is open, once it is closed: the
    // module under the dialog is still in the dialog's call and must not be freed there.
    void whenNoModal(std::function<void()> navigation);
    void runWaitingNavigations();

    MainFrame m_logic;

    QWidget* PnlMain = nullptr;
    QToolBox* IBarMain = nullptr;
    QList<QListWidget*> m_panelLists;
    QSplitter* Splitter1 = nullptr;
    QWidget* Panel3 = nullptr;
    QLabel* Image1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QWidget* pnl1 = nullptr;
    QWidget* ATBar = nullptr;
    QWidget* pnl2 = nullptr;
    QToolBar* acttb1 = nullptr;
    QWidget* Panel2 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QStatusBar* m_MainFormStatusBar = nullptr;
    QList<QLabel*> m_statusPanels;
    QObject* ActionManager1 = nullptr;
    QAction* ActExit = nullptr;
    QAction* ActHideTree = nullptr;
    QAction* Act_help = nullptr;
    QAction* actlog = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* m_modalWatch = nullptr;
    QList<std::function<void()>> m_waitingNavigations;

    QPointer<QWidget> m_current;
    QPointer<QWidget> m_currentToolBar;
    QList<QIcon> m_imagePopMenu;
    QMenu* m_navigationMenu = nullptr;
    QList<QPointer<QAction>> m_overflowItems;
    std::unique_ptr<CompanionLauncher> m_companions;
    std::unique_ptr<AlertLauncher> m_alert;
    std::unique_ptr<AppMessageHook> m_hook;
    QPointer<LocalRequestServer> m_requests;
    bool m_shown = false;
    bool m_refreshing = false;
};

}  // namespace pelor
