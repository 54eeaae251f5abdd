// SPDX-License-Identifier: GPL-3.0-or-later
// A client that makes reports in folder 1 of 自定义年报 once the gate file exists:
// pelor_customannual_worker <conn> <dir> <gate> <count> <name>. It marks itself ready with the
// file <gate><name> when connected, and prints the DIDs it was given, one a line.
#include "core/Session.h"
#include "core/TDM_Conn.h"
#include "core/UserState.h"
#include "platform/ScriptedPrompter.h"
#include "reports/annual/CustomAnnualReports.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 6)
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
    QFile ready(args[3] + args[5]);
    if (!ready.open(QIODevice::WriteOnly))
        return 5;
    ready.close();
    for (int i = 0; i < 600 && !QFile::exists(args[3]); ++i)
        QThread::msleep(10);
    pelor::CustomAnnualReports reports(session);
    const int count = args[4].toInt();
    for (int i = 0; i < count; ++i) {
        const int did = reports.NewReport(1, args[5] + QString::number(i), QByteArray("x"));
        if (did < 0) {
            std::fprintf(stderr, "%s\n", qPrintable(reports.error()));
            return 1;
        }
        std::printf("%d\n", did);
    }
    return 0;
}
