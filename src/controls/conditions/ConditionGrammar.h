// SPDX-License-Identifier: GPL-3.0-or-later
// A checker of the conditions the query dialogs hand to the data windows: columns (plain or
// quoted names, optionally qualified, or cast to text), comparisons with text or number literals,
// [NOT] LIKE with an optional one-character ESCAPE, IS [NOT] NULL, AND, OR, NOT, brackets and
// 1=1. Anything else (a second statement, a comment, a dangling connector, an open bracket) fails.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace pelor {

struct CheckedLiteral {
    QString text;          // the content, doubled quotes undone
    bool pattern = false;  // the operand of a LIKE
    QString escape;        // its ESCAPE character, if any
};

struct ConditionCheck {
    bool ok = false;
    QString error;                   // where and why it failed
    QList<CheckedLiteral> literals;  // every text literal, in order
    QStringList columns;             // every column named, as written
};

ConditionCheck CheckCondition(const QString& condition);

// The text a LIKE pattern stands for with its escape characters taken out (wildcards stay).
QString PatternText(const CheckedLiteral& literal);

}  // namespace pelor
