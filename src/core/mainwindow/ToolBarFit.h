// SPDX-License-Identifier: GPL-3.0-or-later
// Fitting the docked module tool bar into the main tool bar: the buttons that fit, from the left,
// stay visible; those that do not are reached through the overflow button's menu. Widths are in
// pixels, the buttons' in their order from the left.
#pragma once

#include <QList>

namespace pelor {

// Room kept at the right end of the bar: a button ending within it counts as not fitting for
// the overflow menu, so that a half-hidden last button is always reachable there as well.
inline constexpr int kOverflowMargin = 10;

// Visible buttons: each while the running sum of the widths, its own included, stays within
// the bar's width.
QList<bool> FitButtons(const QList<int>& widths, int barWidth);

// The overflow button is enabled once the running sum plus the margin exceeds the bar's width.
bool OverflowNeeded(const QList<int>& widths, int barWidth);

// The first button that belongs to the overflow menu: the first whose right end lies beyond the
// bar's width less the margin. Every button that FitButtons hides is at or after it. -1 when
// every button fits.
int FirstOverflowButton(const QList<int>& widths, int barWidth);

}  // namespace pelor
