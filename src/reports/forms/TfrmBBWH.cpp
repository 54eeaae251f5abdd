// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/forms/TfrmBBWH.h"

#include "core/mainwindow/ModuleHost.h"
#include "platform/forms/QtFileChoice.h"
#include "platform/report/forms/TReportPreview.h"
#include "reports/forms/ReportDialogs.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

namespace {
// Shows a tree of source nodes beside the list of the chosen node's reports and runs the actions
// on them through ReportMaintenance and ReportDesignFlow. Choosing a node stores it in m_node and
// refills the list; choosing a report stores its did in m_current and enables the report actions.
// Some actions work on the selected rows, others on the current one, and the two can differ.
// Successful changes are written into the list items directly instead of reloading, and m_filling
// keeps those writes from being taken for a rename by the user.
constexpr int kDataRole = Qt::UserRole;
constexpr int kNameRole = Qt::UserRole + 1;  // the name as stored
}

TfrmBBWH::TfrmBBWH(Session& session, ModuleHost& host, const QString& caption, QWidget* parent)
    : QWidget(parent), m_session(session), m_host(host), m_caption(caption), m_logic(session), m_flow(session)
{
    setObjectName(QStringLiteral("frmBBWH"));
    setWindowTitle(QStringLiteral("报表维护"));
    // Called anew for each design, so it can be replaced from outside at any time before one
    // starts.
    makeDesigner = [this](QWidget* owner) -> std::unique_ptr<ReportDesignerPort> {
        return std::make_unique<DesignerWindow>(m_session.prompter, owner);
    };

    m_bar = new QToolBar(this);
    m_bar->setObjectName(QStringLiteral("ActionToolBar1"));
    m_bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QAction* aNew = action("actNew", QStringLiteral("新建"), QStyle::SP_FileIcon);
    QAction* aDel = action("actDel", QStringLiteral("删除"), QStyle::SP_TrashIcon);
    QAction* aEdit = action("actEdit", QStringLiteral("编辑"), QStyle::SP_FileDialogContentsView);
    QAction* aBz = action("actEditBZ", QStringLiteral("修改属性"), QStyle::SP_FileDialogDetailedView);
    QAction* aDetail = action("actDetail", QStringLiteral("详细信息"), QStyle::SP_MessageBoxInformation);
    QAction* aDesign = action("actDesign", QStringLiteral("设计"), QStyle::SP_DesktopIcon);
    QAction* aView = action("actPrintView", QStringLiteral("报表预览"), QStyle::SP_FileDialogInfoView);
    QAction* aModal = action("actUserModal", QStringLiteral("套用模板"), QStyle::SP_FileLinkIcon);
    QAction* aOutModal = action("actOutModal", QStringLiteral("导出模板"), QStyle::SP_ArrowUp);
    QAction* aInModal = action("actInModal", QStringLiteral("导入模板"), QStyle::SP_ArrowDown);
    QAction* aSta = action("actSTA", QStringLiteral("导出报表"), QStyle::SP_DialogSaveButton);
    QAction* aIn = action("actInbb", QStringLiteral("导入报表"), QStyle::SP_DialogOpenButton);
    QAction* aExit = action("actExit", QStringLiteral("退出"), QStyle::SP_DialogCloseButton);
    connect(aNew, &QAction::triggered, this, &TfrmBBWH::newReport);
    connect(aDel, &QAction::triggered, this, &TfrmBBWH::deleteReports);
    connect(aBz, &QAction::triggered, this, &TfrmBBWH::editProperties);
    connect(aDetail, &QAction::triggered, this, &TfrmBBWH::showDetail);
    connect(aDesign, &QAction::triggered, this, &TfrmBBWH::design);
    connect(aView, &QAction::triggered, this, &TfrmBBWH::preview);
    connect(aModal, &QAction::triggered, this, &TfrmBBWH::applyTemplate);
    connect(aIn, &QAction::triggered, this, &TfrmBBWH::importReport);
    connect(aExit, &QAction::triggered, this, &TfrmBBWH::exit);
    // 编辑, 导出模板, 导入模板 and 导出报表 carry no behaviour of this window.
    (void)aEdit, (void)aOutModal, (void)aInModal, (void)aSta;

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenu1"));
    // The menu shares the toolbar's action objects, so enabling or disabling one acts on both.
    m_popup->addActions({aNew, aDel, aModal, aBz, aDetail, aDesign, aView, aIn});

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    m_list->setHeaderLabels({QStringLiteral("报表名称"), QStringLiteral("说明"), QStringLiteral("创建日期")});
    m_list->header()->resizeSection(0, 220);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position comes in viewport coordinates, hence the mapping through the viewport and not
    // the list itself.
    connect(m_list, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_popup->popup(m_list->viewport()->mapToGlobal(at)); });
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { chooseNode(item); });
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { chooseReport(item); });
    connect(m_list, &QTreeWidget::itemChanged, this, &TfrmBBWH::renamed);

    auto* split = new QSplitter(this);
    split->addWidget(m_tree);
    split->addWidget(m_list);
    split->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bar);
    layout->addWidget(split);

    const ReportTreeNode root = m_logic.BuildTree();
    auto* top = new QTreeWidgetItem(m_tree, {root.text});
    // Table, type and code, in this order: chooseNode reads them back by position, and addTreeNode
    // must store them alike.
    top->setData(0, kDataRole, QStringList{root.data.table, root.data.type, root.data.code});
    for (const ReportTreeNode& child : root.children)
        addTreeNode(top, child);
    top->setExpanded(true);
    // These names must match the ones given to action(): findChild returns null for an unknown
    // name, and the result is used at once.
    for (const char* name : {"actDetail", "actDel", "actEdit", "actDesign", "actInbb"})
        findChild<QAction*>(QLatin1String(name))->setEnabled(false);
}

TfrmBBWH::~TfrmBBWH() = default;

// The window is the action's parent, which lets setReportActions find it by name. m_bar must exist
// before the first call.
QAction* TfrmBBWH::action(const char* name, const QString& text, QStyle::StandardPixmap icon)
{
    auto* a = new QAction(style()->standardIcon(icon), text, this);
    a->setObjectName(QLatin1String(name));
    m_bar->addAction(a);
    return a;
}

void TfrmBBWH::addTreeNode(QTreeWidgetItem* parent, const ReportTreeNode& node)
{
    auto* item = new QTreeWidgetItem(parent, {node.text});
    item->setData(0, kDataRole, QStringList{node.data.table, node.data.type, node.data.code});
    for (const ReportTreeNode& child : node.children)
        addTreeNode(item, child);
}

void TfrmBBWH::setReportActions(bool on)
{
    // The lists differ: actNew, actSTA and actInModal stand only in kOn, so switching off leaves
    // them as they are.
    static const char* const kOn[] = {"actDetail", "actDel", "actNew", "actEdit", "actDesign", "actSTA", "actInModal", "actInbb"};
    static const char* const kOff[] = {"actDetail", "actDel", "actEdit", "actDesign", "actInbb"};
    if (on)
        for (const char* name : kOn)
            findChild<QAction*>(QLatin1String(name))->setEnabled(true);
    else
        for (const char* name : kOff)
            findChild<QAction*>(QLatin1String(name))->setEnabled(false);
}

void TfrmBBWH::chooseNode(QTreeWidgetItem* item)
{
    // The report state is reset before the null check, so a report of the former node never stays
    // current.
    setReportActions(false);
    m_current = -1;
    m_hasNode = item != nullptr;
    if (!item)
        return;
    const QStringList d = item->data(0, kDataRole).toStringList();
    m_node = {d.value(0), d.value(1), d.value(2)};
    reloadList();
}

void TfrmBBWH::reloadList()
{
    m_filling = true;
    m_list->clear();
    if (m_hasNode)
        for (const ReportListRow& row : m_logic.Reports(m_node))
            addListItem(row);
    m_filling = false;
}

void TfrmBBWH::addListItem(const ReportListRow& row)
{
    // The old value is put back at the end because reloadList calls this with the flag already
    // set, while newReport calls it with the flag clear.
    const bool filling = m_filling;
    m_filling = true;
    auto* item = new QTreeWidgetItem(m_list, {row.name, row.remark, row.created});
    // From here on each change of flags, data or icon emits itemChanged; without m_filling,
    // renamed would take it for an edit and call Rename.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    item->setData(0, kDataRole, row.did);
    item->setData(0, kNameRole, row.name);
    item->setIcon(0, style()->standardIcon(row.image == 2 ? QStyle::SP_FileLinkIcon : QStyle::SP_FileIcon));
    m_filling = filling;
}

void TfrmBBWH::chooseReport(QTreeWidgetItem* item)
{
    // The list also reports a null current item, for instance when it becomes empty; m_current is
    // then left to the callers that reset it.
    if (!item)
        return;
    m_current = item->data(0, kDataRole).toLongLong();
    setReportActions(true);
}

// Gives the dids of the highlighted rows, which may be none although m_current still names a
// report.
QList<qint64> TfrmBBWH::selectedReports() const
{
    QList<qint64> out;
    for (QTreeWidgetItem* item : m_list->selectedItems())
        out << item->data(0, kDataRole).toLongLong();
    return out;
}

void TfrmBBWH::renamed(QTreeWidgetItem* item, int column)
{
    // Passes only edits of the name column; writes made by this window's own code come with
    // m_filling set.
    if (m_filling || column != 0)
        return;
    const qint64 did = item->data(0, kDataRole).toLongLong();
    const bool renamed = m_logic.Rename(did, item->text(0));
    // The item is the one being edited: its text is put back or kept, never the list rebuilt.
    m_filling = true;
    // The stored name is the fallback for the next edit: when "A" is changed to "B", success
    // records "B" and failure puts "A" back into the cell.
    if (renamed)
        item->setData(0, kNameRole, item->text(0));
    else
        item->setText(0, item->data(0, kNameRole).toString());
    m_filling = false;
}

void TfrmBBWH::newReport()
{
    if (!m_hasNode)
        return;
    // A grouping node takes no report, so the properties dialog is skipped and no row is added.
    if (m_node.grouping()) {
        m_logic.NewReport(m_node, {}, {});  // the message
        return;
    }
    QString name, remark;
    if (!ShowReportProperties(false, name, remark, this))
        return;
    // The new row is appended without a reload, which keeps the selection and the other items.
    if (const auto row = m_logic.NewReport(m_node, name, remark))
        addListItem(*row);
}

void TfrmBBWH::deleteReports()
{
    const QList<qint64> dids = selectedReports();
    if (dids.isEmpty())
        return;
    if (m_session.prompter.ask(QStringLiteral("警告"), QStringLiteral("确定要删除该报表吗？"), BoxIcon::Warning,
                               BoxButtons::YesNo, BoxAnswer::No) != BoxAnswer::Yes)
        return;
    if (!m_logic.Delete(dids))
        return;
    // The items go only after the reports were deleted, so a failure leaves the list as it was.
    // Deleting an item also takes it out of the list.
    qDeleteAll(m_list->selectedItems());
    // Comes after the items are deleted: losing its current item can make the list choose another,
    // and chooseReport would then set m_current again.
    m_current = -1;
}

void TfrmBBWH::editProperties()
{
    QTreeWidgetItem* item = m_list->currentItem();
    if (!item)
        return;
    // Brings m_current in line with the current row, since after a deletion it can be -1 while a
    // row is current.
    chooseReport(item);
    QString name = item->text(0), remark = item->text(1);
    if (!ShowReportProperties(true, name, remark, this))
        return;
    if (m_logic.SetProperties(m_current, name, remark)) {
        // Each of the writes below emits itemChanged, which would otherwise store the name a
        // second time through Rename.
        m_filling = true;
        item->setText(0, name);
        item->setData(0, kNameRole, name);
        item->setText(1, remark);
        m_filling = false;
    }
}

void TfrmBBWH::showDetail()
{
    if (QTreeWidgetItem* item = m_list->currentItem())
        m_logic.ShowDetail(item->data(0, kDataRole).toLongLong());
}

void TfrmBBWH::design()
{
    // Held here for the whole flow, which gets only a reference; the callback returns nullopt when
    // the special report dialog is cancelled.
    auto designer = makeDesigner(this);
    m_flow.Design(selectedReports(), *designer, [this](const QString& statement, const QString& procedure) {
        Tfrmtsbb dialog(m_session, statement, procedure, this);
        return dialog.exec() == QDialog::Accepted ? std::optional<SpecialReportChoice>(dialog.choice()) : std::nullopt;
    });
}

void TfrmBBWH::preview()
{
    if (m_current < 0)
        return;
    // No report object means there is nothing to show. Otherwise r and files must outlive the
    // view, which uses both while exec runs.
    std::unique_ptr<report::Report> r = m_flow.Preview(m_current);
    if (!r)
        return;
    QtFileChoice files(this);
    report::TReportPreview view(*r, files, this);
    view.exec();
}

void TfrmBBWH::applyTemplate()
{
    const QList<qint64> dids = selectedReports();
    if (dids.isEmpty())
        return;
    if (dids.size() > 1) {
        m_session.prompter.message(reportmsg::Caption(), QStringLiteral("本操作不支持多选!"), BoxIcon::Information);
        return;
    }
    TfrmUseModal picker(m_session.prompter, m_logic.Templates(), this);
    // Accepting without a template is treated like a cancel, so the pointer is not null when it is
    // used below.
    if (picker.exec() != QDialog::Accepted || !picker.chosen()) {
        m_session.prompter.message(QStringLiteral("信息"), QStringLiteral("用户中止了套用模板过程."), BoxIcon::Information);
        return;
    }
    m_logic.ApplyTemplate(dids.first(), *picker.chosen());
}

void TfrmBBWH::importReport()
{
    // Moving reports between installations in report archives is not built; the missing
    // selection is still told.
    if (m_current < 0)
        m_session.prompter.message(reportmsg::Caption(), QStringLiteral("没有指定需要导入的报表！"), BoxIcon::Information);
}

// The window is the context of the queued call, so the call is dropped if the window is destroyed
// before it runs.
void TfrmBBWH::exit()
{
    // After the action's signal has returned: closing frees this window.
    QMetaObject::invokeMethod(this, [this] { m_host.CloseModule(this); }, Qt::QueuedConnection);
}

}  // namespace pelor
