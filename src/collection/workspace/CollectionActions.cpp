// SPDX-License-Identifier: GPL-3.0-or-later
// The enabling of the collection's actions, run whenever the application is idle: the rights,
// the grids' open state, selection and current rows as they are held; no statement runs here.
#include "collection/workspace/CollectionWorkspace.h"

#include "archive/workspace/WorkspaceRowMarks.h"
#include "archive/workspace/WorkspaceTexts.h"
#include "controls/grid/ArchiveGrid.h"

namespace pelor {

namespace t = workspacetexts;

// Works out, from rights, display mode, grid links and the current row, which actions and menu
// items are enabled, and runs the handler bound to an action. The result map is built anew on each
// call and the rules write into it in order, so a later rule may overwrite or read back what an
// earlier one set; moving a rule changes the outcome. The row state they test is ATTREX, where "0"
// is not transferred, "1" transferred and "2" received. Running an action goes by the bound
// handlers alone and does not look at this map.
ActionStates CollectionWorkspace::Actions() const
{
    ActionStates s;
    auto set = [&](const char* name, bool enabled) { s[QString::fromLatin1(name)].enabled = enabled; };
    auto on = [&](const char* name) { return s.value(QString::fromLatin1(name)).enabled; };
    ArchiveGrid* g = CurrentGrid;
    const bool open = g && g->Adq().isOpen();
    const bool hasRows = open && g->Adq().currentRow() >= 0;
    const bool selected = open && g->MarkedCount() > 0;
    const QString table = open ? g->Tbname().toUpper() : QString();
    // The test goes by table and not by grid, because in modes "10" and "01" m_vol holds a D_FILE
    // table as well.
    const bool fileTable = table.contains(QLatin1String("D_FILE"));
    auto rowsOf = [](ArchiveGrid& grid) { return grid.Adq().isOpen() && grid.Adq().currentRow() >= 0; };
    auto attrex = [](ArchiveGrid& grid) { return GridRowText(grid, QStringLiteral("ATTREX")); };
    const bool mode11 = DisplayMode == QLatin1String("11"), mode01 = DisplayMode == QLatin1String("01");

    // 1. An open current grid.
    set("actadd", open && (Rights.typeEdit || Rights.ownData));
    set("actedit", open);
    set("Act_Move_File", selected);
    set("actSelAll", open);
    set("actPrint", open);
    set("actSearch", open);
    set("actSetShowField", open && PersonalSettingsAllowed);
    // The table prefix picks the caption: in mode "01" m_pro shows D_VOL rows, so a type 5 table
    // D_VOL5 there gives the volume caption.
    s[QStringLiteral("actSearch")].caption = !open ? t::kSearch
                                             : table.startsWith(QLatin1String("D_PRJ")) ? t::kSearchProjects
                                             : table.startsWith(QLatin1String("D_VOL")) ? t::kSearchVolumes
                                                                                         : t::kSearchFiles;
    set("N19", open && fileTable && GridRowText(*g, QStringLiteral("PID")) == QLatin1String("-1"));
    // 2. A selection.
    set("actBatEdit", selected && (Rights.typeEdit || Rights.ownData));
    set("actDelete", selected && (Rights.del || Rights.ownData));
    set("actBatAttach", selected && fileTable);
    set("actClearEFile", selected && fileTable);
    // 3. 归档.
    set("actgd", selected && (g == &m_pro || DisplayMode == QLatin1String("00")));
    // 4. 移交, 打回, 接收 on a grid whose rows stand for themselves or for their parent's.
    const bool stateGrid = g == &m_pro || (g == &m_vol && m_pro.SonGrid)
                           || (g == &m_file && (!m_vol.SonGrid || (m_pro.SonGrid && m_vol.SonGrid)));
    // The current row's state decides here even when several rows are marked. With the receive
    // right and ATTREX "1", actyj is off while actdh and actjs are on; with "0" just actyj is on.
    if (stateGrid && selected) {
        const QString a = attrex(*g);
        set("actyj", a == QLatin1String("0"));
        set("actdh", a != QLatin1String("0") && Rights.receive);
        set("actjs", Rights.receive && a == QLatin1String("1"));
    }
    // 5. 打散.
    if (selected && ((mode11 && (g == &m_pro || g == &m_vol)) || (mode01 && g == &m_pro))) {
        const QString a = attrex(*g);
        set("actds", Rights.editTransferred || (a != QLatin1String("1") && a != QLatin1String("2")));
    }
    // 6. 拆离.
    set("actcl", selected
                     && ((mode01 && g == &m_vol)
                         || (mode11 && ((g == &m_vol && m_pro.SonGrid) || (g == &m_file && m_vol.SonGrid)))));
    // 7. 加入.
    set("actjr", selected
                     && ((mode01 && g == &m_file && rowsOf(m_pro))
                         || (mode11 && ((g == &m_vol && !m_pro.SonGrid && rowsOf(m_pro))
                                        || (g == &m_file && !m_vol.SonGrid && rowsOf(m_vol))))));
    // 8. 自动组卷.
    set("actzdzj", mode01);
    // 9. 相关信息.
    set("actxgxx", hasRows && !TitleField.isEmpty() && g->Adq().hasColumn(TitleField)
                       && !GridRowText(*g, g->GetFieldName(TitleField)).isEmpty());
    // 10. Rows under a transferred or received parent stay as they are. The menu items follow
    // their actions; outside that case they keep the rights of rules 1 and 2.
    const bool lower = g == &m_file || g == &m_vol;
    // A parent row counts as locked in state "1" or "2", unless the user may edit transferred
    // rows.
    auto locked = [&](ArchiveGrid& parent) {
        const QString a = attrex(parent);
        return !Rights.editTransferred && (a == QLatin1String("1") || a == QLatin1String("2"));
    };
    // This has to follow rules 1 and 2, since it switches their actadd, actedit and actDelete off
    // again.
    if (lower && g->ParentGrid && locked(*g->ParentGrid)) {
        for (const char* n : {"actadd", "actDelete", "actedit", "N3", "N2", "N5", "N6"})
            set(n, false);
    } else {
        set("N3", on("actadd"));
        set("N2", on("actDelete"));
        set("N5", on("actedit"));
        if (lower && g->ParentGrid) {
            set("N7", on("actjr"));
            set("N6", on("actcl"));
        } else {
            // Without a current row in m_vol the state stays empty, which differs from "1" and
            // "2", so N7 then simply follows actjr.
            const QString a = rowsOf(m_vol) ? attrex(m_vol) : QString();
            set("N7", on("actjr") && (Rights.editTransferred || (a != QLatin1String("1") && a != QLatin1String("2"))));
        }
    }
    // 11.
    set("actBatEdit", true);
    set("actPreview", PreviewEnabled);
    set("actImport", Rights.importData);
    set("actExport", Rights.exportData);
    set("actCLose", true);
    return s;
}

bool CollectionWorkspace::RunBound(const QString& action)
{
    const auto it = bound.constFind(action);
    // An action without an entry and one whose handler is empty are both answered with false; the
    // second test keeps an empty handler from being called.
    if (it == bound.constEnd() || !*it)
        return false;
    (*it)(*this);
    return true;
}

}  // namespace pelor
