// SPDX-License-Identifier: GPL-3.0-or-later
// 移交档案: the rows of the workspace's top grid (its selection, or every live archived row of its
// search), with all their children and electronic-file index rows, copied into the fonds of
// another user: the copies belong to that user, fonds and department and are marked handed over
// (ATTREX 1), and so are their sources. The copies are made level by level as set statements,
// each level of up to 500 parents by one INSERT … SELECT, all in one transaction; every question
// is asked before it begins and the failure box shows after its rollback.
#pragma once

#include <QString>
#include <functional>

namespace pelor {

class ArchiveWorkspace;
class Progress;
struct Session;

// The receiving user from the picker: false (or an empty code) when none was chosen.
using HandOverUserPick = std::function<bool(QString& userCode, QString& userName)>;

// Runs the hand-over on the workspace's top grid; progress (may be null) steps by top-level rows
// in modes "10", "01" and "00". True when it committed ("移交完成" then).
bool RunHandOver(Session& session, ArchiveWorkspace& workspace, const HandOverUserPick& pickUser,
                 Progress* progress);

// The receiving fonds of a user: the QZH of the user's group; empty when there is none.
QString ReceivingFonds(Session& session, const QString& userCode);

}  // namespace pelor
