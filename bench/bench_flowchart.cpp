// SPDX-License-Identifier: GPL-3.0-or-later
// Writing and reading the chart stream of a flow of 2,000 objects and 3,000 connections beside
// packing and unpacking the same fields by bare byte-array appends and reads.
#include "workflow/flowchart/FlowChart.h"

#include <QCoreApplication>
#include <QtEndian>
#include <benchmark/benchmark.h>

using namespace pelor;
using namespace pelor::flowchart;

namespace {

constexpr int kObjects = 2000;
constexpr int kConnections = 3000;

// Fills the chart from fixed formulas, so each call gives the same objects and connections.
void buildChart(TdxCustomFlowChart& chart)
{
    chart.BeginUpdate();
    for (int i = 0; i < kObjects; ++i) {
        // Lays the objects out in rows of 50: object 123 is in column 23 of row 2, at x 3450 and y
        // 200.
        TdxFcObject* obj = chart.CreateObject((i % 50) * 150, (i / 50) * 100, 100, 60, fcsRectangle);
        obj->SetText(QStringLiteral("活动 %1").arg(i));
        // Every tenth object gets one approver, 200 in all, so the stream has both empty and
        // filled approver lists.
        if (i % 10 == 0)
            obj->SetApprovers({TUserData{QStringLiteral("张三"), QStringLiteral("zs")}});
        // Objects 1, 101, 201 and so on link to the one just before them, which already exists at
        // that point.
        if (i % 100 == 1)
            obj->LinkObject(chart.Objects(i - 1));
    }
    for (int i = 0; i < kConnections; ++i) {
        // Connection 300 runs from object 300 to object 101, since 2101 % 2000 = 101. From 2000 on
        // the pairs repeat: connection 2000 joins objects 0 and 1, as connection 0 does. No
        // connection joins an object to itself.
        TdxFcConnection* conn =
            chart.CreateConnection(chart.Objects(i % kObjects), chart.Objects((i * 7 + 1) % kObjects), 6, 14);
        conn->AddPoint(QPoint(i, i / 2));
        conn->DestArrow().SetKind(fcaArrow);
        if (i % 3 == 0)
            conn->SetText(QStringLiteral("同意"));
    }
    chart.EndUpdate();
}

QByteArray chartBytes()
{
    TdxFlowChart chart;
    buildChart(chart);
    return chart.SaveToBytes();
}

// The same fields as plain values.
struct BareObject {
    qint32 left, top;
    quint16 width, height, edgeStyle, edgeSides;
    quint8 textH, textV, imageH, imageV;
    qint32 fill, frame, tag;
    // The stream splits this list: its count stands in the fixed part of the object, its values
    // come after the approver count.
    std::vector<quint16> links;
    qint16 imageIndex;
    quint8 shape, frameWidth, parentFont, transparent;
    qint32 flowStyle;
    quint8 canEnd, dataDept, userDept;
    // Each text as its stream bytes and as the text they read as.
    QByteArray textBytes, keyBytes, remarkBytes;
    QString text, key, remark;
    std::vector<std::pair<QByteArray, QByteArray>> approverBytes;
    std::vector<std::pair<QString, QString>> approvers;
};

struct BareConnection {
    qint16 source, dest;
    std::vector<QPoint> bends;
    qint32 color;
    quint8 points, destBehind, style, parentFont;
    // Each arrow is kept as its seven raw stream bytes.
    quint8 sourceArrow[7], destArrow[7];
    QByteArray textBytes, keyBytes;
    QString text, key;
};

struct BareChart {
    std::vector<BareObject> objects;
    std::vector<BareConnection> connections;
};

// Appends a value in little-endian order whatever the host uses. The width written is sizeof(T),
// so the type must match the stream's field; sizes and coordinates name T explicitly, because a
// deduced size type would write more bytes.
template <typename T>
void append(QByteArray& out, T v)
{
    char b[sizeof(T)];
    qToLittleEndian(v, b);
    out.append(b, sizeof(T));
}

// Writes a 16-bit byte count and then the bytes, with no terminator. The text may have at most
// 65,535 bytes.
void appendString(QByteArray& out, const QByteArray& bytes)
{
    append<quint16>(out, quint16(bytes.size()));
    out.append(bytes);
}

// Must mirror bareRead field by field. An object is a fixed part of 51 bytes, then its links,
// three strings and approver pairs; a connection is a fixed part of 28 bytes, then 8 bytes per
// bend and two strings.
QByteArray bareWrite(const BareChart& c)
{
    QByteArray out;
    append<quint16>(out, quint16(c.objects.size()));
    for (const BareObject& o : c.objects) {
        append(out, o.left);
        append(out, o.top);
        append(out, o.width);
        append(out, o.height);
        append(out, o.edgeStyle);
        append(out, o.edgeSides);
        out.append(char(o.textH)).append(char(o.textV)).append(char(o.imageH)).append(char(o.imageV));
        append(out, o.fill);
        append(out, o.frame);
        append(out, o.tag);
        append<quint16>(out, quint16(o.links.size()));
        append(out, o.imageIndex);
        out.append(char(o.shape)).append(char(o.frameWidth)).append(char(o.parentFont)).append(char(o.transparent));
        append(out, o.flowStyle);
        out.append(char(o.canEnd)).append(char(o.dataDept)).append(char(o.userDept));
        // This count takes 32 bits, unlike the other counts, which take 16.
        append<quint32>(out, quint32(o.approvers.size()));
        for (const quint16 l : o.links)
            append(out, l);
        appendString(out, o.textBytes);
        appendString(out, o.keyBytes);
        appendString(out, o.remarkBytes);
        for (const auto& [name, code] : o.approverBytes) {
            appendString(out, name);
            appendString(out, code);
        }
    }
    // Nothing separates the connections from the objects, so a reader finds this count only by
    // consuming every object exactly.
    append<quint16>(out, quint16(c.connections.size()));
    for (const BareConnection& k : c.connections) {
        append(out, k.source);
        append(out, k.dest);
        append<quint16>(out, quint16(k.bends.size()));
        append(out, k.color);
        out.append(char(k.points)).append(char(k.destBehind)).append(char(k.style)).append(char(k.parentFont));
        out.append(reinterpret_cast<const char*>(k.sourceArrow), 7);
        out.append(reinterpret_cast<const char*>(k.destArrow), 7);
        for (const QPoint& p : k.bends) {
            append<qint32>(out, p.x());
            append<qint32>(out, p.y());
        }
        appendString(out, k.textBytes);
        appendString(out, k.keyBytes);
    }
    return out;
}

// A cursor over the stream that moves on by what it reads. It keeps no end position, so it needs a
// complete stream, and the buffer must live as long as the reader is used.
struct BareReader {
    const char* p;
    template <typename T>
    T get()
    {
        const T v = qFromLittleEndian<T>(p);
        p += sizeof(T);
        return v;
    }
    // Keeps the raw bytes for bareWrite and returns the decoded text, so decoding counts towards
    // the read time. For the bytes 02 00 7A 73 it reads n = 2, stores the two bytes of zs and
    // moves on by four.
    QString string(QByteArray& bytes)
    {
        const quint16 n = get<quint16>();
        bytes = QByteArray(p, n);
        p += n;
        return StreamStringText(bytes);
    }
};

BareChart bareRead(const QByteArray& bytes)
{
    BareChart c;
    BareReader in{bytes.constData()};
    c.objects.resize(in.get<quint16>());
    for (BareObject& o : c.objects) {
        o.left = in.get<qint32>();
        o.top = in.get<qint32>();
        o.width = in.get<quint16>();
        o.height = in.get<quint16>();
        o.edgeStyle = in.get<quint16>();
        o.edgeSides = in.get<quint16>();
        o.textH = in.get<quint8>();
        o.textV = in.get<quint8>();
        o.imageH = in.get<quint8>();
        o.imageV = in.get<quint8>();
        o.fill = in.get<qint32>();
        o.frame = in.get<qint32>();
        o.tag = in.get<qint32>();
        // Only sized here; the values are read after the approver count, where the stream has
        // them.
        o.links.resize(in.get<quint16>());
        o.imageIndex = in.get<qint16>();
        o.shape = in.get<quint8>();
        o.frameWidth = in.get<quint8>();
        o.parentFont = in.get<quint8>();
        o.transparent = in.get<quint8>();
        o.flowStyle = in.get<qint32>();
        o.canEnd = in.get<quint8>();
        o.dataDept = in.get<quint8>();
        o.userDept = in.get<quint8>();
        o.approvers.resize(in.get<quint32>());
        for (quint16& l : o.links)
            l = in.get<quint16>();
        o.text = in.string(o.textBytes);
        o.key = in.string(o.keyBytes);
        o.remark = in.string(o.remarkBytes);
        // The raw and the decoded approvers are parallel lists, so both need the same length
        // before the loop fills them by index.
        o.approverBytes.resize(o.approvers.size());
        for (size_t i = 0; i < o.approvers.size(); ++i) {
            o.approvers[i].first = in.string(o.approverBytes[i].first);
            o.approvers[i].second = in.string(o.approverBytes[i].second);
        }
    }
    c.connections.resize(in.get<quint16>());
    for (BareConnection& k : c.connections) {
        k.source = in.get<qint16>();
        k.dest = in.get<qint16>();
        k.bends.resize(in.get<quint16>());
        k.color = in.get<qint32>();
        k.points = in.get<quint8>();
        k.destBehind = in.get<quint8>();
        k.style = in.get<quint8>();
        k.parentFont = in.get<quint8>();
        for (quint8& b : k.sourceArrow)
            b = in.get<quint8>();
        for (quint8& b : k.destArrow)
            b = in.get<quint8>();
        for (QPoint& p : k.bends) {
            // x is read in a statement of its own because C++ leaves the order of constructor
            // arguments open; with both reads inside the parentheses, x and y could be swapped.
            const int x = in.get<qint32>();
            p = QPoint(x, in.get<qint32>());
        }
        k.text = in.string(k.textBytes);
        k.key = in.string(k.keyBytes);
    }
    return c;
}

void BM_WriteChart(benchmark::State& state)
{
    TdxFlowChart chart;
    buildChart(chart);
    for (auto _ : state)
        benchmark::DoNotOptimize(chart.SaveToBytes());
}

void BM_BareWrite(benchmark::State& state)
{
    // Reading the chart's own stream gives the plain values, so both writers work from the same
    // content. This happens before the timed loop.
    const BareChart bare = bareRead(chartBytes());
    for (auto _ : state)
        benchmark::DoNotOptimize(bareWrite(bare));
}

void BM_ReadChart(benchmark::State& state)
{
    const QByteArray bytes = chartBytes();
    for (auto _ : state) {
        // A new chart for each iteration, so creating and destroying it is part of the measured
        // time.
        TdxFlowChart chart;
        chart.LoadFromBytes(bytes);
        benchmark::DoNotOptimize(chart.ConnectionCount());
    }
}

void BM_BareRead(benchmark::State& state)
{
    const QByteArray bytes = chartBytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(bareRead(bytes).connections.size());
}

BENCHMARK(BM_WriteChart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadChart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareRead)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The bare forms must stand for the same stream, or the comparison means nothing.
    const QByteArray bytes = chartBytes();
    // Reading and writing back must reproduce every byte, so a change to one of the two functions
    // alone stops the program here. The decoded texts are not covered, because bareWrite uses only
    // the stored bytes.
    if (bareWrite(bareRead(bytes)) != bytes)
        qFatal("the bare packing does not give the chart's stream");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
