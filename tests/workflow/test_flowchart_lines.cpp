// SPDX-License-Identifier: GPL-3.0-or-later
// The line geometry of flow-chart connections: the line by style, curve sampling, arrows, the
// middle of a line with the text on it, and the tests against a point and a rectangle.
#include "flowchart_fixture.h"

#include <cmath>
#include <limits>

namespace pelor::test {
namespace {

// The polylines a line is drawn with.
struct RecordingLine : FcLineCanvas {
    void Polyline(const QPoint* points, int count) override { lines.emplace_back(points, points + count); }
    std::vector<std::vector<QPoint>> lines;
};

using Points = std::vector<QPoint>;

bool Hit(int style, const Points& p, int x, int y, int tolerance = 5)
{
    FcSampleBuffer buffer;
    return LineHitTest(style, p.data(), int(p.size()), tolerance, x, y, buffer);
}

bool InRect(int style, const Points& p, const QRect& r)
{
    FcSampleBuffer buffer;
    return LineInRect(style, p.data(), int(p.size()), r, buffer);
}

// A connection of free ends through the points (chart units at zoom 100).
TdxFcConnection* FreeLine(TdxCustomFlowChart& chart, const Points& p, int style)
{
    TdxFcConnection* c = chart.CreateConnection(nullptr, nullptr, 0, 0);
    c->SetStyle(style);
    for (const QPoint& q : p)
        c->AddPoint(q);
    return c;
}

TEST(FlowChartMath, MulDiv64RoundsLikeMulDivAndKeepsWideProducts)
{
    const struct {
        qint64 a, b, c, result;
    } cases[] = {
        {7, 141, 241, 4},
        {-5, 1, 2, -3},
        {5, -1, -2, 3},
        {1, 1, 0, -1},
        // Beyond 32 bits: the product needs 128.
        {qint64(1) << 40, qint64(1) << 40, qint64(1) << 41, qint64(1) << 39},
        {-4294967295LL, 4294967295LL, 2, -9223372032559808513LL},
        {3000000000LL, 3, 2000000000LL, 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MulDiv64(c.a, c.b, c.c), c.result) << c.a << " " << c.b << " " << c.c;
}

TEST(FlowChartLines, ACurveOfTwoPointsIsDrawnTestedAndCentredAsStraight)
{
    const Points p{{0, 0}, {100, 40}};
    FcSampleBuffer buffer;
    for (int style : {fclStraight, fclCurved}) {
        RecordingLine drawn;
        DrawLine(drawn, style, p.data(), 2, buffer);
        EXPECT_EQ(drawn.lines, std::vector<Points>{p}) << style;
        EXPECT_TRUE(Hit(style, p, 50, 22)) << style;
        EXPECT_FALSE(Hit(style, p, 50, 30)) << style;
        EXPECT_EQ(PathMidPoint(style, p.data(), 2), QPoint(50, 20)) << style;
        EXPECT_EQ(SegmentLength(style, p.data(), 2, 0), 108) << style;
        EXPECT_EQ(EffectiveStyle(style, 2), fclStraight);
    }
    // With three points it is a curve: its one piece ends at the last point.
    const Points three{{0, 0}, {50, 50}, {100, 0}};
    RecordingLine drawn;
    DrawLine(drawn, fclCurved, three.data(), 3, buffer);
    ASSERT_EQ(drawn.lines.size(), 1u);
    EXPECT_EQ(drawn.lines[0].front(), QPoint(0, 0));
    EXPECT_EQ(drawn.lines[0].back(), QPoint(100, 0));
    EXPECT_FALSE(Hit(fclCurved, three, 50, 50));
    EXPECT_TRUE(Hit(fclCurved, three, 50, 25));
}

TEST(FlowChartLines, ElbowLinesTurnOnceBetweenPoints)
{
    const Points p{{0, 0}, {40, 20}, {80, 0}};
    FcSampleBuffer buffer;
    RecordingLine h, v;
    DrawLine(h, fclRectH, p.data(), 3, buffer);
    DrawLine(v, fclRectV, p.data(), 3, buffer);
    EXPECT_EQ(h.lines, (std::vector<Points>{{{0, 0}, {40, 0}, {40, 20}, {80, 20}, {80, 0}}}));
    EXPECT_EQ(v.lines, (std::vector<Points>{{{0, 0}, {0, 20}, {40, 20}, {40, 0}, {80, 0}}}));
    EXPECT_EQ(SegmentLength(fclRectH, p.data(), 3, 1), 60);
}

TEST(FlowChartLines, CurvePiecesAreSampledByTheLengthOfTheirLegs)
{
    // Coincident points: no samples, nothing drawn.
    const FcCurvePiece still{{7, 7}, {7, 7}, {7, 7}};
    EXPECT_EQ(CurvePieceSampleCount(still), 0);
    const Points stillLine{{7, 7}, {7, 7}, {7, 7}};
    FcSampleBuffer buffer;
    RecordingLine none;
    DrawCurveLine(none, stillLine.data(), 3, buffer);
    EXPECT_TRUE(none.lines.empty());
    EXPECT_FALSE(Hit(fclCurved, stillLine, 7, 7));

    // Legs of 2 and 2 pixels: N = 16, a step of half the piece, two samples.
    const FcCurvePiece small{{0, 0}, {2, 0}, {2, 2}};
    ASSERT_EQ(CurvePieceSampleCount(small), 2);
    QPoint samples[kMaxPieceSamples];
    ASSERT_EQ(SampleCurvePiece(small, samples), 2);
    EXPECT_EQ(samples[0], QPoint(0, 0));

    // Legs of 400 and 400: a step of 655/65536, 101 samples, each within half a pixel of B(t).
    const FcCurvePiece big{{0, 0}, {400, 0}, {400, 400}};
    ASSERT_EQ(CurvePieceSampleCount(big), 101);
    SampleCurvePiece(big, samples);
    for (int i = 0; i < 101; ++i) {
        const double t = i * 655 / 65536.0;
        const double x = 2 * t * 400 + t * t * (0 - 800 + 400);
        const double y = t * t * 400;
        EXPECT_LE(std::abs(samples[i].x() - x), 0.5) << i;
        EXPECT_LE(std::abs(samples[i].y() - y), 0.5) << i;
    }
    // Two pieces: each drawn with its samples and ending where the next starts.
    const Points two{{0, 0}, {100, 0}, {100, 100}, {200, 100}};
    RecordingLine drawn;
    DrawCurveLine(drawn, two.data(), 4, buffer);
    ASSERT_EQ(drawn.lines.size(), 2u);
    EXPECT_EQ(drawn.lines[0].back(), QPoint(100, 50));
    EXPECT_EQ(drawn.lines[1].front(), QPoint(100, 50));
    EXPECT_EQ(drawn.lines[1].back(), QPoint(200, 100));
}

TEST(FlowChartLines, HugeCoordinatesKeepTheSampleBufferSmall)
{
    // Legs of nearly 2^32 pixels: the piece takes the finest step, 8,192 samples, and stays in
    // its hull; legs of exactly 65,536 do not wrap to no samples.
    const int lo = std::numeric_limits<int>::min() + 10, hi = std::numeric_limits<int>::max() - 10;
    const FcCurvePiece vast{{lo, lo}, {hi, lo}, {hi, hi}};
    EXPECT_EQ(CurvePieceSampleCount(vast), kMaxPieceSamples);
    EXPECT_EQ(CurvePieceSampleCount(FcCurvePiece{{0, 0}, {32768, 0}, {32768, 32768}}), kMaxPieceSamples);

    TdxFlowChart chart;
    TdxFcConnection* c = FreeLine(chart, {{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}}, fclCurved);
    EXPECT_LE(chart.LineBuffer().Capacity(), kMaxPieceSamples + 1);
    EXPECT_GE(chart.LineBuffer().Capacity(), kMaxPieceSamples);
    // The first piece starts at the first point and is hit there; far inside the square it is not.
    chart.SetScreenWidth(1280);
    EXPECT_TRUE(c->HitTest(lo + 2, lo + 1));
    EXPECT_FALSE(c->HitTest(0, 0));
    EXPECT_EQ(chart.LineBuffer().Capacity(), kMaxPieceSamples + 1);
    // The middle is found, and lies inside the hull.
    const QPoint mid = c->TextAnchor();
    EXPECT_GT(mid.x(), lo);
    EXPECT_LT(mid.y(), hi);
}

TEST(FlowChartLines, ArrowsLieAlongTheLegTheyEndOn)
{
    const struct {
        const char* what;
        int style;
        Points points;
        bool atSource;
        std::array<QPoint, 3> arrow;
    } cases[] = {
        {"horizontal", fclStraight, {{0, 0}, {100, 0}}, false, {{{90, -3}, {100, 0}, {90, 3}}}},
        {"slanted", fclStraight, {{0, 0}, {30, 40}}, false, {{{27, 31}, {30, 40}, {22, 34}}}},
        {"elbow, end on the vertical leg", fclRectH, {{0, 0}, {100, 50}}, false, {{{103, 40}, {100, 50}, {97, 40}}}},
        {"elbow, start on the horizontal leg", fclRectH, {{0, 0}, {100, 50}}, true, {{{10, 3}, {0, 0}, {10, -3}}}},
        {"vertical first, start", fclRectV, {{0, 0}, {100, 50}}, true, {{{-3, 10}, {0, 0}, {3, 10}}}},
        {"tip on its neighbour", fclStraight, {{40, 40}, {40, 40}}, false, {{{40, 40}, {40, 40}, {40, 40}}}},
    };
    for (const auto& c : cases) {
        TdxFlowChart chart;
        TdxFcConnection* conn = FreeLine(chart, c.points, c.style);
        TdxFcConnectionArrow& arrow = c.atSource ? conn->SourceArrow() : conn->DestArrow();
        arrow.SetWidth(10);
        arrow.SetHeight(6);
        arrow.SetKind(fcaArrow);
        EXPECT_TRUE(arrow.Shown()) << c.what;
        EXPECT_EQ(arrow.ArrowPoints(), c.arrow) << c.what;
        int x1 = c.arrow[0].x(), x2 = x1, y1 = c.arrow[0].y(), y2 = y1;
        for (const QPoint& p : c.arrow) {
            x1 = std::min(x1, p.x()), x2 = std::max(x2, p.x());
            y1 = std::min(y1, p.y()), y2 = std::max(y2, p.y());
        }
        EXPECT_EQ(arrow.ArrowRect(), QRect(QPoint(x1, y1), QPoint(x2, y2))) << c.what;
    }
}

TEST(FlowChartLines, ArrowsFollowStyleSizeAndMovesOfTheLine)
{
    TdxFlowChart chart;
    chart.ApplyZoom(200);
    TdxFcObject* a = chart.CreateObject(0, 0, 50, 30, fcsRectangle);
    TdxFcObject* b = chart.CreateObject(100, 100, 50, 30, fcsRectangle);
    TdxFcConnection* c = chart.CreateConnection(a, b, 6, 2);
    // Zoomed tip (250, 200), neighbour (99, 30).
    c->DestArrow().SetWidth(5);
    c->DestArrow().SetHeight(3);
    c->DestArrow().SetKind(fcaArrow);
    const auto slanted = c->DestArrow().ArrowPoints();
    EXPECT_EQ(slanted[1], QPoint(250, 200));
    EXPECT_NE(slanted[0].x(), slanted[2].x());
    // An elbow, horizontal first, ends on a vertical leg: the wings lie level above the tip.
    c->SetStyle(fclRectH);
    EXPECT_EQ(c->DestArrow().ArrowPoints(), (std::array<QPoint, 3>{{{253, 190}, {250, 200}, {247, 190}}}));
    // Moving both ends alike moves the arrow along.
    chart.BeginUpdate();
    a->SetLeft(10);
    b->SetLeft(110);
    chart.EndUpdate();
    EXPECT_EQ(c->DestArrow().ArrowPoints(), (std::array<QPoint, 3>{{{273, 190}, {270, 200}, {267, 190}}}));

    // An ellipse end is its figure about the tip; the display rectangle holds it and 3 pixels more.
    c->SetStyle(fclStraight);
    c->SourceArrow().SetWidth(8);
    c->SourceArrow().SetHeight(5);
    c->SourceArrow().SetKind(fcaEllipse);
    const QPoint tip = c->DisplayPoints().front();
    EXPECT_EQ(c->SourceArrow().ArrowRect(), QRect(tip.x() - 8, tip.y() - 5, 16, 10));
    EXPECT_TRUE(c->DisplayRect().contains(QRect(tip.x() - 11, tip.y() - 8, 22, 16)));
    EXPECT_FALSE(c->Bounds().contains(QPoint(tip.x() - 8, tip.y())));
    // A free connection with one point shows no arrow.
    TdxFcConnection* lone = FreeLine(chart, {{5, 5}}, fclStraight);
    lone->DestArrow().SetKind(fcaArrow);
    EXPECT_FALSE(lone->DestArrow().Shown());
}

TEST(FlowChartLines, TheMiddleOfALineHalvesItsLength)
{
    const struct {
        const char* what;
        int style;
        Points points;
        QPoint middle;
    } cases[] = {
        {"two points", fclStraight, {{0, 0}, {100, 40}}, {50, 20}},
        {"one point", fclStraight, {{7, 9}}, {7, 9}},
        {"L, horizontal first", fclRectH, {{0, 0}, {40, 20}}, {30, 0}},
        {"L, vertical first", fclRectV, {{0, 0}, {40, 20}}, {10, 20}},
        {"in the longer segment", fclStraight, {{0, 0}, {10, 0}, {10, 100}}, {10, 45}},
        {"a symmetric curve", fclCurved, {{0, 0}, {50, 50}, {100, 0}}, {50, 25}},
        // The control point halfway between the ends: a straight piece at an even speed.
        {"a straight curve", fclCurved, {{0, 0}, {50, 0}, {100, 0}}, {50, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PathMidPoint(c.style, c.points.data(), int(c.points.size())), c.middle) << c.what;

    // Two pieces of one length: the middle is where they meet, as near as the search for the
    // parameter comes to the end of the first.
    const Points twoPieces{{0, 0}, {100, 0}, {100, 100}, {200, 100}};
    const QPoint meet = PathMidPoint(fclCurved, twoPieces.data(), 4);
    EXPECT_EQ(meet.x(), 100);
    EXPECT_LE(std::abs(meet.y() - 50), 1);

    const Points arc{{0, 0}, {50, 50}, {100, 0}};
    EXPECT_EQ(SegmentLength(fclCurved, arc.data(), 3, 0), 115);
    const Points evenArc{{0, 0}, {50, 0}, {100, 0}};
    EXPECT_EQ(SegmentLength(fclCurved, evenArc.data(), 3, 0), 100);
    EXPECT_EQ(PointAtDistance(fclCurved, evenArc.data(), 3, 0, 30), QPoint(30, 0));
    const Points elbow{{0, 0}, {40, 20}};
    EXPECT_EQ(PointAtDistance(fclRectH, elbow.data(), 2, 0, 50), QPoint(40, 10));
    const Points diag{{0, 0}, {30, 40}};
    EXPECT_EQ(PointAtDistance(fclStraight, diag.data(), 2, 0, 25), QPoint(15, 20));
    const Points dot{{3, 4}, {3, 4}};
    EXPECT_EQ(PointAtDistance(fclStraight, dot.data(), 2, 0, 0), QPoint(3, 4));
}

TEST(FlowChartLines, TheTextIsMeasuredOnceAndCentredOnTheMiddle)
{
    TdxFlowChart chart;
    RecordingCanvas canvas;
    TdxFcConnection* c = FreeLine(chart, {{0, 0}, {100, 40}}, fclStraight);
    c->SetText(QStringLiteral("同意"));
    // Without a canvas nothing is measured; the canvas measures what is there.
    EXPECT_EQ(c->TextRect().size(), QSize(0, 0));
    chart.SetCanvas(&canvas);
    EXPECT_EQ(c->TextAnchor(), QPoint(50, 20));
    EXPECT_EQ(c->TextRect(), QRect(36, 13, 28, 14));
    EXPECT_TRUE(c->DisplayRect().contains(c->TextRect()));
    // Two lines, the longer counting.
    c->SetText(QStringLiteral("ab\n不同意"));
    EXPECT_EQ(c->TextRect(), QRect(29, 6, 42, 28));
    // Moving a point centres it again; the chart extent holds it.
    c->SetPoint(1, QPoint(200, 40));
    EXPECT_EQ(c->TextAnchor(), QPoint(100, 20));
    EXPECT_EQ(c->TextRect(), QRect(79, 6, 42, 28));
    c->SetText(QStringLiteral("一二三四五六七八九十十一十二十三十四十五"));
    EXPECT_EQ(c->TextRect(), QRect(-40, 13, 280, 14));
    EXPECT_EQ(chart.ChartLeft(), -40);
    // The zoom measures again and centres on the zoomed line.
    chart.ApplyZoom(50);
    EXPECT_EQ(c->TextAnchor(), QPoint(50, 10));
    EXPECT_EQ(c->TextRect(), QRect(-90, 3, 280, 14));
    chart.SetCanvas(nullptr);
}

TEST(FlowChartLines, APointIsOnAStraightLineWithinTheTolerance)
{
    const Points diagonal{{0, 100}, {100, 0}};
    const struct {
        QPoint at;
        bool hit;
    } cases[] = {
        {{50, 50}, true},
        {{2, 97}, true},
        {{98, 3}, true},
        // d = 7: distance MulDiv(7, 141, 241) = 4.
        {{57, 50}, true},
        // d = 10: distance 6.
        {{55, 55}, false},
        {{45, 45}, false},
        // On the line beyond the end: within the enlarged rectangle, or not.
        {{104, -4}, true},
        {{110, -10}, false},
        // The rectangle holds its left and top edges, not its right and bottom ones.
        {{-5, 104}, true},
        {{105, -5}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Hit(fclStraight, diagonal, c.at.x(), c.at.y()), c.hit) << c.at.x() << "," << c.at.y();

    // A segment of no length is hit near its point.
    const Points dot{{10, 10}, {10, 10}};
    EXPECT_TRUE(Hit(fclStraight, dot, 10, 10));
    EXPECT_TRUE(Hit(fclStraight, dot, 13, 12));
    EXPECT_FALSE(Hit(fclStraight, dot, 20, 20));
}

TEST(FlowChartLines, TheLastHitSegmentNamesTheSegmentThatAnswered)
{
    const Points corner{{0, 0}, {100, 0}, {100, 100}};
    EXPECT_TRUE(Hit(fclStraight, corner, 100, 50));
    EXPECT_EQ(LastHitSegment(), 1);
    EXPECT_TRUE(Hit(fclStraight, corner, 50, 2));
    EXPECT_EQ(LastHitSegment(), 0);
    EXPECT_FALSE(Hit(fclStraight, corner, 50, 50));
    EXPECT_EQ(LastHitSegment(), -1);

    // An elbow is on its legs, not on the straight line between its points.
    const Points elbow{{0, 0}, {100, 60}};
    EXPECT_TRUE(Hit(fclRectH, elbow, 50, 3));
    EXPECT_TRUE(Hit(fclRectH, elbow, 97, 30));
    EXPECT_EQ(LastHitSegment(), 0);
    EXPECT_FALSE(Hit(fclRectH, elbow, 50, 30));
    EXPECT_TRUE(Hit(fclStraight, elbow, 50, 30));
    EXPECT_FALSE(Hit(fclRectV, elbow, 50, 3));

    // A curve hit in the second half of a piece names the next segment.
    const Points curve{{0, 0}, {100, 0}, {100, 100}, {200, 100}};
    const struct {
        QPoint at;
        int segment;
    } cases[] = {{{10, 0}, 0}, {{99, 45}, 1}, {{100, 56}, 1}, {{190, 100}, 2}};
    for (const auto& c : cases) {
        EXPECT_TRUE(Hit(fclCurved, curve, c.at.x(), c.at.y())) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(LastHitSegment(), c.segment) << c.at.x() << "," << c.at.y();
    }
    EXPECT_FALSE(Hit(fclCurved, curve, 100, 0));
    EXPECT_EQ(LastHitSegment(), -1);
}

TEST(FlowChartLines, AConnectionIsHitWithinTheScreensTolerance)
{
    TdxFlowChart chart;
    TdxFcConnection* c = FreeLine(chart, {{0, 50}, {100, 50}}, fclStraight);
    chart.SetScreenWidth(1280);
    EXPECT_EQ(chart.LineTolerance(), 5);
    EXPECT_TRUE(c->HitTest(50, 45));
    chart.SetScreenWidth(1279);
    EXPECT_EQ(chart.LineTolerance(), 4);
    EXPECT_FALSE(c->HitTest(50, 45));
    EXPECT_TRUE(c->HitTest(50, 46));
    // Its rectangle test takes client rectangles.
    EXPECT_TRUE(c->InRect(QRect(40, 40, 10, 20)));
    EXPECT_FALSE(c->InRect(QRect(40, 51, 10, 20)));
}

TEST(FlowChartLines, ALineTouchesARectangleByTheOutcodes)
{
    const QRect g(QPoint(10, 10), QPoint(50, 50));
    const struct {
        const char* what;
        int style;
        Points points;
        bool touches;
    } cases[] = {
        {"both ends left", fclStraight, {{0, 0}, {5, 60}}, false},
        {"both ends above", fclStraight, {{0, 5}, {60, 0}}, false},
        {"across a corner", fclStraight, {{0, 20}, {20, 0}}, true},
        {"past a corner", fclStraight, {{0, 15}, {15, 0}}, false},
        {"left to right", fclStraight, {{0, 30}, {60, 30}}, true},
        {"top to bottom", fclStraight, {{30, 0}, {30, 60}}, true},
        {"inside", fclStraight, {{20, 20}, {30, 30}}, true},
        {"one end inside", fclStraight, {{20, 20}, {100, 100}}, true},
        {"along the right edge", fclStraight, {{50, 0}, {50, 60}}, true},
        {"just right of it", fclStraight, {{51, 0}, {51, 60}}, false},
        {"through it diagonally", fclStraight, {{0, 0}, {60, 60}}, true},
        {"an elbow round it", fclRectH, {{0, 0}, {60, 60}}, false},
        {"an elbow into it", fclRectV, {{20, 0}, {60, 60}}, true},
        {"a curve on one side", fclCurved, {{0, 0}, {5, 30}, {0, 60}}, false},
        {"a curve with its control point inside", fclCurved, {{0, 0}, {30, 30}, {60, 0}}, true},
        {"a curve through it, its points outside", fclCurved, {{0, 0}, {30, 80}, {60, 0}}, true},
        {"a curve passing above", fclCurved, {{0, 8}, {30, 0}, {60, 8}}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InRect(c.style, c.points, g), c.touches) << c.what;
    InRect(fclStraight, {{0, 0}, {5, 0}, {30, 30}}, g);
    EXPECT_EQ(LastHitSegment(), 1);
}

}  // namespace
}  // namespace pelor::test
