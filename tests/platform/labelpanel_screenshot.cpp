// SPDX-License-Identifier: GPL-3.0-or-later
// Writes pictures of a header band panel with three labels (under a screen, e.g. xvfb-run):
//   labelpanel_screenshot one.png group.png
// one.png: one label selected (its sizing handles); group.png: two selected (their corner marks).
#include "platform/report/forms/TLabelPanel.h"

#include <QApplication>
#include <QTimer>

using namespace pelor;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    TDummyPanel host;
    host.setBorderStyle(TDummyPanel::BorderStyle::Single);
    host.resize(600, 60);
    TLabelPanel* panel = host.labelPanel();
    panel->CreateText = QStringLiteral("表头文字");
    TDummyLabel* a = panel->AddLabel(20, 8);
    panel->SetCurrentLabelText(QStringLiteral("档案馆（室）年度统计表"));
    panel->SetLabelsFontSize(12);
    TDummyLabel* b = panel->AddLabel(300, 30);
    panel->SetCurrentLabelFixed(false);
    TDummyLabel* c = panel->AddLabel(450, 30);
    c->setFunction(3, 2);
    host.show();
    QTimer::singleShot(200, [&] {
        host.grab().save(QString::fromLocal8Bit(argv[1]));
        panel->ClearSelection(false);
        panel->SelectLabel(a);
        panel->SelectLabel(b);
        QTimer::singleShot(200, [&] {
            host.grab().save(QString::fromLocal8Bit(argv[2]));
            app.quit();
        });
    });
    return app.exec();
}
