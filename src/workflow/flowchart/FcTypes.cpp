// SPDX-License-Identifier: GPL-3.0-or-later
#include "FcTypes.h"

#include "views/ViewTypes.h"

namespace pelor::flowchart {

namespace {
constexpr int kPixelsPerInch = 96;
}

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    // Every value at zoom 100 takes this way.
    if (b == c)
        return a;
    const qint64 p = qint64(a) * b;
    // Rounding half away from zero on the magnitudes keeps the sign rules of the system.
    const bool negative = (p < 0) != (c < 0);
    const quint64 mp = p < 0 ? quint64(-p) : quint64(p);
    const quint64 mc = c < 0 ? quint64(-qint64(c)) : quint64(c);
    const quint64 q = (mp + mc / 2) / mc;
    return int(negative ? -qint64(q) : qint64(q));
}

qint64 MulDiv64(qint64 a, qint64 b, qint64 c)
{
    if (c == 0)
        return -1;
    // Most products fit in 64 bits; the wide division is for coordinates near the limits.
    constexpr qint64 narrow = qint64(1) << 31;
    if (a > -narrow && a < narrow && b > -narrow && b < narrow && c > -narrow && c < narrow) {
        const qint64 p = a * b;
        const bool negative = (p < 0) != (c < 0);
        const quint64 mp = p < 0 ? quint64(-p) : quint64(p);
        const quint64 mc = c < 0 ? quint64(-c) : quint64(c);
        const quint64 q = (mp + mc / 2) / mc;
        return negative ? -qint64(q) : qint64(q);
    }
    const __int128 p = __int128(a) * b;
    const bool negative = (p < 0) != (c < 0);
    const unsigned __int128 mp = p < 0 ? (unsigned __int128)(-p) : (unsigned __int128)p;
    const unsigned __int128 mc = c < 0 ? (unsigned __int128)(-__int128(c)) : (unsigned __int128)c;
    const unsigned __int128 q = (mp + mc / 2) / mc;
    return negative ? -qint64(q) : qint64(q);
}

int TFcFont::Size() const { return -MulDiv(Height, 72, kPixelsPerInch); }

void TFcFont::SetSize(int points) { Height = -MulDiv(points, kPixelsPerInch, 72); }

TFcFont DefaultChartFont()
{
    TFcFont f;
    f.Name = QStringLiteral("宋体");
    f.Height = -12;
    f.Color = views::kClWindowText;
    return f;
}

}  // namespace pelor::flowchart
