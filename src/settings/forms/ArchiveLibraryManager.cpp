// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/forms/ArchiveLibraryManager.h"

#include "controls/forms/TFD.h"
#include "core/DbRoutines.h"
#include "core/Messages.h"
#include "core/forms/WindowRoutines.h"
#include "core/mainwindow/ModuleHost.h"
#include "platform/FileChoice.h"
#include "settings/LibraryViews.h"
#include "settings/forms/FormParts.h"
#include "settings/forms/LibraryParts.h"
#include "views/forms/TDesigner.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

namespace {
// Manages archive types and the field definitions of their levels, with a tree on the left, a
// field grid on the right and a tool bar. ChooseNode reads the type afresh and points the grid at
// the level's table; the create, design, export and import actions use fillCurrentLibrary to put
// the type and level into m_ctx. Tree nodes carry nothing but their text, so a type is looked up
// by its name and a level by its caption. TFrmAddDalx is the dialog that adds a type or edits an
// existing one, and its accept closes it when the save succeeds.
const QString kOperations = QStringLiteral("操作(&O)");
const QString kViewFilter = QStringLiteral("录入界面文件 (*.vfm);;所有文件 (*)");
// The actions that need a level node. The names must match those in the constructor's table,
// because setLevelActions looks the actions up by them.
const char* const kLevelActions[] = {"actAddField", "actDeleteField", "actInsertField", "actCreate", "actDesign"};
}  // namespace

TFrmArchiveLibrary::TFrmArchiveLibrary(Session& session, ModuleHost* host, FileChoice& files, QWidget* parent)
    : QWidget(parent), m_s(session), m_host(host), m_files(files), m_ctx(session)
{
    setObjectName(QStringLiteral("TFrmArchiveLibrary"));
    setWindowTitle(QStringLiteral("档案库管理"));
    m_bar = ModuleToolBar(this);
    // The three field actions have no method here: they work on m_fd, which does not exist yet,
    // and are connected once it does.
    const struct { const char* name; const char* text; void (TFrmArchiveLibrary::*run)(); } actions[] = {
        {"actExit", "退出", &TFrmArchiveLibrary::Exit},
        {"actAddField", "添加字段", nullptr},
        {"actInsertField", "插入字段", nullptr},
        {"actDeleteField", "删除字段", nullptr},
        {"actCopyStruct", "复制库结构", &TFrmArchiveLibrary::CopyStructure},
        {"actPasteStruct", "粘贴库结构", &TFrmArchiveLibrary::PasteStructure},
        {"actCreate", "创建库", &TFrmArchiveLibrary::CreateLibrary},
        {"actDesign", "录入界面定义", &TFrmArchiveLibrary::DesignView},
        {"actExportView", "导出录入界面", &TFrmArchiveLibrary::ExportView},
        {"actImportView", "导入录入界面", &TFrmArchiveLibrary::ImportView},
    };
    for (const auto& a : actions) {
        QAction* act = BarAction(m_bar, a.name, QString::fromUtf8(a.text), kOperations);
        // run is copied into the lambda, since the table is local to the constructor and gone when
        // an action is triggered.
        if (a.run)
            connect(act, &QAction::triggered, this, [this, run = a.run] { (this->*run)(); });
    }

    auto* split = new QSplitter(this);
    split->setObjectName(QStringLiteral("Splitter1"));
    m_tree = new QTreeWidget(split);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    m_tree->setMinimumWidth(120);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* right = new QWidget(split);
    m_fd = new TFD(session, right);
    m_fd->setObjectName(QStringLiteral("TFD"));
    SkyBlueHeaders(m_fd);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(m_fd);
    split->setStretchFactor(1, 1);
    split->setCollapsible(0, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Until the main window takes the tool bar into its own, it stands above the panes.
    layout->addWidget(m_bar);
    layout->addWidget(split, 1);
    split->setSizes({200, 800});

    connect(FindBarAction(m_bar, "actAddField"), &QAction::triggered, this, [this] { m_fd->AddRow(); });
    connect(FindBarAction(m_bar, "actInsertField"), &QAction::triggered, this, [this] { m_fd->InsertRow(); });
    connect(FindBarAction(m_bar, "actDeleteField"), &QAction::triggered, this, [this] { m_fd->DeleteRow(); });

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("PopupMenu1"));
    // updateMenu addresses the entries by position, so a new one among the first three shifts what
    // it enables.
    connect(m_menu->addAction(QStringLiteral("添加档案类型")), &QAction::triggered, this, [this] { AddType(); });
    connect(m_menu->addAction(QStringLiteral("删除档案类型")), &QAction::triggered, this, [this] { DeleteType(); });
    connect(m_menu->addAction(QStringLiteral("修改档案类型")), &QAction::triggered, this, [this] { ModifyType(); });
    connect(m_menu->addAction(QStringLiteral("全部展开")), &QAction::triggered, m_tree, &QTreeWidget::expandAll);
    connect(m_menu->addAction(QStringLiteral("全部折叠")), &QAction::triggered, m_tree, &QTreeWidget::collapseAll);
    connect(m_tree, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // The node under the pointer becomes the current one before the menu opens, as the type
        // entries act on the current item. A click on empty space keeps the former one.
        if (QTreeWidgetItem* node = m_tree->itemAt(pos))
            ChooseNode(node);
        updateMenu();
        m_menu->popup(m_tree->viewport()->mapToGlobal(pos));
    });
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) { ChooseNode(node); });

    FindBarAction(m_bar, "actPasteStruct")->setEnabled(false);
    ApplySkin(false, this, m_bar);
    FillTree();
}

TFrmArchiveLibrary::~TFrmArchiveLibrary() = default;

QAction* TFrmArchiveLibrary::action(const char* name) const { return FindBarAction(m_bar, name); }

void TFrmArchiveLibrary::setLevelActions(bool on)
{
    for (const char* name : kLevelActions)
        action(name)->setEnabled(on);
}

void TFrmArchiveLibrary::updateMenu()
{
    QTreeWidgetItem* node = m_tree->currentItem();
    const bool typeNode = node && !node->parent();
    const QList<QAction*> entries = m_menu->actions();
    entries[1]->setEnabled(typeNode);
    entries[2]->setEnabled(typeNode);
}

QTreeWidgetItem* TFrmArchiveLibrary::AddTypeNode(const ArchiveType& type)
{
    // The node's text is the key ReadArchiveType gets later, so it must be the type's name
    // unchanged.
    auto* node = new QTreeWidgetItem(m_tree, {type.ChName});
    for (const ArchiveLevel& level : TypeLevels(type))
        new QTreeWidgetItem(node, {level.Text});
    return node;
}

void TFrmArchiveLibrary::FillTree()
{
    m_tree->clear();
    QList<ArchiveType> types;
    if (!LiveArchiveTypes(m_s.db(), types))
        MsgWarn(m_s.prompter, QStringLiteral("档案类型库打开错!"));
    for (const ArchiveType& t : types)
        AddTypeNode(t);
    m_fd->ClearRows();
    setLevelActions(false);
}

QTreeWidgetItem* TFrmArchiveLibrary::findNode(const QString& type, const QString& level) const
{
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* t = m_tree->topLevelItem(i);
        if (t->text(0) != type)
            continue;
        if (level.isEmpty())
            return t;
        for (int c = 0; c < t->childCount(); ++c)
            if (t->child(c)->text(0) == level)
                return t->child(c);
    }
    return nullptr;
}

QTreeWidgetItem* TFrmArchiveLibrary::levelNode() const
{
    QTreeWidgetItem* node = m_tree->currentItem();
    // A top-level node answers null too, so callers need one test for both no choice and a type.
    return node && node->parent() ? node : nullptr;
}

void TFrmArchiveLibrary::ChooseNode(QTreeWidgetItem* node)
{
    m_tree->setCurrentItem(node);
    // Cleared before the tests, so that a type node or a failed read leaves an empty grid instead
    // of the former level's fields.
    m_fd->ClearRows();
    if (!node || !node->parent()) {
        setLevelActions(false);
        return;
    }
    ArchiveType t;
    // Read again on each choice, as the type may have been deleted since the tree was filled.
    const TypeRead read = ReadArchiveType(m_s.db(), node->parent()->text(0), t);
    if (read != TypeRead::Found) {
        MsgWarn(m_s.prompter, read == TypeRead::Failed ? QStringLiteral("档案类型信息库打开错!")
                                                       : QStringLiteral("对不起，该档案类型可能已删除!"));
        setLevelActions(false);
        return;
    }
    setLevelActions(true);
    const ArchiveLevel level = LevelOf(t, node->text(0));
    FieldDefGrid& g = m_fd->logic();
    g.Connection = &m_s.db();
    g.TableName = level.Table;
    g.LibraryKind = level.Kind;
    g.ManagementMode = t.Glms;
    g.HasProject = t.HasPrj;
    g.HasVolume = t.HasVol;
    g.HasClassTable = t.HasCatTable;
    m_levelTemplate = level.Template;
    // The template is captured by value because level ends with this method, while the callback
    // stays in the grid.
    g.OnNewTable = [tpl = level.Template](FieldDefGrid& grid) { grid.ApplyTemplate(tpl); };
    m_fd->LoadDefinition();
}

// Answers false when no level is chosen or the type cannot be read; in the second case it has
// warned already, so callers just return. CurLib is written after the last test and so stays as it
// was on failure.
bool TFrmArchiveLibrary::fillCurrentLibrary()
{
    QTreeWidgetItem* node = levelNode();
    if (!node)
        return false;
    ArchiveType t;
    const TypeRead read = ReadArchiveType(m_s.db(), node->parent()->text(0), t);
    if (read != TypeRead::Found) {
        MsgWarn(m_s.prompter, read == TypeRead::Failed ? QStringLiteral("档案类型库打开错!")
                                                       : QStringLiteral("该档案类型可能已被删除，无法继续!"));
        return false;
    }
    m_ctx.CurLib.Code = QString::number(t.Code);
    m_ctx.CurLib.ChName = t.ChName;
    m_ctx.CurLib.HasPrj = t.HasPrj;
    m_ctx.CurLib.HasVol = t.HasVol;
    m_ctx.CurLib.HasCatTable = t.HasCatTable;
    m_ctx.CurLib.LibType = LevelOf(t, node->text(0)).Kind;
    return true;
}

void TFrmArchiveLibrary::AddType()
{
    // A null editing argument opens the dialog for a new type; added() is filled by the save that
    // precedes Accepted.
    TFrmAddDalx dialog(m_s, nullptr, this);
    if (dialog.exec() == QDialog::Accepted)
        AddTypeNode(dialog.added());
}

void TFrmArchiveLibrary::ModifyType()
{
    QTreeWidgetItem* node = m_tree->currentItem();
    if (!node || node->parent())
        return;
    ArchiveType t;
    const TypeRead read = ReadArchiveType(m_s.db(), node->text(0), t);
    if (read != TypeRead::Found) {
        MsgWarn(m_s.prompter, read == TypeRead::Failed ? QStringLiteral("档案类型库打开错!")
                                                       : QStringLiteral("该档案类型可能已被删除，无法继续!"));
        return;
    }
    TFrmAddDalx dialog(m_s, &t, this);
    // The node must follow the new name, since later reads look the type up by this text.
    if (dialog.exec() == QDialog::Accepted)
        node->setText(0, dialog.nameEdit()->text().trimmed());
}

void TFrmArchiveLibrary::DeleteType()
{
    QTreeWidgetItem* node = m_tree->currentItem();
    if (!node || node->parent() || !DeleteArchiveType(m_s, node->text(0)))
        return;
    // Deleting a QTreeWidgetItem also takes it out of the tree and deletes its level nodes.
    delete node;
    m_fd->ClearRows();
    setLevelActions(false);
}

void TFrmArchiveLibrary::CreateLibrary()
{
    if (levelNode())
        CreateLibraryTable(m_s, m_fd, m_ctx, [this] { return fillCurrentLibrary(); });
}

void TFrmArchiveLibrary::DesignView()
{
    if (fillCurrentLibrary())
        OpenLibraryDesigner(m_s, m_fd->logic().TableName, m_ctx, m_designer);
}

void TFrmArchiveLibrary::CopyStructure()
{
    // Remembers the table's name and template, not the rows; the definition is loaded when it is
    // pasted.
    m_copiedTable = m_fd->logic().TableName;
    m_copiedTemplate = m_levelTemplate;
    action("actPasteStruct")->setEnabled(!m_copiedTable.isEmpty());
}

void TFrmArchiveLibrary::PasteStructure()
{
    if (m_copiedTable.isEmpty() || !levelNode())
        return;
    FieldDefGrid& g = m_fd->logic();
    // The grid is pointed at the copied table just for the load and then back. Copying table A and
    // pasting on table B loads the definition of A while TableName ends as B, so later work on the
    // grid concerns the chosen level. LibraryKind, ManagementMode and the Has flags are not
    // touched and remain those of that level.
    const QString own = g.TableName;
    const QString ownTemplate = m_levelTemplate;
    g.TableName = m_copiedTable;
    // Swapped together with the name, so a template applied during the load is the copied table's.
    g.OnNewTable = [tpl = m_copiedTemplate](FieldDefGrid& grid) { grid.ApplyTemplate(tpl); };
    m_fd->ClearRows();
    m_fd->LoadDefinition();
    g.TableName = own;
    g.OnNewTable = [tpl = ownTemplate](FieldDefGrid& grid) { grid.ApplyTemplate(tpl); };
}

void TFrmArchiveLibrary::ExportView()
{
    if (!fillCurrentLibrary())
        return;
    const std::optional<QString> name = m_files.saveFileName(QStringLiteral("导出录入界面"), kViewFilter);
    if (!name)
        return;
    QByteArray bytes;
    const ViewExport result = ExportLibraryView(m_ctx, bytes);
    // Tested before the file is opened, so an existing file is not truncated when there is no view
    // to write.
    if (result == ViewExport::NoView) {
        MsgInfo(m_s.prompter, QStringLiteral("您还没有定义录入界面，无法导出"));
        return;
    }
    QFile file(*name);
    // A failed export is tested first, which likewise leaves the file unopened. A short write
    // counts as failure; success is silent.
    if (result == ViewExport::Failed || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(bytes) != bytes.size())
        MsgWarn(m_s.prompter, QStringLiteral("导出失败!"));
}

void TFrmArchiveLibrary::ImportView()
{
    if (!levelNode())
        return;
    const std::optional<QString> name = m_files.openFileName(QStringLiteral("导入录入界面"), kViewFilter);
    if (!name)
        return;
    // Filled after the file dialog, so the type is read as it stands once the user has chosen, and
    // a cancel costs no read.
    if (!fillCurrentLibrary())
        return;
    QByteArray bytes;
    QString reason;
    // A file that cannot be read stops here, before ImportLibraryView is called. Either step may
    // give a reason, which is shown on a second line.
    if (!ReadViewFile(*name, bytes, &reason) || !ImportLibraryView(m_ctx, bytes, &reason)) {
        MsgWarn(m_s.prompter, QStringLiteral("导入失败!") + (reason.isEmpty() ? QString() : QStringLiteral("\n") + reason));
        return;
    }
    MsgInfo(m_s.prompter, QStringLiteral("导入成功!"));
}

void TFrmArchiveLibrary::Exit()
{
    CloseModuleForm(m_host, this);
}

TFrmAddDalx::TFrmAddDalx(Session& session, const ArchiveType* editing, QWidget* parent)
    : QDialog(parent), m_s(session)
{
    setObjectName(QStringLiteral("TFrmAddDalx"));
    setWindowTitle(QStringLiteral("档案类型信息"));
    m_name = NamedEdit(this, "Edit_mc", 64);
    m_mode = new QComboBox(this);
    m_mode->setObjectName(QStringLiteral("ComboBox_glms"));
    m_mode->addItems(GlmsNames());
    m_prj = new QCheckBox(QStringLiteral("包含项目"), this);
    m_prj->setObjectName(QStringLiteral("CheckBox_prj"));
    m_vol = new QCheckBox(QStringLiteral("包含案卷"), this);
    m_vol->setObjectName(QStringLiteral("CheckBox_vol"));
    m_cat = new QCheckBox(QStringLiteral("包含分类表"), this);
    m_cat->setObjectName(QStringLiteral("CheckBox_cat"));
    m_bz = NamedEdit(this, "Edit_bz", 64);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("档案类型名称："), m_name);
    form->addRow(QStringLiteral("管理模式："), m_mode);
    form->addRow(m_prj);
    form->addRow(m_vol);
    form->addRow(m_cat);
    form->addRow(QStringLiteral("备注："), m_bz);
    auto* buttons = DialogButtons(this, QStringLiteral("确定"));
    form->addRow(buttons);

    // Connected after the items are added and before an index is set, so that a change of index
    // below runs modeChanged.
    connect(m_mode, &QComboBox::currentIndexChanged, this, [this](int i) { modeChanged(i); });
    if (editing) {
        m_oldName = editing->ChName;
        m_name->setText(editing->ChName);
        // The mode is set before the boxes, because modeChanged presets them for the first three
        // modes and would overwrite the stored values.
        m_mode->setCurrentIndex(int(GlmsNames().indexOf(GetGlmsName(editing->Glms))));
        m_prj->setChecked(editing->HasPrj);
        m_vol->setChecked(editing->HasVol);
        m_cat->setChecked(editing->HasCatTable);
        m_bz->setText(editing->Bz);
        // Comes last, as modeChanged may have enabled the boxes. Name and remark stay editable.
        for (QWidget* w : std::initializer_list<QWidget*>{m_mode, m_prj, m_vol, m_cat})
            w->setEnabled(false);
    } else {
        m_mode->setCurrentIndex(int(GlmsNames().size()) - 1);
        // Called directly too, since no signal comes when the index was already the last one.
        modeChanged(m_mode->currentIndex());
    }
}

void TFrmAddDalx::modeChanged(int index)
{
    // The last name leaves the parts to the user: with four names, index 3 enables the boxes.
    // Other modes lock them, and 0, 1 and 2 also preset them to no project, with volume and class
    // table. Going back to the last mode keeps the ticks as they are.
    const bool none = index == int(GlmsNames().size()) - 1;
    for (QCheckBox* b : {m_prj, m_vol, m_cat})
        b->setEnabled(none);
    m_vol->setText(index == 1 ? QStringLiteral("包含盒") : QStringLiteral("包含案卷"));
    if (index == 0 || index == 1 || index == 2) {
        m_prj->setChecked(false);
        m_vol->setChecked(true);
        m_cat->setChecked(true);
    }
}

ArchiveTypeInput TFrmAddDalx::input() const
{
    // Filled by position, so the order must follow the members of ArchiveTypeInput.
    return {m_name->text(), m_mode->currentIndex(), m_prj->isChecked(), m_vol->isChecked(), m_cat->isChecked(),
            m_bz->text()};
}

void TFrmAddDalx::accept()
{
    // m_oldName is set when an existing type is edited, so an empty one means adding. When the
    // save fails the dialog stays open with the input kept.
    const bool saved = m_oldName.isEmpty() ? AddArchiveType(m_s, input(), m_added)
                                           : RenameArchiveType(m_s, m_oldName, input());
    if (saved)
        QDialog::accept();
}

}  // namespace pelor
