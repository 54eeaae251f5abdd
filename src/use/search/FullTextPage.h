// SPDX-License-Identifier: GPL-3.0-or-later
// The full-text search page of the browser-based companion. This client holds no web engine, so
// the page opens in the desktop's browser; the address names the user and carries the stored
// password digest the companion logs in with. The address is never logged or shown.
#pragma once

#include <QByteArray>

namespace pelor {

struct Session;

// Opens an address outside the program (the desktop's browser); tests give their own.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // The address as encoded text; false when it could not be handed on.
    virtual bool open(const QByteArray& encodedAddress) = 0;
};

// 设置.ini [全文检索地址] BS全文检索地址, unchanged, directly followed by "USERCODE=", the user
// code, "&FromCSPW=" and the Password value, both percent-encoded. Empty when no address is set.
QByteArray FullTextSearchAddress(const Session& s);

}  // namespace pelor
