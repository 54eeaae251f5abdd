// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/operations/FileMoveAction.h"

#include "archive/workspace/ArchiveWorkspace.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/Database.h"
#include "core/Session.h"

namespace pelor {

// Decides whether the move can be offered, caching the type's HasVol flag between calls. Update
// refreshes the cache before asking Enabled, which otherwise reads only on first use or after a
// type change. A failed query or null flag counts as no volumes, and that answer is cached too.
void FileMoveAction::read(Session& session, int typeCode)
{
    bool ok = false;
    const QVariant v = session.db().scalar(QStringLiteral("select HasVol from S_DALX where STATUS=0 and CODE=?"),
                                           {typeCode}, &ok);
    m_hasVolumes = ok && !v.isNull() && v.toInt() != 0;
    m_code = typeCode;
    m_read = true;
}

bool FileMoveAction::Update(Session& session, ArchiveWorkspace& workspace)
{
    read(session, workspace.TypeCode);
    return Enabled(session, workspace);
}

bool FileMoveAction::Enabled(Session& session, ArchiveWorkspace& workspace)
{
    ArchiveGrid* g = workspace.CurrentGrid;
    // These checks on the grid come first, so no statement runs until a file row is selected.
    if (!g || !g->Tbname().contains(QLatin1String("D_FILE"), Qt::CaseInsensitive) || !g->Adq().isOpen()
        || g->Adq().currentRow() < 0 || g->MarkedCount() < 1)
        return false;
    if (!m_read || m_code != workspace.TypeCode)
        read(session, workspace.TypeCode);
    return m_hasVolumes;
}

}  // namespace pelor
