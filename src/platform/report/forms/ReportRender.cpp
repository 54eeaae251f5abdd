// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/report/forms/ReportRender.h"

#include "platform/report/forms/ReportPainter.h"

#include <QPainter>

namespace pelor::report {

QImage RenderPage(const Report& report, int page, double dpi, const QString& highlight)
{
    const ReportPageSetup& setup = report.reportTemplate().page;
    const QSize size(std::max(1, qRound(setup.width / 25.4 * dpi)),
                     std::max(1, qRound(setup.height / 25.4 * dpi)));
    QImage image(size, QImage::Format_RGB32);
    // The image's resolution sets the point sizes of the fonts drawn on it.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter p(&image);
    PaintPage(p, report, page, highlight);
    p.end();
    return image;
}

}  // namespace pelor::report
