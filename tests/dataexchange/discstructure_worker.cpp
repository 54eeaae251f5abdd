// SPDX-License-Identifier: GPL-3.0-or-later
// One client's "继续" of the disc-package wizard, for the test of two clients at once:
//   discstructure_worker <connection string> <its folder> <program folder> <export folder>
// Prints the working database it made; exit code 0 when the step was done.
#include "core/ConnString.h"
#include "core/Database.h"
#include "dataexchange/discs/DiscStructure.h"
#include "platform/Progress.h"
#include "platform/ScriptedPrompter.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5)
        return 2;
    const auto kind = pelor::DetectDbKind(args[1]);
    pelor::Database db;
    if (!kind || !db.open(pelor::MakeConnectTarget(*kind, args[1], args[2])))
        return 3;
    pelor::ScriptedPrompter prompter;
    pelor::SilentProgress progress;
    pelor::DiscStructureJob job{&db, &prompter, QStringLiteral("zhang"), args[3], args[4]};
    const pelor::BuildCdHandOver h = pelor::RunBuildCd(job, pelor::DiscSize::Dvd, {}, progress);
    std::printf("%s\n", qPrintable(h.workFile));
    return h.done ? 0 : 1;
}
