// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/forms/TFrm_RptArchive.h"

#include "platform/forms/QtFileChoice.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

namespace {

// Builds the export dialog and the two-page import wizard and hands what the user chose to
// ReportExport and ReportImport, which do the archive work. In the export dialog a double click
// marks tree nodes, the marks on report leaves keep m_selected up to date, and OK passes that list
// with the path to Export. The wizard opens an archive on its first page, lists its reports on the
// second and finishes with the index of the chosen row. A dialog is accepted only when its logic
// object returns success, and the two Show functions turn that into their result.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kDidRole = Qt::UserRole + 1;
// The mark lives in the item's data; the icon only mirrors it, so setMark must change both
// together.
constexpr int kMarkRole = Qt::UserRole + 2;

const QString kFilter = QStringLiteral("*.rpt (*.rpt)");

// The node's image with the mark drawn over its lower right corner.
QIcon Overlaid(const QIcon& base, const QIcon& mark)
{
    // The mark of 10 pixels placed at offset 6 ends at 16, flush with the corner of the 16-pixel
    // image.
    QPixmap p = base.pixmap(16, 16);
    QPainter painter(&p);
    painter.drawPixmap(6, 6, mark.pixmap(10, 10));
    return QIcon(p);
}

QString WithRptSuffix(const QString& name)
{
    // Any suffix counts, not just rpt: "year" becomes "year.rpt", while "year.2" already has the
    // suffix "2" and stays.
    return QFileInfo(name).suffix().isEmpty() ? name + QStringLiteral(".rpt") : name;
}

}  // namespace

TFrm_RptOutPut::TFrm_RptOutPut(Session& session, FileChoice& files, QWidget* parent)
    : QDialog(parent), m_session(session), m_files(files), m_logic(session)
{
    setObjectName(QStringLiteral("Frm_RptOutPut"));
    setWindowTitle(QStringLiteral("导出报表"));
    TreeView = new QTreeWidget(this);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setHeaderHidden(true);
    // A double click is the marking gesture here; left on, the tree would also open or close the
    // node.
    TreeView->setExpandsOnDoubleClick(false);
    PathEdt = new QLineEdit(this);
    PathEdt->setObjectName(QStringLiteral("PathEdt"));
    BrowseBtn = new QPushButton(QStringLiteral("浏览"), this);
    BrowseBtn->setObjectName(QStringLiteral("BrowseBtn"));
    OkBtn = new QPushButton(QStringLiteral("确  定"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    CancelBtn = new QPushButton(QStringLiteral("取  消"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));

    auto* path = new QHBoxLayout;
    path->addWidget(new QLabel(QStringLiteral("导出路径"), this));
    path->addWidget(PathEdt, 1);
    path->addWidget(BrowseBtn);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(TreeView, 1);
    lay->addLayout(path);
    lay->addLayout(buttons);
    resize(460, 520);

    PathEdt->clear();
    // The null parent makes the root a top-level item, which the next line needs as
    // topLevelItem(0).
    addNode(nullptr, BuildReportExportTree(session));
    TreeView->topLevelItem(0)->setExpanded(true);
    connect(TreeView, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { toggleMark(item); });
    connect(BrowseBtn, &QPushButton::clicked, this, &TFrm_RptOutPut::browse);
    connect(OkBtn, &QPushButton::clicked, this, &TFrm_RptOutPut::exportReports);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Copies the node and, by recursion, its children into items, so the tree does not need the
// ReportExportNode objects afterwards.
void TFrm_RptOutPut::addNode(QTreeWidgetItem* parent, const ReportExportNode& node)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeView);
    item->setText(0, node.text);
    item->setData(0, kKeyRole, node.key);
    item->setData(0, kDidRole, node.did);
    item->setData(0, kMarkRole, false);
    item->setIcon(0, style()->standardIcon(node.isReport() ? QStyle::SP_FileIcon : QStyle::SP_DirIcon));
    for (const ReportExportNode& c : node.children)
        addNode(item, c);
}

bool TFrm_RptOutPut::marked(QTreeWidgetItem* item) const { return item->data(0, kMarkRole).toBool(); }

void TFrm_RptOutPut::setMark(QTreeWidgetItem* item, bool on)
{
    // A node already in the wanted state is left alone, so its icon and the selection are touched
    // only on a real change.
    if (marked(item) == on)
        return;
    item->setData(0, kMarkRole, on);
    // The item keeps no node, so its kind is read from the key: a first letter B means a folder,
    // anything else a report.
    const bool report = !item->data(0, kKeyRole).toString().startsWith(QLatin1Char('B'));
    const QIcon base = style()->standardIcon(report ? QStyle::SP_FileIcon : QStyle::SP_DirIcon);
    item->setIcon(0, on ? Overlaid(base, style()->standardIcon(QStyle::SP_DialogApplyButton)) : base);
    // Folders, and reports with children, change only their icon; m_selected takes the dids of
    // leaves.
    if (!report || item->childCount() > 0)
        return;
    const qint64 did = item->data(0, kDidRole).toLongLong();
    // The check keeps each did in the list once, even if two nodes carry it.
    if (on && !m_selected.contains(did))
        m_selected << did;
    else if (!on)
        m_selected.removeAll(did);
}

void TFrm_RptOutPut::markBelow(QTreeWidgetItem* item, bool on)
{
    setMark(item, on);
    for (int i = 0; i < item->childCount(); ++i)
        markBelow(item->child(i), on);
}

void TFrm_RptOutPut::toggleMark(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // Only the node's own mark decides the direction: an unmarked folder with some marked reports
    // becomes marked as a whole.
    if (!marked(item)) {
        markBelow(item, true);
        return;
    }
    markBelow(item, false);
    // A marked ancestor stands for a fully marked branch, so it loses its mark with any node below
    // it; siblings keep theirs. With reports 1, 2 and 3 marked under a folder, a double click on 2
    // leaves 1 and 3 selected and the folder unmarked.
    for (QTreeWidgetItem* up = item->parent(); up; up = up->parent())
        setMark(up, false);
}

void TFrm_RptOutPut::browse()
{
    // Without a chosen name the old path stays. The suffix is added only here; a path typed by
    // hand goes to Export as typed.
    if (const std::optional<QString> name = m_files.saveFileName(QStringLiteral("导出报表文件"), kFilter))
        PathEdt->setText(WithRptSuffix(*name));
}

void TFrm_RptOutPut::exportReports()
{
    // An empty selection or path is passed on as well. When Export returns false the dialog stays
    // open with its marks and path.
    if (m_logic.Export(m_selected, PathEdt->text()))
        accept();
}

TFrm_RptInput::TFrm_RptInput(Session& session, FileChoice& files, qint64 did, QWidget* parent)
    : QDialog(parent), m_files(files), m_logic(session, did)
{
    setObjectName(QStringLiteral("Frm_RptInput"));
    setWindowTitle(QStringLiteral("导入报表"));
    Pages = new QStackedWidget(this);
    SelectPathPage = new QWidget(Pages);
    SelectPathPage->setObjectName(QStringLiteral("SelectPathPage"));
    ListRPTPage = new QWidget(Pages);
    ListRPTPage->setObjectName(QStringLiteral("ListRPTPage"));
    Pages->addWidget(SelectPathPage);
    Pages->addWidget(ListRPTPage);

    FileEdt = new QLineEdit(SelectPathPage);
    FileEdt->setObjectName(QStringLiteral("FileEdt"));
    BrowseBtn = new QPushButton(QStringLiteral("浏览"), SelectPathPage);
    BrowseBtn->setObjectName(QStringLiteral("BrowseBtn"));
    auto* first = new QVBoxLayout(SelectPathPage);
    first->addWidget(new QLabel(QStringLiteral("请选择要导入的报表文件："), SelectPathPage));
    auto* row = new QHBoxLayout;
    row->addWidget(FileEdt, 1);
    row->addWidget(BrowseBtn);
    first->addLayout(row);
    first->addStretch(1);

    auto* group = new QGroupBox(QStringLiteral("选择导入报表"), ListRPTPage);
    RptList = new QTreeWidget(group);
    RptList->setObjectName(QStringLiteral("RptList"));
    RptList->setRootIsDecorated(false);
    RptList->setHeaderLabels({QStringLiteral("报表名称"), QStringLiteral("报表说明"), QStringLiteral("创建时间")});
    (new QVBoxLayout(group))->addWidget(RptList);
    (new QVBoxLayout(ListRPTPage))->addWidget(group);

    PrevBtn = new QPushButton(QStringLiteral("上一步"), this);
    PrevBtn->setObjectName(QStringLiteral("PrevBtn"));
    NextBtn = new QPushButton(QStringLiteral("下一步"), this);
    NextBtn->setObjectName(QStringLiteral("NextBtn"));
    CancelBtn = new QPushButton(QStringLiteral("取  消"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(PrevBtn);
    buttons->addWidget(NextBtn);
    buttons->addWidget(CancelBtn);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Pages, 1);
    lay->addLayout(buttons);
    resize(520, 360);

    FileEdt->clear();
    // Needs Pages, PrevBtn and NextBtn, so it comes after they are made.
    showFirstPage();
    connect(BrowseBtn, &QPushButton::clicked, this, &TFrm_RptInput::browse);
    connect(NextBtn, &QPushButton::clicked, this, &TFrm_RptInput::next);
    connect(PrevBtn, &QPushButton::clicked, this, &TFrm_RptInput::previous);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Discard runs however the dialog ended, after a finished import as well as after a cancel, while
// m_logic still exists.
TFrm_RptInput::~TFrm_RptInput() { m_logic.Discard(); }

int TFrm_RptInput::page() const { return Pages->currentIndex(); }

void TFrm_RptInput::showFirstPage()
{
    Pages->setCurrentWidget(SelectPathPage);
    PrevBtn->hide();
    NextBtn->setText(QStringLiteral("下一步"));
}

void TFrm_RptInput::browse()
{
    if (const std::optional<QString> name = m_files.openFileName(QStringLiteral("导入报表"), kFilter))
        FileEdt->setText(*name);
}

// One button with two roles, told apart by the current page: open the archive and list it, or
// import the chosen row.
void TFrm_RptInput::next()
{
    if (Pages->currentWidget() == SelectPathPage) {
        if (!m_logic.Open(FileEdt->text()))
            return;
        // After a step back the archive is opened again; without clearing, its rows would be added
        // to the old ones.
        RptList->clear();
        // Items are added in the order of rows() and the list is not sorted, so an item's index is
        // also its row's index, which Finish receives.
        for (const ReportArchiveRow& r : m_logic.rows())
            new QTreeWidgetItem(RptList, {r.name, r.remark, r.created});
        Pages->setCurrentWidget(ListRPTPage);
        PrevBtn->show();
        NextBtn->setText(QStringLiteral("完成"));
        return;
    }
    QTreeWidgetItem* chosen = RptList->currentItem();
    // An item can stay current after it was deselected, so both are checked; -1 stands for no
    // choice and still goes to Finish.
    if (m_logic.Finish(chosen && chosen->isSelected() ? RptList->indexOfTopLevelItem(chosen) : -1))
        accept();
}

void TFrm_RptInput::previous() { showFirstPage(); }

bool ShowReportExport(Session& session, QWidget* parent, FileChoice* files)
{
    // Declared before the form, which keeps a reference to it, so that it is destroyed after the
    // form.
    QtFileChoice dialogs(parent);
    TFrm_RptOutPut form(session, files ? *files : dialogs, parent);
    return form.exec() == QDialog::Accepted;
}

bool ShowReportImport(Session& session, qint64 did, QWidget* parent, FileChoice* files)
{
    QtFileChoice dialogs(parent);
    TFrm_RptInput form(session, files ? *files : dialogs, did, parent);
    return form.exec() == QDialog::Accepted;
}

}  // namespace pelor
