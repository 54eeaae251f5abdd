// SPDX-License-Identifier: GPL-3.0-or-later
// The field catalogue of a view's table as the view routines read it.
#pragma once

#include "views/ViewContext.h"
#include "views/VfmXml.h"

#include <QList>
#include <optional>

namespace pelor::views {

struct UserField {
    QString FieldName;
    QString ChName;
    int FieldType = 0;
};

// The user fields (FCATTR below 21) of the table's catalogue "F_" + table, in DID order; no
// value when the statement fails (its text is then in *statement).
std::optional<QList<UserField>> ReadUserFields(ViewContext& ctx, const QString& table,
                                               QString* statement = nullptr);
// Every catalogue row of the table by Chinese name, for the XML copy; empty when it cannot be
// read.
FieldCatalogue ReadFieldCatalogue(ViewContext& ctx, const QString& table);

// The query block of a view over these fields: "SELECT", a line per field
// ("  FIELDNAME AS "CHNAME"," and the last without the comma), then fromPrefix + table.
QStringList ViewSqlLines(const QList<UserField>& fields, const QString& table,
                         const QString& fromPrefix);

}  // namespace pelor::views
