// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/operations/VolumeRollups.h"

#include "core/Database.h"
#include "core/DbRoutines.h"
#include "core/Query.h"

#include <QHash>
#include <QStringList>

namespace pelor {

namespace {

// Turns the stored field rules into one SET list and applies it to volume rows in slices of ids.
// RecomputeVolumeRollups loads both catalogues, has RollupAssignment turn each accepted rule into
// a subquery, and joins the results into an UPDATE head that every slice reuses. All reading is
// finished before the first write. No transaction is opened here, so slices written before a
// failing one are undone only if the caller rolls back.
constexpr int kIntegerType = 3, kRealType = 6, kTextType = 1, kDateType = 11;
constexpr int kVolumesPerStatement = 500;

// FIELDNAME (upper case) → FIELDTYPE of a catalogue; empty when it cannot be read.
QHash<QString, int> catalogue(Database& db, const QString& table)
{
    QHash<QString, int> out;
    Query q(db);
    if (!q.open(QStringLiteral("SELECT FIELDNAME, FIELDTYPE FROM F_") + table))
        return out;
    // Names are trimmed and upper-cased exactly as the rule fields are later, so the contains()
    // checks do not depend on letter case.
    for (; !q.eof(); q.next())
        out.insert(q.text(QStringLiteral("FIELDNAME")).trimmed().toUpper(), q.integer(QStringLiteral("FIELDTYPE")));
    return out;
}

}  // namespace

QString RollupAssignment(const QString& rule, int fieldType, const QString& sourceField,
                         const QString& targetField, const QString& fileTable, const QString& volumeTable)
{
    const bool number = fieldType == kIntegerType || fieldType == kRealType;
    const bool text = fieldType == kTextType || fieldType == kDateType;
    if (!number && !text)
        return {};
    const QString f = QStringLiteral("F.") + sourceField;
    QString value;
    if (rule == QStringLiteral("求和") || rule == QStringLiteral("平均")) {
        if (!number)
            return {};
        // SUM over no rows is NULL, hence the COALESCE. COUNT(field) ignores NULLs, so an integer
        // average over 3, 4 and NULL is 7/2, stored as 3.
        if (rule == QStringLiteral("求和"))
            value = QStringLiteral("COALESCE(SUM(%1),0)").arg(f);
        else if (fieldType == kIntegerType)
            // Truncated alike on both databases, and 0 without files.
            value = QStringLiteral("CASE WHEN COUNT(%1)=0 THEN 0 ELSE SUM(%1)/COUNT(%1) END").arg(f);
        else
            value = QStringLiteral("COALESCE(AVG(%1),0)").arg(f);
    } else if (rule == QStringLiteral("最大值") || rule == QStringLiteral("最小值")) {
        const QString fn = rule == QStringLiteral("最大值") ? QStringLiteral("MAX") : QStringLiteral("MIN");
        // MIN and MAX run on the column itself and the cast comes after, so dates compare as dates
        // and not as their text.
        value = number ? QStringLiteral("COALESCE(%1(%2),0)").arg(fn, f)
                       : QStringLiteral("COALESCE(CAST(%1(%2) AS VARCHAR(255)),'')").arg(fn, f);
    } else if (rule == QStringLiteral("最小值-最大值")) {
        // Values 3 to 9 give '3-9'. With no values both casts are NULL, the standard || then
        // yields NULL, and COALESCE stores '' instead of a lone dash.
        value = QStringLiteral("COALESCE(CAST(MIN(%1) AS VARCHAR(120)) || '-' || CAST(MAX(%1) AS VARCHAR(120)),'')")
                    .arg(f);
    } else {
        return {};
    }
    // The subquery refers to the DID of the volume row being updated, which lets one UPDATE serve
    // many volumes. All names are concatenated, so the caller must have checked them as
    // identifiers.
    return targetField + QStringLiteral("=(SELECT ") + value + QStringLiteral(" FROM ") + fileTable
           + QStringLiteral(" F WHERE F.STATUS=0 AND F.PID=") + volumeTable + QStringLiteral(".DID)");
}

bool RecomputeVolumeRollups(Database& db, int typeCode, const QList<int>& volumeDids)
{
    if (volumeDids.isEmpty())
        return true;
    const QString code = QString::number(typeCode);
    const QString files = QStringLiteral("D_FILE") + code;
    const QString volumes = QStringLiteral("D_VOL") + code;
    // The catalogues are read first: no second query runs while the rules are read.
    const QHash<QString, int> fileFields = catalogue(db, files);
    const QHash<QString, int> volumeFields = catalogue(db, volumes);
    Query rules(db);
    if (!rules.open(QStringLiteral("SELECT SFIELD, DFIELD, DYGZ FROM S_DAWJKZDDY WHERE SRCTBL=? AND DSTTBL=? AND DYGZ<>? "
                                   "ORDER BY DID"),
                    {files, volumes, QStringLiteral("等于")}))
        return false;
    QStringList assignments;
    for (; !rules.eof(); rules.next()) {
        const QString source = rules.text(QStringLiteral("SFIELD")).trimmed().toUpper();
        const QString target = rules.text(QStringLiteral("DFIELD")).trimmed().toUpper();
        // These names end up as SQL text, so a rule must pass the identifier check and name a
        // known column on both sides.
        if (!IsPlainIdentifier(source) || !IsPlainIdentifier(target) || !fileFields.contains(source)
            || !volumeFields.contains(target))
            continue;
        const QString a = RollupAssignment(rules.text(QStringLiteral("DYGZ")).trimmed(), fileFields.value(source),
                                           source, target, files, volumes);
        if (!a.isEmpty())
            assignments << a;
    }
    rules.close();
    // Without a usable rule the SET list would be empty and the UPDATE invalid, so this counts as
    // nothing to do.
    if (assignments.isEmpty())
        return true;
    const QString head = QStringLiteral("UPDATE ") + volumes + QStringLiteral(" SET ") + assignments.join(QLatin1Char(','))
                         + QStringLiteral(" WHERE DID IN (");
    // Slicing bounds the placeholders per statement: 1,200 ids run as 500, 500 and 200.
    for (qsizetype i = 0; i < volumeDids.size(); i += kVolumesPerStatement) {
        const QList<int> part = volumeDids.mid(i, kVolumesPerStatement);
        QStringList marks;
        QVariantList binds;
        for (int did : part) {
            marks << QStringLiteral("?");
            binds << did;
        }
        if (!db.exec(head + marks.join(QLatin1Char(',')) + QLatin1Char(')'), binds))
            return false;
    }
    return true;
}

}  // namespace pelor
