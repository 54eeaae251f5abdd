// SPDX-License-Identifier: GPL-3.0-or-later
#include "ActionCodes.h"

#include "views/ViewMessages.h"

#include <algorithm>
#include <array>

namespace pelor::views {

namespace {

// Translates action words to codes and back through one table, and takes stored action lines
// apart. GetActCode splits a line into word and argument and looks the word up with ActionCode;
// TermPieces then cuts a term at its marks. A new action needs its row in the table, or its lines
// are reported as badly formed.
struct WordCode {
    const char* word;
    int code;
};

constexpr std::array<WordCode, 11> kWords{{
    {"JUMP", acJump},
    {"CHECKUP", acCheckUp},
    {"UPPERCASE", acUpperCase},
    {"LOWERCASE", acLowerCase},
    {"CHANGEINTTOSTR", acIntToStr},
    {"COPY", acCopy},
    {"ADDINTODATABASE", acAddIntoDatabase},
    {"STRRULE", acStrRule},
    {"SETVALUE", acSetValue},
    {"CALL", acCall},
    {"SUM", acSum},
}};

}  // namespace

int ActionCode(const QString& word)
{
    for (const WordCode& w : kWords)
        if (word.compare(QLatin1String(w.word), Qt::CaseInsensitive) == 0)
            return w.code;
    return acNone;
}

QString ActionWord(int code)
{
    for (const WordCode& w : kWords)
        if (w.code == code)
            return QLatin1String(w.word);
    return {};
}

bool GetActCode(Prompter& p, const QStringList& lines, int& pos, int& code, QString& argument)
{
    code = acNone;
    argument.clear();
    if (pos < 0 || pos >= lines.size())
        return false;
    // pos moves on before the word is judged, so a loop over the lines gets past a bad one.
    // Callers have to test code as well as the result.
    const QString& line = lines[pos++];
    const int blank = line.indexOf(QLatin1Char(' '));
    const QString word = blank < 0 ? line : line.left(blank);
    argument = blank < 0 ? QString() : line.mid(blank + 1);
    code = ActionCode(word);
    if (code == acNone)
        MsgError(p, QStringLiteral("不正确的VFM文件格式: GETACTCODE\r请与供应商联系"));
    return true;
}

QHash<QString, QString> TermPieces(const QString& term, const QStringList& termMarks)
{
    QList<std::pair<int, QString>> found;
    for (const QString& m : termMarks) {
        const int at = term.indexOf(m);
        if (at >= 0)
            found.append({at, m});
    }
    QHash<QString, QString> pieces;
    for (const auto& [at, mark] : found) {
        const int start = at + int(mark.size());
        int end = int(term.size());
        // The nearest mark after this one ends the piece. In "@ctl @@1 @@@3" the marks stand at 0,
        // 5 and 9, which gives "ctl", "1" and "3" once the blank before each next mark is dropped.
        for (const auto& [other, otherMark] : found)
            if (other > at && other >= start && other < end)
                end = other;
        if (end < term.size() && end > start && term[end - 1] == QLatin1Char(' '))
            --end;
        pieces.insert(mark, term.mid(start, std::max(0, end - start)));
    }
    return pieces;
}

}  // namespace pelor::views
