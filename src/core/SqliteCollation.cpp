// SPDX-License-Identifier: GPL-3.0-or-later
#include "SqliteCollation.h"

#include "core/DriverHandle.h"

#include <QCollator>
#include <QSqlDriver>

#include <algorithm>
#include <cstring>
#include <QLocale>
#include <QVariant>

#include <sqlite3.h>

namespace pelor {

namespace {

// Gives SQLite a Chinese sort order. RegisterPinyinCollation hands over a QCollator, which SQLite
// passes back to comparePinyin when it compares texts and to freeCollator when it drops the
// collation.
int comparePinyin(void* arg, int la, const void* a, int lb, const void* b)
{
    const auto* collator = static_cast<const QCollator*>(arg);
    // SQLite passes lengths in bytes and does not promise a terminating zero.
    const QString sa = QString::fromUtf8(static_cast<const char*>(a), la);
    const QString sb = QString::fromUtf8(static_cast<const char*>(b), lb);
    const int c = collator->compare(sa, sb);
    if (c != 0)
        return c;
    // Equal under the collation but different text: order by the bytes, so the collation
    // stays a total order.
    const int n = std::min(la, lb);
    const int m = memcmp(a, b, size_t(n));
    // When one text begins the other, the shorter sorts first.
    return m != 0 ? m : la - lb;
}

void freeCollator(void* arg) { delete static_cast<QCollator*>(arg); }

}  // namespace

// SQLite keeps collations per connection, so every new connection needs this before a statement
// names PINYIN.
bool RegisterPinyinCollation(const QSqlDatabase& db)
{
    auto* handle = NativeHandle<sqlite3>(db.driver()->handle(), "sqlite3*");
    if (!handle)
        return false;
    auto* collator = new QCollator(QLocale(QLocale::Chinese, QLocale::China));
    return sqlite3_create_collation_v2(handle, "PINYIN", SQLITE_UTF8, collator, comparePinyin,
                                       freeCollator) == SQLITE_OK;
}

}  // namespace pelor
