// SPDX-License-Identifier: GPL-3.0-or-later
// A second client for the borrowing tests:
//   borrow_worker save CONNSTRING PROGRAMDIR TYPENAME COUNT   saves the type's settings COUNT
//     times, printing "saved" or "failed" for each;
//   borrow_worker right CONNSTRING PROGRAMDIR CODE TABLE DID   asks the borrower's right 原文借阅
//     once when the line "go" arrives on standard input, printing "yes", "no" or "error".
#include "core/Session.h"
#include "platform/ScriptedPrompter.h"
#include "use/borrow/BorrowSettings.h"
#include "use/borrow/BorrowerRights.h"

#include <QCoreApplication>
#include <cstdio>
#include <iostream>
#include <string>

using namespace pelor;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 6)
        return 2;
    TDM_Conn dm;
    if (!dm.Connect(args[2], args[3]))
        return 1;
    ScriptedPrompter prompter;
    FakeClock clock;
    ProgramEnd end;
    Session s{dm, prompter, clock, end, args[3]};
    if (args[1] == QLatin1String("save")) {
        BorrowSettings settings(s);
        BorrowSettingValues v;
        for (int i = 0, n = args[5].toInt(); i < n; ++i) {
            v.copies = i + 1;
            std::printf("%s\n", settings.Save(args[4], v) ? "saved" : "failed");
        }
    } else if (args[1] == QLatin1String("right") && args.size() >= 7) {
        Borrower b;
        if (!ReadBorrower(s, args[4], b))
            return 3;
        std::string line;
        std::getline(std::cin, line);
        bool ok = true;
        const bool yes = HasBorrowerRight(s, b, QStringLiteral("原文借阅"), QStringLiteral("0"), false, args[6],
                                          args[5], &ok);
        std::printf("%s\n", !ok ? "error" : yes ? "yes" : "no");
    } else {
        return 2;
    }
    std::fflush(stdout);
    return 0;
}
