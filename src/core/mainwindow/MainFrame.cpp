// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainFrame.h"

#include "core/DbRoutines.h"
#include "core/FunctionRights.h"
#include "core/IniFile.h"
#include "core/LocalFiles.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/Startup.h"
#include "core/UserState.h"
#include "core/WorkFolder.h"
#include "core/login/LoginRequest.h"
#include "core/mainwindow/MainMenuModel.h"
#include "core/mainwindow/MainTexts.h"
#include "core/mainwindow/ModuleEntries.h"
#include "core/mainwindow/ShowRegistrations.h"
#include "core/schema/Ensure.h"
#include "platform/LocalRequests.h"
#include "platform/ViewerEngine.h"

#include <QDir>
#include <QFileInfo>
#include <QtDebug>
#include <stdexcept>

namespace pelor {

namespace {

// Undoes the opening state whatever the entry did.
class OpeningScope {
public:
    OpeningScope(MainFrameView& view, bool& notBusy) : m_view(view), m_notBusy(notBusy)
    {
        m_notBusy = false;
    }
    ~OpeningScope()
    {
        m_view.EndModuleOpening();
        m_notBusy = true;
    }
    OpeningScope(const OpeningScope&) = delete;
    OpeningScope& operator=(const OpeningScope&) = delete;

private:
    MainFrameView& m_view;
    bool& m_notBusy;
};

}  // namespace

QString StatusUserText(const TCurrentUser& user, const QString& endTime)
{
    QString text = maintexts::StatusUser() + user.UserCode + QLatin1Char(' ') + user.UserName;
    if (!endTime.isEmpty())
        text += maintexts::StatusCloseTime() + endTime;
    return text;
}

QString StatusDateText(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

MainFrame::MainFrame(Session& session, ModuleRegistry& registry, MainFrameView& view)
    : m_s(session), m_registry(registry), m_view(view), m_title(maintexts::ApplicationTitle())
{
}

void MainFrame::Create()
{
    const IniFile settings(QDir(m_s.programDir).filePath(QStringLiteral("设置.ini")));
    m_logoutSwitch = settings.readString(QStringLiteral("界面"), QStringLiteral("注销"),
                                         QStringLiteral("无效"))
                     == QStringLiteral("有效");
    // The engine folder is the one dll/ that the boxes' ".\dll\" names.
    LoadViewerEngine(QDir(m_s.programDir).filePath(QStringLiteral("dll")), &m_s.prompter);
}

void MainFrame::Show()
{
    const AppState& state = StateOf(m_s);
    // 1. The work folder.
    EnsureWorkTempDir();
    // 2. The logout action.
    m_view.ApplyLogoutSwitch(m_logoutSwitch);
    // 3. Status panels (the close time is added below when a global window applies).
    m_view.SetStatusText(0, maintexts::StatusProduct());
    m_view.SetStatusText(1, StatusUserText(state.CurrentUser));
    m_view.SetStatusText(2, StatusDateText(m_s.clock.now().date()));
    // 5. The title: title.txt, or the default; the program's and the window's.
    m_title = ReadWindowTitle(m_s.programDir);
    m_view.SetApplicationTitle(m_title);
    m_view.SetWindowCaption(m_title);
    // 6. Columns the windows rely on, added to databases made by earlier versions. A failure
    // leaves the column missing for the module that needs it, which reports it there.
    EnsureBorrowDueField(m_s);
    EnsureBorrowIndexes(m_s);
    EnsureColumn(m_s, QStringLiteral("S_USER"), QStringLiteral("ISEMPOWER"),
                 QStringLiteral("是否赋权人"), 3, 0, true);
    EnsureColumn(m_s, QStringLiteral("S_ZZZDSZ"), QStringLiteral("ALLDATA"),
                 QStringLiteral("全库自增"), 3, 0, true);
    // 7. and 8. Function names for the rights administration.
    RegisterShowFunctions(m_s, m_nav);
    // 9. The navigation panel.
    m_view.ShowNavigationPanel();
    // 10. The login time window.
    m_window.Load(m_s, state.CurrentUser.DID);
    if (m_window.WindowKind() == LoginTimeWindow::Global)
        m_view.SetStatusText(1, StatusUserText(state.CurrentUser, m_window.EndTimeText()));
    // 11. The window icon.
    const QString icon = QDir(m_s.programDir).filePath(QStringLiteral("bg.ico"));
    if (QFileInfo::exists(icon))
        m_view.SetWindowIconFile(icon);
    // 12. The program's own temporary folder.
    QDir(m_s.programDir).mkpath(QStringLiteral("TEMP"));
    // 13. Maximized.
    m_view.Maximize();
    // 14. The reminder program.
    if (launchAlert)
        launchAlert(m_s);
    // 15. The navigation request that came with the login, if any.
    NavigateTo(state.NavCaption, state.NavPanel, state.NavGroup, state.NavItem);
}

void MainFrame::ItemClick(int panel, int item)
{
    if (!m_notBusy || !m_nav.isValid(panel, item))
        return;
    m_nav.toggle(panel, item);
    m_view.NavigationChanged();
    const NavItemDef& def = m_nav.item(panel, item);
    if (!def.isLeaf())
        return;

    const QString caption = def.caption.trimmed();
    bool ok = true;
    if (!HasFunctionRight(m_s, StateOf(m_s).CurrentUser.DID, caption, kAnyLibrary, &ok)) {
        if (!ok)
            qWarning().noquote() << "pelor: the right" << caption << "could not be read:"
                                 << m_s.db().lastError();
        // A right that could not be read for want of the server is no refusal.
        MsgInfo(m_s.prompter, !ok && m_s.db().connectionLost() ? ConnectionMessage() : maintexts::Denied());
        return;
    }

    OpeningScope opening(m_view, m_notBusy);
    m_view.FreeCurrentModule();
    m_openCaption.clear();
    m_view.BeginModuleOpening();
    OpenModule(panel, item, def.caption);
    // The forms docked on the main window itself give it their caption.
    const QString own = m_view.CurrentModuleCaption();
    m_openCaption = own.isEmpty() ? caption : own;
    UpdateCaption();
}

void MainFrame::OpenModule(int panel, int item, const QString& caption)
{
    m_view.ModuleEntryStarting();
    if (m_nav.isValid(panel, item)) {
        const NavItemDef& def = m_nav.item(panel, item);
        if (!def.entry.isEmpty()) {
            const QString argument =
                def.argument == EntryArgument::Caption ? caption : def.entryArgument();
            m_registry.Call(def.entry, m_s, m_view, argument);
        }
    }
    m_view.ModuleEntryDone();
}

void MainFrame::NavigateTo(const QString& text, int panel, int group, int item)
{
    if (text.trimmed().isEmpty() || panel == -1 || group == -1 || item == -1)
        return;
    if (!m_nav.isValid(panel, item))
        return;
    m_nav.setTopPanel(panel);
    m_nav.expandGroup(panel, group);
    m_view.NavigationChanged();
    ItemClick(panel, item);
    m_nav.setOpen(panel, group, true);
    if (text.contains(QLatin1String("CreateFrmBorrowRegOrder")) && m_view.CurrentModule())
        m_registry.Call(QLatin1String(kBorrowReservationsEntry), m_s, m_view);
}

void MainFrame::MenuItemClick(int tag)
{
    if (tag < 0)
        return;
    const int panel = MenuTagPanel(tag);
    ItemClick(panel, MenuTagItem(tag));
    m_nav.setTopPanel(panel);
    m_view.NavigationChanged();
}

void MainFrame::WMCopyData(quint32 code, const QString& text)
{
    if (code != kLoginRequestCode || m_relogging)
        return;
    const LoginRequest request = ParseLoginRequest(text);
    if (!request.ok)
        return;
    NavigateTo(request.navCaption, request.navPanel, request.navGroup, request.navItem);
}

void MainFrame::UpdateCaption()
{
    if (m_view.CurrentModule() && !m_openCaption.isEmpty())
        m_view.SetWindowCaption(m_title + maintexts::CaptionOpen() + m_openCaption
                                + maintexts::CaptionClose());
    else
        m_view.SetWindowCaption(m_title);
}

void MainFrame::TimerTick()
{
    {
        Query keepAlive(m_s.db());
        if (!keepAlive.open(QStringLiteral("SELECT DID FROM S_DALX Where 1=0")))
            throw std::runtime_error(
                ("keep-alive query failed: " + m_s.db().scrub(keepAlive.lastError())).toStdString());
        keepAlive.close();
    }
    if (!StateOf(m_s).LoginTimeLimited || !m_window.WindowLoaded()
        || m_window.WindowKind() == LoginTimeWindow::None)
        return;
    const QDateTime now = serverTime ? serverTime() : GetServerTime(m_s.db(), m_s.clock);
    switch (m_window.Check(now)) {
    case LoginTimeWindow::Tick::Remind:
        m_s.prompter.message(maintexts::ReminderCaption(), m_window.ReminderText(),
                             BoxIcon::Information);
        break;
    case LoginTimeWindow::Tick::End:
        endProgram();
        break;
    case LoginTimeWindow::Tick::Nothing:
        break;
    }
}

void MainFrame::endProgram()
{
    m_view.SetTimerActive(false);
    try {
        m_view.FreeCurrentModule();
    } catch (...) {
    }
    // The login row still gets its logout time, so that the login log shows when the user left.
    const int loginId = StateOf(m_s).LoginLogId;
    if (loginId != -1)
        RecordLogoutTime(m_s, loginId);
    m_s.programEnd.request(0);
}

void MainFrame::Relogin()
{
    // Without a login window there is nobody to log in again.
    if (!relogin)
        return;
    if (!MsgAsk(m_s.prompter, maintexts::ConfirmLogout()))
        return;
    // The user has logged out: the login row gets its logout time before the next login.
    const int oldLogin = StateOf(m_s).LoginLogId;
    if (oldLogin != -1)
        RecordLogoutTime(m_s, oldLogin);
    m_view.SetTimerActive(false);
    const QString userCode = StateOf(m_s).CurrentUser.UserCode;
    // The login window answers the requests of other programs while it is shown.
    bool loggedIn = false;
    m_relogging = true;
    try {
        loggedIn = relogin(m_s, userCode);
    } catch (...) {
        m_relogging = false;
        throw;
    }
    m_relogging = false;
    if (!loggedIn) {
        try {
            m_view.FreeCurrentModule();
        } catch (...) {
        }
        m_s.programEnd.request(0);
        return;
    }
    m_view.SetTimerActive(true);
    m_view.SetStatusText(1, StatusUserText(StateOf(m_s).CurrentUser, m_window.EndTimeText()));
}

}  // namespace pelor
