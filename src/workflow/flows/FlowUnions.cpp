// SPDX-License-Identifier: GPL-3.0-or-later
#include "workflow/flows/FlowUnions.h"

#include <algorithm>

namespace pelor {

namespace {

// The index after `after`, or 0 when none is given (or it is not in the chart).
int startAfter(const TdxCustomFlowChart& chart, const TdxFcObject* after)
{
    if (!after)
        return 0;
    // The search starts again at the head of the chart on each call, so callers need hold no
    // index, only the object they stopped at.
    for (int i = 0; i < chart.ObjectCount(); ++i)
        if (chart.Objects(i) == after)
            return i + 1;
    // An object that is not in the chart gives the object count, so the caller's loop has nothing
    // to visit and its iteration ends instead of starting over.
    return chart.ObjectCount();
}

}  // namespace

TdxFcObject* NextUnion(const TdxCustomFlowChart& chart, const TdxFcObject* after)
{
    for (int i = startAfter(chart, after); i < chart.ObjectCount(); ++i)
        if (chart.Objects(i)->HasLinkedObjects())
            return chart.Objects(i);
    return nullptr;
}

TdxFcObject* NextUnionContaining(const TdxCustomFlowChart& chart, const TdxFcObject* obj, const TdxFcObject* after)
{
    if (!obj)
        return nullptr;
    for (TdxFcObject* main = NextUnion(chart, after); main; main = NextUnion(chart, main))
        if (main != obj && main->IsLinkedTo(obj))
            return main;
    return nullptr;
}

int UnionNumber(const TdxCustomFlowChart& chart, const TdxFcObject* main)
{
    int n = 0;
    // With main objects at chart indexes 1, 4 and 6, the one at 4 gets number 2. The numbers are
    // positions, so they shift when a union before them comes or goes.
    for (TdxFcObject* m = NextUnion(chart, nullptr); m; m = NextUnion(chart, m)) {
        ++n;
        if (m == main)
            return n;
    }
    return 0;
}

bool BelongsToUnion(const TdxCustomFlowChart& chart, const TdxFcObject* obj)
{
    return NextUnionContaining(chart, obj, nullptr) != nullptr;
}

QString UnionCaption(const TdxCustomFlowChart& chart, const TdxFcObject* main)
{
    QString caption = QStringLiteral("组合 ") + QString::number(UnionNumber(chart, main));
    if (!main->Text().isEmpty())
        caption += QStringLiteral(" ( ") + main->Text() + QStringLiteral(" )");
    return caption;
}

std::vector<UnionEntry> UnionEntries(const TdxCustomFlowChart& chart, const TdxFcObject* obj)
{
    std::vector<UnionEntry> entries;
    // obj only picks the mode; with one given, the unions are gathered for the chart's selected
    // objects.
    if (!obj) {
        for (TdxFcObject* m = NextUnion(chart, nullptr); m; m = NextUnion(chart, m))
            entries.push_back({UnionCaption(chart, m), m});
        return entries;
    }
    for (int i = 0; i < chart.SelectedObjectCount(); ++i) {
        const TdxFcObject* member = chart.SelectedObjects(i);
        for (TdxFcObject* m = NextUnionContaining(chart, member, nullptr); m; m = NextUnionContaining(chart, member, m)) {
            // Two selected objects can sit in the same union, which would otherwise appear twice.
            const bool listed =
                std::any_of(entries.begin(), entries.end(), [m](const UnionEntry& e) { return e.main == m; });
            if (!listed)
                entries.push_back({UnionCaption(chart, m), m});
        }
    }
    // The captions compare as text, number included, so 组合 10 comes before 组合 2.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const UnionEntry& a, const UnionEntry& b) { return a.caption < b.caption; });
    return entries;
}

}  // namespace pelor
