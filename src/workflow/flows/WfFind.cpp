// SPDX-License-Identifier: GPL-3.0-or-later
#include "workflow/flows/WfFind.h"

namespace pelor {

using namespace flowchart;

bool WfTextMatches(const QString& text, const QString& what, const WfFindOptions& options)
{
    const Qt::CaseSensitivity cs = options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Equality of the entire text, not a search for a word inside it.
    if (options.wholeWord)
        return text.compare(what, cs) == 0;
    return text.contains(what, cs);
}

WfFound WfFindNext(const TdxCustomFlowChart& chart, const QString& what, const WfFindOptions& options,
                   const WfFound& after)
{
    // Both kinds share one numbering, connections following the objects. With 3 objects and 2
    // connections, a search after connection 0 starts at 4 and visits 4, 0, 1, 2, 3. The last
    // found item comes last, so a sole match is found again. An index no longer in the chart
    // starts from 0.
    const int objects = chart.ObjectCount(), total = objects + chart.ConnectionCount();
    if (what.isEmpty() || total == 0)
        return {};
    // One round over the items, objects first, starting after the last found one.
    int start = 0;
    if (after.kind == WfFound::Object && after.index >= 0 && after.index < objects)
        start = after.index + 1;
    else if (after.kind == WfFound::Connection && after.index >= 0 && after.index < total - objects)
        start = objects + after.index + 1;
    for (int step = 0; step < total; ++step) {
        // The start equals total when the last item was found; the remainder takes it back to 0.
        const int pos = (start + step) % total;
        if (pos < objects) {
            if (WfTextMatches(chart.Objects(pos)->Text(), what, options))
                return {WfFound::Object, pos};
        } else if (WfTextMatches(chart.Connections(pos - objects)->Text(), what, options)) {
            return {WfFound::Connection, pos - objects};
        }
    }
    return {};
}

}  // namespace pelor
