// SPDX-License-Identifier: GPL-3.0-or-later
// Pages made of pixels: TIFF files by libtiff (kind 2, any number of pages) and single pictures
// by Qt's readers (kind 1). A few decoded pages are kept, so turning back is quick.
#pragma once

#include "platform/viewer/ViewerDocument.h"

namespace pelor {

// Raises ViewerError when the file is no readable TIFF.
std::unique_ptr<ViewerDocument> OpenTiffDocument(const QString& path);
// None when Qt has no reader for the file's bytes; raises ViewerError when it has one but the
// picture is damaged.
std::unique_ptr<ViewerDocument> OpenPictureDocument(const QString& path);

// Draws the part region of picture turned and scaled as ViewerDocument::render describes.
QImage RenderRasterRegion(const QImage& picture, double scale, int rotation, const QRect& region);

}  // namespace pelor
