// SPDX-License-Identifier: GPL-3.0-or-later
// Network identity of this workstation: the first interface, by interface index, that is not
// loopback and has a hardware address.
#pragma once

#include <QString>

namespace pelor {

// The first IPv4 address of that interface in dotted form, or an empty text.
QString LocalIpv4Address();
// Its hardware address as twelve upper-case hexadecimal digits, or an empty text.
QString LocalAdapterAddress();
// The operating system's name of the logged-on user.
QString LogonUserName();

}  // namespace pelor
