// SPDX-License-Identifier: GPL-3.0-or-later
#include "PickerLayout.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelor {

// Helpers for picker dialogs: one copies the active selection colours over the inactive ones, the
// other stacks the content above a button row and returns the buttons.
void KeepSelectionVisible(QWidget* view)
{
    QPalette p = view->palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::HighlightedText));
    view->setPalette(p);
}

PickerButtons LayOutPicker(QDialog* dialog, QWidget* content, const QString& okName, const QString& cancelName)
{
    // The dialog is the parent of both buttons and deletes them. Their clicks are not connected
    // here, so the caller does that through the returned pointers.
    PickerButtons b{new QPushButton(QStringLiteral("确定"), dialog), new QPushButton(QStringLiteral("取消"), dialog)};
    b.ok->setObjectName(okName);
    b.ok->setDefault(true);
    b.cancel->setObjectName(cancelName);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(b.ok);
    row->addWidget(b.cancel);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(content);
    layout->addLayout(row);
    return b;
}

}  // namespace pelor
