// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScanMerge.h"

#include "platform/imaging/ImageDocument.h"
#include "platform/imaging/ImageProc.h"
#include "platform/imaging/TiffFile.h"

#include <QFile>
#include <QFileInfo>

namespace pelor {

namespace {

// Stitches two page files into one and works out the scroll positions that line the two views up
// beforehand. The kind of the pages decides which merge routine runs, and a file that cannot be
// loaded counts as not coloured.
bool inColour(const QString& file)
{
    ImageDocument doc;
    return doc.load(file) && doc.pageType() > kPageGray8;
}

}  // namespace

bool StitchPages(const QString& first, const QString& second, const QString& result, const MergeViews& v)
{
    const int x1 = v.scroll1.x(), y1 = v.scroll1.y(), x2 = v.scroll2.x(), y2 = v.scroll2.y();
    const int w1 = v.view1.width(), h1 = v.view1.height();
    const bool colour = inColour(first) || inColour(second);
    // Removed first, so that the isFile test at the end cannot succeed on an older result.
    QFile::remove(result);
    int ok = 0;
    // The colour call takes the offset of image 2's origin within image 1: with y1 300, h1 400 and
    // y2 50 that is 650. The other call takes the two seam points separately.
    if (v.layout == MergeLayout::OneAboveTheOther)
        ok = colour ? MergeRGBImage(first, second, result, 2, x1 - x2, y1 + h1 - y2, 0, y2)
                    : MergeImage(first, second, result, 2, x1, y1 + h1, x2, y2);
    else
        ok = colour ? MergeRGBImage(first, second, result, 1, x1 + w1 - x2, y1 - y2, x2, 0)
                    : MergeImage(first, second, result, 1, x1 + w1, y1, x2, y2);
    return ok != 0 && QFileInfo(result).isFile();
}

QPoint MergeStartScroll1(MergeLayout layout, QSize image1, QSize view1)
{
    // An image smaller than its view stays at 0.
    if (layout == MergeLayout::SideBySide)
        return {qMax(0, image1.width() - view1.width()), 0};
    return {0, qMax(0, image1.height() - view1.height())};
}

QPoint MergePreviewScroll1(MergeLayout layout, QPoint pick1, QSize view1)
{
    // A pick at row 500 with a view 400 high gives 99, so the view ends at row 498, just above the
    // pick.
    if (layout == MergeLayout::OneAboveTheOther)
        return {pick1.x(), pick1.y() - view1.height() - 1};
    return {pick1.x() - view1.width(), pick1.y() - 20};
}

QPoint MergePreviewScroll2(MergeLayout layout, QPoint pick2)
{
    // Side by side, both previews start 20 above their pick, which puts the picked points level.
    if (layout == MergeLayout::OneAboveTheOther)
        return {pick2.x(), pick2.y() + 1};
    return {pick2.x(), pick2.y() - 20};
}

}  // namespace pelor
