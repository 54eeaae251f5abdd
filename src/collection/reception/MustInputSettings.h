// SPDX-License-Identifier: GPL-3.0-or-later
// The window "必填项设置": the fields of a table whose values the user enters by hand once per
// reception (S_TBLMUSTINPUT, per table and fonds), kept by field name.
#pragma once

#include "collection/reception/FieldRecord.h"

namespace pelor {

struct Session;

class MustInputFieldSettings {
public:
    MustInputFieldSettings(Session& session, const QString& table, const QString& fonds);

    // The combo's fields and the stored ones.
    void Load();
    const QList<tFieldRecord>& Fields() const { return m_fields; }
    // The list lstMustAdd: each field's Chinese name with its field name.
    const QList<tFieldRecord>& Entries() const { return m_entries; }

    // 增加: the field of this Chinese name, looked up in F_<table>; false when there is none or
    // it is listed already.
    bool Add(const QString& chName);
    void Remove(int index);
    void Clear() { m_entries.clear(); }
    // 确定: the table's and fonds's rows replaced by the list in one transaction, then the
    // message; true when saved (the window then closes with OK).
    bool Save();

    QString Table() const { return m_table; }

private:
    Session& m_session;
    QString m_table;
    QString m_fonds;
    QList<tFieldRecord> m_fields;
    QList<tFieldRecord> m_entries;
};

// The stored mandatory fields of the table and fonds that its catalogue knows, in the order they
// were set.
QList<tFieldRecord> ReadMustInputFields(Session& session, const QString& table, const QString& fonds);

}  // namespace pelor
