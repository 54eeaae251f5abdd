// SPDX-License-Identifier: GPL-3.0-or-later
// The image-edit control: shows one page of a TIFF, JPEG or BMP file at a zoom, fits it to
// the width or the whole page, prints every page, and turns a clipboard picture into a TIFF
// file (a blank page at a resolution, paste, save as TIFF in a page type and compression).
#pragma once

#include "platform/imaging/ImageDocument.h"

#include <QScrollArea>

class QPrinter;

namespace pelor {

class TImgEdit : public QScrollArea {
    Q_OBJECT
    Q_PROPERTY(QString Image READ Image WRITE setImage)
    Q_PROPERTY(int Page READ Page WRITE setPage)
    Q_PROPERTY(double Zoom READ Zoom WRITE setZoom)

public:
    explicit TImgEdit(QWidget* parent = nullptr);
    ~TImgEdit() override;

    // The file shown by the next Display.
    QString Image() const { return m_file; }
    void setImage(const QString& file) { m_file = file; }
    // Loads Image (when it changed) and shows Page; false when the file cannot be shown.
    bool Display();
    void ClearDisplay();
    int Page() const { return m_page; }
    void setPage(int page) { m_page = page; }
    int PageCount() const { return m_doc.pageCount(); }
    int FileType() const { return m_doc.fileType(); }
    int PageType() const { return m_doc.pageType(); }
    int CompressionType() const { return m_doc.compression(); }
    double XResolution() const { return m_doc.xResolution(); }
    double YResolution() const { return m_doc.yResolution(); }
    bool ImageModified() const { return m_doc.modified(); }

    double Zoom() const { return m_zoom; }
    void setZoom(double percent);
    void Refresh();
    // 0 the whole page, 1 the width.
    void FitTo(int option);

    // Every page, one after the other, on printer (the default printer when none is given).
    bool PrintImage(QPrinter* printer = nullptr);

    void CreateBlankImage(int width, int height, double dpi, int pageType);
    // Pastes the clipboard's picture; false when it holds none.
    bool ClipboardPaste();
    // Saves the shown page as a TIFF file; false when the page type and compression do not go
    // together or the file cannot be written.
    bool SaveAs(const QString& path, int pageType, int compression);

    const ImageDocument& document() const { return m_doc; }

private:
    void showPage();

    ImageDocument m_doc;
    QString m_file;
    QString m_loaded;
    int m_page = 1;
    double m_zoom = 100;
    class Canvas;
    Canvas* m_canvas;
};

}  // namespace pelor
