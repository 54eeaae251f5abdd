// SPDX-License-Identifier: GPL-3.0-or-later
// The stitching of two pages from their views in the stitching dialog: where each image is
// scrolled, the size of the first image's view, and the layout.
#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

namespace pelor {

enum class MergeLayout { SideBySide = 1, OneAboveTheOther = 2 };

struct MergeViews {
    MergeLayout layout = MergeLayout::OneAboveTheOther;
    QPoint scroll1;  // x1, y1
    QPoint scroll2;  // x2, y2
    QSize view1;     // w1, h1: the first image's control
};

// Joins the point of image 1 at the seam of its view (its right or lower edge) to the
// top-left point of image 2's view: MergeImage for black-and-white and grey pages, MergeRGBImage
// when either is in colour. True when the result file was written.
bool StitchPages(const QString& first, const QString& second, const QString& result, const MergeViews& views);

// Where the views are scrolled when the layout is chosen: image 1 to its lower (right) edge,
// image 2 to its top-left corner.
QPoint MergeStartScroll1(MergeLayout layout, QSize image1, QSize view1);
// The preview after picking: image 1 and image 2 scrolled so the picked points meet.
QPoint MergePreviewScroll1(MergeLayout layout, QPoint pick1, QSize view1);
QPoint MergePreviewScroll2(MergeLayout layout, QPoint pick2);

}  // namespace pelor
