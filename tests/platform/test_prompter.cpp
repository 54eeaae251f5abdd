// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Messages.h"
#include "platform/forms/QtPrompter.h"
#include "support/ModalHelpers.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace pelor;
using pelor::test::whenModal;

// Drives the prompter's modal dialogs and checks the answers that come back. A dialog call blocks
// until its window closes, so a test first hands whenModal a callback that works the window and
// closes it, and only then makes the call. Captions and texts leave the callback through captured
// references and are compared after the call has returned. The tests share no state: each makes
// its own prompter.
TEST(QtPrompter, AskClosedWithoutAnswerIsNo)
{
    QtPrompter p;
    QString caption;
    whenModal([&](QWidget* w) {
        caption = w->windowTitle();
        w->close();
    });
    EXPECT_FALSE(MsgAsk(p, QStringLiteral("确认要退出系统吗?")));
    EXPECT_EQ(caption, QStringLiteral("询问"));
}

TEST(QtPrompter, AskYesAnswersTrue)
{
    QtPrompter p;
    whenModal([](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_TRUE(MsgAsk(p, QStringLiteral("确认?")));
}

TEST(QtPrompter, InfoShowsCaptionAndWholeText)
{
    QtPrompter p;
    QString caption, text;
    const QString msg(127, QChar(0x4E2D));  // 254 GBK bytes: shown whole
    whenModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        caption = box->windowTitle();
        text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    MsgInfo(p, msg);
    EXPECT_EQ(caption, QStringLiteral("提示"));
    EXPECT_EQ(text, msg);
}

TEST(QtPrompter, PasswordTypedTwiceMustAgree)
{
    QtPrompter p;
    int round = 0;
    // Held in a named std::function because the callback arms itself again by name, which a plain
    // auto lambda cannot do.
    std::function<void(QWidget*)> answer = [&](QWidget* w) {
        if (qobject_cast<QMessageBox*>(w)) {  // the mismatch notice
            qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
            whenModal(answer);
            return;
        }
        auto* a = w->findChild<QLineEdit*>(QStringLiteral("edtPassword"));
        auto* b = w->findChild<QLineEdit*>(QStringLiteral("edtPasswordAgain"));
        ASSERT_TRUE(a && b);
        a->setText(QStringLiteral("s3cret"));
        // The counter moves only when an entry form is filled. Round 0 types "other" and leaves it
        // at 1; the second form types the same text twice and leaves it at 2.
        b->setText(round++ == 0 ? QStringLiteral("other") : QStringLiteral("s3cret"));
        QMetaObject::invokeMethod(w, "accept");
        // After the mismatched round another window follows, so the callback is armed again. The
        // matching round arms nothing.
        if (round == 1)
            whenModal(answer);
    };
    whenModal(answer);
    const auto got = p.password(QStringLiteral("超级用户初始密码"), QStringLiteral("请输入"), true);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, QStringLiteral("s3cret"));
    EXPECT_EQ(round, 2);
}

TEST(QtPrompter, InputAnswersTheEditedTextOrNothingWhenCancelled)
{
    QtPrompter p;
    QString caption, preset;
    whenModal([&](QWidget* w) {
        caption = w->windowTitle();
        auto* edit = w->findChild<QLineEdit*>(QStringLiteral("edtInput"));
        ASSERT_NE(edit, nullptr);
        // The preset must be read before setText replaces it.
        preset = edit->text();
        edit->setText(QStringLiteral("002"));
        QMetaObject::invokeMethod(w, "accept");
    });
    const auto got = p.input(QStringLiteral("请输入全宗号！"), QStringLiteral("全宗号"), QStringLiteral("001"));
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, QStringLiteral("002"));
    EXPECT_EQ(caption, QStringLiteral("请输入全宗号！"));
    EXPECT_EQ(preset, QStringLiteral("001"));
    // Cancelling gives no value at all, which a caller can tell from an empty text.
    whenModal([](QWidget* w) { QMetaObject::invokeMethod(w, "reject"); });
    EXPECT_FALSE(p.input(QStringLiteral("请输入全宗号！"), QStringLiteral("全宗号"), {}).has_value());
}
