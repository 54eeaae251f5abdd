// SPDX-License-Identifier: GPL-3.0-or-later
#include "TFrm_HomePage.h"

#include "core/forms/TreeWidgetFill.h"
#include "settings/forms/FieldListParts.h"
#include "settings/forms/FormParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelor {

TFrm_HomePage::TFrm_HomePage(Session& session, QWidget* parent) : QDialog(parent), m_logic(session)
{
    build();
    m_logic.Load();
    ShowTreeNodes(tvVw_TableList, m_logic.Tree());
    tvVw_TableList->expandToDepth(0);
}

void TFrm_HomePage::build()
{
    setObjectName(QStringLiteral("frm_HomePage"));
    setWindowTitle(QStringLiteral("网页发布字段设置"));
    auto* top = new QVBoxLayout(this);
    top->addWidget(NamedLabel(this, "lblHeader", "网页上字段显示的设置 通过上移 或下移来调整字段显示的顺序"));
    auto* body = new QHBoxLayout;
    top->addLayout(body, 1);
    auto* tables = new QVBoxLayout;
    tables->addWidget(NamedLabel(this, "lblTables", "表列表"));
    tvVw_TableList = new QTreeWidget(this);
    tvVw_TableList->setObjectName(QStringLiteral("tvVw_TableList"));
    tvVw_TableList->setHeaderHidden(true);
    tables->addWidget(tvVw_TableList);
    body->addLayout(tables, 1);
    LstVw_Field = ReportList(this, "LstVw_Field", {QStringLiteral("字段列表")});
    body->addWidget(LstVw_Field, 1);
    LstVw_FieldPage = new DropList(this, "LstVw_FieldPage", {QStringLiteral("发布名称"), QStringLiteral("发布字段")});
    LstVw_FieldPage->setDropSource(LstVw_Field);
    body->addWidget(LstVw_FieldPage, 1);
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    QToolButton* up = FlatButton(this, "btnUp", QStyle::SP_ArrowUp, "上移字段位置");
    QToolButton* down = FlatButton(this, "btnDown", QStyle::SP_ArrowDown, "下移字段位置");
    moves->addWidget(up);
    moves->addWidget(down);
    moves->addStretch();
    body->addLayout(moves);

    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    QPushButton* remove = NamedButton(this, "btnDelete", "删除", buttons);
    QPushButton* save = NamedButton(this, "btnSave", "保存", buttons);
    QPushButton* exit = NamedButton(this, "btnExit", "退出", buttons);

    connect(tvVw_TableList, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) { chooseNode(node); });
    auto add = [this](QTreeWidgetItem* field) {
        if (field && m_logic.AddField(field->text(0)))
            showRows(CurrentRow(LstVw_FieldPage));
    };
    connect(LstVw_Field, &QTreeWidget::itemDoubleClicked, this, add);
    connect(LstVw_FieldPage, &DropList::dropped, this, [add](int, QTreeWidgetItem* field) { add(field); });
    connect(LstVw_FieldPage, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { LstVw_FieldPage->editItem(item, 0); });
    connect(LstVw_FieldPage, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (column == 0)
            m_logic.Rename(LstVw_FieldPage->indexOfTopLevelItem(item), item->text(0));
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        m_logic.RemoveRow(CurrentRow(LstVw_FieldPage));
        showRows(-1);
    });
    connect(up, &QToolButton::clicked, this, [this] { MoveCurrentRow(m_logic, LstVw_FieldPage, -1, true); });
    connect(down, &QToolButton::clicked, this, [this] { MoveCurrentRow(m_logic, LstVw_FieldPage, 1, true); });
    connect(save, &QPushButton::clicked, this, [this] { m_logic.Save(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
}

void TFrm_HomePage::chooseNode(QTreeWidgetItem* node)
{
    if (ChooseTableNode(m_logic, node, LstVw_Field))
        showRows(-1);
}

void TFrm_HomePage::showRows(int selected) { ShowFieldRows(LstVw_FieldPage, m_logic, selected, true); }

}  // namespace pelor
