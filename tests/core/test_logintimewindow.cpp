// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/mainwindow/LoginTimeWindow.h"
#include "core/mainwindow/MainFrame.h"
#include "core/UserState.h"

#include <gtest/gtest.h>

using namespace pelor;

namespace {

// The default date keeps most cases down to a time of day; cases where the date decides pass their
// own.
QDateTime at(int h, int m, int s = 0, QDate d = QDate(2026, 3, 2))
{
    return QDateTime(d, QTime(h, m, s));
}

// Ticks every 90 seconds from start up to the first end; the times of the reminders and of the
// end.
struct TickRun {
    QList<QDateTime> reminders;
    // Stays an invalid QDateTime when the tick limit runs out first, so a comparison with an
    // expected end time then fails.
    QDateTime end;
};

// Without the limit a window that does not end would loop for ever. 200 ticks of 90 seconds span
// almost five hours, so a run started at 15:00 gets as far as 19:58:30.
TickRun tickFrom(LoginTimeWindow& w, QDateTime t, int maxTicks = 200)
{
    TickRun run;
    for (int i = 0; i < maxTicks; ++i, t = t.addSecs(90)) {
        const auto r = w.Check(t);
        if (r == LoginTimeWindow::Tick::Remind)
            run.reminders << t;
        if (r == LoginTimeWindow::Tick::End) {
            run.end = t;
            break;
        }
    }
    return run;
}

}  // namespace

TEST(LoginTimeWindow, GlobalWindowWarnsOnceThenEnds)
{
    LoginTimeWindow w;
    // The bounds carry a date in 2001 while the ticks run in 2026: a global window compares the
    // time of day alone.
    w.Set(LoginTimeWindow::Global, at(8, 0, 0, QDate(2001, 5, 5)), at(17, 0, 0, QDate(2001, 5, 5)), "10");
    EXPECT_TRUE(w.WindowLoaded());
    EXPECT_TRUE(w.ReminderPending());
    const TickRun run = tickFrom(w, at(16, 40));
    ASSERT_EQ(run.reminders.size(), 1);
    // Tick 6 falls on 16:49:00 and tick 7, 630 seconds after 16:40, on 16:50:30. Tick 13 is
    // 16:59:30, still inside, and tick 14 is 17:01:00.
    EXPECT_EQ(run.reminders[0], at(16, 50, 30));  // the first tick at or after 16:50
    EXPECT_EQ(run.end, at(17, 1, 0));            // the first tick after 17:00
    EXPECT_EQ(w.ReminderText(), QStringLiteral("系统将在10分钟后关闭，若有未保存内容，请及时保存。"));
    EXPECT_EQ(w.EndTimeText(), QStringLiteral("17:00:00"));
}

TEST(LoginTimeWindow, TheEndItselfIsInside)
{
    LoginTimeWindow w;
    w.Set(LoginTimeWindow::Global, at(8, 0), at(17, 0), "0");
    EXPECT_FALSE(w.ReminderPending());
    EXPECT_EQ(w.Check(at(17, 0, 0)), LoginTimeWindow::Tick::Nothing);
    // The start is inside as well, and a date years later makes no difference to a global window.
    EXPECT_EQ(w.Check(at(8, 0, 0, QDate(2030, 1, 1))), LoginTimeWindow::Tick::Nothing);
    EXPECT_EQ(w.Check(at(17, 0, 1)), LoginTimeWindow::Tick::End);
    // A time before the start ends the program just as one after the end does.
    EXPECT_EQ(w.Check(at(7, 59, 59)), LoginTimeWindow::Tick::End);
}

TEST(LoginTimeWindow, UserWindowComparesWholeDates)
{
    LoginTimeWindow w;
    const QDate today(2026, 3, 2);
    w.Set(LoginTimeWindow::User, at(8, 0, 0, today.addDays(-3)), at(17, 0, 0, today.addDays(-1)), "10");
    // The time of day lies inside 08:00 to 17:00, the date does not.
    EXPECT_EQ(w.Check(at(12, 0, 0, today)), LoginTimeWindow::Tick::End);

    // A second Set replaces the window and arms its reminder again. By time of day 23:00 would lie
    // outside 08:00 to 09:00, but by whole dates it lies between the two bounds.
    w.Set(LoginTimeWindow::User, at(8, 0, 0, today), at(9, 0, 0, today.addDays(1)), "30");
    EXPECT_EQ(w.Check(at(23, 0, 0, today)), LoginTimeWindow::Tick::Nothing);
    // Thirty minutes before 09:00 is 08:30, so 08:31 reminds; a minute later the reminder has been
    // given and is not repeated.
    EXPECT_EQ(w.Check(at(8, 31, 0, today.addDays(1))), LoginTimeWindow::Tick::Remind);
    EXPECT_EQ(w.Check(at(8, 32, 0, today.addDays(1))), LoginTimeWindow::Tick::Nothing);
}

TEST(LoginTimeWindow, ReminderMinutesThatAreNoWholeNumberGiveNoReminder)
{
    struct Case {
        const char* remind;
        bool pending;
    };
    // Blanks around the number are accepted, while zero, a sign, a fraction, letters or no text at
    // all give no reminder. The window still ends the program in each case.
    for (const Case c : {Case{"10", true}, Case{" 5 ", true}, Case{"75", true}, Case{"0", false},
                         Case{"", false}, Case{"abc", false}, Case{"-5", false}, Case{"2.5", false}}) {
        LoginTimeWindow w;
        w.Set(LoginTimeWindow::Global, at(8, 0), at(17, 0), c.remind);
        EXPECT_EQ(w.ReminderPending(), c.pending) << c.remind;
        const TickRun run = tickFrom(w, at(15, 0));
        EXPECT_EQ(run.reminders.size(), c.pending ? 1 : 0) << c.remind;
        // From 15:00 the 80th step lands exactly on 17:00:00, which is still inside, so the end
        // comes one step later.
        EXPECT_EQ(run.end, at(17, 1, 30)) << c.remind;
    }
    // Seventy-five minutes before the end, not an error.
    LoginTimeWindow w;
    w.Set(LoginTimeWindow::Global, at(8, 0), at(17, 0), "75");
    // The value(0) call yields an invalid time for an empty list instead of an out-of-range
    // access, so a missing reminder shows up as a failed comparison.
    EXPECT_EQ(tickFrom(w, at(15, 0)).reminders.value(0), at(15, 45));
}

TEST(LoginTimeWindow, AnUnsetBoundDoesNotBound)
{
    LoginTimeWindow w;
    w.Set(LoginTimeWindow::User, QDateTime(), at(17, 0), "10");
    EXPECT_EQ(w.Check(at(1, 0, 0, QDate(1990, 1, 1))), LoginTimeWindow::Tick::Nothing);
    w.Set(LoginTimeWindow::User, at(8, 0), QDateTime(), "10");
    // With no end there is nothing to count the ten minutes back from, so no reminder comes
    // either.
    EXPECT_EQ(w.Check(at(8, 0, 0, QDate(2099, 1, 1))), LoginTimeWindow::Tick::Nothing);
    EXPECT_EQ(w.EndTimeText(), QString());
}

TEST(LoginTimeWindow, NoWindowNeverEnds)
{
    LoginTimeWindow w;
    EXPECT_FALSE(w.WindowLoaded());
    EXPECT_EQ(w.Check(at(3, 0)), LoginTimeWindow::Tick::Nothing);
}

TEST(StatusTexts, UserAndCloseTime)
{
    TCurrentUser u;
    u.UserCode = "clerk";
    u.UserName = "张三";
    EXPECT_EQ(StatusUserText(u), QStringLiteral("当前用户:clerk 张三"));
    // The close time is appended after three spaces; without the second argument that whole part
    // is left out.
    EXPECT_EQ(StatusUserText(u, "17:00:00"), QStringLiteral("当前用户:clerk 张三   软件关闭时间：17:00:00"));
    EXPECT_EQ(StatusDateText(QDate(2026, 3, 2)), QStringLiteral("2026-03-02"));
}
