// SPDX-License-Identifier: GPL-3.0-or-later
// The image-processing entries of the scanning workbench, on Leptonica: each takes its files
// by path and whole numbers, writes its result as a TIFF file (black and white in CCITT group 4,
// grey and colour in LZW) and answers non-zero on success; on failure nothing is written.
#pragma once

#include <QString>

namespace pelor {

// Operation bits: 1 deskew, 2 noise removal (components no larger than parameter pixels in
// both directions), 4 black-border removal, 8 threshold (parameter 1 to 255, darker pixels
// become black). Left, top, right, bottom of the region in image pixels, all -1 for the whole
// image; the rest of the page is left as it was.
int StartProcess(const QString& source, const QString& destination, int operation, int left, int top, int right,
                 int bottom, int parameter);
// Copies the region into a file of its own.
int CopyImage1(const QString& source, const QString& destination, int left, int top, int right, int bottom);
// The black-and-white image of a threshold; -1 lets the library choose one (by the split of the
// grey histogram) and writes it back.
int BinaryImage(const QString& source, const QString& destination, int* threshold);
// Stitches black-and-white or grey pages: layout 1 side by side, 2 one above the other; the
// point (x1, y1) of the first page (the seam: its right or lower edge) meets the point (x2, y2)
// of the second, whose rows above (columns left of) it are cut away.
int MergeImage(const QString& first, const QString& second, const QString& destination, int layout, int x1, int y1,
               int x2, int y2);
// Stitches in colour: the second page's origin lies at (offsetX, offsetY) of the first, its first
// cropX columns and cropY rows are cut, and the first page ends where the second begins.
int MergeRGBImage(const QString& first, const QString& second, const QString& destination, int layout, int offsetX,
                  int offsetY, int cropX, int cropY);

// Turns every page of a file by 90 (right), -90 (left) or 180 degrees, each in its own page
// type; the destination may be the source.
int RotateImageFile(const QString& source, const QString& destination, int degrees);

// The skew of a black-and-white or grey page in degrees, as the deskewing finds it (for checks).
bool FindPageSkew(const QString& file, double* degrees);

}  // namespace pelor
