// SPDX-License-Identifier: GPL-3.0-or-later
// What the workspace's actions do: new rows, deletion, search, the grid switches and the
// routines of other windows it hands the current grid to.
#include "archive/workspace/ArchiveWorkspace.h"

#include "archive/workspace/RecountVolumeTotals.h"
#include "archive/workspace/WorkspaceTexts.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/FunctionRights.h"
#include "core/GridAccess.h"
#include "core/IniFile.h"
#include "core/LogicalDelete.h"
#include "core/Messages.h"
#include "core/Text.h"
#include "core/UserState.h"

#include <QDir>
#include <QSet>

namespace pelor {

namespace t = workspacetexts;

namespace {

// Carries out the workspace's commands on CurrentGrid, the grid that EnterGrid last set. The usual
// path is to leave when that grid is null or closed, to refuse with a message when a right is
// missing or a selected row is read-only, and then to change rows or call a function from
// routines, which is skipped when it is not set. Commands that reload the grid or move its marks
// end with tell(), after the new state is in place.
bool isOpen(const ArchiveGrid* g) { return g && g->Adq().isOpen(); }

}  // namespace

// The lambda ignores the row number it is given and IsRecordReadOnly takes none, so the test
// relies on ForEachSelected making each selected row the grid's current one.
bool ArchiveWorkspace::selectionWritable(ArchiveGrid& grid)
{
    return ForEachSelected(grid.Access(), [&](int) { return !grid.IsRecordReadOnly(); });
}

bool ArchiveWorkspace::Add()
{
    // The type right is needed in any case, and one of maintain and ownData with it: typeEdit
    // alone is refused, typeEdit with ownData goes on.
    if (m_profile.browseOnly || !Rights.typeEdit || !(Rights.maintain || Rights.ownData)) {
        MsgInfo(m_session.prompter, m_profile.addRefused);
        return false;
    }
    if (!isOpen(CurrentGrid))
        return false;
    // AfterScroll leaves this flag at the state of the row last visited. It is lowered before the
    // append, so that the lock of an old row does not carry over to the new one.
    CurrentGrid->ActualReadOnly = false;
    return CurrentGrid->Adq().append();
}

void ArchiveWorkspace::Detail()
{
    if (isOpen(CurrentGrid) && routines.recordEditor)
        routines.recordEditor(*CurrentGrid);
}

bool ArchiveWorkspace::Delete()
{
    ArchiveGrid* grid = CurrentGrid;
    if (!grid)
        return false;
    if (!Rights.typeEdit) {
        MsgInfo(m_session.prompter, t::kNoTypeEditRight);
        return false;
    }
    if (!Rights.del) {
        MsgInfo(m_session.prompter, t::kNoDeleteRight);
        return false;
    }
    // Every selected row is visited; the volumes of the file rows are kept on the way.
    const bool filesOfVolumes = grid == &m_file
                                && (DisplayMode == QLatin1String("11") || DisplayMode == QLatin1String("01"));
    // The parents are collected before the deletion, because a deleted row's PID can no longer be
    // read from the grid. Files belong to volumes only in modes 11 and 01. A PID that is -1 or not
    // a number is passed over, and files with PID 7, 7 and 9 leave 7 and 9, so each volume is
    // counted once.
    QList<int> volumes;
    const bool writable = ForEachSelected(grid->Access(), [&](int) {
        if (grid->IsRecordReadOnly())
            return false;
        bool ok = false;
        const int pid = gridText(*grid, QStringLiteral("PID")).toInt(&ok);
        if (filesOfVolumes && ok && pid != -1 && !volumes.contains(pid))
            volumes << pid;
        return true;
    });
    if (!writable) {
        MsgInfo(m_session.prompter, t::kReadOnlySelected);
        return false;
    }
    GridDataSet& q = grid->Adq();
    if (!q.isOpen() || q.isEmpty())
        return false;
    grid->ActualReadOnly = false;
    // The profile's term is appended as it stands, so it has to bring its own leading " And "; an
    // empty one leaves the base limit alone.
    const QString condition = BaseLimit + m_profile.deleteTerm;
    const bool deleted = DeleteSelectedRecords(m_session, &grid->Access(), grid->Tbname(), CodeText(), condition, true);
    if (deleted) {
        // The count roll-up of every volume whose files went; its failures are not reported.
        const QString code = CodeText();
        for (int volume : std::as_const(volumes))
            RecountVolumeTotals(m_session.db(), volume, QStringLiteral(" PID=? And STATUS=0"),
                                QStringLiteral("D_VOL") + code, QStringLiteral("D_FILE") + code, {volume});
    }
    grid->RefreshData();
    // A grid with rows posts its current row again, so that the after-post steps roll every rule
    // up into the parent. A grid left empty gets no row: its volume's sums were counted again by
    // the deletion itself and its totals above.
    if (q.isOpen() && !q.isEmpty()) {
        q.edit();
        // A refused post is cancelled so that the grid does not stay in edit state. It does not
        // change the result of Delete, which speaks for the deletion only.
        if (!q.post())
            q.cancel();
    }
    tell();
    return deleted;
}

void ArchiveWorkspace::SelectAll()
{
    if (isOpen(CurrentGrid))
        CurrentGrid->SelectAll();
}

void ArchiveWorkspace::Print()
{
    if (isOpen(CurrentGrid) && routines.print)
        routines.print(*CurrentGrid);
}

// The routine fills in the condition and the scope, and false from it ends the search with the
// grid untouched. Scope "All" replaces the grid's Awhere, while another scope narrows what is
// there.
void ArchiveWorkspace::Search()
{
    ArchiveGrid* grid = CurrentGrid;
    if (!isOpen(grid) || !routines.search)
        return;
    QString condition;
    QString scope = QStringLiteral("None");
    if (!routines.search(grid->Tbname(), condition, scope))
        return;
    // An empty condition lists everything over all rows, and changes nothing within the result.
    if (condition.trimmed().isEmpty() && scope != QLatin1String("All"))
        return;
    if (scope == QLatin1String("All")) {
        grid->Awhere = condition;
    } else if (!grid->Awhere.isEmpty()) {
        // The brackets keep an OR of the earlier condition together: "A=1 or B=2" searched again
        // with "C=3" becomes "(A=1 or B=2) AND C=3". Without them the new term would bind to B=2
        // alone.
        grid->Awhere = QLatin1Char('(') + grid->Awhere + QStringLiteral(") AND ") + condition;
    } else {
        // Within the rows of the current row's parent; a number written as a number.
        bool ok = false;
        const qlonglong pid = gridText(*grid, QStringLiteral("PID")).toLongLong(&ok);
        grid->Awhere = ok ? condition + QStringLiteral(" and pid=") + QString::number(pid) : condition;
    }
    // The parent link is taken off for the reload, so that the rows found cannot depend on the
    // parent's current row, and is put back right after it. std::exchange returns the old pointer
    // while it sets null.
    ArchiveGrid* parent = std::exchange(grid->ParentGrid, nullptr);
    grid->RefreshData();
    grid->ParentGrid = parent;
    grid->ReloadFlag = 1;
    tell();
}

void ArchiveWorkspace::ListAll()
{
    ArchiveGrid* grid = CurrentGrid;
    if (!grid)
        return;
    // Falling back to Alimit drops the conditions that searches have put into Awhere. This has to
    // come before LoadData, which reads the rows anew.
    grid->Awhere = grid->Alimit;
    grid->CloseData();
    grid->ReloadFlag = 1;
    grid->LoadData();
    tell();
}

void ArchiveWorkspace::GridEditSwitch()
{
    const QString file = QDir(m_session.programDir).filePath(QStringLiteral("设置.ini"));
    // The value in the file decides, not m_gridEditing: a stored 1 is written back as 0 and turns
    // editing off, a stored 0 becomes 1 and turns it on. The member is set before the grid loads
    // again, so the load already meets the new setting.
    const bool on = ReadIniInteger(file, t::kGridEditSection, t::kGridEditKey) != 0;
    WriteIniValue(file, t::kGridEditSection, t::kGridEditKey, 0, {}, on ? 0 : 1, false);
    m_gridEditing = !on;
    if (isOpen(CurrentGrid))
        CurrentGrid->LoadData();
    tell();
}

void ArchiveWorkspace::BatchAttach()
{
    ArchiveGrid* grid = CurrentGrid;
    if (!isOpen(grid))
        return;
    if (!Rights.typeEdit) {
        MsgInfo(m_session.prompter, t::kBatchAttachRefused);
        return;
    }
    if (!selectionWritable(*grid)) {
        MsgInfo(m_session.prompter, t::kReadOnlySelected);
        return;
    }
    // The maintain right is enough by itself. Otherwise ownData is needed, and the current row's
    // CREATOR must equal the user's code exactly, so an empty creator is refused unless the code
    // is empty too.
    if (!Rights.maintain
        && (!Rights.ownData || gridText(*grid, QStringLiteral("CREATOR")) != StateOf(m_session).CurrentUser.UserCode)) {
        MsgInfo(m_session.prompter, t::kBatchAttachRefused);
        return;
    }
    // Tested after the refusals, so on a grid other than the file grid a user without the rights
    // still gets the message, and one with them sees nothing happen.
    if (grid != &m_file || !routines.batchAttach)
        return;
    routines.batchAttach(grid->Tbname(), *grid);
    grid->RefreshData();
    tell();
}

void ArchiveWorkspace::BatchEdit()
{
    ArchiveGrid* grid = CurrentGrid;
    if (!isOpen(grid))
        return;
    if (!selectionWritable(*grid)) {
        MsgInfo(m_session.prompter, t::kBatchEditReadOnly);
        return;
    }
    if (routines.batchEdit)
        routines.batchEdit(grid->Tbname(), *grid);
}

void ArchiveWorkspace::ClearEFiles()
{
    if (!isOpen(&m_file) || CurrentGrid != &m_file || !routines.clearEFiles)
        return;
    routines.clearEFiles(m_file);
    m_file.RefreshData();
    tell();
}

void ArchiveWorkspace::AddToTopic()
{
    if (!isOpen(CurrentGrid))
        return;
    if (!HasFunctionRight(m_session, StateOf(m_session).CurrentUser.DID, CaptionPrefix + t::kTopicRight, kAnyLibrary)) {
        MsgInfo(m_session.prompter, t::kNoRight);
        return;
    }
    if (routines.addToTopic)
        routines.addToTopic(*CurrentGrid);
}

void ArchiveWorkspace::Import()
{
    ArchiveGrid* grid = CurrentGrid;
    if (!isOpen(grid) || !routines.importData)
        return;
    // There are three outcomes with a message each: success, a false result and an exception. The
    // catch keeps exceptions from leaving the command, and tell() follows in every case.
    try {
        if (routines.importData(*grid)) {
            MsgInfo(m_session.prompter, t::kImported);
            grid->RefreshData();
        } else {
            MsgInfo(m_session.prompter, t::kImportFailed);
        }
    } catch (...) {
        MsgInfo(m_session.prompter, t::kImportError);
    }
    tell();
}

void ArchiveWorkspace::Export()
{
    if (isOpen(CurrentGrid) && routines.exportData)
        routines.exportData(*CurrentGrid);
}

void ArchiveWorkspace::PersonalSettings()
{
    if (isOpen(CurrentGrid) && routines.personalSettings)
        routines.personalSettings(*CurrentGrid);
}

void ArchiveWorkspace::LockParent()
{
    ArchiveGrid* grid = CurrentGrid;
    if (!isOpen(grid) || !grid->ParentGrid)
        return;
    bool ok = false;
    const qlonglong pid = gridText(*grid, QStringLiteral("PID")).toLongLong(&ok);
    // Both values are read before the parent moves, because its scroll reloads this grid and may
    // leave another row current. A PID of -1 or one that is not a number means there is no parent
    // row to lock.
    const QString didText = gridText(*grid, QStringLiteral("DID"));
    if (!ok || pid == -1 || didText.isEmpty())
        return;
    ArchiveGrid& parent = *grid->ParentGrid;
    const QString parentDid = parent.ResultName(QStringLiteral("DID"));
    // When the parent grid does not hold the row, for instance because its limit leaves it out,
    // the marks of both grids stay as they were.
    if (parentDid.isEmpty() || !parent.Adq().locate(parentDid, pid))
        return;
    parent.MarkCurrentOnly();
    // The parent's scroll reloaded this grid: the row is found again.
    const QString did = grid->ResultName(QStringLiteral("DID"));
    if (!did.isEmpty() && grid->Adq().locate(did, didText.toLongLong()))
        grid->MarkCurrentOnly();
    // The callbacks run only after both grids have been handled, so a listener that looks at the
    // two together does not meet a half-finished lock.
    if (parent.marksChanged)
        parent.marksChanged();
    if (grid->marksChanged)
        grid->marksChanged();
    tell();
}

void ArchiveWorkspace::Refresh()
{
    if (isOpen(CurrentGrid))
        CurrentGrid->LoadData();
    tell();
}

void ArchiveWorkspace::Backup()
{
    if (routines.askBackupFile)
        routines.askBackupFile();
}

// Runs the function bound to an action name. An unknown name and an entry with an empty function
// both give false; true says that the function was called, not that it achieved anything.
bool ArchiveWorkspace::RunBound(const QString& action)
{
    const auto it = bound.constFind(action);
    if (it == bound.constEnd() || !it.value())
        return false;
    it.value()(*this);
    return true;
}

}  // namespace pelor
