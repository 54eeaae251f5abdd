// SPDX-License-Identifier: GPL-3.0-or-later
// The chart stream: the object count and records in stacking order, then the connection count
// and records. Reading keeps whatever was read before a failure; the caller that must not show a
// half chart reads into a fresh one.
#include "FlowChart.h"

#include <QFile>

namespace pelor::flowchart {

namespace {

// The fewest bytes a record can take: its fixed block and its empty strings.
constexpr quint64 kMinObjectRecord = 51 + 3 * 2;
constexpr quint64 kMinConnectionRecord = 28 + 2 * 2;

}  // namespace

QByteArray TdxCustomFlowChart::SaveToBytes() const
{
    if (m_objects.size() > 0xFFFF || m_connections.size() > 0xFFFF)
        throw FcWriteError("the chart has more items than the chart stream holds");
    QByteArray bytes;
    // About what a record with a short text takes, so that the array seldom grows.
    bytes.reserve(qsizetype(4 + m_objects.size() * 112 + m_connections.size() * 80));
    FcWriter out(bytes);
    out.U16(quint16(m_objects.size()));
    for (size_t i = 0; i < m_objects.size(); ++i)
        m_objects[i]->m_streamIndex = int(i);
    for (const auto& obj : m_objects)
        obj->SaveToStream(out);
    out.U16(quint16(m_connections.size()));
    for (const auto& conn : m_connections)
        conn->SaveToStream(out);
    return bytes;
}

void TdxCustomFlowChart::SaveToStream(QIODevice& device) const
{
    const QByteArray bytes = SaveToBytes();
    if (device.write(bytes) != bytes.size())
        throw FcWriteError(("the chart stream could not be written: " + device.errorString()).toStdString());
}

void TdxCustomFlowChart::SaveToFile(const QString& fileName) const
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw FcWriteError(("cannot create " + fileName + ": " + file.errorString()).toStdString());
    SaveToStream(file);
    if (!file.flush())
        throw FcWriteError(("cannot write " + fileName + ": " + file.errorString()).toStdString());
}

void TdxCustomFlowChart::LoadFromStream(QIODevice& device) { LoadFromBytes(device.readAll()); }

void TdxCustomFlowChart::LoadFromFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw FcReadError(("cannot open " + fileName + ": " + file.errorString()).toStdString());
    LoadFromStream(file);
}

void TdxCustomFlowChart::LoadFromBytes(const QByteArray& bytes)
{
    BeginUpdate();
    m_loading = true;
    // In every case, also when reading fails.
    struct Restore {
        TdxCustomFlowChart& chart;
        ~Restore()
        {
            chart.m_loading = false;
            chart.EndUpdate();
        }
    } restore{*this};
    Clear();
    FcReader in(bytes);
    readStream(in);
}

void TdxCustomFlowChart::readStream(FcReader& in)
{
    const quint16 objectCount = in.U16();
    in.NeedRecords(objectCount, kMinObjectRecord);
    try {
        for (quint16 i = 0; i < objectCount; ++i)
            NewObject()->LoadFromStream(in);
    } catch (...) {
        for (const auto& obj : m_objects)
            obj->m_pendingLinks.clear();
        throw;
    }
    // Links refer to objects by their place; one outside the list is dropped.
    for (const auto& held : m_objects) {
        TdxFcObject* obj = held.get();
        for (const quint16 index : obj->m_pendingLinks) {
            if (TdxFcObject* linked = Objects(index)) {
                obj->m_linked.push_back(linked);
                linked->m_linkedBy.push_back(obj);
            }
        }
        obj->m_pendingLinks.clear();
        obj->m_pendingLinks.shrink_to_fit();
    }
    const quint16 connectionCount = in.U16();
    in.NeedRecords(connectionCount, kMinConnectionRecord);
    for (quint16 i = 0; i < connectionCount; ++i)
        NewConnection()->LoadFromStream(in);
    // Bytes after the last record are a stream of another kind of chart (one whose records
    // carry more fields), not this one's.
    if (in.Left() != 0)
        throw FcReadError("the chart stream holds bytes after its last record");
}

}  // namespace pelor::flowchart
