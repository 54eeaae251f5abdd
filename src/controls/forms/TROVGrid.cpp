// SPDX-License-Identifier: GPL-3.0-or-later
#include "TROVGrid.h"

#include "controls/forms/GridModel.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>

namespace pelor {

namespace {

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
    m_model = new GridModel(*m_logic, this);
    setModel(m_model);
    // Fixed row heights: the view never measures rows, whatever their number.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setFixedWidth(40);
    horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background: skyblue; }"));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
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
    SetGridFont(m_logic->GridFontSize, m_logic->GridFontName);
}

TROVGrid::~TROVGrid()
{
    GridDataSet& q = m_logic->Adq();
    q.rowsReset = nullptr;
    q.rowChanged = nullptr;
    q.currentMoved = nullptr;
    m_logic->labelsChanged = nullptr;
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
    if (!m_count || !m_link || !m_row || !m_search) {
        applyColumns();
        return;  // the panel has gone
    }
    m_count->setText(g.CountLabel.text);
    m_link->setText(g.LinkLabel.text);
    m_row->setText(g.RowLabel.text);
    if (m_showlabel && g.HasShowlabel)
        m_showlabel->setText(g.Showlabel.text);
    if (m_linkControl) {
        m_count->setVisible(g.CountLabel.visible);
        m_link->setVisible(g.LinkLabel.visible);
        m_row->setVisible(g.RowLabel.visible);
        m_search->setVisible(g.SearchEditVisible);
        for (QLabel* p : m_pages) {
            if (p)
                p->setVisible(g.PageImagesVisible);
        }
        placeLabels();
    }
    applyColumns();
}

void TROVGrid::placeLabels()
{
    using Shape = ArchiveGrid::LoadShape;
    const Shape shape = m_logic->Shape;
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
    for (int i = 0; i < cols.size() && i < m_model->columnCount(); ++i) {
        setColumnHidden(i, !cols[i].visible);
        if (cols[i].width > 0)
            setColumnWidth(i, cols[i].width);
    }
    m_model->headerDataChanged(Qt::Horizontal, 0, std::max(0, m_model->columnCount() - 1));
}

void TROVGrid::followDataSet(int row)
{
    if (m_following)
        return;
    m_following = true;
    const int col = std::max(0, currentIndex().column());
    if (row >= 0 && row < m_model->rowCount())
        setCurrentIndex(m_model->index(row, col));
    m_following = false;
}

void TROVGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (!current.isValid())
        return;
    ArchiveGrid& g = *m_logic;
    if (!m_following && current.row() != previous.row() && !g.Adq().inserting()) {
        m_following = true;
        g.Adq().setRecNo(current.row() + 1);
        m_following = false;
    }
    // In-grid editing per column: never the bookkeeping columns, and not at all when forbidden.
    const bool editable = g.ColumnEditable(g.Adq().columnName(current.column()));
    setEditTriggers(editable ? (QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::AnyKeyPressed)
                             : QAbstractItemView::NoEditTriggers);
}

void TROVGrid::FirstPageClick() { verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum); }

void TROVGrid::PriorPageClick() { verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub); }

void TROVGrid::NextPageClick() { verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd); }

void TROVGrid::LastPageClick() { verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum); }

bool TROVGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == m_link && m_logic->LinkClickHooked) {
            m_logic->LinkLabelClick();
            return true;
        }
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

}  // namespace pelor
