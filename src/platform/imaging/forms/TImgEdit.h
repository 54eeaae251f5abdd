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

    // The editing half. With selection drawing on, dragging the left button draws a rectangle
    // (selectionDrawn tells its image rectangle); SelectionRect is it in image pixels.
    void setSelectionDrawing(bool on);
    bool selectionDrawing() const { return m_drawing; }
    QRect SelectionRect() const { return m_selection; }
    bool HasSelection() const { return !m_selection.isEmpty(); }
    void ClearSelection();
    // Zooms so that the selection fills the view, scrolled to it; the selection is removed.
    void ZoomToSelection();
    // Makes the selection white (kept for the control's own undo).
    bool DeleteImageData();
    // 90 left (-90), 90 right (90) or 180.
    void Rotate(int degrees);
    void ConvertPageType(int pageType);
    bool Undo();
    bool Redo();
    // Saves the page into its file in its page type.
    bool Save();
    // The selection onto the clipboard; false without one.
    bool ClipboardCopy();
    QPoint ScrollPosition() const;
    void setScrollPosition(const QPoint& position);
    // The page-properties dialog: size, resolution, file and page type, compression, and the
    // page type to convert to; true when the page was changed there.
    bool ShowPageProperties();

signals:
    void selectionDrawn(const QRect& imageRect);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPage();
    QPoint toImage(const QPoint& viewportPoint) const;

    ImageDocument m_doc;
    QString m_file;
    QString m_loaded;
    int m_page = 1;
    double m_zoom = 100;
    class Canvas;
    Canvas* m_canvas;
    bool m_drawing = false;
    QPoint m_dragStart;
    bool m_dragging = false;
    QRect m_selection;
};

}  // namespace pelor
