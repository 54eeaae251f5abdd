// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/report/forms/TBillFrame.h"

#include "platform/report/forms/BillPainter.h"
#include "platform/report/forms/TLabelPanel.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace pelor {

using namespace bill;

namespace {

// The grid starts at this offset in the viewport: column c begins at kFixedW + GetPos(c) -
// m_h.ScrollOffset and rows work the same way with kFixedH. Hit testing, painting and the placing
// of the bands all use these two numbers, so a change has to reach all of them.
constexpr int kFixedW = kRowHeaderWidth;
constexpr int kFixedH = kColHeaderHeight;
const QColor kFixedCellColor(72, 183, 147);
const QColor kGuideColor(220, 220, 220);

// The cell pointer: a thick white cross with a black outline, its hot spot in the middle.
QCursor cellCursor()
{
    // Built on the first call and not at program start, because a QPixmap needs a running
    // QGuiApplication. The bars span pixels 1 to 19 and their outline 0 to 20, which makes 10,10
    // the exact middle of the 21 pixel square.
    static const QCursor cursor = [] {
        QPixmap pm(21, 21);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        const QRect h(1, 7, 19, 7), v(7, 1, 7, 19);
        p.fillRect(h.adjusted(-1, -1, 1, 1), Qt::black);
        p.fillRect(v.adjusted(-1, -1, 1, 1), Qt::black);
        p.fillRect(h, Qt::white);
        p.fillRect(v, Qt::white);
        p.end();
        return QCursor(pm, 10, 10);
    }();
    return cursor;
}

// A header button: face, raised edges, a centred caption, inverted when marked.
void drawButton(QPainter& p, const QRect& r, const QString& text, const QPalette& pal, bool inverted)
{
    p.fillRect(r, pal.color(QPalette::Button));
    p.setPen(pal.color(QPalette::Light));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(pal.color(QPalette::Dark));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.setPen(pal.color(QPalette::ButtonText));
    p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, text);
    if (inverted) {
        // Difference with white turns each colour channel c into 255 - c, so face, edges and
        // caption are inverted together. The normal mode is restored because the same painter goes
        // on to the next button.
        p.setCompositionMode(QPainter::CompositionMode_Difference);
        p.fillRect(r, Qt::white);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
}

}  // namespace

// --- The edit line ------------------------------------------------------------------------

TFrameEdit::TFrameEdit(QWidget* parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("FrameEdit"));
    setFrame(false);
    setTextMargins(3, 3, 3, 3);
    QPalette pal = palette();
    pal.setColor(QPalette::Disabled, QPalette::Base, pal.color(QPalette::Button));
    setPalette(pal);
    setFixedHeight(19);
}

// The 6 pixels are the upper and lower text margins of 3 set in the constructor. A font 13 pixels
// high gives 19, the provisional height used until the style and font are known.
void TFrameEdit::fitHeight() { setFixedHeight(fontMetrics().height() + 6); }

// None of the cases consumes the event: the break leads to the base class, which still does its
// own work on it. Enter and Leave only ask for a repaint.
bool TFrameEdit::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::Enter:
    case QEvent::Leave:
        update();
        break;
    case QEvent::Polish:
        fitHeight();
        break;
    default:
        break;
    }
    return QLineEdit::event(e);
}

void TFrameEdit::changeEvent(QEvent* e)
{
    QLineEdit::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        fitHeight();
}

void TFrameEdit::keyPressEvent(QKeyEvent* e)
{
    // A handler that returns true has used the key, and QLineEdit never sees it. OnKeyDown goes
    // first, so a Ctrl combination it takes (Ctrl+Enter, for example) does not reach the plain
    // Enter handling in OnKeyPress.
    if (OnKeyDown && OnKeyDown(e))
        return;
    if (OnKeyPress && OnKeyPress(e))
        return;
    QLineEdit::keyPressEvent(e);
}

void TFrameEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    // Typing replaces the whole text.
    selectAll();
    update();
}

void TFrameEdit::paintEvent(QPaintEvent* e)
{
    // The base class paints the text and background first, and the edges are then drawn over its
    // outermost pixels. In the other order the background would cover them.
    QLineEdit::paintEvent(e);
    QPainter p(this);
    const QPalette& pal = palette();
    const QRect r = rect().adjusted(0, 0, -1, -1);
    // The sunken outer edge, a button-face line inside it along the left and top, the sunken
    // inner edge at the bottom and right, and a window-colour frame inside all.
    p.setPen(pal.color(QPalette::Mid));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(pal.color(QPalette::Light));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    const QRect in = r.adjusted(1, 1, -1, -1);
    p.setPen(pal.color(QPalette::Button));
    p.drawLine(in.topLeft(), in.topRight());
    p.drawLine(in.topLeft(), in.bottomLeft());
    p.setPen(pal.color(QPalette::Dark));
    p.drawLine(in.bottomLeft(), in.bottomRight());
    p.drawLine(in.topRight(), in.bottomRight());
    p.setPen(pal.color(QPalette::Base));
    p.drawRect(in.adjusted(1, 1, -1, -1));
}

// --- The surface ----------------------------------------------------------------------------

TCustomBillFrame::TCustomBillFrame(QWidget* ownerPanel, TCustomBill& report)
    : QAbstractScrollArea(ownerPanel), m_report(report)
{
    setObjectName(QStringLiteral("BillFrame"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    // The bars stay; a bar with nothing to scroll is only disabled.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(cellCursor());
    // Without tracking, moves arrive only while a button is held, and the pointer could not change
    // to the split shape when it merely passes over a header line.
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    // Tells Qt not to erase the viewport before painting. paintEvent has to keep its part by
    // filling the whole viewport first, or old pixels would remain.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);

    const auto makePanel = [this](const QString& createText, const char* name) {
        // The bands are children of the viewport, so their geometry is in the same coordinates as
        // the cells. They start empty and hidden, and placePanels shows them when their row is in
        // view.
        auto* panel = new TDummyPanel(viewport());
        panel->setObjectName(QString::fromLatin1(name));
        panel->labelPanel()->CreateText = createText;
        panel->labelPanel()->OnSelectionChange = [this](TLabelPanel* p) { labelSelectionChanged(p); };
        panel->setGeometry(QRect());
        panel->hide();
        return panel;
    };
    m_header = makePanel(QStringLiteral("表头文字"), "HeaderPanel");
    m_footer = makePanel(QStringLiteral("表尾文字"), "FooterPanel");

    m_edit = new TFrameEdit(ownerPanel);
    if (ownerPanel) {
        // A widget holds only one layout, so a layout that is not a box is deleted before a new
        // one can be installed. A box already there is kept: the edit line goes to its top, and
        // the surface is added at the end with the stretch.
        auto* box = qobject_cast<QBoxLayout*>(ownerPanel->layout());
        if (!box) {
            delete ownerPanel->layout();
            box = new QVBoxLayout(ownerPanel);
            box->setContentsMargins(0, 0, 0, 0);
            box->setSpacing(0);
        }
        box->insertWidget(0, m_edit);
        box->addWidget(this, 1);
    }
    connect(m_edit, &QLineEdit::textChanged, this, &TCustomBillFrame::editChanged);
    m_edit->OnKeyDown = [this](QKeyEvent* e) { return editKeyDown(e); };
    m_edit->OnKeyPress = [this](QKeyEvent* e) { return editKeyPress(e); };
    m_edit->ensurePolished();

    // actionTriggered comes before the bar takes its new value, which lets barAction replace the
    // position. valueChanged covers a value that reaches the bar without such an action.
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int a) { barAction(Qt::Horizontal, a); });
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int a) { barAction(Qt::Vertical, a); });
    connect(horizontalScrollBar(), &QAbstractSlider::valueChanged, this,
            [this](int v) { barValue(Qt::Horizontal, v); });
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, this,
            [this](int v) { barValue(Qt::Vertical, v); });

    // Sets the top-left indices and the mode first, since UpdateScrollRange clamps those indices
    // and places the bands from them.
    ResetSelection();
    UpdateScrollRange();
}

TCustomBillFrame::~TCustomBillFrame() = default;

void TCustomBillFrame::ResetSelection()
{
    // Row 0 and the last row are the bands, so the first real cell is column 0, row 1. m_sel is
    // given as left, top, right, bottom.
    m_topCol = m_topRow = 0;
    m_curCol = m_anchorCol = 0;
    m_curRow = m_anchorRow = 1;
    m_mode = smNormal;
    m_sel = {0, 1, 0, 1};
}

bool TCustomBillFrame::validCell(int col, int row) const
{
    // With 5 rows, rows 1 to 3 hold cells while 0 and 4 are the bands. With 2 rows or fewer no
    // cell is valid, and methods that check here first do not ask the report for a cell.
    return col >= 0 && col < m_report.ColCount() && row >= 1 && row < m_report.RowCount() - 1;
}

// Gives the whole range of the cell at a position, so that key steps start from the edge of a
// merged cell. A position outside the grid gives a range of just itself.
BillRange TCustomBillFrame::rangeAt(int col, int row)
{
    if (!validCell(col, row))
        return {col, row, col, row};
    return m_report.GetCellAt(col, row)->GetBillRange();
}

QString TCustomBillFrame::DisplayText(const TCell& cell)
{
    // The caption replaces the text only on the surface; the edit line still shows cell.Text.
    // FuncKind 1 with FuncColumn 3 gives "[列 3 小计]", and a kind outside 1 to 3 leaves the text as
    // it is.
    static const char* const kinds[] = {"小计]", "累计]", "合计]"};
    if (cell.FuncKind >= 1 && cell.FuncKind <= 3)
        return QStringLiteral("[列 ") + QString::number(cell.FuncColumn) + QLatin1Char(' ')
               + QString::fromUtf8(kinds[cell.FuncKind - 1]);
    return cell.Text;
}

void TCustomBillFrame::computeAxes()
{
    // m_h and m_v are derived from the sizes, the top-left index and the viewport. After a change
    // to any of these they are stale until this runs, which is why the mouse, key and paint
    // handlers call it before reading them.
    m_h = ComputeAxis(m_report.ColWidths, kFixedW, m_topCol, viewport()->width());
    m_v = ComputeAxis(m_report.RowHeights, kFixedH, m_topRow, viewport()->height());
}

QRect TCustomBillFrame::CellRect(const BillRange& range) const
{
    // Moves a range from report coordinates to the viewport. With a ScrollOffset of 100, a column
    // starting at 150 lands at kFixedW + 50. A range outside the report, or starting well past the
    // visible part, gives an empty rectangle, which callers take as nothing to draw. The band rows
    // are accepted too.
    const BillRange n = range.normalised();
    if (n.Left < 0 || n.Top < 0 || n.Right >= m_report.ColCount() || n.Bottom >= m_report.RowCount())
        return {};
    if (n.Left > m_h.LastVisible + 1 || n.Top > m_v.LastVisible + 1)
        return {};
    const BillRange r = m_report.GetRangeRect(n);
    // Width and height are the distance between the border lines, so left() + width() is the x of
    // the line that the next column shares. The drawing code relies on that and does not use
    // right().
    const int dx = kFixedW - m_h.ScrollOffset, dy = kFixedH - m_v.ScrollOffset;
    return QRect(r.Left + dx, r.Top + dy, r.Right - r.Left, r.Bottom - r.Top);
}

// --- Selection -------------------------------------------------------------------------------

void TCustomBillFrame::computeSelection()
{
    // The bands have no cell selection; the zero range is only a filler, and m_mode has to be
    // checked before m_sel is used.
    if (m_mode == smNone) {
        m_sel = {0, 0, 0, 0};
        return;
    }
    BillRange s = BillRange{m_curCol, m_curRow, m_anchorCol, m_anchorRow}.normalised();
    if (s.Right >= m_report.ColCount() || s.Left < 0) {
        m_sel = {0, 0, 0, 0};
        m_mode = smNone;
        return;
    }
    // Only a normal selection with both corners on cells is handed to the block to expand. Column
    // and row selections keep their full strip. If ExpandRange throws, the assignment has not
    // happened and s still holds the plain range.
    if (m_mode == smNormal && validCell(s.Left, s.Top) && validCell(s.Right, s.Bottom)) {
        TBlock* block = m_report.GetBlockAt(s.Left, s.Top);
        try {
            s = block->ExpandRange(s);
        } catch (const EInvalidReportOperation&) {
            // A range leaving its block stays as it is.
        }
    }
    m_sel = s;
}

void TCustomBillFrame::SetCurrentCell(int col, int row, bool scroll)
{
    if (!validCell(col, row))
        return;
    m_curCol = col;
    m_curRow = row;
    // The far corner follows from the mode. With 6 rows and column 2 in smCol, called with row 1,
    // the cell is (2,1) and the anchor (2,4), which covers all grid rows. The mode therefore has
    // to be set before this call, as mousePressEvent does.
    switch (m_mode) {
    case smNormal: m_anchorCol = col; m_anchorRow = row; break;
    case smCol: m_anchorCol = col; m_anchorRow = m_report.RowCount() - 2; break;
    case smRow: m_anchorCol = m_report.ColCount() - 1; m_anchorRow = row; break;
    case smNone: break;
    }
    if (scroll)
        ScrollIntoView(col, row);
    computeSelection();
    viewport()->update();
    // Goes through setEditText so that showing the text is not taken for typing and written back.
    // OnCurrentMove follows last, when position, selection and edit line already agree.
    setEditText(m_report.GetCellAt(col, row)->Text);
    if (OnCurrentMove)
        OnCurrentMove(this, col, row);
}

void TCustomBillFrame::SetSelectMode(TSelectMode mode)
{
    const TSelectMode old = m_mode;
    if (old == smNone && m_activePanel)
        m_activePanel->ClearSelection(true);
    // Repaints before the test for an unchanged mode, because a click on another header keeps
    // smCol or smRow but moves the inverted button.
    if (old == smCol || old == smRow)
        viewport()->update();
    if (mode == old)
        return;
    m_mode = mode;
    computeSelection();
    viewport()->update();
    if (OnSelModeChange)
        OnSelModeChange(this, mode);
}

// The margin of 2 pixels takes in the border lines, which lie on the edge of the cell rectangle
// and partly outside it.
void TCustomBillFrame::InvalidateSelection() { viewport()->update(CellRect(m_sel).adjusted(-2, -2, 2, 2)); }

// Moves the far corner of the selection while the current cell stays. The target is held inside
// the grid, then inside the block of the current cell, so a drag that leaves the block stops at
// its edge. Indices out of range, as from a pointer outside the grid, are therefore accepted.
void TCustomBillFrame::setAnchor(int col, int row)
{
    col = std::clamp(col, 0, std::max(0, m_report.ColCount() - 1));
    row = std::clamp(row, 1, std::max(1, m_report.RowCount() - 2));
    if (validCell(m_curCol, m_curRow)) {
        const BillRange block = m_report.GetBlockAt(m_curCol, m_curRow)->GetRect();
        col = std::clamp(col, block.Left, block.Right);
        row = std::clamp(row, block.Top, block.Bottom);
    }
    // Moves within one cell end here, so they cause neither scrolling nor a repaint.
    if (col == m_anchorCol && row == m_anchorRow)
        return;
    m_anchorCol = col;
    m_anchorRow = row;
    ScrollIntoView(col, row);
    computeSelection();
    viewport()->update();
}

// --- Layout and scrolling ----------------------------------------------------------------------

void TCustomBillFrame::UpdateScrollRange()
{
    // Run after any change of sizes, counts or viewport. If the largest top-left column drops to 4
    // while m_topCol is 6, the view goes back to 4, and the axes are computed again because the
    // first pass used the old index.
    computeAxes();
    m_largestCol = LargestTopLeft(m_report.ColWidths, kFixedW, viewport()->width());
    m_largestRow = LargestTopLeft(m_report.RowHeights, kFixedH, viewport()->height());
    const int col = std::clamp(m_topCol, 0, m_largestCol), row = std::clamp(m_topRow, 0, m_largestRow);
    if (col != m_topCol || row != m_topRow) {
        m_topCol = col;
        m_topRow = row;
        computeAxes();
        viewport()->update();
    }
    updateScrollBars();
    placePanels();
}

void TCustomBillFrame::updateScrollBars()
{
    // resizeEvent sets the switch to 0 around its base handler, which keeps the bars unchanged
    // until the new range is known.
    if (m_layoutSwitch == 0)
        return;
    // setRange and setValue emit valueChanged, and the flag makes barValue ignore it. Without it
    // the rounded bar position could scroll the view again.
    m_settingBars = true;
    // A bar runs over a fixed scale of kScrollSteps whatever the number of columns or rows, and
    // ScrollPosition converts the top-left index to that scale. With nothing to scroll the range
    // shrinks to 0.
    horizontalScrollBar()->setRange(0, m_largestCol < 1 ? 0 : kScrollSteps);
    verticalScrollBar()->setRange(0, m_largestRow < 1 ? 0 : kScrollSteps);
    horizontalScrollBar()->setValue(ScrollPosition(m_topCol, m_largestCol));
    verticalScrollBar()->setValue(ScrollPosition(m_topRow, m_largestRow));
    horizontalScrollBar()->setEnabled(m_largestCol >= 1);
    verticalScrollBar()->setEnabled(m_largestRow >= 1);
    m_settingBars = false;
}

// The one way to scroll the view, apart from the clamping in UpdateScrollRange. It relies on
// m_largestCol and m_largestRow being current. The axes are computed before placePanels, which
// reads their offsets.
void TCustomBillFrame::setTopLeft(int col, int row)
{
    col = std::clamp(col, 0, m_largestCol);
    row = std::clamp(row, 0, m_largestRow);
    if (col == m_topCol && row == m_topRow)
        return;
    m_topCol = col;
    m_topRow = row;
    computeAxes();
    updateScrollBars();
    placePanels();
    viewport()->update();
}

void TCustomBillFrame::RefreshLayout()
{
    // Repairs the view after columns or rows were added or removed. Current cell and anchor are
    // clamped to the new counts, while a column or row selection gets its far corner anew so that
    // it again reaches the last row or column.
    UpdateScrollRange();
    const int lastCol = std::max(0, m_report.ColCount() - 1), lastRow = std::max(1, m_report.RowCount() - 2);
    m_curCol = std::clamp(m_curCol, 0, lastCol);
    m_curRow = std::clamp(m_curRow, 1, lastRow);
    if (m_mode == smCol) {
        m_anchorCol = m_curCol;
        m_anchorRow = lastRow;
    } else if (m_mode == smRow) {
        m_anchorCol = lastCol;
        m_anchorRow = m_curRow;
    } else {
        m_anchorCol = std::clamp(m_anchorCol, 0, lastCol);
        m_anchorRow = std::clamp(m_anchorRow, 1, lastRow);
    }
    computeSelection();
    placePanels();
    viewport()->update();
}

void TCustomBillFrame::ScrollIntoView(int col, int row)
{
    // Scrolls only if needed: a cell before the first visible one becomes the first, a cell past
    // the last fully visible one is brought in just far enough to show fully, and for one in
    // between the top-left stays.
    computeAxes();
    int newCol = m_topCol, newRow = m_topRow;
    if (col < m_topCol)
        newCol = col;
    else if (col > m_h.LastFullVisible)
        newCol = FirstShowingFully(m_report.ColWidths, kFixedW, viewport()->width(), col);
    if (row < m_topRow)
        newRow = row;
    else if (row > m_v.LastFullVisible)
        newRow = FirstShowingFully(m_report.RowHeights, kFixedH, viewport()->height(), row);
    setTopLeft(newCol, newRow);
}

void TCustomBillFrame::barAction(Qt::Orientation o, int action)
{
    const bool horizontal = o == Qt::Horizontal;
    QScrollBar* bar = horizontal ? horizontalScrollBar() : verticalScrollBar();
    ScrollCode code;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: code = ScrollCode::LineDown; break;
    case QAbstractSlider::SliderSingleStepSub: code = ScrollCode::LineUp; break;
    case QAbstractSlider::SliderPageStepAdd: code = ScrollCode::PageDown; break;
    case QAbstractSlider::SliderPageStepSub: code = ScrollCode::PageUp; break;
    case QAbstractSlider::SliderToMinimum: code = ScrollCode::Top; break;
    case QAbstractSlider::SliderToMaximum: code = ScrollCode::Bottom; break;
    case QAbstractSlider::SliderMove: code = ScrollCode::Thumb; break;
    default: return;
    }
    computeAxes();
    const int largest = horizontal ? m_largestCol : m_largestRow;
    const int top = ScrollTopLeft(horizontal ? m_h : m_v, horizontal ? m_report.ColWidths : m_report.RowHeights,
                                  code, largest, bar->sliderPosition());
    if (horizontal)
        setTopLeft(top, m_topRow);
    else
        setTopLeft(m_topCol, top);
    // The bar then takes the position of the new top-left, not its own step.
    m_settingBars = true;
    // The bar applies its slider position once this handler returns, so writing it here decides
    // where the bar ends up. It keeps the bar matched to a whole column or row.
    bar->setSliderPosition(ScrollPosition(top, largest));
    m_settingBars = false;
}

void TCustomBillFrame::barValue(Qt::Orientation o, int value)
{
    if (m_settingBars)
        return;
    const bool horizontal = o == Qt::Horizontal;
    const int largest = horizontal ? m_largestCol : m_largestRow;
    // The bar may report the position that already belongs to the current top-left. Converting it
    // back would round down and could move the view by one.
    if (value == ScrollPosition(horizontal ? m_topCol : m_topRow, largest))
        return;
    // The product is formed in 64 bits so that it cannot overflow an int. The division rounds
    // down, so the last top-left is reached only at the value kScrollSteps itself.
    const int top = int(qint64(value) * largest / kScrollSteps);
    if (horizontal)
        setTopLeft(top, m_topRow);
    else
        setTopLeft(m_topCol, top);
}

void TCustomBillFrame::resizeEvent(QResizeEvent* event)
{
    const int saved = m_layoutSwitch;
    m_layoutSwitch = 0;
    QAbstractScrollArea::resizeEvent(event);
    m_layoutSwitch = saved;
    UpdateScrollRange();
}

void TCustomBillFrame::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    UpdateScrollRange();
}

void TCustomBillFrame::hideEvent(QHideEvent* event)
{
    QAbstractScrollArea::hideEvent(event);
    cancelDrag();
}

// A window that loses the activation (a box or a menu opened) ends a drag, as a cancelled mode.
void TCustomBillFrame::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        cancelDrag();
}

bool TCustomBillFrame::viewportEvent(QEvent* event)
{
    // Range and bands depend on the size of the viewport, not of the widget around it, so they are
    // renewed on the viewport's own resize. Returning false lets the event go on to the viewport.
    if (event->type() == QEvent::Resize) {
        UpdateScrollRange();
        return false;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// --- Operations of the designer window ---------------------------------------------------------

void TCustomBillFrame::InsertRowCol()
{
    // Works on a selected column or row only and does nothing in the other modes. RefreshLayout
    // must follow, since the counts and sizes behind the axes and the selection have changed.
    if (m_mode == smCol)
        m_report.InsertCol(m_curCol);
    else if (m_mode == smRow)
        m_report.InsertRow(m_curRow);
    else
        return;
    RefreshLayout();
}

void TCustomBillFrame::DeleteSelection()
{
    // What is deleted depends on the mode: labels in the bands, only the texts of selected cells,
    // or a whole column or row. The first two return early because the layout stays the same; the
    // others end in RefreshLayout.
    switch (m_mode) {
    case smNone:
        if (m_activePanel)
            m_activePanel->DeleteSelected();
        return;
    case smNormal:
        for (int r = m_sel.Top; r <= m_sel.Bottom; ++r)
            for (int c = m_sel.Left; c <= m_sel.Right; ++c)
                if (validCell(c, r))
                    m_report.GetCellAt(c, r)->Text.clear();
        viewport()->update();
        setEditText(QString());
        return;
    case smCol:
        m_report.DeleteCol(m_curCol);
        // Deleting the last of 4 columns leaves m_curCol at 3 with ColCount 3, so it steps back to
        // 2. The test uses the count after the call.
        if (m_curCol >= m_report.ColCount())
            m_curCol = std::max(0, m_curCol - 1);
        break;
    case smRow:
        m_report.DeleteRow(m_curRow);
        // The last row is the footer band, hence the - 1: deleting row 4 of 6 leaves 5 rows, of
        // which row 4 is now the band, and the current row becomes 3.
        if (m_curRow >= m_report.RowCount() - 1)
            m_curRow = std::max(1, m_curRow - 1);
        break;
    }
    RefreshLayout();
}

void TCustomBillFrame::AddFooterLabel(bool header)
{
    if (header)
        setTopLeft(m_topCol, 0);
    else
        ScrollIntoView(m_topCol, m_report.RowCount() - 1);
    // Scrolling does nothing when the band is already in view, so the panels are placed explicitly
    // before the label is added.
    placePanels();
    (header ? m_header : m_footer)->labelPanel()->AddLabel(10, 10);
}

void TCustomBillFrame::ShowGridLines(bool show)
{
    if (show == m_gridLines)
        return;
    m_gridLines = show;
    viewport()->update();
}

void TCustomBillFrame::LoadFooters()
{
    // The panels hold the labels while they are edited. In this class only StoreFooters writes
    // them to HeadItems and FootItems, so it has to run before the report's band texts are read.
    m_header->labelPanel()->LoadLabels(m_report.HeadItems);
    m_footer->labelPanel()->LoadLabels(m_report.FootItems);
}

void TCustomBillFrame::StoreFooters()
{
    m_header->labelPanel()->StoreLabels(m_report.HeadItems);
    m_footer->labelPanel()->StoreLabels(m_report.FootItems);
}

void TCustomBillFrame::SetColWidth(int index, int size)
{
    if (index < 0 || index >= m_report.ColCount() || m_report.ColWidths.GetSize(index) == size)
        return;
    viewport()->update();
    m_report.ColWidths.SetSize(index, size);
    UpdateScrollRange();
}

void TCustomBillFrame::SetRowHeight(int index, int size)
{
    // Row 0 and the last row pass this test, so the heights of the bands can be changed like those
    // of the grid rows.
    if (index < 0 || index >= m_report.RowCount() || m_report.RowHeights.GetSize(index) == size)
        return;
    viewport()->update();
    m_report.RowHeights.SetSize(index, size);
    UpdateScrollRange();
}

// --- The bands ----------------------------------------------------------------------------------

void TCustomBillFrame::placePanels()
{
    // Shows the header band only when row 0 is the first visible row, and the footer band only
    // when the last row is in view. It needs current axes and a report of at least two rows; with
    // fewer, both panels are hidden.
    const int rows = m_report.RowCount();
    const int width = std::max(0, m_h.GridBoundary - kFixedW - 1);
    const auto place = [&](TDummyPanel* panel, bool shown, int top, int height) {
        if (!shown || rows < 2) {
            if (!panel->geometry().isEmpty())
                panel->setGeometry(QRect());
            panel->hide();
            return;
        }
        panel->setGeometry(kFixedW, top, width, height);
        panel->show();
        // The labels scroll with the columns.
        panel->labelPanel()->setGeometry(-m_h.ScrollOffset, 0, m_report.GetWidth(), height);
    };
    if (rows < 2) {
        place(m_header, false, 0, 0);
        place(m_footer, false, 0, 0);
        return;
    }
    place(m_header, m_topRow == 0, kFixedH, m_report.RowHeights.GetSize(0) + 1);
    const int last = rows - 1;
    place(m_footer, m_v.LastVisible == last, kFixedH + m_report.RowHeights.GetPos(last) - m_v.ScrollOffset,
          m_report.RowHeights.GetSize(last));
}

void TCustomBillFrame::labelSelectionChanged(TLabelPanel* panel)
{
    // Selecting a label ends a cell selection, and selecting one in the other band clears the
    // first band, so that commands have one target. m_activePanel is changed only afterwards,
    // because the old panel is still needed for the clearing.
    if (m_mode != smNone) {
        SetSelectMode(smNone);
    } else if (m_activePanel && m_activePanel != panel) {
        m_activePanel->ClearSelection(false);
    }
    m_activePanel = panel;
    TDummyLabel* label = panel->currentLabel();
    // Without a current label the edit line is emptied, and OnDummyChange receives a null pointer.
    setEditText(label ? label->caption() : QString());
    m_edit->setCursorPosition(int(m_edit->text().size()));
    if (OnDummyChange)
        OnDummyChange(label);
}

// --- The edit line's events -------------------------------------------------------------------

void TCustomBillFrame::setEditText(const QString& text)
{
    // setText emits textChanged like typing does. The flag lets editChanged tell the two apart, so
    // loading a cell does not write to the report.
    m_updatingEdit = true;
    m_edit->setText(text);
    m_updatingEdit = false;
}

void TCustomBillFrame::editChanged(const QString& text)
{
    if (m_updatingEdit)
        return;
    // The mode decides where typed text goes: to the current label in the bands, otherwise to the
    // current cell, also when a column or row is selected. It is stored with each change, without
    // a separate confirmation.
    if (m_mode == smNone) {
        if (m_activePanel && m_activePanel->currentLabel())
            m_activePanel->SetCurrentLabelText(text);
        return;
    }
    if (!validCell(m_curCol, m_curRow))
        return;
    m_report.GetCellAt(m_curCol, m_curRow)->Text = text;
    viewport()->update();
}

bool TCustomBillFrame::editKeyDown(QKeyEvent* e)
{
    if (!(e->modifiers() & Qt::ControlModifier))
        return false;
    switch (e->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // Ctrl with a movement key leaves the edit line and moves over the cells. The copy carries
        // no modifier, so Ctrl+Right acts as a plain Right, and no text, so keyPressEvent does not
        // take it for typing.
        setFocus();
        QKeyEvent copy(QEvent::KeyPress, e->key(), Qt::NoModifier);
        keyPressEvent(&copy);
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A line break inside the cell.
        m_edit->insert(QStringLiteral("\n"));
        return true;
    default:
        return false;
    }
}

bool TCustomBillFrame::editKeyPress(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // Ends the typing and moves on: Tab goes to the next column, Enter to the next row. The
        // keypad's Enter is passed on as Return. The text needs no saving here, as editChanged has
        // already stored it.
        setFocus();
        QKeyEvent copy(QEvent::KeyPress, e->key() == Qt::Key_Tab ? Qt::Key_Tab : Qt::Key_Return, Qt::NoModifier);
        keyPressEvent(&copy);
        return true;
    }
    case Qt::Key_Escape:
        m_edit->undo();
        return true;
    default:
        return e->text() == QStringLiteral("\n");
    }
}

// --- Mouse ------------------------------------------------------------------------------------

void TCustomBillFrame::mouseDoubleClickEvent(QMouseEvent* event) { QAbstractScrollArea::mouseDoubleClickEvent(event); }

void TCustomBillFrame::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return;
    computeAxes();
    const int x = event->position().toPoint().x(), y = event->position().toPoint().y();
    // m_mouseState is 0 for no drag, 1 for selecting cells, 2 for a row line and 3 for a column
    // line. The offset keeps the line from jumping: a line at 200 grabbed at 198 gives 2, and a
    // pointer at 250 then puts it at 252.
    const auto startDrag = [&](int state, int index, int line, int pointer) {
        m_mouseState = state;
        m_sizingIndex = index;
        m_sizingPos = line;
        m_sizingOffset = line - pointer;
        viewport()->update();
    };
    // The header lines are tested before the header buttons, so a press close to a line starts
    // sizing and does not select the column or row.
    if (x > kFixedW && y < kFixedH) {
        const int i = LineAt(m_h, m_report.ColWidths, x);
        if (i >= 0)
            return startDrag(3, i, m_h.LineAfter(m_report.ColWidths, i), x);
    } else if (y > kFixedH && x < kFixedW) {
        const int i = LineAt(m_v, m_report.RowHeights, y);
        if (i >= 0)
            return startDrag(2, i, m_v.LineAfter(m_report.RowHeights, i), y);
    }
    const int col = IndexAt(m_h, m_report.ColWidths, x), row = IndexAt(m_v, m_report.RowHeights, y);
    if (col >= m_report.ColCount())
        return;
    const int rows = m_report.RowCount();
    if (y < kFixedH) {
        if (x < kFixedW || col < 0)
            return;
        // The mode comes first because SetCurrentCell derives the far corner from it. Scrolling is
        // off, so that a click on a header does not jump back to row 1 when the view is further
        // down.
        SetSelectMode(smCol);
        SetCurrentCell(col, 1, false);
    } else if (x < kFixedW) {
        if (row < 1 || row > rows - 2)
            return;
        SetSelectMode(smRow);
        SetCurrentCell(0, row, false);
    } else if (row >= 1 && row <= rows - 2 && col >= 0) {
        SetSelectMode(smNormal);
        m_mouseState = 1;
        SetCurrentCell(col, row, true);
    }
}

void TCustomBillFrame::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pt = event->position().toPoint();
    computeAxes();
    switch (m_mouseState) {
    case 1:
        // The indices may lie outside the grid here; setAnchor brings them back in range and
        // scrolls towards them.
        setAnchor(IndexAt(m_h, m_report.ColWidths, pt.x()), IndexAt(m_v, m_report.RowHeights, pt.y()));
        return;
    case 2:
        m_sizingPos = pt.y() + m_sizingOffset;
        viewport()->update();
        return;
    case 3:
        m_sizingPos = pt.x() + m_sizingOffset;
        viewport()->update();
        return;
    default:
        break;
    }
    // Uses the same conditions as mousePressEvent, so the split pointer appears just where a press
    // would start sizing.
    if (pt.x() > kFixedW && pt.y() < kFixedH && LineAt(m_h, m_report.ColWidths, pt.x()) >= 0)
        viewport()->setCursor(Qt::SplitHCursor);
    else if (pt.y() > kFixedH && pt.x() < kFixedW && LineAt(m_v, m_report.RowHeights, pt.y()) >= 0)
        viewport()->setCursor(Qt::SplitVCursor);
    else
        viewport()->setCursor(cellCursor());
}

void TCustomBillFrame::mouseReleaseEvent(QMouseEvent* event)
{
    const int state = m_mouseState;
    if (state == 1) {
        // Treats the release point as a last move, so the selection ends where the button was let
        // go.
        mouseMoveEvent(event);
    } else if (state == 2 || state == 3) {
        computeAxes();
        // The new size is the distance from the start of the column or row to the dragged line: a
        // start at 100 and a line at 180 give 80. The report is changed only now, not during the
        // drag.
        const int size = state == 3 ? m_sizingPos - m_h.StartOf(m_report.ColWidths, m_sizingIndex)
                                    : m_sizingPos - m_v.StartOf(m_report.RowHeights, m_sizingIndex);
        m_mouseState = 0;
        viewport()->update();
        // A line dropped at or before the start of its own column or row is ignored, and the old
        // size stays.
        if (size > 1) {
            if (state == 3)
                SetColWidth(m_sizingIndex, size);
            else
                SetRowHeight(m_sizingIndex, size);
        }
    }
    m_mouseState = 0;
}

void TCustomBillFrame::cancelDrag()
{
    // Removes the dotted sizing line; the size it showed is not applied. A selection made so far
    // is kept.
    if (m_mouseState == 2 || m_mouseState == 3)
        viewport()->update();
    m_mouseState = 0;
}

// --- Keyboard ---------------------------------------------------------------------------------

void TCustomBillFrame::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    const bool ctrl = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    // Lets printable characters and Backspace through to the edit line. Combinations with Ctrl or
    // Alt are left out, as are Tab and Enter, which move the current cell even though they carry
    // text.
    if (!ctrl && !text.isEmpty() && (text.at(0) == QLatin1Char('\b') || text.at(0).unicode() >= 32)
        && event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab && event->key() != Qt::Key_Return
        && event->key() != Qt::Key_Enter) {
        // Typing goes to the edit line, which selected its whole text when it took the focus.
        m_edit->setFocus(Qt::OtherFocusReason);
        if (validCell(m_curCol, m_curRow))
            ScrollIntoView(m_curCol, m_curRow);
        // The first character has to be passed on by hand, since it arrived here before the focus
        // moved. It replaces the old text; the following ones reach the edit line directly.
        QKeyEvent copy(event->type(), event->key(), event->modifiers(), text);
        QCoreApplication::sendEvent(m_edit, &copy);
        return;
    }
    if (m_mode != smNormal || !validCell(m_curCol, m_curRow)) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    computeAxes();
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    // Steps start at the edge of the whole merged range: from a cell spanning columns 2 to 4,
    // Right goes to 5 and Left to 1. With Shift the anchor moves in place of the current cell,
    // which extends the selection.
    const BillRange cur = rangeAt(m_curCol, m_curRow), anc = rangeAt(m_anchorCol, m_anchorRow);
    int col = m_curCol, row = m_curRow, ac = m_anchorCol, ar = m_anchorRow;
    int topCol = m_topCol, topRow = m_topRow;
    const int page = m_v.Page();
    switch (event->key()) {
    case Qt::Key_Right:
        (shift ? ac : col) = (shift ? anc : cur).Right + 1;
        break;
    case Qt::Key_Tab:
        col = cur.Right + 1;
        break;
    case Qt::Key_Backtab:
        col = cur.Left - 1;
        break;
    case Qt::Key_Left:
        (shift ? ac : col) = (shift ? anc : cur).Left - 1;
        break;
    case Qt::Key_Down:
        (shift ? ar : row) = (shift ? anc : cur).Bottom + 1;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        row = cur.Bottom + 1;
        break;
    case Qt::Key_Up:
        if (shift) {
            ar = anc.Top - 1;
        } else {
            row = cur.Top - 1;
            // The header band comes into view above the first grid row.
            if (cur.Top == 1)
                topRow = 0;
        }
        break;
    case Qt::Key_PageUp:
        (shift ? ar : row) -= page;
        // Paging moves the view along with the cell, so the cell keeps about the same place on the
        // screen.
        topRow -= page;
        break;
    case Qt::Key_PageDown:
        (shift ? ar : row) += page;
        topRow += page;
        break;
    case Qt::Key_Home:
        (shift ? ac : col) = 0;
        break;
    case Qt::Key_End:
        (shift ? ac : col) = m_report.ColCount() - 1;
        break;
    case Qt::Key_F2:
        m_edit->setFocus(Qt::OtherFocusReason);
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    setTopLeft(std::clamp(topCol, 0, m_largestCol), std::clamp(topRow, 0, m_largestRow));
    const int lastCol = m_report.ColCount() - 1, lastRow = m_report.RowCount() - 2;
    // With Shift only the anchor changes, and the test below then finds the current cell unmoved.
    // Without Shift the anchor is normally unchanged here, and SetCurrentCell pulls it to the new
    // cell, which collapses the selection.
    setAnchor(ac, ar);
    col = std::clamp(col, 0, lastCol);
    row = std::clamp(row, 1, std::max(1, lastRow));
    if (col != m_curCol || row != m_curRow)
        SetCurrentCell(col, row, true);
}

// --- Painting ---------------------------------------------------------------------------------

void TCustomBillFrame::paintEvent(QPaintEvent*)
{
    // Paints from back to front: guide lines, cells, the inverted selection, then the headers and
    // the area outside the grid, which cover anything reaching past it. The sizing line comes last
    // so that it stays visible across all of them.
    computeAxes();
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), palette().color(QPalette::Base));
    placePanels();
    if (m_gridLines)
        paintGuideGrid(p);
    paintCells(p);
    paintSelection(p);
    paintHeaders(p);
    // The rest right of and below the grid.
    const QColor face = palette().color(QPalette::Base);
    p.fillRect(QRect(QPoint(m_h.GridBoundary, 0), QPoint(viewport()->width(), viewport()->height())), face);
    p.fillRect(QRect(QPoint(0, m_v.GridBoundary), QPoint(viewport()->width(), viewport()->height())), face);
    if (m_mouseState == 2 || m_mouseState == 3) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        if (m_mouseState == 3)
            p.drawLine(m_sizingPos, 0, m_sizingPos, m_v.GridBoundary);
        else
            p.drawLine(0, m_sizingPos, m_h.GridBoundary, m_sizingPos);
    }
}

void TCustomBillFrame::paintGuideGrid(QPainter& p)
{
    p.setPen(kGuideColor);
    const int bottom = m_v.GridBoundary, right = m_h.GridBoundary;
    p.drawLine(kFixedW, kFixedH, kFixedW, bottom);
    for (int c = m_h.FirstIndex; c <= m_h.LastVisible && c < m_h.Count; ++c) {
        const int x = m_h.LineAfter(m_report.ColWidths, c);
        p.drawLine(x, kFixedH, x, bottom);
    }
    p.drawLine(kFixedW, kFixedH, right, kFixedH);
    for (int r = m_v.FirstIndex; r <= m_v.LastVisible && r < m_v.Count; ++r) {
        const int y = m_v.LineAfter(m_report.RowHeights, r);
        p.drawLine(kFixedW, y, right, y);
    }
}

void TCustomBillFrame::paintCells(QPainter& p)
{
    if (m_report.RowCount() < 3 || m_report.ColCount() < 1)
        return;
    // The Painted flags let a merged cell be drawn once although the loops meet it at several
    // positions. They belong to the previous pass and must be cleared, or cells would be skipped.
    m_report.HeadBlock->ClearPainted();
    m_report.LeftBlock->ClearPainted();
    m_report.BodyBlock->ClearPainted();
    m_report.TailBlock->ClearPainted();
    p.save();
    p.setClipRect(QRect(QPoint(kFixedW, kFixedH), QPoint(m_h.GridBoundary, m_v.GridBoundary)));
    for (int row = std::max(1, m_v.FirstIndex); row <= m_v.LastVisible && row < m_report.RowCount() - 1; ++row) {
        for (int col = m_h.FirstIndex; col <= m_h.LastVisible && col < m_report.ColCount(); ++col)
            paintCell(p, col, row);
        // The body's cells repeat on every body row.
        m_report.BodyBlock->ClearPainted();
    }
    p.restore();
}

void TCustomBillFrame::paintCell(QPainter& p, int col, int row)
{
    TCell* cell = m_report.GetCellAt(col, row);
    if (cell->Painted)
        return;
    BillRange range = cell->GetBillRange();
    // A body cell is drawn on the row it is met on.
    if (cell->Block == m_report.BodyBlock.get()) {
        range.Top = range.Bottom = row;
    }
    p.setPen(QPen(Qt::black, 1));
    for (int r = range.Top; r <= range.Bottom; ++r) {
        for (int c = range.Left; c <= range.Right; ++c) {
            // Lines are drawn for each position in the range, also those inside a merged cell. The
            // bottom line is the top line of the row below, and the right line is the left line of
            // the next column.
            const QRect pos = CellRect({c, r, c, r});
            if (pos.isEmpty())
                continue;
            const int l = pos.left(), t = pos.top(), rr = l + pos.width(), b = t + pos.height();
            if (m_report.GetTopLine(c, r))
                p.drawLine(l, t, rr, t);
            if (m_report.GetLeftLine(c, r))
                p.drawLine(l, t, l, b);
            if (m_report.GetTopLine(c, r + 1))
                p.drawLine(l, b, rr, b);
            if (m_report.GetLeftLine(c + 1, r))
                p.drawLine(rr, t, rr, b);
        }
    }
    const QRect whole = CellRect(range);
    if (whole.isEmpty()) {
        cell->Painted = true;
        return;
    }
    // Covers the inside but leaves the outer lines: a cell at 100 with width 50 has lines at 100
    // and 150 and is filled from 101 to 149. Lines inside a merged cell vanish under it, so this
    // has to come after the lines and before the text.
    p.fillRect(QRect(whole.left() + 1, whole.top() + 1, whole.width() - 1, whole.height() - 1),
               cell->Fixed ? kFixedCellColor : QColor(Qt::white));
    DrawContext ctx;
    // Screen and device resolution are set to the same value, so the cell is drawn at the scale in
    // which the report is kept.
    ctx.ScreenPpi = ctx.DevicePpiX = ctx.DevicePpiY = m_report.ScreenPpi();
    DrawCell(p, *cell, whole, false, DisplayText(*cell), ctx);
    if (m_mode != smNone && range.contains(m_curCol, m_curRow)) {
        p.setPen(QPen(Qt::red, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(whole.left() + 2, whole.top() + 2, whole.width() - 3, whole.height() - 3));
    }
}

void TCustomBillFrame::paintSelection(QPainter& p)
{
    if (m_mode == smNone || !validCell(m_curCol, m_curRow))
        return;
    p.save();
    p.setClipRect(QRect(QPoint(kFixedW, kFixedH), QPoint(m_h.GridBoundary, m_v.GridBoundary)));
    // Difference with white inverts what is below, so the cells and lines must already be painted.
    // The current cell, when it lies in the selection, is inverted twice: white becomes black and
    // then white again, which makes it stand out as normal.
    p.setCompositionMode(QPainter::CompositionMode_Difference);
    const QRect sel = CellRect(m_sel);
    if (!sel.isEmpty())
        p.fillRect(sel.adjusted(1, 1, 0, 0), Qt::white);
    BillRange cur = rangeAt(m_curCol, m_curRow);
    // A body cell repeats on every body row, so its range is narrowed to the current row, as
    // paintCell does.
    if (m_report.GetCellAt(m_curCol, m_curRow)->Block == m_report.BodyBlock.get())
        cur.Top = cur.Bottom = m_curRow;
    const QRect current = CellRect(cur);
    if (!current.isEmpty())
        p.fillRect(current.adjusted(1, 1, 0, 0), Qt::white);
    p.restore();
}

void TCustomBillFrame::paintHeaders(QPainter& p)
{
    QFont font(QStringLiteral("宋体"));
    // Scales the point size so that the captions keep the same pixel height in headers of fixed
    // size: 11 points at 96 dots per inch and 5.5 at 192 are both about 15 pixels.
    font.setPointSizeF(11.0 * 96 / std::max(1, logicalDpiY()));
    p.setFont(font);
    const QPalette& pal = palette();
    const int rows = m_report.RowCount();
    for (int c = m_h.FirstIndex; c <= m_h.LastVisible && c < m_h.Count; ++c) {
        const int l = kFixedW + m_report.ColWidths.GetPos(c) - m_h.ScrollOffset;
        // A column partly scrolled out gets a button that starts at kFixedW, so its caption is
        // centred in the part still visible.
        const QRect r(QPoint(std::max(l, kFixedW), 0), QPoint(m_h.LineAfter(m_report.ColWidths, c), kFixedH));
        drawButton(p, r, ColumnLetters(c), pal, m_mode == smCol && c == m_curCol);
    }
    for (int rr = m_v.FirstIndex; rr <= m_v.LastVisible && rr < m_v.Count; ++rr) {
        const int t = kFixedH + m_report.RowHeights.GetPos(rr) - m_v.ScrollOffset;
        const QRect r(QPoint(0, std::max(t, kFixedH)), QPoint(kFixedW, m_v.LineAfter(m_report.RowHeights, rr)));
        // The bands have names and the grid rows show their own index, so the first row of cells
        // is number 1.
        const QString caption = rr == 0 ? QStringLiteral("表头")
                                : rr == rows - 1 ? QStringLiteral("表尾")
                                                 : QString::number(rr);
        drawButton(p, r, caption, pal, m_mode == smRow && rr == m_curRow);
    }
    // The corner is painted last because the header buttons reach one pixel into it.
    drawButton(p, QRect(0, 0, kFixedW + 1, kFixedH + 1), QString(), pal, false);
}

// --- The published surface -----------------------------------------------------------------------

void TBillFrame::dragMoveEvent(QDragMoveEvent* e)
{
    // A handler that is set takes the event over completely, and the base class sees it only when
    // there is none.
    if (OnDragOver)
        OnDragOver(this, e);
    else
        TCustomBillFrame::dragMoveEvent(e);
}

void TBillFrame::dropEvent(QDropEvent* e)
{
    if (OnDragDrop)
        OnDragDrop(this, e);
    else
        TCustomBillFrame::dropEvent(e);
}

}  // namespace pelor
