// SPDX-License-Identifier: GPL-3.0-or-later
// Files for the electronic-file benchmarks: random bytes, as scans and PDF files do not compress.
#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <openssl/rand.h>

namespace pelor::bench {

inline bool WriteRandomFile(const QString& path, qint64 size)
{
    QFile f(path);
    QByteArray bytes(size, '\0');
    return f.open(QIODevice::WriteOnly) && RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), int(size)) == 1
           && f.write(bytes) == size;
}

}  // namespace pelor::bench
