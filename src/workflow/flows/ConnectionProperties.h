// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the connection property dialog: the arrow lists and their kinds, filling from the
// first selected connection and writing the line width and the marked properties to every
// selected connection.
#pragma once

#include "workflow/flowchart/WfView.h"
#include "workflow/flows/ChangeMarks.h"

#include <QString>
#include <QStringList>

namespace pelor {

using flowchart::TColor;
using flowchart::TFcFont;

// 开始点: 无, 椭圆, 矩形 (kinds 0, 2, 3); 结束点: 无, 箭头 (kinds 0, 1).
const QStringList& StartArrowEntries();
const QStringList& EndArrowEntries();
// Kind 1 (an arrow) has no start entry and shows 无.
inline int StartEntryOfKind(int kind) { return kind == 2 || kind == 3 ? kind - 1 : 0; }
inline int StartKindOfEntry(int entry) { return entry <= 0 ? 0 : entry + 1; }
inline int EndEntryOfKind(int kind) { return kind; }
inline int EndKindOfEntry(int entry) { return entry < 0 ? 0 : entry; }

// The arrows' sizes are stored as bytes.
inline constexpr int kArrowSizeMin = 1;
inline constexpr int kArrowSizeMax = 255;
// The link points are shown 1 to 16 for the stored 0 to 15.
inline constexpr int kLinkPointShownMax = 16;

struct ConnectionValues {
    int lineWidth = 1;
    QString text;
    TFcFont font;
    int startEntry = 0, endEntry = 0;
    int startSize = 1, endSize = 1;
    int startPoint = 0, endPoint = 0;  // 0 to 15
    TColor lineColor = 0, arrowColor = 0;
};

ConnectionValues ReadConnection(const flowchart::TdxFcConnection& conn);
// Every selected connection takes the line width, then the marked properties.
void WriteConnection(flowchart::TdxCustomFlowChart& chart, const ConnectionValues& values, const ChangeMarks& marks);

}  // namespace pelor
