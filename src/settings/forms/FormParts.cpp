// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormParts.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pelor {

// Creates labels, edits and buttons that are children of the given parent, which deletes them, and
// sets their object names. Captions are read as UTF-8, object names as Latin-1.
QLabel* NamedLabel(QWidget* parent, const char* name, const char* text)
{
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QLineEdit* NamedEdit(QWidget* parent, const char* name, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLength);
    return e;
}

QLineEdit* PasswordEdit(QWidget* parent, const char* name, int maxLength)
{
    QLineEdit* e = NamedEdit(parent, name, maxLength);
    e->setEchoMode(QLineEdit::Password);
    // 42 is the character code of "*", which replaces the style's own mask character.
    e->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    return e;
}

QPushButton* NamedButton(QWidget* parent, const char* name, const char* text, QBoxLayout* layout)
{
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QLatin1String(name));
    // Buttons in a dialog are auto-default otherwise, and Enter in a field could press one.
    b->setAutoDefault(false);
    layout->addWidget(b);
    return b;
}

}  // namespace pelor
