// SPDX-License-Identifier: GPL-3.0-or-later
#include "dataexchange/transferin/TransferInLevels.h"

#include "core/Database.h"
#include "core/Query.h"
#include "core/Text.h"

namespace pelor {

// The code is appended unchecked, so callers pass it through IsTypeCode before the name reaches a
// statement. Volume with code "12" gives D_Vol12.
QString LevelTable(TransferLevel level, const QString& code)
{
    switch (level) {
    case TransferLevel::Project:
        return QStringLiteral("D_Prj") + code;
    case TransferLevel::Volume:
        return QStringLiteral("D_Vol") + code;
    case TransferLevel::File:
        break;
    }
    return QStringLiteral("D_File") + code;
}

// One to nine digits pass. Nine digits make at most 999999999, which fits an int, so the toInt()
// in ReadTypeLevels cannot overflow. The plain '0' to '9' range also keeps out the other Unicode
// digits that QChar::isDigit() accepts.
bool IsTypeCode(const QString& code)
{
    if (code.isEmpty() || code.size() > 9)
        return false;
    for (const QChar c : code) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

bool ReadArchiveTypes(Database& db, ArchiveTypeList& out, QString* error)
{
    // Emptied first, so a failed read leaves no types of an earlier database behind.
    out = {};
    Query q(db);
    // Deleted types carry a DELTOR where the table has one; this system's S_DALX marks them by
    // STATUS instead, and a statement on a missing column would list nothing at all.
    const bool byDeltor = q.open(QStringLiteral("SELECT * FROM S_DALX WHERE 1=0")) && q.hasColumn(QStringLiteral("DELTOR"));
    // DELTOR wins when the table has both columns; with neither, every type is listed.
    const bool byStatus = !byDeltor && q.hasColumn(QStringLiteral("STATUS"));
    q.close();
    QString sql = QStringLiteral("SELECT * FROM S_DALX ");
    if (byDeltor)
        sql += QStringLiteral(" WHERE DELTOR = '' OR DELTOR IS NULL");
    else if (byStatus)
        sql += QStringLiteral(" WHERE STATUS=0");
    sql += QStringLiteral(" ORDER BY CODE ");
    if (!q.open(sql)) {
        if (error)
            *error = db.scrub(q.lastError());
        return false;
    }
    // Both lists grow in the same pass, so one index picks the name and the code of the same type.
    for (; !q.eof(); q.next()) {
        out.names.append(TrimLow(q.text(QStringLiteral("CHNAME"))));
        out.codes.append(TrimLow(q.text(QStringLiteral("CODE"))));
    }
    return true;
}

// The code is bound as an integer and the first matching row is read; on false, out keeps what it
// held.
bool ReadTypeLevels(Database& db, const QString& code, TypeLevels& out)
{
    if (!IsTypeCode(code))
        return false;
    Query q(db);
    if (!q.open(QStringLiteral("SELECT * FROM S_DALX  WHERE CODE = ?"), {code.toInt()}) || q.eof())
        return false;
    out.hasPrj = q.integer(QStringLiteral("HASPRJ"));
    out.hasVol = q.integer(QStringLiteral("HASVOL"));
    return true;
}

bool ReadLevelCatalogue(Database& db, TransferLevel level, const QString& code, QList<CatalogueField>& out)
{
    // Cleared before the code is checked, so each false return leaves an empty list.
    out.clear();
    if (!IsTypeCode(code))
        return false;
    // A table name cannot be a bound parameter, which is why the digits check above has to come
    // first. File with code "3" reads F_D_File3.
    Query q(db);
    if (!q.open(QStringLiteral("SELECT * FROM F_") + LevelTable(level, code)))
        return false;
    for (; !q.eof(); q.next())
        out.append({TrimLow(q.text(QStringLiteral("FIELDNAME"))), TrimLow(q.text(QStringLiteral("CHNAME")))});
    return true;
}

}  // namespace pelor
