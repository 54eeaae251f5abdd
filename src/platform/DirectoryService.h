// SPDX-License-Identifier: GPL-3.0-or-later
// The directory (an LDAP v3 server, such as a Windows domain controller) behind the domain
// login. The login only trusts a verified bind: the server checked the name and a non-empty
// password. Tests put a fake in its place; the program uses the libldap one.
#pragma once

#include <QString>

namespace pelor {

enum class DirectoryStatus {
    Ok,
    InvalidCredentials,  // the server refused the name or the password
    Unreachable,         // no server answered at the address
    TlsUnavailable,      // the server offers no StartTLS and plain binds are not allowed
    Failed,              // anything else; detail tells what
};

struct DirectoryAnswer {
    DirectoryStatus status = DirectoryStatus::Failed;
    QString detail;  // the directory client's own words, never a password
    bool ok() const { return status == DirectoryStatus::Ok; }
};

struct DirectoryTarget {
    QString host;  // a host name or address, optionally ":port"
    int port = 389;
    // A bind whose password would cross the network unencrypted is made only when allowed.
    bool allowPlainBind = false;
    int timeoutSeconds = 10;
};

class DirectoryService {
public:
    virtual ~DirectoryService() = default;
    // Whether the container base has at least one entry below it; with an empty base, whether
    // the server names at least one naming context. Anonymous: no credentials are sent.
    virtual DirectoryAnswer probeContainer(const DirectoryTarget& target, const QString& base) = 0;
    // A simple bind of bindName with password, protected by StartTLS when the server offers
    // it. An empty password is refused without asking the server (it would be an anonymous
    // bind that "succeeds").
    virtual DirectoryAnswer bind(const DirectoryTarget& target, const QString& bindName,
                                 const QString& password) = 0;
};

// The host part of a path "LDAP://host" (from its eighth character); empty when the rest is
// no plain host name, address or "host:port".
QString DirectoryHostOfPath(const QString& path);
// A value escaped for a distinguished name (RFC 4514).
QString EscapeDnValue(const QString& value);

}  // namespace pelor
