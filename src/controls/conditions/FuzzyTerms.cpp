// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzyTerms.h"

#include "ConditionLiterals.h"

#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/Text.h"

#include <QStringList>

namespace pelor {

namespace {

// Builds the WHERE text of a keyword search by making one LIKE term per searchable column and
// joining the terms with OR. One function takes its columns from the catalogue table F_<table>,
// the other from the result columns of an empty select. Both check the table name before it goes
// into SQL text, prepare the pattern once for all terms, and finish in joined. That helper
// supplies the opening bracket while the connector passed in brings the closing one, so terms a
// and b with the initial condition c give "(a OR b) AND c".
QString joined(const QStringList& terms, const QString& initial, const char* connector)
{
    // With no terms the initial condition is dropped too, so an empty answer means that no search
    // could be built.
    if (terms.isEmpty())
        return {};
    const QString body = terms.join(QStringLiteral(" OR "));
    // Without an initial condition the OR chain comes back unbracketed; a caller that adds an AND
    // of its own has to bracket it first.
    if (TrimLow(initial).isEmpty())
        return body;
    return QLatin1Char('(') + body + QLatin1String(connector) + initial;
}

}  // namespace

QString CatalogueFuzzyCondition(Session& session, const QString& table, const QString& keyword,
                                const QString& initial, bool chineseNames)
{
    const QString catalogue = QStringLiteral("F_") + TrimLow(table);
    // The name is concatenated into the statement below, so it is checked with its prefix on,
    // exactly as it will be used.
    if (!IsPlainIdentifier(catalogue))
        return {};
    const Dialect& d = session.dialect();
    // The pattern includes its ESCAPE clause when it needs one, so each term is complete by
    // itself. An empty keyword gives '%%'.
    const QString pattern = ContainsPattern(d, TrimLow(keyword)).sql();
    QStringList terms;
    Query q(session.db());
    if (q.open(QStringLiteral("SELECT FIELDNAME,CHNAME,FIELDTYPE FROM ") + catalogue
               + QStringLiteral(" WHERE FCATTR<21 ORDER BY DID"))) {
        for (; !q.eof(); q.next()) {
            const QString field = TrimLow(q.text(QStringLiteral("FIELDNAME")));
            const int type = q.integer(QStringLiteral("FIELDTYPE"));
            // A large object's cast is no text anyone typed.
            if (field.isEmpty() || type == 15)
                continue;
            QString name;
            if (chineseNames) {
                const QString shown = TrimLow(q.text(QStringLiteral("CHNAME")));
                if (shown.isEmpty())
                    continue;
                name = d.quoteAlias(shown);
            } else {
                // In this branch the name enters the condition unquoted, so anything but a plain
                // identifier is left out; display names are quoted instead.
                if (!IsPlainIdentifier(field))
                    continue;
                name = field;
            }
            // Type 1 is text and is compared directly; other types go through the dialect's LIKE
            // operand.
            terms.append((type == 1 ? name : d.likeOperand(name)) + QStringLiteral(" LIKE ") + pattern);
        }
    }
    return joined(terms, initial, ") AND ");
}

QString DataFuzzyCondition(Database& connection, const QString& table, const QString& keyword,
                           const QString& initial)
{
    const QString name = TrimLow(table);
    if (!IsPlainIdentifier(name))
        return {};
    // A select of no rows answers the columns without reading the table.
    Query q(connection);
    if (!q.open(QStringLiteral("SELECT * FROM ") + name + QStringLiteral(" WHERE 1=0")))
        return {};
    const Dialect& d = connection.dialect();
    const QString pattern = ContainsPattern(d, TrimLow(keyword)).sql();
    QStringList terms;
    for (int i = 0; i < q.columnCount(); ++i) {
        const QString column = TrimLow(q.columnName(i));
        // The type is asked for with the name as the query reports it, not with the trimmed copy
        // used in the term.
        const QMetaType::Type type = q.columnType(q.columnName(i));
        if (column.isEmpty() || type == QMetaType::QByteArray)
            continue;
        const QString quoted = d.quoteIdentifier(column);
        terms.append((type == QMetaType::QString ? quoted : d.likeOperand(quoted)) + QStringLiteral(" LIKE ")
                     + pattern);
    }
    return joined(terms, initial, ") and ");
}

}  // namespace pelor
