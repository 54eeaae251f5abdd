// SPDX-License-Identifier: GPL-3.0-or-later
// A client that numbers and inserts rows as fast as it can: pelor_row_worker <conn> <dir> <n> <tag>.
// Prints the number of rows it inserted.
#include "core/RowNumbers.h"
#include "core/TDM_Conn.h"

#include <QCoreApplication>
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
    for (int i = 0; i < n; ++i) {
        const int did = pelor::InsertNumberedRow(dm.DBServer, QStringLiteral("T1"), [&](int id) {
            return dm.DBServer.exec(QStringLiteral("INSERT INTO T1(DID,TAG) VALUES(?,?)"), {id, tag});
        });
        if (did > 0)
            ++done;
    }
    std::printf("%d\n", done);
    return done == n ? 0 : 1;
}
