// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScriptedPrompter.h"

namespace pelor {

// Records each box in m_shown and then answers from queues filled beforehand, so the questions and
// their order can be checked afterwards. Choices, yes/no answers, passwords and texts wait in
// separate queues and are taken from the front; question() and ask() share the yes/no queue.
// message() and question() also hand the recorded box to whileShown.
void ScriptedPrompter::message(const QString& caption, const QString& text, BoxIcon icon)
{
    m_shown.append({caption, text, icon});
    if (whileShown)
        whileShown(m_shown.last());
}

bool ScriptedPrompter::question(const QString& caption, const QString& text)
{
    m_shown.append({caption, text, BoxIcon::Question});
    if (whileShown)
        whileShown(m_shown.last());
    // The queue is read after whileShown has run, so the hook can still queue the answer to this
    // very box.
    return m_answers.isEmpty() ? false : m_answers.takeFirst();
}

BoxAnswer ScriptedPrompter::ask(const QString& caption, const QString& text, BoxIcon icon,
                                BoxButtons buttons, BoxAnswer preset)
{
    m_shown.append({caption, text, icon, buttons, preset});
    // With choices {Cancel} and answers {true} queued, the first ask() gives Cancel and the second
    // gives Yes.
    if (!m_choices.isEmpty())
        return m_choices.takeFirst();
    const BoxAnswer closed = buttons == BoxButtons::YesNo ? BoxAnswer::No : BoxAnswer::Cancel;
    if (m_answers.isEmpty())
        return closed;
    // A queued false acts like closing the box, so No on a YesNoCancel box can come only from
    // queueChoices().
    return m_answers.takeFirst() ? BoxAnswer::Yes : closed;
}

void ScriptedPrompter::queueChoices(std::initializer_list<BoxAnswer> choices)
{
    for (BoxAnswer c : choices)
        m_choices.append(c);
}

std::optional<QString> ScriptedPrompter::password(const QString& caption, const QString& prompt,
                                                  bool)
{
    m_shown.append({caption, prompt, BoxIcon::Question});
    if (m_passwords.isEmpty())
        return std::nullopt;
    return m_passwords.takeFirst();
}

void ScriptedPrompter::queueAnswers(std::initializer_list<bool> answers)
{
    for (bool a : answers)
        m_answers.append(a);
}

void ScriptedPrompter::queuePassword(const QString& value) { m_passwords.append(value); }

std::optional<QString> ScriptedPrompter::input(const QString& caption, const QString& prompt, const QString&)
{
    m_shown.append({caption, prompt, BoxIcon::Question});
    if (m_inputs.isEmpty())
        return std::nullopt;
    return m_inputs.takeFirst();
}

void ScriptedPrompter::queueInput(const QString& value) { m_inputs.append(value); }

QStringList ScriptedPrompter::texts() const
{
    QStringList out;
    for (const auto& b : m_shown)
        out << b.text;
    return out;
}

// Compares whole box texts; a part of a text does not match.
bool ScriptedPrompter::hasShown(const QString& text) const { return texts().contains(text); }

}  // namespace pelor
