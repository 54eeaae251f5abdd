// SPDX-License-Identifier: GPL-3.0-or-later
// A second client for the tests: filing_worker CONNSTRING PROGRAMDIR USER finish|cancel files the
// rows of 收文 into 文书档案 (type 3); its forming is the real one ("finish") or a cancelled
// dialog ("cancel"). Prints the result ("Filed", "FormingFailed", ...) and the copies' block.
#include "collection/filing/FilingRun.h"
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
    const bool finish = args[4] == QLatin1String("finish");
    const FilingOutcome out = RunFiling(
        s, {{QStringLiteral("收文"), QStringLiteral("W_SW"), QStringLiteral("E_FILESW"), -1, -1}}, QStringLiteral("文书档案"),
        [&](const QString& c, const QString& cond, const QString& flag) {
            return finish && FormVolumes(s, {c, cond, flag}).finished;
        });
    static const char* names[] = {"Filed", "FormingFailed", "CopyFailed", "NothingToFile", "Failed"};
    std::printf("%s %d %d %s\n", names[int(out.result)], out.firstDid, out.lastDid, qPrintable(prompter.texts().join(';')));
    std::fflush(stdout);
    return 0;
}
