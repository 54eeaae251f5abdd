// SPDX-License-Identifier: GPL-3.0-or-later
// The workspace over up to three chained archive grids (projects, volumes, files) that the
// catalogue tree and the classification tree choose rows for: which grids a display mode shows
// with their labels, the limits of each grid (fonds, node, department or own rows, class, row
// filter), the rights of the user, the read-only rule of a row, what a new row starts with, the
// deletion, the search and the state of every action, computed from values in memory. A profile
// makes it the archived-data workspace or another one; the form shows its grids and calls it.
#pragma once

#include "archive/workspace/WorkspaceActions.h"
#include "archive/workspace/WorkspaceLimits.h"
#include "archive/workspace/WorkspaceProfile.h"
#include "core/Session.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

namespace pelor {

class ArchiveGrid;

// How the grids are laid out for the display mode.
struct WorkspaceLayout {
    bool projectPanel = false;
    bool volumePanel = false;
    bool filePanel = false;
    // Mode "11": the volume panel left of the file panel at half the width.
    bool volumeBesideFiles = false;
    // Modes "10" and "01": the top panel's share of the height.
    double topShare = 0;
    QString projectLabel;
    QString volumeLabel;
    QString fileLabel;
    // The 分类表 tab is offered (the type has a classification table).
    bool classTab = false;
};

// The dialogs and routines of other windows that the actions open; an action whose routine is
// not given stays disabled.
struct WorkspaceRoutines {
    // The general search: condition and scope ("All" or another) on OK.
    std::function<bool(const QString& table, QString& condition, QString& scope)> search;
    std::function<void(ArchiveGrid&)> recordEditor;
    std::function<void(const QString& table, ArchiveGrid&)> batchEdit;
    std::function<void(const QString& table, ArchiveGrid&)> batchAttach;
    std::function<void(ArchiveGrid&)> clearEFiles;
    std::function<void(ArchiveGrid&)> print;
    std::function<void(ArchiveGrid&)> exportData;
    // May throw: "转入数据出错.".
    std::function<bool(ArchiveGrid&)> importData;
    std::function<void(ArchiveGrid&)> personalSettings;
    std::function<void(ArchiveGrid&)> addToTopic;
    // 数据备份 asks for a file and does nothing with it.
    std::function<void()> askBackupFile;
};

class ArchiveWorkspace {
public:
    ArchiveWorkspace(Session& session, const WorkspaceProfile& profile, ArchiveGrid& projects,
                     ArchiveGrid& volumes, ArchiveGrid& files);
    ~ArchiveWorkspace();
    ArchiveWorkspace(const ArchiveWorkspace&) = delete;
    ArchiveWorkspace& operator=(const ArchiveWorkspace&) = delete;

    const WorkspaceProfile& profile() const { return m_profile; }
    ArchiveGrid& projects() { return m_pro; }
    ArchiveGrid& volumes() { return m_vol; }
    ArchiveGrid& files() { return m_file; }

    // --- State ------------------------------------------------------------------------------
    QString CaptionPrefix;
    ArchiveGrid* CurrentGrid = nullptr;
    int TypeCode = -99;
    QString DisplayMode;
    QString FondsCode;
    QString BaseLimit;
    QString NodeCondition;
    QString RangeCondition = QStringLiteral("1=1");
    QString ClassCondition = QStringLiteral("1=1");
    QString NewRowTransferState = QStringLiteral("0");
    WorkspaceRights Rights;
    bool SortMode = false;
    DataRange RangeAction = DataRange::AllDepartments;
    // The data-range actions.
    bool AllDepartmentsEnabled = true;
    DataRange CheckedRange = DataRange::AllDepartments;
    // The class chosen in the classification tree ("" none, "%" the root), and whether the
    // 分类表 tab is the page shown.
    QString ChosenClass;
    bool ClassTabShown = false;
    // What the catalogue tree is given on showing.
    QString TreeFonds;
    QString TreeRovLimit;
    // The row filters of the last load, by grid.
    QString ProjectFilter, VolumeFilter, FileFilter;
    WorkspaceLayout Layout;
    // The hint of each grid's current row.
    QHash<const ArchiveGrid*, QString> Hints;
    // The classification tree is to show this type (set by a load; the form reloads the tree).
    int ClassTreeCode = -1;
    // [数据显示方式] 直接显示 of the last load, and [个性设置] 个人个性设置 read on showing.
    int MaxShowSetting = 0;
    bool PersonalSettingsAllowed = false;

    WorkspaceRoutines routines;
    // Handlers that later windows bind to actions by name (移交, 复制, 文件迁移 ...).
    QHash<QString, std::function<void(ArchiveWorkspace&)>> bound;
    // A bound action's own enabling rule, where it has one (asked of values in memory).
    QHash<QString, std::function<bool(const ArchiveWorkspace&)>> boundEnabled;
    // The row filter of a table; BuildRowFilter unless a caller gives another. False: "1=1".
    std::function<bool(const QString& table, bool allDepartments, QString& filter)> rowFilter;
    // Told after a change the form shows (layout, labels, tabs).
    std::function<void()> changed;

    // --- Creation and showing ------------------------------------------------------------------
    // The current module text, TypeCode -99.
    void Create();
    // The rights, the tree's fonds scope and limit, the grids' user and department.
    void Show(const QString& captionPrefix);
    // The fonds list of the user's roles; empty when none.
    QString RoleFondsScope();

    // --- Choosing rows -------------------------------------------------------------------------
    // A root node of the catalogue: the grids close.
    void RootNodeChosen();
    // A node of the catalogue: loads the type's grids. False when nothing was loaded.
    bool ChooseNode(const QString& mode, const QString& table, int typeCode, const QString& fonds,
                    const QString& awhere);
    // The limits again (data range, class, tab) and the top grid reloaded.
    void Relimit();
    void ChooseClass(const QString& fullCode, const QString& connector);
    void ShowTreeTab();
    void ShowClassTab();
    void ChooseRange(DataRange range);

    // --- Rows ----------------------------------------------------------------------------------
    bool IsReadOnly(ArchiveGrid& grid) const;
    QString RowHint(ArchiveGrid& grid) const;
    // The colour of an unselected row by its transfer state (0xRRGGBB), none for other values.
    std::optional<unsigned> RowColour(ArchiveGrid& grid, int shownRow) const;
    void AfterScroll(ArchiveGrid& grid);
    // The grids' append steps: a refusal shows its message and stops the append.
    void BeforeAppend(ArchiveGrid& grid);
    void AfterAppend(ArchiveGrid& grid);
    // A grid entered (focus or click).
    void EnterGrid(ArchiveGrid& grid);
    void CellClick(ArchiveGrid& grid);

    // --- Actions -------------------------------------------------------------------------------
    bool Add();
    void Detail();
    bool Delete();
    void SelectAll();
    void Print();
    void Search();
    void ListAll();
    void GridEditSwitch();
    void BatchAttach();
    void BatchEdit();
    void ClearEFiles();
    void AddToTopic();
    void Import();
    void Export();
    void PersonalSettings();
    void LockParent();
    void Refresh();
    void Backup();
    // Runs a handler bound by name; false when none is.
    bool RunBound(const QString& action);

    // The enabled, checked and caption state of every action, from values in memory.
    ActionStates Actions() const;

    // The grids a display mode shows, the top one first.
    QList<ArchiveGrid*> ShownGrids() const;
    ArchiveGrid* TopGrid() const;
    QString CodeText() const { return QString::number(TypeCode); }

private:
    bool right(const QString& suffix);
    QString filterOf(ArchiveGrid& grid);
    void fetchFilters();
    void closeGrids();
    void setTable(ArchiveGrid& grid, const QString& table);
    void chainFor(const QString& mode);
    LimitParts limitParts() const;
    void tell();
    bool selectionWritable(ArchiveGrid& grid);
    QString gridText(ArchiveGrid& grid, const QString& fieldName) const;

    Session& m_session;
    const WorkspaceProfile& m_profile;
    ArchiveGrid& m_pro;
    ArchiveGrid& m_vol;
    ArchiveGrid& m_file;
    bool m_gridEditing = true;
};

}  // namespace pelor
