// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConditionLiterals.h"

#include "core/Dialect.h"
#include "core/Text.h"

namespace pelor {

// Turns values typed by a user into pieces of SQL text: quoted strings, numbers, LIKE patterns and
// day bounds. ConditionText is the quoting step, and ContainsPattern sends its finished pattern
// through it last, so quotes are handled once, with the percent signs already in place.
// NumberLiteral and DayBoundLiteral rebuild their text from parsed digits and date parts instead
// of copying what was typed. DayFormOf picks the form that DayBoundLiteral then writes.
QString ConditionText(const Dialect& dialect, const QString& text)
{
    QString s = text;
    s.remove(QChar(0));
    return dialect.textLiteral(s);
}

// Sorts the digits into whole and fraction around the point, then joins them again: "-007.50"
// becomes "-7.50", and a plus sign is dropped.
QString NumberLiteral(const QString& text)
{
    const QString t = TrimLow(text);
    if (!ReadsAsNumber(t))
        return {};
    QString whole, fraction;
    bool negative = false, dot = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (i == 0 && (c == QLatin1Char('+') || c == QLatin1Char('-'))) {
            negative = c == QLatin1Char('-');
            continue;
        }
        if (c == QLatin1Char('.')) {
            dot = true;
            continue;
        }
        // Any decimal digit reads (full-width ones too); it is written in ASCII.
        const int d = c.digitValue();
        // Whatever ReadsAsNumber lets through, a character that is no digit, such as an exponent
        // letter, gives an empty result here.
        if (d < 0)
            return {};
        (dot ? fraction : whole).append(QLatin1Char(char('0' + d)));
    }
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    QString out = whole;
    if (!fraction.isEmpty())
        out += QLatin1Char('.') + fraction;
    // Keeps a minus sign off zero: "-0.00" comes out as "0.00".
    const bool zero = whole == QLatin1String("0") && fraction.count(QLatin1Char('0')) == fraction.size();
    return negative && !zero ? QLatin1Char('-') + out : out;
}

LikeOperand ContainsPattern(const Dialect& dialect, const QString& value)
{
    LikeOperand out;
    QString v = value;
    if (v.contains(QLatin1Char('\\'))) {
        // Doubling must come before the pattern is quoted; the ESCAPE clause is added only when a
        // backslash was there to double.
        v.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        out.escape = QStringLiteral(" ESCAPE '\\'");
    }
    out.literal = ConditionText(dialect, QLatin1Char('%') + v + QLatin1Char('%'));
    return out;
}

DayForm DayFormOf(DbKind kind, bool oracleForm)
{
    // The kinds this client runs on compare ISO text; the others keep the forms their servers
    // were always given.
    switch (kind) {
    case DbKind::Sqlite:
    case DbKind::Odbc: return DayForm::Iso;
    case DbKind::Oracle: return oracleForm ? DayForm::OracleToDate : DayForm::MonthDayYear;
    default: return DayForm::MonthDayYear;
    }
}

// For 5 March 2024 with endOfDay the forms give '2024-03-05 23:59:59', to_date('2024-3-5
// 23:59:59',...) and '3/5/2024 23:59:59'. Only Iso pads month and day, which comparison as text
// depends on.
QString DayBoundLiteral(DayForm form, const QDate& day, bool endOfDay)
{
    const QString y = QString::number(day.year()), m = QString::number(day.month()),
                  d = QString::number(day.day());
    switch (form) {
    case DayForm::Iso:
        return QLatin1Char('\'') + day.toString(QStringLiteral("yyyy-MM-dd"))
               + (endOfDay ? QStringLiteral(" 23:59:59'") : QStringLiteral(" 00:00:00'"));
    case DayForm::OracleToDate:
        return QStringLiteral("to_date('") + y + QLatin1Char('-') + m + QLatin1Char('-') + d
               + (endOfDay ? QStringLiteral(" 23:59:59'") : QStringLiteral(" 0:00:00'"))
               + QStringLiteral(",'YYYY-MM-DD HH24:MI:SS')");
    case DayForm::MonthDayYear:
        break;
    }
    return QLatin1Char('\'') + m + QLatin1Char('/') + d + QLatin1Char('/') + y
           + (endOfDay ? QStringLiteral(" 23:59:59'") : QStringLiteral(" 0:00:00'"));
}

}  // namespace pelor
