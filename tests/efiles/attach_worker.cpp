// SPDX-License-Identifier: GPL-3.0-or-later
// Attaches files as a second client does: attach_worker CONNSTRING PROGRAMDIR CONFIG FOLDER
// FIRSTDID COUNT attaches FOLDER/<n>.txt (n from 0) to record FIRSTDID + n of library 3, as user
// "worker"; prints the number of index rows written and exits 1 unless all were.
#include "core/Session.h"
#include "core/TDM_Conn.h"
#include "core/UserState.h"
#include "efiles/attach/AttachEFile.h"
#include "efiles/attach/UploadProgress.h"
#include "efiles/store/StoreConnection.h"
#include "platform/ScriptedPrompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 7)
        return 2;
    pelor::TDM_Conn dm;
    if (!dm.Connect(args[1], args[2]))
        return 3;
    pelor::ScriptedPrompter prompter;
    pelor::SystemClock clock;
    pelor::ProgramEnd end;
    pelor::AppState state;
    state.CurrentUser.UserCode = QStringLiteral("worker");
    pelor::Session s{dm, prompter, clock, end, args[2]};
    s.state = &state;
    pelor::AttachRequest r;
    r.libCode = QStringLiteral("3");
    r.configName = args[3];
    const int first = args[5].toInt();
    const int n = args[6].toInt();
    for (int i = 0; i < n; ++i)
        r.list << QString::number(first + i) << QDir(args[4]).filePath(QStringLiteral("%1.txt").arg(i)) << QString();
    pelor::SilentUploadProgress window;
    pelor::AttachOutcome out;
    pelor::AttachEFilesBatch(s, r, window, &out);
    pelor::CloseStoreConnections();
    QTextStream(stdout) << out.attached << '\n';
    return out.attached == n ? 0 : 1;
}
