// SPDX-License-Identifier: GPL-3.0-or-later
// The flow editor's commands over the selection and the view: selecting all, the order of
// objects, the layout of 布局, unions, zoom, find and replace, the chart's size and chart files.
// Each runs as one command, so that it records one undo step when it changed the drawing.
#include "workflow/flows/WfEditor.h"

#include "core/Messages.h"
#include "core/Session.h"
#include "core/Text.h"
#include "workflow/flows/DmMain.h"
#include "workflow/flows/FlowUnions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <algorithm>

namespace pelor {

using namespace flowchart;

namespace {

// Replace shows this, and changes nothing, when GbkEncodes turns down the new text.
const QString kUnsavableText = QStringLiteral("文本中含有不能保存的字符！");

// Both limits are tested before a step is taken, so a zoom that is a multiple of ten stops exactly
// on 20 or 490.
constexpr int kZoomStep = 10;
constexpr int kZoomMin = 20;
constexpr int kZoomMax = 490;

// One edge of the layout: how it reads and sets an object's position and size.
struct Axis {
    // Pointers to member functions, so that the one switch in LayoutExecute serves both
    // directions: the same arithmetic runs on Left and Width or on Top and Height.
    int (TdxFcObject::*pos)() const;
    int (TdxFcObject::*size)() const;
    void (TdxFcObject::*setPos)(int);
    void (TdxFcObject::*setSize)(int);
};
const Axis kHorizontal{&TdxFcObject::Left, &TdxFcObject::Width, &TdxFcObject::SetLeft, &TdxFcObject::SetWidth};
const Axis kVertical{&TdxFcObject::Top, &TdxFcObject::Height, &TdxFcObject::SetTop, &TdxFcObject::SetHeight};

// The three Align values move objects and leave their sizes alone; the others resize and leave
// positions alone. AlignStart, AlignEnd, AlignCentre and Same measure against the first selected
// object.
enum class Op { AlignStart, AlignEnd, AlignCentre, Inc, Dec, Max, Min, Same };

struct LayoutCommand {
    const char* action;
    const Axis* axis;
    Op op;
};
// LayoutExecute finds its row here by the action's name, so a name that differs from the caller's
// in a single letter makes that command do nothing.
const LayoutCommand kLayoutCommands[] = {
    {"actAlignLeft", &kHorizontal, Op::AlignStart},   {"actAlignRight", &kHorizontal, Op::AlignEnd},
    {"actAlignHCenter", &kHorizontal, Op::AlignCentre}, {"actIncWidth", &kHorizontal, Op::Inc},
    {"actDecWidth", &kHorizontal, Op::Dec},           {"actMakeMaxWidth", &kHorizontal, Op::Max},
    {"actMakeMinWidth", &kHorizontal, Op::Min},       {"actMakeSameWidth", &kHorizontal, Op::Same},
    {"actAlignTop", &kVertical, Op::AlignStart},      {"actAlignBottom", &kVertical, Op::AlignEnd},
    {"actAlignVCenter", &kVertical, Op::AlignCentre}, {"actIncHeight", &kVertical, Op::Inc},
    {"actDecHeight", &kVertical, Op::Dec},            {"actMakeMaxHeight", &kVertical, Op::Max},
    {"actMakeMinHeight", &kVertical, Op::Min},        {"actMakeSameHeight", &kVertical, Op::Same},
};

}  // namespace

QString WfEditorHelpFile()
{
    // Beside the program, never in the current folder.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("doc/WfEditor.html"));
}

// ---- selection and order ----

void TWfEditor::actSelAllExecute()
{
    // The count is raised just for the selecting call and lowered again inside the same command.
    // Being a count and not a flag, it keeps its meaning when raises are nested.
    command([this] {
        ++m_forceSelect;
        m_view.SelectAll();
        --m_forceSelect;
    });
}

void TWfEditor::actSelAllObjExecute()
{
    command([this] {
        ++m_forceSelect;
        m_view.SelectAllActivities();
        --m_forceSelect;
    });
}

void TWfEditor::actSelAllConExecute()
{
    command([this] {
        ++m_forceSelect;
        m_view.SelectAllConnections();
        --m_forceSelect;
    });
}

void TWfEditor::actClearSelectionExecute()
{
    command([this] { m_view.ClearSelection(); });
}

void TWfEditor::actBringToFrontExecute()
{
    command([this] {
        // Copied first: the order of the selection follows the chart's.
        std::vector<TdxFcObject*> sel;
        for (int i = 0; i < m_view.SelectedObjectCount(); ++i)
            sel.push_back(m_view.SelectedObjects(i));
        for (TdxFcObject* o : sel)
            o->BringToFront();
    });
}

void TWfEditor::actSendToBackExecute()
{
    command([this] {
        // Copied for the same reason as in actBringToFrontExecute: the loop below reorders the
        // chart while it walks the objects.
        std::vector<TdxFcObject*> sel;
        for (int i = 0; i < m_view.SelectedObjectCount(); ++i)
            sel.push_back(m_view.SelectedObjects(i));
        for (TdxFcObject* o : sel)
            o->SendToBack();
    });
}

// ---- layout ----

void TWfEditor::LayoutExecute(const QString& action)
{
    const auto it = std::find_if(std::begin(kLayoutCommands), std::end(kLayoutCommands),
                                 [&](const LayoutCommand& c) { return action == QLatin1String(c.action); });
    // An unknown action, or fewer than two selected objects, returns before command is reached, so
    // no undo step can come of it.
    if (it == std::end(kLayoutCommands) || m_view.SelectedObjectCount() < 2)
        return;
    const Axis& ax = *it->axis;
    std::vector<TdxFcObject*> sel;
    for (int i = 0; i < m_view.SelectedObjectCount(); ++i)
        sel.push_back(m_view.SelectedObjects(i));
    // The first selected object is the reference. Its position and size, and the extremes below,
    // are read before anything moves, so the result does not depend on what the loop has already
    // changed.
    const TdxFcObject* ref = sel.front();
    const int refPos = (ref->*ax.pos)(), refSize = (ref->*ax.size)();
    int largest = 0, smallest = 10000;
    for (const TdxFcObject* o : sel) {
        largest = std::max(largest, (o->*ax.size)());
        smallest = std::min(smallest, (o->*ax.size)());
    }
    command([&] {
        m_view.BeginUpdate();
        for (TdxFcObject* o : sel) {
            const int size = (o->*ax.size)();
            switch (it->op) {
            case Op::AlignStart: (o->*ax.setPos)(refPos); break;
            // With the reference at 100 and 50 wide, an object 20 wide goes to 100 + 50 - 20 =
            // 130, so both end at 150. The reference itself works out to its own position and
            // stays put.
            case Op::AlignEnd: (o->*ax.setPos)(refPos + refSize - size); break;
            // Same numbers: 100 + 25 - 10 = 115. Each half is rounded down by itself, so when one
            // of the two sizes is odd the centres differ by half a unit.
            case Op::AlignCentre: (o->*ax.setPos)(refPos + refSize / 2 - size / 2); break;
            // Inc and Dec step from each object's own size, so differences between the objects are
            // kept.
            case Op::Inc: (o->*ax.setSize)(size + 1); break;
            case Op::Dec: (o->*ax.setSize)(size - 1); break;
            case Op::Max: (o->*ax.setSize)(largest); break;
            case Op::Min: (o->*ax.setSize)(smallest); break;
            case Op::Same: (o->*ax.setSize)(refSize); break;
            }
        }
        m_view.EndUpdate();
    });
}

// ---- unions ----

namespace {

// Links the objects to main, except main itself and the main objects of unions that hold it.
void linkTo(TdxFcObject* main, const std::vector<TdxFcObject*>& objects)
{
    // Linking an object whose union already holds main would put each of the two in the other's
    // union, hence the second test.
    for (TdxFcObject* o : objects)
        if (o != main && !o->IsLinkedTo(main))
            main->LinkObject(o);
}

// A copy in selection order, so callers can go on using it while the chart changes. The order
// matters: actNewUnionExecute makes the first object the main one, and actRemoveFromUnionExecute
// asks about the first.
std::vector<TdxFcObject*> selectedObjects(const TWfView& view)
{
    std::vector<TdxFcObject*> out;
    for (int i = 0; i < view.SelectedObjectCount(); ++i)
        out.push_back(view.SelectedObjects(i));
    return out;
}

}  // namespace

void TWfEditor::actNewUnionExecute()
{
    const std::vector<TdxFcObject*> sel = selectedObjects(m_view);
    if (sel.size() < 2)
        return;
    command([&] { linkTo(sel.front(), sel); });
}

void TWfEditor::actAddToUnionExecute()
{
    const std::vector<TdxFcObject*> sel = selectedObjects(m_view);
    if (sel.empty() || !m_window)
        return;
    // The question is put before command starts, so an answer of null leaves the drawing and the
    // undo buffer alone.
    TdxFcObject* main = m_window->AskUnion(nullptr);
    if (!main)
        return;
    command([&] { linkTo(main, sel); });
}

void TWfEditor::actRemoveFromUnionExecute()
{
    const std::vector<TdxFcObject*> sel = selectedObjects(m_view);
    if (sel.empty() || !m_window)
        return;
    // The window is given the first selected object to ask about, but every selected object is
    // then unlinked from the chosen main one.
    TdxFcObject* main = m_window->AskUnion(sel.front());
    if (!main)
        return;
    command([&] {
        for (TdxFcObject* o : sel)
            main->UnlinkObject(o);
    });
}

void TWfEditor::actClearUnionExecute()
{
    const std::vector<TdxFcObject*> sel = selectedObjects(m_view);
    command([&] {
        for (TdxFcObject* o : sel)
            o->UnlinkAll();
    });
}

void TWfEditor::actClearAllUnionsExecute()
{
    // Goes over the whole chart, whatever is selected.
    command([this] {
        for (int i = 0; i < m_view.ObjectCount(); ++i)
            m_view.Objects(i)->UnlinkAll();
    });
}

// Builds one text from two facts. An object that is main in union 2 and a member of 1 and 3 gives
// "组合2的主项与子项属于组合1, 3"; one that is only a member gives "该子项属于组合1, 3". With neither, or for null,
// the text is empty.
QString TWfEditor::UnionHint(const TdxFcObject* obj) const
{
    if (!obj)
        return {};
    QString hint;
    if (obj->HasLinkedObjects())
        hint = QStringLiteral("组合%1的主项").arg(UnionNumber(m_view, obj));
    QStringList numbers;
    // Each call continues after the union found last; null starts the walk and a null result ends
    // it.
    for (const TdxFcObject* m = NextUnionContaining(m_view, obj, nullptr); m; m = NextUnionContaining(m_view, obj, m))
        numbers << QString::number(UnionNumber(m_view, m));
    if (!numbers.isEmpty())
        hint += (hint.isEmpty() ? QStringLiteral("该子项属于") : QStringLiteral("与子项属于")) + QStringLiteral("组合") +
                numbers.join(QStringLiteral(", "));
    return hint;
}

// ---- zoom ----

void TWfEditor::actZoomInExecute()
{
    // Zoom 0 is the fit mode that actFitExecute switches on. It has no percentage to step from, so
    // zooming in or out does nothing there.
    const int zoom = m_view.Zoom();
    if (zoom == 0 || zoom >= kZoomMax)
        return;
    command([&] {
        const int z = zoom + kZoomStep;
        m_view.SetZoom(z);
        // The one selected item is brought into view; the edges scale by the whole hundreds of
        // the zoom.
        const int k = z / 100;
        const QSize client = m_view.ClientSize();
        // This leaves the lambda only: the new zoom is already set and stays, and the view is just
        // not moved.
        if (m_view.SelectedCount() != 1)
            return;
        int x = 0, y = 0;
        // An object is represented by its bottom right corner. For a connection it is the midpoint
        // between the source's bottom right corner and the destination's top left one: a source
        // ending at 150 and a destination starting at 250 give x = 200.
        if (const TdxFcObject* o = m_view.SelectedObjects(0)) {
            x = o->Left() + o->Width();
            y = o->Top() + o->Height();
        } else if (const TdxFcConnection* c = m_view.SelectedConnections(0); c && c->SourceObject() && c->DestObject()) {
            const TdxFcObject *s = c->SourceObject(), *d = c->DestObject();
            x = (s->Left() + s->Width() + d->Left()) / 2;
            y = (s->Top() + s->Height() + d->Top()) / 2;
        } else {
            // A connection with a loose end has no midpoint, so the view stays where it is.
            return;
        }
        // At zoom 200, k is 2: with x = 400 and a client 600 wide the left edge becomes (400 -
        // 300) * 2 = 200. Below zoom 100, k is 0 and both edges are set to 0.
        m_view.SetLeftEdge((x - client.width() / 2) * k);
        m_view.SetTopEdge((y - client.height() / 2) * k);
    });
}

void TWfEditor::actZoomOutExecute()
{
    const int zoom = m_view.Zoom();
    if (zoom == 0 || zoom <= kZoomMin)
        return;
    command([&] { m_view.SetZoom(zoom - kZoomStep); });
}

void TWfEditor::actFitExecute()
{
    // A toggle: fit goes to 100, and any other zoom goes to fit. The zoom in use before is not
    // remembered.
    command([this] { m_view.SetZoom(m_view.Zoom() == 0 ? 100 : 0); });
}

void TWfEditor::actActualSizeExecute()
{
    // Fit mode is left alone here too; actFitExecute is the way out of it.
    if (m_view.Zoom() == 0 || m_view.Zoom() == 100)
        return;
    command([this] { m_view.SetZoom(100); });
}

void TWfEditor::SetZoomMode(bool down)
{
    // Pressing the zoom tool releases the other tools of the panel; releasing it presses none of
    // them. The two calls below come after the flags are set, in both cases.
    m_panel.zoomIn = down;
    if (down)
        m_panel.createObject = m_panel.createConnect = m_panel.start = m_panel.end = m_panel.terminate = false;
    updateDragOption();
    showPanel();
}

// ---- find and replace ----

QString TWfEditor::SelectedText() const
{
    // With exactly one item selected and no object among the selection, that item must be a
    // connection, so the last line needs no test.
    if (m_view.SelectedCount() != 1)
        return {};
    if (const TdxFcObject* o = m_view.SelectedObjects(0))
        return o->Text();
    return m_view.SelectedConnections(0)->Text();
}

bool TWfEditor::Find(const QString& text, const WfFindOptions& options)
{
    m_findText = text;
    m_findOptions = options;
    // Forgetting the last found item makes the search start at the first object again.
    m_found = {};
    return actFindNextExecute();
}

bool TWfEditor::actFindNextExecute()
{
    if (m_findText.isEmpty())
        return false;
    const WfFound found = WfFindNext(m_view, m_findText, m_findOptions, m_found);
    // The old selection is cleared even when nothing was found.
    command([&] {
        m_view.ClearSelection();
        if (found.kind == WfFound::Object) {
            TdxFcObject* o = m_view.Objects(found.index);
            selectAlone(o);
            m_view.MakeVisible(o);
        } else if (found.kind == WfFound::Connection) {
            TdxFcConnection* c = m_view.Connections(found.index);
            selectAlone(c);
            if (c->SourceObject())
                m_view.MakeVisible(c->SourceObject());
        }
    });
    // A failed search keeps the previous place, so the next one still continues from there.
    if (found.kind != WfFound::None)
        m_found = found;
    return found.kind != WfFound::None;
}

bool TWfEditor::Replace(const QString& text, const QString& with, const WfFindOptions& options, bool all)
{
    if (text.isEmpty())
        return false;
    // Tested before the search fields are stored, so a refused replacement leaves the text and
    // options of the last search as they were.
    if (!GbkEncodes(with)) {
        MsgWarn(m_context.session.prompter, kUnsavableText);
        return false;
    }
    m_findText = text;
    m_findOptions = options;
    const Qt::CaseSensitivity cs = options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Collected before any text changes. Objects and connections share the base TdxFcItem, so one
    // loop can handle both.
    std::vector<TdxFcItem*> items;
    if (all) {
        for (int i = 0; i < m_view.ObjectCount(); ++i)
            items.push_back(m_view.Objects(i));
        for (int i = 0; i < m_view.ConnectionCount(); ++i)
            items.push_back(m_view.Connections(i));
    } else {
        // Only the one selected object and the one selected connection.
        if (m_view.SelectedObjectCount() == 1)
            items.push_back(m_view.SelectedObjects(0));
        if (m_view.SelectedConnectionCount() == 1)
            items.push_back(m_view.SelectedConnections(0));
    }
    // Set inside the command and read after it, which relies on command running its function
    // before it returns.
    bool changed = false;
    command([&] {
        m_view.BeginUpdate();
        for (TdxFcItem* item : items) {
            QString t = item->Text();
            if (!t.contains(text, cs))
                continue;
            // Inserted text is not searched again, so replacing "a" with "aa" ends after one pass.
            // Replacing a text with itself still counts as a change in the result.
            t.replace(text, with, cs);
            item->SetText(t);
            changed = true;
        }
        m_view.EndUpdate();
    });
    return changed;
}

// ---- the chart's size and chart files ----

void TWfEditor::actViewSizeExecute()
{
    if (!m_window)
        return;
    (void)m_window->AskChartSize(QSize(m_view.ChartWidth(), m_view.ChartHeight()));
}

bool TWfEditor::OpenFile(const QString& fileName)
{
    QFile file(fileName);
    QByteArray bytes;
    bool ok = file.open(QIODevice::ReadOnly);
    if (ok)
        bytes = file.readAll();
    if (ok) {
        try {
            // A trial load into a throwaway view: a file that cannot be read as a chart fails
            // here, before the open drawing is touched. Both loads use the same bytes, so a file
            // changing on disk cannot make them differ.
            TWfView fresh;
            fresh.LoadFromBytes(bytes);
        } catch (...) {
            ok = false;
        }
    }
    if (!ok) {
        MsgWarn(m_context.session.prompter, kFlowReadFailed);
        return false;
    }
    command([&] {
        // Caught inside the lambda so that the exception does not pass through command; the
        // failure is reported by the return value alone.
        try {
            m_view.LoadFromBytes(bytes);
        } catch (...) {
            ok = false;
        }
    });
    return ok;
}

}  // namespace pelor
