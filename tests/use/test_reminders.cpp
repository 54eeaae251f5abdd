// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of 催还管理 and 借阅统计: the reminder list and the overdue list of a fonds, the
// names with overdue loans and a borrower's overdue loans, the reminder conditions, and the loan
// lists and counts of the statistics.
#include "reminders_fixture.h"

#include "core/Session.h"
#include "use/returns/LoanConditions.h"
#include "use/returns/LoanStatistics.h"
#include "use/returns/Reminders.h"

#include <algorithm>
#include <climits>

using namespace pelor;
using namespace pelor::test;

namespace {

const QString kAllTypes = QStringLiteral("(9999,3,5,9998 )");

class RemindersLogic : public RemindersDb {
protected:
    QList<int> where(const QString& condition)
    {
        return dids("SELECT DID FROM S_BORROW WHERE " + condition + " ORDER BY DID");
    }
    // Every row of a result as "a|b|c", in the order given by sorting them.
    static QStringList rowsOf(CountResult& r)
    {
        r.fetchMore(INT_MAX);
        QStringList out;
        for (int row = 0; row < r.fetched(); ++row) {
            QStringList cells;
            for (int c = 0; c < r.columns().size(); ++c)
                cells << r.value(row, c).toString();
            out << cells.join('|');
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    static QStringList sorted(QStringList l)
    {
        std::sort(l.begin(), l.end());
        return l;
    }
};

}  // namespace

TEST_P(RemindersLogic, TheReminderListAndTheOverdueListOfAFonds)
{
    const LoanTerms terms(s());
    // L2's renewal lies ahead, L4 is back, L7 is due later today; L6 is of fonds 002.
    EXPECT_EQ(where(ReminderListCondition(s(), terms, "001", kAllTypes)), QList<int>({1, 3, 5}));
    EXPECT_EQ(where(ReminderListCondition(s(), terms, "001", "(9999,3,9998 )")), QList<int>({1, 5}));
    EXPECT_EQ(where(ReminderListCondition(s(), terms, "002", kAllTypes)), QList<int>({6}));

    bool ok = false;
    const QList<OverdueEntry> rows = ReadOverdueList(s(), terms, "001", &ok);
    EXPECT_TRUE(ok);
    QStringList lines;
    for (const OverdueEntry& r : rows)
        lines << QString("%1|%2|%3|%4").arg(r.code, r.name).arg(r.days).arg(r.due.toString("MM-dd HH:mm"));
    // L3's days count from its renewal, L5 was due this morning.
    EXPECT_EQ(lines, QStringList({"u2|张二|1|05-09 10:00", "|O'Neil|5|05-01 10:00", "u3|u3|0|05-10 10:00"}));

    // A fonds without overdue loans has none, and that is no failure.
    EXPECT_TRUE(ReadOverdueList(s(), terms, "003", &ok).isEmpty());
    EXPECT_TRUE(ok);
    EXPECT_TRUE(where(ReminderListCondition(s(), terms, "003", kAllTypes)).isEmpty());

    // An hour after L7's due time it is overdue too.
    clock.set(at(5, 10, 19));
    EXPECT_EQ(where(ReminderListCondition(s(), LoanTerms(s()), "001", kAllTypes)), QList<int>({1, 3, 5, 7}));
}

TEST_P(RemindersLogic, TheNamesWithOverdueLoansAndOneBorrowersLoans)
{
    const LoanTerms terms(s());
    bool ok = false;
    EXPECT_EQ(sorted(ReadOverdueNames(s(), terms, &ok)), sorted({"O'Neil", "u3", "张二"}));
    EXPECT_TRUE(ok);
    // Every fonds and archive type; the name's quote doubled.
    EXPECT_EQ(where(OverdueOfBorrowerCondition(s(), terms, "张二")), QList<int>({1, 6}));
    EXPECT_EQ(where(OverdueOfBorrowerCondition(s(), terms, "O'Neil")), QList<int>({3}));
    EXPECT_TRUE(where(OverdueOfBorrowerCondition(s(), terms, "u'2")).isEmpty());
}

TEST_P(RemindersLogic, AFailingReadSaysSo)
{
    run("DROP TABLE S_BORROW");
    const LoanTerms terms(s());
    bool ok = true;
    EXPECT_TRUE(ReadOverdueList(s(), terms, "001", &ok).isEmpty());
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_TRUE(ReadOverdueNames(s(), terms, &ok).isEmpty());
    EXPECT_FALSE(ok);
}

TEST_P(RemindersLogic, TheReminderConditions)
{
    const LoanTerms terms(s());
    const struct {
        ReminderTab tab;
        const char* value;
        bool byDays;
        int days;
        QList<int> loans;
    } cases[] = {
        // The due time only: L4 and L9, returned, count; L2's renewal is not asked; L7 is due later.
        {ReminderTab::Borrower, "张二", false, 0, {1, 4, 9}},
        {ReminderTab::Borrower, "张二", true, 3, {4, 9}},
        {ReminderTab::Borrower, "O'Neil", false, 0, {3}},
        {ReminderTab::Time, "", false, 0, {1, 2, 3, 4, 5, 9}},
        {ReminderTab::Time, "", true, 3, {3, 4, 9}},
        {ReminderTab::Time, "", true, 0, {1, 2, 3, 4, 5, 9}},
        {ReminderTab::ArchiveType, "照片档案", false, 0, {2, 3}},
        {ReminderTab::ArchiveType, "照片档案", true, 6, {3}},
        {ReminderTab::Group, "办公室", false, 0, {1, 4, 9}},
        // Both fonds have a 总部; u3 is in that of 002.
        {ReminderTab::Group, "总部", false, 0, {2, 5}},
        {ReminderTab::Group, "外协组", false, 0, {}},
    };
    for (const auto& c : cases) {
        QString message;
        const QString condition =
            ReminderConditionText(s(), terms, {c.tab, c.value, c.byDays, c.days}, &message);
        EXPECT_TRUE(message.isEmpty());
        EXPECT_EQ(where(ReminderQueryCondition(s().dialect(), condition, "001")), c.loans)
            << int(c.tab) << " " << c.value << " " << c.days;
    }

    const struct {
        ReminderTab tab;
        const char* message;
    } missing[] = {{ReminderTab::Borrower, "请选择借阅人!"},
                   {ReminderTab::ArchiveType, "请选择档案类型!"},
                   {ReminderTab::Group, "请选择借阅组!"}};
    for (const auto& m : missing) {
        QString message;
        EXPECT_TRUE(ReminderConditionText(s(), terms, {m.tab, "  ", false, 0}, &message).isEmpty());
        EXPECT_EQ(message, m.message);
    }
    // The groups offered: every group, then those of borrowers from outside.
    EXPECT_EQ(ReminderGroupNames(s()), QStringList({"总部", "行政部", "办公室", "档案室", "总部", "外协组"}));
}

TEST_P(RemindersLogic, CountsOverAPeriodByType)
{
    const QDateTime from(QDate(2024, 1, 1), QTime(0, 0)), to(QDate(2024, 12, 31), QTime(23, 59, 59));
    const auto count = [&](LoanCountType type, const QDateTime& a, const QDateTime& b) {
        CountResult r(db());
        EXPECT_TRUE(r.openCount(LoanCountStatement(s().dialect(), type, a, b, "001"), LoanCountColumns(type)));
        QStringList captions;
        for (const CountColumn& c : r.columns())
            captions << c.caption;
        return captions.join(',') + " " + QString::number(r.recordCount()) + ": " + rowsOf(r).join(' ');
    };
    // Reservations and the loan of 2023 are left out, as are the loans of 002; the title holding
    // "group by" is counted like any other.
    EXPECT_EQ(count(LoanCountType::ByBorrower, from, to), "借阅人代码,借阅人,统计 3: u2|张二|3 u3|u3|2 |O'Neil|1");
    EXPECT_EQ(count(LoanCountType::ByRecord, from, to),
              "档案类型,档号,标题,统计 5: 文书档案|001-WS-1-1|文件一|2 文书档案|001-WS-1-2|文件二|1 "
              "文书档案|001-WS-2-1|年报 group by 汇总|1 照片档案|001-ZP-1|照片一|1 照片档案|001-ZP-2|照片二|1");
    EXPECT_EQ(count(LoanCountType::ByArchiveType, from, to), "档案类型,统计 2: 文书档案|4 照片档案|2");
    // The bounds hold their times: L5 and L7 were lent at 10:00 on 04-10.
    EXPECT_EQ(count(LoanCountType::ByArchiveType, at(4, 9), at(4, 10, 9)), "档案类型,统计 2: 文书档案|1 照片档案|1");
    EXPECT_EQ(count(LoanCountType::ByArchiveType, from.addYears(2), to.addYears(2)), "档案类型,统计 0: ");
}

TEST_P(RemindersLogic, LoanListsOfAFondsAndTheirCount)
{
    const QList<CountColumn> columns = LoanListColumns(s());
    ASSERT_FALSE(columns.isEmpty());
    EXPECT_EQ(columns.first().caption, "档号");
    // The loans of the fonds, reservations left out, read a page at a time and counted apart.
    CountResult r(db());
    ASSERT_TRUE(r.openList(LoansOfFondsStatement(s().dialect(), "001"), columns));
    EXPECT_EQ(r.fetched(), 0);
    EXPECT_EQ(r.fetchMore(2), 2);
    EXPECT_TRUE(r.canFetchMore());
    EXPECT_EQ(r.recordCount(), 7);
    EXPECT_EQ(r.fetchMore(100), 5);
    EXPECT_FALSE(r.canFetchMore());
    EXPECT_EQ(where(LoansOfFondsCondition(s().dialect(), "001")), QList<int>({1, 2, 3, 4, 5, 7, 9}));

    // A condition of the loan condition dialog, the borrower's name with its quote.
    LoanConditionChoice choice;
    choice.tab = LoanConditionTab::Borrower;
    choice.value = "O'Neil";
    choice.from = QDateTime(QDate(2024, 1, 1), QTime(0, 0));
    choice.to = QDateTime(QDate(2024, 12, 31), QTime(0, 0));
    const QString condition = LoanConditionText(s().dialect(), choice, nullptr);
    ASSERT_TRUE(r.openList(LoanListStatement(s().dialect(), "001", condition), columns));
    EXPECT_EQ(r.recordCount(), 1);
    r.fetchMore(10);
    const int keyword = int(std::find_if(columns.begin(), columns.end(),
                                         [](const CountColumn& c) { return c.field == "KEYWORD"; })
                            - columns.begin());
    EXPECT_EQ(r.value(0, keyword).toString(), "001-ZP-2");

    // A statement that fails leaves the result empty and closed.
    EXPECT_FALSE(r.openList(LoanListStatement(s().dialect(), "001", "NOSUCH=1"), columns));
    EXPECT_FALSE(r.isOpen());
    EXPECT_EQ(r.fetched(), 0);
    EXPECT_EQ(r.recordCount(), 0);
}

PELOR_BOTH_BACKENDS(RemindersLogic);
