// SPDX-License-Identifier: GPL-3.0-or-later
// The flow chart: its ordered lists of objects and connections (which it owns), the selection,
// the notifications, the deferral of repaints and the chart stream. The widget that shows it
// implements the canvas; repaints of the model go there.
#pragma once

#include "workflow/flowchart/FcConnection.h"
#include "workflow/flowchart/FcLines.h"
#include "workflow/flowchart/FcObject.h"

#include <QIODevice>
#include <QSize>
#include <array>
#include <deque>
#include <functional>
#include <memory>

namespace pelor::flowchart {

class TdxCustomFlowChart;

// Where the chart's repaints go: the widget, or a recorder in tests.
class FlowChartCanvas {
public:
    virtual ~FlowChartCanvas() = default;
    // A rectangle in client coordinates.
    virtual void InvalidateRect(const QRect& rect) = 0;
    virtual void InvalidateAll() = 0;
    // The size of a text drawn on the screen in the font, without word wrapping; each line
    // break starts a line.
    virtual QSize TextExtent(const TFcFont& font, const QString& text) const = 0;
    // Whether a window shows the chart; scroll bars and scrolling need one.
    virtual bool HasWindow() const { return true; }
    // A scroll bar's range min … max (max the far edge of the chart) and its page.
    virtual void SetScrollRange(Qt::Orientation, int min, int max, int page) {}
    virtual void SetScrollPos(Qt::Orientation, int pos) {}
    // Moves the painted pixels by (dx, dy).
    virtual void ScrollContents(int dx, int dy) {}
};

// The image list of the chart's objects, owned by the window. The charts that show it register
// to hear of its changes and of its end.
class FlowChartImages {
public:
    virtual ~FlowChartImages();
    virtual int Count() const = 0;
    virtual QSize ImageSize(int index) const = 0;
    void Register(TdxCustomFlowChart* chart);
    void Unregister(TdxCustomFlowChart* chart);
    bool Destroying() const { return m_destroying; }

protected:
    // Every registered chart repaints.
    void NotifyChanged();
    // The derived list calls this first in its destructor, while it can still answer.
    void NotifyFreed();

private:
    std::vector<TdxCustomFlowChart*> m_charts;
    bool m_destroying = false;
};

// The codes of a scroll-bar move.
enum class FcScrollCode { LineUp, LineDown, PageUp, PageDown, ThumbPosition, ThumbTrack, Top, Bottom, EndScroll };

// The selection handles of one paint: closed squares of 5 points, drawn last.
class TdxFcSelection {
public:
    void Clear() { m_polygons.clear(); }
    // The square from (x - 2, y - 2) to (x + 2, y + 2).
    void AddHandle(const QPoint& p);
    const std::vector<std::array<QPoint, 5>>& Polygons() const { return m_polygons; }
    int Count() const { return int(m_polygons.size()); }

private:
    std::vector<std::array<QPoint, 5>> m_polygons;
};

using TdxFcEvent = std::function<void(TdxCustomFlowChart* sender, TdxFcItem* item)>;
using TdxFcAllowEvent = std::function<void(TdxCustomFlowChart* sender, TdxFcItem* item, bool& allow)>;
using TdxFcDrawEvent = std::function<void(TdxCustomFlowChart* sender, TdxFcObject* object, const QRect& rect)>;

enum class TdxFcBorderStyle { None, Single };

class TdxCustomFlowChart {
public:
    TdxCustomFlowChart();
    virtual ~TdxCustomFlowChart();
    TdxCustomFlowChart(const TdxCustomFlowChart&) = delete;
    TdxCustomFlowChart& operator=(const TdxCustomFlowChart&) = delete;

    // ---- items (an index outside a list gives none) ----
    virtual TdxFcObject* Objects(int i) const;
    int ObjectCount() const { return int(m_objects.size()); }
    TdxFcConnection* Connections(int i) const;
    int ConnectionCount() const { return int(m_connections.size()); }
    TdxFcObject* SelectedObjects(int i) const;
    int SelectedObjectCount() const { return int(m_selObjects.size()); }
    TdxFcConnection* SelectedConnections(int i) const;
    int SelectedConnectionCount() const { return int(m_selConnections.size()); }
    int SelectedCount() const { return SelectedObjectCount() + SelectedConnectionCount(); }
    // The one selected object when nothing else is selected, else none; likewise a connection.
    TdxFcObject* SelectedObject() const;
    TdxFcConnection* SelectedConnection() const;

    // ---- creation and freeing ----
    // A new object of the chart's class, last in the list; nothing else.
    virtual TdxFcObject* NewObject();
    virtual TdxFcConnection* NewConnection();
    TdxFcObject* CreateObject(int left, int top, int width, int height, int shape);
    TdxFcConnection* CreateConnection(TdxFcObject* source, TdxFcObject* dest, int sourcePoint, int destPoint);
    // The one way an item goes: ItemDeleting, then the item's own steps (an object frees its
    // connections first).
    void FreeItem(TdxFcItem* item);
    void Clear();
    void DeleteSelection();

    // ---- selection ----
    virtual bool CanSelect(TdxFcItem* item);
    virtual void ItemSelected(TdxFcItem* item);
    void ClearSelection();
    void SelectAll();
    // Adds the unions of the selected objects to the selection quietly; answers how many
    // objects were selected before (those added sit after them).
    int SelectLinked();
    // Drops, without notifications, the selected objects after the first count.
    void TrimSelection(int count);

    TdxFcOptions Options() const { return m_options; }
    // Leaving out the selection or several selections clears the selection.
    void SetOptions(TdxFcOptions options);

    // ---- notifications ----
    virtual void Changed(TdxFcItem* item);
    virtual void ItemDeleting(TdxFcItem* item);
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return m_updateCount; }
    bool IsLoading() const { return m_loading; }
    bool RepaintPending() const { return m_repaintPending; }

    TdxFcEvent OnCreateItem;
    TdxFcEvent OnChange;
    TdxFcEvent OnDeletion;
    TdxFcEvent OnSelected;
    TdxFcAllowEvent OnSelection;
    TdxFcDrawEvent OnDrawObject;

    // ---- the chart stream ----
    void SaveToStream(QIODevice& device) const;
    void LoadFromStream(QIODevice& device);
    QByteArray SaveToBytes() const;
    void LoadFromBytes(const QByteArray& bytes);
    void SaveToFile(const QString& fileName) const;
    void LoadFromFile(const QString& fileName);

    // ---- look, zoom and scroll position ----
    TColor Color() const { return m_color; }
    const TFcFont& Font() const { return m_font; }
    void SetColor(TColor color);
    // Items with ParentFont take the new font.
    void SetFont(const TFcFont& font);
    // A fixed percent, or 0 to fit the chart into the client area (it reads 65,535 while fitting).
    int Zoom() const { return m_zoom; }
    void SetZoom(int zoom);
    // The zoom percent every zoomed value uses.
    int EffectiveZoom() const { return m_z; }
    // Makes z (above 0) the zoom every item follows: zoomed bounds, link points, frame widths,
    // display fonts, display points, arrows and texts; a full repaint becomes pending. The Zoom
    // setter ends with it.
    void ApplyZoom(int z);
    int LeftEdge() const { return m_leftEdge; }
    int TopEdge() const { return m_topEdge; }
    void SetLeftEdge(int x);
    void SetTopEdge(int y);
    void ScrollTo(int x, int y);
    void UpdateScrollBars();
    // A scroll-bar move; pos is the thumb's position for the thumb codes.
    void ScrollBy(Qt::Orientation orientation, FcScrollCode code, int pos = 0);
    // Shows the object and scrolls it into the client area.
    void MakeVisible(TdxFcObject* obj);
    // The window's new client size: a fixed zoom updates the scroll bars, fit mode fits again.
    void SetClientSize(const QSize& size);
    QPoint ClientToChart(int x, int y) const;
    QPoint ZoomPoint(const QPoint& p) const;
    int ChartLeft() const { return m_extent.left(); }
    int ChartTop() const { return m_extent.top(); }
    int ChartWidth() const { return m_extent.width(); }
    int ChartHeight() const { return m_extent.height(); }
    // The rectangle holding the origin and every item's display rectangle, in zoomed coordinates
    // (not while updating).
    virtual void UpdateChartExtent();
    FlowChartImages* Images() const { return m_images; }
    void SetImages(FlowChartImages* images);
    // The image list tells of its change and of its end.
    void ImagesChanged() { RepaintAll(); }
    void ImagesFreed(FlowChartImages* images);
    TdxFcBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TdxFcBorderStyle style) { m_borderStyle = style; }

    // ---- painting ----
    // Selection handles show when the window has the focus or fcoHideSelection is not set.
    bool Focused() const { return m_focused; }
    void SetFocused(bool focused);
    bool SelectionShown() const { return m_focused || !(m_options & fcoHideSelection); }
    // The first steps of a paint: the painted flag and paint region of every item (an opaque
    // object loses what the objects above it cover), the covered region and the handles.
    // visible answers whether a client rectangle meets the clipping area; a paint into another
    // device passes none, and every item counts as visible.
    void PreparePaint(const std::function<bool(const QRect&)>& visible);
    // The covered region of the last preparation (the paint regions of the opaque objects
    // together), in zoomed coordinates.
    FcRegion CoveredRegion() const;
    // What the objects above the one at index cover of the zoomed rectangle r in the last
    // preparation.
    FcRegion CoveredAbove(int index, const QRect& r) const;
    // The objects with a paint region in the last preparation, from the top.
    struct FcCover {
        const TdxFcObject* object;
        int index;
        QRect bounds;
    };
    const std::vector<FcCover>& Covers() const { return m_covers; }
    const TdxFcSelection& Selection() const { return m_selection; }
    // The rectangle inside the frame that holds the image and the text, in client coordinates.
    QRect ContentRect(const TdxFcObject* obj) const;
    QSize ClientSize() const { return m_clientSize; }

    // ---- repaints (deferred while updating) ----
    FlowChartCanvas* Canvas() const { return m_canvas; }
    // The connections' texts are measured again on the new canvas.
    void SetCanvas(FlowChartCanvas* canvas);

    // ---- line tests ----
    // The width of the primary screen in pixels, which the widget sets.
    int ScreenWidth() const { return m_screenWidth; }
    void SetScreenWidth(int width);
    // How near a point must be to a line to be on it.
    int LineTolerance() const { return m_screenWidth / 256; }
    // The chart's one buffer of curve samples and elbow corners.
    FcSampleBuffer& LineBuffer() const { return m_lineBuffer; }
    void RepaintAll();
    void InvalidateObject(TdxFcObject* obj);
    void InvalidateConnection(TdxFcConnection* conn);
    // A rectangle in client coordinates.
    void InvalidateRect(const QRect& rect);

    // ---- the mouse's state ----
    void ForgetHitTest() { m_hitValid = false; }
    bool HitTestValid() const { return m_hitValid; }
    bool Dragging() const { return m_dragging; }
    // Ends a drag in progress as if the left button were released at the cursor.
    virtual void CancelDrag();

    // ---- hit test, mouse and keyboard (client coordinates) ----
    // The hit code at a client point (fcht* bits); the last point's answer is kept until the
    // geometry changes.
    int HitTest(int x, int y);
    TdxFcObject* ObjectAt(int x, int y);
    TdxFcConnection* ConnectionAt(int x, int y);
    // Moves the selected objects and their unions by chart units.
    void MoveSelection(int dx, int dy);
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, int x, int y, bool doubleClick = false);
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, int x, int y);
    void KeyDown(int key, Qt::KeyboardModifiers mods);
    // delta as the wheel gives it, negative towards the user; the plain chart ignores it.
    virtual void MouseWheel(int delta, Qt::KeyboardModifiers mods) {}
    void FocusIn();
    void FocusOut();
    // What the cursor shows at a client point: -1 the normal cursor, 0..7 the resize handle of
    // the single selected object, 8 a point of the selected connection.
    int CursorHandle(int x, int y);
    enum class FcDrag { None, Move, Resize, ConnectionEnd, BendPoint };
    FcDrag DragKind() const { return m_drag; }
    // The connection whose end or bend point is dragged, else none.
    TdxFcConnection* DragConnection() const { return m_drag == FcDrag::None ? nullptr : m_dragConn; }
    // What the drag in progress draws over the picture, in client coordinates.
    struct FcDragFigure {
        FcRegion outline;           // the move's frames
        QRect rect;                 // the resize rectangle
        std::vector<QPoint> line;   // the dragged connection
        TColor color = kClBlack;
    };
    FcDragFigure DragFigure() const;
    // The window hears when the drag picture changes.
    std::function<void()> OnDragPaint;
    using TdxFcMouseEvent = std::function<void(TdxCustomFlowChart*, Qt::MouseButton, Qt::KeyboardModifiers, int, int)>;
    TdxFcMouseEvent OnMouseDown, OnMouseMove, OnMouseUp;
    // May clear key to stop the chart's own handling.
    std::function<void(TdxCustomFlowChart*, int& key, Qt::KeyboardModifiers)> OnKeyDown;

protected:
    // Puts a new item last in its list.
    TdxFcObject* AdoptObject(std::unique_ptr<TdxFcObject> obj);
    TdxFcConnection* AdoptConnection(std::unique_ptr<TdxFcConnection> conn);

    bool m_hitValid = false;
    bool m_dragging = false;

private:
    bool startDrag(Qt::KeyboardModifiers mods, int x, int y);
    void dragStep(int x, int y);
    void endDrag(int x, int y);
    void dropConnectionEnd(int x, int y);
    void dropBendPoint(int x, int y);
    void insertBendPoint(TdxFcConnection* conn, int x, int y);
    QPoint clampToClient(int x, int y) const;
    void selectNearest(int key);
    void resizeByKey(int key);

    QPoint m_hitPoint;
    int m_hitCode = 1;
    TdxFcObject* m_hitObject = nullptr;
    TdxFcConnection* m_hitConnection = nullptr;
    int m_hitSegment = -1;
    FcDrag m_drag = FcDrag::None;
    QPoint m_pressPos, m_dragStart, m_dragCur, m_lastMouse;
    bool m_leftHeld = false;
    int m_dragIndex = 0;
    TdxFcConnection* m_dragConn = nullptr;
    TdxFcObject* m_savedSource = nullptr;
    TdxFcObject* m_savedDest = nullptr;
    int m_savedSourcePoint = 0, m_savedDestPoint = 0;
    bool m_dragEndWasFree = false;
    QPoint m_savedPoint;
    bool m_dragMoved = false;
    FcRegion m_dragOutline;
    bool m_resizeX = true, m_resizeY = true;
    QPoint m_fixedCorner;

private:
    friend class TdxFcItem;
    friend class TdxFcObject;
    friend class TdxFcConnection;

    void setItemSelected(TdxFcItem* item, bool selected);
    void selectWithLinked(TdxFcObject* obj, std::vector<const TdxFcObject*>& visited);
    void freeObject(TdxFcObject* obj);
    void freeConnection(TdxFcConnection* conn);
    void moveObject(TdxFcObject* obj, int index);
    int indexOf(const TdxFcObject* obj) const;
    void readStream(FcReader& in);

    std::deque<std::unique_ptr<TdxFcObject>> m_objects;
    std::deque<std::unique_ptr<TdxFcConnection>> m_connections;
    std::vector<TdxFcItem*> m_selObjects;
    std::vector<TdxFcItem*> m_selConnections;
    TdxFcOptions m_options = kAllFcOptions;
    TColor m_color = kClWindow;
    TFcFont m_font;
    quint16 m_zoom = 100;
    int m_z = 100;
    int m_leftEdge = 0;
    int m_topEdge = 0;
    QRect m_extent{0, 0, 0, 0};
    FlowChartImages* m_images = nullptr;
    TdxFcBorderStyle m_borderStyle = TdxFcBorderStyle::Single;
    QSize m_clientSize{320, 200};
    FlowChartCanvas* m_canvas = nullptr;
    int m_screenWidth = 1024;
    mutable FcSampleBuffer m_lineBuffer;
    int m_updateCount = 0;
    bool m_repaintPending = false;
    int m_repaintSuppressed = 0;
    bool m_loading = false;
    bool m_freeing = false;
    bool m_focused = false;
    std::vector<FcCover> m_covers;
    TdxFcSelection m_selection;
};

// Places r in box by the horizontal and vertical positions (0 start, 1 middle, 2 end); a side
// longer than the box is cut to it. Answers whether r fitted.
bool PlaceRect(QRect& r, const QRect& box, int horz, int vert);

// The chart as the windows use it; it adds no behaviour.
class TdxFlowChart : public TdxCustomFlowChart {
public:
    using TdxCustomFlowChart::TdxCustomFlowChart;
};

}  // namespace pelor::flowchart
