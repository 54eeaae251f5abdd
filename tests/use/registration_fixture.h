// SPDX-License-Identifier: GPL-3.0-or-later
// The loan database set up for the borrowing registration: u1's role sees fonds 001 (not 002)
// and opens types 3 and 5; the catalogue tree S_MLS puts both types into 001 and type 3 into
// 002. D_VOL3 and D_FILE3 carry 年度 (ND) and 条码号 (TMH). Volume V (DID 7, A-1) holds file 22;
// file F (DID 21, A-2-1) belongs to volume 2; volume 8 and file 23 are still in collection
// (ATTR 1). The reservations R1..R3 (S_BORROW 100..102) wait for u2. Every record may be borrowed
// by default.
#pragma once

#include "loan_fixture.h"

namespace pelor::test {

class RegistrationDb : public LoanDb {
protected:
    void SetUp() override;

    static constexpr int kRole = 1;
    static constexpr int kV = 7;
    static constexpr int kF = 21;
    static constexpr int kFileOfV = 22;
    static constexpr int kR = 100;

    // Writes 设置.ini's [ALLOW_BEFORE_ARCHIVED_BORROW] ALLOW.
    void setAllow(const QString& value);
    // The grouping fields of a table, level by level.
    void groupBy(const QString& table, const QStringList& fields);
};

}  // namespace pelor::test
