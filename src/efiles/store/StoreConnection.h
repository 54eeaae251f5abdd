// SPDX-License-Identifier: GPL-3.0-or-later
// The database a storage-database configuration keeps its files in: the main database itself
// when the configuration names it, else a connection of the store's own, opened from the
// configuration's connection string once and kept for the rest of the session.
#pragma once

#include "core/Database.h"

namespace pelor {

struct Session;
struct TFWQPZ;

// Whether the configuration names the main database: the same file for SQLite, the same host
// (loopback names alike), port and database for a server.
bool IsMainDatabase(const Session& s, const TFWQPZ& c);

// The store's database; null when it cannot be opened (no connection string for the kind, a
// refused login, a missing folder of a store file).
Database* OpenStoreDatabase(Session& s, const TFWQPZ& c);

// Closes every kept store connection (the end of the session, and tests).
void CloseStoreConnections();

}  // namespace pelor
