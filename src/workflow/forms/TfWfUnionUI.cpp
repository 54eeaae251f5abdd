// SPDX-License-Identifier: GPL-3.0-or-later
#include "TfWfUnionUI.h"

#include "FlowDialogParts.h"

#include <QListWidget>
#include <QPushButton>

namespace pelor {

// Lists unions by caption and hands back the main object of the selected one. ChooseUnion runs the
// whole cycle: it fills the dialog, shows it modally and asks Chosen only after it was accepted,
// by button or double click. List rows and m_entries keep the same order, so a row number serves
// as the index into both.
TfWfUnionUI::TfWfUnionUI(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fWfUnionUI"));
    setWindowTitle(QStringLiteral("选择组合"));
    setFixedSize(280, 300);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lbUnions"));
    m_list->setGeometry(10, 10, 260, 240);
    const OkCancel b = AddOkCancel(this, 100, 262);
    connect(b.ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

void TfWfUnionUI::Fill(const std::vector<UnionEntry>& entries)
{
    m_entries = entries;
    m_list->clear();
    for (const UnionEntry& e : entries)
        m_list->addItem(e.caption);
}

TdxFcObject* TfWfUnionUI::Chosen() const
{
    const int row = m_list->currentRow();
    // A list can have a current row that is not selected, so the row number alone does not prove a
    // choice; with no current row it is -1.
    if (row < 0 || row >= int(m_entries.size()) || !m_list->item(row)->isSelected())
        return nullptr;
    return m_entries[size_t(row)].main;
}

TdxFcObject* ChooseUnion(const TdxCustomFlowChart& chart, const TdxFcObject* obj, QWidget* parent)
{
    TfWfUnionUI dialog(parent);
    dialog.Fill(UnionEntries(chart, obj));
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return dialog.Chosen();
}

}  // namespace pelor
