// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/forms/TfrmCommonPrint.h"

#include "controls/forms/Tfrm_cs.h"
#include "platform/forms/QtFileChoice.h"
#include "platform/report/forms/ReportExports.h"
#include "platform/report/forms/TReportPreview.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

namespace {
// Lists a table's reports and previews or prints the selected one. Each row keeps its report's did
// under this role; both buttons go through prepareChosen, which reads it back and has the logic
// prepare the report. What happens next runs through replaceable functions, which the constructor
// fills with the real dialogs. The list is filled once, when the dialog is built.
constexpr int kDidRole = Qt::UserRole;
}

TfrmCommonPrint::TfrmCommonPrint(const Session& session, const QString& table,
                                 const QString& printKind, const QString& statement,
                                 QWidget* parent)
    : QDialog(parent), m_logic(session, table, printKind, statement)
{
    setObjectName(QStringLiteral("frmCommonPrint"));
    setWindowTitle(QStringLiteral("选择打印报表"));
    resize(420, 320);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setHeaderLabels({QStringLiteral("报表名称"), QStringLiteral("备注")});
    m_list->setColumnWidth(0, 200);
    m_list->setColumnWidth(1, 120);
    m_list->setRootIsDecorated(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { BitBtn1Click(); });

    m_preview = new QPushButton(QStringLiteral("打印预览"), this);
    m_preview->setObjectName(QStringLiteral("BitBtn1"));
    m_print = new QPushButton(QStringLiteral("打印"), this);
    m_print->setObjectName(QStringLiteral("BitBtn3"));
    m_close = new QPushButton(QStringLiteral("关闭"), this);
    m_close->setObjectName(QStringLiteral("BitBtn2"));
    connect(m_preview, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(m_print, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_preview);
    buttons->addWidget(m_print);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);

    // The public pointer owns nothing; m_ownFiles keeps the default chooser alive, so a caller may
    // point files at another object that outlives its use.
    m_ownFiles = std::make_unique<QtFileChoice>(this);
    files = m_ownFiles.get();
    askParameters = [this](const QStringList& labels) { return Tfrm_cs::Ask(labels, this); };
    // Reads files when the preview opens, not now, so a chooser set after construction is the one
    // used.
    showPreview = [this](report::Report& r) {
        report::TReportPreview preview(r, *files, this);
        preview.exec();
    };
    // A new printer for each job: the print dialog writes the user's choices into it, and the same
    // object then goes to PrintReport. Cancelling prints nothing.
    printReport = [this](report::Report& r) {
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() == QDialog::Accepted)
            report::PrintReport(r, printer);
    };
    fillList();
}

TfrmCommonPrint::~TfrmCommonPrint() = default;

void TfrmCommonPrint::fillList()
{
    m_list->clear();
    for (const ReportListItem& r : m_logic.Reports()) {
        auto* item = new QTreeWidgetItem(m_list, {r.name, r.remark});
        // The did identifies the report, so two reports with the same name stay distinct.
        item->setData(0, kDidRole, r.did);
    }
}

std::unique_ptr<report::Report> TfrmCommonPrint::prepareChosen()
{
    QTreeWidgetItem* item = m_list->currentItem();
    // An item can be current without being selected, for instance after its selection is taken
    // away, so both are required. With no choice the result is null and the buttons do nothing.
    if (!item || !item->isSelected())
        return nullptr;
    // The parameter question is handed on as a function, so the logic can ask without knowing the
    // dialog.
    return m_logic.Prepare(item->data(0, kDidRole).toLongLong(), askParameters);
}

void TfrmCommonPrint::BitBtn1Click()
{
    // The report is prepared before the function is tested, so parameters may be asked even when
    // showPreview is unset. The pointer lives to the end of the if statement, so the report
    // outlasts the modal preview.
    if (auto r = prepareChosen(); r && showPreview)
        showPreview(*r);
}

void TfrmCommonPrint::BitBtn3Click()
{
    // A null report, from no selection or from Prepare, ends here without printing.
    if (auto r = prepareChosen(); r && printReport)
        printReport(*r);
}

}  // namespace pelor
