// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/appraisal/WorkspaceCopy.h"

#include "archive/workspace/ArchiveWorkspace.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/FunctionRights.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/UserState.h"

namespace pelor {

// Turns the workspace's current grid and selection into a CopyRequest and passes it to
// CopyToAppraisal. The right is checked and the question asked here because the library routine
// relies on its caller for both. An empty result means no copy was started; a copy that failed
// still returns its outcome, with the failed flag set.
std::optional<CopyOutcome> CopyFromWorkspace(Session& session, ArchiveWorkspace& workspace, const QString& nodeText,
                                             const BatchNameAsk& askName)
{
    Prompter& p = session.prompter;
    const QString user = StateOf(session).CurrentUser.DID;
    if (!HasFunctionRight(session, user, workspace.CaptionPrefix + QStringLiteral("-复制到鉴定库"), -99)) {
        MsgInfo(p, QStringLiteral("您的权限级别不够,请跟系统管理员联系!"));
        return std::nullopt;
    }
    if (!MsgAsk(p, QStringLiteral("该操作将所选中的数据复制到鉴定库中，是否继续?")))
        return std::nullopt;
    ArchiveGrid* g = workspace.CurrentGrid;
    if (!g)
        return std::nullopt;
    CopyRequest r;
    const QString table = g->Tbname();
    // The level follows from part of the table name, so a type's suffix does not matter: D_VOL2
    // matches D_VOL.
    if (table.contains(QLatin1String("D_PRJ"), Qt::CaseInsensitive))
        r.level = CopyLevel::Projects;
    else if (table.contains(QLatin1String("D_VOL"), Qt::CaseInsensitive))
        r.level = CopyLevel::Volumes;
    else if (table.contains(QLatin1String("D_FILE"), Qt::CaseInsensitive))
        r.level = CopyLevel::Files;
    else
        return std::nullopt;
    g->ForEachMarkedKey([&](GridDataSet::Bookmark key) {
        r.dids << int(key);
        return true;
    });
    if (r.dids.isEmpty())
        return std::nullopt;
    r.typeCode = workspace.TypeCode;
    r.withVolumes = workspace.Layout.volumePanel;
    // The limits come from the file and volume grids whichever grid is current.
    r.fileLimit = workspace.files().Alimit;
    r.volumeLimit = workspace.volumes().Alimit;
    r.volumeWhere = workspace.volumes().Awhere;
    r.fonds = workspace.files().Aqzh;
    r.nodeText = nodeText;
    // The grid's controls stay off while the rows are copied.
    g->Adq().disableControls();
    CopyOutcome out = CopyToAppraisal(session, r, askName);
    g->Adq().enableControls();
    // The refresh waits until the controls are on again.
    g->RefreshData();
    return out;
}

}  // namespace pelor
