// SPDX-License-Identifier: GPL-3.0-or-later
// Painting the flow chart, checked on the pixels of an image and on the objects the paint draws:
// covering, the passes of connections, frames at small zooms, handles and the focus, images and
// text placement; and the window around it: scroll bars, scrolling and the border.
#include "flowchart_fixture.h"
#include "workflow/forms/FlowChartSurface.h"

#include <QApplication>
#include <QScrollBar>

namespace pelor::test {
namespace {

using workflow::FlowChartImageList;
using workflow::FlowChartPainter;
using workflow::FlowChartSurface;

// Charts are built from boxes and lines, painted off screen into a Picture and judged by single
// pixels whose colour follows from the geometry; the last test drives a real window instead. The
// first set of colours goes into the chart and holds red in the low byte, while the QRgb set is
// what the image gives back, so 0x0000FF set on a box reads as (255, 0, 0). Tests that care which
// objects were drawn call countDraws before paint, because paint only clears the list and relies
// on the handler to fill it.
constexpr TColor kGrey = 0x808080, kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kWhite = 0xFFFFFF;
const QRgb kRgbGrey = qRgb(128, 128, 128), kRgbRed = qRgb(255, 0, 0), kRgbGreen = qRgb(0, 255, 0),
           kRgbBlue = qRgb(0, 0, 255), kRgbBlack = qRgb(0, 0, 0), kRgbWhite = qRgb(255, 255, 255);

// A chart painted into a 300 × 200 image, with the objects each paint drew by OnDrawObject.
struct Picture {
    TdxFlowChart chart;
    RecordingCanvas canvas;
    FlowChartPainter painter;
    std::vector<TdxFcObject*> drawn;
    QImage image{300, 200, QImage::Format_RGB32};
    Picture()
    {
        chart.SetClientSize(image.size());
        chart.SetCanvas(&canvas);
        chart.SetColor(kGrey);
    }
    // Members are destroyed in reverse order, so the canvas goes before the chart. Detaching it
    // here keeps the chart from holding a pointer to a dead canvas during its own destruction.
    ~Picture() { chart.SetCanvas(nullptr); }
    void countDraws()
    {
        chart.OnDrawObject = [this](TdxCustomFlowChart*, TdxFcObject* obj, const QRect&) { drawn.push_back(obj); };
    }
    const QImage& paint()
    {
        drawn.clear();
        // Magenta is none of the colours the pixel tests expect, so a pixel the painter leaves out
        // fails the comparison instead of showing the previous paint.
        image.fill(Qt::magenta);
        QPainter p(&image);
        painter.Paint(p, chart, QRegion(image.rect()), QApplication::palette());
        return image;
    }
    QRgb at(int x, int y) const { return image.pixel(x, y); }
    TdxFcConnection* line(QPoint a, QPoint b, TColor color)
    {
        // With no object at either end, the two added points are the whole line.
        TdxFcConnection* c = chart.CreateConnection(nullptr, nullptr, 0, 0);
        c->AddPoint(a);
        c->AddPoint(b);
        c->SetColor(color);
        return c;
    }
    TdxFcObject* box(QRect r, TColor fill, int shape = fcsRectangle)
    {
        TdxFcObject* o = chart.CreateObject(r.left(), r.top(), r.width(), r.height(), shape);
        o->SetFillColor(fill);
        o->SetFrameColor(0);
        return o;
    }
};

TEST(FlowChartPaint, ATransparentShapelessObjectShowsTheConnectionBehindIt)
{
    Picture pic;
    pic.countDraws();
    pic.line({10, 50}, {290, 50}, kRed);
    // The white fill must not appear, since this shape paints neither fill nor frame. The object
    // still counts as drawn: OnDrawObject is called for it.
    TdxFcObject* glass = pic.box({0, 0, 200, 100}, kWhite, fcsNone);
    pic.paint();
    EXPECT_EQ(pic.at(100, 50), kRgbRed);
    EXPECT_EQ(pic.at(100, 20), kRgbGrey);  // no fill, no frame
    EXPECT_EQ(pic.drawn, std::vector<TdxFcObject*>{glass});
}

TEST(FlowChartPaint, AnOpaqueObjectUnderAnotherIsNotDrawnAndSelectedShowsOnlyItsHandles)
{
    Picture pic;
    pic.countDraws();
    TdxFcObject* under = pic.box({20, 20, 40, 40}, kRed);
    TdxFcObject* over = pic.box({0, 0, 100, 100}, kBlue);
    pic.paint();
    EXPECT_EQ(pic.drawn, std::vector<TdxFcObject*>{over});
    EXPECT_EQ(pic.at(40, 40), kRgbBlue);
    EXPECT_EQ(pic.at(0, 50), kRgbBlack);  // the frame
    EXPECT_EQ(pic.at(150, 50), kRgbGrey);

    // Selecting the covered object must add its handles and nothing else, so the drawn list stays
    // the same. It spans 20 to 59, and (20, 45) lies on its left edge between two handles, where a
    // frame would show black.
    under->SetSelected(true);
    pic.chart.SetFocused(true);
    pic.paint();
    EXPECT_EQ(pic.drawn, std::vector<TdxFcObject*>{over});
    EXPECT_EQ(pic.at(40, 40), kRgbBlue);
    EXPECT_EQ(pic.at(20, 20), kRgbBlack);   // a handle on top of the object above
    EXPECT_EQ(pic.at(59, 59), kRgbBlack);
    EXPECT_EQ(pic.at(23, 23), kRgbBlue);    // just past it
    EXPECT_EQ(pic.at(20, 45), kRgbBlue);    // no frame of the object under
}

TEST(FlowChartPaint, BehindConnectionsLieUnderObjectsAndTheOthersOverThem)
{
    for (bool behind : {true, false}) {
        SCOPED_TRACE(behind ? "behind" : "over");
        Picture pic;
        pic.box({50, 20, 100, 60}, kBlue);
        // The line crosses the box between x = 50 and 149, so x = 100 tells which of the two is on
        // top, while x = 20 proves that the line is drawn in either pass.
        TdxFcConnection* c = pic.line({10, 50}, {290, 50}, kGreen);
        c->SetBehind(behind);
        pic.paint();
        EXPECT_EQ(pic.at(100, 50), behind ? kRgbBlue : kRgbGreen);
        EXPECT_EQ(pic.at(20, 50), kRgbGreen);
    }
}

TEST(FlowChartPaint, AFrameOfOnePixelStaysOnePixelAtFortyPercent)
{
    Picture pic;
    pic.box({0, 0, 200, 200}, kWhite);
    // 200 pixels at 40 % are 80, so the box spans 0 to 79. The frame would scale to 0.4 pixels and
    // vanish if its width were not held at one.
    pic.chart.SetZoom(40);
    pic.paint();
    EXPECT_EQ(pic.at(0, 40), kRgbBlack);
    EXPECT_EQ(pic.at(1, 40), kRgbWhite);
    EXPECT_EQ(pic.at(79, 40), kRgbBlack);
    EXPECT_EQ(pic.at(78, 40), kRgbWhite);
    EXPECT_EQ(pic.at(80, 40), kRgbGrey);
}

TEST(FlowChartPaint, HiddenSelectionShowsNoHandlesUntilTheFocusComesBack)
{
    Picture pic;
    TdxFcObject* obj = pic.box({40, 40, 100, 60}, kWhite);
    TdxFcConnection* c = pic.line({200, 20}, {280, 150}, kRed);
    pic.chart.SetOptions(pic.chart.Options() | fcoHideSelection);
    obj->SetSelected(true);
    c->SetSelected(true);
    // The probes lie two pixels diagonally off the object's corners and the line's ends, so
    // neither the black frame nor the red line can be taken for a handle.
    const auto handles = [&] {
        return QList<QRgb>{pic.at(38, 38), pic.at(141, 101), pic.at(202, 18), pic.at(278, 152)};
    };
    pic.paint();
    EXPECT_EQ(handles(), (QList<QRgb>{kRgbGrey, kRgbGrey, kRgbGrey, kRgbGrey}));
    pic.chart.SetFocused(true);
    pic.paint();
    EXPECT_EQ(handles(), (QList<QRgb>{kRgbBlack, kRgbBlack, kRgbBlack, kRgbBlack}));
    // Without the option the handles show either way.
    pic.chart.SetFocused(false);
    pic.chart.SetOptions(pic.chart.Options() & ~fcoHideSelection);
    pic.paint();
    EXPECT_EQ(pic.at(38, 38), kRgbBlack);
}

TEST(FlowChartPaint, AnImageLargerThanTheContentRectangleIsNotDrawn)
{
    // The content rectangle is 97 pixels wide and high, so 97 is the largest side that fits and 98
    // the first that is left out whole rather than clipped.
    const struct {
        int side;
        bool drawn;
    } cases[] = {{16, true}, {97, true}, {98, false}, {200, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        Picture pic;
        FlowChartImageList images;
        QPixmap red(c.side, c.side);
        red.fill(Qt::red);
        images.Add(red);
        pic.chart.SetImages(&images);
        TdxFcObject* obj = pic.box({0, 0, 100, 100}, kWhite);  // content 1 … 97
        obj->SetImageIndex(0);
        pic.paint();
        EXPECT_EQ(pic.at(1, 1), c.drawn ? kRgbRed : kRgbWhite);
        // The image list is declared after the picture and is destroyed first, so the chart has to
        // let go of it here.
        pic.chart.SetImages(nullptr);
    }
}

TEST(FlowChartPaint, TextsArePlacedInTheContentRectangle)
{
    Picture pic;
    TdxFcObject* obj = pic.box({0, 0, 200, 150}, kWhite);
    obj->SetText(QStringLiteral("MMM"));
    const QRect content = pic.chart.ContentRect(obj);
    // Bounds of the dark pixels inside the content rectangle; the frame lies outside it and is not
    // counted.
    const auto inked = [&] {
        QRect r;
        for (int y = content.top(); y <= content.bottom(); ++y)
            for (int x = content.left(); x <= content.right(); ++x)
                if (qGray(pic.at(x, y)) < 128)
                    r |= QRect(x, y, 1, 1);
        return r;
    };
    pic.paint();
    const QRect topLeft = inked();
    ASSERT_FALSE(topLeft.isEmpty());
    EXPECT_LT(topLeft.left() - content.left(), 4);
    EXPECT_LT(topLeft.top() - content.top(), topLeft.height());  // vertical 0 starts at the top

    obj->SetTextHorzPos(2);
    obj->SetTextVertPos(2);
    pic.paint();
    const QRect bottomRight = inked();
    ASSERT_FALSE(bottomRight.isEmpty());
    // An equal size shows that the text was moved as a whole and not clipped at the far edges.
    EXPECT_EQ(bottomRight.size(), topLeft.size());
    EXPECT_LT(content.right() - bottomRight.right(), 4);
    EXPECT_LT(content.bottom() - bottomRight.bottom(), topLeft.height());
    EXPECT_GT(bottomRight.top(), content.center().y());
}

TEST(FlowChartSurface, TheWindowsScrollBarsAndScrollsFollowTheChart)
{
    TdxFlowChart chart;
    FlowChartSurface surface(chart);
    surface.resize(420, 320);
    surface.show();
    const QSize client = surface.viewport()->size();
    EXPECT_EQ(chart.ClientSize(), client);
    EXPECT_TRUE(surface.viewport()->testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_EQ(surface.frameShadow(), QFrame::Sunken);
    TdxFcObject* obj = chart.CreateObject(0, 0, 2000, 1000, fcsRectangle);
    QScrollBar* h = surface.horizontalScrollBar();
    EXPECT_EQ(h->minimum(), 0);
    // The maximum is one more than the part out of view: a client 400 wide gives 1601. The edge
    // reached at the end of the vertical bar lacks that extra one.
    EXPECT_EQ(h->maximum(), 2000 - client.width() + 1);
    EXPECT_EQ(h->pageStep(), client.width());
    h->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(chart.LeftEdge(), 16);
    EXPECT_EQ(h->value(), 16);
    surface.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(chart.TopEdge(), 1000 - client.height());
    // Display positions are chart positions minus the scrolled edges, hence both are negative
    // here.
    EXPECT_EQ(obj->DisplayRect().topLeft(), QPoint(-16, client.height() - 1000));
    // Fit: nothing left to scroll.
    chart.SetZoom(0);
    EXPECT_EQ(h->maximum(), h->minimum());
    EXPECT_EQ(chart.LeftEdge(), 0);
    surface.SetBorderStyle(TdxFcBorderStyle::None);
    EXPECT_EQ(surface.frameShape(), QFrame::NoFrame);
    const QImage shot = surface.grab().toImage();
    EXPECT_FALSE(shot.isNull());
}

}  // namespace
}  // namespace pelor::test
