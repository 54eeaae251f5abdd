// SPDX-License-Identifier: GPL-3.0-or-later
#include "WebFieldSettings.h"

#include "core/Lookups.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/Text.h"
#include "settings/FieldSettingsTexts.h"

#include <QStringList>

namespace pelor {

namespace t = fieldtexts;

// Loads one table's fields with a tick for the browser side, lets the ticks be changed in memory
// and writes them back together. ChooseTable fills m_fields from F_<table>, SetShown and Invert
// change it, and Confirm saves. The tick is the reverse of the column: NOTINWEB 0 is shown, 1 is
// hidden. The table name becomes part of the SQL text, so ChooseTable and Confirm first check it
// with IsCataloguedTable.
void WebFieldSettings::ChooseTable(const QString& table)
{
    m_table = TrimLow(table);
    m_fields.clear();
    if (m_table.isEmpty() || !IsCataloguedTable(m_s, m_table))
        return;
    Query q(m_s.db());
    if (!q.open(QStringLiteral("Select FIELDNAME, CHNAME, NOTINWEB From F_") + m_table
                + QStringLiteral(" Where FCATTR<>21 ORDER BY DID")))
        return;
    for (; !q.eof(); q.next())
        m_fields.append({TrimLow(q.text(QStringLiteral("FIELDNAME"))), TrimLow(q.text(QStringLiteral("CHNAME"))),
                         q.integer(QStringLiteral("NOTINWEB")) == 0});
}

void WebFieldSettings::SetShown(int index, bool shown)
{
    if (index >= 0 && index < m_fields.size())
        m_fields[index].shown = shown;
}

void WebFieldSettings::Invert()
{
    for (WebField& f : m_fields)
        f.shown = !f.shown;
}

bool WebFieldSettings::Confirm()
{
    QVariantList hidden;
    QStringList marks;
    for (const WebField& f : m_fields) {
        // One mark per hidden name keeps placeholders and bound values equal in number; two hidden
        // fields give "?,?".
        if (!f.shown) {
            hidden << f.fieldName;
            marks << QStringLiteral("?");
        }
    }
    Database& db = m_s.db();
    bool ok = true;
    if (!m_table.isEmpty()) {
        // The table's name is part of the statements' text.
        ok = IsCataloguedTable(m_s, m_table);
        Transaction tx(db);
        const QString catalogue = QStringLiteral("F_") + m_table;
        // Clears the mark first and then sets it on the hidden fields, so a field ticked again
        // becomes visible. With nothing hidden the second update is skipped, as it would end in an
        // empty "in ()".
        ok = ok && tx.ok()
             && db.exec(QStringLiteral("Update ") + catalogue + QStringLiteral(" Set NOTINWEB=0 WHERE FCATTR <>21"))
             && (hidden.isEmpty()
                 || db.exec(QStringLiteral("Update ") + catalogue + QStringLiteral(" Set NOTINWEB=1 Where FIELDNAME in (")
                                + marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                            hidden))
             && tx.commit();
        if (!ok)
            tx.rollback();
    }
    // The outcome is told once the transaction has ended.
    m_s.prompter.message(QString::fromUtf8(t::kWebCaption), QString::fromUtf8(ok ? t::kWebSaved : t::kWebFailed),
                         BoxIcon::Information);
    return ok;
}

}  // namespace pelor
