// SPDX-License-Identifier: GPL-3.0-or-later
// The design logic of one design window: its document, the selection in the order it was made,
// the naming counters of new components, the mouse states (moving, resizing by a handle,
// creating with the palette's tool, selecting with a rubber band), deletion, alignment,
// layering, the reaction to edits in the property window, saving and reloading. The window
// forwards its mouse and keys here in view coordinates and paints what this holds.
#pragma once

#include "views/ViewDocument.h"

#include <QPoint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace pelor::views {

// What the design logic needs of the property window.
class PropertyPanel {
public:
    virtual ~PropertyPanel() = default;
    virtual bool IsVisible() const = 0;
    // True once pointed at a component or at the view (none), until cleared.
    virtual bool IsShowing() const = 0;
    virtual TComponentRecord* Associated() const = 0;
    // Points the window at a component, or at the view with none.
    virtual void Associate(TComponentRecord* comp) = 0;
    // Empties the window; it then shows nothing.
    virtual void Clear() = 0;
};

enum class MouseState { Idle, Moving, Resizing, Creating, Selecting };

struct MouseMods {
    bool shift = false;
    bool ctrl = false;
};

class ViewDesign {
public:
    explicit ViewDesign(std::unique_ptr<ViewDocument> doc);

    ViewDocument& Doc() { return *m_doc; }
    const ViewDocument& Doc() const { return *m_doc; }
    TComponentList& Components() { return m_doc->Components(); }
    const std::vector<TComponentRecord*>& Selection() const { return m_selection; }
    bool IsSelected(const TComponentRecord* c) const;
    // The one selected component, none when zero or several are selected.
    TComponentRecord* CurrentComp() const { return m_doc->CurrentComp; }
    bool ViewModified() const { return m_doc->ViewModified; }
    void SetModified() { m_doc->ViewModified = true; }

    // Hooks of the window: the property window, the palette's tool (read on a press, set back
    // to the pointer after every release), a repaint and a new caption.
    PropertyPanel* Panel = nullptr;
    std::function<int()> CurrentTool;
    std::function<void(int)> SetCurrentTool;
    std::function<void()> Repaint;
    std::function<void(const QString&)> CaptionChanged;

    // ---- mouse, in view coordinates; clamp is the client area for moving ----
    void MouseDown(const QPoint& p, MouseMods mods);
    void MouseMove(const QPoint& p, const QSize& clamp);
    void MouseUp(const QPoint& p);
    void DoubleClick();
    MouseState State() const { return m_state; }
    // The band while creating or selecting.
    bool BandActive() const;
    TBounds Band() const;
    // How far the selection moved in this drag, and the resized component's rectangle before
    // the drag: the window paints the picture as it was under the outlines.
    QPoint DragOffset() const { return m_dragged; }
    TBounds ResizeOrigin() const { return m_resizeOrigin; }
    // The cursor while idle: the handle under the point.
    Qt::CursorShape CursorAt(const QPoint& p) const;

    // ---- operations ----
    // Every selected component is removed and freed.
    void DeleteSelection();
    void SetSelection(std::vector<TComponentRecord*> sel);
    void AlignComponents(int operation);
    void BringSelectionToFront();
    void SendSelectionToBack();
    // A new component of a kind at the rectangle, named by the kind's counter.
    TComponentRecord& CreateComponent(int toolKind, const TBounds& bounds);
    TComponentRecord& AddComponent(std::unique_ptr<TComponentRecord> comp);

    // The reaction to changed property rows (indices); an empty set only marks modified.
    void PropertyChanged(const std::set<int>& rows);
    // The rows the property window shows for a component of kind 1-6 (none for others), or
    // for the view with none.
    std::vector<TPropertyRecord*> ShowProperties(TComponentRecord* comp);

    // The names a component may be bound to: the query's columns and the parent views'
    // columns as "%当前卷%." or "%当前项目%." + name; built once.
    const QStringList& SourceFields();

    bool SaveView();
    bool ReloadView();

private:
    void selectionChanged();
    void clearSelection();

    std::unique_ptr<ViewDocument> m_doc;
    std::vector<TComponentRecord*> m_selection;
    int m_counters[8] = {};
    MouseState m_state = MouseState::Idle;
    int m_handle = 0;
    int m_createTool = etGeneral;
    QPoint m_start;
    QPoint m_last;
    QPoint m_current;
    bool m_moved = false;
    QPoint m_dragged;
    TBounds m_resizeOrigin;
    std::optional<QStringList> m_sourceFields;
};

// The rows of each kind, in index order; the view shows row 18 only.
const std::vector<int>& RowSetOfKind(int toolKind);
const std::vector<int>& ViewRowSet();

// The name prefix of new components of a kind ("LABEL", "EDIT", …; "N/A" for others).
QString NewNamePrefix(int toolKind);

// Commands 1-10, 21 and 24 of the designer on one design: true for every one of them.
bool RunDesignCommand(ViewDesign& d, int code);
// No design: false; not modified: true; modified: asks "录入界面已经被修改过了，保存吗？"
// and answers whether the view was saved.
bool SaveIfModified(ViewDesign* d, Prompter& p);

}  // namespace pelor::views
