// SPDX-License-Identifier: GPL-3.0-or-later
// A client of the flow table working as fast as it can:
//   pelor_flow_worker <conn> <dir> add <n> <tag>      adds n flows to 文件 of type 3 of fonds 001
//   pelor_flow_worker <conn> <dir> default <n> <tag>  adds the default flows of fonds D0 .. D<n-1>
// Prints how many rows it wrote; fails when a write failed.
#include "core/TDM_Conn.h"
#include "workflow/flows/FlowRows.h"

#include <QCoreApplication>
#include <cstdio>

using namespace pelor;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 6)
        return 2;
    TDM_Conn dm;
    if (!dm.Connect(QString::fromUtf8(argv[1]), QString::fromUtf8(argv[2]))) {
        std::fprintf(stderr, "%s\n", qPrintable(dm.DBServer.lastError()));
        return 3;
    }
    const bool defaults = QByteArray(argv[3]) == "default";
    const int n = atoi(argv[4]);
    const QString tag = QString::fromUtf8(argv[5]);
    int written = 0;
    int failed = 0;
    for (int i = 0; i < n; ++i) {
        const FlowWrite w = defaults ? AddDefaultFlow(dm.DBServer, QStringLiteral("D%1").arg(i))
                                     : InsertFlow(dm.DBServer, {3, QStringLiteral("001"), QStringLiteral("D_FILE")},
                                                  NewGuidKey(), tag + QString::number(i), tag);
        written += w == FlowWrite::Written;
        failed += w == FlowWrite::Failed;
        if (w == FlowWrite::Failed)
            std::fprintf(stderr, "%s\n", qPrintable(dm.DBServer.lastError()));
    }
    std::printf("%d\n", written);
    return failed == 0 ? 0 : 1;
}
