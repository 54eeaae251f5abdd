// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExchangeText.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace pelor::exchange {

// Text, date-time and file helpers that the formats share. GbkHead and FromGbkBytes are the two
// directions of the GBK conversion, and DateTimeText relies on ReadDateTime to bring text of
// several forms into one.
QByteArray GbkHead(const QString& text, int maxBytes)
{
    QStringEncoder encoder("GBK");
    QByteArray out;
    // One character at a time (a surrogate pair together), so a cut never halves a character.
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray piece = encoder.encode(QStringView(text).mid(i, n));
        // Stops at the first piece that does not fit instead of trying later ones, so the result
        // is always a prefix. With a limit of 9, two-byte characters end at 8 bytes.
        if (out.size() + piece.size() > maxBytes)
            break;
        out += piece;
        i += n;
    }
    return out;
}

QString FromGbkBytes(const QByteArray& bytes)
{
    QStringDecoder decoder("GBK");
    return decoder.decode(bytes);
}

QString DateTimeText(const QVariant& value)
{
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
    const QDateTime d = ReadDateTime(value.toString());
    // Text that is no known date-time passes through unchanged rather than being lost.
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : value.toString();
}

QDateTime ReadDateTime(const QString& text)
{
    const QString t = text.trimmed();
    // A form must match the whole text, so one with milliseconds fails the first two and is taken
    // by a later one.
    for (const char* f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz",
                          "yyyy-MM-ddTHH:mm:ss.zzz", "yyyy-MM-dd", "yyyyMMdd"}) {
        const QDateTime d = QDateTime::fromString(t, QLatin1String(f));
        if (d.isValid())
            return d;
    }
    // startOfDay gives the first time that exists on the day, even where a clock change skips
    // midnight.
    const QDate day = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    return day.isValid() ? day.startOfDay() : QDateTime();
}

QByteArray LocalPath(const QString& path) { return QFile::encodeName(path); }

QByteArray FileHead(const QString& path, int bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // A shorter file yields fewer bytes, so comparing with a longer signature simply fails.
    return f.read(bytes);
}

}  // namespace pelor::exchange
