// SPDX-License-Identifier: GPL-3.0-or-later
// 赋权审批: approve or refuse the selected requests, with a remark of at most 100 characters.
#pragma once

#include "admin/approval/Decision.h"

#include <QDialog>

class QPlainTextEdit;
class QRadioButton;

namespace pelor {

class Tfrm_fqsp : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_fqsp(QWidget* parent = nullptr);
    // The choice made, None when neither button is selected.
    DecisionChoice choice() const;
    QString remark() const;

private:
    QRadioButton* m_approve = nullptr;
    QRadioButton* m_reject = nullptr;
    QPlainTextEdit* m_memo = nullptr;
};

}  // namespace pelor
