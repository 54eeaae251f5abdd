// SPDX-License-Identifier: GPL-3.0-or-later
#include "Text.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>

namespace pelor {

namespace {
// Trims, tests and converts text, with GBK as the measure of length. ToGbk is the base:
// GbkByteLength counts its bytes, and CutToGbkBytes adds up those counts character by character.
// Without a GBK converter, both directions fall back to UTF-8, so lengths are then UTF-8 lengths.
bool isLow(QChar c) { return c.unicode() <= 0x20; }
}  // namespace

QString TrimLowLeft(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && isLow(s[i]))
        ++i;
    return s.mid(i);
}

QString TrimLowRight(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && isLow(s[n - 1]))
        --n;
    return s.left(n);
}

QString TrimLow(const QString& s) { return TrimLowRight(TrimLowLeft(s)); }

bool ReadsAsNumber(const QString& s)
{
    // Accepts "5.", ".5" and "-3.25"; refuses ".", "1e3" and an empty text.
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    return re.match(TrimLow(s)).hasMatch();
}

QByteArray ToGbk(const QString& s)
{
    // ASCII is the same in GBK. Other texts share one converter a thread, reset before each
    // text: making one looks its tables up by name, which costs more than most encodings.
    if (std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.unicode() < 0x80; }))
        return s.toLatin1();
    thread_local QStringEncoder enc("GBK");
    if (!enc.isValid())
        return s.toUtf8();
    enc.resetState();
    return enc.encode(s);
}

bool GbkEncodes(const QString& s)
{
    // A fresh encoder for each call, so that hasError() speaks of this text alone.
    QStringEncoder enc("GBK");
    if (!enc.isValid())
        return true;
    const QByteArray bytes = enc.encode(s);  // encoding is done on conversion
    (void)bytes;
    return !enc.hasError();
}

QString FromGbk(const QByteArray& bytes)
{
    QStringDecoder dec("GBK");
    if (!dec.isValid())
        return QString::fromUtf8(bytes);
    return dec.decode(bytes);
}

int GbkByteLength(const QString& s) { return int(ToGbk(s).size()); }

QString CutToGbkBytes(const QString& s, int maxBytes)
{
    if (GbkByteLength(s) <= maxBytes)
        return s;
    // For "a中b" and 2 bytes: "a" brings used to 1, "中" would make it 3, so the loop stops and "a"
    // is returned.
    int used = 0;
    qsizetype i = 0;
    while (i < s.size()) {
        // Surrogate pairs are one character.
        const qsizetype len = (s[i].isHighSurrogate() && i + 1 < s.size()) ? 2 : 1;
        const int bytes = GbkByteLength(s.mid(i, len));
        if (used + bytes > maxBytes)
            break;
        used += bytes;
        i += len;
    }
    return s.left(i);
}

QString DecodeLocalText(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end count as an error, instead of being held back
    // for a next call; such bytes then go to FromGbk.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    return FromGbk(bytes);
}

QString EscapeLikeText(const QString& s, QChar escape)
{
    QString out;
    out.reserve(s.size());
    for (const QChar ch : s) {
        // The escape character is itself escaped, or it would swallow the character after it: "5%"
        // becomes "5\%".
        if (ch == QLatin1Char('%') || ch == QLatin1Char('_') || ch == escape)
            out += escape;
        out += ch;
    }
    return out;
}

}  // namespace pelor
