// SPDX-License-Identifier: GPL-3.0-or-later
#include "SortFieldSettings.h"

#include "core/GridListRoutines.h"
#include "core/Lookups.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/Text.h"
#include "settings/FieldSettingsTexts.h"
#include "settings/SettingRows.h"

namespace pelor {

namespace t = fieldtexts;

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

void SortFieldSettings::Load()
{
    m_tree.clear();
    FillBusinessTree(m_s, m_tree);
}

void SortFieldSettings::ChooseTable(const QString& table)
{
    m_table = TrimLow(table);
    m_fields.clear();
    for (const TColInfo& c : GetUserColumns(m_s, m_table))
        m_fields << c.ChName;
    ListItems items;
    FillFieldSettingList(m_s, items, m_table, 0);
    m_rows.clear();
    for (const ListItem& i : items)
        m_rows.append({i.caption, i.subItems.value(0)});
}

bool SortFieldSettings::AddField(const QString& name)
{
    QList<ListItemText> items;
    for (const SortRow& r : m_rows)
        items.append({r.field, {r.state}});
    if (name.isEmpty() || ListHasItem(items, name, {}, 1))
        return false;
    m_rows.append({name, QString::fromUtf8(t::kAscending)});
    return true;
}

void SortFieldSettings::RemoveRow(int index)
{
    if (index >= 0 && index < m_rows.size())
        m_rows.removeAt(index);
}

int SortFieldSettings::MoveUp(int index) { return MoveRow(m_rows, index, -1); }
int SortFieldSettings::MoveDown(int index) { return MoveRow(m_rows, index, 1); }

bool SortFieldSettings::StateBoxShown() const
{
    return m_pressedColumn == QString::fromUtf8(t::kStateColumn);
}

void SortFieldSettings::SetState(int index, const QString& state)
{
    if (index >= 0 && index < m_rows.size())
        m_rows[index].state = state;
}

void SortFieldSettings::Save()
{
    if (m_table.isEmpty())
        return;
    if (!IsCataloguedTable(m_s, m_table)) {
        MsgWarn(m_s.prompter, QString::fromUtf8(t::kNotCatalogued).arg(m_table));
        return;
    }
    const QHash<QString, QString> names = FieldNamesByChName(m_s, m_table);
    QList<QVariantList> rows;
    for (const SortRow& r : m_rows) {
        const QString field = names.value(r.field);
        if (r.field.isEmpty() || field.isEmpty())
            continue;
        const bool descending = r.state == QString::fromUtf8(t::kDescending);
        rows.append({m_table, field, descending ? QStringLiteral("DESC") : QStringLiteral("ASC"), QStringLiteral("")});
    }
    const RewriteOutcome out = RewriteNumberedRows(
        m_s, QStringLiteral("DELETE FROM S_XTPXZD WHERE TBLNAME=?"), {m_table}, QStringLiteral("S_XTPXZD"),
        QStringLiteral("INSERT INTO S_XTPXZD(DID,TBLNAME,FIELDNAME,PXFS,BZ) VALUES(?,?,?,?,?)"), rows);
    if (!out.ok)
        MsgWarn(m_s.prompter, out.error);
    else if (out.inserted > 0)
        MsgInfo(m_s.prompter, QString::fromUtf8(t::kSettingsSaved));
}

}  // namespace pelor
