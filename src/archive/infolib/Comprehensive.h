// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the comprehensive-management module: what the grid shows for a chosen library
// (its table with the fonds condition of a fonds-bound library, or its climate readings), the
// range a climate library is checked against, deleting rows and the readings of the chart.
// Names going into condition texts are checked plain names and values are quoted literals, as
// the grid takes its conditions as text.
#pragma once

#include "archive/infolib/InfoLibraries.h"

#include <QDateTime>
#include <QList>
#include <QPair>

namespace pelor::infolib {

inline const QString kNoRangeSet = QStringLiteral("未设定正常的温湿度范围,将以默认值判断");

struct GridSource {
    QString table;
    QString limit;  // Alimit
    QString where;  // Awhere
    bool byDateDescending = false;
    bool ok = false;
};

// True when the library's field catalogue has the column QZH.
bool IsFondsBound(Session& s, const QString& table);
// The library's own rows: the fonds condition for a fonds-bound library, no limit.
GridSource LibrarySource(Session& s, const QString& table);
// The readings of a climate library in Z_WSDGL, newest first.
GridSource ClimateSource(Session& s, const QString& table);
// The range a climate library is checked against; without a stored one the default after the
// information box kNoRangeSet.
ClimateRange ChooseRange(Session& s, const QString& table);

// The grid's condition after a search: the new condition alone for the scope "All" or an empty
// condition before, else "(" + old + ") AND " + new; an empty condition within the rows shown
// keeps the old one.
QString SearchWhere(const QString& awhere, const QString& condition, const QString& scope);

// Deletes rows of a table by DID in one transaction, without recycle rows.
bool DeleteRows(Session& s, const QString& table, const QList<qint64>& dids);

// The readings of one column (WD or SD) of a library, by date ascending, values not null.
QList<QPair<QDateTime, double>> ClimateSeries(Session& s, const QString& table, const QString& column, bool* ok = nullptr);

}  // namespace pelor::infolib
