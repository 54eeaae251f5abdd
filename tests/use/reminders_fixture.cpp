// SPDX-License-Identifier: GPL-3.0-or-later
#include "reminders_fixture.h"

namespace pelor::test {

// Fixes the clock, then writes ten borrowing rows whose dates lie around that moment, and finally
// logs in ROOT in place of the user the loan database started with. The rows are kept as a local
// table and inserted in one loop, with missing values turned into typed NULLs on the way.
void RemindersDb::SetUp()
{
    LoanDb::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    // Noon splits the loans due on this day: the one due at 10:00 is past its time, the one due at
    // 18:00 is not.
    clock.set(at(5, 10, 12));
    run("UPDATE S_QZH SET ISDEF=0 WHERE QZH IN ('001','002')");
    // Moves u3 to the group of fonds 002 that shares its name with group 1, so a match by group
    // name alone would confuse the two.
    run("UPDATE S_USER SET PID=5 WHERE DID=?", {kU3});
    // A null that still has the date type, bound for each time left as {} in the table below.
    const QVariant none(QMetaType(QMetaType::QDateTime));
    const auto time = [&](const QDateTime& t) { return t.isValid() ? QVariant(t) : none; };
    // An empty isyy marks a plain loan, 1 a waiting reservation and 0 a lent one. Rows 1, 4 and 10
    // share one keyword, so the same record appears as out, returned and reserved.
    struct Loan {
        int did;
        const char *code, *name, *group, *qzh;
        int lib;
        const char *type, *keyword, *title;
        QVariant isyy;
        QDateTime borrowed, due, renewed, returned;
    } loans[] = {
        {1, "u2", "张二", "办公室", "001", 3, "文书档案", "001-WS-1-1", "文件一", {}, at(4, 9), at(5, 9), {}, {}},
        {2, "u3", "u3", "总部", "001", 5, "照片档案", "001-ZP-1", "照片一", {}, at(4, 9), at(5, 9), at(5, 20), {}},
        {3, "", "O'Neil", "外协组", "001", 5, "照片档案", "001-ZP-2", "照片二", {}, at(3, 1), at(5, 1), at(5, 5), {}},
        {4, "u2", "张二", "办公室", "001", 3, "文书档案", "001-WS-1-1", "文件一", {}, at(4, 1), at(5, 2), {}, at(5, 1)},
        {5, "u3", "u3", "总部", "001", 3, "文书档案", "001-WS-2-1", "年报 group by 汇总", {}, at(4, 10), at(5, 10), {}, {}},
        {6, "u2", "张二", "办公室", "002", 5, "照片档案", "002-ZP-1", "照片三", {}, at(4, 1), at(5, 1), {}, {}},
        {7, "u2", "张二", "办公室", "001", 3, "文书档案", "001-WS-1-2", "文件二", {}, at(4, 10), at(5, 10, 18), {}, {}},
        {8, "u2", "张二", "办公室", "001", 3, "文书档案", "001-WS-1-2", "文件二", 1, {}, {}, {}, {}},
        {9, "u2", "张二", "办公室", "001", 3, "文书档案", "001-WS-1-2", "文件二", {}, QDateTime(QDate(2023, 6, 1), QTime(9, 0)),
         QDateTime(QDate(2023, 7, 1), QTime(9, 0)), {}, QDateTime(QDate(2023, 6, 20), QTime(9, 0))},
        {10, "u2", "张二", "办公室", "001", 3, "文书档案", "001-WS-1-1", "文件一", 0, {}, {}, {}, {}},
    };
    // PID merely repeats the DID here, so it does not tell which record was lent; KEYWORD does.
    for (const Loan& l : loans)
        addBorrowRow({{"DID", l.did}, {"PID", l.did}, {"JYRDM", l.code}, {"JYRXM", l.name}, {"GNAME", l.group},
                      {"QZH", l.qzh}, {"LIBCODE", l.lib}, {"LIBMC", l.type}, {"KEYWORD", l.keyword}, {"TITLE", l.title},
                      {"OPERATOR", "u1"}, {"ISYY", l.isyy.isValid() ? l.isyy : QVariant(QMetaType(QMetaType::Int))},
                      {"JYRQ", time(l.borrowed)}, {"YJGHSJ", time(l.due)}, {"XJSJ", time(l.renewed)},
                      {"SJGHSJ", time(l.returned)}});
    logInRoot();
}

// Falls back to DID 1 if no user has the code ROOT.
void RemindersDb::logInRoot() { logIn(dids("SELECT DID FROM S_USER WHERE USERCODE='ROOT'").value(0, 1)); }

}  // namespace pelor::test
