// SPDX-License-Identifier: GPL-3.0-or-later
#include "NetworkInfo.h"

#include <QNetworkInterface>
#include <QtGlobal>

#include <algorithm>
#include <optional>
#include <pwd.h>
#include <unistd.h>

namespace pelor {

namespace {

// Describes the workstation to the rest of the program: one interface chosen here supplies both
// the IPv4 address and the hardware address, while the user name comes from the password database.
// The interfaces are listed again on each call, so nothing is cached between calls.
std::optional<QNetworkInterface> firstAdapter()
{
    auto all = QNetworkInterface::allInterfaces();
    // Sorting by index keeps the choice independent of the order in which the interfaces are
    // listed.
    std::sort(all.begin(), all.end(),
              [](const auto& a, const auto& b) { return a.index() < b.index(); });
    for (const auto& nic : all) {
        if (nic.flags().testFlag(QNetworkInterface::IsLoopBack))
            continue;
        QString hw = nic.hardwareAddress();
        hw.remove(QLatin1Char(':'));
        // Without its colons, 00:00:00:00:00:00 is twelve zeros and counts as having no address.
        if (hw.isEmpty() || hw == QLatin1String("000000000000"))
            continue;
        return nic;
    }
    return std::nullopt;
}

}  // namespace

QString LocalIpv4Address()
{
    const auto nic = firstAdapter();
    if (!nic)
        return {};
    for (const auto& entry : nic->addressEntries()) {
        if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
            return entry.ip().toString();
    }
    return {};
}

QString LocalAdapterAddress()
{
    const auto nic = firstAdapter();
    if (!nic)
        return {};
    return nic->hardwareAddress().remove(QLatin1Char(':')).toUpper();
}

QString LogonUserName()
{
    // The effective user id decides; USER is read only when that id yields no name.
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

}  // namespace pelor
