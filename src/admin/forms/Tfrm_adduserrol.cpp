// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/forms/Tfrm_adduserrol.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

namespace {

// Shows the nodes of a RolePicker as a tree in which the picker, not the widget, decides the
// checks. The constructor loads the picker and makes one item per node, tagged under this data
// role with the node's index. A click passes that index to the picker, and the item is redrawn
// from the node's state. The caller reads the outcome through picker() after exec.
constexpr int kNodeRole = Qt::UserRole;

// The items are not user-checkable: a click goes through the picker's rules.
void showCheck(QTreeWidgetItem* item, bool checked)
{
    item->setData(0, Qt::CheckStateRole, checked ? Qt::Checked : Qt::Unchecked);
}

}  // namespace

Tfrm_adduserrol::Tfrm_adduserrol(Session& session, QWidget* parent) : QDialog(parent), m_picker(session)
{
    setObjectName(QStringLiteral("frm_adduserrol"));
    setWindowTitle(QStringLiteral("添加用户所属角色"));
    resize(320, 400);
    auto* top = new QVBoxLayout(this);
    tvRoles = new QTreeWidget(this);
    tvRoles->setObjectName(QStringLiteral("tvRoles"));
    tvRoles->setHeaderHidden(true);
    tvRoles->setExpandsOnDoubleClick(false);
    top->addWidget(tvRoles, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    top->addLayout(buttons);

    // Filled on creation, as the picker is made for one use.
    m_picker.Load();
    QList<QTreeWidgetItem*> items;
    for (int i = 0; i < m_picker.Nodes().size(); ++i) {
        const RolePickerNode& n = m_picker.Nodes()[i];
        // A parent must come before its children in Nodes, as items holds only what was created so
        // far. A node with parent 0 goes under items[0]; a negative parent makes a top-level item,
        // which gets no check box.
        auto* item = n.parent < 0 ? new QTreeWidgetItem(tvRoles, {n.text}) : new QTreeWidgetItem(items[n.parent], {n.text});
        item->setData(0, kNodeRole, i);
        if (n.parent >= 0)
            showCheck(item, n.checked);
        items.append(item);
    }
    tvRoles->expandAll();

    connect(tvRoles, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        const int node = item->data(0, kNodeRole).toInt();
        // Only the clicked item is redrawn, and only if the picker reports true.
        if (m_picker.Click(node))
            showCheck(item, m_picker.Nodes()[node].checked);
    });
    // The picker closes either way; the caller changes nothing unless Accepted.
    connect(ok, &QPushButton::clicked, this, [this] {
        // Runs before done, so the picker's result is settled when exec returns to the caller.
        m_picker.Ok();
        done(QDialog::Accepted);
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

}  // namespace pelor
