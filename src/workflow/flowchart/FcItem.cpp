// SPDX-License-Identifier: GPL-3.0-or-later
#include "FcItem.h"

#include "core/Text.h"
#include "workflow/flowchart/FlowChart.h"
#include "workflow/flows/FlowPublic.h"

namespace pelor::flowchart {

namespace {
// Height takes 2 bytes at 0, colour 4 at 2, then pitch, style and charset one byte each at 6, 7
// and 8. Reading and writing share this layout.
constexpr int kFontFixedBytes = 9;
}

TdxFcItem::TdxFcItem(TdxCustomFlowChart& owner)
    : m_owner(owner), m_font(owner.Font()), m_displayFont(owner.Font())
{
    if (owner.EffectiveZoom() != 100)
        RefreshDisplayFont();
}

const QString& TdxFcItem::Key() const
{
    if (!m_hasKey) {
        m_key.Set(NewGuidKey());
        m_hasKey = true;
    }
    return m_key.Text();
}

const QByteArray& TdxFcItem::KeyBytes() const
{
    // Called for its effect: an item without a key gets one here, before its bytes are handed out.
    Key();
    return m_key.Bytes();
}

void TdxFcItem::SetStoredKey(QByteArray bytes)
{
    m_key.SetStored(std::move(bytes));
    // Marks the key as present, so that Key() never replaces a stored key with a new one.
    m_hasKey = true;
}

TdxFcItem::~TdxFcItem() = default;

void TdxFcItem::RefreshDisplayFont()
{
    // Scaling starts from the item's own font each time, so the rounding of earlier zooms does not
    // add up.
    m_displayFont = m_font;
    const int z = m_owner.EffectiveZoom();
    // At 100 % the display font is the font itself, its height not rounded through points.
    if (z != 100)
        m_displayFont.SetSize(MulDiv(m_font.Size(), z, 100));
}

void TdxFcItem::ReportChanged() { m_owner.Changed(this); }

void TdxFcItem::SetFont(const TFcFont& font)
{
    // An equal font still counts while the item follows the chart: setting it ends the following.
    if (font == m_font && !ParentFont())
        return;
    m_font = font;
    // The bytes as read describe the old font. Left in place, WriteFontRecord would write them
    // instead of the new font.
    m_fontRecord.clear();
    m_parentFont = 0;
    RefreshDisplayFont();
    if (!Text().isEmpty())
        FontChanged();
    ReportChanged();
}

void TdxFcItem::SetParentFont(bool parent)
{
    if (parent == ParentFont())
        return;
    m_parentFont = parent ? 1 : 0;
    // Ending the following changes the flag alone: the item keeps the font it had from the chart.
    if (parent) {
        m_font = m_owner.Font();
        m_fontRecord.clear();
        RefreshDisplayFont();
        if (!Text().isEmpty())
            FontChanged();
    }
    ReportChanged();
}

void TdxFcItem::SetParentFontByte(quint8 raw)
{
    // The byte is kept as it came, so any value but 0 means following and ParentFontByte() gives
    // the same value back. Neither FontChanged nor ReportChanged is called here.
    m_parentFont = raw;
    if (raw != 0 && !(m_font == m_owner.Font())) {
        m_font = m_owner.Font();
        m_fontRecord.clear();
        RefreshDisplayFont();
    }
}

void TdxFcItem::SetSelected(bool selected) { m_owner.setItemSelected(this, selected); }

void TdxFcItem::Assign(const TdxFcItem& source)
{
    SetText(source.Text());
    // The stored bytes go along, so that a copy writes what the original writes.
    if (m_text.Text() == source.m_text.Text())
        m_text = source.m_text;
    // An item that follows takes the font of its own chart, which may differ from the source's.
    SetParentFont(source.ParentFont());
    if (!source.ParentFont()) {
        SetFont(source.Font());
        // Copied after SetFont, which may clear the record. The name must match because an empty
        // name in the bytes stands for the chart's font.
        if (m_font == source.m_font && source.m_fontRecordChartName == m_owner.Font().Name) {
            m_fontRecord = source.m_fontRecord;
            m_fontRecordChartName = source.m_fontRecordChartName;
        }
    }
}

void TdxFcItem::ReadFontRecord(FcReader& in)
{
    const char* start = in.Take(kFontFixedBytes);
    // Starting from the current font keeps whatever the record does not carry.
    TFcFont font = m_font;
    font.Height = GetAt<qint16>(start, 0);
    font.Color = GetAt<qint32>(start, 2);
    font.Pitch = quint8(start[6]);
    font.Style = quint8(start[7]);
    font.Charset = quint8(start[8]);
    const QByteArray name = in.String();
    // An empty name keeps the current one (the chart's).
    if (!name.isEmpty())
        font.Name = StreamStringText(name);
    m_font = font;
    m_fontRecord = QByteArray(start, kFontFixedBytes);
    FcWriter(m_fontRecord).String(name);
    m_fontRecordChartName = m_owner.Font().Name;
    RefreshDisplayFont();
}

void TdxFcItem::WriteFontRecord(FcWriter& out) const
{
    // Bytes read with an empty name under chart font A would mean B once the chart's font is B.
    // The record is then built from the fields and names A.
    if (!m_fontRecord.isEmpty() && m_fontRecordChartName == m_owner.Font().Name) {
        out.Raw(m_fontRecord);
        return;
    }
    char block[kFontFixedBytes];
    PutAt<qint16>(block, 0, qint16(m_font.Height));
    PutAt<qint32>(block, 2, m_font.Color);
    block[6] = char(m_font.Pitch);
    block[7] = char(m_font.Style);
    block[8] = char(m_font.Charset);
    out.Raw(block, kFontFixedBytes);
    // The name is left out when it is the chart's.
    out.String(m_font.Name == m_owner.Font().Name ? QByteArray() : StreamStringBytes(m_font.Name));
}

}  // namespace pelor::flowchart
