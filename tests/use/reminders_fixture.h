// SPDX-License-Identifier: GPL-3.0-or-later
// The loans of the reminder and statistics tests over the loan database, the clock at 2024-05-10
// 12:00, ROOT logged in. Fonds 001:
//   L1 张二 (u2) 文书档案, due 05-09;                L2 u3 照片档案, due 05-09, renewed to 05-20;
//   L3 O'Neil (from outside, group 外协组) 照片档案, due 05-01, renewed to 05-05;
//   L4 张二 文书档案 (L1's record), due 05-02, returned;   L5 u3 文书档案, due 10:00 today, its title
//   holding "group by";   L7 张二 文书档案, due 18:00 today;   L9 张二, lent in 2023, returned;
//   R8 a waiting reservation and R10 a lent one, both of 张二.
// Fonds 002: L6 张二, due 05-01. u3 belongs to the group 总部 of fonds 002, whose name the group
// of fonds 001 also bears.
#pragma once

#include "loan_fixture.h"

namespace pelor::test {

class RemindersDb : public LoanDb {
protected:
    void SetUp() override;
    static QDateTime at(int month, int day, int hour = 10) { return QDateTime(QDate(2024, month, day), QTime(hour, 0)); }
    void logInRoot();
};

}  // namespace pelor::test
