// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a picture of the archival-code window with a composed code:
//   archivecode_screenshot out.png   (under a screen, e.g. xvfb-run)
#include "screenshot_session.h"
#include "core/schema/ArchiveTypeTables.h"
#include "settings/forms/ArchiveCodeWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>

using namespace pelor;

// Fills a database with two archive types and the fields of one file table, then drives the
// archival-code window through its own widgets and saves its picture. The data comes first,
// because the tree item and the fields are looked up by the names it supplies. The exit status is
// 2 without an output path, 1 when the setup fails, and otherwise what SaveWhenPainted returns.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    ScreenshotSession shot;
    if (!shot.Open({"S_DALX", "S_TBLCODE", "S_LOG"}))
        return 1;
    Session& s = *shot.session;
    SchemaBuilder& builder = *shot.builder;
    Database& db = s.db();
    db.exec(QStringLiteral("INSERT INTO S_DALX(HASPRJ,HASVOL,HASCATTABLE,GLMS,DID,CODE,CHNAME,STATUS) "
                           "VALUES(0,1,0,0,1,3,'文书档案',0)"));
    db.exec(QStringLiteral("INSERT INTO S_DALX(HASPRJ,HASVOL,HASCATTABLE,GLMS,DID,CODE,CHNAME,STATUS) "
                           "VALUES(1,1,0,2,2,4,'科技档案',0)"));
    if (!CreateArchiveTypeTables(s, QStringLiteral("3"), QStringLiteral("文书档案")))
        return 1;
    // The builder gathers field definitions until a table is created, so it is emptied before this
    // table's own are added.
    builder.ClearFieldDefs();
    for (const FieldDef& f : QList<FieldDef>{{"DID", "ID", 3, 0, 1, 1, 1, 21, 0},
                                             {"QZH", "全宗号", 1, 20, 0, 0, 0, 0, 0},
                                             {"ND", "年度", 1, 4, 0, 0, 0, 0, 0},
                                             {"BGQX", "保管期限", 1, 10, 0, 0, 0, 0, 0},
                                             {"JH", "件号", 1, 20, 0, 0, 0, 0, 0},
                                             {"TITLE", "题名", 1, 254, 0, 0, 0, 0, 0}})
        builder.AddFieldDef(f);
    if (!builder.CreateCatalogedTable(QStringLiteral("D_FILE3"), QStringLiteral("D_FILE3"), 1, 1,
                                      QStringLiteral("F_D_FILE3"), QStringLiteral("DID")))
        return 1;

    TfrmArchiveCodeSet w(s, QStringLiteral("系统档号设置"));
    auto* tree = w.findChild<QTreeWidget*>(QStringLiteral("tvArchives"));
    tree->expandAll();
    // The level lies below the top of the tree, so the search must be recursive.
    QTreeWidgetItem* level = tree->findItems(QStringLiteral("文件库"), Qt::MatchExactly | Qt::MatchRecursive).first();
    tree->setCurrentItem(level);
    // Setting the current item does not emit itemClicked, which Qt sends for mouse clicks, so it
    // is emitted by hand.
    emit tree->itemClicked(level, 0);
    auto* fields = w.findChild<QListWidget*>(QStringLiteral("lstFields"));
    auto* connector = w.findChild<QLineEdit*>(QStringLiteral("edConnector"));
    auto* add = w.findChild<QPushButton*>(QStringLiteral("btnAdd"));
    auto field = [&](const QString& name) {
        emit fields->itemDoubleClicked(fields->findItems(name, Qt::MatchExactly).first());
    };
    auto join = [&](const QString& text) {
        // The text must be set before the click, which runs the connected slots at once.
        connector->setText(text);
        add->click();
    };
    field(QStringLiteral("全宗号"));
    join(QStringLiteral("-"));
    field(QStringLiteral("年度"));
    join(QStringLiteral("-"));
    field(QStringLiteral("保管期限"));
    join(QStringLiteral("-"));
    // Set only now, so that the part from 1 with length 4 applies to 件号 and not to the three
    // fields added before it.
    w.findChild<QRadioButton*>(QStringLiteral("rbPart"))->setChecked(true);
    w.findChild<QSpinBox*>(QStringLiteral("seStart"))->setValue(1);
    w.findChild<QSpinBox*>(QStringLiteral("seLength"))->setValue(4);
    field(QStringLiteral("件号"));
    w.resize(780, 480);
    return SaveWhenPainted(app, w, argv[1]);
}
