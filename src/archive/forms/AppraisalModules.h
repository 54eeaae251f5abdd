// SPDX-License-Identifier: GPL-3.0-or-later
// The entries of 档案鉴定 (ShowAppraisal) and 已销毁数据 (ShowDestroyedData) in the module
// registry, and 复制到鉴定库 bound to the archived-data workspace.
#pragma once

#include <QString>

class QWidget;

namespace pelor {

class ArchiveWorkspace;
class ModuleRegistry;
struct Session;

void RegisterAppraisalModules(ModuleRegistry& registry);

// 复制到鉴定库 on the workspace's current grid: the right, the question, the copy and the batch
// name dialog (TFrm_JDMM). nodeText is the caption of the chosen catalogue node.
void RunCopyToAppraisal(Session& session, ArchiveWorkspace& workspace, const QString& nodeText, QWidget* parent);

}  // namespace pelor
