// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/forms/Tfrm_nb_local.h"

#include "core/Messages.h"
#include "core/Session.h"
#include "core/Text.h"
#include "core/forms/ActionManager.h"
#include "core/forms/WindowRoutines.h"
#include "core/mainwindow/ModuleHost.h"
#include "platform/forms/QtFileChoice.h"
#include "reports/annual/AnnualWorkbookFile.h"
#include "reports/annual/NationalSummary.h"
#include "reports/forms/TF1Booknew.h"
#include "reports/forms/TFrm_nb_new.h"
#include "reports/forms/Tfrm_nbnd.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

namespace {
// Shows a tree of years and units beside a single workbook view and runs the actions that work on
// the two. Each node carries its year, and its depth in the tree decides its kind, so most actions
// start from the current item, ask kindOf() what it is and hand year and text to m_logic.
// Selecting a node loads its workbook into F1Book1 and records the path in m_shownPath. That path
// and the view change together: save() writes to it, and deleteReport() compares against it. The
// tree is filled at the first show, not in the constructor.
constexpr int kYearRole = Qt::UserRole;  // every node carries its year as text
const QString kOperate = QStringLiteral("操作(&O)");
const QString kConvert = QStringLiteral("数据转换(&T)");
}  // namespace

Tfrm_nb_local::Tfrm_nb_local(Session& session, ModuleHost* host, FileChoice* files, QWidget* parent)
    : QWidget(parent), m_session(session), m_host(host), m_files(files), m_logic(session)
{
    setObjectName(QStringLiteral("frm_nb_local"));
    setWindowTitle(QStringLiteral("自定义统计年报"));
    // Without a given FileChoice the form owns one and m_files points at it. readStandardReport()
    // compares the two pointers later to tell the own dialogs from given ones.
    if (!m_files) {
        m_ownFiles = std::make_unique<QtFileChoice>(this);
        m_files = m_ownFiles.get();
    }
    acttb1 = new QToolBar(this);
    acttb1->setObjectName(QStringLiteral("acttb1"));
    acttb1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);

    auto* left = new QWidget(this);
    left->setObjectName(QStringLiteral("Panel1"));
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(QStringLiteral("年报列表："), left);
    title->setObjectName(QStringLiteral("Label1"));
    leftLayout->addWidget(title);
    tv1 = new QTreeWidget(left);
    tv1->setObjectName(QStringLiteral("tv1"));
    tv1->setHeaderHidden(true);
    leftLayout->addWidget(tv1);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ScrollBox1"));
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    F1Book1 = new TF1Booknew(scroll);
    // The control scrolls its own sheets; the box only holds it.
    F1Book1->setMinimumSize(200, 150);
    scroll->setWidget(F1Book1);

    auto* split = new QSplitter(this);
    split->setObjectName(QStringLiteral("Splitter1"));
    split->addWidget(left);
    split->addWidget(scroll);
    // Extra width goes to the workbook side (index 1), so the tree keeps its 200 pixels when the
    // window grows.
    split->setStretchFactor(1, 1);
    split->setSizes({200, 600});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(acttb1);
    layout->addWidget(split);

    // The tool bar has to exist by now, because buildActions() fills it.
    buildActions();
    // The signal passes the new item first, and the lambda takes just that one. It is null when
    // the tree loses its current item, as in clear(), and selectNode() returns on null.
    connect(tv1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { selectNode(item); });
    tv1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in viewport coordinates, so it is mapped through the viewport and not
    // through the tree itself.
    connect(tv1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_popup->popup(tv1->viewport()->mapToGlobal(at)); });
}

// Defined here because the header just forward-declares FileChoice, and destroying m_ownFiles
// needs the complete type.
Tfrm_nb_local::~Tfrm_nb_local() = default;

void Tfrm_nb_local::buildActions()
{
    auto* manager = new TActionManager(this);
    manager->setObjectName(QStringLiteral("ActionManager1"));
    // Registers one action with its category and icon. A null slot leaves the action unconnected,
    // which the two disabled receive entries use.
    auto add = [&](const char* name, const char* text, const QString& category, QStyle::StandardPixmap icon,
                   void (Tfrm_nb_local::*slot)()) {
        QAction* a = manager->AddAction(QLatin1String(name), QString::fromUtf8(text), style()->standardIcon(icon),
                                        category);
        if (slot)
            connect(a, &QAction::triggered, this, slot);
        return a;
    };
    using S = QStyle;
    QAction* exit = add("actExit", "退出(&Z)", kOperate, S::SP_DialogCloseButton, &Tfrm_nb_local::exit);
    QAction* save = add("actSave", "保存", kOperate, S::SP_DialogSaveButton, &Tfrm_nb_local::save);
    QAction* saveAs = add("actSaveAs", "另存", kOperate, S::SP_DriveFDIcon, &Tfrm_nb_local::saveAs);
    QAction* print = add("actPrint", "打印(&X)", kOperate, S::SP_FileDialogDetailedView, &Tfrm_nb_local::print);
    QAction* preview = add("actPreview", "打印预览(&W)", kOperate, S::SP_FileDialogContentsView, &Tfrm_nb_local::preview);
    QAction* setup = add("actPrintSetup", "打印设置", kOperate, S::SP_FileDialogInfoView, &Tfrm_nb_local::printSetup);
    QAction* handOver = add("actHandOver", "形成上报盘", kConvert, S::SP_ArrowUp, &Tfrm_nb_local::handOver);
    QAction* receive = add("actReceive", "接收上报盘", kConvert, S::SP_ArrowDown, &Tfrm_nb_local::receive);
    QAction* summary = add("actSummary", "数据汇总", kConvert, S::SP_FileDialogListView, &Tfrm_nb_local::summarise);
    // Offered in the menu without a fixed behaviour.
    add("actReceiveData", "接收数据", kConvert, S::SP_DialogOpenButton, nullptr)->setEnabled(false);
    add("actReceiveExcel", "从excel接收数据", kConvert, S::SP_DialogOpenButton, nullptr)->setEnabled(false);
    add("actReadStandard", "读入标准年报", kConvert, S::SP_DirOpenIcon, &Tfrm_nb_local::readStandardReport);
    QAction* create = add("actNew", "新建年报", kOperate, S::SP_FileIcon, &Tfrm_nb_local::newReport);
    QAction* remove = add("actDelete", "删除报表", kOperate, S::SP_TrashIcon, &Tfrm_nb_local::deleteReport);

    acttb1->addAction(exit);
    acttb1->addSeparator();
    acttb1->addActions({save, saveAs});
    acttb1->addSeparator();
    acttb1->addActions({print, preview, setup});
    acttb1->addSeparator();
    acttb1->addActions({handOver, receive});
    acttb1->addSeparator();
    acttb1->addAction(summary);

    // 新建年报 and 删除报表 act on a tree node, so they go into the tree's context menu and not on the
    // bar.
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenu1"));
    m_popup->addActions({create, remove});
}

// Null when no child action has that object name.
QAction* Tfrm_nb_local::action(const char* name) const { return findChild<QAction*>(QLatin1String(name)); }

void Tfrm_nb_local::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events come again after each hide. The flag keeps a later one from rebuilding the tree
    // and losing its selection and expanded nodes.
    if (m_filled)
        return;
    m_filled = true;
    ApplySkin(false, this, acttb1);
    fillTree();
}

void Tfrm_nb_local::fillTree()
{
    // Clearing deletes all nodes, so no item pointer may be kept across a refill.
    tv1->clear();
    auto* root = new QTreeWidgetItem(tv1, {kNationalRootText});
    root->setData(0, kYearRole, kNationalRootYear);
    for (const NationalSummaryNode& s : m_logic.readTree()) {
        auto* node = new QTreeWidgetItem(root, {s.text});
        node->setData(0, kYearRole, QString::number(s.year));
        for (const QString& unit : s.units) {
            auto* u = new QTreeWidgetItem(node, {unit});
            // A unit repeats the year of its summary, because selectNode() and deleteReport() read
            // the year from the unit itself to form its file name.
            u->setData(0, kYearRole, QString::number(s.year));
        }
    }
    root->setExpanded(true);
    // Set here as well, so that a tree filled by a direct call is not filled a second time at the
    // first show.
    m_filled = true;
}

// Counts the ancestors of the item, which must not be null. The root has none (0), a summary has
// the root (1), and a unit has its summary and the root (2). Anything deeper is BelowUnit. The
// kind is not stored, so nodes have to be inserted at the right depth.
NationalNodeKind Tfrm_nb_local::kindOf(const QTreeWidgetItem* item) const
{
    int depth = 0;
    for (const QTreeWidgetItem* p = item->parent(); p; p = p->parent())
        ++depth;
    return depth == 0 ? NationalNodeKind::Root
           : depth == 1 ? NationalNodeKind::Summary
           : depth == 2 ? NationalNodeKind::Unit
                        : NationalNodeKind::BelowUnit;
}

void Tfrm_nb_local::showWorkbook(const QString& fileName)
{
    QString error;
    std::optional<Workbook> book = m_logic.openWorkbook(fileName, &error);
    if (!book) {
        // On failure both the path and the view are emptied. If the old path stayed, save() would
        // write the empty book over the report shown before.
        m_shownPath.clear();
        F1Book1->SetWorkbook(Workbook());
        MsgWarn(m_session.prompter, m_logic.pathOf(fileName) + QStringLiteral(": ") + error);
        return;
    }
    F1Book1->SetWorkbook(*book);
    // Recorded once the book is in the view, so that save() writes to the file the view came from.
    m_shownPath = m_logic.pathOf(fileName);
}

void Tfrm_nb_local::selectNode(QTreeWidgetItem* item)
{
    if (!item)
        return;
    m_year = item->data(0, kYearRole).toString();
    const NationalNodeKind kind = kindOf(item);
    // The root has no workbook of its own, so the view keeps what it showed.
    if (kind == NationalNodeKind::Root)
        return;
    m_name = TrimLow(item->text(0));
    // A summary's file name comes from its text alone, a unit's from year and text: year 2020 and
    // text A give 2020A followed by kUnitSuffix. deleteReport() finds the shown workbook by
    // comparing paths, so this name has to agree with NationalAnnualReport::unitFile().
    if (kind == NationalNodeKind::Summary)
        showWorkbook(NationalAnnualReport::summaryFile(m_name));
    else
        showWorkbook(m_year + m_name + kUnitSuffix);
}

void Tfrm_nb_local::newReport()
{
    QTreeWidgetItem* item = tv1->currentItem();
    if (!item)
        return;
    const NationalNodeKind kind = kindOf(item);
    // Below a unit no dialog is opened. The call goes to m_logic with empty year and unit, and its
    // result is not used, so no node is added.
    if (kind == NationalNodeKind::BelowUnit) {
        m_logic.newReport(kind, {}, {});
        return;
    }
    TFrm_nb_new dialog(this);
    if (kind == NationalNodeKind::Root) {
        // The short date format begins with the year.
        dialog.yearEdit()->setText(m_session.clock.now().toString(QStringLiteral("yyyy-MM-dd")).left(4));
    } else {
        // Below the root the year is settled by the selected node, so it is shown but locked.
        // Under the root it can be changed.
        dialog.yearEdit()->setText(item->data(0, kYearRole).toString());
        dialog.yearEdit()->setEnabled(false);
    }
    if (dialog.exec() != QDialog::Accepted)
        return;
    // An empty result means no report was made, and the tree stays as it is. Otherwise the result
    // is the text of the new node.
    const std::optional<QString> text = m_logic.newReport(kind, dialog.year(), dialog.unit());
    if (!text)
        return;
    // A unit goes under its summary, also when a unit of that year was selected.
    QTreeWidgetItem* parent = kind == NationalNodeKind::Unit ? item->parent() : item;
    auto* node = new QTreeWidgetItem(parent, {*text});
    // The typed year goes through a number, so it is stored in the same form as in fillTree():
    // 02020 becomes 2020.
    node->setData(0, kYearRole, QString::number(TrimLow(dialog.year()).toInt()));
    parent->setExpanded(true);
}

void Tfrm_nb_local::deleteReport()
{
    QTreeWidgetItem* item = tv1->currentItem();
    if (!item || kindOf(item) == NationalNodeKind::Root)
        return;
    const int year = item->data(0, kYearRole).toString().toInt();
    const QString text = TrimLow(item->text(0));
    QString path;
    bool deleted = false;
    if (kindOf(item) == NationalNodeKind::Summary) {
        // The path is worked out before the deletion, while the item that supplies year and text
        // still exists.
        path = m_logic.pathOf(NationalAnnualReport::summaryFile(text));
        deleted = m_logic.deleteSummary(year, text);
    } else {
        path = m_logic.pathOf(NationalAnnualReport::unitFile(year, text));
        deleted = m_logic.deleteUnit(year, text);
    }
    if (!deleted)
        return;
    // If the deleted workbook is the one shown, path and view are emptied. Otherwise a later
    // save() would create the deleted file again.
    if (path == m_shownPath) {
        m_shownPath.clear();
        F1Book1->SetWorkbook(Workbook());
    }
    // Deleting the item also removes its children and takes it out of the tree. Another node may
    // become current through this, and selectNode() then loads that node's workbook.
    delete item;
}

void Tfrm_nb_local::save()
{
    // With no workbook shown there is no file to write to, so nothing happens and no message
    // appears.
    if (m_shownPath.isEmpty())
        return;
    QString error;
    if (!F1Book1->Write(m_shownPath, kWorkbookOwn, &error)) {
        MsgWarn(m_session.prompter, error);
        return;
    }
    // The current sheet is noted first, because the switch to sheet 1 below would otherwise leave
    // the user there.
    const int sheet = F1Book1->CurrentSheet();
    F1Book1->Refresh();
    F1Book1->SetCurrentSheet(1);
    F1Book1->SetCurrentSheet(sheet);
    F1Book1->Refresh();
    MsgInfo(m_session.prompter, QStringLiteral("保存完成!"));
}

// Writes a copy under a chosen name. m_shownPath stays unchanged, so a later save() still goes to
// the report's own file.
void Tfrm_nb_local::saveAs()
{
    const std::optional<QString> name = m_files->saveFileNameAs(
        QString(), QStringLiteral("XLS文件 (*.xls *.xlsx);;TXT文件 (*.txt);;HTM文件 (*.htm)"), QStringLiteral("*.xls"));
    if (!name)
        return;
    // The suffix of the chosen name decides the format, without regard to case: a.TXT is written
    // as text, a.htm as HTML. Everything else, including a name without a suffix, is written as an
    // Excel file.
    const QString ext = QFileInfo(*name).suffix().toLower();
    const int type = ext == QLatin1String("htm") ? kWorkbookHtml
                     : ext == QLatin1String("txt") ? kWorkbookText
                                                   : kWorkbookExcel;
    // A failed write is not reported as done.
    if (F1Book1->Write(*name, type))
        MsgInfo(m_session.prompter, QStringLiteral("另存完成!"));
}

void Tfrm_nb_local::print() { F1Book1->FilePrint(true); }
void Tfrm_nb_local::preview() { F1Book1->FilePrintPreview(); }
void Tfrm_nb_local::printSetup() { F1Book1->FilePrintSetup(); }

void Tfrm_nb_local::handOver()
{
    QTreeWidgetItem* item = tv1->currentItem();
    if (!item)
        return;
    const NationalNodeKind kind = kindOf(item);
    // A node below a unit is handed over as a unit, with its own year and text. The root is passed
    // on as it is.
    m_logic.handOver(kind == NationalNodeKind::BelowUnit ? NationalNodeKind::Unit : kind,
                     item->data(0, kYearRole).toString().toInt(), TrimLow(item->text(0)), *m_files);
}

void Tfrm_nb_local::receive() { m_logic.receive(*m_files); }

void Tfrm_nb_local::summarise()
{
    QTreeWidgetItem* item = tv1->currentItem();
    if (!item || kindOf(item) == NationalNodeKind::Root)
        return;
    // The summary of the year: the node itself, or the summary above a unit.
    while (kindOf(item) != NationalNodeKind::Summary)
        item = item->parent();
    const QString text = TrimLow(item->text(0));
    NationalSummary summary(m_session, m_logic);
    std::optional<Workbook> book = summary.run(item->data(0, kYearRole).toString().toInt(), text);
    // Without a result the view and its path keep the workbook shown before.
    if (!book)
        return;
    F1Book1->SetWorkbook(*book);
    // The view now holds the year's summary even if a unit is selected, so save() must write to
    // the summary's file.
    m_shownPath = m_logic.pathOf(NationalAnnualReport::summaryFile(text));
}

void Tfrm_nb_local::readStandardReport()
{
    // Null lets the import make its own dialogs. A FileChoice set from outside is passed through,
    // so the import asks by the same means as the other actions.
    ReadStandardAnnualReport(m_session, this, m_files == m_ownFiles.get() ? nullptr : m_files);
}

void Tfrm_nb_local::exit()
{
    // Without a host the form removes itself, but through deleteLater(): this runs from the form's
    // own action, which must outlive its signal.
    if (m_host)
        m_host->CloseModule(this);
    else
        deleteLater();
}

bool ShowNationalAnnualReport(Session& session, ModuleHost& host, FileChoice* files)
{
    // Declared outside the try block so that the handler can reach it. It is still null if the
    // constructor throws, and deleting null does nothing.
    Tfrm_nb_local* form = nullptr;
    try {
        form = new Tfrm_nb_local(session, &host, files);
        ModuleDockOptions options;
        options.target = DockTarget::MainWindow;
        options.copyActionImages = true;
        if (!host.DockModule(form, form->toolBar(), options)) {
            delete form;
            return false;
        }
        // The cast gives null when the host's window object is not a widget, and the title is then
        // left alone.
        if (auto* window = qobject_cast<QWidget*>(host.WindowObject()))
            window->setWindowTitle(form->windowTitle());
    } catch (...) {
        delete form;
        return false;
    }
    return true;
}

}  // namespace pelor
