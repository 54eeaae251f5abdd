// SPDX-License-Identifier: GPL-3.0-or-later
// The report preview: a prepared report shown a page at a time, zoomed, paged, searched, set up
// anew (prepared again on the new page), printed, saved as PDF and exported.
#pragma once

#include "platform/FileChoice.h"
#include "platform/report/Report.h"

#include <QDialog>
#include <QImage>
#include <memory>
#include <optional>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QScrollArea;
class QToolButton;

namespace pelor::report {

class TReportPreview : public QDialog {
    Q_OBJECT
public:
    // The report is prepared already; the preview prepares it again after a page set-up.
    TReportPreview(Report& report, FileChoice& files, QWidget* parent = nullptr);

    int currentPage() const { return m_page; }
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    void showPage(int page);
    void firstPage() { showPage(0); }
    void priorPage() { showPage(m_page - 1); }
    void nextPage() { showPage(m_page + 1); }
    void lastPage() { showPage(m_report.pageCount() - 1); }
    // Finds the text after the last hit (from the current page on, wrapping round); false when
    // no page holds it.
    bool find(const QString& text);
    // Lays the rows out again on the new page; false when the rows could not be read again.
    bool applyPageSetup(const ReportPageSetup& page);

    // Printing goes to the printer the dialog chose; tests give a printer of their own.
    std::function<std::unique_ptr<QPrinter>(QWidget*)> choosePrinter;
    // The .xlsx export (one sheet, opened afterwards); ExportXlsx unless replaced.
    std::function<bool(const Report&, const QString& fileName)> xlsxExport;
    // Opens an exported file with its program (tests record the name).
    std::function<void(const QString&)> openFile;

    bool print();
    bool savePdf();
    bool exportHtml();
    bool exportJpeg();
    bool exportSvg();
    bool exportXlsx();

    QLabel* pageView() const { return m_view; }
    QImage pageImage() const;

private:
    void pageSetup();
    void refresh();
    std::optional<QString> saveName(const QString& caption, const QString& filter);

    Report& m_report;
    FileChoice& m_files;
    int m_page = 0;
    double m_zoom = 1.0;
    QString m_found;
    int m_foundPage = -1;
    int m_foundItem = -1;
    QComboBox* m_zoomBox;
    QLabel* m_pageLabel;
    QLineEdit* m_findEdit;
    QScrollArea* m_scroll;
    QLabel* m_view;
};

}  // namespace pelor::report
