// SPDX-License-Identifier: GPL-3.0-or-later
#include "Tf_StrRule.h"

#include "views/ActionLines.h"
#include "views/forms/DialogParts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pelor::views {

// Builds a rule string item by item in a modal dialog. The three mode buttons decide which group
// takes input, and the add button turns that group's fields into one item and appends it to
// m_rule, which the label mirrors. Execute resets the fields, runs the dialog and returns nothing,
// so the caller reads Rule() afterwards.
Tf_StrRule::Tf_StrRule()
{
    setObjectName(QStringLiteral("f_StrRule"));
    setWindowTitle(QStringLiteral("输入表达式"));
    auto* ruleGroup = parts::Group("表达式", "GroupBox_Expr", this);
    m_shown = new QLabel(ruleGroup);
    m_shown->setObjectName(QStringLiteral("Label_Expr"));
    (new QVBoxLayout(ruleGroup))->addWidget(m_shown);

    m_modeData = parts::Radio("添加数据", "RadioButton_Data", this);
    m_modeConnector = parts::Radio("添加连接符", "RadioButton_Connector", this);
    m_modeSerial = parts::Radio("添加自动增长字段", "RadioButton_AutoInc", this);

    m_dataGroup = parts::Group("数据", "GroupBox_Data", this);
    m_controls = parts::Combo("ComboBox_Control", m_dataGroup);
    // Radio buttons exclude each other among siblings, so this pair sits in the data group:
    // picking one of them does not uncheck a mode button of the dialog.
    m_whole = parts::Radio("取全部数据", "RadioButton_All", m_dataGroup);
    m_part = parts::Radio("取部分数据", "RadioButton_Part", m_dataGroup);
    m_start = parts::Edit("Edit_Start", m_dataGroup);
    m_length = parts::Edit("Edit_Length", m_dataGroup);
    auto* df = new QFormLayout(m_dataGroup);
    df->addRow(QStringLiteral("数据来源于:"), m_controls);
    df->addRow(m_whole, m_part);
    df->addRow(QStringLiteral("数据开始位置:"), m_start);
    df->addRow(QStringLiteral("数据长度:"), m_length);

    m_connectorGroup = parts::Group("连接符", "GroupBox_Connector", this);
    m_connector = parts::Edit("Edit_Connector", m_connectorGroup);
    (new QFormLayout(m_connectorGroup))->addRow(QStringLiteral("连接符:"), m_connector);

    m_serialGroup = parts::Group("自动增长字段", "GroupBox_AutoInc", this);
    m_width = parts::Edit("Edit_Width", m_serialGroup);
    (new QFormLayout(m_serialGroup))->addRow(QStringLiteral("字段总长度:"), m_width);

    m_add = parts::Button("增加到表达式", "btnAdd", this);
    auto* ok = parts::Button("确定", "btnOK", this);
    auto* cancel = parts::Button("取消", "btnCancel", this);

    // A mode change toggles two buttons, the one going off and the one coming on; acting on the
    // second alone runs modeChanged once per change.
    for (QRadioButton* r : {m_modeData, m_modeConnector, m_modeSerial})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                modeChanged();
        });
    connect(m_part, &QRadioButton::toggled, this, [this](bool on) {
        m_start->setEnabled(on);
        m_length->setEnabled(on);
    });
    connect(m_add, &QPushButton::clicked, this, [this] { add(); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Execute has no result, so an empty rule is how the caller learns of the cancel; it is
    // cleared before the dialog closes.
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_rule.clear();
        m_shown->clear();
        reject();
    });

    auto* modes = new QHBoxLayout;
    modes->addWidget(m_modeData);
    modes->addWidget(m_modeConnector);
    modes->addWidget(m_modeSerial);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ruleGroup);
    layout->addLayout(modes);
    layout->addWidget(m_dataGroup);
    layout->addWidget(m_connectorGroup);
    layout->addWidget(m_serialGroup);
    layout->addLayout(buttons);
    // Checked after the connections are made, so that the mode's toggled signal runs modeChanged
    // and greys the other two groups from the start.
    m_whole->setChecked(true);
    m_modeData->setChecked(true);
}

void Tf_StrRule::modeChanged()
{
    // Only the chosen mode's group takes input; a disabled group's caption is drawn grey.
    m_dataGroup->setEnabled(m_modeData->isChecked());
    m_connectorGroup->setEnabled(m_modeConnector->isChecked());
    m_serialGroup->setEnabled(m_modeSerial->isChecked());
}

// Items are joined without a separator in the order they are added; text between two data items
// has to be added as a connector item.
void Tf_StrRule::add()
{
    if (m_modeData->isChecked())
        m_rule += RuleDataItem(m_controls->currentText(), m_start->text(), m_length->text());
    else if (m_modeConnector->isChecked())
        m_rule += RuleConnectorItem(m_connector->text());
    else
        m_rule += RuleSerialItem(m_width->text());
    m_shown->setText(m_rule);
}

// Starts from an empty rule and default fields, but keeps the mode and the control list from the
// last run.
void Tf_StrRule::Execute()
{
    m_rule.clear();
    m_shown->clear();
    // The first control is preselected; -1 means no selection when the list is empty.
    m_controls->setCurrentIndex(m_controls->count() > 0 ? 0 : -1);
    m_whole->setChecked(true);
    m_start->setText(QStringLiteral("0"));
    m_length->setText(QStringLiteral("0"));
    // Done by hand because a radio button signals only a change: if the part choice was not
    // checked before, its toggled handler does not run and the edits would stay enabled.
    m_start->setEnabled(false);
    m_length->setEnabled(false);
    m_connector->clear();
    m_width->setText(QStringLiteral("4"));
    modeChanged();
    exec();
}

}  // namespace pelor::views
