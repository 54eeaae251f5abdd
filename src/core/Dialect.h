// SPDX-License-Identifier: GPL-3.0-or-later
// One object per database kind answers every piece of SQL that differs between kinds.
// Modules ask the dialect; they never switch on the kind themselves.
#pragma once

#include "core/DbKind.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace pelor {

class Dialect {
public:
    virtual ~Dialect() = default;
    static const Dialect& forKind(DbKind kind);

    virtual DbKind kind() const = 0;

    // Column type text of a field-type code (1 text, 3 integer, 6 real, 11 date-time,
    // 15 large object); begins with a blank; empty for an unknown code.
    virtual QString columnType(int fieldType, const QString& length) const = 0;
    // Column type of text without a length limit (page texts); begins with a blank.
    virtual QString longTextType() const { return QStringLiteral(" text"); }

    // Literals written into statement text. Text has its quotes doubled.
    QString textLiteral(const QString& text) const;
    // A number only when the text reads as one; otherwise the text as a quoted literal.
    QString valueLiteral(const QString& text) const;
    virtual QString dateTimeLiteral(const QDateTime& t) const = 0;

    // The current server time as an expression, and as a statement answering one row
    // (empty where the kind has none).
    virtual QString nowExpression() const = 0;
    virtual QString serverTimeStatement() const = 0;

    virtual QString concat(const QStringList& parts) const;
    virtual QString ifNull(const QString& expr, const QString& fallback) const;
    virtual QString castToText(const QString& expr) const;
    // The four-digit year of a date-time expression, as text.
    virtual QString yearText(const QString& expr) const;
    // A column that holds no text as a LIKE reads it: cast to text where the kind needs it.
    virtual QString likeOperand(const QString& expr) const { return castToText(expr); }
    // The number of characters of a text expression.
    virtual QString textLength(const QString& expr) const
    {
        return QStringLiteral("LENGTH(") + expr + QLatin1Char(')');
    }
    // The ORDER BY term that puts the longest text first where the kind sorts lookups of
    // matching words that way (SQL Server, Oracle); elsewhere the plain key.
    virtual QString longestFirst(const QString& textExpr, const QString& plainKey) const
    {
        (void)textExpr;
        return plainKey;
    }
    // A select answering a row when the table named by its one bound value exists, read from
    // the database's own catalogue, so that a missing table is told apart from a database that
    // cannot be read; empty where the kind has none (a select of no rows from the table serves).
    virtual QString tableLookup() const { return {}; }
    // Stored procedures, named by plain identifiers. A select answering a row when a procedure
    // of the one bound name exists, its one column true when it is a function (empty where the
    // kind cannot be asked); the statement that runs one without arguments (empty where the kind
    // has none); the select of the rows one yields for one bound text argument (empty where the
    // kind has none).
    virtual QString procedureLookup() const { return {}; }
    virtual QString callProcedure(const QString& name, bool isFunction) const
    {
        return QStringLiteral("{call ") + name + QLatin1Char('}');
    }
    virtual QString procedureRows(const QString& name) const
    {
        return QStringLiteral("{call ") + name + QStringLiteral("(?)}");
    }
    // The select limited to its first n rows.
    virtual QString limitRows(const QString& select, int n) const = 0;

    // Loan terms on S_BORROW. A loan is out while its actual return time is unset: NULL, or the
    // empty text where a date column compared with '' is no error.
    virtual QString loanOutTerm() const { return QStringLiteral("(SJGHSJ IS NULL OR SJGHSJ='')"); }
    // An unreturned loan whose due time has passed and, when it was renewed, whose renewal time
    // has passed too. Every ? in the text stands for the current time, bound by the caller.
    virtual QString overdueTerm() const = 0;
    // The whole calendar days from the date of a date-time expression to the current date (NULL
    // for NULL); every ? is the current time.
    virtual QString daysSinceTerm(const QString& expr) const = 0;
    // The current date as the loan conditions compare it with due times; every ? is the current time.
    virtual QString currentDateTerm() const { return QStringLiteral("?"); }

    // Identifiers are used unquoted; reserved words used as names (NOTNULL) are quoted.
    QString quoteIdentifier(const QString& name) const;
    // A table or column name as it is written in statement text: unquoted, so that PostgreSQL's
    // folding to lower case agrees everywhere, but quoted when it is a reserved word.
    QString sqlName(const QString& name) const;
    // A condition comparing a text column with one bound value without regard to case, as
    // user codes and table names are compared (SQL Server's default collations); exact on Oracle.
    virtual QString equalsIgnoringCase(const QString& column) const
    {
        return QStringLiteral("UPPER(%1)=UPPER(?)").arg(column);
    }
    // The same rule for codes compared outside a statement (lists kept beside the program).
    virtual Qt::CaseSensitivity codeCaseSensitivity() const { return Qt::CaseInsensitive; }
    // Column aliases (often Chinese display names) are always quoted.
    QString quoteAlias(const QString& alias) const { return quoteIdentifier(alias); }
    // An expression as it is written in ORDER BY so that text sorts in pinyin order.
    virtual QString orderText(const QString& expr) const { return expr; }

    // Statement that locks a table against other writers until the end of the transaction;
    // empty where starting the transaction already locks (SQLite).
    virtual QString lockTable(const QString& table) const;
    // An update of the rows of target (named a) from the rows of source (named b) they join by
    // condition: column := value for each joined row (the update ... from form; SQL Server's own).
    virtual QString updateFrom(const QString& target, const QString& column, const QString& value,
                               const QString& source, const QString& condition) const;
    // Statement that serialises one kind of work between clients until the end of the
    // transaction: an advisory lock named by key where the kind has one, else the table lock.
    virtual QString workLock(qint64 key, const QString& table) const { return lockTable(table); }
    // Row numbers from a sequence per numbered table (empty name where the kind locks the table
    // instead): its name, the statement making it (owned by the column unless the table is
    // empty), the one taking a bound count of numbers
    // (answering the first, the last and the table's largest number) and the one setting it past
    // the largest number of the table.
    virtual QString numberSequence(const QString& table, const QString& field) const
    {
        return {};
    }
    virtual QString createNumberSequence(const QString& sequence, const QString& table,
                                         const QString& field) const
    {
        return {};
    }
    // one: the statement for a single number, without the bound count.
    virtual QString takeNumbers(const QString& sequence, const QString& table,
                                const QString& field, bool one) const
    {
        return {};
    }
    virtual QString setNumbersPast(const QString& sequence, const QString& table,
                                   const QString& field) const
    {
        return {};
    }
    // The number-taking statement prepared by name on the server, and its execution for a count:
    // sent together with the start of a transaction (empty where the kind has none).
    virtual QString prepareTakeNumbers(const QString& name, const QString& sequence,
                                       const QString& table, const QString& field, bool one) const
    {
        return {};
    }
    virtual QString executeTakeNumbers(const QString& name, int count) const { return {}; }
    // A large block in one step: the statement holding off every other taker of the sequence until
    // the transaction ends, and, under it, the one moving the sequence past count numbers at once
    // (the count bound; answering the first, the last and the table's largest number). Empty
    // where the kind has no such lock.
    virtual QString lockNumberSequence(const QString& sequence) const { return {}; }
    virtual QString reserveNumbers(const QString& sequence, const QString& table, const QString& field) const
    {
        return {};
    }
    virtual QString beginTransactionStatement() const { return {}; }
    virtual QString savepoint(const QString& name) const;
    virtual QString releaseSavepoint(const QString& name) const;
    virtual QString rollbackToSavepoint(const QString& name) const;

    virtual QString addColumn(const QString& table, const QString& columnDef) const;
    // Empty where the kind cannot change a column's type (SQLite keeps widths in the catalogue).
    virtual QString alterColumnType(const QString& table, const QString& column,
                                    const QString& type) const = 0;
    virtual QString createIndex(const QString& index, const QString& table,
                                const QStringList& columns) const;
    virtual QString dropIndex(const QString& index, const QString& table) const;
    virtual QString createUniqueIndex(const QString& index, const QString& table,
                                      const QStringList& columns) const;
    // A statement answering how many indexes bear the one bound name (without regard to case);
    // empty where the kind has no catalogue to ask.
    virtual QString indexCountStatement() const;
    virtual QString dropColumn(const QString& table, const QString& column) const;
    // Statements that give an existing column a new type (a text beginning with a blank) and NOT
    // NULL; typeChanged and nullChanged say which of the two differs. Empty where the kind changes
    // a column only by rebuilding its table.
    virtual QStringList changeColumn(const QString& table, const QString& column,
                                     const QString& type, bool notNull, bool typeChanged,
                                     bool nullChanged) const;
    // True where a column's type or NOT NULL changes only by rebuilding the table (SQLite).
    virtual bool rebuildsToChangeColumn() const { return false; }
};

// True for a word that PostgreSQL or SQLite reserves, so that it cannot stand unquoted as a
// column name (compared without regard to case).
bool IsReservedWord(const QString& name);

}  // namespace pelor
