// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Messages.h"
#include "platform/ScriptedPrompter.h"

#include <gtest/gtest.h>

using namespace pelor;

// Sends information, warning and question boxes through a ScriptedPrompter, which records each box
// in call order and hands out the queued answers, then checks captions, icons and texts.
TEST(Messages, CaptionsAndIcons)
{
    ScriptedPrompter p;
    MsgInfo(p, QStringLiteral("a"));
    MsgWarn(p, QStringLiteral("b"));
    p.queueAnswers({true});
    EXPECT_TRUE(MsgAsk(p, QStringLiteral("c")));
    EXPECT_FALSE(MsgAsk(p, QStringLiteral("d")));  // closed without an answer
    ASSERT_EQ(p.shown().size(), 4);
    EXPECT_EQ(p.shown()[0].caption, QStringLiteral("提示"));
    EXPECT_EQ(p.shown()[0].icon, BoxIcon::Information);
    EXPECT_EQ(p.shown()[1].caption, QStringLiteral("警告"));
    EXPECT_EQ(p.shown()[1].icon, BoxIcon::Stop);
    EXPECT_EQ(p.shown()[2].caption, QStringLiteral("询问"));
}

// Each character here takes two GBK bytes, so 127 of them fill the 254 bytes exactly; the appended
// one would make 256 and is dropped whole.
TEST(Messages, InfoAndWarnHold254GbkBytes)
{
    ScriptedPrompter p;
    const QString exact(127, QChar(0x6863));
    MsgInfo(p, exact);
    MsgWarn(p, exact + QStringLiteral("案"));
    const QString longAsk(300, QChar(0x6863));
    MsgAsk(p, longAsk);
    EXPECT_EQ(p.shown()[0].text, exact);
    EXPECT_EQ(p.shown()[1].text, exact);
    EXPECT_EQ(p.shown()[2].text, longAsk);  // questions pass unchanged
}
