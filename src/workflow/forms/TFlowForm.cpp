// SPDX-License-Identifier: GPL-3.0-or-later
#include "TFlowForm.h"

#include "core/forms/TActionToolBar.h"
#include "core/forms/WindowRoutines.h"
#include "core/mainwindow/ModuleHost.h"
#include "workflow/forms/TFrmFlowFilter.h"
#include "workflow/forms/TFrmNodeData.h"
#include "workflow/forms/TfWfEditorUI.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QStyle>
#include <QTreeWidget>

namespace pelor {

namespace {

// The images of the tree: 0/1 a closed and an open folder (fonds, types), 2/3 a table kind.
QIcon nodeIcon(int image, int selectedImage)
{
    // Any index other than 0, 1 or 2 gets the detailed-view icon.
    const auto pixmap = [](int index) {
        const QStyle::StandardPixmap kind = index == 0   ? QStyle::SP_DirClosedIcon
                                            : index == 1 ? QStyle::SP_DirOpenIcon
                                            : index == 2 ? QStyle::SP_FileIcon
                                                         : QStyle::SP_FileDialogDetailedView;
        return QApplication::style()->standardIcon(kind).pixmap(16, 16);
    };
    QIcon icon(pixmap(image));
    // Stored under the Selected mode, so Qt swaps the image when the row is selected, with no
    // handler needed.
    icon.addPixmap(pixmap(selectedImage), QIcon::Selected);
    return icon;
}

// Builds the tree depth first; a null parent means top level. Each item is appended, so its index
// equals its place in the node list, which is what the paths of pathOf and SelectNode count on.
void addNodes(QTreeWidgetItem* parent, QTreeWidget* tree, const QList<FlowNode>& nodes)
{
    for (const FlowNode& n : nodes) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, n.text);
        item->setIcon(0, nodeIcon(n.image, n.selectedImage));
        addNodes(item, tree, n.children);
    }
}

}  // namespace

// m_logic receives the form itself before the actions, tree and list exist, so it must not call
// back into the form while being constructed. From then on the form passes user actions and
// selection changes to m_logic and offers it methods that show trees, flows and action states or
// ask through dialogs.
TFlowForm::TFlowForm(Session& session, ModuleHost* host, QWidget* parent)
    : QWidget(parent), m_session(session), m_host(host), m_logic(session, *this)
{
    setObjectName(QStringLiteral("FlowForm"));
    setWindowTitle(QStringLiteral("流程设计"));
    m_bar = new TActionToolBar(this);
    m_bar->setObjectName(QStringLiteral("ActionToolBar1"));
    QAction* exit = makeAction("actExit", QStringLiteral("退出(&x)"));
    QAction* add = makeAction("actAddFlow", QStringLiteral("新增流程"));
    QAction* edit = makeAction("actEditFlow", QStringLiteral("修改流程"));
    QAction* del = makeAction("actDelFlow", QStringLiteral("删除流程"));
    QAction* def = makeAction("actDefault", QStringLiteral("默认流程"));
    def->setToolTip(QStringLiteral("增加默认流程"));
    def->setStatusTip(QStringLiteral("增加默认流程"));
    QAction* design = makeAction("actDesFlow", QStringLiteral("设计流程"));
    QAction* filter = makeAction("actFilter", QStringLiteral("检索条件"));
    QAction* clear = makeAction("actClear", QStringLiteral("清除条件"));
    m_bar->AddAction(exit);
    m_bar->AddSeparator();
    m_bar->AddActions({add, edit, del, def});
    m_bar->AddSeparator();
    m_bar->AddAction(design);
    m_bar->AddSeparator();
    m_bar->AddActions({filter, clear});

    // Exit is the one action the form handles itself, because closing depends on the host; the
    // others go straight to m_logic.
    connect(exit, &QAction::triggered, this, &TFlowForm::actExitExecute);
    connect(add, &QAction::triggered, this, [this] { m_logic.actAddFlowExecute(); });
    connect(edit, &QAction::triggered, this, [this] { m_logic.actEditFlowExecute(); });
    connect(del, &QAction::triggered, this, [this] { m_logic.actDelFlowExecute(); });
    connect(def, &QAction::triggered, this, [this] { m_logic.actDefaultExecute(); });
    connect(design, &QAction::triggered, this, [this] { m_logic.actDesFlowExecute(); });
    connect(filter, &QAction::triggered, this, [this] { m_logic.actFilterExecute(); });
    connect(clear, &QAction::triggered, this, [this] { m_logic.actClearExecute(); });

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("Splitter1"));
    m_tree = new QTreeWidget(split);
    m_tree->setObjectName(QStringLiteral("tvArchive"));
    m_tree->setHeaderHidden(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list = new QTreeWidget(split);
    m_list->setObjectName(QStringLiteral("lvFlow"));
    m_list->setColumnCount(3);
    m_list->setHeaderLabels({QStringLiteral("流程编码"), QStringLiteral("流程名称"), QStringLiteral("检索条件")});
    m_list->setColumnWidth(0, 120);
    m_list->setColumnWidth(1, 150);
    m_list->header()->setStretchLastSection(true);
    m_list->setRootIsDecorated(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    split->addWidget(m_tree);
    split->addWidget(m_list);
    split->setSizes({220, 600});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenu1"));
    // The menu holds the same QAction objects as the toolbar, so one change in ShowActions covers
    // both.
    m_popup->addActions({add, edit, del});
    m_popup->addSeparator();
    m_popup->addAction(design);
    m_popup->addSeparator();
    m_popup->addActions({filter, clear});
    // For a scroll area Qt reports this position in viewport coordinates, so the viewport maps it;
    // mapping from the list itself would be off by the header and frame.
    connect(m_list, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_popup->popup(m_list->viewport()->mapToGlobal(at)); });

    // These signals also fire when code changes the current item, so both handlers check m_filling
    // first.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { tvArchiveChange(); });
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this] { lvFlowChange(); });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { m_logic.lvFlowDblClick(); });
    // Has to follow the makeAction calls, since ShowActions looks the actions up by name and uses
    // them without a null check.
    ShowActions({});
    // 设计流程 opens the flow editor modally on the chosen flow.
    m_logic.SetFlowDesigner(
        [this](FlowContext& context, const QString& key, const QString&) { DesignFlow(context, key, this); });
}

// Runs FormClose again even after the window was closed, so m_logic.FormClose can be called twice,
// or without a FormShow before it.
TFlowForm::~TFlowForm() { FormClose(); }

QAction* TFlowForm::makeAction(const char* name, const QString& caption)
{
    auto* a = new QAction(caption, this);
    a->setObjectName(QLatin1String(name));
    return a;
}

// The name must match the one given to makeAction exactly; an unknown name gives null. Renaming an
// action means changing both places.
QAction* TFlowForm::action(const char* name) const { return findChild<QAction*>(QLatin1String(name)); }

void TFlowForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt may send several show events to one window; m_shown lets only the first one after opening
    // or closing start the logic.
    if (!m_shown)
        FormShow();
}

void TFlowForm::closeEvent(QCloseEvent* event)
{
    FormClose();
    QWidget::closeEvent(event);
}

void TFlowForm::FormShow()
{
    m_shown = true;
    ApplySkin(false, this, m_bar);
    m_logic.FormShow();
}

void TFlowForm::FormClose()
{
    m_logic.FormClose();
    // Reset so that showing the window again after a close runs FormShow again.
    m_shown = false;
}

void TFlowForm::actExitExecute()
{
    // In a host the form is one of its modules, and the host does the closing; standing alone, it
    // closes its own window.
    if (m_host)
        m_host->CloseModule(this);
    else
        close();
}

QList<int> TFlowForm::pathOf(QTreeWidgetItem* item) const
{
    QList<int> path;
    // Climbs from the item to the root and prepends each index, so the path reads from the top
    // down: the second child of the first top-level item gives {0, 1}. A null item gives an empty
    // path.
    for (; item; item = item->parent())
        path.prepend(item->parent() ? item->parent()->indexOfChild(item) : m_tree->indexOfTopLevelItem(item));
    return path;
}

void TFlowForm::tvArchiveChange()
{
    if (!m_filling)
        m_logic.tvArchiveChange(pathOf(m_tree->currentItem()));
}

void TFlowForm::lvFlowChange()
{
    if (m_filling)
        return;
    QTreeWidgetItem* item = m_list->currentItem();
    // -1 tells m_logic that no flow is current.
    m_logic.lvFlowChange(item ? m_list->indexOfTopLevelItem(item) : -1);
}

void TFlowForm::ShowTree(const QList<FlowNode>& nodes)
{
    // Clearing and refilling can change the current item; the flag keeps those changes from
    // reaching m_logic as choices of the user. It is a plain flag, not a counter, so one filling
    // method must not call another: the inner one would clear it too early.
    m_filling = true;
    m_tree->clear();
    addNodes(nullptr, m_tree, nodes);
    m_filling = false;
}

void TFlowForm::SelectNode(const QList<int>& path)
{
    QTreeWidgetItem* item = nullptr;
    // Follows a path as pathOf builds it: the first index picks a top-level item, each later one a
    // child of the item before.
    for (int i : path)
        item = item ? item->child(i) : m_tree->topLevelItem(i);
    // An empty path ends here and leaves the current selection alone.
    if (!item)
        return;
    m_filling = true;
    m_tree->setCurrentItem(item);
    // Starts at the item itself, so its own children are opened along with the branches above it.
    for (QTreeWidgetItem* up = item; up; up = up->parent())
        up->setExpanded(true);
    m_filling = false;
}

void TFlowForm::ShowFlows(const QList<FlowItem>& items)
{
    m_filling = true;
    m_list->clear();
    QList<QTreeWidgetItem*> rows;
    rows.reserve(items.size());
    // The rows are made without a parent and added in one call, which gives the list ownership of
    // them.
    for (const FlowItem& f : items)
        rows << new QTreeWidgetItem(QStringList{f.code, f.name, f.filterText});
    m_list->addTopLevelItems(rows);
    // Leaves no row current after a refill. The flag is still set, so m_logic gets no notice and
    // cannot rely on lvFlowChange to learn that the choice is gone.
    m_list->setCurrentItem(nullptr);
    m_filling = false;
}

void TFlowForm::ShowActions(const FlowActionStates& s)
{
    action("actAddFlow")->setEnabled(s.addFlow);
    action("actEditFlow")->setEnabled(s.editFlow);
    action("actDelFlow")->setEnabled(s.delFlow);
    action("actDefault")->setEnabled(s.defaultFlow);
    action("actDesFlow")->setEnabled(s.desFlow);
    action("actFilter")->setEnabled(s.filter);
    action("actClear")->setEnabled(s.clear);
}

std::optional<FlowNodeAnswer> TFlowForm::AskNodeData(bool edit, const QString& code, const QString& name)
{
    TFrmNodeData dialog(m_session, this);
    // When editing, the code is shown but locked, so only the name can change; for a new node the
    // dialog opens without values from the caller.
    if (edit) {
        dialog.EdtCode()->setText(code);
        dialog.EdtCode()->setEnabled(false);
        dialog.EdtName()->setText(name);
    }
    // An empty optional means the user cancelled, which differs from an answer holding empty
    // texts.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return FlowNodeAnswer{dialog.Code(), dialog.Name()};
}

std::optional<FlowFilterAnswer> TFlowForm::AskFilter(FlowContext& context, const QString& table)
{
    TFrmFlowFilter dialog(context, this);
    dialog.SetTableName(table);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The answer is copied out before the dialog, a local object, is destroyed on return.
    return FlowFilterAnswer{dialog.SqlItems(), dialog.Lines()};
}

}  // namespace pelor
