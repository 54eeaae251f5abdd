// SPDX-License-Identifier: GPL-3.0-or-later
// The designer's dialogs on screen (offscreen): the action editor with its pages, the
// expression, string-rule and option dialogs, and the property window's "..." that opens them.
#include "support/ModalHelpers.h"
#include "views/ActionCodes.h"
#include "views/ActionLines.h"
#include "views/TVFMLoader.h"
#include "views/ViewMessages.h"
#include "views/forms/TDesigner.h"
#include "views/forms/TPropertyGrid.h"
#include "views/forms/Tf_InputAction.h"
#include "views/forms/Tf_InputExpr.h"
#include "views/forms/Tf_InputOptionExpr.h"
#include "views/forms/Tf_Property.h"
#include "views/forms/Tf_StrRule.h"
#include "views/forms/TfmViewDesigner.h"
#include "views_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>

using namespace pelor;
using namespace pelor::views;
using namespace pelor::test;

namespace {

// Searches the whole widget tree under w by object name and gives null if no QPushButton carries
// it. Callers use the result at once, so the name has to match exactly.
QPushButton* pushButton(QWidget* w, const char* name)
{
    return w->findChild<QPushButton*>(QString::fromUtf8(name));
}

// Keeps the list's order, so comparing the result checks order and count as well as content; an
// empty box gives an empty list.
QStringList items(const QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

QStringList items(const QListWidget* l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}

// An empty memo is handled apart because QString::split turns an empty string into a list holding
// one empty string, which would count as a line. A trailing line break in the memo likewise yields
// an empty last entry.
QStringList memoLines(const Tf_InputAction* ed)
{
    const QString text = ed->Memo()->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

// Fixture with the designer open on the default view of library "1" at file level. The tests
// either prepare the action editor and work its widgets directly, or open a dialog modally and act
// on it from a whenModal handler.
class DesignerDialogs : public ViewsDb {
protected:
    void SetUp() override
    {
        ViewsDb::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it is asked for
        // here; otherwise the lines below would run on a fixture that was not set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Added before the designer opens, so that the view and the field lists already include
        // 档号. Several tests rely on the control EDT_档号 and on the field being last in the list.
        addFileField(QStringLiteral("DH"), QStringLiteral("档号"), 1);
        ctx->CurLib.Code = QStringLiteral("1");
        ctx->CurLib.ChName = QStringLiteral("文书");
        ctx->CurLib.LibType = ltLibFile;
        designer = new TDesigner(*ctx);
        designer->Open();
        window = designer->ActiveWindow();
        // A fatal failure here keeps the test body from running, but TearDown still runs, which is
        // why it checks window for null.
        ASSERT_NE(window, nullptr);
        window->resize(600, 400);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // Closing a modified window asks whether to save. Clearing the flag leaves nothing to ask
        // about during teardown, whatever the test changed.
        if (window)
            window->Design().Doc().ViewModified = false;
        // The designer was built on *ctx, so it goes before the base class takes its fixture down.
        // Deleting a null pointer does nothing, which covers a SetUp that returned early.
        delete designer.data();
        ViewsDb::TearDown();
    }
    ViewDesign& design() { return window->Design(); }
    // Readies the action editor without running it modally. Prepare fills the lists from the
    // design as it stands at that moment, so a test that adds or deletes components has to do so
    // before calling this. The memo is emptied so that line numbers in a test start at zero.
    Tf_InputAction* editor()
    {
        Tf_InputAction* ed = designer->ActionDialog();
        ed->Memo()->clear();
        ed->Prepare(&design());
        return ed;
    }
    void choose(Tf_InputAction* ed, const QString& action)
    {
        // The position in ActionWords() serves as the list index, a match the first test checks.
        // setCurrentIndex emits currentIndexChanged but not activated, so the page follows without
        // a user's choice; choosing the action that is already current emits nothing.
        ed->ActionList()->setCurrentIndex(int(ActionWords().indexOf(action)));
    }
    // The pointer is borrowed from the design's list and null if the name is unknown. After a
    // reload or a deletion it has to be looked up again.
    TComponentRecord* named(const QString& name)
    {
        for (auto& c : design().Components())
            if (c->Name() == name)
                return c.get();
        return nullptr;
    }
    // Makes the component current in the property window and places the row's editor.
    QToolButton* dotsOf(TComponentRecord* comp, const QString& caption)
    {
        // Selecting comes first because the property window follows the selection; only then do
        // the grid's rows belong to comp and can be searched by caption.
        design().SetSelection({comp});
        TPropertyGrid* grid = designer->PropertyWindow()->Grid();
        for (int i = 0; i < grid->RowCountShown(); ++i)
            if (grid->RowRecord(i)->RowCaption == caption) {
                // Column 1 holds the values, and making its cell current is what places the row's
                // editor with the button.
                grid->setCurrentCell(i, 1);
                return grid->DotsButton();
            }
        // No shown row has the caption. The tests assert on this before they click.
        return nullptr;
    }

    // A QPointer turns null when the designer is destroyed, so teardown cannot delete it twice.
    QPointer<TDesigner> designer;
    // Borrowed from the designer, which is why TearDown does not delete it.
    TfmViewDesigner* window = nullptr;
};

// The expected names are derived from the design instead of being written out, so the test follows
// the default view. Preparing the action editor must also leave the string-rule dialog's control
// list filled, as that dialog is not opened here.
TEST_P(DesignerDialogs, TheEditorsListsComeFromTheActiveWindowWithoutLabels)
{
    Tf_InputAction* ed = editor();
    EXPECT_EQ(ed->windowTitle(), QStringLiteral("输入动作"));
    QStringList expected;
    for (auto& c : design().Components())
        if (c->ToolKind != etLabel)
            expected << c->Name();
    // With no names expected, empty boxes would match and the loop would prove nothing.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_FALSE(expected.contains(QStringLiteral("LBL_题名")));
    for (QComboBox* c : {ed->JumpControl(), ed->IntControl(), ed->CopyControl(), ed->AddControl(),
                         designer->StrRuleDialog()->ControlList()}) {
        // The boxes share one check, so the object name tells which of them failed.
        EXPECT_EQ(items(c), expected) << qPrintable(c->objectName());
        EXPECT_EQ(c->currentIndex(), 0);
    }
    EXPECT_EQ(items(ed->ActionList()), ActionWords());
    EXPECT_EQ(ed->ActionList()->currentText(), QStringLiteral("JUMP"));
    EXPECT_EQ(ed->Pages()->currentWidget()->objectName(), QStringLiteral("Jump"));
    EXPECT_EQ(ed->Hint()->text(), QStringLiteral("转移鼠标焦点到指定位置"));
    EXPECT_EQ(ed->JumpCaption()->text(), QStringLiteral("将输入焦点转移到："));
}

// Follows the page, caption and hint through several actions. Fields are filled with other values
// before their action is chosen, so the start values seen afterwards prove a reset and not merely
// a fresh dialog.
TEST_P(DesignerDialogs, EachActionShowsItsPageWithItsStartValues)
{
    Tf_InputAction* ed = editor();
    choose(ed, QStringLiteral("CHECKUP"));
    EXPECT_EQ(ed->Pages()->currentWidget()->objectName(), QStringLiteral("Jump"));
    EXPECT_EQ(ed->JumpCaption()->text(), QStringLiteral("进行检查的值为："));
    EXPECT_EQ(ed->Hint()->text(), QStringLiteral("检查输入当前编辑框的值是否合法"));
    choose(ed, QStringLiteral("SUM"));
    EXPECT_EQ(ed->Pages()->currentWidget()->objectName(), QStringLiteral("SetValue"));

    // Index 1 and width 9 must both fall back to 0 when CHANGEINTTOSTR is chosen.
    ed->IntControl()->setCurrentIndex(1);
    ed->IntLength()->setText(QStringLiteral("9"));
    choose(ed, QStringLiteral("CHANGEINTTOSTR"));
    EXPECT_EQ(ed->Pages()->currentWidget()->objectName(), QStringLiteral("ShowIntLikeStr"));
    EXPECT_EQ(ed->IntControl()->currentIndex(), 0);
    EXPECT_EQ(ed->IntLength()->text(), QStringLiteral("0"));

    ed->CopyStart()->setText(QStringLiteral("3"));
    choose(ed, QStringLiteral("COPY"));
    EXPECT_EQ(ed->CopyStart()->text(), QStringLiteral("0"));
    EXPECT_EQ(ed->CopyLength()->text(), QStringLiteral("0"));

    choose(ed, QStringLiteral("ADDINTODATABASE"));
    EXPECT_EQ(ed->Pages()->currentWidget()->objectName(), QStringLiteral("ADDINTODATABASE"));
    EXPECT_EQ(ed->Hint()->text(), QStringLiteral("将当前编辑框的值写入数据库其它表中"));
    // The list offers the library by its Chinese name; the table name P_MJ appears only in the
    // finished action line.
    EXPECT_EQ(items(ed->LibList()), QStringList{QStringLiteral("密级")});
    EXPECT_EQ(items(ed->LibFieldList()), (QStringList{QStringLiteral("密级代码"), QStringLiteral("密级名称")}));
    EXPECT_EQ(ed->LibFieldList()->currentIndex(), 0);
    EXPECT_TRUE(ed->StoreAll()->isChecked());
    EXPECT_EQ(ed->AddStart()->text(), QStringLiteral("0"));
    EXPECT_EQ(ed->AddLength()->text(), QStringLiteral("0"));
    EXPECT_FALSE(ed->AddStart()->isEnabled());
    EXPECT_FALSE(ed->AddLength()->isEnabled());
    // Switching to part and back shows that the two fields follow the radio buttons in both
    // directions, not just at the start.
    ed->StorePart()->setChecked(true);
    EXPECT_TRUE(ed->AddStart()->isEnabled());
    EXPECT_TRUE(ed->AddLength()->isEnabled());
    ed->StoreAll()->setChecked(true);
    EXPECT_FALSE(ed->AddLength()->isEnabled());

    // A rule left from earlier use must be gone once STRRULE is chosen, or it would end up in the
    // next line written.
    ed->RuleEdit()->setText(QStringLiteral(" !X;"));
    choose(ed, QStringLiteral("STRRULE"));
    EXPECT_EQ(ed->Pages()->currentWidget()->objectName(), QStringLiteral("Expression"));
    EXPECT_TRUE(ed->RuleEdit()->text().isEmpty());
    // Fields come in catalogue order, so 档号, which SetUp added, stands last.
    EXPECT_EQ(items(ed->RuleField()), (QStringList{QStringLiteral("题名"), QStringLiteral("日期"), QStringLiteral("备注"),
                                                   QStringLiteral("密级"), QStringLiteral("档号")}));
    EXPECT_EQ(ed->RuleField()->currentIndex(), 0);
}

// Runs one editor through a table of cases and presses the add button once for each, so the memo
// grows by a line at a time. The finished lines are then parsed by GetActCode, which ties the
// format the editor writes to the format the form reads.
TEST_P(DesignerDialogs, AddActionWritesEveryLineForm)
{
    // A parameter library whose field catalogue is gone: its field lookup finds nothing.
    defineTable(QStringLiteral("P_BG"), {{"DID", "ID", 3, 0, 1, 1, 1, 21, 0}, {"BGQX", "保管期限", 1, 10, 0, 0, 0, 0, 0}});
    // Gives the library the Chinese name under which a case below picks it. This happens before
    // editor() and choose(), so the library is there when the list is read.
    run("UPDATE S_ALL SET TBLCHNAME=?, TBLTYPE=2 WHERE TBLENNAME=?", {QStringLiteral("保管期限"), QStringLiteral("P_BG")});
    run("DROP TABLE F_P_BG");
    // One round of input and the line it must produce. An empty control, library or field leaves
    // that selection as it is, while width, start, length and text are written even when empty.
    // start and length serve both COPY and ADDINTODATABASE; text serves as expression and as rule.
    struct Case {
        const char* action;
        const char* control;
        const char* width;
        const char* start;
        const char* length;
        const char* library;
        const char* field;
        bool part;
        const char* text;  // the expression, or the rule
        const char* line;
    };
    // Names picked in the lists become codes in the line: 密级 with 密级名称 gives @@P_MJ &MJMC. Start
    // and length appear only when a part is stored, so 1 and 3 add " !1 !!3". Without a field
    // catalogue the & stands alone. A rule begins with its own blank, so "**DH" and " !DA-; ~4;"
    // join without another.
    const Case cases[] = {
        {"JUMP", "EDT_题名", "", "", "", "", "", false, "", "JUMP EDT_题名"},
        {"SETVALUE", "", "", "", "", "", "", false, "\"档号:\"#$%FILE%.档号", "SETVALUE \"档号:\"#$%FILE%.档号"},
        {"SUM", "", "", "", "", "", "", false, "3#x#4", "SUM 3#x#4"},
        {"CHECKUP", "MMO_备注", "", "", "", "", "", false, "", "CHECKUP @D_FILE1 @@MMO_备注"},
        {"UPPERCASE", "EDT_题名", "", "", "", "", "", false, "", "UPPERCASE @EDT_题名"},
        {"LOWERCASE", "MMO_备注", "", "", "", "", "", false, "", "LOWERCASE @MMO_备注"},
        {"CHANGEINTTOSTR", "EDT_题名", "5", "", "", "", "", false, "", "CHANGEINTTOSTR @5 @@EDT_题名"},
        {"COPY", "MMO_备注", "", "4", "2", "", "", false, "", "COPY @MMO_备注 @@4 @@@2"},
        {"ADDINTODATABASE", "EDT_题名", "", "", "", "密级", "密级名称", false, "", "ADDINTODATABASE @EDT_题名 @@P_MJ &MJMC"},
        {"ADDINTODATABASE", "EDT_题名", "", "1", "3", "密级", "密级代码", true, "",
         "ADDINTODATABASE @EDT_题名 @@P_MJ &MJDM !1 !!3"},
        {"ADDINTODATABASE", "MMO_备注", "", "", "", "保管期限", "", false, "", "ADDINTODATABASE @MMO_备注 @@P_BG &"},
        {"STRRULE", "", "", "", "", "", "档号", false, " !DA-; ~4;", "STRRULE *D_FILE1 **DH !DA-; ~4;"},
        {"STRRULE", "", "", "", "", "", "题名", false, " @EDT_题名 @@0 @@@0;", "STRRULE *D_FILE1 **TITLE @EDT_题名 @@0 @@@0;"},
    };
    Tf_InputAction* ed = editor();
    QStringList expected;
    for (const Case& c : cases) {
        const QString action = QString::fromUtf8(c.action);
        // The action is chosen before the fields are filled, because changing it puts its page
        // back to start values.
        choose(ed, action);
        const QString control = QString::fromUtf8(c.control);
        // The control is selected in the boxes of several pages at once; the line may take it only
        // from the page of the chosen action.
        for (QComboBox* list : {ed->JumpControl(), ed->IntControl(), ed->CopyControl(), ed->AddControl()})
            if (!control.isEmpty())
                list->setCurrentIndex(list->findText(control));
        // The same holds for the texts: they go to several pages whatever the action, so a line
        // that read a foreign page's field would show it.
        ed->SetValueEdit()->setText(QString::fromUtf8(c.text));
        ed->IntLength()->setText(QString::fromUtf8(c.width));
        ed->CopyStart()->setText(QString::fromUtf8(c.start));
        ed->CopyLength()->setText(QString::fromUtf8(c.length));
        if (*c.library) {
            ed->LibList()->setCurrentIndex(ed->LibList()->findText(QString::fromUtf8(c.library)));
            // setCurrentIndex does not emit activated, which stands for a user's choice. It is
            // emitted by hand before the field is picked, so that the field list belongs to the
            // chosen library.
            emit ed->LibList()->activated(ed->LibList()->currentIndex());
        }
        if (*c.field) {
            // Two pages have a field list of their own, and the same column of the table serves
            // both.
            QComboBox* fields = action == QLatin1String("STRRULE") ? ed->RuleField() : ed->LibFieldList();
            fields->setCurrentIndex(fields->findText(QString::fromUtf8(c.field)));
        }
        (c.part ? ed->StorePart() : ed->StoreAll())->setChecked(true);
        // setText also works on a disabled line edit, so the values can be set whether the whole
        // text or a part is stored.
        ed->AddStart()->setText(QString::fromUtf8(c.start));
        ed->AddLength()->setText(QString::fromUtf8(c.length));
        ed->RuleEdit()->setText(QString::fromUtf8(c.text));
        ed->AddActionButton()->click();
        expected << QString::fromUtf8(c.line);
        // QStringList::value gives an empty string for an index past the end, so a line that was
        // not written fails the comparison instead of reading out of range.
        EXPECT_EQ(memoLines(ed).value(expected.size() - 1), QString::fromUtf8(c.line)) << c.action;
    }
    // Comparing the whole memo as well shows that later additions left earlier lines alone and
    // added nothing else.
    EXPECT_EQ(memoLines(ed), expected);
    // The form reads every line back with its word's code.
    int pos = 0, code = 0;
    QString argument;
    for (const QString& line : expected) {
        // GetActCode moves pos on by itself; the loop only supplies the line to compare with. One
        // call therefore has to consume exactly one line.
        ASSERT_TRUE(GetActCode(prompter, expected, pos, code, argument));
        EXPECT_EQ(ActionWord(code), line.section(QLatin1Char(' '), 0, 0)) << qPrintable(line);
        // The argument is everything after the first blank, with later blanks kept: "COPY @MMO_备注
        // @@4 @@@2" gives "@MMO_备注 @@4 @@@2".
        EXPECT_EQ(argument, line.section(QLatin1Char(' '), 1)) << qPrintable(line);
    }
    // Running out of lines is a plain false, told apart from a malformed line by the absence of
    // the format message.
    EXPECT_FALSE(GetActCode(prompter, expected, pos, code, argument));
    EXPECT_FALSE(prompter.hasShown(QStringLiteral("不正确的VFM文件格式: GETACTCODE\r请与供应商联系")));
}

// Carries one line the whole way: the editor writes it, a form gets it as a click action, and the
// click computes the next serial number from the table.
TEST_P(DesignerDialogs, ASerialRuleTheEditorWroteRunsInTheForm)
{
    // With 0007 and 0012 stored under the prefix DA-, the next number is 13, which the rule's
    // width of 4 pads to DA-0013.
    run("INSERT INTO D_FILE1(DID,TITLE,DH) VALUES(1,'甲','DA-0007')");
    run("INSERT INTO D_FILE1(DID,TITLE,DH) VALUES(2,'乙','DA-0012')");
    Tf_InputAction* ed = editor();
    choose(ed, QStringLiteral("STRRULE"));
    ed->RuleField()->setCurrentIndex(ed->RuleField()->findText(QStringLiteral("档号")));
    ed->RuleEdit()->setText(QStringLiteral(" !DA-; ~4;"));
    ed->AddActionButton()->click();
    // Fatal, because the form below runs exactly this line.
    ASSERT_EQ(memoLines(ed), QStringList{QStringLiteral("STRRULE *D_FILE1 **DH !DA-; ~4;")});

    TVFMLoader form(*ctx);
    form.LibCode = QStringLiteral("1");
    form.LibType = ltLibFile;
    ASSERT_TRUE(form.LoadView());
    // The index is cast to size_t two lines on, where a negative value would become a huge one.
    const int at = form.ComponentIndex(QStringLiteral("EDT_档号"));
    ASSERT_GE(at, 0);
    TComponentRecord* comp = form.ComponentsList()[size_t(at)].get();
    // The action is set on this form's own record only; the stored view stays as it was.
    comp->OnClickParams() = memoLines(ed);
    form.CreateControls();
    FormControl* edit = form.ControlOf(comp);
    ASSERT_NE(edit, nullptr);
    form.Click(edit);
    EXPECT_EQ(edit->text, QStringLiteral("DA-0013"));
    // The same control is clicked again with the table empty. It must start at DA-0001, so the
    // number comes from the rows present at the click and not from the text the control already
    // holds.
    run("DELETE FROM D_FILE1");
    form.Click(edit);
    EXPECT_EQ(edit->text, QStringLiteral("DA-0001"));
}

// The edge case of a view without any control that could be a target: the lists are empty, and
// adding an action still works.
TEST_P(DesignerDialogs, AWindowOfLabelsOnlyGivesEmptyListsAndABareJump)
{
    std::vector<TComponentRecord*> others;
    for (auto& c : design().Components())
        if (c->ToolKind != etLabel)
            others.push_back(c.get());
    // The pointers are gathered first and deleted afterwards, so the component list does not
    // change while it is being walked. They dangle once DeleteSelection has run.
    design().SetSelection(others);
    design().DeleteSelection();
    // Has to come after the deletion, since preparing the editor is what reads the components.
    Tf_InputAction* ed = editor();
    for (QComboBox* c : {ed->JumpControl(), ed->IntControl(), ed->CopyControl(), ed->AddControl(),
                         designer->StrRuleDialog()->ControlList()})
        EXPECT_EQ(c->count(), 0) << qPrintable(c->objectName());
    ed->AddActionButton()->click();
    // The word and its separating blank are written even without a control name, so the line ends
    // in a blank.
    EXPECT_EQ(memoLines(ed), QStringList{QStringLiteral("JUMP ")});
}

// Edit runs the dialog modally and takes the lines as both input and output: OK overwrites them
// and returns true, Cancel returns false and leaves them alone.
TEST_P(DesignerDialogs, OkDropsBlankLinesKeepsTypedOnesCancelKeepsTheOldList)
{
    Tf_InputAction* ed = designer->ActionDialog();
    QStringList lines{QStringLiteral("CALL INPUTFLB")};
    // The handler is set before Edit is called, because Edit does not return until the handler has
    // closed the dialog.
    whenModal([](QWidget* m) {
        auto* d = static_cast<Tf_InputAction*>(m);
        EXPECT_EQ(d->Memo()->toPlainText(), QStringLiteral("CALL INPUTFLB"));
        // Holds an empty line, one of blanks only, one with leading blanks and a line break at the
        // end. Only the first two kinds are dropped; the typed line must keep its two leading
        // blanks, so lines are not trimmed.
        d->Memo()->setPlainText(QStringLiteral("CALL INPUTFLB\n\n   \n  my own line\n"));
        d->AddActionButton()->click();
        pushButton(d, "btnOK")->click();
    });
    EXPECT_TRUE(ed->Edit(lines, &design()));
    // The added jump names the first entry of the list, since the handler chose no control.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("CALL INPUTFLB"), QStringLiteral("  my own line"),
                                  QStringLiteral("JUMP ") + ed->JumpControl()->itemText(0)}));
    const QStringList before = lines;
    whenModal([](QWidget* m) {
        auto* d = static_cast<Tf_InputAction*>(m);
        d->Memo()->setPlainText(QStringLiteral("JUMP X"));
        pushButton(d, "btnCancel")->click();
    });
    // The memo had already been replaced with another line, so unchanged lines show that Cancel
    // discards the dialog's text.
    EXPECT_FALSE(ed->Edit(lines, &design()));
    EXPECT_EQ(lines, before);
}

// Builds an expression from one part of each kind. The dialog starts with the text of the page and
// adds parts behind it; the page takes the result over only on OK.
TEST_P(DesignerDialogs, TheSetValuePageTakesTheExpressionDialogsResult)
{
    Tf_InputAction* ed = editor();
    choose(ed, QStringLiteral("SETVALUE"));
    ed->SetValueEdit()->setText(QStringLiteral("\"档号:\""));
    whenModal([this](QWidget* m) {
        auto* d = static_cast<Tf_InputExpr*>(m);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("输入表达式"));
        EXPECT_EQ(d->ExprEdit()->text(), QStringLiteral("\"档号:\""));
        EXPECT_EQ(items(d->FieldList()), design().SourceFields());
        // Labels are among the controls of the expression dialog.
        EXPECT_TRUE(items(d->ControlList()).contains(QStringLiteral("LBL_题名")));
        EXPECT_EQ(d->FieldList()->currentRow(), 0);
        EXPECT_EQ(d->ControlList()->currentRow(), 0);
        // Stays disabled while the string field is empty, which keeps an empty literal out of the
        // expression.
        EXPECT_FALSE(pushButton(d, "btnAddString")->isEnabled());
        // Nothing while no default value is chosen.
        pushButton(d, "btnAddDefault")->click();
        EXPECT_EQ(d->ExprEdit()->text(), QStringLiteral("\"档号:\""));
        d->FieldList()->setCurrentRow(int(items(d->FieldList()).indexOf(QStringLiteral("题名"))));
        pushButton(d, "btnAddField")->click();
        // The entry is put in by hand, so the test does not depend on the view's own sources
        // offering a field of the current volume.
        d->FieldList()->addItem(QStringLiteral("当前卷.题名"));
        d->FieldList()->setCurrentRow(d->FieldList()->count() - 1);
        // Emitted by hand to stand for a double click, which must add the field just as the button
        // does.
        emit d->FieldList()->itemDoubleClicked(d->FieldList()->currentItem());
        d->ControlList()->setCurrentRow(int(items(d->ControlList()).indexOf(QStringLiteral("EDT_题名"))));
        pushButton(d, "btnAddControl")->click();
        d->DefaultList()->setCurrentRow(2);
        pushButton(d, "btnAddDefault")->click();
        d->StringEdit()->setText(QStringLiteral("-"));
        EXPECT_TRUE(pushButton(d, "btnAddString")->isEnabled());
        pushButton(d, "btnAddString")->click();
        pushButton(d, "btnOK")->click();
    });
    ed->SetValueExprButton()->click();
    // Parts are joined by #. A field gets a leading $, the source 当前卷 becomes %VOL%, a control and
    // a default value stand as they are, and the typed - is put in quotes.
    EXPECT_EQ(ed->SetValueEdit()->text(), QStringLiteral("\"档号:\"#$题名#$%VOL%.题名#EDT_题名#当前时间#\"-\""));
    whenModal([](QWidget* m) {
        static_cast<Tf_InputExpr*>(m)->ExprEdit()->setText(QStringLiteral("x"));
        pushButton(m, "btnCancel")->click();
    });
    ed->SetValueExprButton()->click();
    // The cancelled run had set the text to x, which must not reach the page.
    EXPECT_EQ(ed->SetValueEdit()->text(), QStringLiteral("\"档号:\"#$题名#$%VOL%.题名#EDT_题名#当前时间#\"-\""));
}

// Each press of the add button appends one item of the chosen mode. An item begins with a blank
// and ends with a semicolon, so " !DA-;" and " ~4;" simply follow one another to form the rule.
TEST_P(DesignerDialogs, TheRuleDialogBuildsTheSerialRuleAndCancelLeavesNone)
{
    Tf_InputAction* ed = editor();
    choose(ed, QStringLiteral("STRRULE"));
    ed->RuleField()->setCurrentIndex(ed->RuleField()->findText(QStringLiteral("档号")));
    whenModal([](QWidget* m) {
        auto* d = static_cast<Tf_StrRule*>(m);
        EXPECT_TRUE(d->DataMode()->isChecked());
        EXPECT_EQ(d->WidthEdit()->text(), QStringLiteral("4"));
        EXPECT_EQ(d->StartEdit()->text(), QStringLiteral("0"));
        // Start and length are locked while the whole text is taken, though their values still go
        // into the item, as the second run shows.
        EXPECT_FALSE(d->StartEdit()->isEnabled());
        EXPECT_FALSE(d->LengthEdit()->isEnabled());
        EXPECT_TRUE(d->DataGroup()->isEnabled());
        // Only the group of the chosen mode is open for input; the checks after each mode change
        // follow this.
        EXPECT_FALSE(d->ConnectorGroup()->isEnabled());
        EXPECT_FALSE(d->SerialGroup()->isEnabled());
        d->ConnectorMode()->setChecked(true);
        EXPECT_FALSE(d->DataGroup()->isEnabled());
        EXPECT_TRUE(d->ConnectorGroup()->isEnabled());
        d->ConnectorEdit()->setText(QStringLiteral("DA-"));
        d->AddButton()->click();
        d->SerialMode()->setChecked(true);
        EXPECT_TRUE(d->SerialGroup()->isEnabled());
        // The serial item takes the preset width of 4, which nothing here has altered.
        d->AddButton()->click();
        EXPECT_EQ(d->Rule(), QStringLiteral(" !DA-; ~4;"));
        pushButton(d, "btnOK")->click();
    });
    ed->RuleExprButton()->click();
    EXPECT_EQ(ed->RuleEdit()->text(), QStringLiteral(" !DA-; ~4;"));
    ed->AddActionButton()->click();
    EXPECT_EQ(memoLines(ed), QStringList{QStringLiteral("STRRULE *D_FILE1 **DH !DA-; ~4;")});

    // A data item writes start and length as typed, also while the whole text is chosen; Cancel
    // clears the rule and the action editor keeps its own.
    whenModal([](QWidget* m) {
        auto* d = static_cast<Tf_StrRule*>(m);
        // The dialog opens without a rule even though the action editor holds one, so a new rule
        // replaces the old one and does not extend it.
        EXPECT_TRUE(d->Rule().isEmpty());
        EXPECT_TRUE(d->ConnectorEdit()->text().isEmpty());
        // Chosen explicitly, so that the step does not depend on the mode in which a reopened
        // dialog starts.
        d->DataMode()->setChecked(true);
        d->AddButton()->click();
        EXPECT_EQ(d->Rule(), QStringLiteral(" @") + d->ControlList()->itemText(0) + QStringLiteral(" @@0 @@@0;"));
        d->PartChoice()->setChecked(true);
        EXPECT_TRUE(d->StartEdit()->isEnabled());
        pushButton(d, "btnCancel")->click();
    });
    ed->RuleExprButton()->click();
    // Both sides are checked: the dialog has dropped its item, and the editor still has the rule
    // from the first run.
    EXPECT_TRUE(designer->StrRuleDialog()->Rule().isEmpty());
    EXPECT_EQ(ed->RuleEdit()->text(), QStringLiteral(" !DA-; ~4;"));
}

// The dialog turns each row of a parameter library into an option: the expression gives the text
// to show, the value field gives what the option stands for.
TEST_P(DesignerDialogs, TheOptionDialogTestsTheLibrarysRows)
{
    // Code and name differ in each row, so the value label reveals which of the two fields it was
    // read from.
    const char* rows[][2] = {{"1", "公开"}, {"2", "秘密"}, {"3", "机密"}, {"4", "绝密"}};
    int did = 1;
    for (const auto& r : rows)
        run("INSERT INTO P_MJ(DID,MJDM,MJMC) VALUES(?,?,?)", {did++, QString::fromUtf8(r[0]), QString::fromUtf8(r[1])});
    Tf_InputOptionExpr* dlg = designer->OptionDialog();
    QString expr = QStringLiteral("$密级名称");
    QString value = QStringLiteral("密级代码");
    whenModal([](QWidget* m) {
        auto* d = static_cast<Tf_InputOptionExpr*>(m);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("自定义选项构成"));
        EXPECT_EQ(d->ParamLib(), QStringLiteral("P_MJ"));
        EXPECT_EQ(items(d->FieldList()), (QStringList{QStringLiteral("密级代码"), QStringLiteral("密级名称")}));
        EXPECT_EQ(d->ValueFieldList()->currentText(), QStringLiteral("密级代码"));
        // The options are worked out on opening, before the test button has been pressed.
        EXPECT_EQ(items(d->TestList()), (QStringList{"公开", "秘密", "机密", "绝密"}));
        EXPECT_EQ(d->ValueLabel()->text(), QStringLiteral("1"));
        d->TestList()->setCurrentRow(3);
        // The label follows the current row: the fourth row, 绝密, has the code 4.
        EXPECT_EQ(d->ValueLabel()->text(), QStringLiteral("4"));
        EXPECT_FALSE(d->AddStringButton()->isEnabled());
        EXPECT_FALSE(d->AddFieldButton()->isEnabled());
        // Emptied first, because parts are added behind the existing text and $密级名称 would
        // otherwise remain in front.
        d->ExprEdit()->clear();
        d->StringEdit()->setText(QStringLiteral("档案"));
        d->AddStringButton()->click();
        d->FieldList()->setCurrentRow(1);
        EXPECT_TRUE(d->AddFieldButton()->isEnabled());
        d->AddFieldButton()->click();
        EXPECT_EQ(d->ExprEdit()->text(), QStringLiteral("\"档案\"#$密级名称"));
        // Computes the list anew from the edited expression, so the second row becomes 档案 followed
        // by 秘密, and the first row is current again.
        d->TestButton()->click();
        EXPECT_EQ(d->TestList()->item(1)->text(), QStringLiteral("档案秘密"));
        EXPECT_EQ(d->TestList()->currentRow(), 0);
        d->ValueFieldList()->setCurrentIndex(1);
        // setCurrentIndex alone does not emit activated, so the user's choice of a value field is
        // imitated by hand.
        emit d->ValueFieldList()->activated(1);
        d->TestList()->setCurrentRow(1);
        EXPECT_EQ(d->ValueLabel()->text(), QStringLiteral("秘密"));
        pushButton(d, "btnOK")->click();
    });
    // The library is passed by its Chinese name, and the dialog finds the table P_MJ itself. On OK
    // both strings are overwritten with the dialog's state.
    EXPECT_TRUE(dlg->Edit(QStringLiteral("密级"), expr, value));
    EXPECT_EQ(expr, QStringLiteral("\"档案\"#$密级名称"));
    EXPECT_EQ(value, QStringLiteral("密级名称"));
}

// Follows an edit from the grid's button through the dialog to the component, then through the
// database and back.
TEST_P(DesignerDialogs, ReturnDotsEditsTheRowsLinesAndTheViewKeepsThemStored)
{
    TComponentRecord* edit = named(QStringLiteral("EDT_题名"));
    ASSERT_NE(edit, nullptr);
    edit->OnReturnParams() = QStringList{QStringLiteral("CALL X")};
    QToolButton* dots = dotsOf(edit, QStringLiteral("按回车时"));
    ASSERT_NE(dots, nullptr);
    // Setting up the test must not count as a change, so a set flag afterwards can only come from
    // the dialog's OK.
    design().Doc().ViewModified = false;
    whenModal([](QWidget* m) {
        // The button could open some other dialog, so the type is checked at run time here.
        auto* d = dynamic_cast<Tf_InputAction*>(m);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->Memo()->toPlainText(), QStringLiteral("CALL X"));
        d->JumpControl()->setCurrentIndex(d->JumpControl()->findText(QStringLiteral("MMO_备注")));
        d->AddActionButton()->click();
        pushButton(d, "btnOK")->click();
    });
    dots->click();
    const QStringList lines{QStringLiteral("CALL X"), QStringLiteral("JUMP MMO_备注")};
    EXPECT_EQ(edit->OnReturnParams(), lines);
    EXPECT_TRUE(design().ViewModified());
    ASSERT_TRUE(design().SaveView());
    ASSERT_TRUE(window->ReloadView());
    // Looked up again, because edit points to a record from before the reload.
    TComponentRecord* reloaded = named(QStringLiteral("EDT_题名"));
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->OnReturnParams(), lines);
}

TEST_P(DesignerDialogs, InitialValueDotsOpensTheExpressionDialog)
{
    TComponentRecord* edit = named(QStringLiteral("EDT_题名"));
    ASSERT_NE(edit, nullptr);
    QToolButton* dots = dotsOf(edit, QStringLiteral("初始值"));
    ASSERT_NE(dots, nullptr);
    whenModal([](QWidget* m) {
        auto* d = dynamic_cast<Tf_InputExpr*>(m);
        ASSERT_NE(d, nullptr);
        d->DefaultList()->setCurrentRow(0);
        pushButton(d, "btnAddDefault")->click();
        pushButton(d, "btnOK")->click();
    });
    dots->click();
    // The expression was empty, so the default value stands alone with no # in front of it.
    EXPECT_EQ(edit->InitValue(), QStringLiteral("登录用户名称"));
    // The cell has to be refreshed as well as the record, or the grid would keep showing the old
    // value.
    EXPECT_EQ(designer->PropertyWindow()->Grid()->item(1, 1)->text(), QStringLiteral("登录用户名称"));
}

// Two ways in which the options cannot be edited: no library is chosen, or the library is unknown.
// Both must end in one message with expression, value and dialog left as they were.
TEST_P(DesignerDialogs, OptionDotsWantsALibraryAndReportsAMissingOne)
{
    TComponentRecord& combo = design().CreateComponent(etComboBox, {300, 300, 400, 320});
    combo.setOptionExpr(QStringLiteral("$密级名称"));
    QToolButton* dots = dotsOf(&combo, QStringLiteral("可选项构成"));
    ASSERT_NE(dots, nullptr);
    // Creating the component happens first, so the flag is cleared only now and can show that the
    // click changed nothing.
    design().Doc().ViewModified = false;
    prompter.clear();
    // No modal handler is waiting here: the request has to be refused with a message before the
    // dialog opens.
    dots->click();
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("您应该先选择参数库类型!")});
    EXPECT_EQ(combo.OptionExpr(), QStringLiteral("$密级名称"));
    EXPECT_FALSE(design().ViewModified());
    EXPECT_EQ(designer->OptionDialog()->isVisible(), false);

    // A library name without a catalogue row: the error's message reaches the user, nothing
    // changes.
    QString expr = QStringLiteral("$密级名称");
    QString value = QStringLiteral("密级名称");
    prompter.clear();
    // Calls the editor hook on the context directly. An error must come back as false with a
    // message, not as an exception.
    EXPECT_FALSE(ctx->editors.editOptions(QStringLiteral("保管期限"), expr, value));
    ASSERT_EQ(prompter.texts().size(), 1);
    // The expected text is taken from a ViewError built the same way, so the test does not repeat
    // how the message is put together.
    EXPECT_EQ(prompter.texts()[0],
              ViewError(QStringLiteral("不存在指定类型的库定义"), QStringLiteral("INPUTOPTIONEXPR.SETOPTIONEXPR")).message());
    EXPECT_EQ(prompter.shown()[0].caption, QStringLiteral("错误"));
    EXPECT_EQ(expr, QStringLiteral("$密级名称"));
    EXPECT_EQ(value, QStringLiteral("密级名称"));
}

// A TEST_P body runs only if its suite is instantiated. This does so for the database backends, so
// the tests above have to hold on each of them.
PELOR_BOTH_BACKENDS(DesignerDialogs);

}  // namespace
