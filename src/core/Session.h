// SPDX-License-Identifier: GPL-3.0-or-later
// What the logic of every module is given: the connection module, the prompter, the clock, the
// program's end and the program folder. Tests build one from real parts and scripted ones.
#pragma once

#include "core/TDM_Conn.h"
#include "platform/Clock.h"
#include "platform/ProgramEnd.h"
#include "platform/Prompter.h"

#include <QString>

namespace pelor {

struct AppState;

struct Session {
    TDM_Conn& dm;
    Prompter& prompter;
    const Clock& clock;
    ProgramEnd& programEnd;
    QString programDir;
    // The logged-in user and the program-wide values (core/UserState.h); set by the start-up
    // and by tests.
    AppState* state = nullptr;

    Database& db() const { return dm.DBServer; }
    const Dialect& dialect() const { return dm.dialect(); }
};

}  // namespace pelor
