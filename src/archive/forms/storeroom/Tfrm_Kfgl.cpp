// SPDX-License-Identifier: GPL-3.0-or-later
#include "Tfrm_Kfgl.h"

#include "archive/forms/storeroom/SideView.h"
#include "archive/forms/storeroom/StoreroomTree.h"
#include "archive/forms/storeroom/TFrm_BoxArchives.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/mainwindow/ModuleHost.h"

#include <QAction>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace pelor::storeroom {

// Shows storerooms in a tree and switches a stack between all sides of the chosen one and a single
// side with its box list, where boxes can be filled, renamed, emptied or inspected. A tree choice
// loads the sides through chooseEntry; openSide then reads one side into m_opened, which feeds
// both drawing and list. List row i is m_opened.lines[i], and m_sideIndex, -1 on the overview
// page, indexes the overview's sides. The drawing's selection is what the put, empty and details
// commands act on, and m_syncing stops list and drawing from driving each other in a loop. With a
// PickerCall, finished() ends the surrounding dialog, which hands back m_answer.
Tfrm_Kfgl::Tfrm_Kfgl(Session& s, ModuleHost* host, std::optional<PickerCall> picker, QWidget* parent)
    : QWidget(parent), m_s(s), m_host(host), m_picker(std::move(picker))
{
    setObjectName(QStringLiteral("Tfrm_Kfgl"));
    setWindowTitle(QStringLiteral("库房管理"));
    m_bar = new QToolBar(this);
    m_bar->setObjectName(QStringLiteral("ToolBar1"));
    m_exit = m_bar->addAction(QStringLiteral("退出"));
    m_exit->setObjectName(QStringLiteral("actExit"));
    m_put = m_bar->addAction(QStringLiteral("放入选中位置(&A)"));
    m_put->setObjectName(QStringLiteral("actPut"));
    m_put->setVisible(bool(m_picker));
    m_showList = m_bar->addAction(QStringLiteral("显示列表(&L)"));
    m_showList->setObjectName(QStringLiteral("actShowList"));
    m_showList->setCheckable(true);
    m_showList->setChecked(true);
    m_details = m_bar->addAction(QStringLiteral("查看档案详情"));
    m_details->setObjectName(QStringLiteral("actDetails"));
    m_details->setEnabled(false);
    m_rename = m_bar->addAction(QStringLiteral("修改显示内容"));
    m_rename->setObjectName(QStringLiteral("actRename"));
    m_empty = m_bar->addAction(QStringLiteral("删除库架档案"));
    m_empty->setObjectName(QStringLiteral("actEmpty"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_bar);
    auto* split = new QSplitter(this);
    m_tree = new QTreeWidget;
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    split->addWidget(m_tree);
    m_stack = new QStackedWidget;
    m_overview = new SideOverview;
    auto* overScroll = new QScrollArea;
    overScroll->setWidget(m_overview);
    overScroll->setWidgetResizable(true);
    m_stack->addWidget(overScroll);
    auto* single = new QWidget;
    auto* sl = new QVBoxLayout(single);
    auto* top = new QHBoxLayout;
    m_header = new QLabel;
    m_header->setObjectName(QStringLiteral("lblSide"));
    m_back = new QLabel(QStringLiteral("<a href=\"#\">返回总视图</a>"));
    m_back->setObjectName(QStringLiteral("lblBack"));
    m_place = new QLabel;
    m_place->setObjectName(QStringLiteral("lblPlace"));
    top->addWidget(m_header);
    top->addWidget(m_back);
    top->addStretch();
    top->addWidget(m_place);
    sl->addLayout(top);
    auto* vsplit = new QSplitter(Qt::Vertical);
    m_list = new QTableWidget(0, 3);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setHorizontalHeaderLabels({QStringLiteral("显示内容"), QStringLiteral("库房位置"), QStringLiteral("档案数量")});
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Without edit triggers a double click is free to open the details; editItem in the rename
    // action still starts an edit.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->horizontalHeader()->setStretchLastSection(true);
    vsplit->addWidget(m_list);
    m_view = new SideView;
    auto* viewScroll = new QScrollArea;
    viewScroll->setWidget(m_view);
    vsplit->addWidget(viewScroll);
    vsplit->setStretchFactor(1, 2);
    sl->addWidget(vsplit);
    m_stack->addWidget(single);
    split->addWidget(m_stack);
    split->setStretchFactor(1, 1);
    layout->addWidget(split);

    connect(m_exit, &QAction::triggered, this, [this] {
        // In picker mode the window is the surrounding dialog, and closing it rejects it, so the
        // caller gets no location. In page mode the host removes the page.
        if (m_picker)
            window()->close();
        else if (m_host)
            m_host->CloseModule(this);
    });
    connect(m_put, &QAction::triggered, this, &Tfrm_Kfgl::putIntoSelection);
    connect(m_showList, &QAction::toggled, m_list, &QWidget::setVisible);
    connect(m_rename, &QAction::triggered, this, [this] {
        const int row = m_list->currentRow();
        if (row < 0)
            return;
        m_list->editItem(m_list->item(row, 0));
    });
    connect(m_list, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // itemChanged also fires when code fills or colours cells, so only changes outside
        // m_syncing count as typed names, and only those in the title column.
        if (!m_syncing && item->column() == 0)
            renameSelected(item->text());
    });
    connect(m_empty, &QAction::triggered, this, &Tfrm_Kfgl::emptySelected);
    connect(m_details, &QAction::triggered, this, &Tfrm_Kfgl::showDetails);
    // A double click on a box or a line shows its archives; the box commands are also in the
    // context menus of the drawing and the list.
    connect(m_view, &SideView::opened, this, &Tfrm_Kfgl::showDetails);
    // The first click of the double click has already moved the list's row and, through listMoved,
    // the drawing's selection, which showDetails reads.
    connect(m_list, &QTableWidget::cellDoubleClicked, this, &Tfrm_Kfgl::showDetails);
    // Both widgets share the same action objects with the tool bar, so enabling or disabling
    // m_details shows in all three places.
    for (QWidget* w : {static_cast<QWidget*>(m_view), static_cast<QWidget*>(m_list)}) {
        w->setContextMenuPolicy(Qt::ActionsContextMenu);
        w->addActions({m_details, m_rename, m_empty});
    }
    connect(m_back, &QLabel::linkActivated, this, &Tfrm_Kfgl::backToOverview);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &Tfrm_Kfgl::chooseEntry);
    connect(m_overview, &SideOverview::columnOpened, this, &Tfrm_Kfgl::openSide);
    connect(m_view, &SideView::selectionChanged, this, &Tfrm_Kfgl::selectionMoved);
    connect(m_list, &QTableWidget::currentCellChanged, this, &Tfrm_Kfgl::listMoved);
    // The tree is loaded after the connections, because a change of its current item has to reach
    // chooseEntry. startAtPlace needs both the loaded tree and that connection.
    LoadStoreroomTree(*m_tree, s, m_picker ? m_picker->libCode : QString());
    if (m_picker)
        startAtPlace();
}

void Tfrm_Kfgl::chooseEntry()
{
    // RoomOf tells whether the entry is a storeroom and fills m_room. For other entries, or none,
    // the overview is emptied and m_hasRoom keeps openSide from doing anything.
    m_hasRoom = RoomOf(m_tree->currentItem(), m_room);
    m_overview->setSides(m_hasRoom ? ReadSides(m_s, m_room.did) : QList<Side>{});
    backToOverview();
}

void Tfrm_Kfgl::backToOverview()
{
    // With -1 the single view counts as closed. Its widgets and m_opened keep their last content,
    // which is why the handlers test the index as well as the selection.
    m_sideIndex = -1;
    m_details->setEnabled(false);
    m_stack->setCurrentIndex(0);
}

void Tfrm_Kfgl::openSide(int column)
{
    const QList<Side>& sides = m_overview->sides();
    if (!m_hasRoom || column < 0 || column >= sides.size())
        return;
    const Side& side = sides[column];
    // The side is read into a local first, so on an error the previously opened side, its index
    // and the visible page stay as they were.
    OpenedSide opened = OpenSide(m_s, m_room, side);
    if (!opened.ok) {
        MsgWarn(m_s.prompter, opened.error);
        return;
    }
    m_opened = std::move(opened);
    // The index is set before setSide, so that a selection change raised from there already finds
    // the side it belongs to.
    m_sideIndex = column;
    // Sides come in pairs, the left one first: columns 0, 2 and 4 are left, 1, 3 and 5 are right.
    const bool left = column % 2 == 0;
    m_header->setText((left ? QStringLiteral("左") : QStringLiteral("右")) + QStringLiteral("侧  ") + side.code
                      + QStringLiteral("  ") + side.title);
    m_view->setSide(&m_opened, left, side.code, side.title);
    fillList();
    m_place->clear();
    m_details->setEnabled(m_view->selection().valid());
    m_stack->setCurrentIndex(1);
}

void Tfrm_Kfgl::fillList()
{
    // Setting items and colours emits itemChanged, which would otherwise be taken for typed titles
    // and written back through renameSelected. Changing the row count can also move the current
    // cell and call listMoved.
    m_syncing = true;
    m_list->setRowCount(int(m_opened.lines.size()));
    for (int i = 0; i < m_opened.lines.size(); ++i) {
        const BoxLine& b = m_opened.lines[i];
        m_list->setItem(i, 0, new QTableWidgetItem(b.title));
        m_list->setItem(i, 1, new QTableWidgetItem(b.location));
        m_list->setItem(i, 2, new QTableWidgetItem(QString::number(b.count)));
        if (b.onLoan)
            for (int c = 0; c < 3; ++c)
                m_list->item(i, c)->setForeground(Qt::red);
    }
    m_syncing = false;
}

void Tfrm_Kfgl::selectionMoved()
{
    const SlotRun& run = m_view->selection();
    m_details->setEnabled(run.valid() && m_sideIndex >= 0);
    // A valid selection alone is not enough, since m_sideIndex is used below to look up the side's
    // code.
    if (!run.valid() || m_sideIndex < 0) {
        m_place->clear();
        return;
    }
    m_place->setText(QStringLiteral("库房位置： ")
                     + LocationText(m_room.code, m_overview->sides()[m_sideIndex].code, run.layer, run.cell));
    // selectRow moves the list's current cell, and listMoved would answer by moving the drawing's
    // selection again. A run with line below 0 has no row in the list, so the row highlight is
    // removed.
    m_syncing = true;
    if (run.line >= 0)
        m_list->selectRow(run.line);
    else
        m_list->clearSelection();
    m_syncing = false;
}

void Tfrm_Kfgl::listMoved()
{
    if (m_syncing)
        return;
    const int row = m_list->currentRow();
    // The current row can be -1, or briefly lie outside the lines, so it is checked before it
    // indexes them.
    if (row < 0 || row >= m_opened.lines.size())
        return;
    const BoxLine& b = m_opened.lines[row];
    m_syncing = true;
    m_view->selectAt(b.layer, b.cell, b.position);
    m_syncing = false;
}

// Opens the side in the given storeroom and selects a slot on it; false means that the storeroom,
// the side or the slot was not found.
bool Tfrm_Kfgl::goTo(const QString& roomCode, int sideDid, const QString& sideCode, int layer, int cell, int position)
{
    QTreeWidgetItem* entry = FindStoreroomEntry(*m_tree, roomCode);
    if (!entry)
        return false;
    // Making the entry current runs chooseEntry at once, so the overview holds this storeroom's
    // sides when they are read on the next line.
    m_tree->setCurrentItem(entry);
    const QList<Side>& sides = m_overview->sides();
    // A non-zero sideDid decides alone: with 17 only the side whose did is 17 matches, whatever
    // its code. With 0 the side code is compared instead.
    for (int c = 0; c < sides.size(); ++c)
        if ((sideDid && sides[c].did == sideDid) || (!sideDid && sides[c].code == sideCode)) {
            openSide(c);
            return m_view->selectAt(layer, cell, position);
        }
    return false;
}

void Tfrm_Kfgl::startAtPlace()
{
    PickerMemory& memory = ProgramPickerMemory();
    memory.startCall(m_picker->libCode);
    // A place already recorded for the record wins over the remembered one, and its own slot is
    // selected, not the one after it.
    const RecordPlace place = FindRecordPlace(m_s, m_picker->libCode.toInt(), m_picker->recordDid);
    if (place.found) {
        goTo(place.roomCode, place.sideDid, place.sideCode, place.layer, place.cell, place.position);
        return;
    }
    QString room, side;
    int layer = 0, cell = 0, position = 0;
    // The memory gives the side by its code, hence the 0 for sideDid. If nothing is remembered or
    // the place is gone, the window stays where goTo left it.
    if (!memory.last(room, side, layer, cell, position) || !goTo(room, 0, side, layer, cell, position))
        return;
    // The slot after the last box put, or the start of the next layer when it ends the layer.
    const SlotRun& box = m_view->selection();
    // Positions, cells and layers count from 1. With a cell width of 50, a box ending at 12 leads
    // to slot 13; one ending at 50 in cell 3 of 8 leads to slot 1 of cell 4, and in cell 8 to cell
    // 1 of the next layer. At the very last slot the selection stays on the box.
    const SideMap& map = m_opened.map;
    if (box.last < map.cellWidth())
        m_view->selectAt(layer, cell, box.last + 1);
    else if (cell < map.cells())
        m_view->selectAt(layer, cell + 1, 1);
    else if (layer < map.layers())
        m_view->selectAt(layer + 1, 1, 1);
}

void Tfrm_Kfgl::putIntoSelection()
{
    const SlotRun& run = m_view->selection();
    // Outside picker mode there is no record to put, and without an open side or a valid selection
    // there is no target.
    if (!m_picker || !m_hasRoom || m_sideIndex < 0 || !run.valid()) {
        MsgWarn(m_s.prompter, kChoosePosition);
        return;
    }
    const Side side = m_overview->sides()[m_sideIndex];
    PutRequest r;
    r.layer = run.layer;
    r.cell = run.cell;
    r.position = run.first;
    r.recordDid = m_picker->recordDid;
    r.recordTitle = m_picker->recordTitle;
    // PutRecord calls this when it needs a width, passing the value to offer. No value means the
    // user cancelled or typed something unusable: " 5 " gives 5, while "0", "100" and "abc" give
    // none.
    r.askWidth = [this](int preset) -> std::optional<int> {
        const std::optional<QString> typed =
            m_s.prompter.input(QStringLiteral("设置档案盒宽度"), QStringLiteral("请输入档案盒宽度（厘米）"), QString::number(preset));
        if (!typed)
            return std::nullopt;
        bool ok = false;
        const int w = typed->trimmed().toInt(&ok);
        // The box width is 1 to 99 centimetres.
        if (!ok || w < 1 || w > 99)
            return std::nullopt;
        return w;
    };
    const PutResult result = PutRecord(m_s, m_room, side, m_opened.map, r);
    switch (result.status) {
    case PutStatus::Done:
        // The answer is stored before finished() is emitted, because that signal accepts the
        // dialog, whose caller then reads it. The remembered slot is where the next call starts
        // looking.
        ProgramPickerMemory().remember(result.location, run.first);
        m_answer = result.location;
        emit finished();
        return;
    case PutStatus::NoRoom:
        MsgWarn(m_s.prompter, kNoRoomLeft);
        // The side is read again, so that the drawing and list show its present state before the
        // user picks another position.
        openSide(m_sideIndex);
        return;
    case PutStatus::Failed: MsgWarn(m_s.prompter, result.error); return;
    // Neither case is an error, so the window stays open without a message and m_answer is
    // unchanged.
    case PutStatus::Same:
    case PutStatus::Cancelled: return;
    }
}

void Tfrm_Kfgl::renameSelected(const QString& text)
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= m_opened.lines.size())
        return;
    BoxLine& b = m_opened.lines[row];
    if (!RenameBox(m_s, b.boxDid, text)) {
        // The cell goes back to the stored title. The flag keeps this setText from arriving as
        // another rename, which could fail in the same way again.
        m_syncing = true;
        m_list->item(row, 0)->setText(b.title);
        m_syncing = false;
        return;
    }
    m_view->update();
}

void Tfrm_Kfgl::emptySelected()
{
    const SlotRun& run = m_view->selection();
    // Free slots have no line, and a box with a count of 0 has nothing to remove, so the question
    // is not asked for either.
    if (run.line < 0 || run.line >= m_opened.lines.size() || m_opened.lines[run.line].count == 0)
        return;
    if (!MsgAsk(m_s.prompter, QStringLiteral("确认要删除当前选择的库架中的档案吗？")))
        return;
    if (!EmptyBox(m_s, m_room.libCode, m_opened.lines[run.line].boxDid)) {
        MsgWarn(m_s.prompter, QStringLiteral("库架中的档案删除出错，请重新操作！"));
        return;
    }
    // In picker mode emptying a box also ends the window, with an empty answer. In page mode the
    // side is read again to refresh the counts.
    m_answer.clear();
    if (m_picker) {
        emit finished();
        return;
    }
    openSide(m_sideIndex);
}

void Tfrm_Kfgl::showDetails()
{
    const SlotRun& run = m_view->selection();
    if (m_sideIndex < 0 || run.line < 0 || run.line >= m_opened.lines.size() || m_opened.lines[run.line].count == 0)
        return;
    TFrm_BoxArchives dialog(m_s, m_room, m_opened.lines[run.line].boxDid, this);
    dialog.exec();
}

// The starting place is looked up from did, so the field's current text is not used. Anything but
// an accepted dialog returns an empty string.
QString StoreroomLocationDialog::PickStoreroomLocation(const QString& libCode, const QString&, const QString& did,
                                                       const QString& title)
{
    QDialog dialog(m_owner);
    dialog.setObjectName(QStringLiteral("StoreroomPicker"));
    dialog.setWindowTitle(QStringLiteral("库房管理"));
    auto* layout = new QVBoxLayout(&dialog);
    // The form gets no host, since it lives in the dialog and closes with it. A did that is not a
    // number becomes 0.
    auto* form = new Tfrm_Kfgl(m_s, nullptr, PickerCall{libCode, did.toInt(), title}, &dialog);
    layout->addWidget(form);
    QObject::connect(form, &Tfrm_Kfgl::finished, &dialog, &QDialog::accept);
    dialog.resize(1000, 640);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // The form is a child of the dialog on the stack, so the answer is copied out before both are
    // destroyed.
    return form->answer();
}

}  // namespace pelor::storeroom
