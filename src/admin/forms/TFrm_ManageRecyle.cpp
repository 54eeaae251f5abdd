// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/forms/TFrm_ManageRecyle.h"

#include "admin/forms/TFrm_ExoprtSure.h"
#include "admin/forms/TFrm_ManageLog.h"
#include "admin/logs/LogTree.h"
#include "controls/exchange/GridExchange.h"
#include "controls/forms/TFrm_CombQuery.h"
#include "controls/forms/TROVGrid.h"
#include "controls/forms/TROVGridExchange.h"
#include "controls/forms/Tfrm_UntMhQuery.h"
#include "controls/forms/Tfrm_rovprocess.h"
#include "controls/forms/Tfrm_search.h"
#include "core/Session.h"
#include "core/UserState.h"
#include "core/forms/ActionManager.h"
#include "core/forms/TreeWidgetFill.h"
#include "core/forms/WindowRoutines.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "platform/forms/QtFileChoice.h"
#include "settings/forms/LibraryParts.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

TFrm_ManageRecyle::TFrm_ManageRecyle(Session& session, ModuleHost* host, FileChoice* files, QWidget* parent)
    : QWidget(parent), m_session(session), m_host(host), m_files(files)
{
    setObjectName(QStringLiteral("Frm_ManageRecyle"));
    setWindowTitle(recycletexts::kTitle);
    if (!m_files) {
        m_ownFiles = std::make_unique<QtFileChoice>(this);
        m_files = m_ownFiles.get();
    }
    m_bar = ModuleToolBar(this);
    const TreeAndGrid parts = BuildTreeAndGrid(session, this, recycletexts::kCaptionStart);
    m_tree = parts.tree;
    m_caption = parts.caption;
    m_grid = parts.grid;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Until the main window takes the tool bar into its own, it stands above the module.
    layout->addWidget(m_bar);
    layout->addWidget(parts.body, 1);

    m_logic = std::make_unique<RecycleBin>(session, m_grid->logic());
    m_logic->captionChanged = [this](const QString& text) {
        m_caption->setText(text);
        m_caption->adjustSize();
    };
    buildActions();

    ApplySkin(false, this, m_bar);
    // The root with both subtrees over the bin's library code and table.
    TreeNode root;
    root.caption = recycletexts::kRoot;
    root.expanded = true;
    AddArchiveTypeNodes(session, root, QStringLiteral("LIBCODE"), QStringLiteral("SRCTENNAME"));
    AddDocLibraryNodes(session, root, QStringLiteral("LIBCODE"), QStringLiteral("SRCTENNAME"));
    ShowTreeNodes(m_tree, TreeNodes{root});
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { TreeView1Change(item); });
    m_tree->setCurrentItem(m_tree->topLevelItem(0));
}

TFrm_ManageRecyle::~TFrm_ManageRecyle() { ClearDataTree(m_tree); }

void TFrm_ManageRecyle::buildActions()
{
    auto* manager = new TActionManager(this);
    manager->setObjectName(QStringLiteral("ActionManager1"));
    const QString edit = QStringLiteral("编辑(&E)");
    const QString operate = QStringLiteral("操作(&O)");
    const QString find = QStringLiteral("检索(&S)");
    auto add = [&](const char* name, const char* text, const QString& category, void (TFrm_ManageRecyle::*slot)()) {
        QAction* a = manager->AddAction(QLatin1String(name), QString::fromUtf8(text), category);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QAction* exit = add("actExit", "退出(&V)", {}, &TFrm_ManageRecyle::Exit);
    QAction* all = add("actSelectAll", "全部选中(&Y)", edit, &TFrm_ManageRecyle::SelectAll);
    QAction* restore = add("actRestore", "还原(&W)", edit, &TFrm_ManageRecyle::Restore);
    QAction* purge = add("actDelete", "删除(&X)", edit, &TFrm_ManageRecyle::Purge);
    QAction* refresh = add("actRefresh", "刷新", edit, &TFrm_ManageRecyle::Refresh);
    QAction* import = add("actImport", "导入", operate, &TFrm_ManageRecyle::Import);
    QAction* exportRows = add("actExport", "导出", operate, &TFrm_ManageRecyle::Export);
    add("actFuzzy", "模糊检索", find, &TFrm_ManageRecyle::FuzzySearch);
    add("actCombined", "综合检索", find, &TFrm_ManageRecyle::CombinedSearch);
    QAction* search = add("actSearch", "检索(&R)", find, &TFrm_ManageRecyle::Search);

    m_bar->addAction(exit);
    m_bar->addSeparator();
    m_bar->addAction(search);
    m_bar->addSeparator();
    for (QAction* a : {restore, purge, refresh, all})
        m_bar->addAction(a);
    m_bar->addSeparator();
    m_bar->addAction(exportRows);
    m_bar->addAction(import);

    auto* popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("PopupMenu1"));
    popup->addAction(restore);
    popup->addSeparator();
    popup->addAction(purge);
    // Offered as the menu has always shown it; it does nothing.
    popup->addAction(QStringLiteral("全部删除"))->setEnabled(false);
    popup->addSeparator();
    popup->addAction(all);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this, popup](const QPoint& at) { popup->popup(m_grid->viewport()->mapToGlobal(at)); });
}

QAction* TFrm_ManageRecyle::action(const char* name) const { return findChild<QAction*>(QLatin1String(name)); }

QString TFrm_ManageRecyle::captionText() const { return m_caption->text(); }

void TFrm_ManageRecyle::TreeView1Change(QTreeWidgetItem* node)
{
    if (!node)
        node = m_tree->currentItem();
    if (!node)
        return;
    m_logic->ShowNode(node->text(0), node->data(0, NodeConditionRole).toString(), !node->parent());
    m_grid->viewport()->update();
}

void TFrm_ManageRecyle::Search()
{
    QString condition;
    QString scope = QStringLiteral("None");
    if (!ShowSearchDialog(m_session, m_grid->logic().Tbname(), condition, scope, nullptr, this))
        return;
    m_logic->ApplySearch(condition, scope);
}

void TFrm_ManageRecyle::FuzzySearch()
{
    QString condition;
    if (ShowFuzzyQuery(m_session, condition, m_grid->logic().Tbname(), QString(), false, true))
        m_logic->ApplyQuery(condition);
}

void TFrm_ManageRecyle::CombinedSearch()
{
    QString condition;
    if (ShowCombinedQuery(m_session, condition, m_grid->logic().Tbname(), QString(), false))
        m_logic->ApplyQuery(condition);
}

void TFrm_ManageRecyle::Restore() { m_logic->RestoreSelected(); }

void TFrm_ManageRecyle::Purge() { m_logic->PurgeSelected(); }

void TFrm_ManageRecyle::Refresh() { m_logic->Refresh(); }

void TFrm_ManageRecyle::SelectAll()
{
    if (m_logic->SelectAll())
        m_grid->viewport()->update();
}

void TFrm_ManageRecyle::Export()
{
    if (!m_logic->IsOpenAndFilled())
        return;
    bool deleteAfter = false;
    if (!ConfirmExport(recycletexts::ExportPrompt(m_caption->text()), &deleteAfter, this))
        return;
    Tfrm_rovprocess progress(this);
    QtImportQuestions questions(this);
    GridExchange exchange(m_grid->logic(), *m_files, progress, questions);
    m_logic->ExportRows(exchange, deleteAfter);
}

void TFrm_ManageRecyle::Import()
{
    Tfrm_rovprocess progress(this);
    QtImportQuestions questions(this);
    GridExchange exchange(m_grid->logic(), *m_files, progress, questions);
    m_logic->ImportRows(exchange);
}

void TFrm_ManageRecyle::Exit() { CloseModuleForm(m_host, this); }

bool ShowRecycleBin(ModuleCall& call, FileChoice* files)
{
    TFrm_ManageRecyle* form = nullptr;
    try {
        form = new TFrm_ManageRecyle(call.session, &call.host, files);
        if (!call.argument.isEmpty())
            form->setWindowTitle(call.argument);
    } catch (...) {
        delete form;
        return false;
    }
    if (!call.host.DockModule(form, form->toolBar(), {})) {
        delete form;
        return false;
    }
    return true;
}

}  // namespace pelor
