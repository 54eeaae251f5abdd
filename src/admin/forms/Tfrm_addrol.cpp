// SPDX-License-Identifier: GPL-3.0-or-later
#include "Tfrm_addrol.h"

#include "core/forms/Tf_process.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

namespace {

// A node's index in the logic's lists.
constexpr int kNodeRole = Qt::UserRole;

// The check a node shows. The items are not user-checkable: a click goes through the click
// rules, never straight to the box.
void showCheck(QTreeWidgetItem* item, bool checked)
{
    item->setData(0, Qt::CheckStateRole, checked ? Qt::Checked : Qt::Unchecked);
}

QTreeWidget* makeTree(QWidget* parent, const char* name, bool flat)
{
    auto* tree = new QTreeWidget(parent);
    tree->setObjectName(QLatin1String(name));
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    // A flat list has no branches, so the column for their arrows is left out.
    tree->setRootIsDecorated(!flat);
    // Expanding is the job of the branch arrows; a double click is two clicks.
    tree->setExpandsOnDoubleClick(false);
    return tree;
}

void fillList(QTreeWidget* tree, const QList<ScopeNode>& nodes)
{
    tree->clear();
    for (int i = 0; i < nodes.size(); ++i) {
        auto* item = new QTreeWidgetItem(tree, {nodes[i].text});
        // The row carries its index in nodes, which nodeOf() reads back on a click. Rows are added
        // in the same order, so the index is also the row number.
        item->setData(0, kNodeRole, i);
        showCheck(item, nodes[i].checked);
    }
    if (QTreeWidgetItem* first = tree->topLevelItem(0))
        first->setExpanded(true);
}

// -1 stands for no item; real nodes count from 0.
int nodeOf(const QTreeWidgetItem* item) { return item ? item->data(0, kNodeRole).toInt() : -1; }

}  // namespace

// m_logic gets this dialog as its view before the widgets exist. build() makes them in the body,
// and FormShow() waits for the first show, when they can be filled.
Tfrm_addrol::Tfrm_addrol(Session& session, const QString& roleMode, int roleDid, QWidget* parent)
    : QDialog(parent), m_logic(session, *this, roleMode, roleDid)
{
    build();
}

Tfrm_addrol::~Tfrm_addrol() = default;

void Tfrm_addrol::build()
{
    setObjectName(QStringLiteral("frm_addrol"));
    setWindowTitle(QStringLiteral("角色信息"));
    resize(460, 560);
    auto* top = new QVBoxLayout(this);

    auto* nameRow = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("角色名称："), this);
    label->setObjectName(QStringLiteral("Label1"));
    edtName = new QLineEdit(this);
    edtName->setObjectName(QStringLiteral("edtName"));
    label->setBuddy(edtName);
    nameRow->addWidget(label);
    nameRow->addWidget(edtName, 1);
    top->addLayout(nameRow);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    tvFunctions = makeTree(PageControl1, "tvFunctions", false);
    tvTypes = makeTree(PageControl1, "tvTypes", true);
    tvFonds = makeTree(PageControl1, "tvFonds", true);
    PageControl1->addTab(tvFunctions, QStringLiteral("角色功能权限"));
    PageControl1->addTab(tvTypes, QStringLiteral("查看所有部门数据范围"));
    PageControl1->addTab(tvFonds, QStringLiteral("全宗范围"));
    top->addWidget(PageControl1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnOk->setAutoDefault(false);
    btnCancel->setAutoDefault(false);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    top->addLayout(buttons);

    // textChanged also fires for SetNameText(), so a name set by the logic reaches NameChanged()
    // as well.
    connect(edtName, &QLineEdit::textChanged, this, [this] { m_logic.NameChanged(); });
    connect(tvFunctions, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { m_logic.FunctionNodeClicked(nodeOf(item)); });
    connect(tvTypes, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { m_logic.TypeNodeClicked(nodeOf(item)); });
    connect(tvFonds, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { m_logic.FondsNodeClicked(nodeOf(item)); });
    connect(btnOk, &QPushButton::clicked, this, [this] {
        // done() does not pass through reject(), so CloseQuery() is not asked after a successful
        // OK.
        if (m_logic.OkClick())
            done(QDialog::Accepted);
    });
    // Whether the dialog closes depends on RoleSaved as it stands after CancelClick(); if it is
    // false, the dialog stays open.
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        m_logic.CancelClick();
        if (m_logic.RoleSaved)
            done(QDialog::Rejected);
    });
}

void Tfrm_addrol::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // FormShow() runs once per dialog, even if the window is hidden and shown again.
    if (m_shown)
        return;
    m_shown = true;
    m_logic.FormShow();
}

// Escape and the window's close button both end up here, so CloseQuery() decides on them. Saved
// ends as Accepted, which makes ShowAddRole() and ShowEditRole() return true although the user
// only closed the window. The base version is named explicitly, since a plain reject() would call
// this method again.
void Tfrm_addrol::reject()
{
    switch (m_logic.CloseQuery()) {
    case RoleClose::Stay:
        return;
    case RoleClose::Saved:
        done(QDialog::Accepted);
        return;
    case RoleClose::Cancelled:
        QDialog::reject();
        return;
    }
}

QString Tfrm_addrol::NameText() const { return edtName->text(); }

void Tfrm_addrol::SetNameText(const QString& text) { edtName->setText(text); }

void Tfrm_addrol::EnableOk(bool enabled) { btnOk->setEnabled(enabled); }

// Rebuilds all three pages. clear() deletes the tree items, so the pointers in m_functionItems
// have to go with them. A parent must stand before its children in the list: with node 0 at parent
// -1 and node 1 at parent 0, node 1 looks up entry 0, which has just been appended.
void Tfrm_addrol::ShowRights(const RoleRights& rights)
{
    tvFunctions->clear();
    m_functionItems.clear();
    const QList<FunctionNode>& nodes = rights.Functions();
    m_functionItems.reserve(nodes.size());
    for (int i = 0; i < nodes.size(); ++i) {
        const FunctionNode& n = nodes[i];
        auto* item = n.parent < 0 ? new QTreeWidgetItem(tvFunctions, {n.text})
                                  : new QTreeWidgetItem(m_functionItems[n.parent], {n.text});
        item->setData(0, kNodeRole, i);
        showCheck(item, n.checked);
        m_functionItems.append(item);
    }
    tvFunctions->expandAll();
    fillList(tvTypes, rights.Types());
    fillList(tvFonds, rights.Fonds());
}

// Updates only the nodes touched by the click. The indexes are those of the last ShowRights(),
// which must have run on the same list.
void Tfrm_addrol::ShowFunctionChecks(const RoleRights& rights, const FunctionClick& click)
{
    for (int node : click.changed)
        showCheck(m_functionItems[node], rights.Functions()[node].checked);
    for (int node : click.selected)
        m_functionItems[node]->setSelected(true);
}

void Tfrm_addrol::ShowTypeCheck(int node, bool checked)
{
    // Works by row number because fillList() adds the rows in list order.
    showCheck(tvTypes->topLevelItem(node), checked);
}

void Tfrm_addrol::ShowFondsCheck(int node, bool checked)
{
    showCheck(tvFonds->topLevelItem(node), checked);
}

Progress& Tfrm_addrol::ProgressForm()
{
    // Created on first request and reused afterwards; the dialog is its parent.
    if (!m_process)
        m_process = new Tf_process(this);
    return *m_process;
}

// Runs the dialog in mode "1", while ShowEditRole() below uses "2". The result is true when it
// ends as Accepted, be it through OK or through a save while closing.
bool ShowAddRole(Session& session, int roleDid, QWidget* parent)
{
    Tfrm_addrol dialog(session, QStringLiteral("1"), roleDid, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool ShowEditRole(Session& session, int roleDid, QWidget* parent)
{
    Tfrm_addrol dialog(session, QStringLiteral("2"), roleDid, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace pelor
