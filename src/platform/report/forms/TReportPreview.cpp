// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/report/forms/TReportPreview.h"

#include "platform/report/forms/ReportExports.h"
#include "platform/report/forms/ReportRender.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace pelor::report {

namespace {

// The screen's resolution at 100 %.
constexpr double kScreenDpi = 96;

QToolButton* button(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

}  // namespace

// The report and the file chooser are held by reference and must outlive the dialog. The closing
// refresh needs the page label and the view, so both have to exist before it runs.
TReportPreview::TReportPreview(Report& report, FileChoice& files, QWidget* parent)
    : QDialog(parent), m_report(report), m_files(files)
{
    setObjectName(QStringLiteral("frmReportPreview"));
    setWindowTitle(QStringLiteral("打印预览"));
    resize(900, 700);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("pnlTools"));
    auto* tools = new QHBoxLayout(bar);
    tools->setContentsMargins(4, 4, 4, 4);

    m_zoomBox = new QComboBox(bar);
    m_zoomBox->setObjectName(QStringLiteral("cmbZoom"));
    for (int z : {50, 75, 100, 125, 150, 200})
        m_zoomBox->addItem(QStringLiteral("%1%").arg(z), z / 100.0);
    // Entry 2 is 100 %, matching the initial m_zoom of 1.0. The box is connected through
    // activated, which fires only on a user's choice, so setting the index from code does not call
    // setZoom again.
    m_zoomBox->setCurrentIndex(2);
    connect(m_zoomBox, &QComboBox::activated, this,
            [this](int i) { setZoom(m_zoomBox->itemData(i).toDouble()); });
    tools->addWidget(m_zoomBox);

    auto add = [&](const char* name, const QString& text, auto slot) {
        QToolButton* b = button(bar, name, text);
        connect(b, &QToolButton::clicked, this, slot);
        tools->addWidget(b);
        return b;
    };
    add("btnFirst", QStringLiteral("第一页"), [this] { firstPage(); });
    add("btnPrior", QStringLiteral("上一页"), [this] { priorPage(); });
    add("btnNext", QStringLiteral("下一页"), [this] { nextPage(); });
    add("btnLast", QStringLiteral("最后一页"), [this] { lastPage(); });
    m_pageLabel = new QLabel(bar);
    m_pageLabel->setObjectName(QStringLiteral("lblPage"));
    tools->addWidget(m_pageLabel);

    m_findEdit = new QLineEdit(bar);
    m_findEdit->setObjectName(QStringLiteral("edtFind"));
    m_findEdit->setPlaceholderText(QStringLiteral("查找"));
    m_findEdit->setMaximumWidth(140);
    connect(m_findEdit, &QLineEdit::returnPressed, this, [this] { find(m_findEdit->text()); });
    tools->addWidget(m_findEdit);
    add("btnFind", QStringLiteral("查找"), [this] { find(m_findEdit->text()); });
    add("btnPageSetup", QStringLiteral("页面设置"), [this] { pageSetup(); });
    add("btnPrint", QStringLiteral("打印"), [this] { print(); });
    add("btnPdf", QStringLiteral("保存为PDF"), [this] { savePdf(); });
    QToolButton* exportButton = button(bar, "btnExport", QStringLiteral("导出"));
    exportButton->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(exportButton);
    menu->setObjectName(QStringLiteral("mnuExport"));
    menu->addAction(QStringLiteral("HTML文件"), this, [this] { exportHtml(); });
    QAction* xlsx = menu->addAction(QStringLiteral("Excel文件"), this, [this] { exportXlsx(); });
    xlsx->setObjectName(QStringLiteral("actXlsx"));
    // Offered where the program has a writer for it.
    connect(menu, &QMenu::aboutToShow, this, [this, xlsx] { xlsx->setEnabled(bool(xlsxExport)); });
    menu->addAction(QStringLiteral("JPEG图片"), this, [this] { exportJpeg(); });
    menu->addAction(QStringLiteral("SVG图片"), this, [this] { exportSvg(); });
    exportButton->setMenu(menu);
    tools->addWidget(exportButton);
    add("btnClose", QStringLiteral("退出"), [this] { reject(); });
    tools->addStretch();

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrPage"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new QLabel;
    m_view->setObjectName(QStringLiteral("imgPage"));
    m_scroll->setWidget(m_view);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_scroll, 1);

    // Both hooks get their defaults here, so a replacement has to be assigned after construction.
    openFile = [](const QString& name) { QDesktopServices::openUrl(QUrl::fromLocalFile(name)); };
    xlsxExport = [](const Report& r, const QString& name) { return ExportXlsx(r, name); };
    refresh();
}

void TReportPreview::setZoom(double zoom)
{
    // At 96 dpi these limits keep rendering between 9.6 and 768 dpi. A zoom that is not in the
    // list, such as 1.1, is applied while the box keeps showing its previous entry.
    m_zoom = std::clamp(zoom, 0.1, 8.0);
    for (int i = 0; i < m_zoomBox->count(); ++i) {
        if (qFuzzyCompare(m_zoomBox->itemData(i).toDouble(), m_zoom))
            m_zoomBox->setCurrentIndex(i);
    }
    refresh();
}

void TReportPreview::showPage(int page)
{
    // Callers may pass -1 or one past the end, as priorPage and nextPage do at the edges. The
    // inner max keeps the upper bound at 0 for a report without pages, since std::clamp requires
    // low <= high.
    m_page = std::clamp(page, 0, std::max(0, m_report.pageCount() - 1));
    refresh();
}

QImage TReportPreview::pageImage() const
{
    // The search text is passed on only for the page of the last hit; other pages are drawn
    // without a highlight.
    const QString highlight = m_foundPage == m_page ? m_found : QString();
    return RenderPage(m_report, m_page, kScreenDpi * m_zoom, highlight);
}

void TReportPreview::refresh()
{
    const int count = m_report.pageCount();
    // m_page counts from 0 and the label from 1; an empty report reads 0 of 0.
    m_pageLabel->setText(QStringLiteral("第%1页/共%2页").arg(count ? m_page + 1 : 0).arg(count));
    const QImage image = pageImage();
    m_view->setPixmap(QPixmap::fromImage(image));
    // The scroll area does not resize its widget by itself, so the label takes the image's size
    // here and the scroll bars follow the zoom.
    m_view->resize(image.size());
}

// Searches item by item and remembers the hit as page and item index, so that repeating the same
// text moves on to the next matching item. An empty text returns false and leaves the previous hit
// in place.
bool TReportPreview::find(const QString& text)
{
    if (text.isEmpty())
        return false;
    const auto& pages = m_report.prepared().pages;
    const int count = int(pages.size());
    // Continuing requires exactly the same text, although matching ignores case: after "abc",
    // searching "ABC" starts afresh at the current page's first item. A continued search resumes
    // from the last hit, even if the user has paged elsewhere since.
    const bool again = text == m_found && m_foundPage >= 0;
    int page = again ? m_foundPage : m_page;
    int item = again ? m_foundItem + 1 : 0;
    // Runs count + 1 steps so that the starting page is visited twice. With 3 pages and a hit at
    // page 1, item 4, it looks at page 1 from item 5, then pages 2 and 0, then page 1 from item 0,
    // which finds a sole hit again. Resetting item makes every later page start at its first item.
    for (int step = 0; step <= count; ++step, item = 0) {
        // The max avoids a division by zero without pages; p is then 0 and the test below leaves
        // the loop.
        const int p = (page + step) % std::max(1, count);
        if (p >= count)
            break;
        const auto& items = pages[p].items;
        for (int i = item; i < items.size(); ++i) {
            if (items[i].text.contains(text, Qt::CaseInsensitive)) {
                // The hit is stored before showPage, because the redraw reads m_found and
                // m_foundPage for the highlight.
                m_found = text;
                m_foundPage = p;
                m_foundItem = i;
                showPage(p);
                return true;
            }
        }
    }
    // No match drops the old hit and its highlight; the current page stays.
    m_found.clear();
    m_foundPage = -1;
    refresh();
    return false;
}

bool TReportPreview::applyPageSetup(const ReportPageSetup& page)
{
    m_report.setPageSetup(page);
    const bool ok = m_report.prepare();
    // Preparing again can move items to other pages, so the stored hit no longer applies. At -1 no
    // page is highlighted and the next find starts from the current page.
    m_foundPage = -1;
    // The page count may have shrunk, so the current page is clamped again. This happens even when
    // prepare fails, to keep the view in step with the report.
    showPage(m_page);
    return ok;
}

void TReportPreview::pageSetup()
{
    QPrinter printer;
    const ReportPageSetup& page = m_report.reportTemplate().page;
    // The report stores width and height as the page lies, while QPageSize takes the portrait size
    // with a separate orientation. A landscape page of 297 x 210 is therefore passed as 210 x 297.
    const QSizeF portrait = page.landscape ? QSizeF(page.height, page.width)
                                           : QSizeF(page.width, page.height);
    printer.setPageLayout(QPageLayout(
        QPageSize(portrait, QPageSize::Millimeter),
        page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(page.marginLeft, page.marginTop, page.marginRight, page.marginBottom),
        QPageLayout::Millimeter));
    QPageSetupDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QPageLayout layout = printer.pageLayout();
    // Starts from a copy so that settings the dialog does not cover keep their values.
    ReportPageSetup next = page;
    const QSizeF size = layout.pageSize().size(QPageSize::Millimeter);
    next.landscape = layout.orientation() == QPageLayout::Landscape;
    // Swaps back: a landscape choice with a portrait size of 210 x 297 is stored as width 297,
    // height 210.
    next.width = next.landscape ? size.height() : size.width();
    next.height = next.landscape ? size.width() : size.height();
    const QMarginsF m = layout.margins(QPageLayout::Millimeter);
    next.marginLeft = m.left();
    next.marginTop = m.top();
    next.marginRight = m.right();
    next.marginBottom = m.bottom();
    applyPageSetup(next);
}

// A set choosePrinter replaces the dialog entirely, and a null printer from it counts as
// cancelled. The result is false both for a cancelled choice and for a failed print.
bool TReportPreview::print()
{
    std::unique_ptr<QPrinter> printer;
    if (choosePrinter) {
        printer = choosePrinter(this);
    } else {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        QPrintDialog dialog(printer.get(), this);
        if (dialog.exec() != QDialog::Accepted)
            printer.reset();
    }
    return printer && PrintReport(m_report, *printer);
}

// Shared by the exports; without a name they return false before writing anything.
std::optional<QString> TReportPreview::saveName(const QString& caption, const QString& filter)
{
    return m_files.saveFileName(caption, filter);
}

bool TReportPreview::savePdf()
{
    const auto name = saveName(QStringLiteral("保存为PDF"), QStringLiteral("PDF文件 (*.pdf)"));
    return name && ExportPdf(m_report, *name);
}

bool TReportPreview::exportHtml()
{
    const auto name = saveName(QStringLiteral("导出HTML"), QStringLiteral("HTML文件 (*.html *.htm)"));
    // The page exports return a list, and an empty one counts as failure.
    return name && !ExportHtmlPages(m_report, *name).isEmpty();
}

bool TReportPreview::exportJpeg()
{
    const auto name = saveName(QStringLiteral("导出JPEG"), QStringLiteral("JPEG图片 (*.jpg)"));
    return name && !ExportJpegPages(m_report, *name).isEmpty();
}

bool TReportPreview::exportSvg()
{
    const auto name = saveName(QStringLiteral("导出SVG"), QStringLiteral("SVG图片 (*.svg)"));
    return name && !ExportSvgPages(m_report, *name).isEmpty();
}

bool TReportPreview::exportXlsx()
{
    // The menu entry is disabled without a writer, but this method is public and can be called
    // directly.
    if (!xlsxExport)
        return false;
    const auto name = saveName(QStringLiteral("导出Excel"), QStringLiteral("Excel文件 (*.xlsx)"));
    if (!name || !xlsxExport(m_report, *name))
        return false;
    // Opening comes only after a successful export, and a cleared openFile skips it while the
    // export still counts as done.
    if (openFile)
        openFile(*name);
    return true;
}

}  // namespace pelor::report
