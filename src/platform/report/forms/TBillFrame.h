// SPDX-License-Identifier: GPL-3.0-or-later
// The table-report designer's surface: the report's grid with lettered column headers and
// numbered row headers, the header and footer bands covered by their label panels, a cell, column
// or row selection, the edit line above the grid for the current cell's text, line dragging to
// size columns and rows, and scrolling. It edits the report it is given and owns neither the
// report nor its data; every index is clamped before the report is asked.
#pragma once

#include "platform/report/bill/BillAxis.h"
#include "platform/report/bill/BillReport.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QLineEdit>

#include <functional>

namespace pelor {

class TDummyLabel;
class TDummyPanel;
class TLabelPanel;

enum TSelectMode { smNone = 0, smNormal = 1, smCol = 2, smRow = 3 };

// The flat one-line edit of the current cell's or label's text, with its own sunken frame; it
// keeps Tab and the arrows for itself.
class TFrameEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TFrameEdit(QWidget* parent = nullptr);
    std::function<bool(QKeyEvent*)> OnKeyDown;   // true: the key is handled
    std::function<bool(QKeyEvent*)> OnKeyPress;  // true: the key is dropped

protected:
    bool event(QEvent* e) override;
    bool focusNextPrevChild(bool) override { return false; }
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void fitHeight();
};

class TCustomBillFrame : public QAbstractScrollArea {
    Q_OBJECT
public:
    TCustomBillFrame(QWidget* ownerPanel, bill::TCustomBill& report);
    ~TCustomBillFrame() override;

    using TCurrentMoveEvent = std::function<void(TCustomBillFrame* sender, int ACol, int ARow)>;
    using TSelModeChangeEvent = std::function<void(TCustomBillFrame* sender, TSelectMode SelectMode)>;
    using TDummyChangeEvent = std::function<void(TDummyLabel* sender)>;
    TCurrentMoveEvent OnCurrentMove;
    TSelModeChangeEvent OnSelModeChange;
    TDummyChangeEvent OnDummyChange;

    bill::TCustomBill& report() const { return m_report; }
    // State read by the designer window.
    bill::BillRange selection() const { return m_sel; }
    TSelectMode selectMode() const { return m_mode; }
    int currentCol() const { return m_curCol; }
    int currentRow() const { return m_curRow; }
    int anchorCol() const { return m_anchorCol; }
    int anchorRow() const { return m_anchorRow; }
    int topLeftCol() const { return m_topCol; }
    int topLeftRow() const { return m_topRow; }
    TLabelPanel* activeLabelPanel() const { return m_activePanel; }
    bool gridLinesShown() const { return m_gridLines; }
    int mouseState() const { return m_mouseState; }
    TDummyPanel* headerPanel() const { return m_header; }
    TDummyPanel* footerPanel() const { return m_footer; }
    TFrameEdit* editLine() const { return m_edit; }

    void ResetSelection();
    void SetCurrentCell(int col, int row, bool scroll);
    void SetSelectMode(TSelectMode mode);
    void InvalidateSelection();
    void UpdateScrollRange();
    void RefreshLayout();
    void InsertRowCol();
    void DeleteSelection();
    void AddFooterLabel(bool header);
    void ShowGridLines(bool show);
    void LoadFooters();
    void StoreFooters();
    void SetColWidth(int index, int size);
    void SetRowHeight(int index, int size);
    // Scrolls so that a cell shows whole.
    void ScrollIntoView(int col, int row);

    // The geometry of both axes as last computed.
    const bill::AxisGeometry& horz() const { return m_h; }
    const bill::AxisGeometry& vert() const { return m_v; }
    // A cell range's rectangle on the viewport (empty beyond the shown part).
    QRect CellRect(const bill::BillRange& range) const;
    // The text a cell shows on the surface: a function's caption or its own text.
    static QString DisplayText(const bill::TCell& cell);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int, int) override {}

private:
    void computeAxes();
    void placePanels();
    void paintGuideGrid(QPainter& p);
    void paintCells(QPainter& p);
    void paintCell(QPainter& p, int col, int row);
    void paintSelection(QPainter& p);
    void paintHeaders(QPainter& p);
    void computeSelection();
    void setAnchor(int col, int row);
    void setTopLeft(int col, int row);
    void updateScrollBars();
    void barAction(Qt::Orientation o, int action);
    void barValue(Qt::Orientation o, int value);
    void labelSelectionChanged(TLabelPanel* panel);
    void editChanged(const QString& text);
    bool editKeyDown(QKeyEvent* e);
    bool editKeyPress(QKeyEvent* e);
    void cancelDrag();
    void setEditText(const QString& text);
    bill::BillRange rangeAt(int col, int row);
    bool validCell(int col, int row) const;

    bill::TCustomBill& m_report;
    int m_topCol = 0, m_topRow = 0;
    int m_curCol = 0, m_curRow = 1;
    int m_anchorCol = 0, m_anchorRow = 1;
    bill::BillRange m_sel{0, 1, 0, 1};
    TSelectMode m_mode = smNormal;
    int m_mouseState = 0;
    int m_sizingIndex = -1, m_sizingPos = 0, m_sizingOffset = 0;
    bool m_gridLines = true;
    TDummyPanel* m_header = nullptr;
    TDummyPanel* m_footer = nullptr;
    TLabelPanel* m_activePanel = nullptr;
    TFrameEdit* m_edit = nullptr;
    bool m_updatingEdit = false;
    int m_layoutSwitch = 1;
    bool m_settingBars = false;
    bill::AxisGeometry m_h, m_v;
    int m_largestCol = 0, m_largestRow = 0;
};

// The surface as the designer window places it.
class TBillFrame : public TCustomBillFrame {
    Q_OBJECT
public:
    using TCustomBillFrame::TCustomBillFrame;
    std::function<void(TBillFrame*, QDragMoveEvent*)> OnDragOver;
    std::function<void(TBillFrame*, QDropEvent*)> OnDragDrop;

protected:
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
};

}  // namespace pelor
