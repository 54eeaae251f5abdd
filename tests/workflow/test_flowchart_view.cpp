// SPDX-License-Identifier: GPL-3.0-or-later
// How the flow chart is shown, without a screen: the zoom and fitting, the chart extent, the
// scroll position, the scroll bars and their codes, making an object visible, the deferral of
// repaints, the preparation of a paint, the image list and the chart's font.
#include "flowchart_fixture.h"

namespace pelor::test {
namespace {

// A window of 1,000 × 500 that records its scroll bars and scrolls as well as its repaints.
class ScrollCanvas : public RecordingCanvas {
public:
    // The last range the chart sent for one scroll bar. The tests show that max is the chart's
    // exclusive end, min plus its width or height, and that page is the client size, or the chart
    // size plus one in fit mode.
    struct Range {
        int min, max, page;
    };
    void SetScrollRange(Qt::Orientation o, int min, int max, int page) override
    {
        (o == Qt::Horizontal ? horz : vert) = Range{min, max, page};
    }
    void SetScrollPos(Qt::Orientation o, int pos) override { (o == Qt::Horizontal ? horzPos : vertPos) = pos; }
    // Ranges and positions keep just the latest call, but scrolls are appended, so a test can tell
    // one scroll from two and check that a needless one was not made.
    void ScrollContents(int dx, int dy) override { scrolls.push_back(QPoint(dx, dy)); }
    Range horz{}, vert{};
    int horzPos = 0, vertPos = 0;
    std::vector<QPoint> scrolls;
};

// A chart wired to a recording canvas. Members are destroyed in reverse order, so the canvas goes
// before the chart. The destructor therefore detaches it first, or the chart would hold a pointer
// to a dead canvas while it is itself being destroyed.
struct ViewChart {
    TdxFlowChart chart;
    ScrollCanvas canvas;
    explicit ViewChart(QSize client = QSize(1000, 500))
    {
        // The client size comes before the canvas, so setting it leaves nothing in the recorder.
        chart.SetClientSize(client);
        chart.SetCanvas(&canvas);
    }
    ~ViewChart() { chart.SetCanvas(nullptr); }
};

// A list of two 16 × 16 images whose notices a test can raise at will: Change reports a new
// content, and the destructor reports the end of the list so that a chart showing it can drop its
// pointer.
class Images : public FlowChartImages {
public:
    ~Images() override { NotifyFreed(); }
    int Count() const override { return 2; }
    QSize ImageSize(int) const override { return QSize(16, 16); }
    void Change() { NotifyChanged(); }
};

// Fitting takes 95 % of the client over the chart, for width and height, and keeps the smaller
// result, at most 100. For 3000 × 600 in 1000 × 500 the width gives MulDiv(1000, 95, 3000) = 32
// and the height MulDiv(500, 95, 600) = 79, so 32 wins. For 200 × 100 both give 475, which is cut
// to 100.
TEST(FlowChartZoom, FitTakesTheNarrowerRatioAndReadsZeroAfterwards)
{
    const struct {
        const char* what;
        QRect object;  // none: an empty chart
        int z;
    } cases[] = {
        {"an empty chart", QRect(), 100},
        {"3000 × 600 is limited by the width", QRect(0, 0, 3000, 600), 32},
        {"1000 × 2000 is limited by the height", QRect(0, 0, 1000, 2000), 24},
        {"a small chart is not enlarged", QRect(0, 0, 200, 100), 100},
        {"a line of no height fits its width", QRect(0, 0, 3000, 0), 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ViewChart v;
        // isNull holds when both width and height are zero, so the 3000 × 0 line is still created;
        // isEmpty would skip it and turn that row into a second empty chart.
        if (!c.object.isNull())
            v.chart.CreateObject(c.object.left(), c.object.top(), c.object.width(), c.object.height(), fcsRectangle);
        v.chart.SetZoom(0);
        EXPECT_EQ(v.chart.EffectiveZoom(), c.z);
        // Zoom reports the mode, where 0 means fit, while EffectiveZoom reports the percentage in
        // use.
        EXPECT_EQ(v.chart.Zoom(), 0);
    }
}

// One chart goes through the whole sequence, so each step builds on the client size and object
// width left by the one before.
TEST(FlowChartZoom, FitModeFitsAgainWhenTheWindowOrTheChartChanges)
{
    ViewChart v;
    TdxFcObject* obj = v.chart.CreateObject(0, 0, 3000, 600, fcsRectangle);
    v.chart.SetZoom(0);
    ASSERT_EQ(v.chart.EffectiveZoom(), 32);
    v.chart.SetClientSize(QSize(2000, 500));
    EXPECT_EQ(v.chart.EffectiveZoom(), 63);  // MulDiv(2000, 95, 3000)
    EXPECT_EQ(v.chart.Zoom(), 0);
    // The width would now allow MulDiv(2000, 95, 1000) = 190, so the height becomes the limit
    // although the window did not change.
    obj->SetWidth(1000);
    EXPECT_EQ(v.chart.EffectiveZoom(), 79);  // MulDiv(500, 95, 600): the height limits now
    // In fit mode the page is the whole chart and one more: nothing scrolls.
    EXPECT_EQ(v.canvas.horz.page, v.chart.ChartWidth() + 1);
    EXPECT_EQ(v.canvas.vert.page, v.chart.ChartHeight() + 1);
    // With a page larger than the chart there is no position to scroll to, so both edges stay at 0
    // whatever the code.
    v.chart.ScrollBy(Qt::Horizontal, FcScrollCode::LineDown);
    v.chart.ScrollBy(Qt::Vertical, FcScrollCode::Bottom);
    EXPECT_EQ(v.chart.LeftEdge(), 0);
    EXPECT_EQ(v.chart.TopEdge(), 0);
    // A fixed zoom leaves fitting: a resize only updates the scroll bars.
    v.chart.SetZoom(50);
    v.chart.SetClientSize(QSize(300, 200));
    EXPECT_EQ(v.chart.EffectiveZoom(), 50);
    EXPECT_EQ(v.canvas.horz.page, 300);
    // Fitting inside an update reads 65,535 until the extent is updated at its end.
    v.chart.BeginUpdate();
    v.chart.SetZoom(0);
    EXPECT_EQ(v.chart.Zoom(), 65535);
    v.chart.EndUpdate();
    EXPECT_EQ(v.chart.Zoom(), 0);
    // The client is 300 × 200 and the chart 1000 × 600 by now. The width gives 28.5, rounded up to
    // 29, and the height 31.67, rounded to 32.
    EXPECT_EQ(v.chart.EffectiveZoom(), 29);  // MulDiv(300, 95, 1000): the width limits
}

TEST(FlowChartZoom, AFixedZoomScalesBoundsFrameWidthsAndFontsByMulDiv)
{
    ViewChart v;
    TdxFcObject* obj = v.chart.CreateObject(10, 21, 101, 61, fcsRectangle);
    obj->SetFrameWidth(3);
    TdxFcObject* thin = v.chart.CreateObject(300, 0, 50, 50, fcsEllipse);
    TFcFont font = DefaultChartFont();
    font.SetSize(9);
    obj->SetFont(font);
    v.chart.SetZoom(150);
    EXPECT_EQ(v.chart.Zoom(), 150);
    // Position and size are scaled separately, not edge by edge: the bottom comes to 32 + 92 =
    // 124, while scaling the edge 21 + 61 = 82 would give 123.
    EXPECT_EQ(obj->ZoomedBounds(), QRect(15, 32, 152, 92));  // 31.5 and 151.5 round away from zero
    EXPECT_EQ(obj->ZoomedFrameWidth(), 5);                    // (3·150 + 50) div 100
    EXPECT_EQ(obj->DisplayFont().Size(), 14);                 // MulDiv(9, 150, 100)
    EXPECT_EQ(v.chart.ChartWidth(), MulDiv(350, 150, 100));
    // A frame of one pixel stays one pixel when zoomed out.
    v.chart.SetZoom(40);
    // The formula alone gives (1·40 + 50) div 100 = 0, so a minimum of one pixel keeps the frame
    // from vanishing.
    EXPECT_EQ(thin->ZoomedFrameWidth(), 1);
    EXPECT_EQ(obj->ZoomedFrameWidth(), 1);  // (3·40 + 50) div 100
    // The minimum applies to frames that have a width; an object set to no frame must not gain one
    // through zooming.
    thin->SetFrameWidth(0);
    EXPECT_EQ(thin->ZoomedFrameWidth(), 0);
}

// The object spans -50 … 50 by -20 … 30, far smaller than the client. The scroll position then has
// one legal value, the chart's own left and top, which may be negative.
TEST(FlowChartScroll, TheExtentHoldsTheOriginAndANarrowChartStaysAtItsLeft)
{
    ViewChart v;
    v.chart.CreateObject(-50, -20, 100, 50, fcsRectangle);
    EXPECT_EQ(v.chart.ChartLeft(), -50);
    EXPECT_EQ(v.chart.ChartTop(), -20);
    EXPECT_EQ(v.chart.ChartWidth(), 100);
    EXPECT_EQ(v.chart.ChartHeight(), 50);
    EXPECT_EQ(v.chart.LeftEdge(), -50);
    EXPECT_EQ(v.chart.TopEdge(), -20);
    for (FcScrollCode code : {FcScrollCode::LineDown, FcScrollCode::PageDown, FcScrollCode::Bottom}) {
        v.chart.ScrollBy(Qt::Horizontal, code);
        EXPECT_EQ(v.chart.LeftEdge(), -50);
    }
    v.chart.ScrollTo(500, 500);
    EXPECT_EQ(QPoint(v.chart.LeftEdge(), v.chart.TopEdge()), QPoint(-50, -20));
    // The range is the chart's; the object, left of the origin, shows at the client's left.
    EXPECT_EQ(v.canvas.horz.min, -50);
    EXPECT_EQ(v.canvas.horz.max, 50);
    EXPECT_EQ(v.canvas.horz.page, 1000);
    // A display position is the zoomed position minus the scroll position: -50 - (-50) = 0.
    EXPECT_EQ(v.chart.Objects(0)->DisplayRect().topLeft(), QPoint(0, 0));
}

// A line is 16 pixels and a page is the client size less one line, 1000 - 16 = 984 across and 500
// - 16 = 484 down, so a strip of the old view stays visible. Results are held between the chart's
// start and its end less the client: -40 … 2000 and -20 … 1500.
TEST(FlowChartScroll, ScrollCodesMoveByLinesPagesAndToTheEnds)
{
    ViewChart v;
    v.chart.CreateObject(-40, -20, 40, 20, fcsRectangle);
    v.chart.CreateObject(0, 0, 3000, 2000, fcsRectangle);  // the chart: -40 … 3000, -20 … 2000
    // pos matters for the two thumb codes; the other rows pass 0. A thumb position of 9000 is cut
    // to 1500, and EndScroll leaves the position as it is.
    const struct {
        Qt::Orientation o;
        FcScrollCode code;
        int pos;
        int from, to;
    } cases[] = {
        {Qt::Horizontal, FcScrollCode::LineDown, 0, 0, 16},
        {Qt::Horizontal, FcScrollCode::LineUp, 0, 100, 84},
        {Qt::Horizontal, FcScrollCode::PageDown, 0, 0, 984},
        {Qt::Vertical, FcScrollCode::PageDown, 0, 0, 484},
        {Qt::Vertical, FcScrollCode::PageUp, 0, 600, 116},
        {Qt::Horizontal, FcScrollCode::Top, 0, 500, -40},
        {Qt::Vertical, FcScrollCode::Top, 0, 500, -20},
        {Qt::Horizontal, FcScrollCode::Bottom, 0, 0, 2000},  // -40 + 3040 − 1000
        {Qt::Vertical, FcScrollCode::Bottom, 0, 0, 1500},    // -20 + 2020 − 500
        {Qt::Horizontal, FcScrollCode::ThumbTrack, 700, 0, 700},
        {Qt::Vertical, FcScrollCode::ThumbPosition, 9000, 0, 1500},
        {Qt::Horizontal, FcScrollCode::LineUp, 0, -40, -40},
        {Qt::Horizontal, FcScrollCode::EndScroll, 0, 300, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.o == Qt::Horizontal ? "horizontal " : "vertical ") << int(c.code)
                                        << " from " << c.from);
        // The rows share one chart, so each sets its own start instead of relying on where the
        // previous row ended.
        if (c.o == Qt::Horizontal)
            v.chart.SetLeftEdge(c.from);
        else
            v.chart.SetTopEdge(c.from);
        // A start outside the legal range would be clamped and the row would then test another
        // move, so this stops the test first.
        ASSERT_EQ(c.o == Qt::Horizontal ? v.chart.LeftEdge() : v.chart.TopEdge(), c.from);
        v.chart.ScrollBy(c.o, c.code, c.pos);
        EXPECT_EQ(c.o == Qt::Horizontal ? v.chart.LeftEdge() : v.chart.TopEdge(), c.to);
        EXPECT_EQ(c.o == Qt::Horizontal ? v.canvas.horzPos : v.canvas.vertPos, c.to);
    }
}

TEST(FlowChartScroll, AScrollMovesThePixelsAndTheDisplayRectangles)
{
    ViewChart v;
    TdxFcObject* obj = v.chart.CreateObject(100, 100, 2000, 1000, fcsRectangle);
    // The repaint records and the scroll list are cleared separately, so that creating the object
    // counts in neither.
    v.canvas.reset();
    v.canvas.scrolls.clear();
    v.chart.ScrollTo(30, 40);
    // The content moves against the scroll position, hence the negative offsets. The object lands
    // at 100 - 30 = 70 and 100 - 40 = 60 with no repaint requested by the chart itself.
    EXPECT_EQ(v.canvas.scrolls, std::vector<QPoint>{QPoint(-30, -40)});
    EXPECT_EQ(obj->DisplayRect().topLeft(), QPoint(70, 60));
    EXPECT_TRUE(v.canvas.rects.empty());
    EXPECT_EQ(v.canvas.all, 0);
    // The same position again scrolls nothing.
    v.chart.ScrollTo(30, 40);
    EXPECT_EQ(v.canvas.scrolls.size(), 1u);
    // The regions stay where they were built.
    EXPECT_TRUE(obj->OuterRegion().Contains(QPoint(100, 100)));
}

// Each axis moves by the least amount that brings the object in. The large shapeless object makes
// the chart big enough to scroll.
TEST(FlowChartScroll, MakeVisibleScrollsAnObjectInAndNoFurther)
{
    ViewChart v;
    v.chart.CreateObject(0, 0, 3000, 2000, fcsNone);
    TdxFcObject* right = v.chart.CreateObject(1200, 100, 100, 50, fcsRectangle);
    TdxFcObject* below = v.chart.CreateObject(100, 900, 100, 50, fcsRectangle);
    right->SetVisible(false);
    v.chart.MakeVisible(right);
    EXPECT_TRUE(right->Visible());
    // The object's right end at 1200 + 100 = 1300 must meet the client's width of 1000, so the
    // edge goes to 300. Vertically 100 … 150 is already in view and the top stays at 0.
    EXPECT_EQ(v.chart.LeftEdge(), 300);
    // QRect::right() is the last pixel inside, so one is added to get the exclusive edge.
    EXPECT_EQ(right->DisplayRect().right() + 1, 1000);
    EXPECT_EQ(v.chart.TopEdge(), 0);
    // Back to the left: the object comes in at the client's left edge.
    v.chart.MakeVisible(below);
    // Horizontally 100 lies left of the view that starts at 300, so the edge moves back to 100.
    // Vertically the bottom counts: 900 + 50 - 500 = 450.
    EXPECT_EQ(QPoint(v.chart.LeftEdge(), v.chart.TopEdge()), QPoint(100, 450));
    EXPECT_EQ(below->DisplayRect().topLeft(), QPoint(0, 450));
    // An object already in view scrolls nothing.
    v.canvas.scrolls.clear();
    v.chart.MakeVisible(below);
    EXPECT_TRUE(v.canvas.scrolls.empty());
}

TEST(FlowChartRepaint, SettersInsideAnUpdateRepaintOnceAtTheOutermostEnd)
{
    ViewChart v;
    TdxFcObject* obj = v.chart.CreateObject(10, 10, 50, 50, fcsRectangle);
    v.canvas.reset();
    v.chart.BeginUpdate();
    obj->SetFillColor(0x0000FF);
    obj->SetLeft(2000);
    obj->SetShape(fcsEllipse);
    // A nested pair must not release the deferred work: the chart still reports the old extent 10
    // + 50 = 60 after it, although the object already stands at 2000.
    v.chart.BeginUpdate();
    v.chart.EndUpdate();
    EXPECT_TRUE(v.canvas.rects.empty());
    EXPECT_EQ(v.canvas.all, 0);
    EXPECT_EQ(v.chart.ChartWidth(), 60);
    v.chart.EndUpdate();
    EXPECT_TRUE(v.canvas.rects.empty());
    EXPECT_EQ(v.canvas.all, 1);
    EXPECT_EQ(v.chart.ChartWidth(), 2050);
    EXPECT_EQ(v.canvas.horz.max, 2050);
}

// A single point makes no segment, so there is nothing to redraw. The recorder is reset after each
// AddPoint so that the setters alone are measured.
TEST(FlowChartRepaint, AConnectionWithOneDisplayPointRepaintsNothing)
{
    ViewChart v;
    TdxFcConnection* conn = v.chart.CreateConnection(nullptr, nullptr, 0, 0);
    conn->AddPoint(QPoint(10, 10));
    v.canvas.reset();
    conn->SetColor(0x00FF00);
    conn->SetPenStyle(2);
    EXPECT_TRUE(v.canvas.rects.empty());
    conn->AddPoint(QPoint(50, 30));
    v.canvas.reset();
    conn->SetColor(0x0000FF);
    EXPECT_EQ(v.canvas.rects, std::vector<QRect>{conn->DisplayRect()});
}

// Later objects lie above earlier ones: over, at 0 … 100, hides under, at 20 … 60, completely. The
// covered region equals over's alone, so a transparent object, a hidden one and the connections
// add nothing to it.
TEST(FlowChartPaintPlan, OpaqueObjectsCoverWhatLiesUnderThemAndHandlesFollowTheFocus)
{
    ViewChart v;
    TdxFcObject* under = v.chart.CreateObject(20, 20, 40, 40, fcsRectangle);
    TdxFcObject* over = v.chart.CreateObject(0, 0, 100, 100, fcsRectangle);
    TdxFcObject* glass = v.chart.CreateObject(200, 0, 50, 50, fcsRectangle);
    glass->SetTransparent(true);
    TdxFcObject* hidden = v.chart.CreateObject(300, 0, 50, 50, fcsNone);
    hidden->SetVisible(false);
    TdxFcConnection* conn = v.chart.CreateConnection(over, glass, 6, 14);
    TdxFcConnection* single = v.chart.CreateConnection(nullptr, nullptr, 0, 0);
    single->AddPoint(QPoint(5, 5));

    // The callback answers whether a rectangle needs painting; accepting everything leaves
    // covering and visibility as the reasons for an item to be skipped.
    v.chart.PreparePaint([](const QRect&) { return true; });
    EXPECT_FALSE(under->Painted());
    EXPECT_TRUE(under->PaintRegion().IsEmpty());
    EXPECT_TRUE(over->Painted());
    EXPECT_EQ(v.chart.CoveredRegion(), over->PaintRegion());
    EXPECT_EQ(over->PaintRegion(), FcRegion::Rect(QRect(0, 0, 100, 100)));
    EXPECT_TRUE(glass->Painted());
    EXPECT_FALSE(hidden->Painted());
    EXPECT_TRUE(conn->Painted());
    EXPECT_FALSE(single->Painted());

    // Selected, the covered object is painted (for its handles) with nothing to draw.
    v.chart.SetOptions(v.chart.Options() | fcoHideSelection);
    under->SetSelected(true);
    conn->SetSelected(true);
    v.chart.PreparePaint(nullptr);
    EXPECT_TRUE(under->Painted());
    EXPECT_TRUE(under->PaintRegion().IsEmpty());
    EXPECT_EQ(v.chart.Selection().Count(), 0);  // hidden without the focus
    v.canvas.reset();
    // Gaining the focus has to redraw the two selected items, since their handles now appear:
    // eight for the object and two for the connection's ends.
    v.chart.SetFocused(true);
    EXPECT_EQ(v.canvas.rects.size(), 2u);
    v.chart.PreparePaint(nullptr);
    ASSERT_EQ(v.chart.Selection().Count(), 8 + 2);
    // A handle is a closed polygon of five points reaching two pixels to each side of its centre,
    // with the last point repeating the first. The object's handles come before the connection's.
    const auto& first = v.chart.Selection().Polygons().front();
    EXPECT_EQ(first[0], under->HandlePoint(0) - QPoint(2, 2));
    EXPECT_EQ(first[2], under->HandlePoint(0) + QPoint(2, 2));
    EXPECT_EQ(first[4], first[0]);

    // Outside the clipping area nothing is painted; the enlarged rectangle of a selected item
    // still counts.
    const QRect clip(101, 0, 50, 50);
    v.chart.PreparePaint([&](const QRect& r) { return r.intersects(clip); });
    EXPECT_FALSE(over->Painted());
    // The covered region is built anew by each preparation, so what over covered in the earlier
    // pass must be gone.
    EXPECT_TRUE(v.chart.CoveredRegion().IsEmpty());
    EXPECT_TRUE(conn->Painted());
}

TEST(FlowChartPaintPlan, ContentRectanglesAndPlaceRect)
{
    ViewChart v;
    TdxFcObject* box = v.chart.CreateObject(0, 0, 100, 60, fcsRectangle);
    box->SetFrameWidth(2);
    // The frame is taken off both sides and one more pixel off the size: 100 - 2·2 - 1 = 95 and 60
    // - 2·2 - 1 = 55.
    EXPECT_EQ(v.chart.ContentRect(box), QRect(2, 2, 95, 55));
    v.chart.ScrollTo(10, 10);  // nothing to scroll: the chart fits
    EXPECT_EQ(v.chart.ContentRect(box).topLeft(), QPoint(2, 2));

    // Alignment 0 is the left or top, 1 the centre and 2 the right or bottom. An odd remainder
    // rounds down: (100 - 21) / 2 = 39 gives 139. A side larger than the box is cut to it and
    // starts at its edge, and the result is then false even if the other side fits.
    const struct {
        QSize r;
        int h, v;
        QRect placed;
        bool fits;
    } cases[] = {
        {{20, 10}, 0, 0, {100, 50, 20, 10}, true},
        {{20, 10}, 1, 1, {140, 70, 20, 10}, true},
        {{20, 10}, 2, 2, {180, 90, 20, 10}, true},
        {{21, 11}, 1, 2, {139, 89, 21, 11}, true},
        {{150, 10}, 2, 1, {100, 70, 100, 10}, false},
        {{20, 80}, 1, 2, {140, 50, 20, 50}, false},
    };
    const QRect box2(100, 50, 100, 50);
    for (const auto& c : cases) {
        // The start at (7, 7) must leave no trace in the result; the size is the input that
        // counts.
        QRect r(QPoint(7, 7), c.r);
        EXPECT_EQ(PlaceRect(r, box2, c.h, c.v), c.fits);
        EXPECT_EQ(r, c.placed);
    }
}

TEST(FlowChartLook, ImagesRepaintAllAndAFreedListBecomesNone)
{
    ViewChart v;
    auto images = std::make_unique<Images>();
    v.canvas.reset();
    v.chart.SetImages(images.get());
    EXPECT_EQ(v.canvas.all, 1);
    images->Change();
    EXPECT_EQ(v.canvas.all, 2);
    // Another list: the old one no longer reaches the chart.
    Images other;
    v.chart.SetImages(&other);
    images->Change();
    EXPECT_EQ(v.canvas.all, 3);
    v.chart.SetImages(images.get());
    // Freeing the list makes the chart forget it and repaint once more, after the fourth repaint
    // for setting it again.
    images.reset();
    EXPECT_EQ(v.chart.Images(), nullptr);
    EXPECT_EQ(v.canvas.all, 5);
    // A chart that goes first leaves the list it showed.
    {
        TdxFlowChart gone;
        gone.SetImages(&other);
        v.chart.SetImages(&other);
    }
    const int before = v.canvas.all;
    // The chart that ended in the block must have left the list, or this notice would reach a
    // destroyed object. The remaining chart accounts for the one repaint.
    other.Change();
    EXPECT_EQ(v.canvas.all, before + 1);
}

TEST(FlowChartLook, TheChartsFontGoesToItemsWithParentFont)
{
    ViewChart v;
    TdxFcObject* follows = v.chart.CreateObject(0, 0, 50, 50, fcsRectangle);
    TdxFcObject* own = v.chart.CreateObject(0, 0, 50, 50, fcsRectangle);
    TFcFont mine = DefaultChartFont();
    // A different name makes this font unequal to both chart fonts, so the later comparison shows
    // that it was kept.
    mine.Name = QStringLiteral("Mine");
    own->SetFont(mine);
    ASSERT_FALSE(own->ParentFont());
    TdxFcConnection* conn = v.chart.CreateConnection(follows, own, 6, 14);
    TFcFont big = DefaultChartFont();
    big.SetSize(20);
    v.canvas.reset();
    v.chart.SetFont(big);
    EXPECT_EQ(follows->Font(), big);
    EXPECT_EQ(conn->Font(), big);
    EXPECT_EQ(own->Font(), mine);
    EXPECT_EQ(v.chart.Font(), big);
    // Two items change font, yet the whole chart may be repainted at most once.
    EXPECT_LE(v.canvas.all, 1);
}

}  // namespace
}  // namespace pelor::test
