// SPDX-License-Identifier: GPL-3.0-or-later
// Every message box of the client goes through one prompter, so the logic never owns a dialog
// and tests answer the boxes from a script.
#pragma once

#include <QString>
#include <optional>

namespace pelor {

enum class BoxIcon { Information, Stop, Question, Warning };

class Prompter {
public:
    virtual ~Prompter() = default;
    // A modal box with one OK button.
    virtual void message(const QString& caption, const QString& text, BoxIcon icon) = 0;
    // A modal yes/no box; closing it counts as no.
    virtual bool question(const QString& caption, const QString& text) = 0;
    // Asks for a password; with confirm the user types it twice and both must agree.
    // No value when the user cancels.
    virtual std::optional<QString> password(const QString& caption, const QString& prompt,
                                            bool confirm) = 0;
};

}  // namespace pelor
