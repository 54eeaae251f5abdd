// SPDX-License-Identifier: GPL-3.0-or-later
#include "LoginRequest.h"

#include <QRegularExpression>
#include <optional>

namespace pelor {

namespace {

// A whole number with an optional sign, nothing else.
std::optional<int> strictInt(const QString& text)
{
    // At most nine digits fit an int, so the conversion below cannot overflow; a ten-digit number
    // is refused rather than read as 0.
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]{1,9}$"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    return text.toInt();
}

}  // namespace

// For "u1%pw$go#3/2-14@x" this gives user "u1", password "pw", caption "u1%pw$go", panel 3, group
// 2 and item 14. The user code and password are filled in even when ok stays false, so a caller
// must test ok first.
LoginRequest ParseLoginRequest(const QString& text)
{
    LoginRequest r;
    const qsizetype percent = text.indexOf(QLatin1Char('%'));
    r.userCode = percent < 0 ? QString() : text.left(percent);
    if (percent >= 0) {
        const qsizetype dollar = text.indexOf(QLatin1Char('$'), percent + 1);
        if (dollar >= 0)
            r.password = text.mid(percent + 1, dollar - percent - 1);
    }

    const qsizetype hash = text.indexOf(QLatin1Char('#'));
    if (hash < 0)
        return r;
    const qsizetype at = text.indexOf(QLatin1Char('@'), hash + 1);
    if (at < 0)
        return r;
    const QString d = text.mid(hash + 1, at - hash - 1);
    const qsizetype slash = d.indexOf(QLatin1Char('/'));
    const qsizetype dash = d.indexOf(QLatin1Char('-'));
    if (slash < 0 || dash < 0)
        return r;
    const auto panel = strictInt(d.left(slash));
    // Exactly one character is read: "3/12-4" gives group 1, while "3/-4" reads "-" and is
    // refused.
    const auto group = strictInt(d.mid(slash + 1, 1));
    const auto item = strictInt(d.mid(dash + 1));
    if (!panel || !group || !item)
        return r;
    r.navCaption = text.left(hash);
    r.navPanel = *panel;
    r.navGroup = *group;
    r.navItem = *item;
    r.ok = true;
    return r;
}

}  // namespace pelor
