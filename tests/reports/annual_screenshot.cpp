// SPDX-License-Identifier: GPL-3.0-or-later
// A picture of the year dialog 输入年度 for a person to look at (not a test):
// xvfb-run -a build/tests/reports/annual_screenshot <file.png>
#include "reports/forms/Tfrm_nbnd.h"

#include <QApplication>
#include <QLineEdit>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    pelor::Tfrm_nbnd dialog;
    dialog.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("2008"));
    dialog.show();
    app.processEvents();
    return dialog.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
