// SPDX-License-Identifier: GPL-3.0-or-later
// A client that saves loose rows of D_FILE3 in fonds 001 through the archive grid, each numbered
// by the auto-number rules in its save: pelor_numbering_worker <conn> <dir> <n>. Prints the rows
// saved.
#include "archive/saving/AutoNumbers.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/TDM_Conn.h"
#include "core/UserState.h"
#include "platform/ScriptedPrompter.h"

#include <QCoreApplication>
#include <cstdio>

// Appends n rows to a grid one after another, saves each with its automatic number and reports how
// many succeeded. The exit code tells the caller where it ended: 2 for missing arguments, 3 for no
// connection, 4 for a failed load, 1 when some rows were not saved and 0 when all were.
int main(int argc, char** argv)
{
    using namespace pelor;
    QCoreApplication app(argc, argv);
    if (argc < 4)
        return 2;
    TDM_Conn dm;
    if (!dm.Connect(QString::fromUtf8(argv[1]), QString::fromUtf8(argv[2]))) {
        std::fprintf(stderr, "%s\n", qPrintable(dm.DBServer.lastError()));
        return 3;
    }
    ScriptedPrompter prompter;
    SystemClock clock;
    ProgramEnd end;
    AppState state;
    state.CurrentUser.UserCode = QStringLiteral("ROOT");
    state.CurrentModule = QStringLiteral("档案管理");
    Session session{dm, prompter, clock, end, QString::fromUtf8(argv[2]), &state};
    ArchiveGrid grid(session);
    grid.SetCon(&dm.DBServer);
    grid.Auser = QStringLiteral("ROOT");
    grid.SetTbname(QStringLiteral("D_FILE3"));
    grid.DAlxdm = 3;
    grid.attr = 0;
    grid.Aqzh = QStringLiteral("001");
    // A condition no row meets: the grid loads empty, yet can take new rows.
    grid.Alimit = QStringLiteral("1=0");
    grid.BuildSelect();
    if (!grid.LoadData())
        return 4;
    const int n = atoi(argv[3]);
    int done = 0;
    for (int i = 0; i < n; ++i) {
        if (!grid.Adq().append())
            break;
        grid.Adq().setValue(QStringLiteral("年度"), QStringLiteral("2009"));
        // A refused row is cancelled, so the next append starts clean and the loop goes on.
        if (SaveWithAutoNumbers(session, grid, QStringLiteral("-1"), 0))
            ++done;
        else
            grid.Adq().cancel();
    }
    std::printf("%d %s\n", done, qPrintable(prompter.texts().join(QLatin1Char('|'))));
    // With n = 20 and one refusal, 19 is printed and the exit code is 1.
    return done == n ? 0 : 1;
}
