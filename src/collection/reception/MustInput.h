// SPDX-License-Identifier: GPL-3.0-or-later
// The window "必填项录入" shown at the start of a reception: the values of the mandatory fields
// of the volume table (when the target is one) and of the file table, and the volume number to
// begin with. Its answers are assignment texts that the reception puts into its UPDATE and its
// resume file, so they are made only of catalogued field names and literals the dialect writes.
#pragma once

#include "collection/reception/FieldRecord.h"

#include <QPoint>
#include <QStringList>
#include <optional>

namespace pelor {

struct Session;

// Where the label and the edit of the i-th field (from 0) of a page stand: two columns, the
// even fields on the left, the odd ones on the right.
struct MustInputPlace {
    QPoint label;
    QPoint edit;
};
MustInputPlace PlaceOfMustInput(int index);

struct MustInputAnswer {
    QString volumeValues;  // "FIELD=literal,…" of the volume page; empty without one
    QString fileValues;    // of the file page
    int firstVolumeNumber = 1;
};

// Whether an assignment text read back (from the resume file) is one these answers can be:
// empty, or "FIELD=literal" joined by ",", each field catalogued for the table and each literal
// a number, a quoted text or one of the dialects' date-time literals. Anything else could change
// the statement it goes into, and is not taken.
bool IsMustInputAssignments(Session& session, const QString& table, const QString& text);

class MustInputEntry {
public:
    static constexpr int kLastVolumeNumber = 500;

    MustInputEntry(Session& session, const QString& targetTable, int typeCode, const QString& fonds);

    // Reads the mandatory fields of both tables.
    void Load();
    // The volume page is shown only when the target is the volume table.
    bool HasVolumePage() const { return m_volumePage; }
    QString VolumeTable() const { return m_volumeTable; }
    QString FileTable() const { return m_fileTable; }
    const QList<tFieldRecord>& VolumeFields() const { return m_volumeFields; }
    const QList<tFieldRecord>& FileFields() const { return m_fileFields; }

    // 确定 with the edits' texts, one per field of each page in its order, and the chosen first
    // volume number: every edit of the shown pages filled, else the message and no answer.
    std::optional<MustInputAnswer> Confirm(const QStringList& volumeValues, const QStringList& fileValues,
                                           int firstVolumeNumber);

private:
    // "FIELD=literal" of every field, joined by ",", each literal by the column's type.
    QString assignments(const QString& table, const QList<tFieldRecord>& fields, const QStringList& values) const;

    Session& m_session;
    QString m_fonds;
    bool m_volumePage = false;
    QString m_volumeTable;
    QString m_fileTable;
    QList<tFieldRecord> m_volumeFields;
    QList<tFieldRecord> m_fileFields;
};

}  // namespace pelor
