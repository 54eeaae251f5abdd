// SPDX-License-Identifier: GPL-3.0-or-later
#include "Numbering.h"

#include "core/DbRoutines.h"
#include "core/Lookups.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/SharedLookups.h"
#include "core/Text.h"

namespace pelor {

namespace {

// Finds the next number of a field within a group of rows. GetNextValue turns each condition line
// into a comparison, using storedCode and through it Lookup to replace a shown value by its stored
// code, then asks the database for the largest number, adds one and pads the result with PadZeros.
// Its result starts as this text, which stays in place on every early return, so callers have to
// test for it before using the value. LoadRules stands apart and only reads the rule rows.
const QString kFailed = QStringLiteral("-1");

// The code a column stores for a value shown to the user, by the column's own code table; the
// value itself when the column has none or the table does not list it.
QString storedCode(Session& session, const QString& table, const QString& fieldName,
                   const QString& chName, const QString& shown)
{
    tTblRec rec;
    tCrtlTblCode::Lookup(session, table, fieldName, rec);
    // The second try goes by the Chinese name; Lookup sets NotFound afresh, so the first miss
    // leaves no trace.
    if (rec.NotFound)
        tCrtlTblCode::Lookup(session, table, chName, rec);
    // A display column that is empty or equal to the code column means there is nothing to
    // translate. The three names go into the statement's text, so each must be a plain identifier.
    if (rec.NotFound || rec.DESSHOW.isEmpty() || rec.DESSHOW.compare(rec.DESCODE, Qt::CaseInsensitive) == 0
        || !IsPlainIdentifier(rec.CODETBL) || !IsPlainIdentifier(rec.DESCODE)
        || !IsPlainIdentifier(rec.DESSHOW))
        return shown;
    Query q(session.db());
    if (!q.open(QStringLiteral("Select ") + rec.DESCODE + QStringLiteral(" From ") + rec.CODETBL
                    + QStringLiteral(" Where ") + rec.DESSHOW + QStringLiteral("=?"),
                {shown})
        || q.eof())
        return shown;
    // The first matching row decides. If "Long" is listed with code 3 the answer is 3; an empty
    // code counts as not listed.
    const QString code = TrimLow(q.value(0).toString());
    return code.isEmpty() ? shown : code;
}

}  // namespace

bool tCtrlZZZDSZTbl::LoadRules(Session& session, int type, const QString& fonds,
                               QList<tCtrlZZZDSZRec>& list, const QString& table)
{
    Query q(session.db());
    if (!q.open(QStringLiteral("Select DID, QZH, LIBCODE, TABLENAME, TYPE, FIELDNAME, DESTFIELDNAME, "
                               "DESTFIELDCHNAME, DESTFIELDLENGTH, ALLDATA From S_ZZZDSZ Where QZH=? And "
                               "TABLENAME=? And TYPE=? ORDER BY DID"),
                {fonds, table, type}))
        return false;
    // Records are added to what the list already holds, so a second call with the same list
    // doubles them.
    for (; !q.eof(); q.next()) {
        tCtrlZZZDSZRec r;
        r.DID = q.integer(QStringLiteral("DID"));
        r.QZH = TrimLow(q.text(QStringLiteral("QZH")));
        r.LIBCODE = q.integer(QStringLiteral("LIBCODE"));
        r.TABLENAME = TrimLow(q.text(QStringLiteral("TABLENAME")));
        r.FIELDNAME = TrimLow(q.text(QStringLiteral("FIELDNAME")));
        r.DESTFIELDNAME = TrimLow(q.text(QStringLiteral("DESTFIELDNAME")));
        r.DESTFIELDCHNAME = TrimLow(q.text(QStringLiteral("DESTFIELDCHNAME")));
        // Empty or non-numeric text gives 0, a width at which PadZeros adds nothing.
        r.DESTFIELDLENGTH = TrimLow(q.text(QStringLiteral("DESTFIELDLENGTH"))).toInt();
        r.ALLDATA = q.integer(QStringLiteral("ALLDATA"));
        list.append(r);
    }
    return true;
}

QString tControlData::PadZeros(int width, const QString& text)
{
    // Width 4 turns "27" into "0027" and leaves "12345" whole: text is never cut, and the count of
    // zeros cannot be negative.
    return text.length() >= width ? text : QString(width - text.length(), QLatin1Char('0')) + text;
}

void tControlData::GetNextValue(Session& session, int width, const QString& tableName,
                                const QString& fieldName, const QString& where,
                                const QStringList& conditions, QString& value,
                                const QVariantList& whereBinds)
{
    value = kFailed;
    if (!IsPlainIdentifier(tableName) || !IsPlainIdentifier(fieldName))
        return;
    Database& db = session.db();
    // The column types, for the literals of the conditions and the ranking of the maximum.
    Query probe(db);
    // The condition 1=0 matches no row; only the columns and their types are wanted.
    if (!probe.open(QStringLiteral("Select * From ") + tableName + QStringLiteral(" Where 1=0"))
        || !probe.hasColumn(fieldName))
        return;
    const QString catalogue = QStringLiteral("F_") + tableName;
    // A condition that is always true stands in for an empty one, so that the lines below can be
    // joined with And.
    QString condition = where.trimmed().isEmpty() ? QStringLiteral("1=1") : where;
    for (const QString& line : conditions) {
        // Only the first "=" separates, so a value may contain more of them: "a=b=c" is the name a
        // with the value "b=c".
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString name = TrimLow(eq < 0 ? line : line.left(eq));
        if (name.isEmpty())
            continue;
        const QString f = GetFieldEnName(session, name, catalogue, 2);
        // A line that cannot be resolved ends the whole call. Leaving it out would widen the group
        // and give a number counted over the wrong rows.
        if (!IsPlainIdentifier(f))
            return;
        const QString shown = eq < 0 ? QString() : line.mid(eq + 1);
        const QString literal = SqlValueText(probe, f, storedCode(session, tableName, f, name, shown));
        if (literal.isEmpty())
            return;
        condition += QStringLiteral(" And ") + f + QLatin1Char('=') + literal;
    }
    const Dialect& d = db.dialect();
    const bool text = probe.columnType(fieldName) == QMetaType::QString;
    QString sql;
    QVariantList binds = whereBinds;
    if (text) {
        // As text "999" ranks above "1000": the longest values first, then their text.
        const QString among = QStringLiteral(" From ") + tableName + QStringLiteral(" Where (") + condition
                              + QStringLiteral(") And ") + fieldName + QStringLiteral(" is not null");
        // Of "999", "0002" and "1000", the inner select finds length 4 and the outer one takes
        // "1000" from the two values that long.
        sql = QStringLiteral("Select ") + d.ifNull(QStringLiteral("Max(") + fieldName + QLatin1Char(')'),
                                                   QStringLiteral("'0'"))
              + QStringLiteral(" as MaxValue") + among + QStringLiteral(" And ") + d.textLength(fieldName)
              + QStringLiteral("=(Select Max(") + d.textLength(fieldName) + QLatin1Char(')') + among
              + QLatin1Char(')');
        // The condition stands in both the outer and the inner select, so its placeholders occur
        // twice and the values must follow twice: one bound 7 becomes 7, 7.
        binds += whereBinds;
    } else {
        sql = QStringLiteral("Select ")
              + d.ifNull(QStringLiteral("Max(") + fieldName + QLatin1Char(')'), QStringLiteral("0"))
              + QStringLiteral(" as MaxValue From ") + tableName + QStringLiteral(" Where ") + condition;
    }
    Query q(db);
    if (!q.open(sql, binds))
        return;
    // No row at all (the text form over no rows) is the empty maximum.
    const QString max = q.eof() ? QStringLiteral("0") : TrimLow(q.value(0).toString());
    bool ok = false;
    qlonglong n = (max.isEmpty() ? QStringLiteral("0") : max).toLongLong(&ok);
    if (!ok) {
        // A real column answers its maximum as "12.0".
        const double real = max.toDouble(&ok);
        // Only whole values pass: "12.0" becomes 12, while "12.5" leaves the result at "-1".
        if (!ok || real != double(qlonglong(real)))
            return;
        n = qlonglong(real);
    }
    const qlonglong next = n + 1;
    // An empty group has the maximum 0 and starts at 1. At width 4, "0041" leads to "0042" and
    // 9999 to "10000". A maximum of -1 would give 0, which is replaced by 1.
    value = PadZeros(width, QString::number(next == 0 ? 1 : next));
}

void tCrtlTblCode::Lookup(Session& session, const QString& tableName, const QString& fieldName,
                          tTblRec& rec)
{
    Query q(session.db());
    // Set before the query, so a failed statement and a missing row look alike to the caller; the
    // other members of rec are then left as they were.
    rec.NotFound = true;
    if (!q.open(QStringLiteral("Select DID, CODETBL, DESCODE, DESSHOW From S_TBLCODE Where ")
                    + session.dialect().equalsIgnoringCase(QStringLiteral("TBLNAME"))
                    + QStringLiteral(" And SRCFIELDNAME=?"),
                {tableName, fieldName})
        || q.eof())
        return;
    rec.NotFound = false;
    rec.DID = q.integer(QStringLiteral("DID"));
    rec.CODETBL = TrimLow(q.text(QStringLiteral("CODETBL")));
    rec.DESCODE = TrimLow(q.text(QStringLiteral("DESCODE")));
    rec.DESSHOW = TrimLow(q.text(QStringLiteral("DESSHOW")));
}

}  // namespace pelor
