// SPDX-License-Identifier: GPL-3.0-or-later
// A table report on a form opened in the designer window as a user does (its Design), with the
// window and its dialogs acted on once they are shown: 6 columns, the head block in rows 1-4,
// the body in rows 5-9 and the tail in rows 10-12.
#pragma once

#include "platform/ScriptedPrompter.h"
#include "platform/report/forms/TBill.h"
#include "platform/report/forms/TBillDesigner.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace pelor::test {

// Acts on the modal window of type T once it is the one shown (a dialog over the designer).
template <class T>
void whenShown(std::function<void(T&)> act, int tries = 2000)
{
    QTimer::singleShot(tries == 2000 ? 0 : 5, [act, tries] {
        auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!w || !w->isVisible()) {
            if (tries > 0)
                whenShown<T>(act, tries - 1);
            return;
        }
        act(*w);
    });
}

// A user's selection: a click on the first cell, then Shift and the arrows to the other corner.
inline void selectCells(TBillDesigner& d, int left, int top, int right, int bottom)
{
    TBillFrame& f = d.Frame();
    f.SetCurrentCell(left, top, true);
    QTest::mouseClick(f.viewport(), Qt::LeftButton, Qt::NoModifier, f.CellRect({left, top, left, top}).center());
    for (int c = left; c < right; ++c)
        QTest::keyClick(&f, Qt::Key_Right, Qt::ShiftModifier);
    for (int r = top; r < bottom; ++r)
        QTest::keyClick(&f, Qt::Key_Down, Qt::ShiftModifier);
    QApplication::processEvents();
}

class DesignerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.resize(400, 300);
        report = new TBill(96, &form);
        report->SetColCount(6);
        report->SetRowCountHead(4);
        report->SetRowCountBody(5);
        report->SetRowCountTail(3);
        report->prompter = &prompter;
        ASSERT_EQ(report->RowCount(), 14);
        ASSERT_EQ(report->BodyBlock->Top, 5);
        ASSERT_EQ(report->TailBlock->Top, 10);
    }

    // Opens the designer through the report's Design, runs act in it, and answers when the
    // designer is gone.
    void design(std::function<void(TBillDesigner&)> act)
    {
        bool ran = false;
        whenShown<TBillDesigner>([&](TBillDesigner& d) {
            ran = true;
            act(d);
            // A test that left the window open closes it without keeping anything.
            if (d.isVisible()) {
                prompter.queueChoices({BoxAnswer::Yes});
                d.reject();
            }
        });
        report->Design();
        EXPECT_TRUE(ran) << "the designer window was not shown";
    }

    static void select(TBillDesigner& d, int left, int top, int right, int bottom)
    {
        selectCells(d, left, top, right, bottom);
    }

    QWidget form;
    TBill* report = nullptr;
    ScriptedPrompter prompter;
};

}  // namespace pelor::test
