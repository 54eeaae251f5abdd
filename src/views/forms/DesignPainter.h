// SPDX-License-Identifier: GPL-3.0-or-later
// Draws a design: every component as a mock-up of its kind in list order, then the handles of
// the selection. While a drag is under way the picture stays as it was and the outlines of the
// dragged components, and the band, are drawn over it.
#pragma once

#include "views/ViewDesign.h"

#include <QFont>
#include <QImage>
#include <QPainter>

namespace pelor::views {

QFont ToQFont(const TViewFont& f);
void PaintComponent(QPainter& p, TComponentRecord& c, const TBounds& at);
// The components and the handles as they stand, or as they stood before a drag.
void PaintPicture(QPainter& p, ViewDesign& d);
// The outlines of a drag under way and the band.
void PaintOverlay(QPainter& p, ViewDesign& d);
// The picture, then the overlay.
void PaintDesign(QPainter& p, ViewDesign& d);

// A design window's painter: the picture under a drag does not change, so it is drawn once
// when the drag begins and each repaint during the drag puts it back and draws the overlay.
class DesignPainter {
public:
    void Paint(QPainter& p, ViewDesign& d, const QSize& size, const QColor& background);

private:
    QImage m_under;
    bool m_valid = false;
};

}  // namespace pelor::views
