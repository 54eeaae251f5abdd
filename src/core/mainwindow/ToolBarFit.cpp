// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToolBarFit.h"

namespace pelor {

// Both loops sum widths from the left in 64 bits, counting negative ones as 0.
QList<bool> FitButtons(const QList<int>& widths, int barWidth)
{
    QList<bool> visible;
    qint64 sum = 0;
    for (const int w : widths) {
        sum += qMax(0, w);
        visible << (sum <= barWidth);
    }
    return visible;
}

bool OverflowNeeded(const QList<int>& widths, int barWidth)
{
    return FirstOverflowButton(widths, barWidth) >= 0;
}

int FirstOverflowButton(const QList<int>& widths, int barWidth)
{
    qint64 sum = 0;
    for (int i = 0; i < widths.size(); ++i) {
        sum += qMax(0, widths.at(i));
        // Widths 40 and 40 in a bar of 85 give 1: 85 < 90, though FitButtons shows both.
        if (barWidth < sum + kOverflowMargin)
            return i;
    }
    return -1;
}

}  // namespace pelor
