// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ScriptedPrompter.h"
#include "platform/forms/QtPrompter.h"
#include "support/ModalHelpers.h"

#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace pelor;
using pelor::test::whenModal;

// Drives ask() on three prompters and checks the answer each gives. The Qt cases open a real
// QMessageBox that holds ask() until it is dismissed, so the handler that inspects and dismisses
// it is registered with whenModal() beforehand. The scripted case takes its answers from queues
// filled in advance and then looks at the recorded calls. The last case relies on the base class
// turning a yes/no reply into a BoxAnswer.
TEST(QtPrompterAsk, ButtonsCaptionsIconAndDefault)
{
    struct Case {
        BoxButtons buttons;
        BoxAnswer preset;
        QStringList captions;
        QString presetCaption;
    } cases[] = {
        {BoxButtons::YesNo, BoxAnswer::No, {QStringLiteral("是"), QStringLiteral("否")}, QStringLiteral("否")},
        {BoxButtons::YesNoCancel, BoxAnswer::Cancel,
         {QStringLiteral("是"), QStringLiteral("否"), QStringLiteral("取消")}, QStringLiteral("取消")},
        {BoxButtons::OkCancel, BoxAnswer::Yes, {QStringLiteral("确定"), QStringLiteral("取消")}, QStringLiteral("确定")},
    };
    for (const Case& c : cases) {
        QtPrompter p;
        QStringList captions;
        QString preset, title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        whenModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            icon = box->icon();
            for (QAbstractButton* b : box->buttons())
                captions << b->text();
            preset = box->defaultButton() ? box->defaultButton()->text() : QString();
            // The click ends the modal loop and also picks the answer, so ask() has to map the
            // button back: for OkCancel, 确定 comes back as BoxAnswer::Yes.
            box->defaultButton()->click();
        });
        const BoxAnswer a = p.ask(QStringLiteral("警告"), QStringLiteral("保存吗？"), BoxIcon::Warning,
                                  c.buttons, c.preset);
        EXPECT_EQ(a, c.preset);
        EXPECT_EQ(title, QStringLiteral("警告"));
        EXPECT_EQ(icon, QMessageBox::Warning);
        // Both lists are sorted, so the set of captions is compared and not the order of the
        // buttons.
        captions.sort();
        QStringList want = c.captions;
        want.sort();
        EXPECT_EQ(captions, want);
        EXPECT_EQ(preset, c.presetCaption);
    }
}

TEST(QtPrompterAsk, ClosingAnswersNoOrCancel)
{
    for (BoxButtons buttons : {BoxButtons::YesNo, BoxButtons::YesNoCancel, BoxButtons::OkCancel}) {
        QtPrompter p;
        whenModal([](QWidget* w) { w->close(); });
        const BoxAnswer a = p.ask(QStringLiteral("警告"), QStringLiteral("?"), BoxIcon::Question, buttons,
                                  BoxAnswer::Yes);
        // The preset is Yes in each round, so the expected No or Cancel cannot be the preset
        // coming back.
        EXPECT_EQ(a, buttons == BoxButtons::YesNo ? BoxAnswer::No : BoxAnswer::Cancel);
    }
}

TEST(ScriptedPrompterAsk, ChoicesThenYesNoAnswersThenClosed)
{
    ScriptedPrompter p;
    p.queueChoices({BoxAnswer::Cancel});
    // The queued choice goes first: call 1 takes Cancel. Calls 2 and 3 take true and false, and
    // false becomes Cancel because OkCancel has no No. Call 4 finds both queues empty and gets No,
    // the answer of a closed YesNo box.
    p.queueAnswers({true, false});
    EXPECT_EQ(p.ask("c", "1", BoxIcon::Warning, BoxButtons::YesNoCancel, BoxAnswer::Yes), BoxAnswer::Cancel);
    EXPECT_EQ(p.ask("c", "2", BoxIcon::Warning, BoxButtons::OkCancel, BoxAnswer::Yes), BoxAnswer::Yes);
    EXPECT_EQ(p.ask("c", "3", BoxIcon::Warning, BoxButtons::OkCancel, BoxAnswer::Yes), BoxAnswer::Cancel);
    EXPECT_EQ(p.ask("c", "4", BoxIcon::Warning, BoxButtons::YesNo, BoxAnswer::Yes), BoxAnswer::No);
    ASSERT_EQ(p.shown().size(), 4);
    EXPECT_EQ(p.shown()[0].icon, BoxIcon::Warning);
    EXPECT_EQ(p.shown()[1].buttons, BoxButtons::OkCancel);
}

// A prompter that knows only the yes/no question still answers ask().
TEST(PrompterAsk, FallsBackToTheQuestion)
{
    struct YesMan : Prompter {
        void message(const QString&, const QString&, BoxIcon) override {}
        bool question(const QString&, const QString&) override { return answer; }
        std::optional<QString> password(const QString&, const QString&, bool) override { return {}; }
        bool answer = true;
    } p;
    // The preset is No, yet true gives Yes. With false the button set decides: No for YesNo,
    // Cancel for OkCancel.
    EXPECT_EQ(p.ask("c", "t", BoxIcon::Warning, BoxButtons::YesNoCancel, BoxAnswer::No), BoxAnswer::Yes);
    p.answer = false;
    EXPECT_EQ(p.ask("c", "t", BoxIcon::Warning, BoxButtons::YesNo, BoxAnswer::No), BoxAnswer::No);
    EXPECT_EQ(p.ask("c", "t", BoxIcon::Warning, BoxButtons::OkCancel, BoxAnswer::No), BoxAnswer::Cancel);
}
