// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/print/SqlScan.h"

namespace pelor {

// Scans SQL text so that single-quoted literals are kept apart from the statement around them.
// OutsideLiterals cuts the text into pieces and passes those between literals to a function, which
// is how upper-casing and ReplaceWord work. FindWord and InsideLiteral flip a flag at each quote
// instead. Whole-word tests in both searches rest on IsNameChar.
bool IsNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

QString OutsideLiterals(const QString& text, const std::function<QString(const QString&)>& f)
{
    QString out;
    out.reserve(text.size());
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] != QLatin1Char('\'')) {
            ++i;
            continue;
        }
        out += f(text.mid(start, i - start));
        // The literal up to its closing quote; '' stays inside it.
        qsizetype j = i + 1;
        while (j < text.size()) {
            if (text[j] == QLatin1Char('\'')) {
                if (j + 1 < text.size() && text[j + 1] == QLatin1Char('\'')) {
                    j += 2;
                    continue;
                }
                break;
            }
            ++j;
        }
        // For a='x''y' the scan starts at 2, steps over the pair at 4 and stops at 7, so end is 8.
        // Without a closing quote j reaches the size, and the cap makes the rest of the text
        // literal.
        const qsizetype end = std::min(j + 1, text.size());
        out += text.mid(i, end - i);
        i = start = end;
    }
    out += f(text.mid(start));
    return out;
}

QString UpperOutsideLiterals(const QString& text)
{
    return OutsideLiterals(text, [](const QString& s) { return s.toUpper(); });
}

bool InsideLiteral(const QString& text, qsizetype i)
{
    bool inside = false;
    // Only quotes before i count, so an opening quote reads as outside and its closing quote as
    // inside.
    for (qsizetype k = 0; k < i && k < text.size(); ++k) {
        if (text[k] == QLatin1Char('\''))
            inside = !inside;  // a doubled quote turns it twice
    }
    return inside;
}

qsizetype FindWord(const QString& text, const QString& word, qsizetype from, bool topLevel)
{
    bool inside = false;
    int depth = 0;
    // An edge of the word is tested only if it is a name character itself: ##1 may follow a letter
    // directly, but is not found in ##12.
    const bool wordStart = !word.isEmpty() && IsNameChar(word.front());
    const bool wordEnd = !word.isEmpty() && IsNameChar(word.back());
    // The scan begins at 0 even for a later from, because the quote and parenthesis state there
    // depends on everything before it.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\'')) {
            inside = !inside;
            continue;
        }
        if (inside)
            continue;
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            depth = std::max(0, depth - 1);
        if (i < from || (topLevel && depth > 0))
            continue;
        if (text.mid(i, word.size()).compare(word, Qt::CaseInsensitive) != 0)
            continue;
        if (wordStart && i > 0 && IsNameChar(text[i - 1]))
            continue;
        const qsizetype after = i + word.size();
        if (wordEnd && after < text.size() && IsNameChar(text[after]))
            continue;
        return i;
    }
    return -1;
}

QString ReplaceWord(const QString& text, const QString& word, const QString& with)
{
    // An empty word would match without moving i forward, and the loop below would never end.
    if (word.isEmpty())
        return text;
    const bool wordStart = IsNameChar(word.front());
    const bool wordEnd = IsNameChar(word.back());
    return OutsideLiterals(text, [&](const QString& piece) {
        QString out;
        qsizetype i = 0;
        while (i < piece.size()) {
            const qsizetype at = piece.indexOf(word, i);
            if (at < 0)
                break;
            const qsizetype after = at + word.size();
            const bool whole = (!wordStart || at == 0 || !IsNameChar(piece[at - 1])) &&
                               (!wordEnd || after >= piece.size() || !IsNameChar(piece[after]));
            out += piece.mid(i, at - i);
            out += whole ? with : word;
            // The search goes on behind the match in the source piece, so inserted text is never
            // searched again, even if it contains the word.
            i = after;
        }
        return out + piece.mid(i);
    });
}

}  // namespace pelor
