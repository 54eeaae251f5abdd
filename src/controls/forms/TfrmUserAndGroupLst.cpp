// SPDX-License-Identifier: GPL-3.0-or-later
#include "TfrmUserAndGroupLst.h"

#include "PickerLayout.h"

#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace pelor {

namespace {

// Keeps the names of unmarked users in line with the marked ones.
QIcon blankIcon()
{
    // Lets the user mark users in a tree of groups and hands back their records. Each showing
    // refills the tree, clears the marks and numbers the items from top to bottom in m_order.
    // Marks are kept as those numbers, so clicks, icons and the final list all go through m_order,
    // and it must be rebuilt whenever the tree is.
    static const QIcon blank = [] {
        // Built on the first call, because a pixmap needs the application object to exist.
        QPixmap p(16, 16);
        p.fill(Qt::transparent);
        return QIcon(p);
    }();
    return blank;
}

void addNodes(QTreeWidget* tree, QTreeWidgetItem* parent, const UserGroupNodes& nodes)
{
    for (const UserGroupNode& n : nodes) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, n.caption);
        item->setData(0, UserGroupRole, QVariant::fromValue(n.rec));
        // Only users can be marked, so only they need the space of the mark.
        if (n.rec.kind == kUserNode)
            item->setIcon(0, blankIcon());
        addNodes(tree, item, n.children);
    }
}

}  // namespace

TfrmUserAndGroupLst::TfrmUserAndGroupLst(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmUserAndGroupLst"));
    setWindowTitle(QStringLiteral("人员选择"));
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));
    m_pages->addTab(page, QStringLiteral("选择用户"));
    m_tree = new QTreeWidget(page);
    m_tree->setObjectName(QStringLiteral("tTreeUser"));
    m_tree->setHeaderHidden(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setAllColumnsShowFocus(true);
    m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    KeepSelectionVisible(m_tree);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(m_tree);
    const PickerButtons b = LayOutPicker(this, m_pages, QStringLiteral("btnOK"), QStringLiteral("btnCancle"));
    connect(b.ok, &QPushButton::clicked, this, &TfrmUserAndGroupLst::btnOKClick);
    // The dialog ends with its own codes, kCancelled here and kChosen on OK.
    connect(b.cancel, &QPushButton::clicked, this, [this] { done(kCancelled); });
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node, int) { tTreeUserClick(node); });
    resize(380, 520);
}

void TfrmUserAndGroupLst::showEvent(QShowEvent* event)
{
    // MultiSelect is read in here, so it has to be set before the dialog is shown.
    FillTree();
    QDialog::showEvent(event);
}

void TfrmUserAndGroupLst::FillTree()
{
    UserLst.clear();
    // Old marks are numbers into the old tree and would point at other items after a refill.
    m_marks = UserMarks(MultiSelect);
    m_tree->clear();
    UserGroupNodes nodes;
    FillUserAndGroupTree(m_session, nodes);
    addNodes(m_tree, nullptr, nodes);
    m_order.clear();
    // The iterator visits a parent before its children and groups count too: group G with users A
    // and B, then group H, become 0, 1, 2, 3.
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        m_order << *it;
    m_tree->expandToDepth(1);
}

// An index outside the list gives null.
QTreeWidgetItem* TfrmUserAndGroupLst::nodeAt(int treeIndex) const { return m_order.value(treeIndex); }

// A node not in the list gives -1.
int TfrmUserAndGroupLst::treeIndexOf(QTreeWidgetItem* node) const { return int(m_order.indexOf(node)); }

void TfrmUserAndGroupLst::tTreeUserClick(QTreeWidgetItem* node)
{
    // Clicks on groups change nothing.
    if (!node || node->data(0, UserGroupRole).value<tUserAndGroupRecord>().kind != kUserNode)
        return;
    // A click may also take marks away, so the rows marked before and after are both redrawn: a
    // mark moving from 3 to 5 refreshes 3 and 5. A row in both lists is just set twice to the same
    // state.
    const QList<int> before = m_marks.Marked();
    m_marks.Click(treeIndexOf(node));
    refreshMarks(before + m_marks.Marked());
}

void TfrmUserAndGroupLst::refreshMarks(const QList<int>& indexes)
{
    const QIcon mark = style()->standardIcon(QStyle::SP_DialogApplyButton);
    for (int i : indexes) {
        const bool marked = m_marks.IsMarked(i);
        m_order[i]->setData(0, UserMarkRole, marked);
        m_order[i]->setIcon(0, marked ? mark : blankIcon());
    }
}

void TfrmUserAndGroupLst::btnOKClick()
{
    // Starts afresh so a second OK on the same showing does not repeat users. With nothing marked
    // the list is empty and the result is still kChosen.
    UserLst.clear();
    for (int i : m_marks.Marked())
        UserLst << m_order[i]->data(0, UserGroupRole).value<tUserAndGroupRecord>();
    done(kChosen);
}

}  // namespace pelor
