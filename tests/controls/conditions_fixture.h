// SPDX-License-Identifier: GPL-3.0-or-later
// A database for the condition builders and fuzzy searches: the file table D_FILE3 with text,
// integer, real, Boolean, date and large-object columns (the large object and the system columns
// not offered), a code table P_MJ for its column 密级, the operation log, and a logged-in clerk.
#pragma once

#include "controls/conditions/ConditionBuilder.h"
#include "rights_fixture.h"

#include <memory>

namespace pelor::test {

class ConditionsDb : public RightsDb {
protected:
    void SetUp() override;

    // A builder on D_FILE3 as shown.
    std::unique_ptr<ConditionBuilder> builder(const BuilderRules& rules, const QString& initial = {},
                                              bool log = false);
    // Chooses the column by its display name and the operator by its text, and adds.
    ConditionBuilder::Outcome add(ConditionBuilder& b, const QString& column, const QString& op,
                                  const QString& value = {}, const QDate& date = {}, bool codeChosen = false);
    // The rows of D_FILE3 the condition selects; -1 (and a failure) when it does not run.
    int countWhere(const QString& condition);
    // The DIDs of D_FILE3 the condition selects, in DID order.
    QList<int> didsWhere(const QString& condition);
    void addFile(int did, const QVariant& title, const QVariant& ys = {}, const QVariant& gdrq = {},
                 int status = 0);
};

}  // namespace pelor::test
