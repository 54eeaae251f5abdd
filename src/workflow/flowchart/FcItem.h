// SPDX-License-Identifier: GPL-3.0-or-later
// What objects and connections of a flow chart share: the owner, the text and key, the font
// with its following of the chart's font, and the selection state. Items are owned by their
// chart; only the chart frees them.
#pragma once

#include "workflow/flowchart/FcStream.h"
#include "workflow/flowchart/FcTypes.h"

#include <vector>

namespace pelor::flowchart {

class TdxCustomFlowChart;
class TdxFcObject;
class TdxFcConnection;

class TdxFcItem {
public:
    explicit TdxFcItem(TdxCustomFlowChart& owner);
    virtual ~TdxFcItem();
    TdxFcItem(const TdxFcItem&) = delete;
    TdxFcItem& operator=(const TdxFcItem&) = delete;

    TdxCustomFlowChart& Owner() const { return m_owner; }
    virtual TdxFcObject* AsObject() { return nullptr; }
    virtual TdxFcConnection* AsConnection() { return nullptr; }

    const QString& Text() const { return m_text.Text(); }
    virtual void SetText(const QString& text) = 0;
    // The item's identity in the flow tables: a new key for a new item, the stored one once read.
    const QString& Key() const;

    const TFcFont& Font() const { return m_font; }
    // A new font: the item stops following the chart's font.
    void SetFont(const TFcFont& font);
    bool ParentFont() const { return m_parentFont != 0; }
    void SetParentFont(bool parent);
    // The font at the chart's zoom: the size scaled, everything else as Font.
    const TFcFont& DisplayFont() const { return m_displayFont; }

    bool Selected() const { return m_selected; }
    // The selection rules of the chart apply (a refused item stays unselected).
    void SetSelected(bool selected);
    bool Destroying() const { return m_destroying; }
    bool Painted() const { return m_painted; }
    void SetPainted(bool painted) { m_painted = painted; }

    // Copies the item fields of another item (text and font), never the key.
    virtual void Assign(const TdxFcItem& source);
    // Repaints what the font changed.
    virtual void FontChanged() = 0;
    // Repaints the item's area.
    virtual void Invalidate() = 0;
    // The chart's list of selected objects, or of selected connections.
    virtual std::vector<TdxFcItem*>& SelectionList() = 0;

protected:
    // Follows a change of the zoom: the display font.
    void RefreshDisplayFont();
    // Reports a change to the chart (nothing while it reads a stream).
    void ReportChanged();
    // The font record (written only when the item does not follow the chart's font).
    void ReadFontRecord(FcReader& in);
    void WriteFontRecord(FcWriter& out) const;
    quint8 ParentFontByte() const { return m_parentFont; }
    void SetParentFontByte(quint8 raw);
    void SetStoredText(QByteArray bytes) { m_text.SetStored(std::move(bytes)); }
    void SetStoredKey(QByteArray bytes);
    const QByteArray& TextBytes() const { return m_text.Bytes(); }
    const QByteArray& KeyBytes() const;
    // Stores the text; false when it is the same.
    bool StoreText(const QString& text) { return m_text.Set(text); }

private:
    friend class TdxCustomFlowChart;

    TdxCustomFlowChart& m_owner;
    FcText m_text;
    // Made when first asked for, so that an item read from a stream never makes one it drops.
    mutable FcText m_key;
    mutable bool m_hasKey = false;
    TFcFont m_font;
    TFcFont m_displayFont;
    quint8 m_parentFont = 1;
    // The font record as read, with the chart font's name of that moment: written back while
    // neither changed.
    QByteArray m_fontRecord;
    QString m_fontRecordChartName;
    bool m_selected = false;
    bool m_destroying = false;
    // Set once the chart has begun to free the item, so that it is freed once.
    bool m_freeing = false;
    bool m_painted = false;
};

}  // namespace pelor::flowchart
