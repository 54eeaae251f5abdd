// SPDX-License-Identifier: GPL-3.0-or-later
// Statement texts read as the print dialog reads them: keywords and names found outside string
// literals and as whole words, so that a title such as 'ORDER 1=1' or a name inside 年度 is
// never taken for a piece of the statement.
#pragma once

#include <QString>
#include <functional>

namespace pelor {

// The text with f applied to each piece outside single-quoted literals (doubled quotes stay
// inside their literal); the literals are kept as they are.
QString OutsideLiterals(const QString& text, const std::function<QString(const QString&)>& f);
// The text upper-cased outside its literals.
QString UpperOutsideLiterals(const QString& text);
// Position of the first whole word (without regard to case) outside literals from a position on;
// topLevel: outside parentheses as well. -1 when there is none.
qsizetype FindWord(const QString& text, const QString& word, qsizetype from = 0,
                   bool topLevel = false);
// Every whole occurrence of a word or phrase outside literals replaced (case as given).
QString ReplaceWord(const QString& text, const QString& word, const QString& with);
// True when position i of the text is inside a string literal.
bool InsideLiteral(const QString& text, qsizetype i);
// A character that continues a name (letters, digits, underscore, and Chinese names).
bool IsNameChar(QChar c);

}  // namespace pelor
