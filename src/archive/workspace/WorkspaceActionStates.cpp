// SPDX-License-Identifier: GPL-3.0-or-later
// The state of every action, from the rights, the grids' open state, selection and current rows
// as they are held in memory: no statement runs here.
#include "archive/workspace/ArchiveWorkspace.h"

#include "archive/workspace/WorkspaceTexts.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/UserState.h"

namespace pelor {

namespace t = workspacetexts;

// Builds a fresh table of states on each call, from the current grid, the rights, the profile and
// the routines and handlers that callers supplied. The flags worked out first are combined in one
// set call per action. Order counts in one place: the rule for rows under a transferred parent
// comes after the general rules and switches off what they allowed. Nothing is stored in the
// workspace, so the caller has to ask again after a change.
ActionStates ArchiveWorkspace::Actions() const
{
    ActionStates s;
    // Gives every defined action an entry first, so one that no rule below names still appears
    // with its default state.
    for (const ActionDef& d : WorkspaceActionDefs())
        s.insert(QString::fromLatin1(d.name), ActionState{});
    auto set = [&](const char* name, bool enabled) { s[QString::fromLatin1(name)].enabled = enabled; };
    auto has = [&](const char* name) { return bound.contains(QString::fromLatin1(name)); };
    // Browse-only profiles lose the actions that are combined with this flag, whatever rights the
    // user has.
    const bool changes = !m_profile.browseOnly;

    ArchiveGrid* g = CurrentGrid;
    // Also covers the null grid before any node is chosen; the tests below that begin with open
    // rely on it before using g.
    const bool open = g && g->Adq().isOpen();
    // The grid's current row as it is held; no count of the rows is asked for.
    const bool hasRows = open && g->Adq().currentRow() >= 0;
    const bool selected = open && g->MarkedCount() > 0;
    const bool onFiles = g == &m_file;
    auto attrexOf = [this](ArchiveGrid& grid) { return gridText(grid, QStringLiteral("ATTREX")); };

    set("actCLose", true);
    set("actadd", changes && open && (Rights.typeEdit || Rights.ownData));
    set("actDetail", open && routines.recordEditor != nullptr);
    set("actSelAll", open);
    set("actDYSQSJ", open && routines.print != nullptr);
    set("actRefresh", open);
    set("actDAJD", open && has("actDAJD"));
    set("actSearch", open && routines.search != nullptr);
    set("ActSearchAll", open);
    set("actSetShowField", open && routines.personalSettings
                               && (PersonalSettingsAllowed || StateOf(m_session).IsRootUser()));
    QString& caption = s[QStringLiteral("actSearch")].caption;
    caption = t::kSearch;
    // With no open grid the general caption set above remains; otherwise it names the level that
    // would be searched.
    if (open)
        caption = g == &m_pro ? t::kSearchProjects : g == &m_vol ? t::kSearchVolumes : t::kSearchFiles;

    set("actdel", changes && selected && (Rights.del || Rights.ownData));
    set("Act_AddToZtk", selected && routines.addToTopic != nullptr);
    set("actBatupload", changes && selected && onFiles && routines.batchAttach != nullptr);
    set("actClearEfile", changes && selected && onFiles && routines.clearEFiles != nullptr);

    // The transfer actions of the top grid.
    bool back = false, give = true, refuse = false, receive = false;
    // ATTREX of the current row decides, not that of every marked row. "2" allows giving and
    // taking back. Any other value allows taking back and, with the receive right, refusing;
    // receiving also needs the value "1". So "1" with that right turns on back, refuse and
    // receive, while "0" turns on back and refuse only.
    if (open && selected && g == TopGrid()) {
        back = true;
        if (attrexOf(*g) == QLatin1String("2")) {
            give = true;
            refuse = false;
        } else {
            give = false;
            refuse = Rights.receive;
            receive = Rights.receive && attrexOf(*g) == QLatin1String("1");
        }
    }
    set("Actdhzbk", changes && back && has("Actdhzbk"));
    set("yj", changes && give && has("yj"));
    set("dh", changes && refuse && has("dh"));
    set("js", changes && receive && has("js"));

    // Rows of a transferred parent stay as they are.
    if (open && g != &m_pro && g->ParentGrid && g->ParentGrid->Adq().isOpen()
        && attrexOf(*g->ParentGrid) == QLatin1String("1")) {
        set("actadd", false);
        set("actdel", false);
        set("actDetail", false);
    }
    set("actBatEdit", changes && routines.batchEdit != nullptr);

    // The data range.
    set("actDataRange", true);
    set("actAllBM", AllDepartmentsEnabled);
    set("actBM", true);
    set("actBR", true);
    // The three marks compare one value with different ranges, so no two are checked together.
    s[QStringLiteral("actAllBM")].checked = CheckedRange == DataRange::AllDepartments;
    s[QStringLiteral("actBM")].checked = CheckedRange == DataRange::OwnDepartment;
    s[QStringLiteral("actBR")].checked = CheckedRange == DataRange::Own;

    set("Act_grid_edit", true);
    // The mark follows the switch itself, which starts as on and is replaced by the stored setting
    // when Show runs.
    s[QStringLiteral("Act_grid_edit")].checked = m_gridEditing;
    set("ActSearchParent", open && g->ParentGrid != nullptr && hasRows);
    set("actImport", changes && open && Rights.importData && routines.importData != nullptr);
    set("actExport", open && Rights.exportData && routines.exportData != nullptr);
    set("Actcopy", changes && open && Rights.maintain && has("Actcopy"));
    set("actback", routines.askBackupFile != nullptr);
    // 生成件号 does nothing and stays disabled.
    set("Act_Create_JH", false);

    // The actions later windows bind: enabled with their handler while a grid is open.
    for (const char* name : {"act_FilePreview", "Actdayj", "Action4", "Act_Import_Ktd", "act_FileMove", "actRmsy",
                             "actSetCorrespondRMSY", "Action5", "actbeginsort", "actcaclesort", "actdosort",
                             "actjiaru", "Acti_update_ajh"}) {
        // A handler without a rule of its own needs only an open grid. Where there is a rule it is
        // asked last, so it runs only with a grid open and the handler bound, and it can rely on
        // CurrentGrid being set.
        const auto rule = boundEnabled.constFind(QString::fromLatin1(name));
        set(name, open && has(name) && (rule == boundEnabled.constEnd() || (*rule)(*this)));
    }
    return s;
}

}  // namespace pelor
