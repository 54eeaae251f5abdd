// SPDX-License-Identifier: GPL-3.0-or-later
// The state of the 档案鉴定 and 已销毁数据 windows over their five grids: the chosen batch, the
// display mode and pages, the range, the cut lists, and the steps of their actions, which call
// the appraisal library's set statements and reload the grids.
#pragma once

#include "archive/appraisal/AppraisalLibrary.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace pelor {

class ArchiveGrid;
struct Session;

class AppraisalView {
public:
    enum class Kind { Appraisal, Destroyed };
    // Grids 1 to 5: project, project's children, volume, volume's files, files.
    AppraisalView(Session& session, Kind kind, std::array<ArchiveGrid*, 5> grids);

    Kind kind() const { return m_kind; }
    ArchiveGrid& grid(int n) const { return *m_grids[n - 1]; }

    // --- State ---------------------------------------------------------------------------------
    QString DisplayMode;
    int TypeCode = -99;
    QString Fonds;
    int BatchDid = 0;
    QString RawCondition;           // the node's condition as stored
    AppraisalRange Range = AppraisalRange::All;
    AppraisalPage Page = AppraisalPage::Volumes;
    ArchiveGrid* CurrentGrid = nullptr;
    QList<int> CutDids, CutPids;
    // The search scope of each grid: 1 整个库中检索, 2 当前项目中检索, 3 当前盒中检索 / 当前卷中检索,
    // 4 当前结果中检索; all 1 whenever a node is chosen.
    std::array<int, 5> Scopes{1, 1, 1, 1, 1};

    // The pages a mode shows: project, volume, file.
    static std::array<bool, 3> PagesOf(const QString& mode);
    // The caption of the project page ("<-项目->" in mode "10").
    static QString ProjectPageCaption(const QString& mode);
    QString NodeCondition() const;

    // --- Steps ---------------------------------------------------------------------------------
    // A node of the batch tree: the mode of its type, then the node shown.
    bool ChooseNode(const BatchNode& node);
    // Closes and loads the grids for the node, range and mode.
    void ShowNode();
    void ChooseRange(AppraisalRange range);
    // The page shown: its top grid becomes current.
    void ShowPage(AppraisalPage page);
    // 标记 / 取消标记 on the current grid's marked rows.
    bool Mark(bool mark);
    void Cut();
    bool Paste();
    // 销毁标记数据 on the current page, after its question.
    bool Destroy();
    bool Clear();
    bool Restore();
    // A search's condition applied to a grid by its scope (an empty one or "1=1" is none).
    void ApplySearch(ArchiveGrid& grid, const QString& condition);
    // The general dialog's "All": the file grid 5 leaves its parent and shows the batch's files.
    void DetachFiles();
    int GridNumber(const ArchiveGrid& grid) const;
    // 年度检索 with the year given (empty: nothing).
    void SearchYear(const QString& year);
    // 打回鉴定 on the current grid's marked rows.
    bool SendBack();

    // The background of a row (0xRRGGBB), none when it is drawn normally; the hint of the
    // destroyed view.
    std::optional<unsigned> RowColour(ArchiveGrid& grid, int shownRow) const;
    QString RowHint(ArchiveGrid& grid) const;
    ArchiveGrid* TopGrid() const;

private:
    QList<int> markedDids(ArchiveGrid& g) const;
    QString baseCondition() const;
    void load(ArchiveGrid& top, ArchiveGrid* child, ArchiveGrid* grandChild);
public:
    // Reloads a grid keeping its position: a grid of more than 50 rows comes back with every row,
    // the row of the DID that was current is chosen again (unless only the reload is asked) and
    // its child grid follows it.
    void Reload(ArchiveGrid& g, bool relocate = true);

private:
    bool onVolumePage(const ArchiveGrid& g) const;

    Session& m_session;
    Kind m_kind;
    std::array<ArchiveGrid*, 5> m_grids;
};

}  // namespace pelor
