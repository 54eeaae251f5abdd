// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/forms/TFrm_ManageLog.h"

#include "admin/forms/TFrm_ExoprtSure.h"
#include "admin/logs/LogTexts.h"
#include "admin/logs/LogTree.h"
#include "controls/exchange/GridExchange.h"
#include "controls/forms/CommonPrintEntries.h"
#include "controls/forms/TROVGrid.h"
#include "controls/forms/TROVGridExchange.h"
#include "controls/forms/Tfrm_rovprocess.h"
#include "controls/forms/Tfrm_search.h"
#include "core/AdminLog.h"
#include "core/Session.h"
#include "core/UserState.h"
#include "core/forms/ActionManager.h"
#include "core/forms/TreeWidgetFill.h"
#include "core/forms/WindowRoutines.h"
#include "core/schema/Ensure.h"
#include "platform/forms/QtFileChoice.h"
#include "settings/forms/LibraryParts.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

bool IsNodeUnder(const QTreeWidgetItem* node, const QString& text, bool withAncestors)
{
    for (const QTreeWidgetItem* n = node; n; n = withAncestors ? n->parent() : nullptr) {
        if (n->text(0) == text)
            return true;
    }
    return false;
}

void ClearDataTree(QTreeWidget* tree) { FreeTreeData(tree); }

TreeAndGrid BuildTreeAndGrid(Session& session, QWidget* owner, const QString& caption)
{
    TreeAndGrid parts;
    auto* split = new QSplitter(owner);
    parts.body = split;
    parts.tree = new QTreeWidget(split);
    parts.tree->setObjectName(QStringLiteral("TreeView1"));
    parts.tree->setHeaderHidden(true);

    auto* right = new QWidget(split);
    auto* panel = new QWidget(right);
    panel->setObjectName(QStringLiteral("Panel1"));
    // The grid places its labels on the panel by position, right of the caption.
    panel->setFixedHeight(22);
    parts.caption = new QLabel(caption, panel);
    parts.caption->setObjectName(QStringLiteral("GroupBox2"));
    parts.caption->move(5, 3);
    parts.caption->adjustSize();
    parts.grid = new TROVGrid(session, right);
    parts.grid->setObjectName(QStringLiteral("ROVGrid1"));
    parts.grid->setLinkControl(panel);
    parts.grid->setLabelExist(parts.caption);
    parts.grid->logic().SetCon(&session.db());
    parts.grid->logic().ActualReadOnly = true;
    parts.grid->logic().Auser = StateOf(session).CurrentUser.UserCode;
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(panel);
    rightLayout->addWidget(parts.grid, 1);

    split->addWidget(parts.tree);
    split->addWidget(right);
    split->setStretchFactor(1, 1);
    return parts;
}

TFrm_ManageLog::TFrm_ManageLog(Session& session, ModuleHost* host, FileChoice* files, QWidget* parent)
    : QWidget(parent), m_session(session), m_host(host), m_files(files)
{
    setObjectName(QStringLiteral("Frm_ManageLog"));
    setWindowTitle(logtexts::kTitle);
    if (!m_files) {
        m_ownFiles = std::make_unique<QtFileChoice>(this);
        m_files = m_ownFiles.get();
    }
    m_bar = ModuleToolBar(this);
    const TreeAndGrid parts = BuildTreeAndGrid(session, this, logtexts::kCaptionStart);
    m_tree = parts.tree;
    m_caption = parts.caption;
    m_grid = parts.grid;
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Until the main window takes the tool bar into its own, it stands above the module.
    layout->addWidget(m_bar);
    layout->addWidget(parts.body, 1);
    layout->addWidget(m_statusBar);

    m_logic = std::make_unique<OperationLog>(session, m_grid->logic());
    // The caption is set before the rows load, so that the grid's labels go right of it.
    m_logic->captionChanged = [this](const QString& text) {
        m_caption->setText(text);
        m_caption->adjustSize();
    };
    buildActions();

    // Showing: the two log tables made when missing (errors ignored), the tree, its first node.
    EnsureAdminLogTable(session, QStringLiteral("S_CREATEAdminLOG"));
    EnsureSetDateInfoTable(session);
    ApplySkin(false, this, m_bar);
    ShowTreeNodes(m_tree, BuildLogTree(session));
    m_tree->setCurrentItem(m_tree->topLevelItem(0));
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { TreeView1Click(item); });
    TreeView1Click();
}

TFrm_ManageLog::~TFrm_ManageLog() { ClearDataTree(m_tree); }

void TFrm_ManageLog::buildActions()
{
    auto* manager = new TActionManager(this);
    manager->setObjectName(QStringLiteral("ActionManager1"));
    const QString edit = QStringLiteral("编辑(&E)");
    auto add = [&](const char* name, const char* text, const QString& category, void (TFrm_ManageLog::*slot)()) {
        QAction* a = manager->AddAction(QLatin1String(name), QString::fromUtf8(text), category);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QAction* exit = add("actExit", "退出(&V)", {}, &TFrm_ManageLog::Exit);
    QAction* search = add("actSearch", "检索(&R)", QStringLiteral("检索(&S)"), &TFrm_ManageLog::Search);
    QAction* refresh = add("actRefresh", "刷新", edit, &TFrm_ManageLog::Refresh);
    QAction* remove = add("actDelete", "删除(&Z)", edit, &TFrm_ManageLog::Delete);
    QAction* removeAll = add("actDeleteAll", "全部删除", edit, &TFrm_ManageLog::DeleteAll);
    QAction* settings = add("actSettings", "个性设置", QStringLiteral("选项(&P)"), &TFrm_ManageLog::PersonalSettings);
    QAction* all = add("actSelectAll", "全选", edit, &TFrm_ManageLog::SelectAll);
    QAction* exportRows = add("actExport", "导出", QStringLiteral("操作(&O)"), &TFrm_ManageLog::Export);
    QAction* unlock = add("actUnlock", "解锁", edit, &TFrm_ManageLog::Unlock);
    QAction* print = add("actPrint", "打印", QStringLiteral("选项(&P)"), &TFrm_ManageLog::Print);

    auto* deleteMenu = new QMenu(this);
    deleteMenu->addAction(removeAll);
    remove->setMenu(deleteMenu);
    m_bar->addAction(exit);
    m_bar->addSeparator();
    m_bar->addAction(search);
    m_bar->addSeparator();
    m_bar->addAction(refresh);
    m_bar->addAction(remove);
    if (auto* button = qobject_cast<QToolButton*>(m_bar->widgetForAction(remove)))
        button->setPopupMode(QToolButton::MenuButtonPopup);
    m_bar->addSeparator();
    for (QAction* a : {settings, all, exportRows, unlock, print})
        m_bar->addAction(a);

    auto* popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("PopupMenu1"));
    popup->addAction(remove);
    popup->addAction(removeAll);
    popup->addSeparator();
    popup->addAction(refresh);
    popup->addAction(all);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this, popup](const QPoint& at) { popup->popup(m_grid->viewport()->mapToGlobal(at)); });
}

QAction* TFrm_ManageLog::action(const char* name) const
{
    return findChild<QAction*>(QLatin1String(name));
}

QString TFrm_ManageLog::statusText() const { return m_statusBar->currentMessage(); }

void TFrm_ManageLog::showStatus()
{
    m_statusBar->showMessage(m_logic->StatusText());
    m_grid->viewport()->update();
}

void TFrm_ManageLog::updateActions()
{
    action("actPrint")->setEnabled(m_logic->PrintEnabled());
    action("actUnlock")->setEnabled(m_logic->UnlockEnabled());
}

void TFrm_ManageLog::TreeView1Click(QTreeWidgetItem* node)
{
    if (!node)
        node = m_tree->currentItem();
    if (!node)
        return;
    const QTreeWidgetItem* root = node;
    while (root->parent())
        root = root->parent();
    OperationLog::Node n;
    n.root = root->text(0);
    n.text = node->text(0);
    n.condition = node->data(0, NodeConditionRole).toString();
    n.isRoot = node == root;
    m_logic->ShowNode(n);
    showStatus();
    updateActions();
}

void TFrm_ManageLog::Search()
{
    QString condition;
    QString scope = QStringLiteral("None");
    if (!ShowSearchDialog(m_session, m_grid->logic().Tbname(), condition, scope, nullptr, this))
        return;
    m_logic->ApplySearch(condition, scope);
    showStatus();
}

void TFrm_ManageLog::Refresh()
{
    if (m_logic->Refresh())
        showStatus();
}

void TFrm_ManageLog::Delete()
{
    if (m_logic->DeleteSelected())
        showStatus();
}

void TFrm_ManageLog::DeleteAll()
{
    m_logic->DeleteAll();
    showStatus();
}

void TFrm_ManageLog::SelectAll()
{
    if (m_logic->SelectAll())
        m_grid->viewport()->update();
}

void TFrm_ManageLog::PersonalSettings() { m_grid->ShowPersonalSettings(); }

void TFrm_ManageLog::Export()
{
    if (!m_logic->CanExport())
        return;
    bool deleteAfter = false;
    if (!ConfirmExport(logtexts::kExportPrompt + m_caption->text(), &deleteAfter, this))
        return;
    Tfrm_rovprocess progress(this);
    QtImportQuestions questions(this);
    GridExchange exchange(m_grid->logic(), *m_files, progress, questions);
    m_logic->ExportRows(exchange, deleteAfter);
    showStatus();
}

void TFrm_ManageLog::Print()
{
    if (!m_grid->logic().Adq().isOpen() || !m_logic->PrintEnabled())
        return;
    ShowCommonPrint(m_session, m_grid->logic().Tbname(), m_grid->logic(), QStringLiteral("0"), true, this);
}

void TFrm_ManageLog::Unlock()
{
    m_logic->Unlock();
    showStatus();
}

void TFrm_ManageLog::Exit() { CloseModuleForm(m_host, this); }

}  // namespace pelor
