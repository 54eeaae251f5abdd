// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/mainwindow/MainTexts.h"
#include "core/mainwindow/ModuleEntries.h"
#include "core/mainwindow/ShowRegistrations.h"
#include "mainwindow_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

using namespace pelor;
using namespace pelor::test;

namespace {

const QString kDenied = QStringLiteral("您的权限级别不够,请跟系统管理员联系!");

class MainFrameDb : public MainDb {
protected:
    // The name is pasted into the SQL text, so it must not contain a single quote.
    int functionRows(const QString& name) { return count("S_XTGN", "GNMC='" + name + "'"); }
    // With no module open this is an empty string, so it can be compared without checking the
    // pointer first.
    QString openModuleName() const
    {
        return view.current ? view.current->objectName() : QString();
    }
};

// ASSERT_TRUE needs a function returning void, and it leaves only this helper, not the calling
// test. The file is closed when f goes out of scope, so its bytes are on disk before the frame
// reads them.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

TEST_P(MainFrameDb, DeniedItemShowsTheMessageAndOpensNothing)
{
    addModule("ShowArchiveManagement");
    logInClerk();
    frame->ItemClick(2, 0);  // 数据管理
    // The list is compared as a whole: exactly one message, with exactly this text.
    EXPECT_EQ(prompter.texts(), QStringList{kDenied});
    EXPECT_TRUE(calls.isEmpty());
    // The right is checked before the open module is freed, so a refused click costs the user
    // nothing that was open.
    EXPECT_FALSE(view.events.contains("free"));
    EXPECT_TRUE(frame->NotBusy());
    // The right asked for is now known to the rights administration.
    EXPECT_EQ(functionRows("数据管理"), 1);
}

TEST_P(MainFrameDb, GrantedItemFreesTheModuleAndCallsItsEntry)
{
    addModule("ShowArchiveManagement");
    addModule("ShowInfoLibraries");
    grant("数据管理");
    grant("综合管理");
    logInClerk();
    frame->ItemClick(2, 0);
    EXPECT_TRUE(prompter.texts().isEmpty());
    // Each recorded call is the entry name, a bar and the argument; an entry called without an
    // argument leaves nothing after the bar.
    EXPECT_EQ(calls, QStringList{"ShowArchiveManagement|数据管理"});
    EXPECT_EQ(openModuleName(), "ShowArchiveManagement");
    // The old module goes first, and the entry runs between begin and end. Other tests rely on
    // this order, such as the one with a failing entry, which looks for the closing end.
    EXPECT_EQ(view.events, (QStringList{"free", "begin", "entry", "done", "end"}));
    EXPECT_EQ(view.caption, QStringLiteral("沐原澜川电子档案管理系统  【数据管理】"));

    // QPointer turns null when its object is destroyed, which shows that the first module was
    // really deleted and not just replaced.
    QPointer<QObject> first = view.current;
    frame->ItemClick(2, 1);
    EXPECT_TRUE(first.isNull());  // freed before the next opened
    EXPECT_EQ(openModuleName(), "ShowInfoLibraries");
    EXPECT_EQ(calls.last(), "ShowInfoLibraries|");
    EXPECT_TRUE(frame->NotBusy());
}

TEST_P(MainFrameDb, EntriesGetTheArgumentsOfTheTable)
{
    // No right is granted in this test, yet no refusal appears: the root login passes the check
    // for each of these items.
    logInRoot();
    struct Case {
        int panel, item;
        const char* call;
    };
    const Case cases[] = {
        {4, 30, "ShowArchiveNumberSettings|系统档号设置"},
        {4, 1, "ShowUserManagement|"},
        {3, 6, "ShowBorrowRegistration|借阅登记"},
        {4, 8, "ShowDataConversion|数据转换"},
        {4, 36, "ShowFlowDesigner|流程设计"},
    };
    for (const Case& c : cases) {
        // The part before the bar is the entry to register, so each case states the entry and its
        // expected argument in one string.
        const QString entry = QString::fromUtf8(c.call).section('|', 0, 0);
        addModule(entry);
        // Calls pile up across the loop; clearing them lets each case be compared with a list of
        // one.
        calls.clear();
        frame->ItemClick(c.panel, c.item);
        EXPECT_EQ(calls, QStringList{QString::fromUtf8(c.call)});
    }
    EXPECT_TRUE(prompter.texts().isEmpty());
}

TEST_P(MainFrameDb, HeadersAreNeverAskedAndOpenNothing)
{
    addModule("ShowBorrowRegistration");
    logInClerk();
    frame->ItemClick(3, 5);  // 借阅管理
    // The click on the header opens its group, so item 6 beneath it becomes visible.
    EXPECT_TRUE(frame->navigation().isVisible(3, 6));
    EXPECT_TRUE(prompter.texts().isEmpty());
    EXPECT_TRUE(calls.isEmpty());
    // A checked right would have left a row in S_XTGN, as the refused item does in the first test.
    // No row means that the header was not put to the rights check at all.
    EXPECT_EQ(functionRows("借阅管理"), 0);
    EXPECT_FALSE(view.events.contains("free"));
}

TEST_P(MainFrameDb, ItemsWithoutEntryOpenNothingOnceGranted)
{
    // With the known entries registered, an empty call list means that the item has no entry, not
    // merely that its entry was missing from the registry.
    for (const QString& e : KnownEntryNames())
        addModule(e);
    logInRoot();
    view.current = new QObject;  // a module that is open
    const std::pair<int, int> items[] = {{0, 2}, {3, 15}, {3, 17}};
    for (const auto& [panel, item] : items) {
        frame->ItemClick(panel, item);
        EXPECT_TRUE(calls.isEmpty()) << panel << "/" << item;
    }
    // Three clicks free one module: the first finds it open, the other two find none. The caption
    // also falls back to the bare title, without a module name in brackets.
    EXPECT_EQ(view.freed, 1);  // the module in use was freed by the first of them
    EXPECT_EQ(view.current, nullptr);
    EXPECT_EQ(view.caption, QStringLiteral("沐原澜川电子档案管理系统"));
}

// A granted item whose entry was not registered is passed over quietly: no message, no module, and
// the busy state is released again.
TEST_P(MainFrameDb, UnregisteredEntryOpensNothing)
{
    logInRoot();
    frame->ItemClick(2, 0);
    EXPECT_EQ(view.current, nullptr);
    EXPECT_TRUE(prompter.texts().isEmpty());
    EXPECT_TRUE(frame->NotBusy());
}

TEST_P(MainFrameDb, FailingEntryLeavesNoModuleAndTheWindowUsable)
{
    registry.Register("ShowArchiveManagement", [](ModuleCall& call) {
        // The module is docked before the exception is thrown, so the cleanup has to remove a
        // module that the view already holds and not just skip the docking.
        call.host.DockModule(new QObject, nullptr, {});
        throw std::runtime_error("no table");
    });
    logInRoot();
    EXPECT_THROW(frame->ItemClick(2, 0), std::runtime_error);
    EXPECT_EQ(view.current, nullptr);
    // The exception passes through ItemClick, but the busy state must be reset on the way out. If
    // it stayed set, later clicks would be ignored, as the next test shows for clicks during
    // opening.
    EXPECT_TRUE(frame->NotBusy());
    EXPECT_EQ(view.events.last(), "end");
    addModule("ShowInfoLibraries");
    frame->ItemClick(2, 1);
    EXPECT_EQ(openModuleName(), "ShowInfoLibraries");
}

TEST_P(MainFrameDb, ClicksWhileAModuleOpensAreIgnored)
{
    logInRoot();
    addModule("ShowInfoLibraries");
    registry.Register("ShowArchiveManagement", [this](ModuleCall&) {
        // The busy state is already set while the entry runs, so the nested click returns without
        // calling ShowInfoLibraries. This entry does not record itself, hence the empty call list.
        EXPECT_FALSE(frame->NotBusy());
        frame->ItemClick(2, 1);  // a second click while this one opens
    });
    frame->ItemClick(2, 0);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(frame->NotBusy());
}

TEST_P(MainFrameDb, NavigationRequestOpensTheItemWithItsGroupExpanded)
{
    addModule("ShowBorrowRegistration");
    addModule(kBorrowReservationsEntry);
    logInRoot();
    // The numbers are panel, group header and item. The item's own entry runs first, followed by
    // the reservations entry with an empty argument.
    frame->NavigateTo("root%x$CreateFrmBorrowRegOrder", 3, 5, 6);
    EXPECT_EQ(frame->navigation().topPanel(), 3);
    // The whole group becomes visible, not just the requested item 6.
    for (int i : {6, 7, 8})
        EXPECT_TRUE(frame->navigation().isVisible(3, i)) << i;
    EXPECT_TRUE(frame->navigation().isOpen(3, 5));
    EXPECT_EQ(calls, (QStringList{"ShowBorrowRegistration|借阅登记",
                                  QString::fromLatin1(kBorrowReservationsEntry) + "|"}));
    // Clicking the header now closes the group.
    frame->ItemClick(3, 5);
    // The group must be marked as open and not merely have its items shown; otherwise this click
    // would open it a second time instead of closing it.
    EXPECT_FALSE(frame->navigation().isVisible(3, 7));
}

TEST_P(MainFrameDb, NavigationRequestWithoutTextOrIndexDoesNothing)
{
    addModule("ShowBorrowRegistration");
    logInRoot();
    // Each call spoils one argument and leaves the others usable: blank text, then a negative
    // panel, header and item, and last an item number beyond the panel.
    frame->NavigateTo("  ", 3, 5, 6);
    frame->NavigateTo("x", -1, 5, 6);
    frame->NavigateTo("x", 3, -1, 6);
    frame->NavigateTo("x", 3, 5, -1);
    frame->NavigateTo("x", 3, 5, 60);
    EXPECT_TRUE(calls.isEmpty());
    // The top panel has not moved either, so the arguments are checked before the navigation is
    // touched.
    EXPECT_EQ(frame->navigation().topPanel(), 0);
}

TEST_P(MainFrameDb, ShowRegistersTheFunctionNames)
{
    logInClerk();
    // Row 500 holds the old name. Show renames it in place, so the old name has no rows afterwards
    // and the new one still has DID 500.
    addFunction(500, 0, "领导审批", 1);
    frame->Show();
    for (const QString& n : ShowFunctionNamesBefore() + ShowFunctionNamesAfter())
        EXPECT_EQ(functionRows(n), 1) << qPrintable(n);
    EXPECT_EQ(functionRows("领导审批"), 0);
    EXPECT_EQ(text("SELECT DID FROM S_XTGN WHERE GNMC='BS审批流程管理'").toInt(), 500);
    // Not a first run: the navigation captions are not registered.
    EXPECT_EQ(functionRows("挂接电子文件"), 0);
    EXPECT_EQ(functionRows("数据管理"), 0);
}

TEST_P(MainFrameDb, FirstRunRegistersEveryNavigationFunction)
{
    logInClerk();
    // This value makes Show treat the start as a first run; the test before leaves it alone and
    // gets no navigation captions.
    dm->Tag = 1000;
    frame->Show();
    const QStringList names = FirstRunFunctionNames(frame->navigation());
    for (const QString& n : names)
        EXPECT_EQ(functionRows(n), 1) << qPrintable(n);
    // These two are group headers, which carry no right and so get no row even on a first run.
    EXPECT_EQ(functionRows("借阅管理"), 0);
    EXPECT_EQ(functionRows("编研管理"), 0);
    // Names of modules with functions: the module is a top row, the function its child.
    const int module = text("SELECT DID FROM S_XTGN WHERE GNMC='数据管理'").toInt();
    // The text before the hyphen names the module. 数据管理-归档 is stored under its full name with the
    // DID of the 数据管理 row as its PID.
    EXPECT_EQ(text("SELECT PID FROM S_XTGN WHERE GNMC='数据管理-归档'").toInt(), module);
    // The same show again adds nothing.
    const int rows = count("S_XTGN");
    frame->Show();
    EXPECT_EQ(count("S_XTGN"), rows);
}

TEST_P(MainFrameDb, ShowSetsTheWindowUp)
{
    logInClerk();
    state.CurrentUser.UserName = "张三";
    // The title is spread over two lines, and the line breaks are dropped: 档案 and 系统 become 档案系统
    // in the caption and in the application title.
    writeFile(QDir(testDb->programDir()).filePath("title.txt"), "档案\r\n系统\r\n");
    // The content is not an image, so this checks which file is handed to the view and not that it
    // can be loaded.
    writeFile(QDir(testDb->programDir()).filePath("bg.ico"), "not really an icon");
    // The logout action appears only with this setting; the test without the file expects it
    // hidden.
    writeFile(QDir(testDb->programDir()).filePath("设置.ini"), "[界面]\r\n注销=有效\r\n");
    // The clock has to be set before Show, which writes its date into the third status field.
    clock.set(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    frame->Create();
    frame->Show();
    EXPECT_TRUE(view.logoutShown);
    EXPECT_EQ(view.status[0], QStringLiteral("澜川电子档案管理系统"));
    EXPECT_EQ(view.status[1], QStringLiteral("当前用户:clerk 张三"));
    EXPECT_EQ(view.status[2], QStringLiteral("2026-03-02"));
    EXPECT_EQ(view.caption, QStringLiteral("档案系统"));
    EXPECT_EQ(view.applicationTitle, QStringLiteral("档案系统"));
    EXPECT_EQ(frame->ApplicationTitle(), QStringLiteral("档案系统"));
    EXPECT_TRUE(view.navigationShown);
    EXPECT_TRUE(view.maximized);
    EXPECT_EQ(QFileInfo(view.iconFile).fileName(), "bg.ico");
    EXPECT_TRUE(QFileInfo(QDir(testDb->programDir()).filePath("TEMP")).isDir());
    // S_TBLSETTIME has no row here, so Show loads no window and the user text carries no close
    // time.
    EXPECT_FALSE(frame->timeWindow().WindowLoaded());
}

TEST_P(MainFrameDb, ShowAddsTheColumnsTheWindowsRelyOn)
{
    defineTables({"S_BORROW", "S_ZZZDSZ"});
    logInClerk();
    frame->Show();
    Query user(db());
    // The condition selects no rows, but the result still describes the columns, which is all
    // hasColumn needs.
    ASSERT_TRUE(user.open("SELECT * FROM S_USER WHERE 1=0"));
    EXPECT_TRUE(user.hasColumn("ISEMPOWER"));
    Query borrow(db());
    ASSERT_TRUE(borrow.open("SELECT * FROM S_BORROW WHERE 1=0"));
    EXPECT_TRUE(borrow.hasColumn("YJJYSJ"));
    EXPECT_EQ(count("F_S_USER", "FIELDNAME='ISEMPOWER' AND CHNAME='是否赋权人' AND FIELDTYPE=3"), 1);
    EXPECT_EQ(count("F_S_BORROW", "FIELDNAME='YJJYSJ'"), 1);
    EXPECT_EQ(count("F_S_ZZZDSZ", "FIELDNAME='ALLDATA'"), 1);  // made with the table already
    frame->Show();
    // Show runs at each start, so adding a column must not leave a second catalogue row when the
    // column is already there.
    EXPECT_EQ(count("F_S_USER", "FIELDNAME='ISEMPOWER'"), 1);
}

TEST_P(MainFrameDb, ShowWithoutSettingsHidesTheLogoutAction)
{
    logInClerk();
    frame->Create();
    frame->Show();
    EXPECT_FALSE(view.logoutShown);
    // Without title.txt a built-in title is used, for the window and the application alike.
    EXPECT_EQ(view.caption, QStringLiteral("沐原澜川电子档案信息管理系统"));
    EXPECT_EQ(view.applicationTitle, QStringLiteral("沐原澜川电子档案信息管理系统"));
}

TEST_P(MainFrameDb, GlobalWindowShowsTheCloseTime)
{
    // SETTYPE 0 marks the global window; the user windows in the later tests have SETTYPE 1 and a
    // USERDID. The year 2020 does not matter, since only the time of day counts here.
    run("INSERT INTO S_TBLSETTIME(DID,LOGINTYPE,SETTIMEBEGIN,SETTIMEEND,REMINDTIME,SETTYPE) "
        "VALUES(1,0,?,?,10,0)",
        {QDateTime(QDate(2020, 1, 1), QTime(8, 0)), QDateTime(QDate(2020, 1, 1), QTime(17, 0))});
    logInClerk();
    frame->Show();
    EXPECT_EQ(frame->timeWindow().WindowKind(), LoginTimeWindow::Global);
    EXPECT_EQ(view.status[1], QStringLiteral("当前用户:clerk clerk   软件关闭时间：17:00:00"));
    EXPECT_EQ(frame->timeWindow().ReminderMinutes(), "10");
}

TEST_P(MainFrameDb, UserWindowGoesBeforeTheGlobalOne)
{
    run("INSERT INTO S_TBLSETTIME(DID,LOGINTYPE,SETTIMEBEGIN,SETTIMEEND,REMINDTIME,SETTYPE) "
        "VALUES(1,0,?,?,10,0)",
        {QDateTime(QDate(2020, 1, 1), QTime(8, 0)), QDateTime(QDate(2020, 1, 1), QTime(17, 0))});
    // Both rows apply to the clerk and the user's own one wins. Its reminder of 0 minutes replaces
    // the global 10, so none is pending.
    run("INSERT INTO S_TBLSETTIME(DID,LOGINTYPE,SETTIMEBEGIN,SETTIMEEND,REMINDTIME,SETTYPE,USERDID) "
        "VALUES(2,0,?,?,0,1,?)",
        {QDateTime(QDate(2026, 3, 1), QTime(8, 0)), QDateTime(QDate(2026, 3, 9), QTime(18, 30)), kClerk});
    logInClerk();
    frame->Show();
    EXPECT_EQ(frame->timeWindow().WindowKind(), LoginTimeWindow::User);
    EXPECT_EQ(frame->timeWindow().WindowEnd(), QDateTime(QDate(2026, 3, 9), QTime(18, 30)));
    EXPECT_FALSE(frame->timeWindow().ReminderPending());
    // The close time is shown for a global window only, so the text ends after the user's name.
    EXPECT_EQ(view.status[1], QStringLiteral("当前用户:clerk clerk"));
}

class MainTimerDb : public MainFrameDb {
protected:
    void SetUp() override
    {
        MainFrameDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Server time comes from the test clock, so a test can move it at will and read back the
        // moment of the end.
        frame->serverTime = [this] { return clock.now(); };
        logInClerk();
        // Without this flag the ticks do not enforce a window, so the tests of the end depend on
        // it.
        state.LoginTimeLimited = true;
        // The login row and LoginLogId must carry the same number, because the logout time is
        // written to the row with that DID.
        run("INSERT INTO S_LOGIN(DID,USERCODE,LOGINTIME) VALUES(7,'clerk',?)",
            {QDateTime(QDate(2026, 3, 2), QTime(8, 0))});
        state.LoginLogId = 7;
    }
    void globalWindow(const QString& remind)
    {
        run("INSERT INTO S_TBLSETTIME(DID,LOGINTYPE,SETTIMEBEGIN,SETTIMEEND,REMINDTIME,SETTYPE) "
            "VALUES(1,0,?,?,?,0)",
            {QDateTime(QDate(2019, 6, 1), QTime(8, 0)), QDateTime(QDate(2019, 6, 1), QTime(17, 0)),
             remind.toInt()});
    }
    // While LOGOUTTIME is null the result is an empty string, which the tests read as not logged
    // out.
    QString logoutTime()
    {
        return AsDateTime(db().scalar("SELECT LOGOUTTIME FROM S_LOGIN WHERE DID=7"))
            .toString("yyyy-MM-dd HH:mm:ss");
    }
};

TEST_P(MainTimerDb, RemindsOnceThenEndsTheProgram)
{
    globalWindow("10");
    frame->Show();
    view.current = new QObject;
    clock.set(QDateTime(QDate(2026, 3, 2), QTime(16, 40)));
    QStringList tickTimes;
    // Forty steps of 90 seconds cover one hour from 16:40, so the loop finishes even if the
    // program is not ended.
    for (int i = 0; i < 40 && !programEnd.requested(); ++i) {
        // Comparing the number of messages before and after the tick ties a reminder to the clock
        // time at which it appeared.
        const int before = prompter.shown().size();
        frame->TimerTick();
        if (prompter.shown().size() > before)
            tickTimes << clock.now().toString("HH:mm:ss");
        // The clock stands still once the end is requested, so the time read after the loop is
        // that of the last tick: 14 steps after 16:40, or 17:01:00.
        if (!programEnd.requested())
            clock.advanceSeconds(90);
    }
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].caption, QStringLiteral("系统提示"));
    EXPECT_EQ(prompter.shown()[0].icon, BoxIcon::Information);
    EXPECT_EQ(prompter.shown()[0].text,
              QStringLiteral("系统将在10分钟后关闭，若有未保存内容，请及时保存。"));
    EXPECT_EQ(tickTimes, QStringList{"16:50:30"});
    ASSERT_TRUE(programEnd.requested());
    EXPECT_EQ(clock.now().time(), QTime(17, 1, 0));
    // The end frees the open module and stops the timer, so no further tick can follow.
    EXPECT_EQ(view.current, nullptr);
    EXPECT_FALSE(view.timerActive);
    EXPECT_FALSE(logoutTime().isEmpty());  // the server's time of the end
}

TEST_P(MainTimerDb, UserWindowEndingYesterdayEndsAtTheFirstTick)
{
    run("INSERT INTO S_TBLSETTIME(DID,LOGINTYPE,SETTIMEBEGIN,SETTIMEEND,REMINDTIME,SETTYPE,USERDID) "
        "VALUES(1,0,?,?,10,1,?)",
        {QDateTime(QDate(2026, 2, 1), QTime(0, 0)), QDateTime(QDate(2026, 3, 1), QTime(23, 0)), kClerk});
    frame->Show();
    clock.set(QDateTime(QDate(2026, 3, 2), QTime(12, 0)));
    frame->TimerTick();
    EXPECT_TRUE(programEnd.requested());
    // A reminder of ten minutes is set and was not given, but once the window is over the program
    // ends without it.
    EXPECT_TRUE(prompter.texts().isEmpty());
}

TEST_P(MainTimerDb, UsersWithTheRightAreNotLimited)
{
    globalWindow("10");
    frame->Show();
    // The flag is cleared after Show has loaded the window, so it is read at the tick. At 23:00
    // the window ended six hours ago, and still nothing happens.
    state.LoginTimeLimited = false;
    clock.set(QDateTime(QDate(2026, 3, 2), QTime(23, 0)));
    frame->TimerTick();
    EXPECT_FALSE(programEnd.requested());
    EXPECT_TRUE(logoutTime().isEmpty());
}

// The login is limited, but with no row in S_TBLSETTIME there is nothing to limit it to.
TEST_P(MainTimerDb, NoWindowNoEnd)
{
    frame->Show();
    clock.set(QDateTime(QDate(2026, 3, 2), QTime(23, 59)));
    frame->TimerTick();
    EXPECT_FALSE(programEnd.requested());
}

TEST_P(MainTimerDb, FailingKeepAliveReachesTheExceptionLog)
{
    frame->Show();
    // The tick queries the database, and without this table the query fails. TimerTick must let
    // the exception out and not swallow it.
    DropTable(db(), "S_DALX");
    EXPECT_THROW(frame->TimerTick(), std::runtime_error);
}

TEST_P(MainTimerDb, ReloginRefusedKeepsEverything)
{
    // The answer to the question is no, so the login must not be asked for; a call would fail the
    // test by itself.
    frame->relogin = [](Session&, const QString&) { ADD_FAILURE() << "no login asked"; return false; };
    prompter.queueAnswers({false});
    frame->Relogin();
    EXPECT_EQ(prompter.texts(), QStringList{"确认注销?"});
    EXPECT_TRUE(logoutTime().isEmpty());
    EXPECT_TRUE(view.timerActive);
}

TEST_P(MainTimerDb, ReloginCancelledEndsTheProgram)
{
    QString offered;
    frame->relogin = [&](Session&, const QString& code) {
        // The login is offered the code of the user who is logging out.
        offered = code;
        return false;
    };
    view.current = new QObject;
    prompter.queueAnswers({true});
    frame->Relogin();
    EXPECT_EQ(offered, "clerk");
    // Once the logout is confirmed there is no way back: a cancelled login ends the program, frees
    // the module and records the logout time.
    EXPECT_TRUE(programEnd.requested());
    EXPECT_EQ(view.current, nullptr);
    EXPECT_FALSE(logoutTime().isEmpty());
}

TEST_P(MainTimerDb, ReloginTakesTheNewUserAndKeepsTheModule)
{
    globalWindow("10");
    frame->Show();
    // Stands in for the login window, which puts the new user and the new login row into the
    // shared state before it returns true.
    frame->relogin = [this](Session&, const QString&) {
        state.CurrentUser.UserCode = "root";
        state.CurrentUser.UserName = "管理员";
        // From here on the state points to row 8, yet the logout time has to go to row 7, the
        // login that is being left.
        state.LoginLogId = 8;
        return true;
    };
    QPointer<QObject> module = new QObject;
    view.current = module;
    prompter.queueAnswers({true});
    frame->Relogin();
    EXPECT_FALSE(programEnd.requested());
    EXPECT_FALSE(module.isNull());
    // The timer is off while the login is open and on again afterwards, so no tick can end the
    // program in between.
    EXPECT_EQ(view.events.mid(view.events.size() - 2), (QStringList{"timer off", "timer on"}));
    // The status text is built anew for the new user, and the global close time stays in it.
    EXPECT_EQ(view.status[1], QStringLiteral("当前用户:root 管理员   软件关闭时间：17:00:00"));
    EXPECT_FALSE(logoutTime().isEmpty());  // the first login's row
    delete module;
}

TEST_P(MainTimerDb, ReloginWithoutALoginWindowDoesNothing)
{
    // With no login function set, Relogin returns before the question; asking first would lead a
    // confirmed logout into a login that cannot happen.
    frame->Relogin();
    EXPECT_TRUE(prompter.texts().isEmpty());
    EXPECT_FALSE(programEnd.requested());
}

PELOR_BOTH_BACKENDS(MainFrameDb);
// MainTimerDb inherits from MainFrameDb but is a suite of its own to GoogleTest, so it is listed
// separately. The tests of the base fixture are not repeated for it.
PELOR_BOTH_BACKENDS(MainTimerDb);
