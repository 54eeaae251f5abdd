// SPDX-License-Identifier: GPL-3.0-or-later
// "识别结果": the recognised text, editable, with 确定 and (unless hidden) 取消.
#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace pelor {

class TFrmRegResult : public QDialog {
    Q_OBJECT
public:
    TFrmRegResult(const QString& text, bool withCancel, QWidget* parent = nullptr);
    QString text() const;

private:
    QPlainTextEdit* m_memo;
};

}  // namespace pelor
