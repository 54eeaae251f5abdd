// SPDX-License-Identifier: GPL-3.0-or-later
// The literals a condition that travels as text is allowed to carry: text with its quotes
// doubled, numbers written from their parsed digits, LIKE patterns, and the day bounds of the
// date operators.
#pragma once

#include "core/DbKind.h"

#include <QDate>
#include <QString>

namespace pelor {

class Dialect;

// A text literal of the dialect. NUL characters are dropped: no column of any kind can hold one,
// and the statement text would end at it.
QString ConditionText(const Dialect& dialect, const QString& text);

// The number the text spells, written in plain ASCII digits from its parsed sign, whole and
// fractional parts; empty when the trimmed text reads as no number ("12a", "1 OR 1=1").
QString NumberLiteral(const QString& text);

// A LIKE operand matching the value anywhere: "'%" value "%'". The wildcards a user types stay
// wildcards ("50%" matches anything beginning with 50 after any text); a backslash is made to
// mean itself on every kind (PostgreSQL reads it as the escape character otherwise), which then
// adds " ESCAPE '\'".
struct LikeOperand {
    QString literal;  // the quoted pattern
    QString escape;   // "" or " ESCAPE '\'"
    QString sql() const { return literal + escape; }
};
LikeOperand ContainsPattern(const Dialect& dialect, const QString& value);

// How the date operators write the bound of the chosen day.
enum class DayForm {
    Iso,           // 'yyyy-MM-dd HH:mm:ss': compares as a date-time on SQLite's text and on PostgreSQL
    MonthDayYear,  // 'M/D/Y H:MM:SS', as the servers of the original kinds read it
    OracleToDate,  // to_date('Y-M-D H:MM:SS','YYYY-MM-DD HH24:MI:SS')
};
// The form of a kind; oracleForm: the builder writes Oracle's to_date on Oracle.
DayForm DayFormOf(DbKind kind, bool oracleForm);
// The last second of the day (endOfDay) or its first.
QString DayBoundLiteral(DayForm form, const QDate& day, bool endOfDay);

}  // namespace pelor
