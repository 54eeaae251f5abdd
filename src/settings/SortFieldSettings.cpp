// SPDX-License-Identifier: GPL-3.0-or-later
#include "SortFieldSettings.h"

#include "core/Query.h"
#include "core/Session.h"
#include "core/Text.h"
#include "settings/FieldSettingsTexts.h"

namespace pelor {

namespace t = fieldtexts;

// Keeps a table's default sort fields and turns them into an order text. Save writes the rows in
// list order and this reader takes them by DID, so the place in the list becomes the sort
// priority: rows A ASC and B DESC give "A ASC,B DESC". The list shows Chinese state words, while
// the table holds ASC and DESC.
QString DefaultSortOrder(Session& session, const QString& table)
{
    Query q(session.db());
    if (!q.open(QStringLiteral("SELECT FIELDNAME,PXFS FROM S_XTPXZD WHERE TBLNAME=? ORDER BY DID"), {table}))
        return {};
    QStringList parts;
    for (; !q.eof(); q.next())
        parts << TrimLow(q.text(QStringLiteral("FIELDNAME"))) + QLatin1Char(' ') + TrimLow(q.text(QStringLiteral("PXFS")));
    return parts.join(QLatin1Char(','));
}

FieldListRow SortFieldSettings::newRow(const QString& name) const
{
    return {name, QString::fromUtf8(t::kAscending)};
}

bool SortFieldSettings::StateBoxShown() const
{
    return m_pressedColumn == QString::fromUtf8(t::kStateColumn);
}

void SortFieldSettings::SetState(int index, const QString& state)
{
    // An index outside the list is ignored. The state is kept as given, and Save treats any text
    // but the descending word as ascending.
    if (index >= 0 && index < m_rows.size())
        m_rows[index].second = state;
}

void SortFieldSettings::Save()
{
    // The second function's values fill the columns after DID and TBLNAME, in the order FIELDNAME,
    // PXFS, BZ.
    saveRows(QStringLiteral("S_XTPXZD"), QStringLiteral("INSERT INTO S_XTPXZD(DID,TBLNAME,FIELDNAME,PXFS,BZ) VALUES(?,?,?,?,?)"),
             [](const FieldListRow& r) { return r.first; },
             [](const FieldListRow& r, const QString& field) {
                 const bool descending = r.second == QString::fromUtf8(t::kDescending);
                 return QVariantList{field, descending ? QStringLiteral("DESC") : QStringLiteral("ASC"),
                                     QStringLiteral("")};
             });
}

}  // namespace pelor
