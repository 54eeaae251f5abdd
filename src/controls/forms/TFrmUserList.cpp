// SPDX-License-Identifier: GPL-3.0-or-later
#include "TFrmUserList.h"

#include "PickerLayout.h"

#include "core/Messages.h"
#include "core/Session.h"
#include "core/Text.h"

#include <QCursor>
#include <QPushButton>
#include <QTreeWidget>

namespace pelor {

namespace {

// Shows users in a tree and hands back the one picked. FillUserListTree delivers nested nodes,
// which addNodes turns into tree items that each carry their record under UserListRole. The tree
// is filled on first show, unless FillTree ran earlier. OKBtnClick reads the record back from the
// current item and closes the dialog only for a user with a code. ShowUserList runs the dialog and
// copies the result out.
void addNodes(QTreeWidget* tree, QTreeWidgetItem* parent, const UserListNodes& nodes)
{
    for (const UserListNode& n : nodes) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, n.caption);
        UserListNode data = n;
        // The child items hold the children's records themselves, so the stored copy drops them
        // and no subtree is kept twice.
        data.children.clear();
        item->setData(0, UserListRole, QVariant::fromValue(data));
        addNodes(tree, item, n.children);
    }
}

}  // namespace

TFrmUserList::TFrmUserList(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("FrmUserList"));
    setWindowTitle(QStringLiteral("用户列表"));
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const PickerButtons b = LayOutPicker(this, m_tree, QStringLiteral("OKBtn"), QStringLiteral("CancelBtn"));
    connect(b.ok, &QPushButton::clicked, this, &TFrmUserList::OKBtnClick);
    connect(b.cancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(320, 420);
}

void TFrmUserList::showEvent(QShowEvent* event)
{
    if (!m_filled)
        FillTree();
    QDialog::showEvent(event);
}

void TFrmUserList::FillTree()
{
    m_filled = true;
    m_tree->clear();
    UserListNodes nodes;
    FillUserListTree(m_session, nodes);
    addNodes(m_tree, nullptr, nodes);
    // Only the top-level nodes start open.
    m_tree->expandToDepth(0);
}

void TFrmUserList::OKBtnClick()
{
    QTreeWidgetItem* node = m_tree->currentItem();
    // With no current item an empty record stands in, so both cases go through the same isUser
    // check.
    const UserListNode data = node ? node->data(0, UserListRole).value<UserListNode>() : UserListNode{};
    if (!data.isUser) {
        MsgInfo(m_session.prompter, QStringLiteral("请选择用户名!"));
        return;
    }
    // A user without a code cannot be chosen.
    if (TrimLow(data.USERCODE).isEmpty())
        return;
    m_userCode = data.USERCODE;
    m_userName = data.USERNAME;
    m_chosen = true;
    accept();
}

int ShowUserList(Session& session, QString& userCode, QString& userName, const QString& caption, QWidget* parent)
{
    TFrmUserList form(session, parent);
    form.setWindowTitle(caption);
    const QPoint at = QCursor::pos();
    // Opens 200 pixels above the pointer: with the mouse at (500, 600) the dialog moves to (500,
    // 400).
    form.move(at.x(), at.y() - 200);
    form.exec();
    if (form.chosen()) {
        userCode = form.userCode();
        userName = form.userName();
    }
    return 1;
}

}  // namespace pelor
