// SPDX-License-Identifier: GPL-3.0-or-later
#include "DirectCondition.h"

#include "controls/conditions/ConditionFields.h"
#include "controls/conditions/ConditionLiterals.h"
#include "controls/conditions/ConditionRules.h"
#include "core/Dialect.h"
#include "core/Session.h"
#include "core/Text.h"

namespace pelor {

namespace {

// What is left of a value after each blank or comma.
constexpr int kRestLength = 300;
// The upper bound of a range.
constexpr int kBoundLength = 100;

// These four operators have branches of their own in BuildDirectCondition; the plain comparisons
// are looked up in kComparisons.
const QString kContains = QStringLiteral("包含");
const QString kNotContains = QStringLiteral("不包含");
const QString kRange = QStringLiteral("范围");
const QString kEmpty = QStringLiteral("为空");

struct Comparison {
    const char* op;
    const char* sql;
};
const Comparison kComparisons[] = {{"等于", " ="},   {"不等于", " <>"},   {"大于", " >"},
                                   {"小于", " <"},   {"大于等于", " >="}, {"小于等于", " <="}};

bool holdsText(int fieldType)
{
    // 0 is a text column without a type of its own, 16 a long text.
    return ValueClassOf(fieldType) == ValueClass::Text || fieldType == 0 || fieldType == 16;
}

// Later occurrences stay as they are: with the full-width comma as what, "a，b，c" becomes "a,b，c".
QString replaceFirst(QString s, const QString& what, const QString& with)
{
    const qsizetype at = s.indexOf(what);
    if (at >= 0)
        s.replace(at, what.size(), with);
    return s;
}

// A pattern matching the value anywhere; brackets are escaped as well, for the servers that
// read them as character classes.
QString bracketPattern(const Dialect& d, const QString& value)
{
    // Brackets are escaped in the finished literal, so a[1] is matched as a\[1\]. The ESCAPE
    // clause has to be set along with them, since it is what declares the backslash as the escape
    // character.
    LikeOperand p = ContainsPattern(d, value);
    if (value.contains(QLatin1Char('[')) || value.contains(QLatin1Char(']'))) {
        p.literal.replace(QLatin1String("["), QLatin1String("\\[")).replace(QLatin1String("]"), QLatin1String("\\]"));
        p.escape = QStringLiteral(" ESCAPE '\\'");
    }
    return p.sql();
}

// "( (1=1)  and c like '%a%'  and c like '%b%') ": every word must occur.
QString allWordsTerm(const Dialect& d, const QString& column, const QStringList& words)
{
    // The neutral (1=1) lets each word start with " and ". The last word also closes the
    // parenthesis, so the list must not be empty; SplitSearchWords returns at least one piece.
    QString t = QStringLiteral("( (1=1) ");
    for (qsizetype i = 0; i < words.size(); ++i)
        t += QStringLiteral(" and ") + column + QStringLiteral(" like ") + ContainsPattern(d, words.at(i)).sql()
             + (i + 1 < words.size() ? QStringLiteral(" ") : QStringLiteral(") "));
    return t;
}

// "( (1=0)  or c='a'  or c ='b') ": one of the items exactly.
QString anyItemTerm(const Dialect& d, const QString& column, const QStringList& items)
{
    // The neutral start of an OR chain has to be false; (1=1) here would match every row. As in
    // allWordsTerm, the last item closes the parenthesis.
    QString t = QStringLiteral("( (1=0) ");
    for (qsizetype i = 0; i < items.size(); ++i) {
        const bool last = i + 1 == items.size();
        t += QStringLiteral(" or ") + column + (last ? QStringLiteral(" =") : QStringLiteral("="))
             + ConditionText(d, items.at(i)) + (last ? QStringLiteral(") ") : QStringLiteral(" "));
    }
    return t;
}

// The blank is tested before the comma, so "a b,c" means the words "a" and "b,c", both required,
// and not a list of items. A value with neither is one pattern.
QString containsTerm(const Dialect& d, const QString& column, const QString& v)
{
    if (v.contains(QLatin1Char(' ')))
        return allWordsTerm(d, column, SplitSearchWords(v, QLatin1Char(' ')));
    if (v.contains(QLatin1Char(',')))
        return anyItemTerm(d, column, SplitSearchWords(v, QLatin1Char(',')));
    return column + QStringLiteral(" like ") + bracketPattern(d, v) + QLatin1Char(' ');
}

}  // namespace

const QStringList& DirectOperators()
{
    // An operator added here also needs a branch in BuildDirectCondition or an entry in
    // kComparisons; otherwise its rows produce an empty term.
    static const QStringList ops = {kContains,          kNotContains,        QStringLiteral("等于"),
                                    QStringLiteral("不等于"), kRange,              QStringLiteral("大于"),
                                    QStringLiteral("小于"), QStringLiteral("大于等于"), QStringLiteral("小于等于"),
                                    kEmpty};
    return ops;
}

QString DefaultDirectOperator() { return kContains; }

QString DirectValue(const QString& cell)
{
    return replaceFirst(TrimLow(cell), QStringLiteral("，"), QStringLiteral(","));
}

QStringList SplitSearchWords(const QString& value, QChar separator)
{
    QStringList out;
    QString rest = value;
    qsizetype at;
    // The rest is trimmed before the next search, so a run of blanks separates only once: "a  b"
    // gives a and b. With commas the empty piece stays: "a,,b" gives a, an empty text and b.
    while ((at = rest.indexOf(separator)) >= 0) {
        out.append(TrimLow(rest.left(at)));
        rest = TrimLow(rest.mid(at + 1).left(kRestLength));
    }
    out.append(TrimLow(rest));
    return out;
}

// Each row is turned into a term by its operator and joined with AND to a neutral " 1=1 ", so that
// without any usable row the condition is still valid and selects everything. Callers recognise
// that case by comparing the trimmed text with 1=1.
DirectConditionResult BuildDirectCondition(const Dialect& d, const QString& table, const QList<DirectRow>& rows)
{
    DirectConditionResult r;
    r.condition = QStringLiteral(" 1=1 ");
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const DirectRow& row = rows.at(i);
        const QString v = DirectValue(row.value);
        const QString op = TrimLow(row.op);
        // A row without a value does not restrict the search, except for 为空, which needs none.
        if (v.isEmpty() && op != kEmpty)
            continue;
        const QString f = table + QLatin1Char('.') + row.fieldName;
        // Only the pattern operators use asText. Comparisons, ranges and the emptiness test work
        // on the bare column f.
        const QString asText = holdsText(row.fieldType) ? f : d.likeOperand(f);
        QString term;
        if (op == kEmpty) {
            // With a value typed the term stays empty, and the count test refuses the condition.
            if (v.isEmpty())
                term = holdsText(row.fieldType)
                           ? QStringLiteral(" ((") + f + QStringLiteral(" IS NULL) OR (") + f + QStringLiteral("='')) ")
                           : QStringLiteral(" ((") + f + QStringLiteral(" IS NULL)) ");
        } else if (op == kContains) {
            term = containsTerm(d, asText, v);
        } else if (op == kNotContains) {
            // The value is taken whole here: unlike under 包含, blanks and commas do not split it.
            term = asText + QStringLiteral(" not like ") + ContainsPattern(d, v).sql() + QLatin1Char(' ');
        } else if (op == kRange) {
            // "1990~2000" gives both bounds and "1990~" only the lower one. Without a tilde both
            // stay empty, which counts as an input error.
            const qsizetype tilde = v.indexOf(QLatin1Char('~'));
            const QString low = tilde < 0 ? QString() : TrimLow(v.left(tilde));
            const QString high = tilde < 0 ? QString() : TrimLow(v.mid(tilde + 1).left(kBoundLength));
            if (low.isEmpty() && high.isEmpty()) {
                // The condition holds only the rows before this one at this point, so callers must
                // test rangeError before using it.
                r.rangeError = true;
                return r;
            }
            if (!low.isEmpty())
                r.condition += QStringLiteral(" AND ") + f + QStringLiteral(" >=") + ConditionText(d, low) + QLatin1Char(' ');
            if (!high.isEmpty())
                r.condition += QStringLiteral(" AND ") + f + QStringLiteral(" <=") + ConditionText(d, high) + QLatin1Char(' ');
            // The bounds have been appended with their own AND; going on to the shared append
            // below would add another one without a term.
            continue;
        } else {
            // The whole operator text is compared, so 大于 does not match the entry 大于等于.
            for (const Comparison& c : kComparisons)
                if (op == QString::fromUtf8(c.op))
                    term = f + QLatin1String(c.sql) + ConditionText(d, v) + QLatin1Char(' ');
        }
        r.condition += QStringLiteral(" AND ") + term;
    }
    return r;
}

QString AnyFieldCondition(Session& session, const QString& table, const QString& value)
{
    const Dialect& d = session.dialect();
    const QString trimmed = TrimLow(value);
    QString w = replaceFirst(trimmed, QStringLiteral("，"), QStringLiteral(","));
    w = replaceFirst(w, QStringLiteral("　"), QStringLiteral(" "));
    w = replaceFirst(w, QStringLiteral("——"), QStringLiteral("-"));
    w = replaceFirst(w, QStringLiteral("_"), QStringLiteral("-"));
    QList<ConditionField> fields;
    LoadConditionFields(session, table, fields);
    const bool words = w.contains(QLatin1Char(' '));
    // The words are the same for every column, so they are split once before the loop.
    const QStringList split = words ? SplitSearchWords(w, QLatin1Char(' ')) : QStringList();
    QStringList terms;
    for (const ConditionField& field : fields) {
        const QString f = table + QLatin1Char('.') + field.fieldName;
        const QString column = holdsText(field.fieldType) ? f : d.likeOperand(f);
        terms.append(words ? allWordsTerm(d, column, split)
                           : QLatin1Char('(') + column + QStringLiteral(" like ") + bracketPattern(d, trimmed)
                                 + QStringLiteral(" ) "));
    }
    // The outer parentheses hold the OR terms together, because the caller joins this text to
    // other terms with AND.
    return QStringLiteral(" (") + terms.join(QStringLiteral(" OR ")) + QStringLiteral(") ");
}

}  // namespace pelor
