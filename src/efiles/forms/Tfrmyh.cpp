// SPDX-License-Identifier: GPL-3.0-or-later
#include "Tfrmyh.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pelor {

// Asks for a page number in a single edit that starts at 1, with 确定 as the default button so that
// Enter accepts.
Tfrmyh::Tfrmyh(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Tfrmyh"));
    setWindowTitle(QStringLiteral("页号"));
    auto* row = new QHBoxLayout(this);
    row->addWidget(new QLabel(QStringLiteral("页号:"), this));
    m_edit = new QLineEdit(QStringLiteral("1"), this);
    m_edit->setObjectName(QStringLiteral("Edit1"));
    row->addWidget(m_edit);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("Button1"));
    ok->setDefault(true);
    row->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

// Handed over exactly as typed, so it may be empty or no number; the caller has to convert it.
QString Tfrmyh::text() const { return m_edit->text(); }

}  // namespace pelor
