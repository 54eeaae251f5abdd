// SPDX-License-Identifier: GPL-3.0-or-later
// A client that stores one new statistics scheme once the gate file exists:
// pelor_statscheme_worker <conn> <dir> <gate> <id>. It marks itself ready with the file
// <gate><id> when connected.
#include "core/Session.h"
#include "core/TDM_Conn.h"
#include "core/UserState.h"
#include "platform/ScriptedPrompter.h"
#include "reports/statistics/StatSchemes.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 5)
        return 2;
    const QStringList args = app.arguments();
    pelor::TDM_Conn dm;
    if (!dm.Connect(args[1], args[2])) {
        std::fprintf(stderr, "%s\n", qPrintable(dm.DBServer.lastError()));
        return 3;
    }
    pelor::ScriptedPrompter prompter;
    pelor::SystemClock clock;
    pelor::ProgramEnd end;
    pelor::AppState state;
    pelor::Session session{dm, prompter, clock, end, args[2], &state};
    QFile ready(args[3] + args[4]);
    if (!ready.open(QIODevice::WriteOnly))
        return 5;
    ready.close();
    for (int i = 0; i < 600 && !QFile::exists(args[3]); ++i)
        QThread::msleep(10);
    pelor::StatScheme scheme;
    scheme.tableCaption = QStringLiteral("文书");
    scheme.table = QStringLiteral("d_file3");
    scheme.groups = {{QStringLiteral("年度"), QStringLiteral("ND"), QStringLiteral("升序"), 3}};
    scheme.stats = {{QStringLiteral("计数"), QStringLiteral("DID"), QStringLiteral("计数"), 2}};
    if (!pelor::InsertStatScheme(session, scheme)) {
        std::fprintf(stderr, "%s\n", qPrintable(prompter.texts().join(QLatin1Char('\n'))));
        return 1;
    }
    return 0;
}
