// SPDX-License-Identifier: GPL-3.0-or-later
// The common print dialog "选择打印报表": the table's reports in ListView1; 打印预览 (or a double
// click) previews the chosen report, 打印 prints it, 关闭 closes. The rules are CommonPrint's
// (controls/print).
#pragma once

#include "controls/print/CommonPrint.h"
#include "platform/FileChoice.h"

#include <QDialog>
#include <functional>
#include <memory>

class QPushButton;
class QTreeWidget;
class QPrinter;

namespace pelor {

class TfrmCommonPrint : public QDialog {
    Q_OBJECT
public:
    TfrmCommonPrint(const Session& session, const QString& table, const QString& printKind,
                    const QString& statement, QWidget* parent = nullptr);
    ~TfrmCommonPrint() override;

    CommonPrint& logic() { return m_logic; }
    QTreeWidget* ListView1() const { return m_list; }

    void BitBtn1Click();  // 打印预览
    void BitBtn3Click();  // 打印

    // What is done with a prepared report; the program shows the preview and the print dialog,
    // tests look at the report.
    std::function<void(report::Report&)> showPreview;
    std::function<void(report::Report&)> printReport;
    // Asks for a report's parameters (the program shows Tfrm_cs).
    CommonPrint::AskParameters askParameters;
    // The file names the preview's saves and exports ask for.
    FileChoice* files = nullptr;

private:
    std::unique_ptr<report::Report> prepareChosen();
    void fillList();

    CommonPrint m_logic;
    QTreeWidget* m_list;
    QPushButton* m_preview;
    QPushButton* m_print;
    QPushButton* m_close;
    std::unique_ptr<FileChoice> m_ownFiles;
};

}  // namespace pelor
