// SPDX-License-Identifier: GPL-3.0-or-later
// Text rules shared by every module: trimming as the original platform trims, numbers as the
// statements accept them, and lengths measured in GBK bytes.
#pragma once

#include <QByteArray>
#include <QString>

namespace pelor {

// Cuts characters up to U+0020 from both ends; the full-width space U+3000 stays.
QString TrimLow(const QString& s);
QString TrimLowLeft(const QString& s);
QString TrimLowRight(const QString& s);

// True when the trimmed text is a decimal number (optional sign, digits, optional fraction).
bool ReadsAsNumber(const QString& s);

QByteArray ToGbk(const QString& s);
// True when GBK has a code for every character (the encoder reports no error and no "?").
bool GbkEncodes(const QString& s);
QString FromGbk(const QByteArray& bytes);
int GbkByteLength(const QString& s);
// The longest head of s that fits in maxBytes GBK bytes, cut at a character boundary.
QString CutToGbkBytes(const QString& s, int maxBytes);

// The text with "%", "_" and the escape character escaped, for a LIKE pattern that names it
// with ESCAPE.
QString EscapeLikeText(const QString& s, QChar escape = QLatin1Char('\\'));

// Reads a file's bytes as UTF-8, or as GBK when they are not valid UTF-8.
QString DecodeLocalText(const QByteArray& bytes);

}  // namespace pelor
