// SPDX-License-Identifier: GPL-3.0-or-later
#include "TFrm_AddTableName.h"

#include "core/forms/TreeWidgetFill.h"
#include "settings/forms/FieldListParts.h"
#include "settings/forms/FormParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelor {

TFrm_AddTableName::TFrm_AddTableName(Session& session, QWidget* parent)
    : QDialog(parent), m_logic(session)
{
    build();
    m_logic.Load();
    ShowTreeNodes(TrVw_TableName, m_logic.Tree());
    TrVw_TableName->expandToDepth(0);
}

void TFrm_AddTableName::build()
{
    setObjectName(QStringLiteral("frm_AddTableName"));
    setWindowTitle(QStringLiteral("添加内容"));
    auto* top = new QVBoxLayout(this);
    top->addWidget(NamedLabel(this, "lblHeader", "选择源数据表与目标数据表"));
    auto* body = new QHBoxLayout;
    top->addLayout(body);
    auto* left = new QVBoxLayout;
    left->addWidget(NamedLabel(this, "lblTree", "系统表_表名"));
    TrVw_TableName = new QTreeWidget(this);
    TrVw_TableName->setObjectName(QStringLiteral("TrVw_TableName"));
    TrVw_TableName->setHeaderHidden(true);
    left->addWidget(TrVw_TableName);
    body->addLayout(left);
    auto* right = new QVBoxLayout;
    right->addWidget(NamedLabel(this, "lblList", "所选表名"));
    LstVw_TableName = new DropList(this, "LstVw_TableName", {QStringLiteral("选择的数据表"), QStringLiteral("类别")});
    LstVw_TableName->setDropSource(TrVw_TableName);
    right->addWidget(LstVw_TableName);
    body->addLayout(right);
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    QPushButton* save = NamedButton(this, "btnSave", "保存", buttons);
    QPushButton* exit = NamedButton(this, "btnExit", "退出", buttons);

    connect(TrVw_TableName, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* node) { chooseNode(node); });
    connect(LstVw_TableName, &DropList::dropped, this,
            [this](int, QTreeWidgetItem* node) { chooseNode(node); });
    connect(LstVw_TableName, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        m_logic.Remove(LstVw_TableName->indexOfTopLevelItem(item));
        showChosen();
    });
    connect(save, &QPushButton::clicked, this, [this] {
        if (auto pair = m_logic.Save()) {
            m_result = *pair;
            accept();
        }
    });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrm_AddTableName::chooseNode(QTreeWidgetItem* node)
{
    if (!node)
        return;
    const QString parent = node->parent() ? node->parent()->text(0) : QString();
    const auto rec = node->data(0, Qt::UserRole).value<TSFWRec>();
    if (m_logic.Choose(node->text(0), parent, rec.TableName, node->childCount() > 0))
        showChosen();
}

void TFrm_AddTableName::showChosen()
{
    LstVw_TableName->clear();
    const QList<ChosenTable>& chosen = m_logic.Chosen();
    for (int i = 0; i < chosen.size(); ++i)
        new QTreeWidgetItem(LstVw_TableName, {chosen[i].name, AddTablePair::Role(i)});
}

TablePair ShowAddTablePair(Session& session, QWidget* parent)
{
    TFrm_AddTableName dialog(session, parent);
    dialog.exec();
    return dialog.result();
}

}  // namespace pelor
