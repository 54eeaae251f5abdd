// SPDX-License-Identifier: GPL-3.0-or-later
#include "FieldRecord.h"

#include "core/DbRoutines.h"
#include "core/Session.h"
#include "core/Text.h"

namespace pelor {

QList<tFieldRecord> ReadFieldRecords(Session& session, const QString& table)
{
    QList<tFieldRecord> fields;
    const QString catalogue = QStringLiteral("F_") + table;
    if (!IsPlainIdentifier(catalogue))
        return fields;
    Query q(session.db());
    if (!q.open(QStringLiteral("Select CHNAME, FIELDNAME From ") + catalogue
                + QStringLiteral(" Where FCATTR<>21 Order By DID")))
        return fields;
    for (; !q.eof(); q.next())
        fields.append({TrimLow(q.text(QStringLiteral("CHNAME"))), TrimLow(q.text(QStringLiteral("FIELDNAME")))});
    return fields;
}

QString VolumeTableOf(int typeCode) { return QStringLiteral("D_VOL") + QString::number(typeCode); }

QString FileTableOf(int typeCode) { return QStringLiteral("D_FILE") + QString::number(typeCode); }

}  // namespace pelor
