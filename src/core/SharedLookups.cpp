// SPDX-License-Identifier: GPL-3.0-or-later
#include "SharedLookups.h"

#include "core/DbRoutines.h"
#include "core/Lookups.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/SqlBinds.h"
#include "core/Text.h"
#include "platform/NetworkInfo.h"

#include <QRegularExpression>
#include <QSet>

#include <functional>

namespace pelor {

// Reads small facts from the rights, catalogue and settings tables and shapes them as text, lists
// or codes. The two login-window entry points share one routine and differ only in where the
// current time comes from. Row numbers held as text are bound through IntBind, while names and
// values that have to stand inside a statement pass an identifier check or the dialect's literals.
// EnsureReportColumns alone changes the database, in one outer transaction with a savepoint for
// each statement.
QString FormatAdapterAddress(const QString& hexDigits)
{
    static const QRegularExpression re(QStringLiteral("^[0-9A-Fa-f]{12}$"));
    if (!re.match(hexDigits).hasMatch())
        return {};
    QStringList pairs;
    // The fixed bound of 12 relies on the match above; "0a1b2c3d4e5f" is cut into 0A, 1B, 2C, 3D,
    // 4E and 5F.
    for (int i = 0; i < 12; i += 2)
        pairs << hexDigits.mid(i, 2).toUpper();
    return pairs.join(QLatin1Char('-'));
}

QString GetMacAddress() { return FormatAdapterAddress(LocalAdapterAddress()); }

// Works in two reads: the comma list in BZ says what was granted, and S_QZH says which of those
// fonds exist. Only names found in both enter the result, so a leftover grant for a deleted fonds
// drops out. With BZ "1, 11" and fonds 1, 2 and 11 the result is ('sdssds','1','11'). Callers put
// the text straight into a statement, which is why each name is quoted by the dialect.
QString GetUserFondsList(Session& session, const QString& userCode)
{
    const Dialect& d = session.dialect();
    QString bz;
    {
        // Only the first row by DID is used when several roles of the user carry the right. The
        // block closes this query before the next one opens.
        Query q(session.db());
        if (q.open(QStringLiteral(" SELECT BZ FROM S_ROLERIGHT WHERE GNID=99998 AND JSID IN (SELECT JSID FROM "
                                  "S_USERROLE WHERE YHID IN( SELECT DID FROM S_USER WHERE ")
                       + d.equalsIgnoringCase(QStringLiteral("USERCODE"))
                       + QStringLiteral(" ) ) ORDER BY DID"),
                   {userCode})
            && !q.eof())
            bz = q.text(QStringLiteral("BZ"));
    }
    // A right on fonds "11" is no right on fonds "1": the items are compared whole.
    QSet<QString> granted;
    for (const QString& item : bz.split(QLatin1Char(','))) {
        const QString t = TrimLow(item);
        // Empty items, as in "1,,2", are dropped; otherwise a fonds with a blank QZH would count
        // as granted.
        if (!t.isEmpty())
            granted.insert(t);
    }
    QString list = QStringLiteral("('sdssds'");
    if (!granted.isEmpty()) {
        Query q(session.db());
        if (q.open(QStringLiteral(" SELECT * FROM S_QZH  ORDER BY DID"))) {
            for (; !q.eof(); q.next()) {
                const QString qzh = TrimLow(q.text(QStringLiteral("QZH")));
                if (granted.contains(qzh))
                    list += QLatin1Char(',') + d.textLiteral(qzh);
            }
        }
    }
    return list + QLatin1Char(')');
}

// Appends to both lists without clearing them, so the caller passes empty lists or collects over
// several tables. On a refused name or a failed read they stay as they were.
void GetRequiredFieldNames(Session& session, const QString& table, QStringList& notNull,
                           QStringList& noDuplicate)
{
    const QString catalogue = QStringLiteral("F_") + table;
    // A table name cannot be bound as a parameter, so it is checked before it is joined into the
    // statement.
    if (!IsPlainIdentifier(catalogue))
        return;
    // NOTNULL is a keyword in some databases, so the dialect writes the column name for the
    // statement; the result is still read under the plain name.
    const QString nn = session.dialect().sqlName(QStringLiteral("NOTNULL"));
    Query q(session.db());
    if (!q.open(QStringLiteral("Select CHNAME, ") + nn + QStringLiteral(", NOTDUP From ") + catalogue
                + QStringLiteral(" Where FCATTR<>21 And (") + nn
                + QStringLiteral("=1 or NOTDUP=1) ORDER BY DID")))
        return;
    for (; !q.eof(); q.next()) {
        const QString name = q.text(QStringLiteral("CHNAME"));
        // A field with both marks goes into both lists.
        if (q.value(QStringLiteral("NOTNULL")).toInt() == 1)
            notNull << name;
        if (q.value(QStringLiteral("NOTDUP")).toInt() == 1)
            noDuplicate << name;
    }
}

bool IsInTimeWindow(const QDateTime& now, const QDateTime& begin, const QDateTime& end)
{
    return begin <= now && now <= end;
}

// The date itself carries no meaning; it only has to be the same for every value compared. Two
// moments at 09:30 on different days become equal.
QDateTime TimeOfDay(const QDateTime& t)
{
    return QDateTime(QDate(2000, 1, 1), t.time());
}

namespace {

const char* kStampFormat = "yyyy-MM-dd HH:mm:ss";
const char* kTimeFormat = "HH:mm:ss";
const char* kJoin = " 至 ";  // UTF-8

// The one window row a statement finds: false when there is none (or it cannot be read).
bool readWindow(Session& session, const QString& sql, const QVariantList& binds, QDateTime& begin,
                QDateTime& end)
{
    Query q(session.db());
    if (!q.open(sql, binds) || q.eof())
        return false;
    begin = AsDateTime(q.value(QStringLiteral("SETTIMEBEGIN")));
    end = AsDateTime(q.value(QStringLiteral("SETTIMEEND")));
    return true;
}

// Looks for the user's own row first and for the global row only when that finds nothing, so the
// two are never combined. The clock is a function because the time is needed only once a window is
// found; without one it is not asked at all. windowText is filled for results 1 and 2, begin and
// end only for 2.
int checkWindow(Session& session, const QString& userDid, const std::function<QDateTime()>& clock,
                QString& windowText, QDateTime& begin, QDateTime& end)
{
    QDateTime b, e, now;
    if (readWindow(session,
                   QStringLiteral("Select SETTIMEBEGIN, SETTIMEEND From S_TBLSETTIME Where SETTYPE=1  "
                                  "And LOGINTYPE=0 And USERDID=? ORDER BY DID"),
                   {IntBind(userDid)}, b, e)) {
        now = clock();
        windowText = b.toString(QLatin1String(kStampFormat)) + QString::fromUtf8(kJoin)
                     + e.toString(QLatin1String(kStampFormat));
    } else if (readWindow(session,
                          QStringLiteral("Select SETTIMEBEGIN, SETTIMEEND From S_TBLSETTIME Where "
                                         "SETTYPE=0  And LOGINTYPE=0 ORDER BY DID"),
                          {}, b, e)) {
        // All three values move to the same fixed date, so only the time of day decides. With a
        // window from 08:00:00 to 18:00:00, 18:00:00 still gives 1 and 18:00:01 gives 2.
        now = TimeOfDay(clock());
        b = TimeOfDay(b);
        e = TimeOfDay(e);
        windowText = b.toString(QLatin1String(kTimeFormat)) + QString::fromUtf8(kJoin)
                     + e.toString(QLatin1String(kTimeFormat));
    } else {
        return 0;
    }
    // A bound that is not set does not bound.
    const bool afterBegin = !b.isValid() || b <= now;
    const bool beforeEnd = !e.isValid() || now <= e;
    if (afterBegin && beforeEnd)
        return 1;
    // For the global window these carry the fixed date of TimeOfDay, so only their time part means
    // something to the caller.
    begin = b;
    end = e;
    return 2;
}

}  // namespace

int CheckLoginTimeWindow(Session& session, const QString& userDid, QString& windowText,
                         QDateTime& begin, QDateTime& end)
{
    return checkWindow(session, userDid, [&] { return GetServerTime(session.db(), session.clock); },
                       windowText, begin, end);
}

int CheckLoginTimeWindowAt(Session& session, const QString& userDid, const QDateTime& now,
                           QString& windowText, QDateTime& begin, QDateTime& end)
{
    return checkWindow(session, userDid, [&] { return now; }, windowText, begin, end);
}

QString GetFondsName(Session& session, const QString& qzh)
{
    Query q(session.db());
    if (!q.open(QStringLiteral("select QZMC from S_QZH where QZH=? ORDER BY DID"), {qzh}) || q.eof())
        return {};
    return TrimLow(q.text(QStringLiteral("QZMC")));
}

// The kind of table decides which catalogue holds the name and how the key is cut from the table
// name. Each statement names its column NEWNAME, so one read at the end serves all three.
QString GetLibraryName(Session& session, const QString& table)
{
    const QString up = table.toUpper();
    QString sql;
    QVariant key;
    if (up.contains(QLatin1String("T_ZTK"))) {
        sql = QStringLiteral("Select ZTKMC as NEWNAME From S_ZTKML Where DID=?");
        // Skips the five characters of "T_ZTK": "T_ZTK12" gives 12. The prefix has to open the
        // name for this to hit the number.
        key = IntBind(table.mid(5));
    } else if (up.contains(QLatin1String("W_QT"))) {
        sql = QStringLiteral("Select WJKMC as NEWNAME From W_WJKGL Where DID=?");
        // Skips the four characters of "W_QT": "W_QT7" gives 7.
        key = IntBind(table.mid(4));
    } else {
        QString code;
        int level = 0;
        ParseTableName(table, code, level);
        sql = QStringLiteral("Select CHNAME as NEWNAME From S_DALX Where STATUS=0 And CODE=?");
        // A code that is no integer becomes a null bind, which matches no row, so the name comes
        // back empty.
        key = IntBind(code);
    }
    Query q(session.db());
    if (!q.open(sql + QStringLiteral(" ORDER BY DID"), {key}) || q.eof())
        return {};
    return TrimLow(q.text(QStringLiteral("NEWNAME")));
}

// The column's type in the open query, not the look of the value, chooses the form. The same "12"
// is quoted for a text column and goes through the number check for a numeric one.
QString SqlValueText(const Query& query, const QString& field, const QString& value)
{
    const Dialect& d = query.database().dialect();
    switch (query.columnType(field)) {
    case QMetaType::QString:
        return d.textLiteral(value);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
        if (TrimLow(value).isEmpty())
            return QStringLiteral("''");
        // A number enters the text only when it reads as one.
        return d.valueLiteral(value);
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        if (TrimLow(value).isEmpty())
            return QStringLiteral("''");
        const QDateTime t = AsDateTime(QVariant(TrimLow(value)));
        // Text that does not read as a date is kept as a quoted literal instead of being lost.
        return t.isValid() ? d.dateTimeLiteral(t) : d.textLiteral(value);
    }
    default:
        // An empty result is no valid SQL operand, so the caller has to test for it before joining
        // it into a statement.
        return {};
    }
}

namespace {

// The report-template columns added to S_REPORT by the upgrade, with their catalogue rows
// (numbered after the largest catalogue DID by their place in this list).
struct ReportColumn {
    const char* name;
    const char* chName;
    int fieldType;
    int length;
    int offset;
};

// The last number is added to the largest catalogue DID. With a largest DID of 40, DEFKIND gets 41
// and SQLPro 44; if only SQLPARAM is missing it still gets 43. The offsets must stay distinct, or
// two new rows would share a DID.
const ReportColumn kReportColumns[] = {
    {"DEFKIND", "自定义SQL类型", 3, 0, 1},
    {"PARAMKIND", "参数类型", 3, 0, 2},
    {"SQLPARAM", "参数名称", 1, 100, 3},
    {"SQLPro", "存储过程语句", 1, 2000, 4},
};

}  // namespace

bool EnsureReportColumns(Session& session)
{
    Database& db = session.db();
    const Dialect& d = session.dialect();
    QList<const ReportColumn*> missing;
    {
        // The condition is never true, so no rows come back, but the result still describes the
        // table's columns.
        const QString probe = QStringLiteral("SELECT * FROM S_REPORT where 1=0");
        db.freshInTransaction(probe);
        Query q(db);
        if (!q.open(probe))
            return false;
        for (const ReportColumn& c : kReportColumns) {
            if (!q.hasColumn(QString::fromLatin1(c.name)))
                missing << &c;
        }
    }
    if (missing.isEmpty())
        return true;

    Transaction tx(db);
    if (!tx.ok())
        return false;
    // The catalogue numbers are taken under the lock, so two clients cannot take the same ones.
    if (!TakeLock(db, d.lockTable(QStringLiteral("F_S_REPORT"))))
        return false;
    // A negative value is taken as a failed read; numbering from it could collide with existing
    // rows.
    const int b = GetMaxId(db, QStringLiteral("F_S_REPORT"), QStringLiteral("DID"));
    if (b < 0)
        return false;
    int failures = 0;
    for (const ReportColumn* c : missing) {
        const QString name = QString::fromLatin1(c->name);
        // Each statement in a savepoint of its own: a failure is counted and the rest goes on.
        auto step = [&](const QString& sql, const QVariantList& binds) {
            // PostgreSQL refuses further statements in a transaction once one has failed; the
            // savepoint keeps such a failure from reaching the outer transaction.
            Transaction sp(db);
            if (sp.ok() && db.exec(sql, binds) && sp.commit())
                return;
            ++failures;
        };
        // The column allows NULL because reports already stored have no value for it.
        step(d.addColumn(QStringLiteral("S_REPORT"),
                         name + d.columnType(c->fieldType, QString::number(c->length)) + QStringLiteral(" NULL")),
             {});
        // NOTNULL and NOTDUP are stored as 0, so GetRequiredFieldNames does not list these
        // columns.
        step(QStringLiteral("insert into F_S_REPORT(DID, FIELDNAME, CHNAME, FIELDTYPE, LENGTH, ")
                 + d.sqlName(QStringLiteral("NOTNULL"))
                 + QStringLiteral(",  NOTDUP, NOTINWEB, FCATTR, FMATTR, READONLYCOLS)  values(?, ?, ?, ?, ?, "
                                  "0, 0, 0, 0, 0, '1101000000000000')"),
             {b + c->offset, name, QString::fromUtf8(c->chName), c->fieldType, c->length});
    }
    // One failed step rejects the whole upgrade, including the steps that succeeded.
    if (failures > 0) {
        tx.rollback();
        return false;
    }
    return tx.commit();
}

}  // namespace pelor
