// SPDX-License-Identifier: GPL-3.0-or-later
// Widgets of the settings windows, made with their object names.
#pragma once

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace pelor {

QLabel* NamedLabel(QWidget* parent, const char* name, const char* text);
QLineEdit* NamedEdit(QWidget* parent, const char* name, int maxLength);
// A field that shows "*" for every character.
QLineEdit* PasswordEdit(QWidget* parent, const char* name, int maxLength);
// A push button added to the layout.
QPushButton* NamedButton(QWidget* parent, const char* name, const char* text, QBoxLayout* layout);

}  // namespace pelor
