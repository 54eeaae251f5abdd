// SPDX-License-Identifier: GPL-3.0-or-later
#include "TImgEdit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>

namespace pelor {

class TImgEdit::Canvas : public QWidget {
public:
    explicit Canvas(QWidget* parent) : QWidget(parent) {}
    void setPicture(const QImage& image, double zoom)
    {
        m_image = image;
        const QSize size = image.isNull() ? QSize(0, 0) : (QSizeF(image.size()) * zoom / 100.0).toSize();
        resize(size.expandedTo(QSize(1, 1)));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_image.isNull())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(rect(), m_image);
    }

private:
    QImage m_image;
};

TImgEdit::TImgEdit(QWidget* parent) : QScrollArea(parent), m_canvas(new Canvas(this))
{
    setWidget(m_canvas);
    setWidgetResizable(false);
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Dark);
}

TImgEdit::~TImgEdit() = default;

bool TImgEdit::Display()
{
    if (m_file != m_loaded || m_doc.isEmpty()) {
        m_loaded.clear();
        if (!m_doc.load(m_file)) {
            m_canvas->setPicture(QImage(), m_zoom);
            return false;
        }
        m_loaded = m_file;
    }
    if (m_page != m_doc.page() && !m_doc.setPage(m_page))
        m_page = m_doc.page();
    showPage();
    return true;
}

void TImgEdit::ClearDisplay()
{
    m_doc.clear();
    m_loaded.clear();
    m_page = 1;
    showPage();
}

void TImgEdit::setZoom(double percent)
{
    if (percent > 0)
        m_zoom = percent;
}

void TImgEdit::Refresh() { showPage(); }

void TImgEdit::showPage() { m_canvas->setPicture(m_doc.image(), m_zoom); }

void TImgEdit::FitTo(int option)
{
    const QImage image = m_doc.image();
    if (image.isNull())
        return;
    const QSize room = viewport()->size();
    const double width = room.width() * 100.0 / image.width();
    const double height = room.height() * 100.0 / image.height();
    m_zoom = option == 1 ? width : qMin(width, height);
    showPage();
}

bool TImgEdit::PrintImage(QPrinter* printer)
{
    if (m_doc.isEmpty())
        return false;
    QPrinter fallback;
    QPrinter& out = printer ? *printer : fallback;
    QPainter painter;
    if (!painter.begin(&out))
        return false;
    const int shown = m_doc.page();
    bool ok = true;
    for (int page = 1; page <= m_doc.pageCount() && ok; ++page) {
        if (page > 1)
            ok = out.newPage();
        if (ok && page != m_doc.page())
            ok = m_doc.setPage(page);
        if (!ok)
            break;
        const QImage image = m_doc.image();
        const QRect target = painter.viewport();
        const QSize size = image.size().scaled(target.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRect(QPoint(0, 0), size), image);
    }
    painter.end();
    m_doc.setPage(shown);
    return ok;
}

void TImgEdit::CreateBlankImage(int width, int height, double dpi, int pageType)
{
    m_loaded.clear();
    m_file.clear();
    m_doc.createBlank(width, height, dpi, pageType);
    m_page = 1;
    showPage();
}

bool TImgEdit::ClipboardPaste()
{
    const QImage picture = QGuiApplication::clipboard()->image();
    if (picture.isNull())
        return false;
    m_doc.paste(picture);
    showPage();
    return true;
}

bool TImgEdit::SaveAs(const QString& path, int pageType, int compression)
{
    return m_doc.saveAsTiff(path, pageType, compression);
}

}  // namespace pelor
