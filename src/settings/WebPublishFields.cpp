// SPDX-License-Identifier: GPL-3.0-or-later
#include "WebPublishFields.h"

namespace pelor {

// Renames rows in memory and saves them through the base class's saveRows, with the first text as
// publication name and the second as the Chinese field name that is looked up for FENNAME.
void WebPublishFields::Rename(int index, const QString& name)
{
    if (index >= 0 && index < m_rows.size())
        m_rows[index].first = name;
}

void WebPublishFields::Save()
{
    saveRows(QStringLiteral("S_WYFBZD"), QStringLiteral("INSERT INTO S_WYFBZD(DID,TBLNAME,FENNAME,FBMC) VALUES(?,?,?,?)"),
             [](const FieldListRow& r) { return r.second; },
             [](const FieldListRow& r, const QString& field) {
                 // An empty result tells saveRows to leave out a row without a publication name.
                 return r.first.isEmpty() ? QVariantList{} : QVariantList{field, r.first};
             });
}

}  // namespace pelor
