// SPDX-License-Identifier: GPL-3.0-or-later
// The prompter of the running program: Qt message boxes a text input and a password dialog.
#pragma once

#include "platform/Prompter.h"

class QWidget;

namespace pelor {

class QtPrompter : public Prompter {
public:
    explicit QtPrompter(QWidget* owner = nullptr) : m_owner(owner) {}
    void setOwner(QWidget* owner) { m_owner = owner; }

    void message(const QString& caption, const QString& text, BoxIcon icon) override;
    bool question(const QString& caption, const QString& text) override;
    std::optional<QString> input(const QString& caption, const QString& prompt,
                                 const QString& preset) override;
    std::optional<QString> password(const QString& caption, const QString& prompt,
                                    bool confirm) override;
    BoxAnswer ask(const QString& caption, const QString& text, BoxIcon icon, BoxButtons buttons,
                  BoxAnswer preset) override;

private:
    QWidget* m_owner;
};

}  // namespace pelor
