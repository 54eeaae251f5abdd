// SPDX-License-Identifier: GPL-3.0-or-later
// A prepared report laid out as one sheet of a spreadsheet: a row for every line of cells (page
// after page), a column for every left edge of a cell, so that a table report keeps its columns.
#pragma once

#include "platform/report/Report.h"

#include <QList>
#include <QStringList>

namespace pelor::report {

struct ReportSheet {
    QList<QStringList> rows;  // every row has columnCount texts
    int columnCount = 0;
};

ReportSheet SheetOf(const Report& report);

}  // namespace pelor::report
