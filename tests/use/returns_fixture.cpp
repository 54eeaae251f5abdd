// SPDX-License-Identifier: GPL-3.0-or-later
#include "returns_fixture.h"

namespace pelor::test {

// Writes five loans over two fonds, four out and one returned, and logs in ROOT. Due and return
// times are derived from the borrowing date, so only that date is given per row. loansWhere lets a
// test check the stored result by DID.
void ReturnsDb::SetUp()
{
    LoanDb::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    run("UPDATE S_QZH SET ISDEF=0 WHERE QZH IN ('001','002')");
    // December falls in 2025 and any other month in 2026: at(12, 20) is 2025-12-20 10:00.
    const auto at = [](int month, int day) {
        return QDateTime(QDate(month == 12 ? 2025 : 2026, month, day), QTime(10, 0));
    };
    // One title holds "50%" and two hold "50x", so a search that took the percent sign as a
    // wildcard would find all three.
    struct Loan {
        int did;
        const char *code, *name, *qzh;
        int lib;
        const char *type, *keyword, *title, *op, *purpose, *period;
        QDateTime borrowed;
        bool returned;
    } loans[] = {
        {1, "u2", "张二", "001", 3, "文书档案", "001-WS-1-1", "查阅证明", "u1", "查证", "永久", at(12, 20), false},
        {2, "", "O'Neil", "001", 5, "照片档案", "001-ZP-1", "查档 50%", "u3", "复印", "长期", at(12, 28), false},
        {3, "u2", "张二", "001", 3, "文书档案", "001-WS-1-2", "查证", "u1", "查证", "永久", at(12, 22), true},
        {4, "u2", "张二", "002", 5, "照片档案", "002-ZP-1", "查阅证明 50x", "u1", "查证", "永久", at(12, 21), false},
        {5, "u3", "u3", "001", 3, "文书档案", "001-WS-2-1", "50x", "u1", "整理", "永久", at(12, 15), false},
    };
    // Loan 5 of 12-15 is due on 2026-01-14, the earliest of all; loan 3 of 12-22 came back on
    // 12-27.
    for (const Loan& l : loans)
        addBorrowRow({{"DID", l.did}, {"PID", l.did}, {"JYRDM", l.code}, {"JYRXM", l.name}, {"QZH", l.qzh},
                      {"LIBCODE", l.lib}, {"LIBMC", l.type}, {"KEYWORD", l.keyword}, {"TITLE", l.title},
                      {"OPERATOR", l.op}, {"JYMD", l.purpose}, {"WBXFIELD", l.period}, {"JYRQ", l.borrowed},
                      {"YJGHSJ", l.borrowed.addDays(30)},
                      {"SJGHSJ", l.returned ? QVariant(l.borrowed.addDays(5)) : QVariant(QMetaType(QMetaType::QDateTime))}});
    // Must be read before logInRoot, which uses it.
    rootDid = dids("SELECT DID FROM S_USER WHERE USERCODE='ROOT'").value(0, 1);
    logInRoot();
}

// The text goes into the statement as it is and must not be empty. "SJGHSJ IS NULL" gives 1, 2, 4,
// 5 after SetUp.
QList<int> ReturnsDb::loansWhere(const QString& condition)
{
    return dids("SELECT DID FROM S_BORROW WHERE " + condition + " ORDER BY DID");
}

void ReturnsDb::logInRoot() { logIn(rootDid); }

}  // namespace pelor::test
