// SPDX-License-Identifier: GPL-3.0-or-later
#include "TfrmCopyNode.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

// Lets the user tick which top entries of a copy list to keep. Setting the list or showing the
// form rebuilds the rows, all unticked; each tick decides whether OK is enabled. OK removes the
// unticked top entries from the stored list, which the caller then reads back. Other entries are
// neither shown nor removed.
TfrmCopyNode::TfrmCopyNode(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCopyNode"));
    setWindowTitle(QStringLiteral("复制节点"));
    auto* layout = new QVBoxLayout(this);
    m_view = new QTreeWidget(this);
    m_view->setObjectName(QStringLiteral("lstCopyNode"));
    m_view->setRootIsDecorated(false);
    m_view->setHeaderLabels({QStringLiteral("节点名称"), QStringLiteral("节点属性"), QStringLiteral("DID"),
                             QStringLiteral("LIBCODE"), QStringLiteral("JDDM"), QStringLiteral("QZH"),
                             QStringLiteral("AW"), QStringLiteral("BZ")});
    // Columns 2 to 7 only carry fields of the record; OK reads the DID back from column 2.
    for (int c = 2; c < 8; ++c)
        m_view->setColumnHidden(c, true);
    layout->addWidget(m_view);
    auto* row = new QHBoxLayout;
    m_all = new QCheckBox(QStringLiteral("全选"), this);
    m_all->setObjectName(QStringLiteral("chkSelectAll"));
    m_ok = new QPushButton(QStringLiteral("确定"), this);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_cancel = new QPushButton(QStringLiteral("取消"), this);
    m_cancel->setObjectName(QStringLiteral("btnCancle"));
    row->addWidget(m_all);
    row->addStretch();
    row->addWidget(m_ok);
    row->addWidget(m_cancel);
    layout->addLayout(row);
    // itemChanged also fires for changes made by code, which is why fill and chkSelectAllClick
    // block the view's signals.
    connect(m_view, &QTreeWidget::itemChanged, this, [this] { lstCopyNodeClick(); });
    // clicked comes only from the user, so clearing the box in fill does not run the select-all
    // step.
    connect(m_all, &QCheckBox::clicked, this, [this] { chkSelectAllClick(); });
    connect(m_ok, &QPushButton::clicked, this, &TfrmCopyNode::btnOKClick);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmCopyNode::setList(const TreeRecs& list)
{
    m_list = list;
    fill();
}

void TfrmCopyNode::showEvent(QShowEvent* event)
{
    // Ticks from an earlier showing are dropped, and rows removed by an earlier OK no longer
    // appear.
    fill();
    QDialog::showEvent(event);
}

void TfrmCopyNode::fill()
{
    const QSignalBlocker block(m_view);
    m_all->setChecked(false);
    m_view->clear();
    for (const TreeRec& r : m_list) {
        if (!r.TopEntry)
            continue;
        auto* it = new QTreeWidgetItem(m_view);
        it->setText(0, r.JDMC);
        it->setText(1, r.JDSX == kJdsxData ? QStringLiteral("数据节点") : QStringLiteral("分类节点"));
        it->setText(2, QString::number(r.DID));
        it->setText(3, QString::number(r.LIBCODE));
        it->setText(4, r.JDDM);
        it->setText(5, r.QZH);
        it->setText(6, r.AW);
        it->setText(7, r.BZ);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        // Setting a state, even unticked, is what makes the check box appear.
        it->setCheckState(0, Qt::Unchecked);
    }
    // With signals blocked, lstCopyNodeClick has not run, so the button is set by hand; nothing is
    // ticked yet.
    m_ok->setEnabled(false);
}

void TfrmCopyNode::lstCopyNodeClick()
{
    bool any = false;
    // One ticked row is enough: unticked, ticked, unticked gives true.
    for (int i = 0; i < m_view->topLevelItemCount(); ++i)
        any = any || m_view->topLevelItem(i)->checkState(0) == Qt::Checked;
    m_ok->setEnabled(any);
}

void TfrmCopyNode::chkSelectAllClick()
{
    const QSignalBlocker block(m_view);
    const Qt::CheckState state = m_all->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (int i = 0; i < m_view->topLevelItemCount(); ++i)
        m_view->topLevelItem(i)->setCheckState(0, state);
    // All rows now share one state, so row 0 speaks for them all. The count is tested first
    // because an empty list has no row 0 to ask.
    m_ok->setEnabled(m_view->topLevelItemCount() > 0 && m_view->topLevelItem(0)->checkState(0) == Qt::Checked);
}

void TfrmCopyNode::btnOKClick()
{
    for (int i = 0; i < m_view->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = m_view->topLevelItem(i);
        if (it->checkState(0) == Qt::Checked)
            continue;
        const int did = it->text(2).toInt();
        // Each unticked row takes out at most one entry, the last match, and the break ends the
        // scan before the shifted indexes matter.
        for (qsizetype j = m_list.size() - 1; j >= 0; --j) {
            // The TopEntry test spares a descendant that happens to carry the same DID.
            if (m_list[j].TopEntry && m_list[j].DID == did) {
                m_list.removeAt(j);
                break;
            }
        }
    }
    accept();
}

}  // namespace pelor
