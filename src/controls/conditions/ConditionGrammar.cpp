// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConditionGrammar.h"

#include <QSet>

namespace pelor {

namespace {

// Keywords have no kind of their own: AND or LIKE arrives as Name, and the parser tells them apart
// by their text.
enum class Tok { End, Name, QuotedName, Text, Number, Symbol };

struct Token {
    Tok kind = Tok::End;
    QString text;  // names and symbols as written; literals decoded
    qsizetype at = 0;
};

// The limit to ASCII is needed because isLetter also accepts letters of other scripts. A Chinese
// column name therefore passes only inside double quotes.
bool isNameStart(QChar c) { return c == QLatin1Char('_') || (c.unicode() < 128 && c.isLetter()); }
bool isNameChar(QChar c) { return isNameStart(c) || (c.unicode() < 128 && c.isDigit()); }
bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Splits the text; false with the position of the first character that begins no token.
bool tokenize(const QString& s, QList<Token>& out, QString& error)
{
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s.at(i);
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            ++i;
            continue;
        }
        Token t;
        t.at = i;
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const QChar quote = c;
            QString body;
            qsizetype j = i + 1;
            bool closed = false;
            while (j < s.size()) {
                if (s.at(j) == QChar(0)) {
                    error = QStringLiteral("NUL in a literal at %1").arg(j);
                    return false;
                }
                if (s.at(j) == quote) {
                    // A doubled quote stands for one quote in the content and does not close the
                    // literal: 'a''b' gives a'b. Both characters must be skipped together, or the
                    // second would be taken as the end.
                    if (j + 1 < s.size() && s.at(j + 1) == quote) {
                        body += quote;
                        j += 2;
                        continue;
                    }
                    closed = true;
                    break;
                }
                body += s.at(j++);
            }
            if (!closed) {
                error = QStringLiteral("unterminated literal at %1").arg(i);
                return false;
            }
            t.kind = quote == QLatin1Char('\'') ? Tok::Text : Tok::QuotedName;
            t.text = body;
            i = j + 1;
        } else if (isNameStart(c)) {
            qsizetype j = i;
            while (j < s.size() && isNameChar(s.at(j)))
                ++j;
            t.kind = Tok::Name;
            t.text = s.mid(i, j - i);
            i = j;
        } else if (isAsciiDigit(c) || (c == QLatin1Char('.') && i + 1 < s.size() && isAsciiDigit(s.at(i + 1)))) {
            qsizetype j = i;
            while (j < s.size() && isAsciiDigit(s.at(j)))
                ++j;
            if (j < s.size() && s.at(j) == QLatin1Char('.')) {
                ++j;
                while (j < s.size() && isAsciiDigit(s.at(j)))
                    ++j;
            }
            // Digits running into a letter, underscore or further digit are refused as a whole;
            // without this 12abc would become the number 12 followed by the name abc.
            if (j < s.size() && isNameChar(s.at(j))) {
                error = QStringLiteral("malformed number at %1").arg(i);
                return false;
            }
            t.kind = Tok::Number;
            t.text = s.mid(i, j - i);
            i = j;
        } else {
            static const QStringList two = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">=")};
            const QString pair = s.mid(i, 2);
            t.kind = Tok::Symbol;
            // Pairs are tried before single characters, so <= stays one symbol. On the last
            // character mid returns just that one, which matches no pair.
            if (two.contains(pair)) {
                t.text = pair;
                i += 2;
            } else if (QStringLiteral("=<>(),.+-").contains(c)) {
                t.text = c;
                ++i;
            } else {
                error = QStringLiteral("unexpected '%1' at %2").arg(c).arg(i);
                return false;
            }
        }
        out.append(t);
    }
    // The End token closes the list, so the parser has something to look at past the text, and
    // errors there report the text's length as their position.
    out.append(Token{Tok::End, {}, s.size()});
    return true;
}

// Recursive descent over the tokens, one method per grammar level, moving m_pos forward. It builds
// no tree: it only accepts or refuses, and records columns and literals in the result on the way.
// A method that returns false with no error set has found nothing of its kind, so the caller may
// try another; with an error set, parsing must stop. The token list and the result are held by
// reference and must outlive the parser.
class Parser {
public:
    Parser(const QList<Token>& tokens, ConditionCheck& result) : m_t(tokens), m_r(result) {}

    bool parse()
    {
        if (!orExpr())
            return false;
        // A complete condition followed by more is refused: a=1 b=2 stops with "unexpected text at
        // 4 ('b')".
        if (peek().kind != Tok::End)
            return fail(QStringLiteral("unexpected text"));
        return true;
    }

private:
    const Token& peek(int ahead = 0) const
    {
        // Looking ahead past the end gives the End token again, so peek(1) is valid on the last
        // token.
        return m_t.at(qMin(m_pos + ahead, m_t.size() - 1));
    }
    bool isWord(const Token& t, const char* word) const
    {
        return t.kind == Tok::Name && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(const Token& t, const char* sym) const
    {
        return t.kind == Tok::Symbol && t.text == QLatin1String(sym);
    }
    bool takeWord(const char* word)
    {
        if (!isWord(peek(), word))
            return false;
        ++m_pos;
        return true;
    }
    bool takeSymbol(const char* sym)
    {
        if (!isSymbol(peek(), sym))
            return false;
        ++m_pos;
        return true;
    }
    // Reports the current token, so it must be called before m_pos moves on. A later call replaces
    // the message: a bad column inside CAST ends as "CAST needs a column".
    bool fail(const QString& why)
    {
        const Token& t = peek();
        m_r.error = why + QStringLiteral(" at %1").arg(t.at)
                    + (t.kind == Tok::End ? QStringLiteral(" (end)") : QStringLiteral(" ('%1')").arg(t.text));
        return false;
    }
    static bool reserved(const QString& word)
    {
        // These words cannot be unquoted column names. Otherwise the dangling AND in "a=1 AND AND
        // b=2" could be read as a column, and a = NULL would pass as a comparison of two columns.
        static const QSet<QString> words = {"AND", "OR", "NOT", "LIKE", "IS", "NULL", "ESCAPE", "AS",
                                            "SELECT", "FROM", "WHERE", "UNION", "IN", "EXISTS"};
        return words.contains(word.toUpper());
    }

    // The lowest level, so OR binds weakest: a=1 OR b=2 AND c=3 is read as a=1 OR (b=2 AND c=3).
    bool orExpr()
    {
        if (!andExpr())
            return false;
        while (takeWord("OR"))
            if (!andExpr())
                return false;
        return true;
    }
    bool andExpr()
    {
        if (!notExpr())
            return false;
        while (takeWord("AND"))
            if (!notExpr())
                return false;
        return true;
    }
    bool notExpr()
    {
        if (takeWord("NOT"))
            return notExpr();
        // A bracket here opens a whole condition, never a single operand, so (a)=1 is refused at
        // the closing bracket for want of an operator.
        if (takeSymbol("(")) {
            if (!orExpr())
                return false;
            return takeSymbol(")") || fail(QStringLiteral("missing ')'"));
        }
        return predicate();
    }

    // Appends to out instead of replacing it, which lets column() build a qualified name from two
    // calls. A token that is no name returns false without an error; an empty quoted name is an
    // error.
    bool name(QString& out)
    {
        const Token& t = peek();
        if (t.kind == Tok::QuotedName) {
            if (t.text.isEmpty())
                return fail(QStringLiteral("empty quoted name"));
            out += QLatin1Char('"') + t.text + QLatin1Char('"');
        } else if (t.kind == Tok::Name && !reserved(t.text)) {
            out += t.text;
        } else {
            return false;
        }
        ++m_pos;
        return true;
    }
    bool column()
    {
        QString written;
        if (!name(written))
            return false;
        // At most one qualifier is taken: in a.b.c the second dot is left over and fails as a
        // missing operator.
        if (takeSymbol(".")) {
            written += QLatin1Char('.');
            if (!name(written))
                return fail(QStringLiteral("a name must follow '.'"));
        }
        m_r.columns.append(written);
        return true;
    }
    bool text(bool pattern = false)
    {
        if (peek().kind != Tok::Text)
            return false;
        // The escape stays empty here; predicate() fills it in when an ESCAPE follows.
        m_r.literals.append({peek().text, pattern, {}});
        ++m_pos;
        return true;
    }
    bool number()
    {
        const int start = m_pos;
        if (isSymbol(peek(), "-") || isSymbol(peek(), "+"))
            ++m_pos;
        if (peek().kind == Tok::Number) {
            ++m_pos;
            return true;
        }
        // Gives back a sign that no number follows, so the position is unchanged when the caller
        // tries a column next.
        m_pos = start;
        return false;
    }
    // CAST(column AS type[(n)]), TO_CHAR(column), CHAR(column): a column read as text.
    bool castColumn()
    {
        // The bracket is checked along with the word, so a column that is itself called CAST or
        // CHAR can still be used without one.
        if (isWord(peek(), "CAST") && isSymbol(peek(1), "(")) {
            m_pos += 2;
            if (!column())
                return fail(QStringLiteral("CAST needs a column"));
            if (!takeWord("AS"))
                return fail(QStringLiteral("CAST needs AS"));
            if (peek().kind != Tok::Name)
                return fail(QStringLiteral("CAST needs a type"));
            ++m_pos;
            // The length is a single number: VARCHAR(20) passes, DECIMAL(10,2) fails at the comma.
            if (takeSymbol("(")) {
                if (peek().kind != Tok::Number)
                    return fail(QStringLiteral("a length must be a number"));
                ++m_pos;
                if (!takeSymbol(")"))
                    return fail(QStringLiteral("missing ')'"));
            }
            return takeSymbol(")") || fail(QStringLiteral("missing ')'"));
        }
        if ((isWord(peek(), "TO_CHAR") || isWord(peek(), "CHAR")) && isSymbol(peek(1), "(")) {
            m_pos += 2;
            if (!column())
                return fail(QStringLiteral("a column must follow '('"));
            return takeSymbol(")") || fail(QStringLiteral("missing ')'"));
        }
        return false;
    }
    // to_date('…','…'): Oracle's date literal.
    bool dateLiteral()
    {
        if (!(isWord(peek(), "TO_DATE") && isSymbol(peek(1), "(")))
            return false;
        m_pos += 2;
        // Both texts go into the literals, so one to_date adds two entries, the value and then its
        // format.
        if (!text() || !takeSymbol(",") || !text() || !takeSymbol(")"))
            return fail(QStringLiteral("malformed to_date"));
        return true;
    }
    bool operand()
    {
        if (m_r.error.isEmpty() && (castColumn() || dateLiteral()))
            return true;
        // An error means a cast or date was begun and broke off with tokens already consumed;
        // trying the other kinds from there would misread the rest.
        if (!m_r.error.isEmpty())
            return false;
        return text() || number() || column();
    }

    bool predicate()
    {
        // An operand alone is no condition; IS, LIKE or a comparison has to follow it.
        if (!operand())
            return m_r.error.isEmpty() ? fail(QStringLiteral("a condition was expected")) : false;
        if (takeWord("IS")) {
            takeWord("NOT");
            return takeWord("NULL") || fail(QStringLiteral("IS needs NULL"));
        }
        // Looks two tokens ahead because NOT after an operand is allowed only before LIKE; a NOT =
        // 1 leaves it in place and fails.
        const bool notLike = isWord(peek(), "NOT") && isWord(peek(1), "LIKE");
        if (notLike)
            ++m_pos;
        if (takeWord("LIKE")) {
            if (!text(true))
                return fail(QStringLiteral("LIKE needs a text literal"));
            if (takeWord("ESCAPE")) {
                // The length is measured after decoding, so '''' counts as one character, a quote.
                if (peek().kind != Tok::Text || peek().text.size() != 1)
                    return fail(QStringLiteral("ESCAPE needs one character"));
                m_r.literals.last().escape = peek().text;
                ++m_pos;
            }
            return true;
        }
        static const char* const ops[] = {"=", "<>", "<", ">", "<=", ">="};
        for (const char* op : ops) {
            if (takeSymbol(op)) {
                // The right side takes the same operands as the left, which lets 1=1 and column
                // against column pass.
                if (!operand())
                    return m_r.error.isEmpty() ? fail(QStringLiteral("a value was expected")) : false;
                return true;
            }
        }
        return fail(QStringLiteral("an operator was expected"));
    }

    const QList<Token>& m_t;
    ConditionCheck& m_r;
    int m_pos = 0;
};

}  // namespace

// Tokenizes first, then parses. When parsing fails, columns and literals may still hold what was
// read up to that point, so callers must look at ok before using them.
ConditionCheck CheckCondition(const QString& condition)
{
    ConditionCheck r;
    QList<Token> tokens;
    if (!tokenize(condition, tokens, r.error))
        return r;
    // Only the End token is there, so the text was empty or all blanks.
    if (tokens.size() == 1) {
        r.error = QStringLiteral("empty condition");
        return r;
    }
    Parser p(tokens, r);
    r.ok = p.parse();
    return r;
}

QString PatternText(const CheckedLiteral& literal)
{
    if (literal.escape.isEmpty())
        return literal.text;
    const QChar e = literal.escape.at(0);
    QString out;
    for (qsizetype i = 0; i < literal.text.size(); ++i) {
        // Drops the escape character and keeps the one after it, even another escape: with ! as
        // escape, 50!% gives 50% and a!!b gives a!b. An escape at the very end has nothing to
        // protect and is kept.
        if (literal.text.at(i) == e && i + 1 < literal.text.size())
            ++i;
        out += literal.text.at(i);
    }
    return out;
}

}  // namespace pelor
