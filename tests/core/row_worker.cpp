// SPDX-License-Identifier: GPL-3.0-or-later
// A client that numbers and inserts rows as fast as it can: pelor_row_worker <conn> <dir> <n> <tag>
// [block]. With a block size, it takes that many numbers at once (TakeRowNumbers) and writes
// them in one transaction, until n rows are written. Prints the number
// of rows it inserted.
#include "core/RowNumbers.h"
#include "core/TDM_Conn.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 5)
        return 2;
    pelor::TDM_Conn dm;
    if (!dm.Connect(QString::fromUtf8(argv[1]), QString::fromUtf8(argv[2]))) {
        std::fprintf(stderr, "%s\n", qPrintable(dm.DBServer.lastError()));
        return 3;
    }
    const int n = atoi(argv[3]);
    const QString tag = QString::fromUtf8(argv[4]);
    int done = 0;
    const int block = argc > 5 ? atoi(argv[5]) : 0;
    auto insert = [&](int id) {
        return dm.DBServer.exec(QStringLiteral("INSERT INTO T1(DID,TAG) VALUES(?,?)"), {id, tag});
    };
    while (block > 0 && done < n) {
        const int count = std::min(block, n - done);
        // From a sequence before the transaction; where there is none, under its lock.
        int first = pelor::TakeRowNumbers(dm.DBServer, QStringLiteral("T1"), count);
        pelor::Transaction tx(dm.DBServer);
        if (first < 0)
            first = pelor::TakeRowNumbers(dm.DBServer, QStringLiteral("T1"), count);
        bool ok = first > 0;
        for (int i = 0; ok && i < count; ++i)
            ok = insert(first + i);
        if (!ok || !tx.commit()) {
            std::fprintf(stderr, "%s\n", qPrintable(dm.DBServer.lastError()));
            break;
        }
        done += count;
    }
    for (int i = 0; block <= 0 && i < n; ++i) {
        const int did = pelor::InsertNumberedRow(dm.DBServer, QStringLiteral("T1"), [&](int id) {
            return dm.DBServer.exec(QStringLiteral("INSERT INTO T1(DID,TAG) VALUES(?,?)"), {id, tag});
        });
        if (did > 0)
            ++done;
    }
    std::printf("%d\n", done);
    return done == n ? 0 : 1;
}
