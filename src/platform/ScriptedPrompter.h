// SPDX-License-Identifier: GPL-3.0-or-later
// A prompter that records every box and answers from a queue; used by tests and by runs
// without a screen.
#pragma once

#include "Prompter.h"

#include <QList>
#include <QStringList>
#include <functional>

namespace pelor {

struct ShownBox {
    QString caption;
    QString text;
    BoxIcon icon = BoxIcon::Information;
    // Of a box shown through ask(): its buttons and the button Return presses.
    BoxButtons buttons = BoxButtons::YesNo;
    BoxAnswer preset = BoxAnswer::Yes;
};

class ScriptedPrompter : public Prompter {
public:
    void message(const QString& caption, const QString& text, BoxIcon icon) override;
    bool question(const QString& caption, const QString& text) override;
    std::optional<QString> password(const QString& caption, const QString& prompt,
                                    bool confirm) override;
    // Takes the next queued text; an empty queue cancels.
    std::optional<QString> input(const QString& caption, const QString& prompt,
                                 const QString& preset) override;
    // Takes the next queued choice, else the next queued yes/no answer (no on a yes/no box,
    // cancel on the others); an empty queue closes the box.
    BoxAnswer ask(const QString& caption, const QString& text, BoxIcon icon, BoxButtons buttons,
                  BoxAnswer preset) override;

    // Answers for the next questions, in order; an empty queue answers no.
    void queueAnswers(std::initializer_list<bool> answers);
    // Answers for the next ask() boxes, in order, before the yes/no answers.
    void queueChoices(std::initializer_list<BoxAnswer> choices);
    // Answers for the next password prompts; an empty queue cancels.
    void queuePassword(const QString& value);
    // Answers for the next text inputs; an empty queue cancels.
    void queueInput(const QString& value);

    // Runs while a box is shown, as the user looks at it (a test may spin the event loop there,
    // as a modal box does).
    std::function<void(const ShownBox&)> whileShown;

    const QList<ShownBox>& shown() const { return m_shown; }
    QStringList texts() const;
    bool hasShown(const QString& text) const;
    void clear() { m_shown.clear(); }

private:
    QList<ShownBox> m_shown;
    QList<bool> m_answers;
    QList<BoxAnswer> m_choices;
    QStringList m_passwords;
    QStringList m_inputs;
};

}  // namespace pelor
