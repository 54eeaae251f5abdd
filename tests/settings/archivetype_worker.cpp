// SPDX-License-Identifier: GPL-3.0-or-later
// A second administrator for the tests: archivetype_worker CONNSTRING PROGRAMDIR PREFIX COUNT
// adds the archive types PREFIX0 … PREFIX<COUNT-1> and prints the code of each, one a line
// (-1 for one not added).
#include "core/Session.h"
#include "platform/ScriptedPrompter.h"
#include "settings/ArchiveTypes.h"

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
    Session s{dm, prompter, clock, end, args[2]};
    for (int i = 0, n = args[4].toInt(); i < n; ++i) {
        ArchiveTypeInput in;
        in.Name = args[3] + QString::number(i);
        in.GlmsIndex = 0;
        ArchiveType added;
        std::printf("%d\n", AddArchiveType(s, in, added) ? added.Code : -1);
    }
    std::fflush(stdout);
    return 0;
}
