// SPDX-License-Identifier: GPL-3.0-or-later
// A picture of the flow-chart window at 150 % for a person to look at (not a test): the ten
// shapes, the four line styles, every arrow kind, an edged rectangle, and a selected object and
// connection with their handles. Usage: pelor_flowchart_screenshot <folder>
#include "workflow/forms/FlowChartSurface.h"

#include <QApplication>
#include <QDir>

using namespace pelor::flowchart;
using pelor::workflow::FlowChartSurface;

// Draws everything into one chart, shows it on a surface at 150 % and saves a single picture. The
// coordinates below are given before zooming.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    TdxFlowChart chart;
    chart.SetColor(0xFFFFFF);
    // Clears the one option bit and keeps the others, so that the two selected items below are
    // drawn with their handles.
    chart.SetOptions(chart.Options() & ~fcoHideSelection);
    const QStringList names = {"无", "矩形", "椭圆", "圆角", "菱形", "北", "南", "东", "西", "六边形"};
    for (int s = 0; s < 10; ++s) {
        // Five shapes a row, 90 apart across and 80 down: shape 7 is the third of the second row,
        // at (190, 90).
        TdxFcObject* o = chart.CreateObject(10 + (s % 5) * 90, 10 + (s / 5) * 80, 70, 55, s);
        o->SetFillColor(0xE0F0FF);
        o->SetFrameColor(0x804000);
        // One shape gets a thicker frame, so both widths can be compared.
        o->SetFrameWidth(s == 4 ? 3 : 1);
        o->SetText(names[s]);
        o->SetTextHorzPos(1);
        o->SetTextVertPos(1);
    }
    TdxFcObject* edged = chart.CreateObject(470, 10, 80, 55, fcsRectangle);
    edged->SetEdgeStyle(5);  // raised
    edged->SetFillColor(TColor(0x8000000Fu));
    edged->SetText(QStringLiteral("凸起"));
    TdxFcObject* sunken = chart.CreateObject(470, 90, 80, 55, fcsRectangle);
    sunken->SetEdgeStyle(10);
    sunken->SetFillColor(TColor(0x8000000Fu));
    sunken->SetSelected(true);
    for (int style = 0; style < 4; ++style) {
        // Without objects at its ends the line runs only through the three points added. For style
        // 2, y is 260 and the middle point lies at 290, which gives each line a bend.
        TdxFcConnection* c = chart.CreateConnection(nullptr, nullptr, 0, 0);
        const int y = 180 + style * 40;
        c->AddPoint(QPoint(10, y));
        c->AddPoint(QPoint(120, y + 30));
        c->AddPoint(QPoint(230, y));
        c->SetStyle(style);
        c->SetColor(0x0000C0);
        // Styles 0 to 3 get the kinds 1, 2, 3, 1 here and 3, 2, 1, 3 at the source, so each of the
        // three kinds appears at both ends.
        c->DestArrow().SetKind(style % 3 + 1);
        c->DestArrow().SetWidth(10);
        c->DestArrow().SetHeight(10);
        c->DestArrow().SetColor(0x00C000);
        c->SourceArrow().SetKind(3 - style % 3);
        c->SourceArrow().SetWidth(8);
        c->SourceArrow().SetHeight(8);
        c->SourceArrow().SetColor(0xC00000);
        c->SetText(QStringLiteral("线 %1").arg(style));
        if (style == 1)
            c->SetSelected(true);
    }
    // Unlike the four lines above, this one is tied to objects at both ends and has no points of
    // its own.
    TdxFcConnection* link = chart.CreateConnection(chart.Objects(1), chart.Objects(2), 6, 14);
    link->DestArrow().SetKind(1);
    link->DestArrow().SetWidth(8);
    link->DestArrow().SetHeight(8);
    // The surface works on the chart declared before it, so the chart outlives it.
    FlowChartSurface surface(chart);
    surface.resize(900, 560);
    chart.SetZoom(150);
    surface.show();
    // Handles the pending show and paint events before the grab.
    app.processEvents();
    const QString file = QDir(folder).filePath(QStringLiteral("flowchart-150.png"));
    // save does not create folders, so a folder that does not exist gives exit code 1.
    return surface.grab().save(file) ? 0 : 1;
}
