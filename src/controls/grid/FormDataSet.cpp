// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormDataSet.h"

#include "core/Text.h"

#include <QDateTime>

namespace pelor {

// Null gives an empty text. A time of exactly midnight is left out: 2024-05-01 00:00:00 becomes
// 2024-05-01, which ReadFormDateTime turns back into midnight.
QString FormValueText(const QVariant& v)
{
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime t = v.toDateTime();
        return t.time() == QTime(0, 0) ? t.toString(QStringLiteral("yyyy-MM-dd"))
                                       : t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 gives 0.3.
    case QMetaType::Double: return QString::number(v.toDouble(), 'g', 15);
    default: return v.toString();
    }
}

// Tries full timestamps first, then ISO forms, dates alone and times alone; the first valid
// reading wins. Text that fits none gives an invalid QDateTime, which the caller has to test for.
QDateTime ReadFormDateTime(const QString& raw)
{
    const QString text = TrimLow(raw);
    for (const char* f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd H:mm:ss", "yyyy-MM-ddTHH:mm:ss",
                          "yyyy-MM-dd HH:mm", "yyyy/M/d H:mm:ss", "yyyy-M-d H:mm:ss"}) {
        const QDateTime t = QDateTime::fromString(text, QLatin1String(f));
        if (t.isValid())
            return t;
    }
    for (const Qt::DateFormat f : {Qt::ISODateWithMs, Qt::ISODate}) {
        const QDateTime t = QDateTime::fromString(text, f);
        if (t.isValid())
            return t;
    }
    for (const char* f : {"yyyy-MM-dd", "yyyy-M-d", "yyyy/M/d", "yyyyMMdd"}) {
        const QDate d = QDate::fromString(text, QLatin1String(f));
        if (d.isValid())
            return QDateTime(d, QTime(0, 0));
    }
    for (const char* f : {"HH:mm:ss", "H:mm:ss", "H:mm"}) {
        const QTime t = QTime::fromString(text, QLatin1String(f));
        // A time alone still needs a date, so 8:05 becomes 1899-12-30 08:05:00.
        if (t.isValid())
            return QDateTime(QDate(1899, 12, 30), t);
    }
    return {};
}

}  // namespace pelor
