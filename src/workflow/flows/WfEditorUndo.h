// SPDX-License-Identifier: GPL-3.0-or-later
// The flow editor's undo buffer: snapshots of the drawing as its chart stream, kept end to end in
// one memory block with a table of their sizes. A snapshot equal to the last one adds nothing.
#pragma once

#include <QByteArray>
#include <array>

namespace pelor {

namespace flowchart {
class TdxCustomFlowChart;
}

class TWfEditorUndo {
public:
    static constexpr int kMaxSnapshots = 200;

    explicit TWfEditorUndo(flowchart::TdxCustomFlowChart& view) : m_view(view) {}

    int Capacity() const { return m_capacity; }
    // From 1 to 200; the oldest snapshots go when fewer are allowed than held.
    void SetCapacity(int capacity);
    int Count() const { return m_count; }
    bool CanUndo() const { return m_count > 1; }
    // Takes a snapshot of the view; false when it equals the last one and nothing was added.
    bool Record();
    // Loads the snapshot before the last into the view and drops the last; false when there is
    // none to go back to.
    bool Undo();
    void Clear();
    // The snapshots end to end.
    const QByteArray& Stream() const { return m_stream; }

private:
    void dropOldest();
    int offsetOf(int index) const;

    flowchart::TdxCustomFlowChart& m_view;
    std::array<int, kMaxSnapshots> m_sizes{};
    int m_count = 0;
    int m_capacity = 10;
    QByteArray m_stream;
};

}  // namespace pelor
