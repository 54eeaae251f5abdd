// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the table report's print preview in its three zoom modes, for people to look at
// (not a test): billpreview_screenshot <folder> writes preview-actual.png, preview-width.png and
// preview-window.png there.
#include "platform/report/forms/TBill.h"
#include "platform/report/forms/TFormPreview.h"

#include <QApplication>
#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>
#include <QToolButton>

using namespace pelor;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    QTemporaryDir config;
    // Set before the preview exists, so that settings looked up under XDG_CONFIG_HOME come from an
    // empty folder and not from the user's own. The folder is removed when config goes out of
    // scope.
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QWidget form;
    form.setObjectName(QStringLiteral("frmAnnual"));
    auto* bill = new TBill(96, &form);
    bill->Caption = QStringLiteral("档案年报");
    bill->HeadBlock->MergeRange({0, 1, 5, 1});
    bill->GetCellAt(0, 1)->Text = QStringLiteral("档案室基本情况");
    bill->GetCellAt(0, 1)->Alignment = 2;
    bill->GetCellAt(0, 2)->Diagonal = true;
    bill->GetCellAt(1, 2)->Text = QStringLiteral("案卷");
    bill->GetCellAt(2, 2)->Text = QStringLiteral("件数");
    bill->SetTotalRowCountBody(12);
    // Numbers the body rows on through the pages, then multiplies by the column. With 5 body rows
    // to a page, row 0 of page 2 in column 2 gives ((2 - 1) * 5 + 0 + 1) * 3 = 18.
    bill->OnGetBodyCellText = [](bill::TCustomBill& b, int col, int row, int page, QString& text) {
        text = QString::number(((page - 1) * b.RowCountBody() + row + 1) * (col + 1));
    };
    // PDF output at a fixed 600 dpi needs no installed printer. The preview takes the printer
    // over.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setResolution(600);
    TFormPreview preview(bill->Printable(), &form, std::move(printer));
    preview.resize(900, 700);
    preview.show();
    for (const auto& [button, file] : {std::pair{"btnActual", "preview-actual.png"},
                                       std::pair{"btnWidth", "preview-width.png"},
                                       std::pair{"btnWindow", "preview-window.png"}}) {
        // The strings are object names inside the preview; findChild gives null for a name that is
        // not there.
        preview.findChild<QToolButton*>(QLatin1String(button))->click();
        QApplication::processEvents();
        preview.grab().save(out.filePath(QLatin1String(file)));
    }
    return 0;
}
