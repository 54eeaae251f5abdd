// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/mainwindow/ModuleEntries.h"
#include "core/mainwindow/StartupNotice.h"
#include "core/DbRoutines.h"
#include "mainwindow_fixture.h"

using namespace pelor;
using namespace pelor::test;

namespace {

// Checks how pending loans and access requests are counted for the logged-in clerk and how the
// startup notice acts on those counts. The fixture creates the two tables and logs in, a case
// inserts its rows, and then it either reads the counts directly or runs the notice. In the second
// way a lambda stands in for the dialog, and its fixed answer decides which module is opened
// through the shared registry and view; calls records what was opened.
class StartupNoticeDb : public MainDb {
protected:
    void SetUp() override
    {
        MainDb::SetUp();
        // A skip or fatal failure in the base only leaves the base's own function, so without this
        // check the tables would be defined on a database that is not there.
        if (IsSkipped() || HasFatalFailure())
            return;
        defineTables({"S_BORROW", "S_TMPRIGHT"});
        logInClerk();
    }
    // A loan: lent (or not), due, returned (or not), a reservation or not.
    void loan(int did, const QVariant& lent, const QVariant& due, const QVariant& returned, int reservation)
    {
        run("INSERT INTO S_BORROW(DID,JYRQ,YJGHSJ,SJGHSJ,ISYY) VALUES(?,?,?,?,?)",
            {did, lent, due, returned, reservation});
    }
    void request(int did, const QString& requester, const QVariant& handled)
    {
        run("INSERT INTO S_TMPRIGHT(DID,FQR,CLSJ) VALUES(?,?,?)", {did, requester, handled});
    }
    static QVariant at(int year) { return QDateTime(QDate(year, 6, 1), QTime(10, 0)); }
    // A null that keeps its date-time type, for binding an empty date column.
    static QVariant none() { return QVariant(QMetaType(QMetaType::QDateTime)); }

    // Shows the notice through a presenter that records the texts and answers choice.
    QList<StartupNoticeTexts> show(NoticeChoice choice)
    {
        QList<StartupNoticeTexts> shown;
        ShowStartupNotice(
            s(),
            [&](const StartupNoticeTexts& t) {
                shown << t;
                return choice;
            },
            registry, view);
        return shown;
    }
};

}  // namespace

TEST_P(StartupNoticeDb, CountsTheThreeKindsOfPendingWork)
{
    loan(1, at(2001), at(2002), none(), 0);   // overdue
    loan(2, at(2001), at(2002), at(2002), 0); // returned
    loan(3, at(2001), at(2999), none(), 0);   // not yet due
    loan(4, none(), at(2003), none(), 1);     // a reservation not lent, and overdue as well
    loan(5, at(2001), none(), none(), 1);     // a reservation already lent
    request(1, "clerk", none());
    request(2, "CLERK", none());  // user codes compare without regard to case
    request(3, "clerk", at(2020));
    request(4, "other", none());
    const StartupNoticeCounts c = CountStartupNotice(s());
    // Loans 1 and 4; loan 5 has no due date and so cannot be overdue.
    EXPECT_EQ(c.overdue, 2);
    EXPECT_EQ(c.requests, 2);
    EXPECT_EQ(c.reservations, 1);
}

TEST_P(StartupNoticeDb, NothingPendingShowsNothing)
{
    loan(1, at(2001), at(2002), at(2002), 0);
    request(1, "other", none());
    EXPECT_TRUE(show(NoticeChoice::None).isEmpty());
}

TEST_P(StartupNoticeDb, OneReservationShowsAllThreeLines)
{
    loan(1, none(), none(), none(), 1);
    const auto shown = show(NoticeChoice::None);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].overdue, QStringLiteral("档案到期未还信息 0 条"));
    EXPECT_EQ(shown[0].requests, QStringLiteral("申请赋权信息 0 条"));
    EXPECT_EQ(shown[0].reservations, QStringLiteral("申请预约信息 1 条"));
    EXPECT_TRUE(calls.isEmpty());
}

TEST_P(StartupNoticeDb, EachLineOpensItsModule)
{
    addModule(kBorrowRegistrationEntry);
    addModule(kRightApprovalEntry);
    // This single request keeps the notice appearing, so a line whose own count is 0 can still be
    // chosen.
    request(1, "clerk", none());
    show(NoticeChoice::Overdue);
    show(NoticeChoice::Reservations);
    show(NoticeChoice::Requests);
    // Overdue loans and reservations open the same module and differ only in the page passed
    // along.
    EXPECT_EQ(calls, (QStringList{"ShowBorrowRegistration|归还管理", "ShowBorrowRegistration|借阅登记",
                                  "ShowRightApproval|"}));
    EXPECT_EQ(view.current->objectName(), "ShowRightApproval");
}

TEST_P(StartupNoticeDb, MissingTablesCountNothing)
{
    DropTable(db(), "S_BORROW");
    DropTable(db(), "S_TMPRIGHT");
    const StartupNoticeCounts c = CountStartupNotice(s());
    EXPECT_FALSE(c.any());
}

PELOR_BOTH_BACKENDS(StartupNoticeDb);
