// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/report/forms/ReportPainter.h"

#include <QFontDatabase>
#include "platform/report/ReportDesign.h"

#include <QImage>
#include <QPainter>
#include <QPaintDevice>

namespace pelor::report {

namespace {

// Draws one prepared report page with a QPainter and picks the fonts for it. PaintPage turns each
// item's millimetres into device dots and paints highlight, then picture or text, then borders, so
// the borders stay on top. A missing font family is replaced by a Chinese one, looked up once and
// kept for the life of the process, so fonts installed later do not change the choice.
QString chineseFamily()
{
    static const QString family = [] {
        const QStringList found = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
        for (const char* preferred : {"WenQuanYi Zen Hei", "Noto Sans CJK SC", "Noto Serif CJK SC",
                                      "AR PL UMing CN"}) {
            if (found.contains(QLatin1String(preferred)))
                return QString::fromLatin1(preferred);
        }
        return found.value(0);
    }();
    return family;
}

}  // namespace

QString DrawnFamily(const QString& family)
{
    // An installed family draws itself (Qt finds the glyphs it lacks elsewhere).
    if (!family.isEmpty() && QFontDatabase::hasFamily(family))
        return family;
    const QString cjk = chineseFamily();
    if (!cjk.isEmpty())
        return cjk;
    return family;
}

QFont CellFont(const ReportFont& f)
{
    QFont font(DrawnFamily(f.family));
    // Qt refuses point sizes of zero or less, so those become 10.5.
    font.setPointSizeF(f.pointSize > 0 ? f.pointSize : 10.5);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    return font;
}

// About 3.78 at 96 dpi and 23.62 at 600. The horizontal resolution serves both axes.
double DotsPerMm(const QPaintDevice& device) { return device.logicalDpiX() / 25.4; }

void PaintPage(QPainter& p, const Report& report, int page, const QString& highlight)
{
    if (page < 0 || page >= report.pageCount())
        return;
    // The painter must already be active, since its device is read here.
    const double k = DotsPerMm(*p.device());
    auto dots = [k](const QRectF& mm) {
        return QRectF(mm.x() * k, mm.y() * k, mm.width() * k, mm.height() * k);
    };
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    for (const PreparedItem& item : report.prepared().pages[page].items) {
        const ReportCell& cell = report.cellOf(item);
        const QRectF r = dots(item.rect);
        // The empty check is needed because every text contains the empty string, which would
        // colour every cell.
        if (!highlight.isEmpty() && item.text.contains(highlight, Qt::CaseInsensitive))
            p.fillRect(r, QColor(255, 230, 120));
        if (cell.kind == ReportCell::Kind::Picture) {
            QImage image;
            // Told by its signature: bytes of no known kind draw nothing.
            const char* format = PictureFormat(item.picture);
            if (format && image.loadFromData(item.picture, format)) {
                // Fitted whole and centred: a 400 × 200 picture in a 100 × 100 cell is drawn 100 ×
                // 50, 25 below the top.
                const QSizeF fitted = QSizeF(image.size()).scaled(r.size(), Qt::KeepAspectRatio);
                const QRectF target(r.x() + (r.width() - fitted.width()) / 2,
                                    r.y() + (r.height() - fitted.height()) / 2, fitted.width(),
                                    fitted.height());
                p.drawImage(target, image);
            }
        } else if (!item.text.isEmpty()) {
            p.setFont(CellFont(cell.font));
            p.setPen(Qt::black);
            // A little room inside the borders, as a table cell has.
            const double pad = std::min(0.5 * k, r.width() / 4);
            const QRectF inner = r.adjusted(pad, 0, -pad, 0);
            p.save();
            // Cuts off text that overflows the cell. The restore below lifts the clip again, or
            // the outer half of the border lines would be lost.
            p.setClipRect(r);
            p.drawText(inner, int(cell.align) | (cell.wordWrap ? Qt::TextWordWrap : 0), item.text);
            p.restore();
        }
        const ReportBorders& b = cell.borders;
        if (b.any()) {
            QPen pen(Qt::black);
            // At least one dot, so a 0.1 mm line, 0.38 dots at 96 dpi, still shows.
            pen.setWidthF(std::max(1.0, b.width * k));
            p.setPen(pen);
            if (b.left)
                p.drawLine(r.topLeft(), r.bottomLeft());
            if (b.top)
                p.drawLine(r.topLeft(), r.topRight());
            if (b.right)
                p.drawLine(r.topRight(), r.bottomRight());
            if (b.bottom)
                p.drawLine(r.bottomLeft(), r.bottomRight());
        }
    }
    p.restore();
}

}  // namespace pelor::report
