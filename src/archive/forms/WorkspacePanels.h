// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces the workspace forms over chained grids lay out alike: the tree pages at the left, a
// grid under its caption label, a splitter's share, and a row painted by its transfer state.
#pragma once

#include "core/Session.h"

#include <QRect>
#include <functional>
#include <initializer_list>
#include <optional>

class QLabel;
class QPainter;
class QSplitter;
class QTabWidget;
class QWidget;

namespace pelor {

class ArchiveGrid;
class TROVGrid;
class TPeLorcattree;
class tPeLorDicTree;

// The pages left of the grids: 目录树 (TabSheet8 with tPeLorDicTree1) and 分类表 (TabSheet9 with
// PeLorcattree1, hidden until a type with a classification is chosen), both trees on the session.
struct WorkspaceTreePages {
    QTabWidget* pages = nullptr;
    QWidget* treePage = nullptr;
    tPeLorDicTree* tree = nullptr;
    QWidget* classPage = nullptr;
    TPeLorcattree* classTree = nullptr;
};
WorkspaceTreePages BuildWorkspaceTreePages(Session& session, QWidget* parent, const char* pagesName);

// A panel with its caption label over its grid; the grid puts its labels on the header.
QWidget* WorkspaceGridPanel(Session& session, QWidget* owner, const char* panelName, const char* labelName,
                            const char* gridName, QLabel*& label, TROVGrid*& grid);
// The grid widget among grids that shows this archive grid; null when none does.
TROVGrid* GridWidgetOf(std::initializer_list<TROVGrid*> grids, const ArchiveGrid& grid);
void SetSplitShare(QSplitter* split, double firstShare);
// The state's colour of an unselected row multiplied over the painted cell (the text stays dark).
void PaintStateColour(TROVGrid* grid, QPainter* painter, const QRect& rect,
                      const std::function<std::optional<unsigned>(ArchiveGrid&, int)>& colourOf);

}  // namespace pelor
