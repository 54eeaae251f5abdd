// SPDX-License-Identifier: GPL-3.0-or-later
// The data-rights workbench without its window: which of the three read-only grids a catalogue
// node shows with their labels and links, the limits each grid gets (library kind, fonds, node,
// class), the current grid, and what the three rights actions refuse or hand to their dialogs.
// The window shows the grids and the layout and calls it.
#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace pelor {

class ArchiveGrid;
struct Session;

// The panels, shares and labels of a show mode.
struct WorkbenchLayout {
    bool projectPanel = false;
    bool volumePanel = false;
    // Mode "11": the volume panel left of the files at half the width.
    bool volumeBesideFiles = false;
    // Modes "10" and "01": the top panel's share of the height.
    double topShare = 0;
    QString projectLabel = QStringLiteral("项目");
    QString volumeLabel = QStringLiteral("项目内案卷");
    QString fileLabel = QStringLiteral("案卷内文件");
};

// What 档案权限 hands its dialog: the selected rows' DIDs in lists of at most 500 (one list per
// statement), their number and the table.
struct RecordRightsInput {
    QList<QList<qint64>> didLists;
    int count = 0;
    QString table;
};

// What 规则权限 hands its dialog: the table ("" without a current grid), the type code as text
// and the library kind "1" pre-filing or "0" post-filing.
struct RuleRightsInput {
    QString table;
    QString typeCode;
    QString kind;
};

inline constexpr int kDidListSize = 500;

class WorkbenchState {
public:
    WorkbenchState(Session& session, ArchiveGrid& projects, ArchiveGrid& volumes, ArchiveGrid& files);
    ~WorkbenchState();
    WorkbenchState(const WorkbenchState&) = delete;
    WorkbenchState& operator=(const WorkbenchState&) = delete;

    ArchiveGrid& projects() { return m_pro; }
    ArchiveGrid& volumes() { return m_vol; }
    ArchiveGrid& files() { return m_file; }

    // --- State ----------------------------------------------------------------------------
    ArchiveGrid* CurrentGrid = nullptr;
    // -99 after creation, -1 after showing and while no type is chosen.
    int TypeCode = -99;
    QString ShowMode;
    QString Fonds;
    QString BaseLimit;
    QString NodeCondition;
    QString ClassCondition;
    // 归档后 chosen (ATTR 0); 归档前 (ATTR 1) at start.
    bool PostFiling = false;
    // A node below the top level is chosen.
    bool TypeNodeChosen = false;
    bool DefaultRightsEnabled = true;
    // The 分类表 page is offered, and it is the page shown.
    bool ClassTabVisible = false;
    bool ClassTabShown = false;
    // The full code of the chosen class ("" none).
    QString ChosenClass;
    WorkbenchLayout Layout;
    // What the catalogue tree is given on showing.
    QString TreeQzh;
    QString TreeRovLimit;

    // The search dialog (condition and scope on OK) and the record editor.
    std::function<bool(const QString& table, QString& condition, QString& scope)> search;
    std::function<void(ArchiveGrid&)> recordEditor;

    // --- Lifecycle and choosing -------------------------------------------------------------
    void Show();
    // The library kind switched; the caller chooses the node again.
    void SetPostFiling(bool post);
    // A top-level node: the grids close, 默认权限 is disabled.
    void TopNodeChosen();
    // Any other node (selected false: none): 默认权限 enabled.
    void OtherNodeChosen(bool selected);
    // The node's records: lays out by show mode and loads the top grid. False for an unknown mode.
    bool ChooseNode(const QString& mode, const QString& condition, const QString& fonds, int typeCode);
    void ChooseClass(const QString& fullCode);
    void ShowClassTab();
    void ShowTreeTab();

    // --- Grids and actions ----------------------------------------------------------------
    void SetCurrentGrid(ArchiveGrid* grid) { CurrentGrid = grid; }
    void EnterGrid(ArchiveGrid& grid) { CurrentGrid = &grid; }
    void CellClick(ArchiveGrid& grid);
    void DblClick();
    // The refusal text of an append on grid, or empty when it may go on.
    QString AppendRefusal(ArchiveGrid& grid) const;
    void Refresh();
    void SelectAll();
    void Search();
    // 档案权限: the refusal text, or empty with input filled.
    QString RecordRights(RecordRightsInput& input);
    // 规则权限: the refusal text ("请选择一个档案类型", shown under "错误"), or empty.
    QString RuleRights(RuleRightsInput& input) const;
    // 默认权限: type code as text and kind 1 or 2.
    QString CodeText() const { return QString::number(TypeCode); }
    int DefaultKind() const { return PostFiling ? 2 : 1; }

    // The ATTR term of the library kind and the limits.
    QString StateTerm() const;
    // "(FLH LIKE '<code>%')" with the code's own wildcards escaped.
    QString ClassConditionOf(const QString& fullCode) const;

private:
    void closeGrids();
    void chain(const QString& mode);
    void setTable(ArchiveGrid& grid, const QString& table);
    ArchiveGrid* topGrid();

    Session& m_session;
    ArchiveGrid& m_pro;
    ArchiveGrid& m_vol;
    ArchiveGrid& m_file;
};

}  // namespace pelor
