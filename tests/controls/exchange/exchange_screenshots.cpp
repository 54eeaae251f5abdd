// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the import's overwrite question and of the parent-column mapping, for a person to
// look at:   xvfb-run -a build/tests/controls/pelor_exchange_screenshots <folder>
#include "controls/forms/TFrmglsj.h"
#include "controls/forms/Tfrm_rovImportOverrideAsk.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace pelor;

// Shows the overwrite question and the column mapping one after the other and saves a picture of
// each. Both are opened with show() and not exec(), so the program goes on to grab them. The exit
// code is 1 if either picture could not be saved.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    bool ok = true;

    Tfrm_rovImportOverrideAsk ask;
    ask.move(20, 20);
    ask.show();
    QTest::qWait(300);
    ok = ask.grab().save(out.filePath(QStringLiteral("import_override_ask.png"))) && ok;

    TFrmglsj mapping;
    mapping.FillLists({QStringLiteral("题名"), QStringLiteral("年度"), QStringLiteral("案卷号"), QStringLiteral("页数")},
                      {QStringLiteral("档号"), QStringLiteral("案卷号"), QStringLiteral("题名"), QStringLiteral("保管期限")});
    // Rows count from 0, so 2 and 1 are both 案卷号, and Button1 joins them into a pair for the
    // picture.
    mapping.ListBox1->setCurrentRow(2);
    mapping.ListBox2->setCurrentRow(1);
    mapping.Button1->click();
    mapping.move(20, 20);
    mapping.show();
    QTest::qWait(300);
    // save() stands left of &&, so this picture is still written when the first one failed.
    ok = mapping.grab().save(out.filePath(QStringLiteral("field_mapping.png"))) && ok;
    return ok ? 0 : 1;
}
