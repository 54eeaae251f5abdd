// SPDX-License-Identifier: GPL-3.0-or-later
#include "TDM_Conn.h"

#include "core/ConnFiles.h"
#include "core/ConnString.h"

#include <QFile>
#include <QFileInfo>

namespace pelor {

// Binds the query components to DBServer, which is declared before them and so exists when they
// are built. OpenDatabase composes the connection string and hands it to Connect; Connect notes in
// m_createdFile a SQLite file that is not there yet, and Close acts on that note.
TDM_Conn::TDM_Conn()
    : AQuryTmp(DBServer), AQAll(DBServer), AQAll2(DBServer), AQueryMaxID(DBServer),
      AQueryLog(DBServer), qrySJZBMoveFile(DBServer)
{
}

bool TDM_Conn::Connect(const QString& connString, const QString& programDir)
{
    const auto kind = DetectDbKind(connString);
    if (!kind)
        return false;
    const ConnectTarget target = MakeConnectTarget(*kind, connString, programDir);
    m_createdFile.clear();
    // Asked before the open, since opening creates the file and would hide that it was missing.
    if (target.driver == QLatin1String("QSQLITE") && !QFileInfo::exists(target.databaseName))
        m_createdFile = target.databaseName;
    return DBServer.open(target);
}

void TDM_Conn::Close()
{
    bool empty = false;
    if (!m_createdFile.isEmpty() && DBServer.isOpen()) {
        bool ok = false;
        empty = DBServer.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"), {}, &ok).toInt() == 0
                && ok;
    }
    DBServer.close();
    // A count that failed also reads as 0, so ok must hold too; removal waits until the connection
    // has let go of the files.
    if (empty)
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(m_createdFile + QLatin1String(suffix));
    m_createdFile.clear();
}

bool TDM_Conn::OpenDatabase(const QString& programDir, Prompter& prompter)
{
    m_problem.clear();
    const ConnFileResult files = ComposeConnString(programDir, prompter);
    if (!files.ok) {
        m_problem = files.problem;
        return false;
    }
    if (!Connect(files.connString, programDir)) {
        m_problem = DBServer.lastError();
        return false;
    }
    return true;
}

}  // namespace pelor
