// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImageProc.h"

#include "platform/imaging/ImageDocument.h"
#include "platform/imaging/TiffFile.h"

#include <QFile>
#include <QImage>
#include <QTransform>

#include <leptonica/allheaders.h>

#include <algorithm>

namespace pelor {

namespace {

// Leptonica's objects freed at the end of a scope.
struct PixPtr {
    PIX* p = nullptr;
    PixPtr() = default;
    // Takes over the caller's reference; nothing is cloned.
    explicit PixPtr(PIX* pix) : p(pix) {}
    // pixDestroy gives back one reference and accepts null, so a clone held elsewhere stays valid.
    ~PixPtr() { pixDestroy(&p); }
    // Two holders of one reference would give it back twice, so copying is ruled out.
    PixPtr(const PixPtr&) = delete;
    PixPtr& operator=(const PixPtr&) = delete;
    // The argument is computed before the held picture is given up, so the new picture may be
    // derived from the old one.
    void reset(PIX* pix)
    {
        if (pix != p)
            pixDestroy(&p);
        p = pix;
    }
    // Hands the reference to the caller, who must free it; the destructor then finds null.
    PIX* release()
    {
        PIX* out = p;
        p = nullptr;
        return out;
    }
    explicit operator bool() const { return p != nullptr; }
};

// The severity is a setting of the whole process, so it is set once, on the first read. Failures
// reach the caller through return values.
void quiet()
{
    static const bool once = [] {
        setMsgSeverity(L_SEVERITY_NONE);
        return true;
    }();
    (void)once;
}

// A page as black and white (1 bit), grey (8 bits) or colour (32 bits), without a colour map.
PIX* readPage(const QString& path)
{
    quiet();
    // Of a TIFF file with several pages, pixRead gives the first.
    PIX* pix = pixRead(QFile::encodeName(path).constData());
    if (!pix)
        return nullptr;
    PixPtr in(pix);
    if (pixGetColormap(in.p))
        in.reset(pixRemoveColormap(in.p, REMOVE_CMAP_BASED_ON_SRC));
    if (!in)
        return nullptr;
    const l_int32 depth = pixGetDepth(in.p);
    if (depth == 1 || depth == 8 || depth == 32)
        return in.release();
    // Depths 2 and 4 widen to 8-bit grey; 16 and 24 go on to 32. The holder frees the picture that
    // was read.
    if (depth < 8)
        return pixConvertTo8(in.p, 0);
    return pixConvertTo32(in.p);
}

// Written through a work name beside the destination, so that a failure leaves nothing behind
// and the destination may be the source.
bool writePage(const QString& path, PIX* pix)
{
    if (!pix)
        return false;
    const QString work = path + QStringLiteral(".part");
    // Group 4 takes only 1-bit pictures, so the depth decides the compression.
    const l_int32 format = pixGetDepth(pix) == 1 ? IFF_TIFF_G4 : IFF_TIFF_LZW;
    // Clears away a work file left by an earlier run.
    QFile::remove(work);
    if (pixWrite(QFile::encodeName(work).constData(), pix, format) != 0) {
        QFile::remove(work);
        return false;
    }
    // QFile::rename does not replace an existing file, so the destination has to go first. By now
    // the result is completely written under its work name.
    QFile::remove(path);
    return QFile::rename(work, path);
}

// The caller owns the result but must not draw on it: for an 8-bit page it is a clone that shares
// the pixels of pix.
PIX* toGrey(PIX* pix) { return pixGetDepth(pix) == 8 ? pixClone(pix) : pixConvertTo8(pix, 0); }

// The same depth as like: 1 bit by the middle threshold, 8 grey, 32 colour.
PIX* toDepthOf(PIX* pix, l_int32 depth)
{
    if (pixGetDepth(pix) == depth)
        return pixClone(pix);
    if (depth == 1) {
        PixPtr grey(toGrey(pix));
        // Pixels below 128 become black: 127 is black, 128 is white.
        return grey ? pixThresholdToBinary(grey.p, 128) : nullptr;
    }
    if (depth == 8)
        return pixConvertTo8(pix, 0);
    return pixConvertTo32(pix);
}

// Black pixels of a grey page, for finding components in it.
PIX* darkOf(PIX* grey) { return pixThresholdToBinary(grey, 128); }

// A component stays when its width or its height exceeds the limit. With 3, a dot of 3 × 3 goes
// and a dash of 4 × 1 stays. Grey pages are searched through a black and white mask, and a colour
// page comes back grey.
PIX* removeNoise(PIX* pix, int size)
{
    // A size of 0 or less counts as 1, which removes single pixels.
    const int limit = std::max(1, size);
    if (pixGetDepth(pix) == 1)
        return pixSelectBySize(pix, limit, limit, 8, L_SELECT_IF_EITHER, L_SELECT_IF_GT, nullptr);
    PixPtr grey(toGrey(pix));
    PixPtr dark(darkOf(grey.p));
    PixPtr kept(pixSelectBySize(dark.p, limit, limit, 8, L_SELECT_IF_EITHER, L_SELECT_IF_GT, nullptr));
    // What is dark but was not kept is the noise; it is painted white on a copy, because grey may
    // share its pixels with pix.
    PixPtr specks(pixSubtract(nullptr, dark.p, kept.p));
    PIX* out = pixCopy(nullptr, grey.p);
    pixSetMasked(out, specks.p, 255);
    return out;
}

// Removes each dark component that touches the edge of the page, so a letter joined to the border
// goes with it. Diagonal neighbours count as connected. A colour page comes back grey.
PIX* removeBorder(PIX* pix)
{
    if (pixGetDepth(pix) == 1)
        return pixRemoveBorderConnComps(pix, 8);
    PixPtr grey(toGrey(pix));
    PixPtr dark(darkOf(grey.p));
    PixPtr border(pixExtractBorderConnComps(dark.p, 8));
    PIX* out = pixCopy(nullptr, grey.p);
    pixSetMasked(out, border.p, 255);
    return out;
}

PIX* deskew(PIX* pix)
{
    PIX* out = pixDeskew(pix, 0);
    // When the deskewing gives no picture, a straight copy lets the following steps go on.
    return out ? out : pixCopy(nullptr, pix);
}

// Null for a value outside 1 to 255, which makes applyOperations fail. Pixels below the value
// become black.
PIX* threshold(PIX* pix, int value)
{
    if (value < 1 || value > 255)
        return nullptr;
    PixPtr grey(toGrey(pix));
    return pixThresholdToBinary(grey.p, value);
}

// The steps run in a fixed order, not in that of the bits: threshold, deskew, border, noise. So 13
// (8 + 4 + 1) thresholds, deskews and then clears the border, the last two working on a 1-bit
// page. Null when a step fails.
PIX* applyOperations(PIX* pix, int operation, int parameter)
{
    // A reference of its own, so that replacing work never frees the caller's page.
    PixPtr work(pixClone(pix));
    if (operation & 8) {
        work.reset(threshold(work.p, parameter));
        if (!work)
            return nullptr;
    }
    if (operation & 1)
        work.reset(deskew(work.p));
    if (work && (operation & 4))
        work.reset(removeBorder(work.p));
    if (work && (operation & 2))
        work.reset(removeNoise(work.p, parameter));
    return work.release();
}

bool wholeImage(int left, int top, int right, int bottom)
{
    // All four must be -1; with (-1, -1, 50, 50) the region is clamped to the page instead.
    return left == -1 && top == -1 && right == -1 && bottom == -1;
}

// The region inside the page, or null when it holds no pixel.
BOX* regionOf(PIX* pix, int left, int top, int right, int bottom)
{
    const int w = pixGetWidth(pix), h = pixGetHeight(pix);
    // The corners may come in either order, and right and bottom are exclusive: 10 to 30 is 20
    // pixels wide. On a page 100 wide, 120 to 150 clamps to 100 and 100, which is empty. The
    // caller destroys the box.
    const int l = std::clamp(std::min(left, right), 0, w), r = std::clamp(std::max(left, right), 0, w);
    const int t = std::clamp(std::min(top, bottom), 0, h), b = std::clamp(std::max(top, bottom), 0, h);
    if (r <= l || b <= t)
        return nullptr;
    return boxCreate(l, t, r - l, b - t);
}

PIX* whitePage(int width, int height, l_int32 depth)
{
    PIX* pix = pixCreate(width, height, depth);
    // pixCreate clears all bits, which is white at 1 bit but black in grey and colour.
    if (pix && depth != 1)
        pixSetAll(pix);
    return pix;
}

// The stitching of two pages of one depth: page 2's origin at (offsetX, offsetY) of page 1, its
// first cropX columns and cropY rows cut; page 1 ends where page 2 begins.
PIX* merge(PIX* one, PIX* two, int layout, int offsetX, int offsetY, int cropX, int cropY)
{
    const l_int32 depth = pixGetDepth(one);
    const int w1 = pixGetWidth(one), h1 = pixGetHeight(one);
    const int w2 = pixGetWidth(two), h2 = pixGetHeight(two);
    // Clamped so that the kept part of page 2 cannot have a negative size.
    cropX = std::clamp(cropX, 0, w2);
    cropY = std::clamp(cropY, 0, h2);
    int keep1w = w1, keep1h = h1;
    // Page 1 is cut at the seam only in the direction of the layout. With a width of 1000, offsetX
    // 950 and cropX 20, it keeps 970 columns, and column 20 of page 2 lands at 970.
    if (layout == 1)
        keep1w = std::clamp(offsetX + cropX, 0, w1);
    else
        keep1h = std::clamp(offsetY + cropY, 0, h1);
    const int x2 = offsetX + cropX, y2 = offsetY + cropY;
    const int w2kept = w2 - cropX, h2kept = h2 - cropY;
    // Page 2 may begin left of page 1 or above it. With y2 = -30, minY is -30, and both pages move
    // down 30 rows so that nothing gets a negative position.
    const int minX = std::min(0, x2), minY = std::min(0, y2);
    const int maxX = std::max(keep1w, x2 + w2kept), maxY = std::max(keep1h, y2 + h2kept);
    // Keeps a wild offset from asking for a huge page.
    if (maxX - minX <= 0 || maxY - minY <= 0 || maxX - minX > 100000 || maxY - minY > 100000)
        return nullptr;
    PIX* out = whitePage(maxX - minX, maxY - minY, depth);
    if (!out)
        return nullptr;
    if (keep1w > 0 && keep1h > 0)
        pixRasterop(out, -minX, -minY, keep1w, keep1h, PIX_SRC, one, 0, 0);
    // Drawn second, so page 2 covers page 1 where they overlap.
    if (w2kept > 0 && h2kept > 0)
        pixRasterop(out, x2 - minX, y2 - minY, w2kept, h2kept, PIX_SRC, two, cropX, cropY);
    pixCopyResolution(out, one);
    return out;
}

int mergeFiles(const QString& first, const QString& second, const QString& destination, int layout, bool colour,
               int offsetX, int offsetY, int cropX, int cropY)
{
    if (layout != 1 && layout != 2)
        return 0;
    PixPtr one(readPage(first));
    PixPtr two(readPage(second));
    if (!one || !two)
        return 0;
    l_int32 depth = 32;
    // Without colour the result is 1 bit only when both pages are; a 1-bit page beside a grey one
    // is raised to 8 bits. merge() needs both at one depth.
    if (!colour)
        depth = pixGetDepth(one.p) == 1 && pixGetDepth(two.p) == 1 ? 1 : 8;
    PixPtr a(toDepthOf(one.p, depth));
    PixPtr b(toDepthOf(two.p, depth));
    if (!a || !b)
        return 0;
    PixPtr out(merge(a.p, b.p, layout, offsetX, offsetY, cropX, cropY));
    // merge() may answer null, which writePage turns into a failure.
    return writePage(destination, out.p) ? 1 : 0;
}

}  // namespace

int StartProcess(const QString& source, const QString& destination, int operation, int left, int top, int right,
                 int bottom, int parameter)
{
    // Without a known operation bit nothing is read or written.
    if ((operation & 15) == 0)
        return 0;
    PixPtr page(readPage(source));
    if (!page)
        return 0;
    if (wholeImage(left, top, right, bottom)) {
        PixPtr out(applyOperations(page.p, operation, parameter));
        if (out)
            pixCopyResolution(out.p, page.p);
        return out && writePage(destination, out.p) ? 1 : 0;
    }
    BOX* box = regionOf(page.p, left, top, right, bottom);
    if (!box)
        return 0;
    PixPtr part(pixClipRectangle(page.p, box, nullptr));
    l_int32 x, y, w, h;
    // The position is taken out before the box is destroyed; it is needed to put the part back.
    boxGetGeometry(box, &x, &y, &w, &h);
    boxDestroy(&box);
    if (!part)
        return 0;
    PixPtr done(applyOperations(part.p, operation, parameter));
    if (!done)
        return 0;
    // The region goes back in the page's own depth: a threshold inside a grey page stays grey.
    PixPtr fitted(toDepthOf(done.p, pixGetDepth(page.p)));
    if (!fitted)
        return 0;
    PixPtr out(pixCopy(nullptr, page.p));
    // The processed part may differ in size from the region, so only what fits both is copied.
    pixRasterop(out.p, x, y, std::min<int>(w, pixGetWidth(fitted.p)), std::min<int>(h, pixGetHeight(fitted.p)),
                PIX_SRC, fitted.p, 0, 0);
    return writePage(destination, out.p) ? 1 : 0;
}

// Four times -1 does not mean the whole page here: it clamps to an empty region and the call
// answers 0.
int CopyImage1(const QString& source, const QString& destination, int left, int top, int right, int bottom)
{
    PixPtr page(readPage(source));
    if (!page)
        return 0;
    BOX* box = regionOf(page.p, left, top, right, bottom);
    if (!box)
        return 0;
    PixPtr part(pixClipRectangle(page.p, box, nullptr));
    boxDestroy(&box);
    if (part)
        pixCopyResolution(part.p, page.p);
    return part && writePage(destination, part.p) ? 1 : 0;
}

int BinaryImage(const QString& source, const QString& destination, int* threshold)
{
    if (!threshold)
        return 0;
    PixPtr page(readPage(source));
    if (!page)
        return 0;
    PixPtr grey(toGrey(page.p));
    if (!grey)
        return 0;
    int value = *threshold;
    if (value == -1) {
        // Factor 1 counts every pixel.
        NUMA* histogram = pixGetGrayHistogram(grey.p, 1);
        l_int32 split = 128;
        if (!histogram || numaSplitDistribution(histogram, 0.0, &split, nullptr, nullptr, nullptr, nullptr, nullptr) != 0)
            split = 128;
        numaDestroy(&histogram);
        // Pixels below the value become black, so 1 is added to put the split level itself on the
        // black side: a split of 99 gives 100. The clamp keeps the result within the range checked
        // next.
        value = std::clamp(int(split) + 1, 1, 255);
    }
    if (value < 1 || value > 255)
        return 0;
    PixPtr out(pixThresholdToBinary(grey.p, value));
    // The caller's threshold is changed only after the file is written.
    if (!out || !writePage(destination, out.p))
        return 0;
    *threshold = value;
    return 1;
}

// Page 2's origin is the difference of the two points. Side by side with x1 = 950 and x2 = 20, the
// offset is 930 and the crop 20, so the seam falls at 930 + 20 = 950.
int MergeImage(const QString& first, const QString& second, const QString& destination, int layout, int x1, int y1,
               int x2, int y2)
{
    // The crop applies only across the seam; in the other direction page 2 is merely shifted.
    const int cropX = layout == 1 ? x2 : 0;
    const int cropY = layout == 2 ? y2 : 0;
    return mergeFiles(first, second, destination, layout, false, x1 - x2, y1 - y2, cropX, cropY);
}

// Both pages are brought to 32 bits, black and white ones too.
int MergeRGBImage(const QString& first, const QString& second, const QString& destination, int layout, int offsetX,
                  int offsetY, int cropX, int cropY)
{
    return mergeFiles(first, second, destination, layout, true, offsetX, offsetY, cropX, cropY);
}

// Works through ImageDocument rather than readPage, because it needs all the pages. They are
// turned in memory before anything is written.
int RotateImageFile(const QString& source, const QString& destination, int degrees)
{
    if (degrees != 90 && degrees != -90 && degrees != 180)
        return 0;
    ImageDocument doc;
    if (!doc.load(source))
        return 0;
    QTransform turn;
    turn.rotate(degrees);
    std::vector<QImage> pages;
    int pageType = kPageBlackWhite;
    for (int page = 1; page <= doc.pageCount(); ++page) {
        if (!doc.setPage(page))
            return 0;
        pages.push_back(doc.image().transformed(turn));
        // The file is written in one page type, the highest code among its pages, so a black and
        // white page beside a 24-bit one is stored as 24-bit. 16-colour palettes count as 256
        // colours, since the writer refuses them.
        pageType = std::max(pageType, doc.pageType() == kPagePalette4 ? int(kPagePalette8) : doc.pageType());
    }
    const int compression = pageType == kPageBlackWhite ? kCompressGroup4 : kCompressLzw;
    // The last page is still selected, so its resolution serves for all.
    const double dpi = doc.xResolution() > 0 ? doc.xResolution() : 200;
    // Closes the source before the destination, perhaps the same file, is removed.
    doc.clear();
    const QString work = destination + QStringLiteral(".part");
    // On a failed write WriteTiffPages removes the work file itself.
    if (!WriteTiffPages(work, pages, pageType, compression, dpi))
        return 0;
    QFile::remove(destination);
    return QFile::rename(work, destination) ? 1 : 0;
}

bool FindPageSkew(const QString& file, double* degrees)
{
    PixPtr page(readPage(file));
    if (!page || !degrees)
        return false;
    // pixFindSkew needs a 1-bit picture.
    PixPtr binary(toDepthOf(page.p, 1));
    l_float32 angle = 0, confidence = 0;
    // On failure the caller's degrees stay untouched.
    if (!binary || pixFindSkew(binary.p, &angle, &confidence) != 0)
        return false;
    *degrees = angle;
    return true;
}

}  // namespace pelor
