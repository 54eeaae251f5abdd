// SPDX-License-Identifier: GPL-3.0-or-later
// The unions of a flow chart: a main object (one with linked objects) and the objects linked to
// it. The editor's union commands and the union dialog find them in chart order.
#pragma once

#include "workflow/flowchart/FlowChart.h"

#include <QString>
#include <vector>

namespace pelor {

using flowchart::TdxCustomFlowChart;
using flowchart::TdxFcObject;

// The first main object after `after` in chart order (from the first object when none); none
// when no union follows.
TdxFcObject* NextUnion(const TdxCustomFlowChart& chart, const TdxFcObject* after);
// The first main object after `after`, other than obj, whose union holds obj.
TdxFcObject* NextUnionContaining(const TdxCustomFlowChart& chart, const TdxFcObject* obj,
                                 const TdxFcObject* after);
// The position of a main object among the main objects in chart order, from 1; 0 for an object
// that is no main object.
int UnionNumber(const TdxCustomFlowChart& chart, const TdxFcObject* main);
// Whether the object is held by another object's union.
bool BelongsToUnion(const TdxCustomFlowChart& chart, const TdxFcObject* obj);

// An entry of the union list: "组合 " and the number, then " ( " text " )" when the main object
// has a text.
struct UnionEntry {
    QString caption;
    TdxFcObject* main = nullptr;
};
QString UnionCaption(const TdxCustomFlowChart& chart, const TdxFcObject* main);
// Without an object every union in chart order; with one, each union holding one of the selected
// objects, once, sorted by caption.
std::vector<UnionEntry> UnionEntries(const TdxCustomFlowChart& chart, const TdxFcObject* obj);

}  // namespace pelor
