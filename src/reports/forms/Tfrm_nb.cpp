// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/forms/Tfrm_nb.h"

#include "core/Messages.h"
#include "core/Session.h"
#include "core/forms/ActionManager.h"
#include "core/forms/TActionToolBar.h"
#include "core/mainwindow/ModuleHost.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "platform/forms/QtFileChoice.h"
#include "platform/report/forms/PrintPath.h"
#include "platform/report/forms/TBill.h"
#include "platform/report/forms/TFormPreview.h"
#include "platform/report/forms/TfrmProgress1.h"
#include "reports/annual/BillAdapters.h"
#include "reports/forms/CustomAnnualDialogs.h"
#include "reports/forms/Tfrm_nbnd.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QScrollArea>
#include <QSplitter>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

namespace {

// Each tree item carries a key string under this role, made by AnnualFolderKey or AnnualReportKey
// from the row's did. The handlers read it back to learn both which row an item stands for and
// whether it is a folder or a report, so an item added without it would answer to neither.
constexpr int kKeyRole = Qt::UserRole;
const QString kOperate = QStringLiteral("操作(&O)");
const QString kExchange = QStringLiteral("数据转换(&T)");

// The tree's images: a folder (0, selected 1) and a report (2, selected 3).
QIcon nodeIcon(bool report)
{
    QStyle* style = QApplication::style();
    QIcon icon;
    if (report) {
        icon.addPixmap(style->standardPixmap(QStyle::SP_FileIcon), QIcon::Normal);
        icon.addPixmap(style->standardPixmap(QStyle::SP_FileDialogDetailedView), QIcon::Selected);
    } else {
        icon.addPixmap(style->standardPixmap(QStyle::SP_DirClosedIcon), QIcon::Normal);
        icon.addPixmap(style->standardPixmap(QStyle::SP_DirOpenIcon), QIcon::Selected);
    }
    return icon;
}

// Takes null so that the handlers can pass currentItem() straight in. With nothing selected the
// key is empty, and they rely on its giving no did: they test the did, not the pointer, before
// they use the item.
QString keyOf(const QTreeWidgetItem* item) { return item ? item->data(0, kKeyRole).toString() : QString(); }

}  // namespace

// m_files starts out borrowing the object held by m_ownFiles, so m_ownFiles has to be initialised
// first; C++ takes that order from the class declaration, not from this list. The session is kept
// by reference and must outlive the widget.
Tfrm_nb::Tfrm_nb(Session& session, ModuleHost* host, QWidget* parent)
    : QWidget(parent),
      m_session(session),
      m_host(host),
      m_logic(session),
      m_ownFiles(std::make_unique<QtFileChoice>(this)),
      m_files(m_ownFiles.get()),
      m_conn(std::make_unique<DatabaseBillConnection>(session.db()))
{
    setObjectName(QStringLiteral("frm_nb"));
    setWindowTitle(QStringLiteral("统计年报"));

    // The menu takes the actions by category in the order they are made; the tool bar has its own.
    m_actions = new TActionManager(this);
    m_actions->setObjectName(QStringLiteral("actmgr1"));
    QAction* act4 = addAction("act4", QStringLiteral("打印预览"), kOperate, QStyle::SP_FileDialogContentsView);
    QAction* act5 = addAction("act5", QStringLiteral("打印"), kOperate, QStyle::SP_DialogSaveButton);
    QAction* act2 = addAction("act2", QStringLiteral("编辑"), kOperate, QStyle::SP_FileDialogDetailedView);
    QAction* act6 = addAction("act6", QStringLiteral("生成数据"), kOperate, QStyle::SP_BrowserReload);
    QAction* act9 = addAction("act9", QStringLiteral("接收数据"), kOperate, QStyle::SP_ArrowDown);
    QAction* act3 = addAction("act3", QStringLiteral("转出"), kExchange, QStyle::SP_ArrowRight);
    QAction* act7 = addAction("act7", QStringLiteral("转入"), kExchange, QStyle::SP_ArrowLeft);
    QAction* act8 = addAction("act8", QStringLiteral("转出Excel"), kExchange, QStyle::SP_FileLinkIcon);
    QAction* act10 = addAction("act10", QStringLiteral("从excel接收数据"), kExchange, QStyle::SP_DriveFDIcon);
    QAction* drbznb = addAction("Actdrbznb", QStringLiteral("读入标准年报"), kExchange, QStyle::SP_DialogOpenButton);
    QAction* act1 = addAction("act1", QStringLiteral("退出"), QString(), QStyle::SP_DialogCloseButton);
    m_bar = new TActionToolBar(this);
    m_bar->setObjectName(QStringLiteral("acttb1"));
    // The bar has its own order and is a subset: act9 and Actdrbznb are not on it and are reached
    // by their category. act1 is the reverse case, made with an empty category but put first here.
    m_bar->AddActions({act1, act2, act5, act4, act3, act7, act6, act8, act10});

    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(QStringLiteral("年报列表："), left);
    label->setObjectName(QStringLiteral("Label1"));
    leftLayout->addWidget(label);
    m_tree = new QTreeWidget(left);
    m_tree->setObjectName(QStringLiteral("tv1"));
    m_tree->setHeaderHidden(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    // The selection stays visible while the report has the focus.
    QPalette keep = m_tree->palette();
    keep.setColor(QPalette::Inactive, QPalette::Highlight, keep.color(QPalette::Active, QPalette::Highlight));
    keep.setColor(QPalette::Inactive, QPalette::HighlightedText,
                  keep.color(QPalette::Active, QPalette::HighlightedText));
    m_tree->setPalette(keep);
    label->setBuddy(m_tree);
    leftLayout->addWidget(m_tree, 1);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("tsb11"));
    // The report keeps its own size and the area scrolls over it; a resizable widget would be
    // stretched to fit the pane.
    m_scroll->setWidgetResizable(false);
    m_scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* split = new QSplitter(this);
    split->addWidget(left);
    split->addWidget(m_scroll);
    // Extra width goes to the report pane when the window grows, while the list keeps about its
    // starting 200.
    split->setStretchFactor(1, 1);
    split->setSizes({200, 700});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bar);
    layout->addWidget(split, 1);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("pm1"));
    // The menu is the same for folders, reports and empty space. Entries are not disabled to suit
    // the node, so each slot checks the kind of the selected item itself and returns quietly when
    // it does not fit.
    auto item = [this](const char* name, const QString& caption, void (Tfrm_nb::*slot)()) {
        QAction* a = m_menu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, slot);
    };
    item("N1", QStringLiteral("新建节点"), &Tfrm_nb::NewFolder);
    item("N2", QStringLiteral("编辑节点"), &Tfrm_nb::EditFolder);
    item("s1", QStringLiteral("删除节点"), &Tfrm_nb::DeleteFolder);
    item("N3", QStringLiteral("新建报表"), &Tfrm_nb::NewReport);
    item("N4", QStringLiteral("删除报表"), &Tfrm_nb::DeleteReport);
    // The signal of a scrolling view gives the point in viewport coordinates, hence the mapping
    // through viewport() and not through the tree itself.
    connect(m_tree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_menu->popup(m_tree->viewport()->mapToGlobal(at)); });
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { nodeChosen(item); });

    connect(act1, &QAction::triggered, this, &Tfrm_nb::Exit);
    connect(act2, &QAction::triggered, this, &Tfrm_nb::Edit);
    connect(act4, &QAction::triggered, this, &Tfrm_nb::Preview);
    connect(act5, &QAction::triggered, this, &Tfrm_nb::Print);
    connect(act3, &QAction::triggered, this, &Tfrm_nb::ExportFile);
    connect(act7, &QAction::triggered, this, &Tfrm_nb::ImportFile);
    connect(act6, &QAction::triggered, this, &Tfrm_nb::Generate);
    connect(act9, &QAction::triggered, this, &Tfrm_nb::ReceiveFile);
    connect(act8, &QAction::triggered, this, &Tfrm_nb::ExportWorkbook);
    connect(act10, &QAction::triggered, this, &Tfrm_nb::ReceiveWorkbook);
    connect(drbznb, &QAction::triggered, this, &Tfrm_nb::ReadStandardReport);

    // Comes last because it needs the tree, and may report an error. It selects nothing, so the
    // window opens with an empty report pane.
    FillTree();
}

// The body runs before the members are destroyed, so the connection, the file choice and the
// progress window that the report points to are still alive while it is deleted.
Tfrm_nb::~Tfrm_nb()
{
    // The report's progress window goes before the report that points to it.
    freeReport();
}

QAction* Tfrm_nb::addAction(const char* name, const QString& caption, const QString& category, int icon)
{
    return m_actions->AddAction(QLatin1String(name), caption,
                                style()->standardIcon(QStyle::StandardPixmap(icon)), category);
}

QAction* Tfrm_nb::action(const char* name) const { return m_actions->findChild<QAction*>(QLatin1String(name)); }

// Null goes back to the window's own dialogs. The given object is borrowed and must outlive its
// use here. A report already on show holds its own copy of the pointer, so it is updated too;
// later ones get it in makeReport.
void Tfrm_nb::setFileChoice(FileChoice* files)
{
    m_files = files ? files : m_ownFiles.get();
    if (m_bill)
        m_bill->fileChoice = m_files;
}

void Tfrm_nb::showError(const QString& text) { MsgWarn(m_session.prompter, text); }

// --- The tree --------------------------------------------------------------------------------

QTreeWidgetItem* Tfrm_nb::addNode(QTreeWidgetItem* parent, bool report, int did, const QString& name)
{
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
    node->setText(0, name);
    node->setData(0, kKeyRole, report ? AnnualReportKey(did) : AnnualFolderKey(did));
    node->setIcon(0, nodeIcon(report));
    return node;
}

void Tfrm_nb::FillTree()
{
    // Without the block, clearing and refilling could move the current item and so load a report
    // through nodeChosen.
    const QSignalBlocker quiet(m_tree);
    m_tree->clear();
    const auto nodes = m_logic.ReadTree();
    if (!nodes) {
        showError(m_logic.error());
        return;
    }
    // n.parent is an index into this same list, not a did, and a negative one means top level. A
    // parent must therefore come before its children: with parents -1, 0, 0 the second and third
    // nodes hang under items[0], which already exists when they are made.
    QList<QTreeWidgetItem*> items;
    items.reserve(nodes->size());
    for (const AnnualTreeNode& n : *nodes)
        items << addNode(n.parent >= 0 ? items[n.parent] : nullptr, n.report, n.did, n.name);
}

void Tfrm_nb::NewFolder()
{
    QTreeWidgetItem* selected = m_tree->currentItem();
    // A report cannot hold a folder: the new one goes beside it, into the report's folder.
    if (selected && AnnualReportOfKey(keyOf(selected)))
        selected = selected->parent();
    Tfrm_jd dialog(QString(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A did of 0 stands for the top level. It is used when nothing is selected, and also when a
    // top-level report was selected, since its parent() is null.
    const int parentDid = selected ? AnnualFolderOfKey(keyOf(selected)).value_or(0) : 0;
    // The row is stored first and the node added after, so a failed insert leaves the tree as it
    // was. A negative result means failure.
    const int did = m_logic.NewFolder(parentDid, dialog.name());
    if (did < 0) {
        showError(m_logic.error());
        return;
    }
    addNode(selected, false, did, dialog.name());
    if (selected)
        selected->setExpanded(true);
}

void Tfrm_nb::EditFolder()
{
    QTreeWidgetItem* selected = m_tree->currentItem();
    const auto did = AnnualFolderOfKey(keyOf(selected));
    if (!did)
        return;
    Tfrm_jd dialog(selected->text(0), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!m_logic.RenameFolder(*did, dialog.name())) {
        showError(m_logic.error());
        return;
    }
    selected->setText(0, dialog.name());
}

void Tfrm_nb::DeleteFolder()
{
    QTreeWidgetItem* selected = m_tree->currentItem();
    const auto did = AnnualFolderOfKey(keyOf(selected));
    if (!did)
        return;
    // A folder with anything under it is refused before the database is touched; deleting the item
    // would take its child items with it.
    if (selected->childCount() > 0) {
        m_session.prompter.message(QStringLiteral("删除"), kAnnualFolderHasChildrenText, BoxIcon::Warning);
        return;
    }
    if (!m_logic.DeleteFolder(*did)) {
        showError(m_logic.error());
        return;
    }
    // Deleting the item also takes it out of the tree. The view may then make a neighbour current,
    // which shows that neighbour if it is a report.
    delete selected;
}

void Tfrm_nb::NewReport()
{
    QTreeWidgetItem* folder = m_tree->currentItem();
    const auto folderDid = AnnualFolderOfKey(keyOf(folder));
    if (!folderDid)
        return;
    Tfrm_addnb dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Made as a shown report is, so that its stream carries this screen's sizes.
    const std::unique_ptr<TBill> fresh(makeReport());
    // The asked rows all go to the head; body and tail start empty. For 5 rows and 8 columns the
    // new report has a head of 5 rows, no body, no tail and 8 columns.
    fresh->SetRowCountHead(dialog.rows());
    fresh->SetColCount(dialog.columns());
    fresh->SetRowCountBody(0);
    fresh->SetRowCountTail(0);
    QByteArray stream;
    QBuffer buffer(&stream);
    buffer.open(QIODevice::WriteOnly);
    fresh->SaveToStream(buffer);
    // The buffer writes straight into the byte array, so the stream is complete here although the
    // buffer is still open. The temporary report is freed on each way out by its unique_ptr.
    const int did = m_logic.NewReport(*folderDid, dialog.name(), stream);
    if (did < 0) {
        showError(m_logic.error());
        return;
    }
    QTreeWidgetItem* node = addNode(folder, true, did, dialog.name());
    folder->setExpanded(true);
    // Choosing it shows it from its row.
    m_tree->setCurrentItem(node);
}

void Tfrm_nb::DeleteReport()
{
    QTreeWidgetItem* selected = m_tree->currentItem();
    const auto did = AnnualReportOfKey(keyOf(selected));
    if (!did)
        return;
    if (!m_logic.DeleteReport(*did)) {
        showError(m_logic.error());
        return;
    }
    // Must come before the item is deleted. That deletion can make a neighbouring report current
    // and show it at once through nodeChosen; freeing afterwards would throw away the report just
    // shown.
    freeReport();
    delete selected;
}

// Choosing a folder leaves the shown report in place. Going from report 7 to a folder and back to
// 7 does not reload it, because m_shownDid is still 7.
void Tfrm_nb::nodeChosen(QTreeWidgetItem* item)
{
    const auto did = AnnualReportOfKey(keyOf(item));
    if (did && *did != m_shownDid)
        showReport(*did);
}

// --- The shown report ------------------------------------------------------------------------

TBill* Tfrm_nb::makeReport()
{
    // Made without a parent, so the caller owns it until it is handed to the scroll area. The
    // connection, prompter, file choice and progress window are borrowed pointers that must
    // outlive it.
    auto* report = new TBill;
    report->COnn = m_conn.get();
    report->prompter = &m_session.prompter;
    report->fileChoice = m_files;
    if (!m_progress)
        m_progress = std::make_unique<TfrmProgress1>(this);
    // One progress window is made on first need and shared by the reports. It also has this widget
    // as parent, but the unique_ptr destroys it before the base class deletes its children, so it
    // is not freed twice.
    report->progress = m_progress.get();
    return report;
}

void Tfrm_nb::freeReport()
{
    if (!m_bill)
        return;
    // takeWidget gives ownership back from the scroll area, so the delete below is the one that
    // counts.
    m_scroll->takeWidget();
    delete m_bill;
    m_bill = nullptr;
    // -1 marks that nothing is shown, so choosing the same report again loads it afresh.
    m_shownDid = -1;
}

void Tfrm_nb::showReport(int did)
{
    std::unique_ptr<TBill> report(makeReport());
    // The new report is loaded while the old one is still on show, then the old one goes whether
    // or not that worked. After a failure the pane is empty and m_shownDid is -1, so no later
    // command can act on the former report.
    const bool loaded = m_logic.LoadInto(did, *report);
    freeReport();
    if (!loaded) {
        showError(m_logic.error());
        return;
    }
    // Released because setWidget makes the scroll area the owner; m_bill is from then on a plain
    // pointer that freeReport clears.
    m_bill = report.release();
    m_shownDid = did;
    m_scroll->setWidget(m_bill);
    // A widget put into a scroll area that is already visible stays hidden until it is shown
    // explicitly.
    m_bill->show();
}

void Tfrm_nb::repaintShown()
{
    if (m_bill)
        m_bill->update();
}

// Saves under m_shownDid, not under the selected node: the selection may have moved on to a folder
// while the report stayed.
void Tfrm_nb::saveShown()
{
    if (m_bill && !m_logic.SaveFrom(m_shownDid, *m_bill))
        showError(m_logic.error());
}

void Tfrm_nb::Edit()
{
    if (!m_bill)
        return;
    // Storing follows the return of Design(), so that the row gets the report as the designer left
    // it.
    m_bill->Design();
    repaintShown();
    saveShown();
}

void Tfrm_nb::Preview()
{
    if (m_bill)
        TFormPreview::ShowPreview(this, m_bill->Printable(), true, true);
}

void Tfrm_nb::Print()
{
    if (!m_bill)
        return;
    auto printer = DefaultPrinter();
    PrintDocumentWithDialog(m_bill->Printable(), *printer, this);
}

void Tfrm_nb::ExportFile()
{
    if (m_bill)
        m_logic.ExportReportFile(*m_bill, *m_files);
}

void Tfrm_nb::ImportFile()
{
    if (!m_bill)
        return;
    m_logic.ImportReportFile(*m_bill, m_shownDid, *m_files);
    repaintShown();
}

void Tfrm_nb::Generate()
{
    if (!m_bill)
        return;
    // The year dialog is handed over as an object, so that GenerateData can ask for itself; it
    // lives just for this call.
    DialogYearAsker years(this);
    m_logic.GenerateData(*m_bill, m_shownDid, years);
    repaintShown();
}

void Tfrm_nb::ReceiveFile()
{
    if (!m_bill)
        return;
    m_logic.ReceiveReportFile(*m_bill, m_shownDid, *m_files);
    repaintShown();
}

void Tfrm_nb::ExportWorkbook()
{
    if (m_bill)
        m_bill->ExportToExcel();
}

void Tfrm_nb::ReceiveWorkbook()
{
    if (!m_bill)
        return;
    m_logic.ReceiveWorkbook(*m_bill, m_shownDid, *m_files);
    repaintShown();
}

// Works without a shown report, so there is no check of m_bill as in the commands above.
void Tfrm_nb::ReadStandardReport() { ReadStandardAnnualReport(m_session, this, m_files); }

void Tfrm_nb::Exit()
{
    if (m_host)
        m_host->CloseModule(this);
    else
        deleteLater();
}

bool ShowCustomAnnualReport(ModuleCall& call)
{
    Tfrm_nb* form = nullptr;
    try {
        form = new Tfrm_nb(call.session, &call.host);
    } catch (...) {
        // If the constructor throws, the assignment has not happened and form is still null; new
        // has already released the memory, and deleting null does nothing.
        delete form;
        return false;
    }
    ModuleDockOptions options;
    options.target = DockTarget::MainWindow;
    options.copyActionImages = true;
    // When docking fails the form is still ours and is deleted here. After success it must not be,
    // as the host has it and Exit closes it through CloseModule.
    if (!call.host.DockModule(form, form->acttb1(), options)) {
        delete form;
        return false;
    }
    return true;
}

}  // namespace pelor
