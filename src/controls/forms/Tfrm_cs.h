// SPDX-License-Identifier: GPL-3.0-or-later
// The parameter prompt of a report "frm_cs": up to four label and edit pairs for the markers ##1
// to ##4, and 确定; closing the window confirms as well.
#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;

namespace pelor {

class Tfrm_cs : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_cs(const QStringList& labels, QWidget* parent = nullptr);

    // The pair of a marker (0 for ##1 … 3 for ##4).
    QLabel* label(int i) const { return m_labels[i]; }
    QLineEdit* edit(int i) const { return m_edits[i]; }
    // The texts of the shown edits, in order.
    QStringList Values() const;

    // Shows the prompt modally and answers the values.
    static QStringList Ask(const QStringList& labels, QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* m_labels[4];
    QLineEdit* m_edits[4];
    int m_shown = 0;
};

}  // namespace pelor
