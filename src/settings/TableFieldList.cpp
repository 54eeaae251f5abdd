// SPDX-License-Identifier: GPL-3.0-or-later
#include "TableFieldList.h"

#include "core/GridListRoutines.h"
#include "core/Lookups.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/Text.h"
#include "settings/FieldSettingsTexts.h"
#include "settings/SettingRows.h"

namespace pelor {

namespace t = fieldtexts;

// Holds one table's editable list of two-text rows for a settings dialog and writes it back. Load
// fills the business tree, ChooseTable sets m_table and replaces m_fields and m_rows together, the
// add, remove and move methods change m_rows in memory, and a derived class ends with saveRows.
// Nothing is written before saveRows, so choosing another table drops unsaved edits.
void TableFieldList::Load()
{
    m_tree.clear();
    FillBusinessTree(m_s, m_tree);
}

void TableFieldList::ChooseTable(const QString& table)
{
    m_table = TrimLow(table);
    m_fields.clear();
    for (const TColInfo& c : GetUserColumns(m_s, m_table))
        m_fields << c.ChName;
    ListItems items;
    FillFieldSettingList(m_s, items, m_table, m_kind);
    m_rows.clear();
    // value(0) gives an empty text for an item without sub-items, where operator[] would be out of
    // range.
    for (const ListItem& i : items)
        m_rows.append({i.caption, i.subItems.value(0)});
}

bool TableFieldList::AddField(const QString& name)
{
    QList<ListItemText> items;
    for (const FieldListRow& r : m_rows)
        items.append({r.first, {r.second}});
    if (name.isEmpty() || ListHasItem(items, name, {}, 1))
        return false;
    m_rows.append(newRow(name));
    return true;
}

void TableFieldList::RemoveRow(int index)
{
    if (index >= 0 && index < m_rows.size())
        m_rows.removeAt(index);
}

int TableFieldList::MoveUp(int index) { return MoveRow(m_rows, index, -1); }
int TableFieldList::MoveDown(int index) { return MoveRow(m_rows, index, 1); }

void TableFieldList::saveRows(const QString& settings, const QString& insertSql,
                              const std::function<QString(const FieldListRow&)>& fieldOf,
                              const std::function<QVariantList(const FieldListRow&, const QString&)>& valuesOf)
{
    if (m_table.isEmpty())
        return;
    if (!IsCataloguedTable(m_s, m_table)) {
        MsgWarn(m_s.prompter, QString::fromUtf8(t::kNotCatalogued).arg(m_table));
        return;
    }
    const QHash<QString, QString> names = FieldNamesByChName(m_s, m_table);
    QList<QVariantList> rows;
    for (const FieldListRow& r : m_rows) {
        const QString field = names.value(fieldOf(r));
        // A Chinese field name without a match looks up as an empty text, and its row is left out
        // of the rewrite.
        if (field.isEmpty())
            continue;
        const QVariantList values = valuesOf(r, field);
        if (!values.isEmpty())
            rows.append(QVariantList{m_table} + values);
    }
    // Called even with no rows, so an emptied list clears the table's stored settings. A row
    // starts with the table name; for WebPublishFields the field name and publication name follow,
    // matching TBLNAME, FENNAME and FBMC after DID.
    const RewriteOutcome out =
        RewriteNumberedRows(m_s, QStringLiteral("DELETE FROM ") + settings + QStringLiteral(" WHERE TBLNAME=?"),
                            {m_table}, settings, insertSql, rows);
    // A save that inserted nothing ends without a message.
    if (!out.ok)
        MsgWarn(m_s.prompter, out.error);
    else if (out.inserted > 0)
        MsgInfo(m_s.prompter, QString::fromUtf8(t::kSettingsSaved));
}

}  // namespace pelor
