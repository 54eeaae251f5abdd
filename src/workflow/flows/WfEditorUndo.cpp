// SPDX-License-Identifier: GPL-3.0-or-later
#include "workflow/flows/WfEditorUndo.h"

#include "workflow/flowchart/FlowChart.h"

#include <algorithm>
#include <cstring>

namespace pelor {

void TWfEditorUndo::SetCapacity(int capacity)
{
    // A capacity of 0 becomes 1, with which CanUndo stays false, since it needs two snapshots.
    m_capacity = std::clamp(capacity, 1, kMaxSnapshots);
    while (m_count > m_capacity)
        dropOldest();
}

int TWfEditorUndo::offsetOf(int index) const
{
    int offset = 0;
    for (int i = 0; i < index; ++i)
        offset += m_sizes[size_t(i)];
    return offset;
}

bool TWfEditorUndo::Record()
{
    const QByteArray bytes = m_view.SaveToBytes();
    const int size = int(bytes.size());
    if (m_count > 0) {
        const int last = m_sizes[size_t(m_count - 1)];
        if (last == size &&
            std::memcmp(m_stream.constData() + m_stream.size() - last, bytes.constData(), size_t(size)) == 0)
            return false;
    }
    // Room is made before appending, which keeps the index into m_sizes below kMaxSnapshots.
    if (m_count == m_capacity)
        dropOldest();
    m_stream.append(bytes);
    m_sizes[size_t(m_count++)] = size;
    return true;
}

void TWfEditorUndo::dropOldest()
{
    if (m_count == 0)
        return;
    // The bytes go first, because their length is the table entry that the next line overwrites.
    m_stream.remove(0, m_sizes[0]);
    std::move(m_sizes.begin() + 1, m_sizes.begin() + m_count, m_sizes.begin());
    --m_count;
}

bool TWfEditorUndo::Undo()
{
    if (!CanUndo())
        return false;
    // The last snapshot is the present state, so the one before it is loaded. With sizes 100, 120
    // and 90 it starts at 100, and the stream is cut to 220. Loading comes first: if it throws,
    // the buffer is unchanged.
    const int offset = offsetOf(m_count - 2);
    const int size = m_sizes[size_t(m_count - 2)];
    m_view.LoadFromBytes(m_stream.mid(offset, size));
    --m_count;
    m_stream.truncate(offset + size);
    return true;
}

void TWfEditorUndo::Clear()
{
    m_count = 0;
    m_stream.clear();
}

}  // namespace pelor
