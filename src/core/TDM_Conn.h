// SPDX-License-Identifier: GPL-3.0-or-later
// The connection module: the one shared database connection of the run and the few query
// components that the shared routines borrow.
#pragma once

#include "core/Database.h"
#include "core/Query.h"
#include "platform/Prompter.h"

namespace pelor {

class TDM_Conn {
public:
    TDM_Conn();

    // Tells the kind from the connection string and connects; false when no known provider is
    // named (nothing is attempted then) or the connect fails.
    bool Connect(const QString& connString, const QString& programDir);

    // Reads the connection files in programDir (ComposeConnString) and connects. False when
    // they name nothing usable or the connect fails; lastProblem() then tells why, without
    // any password. Shows no message but the scrambled files' own ("密文错误！").
    bool OpenDatabase(const QString& programDir, Prompter& prompter);
    QString lastProblem() const { return m_problem; }
    // Closes the connection. A SQLite file that this run's connect created and that still
    // holds nothing is removed again, with its journal files: a start that ended before
    // anything was stored leaves no empty database behind to be taken for a real one.
    void Close();

    DbKind kind() const { return DBServer.kind(); }
    const Dialect& dialect() const { return DBServer.dialect(); }

    Database DBServer;
    Query AQuryTmp;
    Query AQAll;
    Query AQAll2;
    Query AQueryMaxID;
    Query AQueryLog;
    Query qrySJZBMoveFile;
    // 1000 after the schema was created on first use in this run.
    int Tag = 0;

private:
    QString m_problem;
    // The SQLite file that did not exist before this run connected to it.
    QString m_createdFile;
};

}  // namespace pelor
