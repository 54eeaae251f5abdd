// SPDX-License-Identifier: GPL-3.0-or-later
// The keyword window "模糊检索" both fuzzy searches show: one keyword, 确定 enabled while it is
// not blank, 取消 forgetting it.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace pelor {

class FuzzyDialog : public QDialog {
    Q_OBJECT
public:
    FuzzyDialog(const QString& name, QWidget* parent = nullptr);

    QLineEdit* keywordEdit() const { return m_keyword; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    // The keyword trimmed as the conditions use it.
    QString keyword() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* m_keyword;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

}  // namespace pelor
