// SPDX-License-Identifier: GPL-3.0-or-later
#include "GridImportValues.h"

#include "core/Database.h"
#include "core/Text.h"

#include <algorithm>
#include <cmath>

namespace pelor::importvalues {

namespace {

// Numbers a file gives as numbers are taken as they are, not through their text: every cell of
// an import passes here.
bool holdsInteger(const QVariant& v)
{
    const int t = v.typeId();
    return t == QMetaType::Int || t == QMetaType::UInt || t == QMetaType::LongLong;
}

}  // namespace

// A null or blank value gives a null result with *ok true, and a value that does not read as the
// type gives a null result with *ok false, so a caller must test *ok to tell an empty cell from a
// bad one.
QVariant converted(const QVariant& v, int fieldType, bool* ok)
{
    *ok = true;
    if (v.isNull())
        return {};
    switch (fieldType) {
    case 3: {
        if (holdsInteger(v))
            return v.toLongLong();
        const QString t = TrimLow(v.toString());
        if (t.isEmpty())
            return {};
        // Text such as "12.0" or "1e3" is no integer to toLongLong, so it is read again as a
        // double and taken when it is whole: "1e3" gives 1000, "12.5" fails. The limit 9e18 lies
        // below the largest qint64, about 9.22e18.
        qlonglong n = t.toLongLong(ok);
        if (!*ok) {
            const double d = t.toDouble(ok);
            *ok = *ok && d == std::floor(d) && std::fabs(d) < 9e18;
            n = qlonglong(d);
        }
        return *ok ? QVariant(n) : QVariant();
    }
    case 6: {
        if (holdsInteger(v) || v.typeId() == QMetaType::Double)
            return v.toDouble();
        const QString t = TrimLow(v.toString());
        if (t.isEmpty())
            return {};
        const double d = t.toDouble(ok);
        return *ok ? QVariant(d) : QVariant();
    }
    case 11: {
        if (v.typeId() != QMetaType::QDateTime && v.typeId() != QMetaType::QDate && TrimLow(v.toString()).isEmpty())
            return {};
        const QDateTime d = AsDateTime(v);
        *ok = d.isValid();
        return *ok ? QVariant(d) : QVariant();
    }
    default:
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // A whole number in a text column is written as plain digits, without fraction or
        // exponent: 2024.0 gives "2024".
        if (v.typeId() == QMetaType::Double) {
            const double d = v.toDouble();
            if (d == std::floor(d) && std::fabs(d) < 1e15)
                return QString::number(qlonglong(d));
        }
        return v.toString();
    }
}

bool blank(const QVariant& v)
{
    if (v.isNull())
        return true;
    if (v.typeId() == QMetaType::QString) {
        // Read in place, as TrimLow would cut it.
        const QString& text = *static_cast<const QString*>(v.constData());
        // True for empty text as well, since all_of holds over no characters.
        return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 0x20; });
    }
    if (holdsInteger(v) || v.typeId() == QMetaType::Double)
        return false;
    return TrimLow(v.toString()).isEmpty();
}

QString keyText(const QVariant& v, int fieldType)
{
    bool ok = false;
    const QVariant c = converted(v, fieldType, &ok);
    // A value that does not convert is compared by its own text, so bad values can still match
    // each other.
    if (!ok || c.isNull())
        return v.toString();
    switch (fieldType) {
    case 3: return QString::number(c.toLongLong());
    // Fifteen digits hide the rounding noise of doubles: 0.1 + 0.2 and 0.3 both give "0.3".
    case 6: return QString::number(c.toDouble(), 'g', 15);
    case 11: return c.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default: return c.toString();
    }
}

}  // namespace pelor::importvalues
