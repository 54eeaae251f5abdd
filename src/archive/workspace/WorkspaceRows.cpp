// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of the workspace: the read-only rule, hints and colours, new rows, the grids' clicks.
#include "archive/workspace/ArchiveWorkspace.h"

#include "archive/workspace/WorkspaceRowMarks.h"
#include "archive/workspace/WorkspaceTexts.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/Messages.h"
#include "core/Text.h"
#include "core/UserState.h"

namespace pelor {

namespace t = workspacetexts;

// Applies the profile and the user's rights to grid rows as the user moves, appends and clicks. A
// scroll renews the grid's read-only flag and its hint from the row arrived at. An append first
// passes BeforeAppend, which can stop it by throwing, and then AfterAppend, which fills in the new
// row's values. A click makes a shown grid the CurrentGrid that the commands work on and brings
// the grid below it up to date.
QString ArchiveWorkspace::gridText(ArchiveGrid& grid, const QString& fieldName) const
{
    return GridRowText(grid, fieldName);
}

bool ArchiveWorkspace::IsReadOnly(ArchiveGrid& grid) const
{
    if (m_profile.browseOnly)
        return true;
    RowFacts row;
    row.attrex = gridText(grid, QStringLiteral("ATTREX"));
    row.creator = gridText(grid, QStringLiteral("CREATOR"));
    row.user = StateOf(m_session).CurrentUser.UserCode;
    // A profile without a rule leaves its rows writable; browseOnly has been asked before and
    // overrules any rule.
    return m_profile.readOnly ? m_profile.readOnly(Rights, row) : false;
}

QString ArchiveWorkspace::RowHint(ArchiveGrid& grid) const { return StateHintText(m_profile, grid); }

std::optional<unsigned> ArchiveWorkspace::RowColour(ArchiveGrid& grid, int shownRow) const
{
    return StateColour(m_profile, grid, shownRow);
}

void ArchiveWorkspace::AfterScroll(ArchiveGrid& grid)
{
    // The flag belongs to the grid, not to a row, so it has to be set again on each scroll; this
    // also ends the lowering done by Add and Delete.
    grid.ActualReadOnly = IsReadOnly(grid);
    Hints[&grid] = RowHint(grid);
}

void ArchiveWorkspace::BeforeAppend(ArchiveGrid& grid)
{
    // The helper does not return: the exception leaves BeforeAppend, so the code after a call to
    // it runs only when the check has passed.
    auto refuse = [&](const QString& text) {
        MsgInfo(m_session.prompter, text);
        throw GridAbort{};
    };
    if (m_profile.browseOnly || !(Rights.typeEdit || Rights.ownData))
        refuse(m_profile.appendRefused);
    if (&grid == &m_pro)
        return;
    // In mode 11 both volumes and files need a parent row, in mode 01 only files, as the volumes
    // are on top there. In modes 10 and 00 the append goes on without this check.
    const bool needsParent = DisplayMode == QLatin1String("11")
                             || (DisplayMode == QLatin1String("01") && &grid == &m_file);
    if (needsParent) {
        ArchiveGrid* parent = grid.ParentGrid;
        if (!parent || !parent->Adq().isOpen() || parent->Adq().isEmpty())
            refuse(m_profile.parentMissing);
    }
}

void ArchiveWorkspace::AfterAppend(ArchiveGrid& grid)
{
    GridDataSet& q = grid.Adq();
    auto set = [&](const QString& field, const QVariant& value) {
        const QString column = grid.ResultName(field);
        if (!column.isEmpty())
            q.setValue(column, value);
    };
    // A row under a parent takes the parent's state: a file added to a volume in state 1 starts as
    // 1 even when the default is 2. An empty state is stored as null, because toInt would turn it
    // into 0, which is a state of its own.
    QString state = NewRowTransferState;
    if (&grid != &m_pro) {
        ArchiveGrid* parent = grid.ParentGrid;
        if (parent && parent->Adq().isOpen() && !parent->Adq().isEmpty())
            state = gridText(*parent, QStringLiteral("ATTREX"));
        const QString classColumn = QStringLiteral("分类号");
        if (ClassTabShown && Layout.classTab && !ChosenClass.isEmpty() && ChosenClass != QLatin1String("%")
            && q.hasColumn(classColumn))
            q.setValue(classColumn, ChosenClass);
    }
    set(QStringLiteral("ATTREX"), state.isEmpty() ? QVariant() : QVariant(state.toInt()));
    set(QStringLiteral("CREATOR"), StateOf(m_session).CurrentUser.UserCode);
    set(QStringLiteral("CREATETIME"), m_session.clock.now());
}

void ArchiveWorkspace::EnterGrid(ArchiveGrid& grid)
{
    // A grid that the current mode hides is ignored, so the commands do not act on rows the user
    // cannot see.
    if (ShownGrids().contains(&grid))
        CurrentGrid = &grid;
}

void ArchiveWorkspace::CellClick(ArchiveGrid& grid)
{
    EnterGrid(grid);
    if (ArchiveGrid* son = grid.SonGrid) {
        // A son grid without a parent is linked again, and its own condition is cleared so that it
        // follows the clicked row. One already linked is reloaded here only when
        // HasSonGridRetrieve is off.
        if (!son->ParentGrid) {
            son->ParentGrid = &grid;
            son->Awhere.clear();
            son->RefreshData();
        } else if (!grid.HasSonGridRetrieve) {
            son->RefreshData();
        }
    }
    tell();
}

}  // namespace pelor
