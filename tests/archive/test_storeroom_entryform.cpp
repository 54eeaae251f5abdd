// SPDX-License-Identifier: GPL-3.0-or-later
// The location picker opened from an entry form's 库房位置 field: the chosen place is put and its
// location text written into the field.
#include "archive/forms/storeroom/StoreroomTree.h"
#include "archive/forms/storeroom/SideView.h"
#include "archive/forms/storeroom/Tfrm_Kfgl.h"
#include "archive/storeroom/Storerooms.h"
#include "core/UserState.h"
#include "hint_fixture.h"
#include "support/ModalHelpers.h"

#include <QAction>

namespace pelor::test {
namespace {

using namespace storeroom;

// Uses the entry form fixture, which supplies the grid, the loader and the form itself. The test
// adds the storeroom tables and a hand-made session.
class StoreroomEntryForm : public FormHints {};

TEST_P(StoreroomEntryForm, PickerWritesTheLocationIntoTheField)
{
    SchemaBuilder b(session());
    for (const char* t : {"S_KUFANG", "S_MIJIJIA", "S_MIJIJIADATA", "S_BORROW"})
        ASSERT_TRUE(DefineTable(b, QString::fromLatin1(t))) << t;
    run("INSERT INTO S_DALX(DID,CODE,CHNAME,HASPRJ,HASVOL,HASCATTABLE,GLMS,STATUS) VALUES(1,2,'文书档案',0,0,0,0,0)");
    AppState state;
    state.CurrentUser.UserCode = QStringLiteral("ROOT");
    // The session keeps the address of state, so state must outlive both it and the picker built
    // from it.
    Session s{*dm, prompter, clock, programEnd, testDb->programDir(), &state};
    NewStoreroom n;
    n.title = QStringLiteral("一号库");
    n.code = QStringLiteral("K1");
    // This is the CODE of the archive type inserted above, which ties the storeroom to the type of
    // the record being placed.
    n.libCode = 2;
    n.rows = 1;
    n.fixedBox = true;
    ASSERT_GT(CreateStoreroom(s, n, QStringLiteral("001")).did, 0);

    addFile(5, 0, QStringLiteral("DA-5"), QStringLiteral("题五"));
    KeyedSelect sel;
    sel.list = QStringLiteral("DID AS \"DID\",TITLE AS \"题名\",KFWZ AS \"库房位置\"");
    sel.table = QStringLiteral("D_FILE2");
    sel.where = QStringLiteral(" WHERE 1=1 ");
    sel.orderBy = QStringLiteral("DID");
    // The column aliases must match the shown names in the list above, because the form finds its
    // field by the name 库房位置 while the database column is KFWZ.
    ASSERT_TRUE(grid->open(sel, {{QStringLiteral("DID"), QStringLiteral("DID"), 3},
                                 {QStringLiteral("题名"), QStringLiteral("TITLE"), 1},
                                 {QStringLiteral("库房位置"), QStringLiteral("KFWZ"), 1}}))
        << qPrintable(grid->lastError());
    loader->Query = rows.get();
    StoreroomLocationDialog picker(s, nullptr);
    loader->StoreroomPicker = &picker;
    form();
    title(QStringLiteral("题五"));
    views::FormControl& place = ctl(QStringLiteral("EDT_库房位置"));
    // The handler has to be armed before DblClick, which does not return until the modal picker
    // has closed.
    whenModal([](QWidget* d) {
        auto* w = d->findChild<Tfrm_Kfgl*>();
        ASSERT_NE(w, nullptr);
        w->tree()->setCurrentItem(FindStoreroomEntry(*w->tree(), QStringLiteral("K1")));
        w->openSide(1);
        // Side index 1 is the second side, coded 2. Layer 3, cell 2 and centimetre 1 then give
        // K1-2-3-2; the centimetre is not part of the text.
        w->sideView()->selectAt(3, 2, 1);
        w->findChild<QAction*>(QStringLiteral("actPut"))->trigger();
    });
    loader->DblClick(&place);
    EXPECT_EQ(place.text, QStringLiteral("K1-2-3-2"));
    // Picking also performs the put: one link for record 5 and one box at the first centimetre of
    // cell 3-2.
    EXPECT_EQ(count("S_KFDADUIYING2", QStringLiteral("DID=5")), 1);
    EXPECT_EQ(count("S_MIJIJIADATA", QStringLiteral("CODE='3-2' AND POSITION=1")), 1);
}

PELOR_BOTH_BACKENDS(StoreroomEntryForm);

}  // namespace
}  // namespace pelor::test
