// SPDX-License-Identifier: GPL-3.0-or-later
// What a workspace shows of a grid's row by its profile's state scale: the row's values as text,
// the hint (author and state, editor, edit time, the e-file titles a caller read, the reason of a
// send-back) and the colour of an unselected row. Shared by the workspaces over chained grids.
#pragma once

#include "archive/workspace/WorkspaceProfile.h"

#include <QStringList>
#include <optional>

namespace pelor {

class ArchiveGrid;

// The current (or new) row's value of a field as trimmed text; empty for null or no row.
QString GridRowText(ArchiveGrid& grid, const QString& fieldName);
// The hint of the current row; eFileTitles (given only for a row the scale marks) adds
// "电子文件列表:" and the titles.
QString StateHintText(const WorkspaceProfile& profile, ArchiveGrid& grid, const QStringList* eFileTitles = nullptr);
// True when the profile's scale gives the row's state a hint.
bool HasStateHint(const WorkspaceProfile& profile, ArchiveGrid& grid);
// The colour of an unselected shown row (0xRRGGBB), none for values the scale leaves plain.
std::optional<unsigned> StateColour(const WorkspaceProfile& profile, ArchiveGrid& grid, int shownRow);

}  // namespace pelor
