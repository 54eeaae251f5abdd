// SPDX-License-Identifier: GPL-3.0-or-later
// 复制数据成功: the name of the batch just copied into the appraisal library. Only OK; closing
// the dialog in any way keeps what is typed.
#pragma once

#include <QDialog>

class QLineEdit;

namespace pelor {

class TFrm_JDMM : public QDialog {
    Q_OBJECT
public:
    TFrm_JDMM(const QString& proposed, QWidget* parent = nullptr);
    QString name() const;

private:
    QLineEdit* m_edit;
};

}  // namespace pelor
