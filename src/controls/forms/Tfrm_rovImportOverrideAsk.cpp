// SPDX-License-Identifier: GPL-3.0-or-later
#include "Tfrm_rovImportOverrideAsk.h"

#include "controls/exchange/GridExchange.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelor {

// Asks whether duplicate rows are to be overwritten and reports the answer as the dialog's result
// code. The five buttons are built by one helper that stores the pointer and ties the click to
// done with that button's code; reject is mapped to the cancel code.
Tfrm_rovImportOverrideAsk::Tfrm_rovImportOverrideAsk(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_rovImportOverrideAsk"));
    setWindowTitle(QStringLiteral("系统询问"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    auto* layout = new QVBoxLayout(this);
    lbl_Hint = new QLabel(QStringLiteral("根据判定重复数据的规则判断出存在重复的数据,是否覆盖?"), this);
    lbl_Hint->setObjectName(QStringLiteral("lbl_Hint"));
    lbl_Hint->setWordWrap(true);
    layout->addWidget(lbl_Hint);
    auto* buttons = new QHBoxLayout;
    auto add = [&](QPushButton*& button, const char* name, const char* text, int result) {
        button = new QPushButton(QString::fromUtf8(text), this);
        button->setObjectName(QString::fromUtf8(name));
        buttons->addWidget(button);
        // result is captured by value because the helper's parameters are gone by the time a
        // button is clicked.
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    };
    add(OKButton, "OKButton", "是[&Y]", OverrideYes);
    add(btn_No, "btn_No", "否[&C]", OverrideNo);
    add(btn_AllOk, "btn_AllOk", "全是[&A]", OverrideAll);
    add(btn_AllNo, "btn_AllNo", "全否[&N]", OverrideNone);
    add(btn_Cancel, "btn_Cancel", "取消[&Q]", OverrideCancel);
    OKButton->setDefault(true);
    layout->addLayout(buttons);
}

// Escape and the title bar's close button both arrive here. The base version would end with 0,
// which is not the cancel code.
void Tfrm_rovImportOverrideAsk::reject() { done(OverrideCancel); }

}  // namespace pelor
