// SPDX-License-Identifier: GPL-3.0-or-later
// A client that appends rows through the archive data grid as fast as it can:
// pelor_gridpost_worker <conn> <dir> <table> <type code> <n> <tag>. Each row's 题名 is the tag.
// Prints the number of rows it saved.
#include "controls/grid/ArchiveGrid.h"
#include "platform/ScriptedPrompter.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 7)
        return 2;
    pelor::TDM_Conn dm;
    if (!dm.Connect(QString::fromUtf8(argv[1]), QString::fromUtf8(argv[2]))) {
        std::fprintf(stderr, "%s\n", qPrintable(dm.DBServer.lastError()));
        return 3;
    }
    pelor::ScriptedPrompter prompter;
    pelor::FakeClock clock;
    pelor::ProgramEnd end;
    pelor::Session session{dm, prompter, clock, end, QString::fromUtf8(argv[2])};
    pelor::ArchiveGrid grid(session);
    grid.SetCon(&dm.DBServer);
    grid.Auser = QStringLiteral("ROOT");
    grid.DAlxdm = atoi(argv[4]);
    if (!grid.SetTbname(QString::fromUtf8(argv[3])) || !grid.LoadData()) {
        std::fprintf(stderr, "load: %s\n", qPrintable(dm.DBServer.lastError()));
        return 4;
    }
    const int n = atoi(argv[5]);
    const QString tag = QString::fromUtf8(argv[6]);
    int done = 0;
    for (int i = 0; i < n; ++i) {
        if (grid.Adq().append() && grid.Adq().setValue(QStringLiteral("题名"), tag) && grid.Adq().post())
            ++done;
        else
            std::fprintf(stderr, "%s\n", qPrintable(grid.Adq().lastError()));
        if (grid.Adq().editing())
            grid.Adq().cancel();
    }
    std::printf("%d\n", done);
    return done == n ? 0 : 1;
}
