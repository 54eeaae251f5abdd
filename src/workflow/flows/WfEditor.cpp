// SPDX-License-Identifier: GPL-3.0-or-later
#include "workflow/flows/WfEditor.h"

#include "core/Messages.h"
#include "core/Session.h"
#include "views/DesignGeometry.h"
#include "workflow/flows/DmMain.h"
#include "workflow/flows/FlowSave.h"
#include "workflow/flows/FlowUnions.h"

#include <QSet>
#include <algorithm>
#include <cstdlib>

namespace pelor {

using namespace flowchart;

namespace {

// Both ends are included: range(1, 4) gives 1, 2, 3, 4. A start above the end gives an empty list.
QList<int> range(int from, int to)
{
    QList<int> out;
    for (int i = from; i <= to; ++i)
        out << i;
    return out;
}

QStringList numbered(int from, int to, const QString& pattern)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << pattern.arg(i);
    return out;
}

// The order is row by row, because a position tag is the vertical place times 3 plus the
// horizontal one. Tag 5 is 右: 5 / 3 = 1 is the middle row and 5 % 3 = 2 the right column.
const QStringList kPositions{"左上", "上", "右上", "左", "中", "右", "左下", "下", "右下"};
const QStringList kArrowSizes{"10 x 10", "15 x 15", "20 x 20", "25 x 25", "30 x 30"};

// The two minimums are measured in client pixels, before finishCreate converts the drag to chart
// coordinates; the terminal size is set on the object directly, in chart units.
constexpr int kMinWidth = 75;
constexpr int kMinHeight = 25;
constexpr int kTerminalSize = 20;

// Tag 1 gives 10 and tag 5 gives 30, as the captions in kArrowSizes say. syncPanel goes the other
// way with (height - 5) / 5, so a height of 20 gives tag 3, and 3 gives 20 again. A change here
// needs the same change there.
int arrowSide(int tag) { return 5 * tag + 5; }

}  // namespace

const std::vector<WfStyleButton>& WfStyleButtons()
{
    static const std::vector<WfStyleButton> buttons{
        {WfStyle::Shape, "sbShape", "形状", range(0, 9),
         {"无", "矩形", "椭圆", "圆角矩形", "菱形", "北向三角形", "南向三角形", "东向三角形", "西向三角形", "六边形"}, {}, 1},
        {WfStyle::Line, "sbLine", "线宽", range(1, 10), numbered(1, 10, "%1 像素"), {}, 1},
        {WfStyle::ConnLine, "btnLine", "线宽", range(1, 10), numbered(1, 10, "%1 像素"), {}, 1},
        {WfStyle::TextPosition, "sbTextPosition", "文本位置", range(0, 8), kPositions, {}, 4},
        {WfStyle::ImagePosition, "sbImagePosition", "图象位置", range(0, 8), kPositions, {}, 4},
        {WfStyle::Style, "sbStyle", "线型", range(1, 4), {"拉直", "弯曲", "水平方角", "垂直方角"}, {}, 1},
        {WfStyle::SourceArrow, "sbSourceArrow", "开始点形状", {0, 1, 2, 3}, {"无", "箭头", "椭圆", "矩形"}, {1}, 0},
        {WfStyle::DestArrow, "sbDestArrow", "结束点形状", {0, 1, 2, 3}, {"无", "箭头", "椭圆箭头", "矩形箭头"}, {2, 3}, 1},
        {WfStyle::SArrowSize, "sbSArrowSize", "开始点大小", range(1, 5), kArrowSizes, {}, 1},
        {WfStyle::DArrowSize, "sbDArrowSize", "结束点大小", range(1, 5), kArrowSizes, {}, 1},
        {WfStyle::SPoint, "sbSPoint", "开始点位置", range(0, 15), numbered(1, 16, "点 %1"), {}, 0},
        {WfStyle::DPoint, "sbDPoint", "结束点位置", range(0, 15), numbered(1, 16, "点 %1"), {}, 0},
    };
    return buttons;
}

// The list is indexed by the style's own value, so the entries of WfStyleButtons must stay in the
// order of the WfStyle values.
const WfStyleButton& WfStyleButtonOf(WfStyle style) { return WfStyleButtons()[size_t(style)]; }

const std::vector<WfSwatch>& WfSwatches()
{
    // Red sits in the low byte and blue in the third: 红色 is 0x000000FF and 蓝色 is 0x00FF0000.
    static const std::vector<WfSwatch> swatches{
        {"黄色", 0x0000FFFF}, {"黑色", 0x00000000}, {"白色", 0x00FFFFFF}, {"灰色", 0x00808080},
        {"栗色", 0x00000080}, {"红色", 0x000000FF}, {"橄榄色", 0x00008080}, {"绿色", 0x00008000},
        {"橙色", 0x000080FF}, {"茶色", 0x00808000}, {"浅绿色", 0x0000FF00}, {"藏青色", 0x00800000},
        {"蓝色", 0x00FF0000}, {"紫色", 0x00800080}, {"紫红色", 0x00FF00FF}, {"银色", 0x00C0C0C0},
    };
    return swatches;
}

TWfEditor::TWfEditor(FlowContext& context, const QString& flowKey)
    : m_context(context), m_flowKey(flowKey), m_undo(m_view)
{
    m_undo.SetCapacity(30);
    // The panel starts from each button's initial tag, so an object drawn before any style is
    // chosen has defined values to take.
    for (const WfStyleButton& b : WfStyleButtons())
        m_panel.tags[size_t(b.style)] = b.initial;
    // These fonts are only the starting values for the font dialog. Until a font is chosen they
    // are not applied to new items.
    m_panel.objectFont = m_view.Font();
    m_panel.connectFont = m_view.Font();
    m_view.SetBorderStyle(TdxFcBorderStyle::None);
    // The handlers capture this editor, so they must be taken off again before it goes, which the
    // destructor does.
    m_view.OnChange = [this](TdxCustomFlowChart*, TdxFcItem*) { ViewChange(); };
    m_view.OnSelected = [this](TdxCustomFlowChart*, TdxFcItem*) { ViewSelected(); };
    m_view.OnSelection = [this](TdxCustomFlowChart*, TdxFcItem* item, bool& allow) { ViewSelection(item, allow); };
    m_view.OnMouseDown = [this](TdxCustomFlowChart*, Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
        ViewMouseDown(b, m, x, y);
    };
    m_view.OnMouseMove = [this](TdxCustomFlowChart*, Qt::MouseButton, Qt::KeyboardModifiers m, int x, int y) {
        ViewMouseMove(m, x, y);
    };
    m_view.OnMouseUp = [this](TdxCustomFlowChart*, Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
        ViewMouseUp(b, m, x, y);
    };
    m_view.OnKeyDown = [this](TdxCustomFlowChart*, int& key, Qt::KeyboardModifiers m) { ViewKeyDown(key, m); };
}

TWfEditor::~TWfEditor()
{
    // The view's handlers call back into this editor; none may run while it goes.
    m_view.OnChange = nullptr;
    m_view.OnSelected = nullptr;
    m_view.OnSelection = nullptr;
    m_view.OnMouseDown = m_view.OnMouseMove = m_view.OnMouseUp = nullptr;
    m_view.OnKeyDown = nullptr;
    m_window = nullptr;
    clearBuffer();
}

void TWfEditor::SetView(WfEditorView* view)
{
    // The window may be absent; calls to it are guarded by a null test, and passing null here
    // detaches it. A newly attached window gets the panel and the command states at once, as it
    // has missed the earlier changes.
    m_window = view;
    if (m_window) {
        showPanel();
        publishActions();
    }
}

// ---- opening ----

bool TWfEditor::FormShow()
{
    bool ok = false;
    // Recording is off while the drawing is read, so that the steps of loading do not become steps
    // to undo.
    m_record = false;
    try {
        Query& q = m_context.DmMain.QryTemp;
        // The key is bound, not spliced into the statement.
        if (q.open(QStringLiteral("SELECT * FROM FLOWDEF WHERE GUID=?"), {m_flowKey}) && !q.eof()) {
            m_context.CurrentFlowQzh = q.value(QStringLiteral("QZH")).toString();
            const QVariant ini = q.value(QStringLiteral("INI"));
            // A flow whose INI is null has no drawing yet. That counts as a successful opening
            // with an empty chart, unlike a missing row, which leaves ok false.
            ok = true;
            if (!ini.isNull()) {
                // Read whole into a fresh view first: a broken stream must not leave part of a
                // drawing that a save would then store.
                QByteArray bytes = ini.toByteArray();
                TWfView fresh;
                ok = TransferChart(false, fresh, bytes);
                // The same bytes are read a second time, now into the real view, after the trial
                // read has shown that they can be read in full.
                if (ok)
                    ok = TransferChart(false, m_view, bytes);
            }
        }
        q.close();
    } catch (...) {
        // An exception from the query or the stream ends in the same place as a failed read: an
        // empty chart and one warning.
        ok = false;
    }
    if (!ok) {
        m_view.Clear();
        MsgWarn(m_context.session.prompter, kFlowReadFailed);
    }
    m_record = true;
    // With recording on again, this records the state just opened, which gives later undo steps a
    // drawing to return to.
    ViewChange();
    return ok;
}

// ---- recording ----

void TWfEditor::ViewChange()
{
    // The panel follows the change even when nothing is recorded, as during loading or an undo.
    if (m_window)
        ViewSelected();
    if (!m_record)
        return;
    // Inside a mouse press or a key stroke the changes are only noted. endAction then records them
    // together, so a drag that changes the drawing many times is undone in one step.
    if (m_inAction) {
        m_changedInAction = true;
        return;
    }
    record();
}

void TWfEditor::record()
{
    m_undo.Record();
    publishActions();
}

void TWfEditor::BeginPress(bool doubleClick, const QPoint& at)
{
    // The chart may take the press for a drag of its own and not report it: the point is kept here.
    m_down = m_last = clamp(at.x(), at.y());
    // From here until endAction, which ViewMouseUp calls last, the changes belong to one action.
    m_inAction = true;
    m_changedInAction = false;
    // ViewMouseDown takes this flag and resets it, so it holds for the next reported press only.
    m_doubleClick = doubleClick;
}

void TWfEditor::endAction()
{
    if (!m_inAction)
        return;
    // Must be cleared before ViewChange runs, which would otherwise only set the changed flag
    // again and record nothing.
    m_inAction = false;
    if (m_changedInAction) {
        m_changedInAction = false;
        ViewChange();
    }
}

void TWfEditor::KeyPress(int key, Qt::KeyboardModifiers mods)
{
    // A key struck while a mouse button is down joins the action already open. It must not close
    // that action, or the rest of the drag would be recorded apart from its beginning.
    const bool outer = !m_inAction;
    if (outer) {
        m_inAction = true;
        m_changedInAction = false;
    }
    m_view.KeyDown(key, mods);
    if (outer)
        endAction();
}

void TWfEditor::actUndoExecute()
{
    if (!m_undo.CanUndo())
        return;
    const bool record = m_record;
    // Undoing changes the drawing, and the change handler would record that as a new step. The
    // earlier setting is put back afterwards instead of a plain true, in case recording was
    // already off.
    m_record = false;
    m_undo.Undo();
    m_record = record;
    if (m_window)
        ViewSelected();
    publishActions();
}

// ---- the panel and the enabled commands ----

void TWfEditor::ViewSelected()
{
    // While m_sync is off the panel, the window and the command states stay as they are, whatever
    // happens to the selection.
    if (!m_sync)
        return;
    syncPanel();
    showPanel();
    publishActions();
}

void TWfEditor::syncPanel()
{
    WfEditorPanel& p = m_panel;
    auto set = [&p](WfStyle s, int v) { p.tags[size_t(s)] = v; };
    // With nothing selected the background colour shown is the chart's own. While the creation
    // button is down it is left alone, so that the colour chosen for the next object is not
    // overwritten.
    if (m_view.SelectedCount() == 0 && !m_panel.createObject)
        p.bkColor = m_view.Color();
    // The panel shows the first selected object, not a mixture of them all.
    if (TdxFcObject* obj = m_view.SelectedObjects(0)) {
        // Start, end and terminate objects have a fixed ellipse, so the panel shows a rectangle
        // for them. Otherwise, selecting one would make the next drawn activity an ellipse, since
        // finishCreate takes its shape from this tag.
        const auto* acti = dynamic_cast<const TWfActiG*>(obj);
        set(WfStyle::Shape, acti && acti->Kind() != TWfActiG::Activity ? int(fcsRectangle) : obj->Shape());
        set(WfStyle::Line, obj->FrameWidth());
        set(WfStyle::TextPosition, obj->TextVertPos() * 3 + obj->TextHorzPos());
        set(WfStyle::ImagePosition, obj->ImageVertPos() * 3 + obj->ImageHorzPos());
        p.color = obj->FrameColor();
        p.bkColor = obj->FillColor();
        p.objectFont = obj->Font();
    }
    // Runs after the object part, so when both kinds are selected the colours shown are those of
    // the connection. The background colour comes from the arrow at its destination.
    if (TdxFcConnection* conn = m_view.SelectedConnections(0)) {
        set(WfStyle::Style, conn->Style() + 1);
        p.color = conn->Color();
        p.bkColor = conn->DestArrow().Color();
        set(WfStyle::SourceArrow, conn->SourceArrow().Kind());
        set(WfStyle::DestArrow, conn->DestArrow().Kind());
        if (const auto* wf = dynamic_cast<const TWfConnG*>(conn))
            set(WfStyle::ConnLine, wf->LineWidth());
        set(WfStyle::SArrowSize, std::max(1, (conn->SourceArrow().Height() - 5) / 5));
        set(WfStyle::DArrowSize, std::max(1, (conn->DestArrow().Height() - 5) / 5));
        set(WfStyle::SPoint, LinkPointInRange(conn->SourcePoint()));
        set(WfStyle::DPoint, LinkPointInRange(conn->DestPoint()));
        p.connectFont = conn->Font();
    }
}

void TWfEditor::showPanel()
{
    if (m_window)
        m_window->ShowPanel(m_panel);
}

void TWfEditor::computeActions()
{
    QHash<QString, bool>& a = m_actions;
    const int objs = m_view.SelectedObjectCount();
    const bool any = m_view.SelectedCount() > 0;
    for (const char* name : {"actCut", "actClearSelection", "actDelete", "actProp"})
        a[name] = any;
    // Follows the test in actCopyExecute, which refuses a selection holding a start or end object.
    a["actCopy"] = any && !m_view.HasStartOrEnd();
    a["actPaste"] = !m_buffer.empty();
    a["actBringToFront"] = a["actSendToBack"] = objs > 0;
    a["actNewUnion"] = objs > 1;
    const bool unions = NextUnion(m_view, nullptr) != nullptr;
    a["actAddToUnion"] = unions && objs > 0;
    bool member = false, main = false;
    if (unions && objs > 0) {
        // The objects held by another object's union, gathered once: the selection can be the
        // whole drawing, and this runs on every change of it.
        QSet<const TdxFcObject*> held;
        std::vector<const TdxFcObject*> stack;
        for (int i = 0; i < m_view.ObjectCount(); ++i) {
            const TdxFcObject* m = m_view.Objects(i);
            if (!m->HasLinkedObjects())
                continue;
            // The main object counts as seen from the start, so a ring of links ends the walk and
            // does not make it a member of its own union.
            QSet<const TdxFcObject*> seen{m};
            stack.assign(1, m);
            while (!stack.empty()) {
                const TdxFcObject* o = stack.back();
                stack.pop_back();
                // Links are followed through members as well: if A links to B and B to C, both B
                // and C are held by A's union. Another main object that links back to A can still
                // make A a member.
                for (int k = 0; k < o->LinkedObjectCount(); ++k)
                    if (const TdxFcObject* l = o->LinkedObjects(k); l && !seen.contains(l)) {
                        seen.insert(l);
                        held.insert(l);
                        stack.push_back(l);
                    }
            }
        }
        // One selected member is enough for removing from a union, and one selected main object
        // for clearing one.
        for (int i = 0; i < objs; ++i) {
            member = member || held.contains(m_view.SelectedObjects(i));
            main = main || m_view.SelectedObjects(i)->HasLinkedObjects();
        }
    }
    a["actRemoveFromUnion"] = member;
    a["actClearUnion"] = main;
    a["actClearAllUnions"] = unions;
    a["actUndo"] = m_undo.CanUndo();
    const bool items = m_view.ObjectCount() + m_view.ConnectionCount() > 0;
    a["actFind"] = a["actReplace"] = a["actSelAll"] = items;
    a["actFindNext"] = !m_findText.isEmpty();
    a["actSelAllObj"] = m_view.ObjectCount() > 0;
    a["actSelAllCon"] = m_view.ConnectionCount() > 0;
    a["actRemovePoint"] = a["actSetPoint"] = m_view.SelectedConnectionCount() > 0;
    for (const char* name : {"actAlignLeft", "actAlignRight", "actAlignHCenter", "actIncWidth", "actDecWidth",
                             "actMakeMaxWidth", "actMakeMinWidth", "actMakeSameWidth", "actAlignTop", "actAlignBottom",
                             "actAlignVCenter", "actIncHeight", "actDecHeight", "actMakeMaxHeight", "actMakeMinHeight",
                             "actMakeSameHeight"})
        a[name] = objs >= 2;
    // Fitting (zoom 0) leaves only 适合, which returns to the actual size.
    const int zoom = m_view.Zoom();
    // Both limits are exclusive: at 490 zooming in is off, and at 20 zooming out is off.
    a["actZoomIn"] = zoom != 0 && zoom < 490;
    a["actZoomOut"] = zoom != 0 && zoom > 20;
    a["actActualSize"] = zoom != 0 && zoom != 100;
    a["actFit"] = true;
}

void TWfEditor::publishActions()
{
    // Computed even without a window, so that m_actions is current when one is attached or the
    // states are read.
    computeActions();
    if (m_window)
        m_window->ShowActions(m_actions);
}

// ---- selection ----

void TWfEditor::ViewSelection(TdxFcItem*, bool& allow)
{
    // In the zoom and creation modes a press must not select what lies under it. The editor's own
    // selecting goes through the same handler, so it raises m_forceSelect around the call to be
    // let through.
    if (m_forceSelect == 0 && (m_panel.zoomIn || creationMode()))
        allow = false;
}

void TWfEditor::selectAlone(TdxFcItem* item)
{
    // A counter and not a flag, so that nested uses do not end the permission early. Each increase
    // needs its decrease, or the modes would stop blocking selection.
    ++m_forceSelect;
    m_view.ClearSelection();
    if (item)
        item->SetSelected(true);
    --m_forceSelect;
}

void TWfEditor::updateDragOption()
{
    // In a creation mode a press draws; it never moves what is under it.
    const TdxFcOptions o = m_view.Options();
    // Must be run after each change of a creation button, because the chart reads the drag option
    // and not the panel.
    m_view.SetOptions(creationMode() || m_panel.zoomIn ? o & ~fcoCanDrag : o | fcoCanDrag);
}

// ---- the mouse ----

QPoint TWfEditor::clamp(int x, int y) const
{
    // The pointer is kept inside the view during the editor's drags.
    const QSize s = m_view.ClientSize();
    // A view 800 wide allows x from 0 to 799. The inner max keeps the upper bound from falling
    // below 0 in a view without size, which std::clamp does not permit.
    return QPoint(std::clamp(x, 0, std::max(0, s.width() - 1)), std::clamp(y, 0, std::max(0, s.height() - 1)));
}

void TWfEditor::showPointer(const QPoint& p)
{
    if (!m_window)
        return;
    const QPoint c = m_view.ClientToChart(p.x(), p.y());
    QString text = QStringLiteral("X: %1  Y: %2").arg(c.x()).arg(c.y());
    if (m_creating) {
        // Both corners are converted before they are subtracted, so the width and height shown are
        // in chart units and not in screen pixels.
        const QPoint d = m_view.ClientToChart(m_down.x(), m_down.y());
        text += QStringLiteral("    宽: %1  高: %2").arg(std::abs(c.x() - d.x())).arg(std::abs(c.y() - d.y()));
    }
    m_window->ShowStatus(text);
}

void TWfEditor::ViewMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, int x, int y)
{
    // Both one-time flags are taken and reset before any branch, so that they affect this press
    // and not a later one.
    const bool doubleClick = m_doubleClick;
    m_doubleClick = false;
    m_down = m_last = clamp(x, y);
    const bool skipBand = m_skipBand;
    m_skipBand = false;
    if (button == Qt::LeftButton && m_panel.zoomIn) {
        // Zoom mode: a click zooms in, with Alt out.
        if (mods & Qt::AltModifier)
            actZoomOutExecute();
        else
            actZoomInExecute();
    } else if (button == Qt::LeftButton && !doubleClick && !m_panel.zoomIn) {
        if (m_panel.createObject) {
            m_creating = true;
            if (m_window)
                m_window->ShowOverlay({WfOverlay::Shape, QRect(m_down, m_down), m_panel.tag(WfStyle::Shape), {}, {}});
            showPointer(m_down);
        } else if (m_panel.createConnect) {
            // A connection has to begin on an object; a press elsewhere in this mode starts no
            // drag.
            if (m_view.ObjectAt(m_down.x(), m_down.y())) {
                m_connecting = true;
                if (m_window)
                    m_window->ShowOverlay({WfOverlay::Line, {}, 0, m_down, m_down});
            }
        } else if (m_view.HitTest(m_down.x(), m_down.y()) < fchtInterior) {
            if (!(mods & Qt::ShiftModifier))
                m_view.ClearSelection();
            // The first press after a property dialog starts no band, though it still clears the
            // selection.
            if (!skipBand) {
                m_banding = true;
                if (m_window)
                    m_window->ShowOverlay({WfOverlay::Band, QRect(m_down, m_down), 0, {}, {}});
            }
        }
    }
    // Runs last, because actPropExecute hit-tests the point that was stored in m_down above.
    if (doubleClick)
        ViewDblClick();
}

void TWfEditor::ViewMouseMove(Qt::KeyboardModifiers, int x, int y)
{
    // Only the editor's own drags hold the pointer inside the view; a plain move is reported as it
    // is.
    const QPoint p = m_creating || m_connecting || m_banding ? clamp(x, y) : QPoint(x, y);
    // Kept for the keyboard: a key can finish a drag or open the menu at this point without a
    // mouse event.
    m_last = p;
    if (m_window) {
        if (m_creating)
            m_window->ShowOverlay({WfOverlay::Shape, QRect(m_down, p).normalized(), m_panel.tag(WfStyle::Shape), {}, {}});
        else if (m_connecting)
            m_window->ShowOverlay({WfOverlay::Line, {}, 0, m_down, p});
        else if (m_banding)
            m_window->ShowOverlay({WfOverlay::Band, QRect(m_down, p).normalized(), 0, {}, {}});
    }
    showPointer(p);
}

void TWfEditor::ViewMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, int x, int y)
{
    const QPoint p = clamp(x, y);
    if (button == Qt::LeftButton) {
        // At most one of the three drags is open. A release without any, as after a move made by
        // the chart itself, goes straight to endAction.
        if (m_creating)
            finishCreate(p);
        else if (m_connecting)
            finishConnect(p);
        else if (m_banding)
            finishBand(p, mods);
    } else if (button == Qt::RightButton) {
        // A right click with nothing selected first selects what is under the pointer, so the menu
        // has something to act on. An existing selection is kept, even when the click is beside
        // it.
        if (m_view.SelectedCount() == 0) {
            const int code = m_view.HitTest(p.x(), p.y());
            // The parts of a connection are tested before the object.
            if (code & (fchtLine | fchtText | fchtSourceArrow | fchtDestArrow))
                selectAlone(m_view.ConnectionAt(p.x(), p.y()));
            else if (TdxFcObject* obj = m_view.ObjectAt(p.x(), p.y()))
                selectAlone(obj);
        }
        if (m_window)
            m_window->PopupMenu(p);
    }
    // Must stay after the finishing calls, so that the new object or connection is part of the
    // action recorded here.
    endAction();
}

void TWfEditor::ViewKeyDown(int& key, Qt::KeyboardModifiers mods)
{
    // While an object or a connection is being drawn, any key ends the drag: Escape cancels it,
    // and another key finishes it at the last pointer position if that is far enough from the
    // press.
    if (m_creating || m_connecting) {
        const int dx = std::abs(m_last.x() - m_down.x()), dy = std::abs(m_last.y() - m_down.y());
        // A shape needs at least 6 pixels in both directions, a connection more than 5 in either.
        // A drag of 40 by 3 is therefore cancelled as a shape but finished as a connection.
        const bool nearPress = m_creating ? dx < 6 || dy < 6 : dx <= 5 && dy <= 5;
        if (key == Qt::Key_Escape || nearPress)
            cancelDrag();
        else if (m_creating)
            finishCreate(m_last);
        else
            finishConnect(m_last);
        key = 0;
        return;
    }
    // A selection band reacts to Escape alone; other keys fall through to the shortcuts below.
    if (m_banding && key == Qt::Key_Escape) {
        cancelDrag();
        key = 0;
        return;
    }
    const bool shift = mods & Qt::ShiftModifier, ctrl = mods & Qt::ControlModifier;
    if (key == Qt::Key_Delete && shift) {
        actCutExecute();
        key = 0;
    } else if (key == Qt::Key_Insert && ctrl) {
        actCopyExecute();
        key = 0;
    } else if (key == Qt::Key_Insert && shift) {
        actPasteExecute();
        key = 0;
    } else if (key == Qt::Key_Menu) {
        if (m_window)
            m_window->PopupMenu(m_last);
        key = 0;
    }
}

void TWfEditor::ViewDblClick() { actPropExecute(); }

void TWfEditor::cancelDrag()
{
    // Also the first step of the three finishing methods, which work from m_down and the point
    // they are given. The empty overlay takes the drawn outline off the window.
    m_creating = m_connecting = m_banding = false;
    if (m_window)
        m_window->ShowOverlay({});
}

bool TWfEditor::hasKind(int kind) const
{
    for (int i = 0; i < m_view.ObjectCount(); ++i)
        if (const auto* o = dynamic_cast<const TWfActiG*>(m_view.Objects(i)); o && o->Kind() == kind)
            return true;
    return false;
}

void TWfEditor::finishCreate(const QPoint& at)
{
    cancelDrag();
    QPoint b = at;
    // A short drag is widened to the right of the press point, whichever way it went: pressed at
    // 200 and released at 180, the distance is 20, so the corner moves to 275. The height is
    // treated the same way, downwards.
    if (std::abs(b.x() - m_down.x()) < kMinWidth)
        b.setX(m_down.x() + kMinWidth);
    if (std::abs(b.y() - m_down.y()) < kMinHeight)
        b.setY(m_down.y() + kMinHeight);
    const QPoint c1 = m_view.ClientToChart(m_down.x(), m_down.y()), c2 = m_view.ClientToChart(b.x(), b.y());
    // Without a kind button down the object is an ordinary activity.
    const int kind = m_panel.start ? TWfActiG::Start : m_panel.end ? TWfActiG::End
                     : m_panel.terminate                            ? TWfActiG::Terminate
                                                                    : TWfActiG::Activity;
    m_view.BeginUpdate();
    // The smaller coordinate and the absolute difference turn a drag in any direction into a left
    // top corner with a positive size.
    TdxFcObject* obj = m_view.CreateObject(std::min(c1.x(), c2.x()), std::min(c1.y(), c2.y()), std::abs(c2.x() - c1.x()),
                                           std::abs(c2.y() - c1.y()), m_panel.tag(WfStyle::Shape));
    // Relies on the view creating its objects as TWfActiG; the cast is not checked.
    auto* acti = static_cast<TWfActiG*>(obj);
    applyObjectStyles(obj);
    if (kind != TWfActiG::Activity) {
        // Indexed by the kind value, so the texts must stay in the order of the kinds. The first
        // entry belongs to the activity, which does not come here.
        static const QString kTexts[] = {QString(), "S", "E", "T"};
        // Done after applyObjectStyles, so the fixed size and ellipse replace the dragged size and
        // the shape on the panel. The left top corner stays where it was drawn.
        obj->SetBounds(obj->Left(), obj->Top(), kTerminalSize, kTerminalSize);
        obj->SetShape(fcsEllipse);
        acti->SetKind(quint8(kind));
        obj->SetText(kTexts[kind]);
        // A kind button serves for one object. The creation button itself stays down, so the next
        // drag draws an activity.
        m_panel.start = m_panel.end = m_panel.terminate = false;
    } else {
        acti->SetKind(TWfActiG::Activity);
        // The count already includes the new object and takes in every kind: after one start
        // object and two activities the next is named 活动 4.
        if (obj->Text().isEmpty())
            obj->SetText(QStringLiteral("活动 ") + QString::number(m_view.ObjectCount()));
    }
    m_view.EndUpdate();
    selectAlone(obj);
    updateDragOption();
    // During a mouse action this only marks the change, and the release records it.
    ViewChange();
}

void TWfEditor::finishConnect(const QPoint& at)
{
    cancelDrag();
    // A movement of up to 5 pixels in both directions counts as a click and creates nothing.
    const bool moved = std::abs(at.x() - m_down.x()) > 5 || std::abs(at.y() - m_down.y()) > 5;
    if (moved) {
        TdxFcObject* src = m_view.ObjectAt(m_down.x(), m_down.y());
        TdxFcObject* dst = m_view.ObjectAt(at.x(), at.y());
        // An object that is no TWfActiG is treated as an ordinary activity by the rules below.
        auto kindOf = [](TdxFcObject* o) {
            const auto* a = dynamic_cast<const TWfActiG*>(o);
            return a ? int(a->Kind()) : int(TWfActiG::Activity);
        };
        if (src && dst) {
            const int sk = kindOf(src), dk = kindOf(dst);
            const bool terminal = [](int k) { return k == TWfActiG::End || k == TWfActiG::Terminate; }(dk);
            // Nothing may leave an end or terminate object, nothing may enter a start object, a
            // start may not lead straight to an end or terminate object, and an object may not be
            // joined to itself.
            const bool allowed = src != dst && sk != TWfActiG::End && sk != TWfActiG::Terminate &&
                                 dk != TWfActiG::Start && !(sk == TWfActiG::Start && terminal);
            if (allowed) {
                ++m_forceSelect;
                // If the two objects are already connected, that connection is selected instead of
                // drawing a second one. The counter is needed because the connect mode blocks
                // selection.
                const bool exists = m_view.SelectConnectionBetween(src, dst);
                --m_forceSelect;
                if (!exists) {
                    // The line is fastened at the link points nearest to where the drag began and
                    // ended, and the panel takes these two points over.
                    const int sp = src->NearestLinkPoint(m_down.x(), m_down.y());
                    const int dp = dst->NearestLinkPoint(at.x(), at.y());
                    m_panel.tags[size_t(WfStyle::SPoint)] = sp;
                    m_panel.tags[size_t(WfStyle::DPoint)] = dp;
                    m_view.BeginUpdate();
                    TdxFcConnection* conn = m_view.CreateConnection(src, dst, sp, dp);
                    applyConnStyles(conn);
                    m_view.EndUpdate();
                    selectAlone(conn);
                }
            }
        }
    }
    // Reached on each path, also when no connection was made, so no kind button is left down.
    m_panel.start = m_panel.end = m_panel.terminate = false;
    ViewChange();
}

void TWfEditor::finishBand(const QPoint& at, Qt::KeyboardModifiers mods)
{
    cancelDrag();
    const views::TBounds b = views::BandBounds(m_down, at);
    const QRect band(QPoint(b.Left, b.Top), QPoint(b.Right, b.Bottom));
    if (!(mods & Qt::ShiftModifier))
        m_view.ClearSelection();
    // The items are gathered first and switched afterwards, so the selection handlers do not run
    // while the chart's lists are being walked.
    std::vector<TdxFcItem*> inside;
    for (int i = 0; i < m_view.ObjectCount(); ++i)
        if (m_view.Objects(i)->InRect(band))
            inside.push_back(m_view.Objects(i));
    for (int i = 0; i < m_view.ConnectionCount(); ++i)
        if (m_view.Connections(i)->InRect(band))
            inside.push_back(m_view.Connections(i));
    // Each item is switched over. Without Shift the selection was just cleared, so the items in
    // the band become selected; with Shift an item that was selected before is taken out.
    for (TdxFcItem* item : inside)
        item->SetSelected(!item->Selected());
}

// ---- the creation buttons ----

void TWfEditor::SetCreateObject(bool down)
{
    m_panel.createObject = down;
    // Object and connection mode exclude each other. Leaving object mode also releases the kind
    // buttons, which mean nothing without it.
    if (down)
        m_panel.createConnect = false;
    else
        m_panel.start = m_panel.end = m_panel.terminate = false;
    updateDragOption();
    showPanel();
}

void TWfEditor::SetKindButton(int kind, bool down)
{
    // Any kind other than start and end falls to the terminate button.
    bool* flag = kind == TWfActiG::Start ? &m_panel.start : kind == TWfActiG::End ? &m_panel.end : &m_panel.terminate;
    if (down && (kind == TWfActiG::Start || kind == TWfActiG::End) && hasKind(kind)) {
        // One start and one end object at most: the existing one is selected instead.
        *flag = false;
        // Object mode ends here unless another kind button is still down.
        m_panel.createObject = m_panel.start || m_panel.end || m_panel.terminate;
        updateDragOption();
        ++m_forceSelect;
        m_view.SelectKind(kind);
        --m_forceSelect;
        ViewSelected();
        showPanel();
        return;
    }
    // Releasing all three first keeps at most one kind chosen. Lifting a kind button leaves object
    // mode on, for ordinary activities.
    m_panel.start = m_panel.end = m_panel.terminate = false;
    *flag = down;
    if (down) {
        m_panel.createObject = true;
        m_panel.createConnect = false;
    }
    updateDragOption();
    showPanel();
}

void TWfEditor::SetCreateConnect(bool down)
{
    m_panel.createConnect = down;
    if (down)
        m_panel.createObject = m_panel.start = m_panel.end = m_panel.terminate = false;
    updateDragOption();
    showPanel();
    // Pressing the button with exactly two objects and no connection selected joins them at once;
    // in other cases it only turns the mode on or off.
    if (!down || m_view.SelectedObjectCount() != 2 || m_view.SelectedConnectionCount() != 0)
        return;
    // Two chosen objects are joined as they are, points 0 and 0, without the drawing rules.
    command([this] {
        // The selection order gives the direction: the first selected object is the source, the
        // second the destination.
        TdxFcConnection* conn = m_view.CreateConnection(m_view.SelectedObjects(0), m_view.SelectedObjects(1), 0, 0);
        applyConnStyles(conn);
        selectAlone(conn);
    });
}

// ---- styles ----

void TWfEditor::applyObjectStyles(TdxFcObject* obj)
{
    obj->SetShape(m_panel.tag(WfStyle::Shape));
    obj->SetFrameWidth(m_panel.tag(WfStyle::Line));
    // Splits the position tag again: tag 7, 下, gives column 1 and row 2. syncPanel puts the two
    // together as row * 3 + column.
    obj->SetTextHorzPos(m_panel.tag(WfStyle::TextPosition) % 3);
    obj->SetTextVertPos(m_panel.tag(WfStyle::TextPosition) / 3);
    obj->SetImageHorzPos(m_panel.tag(WfStyle::ImagePosition) % 3);
    obj->SetImageVertPos(m_panel.tag(WfStyle::ImagePosition) / 3);
    obj->SetFrameColor(m_panel.color);
    obj->SetFillColor(m_panel.bkColor);
    // Until the user has chosen a font, the object keeps the one it was created with.
    if (m_panel.objectFontChosen)
        obj->SetFont(m_panel.objectFont);
}

void TWfEditor::applyConnStyles(TdxFcConnection* conn)
{
    // The style tags run from 1 to 4 while the chart counts from 0; syncPanel adds the 1 back.
    conn->SetStyle(m_panel.tag(WfStyle::Style) - 1);
    if (auto* wf = dynamic_cast<TWfConnG*>(conn))
        wf->SetLineWidth(m_panel.tag(WfStyle::ConnLine));
    conn->SourceArrow().SetKind(m_panel.tag(WfStyle::SourceArrow));
    conn->DestArrow().SetKind(m_panel.tag(WfStyle::DestArrow));
    // Both arrows are handled alike: a square of the side given by the size tag, filled with the
    // background colour and not the line colour.
    for (auto [arrow, s] : {std::pair{&conn->SourceArrow(), WfStyle::SArrowSize}, {&conn->DestArrow(), WfStyle::DArrowSize}}) {
        arrow->SetWidth(arrowSide(m_panel.tag(s)));
        arrow->SetHeight(arrowSide(m_panel.tag(s)));
        arrow->SetColor(m_panel.bkColor);
    }
    conn->SetColor(m_panel.color);
    if (m_panel.connectFontChosen)
        conn->SetFont(m_panel.connectFont);
}

void TWfEditor::applyStyle(WfStyle style)
{
    const int tag = m_panel.tag(style);
    // A style that belongs to connections falls to the default branch here, and an object style
    // does so in the second loop, so the caller need not know which kind it concerns.
    for (int i = 0; i < m_view.SelectedObjectCount(); ++i) {
        TdxFcObject* o = m_view.SelectedObjects(i);
        switch (style) {
        case WfStyle::Shape: o->SetShape(tag); break;
        case WfStyle::Line: o->SetFrameWidth(tag); break;
        case WfStyle::TextPosition: o->SetTextHorzPos(tag % 3), o->SetTextVertPos(tag / 3); break;
        case WfStyle::ImagePosition: o->SetImageHorzPos(tag % 3), o->SetImageVertPos(tag / 3); break;
        default: break;
        }
    }
    for (int i = 0; i < m_view.SelectedConnectionCount(); ++i) {
        TdxFcConnection* c = m_view.SelectedConnections(i);
        switch (style) {
        case WfStyle::Style: c->SetStyle(tag - 1); break;
        case WfStyle::ConnLine:
            if (auto* wf = dynamic_cast<TWfConnG*>(c))
                wf->SetLineWidth(tag);
            break;
        case WfStyle::SourceArrow: c->SourceArrow().SetKind(tag); break;
        case WfStyle::DestArrow: c->DestArrow().SetKind(tag); break;
        case WfStyle::SArrowSize: c->SourceArrow().SetWidth(arrowSide(tag)), c->SourceArrow().SetHeight(arrowSide(tag)); break;
        case WfStyle::DArrowSize: c->DestArrow().SetWidth(arrowSide(tag)), c->DestArrow().SetHeight(arrowSide(tag)); break;
        // The object is passed unchanged, so just the link point moves.
        case WfStyle::SPoint: c->SetSource(c->SourceObject(), tag); break;
        case WfStyle::DPoint: c->SetDest(c->DestObject(), tag); break;
        default: break;
        }
    }
}

void TWfEditor::ChooseStyle(WfStyle style, int tag)
{
    command([&] {
        // Stored first, because applyStyle reads the tag from the panel. With nothing selected it
        // still holds for the next item drawn.
        m_panel.tags[size_t(style)] = tag;
        applyStyle(style);
    });
}

void TWfEditor::ApplyColor(TColor color, bool background)
{
    command([&] {
        // The background is the fill of objects and of both arrows of a connection; the other
        // colour is the frame of objects and the line of connections.
        if (background) {
            m_panel.bkColor = color;
            for (int i = 0; i < m_view.SelectedObjectCount(); ++i)
                m_view.SelectedObjects(i)->SetFillColor(color);
            for (int i = 0; i < m_view.SelectedConnectionCount(); ++i) {
                m_view.SelectedConnections(i)->SourceArrow().SetColor(color);
                m_view.SelectedConnections(i)->DestArrow().SetColor(color);
            }
            // Only the background falls back to the chart itself. A frame colour chosen with
            // nothing selected is just kept for new items.
            if (m_view.SelectedCount() == 0)
                m_view.SetColor(color);
        } else {
            m_panel.color = color;
            for (int i = 0; i < m_view.SelectedObjectCount(); ++i)
                m_view.SelectedObjects(i)->SetFrameColor(color);
            for (int i = 0; i < m_view.SelectedConnectionCount(); ++i)
                m_view.SelectedConnections(i)->SetColor(color);
        }
    });
}

void TWfEditor::ColorButton(bool background, bool rightClick)
{
    TColor color = background ? m_panel.bkColor : m_panel.color;
    // A left click applies the colour the button already shows; a right click asks for another
    // first. A cancelled dialog, or no window to ask, changes nothing.
    if (rightClick) {
        const std::optional<TColor> chosen = m_window ? m_window->AskColor(color) : std::nullopt;
        if (!chosen)
            return;
        color = *chosen;
    }
    ApplyColor(color, background);
}

void TWfEditor::ChooseFont(bool connection)
{
    // A reference into the panel, so the assignment below stores the chosen font there before it
    // is given to the selected items.
    TFcFont& font = connection ? m_panel.connectFont : m_panel.objectFont;
    const std::optional<TFcFont> chosen = m_window ? m_window->AskFont(font) : std::nullopt;
    if (!chosen)
        return;
    command([&] {
        font = *chosen;
        (connection ? m_panel.connectFontChosen : m_panel.objectFontChosen) = true;
        if (connection)
            for (int i = 0; i < m_view.SelectedConnectionCount(); ++i)
                m_view.SelectedConnections(i)->SetFont(font);
        else
            for (int i = 0; i < m_view.SelectedObjectCount(); ++i)
                m_view.SelectedObjects(i)->SetFont(font);
    });
}

// ---- the clipboard ----

void TWfEditor::clearBuffer()
{
    // The buffer holds plain pointers to objects living in m_clip, so the two are always emptied
    // together, pointers first.
    m_buffer.clear();
    m_clip.Clear();
}

bool TWfEditor::actCopyExecute()
{
    // A start or end object is never copied: a drawing has one of each at most.
    if (m_view.SelectedObjectCount() == 0 || m_view.HasStartOrEnd())
        return false;
    clearBuffer();
    // Walks the chart order and not the selection order, so that pasting, which brings each copy
    // to the front in turn, keeps the order in which they overlap. Connections are not copied.
    for (int i = 0; i < m_view.ObjectCount(); ++i) {
        TdxFcObject* src = m_view.Objects(i);
        if (!src->Selected())
            continue;
        // The copies belong to the separate chart m_clip, so they survive when a cut deletes the
        // originals.
        TdxFcObject* copy = m_clip.NewObject();
        copy->Assign(*src);
        m_buffer.push_back({copy, 0});
    }
    publishActions();
    return true;
}

void TWfEditor::actCutExecute()
{
    // A refused copy leaves the drawing alone, so a cut deletes nothing that is not in the
    // buffer's reach to restore as objects.
    if (!actCopyExecute())
        return;
    command([this] { m_view.DeleteSelection(); });
}

void TWfEditor::actPasteExecute()
{
    if (m_buffer.empty())
        return;
    command([this] {
        // Pasting may happen while a creation button is down, when selecting the new objects would
        // be blocked.
        ++m_forceSelect;
        m_view.ClearSelection();
        for (const TWfEditorBuferItem& b : m_buffer) {
            // A new activity of the view's own class: a new key, kind 0 and the default approval
            // settings, with the copied look.
            TdxFcObject* obj = m_view.NewObject();
            obj->Assign(*b.item);
            // The shift of 5 is counted from the copied position, not from the last paste, so
            // pasting the same buffer twice puts both sets at the same place.
            obj->SetBounds(b.item->Left() + 5, b.item->Top() + 5, b.item->Width(), b.item->Height());
            obj->BringToFront();
            obj->SetSelected(true);
        }
        --m_forceSelect;
    });
}

void TWfEditor::actDeleteExecute()
{
    if (m_view.SelectedCount() == 0)
        return;
    command([this] { m_view.DeleteSelection(); });
}

// ---- properties and points ----

void TWfEditor::actPropExecute()
{
    if (!m_window)
        return;
    // Tests the point of the last press, not the present pointer position, so the command suits
    // both the double click and the menu opened by a right click.
    const int code = m_view.HitTest(m_down.x(), m_down.y());
    // A point inside an object counts as the object, even when a connection's line or text is hit
    // there too.
    const bool onConnection = !(code & fchtInterior) && (code & (fchtLine | fchtText | fchtSourceArrow | fchtDestArrow));
    const bool onObject = !onConnection && m_view.ObjectAt(m_down.x(), m_down.y());
    bool done = false;
    bool shown = false;
    command([&] {
        // The hit decides only which dialog opens; what it edits is the first selected object, or
        // the first selected connection below.
        if (onObject && m_view.SelectedObjectCount() > 0) {
            TdxFcObject* obj = m_view.SelectedObjects(0);
            const auto* acti = dynamic_cast<const TWfActiG*>(obj);
            shown = true;
            done = m_window->EditActivity(obj, acti ? acti->Kind() : 0);
        } else if (onConnection && m_view.SelectedConnectionCount() > 0) {
            shown = true;
            done = m_window->EditConnection(m_view.SelectedConnections(0));
        }
    });
    // The press that closed the dialog's double click must not start a band.
    if (shown)
        m_skipBand = true;
    (void)done;
}

int TWfEditor::bendAt(const TdxFcConnection* conn, const QPoint& client) const
{
    const auto& pts = conn->DisplayPoints();
    // The display points include the scroll offset, so the client point is moved by the view's
    // edges before the two are compared.
    const QPoint zm = client + QPoint(m_view.LeftEdge(), m_view.TopEdge());
    // With a source object the first display point is the line's end on that object and not a
    // point of the connection. Display index 2 is then bend 1; without a source object it is 2.
    const int first = conn->SourceObject() ? 1 : 0;
    // The two ends of the line are never bend points.
    for (int j = 1; j + 1 < int(pts.size()); ++j)
        if (std::abs(pts[size_t(j)].x() - zm.x()) <= 3 && std::abs(pts[size_t(j)].y() - zm.y()) <= 3)
            return j - first;
    return -1;
}

void TWfEditor::actRemovePointExecute()
{
    command([this] {
        for (int i = 0; i < m_view.SelectedConnectionCount(); ++i) {
            TdxFcConnection* c = m_view.SelectedConnections(i);
            // A selected connection without a bend within 3 pixels of the press is left as it is.
            if (const int b = bendAt(c, m_down); b >= 0)
                c->RemovePoint(b);
        }
    });
}

void TWfEditor::actSetPointExecute()
{
    if (!m_window)
        return;
    for (int i = 0; i < m_view.SelectedConnectionCount(); ++i) {
        TdxFcConnection* c = m_view.SelectedConnections(i);
        const int b = bendAt(c, m_down);
        if (b < 0)
            continue;
        const std::optional<QPoint> p = m_window->AskPoint(c->Points(b));
        if (p)
            command([&] { c->SetPoint(b, *p); });
        // Only the first selected connection with a bend under the press is asked about, also when
        // the dialog was cancelled.
        return;
    }
}

bool TWfEditor::actSaveAsExecute()
{
    bool ok = false;
    // The saver is made for this one call from the session, the view and the flow key, and its
    // answer is carried out of the command through ok.
    command([&] { ok = FlowSave(m_context.session, m_view, m_flowKey).actSaveAsExecute(); });
    return ok;
}

}  // namespace pelor
