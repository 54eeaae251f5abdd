// SPDX-License-Identifier: GPL-3.0-or-later
#include "TFrm_Sort.h"

#include "core/forms/TreeWidgetFill.h"
#include "settings/FieldSettingsTexts.h"
#include "settings/forms/FieldListParts.h"
#include "settings/forms/FormParts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelor {

namespace t = fieldtexts;

TFrm_Sort::TFrm_Sort(Session& session, QWidget* parent) : QDialog(parent), m_logic(session)
{
    build();
    m_logic.Load();
    ShowTreeNodes(TrVw_Sort, m_logic.Tree());
    TrVw_Sort->expandToDepth(0);
}

void TFrm_Sort::build()
{
    setObjectName(QStringLiteral("Frm_Sort"));
    setWindowTitle(QStringLiteral("排序"));
    auto* top = new QVBoxLayout(this);
    top->addWidget(NamedLabel(this, "lblHeader", "设置当前表的默认排序字段. 通过上移或下移可以调整排序的先后顺序"));
    auto* body = new QHBoxLayout;
    top->addLayout(body, 1);
    TrVw_Sort = new QTreeWidget(this);
    TrVw_Sort->setObjectName(QStringLiteral("TrVw_Sort"));
    TrVw_Sort->setHeaderHidden(true);
    body->addWidget(TrVw_Sort, 1);
    auto* fields = new QVBoxLayout;
    fields->addWidget(NamedLabel(this, "lblFields", "字段列表："));
    LstVw_Field = ReportList(this, "LstVw_Field", {QStringLiteral("字段列表")});
    fields->addWidget(LstVw_Field);
    body->addLayout(fields, 1);
    auto* sorts = new QVBoxLayout;
    sorts->addWidget(NamedLabel(this, "lblSort", "排序字段："));
    LstVw_Sort = new DropList(this, "LstVw_Sort", {QStringLiteral("排序字段"), QString::fromUtf8(t::kStateColumn)});
    LstVw_Sort->setDropSource(LstVw_Field);
    sorts->addWidget(LstVw_Sort);
    body->addLayout(sorts, 1);
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    QToolButton* up = FlatButton(this, "btnUp", QStyle::SP_ArrowUp, nullptr);
    QToolButton* down = FlatButton(this, "btnDown", QStyle::SP_ArrowDown, nullptr);
    moves->addWidget(up);
    moves->addWidget(down);
    moves->addStretch();
    body->addLayout(moves);

    CmBx_Sort = new QComboBox(LstVw_Sort->viewport());
    CmBx_Sort->setObjectName(QStringLiteral("CmBx_Sort"));
    CmBx_Sort->addItems({QString::fromUtf8(t::kAscending), QString::fromUtf8(t::kDescending)});
    CmBx_Sort->hide();

    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    QPushButton* save = NamedButton(this, "btnSave", "保存", buttons);
    QPushButton* exit = NamedButton(this, "btnExit", "退出", buttons);

    connect(TrVw_Sort, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) { chooseNode(node); });
    auto add = [this](QTreeWidgetItem* field) {
        if (field && m_logic.AddField(field->text(0)))
            showRows(CurrentRow(LstVw_Sort));
    };
    connect(LstVw_Field, &QTreeWidget::itemDoubleClicked, this, add);
    connect(LstVw_Sort, &DropList::dropped, this, [add](int, QTreeWidgetItem* field) { add(field); });
    connect(LstVw_Sort, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        m_logic.RemoveRow(LstVw_Sort->indexOfTopLevelItem(item));
        showRows(-1);
    });
    connect(up, &QToolButton::clicked, this, [this] {
        MoveCurrentRow(m_logic, LstVw_Sort, -1, false);
        placeStateBox();
    });
    connect(down, &QToolButton::clicked, this, [this] {
        MoveCurrentRow(m_logic, LstVw_Sort, 1, false);
        placeStateBox();
    });
    connect(LstVw_Sort, &DropList::columnPressed, this, [this](const QString& c) { m_logic.PressColumn(c); });
    connect(LstVw_Sort, &QTreeWidget::itemClicked, this, &TFrm_Sort::placeStateBox);
    connect(LstVw_Sort, &QTreeWidget::currentItemChanged, this, &TFrm_Sort::placeStateBox);
    connect(CmBx_Sort, &QComboBox::activated, this, [this](int index) {
        const int row = CurrentRow(LstVw_Sort);
        m_logic.SetState(row, CmBx_Sort->itemText(index));
        showRows(row);
    });
    connect(save, &QPushButton::clicked, this, [this] { m_logic.Save(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
}

void TFrm_Sort::chooseNode(QTreeWidgetItem* node)
{
    if (ChooseTableNode(m_logic, node, LstVw_Field))
        showRows(-1);
}

void TFrm_Sort::showRows(int selected)
{
    ShowFieldRows(LstVw_Sort, m_logic, selected, false);
    placeStateBox();
}

void TFrm_Sort::placeStateBox()
{
    const int row = CurrentRow(LstVw_Sort);
    const bool selected = LstVw_Sort->currentItem() && LstVw_Sort->currentItem()->isSelected();
    PlaceCellBox(CmBx_Sort, LstVw_Sort, 1, selected && m_logic.StateBoxShown(),
                 row >= 0 ? m_logic.Rows().value(row).second : QString());
}

}  // namespace pelor
