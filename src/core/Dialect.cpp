// SPDX-License-Identifier: GPL-3.0-or-later
#include "Dialect.h"

#include "core/Text.h"

#include <QSet>

namespace pelor {

namespace {

// Words the statements and expressions that differ between five database kinds; it only builds
// text and runs nothing. Dialect::forKind picks the shared object for a kind, its class overrides
// what that database words differently, and the Dialect bodies at the end serve the rest. An empty
// text or list means that the kind has no such statement or needs none, so callers must test for
// it. Question marks stay in the text for the caller to bind, which makes their number and order
// part of what a method promises. Names and expressions are inserted as they come.
QString commonColumnType(int fieldType, const QString& length, const char* dateType,
                         const char* blobType)
{
    switch (fieldType) {
    // The leading blank lets the type be put straight after a column name; code 1 with length "20"
    // gives " varchar(20)". The other codes ignore the length, and an unknown code gives an empty
    // text.
    case 1: return QStringLiteral(" varchar(") + length + QLatin1Char(')');
    case 3: return QStringLiteral(" int");
    case 6: return QStringLiteral(" float");
    case 11: return QLatin1Char(' ') + QLatin1String(dateType);
    case 15: return QLatin1Char(' ') + QLatin1String(blobType);
    default: return {};
    }
}

// Whole seconds, with no time zone conversion; an invalid date-time gives an empty text, which the
// literals built on it then wrap as they would any other.
QString isoStamp(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

class SqlServerDialect : public Dialect {
public:
    QString textLength(const QString& expr) const override
    {
        // LEN leaves trailing blanks out of the count, so longestFirst ranks texts that differ
        // only in those as equally long.
        return QStringLiteral("LEN(") + expr + QLatin1Char(')');
    }
    DbKind kind() const override { return DbKind::SqlServer; }
    QString longestFirst(const QString& textExpr, const QString&) const override
    {
        return textLength(textExpr) + QStringLiteral(" DESC");
    }
    QString columnType(int f, const QString& l) const override
    {
        return commonColumnType(f, l, "datetime", "image");
    }
    QString longTextType() const override { return QStringLiteral(" varchar(max)"); }
    QString dateTimeLiteral(const QDateTime& t) const override
    {
        return QLatin1Char('\'') + isoStamp(t) + QLatin1Char('\'');
    }
    QString nowExpression() const override { return QStringLiteral("GETDATE()"); }
    QString serverTimeStatement() const override { return QStringLiteral("SELECT GETDATE()"); }
    // With + a NULL part normally makes the whole result NULL, so a part that may be NULL needs
    // ifNull around it.
    QString concat(const QStringList& parts) const override { return parts.join(QLatin1Char('+')); }
    QString ifNull(const QString& e, const QString& f) const override
    {
        return QStringLiteral("ISNULL(%1,%2)").arg(e, f);
    }
    QString castToText(const QString& e) const override
    {
        // Text beyond 4000 characters is cut off without an error.
        return QStringLiteral("CAST(%1 AS varchar(4000))").arg(e);
    }
    QString yearText(const QString& e) const override
    {
        return QStringLiteral("CONVERT(CHAR(4), DATEPART(YEAR, %1))").arg(e);
    }
    QString limitRows(const QString& select, int n) const override
    {
        // The text must begin with the word SELECT once trimmed, because its first six characters
        // are split off. TOP has to come after DISTINCT, hence the two branches: "SELECT DISTINCT
        // A FROM T" with 5 gives "SELECT DISTINCT TOP 5 A FROM T".
        QString s = select.trimmed();
        // SELECT [DISTINCT] -> SELECT [DISTINCT] TOP n
        const QString head = s.left(6);
        QString rest = s.mid(6);
        if (rest.trimmed().startsWith(QLatin1String("DISTINCT"), Qt::CaseInsensitive)) {
            rest = rest.trimmed().mid(8);
            return head + QStringLiteral(" DISTINCT TOP %1 ").arg(n) + rest.trimmed();
        }
        return head + QStringLiteral(" TOP %1 ").arg(n) + rest.trimmed();
    }
    QString lockTable(const QString& t) const override
    {
        // The count is of no interest; the hints make the select take an exclusive lock on the
        // table and hold it until the transaction ends.
        return QStringLiteral("SELECT COUNT(*) FROM %1 WITH (TABLOCKX, HOLDLOCK)").arg(t);
    }
    QString updateFrom(const QString& target, const QString& column, const QString& value, const QString& source,
                       const QString& condition) const override
    {
        // The value and the condition may name the target as a and the source as b. The target is
        // updated through its alias, which is declared in the FROM part.
        return QStringLiteral("UPDATE a SET a.%1=%2 FROM %3 a, %4 b WHERE %5").arg(column, value, target, source, condition);
    }
    QString savepoint(const QString& n) const override
    {
        return QStringLiteral("SAVE TRANSACTION ") + n;
    }
    // Transact-SQL has no statement to release a savepoint; it lapses with the transaction, so
    // there is nothing to run.
    QString releaseSavepoint(const QString&) const override { return {}; }
    QString rollbackToSavepoint(const QString& n) const override
    {
        return QStringLiteral("ROLLBACK TRANSACTION ") + n;
    }
    QString addColumn(const QString& t, const QString& def) const override
    {
        return QStringLiteral("ALTER TABLE %1 ADD %2").arg(t, def);
    }
    QString alterColumnType(const QString& t, const QString& c, const QString& type) const override
    {
        return QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 %3").arg(t, c, type.trimmed());
    }
    QString dropIndex(const QString& i, const QString& t) const override
    {
        // The index is named through its table, as in "DROP INDEX T.I", because index names are
        // unique only within a table here.
        return QStringLiteral("DROP INDEX %1.%2").arg(t, i);
    }
    QString indexCountStatement() const override
    {
        // The whole database is searched, so an index of that name on another table counts too.
        return QStringLiteral("SELECT COUNT(*) FROM sys.indexes WHERE UPPER(name)=UPPER(?)");
    }
    // A loan due today counts as overdue already.
    QString overdueTerm() const override
    {
        // Three marks, each for the current date. DATEDIFF gives 0 for a due date of today and 1
        // for tomorrow, so <=0 takes today in. Where XJSJ is set, both dates must have been
        // reached. The outer brackets keep the OR together before the AND.
        return QStringLiteral("((DATEDIFF(day,?, YJGHSJ)<=0 And DATEDIFF(day,?, XJSJ)<=0 And XJSJ IS NOT NULL) "
                              "OR (DATEDIFF(day,?, YJGHSJ)<=0 AND XJSJ IS NULL)) AND ")
               + loanOutTerm();
    }
    QString daysSinceTerm(const QString& e) const override
    {
        // The bound date is the end of the span, so a past date gives a positive number. Day
        // boundaries are counted, not hours: from late evening to early next morning is 1.
        return QStringLiteral("DATEDIFF(day,") + e + QStringLiteral(",?)");
    }
};

class OracleDialect : public Dialect {
public:
    DbKind kind() const override { return DbKind::Oracle; }
    QString longestFirst(const QString& textExpr, const QString&) const override
    {
        return textLength(textExpr) + QStringLiteral(" DESC");
    }
    QString equalsIgnoringCase(const QString& column) const override
    {
        // The comparison is exact for this kind, and codeCaseSensitivity reports the same for
        // codes compared in the program; change the two together.
        return column + QStringLiteral("=?");
    }
    Qt::CaseSensitivity codeCaseSensitivity() const override { return Qt::CaseSensitive; }
    QString columnType(int f, const QString& l) const override
    {
        return commonColumnType(f, l, "date", "blob");
    }
    QString longTextType() const override { return QStringLiteral(" clob"); }
    QString dateTimeLiteral(const QDateTime& t) const override
    {
        // The mask must match the layout of isoStamp. Minutes are "mi" in it, since "mm" means the
        // month wherever it stands.
        return QStringLiteral("to_date('%1','yyyy-mm-dd hh24:mi:ss')").arg(isoStamp(t));
    }
    QString nowExpression() const override { return QStringLiteral("SYSDATE"); }
    QString serverTimeStatement() const override
    {
        return QStringLiteral("SELECT SYSDATE FROM DUAL");
    }
    QString ifNull(const QString& e, const QString& f) const override
    {
        return QStringLiteral("NVL(%1,%2)").arg(e, f);
    }
    QString castToText(const QString& e) const override
    {
        return QStringLiteral("TO_CHAR(%1)").arg(e);
    }
    QString limitRows(const QString& select, int n) const override
    {
        // ROWNUM is given out before a sort in the same select, so the select is wrapped: its
        // ORDER BY is applied first and the first n sorted rows are kept.
        return QStringLiteral("SELECT * FROM (%1) WHERE ROWNUM<=%2").arg(select).arg(n);
    }
    QString addColumn(const QString& t, const QString& def) const override
    {
        return QStringLiteral("ALTER TABLE %1 ADD (%2)").arg(t, def);
    }
    QString alterColumnType(const QString& t, const QString& c, const QString& type) const override
    {
        return QStringLiteral("ALTER TABLE %1 MODIFY (%2 %3)").arg(t, c, type.trimmed());
    }
    QString indexCountStatement() const override
    {
        // Oracle stores unquoted names in upper case, so raising the bound name is enough.
        // USER_INDEXES lists the indexes of the connected user's own schema.
        return QStringLiteral("SELECT COUNT(*) FROM USER_INDEXES WHERE INDEX_NAME=UPPER(?)");
    }
    QString overdueTerm() const override
    {
        // Three marks, each for the current time. The comparison is strict, so a loan whose due
        // date equals the bound value is not yet overdue, unlike on SQL Server.
        return QStringLiteral("((?>YJGHSJ And ?>XJSJ And XJSJ IS NOT NULL) OR (?>YJGHSJ And XJSJ IS NULL)) AND ")
               + loanOutTerm();
    }
    QString daysSinceTerm(const QString& e) const override
    {
        // Subtracting dates here gives days with fractions; cutting the time of day off both sides
        // first leaves whole days.
        return QStringLiteral("(TRUNC(?) - TRUNC(") + e + QStringLiteral("))");
    }
};

// The dialect of the ODBC kind is PostgreSQL's.
class PostgresDialect : public Dialect {
public:
    DbKind kind() const override { return DbKind::Odbc; }
    QString workLock(qint64 key, const QString&) const override
    {
        // The lock belongs to the key, not to a table, so it holds back just those who ask for the
        // same key. It ends with the transaction and therefore needs an open one.
        return QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(key);
    }
    QString numberSequence(const QString& table, const QString& field) const override
    {
        return table + QLatin1Char('_') + field + QStringLiteral("_SEQ");
    }
    QString createNumberSequence(const QString& sequence, const QString& table,
                                 const QString& field) const override
    {
        // Owned by the column where one is named: dropping the table drops its numbers too.
        const QString create = QStringLiteral("CREATE SEQUENCE IF NOT EXISTS %1 MINVALUE 0 START WITH 1")
                                   .arg(sequence);
        return table.isEmpty() ? create : create + QStringLiteral(" OWNED BY %1.%2").arg(table, field);
    }
    // Answers one row: first number, last number and the column's present maximum, which is NULL
    // for an empty table. The batch form binds the count; the single form has no mark. Five
    // numbers from a sequence standing at 10 give 11 and 15, but another session may draw in
    // between, so the span can be wider than the count.
    QString takeNumbers(const QString& sequence, const QString& table, const QString& field,
                        bool one) const override
    {
        // One number, the common case, without the batch's aggregate.
        if (one)
            return QStringLiteral("SELECT n, n, (SELECT MAX(%3) FROM %2) FROM nextval('%1') AS n")
                .arg(sequence, table, field);
        return QStringLiteral("SELECT MIN(n), MAX(n), (SELECT MAX(%3) FROM %2) FROM "
                              "(SELECT nextval('%1') AS n FROM generate_series(1, ?)) x")
            .arg(sequence, table, field);
    }
    QString prepareTakeNumbers(const QString& name, const QString& sequence, const QString& table,
                               const QString& field, bool one) const override
    {
        // PREPARE takes numbered parameters, so the mark becomes $1. The single form has none and
        // leaves its int parameter unused, which lets executeTakeNumbers pass a count either way.
        // The prepared name lives in one database session and must be prepared again in another.
        return QStringLiteral("PREPARE %1(int) AS ").arg(name)
               + takeNumbers(sequence, table, field, one).replace(QLatin1Char('?'), QLatin1String("$1"));
    }
    QString executeTakeNumbers(const QString& name, int count) const override
    {
        return QStringLiteral("EXECUTE %1(%2)").arg(name).arg(count);
    }
    QString lockNumberSequence(const QString& sequence) const override
    {
        // Changes nothing, but takes the lock that nextval and setval wait for (ALTER SEQUENCE's
        // share row exclusive lock) until the transaction ends.
        return QStringLiteral("ALTER SEQUENCE %1 INCREMENT BY 1").arg(sequence);
    }
    // Reading the position and setting it are two steps, so lockNumberSequence must come first in
    // the same transaction, or two clients could get the same block. Standing at 10, a count of 5
    // gives f = 11 and sets 15; on a fresh sequence it gives f = 1 and sets 5.
    QString reserveNumbers(const QString& sequence, const QString& table, const QString& field) const override
    {
        // The next number the sequence would give (a fresh one gives its start value first), and
        // the sequence set to the last of the block.
        return QStringLiteral("SELECT f, setval('%1', f + CAST(? AS BIGINT) - 1), (SELECT MAX(%3) FROM %2) "
                              "FROM (SELECT CASE WHEN is_called THEN last_value + 1 ELSE last_value END AS f "
                              "FROM %1) x")
            .arg(sequence, table, field);
    }
    // With a maximum of 40 and the sequence at 25 it is set to 40 and gives 41 next. When the
    // maximum is not above the position no row comes back and nothing moves, so an empty result is
    // no failure. An empty table counts as 0.
    QString setNumbersPast(const QString& sequence, const QString& table,
                           const QString& field) const override
    {
        // Only ever forward: a setval to the value read a moment ago would take the sequence back
        // below numbers another client drew in between, and hand them out again.
        return QStringLiteral("SELECT setval('%1', m) FROM (SELECT COALESCE(MAX(%3), 0) AS m FROM %2) x "
                              "WHERE m > (SELECT last_value FROM %1)")
            .arg(sequence, table, field);
    }
    QString columnType(int f, const QString& l) const override
    {
        return commonColumnType(f, l, "timestamp", "bytea");
    }
    QString dateTimeLiteral(const QDateTime& t) const override
    {
        return QStringLiteral("TIMESTAMP '%1'").arg(isoStamp(t));
    }
    // Both this and NOW() stand still inside a transaction: they give the time it began, however
    // long it has run.
    QString nowExpression() const override { return QStringLiteral("LOCALTIMESTAMP"); }
    QString serverTimeStatement() const override { return QStringLiteral("SELECT NOW()"); }
    QString tableLookup() const override
    {
        // Searches every schema on the search path except the system ones added implicitly. Both
        // sides are raised because PostgreSQL folds unquoted names to lower case. Views are not
        // listed in pg_tables.
        return QStringLiteral("SELECT 1 FROM pg_catalog.pg_tables WHERE schemaname = ANY "
                              "(current_schemas(false)) AND UPPER(tablename)=UPPER(?)");
    }
    QString procedureLookup() const override
    {
        // There are three outcomes: no row when the name is unknown, true for a function, false
        // for a procedure. The flag is what callProcedure needs to choose between SELECT and CALL.
        // Of several overloads one arbitrary row is taken.
        return QStringLiteral("SELECT prokind='f' FROM pg_catalog.pg_proc WHERE pronamespace = ANY "
                              "(SELECT oid FROM pg_catalog.pg_namespace WHERE nspname = ANY "
                              "(current_schemas(false))) AND UPPER(proname)=UPPER(?) LIMIT 1");
    }
    // A procedure yielding rows is a set-returning function.
    QString callProcedure(const QString& name, bool isFunction) const override
    {
        return (isFunction ? QStringLiteral("SELECT ") : QStringLiteral("CALL ")) + name +
               QStringLiteral("()");
    }
    QString procedureRows(const QString& name) const override
    {
        return QStringLiteral("SELECT * FROM ") + name + QStringLiteral("(?)");
    }
    QString limitRows(const QString& select, int n) const override
    {
        // LIMIT must be the last clause, so the select may not end in a semicolon or carry a limit
        // of its own.
        return select.trimmed() + QStringLiteral(" LIMIT %1").arg(n);
    }
    QString alterColumnType(const QString& t, const QString& c, const QString& type) const override
    {
        return QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3").arg(t, c, type.trimmed());
    }
    QString indexCountStatement() const override
    {
        // Looks only in the first schema of the search path, whereas tableLookup covers all of
        // them.
        return QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE schemaname=current_schema() "
                              "AND UPPER(indexname)=UPPER(?)");
    }
    // The type changes through an explicit cast, so that text holding numbers or dates converts
    // and anything else fails the statement instead of the rows.
    QStringList changeColumn(const QString& t, const QString& c, const QString& type, bool notNull,
                             bool typeChanged, bool nullChanged) const override
    {
        // Up to two statements, to be run in order; with neither flag set the list is empty. Type
        // " int" for column C of T gives "ALTER TABLE T ALTER COLUMN C TYPE int USING C::int". SET
        // NOT NULL fails while a row still holds NULL.
        QStringList out;
        if (typeChanged)
            out.append(alterColumnType(t, c, type) + QStringLiteral(" USING %1::%2")
                                                         .arg(c, type.trimmed()));
        if (nullChanged)
            out.append(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 %3 NOT NULL")
                           .arg(t, c, notNull ? QStringLiteral("SET") : QStringLiteral("DROP")));
        return out;
    }
    // A timestamp compared with '' is an error here.
    QString loanOutTerm() const override { return QStringLiteral("SJGHSJ IS NULL"); }
    QString overdueTerm() const override
    {
        return QStringLiteral("((?>YJGHSJ AND ?>XJSJ AND XJSJ IS NOT NULL) OR (?>YJGHSJ AND XJSJ IS NULL)) AND ")
               + loanOutTerm();
    }
    QString daysSinceTerm(const QString& e) const override
    {
        // The casts matter: a date minus a date is a whole number of days in PostgreSQL, while two
        // timestamps would give an interval.
        return QStringLiteral("(CAST(? AS DATE) - CAST(") + e + QStringLiteral(" AS DATE))");
    }
    QString currentDateTerm() const override { return QStringLiteral("CAST(? AS TIMESTAMP)"); }
};

class Db2Dialect : public Dialect {
public:
    DbKind kind() const override { return DbKind::Db2; }
    QString columnType(int f, const QString& l) const override
    {
        return commonColumnType(f, l, "date", "blob(10M)");
    }
    QString longTextType() const override { return QStringLiteral(" clob(1M)"); }
    QString dateTimeLiteral(const QDateTime& t) const override
    {
        return QStringLiteral("TIMESTAMP('%1')").arg(isoStamp(t));
    }
    QString nowExpression() const override { return QStringLiteral("CURRENT TIMESTAMP"); }
    QString serverTimeStatement() const override { return {}; }  // the local clock serves
    QString castToText(const QString& e) const override
    {
        return QStringLiteral("CHAR(%1)").arg(e);
    }
    QString limitRows(const QString& select, int n) const override
    {
        return select.trimmed() + QStringLiteral(" FETCH FIRST %1 ROWS ONLY").arg(n);
    }
    QString alterColumnType(const QString& t, const QString& c, const QString& type) const override
    {
        return QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 SET DATA TYPE %3")
            .arg(t, c, type.trimmed());
    }
    QString indexCountStatement() const override
    {
        // The catalogue holds unquoted names in upper case, so only the bound name is raised. All
        // schemas are searched.
        return QStringLiteral("SELECT COUNT(*) FROM SYSCAT.INDEXES WHERE INDNAME=UPPER(?)");
    }
    // The column definition as the field-definition grid has always written it for this kind.
    QStringList changeColumn(const QString& t, const QString& c, const QString& type, bool notNull,
                             bool, bool) const override
    {
        // Nothing separates the column from the type here, so the type must keep the leading blank
        // that columnType gives it; a trimmed one would run into the name. The change flags are
        // ignored, so one statement always comes back.
        return {QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2%3%4")
                    .arg(t, c, type, notNull ? QStringLiteral(" NOT NULL") : QString())};
    }
    // A date compared with '' is an error here; a loan counts as overdue from the day after
    // its due date.
    QString loanOutTerm() const override { return QStringLiteral("SJGHSJ IS NULL"); }
    QString overdueTerm() const override
    {
        return QStringLiteral("(((DATE(?))>YJGHSJ And (DATE(?))>XJSJ And XJSJ IS NOT NULL) OR  ((DATE(?))>YJGHSJ "
                              "And XJSJ IS NULL)) AND ")
               + loanOutTerm();
    }
    QString daysSinceTerm(const QString& e) const override
    {
        // DAYS turns each date into a day number. Subtracting the dates themselves would give a
        // Db2 duration of years, months and days packed into one number.
        return QStringLiteral("(DAYS(DATE(?)) - DAYS(DATE(") + e + QStringLiteral(")))");
    }
    QString currentDateTerm() const override { return QStringLiteral("(DATE(?))"); }
};

class SqliteDialect : public Dialect {
public:
    QString yearText(const QString& e) const override
    {
        // QString::arg replaces only a percent sign followed by a digit, so %Y reaches SQLite
        // untouched.
        return QStringLiteral("strftime('%Y', %1)").arg(e);
    }
    DbKind kind() const override { return DbKind::Sqlite; }
    QString columnType(int f, const QString& l) const override
    {
        return commonColumnType(f, l, "datetime", "blob");
    }
    // Date-times are stored as text that compares as dates.
    QString dateTimeLiteral(const QDateTime& t) const override
    {
        // The fixed width, with the largest unit first, is what makes text order equal time order;
        // values in another layout would compare wrongly with these.
        return QLatin1Char('\'') + isoStamp(t) + QLatin1Char('\'');
    }
    QString nowExpression() const override
    {
        // Without 'localtime' SQLite would answer in UTC.
        return QStringLiteral("datetime('now','localtime')");
    }
    QString serverTimeStatement() const override
    {
        return QStringLiteral("SELECT datetime('now','localtime')");
    }
    QString tableLookup() const override
    {
        return QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND UPPER(name)=UPPER(?)");
    }
    // SQLite has no stored procedures.
    QString callProcedure(const QString&, bool) const override { return {}; }
    QString procedureRows(const QString&) const override { return {}; }
    QString ifNull(const QString& e, const QString& f) const override
    {
        return QStringLiteral("IFNULL(%1,%2)").arg(e, f);
    }
    QString limitRows(const QString& select, int n) const override
    {
        return select.trimmed() + QStringLiteral(" LIMIT %1").arg(n);
    }
    QString orderText(const QString& expr) const override
    {
        // PINYIN is not one of SQLite's own collations: it must be registered on the connection,
        // or a statement that sorts with it fails.
        return expr + QStringLiteral(" COLLATE PINYIN");
    }
    // LIKE reads any value as its text; a cast would only cost a conversion per row.
    QString likeOperand(const QString& expr) const override { return expr; }
    // The empty text tells TakeLock that nothing is left to do. That holds because BEGIN IMMEDIATE
    // takes the write lock of the whole database at the start; a plain BEGIN would leave the work
    // unlocked.
    QString lockTable(const QString&) const override { return {}; }
    QString beginTransactionStatement() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    QString alterColumnType(const QString&, const QString&, const QString&) const override
    {
        return {};
    }
    QString dropIndex(const QString& i, const QString&) const override
    {
        return QStringLiteral("DROP INDEX ") + i;
    }
    QString indexCountStatement() const override
    {
        return QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type='index' "
                              "AND UPPER(name)=UPPER(?)");
    }
    QStringList changeColumn(const QString&, const QString&, const QString&, bool, bool,
                             bool) const override
    {
        return {};
    }
    // SQLite cannot alter a column's type in place, so alterColumnType and changeColumn answer
    // empty, and this flag tells the caller that the table has to be rebuilt instead.
    bool rebuildsToChangeColumn() const override { return true; }
    // Date-times are comparable text here.
    QString overdueTerm() const override
    {
        return QStringLiteral("((?>YJGHSJ AND ?>XJSJ AND XJSJ IS NOT NULL) OR (?>YJGHSJ AND XJSJ IS NULL)) AND ")
               + loanOutTerm();
    }
    QString daysSinceTerm(const QString& e) const override
    {
        // date() drops the time of day first, so the two Julian day numbers differ by a whole
        // number, which the cast turns from a real into an integer.
        return QStringLiteral("CAST(julianday(date(?)) - julianday(date(") + e + QStringLiteral(")) AS INTEGER)");
    }
};

}  // namespace

// The objects are built at the first call and live until the program ends, so the reference can be
// kept and must not be deleted. They hold no data and can be shared. A value outside the
// enumeration falls through to SQLite.
const Dialect& Dialect::forKind(DbKind kind)
{
    static const SqlServerDialect sqlServer;
    static const OracleDialect oracle;
    static const PostgresDialect postgres;
    static const Db2Dialect db2;
    static const SqliteDialect sqlite;
    switch (kind) {
    case DbKind::SqlServer: return sqlServer;
    case DbKind::Oracle: return oracle;
    case DbKind::Odbc: return postgres;
    case DbKind::Db2: return db2;
    case DbKind::Sqlite: return sqlite;
    }
    return sqlite;
}

// Doubling the quotes keeps a quote inside the text from ending the literal: it's becomes 'it''s'.
// Other characters, backslashes included, pass unchanged.
QString Dialect::textLiteral(const QString& text) const
{
    QString s = text;
    s.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

// A text taken as a number goes in without quotes, so what reaches the statement there depends on
// ReadsAsNumber accepting nothing but numbers.
QString Dialect::valueLiteral(const QString& text) const
{
    return ReadsAsNumber(text) ? TrimLow(text) : textLiteral(text);
}

// A NULL part makes the result NULL on PostgreSQL, Db2 and SQLite, while Oracle treats it as an
// empty text. An empty list gives an empty text.
QString Dialect::concat(const QStringList& parts) const { return parts.join(QLatin1String("||")); }

QString Dialect::ifNull(const QString& expr, const QString& fallback) const
{
    return QStringLiteral("COALESCE(%1,%2)").arg(expr, fallback);
}

QString Dialect::castToText(const QString& expr) const
{
    // PostgreSQL cuts the text at 4000 characters; SQLite ignores the length.
    return QStringLiteral("CAST(%1 AS varchar(4000))").arg(expr);
}

QString Dialect::yearText(const QString& expr) const
{
    return QStringLiteral("to_char(%1, 'YYYY')").arg(expr);
}

// A quote inside the name is doubled. On PostgreSQL, Oracle and Db2 a quoted name also keeps its
// exact case, so it must be spelled as it is stored.
QString Dialect::quoteIdentifier(const QString& name) const
{
    QString s = name;
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// The whole name is compared in upper case, so "user" matches and "S_USER" does not. Entries added
// to the list must be in upper case, or they would not be found.
bool IsReservedWord(const QString& name)
{
    // The words PostgreSQL reserves (also as function or type names) and those SQLite's parser
    // does not take as a plain column name.
    static const QSet<QString> words = {
        "ADD", "ALL", "ALTER", "ANALYSE", "ANALYZE", "AND", "ANY", "ARRAY", "AS", "ASC",
        "ASYMMETRIC", "AUTHORIZATION", "AUTOINCREMENT", "BETWEEN", "BINARY", "BOTH", "CASE", "CAST",
        "CHECK", "COLLATE", "COLLATION", "COLUMN", "COMMIT", "CONCURRENTLY", "CONSTRAINT", "CREATE",
        "CROSS", "CURRENT_CATALOG", "CURRENT_DATE", "CURRENT_ROLE", "CURRENT_SCHEMA",
        "CURRENT_TIME", "CURRENT_TIMESTAMP", "CURRENT_USER", "DEFAULT", "DEFERRABLE", "DELETE",
        "DESC", "DISTINCT", "DO", "DROP", "ELSE", "END", "ESCAPE", "EXCEPT", "EXISTS", "FALSE",
        "FETCH", "FOR", "FOREIGN", "FREEZE", "FROM", "FULL", "GRANT", "GROUP", "HAVING", "ILIKE",
        "IN", "INDEX", "INITIALLY", "INNER", "INSERT", "INTERSECT", "INTO", "IS", "ISNULL", "JOIN",
        "LATERAL", "LEADING", "LEFT", "LIKE", "LIMIT", "LOCALTIME", "LOCALTIMESTAMP", "NATURAL",
        "NOT", "NOTHING", "NOTNULL", "NULL", "OFFSET", "ON", "ONLY", "OR", "ORDER", "OUTER",
        "OVERLAPS", "PLACING", "PRIMARY", "RAISE", "REFERENCES", "RETURNING", "RIGHT", "SELECT",
        "SESSION_USER", "SET", "SIMILAR", "SOME", "SYMMETRIC", "TABLE", "TABLESAMPLE", "THEN", "TO",
        "TRAILING", "TRANSACTION", "TRUE", "UNION", "UNIQUE", "UPDATE", "USER", "USING", "VALUES",
        "VARIADIC", "VERBOSE", "WHEN", "WHERE", "WINDOW", "WITH"
    };
    return words.contains(name.toUpper());
}

// Plain names stay unquoted so that the database goes on folding their case. A reserved one is
// quoted and keeps its spelling, so it must be written the same way wherever it is used.
QString Dialect::sqlName(const QString& name) const
{
    return IsReservedWord(name) ? quoteIdentifier(name) : name;
}

QString Dialect::updateFrom(const QString& target, const QString& column, const QString& value,
                            const QString& source, const QString& condition) const
{
    // The column stands without the alias, because PostgreSQL refuses one on the left side of SET.
    // The condition should match at most one row of b per target row; with several, which value
    // wins is left open.
    return QStringLiteral("UPDATE %1 AS a SET %2=%3 FROM %4 AS b WHERE %5").arg(target, column, value, source, condition);
}

QString Dialect::lockTable(const QString& table) const
{
    // Held until the transaction ends. On PostgreSQL and Oracle others can still read the table in
    // this mode but not change it.
    return QStringLiteral("LOCK TABLE %1 IN EXCLUSIVE MODE").arg(table);
}

QString Dialect::savepoint(const QString& name) const { return QStringLiteral("SAVEPOINT ") + name; }

QString Dialect::releaseSavepoint(const QString& name) const
{
    return QStringLiteral("RELEASE SAVEPOINT ") + name;
}

QString Dialect::rollbackToSavepoint(const QString& name) const
{
    return QStringLiteral("ROLLBACK TO SAVEPOINT ") + name;
}

QString Dialect::addColumn(const QString& table, const QString& columnDef) const
{
    return QStringLiteral("ALTER TABLE %1 ADD %2").arg(table, columnDef);
}

QString Dialect::createIndex(const QString& index, const QString& table,
                             const QStringList& columns) const
{
    return QStringLiteral("CREATE INDEX %1 ON %2(%3)").arg(index, table, columns.join(QLatin1Char(',')));
}

// The table is not needed here, since these databases keep index names unique within a schema.
QString Dialect::dropIndex(const QString& index, const QString&) const
{
    return QStringLiteral("DROP INDEX ") + index;
}

QString Dialect::createUniqueIndex(const QString& index, const QString& table,
                                   const QStringList& columns) const
{
    return QStringLiteral("CREATE UNIQUE INDEX %1\nON %2 (%3) ")
        .arg(index, table, columns.join(QLatin1Char(',')));
}

// Each of the five dialects overrides this; a new one that does not would hand its callers an
// empty statement.
QString Dialect::indexCountStatement() const { return {}; }

QString Dialect::dropColumn(const QString& table, const QString& column) const
{
    return QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(table, column);
}

QStringList Dialect::changeColumn(const QString& table, const QString& column, const QString& type,
                                  bool notNull, bool, bool) const
{
    // NOT NULL travels as part of the type, so alterColumnType puts it where its own syntax wants
    // it: "ALTER COLUMN C int NOT NULL" on SQL Server, "MODIFY (C int NOT NULL)" on Oracle. The
    // change flags are ignored.
    return {alterColumnType(table, column, type + (notNull ? QStringLiteral(" NOT NULL") : QString()))};
}

}  // namespace pelor
