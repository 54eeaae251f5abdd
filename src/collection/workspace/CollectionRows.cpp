// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of the collection workspace: the read-only rule, hints and colours, the label
// switches of mode "11", new rows and the save steps.
#include "collection/workspace/CollectionWorkspace.h"

#include "archive/saving/EntryChecks.h"
#include "archive/workspace/WorkspaceRowMarks.h"
#include "collection/workspace/CollectionTexts.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/DbRoutines.h"
#include "core/Lookups.h"
#include "core/Messages.h"
#include "core/OperLog.h"
#include "core/Query.h"
#include "core/Text.h"
#include "core/UserState.h"

namespace pelor {

namespace c = collectiontexts;

// Answers the grids' row events: clicks, scrolling, appending and saving, plus the two labels that
// switch between linked and loose rows. The label clicks and CellClick change the ParentGrid and
// SonGrid links, and the append and save steps read those links to decide whether a row may be
// added, which state it inherits and whether its fields are pushed down. A new row passes
// BeforeAppend, then AfterAppend, and on saving BeforePost. A refusal leaves by throwing GridAbort
// after the message.
void CollectionWorkspace::CellClick(ArchiveGrid& grid)
{
    // A grid that does not belong to the display mode cannot become current; in mode "00" that
    // leaves m_file alone.
    if (ShownGrids().contains(&grid))
        SetCurrentGrid(grid);
    if (ArchiveGrid* son = grid.SonGrid) {
        // A lower grid named as son but lacking its link back is joined here and reloaded, so that
        // it follows this grid's row.
        if (!son->ParentGrid) {
            son->ParentGrid = &grid;
            son->Awhere.clear();
            son->RefreshData();
        }
    }
    UpdatePreviewAction();
    tell();
}

namespace {

// Switches the lower grid between the rows of its parent's current row and the loose ones;
// answers true when it is now linked.
bool switchLink(ArchiveGrid& upper, ArchiveGrid& lower)
{
    // The present link decides the direction, so a second click undoes the first.
    const bool link = lower.ParentGrid == nullptr;
    if (link) {
        upper.SonGrid = &lower;
        lower.ParentGrid = &upper;
        // The switch relies on the exact text "PID<0" or "PID>0" that ChooseNode and
        // ApplyDataLimits put into the limit. "... And PID<0 And 1=1" becomes "... And PID>0 And
        // 1=1"; a limit written differently would stay unchanged while the links moved.
        lower.Alimit.replace(QLatin1String("PID<0"), QLatin1String("PID>0"));
    } else {
        upper.SonGrid = nullptr;
        lower.ParentGrid = nullptr;
        lower.Alimit.replace(QLatin1String("PID>0"), QLatin1String("PID<0"));
    }
    // Links and limit are both in place before the reload, so it runs once and with the new state.
    lower.Awhere.clear();
    lower.RefreshData();
    return link;
}

}  // namespace

void CollectionWorkspace::LabelVolClick()
{
    // ChooseNode sets this flag in mode "11" alone; in the other modes the lower grids have fixed
    // roles.
    if (!Layout.labelsClickable)
        return;
    const bool linked = switchLink(m_pro, m_vol);
    // With the names switch the label names what shows, else the other choice.
    Layout.volumeLabel = linked == LabelVolNamesContent ? c::kShowProjectVolumes : c::kShowLooseVolumes;
    tell();
}

void CollectionWorkspace::LabelFileClick()
{
    if (!Layout.labelsClickable)
        return;
    const bool linked = switchLink(m_vol, m_file);
    // With the names switch off and the grids just linked, true == false gives the loose caption,
    // which is what the next click brings. With the switch on, true == true gives the caption of
    // what is shown now.
    Layout.fileLabel = linked == LabelFileNamesContent ? c::kShowVolumeFiles : c::kShowLooseFiles;
    tell();
}

bool CollectionWorkspace::IsReadOnly(ArchiveGrid& grid) const
{
    // The facts are read from the current row on each call; the decision itself is left to
    // CollectionRowReadOnly.
    RowFacts row;
    row.attrex = GridRowText(grid, QStringLiteral("ATTREX"));
    row.creator = GridRowText(grid, QStringLiteral("CREATOR"));
    row.user = StateOf(m_session).CurrentUser.UserCode;
    return CollectionRowReadOnly(Rights, row);
}

QString CollectionWorkspace::RowHint(ArchiveGrid& grid)
{
    const WorkspaceProfile& p = CollectionProfile();
    if (!grid.Tbname().toUpper().contains(QLatin1String("D_FILE")) || !HasStateHint(p, grid))
        return StateHintText(p, grid);
    // One select of the row's e-file titles; the table name is the type's own.
    QStringList titles;
    const QString did = grid.ResultName(QStringLiteral("DID"));
    // A table name cannot be bound as a parameter, so it is checked to be a plain identifier
    // before it is joined into the statement; the DID is bound.
    if (!did.isEmpty() && IsPlainIdentifier(m_eFileTable)) {
        Query q(m_session.db());
        // When the select fails the title list stays empty and the state hint is still given.
        if (q.open(QStringLiteral("SELECT TITLE FROM ") + m_eFileTable + QStringLiteral(" WHERE status=0 and PID=?"),
                   {grid.Adq().value(did)})) {
            for (; !q.eof(); q.next())
                titles << q.text(QStringLiteral("TITLE"));
        }
    }
    return StateHintText(p, grid, &titles);
}

std::optional<unsigned> CollectionWorkspace::RowColour(ArchiveGrid& grid, int shownRow) const
{
    return StateColour(CollectionProfile(), grid, shownRow);
}

void CollectionWorkspace::AfterScroll(ArchiveGrid& grid)
{
    // This replaces the grid-wide value ChooseNode set from the type's edit right with the answer
    // for the row just reached.
    grid.ActualReadOnly = IsReadOnly(grid);
    Hints[&grid] = RowHint(grid);
    UpdatePreviewAction();
}

void CollectionWorkspace::BeforeAppend(ArchiveGrid& grid)
{
    // The throw means refuse does not return, so the checks below need no else branches.
    auto refuse = [&](const QString& text) {
        MsgInfo(m_session.prompter, text);
        throw GridAbort{};
    };
    if (!(Rights.typeEdit || Rights.ownData))
        refuse(c::kAppendRefused);
    // Rows of the top grid have no parent, so the edit right is enough for them.
    if (&grid == &m_pro)
        return;
    auto hasRows = [](ArchiveGrid& g) { return g.Adq().isOpen() && !g.Adq().isEmpty(); };
    // In mode "01" m_vol shows the files of a volume, so it must be linked and m_pro must have a
    // row for the new file to belong to.
    if (DisplayMode == QLatin1String("01") && &grid == &m_vol) {
        if (!grid.ParentGrid || !hasRows(m_pro))
            refuse(c::kFileInVolume);
    } else if (DisplayMode == QLatin1String("11")) {
        ArchiveGrid& upper = &grid == &m_file ? m_vol : m_pro;
        // Either the grid is linked and the upper one has a row, or the upper one has no son and
        // loose rows are shown. A linked m_file over an empty m_vol meets neither and is refused.
        if (!((grid.ParentGrid && hasRows(upper)) || !upper.SonGrid))
            refuse(&grid == &m_file ? c::kFileInVolumeOrLoose : c::kVolumeInProject);
    }
}

void CollectionWorkspace::AfterAppend(ArchiveGrid& grid)
{
    GridDataSet& q = grid.Adq();
    // A table without the field is passed over, so the same steps serve project, volume and file
    // tables.
    auto set = [&](const QString& field, const QVariant& value) {
        const QString column = grid.ResultName(field);
        if (!column.isEmpty())
            q.setValue(column, value);
    };
    QString state = NewRowState;
    ArchiveGrid* parent = grid.ParentGrid;
    // A row added under a parent takes the parent's state: below a volume with ATTREX "1" the new
    // file starts at "1", whatever NewRowState holds.
    if (parent && parent->Adq().isOpen() && !parent->Adq().isEmpty())
        state = GridRowText(*parent, QStringLiteral("ATTREX"));
    const QString classColumn = QStringLiteral("分类号");
    // The chosen class is filled in while the class tab is in use. An empty class or "%" stands
    // for all classes and gives no value to write.
    if (ClassTabShown && Layout.classTab && !ChosenClass.isEmpty() && ChosenClass != QLatin1String("%")
        && q.hasColumn(classColumn))
        q.setValue(classColumn, ChosenClass);
    set(QStringLiteral("ATTREX"), state.isEmpty() ? QVariant() : QVariant(state.toInt()));
    set(QStringLiteral("CREATOR"), StateOf(m_session).CurrentUser.UserCode);
    set(QStringLiteral("CREATETIME"), m_session.clock.now());
}

void CollectionWorkspace::PrepareFieldChecks(ArchiveGrid& grid)
{
    // The outcome is read from the grid: BeforePost looks at NotNullValueCheck and
    // RepeatValueCheck right after this call.
    EntryCheckOptions options;
    options.texts.duplicate = c::kDuplicate;
    options.editSingleOtherHit = true;
    CheckEntryRules(m_session, grid, options);
}

namespace {

QString valueByChName(ArchiveGrid& grid, const QString& chName)
{
    // A missing caption, a missing column and a null value all give an empty string, so the log
    // row is written with a blank instead of failing.
    const QString column = chName.isEmpty() ? QString() : grid.ColumnOf(chName);
    if (column.isEmpty())
        return {};
    const QVariant v = grid.Adq().value(column);
    return v.isNull() ? QString() : v.toString();
}

}  // namespace

void CollectionWorkspace::BeforePost(ArchiveGrid& grid)
{
    GridDataSet& q = grid.Adq();
    const bool inserting = q.inserting();
    // The code is composed before the checks, so that they test the value about to be saved.
    if (composeArchivalCode)
        composeArchivalCode(grid);
    PrepareFieldChecks(grid);
    // Either flag ends the step here, before any push to lower rows and before the log row.
    if (grid.NotNullValueCheck || grid.RepeatValueCheck)
        return;
    // With the loose rows shown below, the followed fields reach the rows under this one here;
    // linked, the grid pushes them down itself.
    if (DisplayMode == QLatin1String("11") && (&grid == &m_pro || &grid == &m_vol) && !grid.SonGrid) {
        const QString did = grid.ResultName(QStringLiteral("DID"));
        // A row that has no DID yet cannot have rows under it, so nothing is pushed.
        if (!did.isEmpty() && !q.value(did).isNull())
            grid.PushFollowedFields(&grid == &m_pro ? m_vol : m_file);
    }
    // The log row goes into the save's transaction: a refused or failed save leaves none.
    const bool project = &grid == &m_pro && grid.Tbname().toUpper().startsWith(QLatin1String("D_PRJ"));
    QString code, title;
    if (project) {
        code = GetFieldChName(m_session, grid.Tbname(), QStringLiteral("PRJCODE"), 2);
        title = GetFieldChName(m_session, grid.Tbname(), QStringLiteral("PRJNAME"), 2);
    }
    // The general fields step in when both project names are missing; if just one is found, it is
    // kept and the other stays blank in the log.
    if (code.isEmpty() && title.isEmpty()) {
        code = GetFieldChName(m_session, grid.Tbname(), QStringLiteral("KEYWORD"), 2);
        title = GetFieldChName(m_session, grid.Tbname(), QStringLiteral("TITLE"), 2);
    }
    OperLogRow row;
    row.LibCode = QString::number(TypeCode);
    row.SrcTEnName = grid.Tbname();
    row.Detail = inserting ? QStringLiteral("增加") : QStringLiteral("编辑");
    row.Operation = row.Detail;
    row.Keyword = valueByChName(grid, code);
    row.Title = valueByChName(grid, title);
    row.Bz = m_session.clock.now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    WriteOperLog(m_session, row);
}

}  // namespace pelor
