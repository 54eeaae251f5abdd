// SPDX-License-Identifier: GPL-3.0-or-later
// A second client for the tests: forming_worker CONNSTRING PROGRAMDIR USER CONDITION forms the
// volumes of archive type 3 over the files the condition selects and prints the DID of each new
// volume, one a line, then "finished" or "refused".
#include "collection/forming/VolumeForming.h"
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
    state.CurrentUser.UserCode = args[3];
    state.CurrentUser.QZH = QStringLiteral("009");
    Session s{dm, prompter, clock, end, args[2], &state};
    const VolumeFormingOutcome out = FormVolumes(s, {QStringLiteral("3"), args[4], QStringLiteral("1")});
    for (int did : out.volumes)
        std::printf("%d\n", did);
    std::printf("%s\n", out.finished ? "finished" : qPrintable(QStringLiteral("refused ") + prompter.texts().join(';')));
    std::fflush(stdout);
    return 0;
}
