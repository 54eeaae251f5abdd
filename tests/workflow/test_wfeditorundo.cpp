// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's undo buffer on its own: snapshots end to end in one block, an equal snapshot adds
// nothing, the oldest goes at the capacity, and undo loads the one before the last.
#include "workflow/flows/WfEditorUndo.h"
#include "workflow/flowchart/WfView.h"

#include <gtest/gtest.h>

using namespace pelor;
using namespace pelor::flowchart;

namespace {

struct Fixture {
    TWfView view;
    TWfEditorUndo undo{view};
    TdxFcObject* obj = view.CreateObject(10, 10, 75, 25, fcsRectangle);
    // The drawing after each recorded change, oldest first.
    std::vector<QByteArray> states;
    void change(int i)
    {
        obj->SetLeft(10 + i);
        ASSERT_TRUE(undo.Record());
        states.push_back(view.SaveToBytes());
    }
};

}  // namespace

TEST(WfEditorUndo, KeepsTheLastSnapshotsEndToEndAndStepsBackThroughThem)
{
    Fixture f;
    EXPECT_EQ(f.undo.Capacity(), 10);
    f.undo.SetCapacity(30);
    EXPECT_FALSE(f.undo.CanUndo());
    ASSERT_TRUE(f.undo.Record());
    f.states.push_back(f.view.SaveToBytes());
    // The same drawing again adds nothing, in size or in bytes.
    EXPECT_FALSE(f.undo.Record());
    EXPECT_EQ(f.undo.Count(), 1);
    EXPECT_FALSE(f.undo.CanUndo());
    for (int i = 1; i <= 31; ++i)
        f.change(i);
    EXPECT_EQ(f.undo.Count(), 30);
    // The block holds the last 30 drawings, in order, and nothing else.
    QByteArray expected;
    for (size_t i = f.states.size() - 30; i < f.states.size(); ++i)
        expected += f.states[i];
    EXPECT_EQ(f.undo.Stream(), expected);
    int steps = 0;
    while (f.undo.Undo()) {
        ++steps;
        EXPECT_EQ(f.view.SaveToBytes(), f.states[f.states.size() - 1 - size_t(steps)]) << steps;
    }
    EXPECT_EQ(steps, 29);
    EXPECT_EQ(f.undo.Count(), 1);
    EXPECT_EQ(f.undo.Stream(), f.states[2]);
    // Recording after undo goes on from the restored drawing.
    f.change(100);
    EXPECT_EQ(f.undo.Count(), 2);
    EXPECT_TRUE(f.undo.Undo());
    EXPECT_EQ(f.view.SaveToBytes(), f.states[2]);
}

TEST(WfEditorUndo, TheCapacityStaysWithinItsBoundsAndDropsTheOldest)
{
    Fixture f;
    f.undo.SetCapacity(500);
    EXPECT_EQ(f.undo.Capacity(), TWfEditorUndo::kMaxSnapshots);
    f.undo.SetCapacity(0);
    EXPECT_EQ(f.undo.Capacity(), 1);
    f.undo.SetCapacity(5);
    for (int i = 1; i <= 5; ++i)
        f.change(i);
    f.undo.SetCapacity(3);
    EXPECT_EQ(f.undo.Count(), 3);
    EXPECT_EQ(f.undo.Stream(), f.states[2] + f.states[3] + f.states[4]);
}
