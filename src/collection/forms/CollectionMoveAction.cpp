// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/forms/CollectionMoveAction.h"

#include "collection/forms/TFile_SelectDALXDlg.h"
#include "collection/move/RecordMove.h"
#include "collection/workspace/CollectionWorkspace.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/Session.h"
#include "core/UserState.h"
#include "core/forms/Tf_process.h"

#include <QPointer>

namespace pelor {

// Stores a handler that collects the marked keys of the current grid, asks for the target in the
// dialog and hands both to RecordMove. Session and parent are kept by address and must outlive the
// workspace's handlers.
void BindCollectionMove(CollectionWorkspace& workspace, Session& session, QWidget* parent, CollectionMoveLinks links)
{
    workspace.bound.insert(QStringLiteral("Act_Move_File"), [&session, parent, links](CollectionWorkspace& w) {
        ArchiveGrid* g = w.CurrentGrid;
        if (!g || !g->Adq().isOpen() || g->MarkedCount() == 0)
            return;
        QList<qlonglong> dids;
        g->ForEachMarkedKey([&dids](GridDataSet::Bookmark key) {
            dids << key;
            return true;
        });
        TFile_SelectDALXDlg dlg(session, links.nodeText ? links.nodeText() : QString(), w.files().MarkedCount(), parent);
        // An empty exec link falls back to the real modal dialog.
        const bool ok = links.exec ? links.exec(dlg) : dlg.exec() == QDialog::Accepted;
        if (!ok)
            return;
        const TCurrentUser& u = session.state->CurrentUser;
        MoveTarget t;
        t.typeCode = dlg.TypeCode();
        // Without a group (or on a fonds node) the user's own department; the fonds likewise.
        t.department = dlg.DepartmentPath().isEmpty() ? u.BMID : dlg.DepartmentPath();
        // Tests GroupChosen, not an empty path: a fonds node without a path gives the user's own
        // department but the node's own fonds.
        t.fonds = dlg.GroupChosen() ? dlg.FondsCode() : u.QZH;
        t.deleteSource = dlg.DeleteSource();
        Tf_process progress(parent);
        RecordMove move(session, QString::number(w.TypeCode));
        // The grid is reloaded just when Move reports success.
        if (move.Move(g->Tbname(), dids, t, &progress))
            g->RefreshData();
    });
}

}  // namespace pelor
