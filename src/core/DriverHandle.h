// SPDX-License-Identifier: GPL-3.0-or-later
// The native handle behind a Qt driver's connection or statement (sqlite3*, sqlite3_stmt*,
// pg_conn*), for the few things the driver does not offer.
#pragma once

#include <QByteArray>
#include <QVariant>

namespace pelor {

// The handle a driver gave as a QVariant, when it is of the named type; null otherwise.
template <typename T>
T* NativeHandle(const QVariant& v, const char* typeName)
{
    if (!v.isValid() || qstrcmp(v.typeName(), typeName) != 0)
        return nullptr;
    return *static_cast<T* const*>(v.constData());
}

}  // namespace pelor
