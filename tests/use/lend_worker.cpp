// SPDX-License-Identifier: GPL-3.0-or-later
// A client lending for the registration tests:
//   lend_worker CONNSTRING PROGRAMDIR TAG BATCHES ROWS
// waits for the line "go" on standard input, then lends BATCHES borrow lists of ROWS files of
// type 3 to u2, each row's memo TAG-<batch>, printing "<first DID> <count>" per batch, or
// "failed".
#include "core/Session.h"
#include "platform/ScriptedPrompter.h"
#include "use/borrow/Lending.h"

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
    FakeClock clock;
    ProgramEnd end;
    Session s{dm, prompter, clock, end, args[2]};
    std::string line;
    std::getline(std::cin, line);
    const int batches = args[4].toInt(), rows = args[5].toInt();
    for (int b = 0; b < batches; ++b) {
        BorrowList list;
        for (int i = 0; i < rows; ++i) {
            BorrowRow r;
            r[kTypeName] = QStringLiteral("文书档案");
            r[kLevelText] = r[kLevelAgain] = QStringLiteral("文件");
            r[kKeyword] = QStringLiteral("K%1").arg(i + 1);
            r[kCopyKind] = QStringLiteral("正本");
            r[kRecordDid] = QString::number(i % 3 + 1);
            r[kTypeCode] = QStringLiteral("3");
            r[kReservation] = kNoReservation;
            r[kFonds] = QStringLiteral("001");
            list.append(r);
        }
        LoanEntry e;
        e.code = QStringLiteral("u2");
        e.name = QStringLiteral("张二");
        e.time = QDateTime(QDate(2024, 3, 1), QTime(9, 0));
        e.periodDays = 30;
        e.memo = args[3] + QLatin1Char('-') + QString::number(b);
        const LendResult result = LendBorrowList(s, list, e);
        if (result.outcome == LendResult::Lent)
            std::printf("%d %d\n", result.firstDid, result.count);
        else
            std::printf("failed\n");
    }
    std::fflush(stdout);
    return 0;
}
