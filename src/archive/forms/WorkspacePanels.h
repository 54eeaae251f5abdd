// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces the workspace forms over chained grids lay out alike: a grid under its caption
// label, a splitter's share, and a row painted by its transfer state.
#pragma once

#include "core/Session.h"

#include <QRect>
#include <functional>
#include <optional>

class QLabel;
class QPainter;
class QSplitter;
class QWidget;

namespace pelor {

class ArchiveGrid;
class TROVGrid;

// A panel with its caption label over its grid; the grid puts its labels on the header.
QWidget* WorkspaceGridPanel(Session& session, QWidget* owner, const char* panelName, const char* labelName,
                            const char* gridName, QLabel*& label, TROVGrid*& grid);
void SetSplitShare(QSplitter* split, double firstShare);
// The state's colour of an unselected row multiplied over the painted cell (the text stays dark).
void PaintStateColour(TROVGrid* grid, QPainter* painter, const QRect& rect,
                      const std::function<std::optional<unsigned>(ArchiveGrid&, int)>& colourOf);

}  // namespace pelor
