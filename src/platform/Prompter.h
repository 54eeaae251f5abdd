// SPDX-License-Identifier: GPL-3.0-or-later
// Every message box of the client goes through one prompter, so the logic never owns a dialog
// and tests answer the boxes from a script.
#pragma once

#include <QString>
#include <optional>

namespace pelor {

enum class BoxIcon { Information, Stop, Question, Warning };

// The buttons of a question box: yes and no, yes, no and cancel, or OK and cancel.
enum class BoxButtons { YesNo, YesNoCancel, OkCancel };
// The answer to a question box; OK answers Yes.
enum class BoxAnswer { Yes, No, Cancel };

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
    // Asks for one line of text, preset in the edit; no value when the user cancels. Prompters
    // without an input box answer as cancelled.
    virtual std::optional<QString> input(const QString& caption, const QString& prompt,
                                         const QString& preset)
    {
        (void)caption;
        (void)prompt;
        (void)preset;
        return std::nullopt;
    }
    // A question box with an icon, its buttons and the button that Return presses. Closing it
    // answers no on a yes/no box and cancel on the others. Prompters that know only question()
    // answer through it.
    virtual BoxAnswer ask(const QString& caption, const QString& text, BoxIcon icon,
                          BoxButtons buttons, BoxAnswer preset)
    {
        (void)icon;
        (void)preset;
        if (question(caption, text))
            return BoxAnswer::Yes;
        return buttons == BoxButtons::YesNo ? BoxAnswer::No : BoxAnswer::Cancel;
    }
};

}  // namespace pelor
