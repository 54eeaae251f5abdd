// SPDX-License-Identifier: GPL-3.0-or-later
#include "CorrespondSettings.h"

#include "collection/reception/ReceptionTexts.h"
#include "core/DbRoutines.h"
#include "core/Lookups.h"
#include "core/Messages.h"
#include "core/RowNumbers.h"
#include "core/Session.h"
#include "core/Text.h"
#include "core/schema/Ensure.h"

namespace pelor {

namespace t = receptiontexts;

namespace {

const QString kColumns = QStringLiteral("S_TBLIMPORTOUTERDATA");
const QString kStorage = QStringLiteral("S_TBLIMPORTOUTERDATASET");

// A row or column number as typed: a whole number from 1.
bool readNumber(const QString& text, int& out)
{
    bool ok = false;
    out = TrimLow(text).toInt(&ok);
    return ok && out >= 1;
}

}  // namespace

CorrespondFieldSettings::CorrespondFieldSettings(Session& session, bool hasVolumes, int typeCode,
                                                 const QString& fonds)
    : m_session(session), m_hasVolumes(hasVolumes), m_typeCode(typeCode), m_fonds(fonds)
{
}

bool CorrespondFieldSettings::Show()
{
    const bool made = EnsureReceptionSettingTables(m_session);
    ChooseVolumeTable(m_hasVolumes);
    return made;
}

void CorrespondFieldSettings::ChooseVolumeTable(bool volumes)
{
    // A type without volumes has no volume table to set.
    m_volumes = volumes && m_hasVolumes;
    m_table = m_volumes ? VolumeTableOf(m_typeCode) : FileTableOf(m_typeCode);
    load();
}

void CorrespondFieldSettings::load()
{
    m_fields = ReadFieldRecords(m_session, m_table);
    m_entries.clear();
    Query q(m_session.db());
    if (!q.open(QStringLiteral("Select CORRESPONDFIELD, EXCELCOL, EXCELBEGINROW From ") + kColumns
                    + QStringLiteral(" Where TBLNAMEARCHIVE=? And QZH=? Order By DID"),
                {m_table, m_fonds}))
        return;
    for (; !q.eof(); q.next()) {
        const QString field = TrimLow(q.text(QStringLiteral("CORRESPONDFIELD")));
        m_entries.append({GetFieldChName(m_session, m_table, field, 2), q.integer(QStringLiteral("EXCELBEGINROW")),
                          q.integer(QStringLiteral("EXCELCOL")), field});
    }
}

bool CorrespondFieldSettings::CanAdd(int fieldIndex) const
{
    if (fieldIndex < 0 || fieldIndex >= m_fields.size())
        return false;
    const QString& name = m_fields[fieldIndex].FIELDNAME;
    for (const Entry& e : m_entries)
        if (e.fieldName.compare(name, Qt::CaseInsensitive) == 0)
            return false;
    return true;
}

bool CorrespondFieldSettings::Add(int fieldIndex, const QString& rowText, const QString& columnText)
{
    int row = 0, column = 0;
    if (!readNumber(rowText, row) || !readNumber(columnText, column)) {
        MsgInfo(m_session.prompter, QString::fromUtf8(t::kBadRowColumn));
        return false;
    }
    if (!CanAdd(fieldIndex))
        return false;
    const tFieldRecord& f = m_fields[fieldIndex];
    m_entries.append({f.CHNAME, row, column, f.FIELDNAME});
    return true;
}

void CorrespondFieldSettings::Remove(int index)
{
    if (index >= 0 && index < m_entries.size())
        m_entries.removeAt(index);
}

bool CorrespondFieldSettings::Save()
{
    Database& db = m_session.db();
    // Only the table's own fields go into the rows the reception builds its inserts from.
    bool ok = true;
    for (const Entry& e : m_entries)
        ok = ok && IsCataloguedField(m_session, m_table, e.fieldName);
    if (ok) {
        Transaction tx(db);
        ok = tx.ok()
             && db.exec(QStringLiteral("Delete From ") + kColumns + QStringLiteral(" Where TBLNAMEARCHIVE=? And QZH=?"),
                        {m_table, m_fonds});
        const int first = ok && !m_entries.isEmpty() ? TakeRowNumbers(db, kColumns, int(m_entries.size())) : 0;
        ok = ok && first >= 0;
        for (int i = 0; ok && i < m_entries.size(); ++i) {
            const Entry& e = m_entries[i];
            ok = db.exec(QStringLiteral("Insert into ") + kColumns
                             + QStringLiteral("(DID, EXCELCOL, EXCELBEGINROW,CORRESPONDFIELD, TBLNAMEARCHIVE, QZH) "
                                              "Values(?,?,?,?,?,?)"),
                         {first + i, e.column, e.row, e.fieldName, m_table, m_fonds});
        }
        ok = ok && tx.commit();
    }
    MsgInfo(m_session.prompter, QString::fromUtf8(ok ? t::kCorrespondSaved : t::kCorrespondFailed));
    return ok;
}

QStringList CorrespondFieldSettings::StorageNames() const
{
    QStringList names;
    Query q(m_session.db());
    if (!q.open(QStringLiteral("Select PZNAME From S_FWQPZ")))
        return names;
    for (; !q.eof(); q.next())
        names.append(TrimLow(q.text(QStringLiteral("PZNAME"))));
    return names;
}

QString CorrespondFieldSettings::StoredStorageName() const
{
    return TrimLow(m_session.db()
                       .scalar(QStringLiteral("Select EFILEFTPNAME From ") + kStorage
                                   + QStringLiteral(" Where TBLNAMEARCHIVE=? And QZH=? Order By DID"),
                               {m_table, m_fonds})
                       .toString());
}

bool CorrespondFieldSettings::SaveStorageName(const QString& name)
{
    if (TrimLow(name).isEmpty())
        return false;
    Database& db = m_session.db();
    bool ok = false;
    {
        Transaction tx(db);
        ok = tx.ok()
             && db.exec(QStringLiteral("Delete From ") + kStorage + QStringLiteral(" Where TBLNAMEARCHIVE=? And QZH=?"),
                        {m_table, m_fonds});
        const int did = ok ? TakeRowNumbers(db, kStorage, 1) : -1;
        ok = did >= 0
             && db.exec(QStringLiteral("Insert into ") + kStorage
                            + QStringLiteral("(DID, EFILEFTPNAME, QZH, TBLNAMEARCHIVE)Values(?,?,?,?)"),
                        {did, TrimLow(name), m_fonds, m_table})
             && tx.commit();
    }
    MsgInfo(m_session.prompter, QString::fromUtf8(ok ? t::kStorageSaved : t::kCorrespondFailed));
    return ok;
}

}  // namespace pelor
