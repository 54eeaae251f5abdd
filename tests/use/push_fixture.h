// SPDX-License-Identifier: GPL-3.0-or-later
// The push store of the push tests, over the loan database (its groups 总部 > 行政部 > 办公室):
// the four push tables with the rights columns, the users a (甲, 办公室), b (乙, 行政部) and c (丙,
// in no group), and the companion peer that files requests and reads the pushes.
#pragma once

#include "loan_fixture.h"
#include "use/push/PushBasket.h"

#include <QJsonArray>

namespace pelor::test {

class PushDb : public LoanDb {
protected:
    void SetUp() override;
    void TearDown() override;

    static constexpr int kA = 31;
    static constexpr int kB = 32;
    static constexpr int kC = 33;

    // A basket item of record did of D_FILE3.
    static PushItem item(int did, const QString& title = {});
    // A fresh basket (the program's one basket is for the windows).
    PushBasket basket;

    // Runs the companion peer with the arguments after the database; its standard output.
    QString peer(const QStringList& args);
    // The pushes the peer reads for a receiver.
    QJsonArray peerRead(const QString& code);
    // Files a request through the peer; its DID.
    int peerRequest(const QString& code, const QString& name, const QString& detail);
};

}  // namespace pelor::test
