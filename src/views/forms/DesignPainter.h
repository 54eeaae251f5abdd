// SPDX-License-Identifier: GPL-3.0-or-later
// Draws a design: every component as a mock-up of its kind in list order, then the handles of
// the selection. While a drag is under way the picture stays as it was and the outlines of the
// dragged components, and the band, are drawn over it.
#pragma once

#include "views/ViewDesign.h"

#include <QFont>
#include <QPainter>

namespace pelor::views {

QFont ToQFont(const TViewFont& f);
void PaintComponent(QPainter& p, TComponentRecord& c, const TBounds& at);
void PaintDesign(QPainter& p, ViewDesign& d);

}  // namespace pelor::views
