// SPDX-License-Identifier: GPL-3.0-or-later
// The report datasets a design offers (MYDATAPRJ, MYDATAVOL, MYDATAFILE, MYDATAEFILE over the
// report's source table and its kin), their column labels, and the statement that later feeds the
// layout, built from the field list of the fields the layout uses.
#pragma once

#include "core/Session.h"
#include "platform/report/ReportDesign.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace pelor {

// The prefix of a table's column labels (文件_, 案卷_, …; "_" for other tables).
QString ReportLabelPrefix(const QString& table);

// "select FIELD as "<prefix><CHNAME>", … from <table>" over the table's field catalogue; empty
// after "打开字段定义信息表失败" when the catalogue cannot be read or the table is not catalogued.
QString BuildReportDatasetSql(Session& session, const QString& table);

// The datasets named for a report's source table and the table each reads, before they are opened.
QList<report::ReportDataset> ReportDatasetTables(Session& session, const QString& sourceTable);
// The datasets as the designer sees them: each opened with " where 1=0 " for its labels; those
// that cannot be opened are left out.
QList<report::ReportDataset> OpenReportDatasets(Session& session, const QString& sourceTable);

// The statement of a field list over the datasets' tables; empty when the list is empty.
QString BuildReportSqlFromFields(Session& session, const QStringList& fieldLines,
                                 const QList<report::ReportDataset>& datasets);

}  // namespace pelor
