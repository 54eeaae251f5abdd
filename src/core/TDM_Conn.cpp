// SPDX-License-Identifier: GPL-3.0-or-later
#include "TDM_Conn.h"

#include "core/ConnFiles.h"
#include "core/ConnString.h"

namespace pelor {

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
    return DBServer.open(MakeConnectTarget(*kind, connString, programDir));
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
