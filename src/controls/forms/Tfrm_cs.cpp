// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/forms/Tfrm_cs.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelor {

// Prompts for up to four texts and returns them in label order. The constructor makes four rows
// and hides the surplus, and Ask runs the prompt modally and reads the shown edits through Values.
Tfrm_cs::Tfrm_cs(const QStringList& labels, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_cs"));
    setWindowTitle(QStringLiteral("frm_cs"));
    static const char* const labelNames[] = {"lbl1", "Label1", "Label2", "Label3"};
    static const char* const editNames[] = {"edt1", "Edit1", "Edit2", "Edit3"};
    auto* form = new QFormLayout;
    // Six labels give 4 and the last two are ignored; two labels give 2.
    m_shown = std::min<int>(4, labels.size());
    // Hidden pairs are created as well, so label and edit return valid widgets for 0 to 3.
    for (int i = 0; i < 4; ++i) {
        m_labels[i] = new QLabel(i < m_shown ? labels[i] : QString(), this);
        m_labels[i]->setObjectName(QLatin1String(labelNames[i]));
        m_edits[i] = new QLineEdit(this);
        m_edits[i]->setObjectName(QLatin1String(editNames[i]));
        m_edits[i]->setMinimumWidth(180);
        m_labels[i]->setBuddy(m_edits[i]);
        form->addRow(m_labels[i], m_edits[i]);
        m_labels[i]->setVisible(i < m_shown);
        m_edits[i]->setVisible(i < m_shown);
    }
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

QStringList Tfrm_cs::Values() const
{
    QStringList out;
    // An edit left blank adds an empty string, so later values keep their positions.
    for (int i = 0; i < m_shown; ++i)
        out << m_edits[i]->text();
    return out;
}

void Tfrm_cs::closeEvent(QCloseEvent* event)
{
    // The prompt has nothing to cancel: closing it takes what was typed.
    accept();
    // The base handler is not called, since it would reject the dialog.
    event->accept();
}

QStringList Tfrm_cs::Ask(const QStringList& labels, QWidget* parent)
{
    // The result of exec is not looked at, so leaving with Escape also returns the typed texts.
    Tfrm_cs prompt(labels, parent);
    prompt.exec();
    return prompt.Values();
}

}  // namespace pelor
