// SPDX-License-Identifier: GPL-3.0-or-later
// The record filter of a flow: conditions on the columns of one archive table joined with 并且,
// 或者, 非 and brackets, kept as list lines (the reading) and SQL pieces side by side. The
// approval run-time outside this program runs the stored filter as it stands, so values enter
// it only as literals of the dialect. Brackets are not balanced for the user.
#pragma once

#include "controls/conditions/ConditionBuilder.h"

namespace pelor {

inline const QString kFlowFieldsUnreadable = QStringLiteral("打开字段定义信息库出错，请重新操作！");
inline const QString kFlowNumberWrong = QStringLiteral("整型/实数型条件值不正确！");

// Where the filter builder differs from the search windows' builders.
const BuilderRules& FlowFilterRules();

class FlowFilter : public ConditionBuilder {
public:
    explicit FlowFilter(Session& session) : ConditionBuilder(session, FlowFilterRules()) {}

    // The archive table, for instance D_FILE3; a name that is no plain identifier offers no
    // columns.
    void SetTableName(const QString& table) { SetContext(table, {}, false); }
    QString TableName() const { return table(); }

    // The SQL pieces, one per list line before the placeholder.
    const QStringList& SqlItems() const { return pieces(); }
    bool HasCondition() const { return !pieces().isEmpty(); }
};

// The filter as the flow stores it: "(" + the trimmed pieces joined by blanks + ")".
QString FlowFilterSql(const QStringList& sqlItems);
// Its reading: the list lines of the pieces, each preceded by a blank.
QString FlowFilterReading(const QStringList& lines, const QStringList& sqlItems);

}  // namespace pelor
