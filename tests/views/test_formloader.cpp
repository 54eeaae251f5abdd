// SPDX-License-Identifier: GPL-3.0-or-later
// The running form over real rows: creating the controls, the tab order, reading and writing
// the row, the combo boxes of a parameter library, length limits and typed values.
#include "core/Query.h"
#include "form_fixture.h"
#include "settings/statement_counter.h"
#include "views/ViewMessages.h"

using namespace pelor;
using namespace pelor::views;
using namespace pelor::test;

namespace {

// Adds no rows of its own: each test inserts what it needs before opening the data set. A separate
// fixture name keeps these tests a suite of their own for the instantiation at the end.
class FormLoader : public FormDb {};

// Shown when a component's field is missing from the data set, on reading as well as on writing.
// The tests count boxes with this text, so it must match to the last character, line breaks
// included.
const QString kMismatch = QStringLiteral(
    "字段名对应错误！这可能是因为：\r1) 界面定义文件已被损坏\r2) 数据库结构被改动过了，或者已被损坏\r"
    "为解决问题，可以重新定义录入界面，或与供应商联系。");

}  // namespace

TEST_P(FormLoader, ControlsTakeTheirKindsNamesPlacesAndHints)
{
    addFile(1, 0, QStringLiteral("DA-1"), QStringLiteral("题一"));
    openFiles();
    loader->Left = 5;
    loader->Top = 7;
    add(etLabel, QStringLiteral("LBL_题名"), {}, {10, 10, 59, 29}).setCaption(QStringLiteral("题名"));
    add(etEdit, QStringLiteral("EDT_题名"), QStringLiteral("题名"), {60, 10, 159, 29});
    add(etEdit, QStringLiteral("EDT_页数"), QStringLiteral("页数"), {60, 40, 159, 59});
    // This memo has no field, yet the loader takes it as TitleMemo below.
    add(etMemo, QStringLiteral("MEM_题名"), {}, {60, 70, 159, 99});
    add(etButton, QStringLiteral("BTN"), {}, {200, 10, 259, 29}).setCaption(QStringLiteral("确定"));
    add(etDateTime, QStringLiteral("DTP_日期"), QStringLiteral("日期"), {60, 110, 159, 129});
    create();
    ASSERT_EQ(loader->Controls().size(), 6u);
    // The edits bound to a field are named after its column: 题名 gives Edt_TITLE and 页数 gives
    // Edt_YS. The others get C and their place in the list counted from 1, and so does the date
    // picker, although it has a field.
    EXPECT_EQ(view.created, (QStringList{"C1", "Edt_TITLE", "Edt_YS", "C4", "C5", "C6"}));
    const FormControl& label = ctl(QStringLiteral("LBL_题名"));
    EXPECT_EQ(label.text, QStringLiteral("题名"));
    // The loader's Left and Top are added to the component's bounds: 10 + 5 = 15 and 10 + 7 = 17.
    // Right and bottom belong to the component, so the width is 59 - 10 + 1 = 50 and the height 29
    // - 10 + 1 = 20.
    EXPECT_EQ(label.left, 15);
    EXPECT_EQ(label.top, 17);
    EXPECT_EQ(label.width, 50);
    EXPECT_EQ(label.height, 20);
    EXPECT_EQ(ctl(QStringLiteral("EDT_题名")).hint, QStringLiteral("请输入一个字符串"));
    // The length of the field in bytes, not in characters; a later test cuts values by it.
    EXPECT_EQ(ctl(QStringLiteral("EDT_题名")).maxBytes, 10);
    EXPECT_EQ(ctl(QStringLiteral("EDT_页数")).hint, QStringLiteral("请输入一个整数"));
    EXPECT_EQ(ctl(QStringLiteral("BTN")).text, QStringLiteral("确定"));
    EXPECT_EQ(loader->TitleEdit, &ctl(QStringLiteral("EDT_题名")));
    EXPECT_EQ(loader->TitleMemo, &ctl(QStringLiteral("MEM_题名")));
    // The date picker starts at today (of the session's clock).
    EXPECT_EQ(ctl(QStringLiteral("DTP_日期")).dateTime.date(), clock.now().date());
    // Labels first among the parent's children, then the windowed controls.
    EXPECT_EQ(loader->ControlIndex(QStringLiteral("LBL_题名")), 0);
    EXPECT_EQ(loader->ControlIndex(QStringLiteral("EDT_题名")), 1);
    EXPECT_EQ(loader->ControlIndex(QStringLiteral("DTP_日期")), 5);
    EXPECT_EQ(loader->ControlIndex(QStringLiteral("无")), -1);
}

TEST_P(FormLoader, TwoEditsOnOneFieldReportTheSecond)
{
    add(etEdit, QStringLiteral("A"), QStringLiteral("题名"));
    add(etEdit, QStringLiteral("B"), QStringLiteral("题名"));
    create();
    EXPECT_EQ(boxesShown(QStringLiteral("定义界面中选择“题名”字段时重名，请删除该界面元素！！")), 1);
    // The first edit keeps the field. The second stays in the component list but has no control,
    // so ControlOf can return null for a listed component and the counter is 1.
    EXPECT_TRUE(loader->ControlOf(loader->ComponentsList()[0].get()));
    EXPECT_FALSE(loader->ControlOf(loader->ComponentsList()[1].get()));
    EXPECT_EQ(loader->ControlCounter(), 1);
}

TEST_P(FormLoader, AnEditOnAFieldOutsideTheQueryIsReported)
{
    add(etEdit, QStringLiteral("A"), QStringLiteral("无此字段"));
    add(etEdit, QStringLiteral("B"), QStringLiteral("题名"));
    create();
    // A field the query does not have gets the same text as a duplicate. The loop goes on after
    // the box: the edit behind the faulty one is still created.
    EXPECT_EQ(boxesShown(QStringLiteral("定义界面中选择“无此字段”字段时重名，请删除该界面元素！！")), 1);
    EXPECT_FALSE(loader->ControlOf(loader->ComponentsList()[0].get()));
    EXPECT_TRUE(loader->ControlOf(loader->ComponentsList()[1].get()));
}

TEST_P(FormLoader, TabRowsJoinControlsWhoseTopsDifferByLessThanTen)
{
    struct Case {
        int secondTop;
        QStringList order;
    };
    const QList<Case> cases{
        {108, {"B", "A", "C"}},  // 8 pixels: one row, by left
        {112, {"A", "B", "C"}},  // 12 pixels: two rows
    };
    for (const Case& k : cases) {
        // Removes the components of the case before; otherwise their fields would count as used
        // twice.
        loader->ClearComponents();
        // A stands at top 100 and left 200, B further left. With B at 108 both are one row and B
        // comes first by its left edge; at 112 they are two rows and A comes first by its top.
        add(etEdit, QStringLiteral("A"), QStringLiteral("题名"), {200, 100, 299, 119});
        add(etEdit, QStringLiteral("B"), QStringLiteral("档号"), {50, k.secondTop, 149, k.secondTop + 19});
        add(etEdit, QStringLiteral("C"), QStringLiteral("页数"), {10, 200, 109, 219});
        // A label takes no tab place.
        add(etLabel, QStringLiteral("L"), {}, {0, 0, 9, 9});
        create();
        // Starts as three empty names, and each edit writes its own at its tab place. If two edits
        // shared a place, one entry would stay empty and the comparison would fail. The two
        // asserts keep the index inside the list.
        QStringList order(3);
        for (const QString n : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}) {
            const int t = ctl(n).tabOrder;
            ASSERT_GE(t, 0);
            ASSERT_LT(t, 3);
            order[t] = n;
        }
        EXPECT_EQ(order, k.order) << k.secondTop;
        // -1 marks a control without a tab place. The label lies above and left of all the edits,
        // so counting it would move every place by one.
        EXPECT_EQ(ctl(QStringLiteral("L")).tabOrder, -1);
    }
}

// Tab places follow the texts of the keys (top + left/1000, four decimals in ten places) for a
// control placed above the form (a negative top) or far below it (eleven places) as well.
TEST_P(FormLoader, TabPlacesFollowTheKeyTextsForAnyPosition)
{
    struct Case {
        QList<TBounds> places;  // of A, B, C
        QStringList order;
    };
    // In the second case B has top -40 and left 10, so its key is -40 + 0.010 = -39.9900 and it
    // comes first. In the last, 100005.0100 stands before 200000.0500, while C with 300.0050 is
    // ahead of both.
    const QList<Case> cases{
        {{{50, 100, 149, 119}, {10, 140, 109, 159}, {5, 300, 104, 319}}, {"A", "B", "C"}},
        {{{50, 300, 149, 319}, {10, -40, 109, -21}, {5, 100, 104, 119}}, {"B", "C", "A"}},
        // Eleven places sort by their first digit against ten.
        {{{50, 100000, 149, 100019}, {10, 40, 109, 59}, {5, 300, 104, 319}}, {"B", "C", "A"}},
        {{{50, 200000, 149, 200019}, {10, 100005, 109, 100024}, {5, 300, 104, 319}}, {"C", "B", "A"}},
    };
    for (const Case& k : cases) {
        loader->ClearComponents();
        add(etEdit, QStringLiteral("A"), QStringLiteral("题名"), k.places[0]);
        add(etEdit, QStringLiteral("B"), QStringLiteral("档号"), k.places[1]);
        add(etEdit, QStringLiteral("C"), QStringLiteral("页数"), k.places[2]);
        create();
        QStringList order(3);
        for (const QString& n : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}) {
            const int t = ctl(n).tabOrder;
            ASSERT_GE(t, 0);
            ASSERT_LT(t, 3);
            order[t] = n;
        }
        EXPECT_EQ(order, k.order) << k.places[0].Top;
    }
}

TEST_P(FormLoader, AComboOfTheSecrecyLibraryCarriesTheCodesAndKeepsAStoredUnknownCode)
{
    addSecrecy(1, QStringLiteral("1"), QStringLiteral("秘密"));
    addSecrecy(2, QStringLiteral("2"), QStringLiteral("机密"));
    addFile(1, 0, QStringLiteral("DA-1"), QStringLiteral("题一"), {}, {}, QStringLiteral("2"));
    // Code 9 is not in the library, which holds only 1 and 2. This row shows what happens to a
    // stored value that the list does not offer.
    addFile(2, 0, QStringLiteral("DA-2"), QStringLiteral("题二"), {}, {}, QStringLiteral("9"));
    openFiles();
    TComponentRecord& c = add(etComboBox, QStringLiteral("CMB_密级"), QStringLiteral("密级"));
    c.setParamLib(QStringLiteral("密级"));
    // Evaluated once for each row of the library to make the item's text, here the name in
    // brackets. The ValueField below gives the code the item carries, and that code is what is
    // compared with and written to the row.
    c.setOptionExpr(QStringLiteral("\"(\"#$密级名称#\")\""));
    c.ValueField = QStringLiteral("密级代码");
    create();
    FormControl& combo = ctl(QStringLiteral("CMB_密级"));
    ASSERT_EQ(combo.items.size(), 2);
    EXPECT_EQ(combo.items[0].text, QStringLiteral("(秘密)"));
    EXPECT_EQ(combo.items[1].carried.value_or(QString()), QStringLiteral("2"));
    // The first item is selected as soon as the combo exists, before any row is read.
    EXPECT_EQ(combo.itemIndex, 0);

    loader->ReadRecord();
    // Stored code 2 is found among the carried codes, not the texts, and selects the second item.
    EXPECT_EQ(combo.itemIndex, 1);
    EXPECT_EQ(loader->ControlValue(&c), QStringLiteral("2"));

    ASSERT_TRUE(grid->next());
    loader->ReadRecord();
    // The unknown code is appended as a third item with itself as text and value. Otherwise
    // writing the row back would replace 9 by the code of some other item.
    ASSERT_EQ(combo.items.size(), 3);
    EXPECT_EQ(combo.itemIndex, 2);
    EXPECT_EQ(combo.items[2].text, QStringLiteral("9"));
    EXPECT_EQ(loader->ControlValue(&c), QStringLiteral("9"));
    // WriteRecord only puts the values into the grid's row; post() stores them. The check reads
    // the table itself to see that the 9 survived both.
    ASSERT_TRUE(loader->WriteRecord());
    ASSERT_TRUE(grid->post()) << qPrintable(grid->lastError());
    bool ok = false;
    EXPECT_EQ(db().scalar("SELECT MJ FROM D_FILE2 WHERE DID=2", {}, &ok).toString(), QStringLiteral("9"));
    EXPECT_TRUE(prompter.shown().isEmpty()) << qPrintable(prompter.texts().join('|'));
}

TEST_P(FormLoader, EachParameterLibraryIsReadOncePerCreateControls)
{
    addSecrecy(1, QStringLiteral("1"), QStringLiteral("秘密"));
    auto statementsFor = [&](int combos) {
        loader->ClearComponents();
        for (int i = 0; i < combos; ++i) {
            TComponentRecord& c = add(etComboBox, QStringLiteral("CMB%1").arg(i), {});
            c.setParamLib(QStringLiteral("密级"));
            // Neighbouring combos show different fields of the same library, so the shared read
            // has to deliver whole rows and not just the texts of one expression.
            c.setOptionExpr(i % 2 ? QStringLiteral("$密级代码") : QStringLiteral("$密级名称"));
        }
        // Done before the counter starts, so only the statements of CreateControls are counted.
        loader->ParseSqlAliases();
        StatementCounter counter(db());
        loader->CreateControls();
        return counter.count();
    };
    statementsFor(1);  // the view's field names are read once, by the first
    const int one = statementsFor(1);
    EXPECT_GT(one, 0);
    EXPECT_EQ(statementsFor(4), one);
    // Combo 3 has an odd number and so shows the code field: its first item is 1, not 秘密.
    EXPECT_EQ(ctl(QStringLiteral("CMB3")).items[0].text, QStringLiteral("1"));
    // A new CreateControls reads the library again.
    addSecrecy(2, QStringLiteral("2"), QStringLiteral("机密"));
    // What was read is kept for a single CreateControls only. The row just added shows up as a
    // second item, at the same number of statements as before.
    EXPECT_EQ(statementsFor(4), one);
    EXPECT_EQ(ctl(QStringLiteral("CMB0")).items.size(), 2);
}

// A library's table comes with the view's read of the library names: the first catalogue row of
// the name (by DID), as the lookup of one library answers, and no statement of its own.
TEST_P(FormLoader, ALibraryTakesTheTableOfItsFirstCatalogueRow)
{
    addSecrecy(1, QStringLiteral("1"), QStringLiteral("秘密"));
    // A second catalogue row with the same Chinese name but a higher DID, pointing to another
    // table. The library must keep the table of the row with the lower DID, or the combo would not
    // show 秘密.
    run("INSERT INTO S_ALL(DID,TBLENNAME,TBLCHNAME,TBLATTR,TBLTYPE,FIELDTBL) VALUES(?,?,?,1,2,?)",
        {99999, QStringLiteral("P_NONE"), QStringLiteral("密级"), QStringLiteral("F_P_NONE")});
    auto statements = [&] {
        loader->ClearComponents();
        TComponentRecord& c = add(etComboBox, QStringLiteral("CMB"), {});
        c.setParamLib(QStringLiteral("密级"));
        c.setOptionExpr(QStringLiteral("$密级名称"));
        loader->ParseSqlAliases();
        StatementCounter counter(db());
        loader->CreateControls();
        return counter.count();
    };
    statements();  // the view reads the library names (and tables) once, with the first
    // Then each CreateControls reads the library's field catalogue and its rows.
    EXPECT_EQ(statements(), 2);
    const FormControl& combo = ctl(QStringLiteral("CMB"));
    ASSERT_EQ(combo.items.size(), 1);
    EXPECT_EQ(combo.items[0].text, QStringLiteral("秘密"));
}

TEST_P(FormLoader, AComboOfAMissingLibraryEndsCreateControlsWithTheCatalogueError)
{
    add(etEdit, QStringLiteral("EDT"), QStringLiteral("题名"));
    // Placed after the edit on purpose, so that one control already exists when the missing
    // library raises its error.
    add(etComboBox, QStringLiteral("CMB"), {}).setParamLib(QStringLiteral("无此库"));
    try {
        create();
        FAIL() << "no error";
    } catch (const ViewError& e) {
        EXPECT_EQ(e.reason(), QStringLiteral("数据表已被破坏"));
        EXPECT_EQ(e.place(), QStringLiteral("GLOBAL.GETLIBNAME"));
    }
    // Controls are created in list order and not taken back: the edit in front of the failing
    // combo keeps its control.
    EXPECT_TRUE(loader->ControlOf(loader->ComponentsList()[0].get()));
}

TEST_P(FormLoader, ALongInitialValueIsCutToTheFieldsBytesWithANotice)
{
    openFiles();
    // Each of these characters counts 2 bytes, so six need 12 where the field has 10. Five are
    // kept.
    add(etEdit, QStringLiteral("EDT_题名"), QStringLiteral("题名")).setInitValue(QStringLiteral("\"一二三四五六\""));
    create();
    const QString notice = QStringLiteral("指定题名的值超过了字段的最大长度,值将被截取");
    EXPECT_EQ(boxesShown(notice), 1);
    EXPECT_EQ(ctl(QStringLiteral("EDT_题名")).text, QStringLiteral("一二三四五"));
    // Mixed widths are cut at a character boundary, not inside one.
    loader->SetControlValue(QStringLiteral("abcdefghi一"), loader->ComponentsList()[0].get());
    EXPECT_EQ(ctl(QStringLiteral("EDT_题名")).text, QStringLiteral("abcdefghi"));
    // The notice comes each time a value is cut, not once per control.
    EXPECT_EQ(boxesShown(notice), 2);
}

TEST_P(FormLoader, LeavingAnIntegerEditChecksTheTypedText)
{
    openFiles();
    add(etEdit, QStringLiteral("EDT_页数"), QStringLiteral("页数"));
    add(etEdit, QStringLiteral("EDT_题名"), QStringLiteral("题名"));
    create();
    FormControl& pages = ctl(QStringLiteral("EDT_页数"));
    struct Case {
        const char* text;
        bool passes;
    };
    // An empty text passes, as does a negative number; only a text that is no whole number is
    // refused.
    for (const Case& k : {Case{"12a", false}, Case{"", true}, Case{"12", true}, Case{"-3", true}}) {
        prompter.clear();
        // The focus is put on the other edit first. If it is on the page edit after the refused
        // Exit, then Exit itself has moved it back.
        loader->FocusTaken(&ctl(QStringLiteral("EDT_题名")));
        loader->TextTyped(&pages, QString::fromUtf8(k.text));
        EXPECT_EQ(loader->Exit(&pages), k.passes) << k.text;
        if (k.passes) {
            EXPECT_TRUE(prompter.shown().isEmpty()) << k.text;
        } else {
            EXPECT_TRUE(prompter.hasShown(QStringLiteral("\"12a\"中录入有错！请输入一个整数")));
            EXPECT_EQ(loader->Focused(), &pages);
        }
    }
    // A text field takes anything.
    loader->TextTyped(&ctl(QStringLiteral("EDT_题名")), QStringLiteral("12a"));
    EXPECT_TRUE(loader->Exit(&ctl(QStringLiteral("EDT_题名"))));
}

TEST_P(FormLoader, AReadOnlyLoaderBindsNoEvents)
{
    addSecrecy(1, QStringLiteral("1"), QStringLiteral("秘密"));
    openFiles();
    // Set before create(), since the events are bound or left out while the controls are made.
    loader->SetReadOnly(true);
    TComponentRecord& e = add(etEdit, QStringLiteral("EDT_题名"), QStringLiteral("题名"));
    // Had the click event been bound, the text would become x; the checks for an empty text below
    // rely on that.
    e.OnClickParams() << QStringLiteral("SETVALUE \"x\"");
    e.OnReturnParams() << QStringLiteral("JUMP EDT_题名");
    e.setInitValue(QStringLiteral("\"初值\""));
    add(etMemo, QStringLiteral("MEM"), {});
    TComponentRecord& c = add(etComboBox, QStringLiteral("CMB"), {});
    c.setParamLib(QStringLiteral("密级"));
    c.setOptionExpr(QStringLiteral("$密级名称"));
    create();
    FormControl& edit = ctl(QStringLiteral("EDT_题名"));
    EXPECT_TRUE(edit.readOnly);
    EXPECT_TRUE(edit.text.isEmpty());  // no initial value either
    EXPECT_TRUE(edit.hint.isEmpty());
    EXPECT_TRUE(ctl(QStringLiteral("MEM")).readOnly);
    // The edit and the memo are set to read-only, whereas the combo box is disabled.
    EXPECT_FALSE(ctl(QStringLiteral("CMB")).enabled);
    for (const auto& x : loader->Controls())
        EXPECT_FALSE(x->events) << qPrintable(x->name);
    loader->Click(&edit);
    EXPECT_FALSE(loader->KeyPress(&edit, TVFMLoader::kReturn));
    EXPECT_TRUE(edit.text.isEmpty());

    // Switching editing on enables the controls; the events stay unbound.
    loader->SetReadOnly(false);
    EXPECT_TRUE(edit.enabled);
    EXPECT_TRUE(ctl(QStringLiteral("CMB")).enabled);
    loader->Click(&edit);
    EXPECT_TRUE(edit.text.isEmpty());
}

TEST_P(FormLoader, AReadOnlyComponentIsDisabledAndShadedOnlyBySetReadOnly)
{
    add(etEdit, QStringLiteral("EDT_题名"), QStringLiteral("题名")).setReadonly(true);
    add(etEdit, QStringLiteral("EDT_档号"), QStringLiteral("档号"));
    create();
    // The component's own read-only flag disables its control at creation, even though the loader
    // itself can be edited.
    EXPECT_FALSE(ctl(QStringLiteral("EDT_题名")).enabled);
    EXPECT_TRUE(ctl(QStringLiteral("EDT_档号")).enabled);
    loader->SetReadOnly(true);
    EXPECT_FALSE(ctl(QStringLiteral("EDT_档号")).enabled);
    EXPECT_TRUE(ctl(QStringLiteral("EDT_档号")).shaded);
    loader->SetReadOnly(false);
    // Switching back restores only what the loader had locked. The component's own flag still
    // holds, so this edit stays disabled while the other loses its shading.
    EXPECT_FALSE(ctl(QStringLiteral("EDT_题名")).enabled);
    EXPECT_FALSE(ctl(QStringLiteral("EDT_档号")).shaded);
}

TEST_P(FormLoader, AViewWithoutComponentsCreatesNothingAndFocusesTheParent)
{
    // Names a component that does not exist in this view. The focus goes to the parent instead,
    // and Focused() stays null because no control has it.
    loader->View().FocusName = QStringLiteral("EDT_题名");
    create();
    EXPECT_TRUE(loader->Controls().empty());
    EXPECT_TRUE(view.created.isEmpty());
    EXPECT_EQ(view.focus, QStringList{QStringLiteral("(parent)")});
    EXPECT_EQ(loader->Focused(), nullptr);
}

TEST_P(FormLoader, TheFocusComponentGetsTheFocusAndALabelPassesItOn)
{
    add(etLabel, QStringLiteral("LBL"), {});
    add(etEdit, QStringLiteral("EDT_题名"), QStringLiteral("题名"));
    add(etEdit, QStringLiteral("EDT_档号"), QStringLiteral("档号"));
    loader->View().FocusName = QStringLiteral("EDT_档号");
    create();
    EXPECT_EQ(loader->Focused(), &ctl(QStringLiteral("EDT_档号")));
    // A label cannot hold the focus, so the jump lands on the edit that follows it, and the focus
    // leaves EDT_档号.
    loader->JumpTo(QStringLiteral("LBL"));
    EXPECT_EQ(loader->Focused(), &ctl(QStringLiteral("EDT_题名")));
    // A control that cannot take the focus leaves it where it was.
    ctl(QStringLiteral("EDT_档号")).enabled = false;
    loader->JumpTo(QStringLiteral("EDT_档号"));
    EXPECT_EQ(loader->Focused(), &ctl(QStringLiteral("EDT_题名")));
    // Without a form the focus does not move.
    loader->ParentOnForm = false;
    loader->JumpTo(QStringLiteral("无"));
    EXPECT_EQ(loader->Focused(), &ctl(QStringLiteral("EDT_题名")));
}

TEST_P(FormLoader, ReadingAndWritingTheRowThroughTheGridsDataSet)
{
    addFile(1, 0, QStringLiteral("DA-1"), QStringLiteral("题一"), 12, QDateTime(QDate(2020, 5, 6), QTime(0, 0)));
    openFiles();
    add(etLabel, QStringLiteral("LBL_档号"), QStringLiteral("档号"));
    add(etEdit, QStringLiteral("EDT_题名"), QStringLiteral("题名"));
    add(etEdit, QStringLiteral("EDT_页数"), QStringLiteral("页数"));
    add(etDateTime, QStringLiteral("DTP_日期"), QStringLiteral("日期"));
    create();
    loader->ReadRecord();
    EXPECT_EQ(ctl(QStringLiteral("LBL_档号")).text, QStringLiteral("DA-1"));
    EXPECT_EQ(ctl(QStringLiteral("EDT_题名")).text, QStringLiteral("题一"));
    EXPECT_EQ(ctl(QStringLiteral("EDT_页数")).text, QStringLiteral("12"));
    EXPECT_EQ(ctl(QStringLiteral("DTP_日期")).dateTime.date(), QDate(2020, 5, 6));

    // These three calls stand for the user's input. The emptied integer edit is stored as NULL,
    // not as 0, and the chosen time of 10:00 is dropped, so the date field holds midnight.
    loader->TextTyped(&ctl(QStringLiteral("EDT_题名")), QStringLiteral("新题名"));
    loader->TextTyped(&ctl(QStringLiteral("EDT_页数")), QString());
    loader->DateChosen(&ctl(QStringLiteral("DTP_日期")), QDateTime(QDate(2021, 1, 2), QTime(10, 0)));
    ASSERT_TRUE(loader->WriteRecord());
    ASSERT_TRUE(grid->post()) << qPrintable(grid->lastError());
    // A query of its own reads the table, so the check does not depend on the values the grid
    // still holds in memory.
    Query q(db());
    ASSERT_TRUE(q.open("SELECT TITLE,YS,RQ FROM D_FILE2 WHERE DID=1"));
    EXPECT_EQ(q.text("TITLE"), QStringLiteral("新题名"));
    EXPECT_TRUE(q.value("YS").isNull());
    EXPECT_EQ(AsDateTime(q.value("RQ")), QDateTime(QDate(2021, 1, 2), QTime(0, 0)));
}

TEST_P(FormLoader, AValueTheFieldRefusesStopsTheWriteOnItsComponent)
{
    addFile(1, 0, QStringLiteral("DA-1"), QStringLiteral("题一"));
    openFiles();
    add(etEdit, QStringLiteral("EDT_页数"), QStringLiteral("页数"));
    add(etEdit, QStringLiteral("EDT_题名"), QStringLiteral("题名"));
    create();
    loader->ReadRecord();
    // Set directly, without leaving the edit, so the check on Exit does not catch it and the text
    // first fails when it is written into the integer field.
    ctl(QStringLiteral("EDT_页数")).text = QStringLiteral("十二");
    // Moves the focus away, so that finding it on the page edit afterwards shows that the failed
    // write put it there.
    loader->FocusTaken(&ctl(QStringLiteral("EDT_题名")));
    EXPECT_FALSE(loader->WriteRecord());
    EXPECT_TRUE(prompter.hasShown(QStringLiteral(
        "在向库中写入数据时发生错误，这可能是因为：\r1)您所输入的内容与字段\"页数\"的类型不符。\r请重新输入")));
    EXPECT_EQ(loader->Focused(), &ctl(QStringLiteral("EDT_页数")));
}

TEST_P(FormLoader, AMissingDataSetFieldStopsTheReadWithItsMessage)
{
    addFile(1, 0, QStringLiteral("DA-1"), QStringLiteral("题一"), 3);
    KeyedSelect s;
    // The list leaves out 页数 although an edit below is bound to it. The select is built by hand
    // because openFiles() would include that field.
    s.list = QStringLiteral("DID AS \"DID\",DH AS \"档号\",TITLE AS \"题名\"");
    s.table = QStringLiteral("D_FILE2");
    s.where = QStringLiteral(" WHERE 1=1 ");
    s.orderBy = QStringLiteral("DID");
    ASSERT_TRUE(grid->open(s, {{QStringLiteral("DID"), QStringLiteral("DID"), 3},
                               {QStringLiteral("档号"), QStringLiteral("DH"), 1},
                               {QStringLiteral("题名"), QStringLiteral("TITLE"), 1}}));
    loader->Query = rows.get();
    // The order of the three edits shows where the read stops: the first is filled from the row,
    // the second has no field, and the third is not reached and stays empty.
    add(etEdit, QStringLiteral("EDT_档号"), QStringLiteral("档号"));
    add(etEdit, QStringLiteral("EDT_页数"), QStringLiteral("页数"));
    add(etEdit, QStringLiteral("EDT_题名"), QStringLiteral("题名"));
    create();
    loader->ReadRecord();
    EXPECT_EQ(boxesShown(kMismatch), 1);
    EXPECT_EQ(ctl(QStringLiteral("EDT_档号")).text, QStringLiteral("DA-1"));
    EXPECT_TRUE(ctl(QStringLiteral("EDT_题名")).text.isEmpty());
    // The write meets the same missing field and returns false, so a caller must not go on to
    // post. Its box is the second with this text.
    EXPECT_FALSE(loader->WriteRecord());
    EXPECT_EQ(boxesShown(kMismatch), 2);
}

TEST_P(FormLoader, AnEmptyStoredDateStaysEmptyWhileANewRowStartsAtToday)
{
    addFile(1, 0, QStringLiteral("DA-1"), QStringLiteral("题一"));
    openFiles();
    add(etDateTime, QStringLiteral("DTP_日期"), QStringLiteral("日期")).setInitValue(QStringLiteral("\"2019-03-04\""));
    create();
    FormControl& picker = ctl(QStringLiteral("DTP_日期"));
    EXPECT_EQ(picker.dateTime.date(), QDate(2019, 3, 4));  // its initial value
    loader->ReadRecord();
    // An invalid date stands for an empty field. Reading the stored NULL has to clear the initial
    // value, or the next write would store 2019-03-04 in a row that had no date.
    EXPECT_FALSE(picker.dateTime.isValid());
    EXPECT_TRUE(loader->ControlValue(loader->ComponentsList()[0].get()).isEmpty());
    ASSERT_TRUE(loader->WriteRecord());
    // The write may leave the row untouched or set the field to NULL, but it must not have stored
    // a date.
    EXPECT_FALSE(grid->modified() && !grid->value(QStringLiteral("日期")).isNull());
    // Ends any editing of the stored row before a new one is appended.
    grid->cancel();

    ASSERT_TRUE(grid->append());
    loader->ReadRecord();
    EXPECT_EQ(picker.dateTime.date(), clock.now().date());
    // The picker already shows today, yet the initial value replaces it. For a new row the two
    // calls therefore have to come in this order: read first, then the initial values.
    loader->ApplyInitialValues();
    EXPECT_EQ(picker.dateTime.date(), QDate(2019, 3, 4));
}

TEST_P(FormLoader, InitialValuesFillEmptyControlsOnly)
{
    addFile(1, 0, QStringLiteral("DA-1"), QStringLiteral(""));
    openFiles();
    add(etEdit, QStringLiteral("EDT_档号"), QStringLiteral("档号")).setInitValue(QStringLiteral("\"新\""));
    add(etEdit, QStringLiteral("EDT_题名"), QStringLiteral("题名")).setInitValue(QStringLiteral("\"无题\""));
    add(etLabel, QStringLiteral("LBL"), {}).setCaption(QStringLiteral("标签"));
    create();
    loader->ReadRecord();
    // Emptied by hand: a label has no initial value, and the call below gives it its caption
    // again.
    ctl(QStringLiteral("LBL")).text.clear();
    loader->ApplyInitialValues();
    // The number read from the row is kept although this edit has an initial value; the title was
    // stored empty and gets its own.
    EXPECT_EQ(ctl(QStringLiteral("EDT_档号")).text, QStringLiteral("DA-1"));
    EXPECT_EQ(ctl(QStringLiteral("EDT_题名")).text, QStringLiteral("无题"));
    EXPECT_EQ(ctl(QStringLiteral("LBL")).text, QStringLiteral("标签"));
}

TEST_P(FormLoader, CopyAppendReadsOnlyTheIncrementFields)
{
    addFile(1, 0, QStringLiteral("DA-1"), QStringLiteral("题一"), 5);
    openFiles();
    add(etEdit, QStringLiteral("EDT_档号"), QStringLiteral("档号"));
    add(etEdit, QStringLiteral("EDT_页数"), QStringLiteral("页数"));
    create();
    // The two lists belong together by position. Only the field marked 自增 is read, and with the
    // stored 5 unchanged; the one marked 等于 stays empty.
    loader->ReadIncrementFields({QStringLiteral("档号"), QStringLiteral("页数")},
                                {QStringLiteral("等于"), QStringLiteral("自增")});
    EXPECT_TRUE(ctl(QStringLiteral("EDT_档号")).text.isEmpty());
    EXPECT_EQ(ctl(QStringLiteral("EDT_页数")).text, QStringLiteral("5"));
}

TEST_P(FormLoader, ColumnExpressionsAddressTheDataSetWhenQryTypeIsZero)
{
    addFile(1, 0, QStringLiteral("DA-1"), QStringLiteral("题一"));
    openFiles();
    // This data set answers to column names such as TITLE instead of aliases such as 题名. That goes
    // together with qryType 0 below, which makes the loader turn an alias into its column before
    // asking. The loader only points to this local object, so it must outlive the calls below.
    GridFormDataSet byColumn(*grid, QStringLiteral("D_FILE2"), GridFormDataSet::Names::TableFields);
    loader->Query = &byColumn;
    loader->qryType = 0;
    add(etEdit, QStringLiteral("EDT_题名"), QStringLiteral("题名"));
    create();
    EXPECT_EQ(loader->FieldOfAlias(QStringLiteral("题名")), QStringLiteral("TITLE"));
    EXPECT_EQ(loader->ExprToAlias(QStringLiteral("TITLE")), QStringLiteral("题名"));
    EXPECT_EQ(ctl(QStringLiteral("EDT_题名")).maxBytes, 10);
    loader->ReadRecord();
    EXPECT_EQ(ctl(QStringLiteral("EDT_题名")).text, QStringLiteral("题一"));
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_P(FormLoader, QueryModeShowsOnlyVisibleComponentsAndShrinksTheParent)
{
    loader->ForQuery = true;
    loader->ParentWidth = 800;
    loader->ParentHeight = 600;
    // Read-only, yet enabled below: query mode passes over this flag. The memo without a field is
    // disabled instead.
    add(etEdit, QStringLiteral("EDT_题名"), QStringLiteral("题名"), {10, 10, 109, 29}).setReadonly(true);
    add(etEdit, QStringLiteral("EDT_档号"), QStringLiteral("档号"), {10, 300, 409, 319}).setVisible(false);
    add(etMemo, QStringLiteral("MEM"), {}, {10, 40, 209, 79});
    create();
    EXPECT_TRUE(ctl(QStringLiteral("EDT_题名")).enabled);
    EXPECT_FALSE(ctl(QStringLiteral("EDT_档号")).visible);
    EXPECT_FALSE(ctl(QStringLiteral("MEM")).enabled);
    // Only visible components count for the size. The hidden edit reaches to 409 and 319 but is
    // left out, so the memo decides: 79 + 20 = 99 high and 209 + 10 = 219 wide.
    EXPECT_EQ(loader->ParentHeight, 79 + 20);
    EXPECT_EQ(loader->ParentWidth, 209 + 10);
}

TEST_P(FormLoader, TheParentTakesTheViewsSizeWithinTheScreenAndItsCaption)
{
    loader->View().setCaption(QStringLiteral("文件录入"));
    loader->View().Bounds = {0, 0, 1199, 899};
    loader->ParentIsForm = true;
    loader->ScreenWidth = 1024;
    loader->ScreenHeight = 768;
    // Called last because it acts at once on the view's bounds set above. These include their
    // right and bottom edge, so 1199 gives a width of 1200 and 899 a height of 900.
    loader->SetChangeParentSize(true);
    // At once the view's size, …
    EXPECT_EQ(loader->ParentWidth, 1200);
    EXPECT_EQ(loader->ParentHeight, 900);
    add(etEdit, QStringLiteral("EDT_题名"), QStringLiteral("题名"));
    create();
    // … and after the controls within the screen.
    EXPECT_EQ(loader->ParentWidth, 1024 - 5);
    EXPECT_EQ(loader->ParentHeight, 768 - 120);
    EXPECT_EQ(loader->ParentCaption, QStringLiteral("文件录入"));
}

TEST_P(FormLoader, AliasesOfTheViewsQuery)
{
    // The statement is spread over three lines and has to be read as one. Aliases may stand with
    // or without quotes and AS in either case. MJ has no alias and makes no entry, hence the size
    // of 3.
    loader->View().SqlLines() = QStringList{QStringLiteral("select dh as \"档号\", Title AS 题名,"),
                                            QStringLiteral("  YS+1 AS \"页 数\", MJ"), QStringLiteral("from D_FILE2")};
    loader->ParseSqlAliases();
    ASSERT_EQ(loader->Aliases().size(), 3);
    EXPECT_EQ(loader->AliasToExpr(QStringLiteral("档号")), QStringLiteral("DH"));
    EXPECT_EQ(loader->AliasToExpr(QStringLiteral("题名")), QStringLiteral("TITLE"));
    EXPECT_EQ(loader->AliasToExpr(QStringLiteral("页 数")), QStringLiteral("YS+1"));
    // A name that is no alias comes back unchanged, so callers need not check for a miss.
    EXPECT_EQ(loader->AliasToExpr(QStringLiteral("密级")), QStringLiteral("密级"));
    EXPECT_EQ(loader->ExprToAlias(QStringLiteral("DH")), QStringLiteral("档号"));
    // Expressions are kept in capitals and compared exactly: DH is found, while dh is not and is
    // returned as it was given.
    EXPECT_EQ(loader->ExprToAlias(QStringLiteral("dh")), QStringLiteral("dh"));
    // qryType decides what the data set is asked for: the expression behind the alias for 0, the
    // alias itself for 1.
    loader->qryType = 0;
    EXPECT_EQ(loader->FieldOfAlias(QStringLiteral("题名")), QStringLiteral("TITLE"));
    loader->qryType = 1;
    EXPECT_EQ(loader->FieldOfAlias(QStringLiteral("题名")), QStringLiteral("题名"));
}

// The alias is what follows an item's last AS between white space (blank, tab, line break); a
// name given twice stands for its first expression.
TEST_P(FormLoader, AliasesTakeTheLastAsOfAnItemAndTheFirstOfAName)
{
    // CAST(YS AS INT) AS 页数 has two AS, and splitting at the first would tear the expression
    // apart. CLASS and KASV contain the letters inside a word, without white space around them,
    // and so give no alias.
    loader->View().SqlLines() = QStringList{QStringLiteral("select CAST(YS AS INT) AS 页数, CLASS,"),
                                            QStringLiteral("BZ\tAS\t备注, FLH\rAS\n分类号, MJ AS 备注, KASV"),
                                            QStringLiteral("from D_FILE2")};
    loader->ParseSqlAliases();
    // The repeated 备注 keeps its own entry, so the list has 4 and MJ is the last. A lookup by name
    // stops at the first, which is BZ.
    ASSERT_EQ(loader->Aliases().size(), 4);
    EXPECT_EQ(loader->AliasToExpr(QStringLiteral("页数")), QStringLiteral("CAST(YS AS INT)"));
    EXPECT_EQ(loader->AliasToExpr(QStringLiteral("备注")), QStringLiteral("BZ"));
    EXPECT_EQ(loader->AliasToExpr(QStringLiteral("分类号")), QStringLiteral("FLH"));
    EXPECT_EQ(loader->Aliases()[3].Expr, QStringLiteral("MJ"));
    EXPECT_EQ(loader->AliasToExpr(QStringLiteral("CLASS")), QStringLiteral("CLASS"));
}

PELOR_BOTH_BACKENDS(FormLoader);
