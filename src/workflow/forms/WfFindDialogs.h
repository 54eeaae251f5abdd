// SPDX-License-Identifier: GPL-3.0-or-later
// dlgFind and dlgReplace of the flow editor: small modeless dialogs of our own, as Qt has none.
// They only gather the text and the options; the editor searches and replaces.
#pragma once

#include "workflow/flows/WfFind.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace pelor {

class WfFindDialog : public QDialog {
public:
    // With replace, the replace box and the two replace buttons are there too.
    WfFindDialog(bool replace, QWidget* parent = nullptr);

    QString FindText() const;
    void SetFindText(const QString& text);
    QString ReplaceText() const;
    WfFindOptions Options() const;

    QLineEdit* edtFind;
    QLineEdit* edtReplace = nullptr;
    QCheckBox* frWholeWord;
    QCheckBox* frMatchCase;
    QPushButton* btnFindNext;
    QPushButton* btnReplace = nullptr;
    QPushButton* btnReplaceAll = nullptr;
    QPushButton* btnCancel;

    std::function<void()> OnFind;
    // all: 全部替换.
    std::function<void(bool all)> OnReplace;
};

}  // namespace pelor
