// SPDX-License-Identifier: GPL-3.0-or-later
// The return management's rules: the fonds of the tree, the library-code list, the conditions of
// the return list, returns in one transaction and renewals.
#include "returns_fixture.h"

#include "core/FunctionRights.h"
#include "core/Session.h"
#include "use/returns/LoanConditions.h"
#include "use/returns/ReturnManagement.h"

#include <QProcess>

using namespace pelor;
using namespace pelor::test;

namespace {

// list() and fondsList() are worked out anew on each call for the user logged in at that moment,
// so a logIn() in the middle of a test changes both. fondsList() is the starting point of most
// checks: the loans still out in fonds 001.
class ReturnsLogic : public ReturnsDb {
protected:
    QString list() { return LibraryCodeList(s()); }
    QString fondsList() { return ReturnListCondition(s(), "001", list()); }
    QDateTime returnedAt(int did) { return db().scalar("SELECT SJGHSJ FROM S_BORROW WHERE DID=?", {did}).toDateTime(); }
};

// Writes each fonds as its number, with "+" when its node can be expanded, so one comparison
// covers order, scope and expandability.
QStringList qzhs(const QList<ManagedFonds>& fonds)
{
    QStringList out;
    for (const ManagedFonds& f : fonds)
        out << f.qzh + (f.expandable ? "+" : "");
    return out;
}

}  // namespace

TEST_P(ReturnsLogic, TheTreeOffersTheFondsOfTheUsersScope)
{
    bool ok = false;
    EXPECT_EQ(qzhs(ReadManagedFonds(s(), &ok)), QStringList({"001+", "002+"}));
    EXPECT_TRUE(ok);

    logIn(kU1);
    // An empty list is a valid answer here, and the flag is what tells it from a failed read: no
    // fonds, but ok stays true.
    EXPECT_TRUE(ReadManagedFonds(s(), &ok).isEmpty());  // the window shows "无权限操作"
    EXPECT_TRUE(ok);

    addRole(7, "借阅员");
    giveRole(kU1, 7);
    // The stray blank and the empty parts around the commas must not count as fonds: " ,002, "
    // gives 002 alone. The node cannot be expanded until the next right is added.
    addRoleRight(7, kFondsScopeRight, 0, 0, " ,002, ");
    EXPECT_EQ(qzhs(ReadManagedFonds(s())), QStringList({"002"}));
    addRoleRight(7, kSeeAllDepartmentsFunction, 0, 0);
    EXPECT_EQ(qzhs(ReadManagedFonds(s())), QStringList({"002+"}));
}

TEST_P(ReturnsLogic, TheNodesTextsSetTheActions)
{
    EXPECT_EQ(ReturnFunctionNodes(), QStringList({"归还管理", "催还管理", "借阅统计"}));
    // The digits stand in the same order as in the window's tests: find, giveBack, renew,
    // remindQuery, remind, count, chart.
    const auto bits = [](const NodeActions& a) {
        return QString("%1%2%3%4%5%6%7").arg(a.find).arg(a.giveBack).arg(a.renew).arg(a.remindQuery).arg(a.remind)
            .arg(a.count).arg(a.chart);
    };
    EXPECT_EQ(bits(ActionsForNode("归还管理")), "1110000");
    EXPECT_EQ(bits(ActionsForNode("催还管理")), "0001100");
    EXPECT_EQ(bits(ActionsForNode("借阅统计")), "0000011");
    // Any text that is not a function node, such as the name of a fonds, has to leave all seven
    // actions off.
    EXPECT_EQ(bits(ActionsForNode("本单位")), "0000000");
}

TEST_P(ReturnsLogic, TheLibraryListHoldsTheTypesTheUserMayOpen)
{
    // The text goes into SQL as it stands. 9999 and 9998 enclose the types, so a user who may open
    // none still gets a list with members, "(9999,9998 )", and not empty brackets that would break
    // the statement.
    EXPECT_EQ(list(), "(9999,3,5,9998 )");
    // The start condition covers all fonds and so includes loan 4; the condition for 001 drops it.
    // Loan 3 is in neither, because it already has a return date.
    EXPECT_EQ(loansWhere(ReturnListStartCondition(s(), list())), QList<int>({1, 2, 4, 5}));
    EXPECT_EQ(loansWhere(fondsList()), QList<int>({1, 2, 5}));
    logIn(kU1);
    EXPECT_EQ(list(), "(9999,9998 )");
    EXPECT_TRUE(loansWhere(fondsList()).isEmpty());
}

TEST_P(ReturnsLogic, TheCardListsTheLoansOutOfItsUser)
{
    // The card number becomes part of a condition text. The quote in "C'2" must stay inside its
    // literal: the statement has to run and find nothing.
    const struct {
        const char* card;
        QList<int> loans;
    } cases[] = {{"C002", {1}}, {"C999", {}}, {"C'2", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card);
        EXPECT_EQ(loansWhere(CardCondition(s(), c.card, "001", list())), c.loans);
    }
}

TEST_P(ReturnsLogic, FiltersNarrowTheListWordByWord)
{
    // Each filter is appended to the condition before it, so the words are joined by AND: 1, 2, 5
    // becomes 1, 2 and then 1.
    QString where = fondsList();
    where += FilterCondition(s(), "S_BORROW", "查");
    EXPECT_EQ(loansWhere(where), QList<int>({1, 2}));
    where += FilterCondition(s(), "S_BORROW", "证");
    EXPECT_EQ(loansWhere(where), QList<int>({1}));

    // "%" and "_" are ordinary characters in a filter. "50%" finds loan 2, but "50_" finds
    // nothing; as a wildcard the underscore would match the same text.
    const struct {
        const char* word;
        QList<int> loans;
    } cases[] = {{"50%", {2}}, {"50_", {}}, {"O'Neil", {2}}, {"001-WS", {1, 5}}, {"2025-12-15", {5}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(loansWhere(fondsList() + FilterCondition(s(), "S_BORROW", c.word)), c.loans);
    }
    // The flag starts as true so that the call itself has to clear it. An empty condition appended
    // unchecked would look like a filter that lets everything through.
    bool ok = true;
    EXPECT_TRUE(FilterCondition(s(), "S_NOSUCH", "查", &ok).isEmpty());
    EXPECT_FALSE(ok);
}

TEST_P(ReturnsLogic, EachTabOfTheConditionDialogListsItsLoansOfTheFonds)
{
    // The default range holds all three open loans of fonds 001, so in the cases that keep it the
    // other choice does the narrowing. The time cases move one end each: from 18 December leaves 1
    // and 2, up to 20 December 09:59 leaves 5.
    const QDateTime from(QDate(2025, 12, 1), QTime(9, 0)), to(QDate(2026, 1, 1), QTime(9, 0));
    using T = LoanConditionTab;
    const struct {
        const char* what;
        LoanConditionChoice choice;
        QList<int> loans;
    } cases[] = {
        {"borrower", {T::Borrower, "张二", from, to}, {1}},
        {"outside borrower", {T::Borrower, "O'Neil", from, to}, {2}},
        {"time", {T::Time, "", QDateTime(QDate(2025, 12, 18), QTime(0, 0)), to}, {1, 2}},
        {"time before", {T::Time, "", from, QDateTime(QDate(2025, 12, 20), QTime(9, 59))}, {5}},
        {"type", {T::ArchiveType, "文书档案", from, to}, {1, 5}},
        {"type and keyword", {T::ArchiveType, "文书档案", from, to, true, false, "WS-1"}, {1}},
        {"type and title", {T::ArchiveType, "照片档案", from, to, true, true, "查档"}, {2}},
        {"operator", {T::Operator, "u1", from, to}, {1, 5}},
        {"purpose", {T::Purpose, "复印", from, to}, {2}},
        {"retention", {T::Retention, "永久", from, to}, {1, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString message;
        const QString condition = LoanConditionText(s().dialect(), c.choice, &message);
        // An empty message means that the condition can be used; the cases further down get a
        // message and an empty condition instead.
        EXPECT_TRUE(message.isEmpty());
        EXPECT_EQ(loansWhere(ReturnQueryCondition(s(), condition, "001", list())), c.loans);
    }
    // The time tab is not listed, because it needs nothing besides its dates. The value passed is
    // a blank, which has to count as no choice.
    const struct {
        T tab;
        const char* message;
    } missing[] = {{T::Borrower, "请选择借阅人!"}, {T::ArchiveType, "请选择档案类型!"}, {T::Operator, "请选择操作者!"},
                   {T::Purpose, "请选择借阅利用目的!"}, {T::Retention, "请选择保管期限!"}};
    for (const auto& m : missing) {
        QString message;
        EXPECT_TRUE(LoanConditionText(s().dialect(), {m.tab, " ", from, to}, &message).isEmpty());
        EXPECT_EQ(message, m.message);
    }
}

TEST_P(ReturnsLogic, TheDialogListsHoldUsersAndOutsideBorrowers)
{
    const QStringList borrowers = LoanBorrowerNames(s());
    EXPECT_TRUE(borrowers.contains("张二"));
    EXPECT_TRUE(borrowers.contains("O'Neil"));
    EXPECT_EQ(borrowers.count("张二"), 1);
    // The operators are sorted before comparing, so their order is not part of the check. The
    // archive types below are compared in the order they come.
    QStringList operators = LoanOperatorNames(s());
    operators.sort();
    EXPECT_EQ(operators, QStringList({"u1", "u3"}));
    EXPECT_EQ(LiveArchiveTypeNames(s()), QStringList({"文书档案", "照片档案"}));
    EXPECT_EQ(LoanPurposes().size(), 12);
}

TEST_P(ReturnsLogic, AReturnTakesTheSelectionInOneTransaction)
{
    const QDateTime when = now();
    EXPECT_EQ(GiveBackSelected(s(), {"1", "2"}, when, "按时"), ReturnOutcome::Returned);
    EXPECT_EQ(prompter.texts(), QStringList({"归还成功!"}));
    EXPECT_EQ(returnedAt(1), when);
    EXPECT_EQ(returnedAt(2), when);
    EXPECT_EQ(text("SELECT JYXG FROM S_BORROW WHERE DID=2"), "按时");
    EXPECT_EQ(loansWhere(fondsList()), QList<int>({5}));
}

TEST_P(ReturnsLogic, AFailedRowLeavesTheWholeSelectionOut)
{
    // The update of loan 2 is made to fail in the database, so loan 1 shows whether the selection
    // is one unit: it has to be out again afterwards, and the transaction has to be closed.
    failOn("UPDATE", "S_BORROW", "NEW.DID=2");
    EXPECT_EQ(GiveBackSelected(s(), {"1", "2"}, now(), "按时"), ReturnOutcome::Failed);
    EXPECT_EQ(prompter.texts(), QStringList({"归还失败!"}));
    EXPECT_EQ(loansWhere(fondsList()), QList<int>({1, 2, 5}));
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(ReturnsLogic, ASelectionOfSeveralStatementsIsReturnedWholeOrNotAtAll)
{
    // Loan 1 goes in the first list of DIDs, loan 2 in the second.
    QStringList dids{"1"};
    // The 1200 DIDs in between belong to no loan and only lengthen the selection. The second run
    // shows that they do not count as a failure.
    for (int i = 0; i < 1200; ++i)
        dids << QString::number(100000 + i);
    dids << "2";
    failOn("UPDATE", "S_BORROW", "NEW.DID=2");
    EXPECT_EQ(GiveBackSelected(s(), dids, now(), "按时"), ReturnOutcome::Failed);
    EXPECT_EQ(loansWhere(fondsList()), QList<int>({1, 2, 5}));
    EXPECT_FALSE(db().inTransaction());
    // The failure set up for loan 2 is still in force, so the same long list now ends with loan 5
    // instead.
    dids.removeLast();
    dids << "5";
    const QDateTime when = now();
    EXPECT_EQ(GiveBackSelected(s(), dids, when, "按时"), ReturnOutcome::Returned);
    EXPECT_EQ(returnedAt(1), when);
    EXPECT_EQ(returnedAt(5), when);
    EXPECT_EQ(loansWhere(fondsList()), QList<int>({2}));
}

TEST_P(ReturnsLogic, AReturnDateBeforeTodayDoesNothing)
{
    // A date before today and an invalid date are both ignored without a message; an empty
    // selection is ignored too, but tells the user to choose a record.
    EXPECT_EQ(GiveBackSelected(s(), {"1"}, now().addDays(-1), "按时"), ReturnOutcome::Ignored);
    EXPECT_EQ(GiveBackSelected(s(), {"1"}, QDateTime(), "按时"), ReturnOutcome::Ignored);  // 取消
    EXPECT_TRUE(prompter.texts().isEmpty());
    EXPECT_EQ(loansWhere(fondsList()), QList<int>({1, 2, 5}));
    EXPECT_EQ(GiveBackSelected(s(), {}, now(), ""), ReturnOutcome::Ignored);
    EXPECT_EQ(prompter.texts(), QStringList({"请至少选择一条记录再进行操作."}));

    // Later dates than today are accepted and stored as given.
    const QDateTime tomorrow = now().addDays(1);
    EXPECT_EQ(ReturnLoans(s(), {"1"}, tomorrow, ""), ReturnOutcome::Returned);
    EXPECT_EQ(returnedAt(1), tomorrow);
}

TEST_P(ReturnsLogic, AReturnedLoanIsNotReturnedAgain)
{
    const QDateTime first = now();
    EXPECT_EQ(ReturnLoans(s(), {"1", "3"}, first, "按时"), ReturnOutcome::Returned);
    // The second return reports success although it changes nothing: a loan that has its return
    // date keeps it. Loan 3, returned before the test, likewise keeps its own date in the mixed
    // selection above.
    EXPECT_EQ(ReturnLoans(s(), {"1"}, first.addDays(1), "超期"), ReturnOutcome::Returned);
    EXPECT_EQ(returnedAt(1), first);
    EXPECT_EQ(returnedAt(3), QDateTime(QDate(2025, 12, 27), QTime(10, 0)));
}

TEST_P(ReturnsLogic, TwoClientsReturningOneLoanReturnItOnce)
{
    // This client holds its return of L1 uncommitted while a second one returns L1 too.
    const QDateTime first = now();
    // The transaction stays open across the start of the worker, so the row of loan 1 is locked
    // while the worker tries to update it.
    ASSERT_TRUE(db().begin());
    ASSERT_TRUE(db().exec("UPDATE S_BORROW SET SJGHSJ=?,JYXG='先' WHERE DID=1 AND SJGHSJ IS NULL", {first}));
    QProcess worker;
    // The worker gets a time one minute later and another remark, so that the two columns show
    // whose return was kept.
    worker.start(PELOR_RETURNS_WORKER, {testDb->connString(), testDb->programDir(), "1",
                                        first.addSecs(60).toString(Qt::ISODate), "后"});
    ASSERT_TRUE(worker.waitForStarted());
    worker.write("go\n");
    // The result is not checked, since running into the time limit is the expected course; the
    // pause gives the worker time to reach the lock before the commit releases it.
    worker.waitForFinished(800);  // it waits for this client's lock
    EXPECT_TRUE(db().commit());
    ASSERT_TRUE(worker.waitForFinished(60000));
    EXPECT_EQ(worker.exitCode(), 0) << worker.readAllStandardError().constData();
    // "ignored" would mean that the worker never tried the update, and the checks below would then
    // prove nothing about two clients.
    EXPECT_NE(worker.readAllStandardOutput().trimmed(), "ignored");
    EXPECT_EQ(returnedAt(1), first);
    EXPECT_EQ(text("SELECT JYXG FROM S_BORROW WHERE DID=1"), "先");
}

TEST_P(ReturnsLogic, RenewalsCountDaysOrCalendarMonths)
{
    const QDate jan31(2024, 1, 31);
    // Months keep the day where they can and otherwise take the last day of the month. Two months
    // are counted from 31 January and not from 29 February, hence 31 March. Thirty days from 31
    // January 2024 pass the leap day and end on 1 March.
    EXPECT_EQ(RenewalDate(jan31, 1, true), QDate(2024, 2, 29));
    EXPECT_EQ(RenewalDate(jan31, 2, true), QDate(2024, 3, 31));
    EXPECT_EQ(RenewalDate(jan31, 0, false), jan31);
    EXPECT_EQ(RenewalDate(jan31, 30, false), QDate(2024, 3, 1));

    const QDate today = now().date();
    // Today is the earliest date that is accepted, so zero days still renews.
    EXPECT_EQ(RenewCurrent(s(), "1", RenewalDate(today, 0, false)), RenewOutcome::Renewed);
    EXPECT_EQ(db().scalar("SELECT XJSJ FROM S_BORROW WHERE DID=1").toDateTime().date(), today);
    EXPECT_EQ(RenewCurrent(s(), "2", QDate()), RenewOutcome::TooEarly);  // 取消
    EXPECT_EQ(RenewCurrent(s(), "2", today.addDays(-1)), RenewOutcome::TooEarly);
    EXPECT_EQ(prompter.texts(), QStringList({"续借操作成功!", "续借操作失败。", "续借操作失败。"}));
    EXPECT_EQ(count("S_BORROW", "XJSJ IS NOT NULL"), 1);

    // Every update of the table fails now. The message for this differs from the one for a date
    // too early only in its last character, "!" against "。".
    failOn("UPDATE", "S_BORROW", "1=1");
    prompter.clear();
    EXPECT_EQ(RenewCurrent(s(), "2", today.addMonths(1)), RenewOutcome::Failed);
    EXPECT_EQ(prompter.texts(), QStringList({"续借操作失败!"}));
}

PELOR_BOTH_BACKENDS(ReturnsLogic);
