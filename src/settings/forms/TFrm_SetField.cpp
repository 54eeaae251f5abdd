// SPDX-License-Identifier: GPL-3.0-or-later
#include "TFrm_SetField.h"

#include "core/forms/TreeWidgetFill.h"
#include "settings/FieldSettingsTexts.h"
#include "settings/forms/FieldListParts.h"
#include "settings/forms/FormParts.h"
#include "settings/forms/TFrm_AddTableName.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace pelor {

namespace {

constexpr int kRuleColumn = 1;

}  // namespace

TFrm_SetField::TFrm_SetField(Session& session, QWidget* parent)
    : QDialog(parent), m_session(session), m_logic(session)
{
    build();
    m_logic.Load();
    showPairs();
    showState();
}

void TFrm_SetField::build()
{
    setObjectName(QStringLiteral("frm_SetField"));
    setWindowTitle(QString::fromUtf8(fieldtexts::kWizardCaption));
    auto* top = new QVBoxLayout(this);
    lblTitle = NamedLabel(this, "lblTitle", "");
    top->addWidget(lblTitle);
    Ntbk_Field = new QStackedWidget(this);
    Ntbk_Field->setObjectName(QStringLiteral("Ntbk_Field"));
    top->addWidget(Ntbk_Field, 1);

    auto* pairsPage = new QWidget(Ntbk_Field);
    pairsPage->setObjectName(QStringLiteral("源表－目表"));
    auto* p1 = new QVBoxLayout(pairsPage);
    p1->addWidget(NamedLabel(pairsPage, "lblPairs", "默认对应表的列表"));
    LstVw_Field = ReportList(pairsPage, "LstVw_Field", {QStringLiteral("源表名"), QStringLiteral("目标表名")});
    p1->addWidget(LstVw_Field);
    Ntbk_Field->addWidget(pairsPage);

    auto* rulesPage = new QWidget(Ntbk_Field);
    rulesPage->setObjectName(QStringLiteral("设置对应"));
    auto* p2 = new QHBoxLayout(rulesPage);
    auto* left = new QVBoxLayout;
    left->addWidget(NamedLabel(rulesPage, "lblFields", "源表字段列表"));
    TrVw_Field = new QTreeWidget(rulesPage);
    TrVw_Field->setObjectName(QStringLiteral("TrVw_Field"));
    TrVw_Field->setHeaderHidden(true);
    left->addWidget(TrVw_Field);
    p2->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(NamedLabel(rulesPage, "lblRules", "字段对应对应关系列表"));
    LstVw_vol = new DropList(rulesPage, "LstVw_vol",
                             {QStringLiteral("源表字段"), QStringLiteral("对应规则"), QStringLiteral("目标表字段列表")});
    LstVw_vol->setDropSource(TrVw_Field);
    right->addWidget(LstVw_vol);
    p2->addLayout(right, 2);
    Ntbk_Field->addWidget(rulesPage);

    CmBx_Dygz = new QComboBox(LstVw_vol->viewport());
    CmBx_Dygz->setObjectName(QStringLiteral("CmBx_Dygz"));
    CmBx_Dygz->addItems(FieldCorrespondence::RuleWords());
    CmBx_Dygz->hide();

    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    btnAdd = NamedButton(this, "btnAdd", "增加", buttons);
    btnDelete = NamedButton(this, "btnDelete", "删除", buttons);
    buttons->addStretch();
    btnPrev = NamedButton(this, "btnPrev", "<上一步", buttons);
    btnNext = NamedButton(this, "btnNext", "下一步>", buttons);
    QPushButton* exit = NamedButton(this, "btnExit", "退出", buttons);

    connect(LstVw_Field, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { m_logic.ClickPair(LstVw_Field->indexOfTopLevelItem(item)); });
    connect(btnAdd, &QPushButton::clicked, this, &TFrm_SetField::add);
    connect(btnDelete, &QPushButton::clicked, this, [this] {
        m_logic.Delete(CurrentRow(LstVw_Field));
        showPairs();
    });
    connect(btnNext, &QPushButton::clicked, this, &TFrm_SetField::next);
    connect(btnPrev, &QPushButton::clicked, this, [this] {
        m_logic.Back();
        showState();
    });
    connect(exit, &QPushButton::clicked, this, &QDialog::close);

    connect(LstVw_vol, &DropList::dropped, this, [this](int row, QTreeWidgetItem* field) {
        m_logic.DropField(row, field->text(0));
        showRules();
    });
    connect(LstVw_vol, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        m_logic.ClearRow(LstVw_vol->indexOfTopLevelItem(item));
        showRules();
    });
    connect(LstVw_vol, &DropList::columnPressed, this, [this](const QString& caption) {
        m_logic.PressColumn(caption);
    });
    connect(LstVw_vol, &QTreeWidget::currentItemChanged, this, &TFrm_SetField::placeRuleBox);
    connect(LstVw_vol, &QTreeWidget::itemClicked, this, &TFrm_SetField::placeRuleBox);
    connect(CmBx_Dygz, &QComboBox::activated, this, [this](int index) {
        const int row = CurrentRow(LstVw_vol);
        m_logic.ChooseRule(row, CmBx_Dygz->itemText(index));
        showRules();
        SelectRow(LstVw_vol, row);
    });
}

void TFrm_SetField::showPairs()
{
    ShowListItems(LstVw_Field, m_logic.Pairs());
    const QIcon icon = style()->standardIcon(QStyle::SP_FileDialogDetailedView);
    for (int i = 0; i < LstVw_Field->topLevelItemCount(); ++i)
        LstVw_Field->topLevelItem(i)->setIcon(0, icon);
}

void TFrm_SetField::showRules()
{
    const int row = CurrentRow(LstVw_vol);
    LstVw_vol->clear();
    for (const RuleRow& r : m_logic.Rules())
        new QTreeWidgetItem(LstVw_vol, {r.source, r.rule, r.target});
    SelectRow(LstVw_vol, row);
}

void TFrm_SetField::showState()
{
    lblTitle->setText(m_logic.Title());
    Ntbk_Field->setCurrentIndex(m_logic.Page() - 1);
    btnNext->setText(m_logic.NextCaption());
    btnAdd->setEnabled(m_logic.PairButtonsEnabled());
    btnDelete->setEnabled(m_logic.PairButtonsEnabled());
    if (m_logic.Page() == 1)
        CmBx_Dygz->hide();
}

void TFrm_SetField::add()
{
    const int before = int(m_logic.Pairs().size());
    m_logic.Add(ShowAddTablePair(m_session, this));
    showPairs();
    if (m_logic.Pairs().size() > before)
        SelectRow(LstVw_Field, int(m_logic.Pairs().size()) - 1);
}

void TFrm_SetField::next()
{
    if (m_logic.Page() == 2) {
        m_logic.Finish();
        return;
    }
    if (!m_logic.Next(CurrentRow(LstVw_Field)))
        return;
    TrVw_Field->clear();
    ShowTreeNodes(TrVw_Field, m_logic.SourceTree());
    showRules();
    showState();
}

void TFrm_SetField::placeRuleBox()
{
    const int row = CurrentRow(LstVw_vol);
    const QString rule = row >= 0 ? m_logic.Rules().value(row).rule : QString();
    PlaceCellBox(CmBx_Dygz, LstVw_vol, kRuleColumn, m_logic.RuleBoxShown(), rule);
}

}  // namespace pelor
