// SPDX-License-Identifier: GPL-3.0-or-later
// The windows of the electronic files in the module registry, none under a navigation item:
// "TfrmSetOcrServer" (the viewer and the scanning workbench open it), and the viewer's settings
// "Tf_setcolor" and "Tf_FileBrowser" (its 颜色 and 辅助设置); the link window "Tfrm_lj" and the
// record file list "TfrmShowEFile" (their openers name the table or the record), and the
// image-attach workbench "TfrmScaner" of a record.
#pragma once

class QWidget;

namespace pelor {

class ModuleRegistry;
struct Session;

void RegisterEfilesModules(ModuleRegistry& registry);

// The engine colours of the user's viewer settings, written back when 确定 was chosen.
void ShowViewerColours(QWidget* parent = nullptr);
// The outside-viewer suffixes and the drawing-font folder of the program folder's dll/.
void ShowOutsideViewerSettings(Session& s, QWidget* parent = nullptr);

}  // namespace pelor
