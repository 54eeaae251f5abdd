// SPDX-License-Identifier: GPL-3.0-or-later
// The text search of the flow editor: the objects in chart order, then the connections, going
// round. The last found item is kept as its kind and its index apart, so that the first
// connection is never taken for the first object.
#pragma once

#include "workflow/flowchart/FlowChart.h"

#include <QString>

namespace pelor {

struct WfFindOptions {
    bool wholeWord = false;  // frWholeWord: the whole text equals the search text
    bool matchCase = false;  // frMatchCase
    bool operator==(const WfFindOptions&) const = default;
};

struct WfFound {
    enum Kind { None, Object, Connection } kind = None;
    int index = -1;
    bool operator==(const WfFound&) const = default;
};

bool WfTextMatches(const QString& text, const QString& what, const WfFindOptions& options);

// The first item after `after` (from the first object when none) whose text matches; None when
// no item does.
WfFound WfFindNext(const flowchart::TdxCustomFlowChart& chart, const QString& what, const WfFindOptions& options,
                   const WfFound& after);

}  // namespace pelor
