// SPDX-License-Identifier: GPL-3.0-or-later
// The settings window "设置录入项" of removable-media reception: which sheet column fills which
// field of the volume or file table, from which row the data begin (S_TBLIMPORTOUTERDATA), and
// the storage configuration of the received electronic files (S_TBLIMPORTOUTERDATASET), both per
// table and fonds.
#pragma once

#include "collection/reception/FieldRecord.h"

#include <QStringList>

namespace pelor {

struct Session;

class CorrespondFieldSettings {
public:
    // One line of the list: the field's Chinese name, the first data row, the column and the
    // field name.
    struct Entry {
        QString chName;
        int row = 0;
        int column = 0;
        QString fieldName;
    };

    CorrespondFieldSettings(Session& session, bool hasVolumes, int typeCode, const QString& fonds);

    // On showing: the settings tables made where missing, then the volume table when the type
    // has volumes, else the file table. False when the tables cannot be made.
    bool Show();
    bool HasVolumes() const { return m_hasVolumes; }
    // 设置案卷 (true) or 设置文件: refills the fields and the list from the stored rows.
    void ChooseVolumeTable(bool volumes);
    bool VolumeTableChosen() const { return m_volumes; }
    QString Table() const { return m_table; }
    QString Fonds() const { return m_fonds; }

    const QList<tFieldRecord>& Fields() const { return m_fields; }
    const QList<Entry>& Entries() const { return m_entries; }
    // Whether 加入 is enabled for the field at this place of the combo (a listed field is not).
    bool CanAdd(int fieldIndex) const;
    // 加入: both texts must be whole numbers from 1, else the message and nothing is added.
    bool Add(int fieldIndex, const QString& rowText, const QString& columnText);
    // 删除 and 清空.
    void Remove(int index);
    void Clear() { m_entries.clear(); }
    // 确定: the table's and fonds's rows replaced by the list in one transaction, then the
    // message of success or failure.
    bool Save();

    // 其他设置: the storage configurations to choose from, and the one kept for the table and
    // fonds (empty when none).
    QStringList StorageNames() const;
    QString StoredStorageName() const;
    // 确定 there: the name kept for the table and fonds, replacing an earlier one.
    bool SaveStorageName(const QString& name);

private:
    void load();

    Session& m_session;
    bool m_hasVolumes;
    int m_typeCode;
    QString m_fonds;
    bool m_volumes = false;
    QString m_table;
    QList<tFieldRecord> m_fields;
    QList<Entry> m_entries;
};

}  // namespace pelor
