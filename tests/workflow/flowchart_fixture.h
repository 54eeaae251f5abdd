// SPDX-License-Identifier: GPL-3.0-or-later
// What the flow-chart tests share: a canvas that records repaints, a recorder of the chart's
// notifications, and chart streams written by hand, field by field.
#pragma once

#include "workflow/flowchart/FlowChart.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QPoint>
#include <QStringList>
#include <optional>
#include <ostream>
#include <vector>

// Readable failure messages for texts and lists of them.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(" | ").toStdString() << ']'; }
QT_BEGIN_NAMESPACE
inline void PrintTo(const QPoint& p, std::ostream* os) { *os << '(' << p.x() << ", " << p.y() << ')'; }
inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << '(' << r.left() << ", " << r.top() << ") " << r.width() << 'x' << r.height();
}
QT_END_NAMESPACE

namespace pelor::test {

using namespace pelor::flowchart;

// Bytes from hexadecimal digits, blanks ignored.
QByteArray Hex(const char* digits);

class RecordingCanvas : public FlowChartCanvas {
public:
    void InvalidateRect(const QRect& rect) override { rects.push_back(rect); }
    void InvalidateAll() override { ++all; }
    // 7 pixels a GBK byte of the longest line, 14 a line.
    QSize TextExtent(const TFcFont& font, const QString& text) const override;
    void reset()
    {
        rects.clear();
        all = 0;
    }
    std::vector<QRect> rects;
    int all = 0;
};

// Each notification as a line: "change <what>", "delete <what>", "selected <what>", "create <what>";
// an item is named by its Text.
struct EventLog {
    explicit EventLog(TdxCustomFlowChart& chart);
    QStringList lines;
    int count(const QString& prefix) const;
};

// ---- streams written by hand ----
QByteArray Le16(int v);
QByteArray Le32(qint64 v);
// A stream string: the length, then the bytes.
QByteArray Str(const QByteArray& bytes);
QByteArray FontRecord(int height, quint32 color, int pitch, int style, int charset, const QByteArray& name);

struct ObjRec {
    qint32 left = 0, top = 0;
    quint16 width = 0, height = 0, edgeStyle = 0, edgeSides = 15;
    quint8 textH = 0, textV = 0, imageH = 0, imageV = 0;
    quint32 fill = 0x80000005u, frame = 0;
    qint32 tag = 0;
    std::vector<quint16> links;
    qint16 imageIndex = -1;
    quint8 shape = 1, frameWidth = 1, parentFont = 1, transparent = 0;
    qint32 flowStyle = 1;
    quint8 canEnd = 0, dataDept = 0, userDept = 0;
    QByteArray font;  // the whole font record, written when parentFont is 0
    QByteArray text, key = "0123456789ABCDEF0123456789ABCDEF", remark;
    std::vector<std::pair<QByteArray, QByteArray>> approvers;
    // The approver count as written, when it is to differ from the list.
    std::optional<quint32> approverCount;
    QByteArray bytes() const;
};

struct ArrowRec {
    quint8 kind = 0, width = 0, height = 0;
    quint32 color = 0x80000005u;
};

struct ConnRec {
    qint16 source = -1, dest = -1;
    std::vector<QPoint> bends;
    quint32 color = 0;
    quint8 byte10 = 0, byte11 = 0, style = 0, parentFont = 1;
    ArrowRec sourceArrow, destArrow;
    QByteArray font;
    QByteArray text, key = "FEDCBA9876543210FEDCBA9876543210";
    QByteArray bytes() const;
};

QByteArray ChartStream(const std::vector<ObjRec>& objects, const std::vector<ConnRec>& connections);

}  // namespace pelor::test
