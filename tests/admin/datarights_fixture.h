// SPDX-License-Identifier: GPL-3.0-or-later
// The database of the data-rights tests, on both kinds:
//   fonds      1 "001", 2 "002", 3 "0'1" (a quote in the number)
//   groups     1 总部 > 3 办公室 > 7 档案科 of 001; 9 财务部 of 002
//   users      ROOT (1), u1 (5, 档案科), u2 (6, 办公室, no role, no rules), u3 (7, 财务部)
//   types      3 文书档案 with projects, volumes, a classification table and the defaults
//              "22222" of both kinds; 5 科技档案 without defaults
//   D_PRJ3     1 of 001 归档后, 2 of 001 归档前
//   D_VOL3     1 in project 1 (归档后), 2 in project 2 (归档前)
//   D_FILE3    DID QZH   ATTR BMID       FLH    PID
//              1   001   1    001_7_3_1  A1     -1
//              2   001   0    001_7_3_1  A_%1   -1
//              3   002   1    002_9      B      -1
//              4   002   0    002_9      A_%2   -1
//              5   001   1    001_3_1    AB1     2
//              6   001   0    001_3_1    A_%     1
//              7   0'1   0    001_3_1    A      -1
//              8   0'1   1    001_7_3_1  AX%    -1
//              9   001   0    001_3_1    C       1
//              10  001   1    002_9      A_%X   -1
//   so 办公室's rows are 5-7 and 9.
#pragma once

#include "core/rights_fixture.h"

namespace pelor::test {

class DataRightsDb : public RightsDb {
protected:
    void SetUp() override;

    int count(const QString& sql, const QVariantList& binds = {});
    // The QX of the type's default of a kind; "-" when there is none.
    QString defaultMask(int code, int kind);
    int defaultRows(int code, int kind);
    // Every further insert into the table fails.
    void failInserts(const QString& table);
};

}  // namespace pelor::test
