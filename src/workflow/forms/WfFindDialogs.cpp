// SPDX-License-Identifier: GPL-3.0-or-later
#include "WfFindDialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelor {

// Collects search text, options and, in replace mode, a replacement, and passes button clicks on
// to the OnFind and OnReplace callbacks. The replace widgets exist only in replace mode; otherwise
// their pointers stay null, and the code that reads them later tests for that. The search buttons
// follow the find text and are disabled while it is empty. The owner sets the callbacks and reads
// the text and options back through the getters.
WfFindDialog::WfFindDialog(bool replace, QWidget* parent) : QDialog(parent)
{
    setObjectName(replace ? QStringLiteral("dlgReplace") : QStringLiteral("dlgFind"));
    setWindowTitle(replace ? QStringLiteral("替换") : QStringLiteral("查找"));
    setModal(false);
    auto* grid = new QGridLayout(this);
    auto* findLabel = new QLabel(QStringLiteral("查找内容(&N):"), this);
    edtFind = new QLineEdit(this);
    edtFind->setObjectName(QStringLiteral("edtFind"));
    findLabel->setBuddy(edtFind);
    grid->addWidget(findLabel, 0, 0);
    grid->addWidget(edtFind, 0, 1);
    // row is the next free grid line. With the replace box the check boxes land on 2 and 3 and row
    // ends at 4; without it they land on 1 and 2 and row ends at 3.
    int row = 1;
    if (replace) {
        auto* withLabel = new QLabel(QStringLiteral("替换为(&P):"), this);
        edtReplace = new QLineEdit(this);
        edtReplace->setObjectName(QStringLiteral("edtReplace"));
        withLabel->setBuddy(edtReplace);
        grid->addWidget(withLabel, row, 0);
        grid->addWidget(edtReplace, row++, 1);
    }
    frWholeWord = new QCheckBox(QStringLiteral("全字匹配(&W)"), this);
    frWholeWord->setObjectName(QStringLiteral("frWholeWord"));
    frMatchCase = new QCheckBox(QStringLiteral("区分大小写(&C)"), this);
    frMatchCase->setObjectName(QStringLiteral("frMatchCase"));
    grid->addWidget(frWholeWord, row++, 0, 1, 2);
    grid->addWidget(frMatchCase, row++, 0, 1, 2);
    grid->setRowStretch(row, 1);

    auto* buttons = new QVBoxLayout;
    auto button = [&](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        // Push buttons in a dialog are auto-default, so a focused one would take over Enter;
        // switching that off keeps Enter on btnFindNext.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    btnFindNext = button(QStringLiteral("btnFindNext"), QStringLiteral("查找下一个(&F)"));
    btnFindNext->setDefault(true);
    if (replace) {
        btnReplace = button(QStringLiteral("btnReplace"), QStringLiteral("替换(&R)"));
        btnReplaceAll = button(QStringLiteral("btnReplaceAll"), QStringLiteral("全部替换(&A)"));
    }
    btnCancel = button(QStringLiteral("btnCancel"), QStringLiteral("取消"));
    buttons->addStretch(1);
    // The button column spans every line used plus the stretch line: 5 in replace mode, 4
    // otherwise.
    grid->addLayout(buttons, 0, 2, row + 1, 1);

    // The callback is tested at click time, so it may be set after construction; calling an empty
    // std::function would throw.
    connect(btnFindNext, &QPushButton::clicked, this, [this] {
        if (OnFind)
            OnFind();
    });
    if (replace) {
        connect(btnReplace, &QPushButton::clicked, this, [this] {
            if (OnReplace)
                OnReplace(false);
        });
        connect(btnReplaceAll, &QPushButton::clicked, this, [this] {
            if (OnReplace)
                OnReplace(true);
        });
    }
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto enable = [this] {
        const bool any = !edtFind->text().isEmpty();
        btnFindNext->setEnabled(any);
        // Testing btnReplace covers btnReplaceAll too, as both are made together.
        if (btnReplace) {
            btnReplace->setEnabled(any);
            btnReplaceAll->setEnabled(any);
        }
    };
    connect(edtFind, &QLineEdit::textChanged, this, enable);
    // No textChanged has fired yet, so the first call disables the buttons for the empty box.
    enable();
}

QString WfFindDialog::FindText() const { return edtFind->text(); }
void WfFindDialog::SetFindText(const QString& text) { edtFind->setText(text); }
QString WfFindDialog::ReplaceText() const { return edtReplace ? edtReplace->text() : QString(); }

// The order matters: whole word first, then match case.
WfFindOptions WfFindDialog::Options() const { return {frWholeWord->isChecked(), frMatchCase->isChecked()}; }

}  // namespace pelor
