// SPDX-License-Identifier: GPL-3.0-or-later
#include "DmMain.h"

#include "core/Session.h"

namespace pelor {

// Gives the three queries the same session.db(), in their declaration order.
TDmMain::TDmMain(Session& session) : QryTemp(session.db()), QryFields(session.db()), QryPublic(session.db()) {}

}  // namespace pelor
