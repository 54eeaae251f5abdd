// SPDX-License-Identifier: GPL-3.0-or-later
// A client that runs the first use or the upgrade of one database:
// pelor_schema_worker <conn> <dir> firstuse|upgrade [start]. Connected, it waits for the start
// moment (milliseconds since the epoch), so that two workers begin together. Prints every box
// it would show; the exit code is 0 when the routine succeeded without a box.
#include "core/TDM_Conn.h"
#include "core/schema/FirstUse.h"
#include "core/schema/Upgrade.h"
#include "platform/ScriptedPrompter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4)
        return 2;
    pelor::TDM_Conn dm;
    const QString dir = QString::fromUtf8(argv[2]);
    if (!dm.Connect(QString::fromUtf8(argv[1]), dir))
        return 3;
    pelor::ScriptedPrompter prompter;
    pelor::SystemClock clock;
    pelor::ProgramEnd programEnd;
    const pelor::Session session{dm, prompter, clock, programEnd, dir};
    if (argc > 4) {
        const qint64 wait = QByteArray(argv[4]).toLongLong() - QDateTime::currentMSecsSinceEpoch();
        if (wait > 0)
            QThread::msleep(static_cast<unsigned long>(wait));
    }
    const QByteArray mode = argv[3];
    const qint64 began = QDateTime::currentMSecsSinceEpoch();
    QString error;
    bool ok = false;
    if (mode == "firstuse")
        ok = pelor::CreateSystemDatabase(session, {[] { return QStringLiteral("pw"); }, true});
    else if (mode == "upgrade")
        ok = pelor::UpgradeSchema(session, &error);
    else
        return 2;
    std::printf("ran %lld-%lld\n", began, QDateTime::currentMSecsSinceEpoch());
    for (const QString& text : prompter.texts())
        std::printf("box: %s\n", text.toUtf8().constData());
    if (!error.isEmpty())
        std::printf("error: %s\n", error.toUtf8().constData());
    return ok && prompter.shown().isEmpty() ? 0 : 1;
}
