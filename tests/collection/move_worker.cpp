// SPDX-License-Identifier: GPL-3.0-or-later
// A second client for the tests: move_worker CONNSTRING PROGRAMDIR FIRST LAST moves the volumes
// FIRST … LAST of archive type 3 into type 7, each by its own move, and prints "finished" or
// "refused" with the messages.
#include "collection/move/RecordMove.h"
#include "core/Session.h"
#include "core/UserState.h"
#include "platform/ScriptedPrompter.h"

#include <QCoreApplication>
#include <cstdio>

using namespace pelor;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5)
        return 2;
    TDM_Conn dm;
    if (!dm.Connect(args[1], args[2]))
        return 1;
    ScriptedPrompter prompter;
    FakeClock clock;
    ProgramEnd end;
    AppState state;
    state.CurrentUser.UserCode = QStringLiteral("u1");
    Session s{dm, prompter, clock, end, args[2], &state};
    RecordMove move(s, QStringLiteral("3"));
    bool ok = true;
    for (int did = args[3].toInt(); ok && did <= args[4].toInt(); ++did)
        ok = move.Move(QStringLiteral("D_VOL3"), {did}, MoveTarget{QStringLiteral("7"), QStringLiteral("001_7"), QStringLiteral("001"), true});
    std::printf("%s\n", ok ? "finished" : qPrintable(QStringLiteral("refused ") + prompter.texts().join(';')));
    std::fflush(stdout);
    return 0;
}
