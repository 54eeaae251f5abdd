// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/report/forms/ReportRender.h"

#include "platform/report/forms/PrintPath.h"

namespace pelor::report {

QImage RenderPage(const Report& report, int page, double dpi, const QString& highlight)
{
    ReportPrintable doc(report, highlight);
    // Pages count from 0 here and from 1 in the shared printable document, so page 0 is drawn as
    // 1.
    return pelor::RenderPage(doc, page + 1, dpi);
}

}  // namespace pelor::report
