// SPDX-License-Identifier: GPL-3.0-or-later
// A second client for the topic tests:
//   topic_worker CONNSTRING PROGRAMDIR COUNT
// adds the first COUNT live rows of D_FILE3 whose DID is 1000 or more to library 1 and prints the
// number of entries added.
#include "controls/grid/ArchiveGrid.h"
#include "core/Session.h"
#include "core/UserState.h"
#include "platform/ScriptedPrompter.h"
#include "use/topics/AddToTopic.h"

#include <QCoreApplication>
#include <cstdio>

using namespace pelor;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    TDM_Conn dm;
    if (!dm.Connect(args[1], args[2]))
        return 1;
    ScriptedPrompter prompter;
    FakeClock clock;
    ProgramEnd end;
    AppState state;
    state.CurrentUser.UserCode = QStringLiteral("worker");
    Session s{dm, prompter, clock, end, args[2], &state};
    ArchiveGrid g(s);
    g.SetCon(&dm.DBServer);
    g.Auser = QStringLiteral("worker");
    g.Alimit = QStringLiteral("STATUS=0 AND DID>=1000");
    g.SetTbname(QStringLiteral("D_FILE3"));
    if (!g.LoadData())
        return 3;
    g.SelectAll();
    const int n = AddToTopicLibrary(s, g, [](TopicChoice& c) {
        c = {1, -1, QStringLiteral("专题")};
        return true;
    });
    std::printf("%d\n", n);
    if (n < 0)
        std::fprintf(stderr, "%s\n", qPrintable(prompter.texts().join(QLatin1Char('|'))));
    return 0;
}
