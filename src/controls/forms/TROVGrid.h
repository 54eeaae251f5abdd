// SPDX-License-Identifier: GPL-3.0-or-later
// The archive data grid placed on every data window: a table view with fixed row heights over the
// grid's dataset, with the count label, the link label, the page buttons, the current-row label
// and the search box on the panel above it. The rules are ArchiveGrid's (controls/grid).
#pragma once

#include "controls/grid/ArchiveGrid.h"
#include "core/GridWheel.h"

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QTableView>
#include <QTimer>
#include <functional>
#include <memory>

namespace pelor {

class GridModel;

class TROVGrid : public QTableView, public GridWheelTarget {
    Q_OBJECT
public:
    // The format of a row drag between archive data grids (the number of marked rows).
    static constexpr const char* kRowsMime = "application/x-pelor-grid-rows";

    explicit TROVGrid(const Session& session, QWidget* parent = nullptr);
    ~TROVGrid() override;

    ArchiveGrid& logic() { return *m_logic; }
    GridModel& model() const { return *m_model; }

    // The panel above the grid the labels are placed on; the form's own count label; a label
    // already on the panel, right of which the count goes; the images (0 read-only, 1 attached,
    // 2-5 the page buttons).
    void setLinkControl(QWidget* panel);
    QWidget* linkControl() const { return m_linkControl; }
    void setShowlabel(QLabel* label);
    void setLabelExist(QLabel* label);
    void setImages(const QList<QPixmap>& images);
    // Chains this grid as master of son (both ways).
    void setSonGrid(TROVGrid* son);

    QLabel* CountLabel() const { return m_count; }
    QLabel* LinkLabel() const { return m_link; }
    QLabel* RowLabel() const { return m_row; }
    QLineEdit* SearchEdit() const { return m_search; }
    QLabel* pageImage(int i) const { return m_pages[i]; }

    void SetGridFont(int size, const QString& name);
    const QList<QPixmap>& images() const { return m_images; }

    // --- Display and interaction ---------------------------------------------------------
    // The wheel moves the current row (the arrow keys go here).
    QObject* ArrowKeyReceiver() override { return this; }
    // The form's own draw step after a data cell was painted (the row is the active record).
    std::function<void(QPainter*, const QRect&, int column)> drawColumnCell;
    // The text colour the form gives a data cell (the row is the active record; stored row -1
    // for the row being inserted); black when unset or invalid.
    std::function<QColor(int storedRow, int column)> cellTextColor;
    // The classification picker of a double click on 分类号 (class name and full code); the
    // classification tree of the grid's archive type unless a test sets another.
    std::function<bool(QString& name, QString& code)> pickClassification;
    // Whether a drag from source may drop here (the form's drag-over step); any archive data
    // grid unless set.
    std::function<bool(QObject* source)> acceptDrag;
    // Begins the row drag of a press on marked rows; a drag of the grid itself unless set.
    std::function<void()> beginDrag;
    // The same operations as the logic's, with the view repainted.
    void SelectAll();
    // The personal-settings form for the grid's user and table; the grid reloads afterwards.
    void ShowPersonalSettings();
    // The row drag ended on this grid (the leave steps have run; DropMark is set).
    Q_SIGNAL void rowsDropped(QObject* source);
    // The automatic scroll step pending at an edge (0 none).
    int pendingScrollStep() const { return m_scrollStep; }

    void FirstPageClick();
    void PriorPageClick();
    void NextPageClick();
    void LastPageClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void showState();
    void applyColumns();
    void placeLabels();
    void followDataSet(int row);
    void repaintMarks();
    void focusMoved(QWidget* old, QWidget* now);
    bool ownsWidget(const QWidget* w) const;
    bool pickListColumn(int column) const;
    void leaveDrag();
    void scrollTick();

    std::unique_ptr<ArchiveGrid> m_logic;
    GridModel* m_model;
    QPointer<QWidget> m_linkControl;
    QPointer<QLabel> m_showlabel;
    QPointer<QLabel> m_labelExist;
    QList<QPixmap> m_images;
    // Children of the panel once it is set, and gone with it.
    QPointer<QLabel> m_count;
    QPointer<QLabel> m_link;
    QPointer<QLabel> m_row;
    QPointer<QLineEdit> m_search;
    QPointer<QLabel> m_pages[4];
    bool m_following = false;
    int m_columnsShown = -1;
    // A row move by the keyboard (the marks follow it), and whether Shift extended it.
    bool m_keyMove = false;
    bool m_keyShift = false;
    // A press decides the marks itself.
    bool m_pressing = false;
    QTimer m_scrollTimer;
    bool m_dragInside = false;
    int m_scrollStep = 0;
};

}  // namespace pelor
