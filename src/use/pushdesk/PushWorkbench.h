// SPDX-License-Identifier: GPL-3.0-or-later
// The data push workbench's logic: the requests addressed to the archivist, the browse-only profile
// and the limits of its record grids, the fonds its catalogue tree covers, and the emptying of the
// push store.
#pragma once

#include "archive/workspace/WorkspaceLimits.h"
#include "archive/workspace/WorkspaceProfile.h"

#include <QList>
#include <QString>

namespace pelor {

class Dialect;
struct Session;

// One pending request of the list 待推送信息.
struct PushRequestItem {
    int did = 0;
    QString requester;  // 请求人
    QString date;       // 请求日期, yyyy-mm-dd
    QString urgency;    // 请求缓急程度
};

// The push workbench's profile: archived live rows (ATTR 0), the archive's row filters, no change.
const WorkspaceProfile& PushProfile();

// The requests not yet answered that are addressed to userCode, in DID order. False on error.
bool LoadPushRequests(Session& session, const QString& userCode, QList<PushRequestItem>& out);
// (The detail of a request is RequestDetail of use/push/PushTargets.h.)

// The catalogue tree's fonds scope: the user's fonds (none for a multi-fonds administrator), or
// the BZ of the user's role right 99998 with everything up to its first comma removed.
QString PushTreeFonds(Session& session, const QString& userFonds, const QString& roleText,
                      const QString& userCode);
// The tree's own limit: the user's fonds (when any), live archived rows.
QString PushTreeLimit(const Dialect& d, const QString& userFonds);

// The limits of the grids of a chosen node: the base limit of the node's fonds, the node
// condition on the top grid only, each table's row filter ("1=1" when it has none).
struct PushNodeInput {
    QString mode;
    QString fonds;
    QString node;
    QString projectFilter, volumeFilter, fileFilter;
};
GridLimits PushNodeLimits(const Dialect& d, const PushNodeInput& in);
// The labels of a mode's grids, project/volume/file; box is the type's GLMS 1.
struct PushLabels {
    QString project, volume, file;
};
PushLabels PushModeLabels(const QString& mode, bool box);

// Empties the push store: every user's pushes not yet received, their rows and the requests they
// answered, in one transaction. False (nothing deleted) when any delete fails.
bool ClearPushStore(Session& session);

}  // namespace pelor
