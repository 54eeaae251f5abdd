// SPDX-License-Identifier: GPL-3.0-or-later
// The login time windows as the settings dialog writes them and the login and main window read them.
#include "admin/timewin/LoginTimeRows.h"
#include "admin/timewin/LoginTimeTexts.h"
#include "settings_admin_fixture.h"
#include "core/SharedLookups.h"
#include "core/mainwindow/LoginTimeWindow.h"

using namespace pelor;
using namespace pelor::test;

namespace {

// Saves login time windows through LoginTimeSettings and reads them back by the routes that
// enforce them: LoginTimeWindow, CheckLoginTimeWindowAt and a real login. General windows live in
// cs and bs and are written by ApplyGeneral; lines for single users live in items and are written
// by ApplySpecial. Both kinds share S_TBLSETTIME, where SETTYPE is 0 for general rows and 1 for
// user rows.
class LoginTimesDb : public SettingsAdminDb {
protected:
    // The text must match the format exactly, or the result is an invalid date and time.
    QDateTime at(const char* text) { return QDateTime::fromString(QString::fromUtf8(text), "yyyy-MM-dd HH:mm:ss"); }
    int rows(const QString& where = {}) { return count("S_TBLSETTIME", where); }
    // Leaves the memo alone, so a test can set it separately.
    void setDaily(GeneralTimeWindow& w, const char* begin, const char* end, const QString& remind)
    {
        w.on = true;
        w.begin = at(begin);
        w.end = at(end);
        w.remind = remind;
    }
};

}  // namespace

TEST_P(LoginTimesDb, TheDailyWindowsAreWrittenAndReadBack)
{
    LoginTimeSettings t(s());
    ASSERT_TRUE(t.LoadTimeSettings());
    EXPECT_FALSE(t.cs.on);
    setDaily(t.cs, "2026-01-01 08:00:00", "2026-01-01 18:00:00", "10");
    t.cs.memo = "工作时间";
    EXPECT_TRUE(t.ApplyGeneral());
    EXPECT_EQ(prompter.texts().last(), timetexts::kSaved);
    ASSERT_EQ(rows(), 1);
    // A general row belongs to no user, hence USERDID -1; LOGINTYPE is 0 for cs and 1 for bs.
    EXPECT_EQ(rows("SETTYPE=0 AND USERDID=-1 AND LOGINTYPE=0 AND REMINDTIME=10"), 1);

    LoginTimeWindow window;
    window.Load(s(), "21");
    // User 21 has no line of his own, so the general window applies to him.
    EXPECT_EQ(window.WindowKind(), LoginTimeWindow::Global);
    // Only the times are compared, because the window repeats daily and its date carries no
    // meaning.
    EXPECT_EQ(window.WindowBegin().time(), QTime(8, 0));
    EXPECT_EQ(window.WindowEnd().time(), QTime(18, 0));
    EXPECT_TRUE(window.ReminderText().contains("10"));

    // A fresh object can know the values only from the database.
    LoginTimeSettings shown(s());
    ASSERT_TRUE(shown.LoadTimeSettings());
    EXPECT_TRUE(shown.cs.on);
    EXPECT_FALSE(shown.bs.on);
    EXPECT_EQ(shown.cs.begin.time(), QTime(8, 0));
    EXPECT_EQ(shown.cs.end.time(), QTime(18, 0));
    EXPECT_EQ(shown.cs.remind, "10");
    EXPECT_EQ(shown.cs.memo, "工作时间");

    // A browser window beside it, and applied again: still one row of each kind.
    setDaily(shown.bs, "2026-01-01 07:30:00", "2026-01-01 20:00:00", "0");
    EXPECT_TRUE(shown.ApplyGeneral());
    // Applying replaces the row of a kind; adding instead would leave two after the second call.
    EXPECT_TRUE(shown.ApplyGeneral());
    EXPECT_EQ(rows("SETTYPE=0 AND LOGINTYPE=1"), 1);
    EXPECT_EQ(rows("SETTYPE=0 AND LOGINTYPE=0"), 1);

    // Switching a window off deletes its row on the next apply and leaves the other kind in place.
    shown.cs.on = false;
    EXPECT_TRUE(shown.ApplyGeneral());
    EXPECT_EQ(rows("LOGINTYPE=0"), 0);
    EXPECT_EQ(rows("LOGINTYPE=1"), 1);
}

TEST_P(LoginTimesDb, AReminderThatIsNoWholeNumberFromZeroToHundredWritesNothing)
{
    LoginTimeSettings t(s());
    setDaily(t.cs, "2026-01-01 08:00:00", "2026-01-01 18:00:00", "5");
    ASSERT_TRUE(t.ApplyGeneral());
    for (const char* remind : {"", "101", "-1", "3.5"}) {
        SCOPED_TRACE(remind);
        prompter.clear();
        // A valid change to cs goes with the bad bs reminder. REMINDTIME staying 5, not 7, shows
        // that the page is refused as a whole.
        t.cs.remind = "7";
        setDaily(t.bs, "2026-01-01 08:00:00", "2026-01-01 18:00:00", QString::fromUtf8(remind));
        EXPECT_FALSE(t.ApplyGeneral());
        EXPECT_EQ(prompter.texts(), QStringList{timetexts::kSaveFailed});
        EXPECT_EQ(rows(), 1);
        EXPECT_EQ(rows("REMINDTIME=5"), 1);
    }
}

TEST_P(LoginTimesDb, AFailingWriteUndoesThePageWhole)
{
    LoginTimeSettings t(s());
    setDaily(t.cs, "2026-01-01 08:00:00", "2026-01-01 18:00:00", "5");
    ASSERT_TRUE(t.ApplyGeneral());
    // The second insert fails: the CS row written before it and the deletions are undone.
    if (isPostgres()) {
        // Refuses only rows with LOGINTYPE 1, so the cs row is accepted first and then has to be
        // rolled back.
        run("CREATE FUNCTION pelor_refuse_bs() RETURNS trigger AS $$ BEGIN IF NEW.LOGINTYPE=1 THEN "
            "RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
        run("CREATE TRIGGER refuse BEFORE INSERT ON S_TBLSETTIME FOR EACH ROW EXECUTE FUNCTION pelor_refuse_bs()");
    } else {
        run("CREATE TRIGGER refuse BEFORE INSERT ON S_TBLSETTIME WHEN NEW.LOGINTYPE=1 BEGIN "
            "SELECT RAISE(ABORT,'refused'); END");
    }
    t.cs.remind = "9";
    setDaily(t.bs, "2026-01-01 08:00:00", "2026-01-01 18:00:00", "0");
    prompter.clear();
    EXPECT_FALSE(t.ApplyGeneral());
    EXPECT_EQ(prompter.texts(), QStringList{timetexts::kSaveFailed});
    EXPECT_EQ(rows(), 1);
    // The old reminder 5 is back; a half-finished save would show 9 or no row.
    EXPECT_EQ(rows("REMINDTIME=5"), 1);
}

TEST_P(LoginTimesDb, LoginWindowRoundTrip)
{
    addLoginUser(22, 12, "u2", "pw");
    addLoginUser(23, 12, "u3", "pw");
    addFunction(1, 0, "系统维护", 1);
    addFunction(2, 1, "登录时间设置", 1);
    addRole(5, "时间管理员");
    giveRole(23, 5);
    // Gives role 5, and through it u3, the right to function 2, 登录时间设置. This is the only
    // difference that matters between u2 and u3 at login.
    addRoleRight(5, 2, 1, -99);

    LoginTimeSettings t(s());
    ASSERT_TRUE(t.LoadTimeSettings());
    EXPECT_EQ(t.AddUsers({{22, "u2名", "总部-档案科"}, {23, "u3名", "总部-档案科"}}), 2);
    EXPECT_EQ(t.AddUsers({{22, "u2名", "总部-档案科"}}), 0);  // listed once
    ASSERT_EQ(t.items.size(), 2);
    // The first list holds positions in items, not user DIDs: 0 is user 22 and 1 is user 23.
    t.SetTimes({0, 1}, {at("2024-01-01 08:00:00"), at("2024-01-31 18:00:00"), 15, "一月"});
    EXPECT_TRUE(t.ApplySpecial());
    EXPECT_EQ(prompter.texts().last(), timetexts::kSpecialSaved);
    EXPECT_EQ(rows("SETTYPE=1 AND LOGINTYPE=0"), 2);

    QString text;
    QDateTime begin, end;
    // The check gives 1 inside the window and 2 outside it. 1 February is past the end of 31
    // January, and begin and end then return the limits that were missed.
    EXPECT_EQ(CheckLoginTimeWindowAt(s(), "22", at("2024-01-15 12:00:00"), text, begin, end), 1);
    EXPECT_EQ(CheckLoginTimeWindowAt(s(), "22", at("2024-02-01 09:00:00"), text, begin, end), 2);
    EXPECT_EQ(begin, at("2024-01-01 08:00:00"));
    EXPECT_EQ(end, at("2024-01-31 18:00:00"));

    // The window is over by now: u2 is refused, the holder of the right is let in.
    auto logic = makeLogic();
    EXPECT_FALSE(tryLogin(*logic, "u2", "pw"));
    auto other = makeLogic();
    EXPECT_TRUE(tryLogin(*other, "u3", "pw"));

    LoginTimeSettings shown(s());
    ASSERT_TRUE(shown.LoadTimeSettings());
    ASSERT_EQ(shown.items.size(), 2);
    EXPECT_EQ(shown.items[0].name, "u2名");
    EXPECT_EQ(shown.items[0].dept, "总部-档案科");
    EXPECT_EQ(shown.items[0].begin, "2024-01-01 08:00:00");
    EXPECT_EQ(shown.items[0].end, "2024-01-31 18:00:00");
    EXPECT_EQ(shown.items[0].remind, "15");
    EXPECT_EQ(shown.items[0].memo, "一月");
    // items keeps times and reminder as text for display; TimesOf turns a line back into dates and
    // a number.
    const SpecialTimes times = shown.TimesOf(1);
    EXPECT_EQ(times.begin, at("2024-01-01 08:00:00"));
    EXPECT_EQ(times.remind, 15);
}

TEST_P(LoginTimesDb, TheUserPageRefusesUnsetLinesAndRemovesAtOnce)
{
    LoginTimeSettings t(s());
    t.AddUsers({{22, "u2名", "档案科"}, {23, "u3名", "档案科"}});
    t.SetTimes({0}, {at("2024-03-01 08:00:00"), at("2024-03-02 08:00:00"), 0, {}});
    prompter.clear();
    EXPECT_FALSE(t.ApplySpecial());
    EXPECT_EQ(prompter.texts(), QStringList{timetexts::kTimesMissing});
    EXPECT_EQ(rows(), 0);

    // A line without times takes "now" into the sub-dialog and a reminder of 0.
    const SpecialTimes fresh = t.TimesOf(1);
    EXPECT_EQ(fresh.remind, 0);
    EXPECT_EQ(fresh.begin.date(), clock.now().date());

    t.SetTimes({1}, {at("2024-03-01 09:00:00"), at("2024-03-05 17:00:00"), 3, "x"});
    EXPECT_TRUE(t.ApplySpecial());
    EXPECT_EQ(rows("SETTYPE=1"), 2);
    // Takes a position and deletes the row at once, without ApplySpecial. User 23 then moves up to
    // position 0.
    EXPECT_TRUE(t.DeleteUsers({0}));
    ASSERT_EQ(t.items.size(), 1);
    EXPECT_EQ(t.items[0].did, 23);
    EXPECT_EQ(rows("USERDID=22"), 0);
    EXPECT_EQ(rows("USERDID=23"), 1);
    EXPECT_TRUE(t.ClearUsers());
    EXPECT_TRUE(t.items.isEmpty());
    EXPECT_EQ(rows(), 0);
}

PELOR_BOTH_BACKENDS(LoginTimesDb);
