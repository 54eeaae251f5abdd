// SPDX-License-Identifier: GPL-3.0-or-later
#include "SqlBinds.h"

#include "core/Text.h"

#include <QRegularExpression>
#include <QStringList>

namespace pelor {

// Turns row numbers held as text into integer binds. IntBind and InPlaceholders both rest on
// IntOf, so one rule decides what counts as an integer.
std::optional<int> IntOf(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^[+-]?\\d+$"));
    const QString t = TrimLow(text);
    if (!re.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int v = t.toInt(&ok);
    // "99999999999" passes the pattern but overflows an int, so it gives nothing.
    return ok ? std::optional<int>(v) : std::nullopt;
}

QVariant IntBind(const QString& text)
{
    const auto v = IntOf(text);
    return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Int));
}

QString InPlaceholders(const QString& commaList, QVariantList& binds)
{
    QStringList marks;
    for (const QString& item : commaList.split(QLatin1Char(','))) {
        // Other items are skipped: "12,x,3" gives "?,?" with 12 and 3 bound.
        if (const auto v = IntOf(item)) {
            marks << QStringLiteral("?");
            binds << *v;
        }
    }
    return marks.isEmpty() ? QStringLiteral("NULL") : marks.join(QLatin1Char(','));
}

}  // namespace pelor
