// SPDX-License-Identifier: GPL-3.0-or-later
// A second client for the return tests:
//   returns_worker CONNSTRING PROGRAMDIR DID TIME EFFECT   returns the loan DID on TIME (ISO) with
//     the effect text once the line "go" arrives on standard input, printing "returned",
//     "ignored" or "failed".
#include "core/Session.h"
#include "platform/ScriptedPrompter.h"
#include "use/returns/ReturnManagement.h"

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
    if (!dm.Connect(args[1], args[2]))
        return 1;
    ScriptedPrompter prompter;
    const QDateTime when = QDateTime::fromString(args[4], Qt::ISODate);
    FakeClock clock(when);
    ProgramEnd end;
    Session s{dm, prompter, clock, end, args[2]};
    std::string line;
    std::getline(std::cin, line);
    const ReturnOutcome outcome = ReturnLoans(s, {args[3]}, when, args[5]);
    std::printf("%s\n", outcome == ReturnOutcome::Returned ? "returned"
                        : outcome == ReturnOutcome::Ignored ? "ignored"
                                                            : "failed");
    std::fflush(stdout);
    return 0;
}
