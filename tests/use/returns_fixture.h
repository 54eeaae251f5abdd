// SPDX-License-Identifier: GPL-3.0-or-later
// The loans of the return-management tests over the loan database, the clock at 2026-01-01 09:00:
// L1 (张二, u2), L2 (O'Neil, from outside) and L5 (u3) of fonds 001 out, L3 of fonds 001
// returned, L4 of fonds 002 out. ROOT is logged in.
#pragma once

#include "loan_fixture.h"

namespace pelor::test {

class ReturnsDb : public LoanDb {
protected:
    void SetUp() override;
    // The DIDs of S_BORROW under a condition text, in order.
    QList<int> loansWhere(const QString& condition);
    void logInRoot();
    int rootDid = 1;
};

}  // namespace pelor::test
