// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/report/ReportSheet.h"

#include <QMap>
#include <cmath>

namespace pelor::report {

namespace {
// Edges nearer than this (millimetres) are one column or one line.
constexpr double kTolerance = 0.5;
// Rounds to the nearest half-millimetre step, and edges match when their steps are equal: 37.9 and
// 38.1 both give 76, 38.3 gives 77.
qint64 bucket(double mm) { return std::llround(mm / kTolerance); }
}  // namespace

// Collects the left edges of all pages before filling any row, so that every page shares one set
// of columns. Pictures take no part in either pass.
ReportSheet SheetOf(const Report& report)
{
    ReportSheet sheet;
    QMap<qint64, int> columns;  // left edge -> column
    for (const PreparedPage& page : report.prepared().pages) {
        for (const PreparedItem& item : page.items) {
            if (report.cellOf(item).kind == ReportCell::Kind::Text)
                columns.insert(bucket(item.rect.left()), 0);
        }
    }
    // QMap iterates in key order, which numbers the columns from left to right.
    int n = 0;
    for (auto it = columns.begin(); it != columns.end(); ++it)
        it.value() = n++;
    sheet.columnCount = n;
    for (const PreparedPage& page : report.prepared().pages) {
        QMap<qint64, QStringList> lines;  // top edge -> the line's texts
        for (const PreparedItem& item : page.items) {
            if (report.cellOf(item).kind != ReportCell::Kind::Text)
                continue;
            // A line comes into being with its first text and is padded to the full column count
            // at once.
            QStringList& line = lines[bucket(item.rect.top())];
            if (line.isEmpty())
                line = QStringList(n, QString());
            QString& cell = line[columns.value(bucket(item.rect.left()))];
            cell = cell.isEmpty() ? item.text : cell + QLatin1Char(' ') + item.text;
        }
        for (const QStringList& line : lines)
            sheet.rows.append(line);
    }
    return sheet;
}

}  // namespace pelor::report
