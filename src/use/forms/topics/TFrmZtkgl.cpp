// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/forms/topics/TFrmZtkgl.h"

#include "controls/forms/TFD.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/forms/WindowRoutines.h"
#include "settings/forms/LibraryParts.h"
#include "use/forms/topics/TFrmAddztk.h"
#include "use/forms/topics/TopicTree.h"
#include "use/topics/TopicTexts.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

namespace t = topictexts;

namespace {
// Runs the page where topic libraries and classes are managed and a library's fields are defined.
// Selecting a tree item leads to ChooseNode, which empties the definition grid, turns off the
// actions named here, reads the library from the catalogue, and turns them on again only once its
// definition is loaded. The pop-up commands work on the tree's current item: they go through
// TFrmAddztk or the catalogue and then change just the affected item, without refilling the tree.
// The tree is first filled when the page is first shown.
const char* const kDefinitionActions[] = {"actAddField", "actInsertField", "actDeleteField", "actCreate"};
}

TFrmZtkgl::TFrmZtkgl(Session& session, ModuleHost* host, QWidget* parent)
    : QWidget(parent), m_s(session), m_host(host)
{
    setObjectName(QStringLiteral("FrmZtkgl"));
    setWindowTitle(t::kManagerCaption);
    m_bar = ModuleToolBar(this, "ActionToolBar1");
    connect(BarAction(m_bar, "actExit", QStringLiteral("退出")), &QAction::triggered, this, &TFrmZtkgl::Exit);
    QAction* add = BarAction(m_bar, "actAddField", QStringLiteral("添加字段"));
    QAction* insert = BarAction(m_bar, "actInsertField", QStringLiteral("插入字段"));
    QAction* remove = BarAction(m_bar, "actDeleteField", QStringLiteral("删除字段"));
    connect(BarAction(m_bar, "actCreate", QStringLiteral("创建库")), &QAction::triggered, this,
            &TFrmZtkgl::CreateLibrary);

    auto* split = new QSplitter(this);
    split->setObjectName(QStringLiteral("Splitter1"));
    m_tree = new QTreeWidget(split);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_tree->setMinimumWidth(120);  // the tree keeps its width when the splitter moves
    auto* right = new QWidget(split);
    m_fd = new TFD(session, right);
    m_fd->setObjectName(QStringLiteral("FD1"));
    (new QVBoxLayout(right))->addWidget(m_fd);
    // With the minimum width above, this stops the tree from being dragged shut.
    split->setCollapsible(0, false);
    split->setSizes({220, 780});
    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    // The creation order counts: ChooseNode and panelText find these labels by index, 0 being the
    // wide one that shows the library's name.
    for (int width : {250, 50}) {
        auto* panel = new QLabel(m_status);
        panel->setMinimumWidth(width);
        m_status->addWidget(panel);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bar);
    layout->addWidget(split, 1);
    layout->addWidget(m_status);

    connect(add, &QAction::triggered, this, [this] { m_fd->AddRow(); });
    connect(insert, &QAction::triggered, this, [this] { m_fd->InsertRow(); });
    connect(remove, &QAction::triggered, this, [this] { m_fd->DeleteRow(); });

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("PopupMenu1"));
    // The object name is what action() searches for, so PreparePopup depends on N2, N3 and N4
    // being given here.
    auto item = [this](const char* name, const QString& text, void (TFrmZtkgl::*slot)()) {
        QAction* a = m_menu->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, slot);
    };
    item("N1", QStringLiteral("添加专题库"), &TFrmZtkgl::AddLibrary);
    item("N2", QStringLiteral("添加分类"), &TFrmZtkgl::AddClass);
    item("N3", QStringLiteral("删除"), &TFrmZtkgl::Remove);
    item("N4", QStringLiteral("修改"), &TFrmZtkgl::Modify);
    connect(m_menu->addAction(QStringLiteral("全部展开")), &QAction::triggered, m_tree, &QTreeWidget::expandAll);
    connect(m_menu->addAction(QStringLiteral("全部折叠")), &QAction::triggered, m_tree, &QTreeWidget::collapseAll);
    connect(m_tree, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QTreeWidgetItem* node = m_tree->itemAt(pos);
        // The commands act on the current item, so a right click first selects the item under the
        // mouse. A click on empty space keeps the earlier selection, and the menu then applies to
        // that.
        if (node)
            m_tree->setCurrentItem(node);
        PreparePopup(m_tree->currentItem());
        // Item views report this position in viewport coordinates, so the viewport has to do the
        // mapping.
        m_menu->popup(m_tree->viewport()->mapToGlobal(pos));
    });
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) { ChooseNode(node); });
    // No library has been read yet, so there is nothing the definition actions could work on.
    setDefinitionActions(false);
}

QAction* TFrmZtkgl::action(const char* name) const
{
    // The tool bar is searched before the pop-up menu. A name found in neither gives null, so
    // names passed by callers that use the result directly must match those set in the
    // constructor.
    if (QAction* a = FindBarAction(m_bar, name))
        return a;
    return m_menu->findChild<QAction*>(QLatin1String(name));
}

QString TFrmZtkgl::panelText(int panel) const
{
    const QList<QLabel*> panels = m_status->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    // value() gives null for an index out of range, so panelText(5) answers an empty string.
    return panels.value(panel) ? panels.value(panel)->text() : QString();
}

void TFrmZtkgl::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Later shows return here, which keeps the tree, its selection and the definition being
    // edited.
    if (m_shown)
        return;
    m_shown = true;
    ApplySkin(true, this, m_bar);
    FillTree();
}

void TFrmZtkgl::FillTree()
{
    // Holds back currentItemChanged while the items are built, so ChooseNode does not query the
    // catalogue for passing selections. The explicit call at the end does the reset that the
    // blocked signal would have done.
    const QSignalBlocker still(m_tree);
    FillTopicTree(m_s, m_tree, t::kManagerCaption);
    ChooseNode(nullptr);
}

void TFrmZtkgl::setDefinitionActions(bool on)
{
    for (const char* name : kDefinitionActions)
        action(name)->setEnabled(on);
}

std::optional<TopicNode> TFrmZtkgl::chosenLibrary() const
{
    const auto node = TopicNodeOf(m_tree->currentItem());
    // Empty when nothing is selected, and also for a class or an item without a topic node.
    return node && node->isLibrary() ? node : std::nullopt;
}

void TFrmZtkgl::ChooseNode(QTreeWidgetItem* item)
{
    const auto node = TopicNodeOf(item);
    // Clearing and disabling come before the checks, so each early return below leaves no rows of
    // the previous library and no enabled action.
    m_fd->ClearRows();
    setDefinitionActions(false);
    if (!node || !node->isLibrary())
        return;
    const QList<QLabel*> panels = m_status->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    panels.value(0)->setText(node->name);
    panels.value(1)->clear();
    bool failed = false;
    // The tree may be older than the catalogue, so the library is read again. The flag tells a
    // failed read from a library that no longer exists, and each has its own message.
    if (!TopicCatalogue(m_s).Read(node->did, &failed)) {
        if (failed)
            MsgWarn(m_s.prompter, t::kCatalogueError);
        else
            MsgInfo(m_s.prompter, t::kLibraryGone);
        return;
    }
    LoadTopicDefinition(m_s, m_fd->logic(), node->did, false);
    m_fd->ClearRows();
    m_fd->LoadDefinition();
    // Enabled last, so the actions become available only after the logic object and the grid hold
    // this library's definition.
    setDefinitionActions(true);
}

void TFrmZtkgl::PreparePopup(QTreeWidgetItem* item)
{
    const auto node = TopicNodeOf(item);
    // A class can go only under a library, while deleting and editing accept either kind. N1 is
    // left alone because adding a library needs no chosen node.
    action("N2")->setEnabled(node && node->isLibrary());
    action("N3")->setEnabled(node.has_value());
    action("N4")->setEnabled(node.has_value());
}

void TFrmZtkgl::AddLibrary()
{
    TFrmAddztk dialog(m_s, TFrmAddztk::AddLibrary, {}, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // New libraries go under the first top-level item, so the tree must have been filled before
    // this runs.
    auto* item = new QTreeWidgetItem(m_tree->topLevelItem(0));
    SetTopicNode(item, dialog.node());
}

void TFrmZtkgl::AddClass()
{
    const auto lib = chosenLibrary();
    if (!lib)
        return;
    TFrmAddztk dialog(m_s, TFrmAddztk::AddClass, *lib, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // chosenLibrary() looked at this same current item, so the new class lands under the library
    // that was passed to the dialog.
    QTreeWidgetItem* parent = m_tree->currentItem();
    SetTopicNode(new QTreeWidgetItem(parent), dialog.node());
    parent->setExpanded(true);
}

void TFrmZtkgl::Modify()
{
    QTreeWidgetItem* item = m_tree->currentItem();
    const auto node = TopicNodeOf(item);
    if (!node)
        return;
    TFrmAddztk dialog(m_s, TFrmAddztk::Edit, *node, this);
    // The existing item is updated in place, so its position and its child items stay.
    if (dialog.exec() == QDialog::Accepted)
        SetTopicNode(item, dialog.node());
}

void TFrmZtkgl::Remove()
{
    QTreeWidgetItem* item = m_tree->currentItem();
    const auto node = TopicNodeOf(item);
    // The item goes only when the catalogue reports the deletion as done; otherwise the tree keeps
    // showing the node.
    if (!node || !TopicCatalogue(m_s).Delete(*node))
        return;
    // Deleting a QTreeWidgetItem detaches it from the tree and takes its children along, so a
    // library's classes disappear with it.
    delete item;
}

void TFrmZtkgl::CreateLibrary()
{
    const auto lib = chosenLibrary();
    if (lib)
        CreateTopicTable(m_s, m_fd->logic(), lib->name);
}

void TFrmZtkgl::Exit() { CloseModuleForm(m_host, this); }

}  // namespace pelor
