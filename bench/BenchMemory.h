// SPDX-License-Identifier: GPL-3.0-or-later
// The resident memory of the benchmark process, for the memory counters.
#pragma once

#include <QFile>

namespace pelor::bench {

// VmRSS in kB; 0 where /proc cannot be read.
inline long RssKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return 0;
}

}  // namespace pelor::bench
