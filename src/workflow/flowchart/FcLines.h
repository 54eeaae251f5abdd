// SPDX-License-Identifier: GPL-3.0-or-later
// The line geometry of flow-chart connections, as plain functions over a connection's display
// points: the line by style (straight, curved, elbow), curve sampling, segment lengths, the
// middle of a line, and the tests whether a point is on a line or a line touches a rectangle.
#pragma once

#include <QPoint>
#include <QRect>
#include <QtGlobal>
#include <vector>

namespace pelor::flowchart {

// The samples of one curve piece (at most kMaxPieceSamples, plus its end point), or the corners
// of an elbow line. One buffer per chart, grown when a connection's geometry changes, so that
// drawing and testing take no memory.
class FcSampleBuffer {
public:
    // Makes room for at least count points (never shrinks).
    void Reserve(int count);
    int Capacity() const { return int(m_points.size()); }
    QPoint* Data() { return m_points.data(); }

private:
    std::vector<QPoint> m_points;
};

// Where a drawn line goes: the painter strokes each polyline it is given, in order.
class FcLineCanvas {
public:
    virtual ~FcLineCanvas() = default;
    virtual void Polyline(const QPoint* points, int count) = 0;
};

// The samples a piece can have: the 16-bit step is at least 8 of 65,536.
inline constexpr int kMaxPieceSamples = 65536 / 8;

// A curved line needs three points; with fewer it is straight everywhere.
int EffectiveStyle(int style, int count);
// The number of segments a line has by its effective style (curved: its pieces).
int SegmentCount(int style, int count);

// Piece k of a curved line through count points: start, control point and end.
struct FcCurvePiece {
    QPoint start, control, end;
};
FcCurvePiece CurvePiece(const QPoint* points, int count, int k);
// How many samples the piece yields: 0 when its three points coincide.
int CurvePieceSampleCount(const FcCurvePiece& piece);
// Writes the piece's samples (CurvePieceSampleCount of them) to out; answers their number.
int SampleCurvePiece(const FcCurvePiece& piece, QPoint* out);
// The room a line needs in the sample buffer to be drawn or tested.
int LineBufferNeed(int style, const QPoint* points, int count);

// The length of a straight step: round(√(dx² + dy²)), or |dx + dy| along an axis.
qint64 StraightLength(qint64 dx, qint64 dy);
// Length of segment k (curved: of piece k), and the point at distance s from its start.
qint64 SegmentLength(int style, const QPoint* points, int count, int k);
QPoint PointAtDistance(int style, const QPoint* points, int count, int k, qint64 s);
// The middle of the line along its length: the anchor of a connection's text.
QPoint PathMidPoint(int style, const QPoint* points, int count);

// Whether (x, y) lies within tolerance of the line; sets the last hit segment.
bool LineHitTest(int style, const QPoint* points, int count, int tolerance, int x, int y, FcSampleBuffer& buffer);
// Whether the line touches the rectangle (edges included: right() and bottom() belong to it);
// sets the last hit segment.
bool LineInRect(int style, const QPoint* points, int count, const QRect& rect, FcSampleBuffer& buffer);
// The segment of the last test that answered true, -1 when it answered false. A curve hit in the
// second half of a piece's samples names the next segment, where a new bend point belongs.
int LastHitSegment();

// The polylines of a line by its effective style.
void DrawLine(FcLineCanvas& canvas, int style, const QPoint* points, int count, FcSampleBuffer& buffer);
// One polyline per piece: its samples and its end.
void DrawCurveLine(FcLineCanvas& canvas, const QPoint* points, int count, FcSampleBuffer& buffer);
// A, corner, C, corner, …: 2n − 1 points for n points.
void DrawElbowLine(FcLineCanvas& canvas, const QPoint* points, int count, bool verticalFirst, FcSampleBuffer& buffer);

}  // namespace pelor::flowchart
