// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/forms/FileLibraryManager.h"

#include "controls/forms/TFD.h"
#include "core/TreeFillers.h"
#include "core/forms/WindowRoutines.h"
#include "core/mainwindow/ModuleHost.h"
#include "settings/forms/FormParts.h"
#include "settings/forms/LibraryParts.h"
#include "views/forms/TDesigner.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

namespace {
// Shows a two-level tree of file libraries and their categories beside a grid that defines the
// fields of the chosen library's table. Each tree item carries its whole row as a string list
// under kRowRole; SetNode writes it and rowOf reads it, so later actions work from the tree.
// ChooseNode points the grid at a library's table and enables the actions that need one, while a
// category node leaves the grid empty. Adding and changing go through TFrmWjkxx, which saves in
// its accept(); the window updates the tree only after the dialog was accepted.
constexpr int kRowRole = Qt::UserRole + 1;
// The actions that make sense only with a library chosen. Each name must match one given to
// BarAction in the constructor, because setLibraryActions uses the looked-up action directly.
const char* const kLibraryActions[] = {"actAddField", "actInsertField", "actDeleteField", "actCreate", "actDesign"};
}  // namespace

TFrmwjkgl::TFrmwjkgl(Session& session, ModuleHost* host, QWidget* parent)
    : QWidget(parent), m_s(session), m_host(host), m_ctx(session)
{
    setObjectName(QStringLiteral("TFrmwjkgl"));
    setWindowTitle(QStringLiteral("文件库管理"));
    m_bar = ModuleToolBar(this);
    connect(BarAction(m_bar, "actExit", QStringLiteral("退出")), &QAction::triggered, this, [this] { Exit(); });
    QAction* addField = BarAction(m_bar, "actAddField", QStringLiteral("添加字段"));
    QAction* insertField = BarAction(m_bar, "actInsertField", QStringLiteral("插入字段"));
    QAction* deleteField = BarAction(m_bar, "actDeleteField", QStringLiteral("删除字段"));
    connect(BarAction(m_bar, "actCreate", QStringLiteral("创建库")), &QAction::triggered, this, [this] { CreateLibrary(); });
    connect(BarAction(m_bar, "actDesign", QStringLiteral("录入界面定义")), &QAction::triggered, this, [this] { DesignView(); });

    auto* split = new QSplitter(this);
    auto* left = new QGroupBox(QStringLiteral("文件库信息"), split);
    m_tree = new QTreeWidget(left);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    (new QVBoxLayout(left))->addWidget(m_tree);
    left->setMinimumWidth(120);
    auto* right = new QGroupBox(QStringLiteral("库结构定义"), split);
    m_fd = new TFD(session, right);
    m_fd->setObjectName(QStringLiteral("TFD"));
    SkyBlueHeaders(m_fd);
    (new QVBoxLayout(right))->addWidget(m_fd);
    split->setCollapsible(0, false);
    split->setSizes({200, 800});
    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    // ChooseNode finds these two labels again by their order among the status bar's children, so a
    // label added before them would shift the texts.
    m_status->addWidget(new QLabel(m_status), 1);
    m_status->addWidget(new QLabel(m_status), 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Until the main window takes the tool bar into its own, it stands above the panes.
    layout->addWidget(m_bar);
    layout->addWidget(split, 1);
    layout->addWidget(m_status);

    connect(addField, &QAction::triggered, this, [this] { m_fd->AddRow(); });
    connect(insertField, &QAction::triggered, this, [this] { m_fd->InsertRow(); });
    connect(deleteField, &QAction::triggered, this, [this] { m_fd->DeleteRow(); });

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("PopupMenu1"));
    connect(m_menu->addAction(QStringLiteral("添加文件库")), &QAction::triggered, this, [this] { AddLibrary(); });
    connect(m_menu->addAction(QStringLiteral("添加分类(&F)")), &QAction::triggered, this, [this] { AddCategory(); });
    connect(m_menu->addAction(QStringLiteral("删除")), &QAction::triggered, this, [this] { Remove(); });
    connect(m_menu->addAction(QStringLiteral("修改")), &QAction::triggered, this, [this] { Modify(); });
    // A right click on a node chooses it first, so the menu acts on the node under the mouse.
    // Beside the nodes the former current node stays.
    connect(m_tree, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (QTreeWidgetItem* node = m_tree->itemAt(pos))
            ChooseNode(node);
        const bool chosen = m_tree->currentItem() != nullptr;
        // Indexes 1 to 3 are the entries for adding a category, deleting and modifying, which need
        // a node; entry 0 adds a library and stays enabled. The numbers follow the order of the
        // addAction calls above.
        for (int i = 1; i < 4; ++i)
            m_menu->actions()[i]->setEnabled(chosen);
        m_menu->popup(m_tree->viewport()->mapToGlobal(pos));
    });
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) { ChooseNode(node); });
    ApplySkin(false, this, m_bar);
    // FillTree ends by disabling the library actions, so the tool bar has to be complete by now.
    FillTree();
}

// Defined here because the header only forward-declares TDesigner, and the unique_ptr needs the
// full type to delete it.
TFrmwjkgl::~TFrmwjkgl() = default;

QAction* TFrmwjkgl::action(const char* name) const { return FindBarAction(m_bar, name); }

// Reads the fields in the order SetNode stored them: Did, TblType, Name, Bz. For example {"7",
// "0", "A", ""} gives Did 7, TblType 0, Name "A" and an empty Bz. A missing entry reads as 0 or an
// empty string; the node must not be null.
FileLibraryRow TFrmwjkgl::rowOf(const QTreeWidgetItem* node)
{
    const QStringList v = node->data(0, kRowRole).toStringList();
    return {v.value(0).toInt(), v.value(1).toInt(), v.value(2), v.value(3)};
}

// Stores the name twice: as the visible text, which findNode compares, and inside the row, which
// rowOf returns. Both must be set together.
void TFrmwjkgl::SetNode(QTreeWidgetItem* node, const FileLibraryRow& row)
{
    node->setText(0, row.Name);
    node->setData(0, kRowRole, QStringList{QString::number(row.Did), QString::number(row.TblType), row.Name, row.Bz});
}

void TFrmwjkgl::FillTree()
{
    m_tree->clear();
    TreeNodes nodes;
    FillFileLibraryTree(m_s, nodes);
    // A std::function, so that the lambda can call itself for the children. The type check below
    // covers the top nodes only; their children must hold a TCommanRecord as well, since std::get
    // throws on another type.
    const std::function<void(const TreeNode&, QTreeWidgetItem*)> add = [&](const TreeNode& n, QTreeWidgetItem* parent) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
        const QStringList v = std::get<TCommanRecord>(n.data).values;
        SetNode(item, {v.value(0).toInt(), v.value(1).toInt(), v.value(2).trimmed(), v.value(3).trimmed()});
        for (const TreeNode& c : n.children)
            add(c, item);
    };
    for (const TreeNode& n : nodes)
        if (std::holds_alternative<TCommanRecord>(n.data))
            add(n, nullptr);
    // The old items are gone and no library has been chosen among the new ones.
    setLibraryActions(false);
}

// Compares the exact node texts. With an empty category the first library of that name is
// returned; otherwise the search goes on to later libraries of the same name until one has the
// category. Null if nothing matches.
QTreeWidgetItem* TFrmwjkgl::findNode(const QString& name, const QString& category) const
{
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* lib = m_tree->topLevelItem(i);
        if (lib->text(0) != name)
            continue;
        if (category.isEmpty())
            return lib;
        for (int c = 0; c < lib->childCount(); ++c)
            if (lib->child(c)->text(0) == category)
                return lib->child(c);
    }
    return nullptr;
}

void TFrmwjkgl::setLibraryActions(bool on)
{
    for (const char* name : kLibraryActions)
        action(name)->setEnabled(on);
}

// The current node if it is a library, that is, has no parent; null for a category or when nothing
// is current.
QTreeWidgetItem* TFrmwjkgl::libraryNode() const
{
    QTreeWidgetItem* node = m_tree->currentItem();
    return node && !node->parent() ? node : nullptr;
}

// Makes the node current and loads its field definitions. The grid is cleared before the node is
// examined, so null or a category ends with an empty grid and disabled actions.
void TFrmwjkgl::ChooseNode(QTreeWidgetItem* node)
{
    m_tree->setCurrentItem(node);
    m_fd->ClearRows();
    if (!node || node->parent()) {
        setLibraryActions(false);
        return;
    }
    const FileLibraryRow row = rowOf(node);
    const QList<QLabel*> panels = m_status->findChildren<QLabel*>();
    panels.value(0)->setText(row.Name);
    panels.value(1)->clear();
    FieldDefGrid& g = m_fd->logic();
    g.Connection = &m_s.db();
    // The table name comes from Did, not from the library's name, so renaming a library does not
    // change which table it uses.
    g.TableName = FileLibraryTable(row.Did);
    g.LibraryKind = views::ltLibQtwj;
    g.ManagementMode = 200;
    g.HasProject = g.HasVolume = g.HasClassTable = false;
    // The hook receives the grid as its argument and captures nothing, so it does not depend on
    // this call's local variables.
    g.OnNewTable = [](FieldDefGrid& grid) { grid.FileLibraryTemplate(); };
    // Must follow the settings above, which tell the grid the connection and the table.
    m_fd->LoadDefinition();
    setLibraryActions(true);
}

// Adds a saved row to the tree without reading everything again. TblType 0 marks a library, which
// goes to the top; any other value is the Did of the parent library, so a row with TblType 7
// becomes the last child of the library with Did 7. If no such library is in the tree, nothing is
// added.
void TFrmwjkgl::PlaceAdded(const FileLibraryRow& row)
{
    QTreeWidgetItem* item = nullptr;
    if (row.TblType == 0) {
        item = new QTreeWidgetItem;
        m_tree->insertTopLevelItem(0, item);
    } else {
        for (int i = 0; i < m_tree->topLevelItemCount() && !item; ++i)
            if (rowOf(m_tree->topLevelItem(i)).Did == row.TblType)
                item = new QTreeWidgetItem(m_tree->topLevelItem(i));
    }
    if (item)
        SetNode(item, row);
}

void TFrmwjkgl::AddLibrary()
{
    TFrmWjkxx dialog(m_s, 0, nullptr, this);
    if (dialog.exec() == QDialog::Accepted)
        PlaceAdded(dialog.row());
}

void TFrmwjkgl::AddCategory()
{
    QTreeWidgetItem* node = m_tree->currentItem();
    if (!node)
        return;
    // With a category current, the new one becomes its sibling, since a category's own Did is not
    // a library to add to.
    QTreeWidgetItem* lib = node->parent() ? node->parent() : node;
    TFrmWjkxx dialog(m_s, rowOf(lib).Did, nullptr, this);
    if (dialog.exec() == QDialog::Accepted)
        PlaceAdded(dialog.row());
}

void TFrmwjkgl::Modify()
{
    QTreeWidgetItem* node = m_tree->currentItem();
    if (!node)
        return;
    // A copy of the row; the dialog changes only Name and Bz in its own copy, so Did and TblType
    // stay the same when SetNode writes the result back.
    const FileLibraryRow row = rowOf(node);
    TFrmWjkxx dialog(m_s, row.TblType, &row, this);
    if (dialog.exec() == QDialog::Accepted)
        SetNode(node, dialog.row());
}

void TFrmwjkgl::Remove()
{
    QTreeWidgetItem* node = m_tree->currentItem();
    // Nothing in the window changes when DeleteFileLibrary returns false.
    if (!node || !DeleteFileLibrary(m_s, rowOf(node)))
        return;
    // Deleting the item also takes it out of the tree, together with its child categories. Qt may
    // then make another node current without ChooseNode being called, so the grid is cleared and
    // the actions are disabled until the next choice.
    delete node;
    m_fd->ClearRows();
    setLibraryActions(false);
}

// Copies the current library into the view context. Returns false and leaves the context alone
// when no library is current.
bool TFrmwjkgl::fillCurrentLibrary()
{
    QTreeWidgetItem* node = libraryNode();
    if (!node)
        return false;
    const FileLibraryRow row = rowOf(node);
    m_ctx.CurLib.Code = FileLibraryCode(row.Did);
    m_ctx.CurLib.ChName = row.Name;
    m_ctx.CurLib.HasPrj = m_ctx.CurLib.HasVol = m_ctx.CurLib.HasCatTable = false;
    m_ctx.CurLib.LibType = views::ltLibQtwj;
    return true;
}

void TFrmwjkgl::CreateLibrary()
{
    // The context is filled through the callback, from whichever library is current when
    // CreateLibraryTable calls it.
    if (libraryNode())
        CreateLibraryTable(m_s, m_fd, m_ctx, [this] { return fillCurrentLibrary(); });
}

void TFrmwjkgl::DesignView()
{
    // The context comes from the current node, the table name from the grid's logic, which
    // ChooseNode set. m_designer keeps the designer owned by this window.
    if (fillCurrentLibrary())
        OpenLibraryDesigner(m_s, m_fd->logic().TableName, m_ctx, m_designer);
}

void TFrmwjkgl::Exit()
{
    CloseModuleForm(m_host, this);
}

// Editing is read only during construction and copied into m_row, so the caller's row need not
// outlive the constructor. Without it m_row holds just the given TblType, which accept() passes on
// when adding.
TFrmWjkxx::TFrmWjkxx(Session& session, int tblType, const FileLibraryRow* editing, QWidget* parent)
    : QDialog(parent), m_s(session), m_edit(editing != nullptr)
{
    setObjectName(QStringLiteral("TFrmWjkxx"));
    setWindowTitle(QStringLiteral("文件库信息"));
    m_row.TblType = tblType;
    auto* box = new QGroupBox(QStringLiteral("文件库信息"), this);
    m_mc = NamedEdit(box, "Edit_mc", 64);
    m_bz = NamedEdit(box, "Edit_bz", 64);
    auto* form = new QFormLayout(box);
    form->addRow(QStringLiteral("文件库名称："), m_mc);
    form->addRow(QStringLiteral("备注："), m_bz);
    auto* buttons = DialogButtons(this, QStringLiteral("确定"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addWidget(buttons);
    if (editing) {
        m_row = *editing;
        // Kept apart from the edit box, because EditFileLibrary needs the name as it was before
        // the change.
        m_oldName = editing->Name;
        m_mc->setText(editing->Name);
        m_bz->setText(editing->Bz);
    }
}

// Saves before closing. When saving fails, the base accept() is skipped, so the dialog stays open
// with the typed text. Callers read row() only after Accepted.
void TFrmWjkxx::accept()
{
    if (m_edit) {
        if (!EditFileLibrary(m_s, m_row.TblType, m_oldName, m_mc->text(), m_bz->text()))
            return;
        // Trimmed just as FillTree trims the rows it loads, so a changed node looks the same after
        // a refill.
        m_row.Name = m_mc->text().trimmed();
        m_row.Bz = m_bz->text().trimmed();
    } else if (!AddFileLibrary(m_s, m_row.TblType, m_mc->text(), m_bz->text(), m_row)) {
        return;
    }
    QDialog::accept();
}

}  // namespace pelor
