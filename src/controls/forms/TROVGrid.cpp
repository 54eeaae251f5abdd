// SPDX-License-Identifier: GPL-3.0-or-later
#include "TROVGrid.h"

#include "controls/forms/GridModel.h"
#include "controls/forms/GridPainting.h"
#include "controls/forms/Tfrm_PElorsetfiled.h"
#include "controls/forms/TfrmpelorgridShowFLB.h"

#include <QApplication>
#include <QComboBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>

namespace pelor {

namespace {

// Joins a table view to an ArchiveGrid, which holds the data set, the marks and the state of the
// labels, while this class turns Qt events into calls on it. Key, mouse, focus and drag events go
// to the logic first; the view then catches up through followDataSet, which puts the current cell
// on the data set's row. Movement in the other direction starts in currentChanged, and m_following
// keeps the two from calling each other in a loop. Changes in the logic come back through
// callbacks set in the constructor and cleared in the destructor. The labels and page buttons live
// on a separate panel that may disappear before the grid does.
QLabel* makeLabel(const char* name)
{
    auto* l = new QLabel;
    l->setObjectName(QString::fromLatin1(name));
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->hide();
    return l;
}

}  // namespace

TROVGrid::TROVGrid(const Session& session, QWidget* parent)
    : QTableView(parent), m_logic(std::make_unique<ArchiveGrid>(session))
{
    // The model keeps working on the logic object, so m_logic has to exist before it is built.
    m_model = new GridModel(*m_logic, this);
    setModel(m_model);
    setVerticalHeader(new GridIndicatorHeader(*this));
    setItemDelegate(new GridCellDelegate(*this));
    // Fixed row heights: the view never measures rows, whatever their number.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setFixedWidth(40);
    horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background: skyblue; }"));
    // The marks are the grid's own (ranges of rows); the view keeps only the current cell.
    setSelectionMode(QAbstractItemView::NoSelection);
    setAutoScroll(false);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    // The view accepts drops but starts no drag of its own; dragging rows out begins in beginDrag,
    // when the logic's LeftPress asks for it.
    setDragDropMode(QAbstractItemView::DropOnly);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSortIndicatorShown(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        m_logic->TitleClick(column);
        m_model->headerDataChanged(Qt::Horizontal, 0, std::max(0, m_model->columnCount() - 1));
        followDataSet(m_logic->Adq().currentRow());
    });
    // Presses on the indicator column arrive at the header's viewport, not at the table, so
    // eventFilter has to catch them.
    verticalHeader()->viewport()->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &TROVGrid::focusMoved);
    m_scrollTimer.setInterval(ArchiveGrid::kScrollIntervalMs);
    connect(&m_scrollTimer, &QTimer::timeout, this, &TROVGrid::scrollTick);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);

    m_count = makeLabel("CountLabel");
    m_link = makeLabel("LinkLabel");
    m_link->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    m_link->setCursor(Qt::PointingHandCursor);
    m_link->installEventFilter(this);
    m_row = makeLabel("RowLabel");
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("SearchEdit"));
    m_search->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    m_search->setCursor(Qt::PointingHandCursor);
    m_search->setFixedWidth(150);
    m_search->hide();
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        if (!m_logic->SearchKeyPress(m_search->text()))
            m_logic->session().prompter.message(QStringLiteral("错误"), m_logic->Adq().lastError(), BoxIcon::Stop);
    });
    const char* names[] = {"FirstPageImage", "PriorPageImage", "NextPageImage", "LastPageImage"};
    const char* hints[] = {"第一页", "上一页", "下一页", "最后一页"};
    for (int i = 0; i < 4; ++i) {
        m_pages[i] = makeLabel(names[i]);
        m_pages[i]->setToolTip(QString::fromUtf8(hints[i]));
        m_pages[i]->setCursor(Qt::PointingHandCursor);
        m_pages[i]->installEventFilter(this);
    }

    GridDataSet& q = m_logic->Adq();
    q.rowsReset = [this] { m_model->reset(); };
    q.rowChanged = [this](int row) { m_model->rowChanged(row); };
    q.currentMoved = [this](int row) { followDataSet(row); };
    m_logic->labelsChanged = [this] { showState(); };
    m_logic->marksChanged = [this] { repaintMarks(); };
    // A row being appended is the only one shown selected: it has no mark, the others lose theirs.
    m_logic->SelectOnlyNewRow = [this] {
        m_logic->Marks().clear();
        repaintMarks();
    };
    // Override cursors form a stack, so each busy(true) must be matched by one busy(false) or the
    // wait cursor stays.
    m_logic->busyChanged = [](bool busy) {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };
    // The picker is given a local copy of the session, not the logic's own object.
    pickClassification = [this](QString& name, QString& code) {
        Session session = m_logic->session();
        return PickClassification(session, m_logic->DAlxdm, name, code, this);
    };
    // exec() blocks until the drag ends. The payload is just the number of marked rows as text,
    // for example "3"; a receiver finds the rows themselves through the source widget.
    beginDrag = [this] {
        auto* drag = new QDrag(this);
        auto* mime = new QMimeData;
        mime->setData(QString::fromLatin1(kRowsMime), QByteArray::number(m_logic->MarkedCount()));
        drag->setMimeData(mime);
        drag->exec(Qt::MoveAction | Qt::CopyAction);
    };
    // Passes the logic's own values back in, so the comparison at the end of SetGridFont finds no
    // difference and nothing is written to the logic.
    SetGridFont(m_logic->GridFontSize, m_logic->GridFontName);
}

TROVGrid::~TROVGrid()
{
    // The callbacks capture this. They are cleared before the labels go, so that nothing the logic
    // does during its own destruction can reach a half-destroyed view.
    GridDataSet& q = m_logic->Adq();
    q.rowsReset = nullptr;
    q.rowChanged = nullptr;
    q.currentMoved = nullptr;
    m_logic->labelsChanged = nullptr;
    m_logic->marksChanged = nullptr;
    m_logic->busyChanged = nullptr;
    m_logic->SelectOnlyNewRow = nullptr;
    // Without a panel the labels have no parent and go with the grid.
    auto free = [](QWidget* w) {
        if (w && !w->parentWidget())
            delete w;
    };
    free(m_count);
    free(m_link);
    free(m_search);
    for (QLabel* p : m_pages)
        free(p);
    free(m_row);
}

// Moves the labels, search box and page buttons onto the panel, which then owns them. Qt hides a
// widget when its parent changes, so they stay invisible until showState() applies the logic's
// flags. A null panel makes them parentless again, and the destructor then deletes them.
void TROVGrid::setLinkControl(QWidget* panel)
{
    m_linkControl = panel;
    m_logic->HasLinkControl = panel != nullptr;
    for (QWidget* w : {static_cast<QWidget*>(m_count), static_cast<QWidget*>(m_link),
                       static_cast<QWidget*>(m_row), static_cast<QWidget*>(m_search),
                       static_cast<QWidget*>(m_pages[0]), static_cast<QWidget*>(m_pages[1]),
                       static_cast<QWidget*>(m_pages[2]), static_cast<QWidget*>(m_pages[3])}) {
        if (w)
            w->setParent(panel);
    }
}

void TROVGrid::setShowlabel(QLabel* label)
{
    m_showlabel = label;
    m_logic->HasShowlabel = label != nullptr;
}

void TROVGrid::setLabelExist(QLabel* label)
{
    m_labelExist = label;
    m_logic->HasLabelExist = label != nullptr;
}

void TROVGrid::setImages(const QList<QPixmap>& images)
{
    m_images = images;
    // The page buttons use images 2 to 5 in the order first, prior, next, last, so fewer than six
    // images count as none and the buttons keep what they had.
    m_logic->HasImages = images.size() >= 6;
    for (int i = 0; i < 4 && m_logic->HasImages; ++i) {
        QPixmap p = images[i + 2];
        // The bitmap's top-left pixel is the transparent colour.
        const QImage img = p.toImage();
        if (!img.isNull())
            p.setMask(QBitmap::fromImage(img.createMaskFromColor(img.pixel(0, 0))));
        m_pages[i]->setPixmap(p);
        m_pages[i]->adjustSize();
    }
}

void TROVGrid::setSonGrid(TROVGrid* son)
{
    m_logic->SonGrid = son ? &son->logic() : nullptr;
    if (son)
        son->logic().ParentGrid = m_logic.get();
}

// Applies the font to the view and derives the fixed row height from it: a font 16 pixels high
// gives rows of 22. An empty name keeps the present family. The logic is told only when size or
// name differs from what it already holds.
void TROVGrid::SetGridFont(int size, const QString& name)
{
    QFont f = font();
    f.setPointSize(size);
    if (!name.isEmpty())
        f.setFamily(name);
    setFont(f);
    verticalHeader()->setDefaultSectionSize(QFontMetrics(f).height() + 6);
    if (m_logic->GridFontSize != size || m_logic->GridFontName != name)
        m_logic->SetGridFont(size, name);
}

void TROVGrid::showState()
{
    const ArchiveGrid& g = *m_logic;
    // Column settings still have to reach the view when there are no labels left to update.
    if (!m_count || !m_link || !m_row || !m_search) {
        applyColumns();
        return;  // the panel has gone
    }
    m_count->setText(g.CountLabel.text);
    m_link->setText(g.LinkLabel.text);
    m_row->setText(g.RowLabel.text);
    if (m_showlabel && g.HasShowlabel)
        m_showlabel->setText(g.Showlabel.text);
    // Without a panel the labels have no parent, and making one visible would open it as a
    // separate window.
    if (m_linkControl) {
        m_count->setVisible(g.CountLabel.visible);
        m_link->setVisible(g.LinkLabel.visible);
        m_row->setVisible(g.RowLabel.visible);
        m_search->setVisible(g.SearchEditVisible);
        for (QLabel* p : m_pages) {
            if (p)
                p->setVisible(g.PageImagesVisible);
        }
        // Must follow the visibility changes, because the placing skips over hidden labels.
        placeLabels();
    }
    applyColumns();
}

// Lays the labels out from left to right, each starting from the end of the one before. Example
// for Capped without m_labelExist: a count 60 wide at 120 ends at 180, the link starts at 190 and,
// 40 wide, ends at 230, so the first page button goes to 235.
void TROVGrid::placeLabels()
{
    using Shape = ArchiveGrid::LoadShape;
    const Shape shape = m_logic->Shape;
    // The sizes must match the new texts first, since each later position is computed from them.
    m_count->adjustSize();
    m_link->adjustSize();
    m_row->adjustSize();
    int top = 3, left = 120;
    if (m_labelExist) {
        const int gap = shape == Shape::All ? 50 : shape == Shape::Capped ? 30 : 5;
        top = m_labelExist->y();
        left = m_labelExist->geometry().right() + 1 + gap;
    }
    m_count->move(left, top);
    const int countRight = m_count->geometry().right() + 1;
    const int linkGap = shape == Shape::Capped ? 10 : shape == Shape::Direct ? 5 : 30;
    m_link->move(countRight + linkGap, 3);
    int x = m_link->geometry().right() + 1 + 5;
    // Tracks the right edge of what is really shown. isHidden() is used because it reflects the
    // label's own flag even while the panel itself is not on screen.
    int taken = m_link->isHidden() ? countRight
                                   : m_link->x() + m_link->fontMetrics().horizontalAdvance(m_link->text().trimmed());
    for (QLabel* p : m_pages) {
        if (!p)
            continue;
        p->move(x, m_count->y());
        x = p->geometry().right() + 1 + 5;
        if (!p->isHidden())
            taken = p->geometry().right() + 1;
    }
    // Just behind the link's trailing blanks, but never over the link's text or the page buttons.
    m_row->move(std::max(m_link->geometry().right() + 1 - 20, taken + 5), m_count->y());
    m_search->move(countRight + 200, 3);
}

void TROVGrid::applyColumns()
{
    const auto& cols = m_logic->Columns;
    // Both bounds are needed, as the column settings and the model may differ in number. A width
    // of zero or less leaves the view's present width.
    for (int i = 0; i < cols.size() && i < m_model->columnCount(); ++i) {
        setColumnHidden(i, !cols[i].visible);
        if (cols[i].width > 0)
            setColumnWidth(i, cols[i].width);
    }
    m_model->headerDataChanged(Qt::Horizontal, 0, std::max(0, m_model->columnCount() - 1));
}

// Puts the view's current cell on the given data set row and keeps the user's column. A row
// outside the model, such as -1 for an empty set, leaves the current cell as it is, but the marks
// are still brought up to date.
void TROVGrid::followDataSet(int row)
{
    if (m_following)
        return;
    // setCurrentIndex calls currentChanged at once; the flag stops that from sending the same move
    // back to the data set.
    m_following = true;
    int col = currentIndex().column();
    // After a reset the view has no current cell: the first column shown.
    for (int c = 0; (col < 0 || isColumnHidden(col)) && c < m_model->columnCount(); ++c) {
        if (!isColumnHidden(c))
            col = c;
    }
    col = std::max(0, col);
    if (row >= 0 && row < m_model->rowCount())
        setCurrentIndex(m_model->index(row, col));
    m_following = false;
    // A grid always shows a mark: the current row when nothing else is marked.
    if (m_logic->Marks().isEmpty())
        m_logic->MarkCurrentOnly();
    repaintMarks();
}

void TROVGrid::repaintMarks()
{
    viewport()->update();
    verticalHeader()->viewport()->update();
}

void TROVGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (!current.isValid())
        return;
    // The view's own auto-scroll is off (a row drag scrolls by the grid's steps): the current
    // row is brought into view here, but not while a drag moves it under the mouse.
    if (!m_dragInside)
        scrollTo(current);
    ArchiveGrid& g = *m_logic;
    // This is a move begun by the view, so the data set has to follow. Moves made by followDataSet
    // or a mouse press are excluded, as is a row being inserted. Record numbers start at 1: view
    // row 0 is record 1.
    if (!m_following && current.row() != previous.row() && !g.Adq().inserting()) {
        m_following = true;
        const bool moved = g.Adq().setRecNo(current.row() + 1);
        m_following = false;
        if (!moved && g.Adq().currentRow() != current.row()) {
            // A refused save keeps the row: the view goes back to it.
            QTimer::singleShot(0, this, [this] { followDataSet(m_logic->Adq().currentRow()); });
            return;
        }
    }
    // Marks follow the keyboard here; mouse presses have theirs set by LeftPress. Shift adds the
    // new row to the marks, a plain key replaces them.
    if (m_keyMove && current.row() != previous.row()) {
        if (m_keyShift)
            g.Marks().mark(g.Adq().currentRow());
        else
            g.MarkCurrentOnly();
        repaintMarks();
    }
    // In-grid editing per column: never the bookkeeping columns, and not at all when forbidden.
    const bool editable = g.ColumnEditable(g.Adq().columnName(current.column()));
    setEditTriggers(editable ? (QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::AnyKeyPressed)
                             : QAbstractItemView::NoEditTriggers);
}

// The four page buttons move the scroll bar and leave the current row and the marks where they
// are.
void TROVGrid::FirstPageClick() { verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum); }

void TROVGrid::PriorPageClick() { verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub); }

void TROVGrid::NextPageClick() { verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd); }

void TROVGrid::LastPageClick() { verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum); }

bool TROVGrid::eventFilter(QObject* watched, QEvent* event)
{
    // A press on the indicator column.
    if (watched == verticalHeader()->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(event);
        const int row = verticalHeader()->logicalIndexAt(e->position().toPoint());
        if (e->button() == Qt::LeftButton) {
            // The current row is brought up to date and the focus set before beginDrag, because
            // the drag blocks until the drop.
            m_pressing = true;
            const bool drag = m_logic->LeftPress(row, e->modifiers(), true, true);
            followDataSet(m_logic->Adq().currentRow());
            m_pressing = false;
            setFocus(Qt::MouseFocusReason);
            if (drag && beginDrag)
                beginDrag();
        } else if (e->button() == Qt::RightButton) {
            m_logic->RightPress(row, e->modifiers());
            followDataSet(m_logic->Adq().currentRow());
        }
        // Swallows the press, so the header does not add its own section handling to the marks
        // just set.
        return true;
    }
    // The event type is tested before the cast, since this filter sees events of other classes
    // too.
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == m_link && m_logic->LinkClickHooked) {
            m_logic->LinkLabelClick();
            return true;
        }
        // The order must match m_pages: first, prior, next, last.
        void (TROVGrid::*clicks[])() = {&TROVGrid::FirstPageClick, &TROVGrid::PriorPageClick,
                                        &TROVGrid::NextPageClick, &TROVGrid::LastPageClick};
        for (int i = 0; i < 4; ++i) {
            if (watched == m_pages[i]) {
                (this->*clicks[i])();
                return true;
            }
        }
    }
    return QTableView::eventFilter(watched, event);
}

void TROVGrid::SelectAll() { m_logic->SelectAll(); }

void TROVGrid::ShowPersonalSettings()
{
    ArchiveGrid& g = *m_logic;
    if (!g.CanShowPersonalSettings())
        return;
    ShowGridSettingsForm(g.session(), g.Auser, g.Tbname(), *this, g.rovVolType, g.ModeType, window());
    g.PersonalSettingsChanged();
}

// The column can be -1 when there is no current cell, so the range is checked before the lookup.
bool TROVGrid::pickListColumn(int column) const
{
    const auto& cols = m_logic->Columns;
    return column >= 0 && column < cols.size() && !cols[column].pickList.isEmpty();
}

// The logic sees the key first. A result of 0 means it has dealt with the key, kDropPickList opens
// the cell's list, and other values go on to the view's normal handling.
void TROVGrid::keyPressEvent(QKeyEvent* event)
{
    ArchiveGrid& g = *m_logic;
    const int key = g.KeyDown(event->key(), event->modifiers(), pickListColumn(currentIndex().column()));
    if (key == 0) {
        event->accept();
        // A row being inserted takes precedence over the data set's current row.
        followDataSet(g.Adq().insertingAt() >= 0 ? g.Adq().insertingAt() : g.Adq().currentRow());
        return;
    }
    if (key == ArchiveGrid::kDropPickList) {
        // The editor has to be opened first; the combo box is then looked up by object name and
        // its list dropped down at once.
        edit(currentIndex());
        if (auto* box = viewport()->findChild<QComboBox*>(QStringLiteral("PickListEditor")))
            box->showPopup();
        event->accept();
        return;
    }
    // The base class moves the current cell inside this call, so both flags must be set before it
    // for currentChanged to mark the right rows.
    m_keyMove = true;
    m_keyShift = event->modifiers().testFlag(Qt::ShiftModifier);
    QTableView::keyPressEvent(event);
    m_keyMove = false;
    g.KeyHandled(key);
}

void TROVGrid::mousePressEvent(QMouseEvent* event)
{
    ArchiveGrid& g = *m_logic;
    const QModelIndex at = indexAt(event->position().toPoint());
    const int row = at.isValid() ? at.row() : -1;
    // The base class is not called, so a right press changes neither the current column nor opens
    // an editor.
    if (event->button() == Qt::RightButton) {
        g.RightPress(row, event->modifiers());
        followDataSet(g.Adq().currentRow());
        setFocus(Qt::MouseFocusReason);
        return;
    }
    if (event->button() != Qt::LeftButton) {
        QTableView::mousePressEvent(event);
        return;
    }
    m_pressing = true;
    // The logic handles the press before the view does, so it can still refuse to leave the
    // current row.
    const bool drag = g.LeftPress(row, event->modifiers(), false, true);
    // The base call takes over the clicked column, while the flag stops it from moving the data
    // set again. It must be cleared before followDataSet, which would otherwise return at once;
    // that call puts the view back if the move was refused.
    m_following = true;
    QTableView::mousePressEvent(event);
    m_following = false;
    followDataSet(g.Adq().currentRow());
    m_pressing = false;
    if (drag && beginDrag)
        beginDrag();
}

void TROVGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // The handler runs before RowDragging is cleared, so it can still tell whether rows were
        // being dragged.
        if (m_logic->Ongrdmouseup)
            m_logic->Ongrdmouseup(*m_logic);
        m_logic->RowDragging = false;
        repaintMarks();
    }
    QTableView::mouseReleaseEvent(event);
}

void TROVGrid::mouseMoveEvent(QMouseEvent* event)
{
    // The marks are the grid's: a move with the button down marks nothing.
    if (event->buttons() != Qt::NoButton)
        return;
    QTableView::mouseMoveEvent(event);
}

void TROVGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    // When the logic takes the double click, the default handling, which could open the cell
    // editor, is skipped.
    if (at.isValid() && m_logic->DblClick(at.column(), pickClassification)) {
        followDataSet(m_logic->Adq().insertingAt() >= 0 ? m_logic->Adq().insertingAt()
                                                        : m_logic->Adq().currentRow());
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

// The grid itself is tested separately because isAncestorOf does not count a widget as its own
// ancestor.
bool TROVGrid::ownsWidget(const QWidget* w) const { return w && (w == this || isAncestorOf(w)); }

// Receives focus changes from the whole application and reacts to those that cross the grid's
// border or return from its editor. From outside to the grid calls FocusGained(false), from the
// editor back to the grid FocusGained(true). When the application loses focus, now is null and
// DoExit is not called.
void TROVGrid::focusMoved(QWidget* old, QWidget* now)
{
    ArchiveGrid& g = *m_logic;
    const bool wasHere = ownsWidget(old), isHere = ownsWidget(now);
    const bool editorOld = wasHere && old != this && old != viewport();
    if (isHere && (now == this || now == viewport()) && (!wasHere || editorOld)) {
        QList<ArchiveGrid*> grids;
        if (QWidget* form = window()) {
            for (TROVGrid* other : form->findChildren<TROVGrid*>())
                grids.append(&other->logic());
        }
        g.FocusGained(editorOld, grids);
    } else if (wasHere && !isHere && now) {
        // Entering the grid's own editor is not leaving the grid.
        g.DoExit();
    }
}

void TROVGrid::dragEnterEvent(QDragEnterEvent* event)
{
    // A set acceptDrag replaces the format test entirely, so it can admit other sources or turn
    // away rows.
    const bool ok = acceptDrag ? acceptDrag(event->source())
                               : event->mimeData()->hasFormat(QString::fromLatin1(kRowsMime));
    if (!ok) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    m_scrollTimer.stop();
    // Keeps currentChanged from scrolling while the drag moves the current row.
    m_dragInside = true;
    m_logic->DragEnter();
}

void TROVGrid::dragMoveEvent(QDragMoveEvent* event)
{
    event->acceptProposedAction();
    // Each move cancels the pending scroll and may start it again below, so scrolling begins after
    // the mouse has rested for a full interval.
    m_scrollTimer.stop();
    m_scrollStep = 0;
    ArchiveGrid& g = *m_logic;
    const QPoint p = event->position().toPoint();
    // rowAt gives -1 for an empty grid, which becomes 0 here. Rows that do not fill the viewport
    // give -1 at the bottom, and the last row of the model is taken instead.
    const int top = std::max(0, rowAt(0));
    int last = rowAt(viewport()->height() - 1);
    if (last < 0)
        last = m_model->rowCount() - 1;
    const QModelIndex at = indexAt(p);
    // Grid rows as the drag counts them: 0 the band along the titles, then the rows shown, -1
    // below every row.
    int gridRow = at.isValid() ? at.row() - top + 1 : -1;
    if (p.y() < 4)
        gridRow = 0;
    // With rows 10 to 29 shown, current row 12 counts as 3 and 20 rows are passed as visible. A
    // current row above the view gives zero or less.
    const int current = g.Adq().currentRow() - top + 1;
    const int step = g.DragMove(gridRow, current, last - top + 1);
    followDataSet(g.Adq().currentRow());
    if (step != 0) {
        m_scrollStep = step;
        m_scrollTimer.start();
    }
}

void TROVGrid::scrollTick()
{
    // The logic can end the scrolling by itself, so its flag is checked at each tick.
    if (!m_logic->AutoScrolling || m_scrollStep == 0) {
        m_scrollTimer.stop();
        return;
    }
    if (m_logic->ScrollStep(m_scrollStep)) {
        followDataSet(m_logic->Adq().currentRow());
        // currentChanged does not scroll during a drag, so the new row has to be brought into view
        // here.
        scrollTo(currentIndex());
    }
}

// Shared end of a drag for leaving and dropping. The timer stops and m_dragInside is cleared
// before followDataSet, so a change of the current cell there scrolls into view again.
void TROVGrid::leaveDrag()
{
    m_scrollTimer.stop();
    m_scrollStep = 0;
    m_dragInside = false;
    m_logic->DragLeave();
    followDataSet(m_logic->Adq().currentRow());
}

void TROVGrid::dragLeaveEvent(QDragLeaveEvent* event)
{
    leaveDrag();
    event->accept();
}

void TROVGrid::dropEvent(QDropEvent* event)
{
    // Qt sends no leave before a drop: the leave steps run first.
    leaveDrag();
    event->acceptProposedAction();
    emit rowsDropped(event->source());
}

}  // namespace pelor
