// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/forms/Tfrm_workload.h"

#include "controls/forms/TROVGridExchange.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/TreeFillers.h"
#include "core/UserState.h"
#include "core/forms/TActionToolBar.h"
#include "core/forms/TreeWidgetFill.h"
#include "core/mainwindow/ModuleHost.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "platform/forms/QtFileChoice.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

namespace {

// Counts the work of users in a chosen department or fonds over a period and shows it as a grid
// with totals. A click in the tree or the refresh action runs Count, which turns the node into a
// scope, reads the period from the options and hands the rows to showRows. The rows kept there
// feed SumQuantities, which swaps the grid for a per-type list and writes a text file. SaveAs
// exports whichever of the two views is showing. ShowWorkload builds the window and docks it in
// the host.
const QStringList kColumns = {QStringLiteral("姓名"), QStringLiteral("用户代码"), QStringLiteral("增加"),
                              QStringLiteral("删除"), QStringLiteral("挂接"), QStringLiteral("小计")};

// The save dialog of the grid's workbook: a name without ".xlsx" gets it.
class WorkbookChoice : public FileChoice {
public:
    // Holds a plain reference, so the wrapped choice must outlive this object; SaveAs keeps it on
    // the stack for a single export.
    explicit WorkbookChoice(FileChoice& inner) : m_inner(inner) {}
    std::optional<QString> openFileName(const QString& c, const QString& f) override { return m_inner.openFileName(c, f); }
    std::optional<QString> saveFileName(const QString& c, const QString& f) override
    {
        // The caller's filter is dropped for the workbook one. A cancelled dialog stays nullopt,
        // so no name is made up for it.
        const auto name = m_inner.saveFileName(c, QStringLiteral("*.xlsx"));
        return name ? std::optional<QString>(WorkbookSaveName(*name)) : std::nullopt;
    }
    std::optional<QString> saveFileNameAs(const QString& c, const QString& f, const QString&) override
    {
        // The third argument is ignored, so both ways of asking for a save name end in the same
        // dialog and the same name rule.
        return saveFileName(c, f);
    }
    std::optional<QString> folderName(const QString& c) override { return m_inner.folderName(c); }

private:
    FileChoice& m_inner;
};

// The group DIDs of a department node and of every node below it, in tree order.
void collectDids(const QTreeWidgetItem* item, QList<int>& out)
{
    // A node without a record, or whose second value is not an integer, adds nothing itself, but
    // its children are still walked. The parent comes before its children: a node 5 with children
    // 7 and 9 gives 5, 7, 9.
    const QVariant data = item->data(0, Qt::UserRole);
    if (data.canConvert<TCommanRecord>()) {
        const TCommanRecord rec = data.value<TCommanRecord>();
        bool ok = false;
        const int did = rec.values.value(1).toInt(&ok);
        if (ok)
            out << did;
    }
    for (int i = 0; i < item->childCount(); ++i)
        collectDids(item->child(i), out);
}

}  // namespace

TwoLineHeader::TwoLineHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    // Centres the column titles; paintEvent centres the shared title on its own.
    setDefaultAlignment(Qt::AlignCenter);
}

void TwoLineHeader::setSharedTitle(const QString& title)
{
    m_title = title;
    // A QHeaderView is a scroll area, so the repaint has to be asked of its viewport, not of the
    // header itself.
    viewport()->update();
}

void TwoLineHeader::setSingleLine(bool single)
{
    m_single = single;
    // sizeHint depends on the mode, so a switch has to announce new geometry as well as repaint.
    updateGeometry();
    viewport()->update();
}

QSize TwoLineHeader::sizeHint() const
{
    // Doubles the height of an ordinary header while the shared title is on: a base height of 24
    // becomes 48, and paintSection and paintEvent each use one half.
    QSize s = QHeaderView::sizeHint();
    if (!m_single)
        s.setHeight(s.height() * 2);
    return s;
}

void TwoLineHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    // Each section is drawn by the base class into the lower half only. With a rect from 0 and 48
    // high, the top moves to 24 and the bottom stays.
    QRect lower = rect;
    if (!m_single)
        lower.setTop(rect.top() + rect.height() / 2);
    QHeaderView::paintSection(painter, lower, logicalIndex);
}

void TwoLineHeader::paintEvent(QPaintEvent* event)
{
    // The base class paints the sections first, then the band goes over the upper half. In the
    // other order the header's own painting could cover the shared title.
    QHeaderView::paintEvent(event);
    if (m_single)
        return;
    // The upper line spans every column, whatever part of it is scrolled into view.
    QPainter p(viewport());
    // Turns negative once the grid is scrolled right. With columns 600 wide in total and a scroll
    // of 100, the band runs from -100 to 500, so the title stays centred on the whole table and
    // moves with it.
    const int left = sectionViewportPosition(0);
    const int width = length();
    const QRect band(left, 0, width, viewport()->height() / 2);
    p.fillRect(band, palette().button());
    p.setPen(palette().mid().color());
    // A one-pixel outline is drawn one pixel beyond the rectangle's width and height, so the band
    // is shrunk by one to keep its right and bottom edges inside.
    p.drawRect(band.adjusted(0, 0, -1, -1));
    p.setPen(palette().buttonText().color());
    p.drawText(band, Qt::AlignCenter, m_title);
}

// Builds the whole window and fills the tree, but counts nothing: the grid, the footer and the
// list stay hidden until a node is counted. The host may be null, which only changes how the exit
// action closes the window.
Tfrm_workload::Tfrm_workload(Session& session, ModuleHost* host, QWidget* parent)
    : QWidget(parent), m_session(session), m_host(host)
{
    setObjectName(QStringLiteral("frm_workload"));
    setWindowTitle(QStringLiteral("工作量统计"));

    m_actTj = new QAction(QStringLiteral("刷新(&R)"), this);
    m_actTj->setObjectName(QStringLiteral("actTj"));
    m_actTj->setToolTip(QStringLiteral("统计"));
    m_actZCSJ = new QAction(QStringLiteral("另存为(&S)"), this);
    m_actZCSJ->setObjectName(QStringLiteral("actZCSJ"));
    m_actZCSJ->setToolTip(QStringLiteral("转出数据"));
    m_actSlhz = new QAction(QStringLiteral("数量汇总"), this);
    m_actSlhz->setObjectName(QStringLiteral("ActSlhz"));
    // The per-type sum works on the rows of a finished count, so it stays off until Count first
    // succeeds.
    m_actSlhz->setEnabled(false);
    m_actTc = new QAction(QStringLiteral("退出"), this);
    m_actTc->setObjectName(QStringLiteral("actTc"));
    m_bar = new TActionToolBar(this);
    m_bar->setObjectName(QStringLiteral("ActionToolBar1"));
    m_bar->AddActions({m_actTj, m_actZCSJ, m_actSlhz, m_actTc});

    // Left: the departments and the period.
    auto* left = new QWidget;
    auto* leftLayout = new QVBoxLayout(left);
    m_tree = new QTreeWidget;
    m_tree->setObjectName(QStringLiteral("qDirTrVw"));
    m_tree->setHeaderHidden(true);
    leftLayout->addWidget(m_tree, 1);
    auto* options = new QGroupBox(QStringLiteral("统计选项"));
    auto* grid = new QGridLayout(options);
    m_rbMonth = new QRadioButton(QStringLiteral("前"));
    m_rbMonth->setObjectName(QStringLiteral("rbMonth"));
    m_rbMonth->setChecked(true);
    m_se1 = new QSpinBox;
    m_se1->setObjectName(QStringLiteral("se1"));
    m_se1->setRange(1, 999);  // three characters; below 1 becomes 1
    m_se1->setValue(1);
    m_rbDate = new QRadioButton(QStringLiteral("前"));
    m_rbDate->setObjectName(QStringLiteral("rbDate"));
    m_se2 = new QSpinBox;
    m_se2->setObjectName(QStringLiteral("se2"));
    m_se2->setRange(1, 999);
    m_se2->setValue(7);
    m_rbBetween = new QRadioButton(QStringLiteral("介于"));
    m_rbBetween->setObjectName(QStringLiteral("rbBetween"));
    // Today comes from the session's clock, as in period(), so the dates offered and the dates
    // counted share one source.
    const QDate today = session.clock.now().date();
    m_dtp1 = new QDateEdit(today);
    m_dtp1->setObjectName(QStringLiteral("dtp1"));
    m_dtp1->setCalendarPopup(true);
    // Goes back by the length of the current month: on 15 May, which has 31 days, this gives 14
    // April.
    m_dtp2 = new QDateEdit(today.addDays(-today.daysInMonth()));
    m_dtp2->setObjectName(QStringLiteral("dtp2"));
    m_dtp2->setCalendarPopup(true);
    grid->addWidget(m_rbMonth, 0, 0);
    grid->addWidget(m_se1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("月")), 0, 2);
    grid->addWidget(m_rbDate, 1, 0);
    grid->addWidget(m_se2, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("天")), 1, 2);
    grid->addWidget(m_rbBetween, 2, 0);
    grid->addWidget(m_dtp1, 2, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("和")), 3, 0, Qt::AlignRight);
    grid->addWidget(m_dtp2, 3, 1, 1, 2);
    leftLayout->addWidget(options);
    // Only the inputs of the checked option can be edited. The lambda reads all three buttons
    // anew, so it does not matter that one change of choice fires toggled twice, for the button
    // going off and the one going on.
    auto enableLines = [this] {
        m_se1->setEnabled(m_rbMonth->isChecked());
        m_se2->setEnabled(m_rbDate->isChecked());
        m_dtp1->setEnabled(m_rbBetween->isChecked());
        m_dtp2->setEnabled(m_rbBetween->isChecked());
    };
    for (QRadioButton* rb : {m_rbMonth, m_rbDate, m_rbBetween})
        connect(rb, &QRadioButton::toggled, this, enableLines);
    // The month option was checked before the signals were connected, so the first state has to be
    // set by hand.
    enableLines();

    // Right: the result.
    auto* right = new QWidget;
    auto* rightLayout = new QVBoxLayout(right);
    auto* strip = new QLabel(QStringLiteral("统计结果"));
    strip->setObjectName(QStringLiteral("Panel2"));
    rightLayout->addWidget(strip);
    m_model = new QStandardItemModel(0, int(kColumns.size()), this);
    m_grid = new QTableView;
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_header = new TwoLineHeader(m_grid);
    m_grid->setHorizontalHeader(m_header);
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_header->setSectionResizeMode(QHeaderView::Stretch);
    for (int c = 0; c < kColumns.size(); ++c) {
        m_model->setHeaderData(c, Qt::Horizontal, kColumns[c]);
        m_model->setHeaderData(c, Qt::Horizontal, kColumns[c], Qt::UserRole);
    }
    // The totals sit in a one-row table of their own, so they stay in view while the grid scrolls
    // and never mix with the rows of the model.
    m_footerModel = new QStandardItemModel(1, int(kColumns.size()), this);
    m_footer = new QTableView;
    m_footer->setObjectName(QStringLiteral("DBGrid1Footer"));
    m_footer->setModel(m_footerModel);
    m_footer->horizontalHeader()->hide();
    m_footer->verticalHeader()->hide();
    // The footer's scroll bars are hidden, yet the horizontal one still works: its value follows
    // the grid's bar.
    m_footer->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_footer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_footer->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_footer->setFocusPolicy(Qt::NoFocus);
    // Exactly one row plus the frame above and below: a row of 30 with a frame of 1 gives 32.
    m_footer->setFixedHeight(m_footer->verticalHeader()->defaultSectionSize() + 2 * m_footer->frameWidth());
    // Stretched columns change width with the window, so each resize is passed on to keep the
    // totals under their columns.
    connect(m_header, &QHeaderView::sectionResized, this, [this](int c, int, int size) {
        m_footer->setColumnWidth(c, size);
    });
    connect(m_grid->horizontalScrollBar(), &QScrollBar::valueChanged, m_footer->horizontalScrollBar(),
            &QScrollBar::setValue);
    m_grid->hide();
    m_footer->hide();
    rightLayout->addWidget(m_grid, 1);
    rightLayout->addWidget(m_footer);
    m_list = new QTreeWidget;
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("用户姓名"), QStringLiteral("用户代码"), QStringLiteral("档案类型"),
                             QStringLiteral("项目数量"), QStringLiteral("案卷数量"), QStringLiteral("文件数量")});
    m_list->hide();
    rightLayout->addWidget(m_list, 1);

    auto* split = new QSplitter;
    split->addWidget(left);
    split->addWidget(right);
    split->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);

    // A multi-fonds administrator sees every fonds, anyone else the departments of the own fonds.
    TreeNodes nodes;
    // Without session state there is no user. The tree is then filled as for the multi-fonds
    // administrator, and user->QZH is not touched because the null test comes before it.
    const TCurrentUser* user = session.state ? &session.state->CurrentUser : nullptr;
    const bool allFonds = user && user->RoleText.contains(QStringLiteral("(多全宗管理员)"));
    FillDepartmentTree(session, nodes, allFonds || !user ? QString() : user->QZH, QString());
    ShowTreeNodes(m_tree, nodes);
    m_tree->expandAll();

    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { nodeChosen(item); });
    connect(m_actTj, &QAction::triggered, this, &Tfrm_workload::Count);
    connect(m_actSlhz, &QAction::triggered, this, &Tfrm_workload::SumQuantities);
    connect(m_actZCSJ, &QAction::triggered, this, &Tfrm_workload::SaveAs);
    // With a host, the host closes the window. Without one, deleteLater waits for the event loop,
    // since the action sending this signal is a child of the window and must not be destroyed
    // during its own signal.
    connect(m_actTc, &QAction::triggered, this, [this] {
        if (m_host)
            m_host->CloseModule(this);
        else
            deleteLater();
    });
}

Tfrm_workload::~Tfrm_workload()
{
    // Runs while the tree still exists; the child widgets are destroyed only after this body, by
    // the QWidget base.
    FreeTreeData(m_tree);
    // The quantity file belongs to the window and goes with it; copies made by SaveAs stay.
    if (!m_quantityFile.isEmpty())
        QFile::remove(m_quantityFile);
}

Period Tfrm_workload::period() const
{
    // Nothing is cached: each call reads the clock and the controls. Months is the fallback when
    // neither of the other buttons is checked; with the day option at its initial 7, ComputePeriod
    // gets Days, 7 and today.
    const QDate today = m_session.clock.now().date();
    if (m_rbBetween->isChecked())
        return ComputePeriod(PeriodKind::Between, 0, today, m_dtp1->date(), m_dtp2->date());
    if (m_rbDate->isChecked())
        return ComputePeriod(PeriodKind::Days, m_se2->value(), today);
    return ComputePeriod(PeriodKind::Months, m_se1->value(), today);
}

void Tfrm_workload::nodeChosen(QTreeWidgetItem* item)
{
    // Count works on the tree's current item, so the clicked node is made current before it runs.
    m_tree->setCurrentItem(item);
    Count();
}

void Tfrm_workload::Count()
{
    // The refresh action can be triggered before any node is current; then there is nothing to
    // count.
    QTreeWidgetItem* item = m_tree->currentItem();
    if (!item)
        return;
    const Period p = period();
    WorkloadScope scope;
    // A node with a record is counted by the DIDs of its whole subtree, one without by its text as
    // the fonds name. Only one of the two scope fields is filled.
    if (item->data(0, Qt::UserRole).canConvert<TCommanRecord>())
        collectDids(item, scope.groupDids);
    else
        scope.fondsName = item->text(0);
    QString error;
    const auto rows = CountWorkload(m_session, scope, p, &error);
    if (!rows) {
        // A fonds not found leaves the grid as it was; a failing statement is told.
        if (!error.isEmpty())
            MsgWarn(m_session.prompter, error);
        return;
    }
    // Reached only with a result, so a failed count changes neither the grid, its title nor the
    // kept rows.
    showRows(*rows, WorkloadTitle(item->text(0), p));
    m_grid->show();
    m_footer->show();
    m_list->hide();
    m_actSlhz->setEnabled(true);
}

void Tfrm_workload::showRows(const QList<WorkloadRow>& rows, const QString& title)
{
    // Kept for SumQuantities, which counts quantities for these same rows.
    m_rows = rows;
    m_header->setSharedTitle(title);
    // Removes the rows but keeps the columns and their titles, which clear() would drop too.
    m_model->setRowCount(0);
    qint64 sums[4] = {0, 0, 0, 0};
    for (const WorkloadRow& r : rows) {
        QList<QStandardItem*> line;
        // Must keep the order of kColumns, as cells and titles are matched by position alone.
        const QVariant values[6] = {r.name, r.code, r.added, r.deleted, r.attached, r.subtotal};
        for (const QVariant& v : values) {
            auto* cell = new QStandardItem;
            // Stored as the variant rather than as text, so numbers remain numbers in the model.
            cell->setData(v, Qt::EditRole);
            cell->setTextAlignment(Qt::AlignCenter);
            line << cell;
        }
        m_model->appendRow(line);
        // A null or non-numeric value converts to 0, so it leaves the total alone: 3, null and 5
        // add up to 8.
        sums[0] += r.added.toLongLong();
        sums[1] += r.deleted.toLongLong();
        sums[2] += r.attached.toLongLong();
        sums[3] += r.subtotal;
    }
    auto footerCell = [this](int c, const QString& text) {
        auto* cell = new QStandardItem(text);
        cell->setTextAlignment(Qt::AlignCenter);
        // setItem deletes the item it replaces, so repeated counts do not pile up footer cells.
        m_footerModel->setItem(0, c, cell);
    };
    footerCell(0, QStringLiteral("总计"));
    footerCell(1, QString());
    // The four sums belong under columns 2 to 5, after the name and the code: sums[0] lands under
    // 增加, sums[3] under 小计.
    for (int i = 0; i < 4; ++i)
        footerCell(2 + i, QString::number(sums[i]));
    syncFooter();
}

void Tfrm_workload::syncFooter()
{
    // sectionResized reports only changes, so all widths are copied once after each fill.
    for (int c = 0; c < m_model->columnCount(); ++c)
        m_footer->setColumnWidth(c, m_header->sectionSize(c));
}

void Tfrm_workload::SumQuantities()
{
    m_list->show();
    m_grid->hide();
    m_footer->hide();
    if (m_rows.isEmpty())
        return;
    m_list->clear();
    // Counting runs on the interface thread and blocks the window; override cursors stack, so this
    // one needs its matching restore below.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QList<QuantityRow> rows = CountQuantities(m_session, m_rows, period());
    // The earlier file goes before its name is overwritten, as the destructor removes only the
    // last one.
    if (!m_quantityFile.isEmpty())
        QFile::remove(m_quantityFile);
    m_quantityFile = WriteQuantityFile(rows);
    // Null shows as a blank cell, while a real zero shows as 0.
    auto text = [](const QVariant& v) { return v.isNull() ? QString() : v.toString(); };
    // The item adds itself to the list through its parent argument, and the list owns it.
    for (const QuantityRow& r : rows)
        new QTreeWidgetItem(m_list, {r.userName, r.userCode, r.typeName, text(r.projects), text(r.volumes),
                                     text(r.files)});
    QApplication::restoreOverrideCursor();
}

void Tfrm_workload::SaveAs()
{
    // A choice given through setFileChoice wins. Otherwise a dialog-based one is made on first use
    // and kept, as m_files points into m_ownFiles from then on.
    if (!m_files) {
        m_ownFiles = std::make_unique<QtFileChoice>(this);
        m_files = m_ownFiles.get();
    }
    // The visible view decides what is saved: the grid as a workbook, the list as a copy of the
    // text file.
    if (m_grid->isVisible()) {
        WorkbookChoice choice(*m_files);
        // The workbook gets the field names alone as titles.
        m_header->setSingleLine(true);
        ExportGridToFile(*m_grid, QString(), QStringLiteral("工作量统计"), m_session.prompter, &choice);
        m_header->setSingleLine(false);
        return;
    }
    // The list is saved from the file, not from its items, so without a file there is nothing to
    // save.
    if (!m_list->isVisible() || m_quantityFile.isEmpty())
        return;
    const auto name = m_files->saveFileName(QStringLiteral("另存为"), QStringLiteral("文本文件 (*.txt)"));
    if (!name)
        return;
    // QFile::copy refuses to overwrite, so an existing target has to go first. The message follows
    // only a successful copy.
    QFile::remove(*name);
    if (QFile::copy(m_quantityFile, *name))
        MsgInfo(m_session.prompter, QStringLiteral("导出完成!"));
}

bool ShowWorkload(ModuleCall& call)
{
    Tfrm_workload* form = nullptr;
    try {
        // Created without a parent, so this function owns the form until the host has docked it.
        form = new Tfrm_workload(call.session, &call.host);
        if (!call.argument.isEmpty())
            form->setWindowTitle(call.argument);
        if (!call.host.DockModule(form, form->ActionToolBar1(), {})) {
            delete form;
            return false;
        }
    } catch (...) {
        // If the host already holds the form as its current module, the host must free it, or it
        // would keep a dangling pointer. Otherwise it is deleted here; a constructor that threw
        // leaves form null, and deleting null does nothing.
        if (form && call.host.CurrentModule() == form)
            call.host.FreeCurrentModule();
        else
            delete form;
        return false;
    }
    return true;
}

}  // namespace pelor
