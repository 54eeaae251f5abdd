// SPDX-License-Identifier: GPL-3.0-or-later
// The member list beside the members tree of the rights dialogs: its pages of 20, the page
// buttons' messages, the icon and report views, and 向上. Both rights dialogs call these.
#pragma once

class QTreeWidget;
class QTreeWidgetItem;

namespace pelor {

class Prompter;

// 上一页 (tag 1) or 下一页 (tag 2): at the first or last page the user is told so and false is
// returned; otherwise page moves by one and true is returned (the caller refills the list).
bool StepMemberPage(Prompter& prompter, int& page, int pages, int tag);

// The icon view shows the members by name under large icons; the report adds their rights
// (columns 1 to lastRightColumn).
void SetMemberListIconView(QTreeWidget* list, bool icons, int lastRightColumn);

// 向上: the parent of the current tree item, or null at the top level.
QTreeWidgetItem* ParentOfCurrent(const QTreeWidget* tree);

}  // namespace pelor
