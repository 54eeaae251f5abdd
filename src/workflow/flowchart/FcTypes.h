// SPDX-License-Identifier: GPL-3.0-or-later
// The small values of the flow chart: stored colours, the item font record, the chart's options
// and the zoom arithmetic shared by every zoomed value.
#pragma once

#include <QPoint>
#include <QString>
#include <QtGlobal>

namespace pelor::flowchart {

// A colour as the chart stream stores it: 0x00BBGGRR, or a system colour 0x800000nn that the
// painter resolves through the palette.
using TColor = qint32;
inline constexpr TColor kClBlack = 0;
inline constexpr TColor kClWindow = TColor(0x80000005u);

// Windows' MulDiv: the 64-bit product a × b divided by c, rounded half away from zero; -1 when c
// is 0 (as the system answers), and the result cut to 32 bits.
int MulDiv(int a, int b, int c);
// The same on 64-bit values with a 128-bit product, for the differences of 32-bit coordinates
// that the line geometry scales.
qint64 MulDiv64(qint64 a, qint64 b, qint64 c);

// The font of an item or of the chart. Height is the stored value (negative for a size in
// points); the size in points follows it at 96 pixels per inch.
struct TFcFont {
    int Height = 0;
    TColor Color = 0;
    quint8 Pitch = 0;    // 0 default, 1 variable, 2 fixed
    quint8 Style = 0;    // 1 bold, 2 italic, 4 underline, 8 strike-out
    quint8 Charset = 1;  // the default character set
    QString Name;

    int Size() const;
    void SetSize(int points);
    bool operator==(const TFcFont& o) const = default;
};

// The chart's own font: 宋体 9 points in the window-text colour.
TFcFont DefaultChartFont();

// The chart's options, a set of these bits.
enum TdxFcOption : unsigned {
    fcoCanDelete = 1u << 0,
    fcoCanDrag = 1u << 1,
    fcoCanSelect = 1u << 2,
    fcoMultiSelect = 1u << 3,
    fcoHideSelection = 1u << 4,
    fcoDelOnClick = 1u << 5,
};
using TdxFcOptions = unsigned;
inline constexpr TdxFcOptions kAllFcOptions =
    fcoCanDelete | fcoCanDrag | fcoCanSelect | fcoMultiSelect | fcoHideSelection | fcoDelOnClick;

// Shapes of an object.
enum TdxFcShapeType : quint8 {
    fcsNone = 0,
    fcsRectangle = 1,
    fcsEllipse = 2,
    fcsRoundRect = 3,
    fcsDiamond = 4,
    fcsNorthTriangle = 5,
    fcsSouthTriangle = 6,
    fcsEastTriangle = 7,
    fcsWestTriangle = 8,
    fcsHexagon = 9,
    fcsUser = 10,
};

// Kinds of a connection's end decoration.
enum TdxFcaType : quint8 { fcaNone = 0, fcaArrow = 1, fcaEllipse = 2, fcaRectangle = 3 };

// Line styles of a connection.
enum TdxFclStyle : quint8 { fclStraight = 0, fclCurved = 1, fclRectH = 2, fclRectV = 3 };

// The number of link points of an object; a stored link point outside them is looked up as 0.
inline constexpr int kFcLinkPointCount = 16;
inline int LinkPointInRange(int point) { return point >= 0 && point < kFcLinkPointCount ? point : 0; }

}  // namespace pelor::flowchart
