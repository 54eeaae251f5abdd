// SPDX-License-Identifier: GPL-3.0-or-later
// The pages behind the image-edit control: a TIFF file of any number of pages (libtiff) or a
// JPEG, BMP or other picture (Qt's readers), one page shown at a time, with what the control
// reports of it (file type, page type, compression, resolution). A blank page can be made and a
// picture pasted into it, and the page saved as a TIFF file in a page type and compression.
#pragma once

#include <QRect>
#include <QString>

#include <memory>

class QImage;

namespace pelor {

// File types as the control reports them.
enum ImageFileType { kFileUnknown = 0, kFileTiff = 1, kFileBmp = 3, kFileJpeg = 6 };

class ImageDocument {
public:
    ImageDocument();
    ~ImageDocument();

    // False, with error() telling why, when the file cannot be shown; the document is empty then.
    bool load(const QString& path);
    void clear();
    bool isEmpty() const;
    QString path() const;
    QString error() const;

    int pageCount() const;
    // Pages count from 1; false (nothing changes) out of range or when the page cannot be read.
    bool setPage(int page);
    int page() const;
    QImage image() const;

    int fileType() const;
    int pageType() const;
    int compression() const;
    double xResolution() const;
    double yResolution() const;
    bool modified() const;

    // A new page of width × height pixels, white, at dpi dots per inch, in the page type.
    void createBlank(int width, int height, double dpi, int pageType);
    // Puts picture at the top-left corner, growing the page to hold it; the page type stays.
    void paste(const QImage& picture);
    // Saves the shown page; false with error() telling why.
    bool saveAsTiff(const QString& path, int pageType, int compression);

    // The editing half. Each edit keeps the page as it was before for one undo, and a redo of
    // that undo; the page is marked modified until it is saved.
    // Turns the page by 90 (right), -90 (left) or 180 degrees.
    void rotate(int degrees);
    // Makes the region (image pixels) white.
    void clearRegion(const QRect& region);
    // Converts the page to a page type; the image keeps its size.
    void convertTo(int pageType);
    bool canUndo() const;
    bool canRedo() const;
    bool undoEdit();
    bool redoEdit();
    // Saves the page into its own file as a TIFF file in its page type, with its compression
    // where the page type takes it (else group 4 for black and white, LZW for the others).
    bool save();

private:
    struct State;
    std::unique_ptr<State> m;
};

}  // namespace pelor
