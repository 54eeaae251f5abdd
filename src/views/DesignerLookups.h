// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue lookups of the designer's dialogs. They take the chosen names as bound values
// and fail silently: a failed query gives an empty answer.
#pragma once

#include "views/ViewContext.h"

#include <QStringList>
#include <optional>

namespace pelor::views {

// The TBLENNAME of the parameter library (S_ALL, TBLTYPE 2) of that Chinese name: empty when
// there is no such row, no value when the query fails.
std::optional<QString> FindLibTable(ViewContext& ctx, const QString& chName);
// The TBLCHNAME of the parameter library kept in that table; empty when none or on failure.
QString LibChNameOf(ViewContext& ctx, const QString& table);
// The Chinese names of the table's user fields (FCATTR below 21) in catalogue order.
QStringList UserFieldChNames(ViewContext& ctx, const QString& table);
// The FIELDNAME of the catalogue row of the table ("F_" + table) with that Chinese name; empty
// when none or on failure.
QString CatalogueFieldName(ViewContext& ctx, const QString& table, const QString& chName);

}  // namespace pelor::views
