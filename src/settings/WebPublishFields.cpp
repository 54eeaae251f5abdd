// SPDX-License-Identifier: GPL-3.0-or-later
#include "WebPublishFields.h"

#include "core/GridListRoutines.h"
#include "core/Lookups.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/Text.h"
#include "settings/FieldSettingsTexts.h"
#include "settings/SettingRows.h"

namespace pelor {

namespace t = fieldtexts;

void WebPublishFields::Load()
{
    m_tree.clear();
    FillBusinessTree(m_s, m_tree);
}

void WebPublishFields::ChooseTable(const QString& table)
{
    m_table = TrimLow(table);
    m_fields.clear();
    for (const TColInfo& c : GetUserColumns(m_s, m_table))
        m_fields << c.ChName;
    ListItems items;
    FillFieldSettingList(m_s, items, m_table, 1);
    m_rows.clear();
    for (const ListItem& i : items)
        m_rows.append({i.caption, i.subItems.value(0)});
}

bool WebPublishFields::AddField(const QString& name)
{
    QList<ListItemText> items;
    for (const PublishRow& r : m_rows)
        items.append({r.name, {r.field}});
    if (name.isEmpty() || ListHasItem(items, name, {}, 1))
        return false;
    m_rows.append({name, name});
    return true;
}

void WebPublishFields::Rename(int index, const QString& name)
{
    if (index >= 0 && index < m_rows.size())
        m_rows[index].name = name;
}

void WebPublishFields::Delete(int index)
{
    if (index >= 0 && index < m_rows.size())
        m_rows.removeAt(index);
}

int WebPublishFields::MoveUp(int index) { return MoveRow(m_rows, index, -1); }
int WebPublishFields::MoveDown(int index) { return MoveRow(m_rows, index, 1); }

void WebPublishFields::Save()
{
    if (m_table.isEmpty())
        return;
    if (!IsCataloguedTable(m_s, m_table)) {
        MsgWarn(m_s.prompter, QString::fromUtf8(t::kNotCatalogued).arg(m_table));
        return;
    }
    const QHash<QString, QString> names = FieldNamesByChName(m_s, m_table);
    QList<QVariantList> rows;
    for (const PublishRow& r : m_rows) {
        const QString field = names.value(r.field);
        if (r.name.isEmpty() || field.isEmpty())
            continue;
        rows.append({m_table, field, r.name});
    }
    const RewriteOutcome out = RewriteNumberedRows(
        m_s, QStringLiteral("DELETE FROM S_WYFBZD WHERE TBLNAME=?"), {m_table}, QStringLiteral("S_WYFBZD"),
        QStringLiteral("INSERT INTO S_WYFBZD(DID,TBLNAME,FENNAME,FBMC) VALUES(?,?,?,?)"), rows);
    if (!out.ok)
        MsgWarn(m_s.prompter, out.error);
    else if (out.inserted > 0)
        MsgInfo(m_s.prompter, QString::fromUtf8(t::kSettingsSaved));
}

}  // namespace pelor
