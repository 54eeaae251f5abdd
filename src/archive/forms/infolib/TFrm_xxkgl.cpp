// SPDX-License-Identifier: GPL-3.0-or-later
#include "TFrm_xxkgl.h"

#include "controls/forms/TFD.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/mainwindow/ModuleHost.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaType>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

// Manages the information libraries: adds, renames, moves and deletes them in a category tree,
// edits their fields in a TFD grid, and sets or cancels the normal range of temperature and
// humidity. A library node carries its whole InfoLibrary as a QVariant, which needs this metatype
// declaration; category nodes carry none. The slots fetch the selected library with current(),
// change the database first and touch the tree only on success, so that the node's copy follows
// what is stored. A change of selection runs chosen(), which enables the actions and loads the
// field definition.
Q_DECLARE_METATYPE(pelor::infolib::InfoLibrary)

namespace pelor::infolib {

namespace {
constexpr int kLibRole = Qt::UserRole + 1;
}

TFrm_xxkxx::TFrm_xxkxx(Session& s, QWidget* parent) : QDialog(parent), m_s(s)
{
    setObjectName(QStringLiteral("TFrm_xxkxx"));
    setWindowTitle(QStringLiteral("管理信息库信息"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("管理信息库信息"));
    auto* form = new QFormLayout(group);
    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("Edit_mc"));
    m_name->setMaxLength(64);
    form->addRow(QStringLiteral("管理信息库名称："), m_name);
    m_category = new QComboBox;
    m_category->setObjectName(QStringLiteral("Cmbox1"));
    m_category->addItems(kCategories);
    // Nothing is preselected, so currentText() stays empty until the user picks a category, and
    // confirm() passes that empty text to the check.
    m_category->setCurrentIndex(-1);
    form->addRow(QStringLiteral("保存到："), m_category);
    m_remark = new QPlainTextEdit;
    m_remark->setObjectName(QStringLiteral("Memo1"));
    form->addRow(QStringLiteral("备注："), m_remark);
    layout->addWidget(group);
    auto* buttons = new QDialogButtonBox;
    auto* ok = buttons->addButton(QStringLiteral("确认"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOk"));
    m_cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    // The button goes to confirm() and not straight to accept(), so rejected input keeps the
    // dialog open with what was typed.
    connect(ok, &QPushButton::clicked, this, &TFrm_xxkxx::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// The disabled name edit doubles as the read-only flag that confirm() tests; enabling it again
// would bring back the input check. Cancel is hidden because there is nothing to give up.
void TFrm_xxkxx::setReadOnly()
{
    m_name->setEnabled(false);
    m_category->setEnabled(false);
    m_remark->setReadOnly(true);
    m_remark->setStyleSheet(QStringLiteral("background: #e0e0e0"));
    m_cancel->hide();
}

void TFrm_xxkxx::confirm()
{
    if (!m_name->isEnabled()) {
        accept();
        return;
    }
    const QString problem = CheckLibraryInput(m_name->text(), m_category->currentText());
    if (!problem.isEmpty()) {
        MsgInfo(m_s.prompter, problem);
        return;
    }
    accept();
}

// The three strings are both input and output: they fill the dialog and are overwritten only when
// it is accepted, so after a cancel they keep their values.
bool ShowInfoLibraryDialog(Session& s, QWidget* parent, QString& name, QString& category, QString& remark)
{
    TFrm_xxkxx d(s, parent);
    d.nameEdit()->setText(name);
    // A category outside the list gives index -1, which shows an empty combo.
    d.categoryBox()->setCurrentIndex(int(kCategories.indexOf(category)));
    d.remarkMemo()->setPlainText(remark);
    if (d.exec() != QDialog::Accepted)
        return false;
    name = d.nameEdit()->text().trimmed();
    category = d.categoryBox()->currentText();
    remark = d.remarkMemo()->toPlainText();
    return true;
}

Tfrm_zhgl_wdsz::Tfrm_zhgl_wdsz(Session& s, const ClimateRange& start, QWidget* parent) : QDialog(parent), m_s(s)
{
    setObjectName(QStringLiteral("Tfrm_zhgl_wdsz"));
    setWindowTitle(QStringLiteral("温湿度范围设定"));
    auto spin = [](const char* name, double value) {
        auto* b = new QSpinBox;
        b->setObjectName(QLatin1String(name));
        b->setRange(-99, 999);  // at most three characters
        // The boxes hold whole numbers and the cast drops the fraction, so a limit of 18.5 is
        // offered as 18, and 18 is what range() returns if the user just confirms.
        b->setValue(int(value));
        return b;
    };
    m_se1 = spin("se1", start.wdMin);
    m_se2 = spin("se2", start.wdMax);
    m_se3 = spin("se3", start.sdMin);
    m_se4 = spin("se4", start.sdMax);
    auto* layout = new QVBoxLayout(this);
    auto* wd = new QGroupBox(QStringLiteral("温度范围"));
    auto* wf = new QFormLayout(wd);
    wf->addRow(QStringLiteral("最小温度( °C )"), m_se1);
    wf->addRow(QStringLiteral("最大温度( °C )"), m_se2);
    auto* sd = new QGroupBox(QStringLiteral("湿度范围"));
    auto* sf = new QFormLayout(sd);
    sf->addRow(QStringLiteral("最小湿度"), m_se3);
    sf->addRow(QStringLiteral("最大湿度"), m_se4);
    layout->addWidget(wd);
    layout->addWidget(sd);
    auto* buttons = new QDialogButtonBox;
    auto* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOk"));
    auto* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    connect(ok, &QPushButton::clicked, this, &Tfrm_zhgl_wdsz::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);
}

ClimateRange Tfrm_zhgl_wdsz::range() const
{
    return ClimateRange{double(m_se1->value()), double(m_se2->value()), double(m_se3->value()), double(m_se4->value())};
}

// Checks the four limits together and closes only when CheckRange() returns no text; otherwise the
// message is shown and the values stay for correction.
void Tfrm_zhgl_wdsz::confirm()
{
    const QString problem = CheckRange(range());
    if (!problem.isEmpty()) {
        m_s.prompter.message(QStringLiteral("提示"), problem, BoxIcon::Information);
        return;
    }
    accept();
}

TFrm_xxkgl::TFrm_xxkgl(Session& s, ModuleHost* host, const QString& caption, QWidget* parent)
    : QWidget(parent), m_s(s), m_host(host), m_caption(caption)
{
    setObjectName(QStringLiteral("TFrm_xxkgl"));
    setWindowTitle(QStringLiteral("管理信息库管理"));
    m_bar = new QToolBar(this);
    m_bar->setObjectName(QStringLiteral("ActionToolBar1"));
    auto add = [this](const char* name, const QString& text) {
        QAction* a = m_bar->addAction(text);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    connect(add("actExit", QStringLiteral("退出")), &QAction::triggered, this, [this] {
        if (m_host)
            m_host->CloseModule(this);
    });
    m_bar->addSeparator();
    connect(add("actAddLib", QStringLiteral("添加信息库")), &QAction::triggered, this, &TFrm_xxkgl::addLibrary);
    connect(add("actDeleteLib", QStringLiteral("删除信息库")), &QAction::triggered, this, &TFrm_xxkgl::deleteLibrary);
    connect(add("actModifyLib", QStringLiteral("修改信息库")), &QAction::triggered, this, &TFrm_xxkgl::modifyLibrary);
    m_bar->addSeparator();
    // The grid's editors belong to its panel, which holds nothing else.
    auto* panel = new QWidget;
    m_fd = new TFD(s, panel);
    (new QVBoxLayout(panel))->addWidget(m_fd);
    m_fd->setObjectName(QStringLiteral("TFD"));
    connect(add("actAddField", QStringLiteral("添加字段")), &QAction::triggered, this, [this] { m_fd->AddRow(); });
    connect(add("actInsertField", QStringLiteral("插入字段")), &QAction::triggered, this, [this] { m_fd->InsertRow(); });
    connect(add("actDeleteField", QStringLiteral("删除字段")), &QAction::triggered, this, [this] { m_fd->DeleteRow(); });
    connect(add("actSave", QStringLiteral("保存")), &QAction::triggered, this, &TFrm_xxkgl::saveFields);
    m_bar->addSeparator();
    connect(add("actRange", QStringLiteral("温湿度设定")), &QAction::triggered, this, &TFrm_xxkgl::setRange);
    connect(add("actCancelRange", QStringLiteral("取消温湿度管理")), &QAction::triggered, this, &TFrm_xxkgl::cancelRange);
    m_tree = new QTreeWidget;
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    m_tree->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The tree's context menu uses the same action objects as the toolbar, so enabling or
    // disabling one takes effect in both places. This has to follow their creation, since action()
    // finds them by name.
    for (const char* name : {"actAddLib", "actDeleteLib", "actModifyLib", "actRange", "actCancelRange"})
        m_tree->addAction(action(name));
    m_fd->setStyleSheet(QStringLiteral("QHeaderView::section { background: #87CEEB; }"));
    auto* split = new QSplitter(this);
    split->addWidget(m_tree);
    split->addWidget(panel);
    split->setStretchFactor(1, 1);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_bar);
    layout->addWidget(split, 1);
    layout->addWidget(m_status);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &TFrm_xxkgl::chosen);
    // A double click on a category also arrives here, but modifyLibrary() returns at once because
    // current() finds no library there.
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &TFrm_xxkgl::modifyLibrary);
    fill();
}

// Looks among the toolbar's children only, so an action has to be created on m_bar to be found.
// Any other name gives null.
QAction* TFrm_xxkgl::action(const char* name) const
{
    return m_bar->findChild<QAction*>(QLatin1String(name));
}

// Rebuilds the tree from the database. The category nodes must come first, since addNode() hangs a
// library under an existing one, and the closing chosen() resets the actions and the field grid
// for an empty selection.
void TFrm_xxkgl::fill()
{
    m_tree->clear();
    for (const QString& c : kCategories)
        new QTreeWidgetItem(m_tree, QStringList{c});
    if (EnsureInfoLibraryTable(m_s))
        for (const QString& c : kCategories)
            for (const InfoLibrary& lib : LoadInfoLibraries(m_s, c))
                addNode(lib);
    chosen();
}

QTreeWidgetItem* TFrm_xxkgl::categoryNode(const QString& category) const
{
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        if (m_tree->topLevelItem(i)->text(0) == category)
            return m_tree->topLevelItem(i);
    return nullptr;
}

// Returns null when no category node bears the library's category; fill() ignores that, so such a
// library is not listed.
QTreeWidgetItem* TFrm_xxkgl::addNode(const InfoLibrary& lib)
{
    QTreeWidgetItem* parent = categoryNode(lib.category);
    if (!parent)
        return nullptr;
    auto* node = new QTreeWidgetItem(parent, QStringList{lib.name});
    node->setData(0, kLibRole, QVariant::fromValue(lib));
    return node;
}

// Tells libraries from categories by the data stored under kLibRole. On false, for a category or
// no selection, lib is left untouched. On true it is a copy, so a changed value has to be written
// back to the node.
bool TFrm_xxkgl::current(InfoLibrary& lib) const
{
    const QTreeWidgetItem* item = m_tree->currentItem();
    if (!item || !item->data(0, kLibRole).isValid())
        return false;
    lib = item->data(0, kLibRole).value<InfoLibrary>();
    return true;
}

void TFrm_xxkgl::chosen()
{
    InfoLibrary lib;
    const bool isLib = current(lib);
    // actAddLib is left out on purpose of this switch: addLibrary() also works with a category
    // selected.
    for (const char* name : {"actAddField", "actInsertField", "actDeleteField", "actSave", "actDeleteLib",
                             "actModifyLib", "actRange"})
        action(name)->setEnabled(isLib);
    action("actCancelRange")->setEnabled(isLib && lib.wsd == 1);
    // Clearing comes before the early return, so that selecting a category does not leave the
    // fields of the last library in the grid.
    m_fd->ClearRows();
    m_status->setText(isLib ? lib.name : QString());
    if (!isLib)
        return;
    // LoadDefinition() takes no arguments, so the connection, table, mode and callback are put on
    // the grid's logic object before it is called.
    m_fd->logic().Connection = &m_s.db();
    m_fd->logic().TableName = lib.table;
    m_fd->logic().ManagementMode = 200;
    m_fd->logic().OnNewTable = [](FieldDefGrid& g) { g.InfoLibraryTemplate(); };
    m_fd->LoadDefinition();
}

void TFrm_xxkgl::addLibrary()
{
    QTreeWidgetItem* item = m_tree->currentItem();
    if (!item)
        return;
    QString name, remark;
    // With a library selected its parent's category is proposed, so the new library becomes its
    // neighbour; with a category selected it is proposed itself. The user can still choose another
    // in the dialog.
    QString category = item->parent() ? item->parent()->text(0) : item->text(0);
    // The strings live outside the loop, so the dialog opens again with what was typed and only
    // the taken name needs changing.
    for (;;) {
        if (!ShowInfoLibraryDialog(m_s, this, name, category, remark))
            return;
        // A taken name shows its message and the dialog opens again.
        const std::optional<InfoLibrary> lib = AddInfoLibrary(m_s, name, category, remark);
        if (lib) {
            // The dialog's combo and the top nodes are both filled from kCategories, which is why
            // the new node is expected to find its parent and is used without a null test.
            QTreeWidgetItem* node = addNode(*lib);
            node->parent()->setExpanded(true);
            // Selecting the node runs chosen(), which loads the field definition of the new
            // library.
            m_tree->setCurrentItem(node);
            return;
        }
        // Only a taken name repeats the dialog. After any other failure the loop ends, as the same
        // input would most likely fail again.
        if (!NameTaken(m_s, name, category))
            return;
    }
}

void TFrm_xxkgl::modifyLibrary()
{
    InfoLibrary lib;
    if (!current(lib))
        return;
    QString name = lib.name, category = lib.category, remark = lib.remark;
    // The update runs only after the dialog is accepted. From here on lib is read as the new state
    // of the library, so a failed update must leave before the node is changed.
    if (!ShowInfoLibraryDialog(m_s, this, name, category, remark) || !UpdateInfoLibrary(m_s, lib, name, category, remark))
        return;
    QTreeWidgetItem* node = m_tree->currentItem();
    node->setText(0, lib.name);
    node->setData(0, kLibRole, QVariant::fromValue(lib));
    // Only a changed category moves the node. Taking out the current node shifts the selection to
    // another one, so it is selected again once it has its new parent, and chosen() then reads the
    // data already stored in it above.
    if (node->parent()->text(0) != lib.category) {
        node->parent()->removeChild(node);
        categoryNode(lib.category)->addChild(node);
        m_tree->setCurrentItem(node);
    }
}

void TFrm_xxkgl::deleteLibrary()
{
    InfoLibrary lib;
    if (!current(lib) || !MsgAsk(m_s.prompter, QStringLiteral("确认要删除综合信息库_") + lib.name + QStringLiteral(" 吗?")))
        return;
    if (!DeleteInfoLibrary(m_s, lib.table)) {
        MsgWarn(m_s.prompter, m_s.db().lastError());
        return;
    }
    // Deleting the item takes it out of the tree, and the selection moves on, so chosen()
    // refreshes the actions and fields for whatever is current then. It happens only after the
    // database delete has succeeded.
    delete m_tree->currentItem();
    MsgInfo(m_s.prompter, QStringLiteral("删除综合信息库成功!"));
}

void TFrm_xxkgl::saveFields()
{
    InfoLibrary lib;
    if (!current(lib))
        return;
    MsgInfo(m_s.prompter, m_fd->SaveDefinition() ? QStringLiteral("保存成功") : QStringLiteral("保存失败"));
}

void TFrm_xxkgl::setRange()
{
    InfoLibrary lib;
    if (!current(lib))
        return;
    bool ok = false;
    // Two outcomes are kept apart here: no stored range with ok true starts the dialog with the
    // defaults of ClimateRange, while ok false means the read failed and the dialog is not opened.
    const ClimateRange start = ReadRange(m_s, lib.table, &ok).value_or(ClimateRange{});
    if (!ok) {
        MsgWarn(m_s.prompter, m_s.db().lastError());
        return;
    }
    Tfrm_zhgl_wdsz d(m_s, start, this);
    if (d.exec() != QDialog::Accepted)
        return;
    if (!SaveRange(m_s, lib.table, d.range())) {
        MsgWarn(m_s.prompter, m_s.db().lastError());
        return;
    }
    // Saving a range is what marks the library as a climate library in the node's copy. Writing
    // node data does not change the selection, so chosen() does not run and the cancel action is
    // enabled by hand.
    lib.wsd = 1;
    m_tree->currentItem()->setData(0, kLibRole, QVariant::fromValue(lib));
    action("actCancelRange")->setEnabled(true);
}

void TFrm_xxkgl::cancelRange()
{
    InfoLibrary lib;
    if (!current(lib))
        return;
    if (!CancelRange(m_s, lib.table)) {
        MsgWarn(m_s.prompter, m_s.db().lastError());
        return;
    }
    // The counterpart of setRange(): the flag in the node's copy is cleared only after the
    // database call succeeded, and the action is disabled here because the selection stays where
    // it is.
    lib.wsd = 0;
    m_tree->currentItem()->setData(0, kLibRole, QVariant::fromValue(lib));
    action("actCancelRange")->setEnabled(false);
}

}  // namespace pelor::infolib
