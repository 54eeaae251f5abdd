// SPDX-License-Identifier: GPL-3.0-or-later
// The band editors of a table report: a panel on which the header's or footer's texts are labels
// the user adds, selects (alone, with Shift, or with a rubber band), drags, resizes with eight
// handles, aligns, spaces evenly and formats; loaded from and stored to the band's text items.
#pragma once

#include "platform/report/bill/BillModel.h"

#include <QColor>
#include <QHash>
#include <QVariant>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace pelor {

// What a band label keeps: the values of the band's text item it stands for.
struct LabelValues {
    QString caption;
    QString fontName = QStringLiteral("宋体");
    int fontSize = 9;
    int fontStyle = 0;      // bill::fsBold, fsItalic, fsUnderline
    quint8 alignment = 0;   // 0 left, 1 right, 2 centred
    quint8 layout = 1;      // 0 top, 1 centred, 2 bottom
    bool fixed = true;
    quint8 funcKind = 0;    // 0 none, 1 page subtotal, 2 running total, 3 grand total
    int funcColumn = 0;
    QRect bounds;
    // Values an editor that hosts the panel keeps beside these (the report designer: a cell's
    // borders as bits 1 left, 2 top, 4 right, 8 bottom under "borders", its picture field).
    QVariantHash extras;
};

// One text of a band.
class TDummyLabel : public QWidget {
    Q_OBJECT
public:
    explicit TDummyLabel(QWidget* parent = nullptr);

    const LabelValues& values() const { return m_v; }
    // Takes every value at once, sized as stored (sizing to the text is off while they are set).
    void setValues(const LabelValues& v);
    QString caption() const { return m_v.caption; }
    void setCaption(const QString& text);
    void setAlignment(quint8 alignment);
    void setLayout(quint8 layout);
    void setFontName(const QString& name);
    void setFontSize(int size);
    void setFontStyle(int style, bool on);
    void setFixed(bool fixed);
    void setFunction(quint8 kind, int column);
    void setExtra(const QString& key, const QVariant& value);
    // Whether a left-aligned label takes the size of its text (on unless an editor keeps sizes of
    // its own, as the report designer's cells do).
    void setSizesToText(bool on) { m_sizesToText = on; }
    QVariant extra(const QString& key) const { return m_v.extras.value(key); }
    // The colour the label is drawn in: RGB(72, 183, 147) when fixed, white when not, unless one
    // is set.
    QColor color() const;
    void setColor(const QColor& c) { m_color = c; update(); }
    // "[列n小计]", "[列n累计]", "[列n合计]" for the functions, else the caption.
    QString displayText() const;

    // The label's bounds changed (moved, resized or re-sized to its text).
    Q_SIGNAL void boundsChanged(TDummyLabel* label);

protected:
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void textChanged();
    QFont labelFont() const;

    LabelValues m_v;
    std::optional<QColor> m_color;
    bool m_sizing = true;
    bool m_sizesToText = true;
};

class TLabelPanel;

// The marks of the selected labels are drawn by one child of the panel above the labels, so that
// selecting hundreds of labels makes no widget per mark.
class MarksOverlay : public QWidget {
public:
    explicit MarksOverlay(TLabelPanel* panel);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TLabelPanel* m_panel;
};

// An outline rectangle (2 pixels, the button-shadow colour), hidden at creation; it remembers the
// last bounds it was given.
class TBoundsRect {
public:
    explicit TBoundsRect(TLabelPanel* panel) : m_panel(panel) {}
    QRect lastBounds() const { return m_last; }
    QRect geometry() const { return m_last; }
    void setBounds(const QRect& r);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    void setVisible(bool visible);
    bool isVisible() const { return m_visible; }

private:
    TLabelPanel* m_panel;
    QRect m_last;
    bool m_visible = false;
};

// The four corner marks of a label in a group selection, hidden at creation.
class TSelectionHandles {
public:
    explicit TSelectionHandles(TLabelPanel* panel) : m_panel(panel) {}
    void placeAround(const QRect& r);
    void setVisible(bool visible);
    bool isVisible() const { return m_visible; }
    QList<QRect> rects() const;

private:
    TLabelPanel* m_panel;
    QRect m_around;
    bool m_visible = false;
};

// The eight sizing handles the one selected label has, shared by the panel.
class TSizingHandles {
public:
    explicit TSizingHandles(TLabelPanel* panel);
    ~TSizingHandles();
    void placeAround(const QRect& r);
    void setVisible(bool visible);
    bool isVisible() const;
    void setColor(const QColor& c);
    QColor color() const { return m_color; }
    QWidget* handle(int i) const { return m_handles[size_t(i)]; }
    // The number of a handle widget, -1 for any other.
    int numberOf(const QObject* w) const;

private:
    std::vector<QWidget*> m_handles;
    QColor m_color = Qt::black;
};

// The marks of one selected label: its outline, its corner handles, and the sizing handles while
// it is the only one selected.
class TSelectionObject {
public:
    TSelectionObject(TLabelPanel* panel, TDummyLabel* label);
    ~TSelectionObject();
    TDummyLabel* label() const { return m_label; }
    TBoundsRect* outline() const { return m_outline.get(); }
    TSelectionHandles& corners() { return *m_corners; }
    TSizingHandles* sizing() const { return m_sizing; }
    void takeSizing(TSizingHandles* handles);
    void giveUpSizing();
    // The outline hidden, the sizing handles or the corner handles shown around it.
    void showMarks();
    // Only the outline shown (while dragging or resizing).
    void showOutline();

private:
    TLabelPanel* m_panel;
    TDummyLabel* m_label;
    std::unique_ptr<TBoundsRect> m_outline;
    std::unique_ptr<TSelectionHandles> m_corners;
    TSizingHandles* m_sizing = nullptr;
};

class TLabelPanel : public QWidget {
    Q_OBJECT
public:
    explicit TLabelPanel(QWidget* parent = nullptr);
    ~TLabelPanel() override;

    // The base text of new labels ("表头文字" on a header band).
    QString CreateText;
    std::function<void(TLabelPanel*)> OnSelectionChange;

    const QList<TDummyLabel*>& labels() const { return m_labels; }
    const QList<TDummyLabel*>& selectedLabels() const { return m_selected; }
    int selectedCount() const { return int(m_selected.size()); }
    TDummyLabel* currentLabel() const { return m_current; }
    TSelectionObject* selectionOf(const TDummyLabel* label) const;
    TSizingHandles& sizingHandles() const { return *m_sizing; }
    QRect groupRect() const { return m_group; }
    bool moving() const { return m_moving; }
    bool resizing() const { return m_resizing; }
    bool rubberBanding() const { return m_band; }
    int counter() const { return m_counter; }

    TDummyLabel* AddLabel(int x, int y);
    void SelectLabel(TDummyLabel* label);
    void DeselectLabel(TDummyLabel* label);
    void ClearSelection(bool raiseEvent);
    void AlignLabels(int command);
    void DeleteSelected();
    void SetLabelsAlignment(quint8 alignment);
    void SetLabelsFontStyle(int style, bool on);
    void SetLabelsFontName(const QString& name);
    void SetLabelsFontSize(int size);
    void SetCurrentLabelText(const QString& text);
    void SetCurrentLabelFixed(bool fixed);
    void LoadLabels(const std::vector<std::unique_ptr<bill::TFooter>>& items);
    // The same from values (an editor's own, extras included); the counter follows them.
    void LoadValues(const QList<LabelValues>& values);
    void StoreLabels(std::vector<std::unique_ptr<bill::TFooter>>& items) const;

    // Draws the marks of the selection (the overlay's painting).
    void paintMarks(QPainter& p) const;
    // The marks changed: the overlay paints them again.
    void marksChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class TSelectionObject;
    TDummyLabel* makeLabel();
    void raiseMarks();
    void watch(QWidget* w);
    void toggle(TDummyLabel* label);
    void recomputeGroup();
    void raiseSelectionChange();
    void labelPressed(TDummyLabel* label, const QPoint& panelPos, Qt::KeyboardModifiers mods);
    void handlePressed(int handle);
    void pointerMoved(const QPoint& panelPos);
    void pointerReleased(const QPoint& panelPos);
    void endMove();
    void endResize();
    void endBand();
    void labelBoundsChanged(TDummyLabel* label);

    QList<TDummyLabel*> m_labels;
    QList<TDummyLabel*> m_selected;
    QList<TSelectionObject*> m_objects;  // beside m_selected, in the same order
    QHash<const TDummyLabel*, TSelectionObject*> m_objectOf;
    MarksOverlay* m_overlay = nullptr;
    mutable bool m_marksPending = false;
    QPointer<TDummyLabel> m_current;
    QRect m_group;
    std::unique_ptr<TSizingHandles> m_sizing;
    int m_counter = 1;
    bool m_moving = false;
    bool m_band = false;
    bool m_bandAdds = false;
    bool m_resizing = false;
    QPoint m_bandStart;
    QPoint m_bandEnd;
    QPoint m_pressOutline;  // the current outline's position when the drag began
    QPoint m_pressPoint;    // the pointer in the label's coordinates then
    int m_handle = -1;
};

// The host of one band panel: 185 × 41 and white, with or without a border.
class TDummyPanel : public QWidget {
    Q_OBJECT
public:
    enum class BorderStyle { None, Single };
    explicit TDummyPanel(QWidget* parent = nullptr);
    TLabelPanel* labelPanel() const { return m_panel; }
    BorderStyle borderStyle() const { return m_border; }
    void setBorderStyle(BorderStyle style);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TLabelPanel* m_panel;
    BorderStyle m_border = BorderStyle::None;
};

}  // namespace pelor
