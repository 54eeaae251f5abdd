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
};

// The image list of the chart's objects, owned by the window.
class FlowChartImages {
public:
    virtual ~FlowChartImages() = default;
    virtual int Count() const = 0;
};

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
    int Zoom() const { return m_zoom; }
    // The zoom percent every zoomed value uses.
    int EffectiveZoom() const { return m_z; }
    // Makes z (above 0) the zoom every item follows: zoomed bounds, link points, frame widths,
    // display fonts, display points, arrows and texts; a full repaint becomes pending. The Zoom
    // setter ends with it.
    void ApplyZoom(int z);
    int LeftEdge() const { return m_leftEdge; }
    int TopEdge() const { return m_topEdge; }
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
    TdxFcBorderStyle BorderStyle() const { return m_borderStyle; }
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
    // Ends a drag in progress.
    virtual void CancelDrag();

protected:
    // Puts a new item last in its list.
    TdxFcObject* AdoptObject(std::unique_ptr<TdxFcObject> obj);
    TdxFcConnection* AdoptConnection(std::unique_ptr<TdxFcConnection> conn);

    bool m_hitValid = false;
    bool m_dragging = false;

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
};

// The chart as the windows use it; it adds no behaviour.
class TdxFlowChart : public TdxCustomFlowChart {
public:
    using TdxCustomFlowChart::TdxCustomFlowChart;
};

}  // namespace pelor::flowchart
