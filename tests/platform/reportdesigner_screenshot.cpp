// SPDX-License-Identifier: GPL-3.0-or-later
// Writes pictures of the report designer with three bands and of its field dialog (under a screen,
// e.g. xvfb-run): reportdesigner_screenshot designer.png fields.png
#include "platform/ScriptedPrompter.h"
#include "platform/report/forms/TLabelPanel.h"
#include "platform/report/forms/TReportDesigner.h"
#include "platform/report/forms/TReportFieldDialog.h"

#include <QApplication>
#include <QTimer>

using namespace pelor;
using namespace pelor::report;

// Fills a designer through its own methods, then saves a picture of it and of the field dialog to
// the two given paths, returning 2 when a path is lacking. The pictures are taken in nested
// timers, and the inner one ends the program.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QList<ReportDataset> datasets{{"MYDATAFILE", "D_FILE3", {"文件_题名", "文件_页数", "文件_责任者"}},
                                        {"mydatavol", "D_VOL3", {"案卷_案卷号", "案卷_题名"}}};
    ScriptedPrompter prompter;
    TReportDesigner designer(prompter, nullptr, 96);
    designer.Open(std::nullopt, datasets, {});
    designer.SetBand(BandKind::Title, true);
    TLabelPanel* title = designer.bandPanel(BandKind::Title);
    // AddTextCell() is given no panel, so the title panel must be made current first; the text and
    // font calls after it act on the new cell.
    designer.setCurrentPanel(title);
    designer.AddTextCell();
    title->SetCurrentLabelText(QStringLiteral("卷内文件目录"));
    designer.SetFontSize(16);
    designer.SetFontStyle(1, true);
    TLabelPanel* header = designer.bandPanel(BandKind::PageHeader);
    const char* const heads[] = {"序号", "题名", "页数", "责任者", "备注"};
    // Relies on the header band starting with at least five labels.
    for (int i = 0; i < 5; ++i)
        header->labels().at(i)->setCaption(QString::fromUtf8(heads[i]));
    TLabelPanel* data = designer.bandPanel(BandKind::MasterData);
    // Label 1 stands under the heading 题名 and label 2 under 页数.
    designer.DropField(data->labels().at(1), "MYDATAFILE.\"文件_题名\"");
    designer.DropField(data->labels().at(2), "MYDATAFILE.\"文件_页数\"");
    data->SelectLabel(data->labels().at(1));
    designer.resize(860, 420);
    designer.show();
    TReportFieldDialog fields(datasets);
    // The delay lets the event loop lay out and paint the window. Capturing locals by reference
    // works because main stays inside app.exec().
    QTimer::singleShot(300, [&] {
        designer.grab().save(QString::fromLocal8Bit(argv[1]));
        fields.show();
        QTimer::singleShot(200, [&] {
            fields.grab().save(QString::fromLocal8Bit(argv[2]));
            app.quit();
        });
    });
    return app.exec();
}
