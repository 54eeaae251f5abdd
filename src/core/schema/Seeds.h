// SPDX-License-Identifier: GPL-3.0-or-later
// The standard rows some tables are given when they are made (the default fonds, the super
// user, the administrator roles, the security classes, …), written from the definitions' data.
#pragma once

#include "core/Session.h"
#include "core/schema/TableDefs.h"

namespace pelor {

// Writes the rows through bound values, each typed by its column's field type; placeholders in
// the values are filled from params (a value left with a placeholder fails its row). Failures
// behave as the seed set says. True when every row was written.
bool WriteSeedRows(const Session& session, const TableDef& table, const SeedSet& seeds,
                   const TableParams& params = {});

}  // namespace pelor
