// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/forms/TFrmFlbwh.h"

#include "core/Messages.h"
#include "core/Session.h"
#include "core/forms/WindowRoutines.h"
#include "core/schema/Ensure.h"
#include "settings/ClassExchange.h"
#include "settings/forms/FormParts.h"
#include "settings/forms/LibraryParts.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace pelor {

namespace {

// Maintains the classification tree, connectors and index words of one archive type at a time.
// Picking a type in the combo box runs ChooseType(), which empties the form and loads that type's
// connectors and tree; selecting a node fills the edit fields. Add, modify and delete go to
// m_logic first, and the tree changes only after that succeeded, so it stays in step with the
// stored table. These operations find stored nodes by the path of codes read from the captions,
// which is why a caption must carry the stored code.
constexpr int kDidRole = Qt::UserRole;
// The actions that need a chosen type. The names must match those given to BarAction in the
// constructor, because updateActions() uses the looked-up action without a null check. Exit,
// export and import are not listed and stay enabled.
const char* const kTypeActions[] = {"actAddNode", "actAddChild", "actDeleteNode", "actModifyNode",
                                    "actTestLjf", "actClearLjf", "actSaveLjf"};

}  // namespace

// A null host is allowed, in which case Exit() lets the form delete itself. The files object is
// used later by import and export, so the caller has to keep it alive as long as the form.
TFrmFlbwh::TFrmFlbwh(Session& session, ModuleHost* host, const QString& caption, FileChoice& files,
                     QWidget* parent)
    : QWidget(parent), m_logic(session), m_host(host), m_files(files), m_caption(caption)
{
    setObjectName(QStringLiteral("TFrmFlbwh"));
    setWindowTitle(QStringLiteral("分类表维护"));
    m_bar = ModuleToolBar(this);
    const QString edit = QStringLiteral("编辑(&E)");
    const QString work = QStringLiteral("操作(&O)");
    connect(BarAction(m_bar, "actExit", QStringLiteral("退出")), &QAction::triggered, this, [this] { Exit(); });
    connect(BarAction(m_bar, "actAddNode", QStringLiteral("增加节点"), edit), &QAction::triggered, this, [this] { AddNode(); });
    connect(BarAction(m_bar, "actAddChild", QStringLiteral("增加子节点"), edit), &QAction::triggered, this, [this] { AddChildNode(); });
    connect(BarAction(m_bar, "actDeleteNode", QStringLiteral("删除节点"), edit), &QAction::triggered, this, [this] { DeleteNode(); });
    connect(BarAction(m_bar, "actModifyNode", QStringLiteral("修改节点"), edit), &QAction::triggered, this, [this] { ModifyNode(); });
    connect(BarAction(m_bar, "actTestLjf", QStringLiteral("测试连接符"), work), &QAction::triggered, this, [this] { TestConnectors(); });
    connect(BarAction(m_bar, "actClearLjf", QStringLiteral("清空连接符"), work), &QAction::triggered, this, [this] { ClearConnectors(); });
    connect(BarAction(m_bar, "actSaveLjf", QStringLiteral("保存连接符"), work), &QAction::triggered, this, [this] { SaveConnectors(); });
    connect(BarAction(m_bar, "actExport", QStringLiteral("导出分类表"), work), &QAction::triggered, this, [this] { ExportClassTable(); });
    connect(BarAction(m_bar, "actImport", QStringLiteral("导入分类表"), work), &QAction::triggered, this, [this] { ImportClassTable(); });

    auto* left = new QWidget(this);
    m_left = left;
    left->setObjectName(QStringLiteral("Panel_Left"));
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->addWidget(NamedLabel(left, "Label_artype", "选择档案类型："));
    m_types = new QComboBox(left);
    m_types->setObjectName(QStringLiteral("cob_artype"));
    leftLayout->addWidget(m_types);
    // The drop-down follows the pane's width, 100 pixels short of it.
    left->installEventFilter(this);
    leftLayout->addWidget(NamedLabel(left, "Label_tree", "分类表信息"));
    m_tree = new QTreeWidget(left);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    // Captions must not be edited in place: pathOf() reads the codes from them, so they may change
    // only together with the stored class, in ModifyNode().
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    leftLayout->addWidget(m_tree, 1);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pages->setMinimumWidth(270);
    auto* page = new QWidget(m_pages);
    page->setObjectName(QStringLiteral("TabSheet1"));
    auto* fields = new QGridLayout(page);
    m_code = NamedEdit(page, "Edit_flcode", 128);
    m_name = NamedEdit(page, "Edit_flmc", 128);
    m_connectors = new QPlainTextEdit(page);
    m_connectors->setObjectName(QStringLiteral("Memo_LJF"));
    m_words = NamedEdit(page, "Edit_Zdsyc", 32767);
    fields->addWidget(NamedLabel(page, "Label1", "分 类 号："), 0, 0);
    fields->addWidget(m_code, 0, 1);
    fields->addWidget(NamedLabel(page, "Label2", "分类名称："), 1, 0);
    fields->addWidget(m_name, 1, 1);
    fields->addWidget(NamedLabel(page, "Label3", "连 接 符："), 2, 0, Qt::AlignTop);
    fields->addWidget(m_connectors, 2, 1);
    fields->addWidget(NamedLabel(page, "Label4", "自动索引词："), 3, 0);
    fields->addWidget(m_words, 3, 1);
    m_pages->addTab(page, QStringLiteral("分类字维护"));

    auto* split = new QSplitter(this);
    split->addWidget(left);
    split->addWidget(m_pages);
    split->setStretchFactor(0, 1);
    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bar);
    layout->addWidget(split, 1);
    layout->addWidget(m_status);

    connect(m_types, &QComboBox::currentIndexChanged, this, [this](int i) { ChooseType(i); });
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { selected(item); });
    connect(m_pages, &QTabWidget::currentChanged, this, [this] { updateActions(); });
    // Must stay last, since it uses the widgets, the actions and the logic set up above.
    ShowTypes();
}

bool TFrmFlbwh::eventFilter(QObject* watched, QEvent* event)
{
    // A 300 pixel pane gives the combo box at most 200; a 120 pixel pane would give 20, so the
    // box's own minimum width is used instead. The event is passed on afterwards, so the pane
    // still lays itself out.
    if (watched == m_left && event->type() == QEvent::Resize)
        m_types->setMaximumWidth(std::max(m_types->minimumSizeHint().width(), m_left->width() - 100));
    return QWidget::eventFilter(watched, event);
}

QAction* TFrmFlbwh::action(const char* name) const
{
    return FindBarAction(m_bar, name);
}

void TFrmFlbwh::ShowTypes()
{
    // Runs before any type is chosen, because selecting a node later reads the index words.
    EnsureAutoIndexWordTable(m_logic.session());
    ApplySkin(false, this, m_bar);
    // Clearing and refilling the combo box would otherwise run ChooseType() while m_codes is still
    // incomplete. With the signals blocked, the type is chosen once by the explicit call at the
    // end.
    const QSignalBlocker block(m_types);
    m_types->clear();
    m_codes.clear();
    m_tree->clear();
    m_connectors->clear();
    QList<ClassType> types;
    // Drops the former type first, so that a failing LoadTypes does not leave it active behind an
    // empty list.
    m_logic.ChooseType(-1);
    if (m_logic.LoadTypes(types)) {
        for (const ClassType& t : types) {
            m_types->addItem(t.Name);
            // m_codes runs parallel to the combo box: row i shows the name whose code is
            // m_codes[i], so both must be filled in the same loop.
            m_codes << t.Code;
        }
    }
    m_types->setCurrentIndex(m_codes.isEmpty() ? -1 : 0);
    ChooseType(m_types->currentIndex());
}

void TFrmFlbwh::ChooseType(int index)
{
    m_tree->clear();
    m_connectors->clear();
    clearFields();
    // An index outside the list becomes -1, meaning no type. With three codes, index 2 picks the
    // last one, while -1 or 3 gives -1 and the form stays empty.
    m_logic.ChooseType(index >= 0 && index < m_codes.size() ? m_codes[index] : -1);
    if (m_logic.HasType()) {
        QStringList lines;
        // Connectors and tree are loaded independently; if one fails, its part stays empty and the
        // other is still shown.
        if (m_logic.LoadConnectors(lines))
            m_connectors->setPlainText(lines.join(QLatin1Char('\n')));
        QList<ClassTreeNode> tops;
        if (m_logic.LoadTree(tops))
            addNodes(nullptr, tops);
    }
    updateActions();
}

void TFrmFlbwh::addNodes(QTreeWidgetItem* parent, const QList<ClassTreeNode>& nodes)
{
    // Recurses into the children, with a null parent standing for the top level. New items are
    // appended, so the order of the list is kept.
    for (const ClassTreeNode& n : nodes) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
        item->setText(0, n.Caption);
        // The node's id travels with the item, so selected() can load its index words without
        // searching by path.
        item->setData(0, kDidRole, n.Did);
        addNodes(item, n.Children);
    }
}

void TFrmFlbwh::updateActions()
{
    // The actions work on the first tab's fields, so they are enabled only while that tab is in
    // front and a type is chosen.
    const bool on = m_logic.HasType() && m_pages->currentIndex() == 0;
    for (const char* name : kTypeActions)
        action(name)->setEnabled(on);
}

void TFrmFlbwh::clearFields()
{
    m_code->clear();
    m_name->clear();
    m_words->clear();
    m_status->clearMessage();
}

void TFrmFlbwh::selected(QTreeWidgetItem* item)
{
    // A null item arrives when no node is current, for example after the tree was cleared; the
    // fields are left alone then.
    if (!item)
        return;
    const QString caption = item->text(0);
    m_code->setText(CaptionCode(caption));
    m_name->setText(CaptionName(caption));
    m_words->setText(m_logic.LoadIndexWords(item->data(0, kDidRole).toInt()));
    m_status->showMessage(CaptionName(caption));
}

QStringList TFrmFlbwh::pathOf(QTreeWidgetItem* item) const
{
    // Climbs from the item to its top-level ancestor and prepends each code, so the result runs
    // from the top down: for node B2 under B under A it is A, B, B2.
    QStringList codes;
    for (QTreeWidgetItem* i = item; i; i = i->parent())
        codes.prepend(CaptionCode(i->text(0)));
    return codes;
}

int TFrmFlbwh::addClass(QTreeWidgetItem* parentItem, int parentDid)
{
    const QString code = m_code->text();
    const QString name = m_name->text();
    // The class is stored first. A negative answer means failure, and then neither the tree nor
    // the typed text is changed, so the user can correct it and try again.
    const int did = m_logic.AddClass(parentDid, code, name, m_words->text());
    if (did < 0)
        return did;
    auto* item = parentItem ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(m_tree);
    // The caption is built from trimmed text, so " A1 " is shown as A1 and pathOf() later reads
    // the code without blanks.
    item->setText(0, ClassCaption(code.trimmed(), name.trimmed()));
    item->setData(0, kDidRole, did);
    // The new class is shown where it went.
    if (parentItem)
        parentItem->setExpanded(true);
    m_tree->scrollToItem(item);
    clearFields();
    m_connectors->clear();
    return did;
}

void TFrmFlbwh::AddNode()
{
    // Adds a sibling of the current node. Without a selection, or with a top-level node selected,
    // there is no parent item and the parent id is 0; a negative id means the parent was not
    // found.
    QTreeWidgetItem* current = m_tree->currentItem();
    QTreeWidgetItem* parentItem = current ? current->parent() : nullptr;
    const int pid = parentItem ? m_logic.FindClassNodeId(pathOf(parentItem)) : 0;
    if (pid < 0) {
        MsgWarn(m_logic.session().prompter, QStringLiteral("获取父ID出错!"));
        return;
    }
    addClass(parentItem, pid);
}

void TFrmFlbwh::AddChildNode()
{
    QTreeWidgetItem* current = m_tree->currentItem();
    if (!current)
        return;
    // The selected node itself becomes the parent, looked up by its full path because a code on
    // its own does not tell where in the tree it stands.
    const int pid = m_logic.FindClassNodeId(pathOf(current));
    if (pid < 0) {
        MsgWarn(m_logic.session().prompter, QStringLiteral("获取选中项ID出错!"));
        return;
    }
    addClass(current, pid);
}

void TFrmFlbwh::ModifyNode()
{
    QTreeWidgetItem* current = m_tree->currentItem();
    if (!current)
        return;
    // The path comes from the caption as it still stands, not from the edited code field, so a
    // node whose code changes from A1 to A2 is looked up as A1. The caption follows only after
    // success, which keeps later lookups matching.
    if (m_logic.ModifyClass(pathOf(current), m_code->text(), m_name->text(), m_words->text()))
        current->setText(0, ClassCaption(m_code->text().trimmed(), m_name->text().trimmed()));
}

void TFrmFlbwh::DeleteNode()
{
    QTreeWidgetItem* current = m_tree->currentItem();
    // Without a selection the test stops before the question is asked.
    if (!current || !MsgAsk(m_logic.session().prompter, QStringLiteral("确认要删除该节点及其所有子节点吗?")))
        return;
    const int did = m_logic.FindClassNodeId(pathOf(current));
    if (did < 0) {
        MsgWarn(m_logic.session().prompter, QStringLiteral("获取欲删除项ID出错!"));
        return;
    }
    // Deleting the item also removes its child items from the tree, matching the subtree named in
    // the question.
    if (m_logic.DeleteClassNode(did))
        delete current;
}

void TFrmFlbwh::TestConnectors()
{
    const QString text = m_connectors->toPlainText();
    if (text.isEmpty()) {
        MsgInfo(m_logic.session().prompter, QStringLiteral("请输入连接符数据"));
        return;
    }
    // Works on the text in the memo as it stands, so connectors can be tried before they are
    // saved.
    MsgInfo(m_logic.session().prompter, ConnectorPattern(text.split(QLatin1Char('\n'))));
}

void TFrmFlbwh::ClearConnectors()
{
    // Empties just the memo; the stored connectors change when SaveConnectors() is run.
    m_connectors->clear();
}

void TFrmFlbwh::SaveConnectors()
{
    const QString text = m_connectors->toPlainText();
    // Splitting an empty string yields a list with one empty line, not an empty list, hence the
    // separate case. The text "a", line break, "b" gives two entries.
    m_logic.SaveConnectors(text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n')));
}

void TFrmFlbwh::ExportClassTable()
{
    // The namespace is needed because the unqualified name would find this member function, which
    // takes no arguments.
    pelor::ExportClassTable(m_logic, m_files);
}

void TFrmFlbwh::ImportClassTable()
{
    // The combo box index does not change after an import, so no signal fires and the reload has
    // to be called directly. A failed import leaves the display untouched.
    if (pelor::ImportClassTable(m_logic, m_files))
        ChooseType(m_types->currentIndex());
}

void TFrmFlbwh::Exit()
{
    CloseModuleForm(m_host, this);
}

}  // namespace pelor
