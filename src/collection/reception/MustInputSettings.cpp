// SPDX-License-Identifier: GPL-3.0-or-later
#include "MustInputSettings.h"

#include "collection/reception/ReceptionTexts.h"
#include "core/DbRoutines.h"
#include "core/Lookups.h"
#include "core/Messages.h"
#include "core/RowNumbers.h"
#include "core/Session.h"
#include "core/Text.h"

namespace pelor {

namespace t = receptiontexts;

namespace {

const QString kMustTable = QStringLiteral("S_TBLMUSTINPUT");

bool listed(const QList<tFieldRecord>& entries, const QString& fieldName)
{
    for (const tFieldRecord& e : entries)
        if (e.FIELDNAME.compare(fieldName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

}  // namespace

QList<tFieldRecord> ReadMustInputFields(Session& session, const QString& table, const QString& fonds)
{
    QList<tFieldRecord> fields;
    Query q(session.db());
    if (!q.open(QStringLiteral("Select FIELDNAME From ") + kMustTable
                    + QStringLiteral(" Where TBLNAMEARCHIVE=? And QZH=? Order By DID"),
                {table, fonds}))
        return fields;
    QStringList names;
    for (; !q.eof(); q.next())
        names.append(TrimLow(q.text(QStringLiteral("FIELDNAME"))));
    q.close();
    for (const QString& name : names) {
        // A name the catalogue does not know never reaches a statement.
        if (listed(fields, name) || !IsCataloguedField(session, table, name))
            continue;
        fields.append({GetFieldChName(session, table, name, 2), name});
    }
    return fields;
}

MustInputFieldSettings::MustInputFieldSettings(Session& session, const QString& table, const QString& fonds)
    : m_session(session), m_table(table), m_fonds(fonds)
{
}

void MustInputFieldSettings::Load()
{
    m_fields = ReadFieldRecords(m_session, m_table);
    m_entries = ReadMustInputFields(m_session, m_table, m_fonds);
}

bool MustInputFieldSettings::Add(const QString& chName)
{
    const QString name = GetFieldEnName(m_session, chName, QStringLiteral("F_") + m_table, 2);
    if (TrimLow(name).isEmpty() || listed(m_entries, name))
        return false;
    m_entries.append({chName, TrimLow(name)});
    return true;
}

void MustInputFieldSettings::Remove(int index)
{
    if (index >= 0 && index < m_entries.size())
        m_entries.removeAt(index);
}

bool MustInputFieldSettings::Save()
{
    Database& db = m_session.db();
    bool ok = true;
    for (const tFieldRecord& e : m_entries)
        ok = ok && IsCataloguedField(m_session, m_table, e.FIELDNAME);
    if (ok) {
        Transaction tx(db);
        ok = tx.ok()
             && db.exec(QStringLiteral("Delete From ") + kMustTable + QStringLiteral(" Where TBLNAMEARCHIVE=? And QZH=?"),
                        {m_table, m_fonds});
        const int first = ok && !m_entries.isEmpty() ? TakeRowNumbers(db, kMustTable, int(m_entries.size())) : 0;
        ok = ok && first >= 0;
        for (int i = 0; ok && i < m_entries.size(); ++i)
            ok = db.exec(QStringLiteral("Insert into ") + kMustTable
                             + QStringLiteral("(DID, FIELDNAME, TBLNAMEARCHIVE, QZH)Values(?,?,?,?)"),
                         {first + i, m_entries[i].FIELDNAME, m_table, m_fonds});
        ok = ok && tx.commit();
    }
    MsgInfo(m_session.prompter, QString::fromUtf8(ok ? t::kMustSaved : t::kMustFailed));
    return ok;
}

}  // namespace pelor
