// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/forms/TFile_SelectDALXDlg.h"

#include "collection/move/TargetTypeChoice.h"
#include "core/forms/TreeWidgetFill.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

namespace {
// Lets the user pick a target type in one tree and, after widening the dialog, a group in a second
// one. The constructor builds the controls and loads the types once, while each show resets the
// texts, width and check box and loads the groups again. Codes, department paths and fonds codes
// travel as item data under the roles below, which the getters read back from the current items,
// so the caller must read them while the dialog still exists.
constexpr int kCodeRole = Qt::UserRole + 20;
constexpr int kPathRole = Qt::UserRole + 21;
constexpr int kFondsRole = Qt::UserRole + 22;
}  // namespace

TFile_SelectDALXDlg::TFile_SelectDALXDlg(Session& session, const QString& sourceText, int rowCount, QWidget* parent)
    : QDialog(parent), m_session(session), m_source(sourceText), m_rows(rowCount)
{
    setObjectName(QStringLiteral("TFile_SelectDALXDlg"));
    setWindowTitle(QStringLiteral("选择档案类型"));
    setModal(true);
    lbel1 = new QLabel(this);
    lbel1->setObjectName(QStringLiteral("lbel1"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    treeGroup = new QTreeWidget(this);
    treeGroup->setObjectName(QStringLiteral("treeGroup"));
    treeGroup->setHeaderHidden(true);
    CheckBox1 = new QCheckBox(QStringLiteral(" 是否删除转库的文件    "), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    OKBtn = new QPushButton(QStringLiteral("确定"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn = new QPushButton(QStringLiteral("取消"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    btnShowMore = new QPushButton(QStringLiteral(">>"), this);
    btnShowMore->setObjectName(QStringLiteral("btnShowMore"));
    btnShowMore->setFixedWidth(32);

    auto* trees = new QHBoxLayout;
    trees->addWidget(TreeView1, 1);
    trees->addWidget(treeGroup, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnShowMore);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbel1);
    layout->addWidget(Label1);
    layout->addLayout(trees, 1);
    layout->addWidget(CheckBox1);
    layout->addLayout(buttons);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnShowMore, &QPushButton::clicked, this, &TFile_SelectDALXDlg::btnShowMoreClick);

    for (const TargetType& t : LoadTargetTypes(m_session)) {
        auto* item = new QTreeWidgetItem(TreeView1, QStringList{t.name});
        item->setData(0, kCodeRole, t.code);
    }
    // The first type starts as the current one, so TypeCode is empty only while the tree has no
    // current item, as when no types were loaded.
    if (TreeView1->topLevelItemCount() > 0)
        TreeView1->setCurrentItem(TreeView1->topLevelItem(0));
    treeGroup->hide();
    resize(kNarrow, 320);
}

// Both trees are still alive here, since Qt deletes child widgets in the base destructor, after
// this body.
TFile_SelectDALXDlg::~TFile_SelectDALXDlg()
{
    FreeTreeData(TreeView1);
    FreeTreeData(treeGroup);
}

// Prepares the dialog before the base class handles the event. The check box is cleared each time,
// so deleting the source rows has to be chosen anew for every showing.
void TFile_SelectDALXDlg::showEvent(QShowEvent* event)
{
    lbel1->setText(MoveSourceText(m_source));
    Label1->setText(MoveCountText(m_rows));
    treeGroup->hide();
    btnShowMore->setText(QStringLiteral(">>"));
    setFixedWidth(kNarrow);
    CheckBox1->setChecked(false);
    fillGroups();
    QDialog::showEvent(event);
}

void TFile_SelectDALXDlg::btnShowMoreClick()
{
    // The current width serves as the state: 220 is below 450, so the first click widens; at 450
    // the test fails and the next click narrows again. Hiding the tree keeps its current item, so
    // a group picked earlier still counts.
    const bool widen = width() < kWide;
    setFixedWidth(widen ? kWide : kNarrow);
    btnShowMore->setText(widen ? QStringLiteral("<<") : QStringLiteral(">>"));
    treeGroup->setVisible(widen);
}

void TFile_SelectDALXDlg::fillGroups()
{
    // addGroups only appends, so the old nodes are released before the tree is filled again.
    FreeTreeData(treeGroup);
    addGroups(LoadGroupTree(m_session), nullptr);
}

// Adds one level and calls itself for the children; a null parent marks the top level, whose items
// hang on the tree itself.
void TFile_SelectDALXDlg::addGroups(const QList<GroupNode>& nodes, QTreeWidgetItem* parent)
{
    for (const GroupNode& n : nodes) {
        auto* item = parent ? new QTreeWidgetItem(parent, QStringList{n.record.name})
                            : new QTreeWidgetItem(treeGroup, QStringList{n.record.name});
        item->setData(0, kPathRole, n.record.departmentPath);
        item->setData(0, kFondsRole, n.record.fondsCode);
        // The expand mark follows the record's hasChildren, not the items really added beneath it.
        item->setChildIndicatorPolicy(n.hasChildren ? QTreeWidgetItem::ShowIndicator
                                                    : QTreeWidgetItem::DontShowIndicatorWhenChildless);
        addGroups(n.children, item);
    }
}

QString TFile_SelectDALXDlg::TypeCode() const
{
    const QTreeWidgetItem* item = TreeView1->currentItem();
    return item ? item->data(0, kCodeRole).toString() : QString();
}

// Tells a chosen node with an empty path from no choice at all, which DepartmentPath alone cannot
// do.
bool TFile_SelectDALXDlg::GroupChosen() const { return treeGroup->currentItem() != nullptr; }

QString TFile_SelectDALXDlg::DepartmentPath() const
{
    const QTreeWidgetItem* item = treeGroup->currentItem();
    return item ? item->data(0, kPathRole).toString() : QString();
}

QString TFile_SelectDALXDlg::FondsCode() const
{
    const QTreeWidgetItem* item = treeGroup->currentItem();
    return item ? item->data(0, kFondsRole).toString() : QString();
}

bool TFile_SelectDALXDlg::DeleteSource() const { return CheckBox1->isChecked(); }

}  // namespace pelor
