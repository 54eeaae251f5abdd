// SPDX-License-Identifier: GPL-3.0-or-later
// 转到其他库 (Act_Move_File) of the collection workspace: the marked rows of the current grid
// moved into another archive type chosen in 选择档案类型.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace pelor {

class CollectionWorkspace;
class TFile_SelectDALXDlg;
struct Session;

struct CollectionMoveLinks {
    // The text of the chosen catalogue node.
    std::function<QString()> nodeText;
    // Shows the dialog; true for OK (tests answer it themselves).
    std::function<bool(TFile_SelectDALXDlg&)> exec;
};

// Binds the action into the workspace's bound handlers.
void BindCollectionMove(CollectionWorkspace& workspace, Session& session, QWidget* parent, CollectionMoveLinks links);

}  // namespace pelor
