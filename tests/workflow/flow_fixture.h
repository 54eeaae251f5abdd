// SPDX-License-Identifier: GPL-3.0-or-later
// A database for the flow helpers and the filter builder: the flow list FLOWDEF (empty), the
// file table D_FILE3 with a text column without code table (题名), one bound to the code table
// C_MJ (密级), one whose code table is named badly (责任者), an integer (年度), a Boolean (是否公开),
// a date (日期), a large object (附件, not offered), the classification column (分类号) and a
// column of a type that cannot be searched (页码), with three rows, and the designer's context.
#pragma once

#include "rights_fixture.h"
#include "workflow/flows/DmMain.h"
#include "workflow/flows/FlowFilter.h"

#include <memory>

namespace pelor::test {

class FlowDb : public RightsDb {
protected:
    void SetUp() override;
    void TearDown() override;

    // A filter on the table, shown.
    std::unique_ptr<FlowFilter> shownFilter(const QString& table = QStringLiteral("D_FILE3"));
    // Chooses the column by its display name and the operator by its text, and adds.
    ConditionBuilder::Outcome add(FlowFilter& f, const QString& column, const QString& op,
                                  const QString& value = {}, const QDate& date = {});
    // The DIDs of D_FILE3 a stored filter selects, in DID order (a failure when it does not run).
    QList<int> selected(const QString& filter);

    std::unique_ptr<FlowContext> context;
};

}  // namespace pelor::test
