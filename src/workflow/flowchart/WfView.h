// SPDX-License-Identifier: GPL-3.0-or-later
// The chart of the flow editor: its objects are activities with a kind, its connections have a
// line width, and the wheel zooms and scrolls it. Its stream carries both extra fields, so it
// and a plain chart cannot read each other's streams.
#pragma once

#include "workflow/flowchart/FlowChart.h"

namespace pelor::flowchart {

class TWfActiG : public TdxFcObject {
public:
    enum Kinds : quint8 { Activity = 0, Start = 1, End = 2, Terminate = 3 };
    using TdxFcObject::TdxFcObject;
    quint8 Kind() const { return m_kind; }
    void SetKind(quint8 kind) { m_kind = kind; }
    void LoadFromStream(FcReader& in) override;
    void SaveToStream(FcWriter& out) const override;

private:
    quint8 m_kind = Activity;
};

class TWfConnG : public TdxFcConnection {
public:
    using TdxFcConnection::TdxFcConnection;
    // The pen width; a width never set (stored 0) reads 1.
    int LineWidth() const { return m_lineWidth == 0 ? 1 : m_lineWidth; }
    void SetLineWidth(int width);
    int PenWidth() const override { return LineWidth(); }
    void LoadFromStream(FcReader& in) override;
    void SaveToStream(FcWriter& out) const override;

private:
    // As stored: 0 until the user sets a width, and written back as it was read.
    qint16 m_lineWidth = 0;
};

class TWfView : public TdxFlowChart {
public:
    TdxFcObject* NewObject() override;
    TdxFcConnection* NewConnection() override;
    // Selects the first object of that kind alone; false, and nothing changes, when none has it.
    bool SelectKind(int kind);
    // Whether a selected object is a start or an end.
    bool HasStartOrEnd() const;
    bool SelectConnectionBetween(const TdxFcObject* source, const TdxFcObject* dest);
    // Every object but the start, end and terminate ones, by their texts.
    void SelectAllActivities();
    void SelectAllConnections();
    void MouseWheel(int delta, Qt::KeyboardModifiers mods) override;
};

}  // namespace pelor::flowchart
