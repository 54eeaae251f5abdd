// SPDX-License-Identifier: GPL-3.0-or-later
// The collection workspace (收集整编) over three chained grids: the collected rows (ATTR 1) of one
// archive type, limited by the node, the fonds, the row filter of each grid's own table, and the
// department and transfer-state range the user picks. The top grid shows projects ("11", "10")
// or volumes ("01"); the middle grid the rows under the top row; in "10" and "01" the file grid
// shows the loose files (PID<0), and in "11" the labels switch the lower grids between the rows
// under their parent and the loose ones. It holds the rights, the read-only rule, the hints and
// colours of the transfer state, what a new row starts with, the save steps and the state of
// every action, computed from values in memory. The form (TFrm_sjzb) shows it and calls it.
#pragma once

#include "archive/workspace/WorkspaceActions.h"
#include "archive/workspace/WorkspaceLimits.h"
#include "archive/workspace/WorkspaceProfile.h"
#include "core/Session.h"

#include <QString>
#include <functional>
#include <optional>

namespace pelor {

class ArchiveGrid;

// The transfer-state group of the data range.
enum class StateRange { Any, Untransferred, Transferred, Accepted };

struct CollectionLayout {
    bool projectPanel = false, volumePanel = false, filePanel = false;
    QString projectLabel, volumeLabel, fileLabel;
    // Mode "11": the two lower labels switch their grids.
    bool labelsClickable = false;
    bool classTab = false;
};

// The collection's profile: ATTR 1, the states 0 未移交 (yellow), 1 移交后未处理 (lime), 2 已接受.
const WorkspaceProfile& CollectionProfile();
// Its read-only rule, first match wins.
bool CollectionRowReadOnly(const WorkspaceRights& r, const RowFacts& row);

class CollectionWorkspace {
public:
    CollectionWorkspace(Session& session, ArchiveGrid& pro, ArchiveGrid& vol, ArchiveGrid& file);
    ~CollectionWorkspace();
    CollectionWorkspace(const CollectionWorkspace&) = delete;
    CollectionWorkspace& operator=(const CollectionWorkspace&) = delete;

    ArchiveGrid& projects() { return m_pro; }
    ArchiveGrid& volumes() { return m_vol; }
    ArchiveGrid& files() { return m_file; }
    const WorkspaceProfile& profile() const { return CollectionProfile(); }

    // --- State --------------------------------------------------------------------------------
    QString ModuleCaption;
    int TypeCode = -1;
    QString TypeName;
    QString DisplayMode;
    QString NodeFonds;
    QString BaseLimit;
    QString NodeCondition;
    QString RangeCondition = QStringLiteral("1=1");
    QString ClassCondition = QStringLiteral("1=1");
    ArchiveGrid* CurrentGrid = nullptr;
    QString TitleField;
    QString NewRowState = QStringLiteral("2");
    bool OrderingMode = false;
    bool LabelVolNamesContent = false, LabelFileNamesContent = false;
    WorkspaceRights Rights;
    // The data-range menu: 所有部门数据 enabled, the department and the state checked.
    bool AllDepartmentsEnabled = true;
    DataRange CheckedDepartment = DataRange::AllDepartments;
    StateRange CheckedState = StateRange::Any;
    // The class chosen in the classification tree and whether its page shows.
    QString ChosenClass;
    bool ClassTabShown = false;
    QString TreeFonds, TreeRovLimit, TreeDatatype;
    bool PersonalSettingsAllowed = false;
    bool PreviewEnabled = false;
    CollectionLayout Layout;
    QHash<const ArchiveGrid*, QString> Hints;
    // Step 1 of a save: the archival code (installed by the numbering; none does nothing).
    std::function<void(ArchiveGrid&)> composeArchivalCode;
    // The row filter of a table; BuildRowFilter unless a caller gives another.
    std::function<bool(const QString& table, bool allDepartments, QString& filter)> rowFilter;
    std::function<void()> changed;
    // Handlers that the windows of the collection's actions bind by name (移交, 归档, 加入 ...),
    // with their own enabling rule where they have one beside actaddUpdate.
    QHash<QString, std::function<void(CollectionWorkspace&)>> bound;
    bool RunBound(const QString& action);

    // --- Creation, showing, nodes ------------------------------------------------------------
    void Create();
    void Show(const QString& caption);
    void RootNodeChosen();
    bool ChooseNode(const QString& mode, const QString& table, int typeCode, const QString& fonds,
                    const QString& awhere);
    // A pick in the data-range menu: the range applies once, then returns to "1=1".
    void ChooseRange(std::optional<DataRange> department, std::optional<StateRange> state);
    void ApplyDataLimits();
    void ChooseClass(const QString& allflh, const QString& currentflh);
    void ShowTreeTab();
    void ShowClassTab();

    // --- Grids and rows -----------------------------------------------------------------------
    void SetCurrentGrid(ArchiveGrid& grid);
    void UpdatePreviewAction();
    void CellClick(ArchiveGrid& grid);
    void LabelVolClick();
    void LabelFileClick();
    bool IsReadOnly(ArchiveGrid& grid) const;
    QString RowHint(ArchiveGrid& grid);
    std::optional<unsigned> RowColour(ArchiveGrid& grid, int shownRow) const;
    void AfterScroll(ArchiveGrid& grid);
    void BeforeAppend(ArchiveGrid& grid);
    void AfterAppend(ArchiveGrid& grid);
    // The save steps inside the grid's save transaction: code, checks, followed fields, log.
    void BeforePost(ArchiveGrid& grid);
    void PrepareFieldChecks(ArchiveGrid& grid);

    // The state of every action (actaddUpdate), from values in memory.
    ActionStates Actions() const;
    bool ArchiveEnabled() const { return Actions().value(QStringLiteral("actgd")).enabled; }
    QList<ArchiveGrid*> ShownGrids() const;

private:
    bool right(const QString& suffix);
    QString filterOf(ArchiveGrid& grid);
    void chainFor(const QString& mode);
    void closeGrids();
    void tell();
    QString rangeTerm(const QString& extra) const;

    Session& m_session;
    ArchiveGrid& m_pro;
    ArchiveGrid& m_vol;
    ArchiveGrid& m_file;
    // The title select of the e-files, prepared once per type.
    QString m_eFileTable;
};

}  // namespace pelor
