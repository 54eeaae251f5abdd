// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzyDialog.h"

#include "core/Text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelor {

// Asks for one keyword and hands it out trimmed. The same trimming decides whether the OK button
// is enabled, so a keyword of blanks cannot be confirmed. Showing the window clears the field,
// which lets one instance be used repeatedly.
FuzzyDialog::FuzzyDialog(const QString& name, QWidget* parent) : QDialog(parent)
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("模糊检索"));
    auto* label = new QLabel(QStringLiteral("请输入检索关键字："), this);
    m_keyword = new QLineEdit(this);
    m_keyword->setObjectName(QStringLiteral("edt_gjz"));
    m_ok = new QPushButton(QStringLiteral("确定"), this);
    m_ok->setObjectName(QStringLiteral("btn_Ok"));
    // Disabled by hand, because textChanged comes only with a change and the field starts empty.
    m_ok->setEnabled(false);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("取消"), this);
    m_cancel->setObjectName(QStringLiteral("btn_Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_keyword);
    layout->addLayout(buttons);
    setFixedSize(sizeHint().expandedTo(QSize(320, 0)));
    connect(m_keyword, &QLineEdit::textChanged, this,
            [this](const QString& t) { m_ok->setEnabled(!TrimLow(t).isEmpty()); });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        // Cleared before closing, so keyword() returns an empty text after a press of this button.
        m_keyword->clear();
        reject();
    });
}

QString FuzzyDialog::keyword() const { return TrimLow(m_keyword->text()); }

void FuzzyDialog::showEvent(QShowEvent* event)
{
    // Clearing a filled field also disables the OK button again through textChanged.
    m_keyword->clear();
    m_keyword->setFocus();
    QDialog::showEvent(event);
}

}  // namespace pelor
