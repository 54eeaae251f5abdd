// SPDX-License-Identifier: GPL-3.0-or-later
// A second administrator for the tests: storage_worker CONNSTRING PROGRAMDIR PREFIX COUNT adds
// the configurations PREFIX0 … PREFIX<COUNT-1> and prints one letter per add: A added, T the
// name was taken, F anything else.
#include "core/Session.h"
#include "platform/ScriptedPrompter.h"
#include "settings/StorageConfig.h"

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
    const int n = args[4].toInt();
    for (int i = 0; i < n; ++i) {
        StorageConfig c;
        c.name = args[3] + QString::number(i);
        c.ccfs = kStorageFileServer;
        c.server = QStringLiteral("h");
        c.password = QStringLiteral("pw");
        c.dbName = QStringLiteral("d");
        c.port = QStringLiteral("21");
        c.isDefault = true;
        const StorageWrite w = AddStorageRow(s, c);
        std::putchar(w == StorageWrite::Done ? 'A' : w == StorageWrite::NameTaken ? 'T' : 'F');
    }
    std::fflush(stdout);
    return 0;
}
