// SPDX-License-Identifier: GPL-3.0-or-later
// The transfer states of archived rows: 移交 (ATTREX 2 → 1), 接收 (1 → 0), 打回 (any → 2, with a
// reason) and 打回整编库 (ATTR 0 → 1, with a reason), each on the selected rows of the
// workspace's current grid and carried down to their volumes and files, as one transaction.
// The questions are asked before it begins and the failure box shows after its rollback.
#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace pelor {

class ArchiveGrid;
class ArchiveWorkspace;
struct Session;

enum class TransferStep { Transfer, Receive, Return, ReturnToCollection };

// The reason dialog (打回原因): the text on OK, nothing on Cancel.
using ReasonAsk = std::function<std::optional<QString>()>;

// The user column that holds the return reason.
inline const QString kReturnReasonColumn = QStringLiteral("打回原因");

// The check of empty children before 移交 and 打回整编库: true to go on (every check passed,
// a check query failed, or the user answered yes). Asks at most one question.
bool ConfirmEmptyChildren(Session& session, ArchiveGrid& grid, int typeCode, TransferStep step);

// Runs one step on the grid's selected rows; true when it committed (the grid then reloaded
// and back on the former current row). Nothing changes on a refusal or a failure.
bool RunTransferStep(Session& session, ArchiveGrid& grid, int typeCode, TransferStep step,
                     const ReasonAsk& askReason);

// Binds yj, js, dh and Actdhzbk of the workspace to the steps on its current grid.
void BindTransferSteps(Session& session, ArchiveWorkspace& workspace, ReasonAsk askReason);

}  // namespace pelor
