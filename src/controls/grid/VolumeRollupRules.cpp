// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/grid/VolumeRollupRules.h"

#include "core/Database.h"
#include "core/DbRoutines.h"
#include "core/Query.h"

#include <QHash>
#include <QStringList>

namespace pelor {

namespace {

// Turns stored roll-up rules into UPDATE statements that recompute volume columns from the files
// in each volume. RollUpVolumes reads both field catalogues, drops rules whose fields they do not
// list, and has ruleValue build a correlated subquery for each remaining rule. The assignment
// function then fits that subquery to the destination's type and decides what a volume without a
// value gets. The finished SET list is shared by all batches of volume DIDs. A nullable subquery
// result is the signal that ties these steps together: ruleValue produces the NULL, assignment
// resolves it.
constexpr int kIntegerType = 3, kRealType = 6, kTextType = 1, kDateType = 11;
// Bounds the bound values in one UPDATE: 1201 volumes run as three statements of 500, 500 and 201
// DIDs.
constexpr int kVolumesPerStatement = 500;

// FIELDNAME (upper case) → FIELDTYPE of a catalogue; empty when it cannot be read.
QHash<QString, int> catalogue(Database& db, const QString& table)
{
    QHash<QString, int> out;
    Query q(db);
    if (!q.open(QStringLiteral("SELECT FIELDNAME, FIELDTYPE FROM F_") + table))
        return out;
    // Keys are trimmed and upper-cased because RollUpVolumes looks up rule fields in that same
    // form. Should a name occur twice, the later row's type replaces the earlier one.
    for (; !q.eof(); q.next())
        out.insert(q.text(QStringLiteral("FIELDNAME")).trimmed().toUpper(), q.integer(QStringLiteral("FIELDTYPE")));
    return out;
}

// The pieces of one volume's statement: the file table F, correlated with the volume row.
struct Terms {
    const Dialect& d;
    bool sqlite;
    QString files, volumes;

    QString liveFiles() const
    {
        // The volume table is named without an alias, so its DID refers to the row the surrounding
        // UPDATE is working on. The text is therefore valid only inside a statement on that table.
        return QStringLiteral(" FROM ") + files + QStringLiteral(" F WHERE F.STATUS=0 AND F.PID=") + volumes
               + QStringLiteral(".DID");
    }
    QString aggregate(const QString& value) const
    {
        // An aggregate without GROUP BY yields one row even when no file matches, so SUM, AVG, MIN
        // and MAX come out NULL there and COUNT comes out 0.
        return QStringLiteral("(SELECT ") + value + liveFiles() + QLatin1Char(')');
    }
};

// The value of a rule over one volume's live files in the source's own type, NULL where there
// is none; empty when the rule writes nothing for a source of that type.
struct Value {
    enum Nature { Number, Text, Date } nature = Text;
    QString sql{};
    bool nullWhenEmpty = false;  // no file writes NULL, not the nature's empty value
};

Value::Nature natureOf(int fieldType)
{
    if (fieldType == kIntegerType || fieldType == kRealType)
        return Value::Number;
    // Any type code not named above is treated as text.
    return fieldType == kDateType ? Value::Date : Value::Text;
}

Value ruleValue(const Terms& t, const VolumeRollupRule& r, int fieldType, const VolumeRollupOptions& o)
{
    const Value::Nature source = natureOf(fieldType);
    const bool number = source == Value::Number;
    // Stricter than the nature: a type code outside the four constants has nature Text but is not
    // ordered, so maximum, minimum and range write nothing for it, while equal, count and list
    // still apply.
    const bool ordered = number || fieldType == kTextType || fieldType == kDateType;
    const QString f = QStringLiteral("F.") + r.source;
    switch (r.kind) {
    case RollupKind::Equal:
        // Without live files the inner MIN is NULL, the comparison matches no row and the subquery
        // is NULL. It is also NULL when the lowest file's field is NULL, even if later files have
        // values.
        return {source,
                QStringLiteral("(SELECT F.") + r.source + QStringLiteral(" FROM ") + t.files
                    + QStringLiteral(" F WHERE F.DID=(SELECT MIN(G.DID) FROM ") + t.files
                    + QStringLiteral(" G WHERE G.STATUS=0 AND G.PID=") + t.volumes + QStringLiteral(".DID))"),
                true};
    case RollupKind::Sum: {
        if (!number)
            return {};
        QString sum = QStringLiteral("SUM(%1)").arg(f);
        // Both casts cut toward zero, so 10.7 becomes 10 and -10.7 becomes -10. Outside SQLite an
        // integer column is left alone, its sum being whole already.
        if (o.wholeSums && t.sqlite)
            sum = QStringLiteral("CAST(%1 AS INTEGER)").arg(sum);
        else if (o.wholeSums && fieldType == kRealType)
            sum = QStringLiteral("CAST(TRUNC(%1) AS BIGINT)").arg(sum);
        // The missing ELSE gives NULL for a sum of 0 or less, which assignment turns into the
        // field's old value. The test uses the sum before truncation.
        if (o.keepWhenEmpty)
            sum = QStringLiteral("CASE WHEN SUM(%1)>0 THEN %2 END").arg(f, sum);
        return {Value::Number, t.aggregate(sum)};
    }
    case RollupKind::Average:
        if (!number)
            return {};
        // Whole numbers truncated alike on both databases.
        return {Value::Number, t.aggregate(fieldType == kIntegerType
                                               ? QStringLiteral("CASE WHEN COUNT(%1)>0 THEN SUM(%1)/COUNT(%1) END").arg(f)
                                               : QStringLiteral("AVG(%1)").arg(f))};
    case RollupKind::Maximum:
    case RollupKind::Minimum:
        if (!ordered)
            return {};
        return {source, t.aggregate((r.kind == RollupKind::Maximum ? QStringLiteral("MAX(") : QStringLiteral("MIN(")) + f
                                    + QLatin1Char(')'))};
    case RollupKind::Range:
        if (!ordered)
            return {};
        // The result is text even for numeric sources: 3, 5 and 9 with separator "-" give "3-9".
        // The separator is a caller's string, so it enters the statement through textLiteral.
        return {Value::Text, t.aggregate(t.d.concat({t.d.castToText(QStringLiteral("MIN(%1)").arg(f)),
                                                     t.d.textLiteral(o.rangeSeparator),
                                                     t.d.castToText(QStringLiteral("MAX(%1)").arg(f))}))};
    case RollupKind::Count:
        // Never NULL, so a volume without files gets 0 even under keepWhenEmpty; there is no
        // missing value for assignment to replace.
        return {Value::Number, t.aggregate(QStringLiteral("COUNT(%1)").arg(f))};
    case RollupKind::List: {
        // Values "A", NULL and " B " give "A B": NULLs are filtered out and the blanks around a
        // value are trimmed before joining.
        const QString value = QStringLiteral("TRIM(") + t.d.castToText(f) + QLatin1Char(')');
        const QString those = t.liveFiles() + QStringLiteral(" AND ") + f + QStringLiteral(" IS NOT NULL");
        // SQLite's group_concat takes no order of its own: it joins an ordered inner list.
        if (t.sqlite)
            return {Value::Text, QStringLiteral("(SELECT group_concat(L.V,' ') FROM (SELECT ") + value
                                     + QStringLiteral(" AS V") + those + QStringLiteral(" ORDER BY F.DID) L)")};
        return {Value::Text, QStringLiteral("(SELECT STRING_AGG(") + value + QStringLiteral(",' ' ORDER BY F.DID)")
                                 + those + QLatin1Char(')')};
    }
    case RollupKind::None:
        break;
    }
    return {};
}

// "DFIELD=value", the value fitted to the destination: a text field takes it as text, a number or
// date field in its own type; without files a number is 0 and a text empty (a date field NULL),
// or, when kept, the field keeps its own value.
QString assignment(const Terms& t, const QString& target, int targetType, const Value& v,
                   const VolumeRollupOptions& o)
{
    const bool textTarget = natureOf(targetType) == Value::Text;
    // Text values need no cast; numbers and dates going into a text field do, since the empty-text
    // comparisons and defaults below only fit text.
    const bool cast = textTarget && v.nature != Value::Text;
    QString sql = v.sql;
    if (o.keepWhenEmpty) {
        if (cast)
            sql = t.d.castToText(sql);
        // NULLIF makes an empty text count as no value, so COALESCE falls through to the field's
        // present content. It must follow the cast, and it is skipped for numbers and dates in
        // their own type, which cannot be compared with ''.
        if (textTarget || v.nature == Value::Text)
            sql = QStringLiteral("NULLIF(%1,'')").arg(sql);
        return target + QStringLiteral("=COALESCE(") + sql + QLatin1Char(',') + target + QLatin1Char(')');
    }
    // Reached by the equal rule, whose NULL is written as it stands and clears the field.
    if (v.nullWhenEmpty)
        return target + QLatin1Char('=') + (cast ? t.d.castToText(sql) : sql);
    if (v.nature == Value::Number) {
        // The default goes in before the cast, while the value is still a number; a text field
        // then receives the text of 0, not an empty text.
        sql = QStringLiteral("COALESCE(%1,0)").arg(sql);
        return target + QLatin1Char('=') + (cast ? t.d.castToText(sql) : sql);
    }
    if (cast)
        sql = t.d.castToText(sql);
    // A date written to a date field passes by this default and stays NULL, as '' is no date.
    if (textTarget || v.nature == Value::Text)
        sql = QStringLiteral("COALESCE(%1,'')").arg(sql);
    return target + QLatin1Char('=') + sql;
}

}  // namespace

RollupKind RollupKindOf(const QString& word)
{
    static const QHash<QString, RollupKind> kinds = {
        {QStringLiteral("等于"), RollupKind::Equal},          {QStringLiteral("求和"), RollupKind::Sum},
        {QStringLiteral("平均"), RollupKind::Average},        {QStringLiteral("平均值"), RollupKind::Average},
        {QStringLiteral("最大值"), RollupKind::Maximum},      {QStringLiteral("最小值"), RollupKind::Minimum},
        {QStringLiteral("最小值-最大值"), RollupKind::Range}, {QStringLiteral("最小值-最大数值"), RollupKind::Range},
        {QStringLiteral("计数"), RollupKind::Count},          {QStringLiteral("罗列"), RollupKind::List},
    };
    return kinds.value(word.trimmed(), RollupKind::None);
}

bool ReadVolumeRollupRules(Database& db, int typeCode, QList<VolumeRollupRule>& rules)
{
    const QString code = QString::number(typeCode);
    Query q(db);
    // Both table names are bound as compared text: type code 7 selects the rows from D_FILE7 to
    // D_VOL7. The DID order matters because a later rule replaces an earlier one with the same
    // destination.
    if (!q.open(QStringLiteral("SELECT SFIELD, DFIELD, DYGZ FROM S_DAWJKZDDY WHERE SRCTBL=? AND DSTTBL=? ORDER BY DID"),
                {QStringLiteral("D_FILE") + code, QStringLiteral("D_VOL") + code}))
        return false;
    // Rows are appended to whatever the list already holds. A row with an unknown word is kept
    // with kind None and is dropped later.
    for (; !q.eof(); q.next())
        rules.append({q.text(QStringLiteral("SFIELD")).trimmed(), q.text(QStringLiteral("DFIELD")).trimmed(),
                      RollupKindOf(q.text(QStringLiteral("DYGZ")))});
    return true;
}

bool RollUpVolumes(Database& db, int typeCode, const QList<VolumeRollupRule>& rules, const QList<int>& volumeDids,
                   const VolumeRollupOptions& options)
{
    if (volumeDids.isEmpty() || rules.isEmpty())
        return true;
    const QString code = QString::number(typeCode);
    const Terms t{db.dialect(), db.dialect().kind() == DbKind::Sqlite, QStringLiteral("D_FILE") + code,
                  QStringLiteral("D_VOL") + code};
    const QHash<QString, int> fileFields = catalogue(db, t.files);
    const QHash<QString, int> volumeFields = catalogue(db, t.volumes);
    QStringList targets;
    QHash<QString, QString> assignments;
    for (const VolumeRollupRule& rule : rules) {
        // The default kinds leave out Equal, Count and List, so a caller that wants those must
        // name them in its options.
        if (!options.kinds.contains(rule.kind))
            continue;
        const VolumeRollupRule r{rule.source.trimmed().toUpper(), rule.target.trimmed().toUpper(), rule.kind};
        // Field names are concatenated into the SQL, hence the identifier test as well as the
        // catalogue lookup. A catalogue that could not be read is empty and so passes over every
        // rule.
        if (!IsPlainIdentifier(r.source) || !IsPlainIdentifier(r.target) || !fileFields.contains(r.source)
            || !volumeFields.contains(r.target))
            continue;
        const Value value = ruleValue(t, r, fileFields.value(r.source), options);
        if (value.sql.isEmpty())
            continue;
        // Keeps a destination once in the SET list: its place comes from the first rule, its
        // expression from the last. A later rule that yields no value, such as a sum over text,
        // was skipped above and leaves the earlier one in force.
        if (!assignments.contains(r.target))
            targets << r.target;
        assignments.insert(r.target, assignment(t, r.target, volumeFields.value(r.target), value, options));
    }
    if (targets.isEmpty())
        return true;
    QStringList set;
    for (const QString& target : std::as_const(targets))
        set << assignments.value(target);
    const QString head = QStringLiteral("UPDATE ") + t.volumes + QStringLiteral(" SET ") + set.join(QLatin1Char(','))
                         + QStringLiteral(" WHERE DID IN (");
    // The last group may be shorter, as mid stops at the end of the list. Markers and bound values
    // are built in the same loop so that their numbers agree.
    for (qsizetype i = 0; i < volumeDids.size(); i += kVolumesPerStatement) {
        const QList<int> part = volumeDids.mid(i, kVolumesPerStatement);
        QString marks;
        QVariantList binds;
        binds.reserve(part.size());
        for (int did : part) {
            marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
            binds << did;
        }
        // Stops at the first failing group. Groups already run are not undone here; no transaction
        // is opened, so that rests with the caller.
        if (!db.exec(head + marks + QLatin1Char(')'), binds))
            return false;
    }
    return true;
}

bool RollUpVolumes(Database& db, int typeCode, const QList<int>& volumeDids, const VolumeRollupOptions& options)
{
    if (volumeDids.isEmpty())
        return true;
    QList<VolumeRollupRule> rules;
    // The short circuit means no volume is touched when the rules cannot be read.
    return ReadVolumeRollupRules(db, typeCode, rules) && RollUpVolumes(db, typeCode, rules, volumeDids, options);
}

}  // namespace pelor
