// SPDX-License-Identifier: GPL-3.0-or-later
// The named parts the designer's dialogs are built of: every part carries its component name
// as objectName, and no push button takes Return unless a dialog makes it the default.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace pelor::views::parts {

template <class W>
W* named(W* w, const char* name)
{
    w->setObjectName(QString::fromUtf8(name));
    return w;
}

inline QPushButton* Button(const char* text, const char* name, QWidget* parent)
{
    auto* b = named(new QPushButton(QString::fromUtf8(text), parent), name);
    b->setAutoDefault(false);
    return b;
}
inline QComboBox* Combo(const char* name, QWidget* parent) { return named(new QComboBox(parent), name); }
inline QLineEdit* Edit(const char* name, QWidget* parent) { return named(new QLineEdit(parent), name); }
inline QListWidget* List(const char* name, QWidget* parent) { return named(new QListWidget(parent), name); }
inline QRadioButton* Radio(const char* text, const char* name, QWidget* parent)
{
    return named(new QRadioButton(QString::fromUtf8(text), parent), name);
}
inline QGroupBox* Group(const char* title, const char* name, QWidget* parent)
{
    return named(new QGroupBox(QString::fromUtf8(title), parent), name);
}

}  // namespace pelor::views::parts
