// SPDX-License-Identifier: GPL-3.0-or-later
// A prepared page drawn into an image at a resolution: the preview's page and the JPEG export.
#pragma once

#include "platform/report/Report.h"

#include <QImage>

namespace pelor::report {

QImage RenderPage(const Report& report, int page, double dpi, const QString& highlight = {});

}  // namespace pelor::report
