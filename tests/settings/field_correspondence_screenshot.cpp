// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a picture of the field-correspondence wizard's second page with the rows of a volume
// table paired from its file table:
//   field_correspondence_screenshot out.png   (under a screen, e.g. xvfb-run)
#include "screenshot_session.h"
#include "settings/forms/TFrm_SetField.h"

#include <QApplication>
#include <QPushButton>
#include <QTreeWidget>

using namespace pelor;

namespace {

// Makes one catalogued table keyed by DID, with DID and PID ahead of the given fields. Both tables
// go through the same builder, so its list of definitions is cleared first and each table starts
// from an empty one.
bool archiveTable(SchemaBuilder& b, const QString& name, const QList<FieldDef>& user)
{
    b.ClearFieldDefs();
    b.AddFieldDef({"DID", "ID", 3, 0, 1, 1, 1, 21, 0});
    b.AddFieldDef({"PID", "父ID", 3, 0, 0, 0, 1, 21, 0});
    for (const FieldDef& f : user)
        b.AddFieldDef(f);
    return b.CreateCatalogedTable(name, name, 1, 1, QStringLiteral("F_") + name, QStringLiteral("DID"));
}

}  // namespace

// Makes the file and volume tables, stores their correspondence, and then works the wizard as a
// user would to reach its second page.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    ScreenshotSession shot;
    if (!shot.Open({"S_ZDDYFZB", "S_DAWJKZDDY"}))
        return 1;
    Session& s = *shot.session;
    SchemaBuilder& builder = *shot.builder;
    // These five columns go into both tables under the same names; ZRZ is in the file table alone
    // and JS in the volume table alone, which leaves one column on each side without a namesake.
    const QList<FieldDef> shared{{"KEYWORD", "档号", 1, 64, 0, 0, 0, 0, 0}, {"TITLE", "题名", 1, 254, 0, 0, 0, 0, 0},
                                 {"ND", "年度", 1, 4, 0, 0, 0, 0, 0},       {"BGQX", "保管期限", 1, 16, 0, 0, 0, 0, 0},
                                 {"PAGES", "页数", 3, 0, 0, 0, 0, 0, 0}};
    if (!archiveTable(builder, "D_FILE3", shared + QList<FieldDef>{{"ZRZ", "责任者", 1, 64, 0, 0, 0, 0, 0}})
        || !archiveTable(builder, "D_VOL3", shared + QList<FieldDef>{{"JS", "件数", 3, 0, 0, 0, 0, 0, 0}}))
        return 1;
    s.db().exec(QStringLiteral("INSERT INTO S_ZDDYFZB(DID,SCTABLE,SCNAME,DCTABLE,DCNAME,BZ) "
                          "VALUES(1,'D_FILE3','文书.文件库','D_VOL3','文书.案卷库','')"));
    TFrm_SetField w(s);
    w.resize(720, 460);
    w.show();
    // Widgets are found by object name, and findChild gives null for an unknown one, so a renamed
    // widget must be renamed here too.
    auto* pairs = w.findChild<QTreeWidget*>(QStringLiteral("LstVw_Field"));
    // The correspondence is made current before the click on btnNext, which moves on from the
    // selected row.
    pairs->setCurrentItem(pairs->topLevelItem(0));
    w.findChild<QPushButton*>(QStringLiteral("btnNext"))->click();
    return SaveWhenPainted(app, w, argv[1]);
}
