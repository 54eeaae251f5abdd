// SPDX-License-Identifier: GPL-3.0-or-later
#include "workflow/flows/ConnectionProperties.h"

#include <algorithm>

namespace pelor {

using namespace flowchart;

// Translates between a connection's stored values and what its dialog shows. ReadConnection fills
// the values from one connection, turning arrow kinds into list entries; WriteConnection turns
// them back and sets them on each selected connection. The line width is written without a mark,
// the other values only when their control is marked. One size and one arrow colour in the dialog
// stand for several stored values.
const QStringList& StartArrowEntries()
{
    static const QStringList entries{"无", "椭圆", "矩形"};
    return entries;
}

const QStringList& EndArrowEntries()
{
    // Here the entry is the kind itself, unlike the start list, which leaves out kind 1.
    static const QStringList entries{"无", "箭头"};
    return entries;
}

namespace {

// A stored point above 15 has no entry and shows as the first: 15 stays 15, 16 becomes 0.
int pointEntry(int stored) { return stored > 15 ? 0 : stored; }
// Keeps the size within a byte: 0 becomes 1 and 300 becomes 255.
int sizeInRange(int size) { return std::clamp(size, kArrowSizeMin, kArrowSizeMax); }

}  // namespace

ConnectionValues ReadConnection(const TdxFcConnection& conn)
{
    ConnectionValues v;
    const auto* wf = dynamic_cast<const TWfConnG*>(&conn);
    // A plain connection has no line width of its own, so its pen width is shown.
    v.lineWidth = wf ? wf->LineWidth() : conn.PenWidth();
    v.text = conn.Text();
    v.font = conn.ParentFont() ? conn.Owner().Font() : conn.Font();
    v.startEntry = StartEntryOfKind(conn.SourceArrow().Kind());
    v.endEntry = EndEntryOfKind(conn.DestArrow().Kind());
    // The start box shows the start arrow's width, the end box the end arrow's height.
    v.startSize = conn.SourceArrow().Width();
    v.endSize = conn.DestArrow().Height();
    v.startPoint = pointEntry(conn.SourcePoint());
    v.endPoint = pointEntry(conn.DestPoint());
    v.lineColor = conn.Color();
    // The start arrow's colour stands for both arrows; a marked colour is written to both.
    v.arrowColor = conn.SourceArrow().Color();
    return v;
}

void WriteConnection(TdxCustomFlowChart& chart, const ConnectionValues& v, const ChangeMarks& m)
{
    auto marked = [&m](const char* name) { return m.IsMarked(QString::fromLatin1(name)); };
    chart.BeginUpdate();
    for (int i = 0; i < chart.SelectedConnectionCount(); ++i) {
        TdxFcConnection* conn = chart.SelectedConnections(i);
        if (auto* wf = dynamic_cast<TWfConnG*>(conn))
            wf->SetLineWidth(v.lineWidth);
        if (marked("MemoText"))
            conn->SetText(v.text);
        if (marked("sbFont"))
            conn->SetFont(v.font);
        // Entry 2 (矩形) gives kind 3, and entry 0 gives kind 0.
        if (marked("cbSArrowStyle"))
            conn->SourceArrow().SetKind(StartKindOfEntry(v.startEntry));
        if (marked("cbDArrowStyle"))
            conn->DestArrow().SetKind(EndKindOfEntry(v.endEntry));
        if (marked("seSArrowSize")) {
            // One number sets width and height, so a marked size makes the arrow as wide as it is
            // high.
            conn->SourceArrow().SetWidth(sizeInRange(v.startSize));
            conn->SourceArrow().SetHeight(sizeInRange(v.startSize));
        }
        if (marked("seDArrowSize")) {
            conn->DestArrow().SetWidth(sizeInRange(v.endSize));
            conn->DestArrow().SetHeight(sizeInRange(v.endSize));
        }
        // The connection keeps its object and changes only the link point.
        if (marked("seSPoint"))
            conn->SetSource(conn->SourceObject(), LinkPointInRange(v.startPoint));
        if (marked("seDPoint"))
            conn->SetDest(conn->DestObject(), LinkPointInRange(v.endPoint));
        if (marked("pColor"))
            conn->SetColor(v.lineColor);
        if (marked("pBkColor")) {
            conn->SourceArrow().SetColor(v.arrowColor);
            conn->DestArrow().SetColor(v.arrowColor);
        }
    }
    chart.EndUpdate();
}

}  // namespace pelor
