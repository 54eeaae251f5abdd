// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewDesign.h"

#include "views/DefaultView.h"
#include "views/DesignGeometry.h"
#include "views/ViewLookups.h"
#include "views/ViewMessages.h"

#include <algorithm>

namespace pelor::views {

namespace {

// Turns mouse events, commands and property edits into changes of one ViewDocument. A drag runs
// through MouseDown, MouseMove and MouseUp: the press picks the MouseState, the moves shift Bounds
// or stretch the band, and the release marks the change, creates a component or selects by band.
// m_selection holds plain pointers to components that the document owns, so it has to be emptied
// whenever they are removed or reloaded. selectionChanged carries a new selection to CurrentComp,
// the property panel and the repaint.
const QString kParamLibQuestion = QStringLiteral(
    "您改变了参数库名称，是否让系统自动清除您针对原参数库所定义的可选项结构？\r"
    "(提示：如果可选项结构中所引用的参数库字段与您新指定的参数库不匹配，将会发生错误。)");

// Gives a component the row of that index when it lacks it, with the value it reads as.
void ensureRow(TComponentRecord& c, int id)
{
    // A row that exists is left alone, so ShowProperties can call this each time without
    // overwriting an edited value.
    if (c.Props.FindRow(quint8(id)))
        return;
    switch (id) {
    case piName: c.setName(c.Name()); break;
    case piInitValue: c.setInitValue(c.InitValue()); break;
    case piFont: c.Font(); break;
    case piFieldName: c.setFieldName(QString()); break;
    case piAlign: c.setAlign(c.Align()); break;
    case piParamLib: c.setParamLib(QString()); break;
    case piOptionExpr: c.setOptionExpr(QString()); break;
    case piVisible: c.setVisible(c.Visible()); break;
    case piReadonly: c.setReadonly(c.isReadonly()); break;
    case piKind: c.setKind(c.Kind()); break;
    case piCaption: c.setCaption(c.Caption()); break;
    default: break;
    }
}

// Loads the stored view of the given kind into a temporary record, asks for the column names of
// its query and puts the prefix before each. The record and its components are gone on return; no
// stored view or a failed load gives an empty list.
QStringList parentColumns(ViewContext& ctx, const QString& code, int kind, const QString& prefix)
{
    if (!HasStoredView(ctx, code, kind))
        return {};
    TViewRecord parent;
    parent.Context = &ctx;
    parent.ViewLibType = kind;
    TComponentList list;
    if (!LoadViewDef(ctx, code, kind, parent, list))
        return {};
    QStringList out;
    for (const QString& name : QueryFieldNames(ctx, parent.SqlLines()))
        out << prefix + name;
    return out;
}

}  // namespace

const std::vector<int>& RowSetOfKind(int toolKind)
{
    // Indexed directly by tool kind, so the sets must stay in the order of the kinds from etLabel
    // to etDateTime. Entry 0 is the empty set handed out for other kinds.
    static const std::vector<int> sets[] = {
        {},
        {1, 3, 8, 9, 15, 18, 19, 20, 21},
        {1, 2, 3, 8, 15, 16, 19, 20, 21, 22},
        {1, 2, 3, 8, 15, 16, 19, 20, 21, 22},
        {1, 2, 3, 8, 12, 13, 15, 16, 19, 20, 21, 22},
        {1, 3, 15, 18, 19, 21},
        {1, 2, 3, 8, 15, 16, 17, 20, 21},
    };
    return (toolKind >= etLabel && toolKind <= etDateTime) ? sets[toolKind] : sets[0];
}

const std::vector<int>& ViewRowSet()
{
    static const std::vector<int> rows{piCaption};
    return rows;
}

QString NewNamePrefix(int toolKind)
{
    switch (toolKind) {
    case etLabel: return QStringLiteral("LABEL");
    case etEdit: return QStringLiteral("EDIT");
    case etMemo: return QStringLiteral("MEMO");
    case etComboBox: return QStringLiteral("COMBO");
    case etButton: return QStringLiteral("BUTTON");
    case etDateTime: return QStringLiteral("DATETIME");
    default: return QStringLiteral("N/A");
    }
}

ViewDesign::ViewDesign(std::unique_ptr<ViewDocument> doc) : m_doc(std::move(doc)) {}

bool ViewDesign::IsSelected(const TComponentRecord* c) const
{
    return std::find(m_selection.begin(), m_selection.end(), c) != m_selection.end();
}

void ViewDesign::selectionChanged()
{
    // Two selected components give a null current component just as none does, and the panel is
    // then pointed at the view.
    TComponentRecord* cur = m_selection.size() == 1 ? m_selection.front() : nullptr;
    m_doc->CurrentComp = cur;
    const bool alreadyShown =
        Panel && Panel->IsVisible() && Panel->IsShowing() && Panel->Associated() == cur;
    if (!alreadyShown) {
        if (Panel)
            Panel->Associate(cur);
        SetModified();
    }
    if (Repaint)
        Repaint();
}

// Quiet on purpose of its callers: it touches neither the panel nor the modified mark nor the
// screen, so a caller that needs those does them itself.
void ViewDesign::clearSelection()
{
    m_selection.clear();
    m_doc->CurrentComp = nullptr;
}

void ViewDesign::SetSelection(std::vector<TComponentRecord*> sel)
{
    m_selection = std::move(sel);
    selectionChanged();
}

// ---- mouse --------------------------------------------------------------------------------

void ViewDesign::MouseDown(const QPoint& p, MouseMods mods)
{
    m_start = m_last = m_current = p;
    m_moved = false;
    m_dragged = {};
    const int tool = CurrentTool ? CurrentTool() : int(etGeneral);
    // With a palette tool active the press starts a new component even on top of an existing one,
    // so no hit test is made.
    if (tool != etGeneral) {
        clearSelection();
        m_createTool = tool;
        m_state = MouseState::Creating;
        if (Repaint)
            Repaint();
        return;
    }
    TComponentRecord* hit = ComponentAt(Components(), p);
    // Handles exist only for a single selection. They are tested before the hit counts, so a
    // handle lying over another component still resizes the current one.
    const int handle = CurrentComp() ? HandleAt(CurrentComp()->Bounds, p) : 0;
    if (handle) {
        m_state = MouseState::Resizing;
        m_handle = handle;
        m_resizeOrigin = CurrentComp()->Bounds;
        return;
    }
    if (!hit) {
        m_state = MouseState::Selecting;
        return;
    }
    m_state = MouseState::Moving;
    if (mods.shift) {
        // Shift only adds: a component already selected stays selected, and the drag moves the
        // whole group.
        if (!IsSelected(hit)) {
            m_selection.push_back(hit);
            selectionChanged();
        }
    } else if (mods.ctrl) {
        if (IsSelected(hit)) {
            std::erase(m_selection, hit);
            // The pressed component has just left the selection; staying in Moving would let the
            // following moves drag the remaining ones.
            m_state = MouseState::Idle;
        } else {
            m_selection.push_back(hit);
        }
        selectionChanged();
    } else if (!IsSelected(hit)) {
        m_selection = {hit};
        selectionChanged();
    }
}

void ViewDesign::MouseMove(const QPoint& p, const QSize& clamp)
{
    switch (m_state) {
    case MouseState::Creating:
    case MouseState::Selecting:
        m_current = p;
        break;
    case MouseState::Moving: {
        // The pointer is clamped, not the components. With a width of 800 and m_last at x 790, a
        // move to 850 shifts by 10 and a further move to 900 by 0; coming back to 795 shifts by
        // -5. Neither size may be negative, because std::clamp needs its bounds in order.
        const QPoint q(std::clamp(p.x(), 0, clamp.width()), std::clamp(p.y(), 0, clamp.height()));
        const QPoint d = q - m_last;
        if (d.isNull())
            break;
        for (TComponentRecord* c : m_selection) {
            c->Bounds.Left += d.x();
            c->Bounds.Right += d.x();
            c->Bounds.Top += d.y();
            c->Bounds.Bottom += d.y();
        }
        m_dragged += d;
        m_moved = true;
        m_last = q;
        break;
    }
    case MouseState::Resizing:
        if (CurrentComp()) {
            ResizeByHandle(CurrentComp()->Bounds, m_handle, p);
            m_moved = true;
        }
        break;
    case MouseState::Idle:
        break;
    }
}

void ViewDesign::MouseUp(const QPoint& p)
{
    const MouseState state = m_state;
    // Idle is set before any hook runs, so a repaint called from here no longer sees an active
    // band. The switch below works on the saved state.
    m_state = MouseState::Idle;
    if (state == MouseState::Creating || state == MouseState::Selecting)
        m_current = p;
    const TBounds band = BandBounds(m_start, m_current);
    switch (state) {
    case MouseState::Moving:
        // A moved component is a changed view, so that closing asks to save it.
        if (m_moved)
            SetModified();
        break;
    case MouseState::Resizing:
        if (CurrentComp()) {
            // The rectangle is put in order only on release, since the handle works on the raw
            // edges during the drag. Comparing it with the origin afterwards leaves the view
            // unmarked when the drag ended where it began.
            CurrentComp()->Bounds = Ordered(CurrentComp()->Bounds);
            if (CurrentComp()->Bounds != m_resizeOrigin)
                SetModified();
        }
        m_handle = 0;
        break;
    case MouseState::Creating: {
        TBounds b = band;
        // Each direction without extent gets its own default: a band with Left and Right at 40 is
        // widened to Right 140, and Top and Bottom at 30 become 30 and 50.
        if (b.Left == b.Right)
            b.Right = b.Left + 100;
        if (b.Top == b.Bottom)
            b.Bottom = b.Top + 20;
        TComponentRecord& c = CreateComponent(m_createTool, b);
        m_selection = {&c};
        selectionChanged();
        break;
    }
    case MouseState::Selecting: {
        std::vector<TComponentRecord*> found;
        for (const auto& c : Components())
            if (BandTakes(band, c->Bounds))
                found.push_back(c.get());
        // Sorted copies are compared because the selection is in picking order and the band's
        // finds are in list order. The same set of components therefore keeps its order and
        // triggers no change.
        std::vector<TComponentRecord*> a = found;
        std::vector<TComponentRecord*> b = m_selection;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        if (a != b)
            SetSelection(std::move(found));
        break;
    }
    case MouseState::Idle:
        break;
    }
    m_dragged = {};
    if (Repaint)
        Repaint();
    if (SetCurrentTool)
        SetCurrentTool(etGeneral);
}

void ViewDesign::DoubleClick()
{
    // Ends whatever the press began, so the release that follows finds Idle and creates, selects
    // or marks nothing. Movement already applied to the components stays.
    m_state = MouseState::Idle;
    m_dragged = {};
    m_handle = 0;
}

bool ViewDesign::BandActive() const
{
    return m_state == MouseState::Creating || m_state == MouseState::Selecting;
}

TBounds ViewDesign::Band() const { return BandBounds(m_start, m_current); }

Qt::CursorShape ViewDesign::CursorAt(const QPoint& p) const
{
    // While resizing, the cursor stays that of the grabbed handle even if the pointer has left it.
    if (m_state == MouseState::Resizing)
        return HandleCursor(m_handle);
    return CurrentComp() ? HandleCursor(HandleAt(CurrentComp()->Bounds, p)) : Qt::ArrowCursor;
}

// ---- operations ---------------------------------------------------------------------------

void ViewDesign::DeleteSelection()
{
    if (m_selection.empty())
        return;
    // The panel must let go first, as it may hold a pointer to a component that the loop frees.
    if (Panel && Panel->IsShowing() && Panel->Associated() && IsSelected(Panel->Associated()))
        Panel->Clear();
    for (TComponentRecord* c : m_selection)
        m_doc->RemoveComponent(c);
    clearSelection();
    // Deleting several leaves the window showing the view, which alone would mark nothing.
    SetModified();
    selectionChanged();
}

void ViewDesign::AlignComponents(int operation)
{
    if (!AlignBounds(m_selection, operation))
        return;
    SetModified();
    if (Repaint)
        Repaint();
}

namespace {

void moveSelected(TComponentList& list, const ViewDesign& d, bool toFront)
{
    // Elements for which the test is true go first, and the order within both groups is kept. With
    // A B C D and B, D selected, to front gives A C B D and to back gives B D A C; the end of the
    // list is the front.
    std::stable_partition(list.begin(), list.end(), [&](const auto& c) {
        return d.IsSelected(c.get()) != toFront;
    });
}

}  // namespace

void ViewDesign::BringSelectionToFront()
{
    moveSelected(Components(), *this, true);
    if (!m_selection.empty())
        SetModified();
    if (Repaint)
        Repaint();
}

void ViewDesign::SendSelectionToBack()
{
    moveSelected(Components(), *this, false);
    if (!m_selection.empty())
        SetModified();
    if (Repaint)
        Repaint();
}

TComponentRecord& ViewDesign::CreateComponent(int toolKind, const TBounds& bounds)
{
    auto c = NewComponent(m_doc->View(), toolKind, bounds);
    c->setAlign(1);
    // The counter is raised before use, so the first label is LABEL1. The range check also keeps
    // the index within m_counters.
    const int n = (toolKind >= etLabel && toolKind <= etRect) ? ++m_counters[toolKind] : 0;
    const QString name = toolKind >= etLabel && toolKind <= etDateTime
                             ? NewNamePrefix(toolKind) + QString::number(n)
                             : NewNamePrefix(toolKind);
    c->setName(name);
    switch (toolKind) {
    case etLabel: c->setFieldName(QString()); break;
    case etEdit:
    case etMemo: c->setFieldName(QString()); break;
    case etComboBox:
        c->setParamLib(QString());
        c->setOptionExpr(QString());
        c->setFieldName(QString());
        break;
    case etDateTime:
        c->setKind(0);
        c->setFieldName(QString());
        break;
    default: break;
    }
    if (toolKind == etLabel || toolKind == etButton)
        c->setCaption(name);
    else
        c->setInitValue(QString());
    // Fills in the rows that the setters above have not created, so the property window finds the
    // full set of the kind.
    for (int id : RowSetOfKind(toolKind))
        ensureRow(*c, id);
    return AddComponent(std::move(c));
}

TComponentRecord& ViewDesign::AddComponent(std::unique_ptr<TComponentRecord> comp)
{
    return m_doc->AddComponent(std::move(comp));
}

void ViewDesign::PropertyChanged(const std::set<int>& rows)
{
    // The component shown in the panel is the one that was edited, so it goes before the current
    // selection.
    TComponentRecord* shown = Panel ? Panel->Associated() : CurrentComp();
    if (shown) {
        // The question comes only when the library changed without a new option expression and an
        // old expression is there to lose. If both rows changed together, the expression is taken
        // as given. A yes clears the expression and ValueField as a pair.
        if (shown->ToolKind == etComboBox && rows.count(piParamLib) && !rows.count(piOptionExpr)
            && !shown->OptionExpr().isEmpty()
            && MsgWarnYesNo(m_doc->Context().prompter(), kParamLibQuestion)) {
            shown->setOptionExpr(QString());
            shown->ValueField.clear();
        }
        if (Repaint)
            Repaint();
    } else {
        if (rows.count(piSql)) {
            // The cached source names, the alias and the view's field names belong to the old
            // query and are dropped together.
            m_sourceFields.reset();
            m_doc->View().setAlias(QString());
            m_doc->View().ForgetFieldNames();
        }
        if (rows.count(piCaption) && CaptionChanged)
            CaptionChanged(m_doc->View().Caption());
    }
    SetModified();
}

std::vector<TPropertyRecord*> ViewDesign::ShowProperties(TComponentRecord* comp)
{
    std::vector<TPropertyRecord*> rows;
    if (!comp) {
        TViewRecord& v = m_doc->View();
        if (!v.Props.FindRow(piCaption))
            v.setCaption(v.Caption());
        for (int id : ViewRowSet())
            if (TPropertyRecord* r = v.Props.FindRow(quint8(id)))
                rows.push_back(r);
        return rows;
    }
    for (int id : RowSetOfKind(comp->ToolKind)) {
        ensureRow(*comp, id);
        if (TPropertyRecord* r = comp->Props.FindRow(quint8(id)))
            rows.push_back(r);
    }
    return rows;
}

const QStringList& ViewDesign::SourceFields()
{
    if (m_sourceFields)
        return *m_sourceFields;
    // The empty list is stored first, so a query without names is not asked again until the query
    // changes or the view is reloaded.
    m_sourceFields.emplace();
    ViewDocument& d = *m_doc;
    ViewContext& ctx = d.Context();
    const QStringList names = QueryFieldNames(ctx, d.View().SqlLines());
    if (names.isEmpty())
        return *m_sourceFields;
    *m_sourceFields = names;
    // At most one parent adds columns: the volume for a file view that has one with a stored view,
    // the project for a file view without a volume or for a volume view.
    if (d.LibType == ltLibFile && d.HasVol && HasStoredView(ctx, d.LibCode, ltLibVol)) {
        *m_sourceFields << parentColumns(ctx, d.LibCode, ltLibVol, QStringLiteral("%当前卷%."));
    } else if ((d.LibType == ltLibFile && d.HasPrj && !d.HasVol)
               || (d.LibType == ltLibVol && d.HasPrj)) {
        *m_sourceFields << parentColumns(ctx, d.LibCode, ltLibPrj, QStringLiteral("%当前项目%."));
    }
    return *m_sourceFields;
}

bool ViewDesign::SaveView()
{
    // An empty set changes no property; it repaints if a component is shown and marks the view
    // modified before the save, which clears the mark on success.
    PropertyChanged({});
    return m_doc->SaveView();
}

bool ViewDesign::ReloadView()
{
    // Must come before the document reloads, because that frees the components m_selection points
    // to.
    clearSelection();
    m_state = MouseState::Idle;
    m_sourceFields.reset();
    const bool loaded = m_doc->ReloadView();
    if (Panel)
        Panel->Associate(nullptr);
    if (CaptionChanged)
        CaptionChanged(loaded ? m_doc->View().Caption() : QStringLiteral("新界面"));
    // Cleared again after the panel and caption hooks, which run once the document has already
    // reset it.
    m_doc->ViewModified = false;
    if (Repaint)
        Repaint();
    return loaded;
}

bool RunDesignCommand(ViewDesign& d, int code)
{
    switch (code) {
    case 1: case 2: case 3: case 4: case 5: case 6: d.AlignComponents(code); return true;
    case 7: d.BringSelectionToFront(); return true;
    case 8: d.SendSelectionToBack(); return true;
    // Codes 7 and 8 are taken by the layering commands, so alignment operations 7 and 8 are
    // reached through 9 and 10. True means that the code is known, not that a save or reload
    // succeeded.
    case 9: d.AlignComponents(7); return true;
    case 10: d.AlignComponents(8); return true;
    case 21: d.ReloadView(); return true;
    case 24: d.SaveView(); return true;
    default: return false;
    }
}

bool SaveIfModified(ViewDesign* d, Prompter& p)
{
    if (!d)
        return false;
    if (!d->ViewModified())
        return true;
    if (!MsgWarnYesNo(p, QStringLiteral("录入界面已经被修改过了，保存吗？")))
        return false;
    // A failed save is no saved view: the caller must not go on as if it were.
    return d->SaveView();
}

}  // namespace pelor::views
