// SPDX-License-Identifier: GPL-3.0-or-later
// A client that gives archiving serial numbers to the volumes of D_VOL2 with DIDs from
// <first> to <last>: pelor_serial_worker <conn> <dir> <first> <last>. Prints what was shown.
#include "archive/editor/ArchiveSerialNumbers.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/TDM_Conn.h"
#include "core/UserState.h"
#include "platform/ScriptedPrompter.h"

#include <QCoreApplication>
#include <cstdio>

// Connects to an existing database, loads the chosen volumes into a grid without a window, selects
// them all and has them numbered as the archiving step would. A test starts two of these processes
// at once on separate DID ranges and checks the exit code: 2 for missing arguments, 3 for no
// connection, 4 when the rows can't be loaded, 0 otherwise.
int main(int argc, char** argv)
{
    using namespace pelor;
    QCoreApplication app(argc, argv);
    if (argc < 5)
        return 2;
    TDM_Conn dm;
    if (!dm.Connect(QString::fromUtf8(argv[1]), QString::fromUtf8(argv[2]))) {
        std::fprintf(stderr, "%s\n", qPrintable(dm.DBServer.lastError()));
        return 3;
    }
    // Collects the texts that would be shown in boxes; they are printed at the end.
    ScriptedPrompter prompter;
    SystemClock clock;
    ProgramEnd end;
    AppState state;
    state.CurrentUser.UserCode = QStringLiteral("ROOT");
    state.CurrentModule = QStringLiteral("收集整编");
    Session session{dm, prompter, clock, end, QString::fromUtf8(argv[2]), &state};
    ArchiveGrid grid(session);
    grid.SetCon(&dm.DBServer);
    grid.Auser = QStringLiteral("ROOT");
    grid.SetTbname(QStringLiteral("D_VOL2"));
    grid.DAlxdm = 2;
    grid.attr = 0;
    grid.Aqzh = QStringLiteral("001");
    grid.MaxShow = 500000;
    // With the arguments 100 and 199 the limit reads STATUS=0 AND DID BETWEEN 100 AND 199.
    grid.Alimit = QStringLiteral("STATUS=0 AND DID BETWEEN %1 AND %2").arg(atoi(argv[3])).arg(atoi(argv[4]));
    if (!grid.LoadData())
        return 4;
    grid.SelectAll();
    SetArchiveSerialNumbers(session, grid, QStringLiteral("D_VOL2"));
    std::printf("%s\n", qPrintable(prompter.texts().join(QLatin1Char('|'))));
    return 0;
}
