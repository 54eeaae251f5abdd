// SPDX-License-Identifier: GPL-3.0-or-later
// The borrow list and its edits, and the borrower dialog's logic: the terms it proposes, finding
// the borrower, the checks of 确定 and where a record is lent.
#include "loan_fixture.h"
#include "use/borrow/BorrowerChecks.h"

using namespace pelor;
using namespace pelor::test;

namespace {

// The serial is left unset, because append() numbers the rows.
BorrowRow listRow(int typeCode, const QString& typeName, const QString& did, const QString& reservation = kNoReservation)
{
    BorrowRow r;
    r[kTypeName] = typeName;
    r[kLevelText] = QStringLiteral("文件");
    r[kRecordDid] = did;
    r[kTypeCode] = QString::number(typeCode);
    r[kVolumeDid] = QStringLiteral("1");
    r[kReservation] = reservation;
    return r;
}

// Gives "serial:DID" for each row, for example "2:14", so one comparison covers both order and
// numbering. On an empty list it would still give one entry, for the blank row.
QStringList serials(const BorrowList& l)
{
    QStringList out;
    for (int i = 0; i < l.rowCount(); ++i)
        out << l.row(i)[kSerial] + QLatin1Char(':') + l.row(i)[kRecordDid];
    return out;
}

}  // namespace

TEST(BorrowListEdits, RowsAreNumberedAndCancelRenumbers)
{
    BorrowList list;
    EXPECT_TRUE(list.isEmpty());
    // An empty list still has one blank row, so rowCount() alone cannot tell whether anything is
    // listed; isEmpty() does.
    EXPECT_EQ(list.rowCount(), 1);
    for (const char* did : {"11", "12", "13", "14"})
        list.append(listRow(3, "文书档案", QString::fromLatin1(did)));
    EXPECT_EQ(serials(list), (QStringList{"1:11", "2:12", "3:13", "4:14"}));

    // The marked rows go, the others count from 1 again; the focus stays where it was.
    list.setMarked(0, true);
    list.setMarked(2, true);
    // Rows 11 and 13 go although the focus is on 12. The result is the focus to set afterwards,
    // which stays at index 1 and now falls on 14.
    EXPECT_EQ(list.cancel(1), 1);
    EXPECT_EQ(serials(list), (QStringList{"1:12", "2:14"}));
    EXPECT_EQ(list.markedCount(), 0);

    // None marked: the focused row goes; nothing focused does nothing.
    EXPECT_EQ(list.cancel(-1), -1);
    // The focused row was the last one, so the focus moves up to the new last row, index 0.
    EXPECT_EQ(list.cancel(1), 0);
    EXPECT_EQ(serials(list), (QStringList{"1:12"}));

    // The only row is emptied, and the list is empty again.
    EXPECT_EQ(list.cancel(0), 0);
    EXPECT_TRUE(list.isEmpty());
    // Cancelling the last entry blanks the row instead of removing it, so the count stays at 1.
    EXPECT_EQ(list.rowCount(), 1);
    EXPECT_TRUE(list.row(0)[kRecordDid].isEmpty());

    list.append(listRow(5, "照片档案", "1"));
    list.append(listRow(3, "文书档案", "2"));
    list.append(listRow(5, "照片档案", "3"));
    list.setMarked(1, true);
    list.clearMarks();
    EXPECT_EQ(list.markedCount(), 0);
    // The types come in the order of their first row, with their rows counted: type 5 twice, then
    // type 3 once.
    const auto types = list.types();
    ASSERT_EQ(types.size(), 2);
    EXPECT_EQ(types[0].code, 5);
    EXPECT_EQ(types[0].rows, 2);
    EXPECT_EQ(types[1].name, "文书档案");
    list.clear();
    EXPECT_TRUE(list.isEmpty());
    EXPECT_TRUE(list.types().isEmpty());
}

namespace {

// The checks are built directly on the session and the list, with no dialog, so the prompts are
// their only visible side.
class BorrowerDialogLogic : public LoanDb {
protected:
    BorrowList list;
    // Adds one row per type code given, with record numbers from 1. The order matters, since the
    // first row's type decides the settings used.
    void listOf(std::initializer_list<int> types)
    {
        int did = 1;
        for (int t : types)
            list.append(listRow(t, t == 3 ? QStringLiteral("文书档案") : QStringLiteral("照片档案"), QString::number(did++)));
    }
    // A loan with neither return time nor due date: it counts as out, but never as overdue. Record
    // and row share the same number.
    QVariantMap loanOf(const QString& code, int did, int lib = 3)
    {
        return {{"DID", did}, {"PID", did}, {"LIBCODE", lib}, {"JYRDM", code}, {"VOLORFILE", QStringLiteral("文件")}};
    }
};

}  // namespace

TEST_P(BorrowerDialogLogic, ThePeriodIsThatOfTheFirstRowsType)
{
    setSetting(5, "MRJYSJ", "2月");
    setSetting(3, "MRJYSJ", "7天");
    // Type 5 comes first, so "2月" gives 2 x 30 = 60. After the list is refilled the other way
    // round, "7天" gives 7.
    listOf({5, 3});
    EXPECT_EQ(BorrowerChecks(s(), list).settingsTypeCode(), 5);
    EXPECT_EQ(BorrowerChecks(s(), list).defaultPeriod(), 60);
    list.clear();
    listOf({3, 5});
    EXPECT_EQ(BorrowerChecks(s(), list).defaultPeriod(), 7);
    // A type without a settings table, and an empty list (type 0, which has none here): 1.
    list.clear();
    EXPECT_EQ(BorrowerChecks(s(), list).defaultPeriod(), 1);
    list.append(listRow(9, "无表", "1"));
    EXPECT_EQ(BorrowerChecks(s(), list).defaultPeriod(), 1);
}

TEST_P(BorrowerDialogLogic, AReservationProposesItsBorrowerAndPeriod)
{
    addBorrowRow({{"DID", 40}, {"PID", 1}, {"LIBCODE", 3}, {"ISYY", 1}, {"JYRXM", "张二"}, {"JYRDM", "u2"},
                  {"GNAME", "办公室"}, {"JYMD", "学术研究"}, {"BZ", "急用"},
                  {"YYSJ", QDateTime(QDate(2026, 3, 1), QTime(10, 0))},
                  {"YJGHSJ", QDateTime(QDate(2026, 3, 15), QTime(9, 0))}});
    // This reservation has no dates at all, so no period can be worked out, and -1 is expected for
    // it below.
    addBorrowRow({{"DID", 41}, {"PID", 1}, {"LIBCODE", 3}, {"ISYY", 1}, {"JYRXM", "u3"}});
    const BorrowerChecks checks(s(), list);
    const auto r = checks.reservation(40);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->periodDays, 13);  // whole days, truncated: 10:00 on the 1st to 09:00 on the 15th
    EXPECT_EQ(r->name, "张二");
    EXPECT_EQ(r->code, "u2");
    EXPECT_EQ(r->department, "办公室");
    EXPECT_EQ(r->purpose, "学术研究");
    EXPECT_EQ(r->memo, "急用");
    // With both times at 09:00 the difference is exactly 14 days. One hour less on the last day
    // gave 13 above.
    run("UPDATE S_BORROW SET YYSJ=?, YJGHSJ=? WHERE DID=40",
        {QDateTime(QDate(2026, 3, 1), QTime(9, 0)), QDateTime(QDate(2026, 3, 15), QTime(9, 0))});
    EXPECT_EQ(checks.reservation(40)->periodDays, 14);
    EXPECT_EQ(checks.reservation(41)->periodDays, -1);
    // An unknown DID gives an empty optional, which a caller must test before reading it.
    EXPECT_FALSE(checks.reservation(99).has_value());
}

TEST_P(BorrowerDialogLogic, TheBorrowerIsFoundByCardAndThePickerKeepsToTheOperatorsFonds)
{
    const BorrowerChecks checks(s(), list);
    BorrowerEntry e;
    // The blanks around the number are ignored, so a card typed or read with spaces is still
    // found.
    EXPECT_TRUE(checks.findByCard(" C002 ", e));
    EXPECT_EQ(e.code, "u2");
    EXPECT_EQ(e.name, "张二");
    EXPECT_EQ(e.department, "办公室");
    EXPECT_TRUE(prompter.shown().isEmpty());

    BorrowerEntry other;
    EXPECT_FALSE(checks.findByCard("X9", other));
    EXPECT_EQ(prompter.texts(), QStringList{"卡号:X9 在用户库中未登记,请重新确认卡号!"});
    // A failed search leaves the entry untouched, so nothing half filled reaches the dialog.
    EXPECT_TRUE(other.code.isEmpty());

    // u5 belongs to 总部 of fonds 002; the operator u1 works in fonds 001.
    addUser(25, 5, "u5");
    EXPECT_EQ(checks.groupOf("u5"), "总部");
    // With the second argument set, a group outside the operator's fonds gives an empty string,
    // though the same user has a group without it.
    EXPECT_EQ(checks.groupOf("u5", true), "");
    EXPECT_EQ(checks.groupOf("u2", true), "办公室");
    // This role is not bound to one fonds, so the limit falls away and the group of u5 is found.
    logIn(kU1, "(多全宗管理员)");
    EXPECT_EQ(checks.groupOf("u5", true), "总部");
}

TEST_P(BorrowerDialogLogic, ConfirmChecksInOrderAndEachRefusalKeepsTheDialog)
{
    const QString name3 = QStringLiteral("文书档案");
    const QDateTime now = serverNow();
    // One run of confirm(): the state to build, who borrows, how many rows are listed, the answers
    // to give, and the result with the exact boxes in order. An empty list of boxes means that
    // nothing may be shown.
    struct Case {
        const char* what;
        std::function<void()> setUp;
        BorrowerEntry entry;
        int listRows;
        std::initializer_list<bool> answers;
        bool accepted;
        QStringList boxes;
    };
    const BorrowerEntry u2{"张二", "u2", "办公室", false};
    // Due yesterday and not returned. Whether this refuses or only asks depends on GQ, which each
    // case sets for itself.
    const auto overdue = [&] {
        auto row = loanOf("u2", 1);
        row["YJGHSJ"] = now.addDays(-1);
        addBorrowRow(row);
    };
    const auto loansOut = [&](int n) {
        for (int i = 1; i <= n; ++i)
            addBorrowRow(loanOf("u2", i));
    };
    // For the limit, the listed rows alone are compared first, then loans out plus listed rows.
    // Two out and two listed make 4: refused at a limit of 3, accepted at 4, so reaching the limit
    // is still allowed. A missing or non-numeric LIMITNUM counts as 0, and even one row is
    // refused.
    const Case cases[] = {
        {"empty name", [] {}, {" ", "u2", "", false}, 1, {}, false, {"请填写借阅人."}},
        {"temporary borrower without department", [] {}, {"王五", "", " ", true}, 1, {}, false,
         {"如是临时借阅用户必须填写借阅处室."}},
        {"overdue with GQ 1", [&] { overdue(); setSetting(3, "GQ", "1"); }, u2, 1, {}, false,
         {"当前借阅用户有过期未还档案,不能借阅"}},
        {"overdue without GQ, answered no", overdue, u2, 1, {false}, false, {"当前借阅用户有过期未还档案,确认再次借阅吗"}},
        {"overdue without GQ, answered yes", overdue, u2, 1, {true}, true, {"当前借阅用户有过期未还档案,确认再次借阅吗"}},
        {"renewed to tomorrow",
         [&] {
             auto row = loanOf("u2", 1);
             row["YJGHSJ"] = now.addDays(-1);
             // The renewal date takes the place of the due date: due yesterday but renewed to
             // tomorrow is not overdue, even with GQ set to 1.
             row["XJSJ"] = now.addDays(1);
             addBorrowRow(row);
             setSetting(3, "GQ", "1");
         },
         u2, 1, {}, true, {}},
        {"another borrower's overdue loan", [&] { overdue(); setSetting(3, "GQ", "1"); }, {"u3", "u3", "", false}, 1, {},
         true, {}},
        {"card required, u3 has none", [&] { setSetting(3, "CANORDER", "1"); }, {"u3", "u3", "", false}, 1, {}, false,
         {BorrowerChecks::cardMessage(name3)}},
        {"card required, temporary borrower", [&] { setSetting(3, "CANORDER", "1"); }, {"王五", "", "外单位", true}, 1, {},
         false, {BorrowerChecks::cardMessage(name3)}},
        {"card required, u2 has one", [&] { setSetting(3, "CANORDER", "1"); }, u2, 1, {}, true, {}},
        {"limit 3, two out, two listed",
         [&] { setSetting(3, "ISLIMIT", "1"); setSetting(3, "LIMITNUM", "3"); loansOut(2); }, u2, 2, {}, false,
         {BorrowerChecks::sumLimitMessage(name3, 4, 3)}},
        {"limit 4, two out, two listed",
         [&] { setSetting(3, "ISLIMIT", "1"); setSetting(3, "LIMITNUM", "4"); loansOut(2); }, u2, 2, {}, true, {}},
        {"limit 1, two listed", [&] { setSetting(3, "ISLIMIT", "1"); setSetting(3, "LIMITNUM", "1"); }, u2, 2, {}, false,
         {BorrowerChecks::listLimitMessage(name3, 2, 1)}},
        {"a waiting reservation lent counts twice",
         [&] {
             setSetting(3, "ISLIMIT", "1");
             setSetting(3, "LIMITNUM", "1");
             auto row = loanOf("u2", 1);
             // A reservation counts like a loan. Together with the one listed row it makes 2,
             // above the limit of 1, although the row listed is for the same record.
             row["ISYY"] = 1;
             addBorrowRow(row);
         },
         u2, 1, {}, false, {BorrowerChecks::sumLimitMessage(name3, 2, 1)}},
        {"returned loans and another type's loans do not count",
         [&] {
             setSetting(3, "ISLIMIT", "1");
             setSetting(3, "LIMITNUM", "1");
             auto back = loanOf("u2", 1);
             // Neither row may count: this one has been returned, and the next belongs to type 5
             // while the list holds type 3. Only the listed row is left, which fits the limit of
             // 1.
             back["SJGHSJ"] = now;
             addBorrowRow(back);
             addBorrowRow(loanOf("u2", 2, 5));
         },
         u2, 1, {}, true, {}},
        {"limit missing", [&] { setSetting(3, "ISLIMIT", "1"); }, u2, 1, {}, false,
         {BorrowerChecks::listLimitMessage(name3, 1, 0)}},
        {"limit not a number", [&] { setSetting(3, "ISLIMIT", "1"); setSetting(3, "LIMITNUM", "abc"); }, u2, 1, {},
         false, {BorrowerChecks::listLimitMessage(name3, 1, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run("DELETE FROM S_BORROW");
        // The cases share one database, so what the last one wrote is removed. A GQ left over, for
        // example, would turn the question of the next case into a refusal.
        run("DELETE FROM D_PATHCONFIG3 WHERE DID>=100");
        list.clear();
        c.setUp();
        for (int i = 0; i < c.listRows; ++i)
            list.append(listRow(3, name3, QString::number(i + 1)));
        prompter.clear();
        prompter.queueAnswers(c.answers);
        // The checks are built anew for each case, after its settings and rows are in place.
        EXPECT_EQ(BorrowerChecks(s(), list).confirm(c.entry), c.accepted);
        EXPECT_EQ(prompter.texts(), c.boxes);
    }
}

TEST(BorrowerMessages, TheLimitTextsCarryTheirCarriageReturns)
{
    // The lines are parted by a lone \r, with no \n. The first number is the sum of loans,
    // reservations and listed rows, the second the limit.
    EXPECT_EQ(BorrowerChecks::sumLimitMessage("文书档案", 4, 3),
              "“文书档案”借阅失败，原因为：\r该借阅人已经借阅及预约的份数与当前需借阅的份数总和为“4份”，\r"
              "设定的借阅及预约最大份数限制“3份”，请确认！");
    // The wording differs slightly from the sum text: here 限制 is followed by 为.
    EXPECT_EQ(BorrowerChecks::listLimitMessage("文书档案", 2, 1),
              "“文书档案”借阅失败，原因为：\r当前借阅人需借阅的份数为“2份”，\r设定的借阅及预约最大份数限制为“1份”，请确认！");
    EXPECT_EQ(BorrowerChecks::cardMessage("照片档案"),
              "“照片档案”设定了无磁卡号码不能借阅及预约档案，\r当前借阅用户无磁卡号码不能借阅，请确认！");
}

TEST_P(BorrowerDialogLogic, WhereARecordIsListsItsLoansByRecordAndTitle)
{
    const QDateTime lent(QDate(2026, 2, 3), QTime(10, 30));
    addBorrowRow({{"DID", 1}, {"PID", 7}, {"TITLE", "张's 文件"}, {"JYRXM", "张二"}, {"GNAME", "办公室"}, {"JYRQ", lent},
                  {"YJGHSJ", lent.addDays(10)}});
    // A returned loan is listed as well, so the result is the record's history and not only what
    // is out.
    addBorrowRow({{"DID", 2}, {"PID", 7}, {"TITLE", "张's 文件"}, {"JYRXM", "u3"}, {"JYRQ", lent},
                  {"YJGHSJ", lent.addDays(5)}, {"SJGHSJ", lent.addDays(2)}});
    addBorrowRow({{"DID", 3}, {"PID", 7}, {"TITLE", "另一个"}, {"JYRXM", "u1"}});
    addBorrowRow({{"DID", 4}, {"PID", 8}, {"TITLE", "张's 文件"}, {"JYRXM", "u1"}});
    // The blanks around the title are trimmed, and its apostrophe must not break the query. Rows 3
    // and 4 each match only one of record and title, so they stay out.
    const QList<RecordLoan> loans = LoansOfRecord(s(), "7", " 张's 文件 ");
    ASSERT_EQ(loans.size(), 2);
    EXPECT_EQ(loans[0].borrower, "张二");
    EXPECT_EQ(loans[0].group, "办公室");
    EXPECT_EQ(loans[0].lent, "2026-02-03 10:30:00");
    EXPECT_EQ(loans[0].due, "2026-02-13 10:30:00");
    // No return time gives an empty string, not a formatted date.
    EXPECT_EQ(loans[0].returned, "");
    EXPECT_EQ(loans[1].returned, "2026-02-05 10:30:00");
}

// The suite needs this to run at all; the plain TEST cases above need no database and do not
// depend on it.
PELOR_BOTH_BACKENDS(BorrowerDialogLogic);
