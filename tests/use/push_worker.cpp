// SPDX-License-Identifier: GPL-3.0-or-later
// A second client for the push tests:
//   push_worker CONNSTRING PROGRAMDIR USERCODE COUNT ITEMS
// pushes COUNT baskets of ITEMS records each to USERCODE, printing for each push the set's DID
// and its first row's DID, or "failed".
#include "core/Session.h"
#include "core/UserState.h"
#include "platform/ScriptedPrompter.h"
#include "use/push/PushBasket.h"

#include <QCoreApplication>
#include <cstdio>

using namespace pelor;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 6)
        return 2;
    TDM_Conn dm;
    if (!dm.Connect(args[1], args[2]))
        return 1;
    ScriptedPrompter prompter;
    FakeClock clock;
    ProgramEnd end;
    AppState state;
    state.CurrentUser.UserCode = QStringLiteral("worker");
    state.CurrentUser.UserName = QStringLiteral("另一人");
    Session s{dm, prompter, clock, end, args[2], &state};
    PushBasket basket;
    for (int n = 0, count = args[4].toInt(); n < count; ++n) {
        for (int i = 0, items = args[5].toInt(); i < items; ++i) {
            PushItem item;
            item.caption = QStringLiteral("文书档案");
            item.keyword = QStringLiteral("W-%1-%2").arg(n).arg(i);
            item.title = QStringLiteral("另一推送");
            item.table = QStringLiteral("D_FILE3");
            item.did = i + 1;
            basket.add(item);
        }
        const QString receivers = QLatin1Char('$') + args[3] + QLatin1Char('$');
        if (basket.SendBasket(s, receivers, QStringLiteral("另一推送"), 0, -1, args[3]))
            std::printf("%d %d\n", basket.setDid(), basket.firstDid());
        else
            std::printf("failed\n");
        std::fflush(stdout);
        basket.clear();
    }
    return 0;
}
