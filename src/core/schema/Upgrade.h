// SPDX-License-Identifier: GPL-3.0-or-later
// The schema upgrade that runs after the login at every start: it adds the tables, columns,
// catalogue rows and function rows that databases made by earlier versions or by the first use
// lack. Each step tests its own sign (the real table, column or row) and does nothing when it is
// there, so the upgrade can run any number of times; a later start changes nothing but filling
// empty BZ values of S_GZOPER.
//
// The whole upgrade is one piece of schema work: clients that start at the same moment take
// turns, and the second finds what the first made. Each step runs in a savepoint of its own.
// The signs are read before the lock is asked for, and a database that has them all is not
// locked at all.
#pragma once

#include "core/Session.h"

#include <QString>

namespace pelor {

// Runs every step in order. Table creations and the steps whose errors are ignored report (or
// not) and the upgrade goes on; an error in one of the other steps ends the upgrade there,
// keeping the steps before it, and answers false with the error text in *error.
bool UpgradeSchema(const Session& session, QString* error = nullptr);
// Whether a step of the upgrade has something to write; read without taking the writer's lock.
bool UpgradeHasWork(const Session& session);

}  // namespace pelor
