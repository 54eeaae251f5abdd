// SPDX-License-Identifier: GPL-3.0-or-later
#include "workflow/flowchart/WfView.h"

#include "workflow/flowchart/FcStream.h"

namespace pelor::flowchart {

// Adds a kind to the chart's objects and a line width to its connections, and streams each after
// the base class's own fields, so loading must read in the order saving wrote. The view's two
// factories create these types, and its kind searches find them again by cast. The selecting
// methods clear the old selection before they set their own, and the wheel handler turns one event
// into a zoom or a scroll step.
void TWfActiG::LoadFromStream(FcReader& in)
{
    TdxFcObject::LoadFromStream(in);
    m_kind = in.U8();
}

void TWfActiG::SaveToStream(FcWriter& out) const
{
    TdxFcObject::SaveToStream(out);
    out.U8(m_kind);
}

void TWfConnG::SetLineWidth(int width)
{
    // Compares with the width as read, not as stored: setting 1 on a stored 0 returns here, and
    // the 0 is saved again.
    if (width == LineWidth())
        return;
    m_lineWidth = qint16(width);
    Invalidate();
    ReportChanged();
}

void TWfConnG::LoadFromStream(FcReader& in)
{
    TdxFcConnection::LoadFromStream(in);
    m_lineWidth = in.I16();
}

void TWfConnG::SaveToStream(FcWriter& out) const
{
    TdxFcConnection::SaveToStream(out);
    out.I16(m_lineWidth);
}

TdxFcObject* TWfView::NewObject() { return AdoptObject(std::make_unique<TWfActiG>(*this)); }

TdxFcConnection* TWfView::NewConnection() { return AdoptConnection(std::make_unique<TWfConnG>(*this)); }

bool TWfView::SelectKind(int kind)
{
    for (int i = 0; i < ObjectCount(); ++i) {
        auto* obj = dynamic_cast<TWfActiG*>(Objects(i));
        if (obj && obj->Kind() == kind) {
            ClearSelection();
            obj->SetSelected(true);
            return true;
        }
    }
    return false;
}

bool TWfView::HasStartOrEnd() const
{
    for (int i = 0; i < SelectedObjectCount(); ++i) {
        auto* obj = dynamic_cast<TWfActiG*>(SelectedObjects(i));
        // A selected terminate object does not count.
        if (obj && (obj->Kind() == TWfActiG::Start || obj->Kind() == TWfActiG::End))
            return true;
    }
    return false;
}

bool TWfView::SelectConnectionBetween(const TdxFcObject* source, const TdxFcObject* dest)
{
    for (int i = 0; i < ConnectionCount(); ++i) {
        TdxFcConnection* conn = Connections(i);
        // Direction counts: a connection from A to B is not found when asked for B to A.
        if (conn->SourceObject() == source && conn->DestObject() == dest) {
            ClearSelection();
            conn->SetSelected(true);
            return true;
        }
    }
    return false;
}

void TWfView::SelectAllActivities()
{
    ClearSelection();
    for (int i = 0; i < ObjectCount(); ++i) {
        const QString t = Objects(i)->Text();
        // The text decides, not the kind, and it must match exactly: "S" is left out, "S " with a
        // blank is selected.
        if (t != QLatin1String("S") && t != QLatin1String("E") && t != QLatin1String("T"))
            Objects(i)->SetSelected(true);
    }
}

void TWfView::SelectAllConnections()
{
    ClearSelection();
    for (int i = 0; i < ConnectionCount(); ++i)
        Connections(i)->SetSelected(true);
}

void TWfView::MouseWheel(int delta, Qt::KeyboardModifiers mods)
{
    if (mods & Qt::ControlModifier) {
        // Fit mode reads 0: towards the user it becomes 10, away it stays.
        const int zoom = Zoom();
        // Steps of 10 with two stops: 480 becomes 490 and stays there, 30 becomes 20 and stays
        // there.
        if (delta < 0 && zoom < 490)
            SetZoom(zoom + 10);
        else if (delta >= 0 && zoom > 20)
            SetZoom(zoom - 10);
    } else if (mods & Qt::ShiftModifier) {
        SetLeftEdge(LeftEdge() + (delta < 0 ? 30 : -30));
    } else {
        SetTopEdge(TopEdge() + (delta < 0 ? 20 : -20));
    }
}

}  // namespace pelor::flowchart
