// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers shown by their Excel number format: General, fixed decimals, thousands separators,
// percent, scientific, literal texts around the number and the sections for negative numbers
// and zero. Colours, conditions and fractions are not drawn: their number is shown plainly.
#include "Workbook.h"

#include <QRegularExpression>
#include <QStringList>

#include <charconv>
#include <cmath>
#include <limits>

namespace pelor {

namespace {

// The fixed notation of a shortest scientific text ("-1.2345" before its "e", and the exponent):
// its digits with the point moved, zeros filled in where the exponent reaches past them.
QString fixedFromScientific(const char* text, const char* end, int exponent)
{
    char digits[24];
    int n = 0;
    const bool negative = *text == '-';
    for (const char* p = text; p < end && n < int(sizeof digits); ++p)
        if (*p >= '0' && *p <= '9')
            digits[n++] = *p;
    char out[48];
    int at = 0;
    if (negative)
        out[at++] = '-';
    if (exponent < 0) {
        out[at++] = '0';
        out[at++] = '.';
        for (int i = -1; i > exponent; --i)
            out[at++] = '0';
        for (int i = 0; i < n; ++i)
            out[at++] = digits[i];
    } else {
        for (int i = 0; i <= exponent; ++i)
            out[at++] = i < n ? digits[i] : '0';
        if (n > exponent + 1) {
            out[at++] = '.';
            for (int i = exponent + 1; i < n; ++i)
                out[at++] = digits[i];
        }
    }
    return QString::fromLatin1(out, at);
}

// General: whole numbers in full, others with up to 15 significant digits.
QString general(double v)
{
    if (v == 0)
        return QStringLiteral("0");
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    // A normal number whose shortest exact text has at most 15 digits is those digits (no
    // rounding, so no tie to break): 15 significant digits show them in fixed notation for
    // exponents from -4 to 14 and in the shortest scientific text otherwise, written straight,
    // without the slow path of a fixed precision.
    char buf[40];
    auto shortest = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    int digits = 0;
    const char* e = buf;
    for (; e < shortest.ptr && *e != 'e'; ++e)
        digits += (*e >= '0' && *e <= '9') ? 1 : 0;
    int exponent = 0;
    const bool scientific = shortest.ec == std::errc() && e + 1 < shortest.ptr
                            && std::from_chars(e + 1 + (e[1] == '+'), shortest.ptr, exponent).ec == std::errc();
    QString s;
    if (scientific && digits <= 15 && std::fabs(v) >= std::numeric_limits<double>::min()) {
        if (exponent >= -4 && exponent < 15)
            return fixedFromScientific(buf, e, exponent);
        s = QString::fromLatin1(buf, shortest.ptr - buf);
    } else {
        s = QString::number(v, 'g', 15);
    }
    s.replace(QLatin1Char('e'), QLatin1Char('E'));
    return s;
}

// The sections of a format, split at the semicolons outside quotes and escapes.
QStringList sections(const QString& format)
{
    QStringList out;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char('\\') && i + 1 < format.size()) {
            current += c;
            current += format[++i];
            continue;
        }
        if (!quoted && c == QLatin1Char(';')) {
            out << current;
            current.clear();
            continue;
        }
        current += c;
    }
    out << current;
    return out;
}

struct Pattern {
    QString prefix, suffix;
    bool hasNumber = false;
    int minInteger = 0;  // zeros before the point
    int decimals = 0;
    bool grouping = false;
    int percent = 0;
    int scale = 0;  // trailing commas: thousands
    bool scientific = false;
    int exponentDigits = 0;
};

Pattern parse(const QString& section)
{
    Pattern p;
    bool afterPoint = false, inExponent = false, numberEnded = false;
    int trailingCommas = 0;
    auto literal = [&](const QString& s) {
        if (p.hasNumber)
            numberEnded = true;
        (p.hasNumber ? p.suffix : p.prefix) += s;
    };
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == QLatin1Char('"')) {
            const qsizetype end = section.indexOf(QLatin1Char('"'), i + 1);
            literal(section.mid(i + 1, (end < 0 ? section.size() : end) - i - 1));
            i = end < 0 ? section.size() : end;
        } else if (c == QLatin1Char('\\') && i + 1 < section.size()) {
            literal(QString(section[++i]));
        } else if (c == QLatin1Char('[')) {
            const qsizetype end = section.indexOf(QLatin1Char(']'), i);
            i = end < 0 ? section.size() : end;
        } else if (c == QLatin1Char('_') && i + 1 < section.size()) {
            ++i;
            literal(QStringLiteral(" "));
        } else if (c == QLatin1Char('*') && i + 1 < section.size()) {
            ++i;
        } else if (c == QLatin1Char('%')) {
            ++p.percent;
            literal(QStringLiteral("%"));
        } else if (!numberEnded && (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('?'))) {
            p.hasNumber = true;
            if (trailingCommas > 0 && !afterPoint) {
                p.grouping = true;  // a comma between digits groups
                trailingCommas = 0;
            }
            if (inExponent)
                ++p.exponentDigits;
            else if (afterPoint)
                ++p.decimals;
            else if (c == QLatin1Char('0'))
                ++p.minInteger;
        } else if (!numberEnded && c == QLatin1Char('.') && !inExponent) {
            p.hasNumber = true;
            afterPoint = true;
        } else if (!numberEnded && c == QLatin1Char(',') && p.hasNumber) {
            ++trailingCommas;
        } else if (!numberEnded && p.hasNumber && (c == QLatin1Char('E') || c == QLatin1Char('e'))
                   && i + 1 < section.size()
                   && (section[i + 1] == QLatin1Char('+') || section[i + 1] == QLatin1Char('-'))) {
            p.scientific = true;
            inExponent = true;
            ++i;
        } else {
            literal(QString(c));
        }
    }
    p.scale = trailingCommas;
    return p;
}

QString grouped(const QString& digits)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits[i];
    }
    return out;
}

QString shown(double v, const Pattern& p)
{
    if (!p.hasNumber)
        return p.prefix + p.suffix;
    for (int i = 0; i < p.percent; ++i)
        v *= 100;
    for (int i = 0; i < p.scale; ++i)
        v /= 1000;
    if (p.scientific) {
        QString s = QString::number(v, 'E', p.decimals);
        const qsizetype e = s.indexOf(QLatin1Char('E'));
        const QString sign = s.mid(e + 1, 1) == QLatin1String("-") ? QStringLiteral("-") : QStringLiteral("+");
        QString exp = QString::number(std::abs(s.mid(e + 2).toInt()));
        exp = exp.rightJustified(std::max(p.exponentDigits, 1), QLatin1Char('0'));
        return p.prefix + s.left(e) + QStringLiteral("E") + sign + exp + p.suffix;
    }
    // Halves round away from zero as the sheet shows them, also where the binary value lies a
    // hair below the half (1.005).
    const double unit = std::pow(10.0, p.decimals);
    const double rounded = std::round(v * unit * (1 + 4 * std::numeric_limits<double>::epsilon())) / unit;
    QString fixed = QString::number(rounded, 'f', p.decimals);
    const qsizetype point = fixed.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? fixed : fixed.left(point);
    const QString fraction = point < 0 ? QString() : fixed.mid(point);
    if (whole == QLatin1String("0") && p.minInteger == 0)
        whole.clear();
    whole = whole.rightJustified(p.minInteger, QLatin1Char('0'));
    if (p.grouping)
        whole = grouped(whole);
    return p.prefix + whole + fraction + p.suffix;
}

}  // namespace

QString ShownNumber(double value, const QString& format)
{
    if (format.isEmpty())
        return general(value);
    const QStringList parts = sections(format);
    const QString first = parts.value(0).trimmed();
    if (first.isEmpty() || first.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0
        || first == QLatin1String("@"))
        return general(value);
    if (value < 0 && parts.size() >= 2)
        return shown(-value, parse(parts[1]));  // the section writes its own sign
    if (value == 0 && parts.size() >= 3)
        return shown(0, parse(parts[2]));
    const Pattern p = parse(parts[0]);
    QString s = shown(std::fabs(value), p);
    // A negative number that rounds to nothing shows no sign.
    if (value < 0 && s.contains(QRegularExpression(QStringLiteral("[1-9]"))))
        s.prepend(QLatin1Char('-'));
    return s;
}

}  // namespace pelor
