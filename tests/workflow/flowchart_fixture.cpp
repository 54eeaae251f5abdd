// SPDX-License-Identifier: GPL-3.0-or-later
#include "flowchart_fixture.h"

#include "core/Text.h"

namespace pelor::test {

// Gives sizes that do not depend on installed fonts, so tests can expect exact numbers; the font
// is ignored. "档案\nabcde" has lines of 4 and 5 GBK bytes, so it is 35 wide and 28 high. An empty
// text still counts as one line: 0 by 14.
QSize RecordingCanvas::TextExtent(const TFcFont&, const QString& text) const
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    qsizetype widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, ToGbk(line).size());
    return QSize(int(widest) * 7, int(lines.size()) * 14);
}

QByteArray Hex(const char* digits) { return QByteArray::fromHex(QByteArray(digits).replace(' ', "")); }

namespace {
QString nameOf(TdxFcItem* item) { return item->Text(); }
}  // namespace

// The handlers hold this log's address, so it must neither move nor end while the chart can still
// notify.
EventLog::EventLog(TdxCustomFlowChart& chart)
{
    chart.OnChange = [this](TdxCustomFlowChart*, TdxFcItem* item) { lines << "change " + nameOf(item); };
    chart.OnDeletion = [this](TdxCustomFlowChart*, TdxFcItem* item) { lines << "delete " + nameOf(item); };
    chart.OnSelected = [this](TdxCustomFlowChart*, TdxFcItem* item) {
        lines << QStringLiteral("selected %1 %2").arg(nameOf(item)).arg(item->Selected() ? 1 : 0);
    };
    chart.OnCreateItem = [this](TdxCustomFlowChart*, TdxFcItem* item) { lines << "create " + nameOf(item); };
}

// Matches by prefix: "selected A" also counts the lines of an item named "AB". The closing 1 or 0
// of a selected line tells whether the item was selected at that moment.
int EventLog::count(const QString& prefix) const
{
    int n = 0;
    for (const QString& line : lines)
        n += line.startsWith(prefix) ? 1 : 0;
    return n;
}

// Low byte first, keeping the low 16 bits: 0x1234 becomes 34 12, -1 becomes FF FF.
QByteArray Le16(int v)
{
    QByteArray b(2, '\0');
    b[0] = char(v & 0xFF);
    b[1] = char((v >> 8) & 0xFF);
    return b;
}

// The 64-bit parameter takes signed coordinates and unsigned colours alike: 0x80000005 becomes 05
// 00 00 80, and -1 becomes four FF.
QByteArray Le32(qint64 v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
}

QByteArray Str(const QByteArray& bytes) { return Le16(int(bytes.size())) + bytes; }

// Eleven bytes besides the name: 2 + 4 + 1 + 1 + 1, and 2 for the name's length.
QByteArray FontRecord(int height, quint32 color, int pitch, int style, int charset, const QByteArray& name)
{
    return Le16(height) + Le32(color) + char(pitch) + char(style) + char(charset) + Str(name);
}

// The order of the writes is the record's layout. A fixed part of 51 bytes comes first, then the
// links at 2 bytes each, the font if any, three strings and the approvers. A default record is 51
// + 2 + 34 + 2 = 89 bytes, the 34 being the 32-character key with its length.
QByteArray ObjRec::bytes() const
{
    QByteArray b;
    b += Le32(left) + Le32(top) + Le16(width) + Le16(height) + Le16(edgeStyle) + Le16(edgeSides);
    b += char(textH);
    b += char(textV);
    b += char(imageH);
    b += char(imageV);
    b += Le32(fill) + Le32(frame) + Le32(tag) + Le16(int(links.size())) + Le16(imageIndex);
    b += char(shape);
    b += char(frameWidth);
    b += char(parentFont);
    b += char(transparent);
    b += Le32(flowStyle);
    b += char(canEnd);
    b += char(dataDept);
    b += char(userDept);
    // A set approverCount replaces the real number, while the approvers written below stay the
    // same, so a test can make a stream whose count and contents disagree.
    b += Le32(approverCount ? *approverCount : quint32(approvers.size()));
    for (const quint16 link : links)
        b += Le16(link);
    if (parentFont == 0)
        b += font;
    b += Str(text) + Str(key) + Str(remark);
    for (const auto& [name, code] : approvers)
        b += Str(name) + Str(code);
    return b;
}

namespace {
QByteArray arrowBytes(const ArrowRec& a)
{
    QByteArray b;
    b += char(a.kind);
    b += char(a.width);
    b += char(a.height);
    return b + Le32(a.color);
}
}  // namespace

// The fixed part is 28 bytes: 10 up to the colour, 4 single bytes and two arrows of 7. byte10 and
// byte11 thus stand at offsets 10 and 11. The bends follow at 8 bytes each, so their count is
// written ahead of them.
QByteArray ConnRec::bytes() const
{
    QByteArray b = Le16(source) + Le16(dest) + Le16(int(bends.size())) + Le32(color);
    b += char(byte10);
    b += char(byte11);
    b += char(style);
    b += char(parentFont);
    b += arrowBytes(sourceArrow) + arrowBytes(destArrow);
    for (const QPoint& p : bends)
        b += Le32(p.x()) + Le32(p.y());
    if (parentFont == 0)
        b += font;
    return b + Str(text) + Str(key);
}

// Objects come before connections, each list behind its 16-bit count; an empty chart is four zero
// bytes.
QByteArray ChartStream(const std::vector<ObjRec>& objects, const std::vector<ConnRec>& connections)
{
    QByteArray b = Le16(int(objects.size()));
    for (const ObjRec& o : objects)
        b += o.bytes();
    b += Le16(int(connections.size()));
    for (const ConnRec& c : connections)
        b += c.bytes();
    return b;
}

}  // namespace pelor::test
