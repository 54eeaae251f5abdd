// SPDX-License-Identifier: GPL-3.0-or-later
// The user fields of an archive table as the reception settings offer them, and the names of
// the tables the settings are kept for.
#pragma once

#include <QList>
#include <QString>

namespace pelor {

struct Session;

// One field of a field combo: its Chinese name and its name in the table.
struct tFieldRecord {
    QString CHNAME;
    QString FIELDNAME;
};

// The fields of the table's catalogue F_<table> that are not system columns (FCATTR<>21), in
// catalogue order; empty when the catalogue cannot be read.
QList<tFieldRecord> ReadFieldRecords(Session& session, const QString& table);

// D_VOL<c> and D_FILE<c>.
QString VolumeTableOf(int typeCode);
QString FileTableOf(int typeCode);

}  // namespace pelor
