// SPDX-License-Identifier: GPL-3.0-or-later
// The flow designer's data module and the context the workspace hands to the editor and the
// dialogs while it is open.
#pragma once

#include "core/Query.h"

#include <QString>

namespace pelor {

struct Session;

// Three queries on the session's connection: the scratch query of the workspace, the editor
// and the save; the field query of the filter builder; the fonds list of the workspace.
class TDmMain {
public:
    explicit TDmMain(Session& session);

    Query QryTemp;
    Query QryFields;
    Query QryPublic;
};

// One per open workspace: made when it is shown, gone when it closes.
struct FlowContext {
    explicit FlowContext(Session& s) : session(s), DmMain(s) {}

    Session& session;
    TDmMain DmMain;
    // The fonds of the flow open in the editor; the approver picker offers its users.
    QString CurrentFlowQzh;
};

}  // namespace pelor
