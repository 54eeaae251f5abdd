// SPDX-License-Identifier: GPL-3.0-or-later
// The shared lookups of the view family: the result columns of a view's query, the parameter
// libraries, the table of a parameter library and the Chinese name of a field.
#pragma once

#include "views/ViewContext.h"

#include <QStringList>

namespace pelor::views {

// The result column names of a view's query, in order. The query runs only when it is one
// statement beginning with SELECT, wrapped so that its own WHERE and ORDER BY stay its own
// ("SELECT * FROM (…) q WHERE 1=0"). An empty query gives none silently; one that cannot be
// opened gives none and shows "无法打开数据表 (SQL语句:" + its lines + ")".
QStringList QueryFieldNames(ViewContext& ctx, const QStringList& sqlLines);
// True for a text that is one SELECT statement (an ending ";" aside), with no quote or comment
// left open.
bool IsSingleSelect(const QString& sql);

// The Chinese names of the parameter libraries (S_ALL rows with TBLTYPE 2), in catalogue
// order; none, with "无法获得有关参数库名称的信息！" unless told not to report, when the
// catalogue cannot be read.
QStringList ParamLibNames(ViewContext& ctx, bool report = true);
// The same read with each library's table beside its name (TBLENNAME as stored), in catalogue
// order.
struct ParamLibEntry {
    QString chName;
    QString table;
};
QList<ParamLibEntry> ParamLibCatalogue(ViewContext& ctx, bool report = true);
// The table of the parameter library of that Chinese name; raises "数据表已被破坏" at
// GLOBAL.GETLIBNAME when the catalogue cannot be read or has no such library.
QString GetLibName(ViewContext& ctx, const QString& chName);
// The CHNAME of the field in a field catalogue (the first row when several match); raises
// "数据表已被破坏 (<catalogue>)" at GLOBAL.GETCHNAME when there is none or it cannot be read.
QString GetChName(Database& db, const QString& catalogue, const QString& fieldName);

}  // namespace pelor::views
