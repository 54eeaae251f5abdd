// SPDX-License-Identifier: GPL-3.0-or-later
// A client that imports a standard annual report workbook as a user of the given fonds, once the
// gate file exists: pelor_annual_worker <conn> <dir> <workbook> <gate> <fonds>. It marks itself
// ready with the file <gate><fonds> when connected.
#include "core/Session.h"
#include "core/TDM_Conn.h"
#include "core/UserState.h"
#include "platform/ScriptedPrompter.h"
#include "reports/annual/StandardAnnualReport.h"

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
    state.CurrentUser.QZH = args[5];
    pelor::Session session{dm, prompter, clock, end, args[2], &state};
    const auto code = pelor::AnnualReportTypeCode(session);
    if (!code)
        return 4;
    QFile ready(args[4] + args[5]);
    if (!ready.open(QIODevice::WriteOnly))
        return 5;
    ready.close();
    for (int i = 0; i < 600 && !QFile::exists(args[4]); ++i)
        QThread::msleep(10);
    QString error;
    if (!pelor::ImportStandardAnnualReport(session, *code, QStringLiteral("2008"), args[3], &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
