// SPDX-License-Identifier: GPL-3.0-or-later
#include "SuperUser.h"

#include "core/Text.h"

#include <QCryptographicHash>

namespace pelor {

QString LoginPasswordForm(const QString& password, bool digest)
{
    if (!digest)
        return password;
    return QString::fromLatin1(
        QCryptographicHash::hash(ToGbk(password), QCryptographicHash::Md5).toHex());
}

std::optional<QString> InitialSuperUserPassword(Prompter& prompter,
                                                const SuperUserPasswordSource& source)
{
    // Kept as configured: blanks around it are part of the password. Only blanks is none.
    QString password = source.setting ? source.setting() : QString();
    if (TrimLow(password).isEmpty()) {
        const std::optional<QString> typed = prompter.password(
            QStringLiteral("超级用户初始密码"), QStringLiteral("请输入超级用户ROOT的初始密码："),
            true);
        if (!typed || typed->isEmpty())
            return std::nullopt;
        password = *typed;
    }
    return LoginPasswordForm(password, source.digest);
}

}  // namespace pelor
