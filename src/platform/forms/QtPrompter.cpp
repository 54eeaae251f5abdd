// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtPrompter.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace pelor {

namespace {

// Asks the user through modal Qt boxes and dialogs, and hands back plain answers instead of Qt
// codes. The message boxes share the icon mapping here, and button captions are set by hand
// instead of being taken from Qt's translations. Cancelling a text dialog gives nullopt, while
// closing a question counts as its mildest answer. Each call blocks until the user has answered.
QMessageBox::Icon toQt(BoxIcon icon)
{
    switch (icon) {
    case BoxIcon::Information: return QMessageBox::Information;
    case BoxIcon::Stop: return QMessageBox::Critical;
    case BoxIcon::Question: return QMessageBox::Question;
    case BoxIcon::Warning: return QMessageBox::Warning;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

void QtPrompter::message(const QString& caption, const QString& text, BoxIcon icon)
{
    QMessageBox box(toQt(icon), caption, text, QMessageBox::Ok, m_owner);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    box.exec();
}

// True only for the Yes button; Escape and closing the window count as No.
bool QtPrompter::question(const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                    m_owner);
    box.setObjectName(QStringLiteral("QuestionBox"));
    box.button(QMessageBox::Yes)->setText(QStringLiteral("是"));
    box.button(QMessageBox::No)->setText(QStringLiteral("否"));
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

// Builds the buttons from a table of choices and uses the same table to turn the pressed button
// back into an answer. If preset is not among the choices, no default button is set here and Qt
// picks one.
BoxAnswer QtPrompter::ask(const QString& caption, const QString& text, BoxIcon icon,
                          BoxButtons buttons, BoxAnswer preset)
{
    QMessageBox box(toQt(icon), caption, text, QMessageBox::NoButton, m_owner);
    box.setObjectName(QStringLiteral("AskBox"));
    // Each answer with its button and caption, in the order the box shows them.
    struct Choice {
        BoxAnswer answer;
        QMessageBox::StandardButton button;
        const char16_t* caption;
    };
    QList<Choice> choices;
    // The Ok button answers Yes, so callers test for the same value whichever pair of buttons is
    // shown.
    if (buttons == BoxButtons::OkCancel)
        choices = {{BoxAnswer::Yes, QMessageBox::Ok, u"确定"},
                   {BoxAnswer::Cancel, QMessageBox::Cancel, u"取消"}};
    else
        choices = {{BoxAnswer::Yes, QMessageBox::Yes, u"是"}, {BoxAnswer::No, QMessageBox::No, u"否"}};
    // Extends the Yes and No pair chosen just above.
    if (buttons == BoxButtons::YesNoCancel)
        choices.append({BoxAnswer::Cancel, QMessageBox::Cancel, u"取消"});
    for (const Choice& c : choices) {
        QPushButton* b = box.addButton(c.button);
        b->setText(QString::fromUtf16(c.caption));
        if (c.answer == preset)
            box.setDefaultButton(b);
    }
    // Escape and the window's close button need a target that exists in the box: No where there is
    // no Cancel button, otherwise Cancel.
    box.setEscapeButton(buttons == BoxButtons::YesNo ? QMessageBox::No : QMessageBox::Cancel);
    const int pressed = box.exec();
    for (const Choice& c : choices)
        if (pressed == c.button)
            return c.answer;
    // Reached only if the result matches no listed button; it gives the same answer as Escape.
    return buttons == BoxButtons::YesNo ? BoxAnswer::No : BoxAnswer::Cancel;
}

// Accepting an empty field returns an empty string, which differs from the nullopt of a cancelled
// dialog.
std::optional<QString> QtPrompter::input(const QString& caption, const QString& prompt,
                                         const QString& preset)
{
    QDialog dlg(m_owner);
    dlg.setObjectName(QStringLiteral("InputDialog"));
    dlg.setWindowTitle(caption);
    // The layout hands every widget added to it to the dialog, which deletes them when it goes out
    // of scope. That is why the new calls below have no matching delete.
    auto* form = new QFormLayout(&dlg);
    form->addRow(new QLabel(prompt));
    auto* edit = new QLineEdit(preset);
    edit->setObjectName(QStringLiteral("edtInput"));
    form->addRow(edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    form->addRow(buttons);
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    // The text is copied out before the dialog and its field are destroyed.
    return edit->text();
}

// With confirm set, the password must be typed twice, and the dialog comes back until both entries
// agree or the user cancels. An empty password is accepted and returned as an empty string.
std::optional<QString> QtPrompter::password(const QString& caption, const QString& prompt,
                                            bool confirm)
{
    // Each round builds a new dialog, so after a mismatch both fields start out empty.
    for (;;) {
        QDialog dlg(m_owner);
        dlg.setObjectName(QStringLiteral("PasswordDialog"));
        dlg.setWindowTitle(caption);
        auto* form = new QFormLayout(&dlg);
        form->addRow(new QLabel(prompt));
        auto* first = new QLineEdit;
        first->setObjectName(QStringLiteral("edtPassword"));
        first->setEchoMode(QLineEdit::Password);
        form->addRow(QStringLiteral("密码"), first);
        // Stays null when no confirmation is wanted, and the comparison below relies on that to
        // skip the check.
        QLineEdit* second = nullptr;
        if (confirm) {
            second = new QLineEdit;
            second->setObjectName(QStringLiteral("edtPasswordAgain"));
            second->setEchoMode(QLineEdit::Password);
            form->addRow(QStringLiteral("再次输入"), second);
        }
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
        buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
        form->addRow(buttons);
        if (dlg.exec() != QDialog::Accepted)
            return std::nullopt;
        // The comparison is exact, including case and spaces: "abc" and "abc " do not match and
        // lead to the message and another round.
        if (!second || first->text() == second->text())
            return first->text();
        message(caption, QStringLiteral("两次输入的密码不一致，请重新输入!"), BoxIcon::Stop);
    }
}

}  // namespace pelor
