// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/forms/MemberListView.h"

#include "platform/Prompter.h"

#include <QTreeWidget>

namespace pelor {

bool StepMemberPage(Prompter& prompter, int& page, int pages, int tag)
{
    if (tag == 1 && page <= 1) {
        prompter.message(QStringLiteral("系统提示"), QStringLiteral("当前已经是第一页"), BoxIcon::Information);
        return false;
    }
    if (tag == 2 && page >= pages) {
        prompter.message(QStringLiteral("系统提示"), QStringLiteral("当前已经是最后一页"), BoxIcon::Information);
        return false;
    }
    page += tag == 1 ? -1 : 1;
    return true;
}

void SetMemberListIconView(QTreeWidget* list, bool icons, int lastRightColumn)
{
    list->setHeaderHidden(icons);
    for (int c = 1; c <= lastRightColumn; ++c)
        list->setColumnHidden(c, icons);
    list->setIconSize(icons ? QSize(32, 32) : QSize(16, 16));
}

QTreeWidgetItem* ParentOfCurrent(const QTreeWidget* tree)
{
    QTreeWidgetItem* current = tree->currentItem();
    return current ? current->parent() : nullptr;
}

}  // namespace pelor
