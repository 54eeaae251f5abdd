// SPDX-License-Identifier: GPL-3.0-or-later
// 复制到鉴定库 from the archived-data workspace: the function right, the question, the request
// taken from the current grid, its selection and the grids' limits, then the copy.
#pragma once

#include "archive/appraisal/AppraisalLibrary.h"

namespace pelor {

class ArchiveWorkspace;

// Nothing happens (nullopt) without the right, after No, on another grid or without a selection.
std::optional<CopyOutcome> CopyFromWorkspace(Session& session, ArchiveWorkspace& workspace, const QString& nodeText,
                                             const BatchNameAsk& askName);

}  // namespace pelor
