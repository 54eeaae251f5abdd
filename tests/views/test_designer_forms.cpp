// SPDX-License-Identifier: GPL-3.0-or-later
// The designer on screen (offscreen): the palette, the design window driven by real mouse and
// key events, the property window, the SQL dialog, the controller and the test run.
#include "support/ModalHelpers.h"
#include "support/MouseEvents.h"
#include "views/ViewMessages.h"
#include "views/forms/TDesigner.h"
#include "views/forms/TPropertyGrid.h"
#include "views/forms/Tf_DesignerTool.h"
#include "views/forms/Tf_InputSQL.h"
#include "views/forms/Tf_Property.h"
#include "views/forms/TVFMForm.h"
#include "views/forms/TfmTest.h"
#include "views/forms/TfmViewDesigner.h"
#include "views_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

using namespace pelor;
using namespace pelor::views;
using namespace pelor::test;

namespace {

// Fixture that creates the designer but opens no window, so that a test can change the library or
// its level first. Tests send mouse and key events to the design surface and then check the
// design, the property window and the stored view against each other.
class DesignerForms : public ViewsDb {
protected:
    void SetUp() override
    {
        ViewsDb::SetUp();
        // The base class can skip or fail without ending this function, and ctx must not be used
        // then.
        if (IsSkipped() || HasFatalFailure())
            return;
        ctx->CurLib.Code = QStringLiteral("1");
        ctx->CurLib.ChName = QStringLiteral("文书");
        ctx->CurLib.LibType = ltLibFile;
        designer = new TDesigner(*ctx);
    }
    void TearDown() override
    {
        // One test lets the designer end itself; the QPointer is null by then and the delete does
        // nothing.
        delete designer.data();
        ViewsDb::TearDown();
    }
    // The size is fixed because the tests use surface coordinates, and the saved view must report
    // a width of 600. Null means that no window became active, so callers assert on the result.
    TfmViewDesigner* open()
    {
        designer->Open();
        TfmViewDesigner* w = designer->ActiveWindow();
        if (w) {
            w->resize(600, 400);
            // Lets the pending resize and paint events arrive before the first mouse event is
            // sent.
            QApplication::processEvents();
        }
        return w;
    }
    Tf_DesignerTool* palette() { return designer->ToolWindow(); }
    QToolButton* button(const char* name) { return palette()->Button(QString::fromUtf8(name)); }
    // Borrowed from the window's design and null if there is no such name; a reload or deletion
    // calls for a new lookup.
    TComponentRecord* named(TfmViewDesigner* w, const QString& name)
    {
        for (auto& c : w->Design().Components())
            if (c->Name() == name)
                return c.get();
        return nullptr;
    }
    // Reads the view back from the database, independently of what the window holds in memory.
    // Library and level are those set by SetUp, so it serves only for the file view.
    TComponentList stored(TViewRecord& view)
    {
        view.Context = ctx.get();
        view.ViewLibType = ltLibFile;
        TComponentList list;
        // EXPECT and not ASSERT, because gtest's fatal assertions return without a value and
        // cannot be used in a function that returns one.
        EXPECT_TRUE(LoadViewDef(*ctx, QStringLiteral("1"), ltLibFile, view, list));
        return list;
    }
    // The captions tell whose rows the grid shows, since a label, an edit and the view itself have
    // different sets.
    QStringList gridCaptions()
    {
        TPropertyGrid* g = designer->PropertyWindow()->Grid();
        QStringList out;
        for (int i = 0; i < g->RowCountShown(); ++i)
            out << g->RowRecord(i)->RowCaption;
        return out;
    }

    QPointer<TDesigner> designer;
};

// One component goes through its whole life with the mouse: drawn, moved, resized, saved and
// loaded again. Each step starts from the bounds the one before left, so the coordinates cannot be
// changed singly.
TEST_P(DesignerForms, DrawMoveResizeSaveAndReloadWithTheMouse)
{
    TfmViewDesigner* w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Design().Components().size(), 8u);  // the default view of D_FILE1
    QWidget* surface = w->Surface();

    click(button("sb_addEdit"));
    EXPECT_EQ(palette()->CurrentTool(), etEdit);
    // With a drawing tool chosen, the press and release points become opposite corners of the new
    // component.
    drag(surface, {300, 10}, {400, 40});
    TComponentRecord* edit = named(w, QStringLiteral("EDIT1"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->Bounds, (TBounds{300, 10, 400, 40}));
    // A tool serves for one component only; afterwards the palette is back at selecting, which the
    // move below needs.
    EXPECT_EQ(palette()->CurrentTool(), etGeneral);
    EXPECT_TRUE(button("sb_mouse")->isChecked());
    EXPECT_EQ(designer->PropertyWindow()->Associated(), edit);

    // The press lies inside the component, away from its handles, so the drag moves it by 10 and
    // 20: 300,10,400,40 becomes 310,30,410,60.
    drag(surface, {350, 25}, {360, 45});
    EXPECT_EQ(edit->Bounds, (TBounds{310, 30, 410, 60}));

    // Handle 8 lies at 411-415 × 61-65; the idle cursor shows it.
    mouse(surface, QEvent::MouseMove, {413, 63}, Qt::NoButton);
    EXPECT_EQ(surface->cursor().shape(), Qt::SizeFDiagCursor);
    // A point away from the component must bring the arrow back, so the cursor is worked out anew
    // on each idle move.
    mouse(surface, QEvent::MouseMove, {200, 200}, Qt::NoButton);
    EXPECT_EQ(surface->cursor().shape(), Qt::ArrowCursor);
    drag(surface, {413, 63}, {450, 80});
    // The corner lands on the release point itself. Adding the drag's distance of 37 and 17 to the
    // old corner would give 447 and 77.
    EXPECT_EQ(edit->Bounds, (TBounds{310, 30, 450, 80}));
    EXPECT_EQ(surface->cursor().shape(), Qt::ArrowCursor);

    click(button("sb_saveView"));
    EXPECT_FALSE(w->Design().ViewModified());
    TViewRecord view;
    TComponentList list = stored(view);
    // The eight components of the default view and the new one, which was added last and is stored
    // last.
    ASSERT_EQ(list.size(), 9u);
    EXPECT_EQ(list.back()->Name(), QStringLiteral("EDIT1"));
    EXPECT_EQ(list.back()->Bounds, (TBounds{310, 30, 450, 80}));
    // The component that was selected when the view was saved is also the one stored as its focus.
    EXPECT_EQ(view.FocusName, QStringLiteral("EDIT1"));
    EXPECT_EQ(view.Bounds.width(), 600);

    // Spoils the bounds in memory without saving, so the right ones can return only from the
    // stored view.
    edit->Bounds = {0, 0, 1, 1};
    EXPECT_TRUE(designer->ExecuteCommand(21));
    // The reload is followed by a new lookup, since the old pointer may belong to a record that is
    // gone.
    TComponentRecord* again = named(w, QStringLiteral("EDIT1"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Bounds, (TBounds{310, 30, 450, 80}));
    EXPECT_FALSE(w->Design().ViewModified());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("新界面"));
}

// Selection by band, click, Shift and Ctrl, then deletion by key. Each step changes the selection
// the next one starts from.
TEST_P(DesignerForms, ShiftCtrlBandAndDeleteThroughEvents)
{
    TfmViewDesigner* w = open();
    ASSERT_NE(w, nullptr);
    QWidget* surface = w->Surface();
    // A band from right to left over the first two labels (5-47 × 5-25 and 5-47 × 31-51),
    // short of the controls at 52.
    drag(surface, {49, 55}, {1, 1});
    EXPECT_EQ(w->Design().Selection().size(), 2u);
    // With two components selected the grid shows a single row, the same one it has for a view
    // with nothing selected.
    EXPECT_EQ(gridCaptions(), QStringList{QStringLiteral("标题")});
    // A click on the edit EDT_题名 (52-152 × 5-25) selects it alone; Shift adds DT_日期.
    click(surface, {100, 15});
    ASSERT_NE(w->Design().CurrentComp(), nullptr);
    EXPECT_EQ(w->Design().CurrentComp()->Name(), QStringLiteral("EDT_题名"));
    EXPECT_EQ(gridCaptions().size(), 10);
    mouse(surface, QEvent::MouseButtonPress, {100, 40}, Qt::LeftButton, Qt::ShiftModifier);
    mouse(surface, QEvent::MouseButtonRelease, {100, 40}, Qt::NoButton, Qt::ShiftModifier);
    EXPECT_EQ(w->Design().Selection().size(), 2u);
    // Ctrl on a component already selected takes it out again, which leaves EDT_题名 alone for the
    // deletion.
    mouse(surface, QEvent::MouseButtonPress, {100, 40}, Qt::LeftButton, Qt::ControlModifier);
    mouse(surface, QEvent::MouseButtonRelease, {100, 40}, Qt::NoButton, Qt::ControlModifier);
    ASSERT_EQ(w->Design().Selection().size(), 1u);

    Tf_Property* props = designer->PropertyWindow();
    ASSERT_EQ(props->Associated(), w->Design().CurrentComp());
    // The window acts on the release of the key, so no press is sent.
    QKeyEvent del(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
    // sendEvent delivers at once, so the deletion is done when the call returns.
    QApplication::sendEvent(w, &del);
    EXPECT_EQ(named(w, QStringLiteral("EDT_题名")), nullptr);
    EXPECT_EQ(w->Design().Components().size(), 7u);
    // The record has been deleted, so the property window must let go of its pointer to it.
    EXPECT_EQ(props->Associated(), nullptr);
    EXPECT_TRUE(w->Design().ViewModified());
}

// Hiding the palette suspends the chosen tool without forgetting it: the label tool is back when
// the palette is shown again.
TEST_P(DesignerForms, AHiddenPaletteActsAsTheSelectTool)
{
    TfmViewDesigner* w = open();
    ASSERT_NE(w, nullptr);
    click(button("sb_addLabel"));
    palette()->hide();
    EXPECT_EQ(palette()->CurrentTool(), etGeneral);
    palette()->SetCurrentTool(etEdit);  // ignored while hidden
    // With the label tool still in force this drag would have added a ninth component.
    drag(w->Surface(), {300, 200}, {400, 250});
    EXPECT_EQ(w->Design().Components().size(), 8u);
    palette()->show();
    // The edit tool requested while hidden left no trace, as the label button is still the one
    // checked.
    EXPECT_TRUE(button("sb_addLabel")->isChecked());
}

// Buttons are found by object name. The add buttons carry the tags 1 to 6, each a different one,
// while the other buttons in the table have 0.
TEST_P(DesignerForms, PaletteButtonsCarryNamesHintsAndTags)
{
    struct Case {
        const char* name;
        const char* hint;
        int tag;
    } cases[] = {
        {"sb_Stop", "结束编辑", 0},          {"sb_saveView", "保存视图", 0},
        {"sb_test", "测试", 0},              {"sb_mouse", "", 0},
        {"sb_addButton", "增加按钮", 5},      {"sb_addEdit", "增加编辑框", 2},
        {"sb_addCombo", "增加组合框", 4},     {"sb_addLabel", "增加标签", 1},
        {"sb_addMemo", "增加备注", 3},        {"sb_addDateTime", "增加日期/时间", 6},
        {"sb_alignLeft", "向左对齐", 0},      {"sb_sendToBack", "移到最后面", 0},
        {"sb_SpaceVEqually", "沿垂直方向均匀分布", 0},
    };
    for (const Case& c : cases) {
        QToolButton* b = button(c.name);
        // Fatal, because the checks below use the pointer.
        ASSERT_NE(b, nullptr) << c.name;
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(c.hint)) << c.name;
        EXPECT_EQ(b->property("tag").toInt(), c.tag) << c.name;
        EXPECT_EQ(b->size(), QSize(25, 25));
        EXPECT_EQ(b->y(), 7);
    }
    EXPECT_EQ(palette()->windowTitle(), QStringLiteral("工具"));
    EXPECT_EQ(designer->PropertyWindow()->windowTitle(), QStringLiteral("属性"));
}

// Text rows hand over their value when the row is left, list rows on choosing, and dialog rows on
// OK. The modified flag is cleared before each part, so that it tells what that part alone did.
TEST_P(DesignerForms, AListRowReportsAtOnceATextRowOnLeaving)
{
    TfmViewDesigner* w = open();
    ASSERT_NE(w, nullptr);
    click(w->Surface(), {20, 15});  // LBL_题名
    TComponentRecord* label = w->Design().CurrentComp();
    ASSERT_NE(label, nullptr);
    TPropertyGrid* grid = designer->PropertyWindow()->Grid();
    // The order matters below, where rows are addressed by number: 0 is the name, 3 the alignment
    // and 6 the mouse click.
    ASSERT_EQ(gridCaptions(), (QStringList{"名称", "字体", "数据库域名", "对齐方式", "可见", "标题",
                                           "按鼠标时", "双击鼠标时", "被激活时"}));
    // Row 0, the name, holds the edit: typing changes nothing until another row is chosen.
    ASSERT_NE(grid->EditBox(), nullptr);
    w->Design().Doc().ViewModified = false;
    grid->EditBox()->setText(QStringLiteral("LBL_TITLE"));
    EXPECT_EQ(label->Name(), QStringLiteral("LBL_题名"));
    EXPECT_FALSE(w->Design().ViewModified());
    // Does two things: leaving row 0 hands over the typed name, and entering row 3 places the list
    // used next.
    grid->setCurrentCell(3, 1);
    EXPECT_EQ(label->Name(), QStringLiteral("LBL_TITLE"));
    EXPECT_TRUE(w->Design().ViewModified());
    // The alignment list reports its choice at once.
    w->Design().Doc().ViewModified = false;
    ASSERT_NE(grid->ListBox(), nullptr);
    EXPECT_EQ(grid->ListBox()->currentText(), QStringLiteral("向左对齐"));
    // Emitted by hand for a user's choice; entry 3 is 向右对齐, and the same number is stored as the
    // alignment.
    emit grid->ListBox()->activated(3);
    EXPECT_EQ(label->Align(), 3);
    EXPECT_TRUE(w->Design().ViewModified());
    EXPECT_EQ(grid->item(3, 1)->text(), QStringLiteral("向右对齐"));
    // A dialog row places "..."; the action editor cancelled changes nothing.
    grid->setCurrentCell(6, 1);
    ASSERT_NE(grid->DotsButton(), nullptr);
    // Set after the button was placed, so the dialog must read the lines at the click and not when
    // the row was entered.
    label->OnClickParams() = QStringList{QStringLiteral("CALL X")};
    w->Design().Doc().ViewModified = false;
    QString shownLines;
    // Capturing by reference works because the click below returns only after the handler has
    // closed the dialog.
    whenModal([&shownLines](QWidget* m) {
        shownLines = m->findChild<QPlainTextEdit*>(QStringLiteral("Memo_Act"))->toPlainText();
        m->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    });
    grid->DotsButton()->click();
    EXPECT_EQ(shownLines, QStringLiteral("CALL X"));
    EXPECT_EQ(label->OnClickParams(), QStringList{QStringLiteral("CALL X")});
    EXPECT_FALSE(w->Design().ViewModified());
}

// The dialog is opened through the property row, as the grid would do, and its text is stored as
// separate lines, split at the line breaks.
TEST_P(DesignerForms, TheSqlDialogEditsTheViewsQuery)
{
    TfmViewDesigner* w = open();
    ASSERT_NE(w, nullptr);
    Tf_InputSQL* dlg = designer->SqlDialog();
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("输入SQL语句"));
    EXPECT_EQ(dlg->Memo()->toPlainText(), QStringLiteral("SELECT * FROM"));
    TViewRecord& view = w->Design().Doc().View();
    view.SqlLines();
    TPropertyRecord* sql = view.Props.FindRow(piSql);
    ASSERT_NE(sql, nullptr);
    // Registered before EditValue, which blocks until the dialog is closed. The two lines set here
    // must come back as two entries.
    whenModal([](QWidget* m) {
        auto* d = qobject_cast<QDialog*>(m);
        d->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->setPlainText(QStringLiteral("SELECT TITLE AS \"题名\"\nFROM D_FILE1"));
        d->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    });
    EXPECT_TRUE(sql->EditValue());
    EXPECT_EQ(view.SqlLines(), (QStringList{QStringLiteral("SELECT TITLE AS \"题名\""), QStringLiteral("FROM D_FILE1")}));
    whenModal([](QWidget* m) { m->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click(); });
    // Cancel is reported as false, which tells the caller that there is nothing to take over.
    EXPECT_FALSE(sql->EditValue());
}

// A level has one window at most. Opening it again brings that window forward, and after closing,
// the view comes from the database.
TEST_P(DesignerForms, OpeningALevelTwiceBringsItsWindowForward)
{
    TfmViewDesigner* w = open();
    ASSERT_NE(w, nullptr);
    designer->Open();
    EXPECT_EQ(designer->Windows().size(), 1);
    EXPECT_EQ(designer->ActiveWindow(), w);
    EXPECT_TRUE(w->isVisible());
    // A stored view is reloaded instead of generated.
    prompter.queueAnswers({true});
    // A generated view counts as modified, so closing asks whether to save. The queued yes stores
    // it, which the check for its existence relies on.
    w->close();
    EXPECT_TRUE(designer->Windows().isEmpty());
    EXPECT_EQ(designer->ActiveWindow(), nullptr);
    // With no window open there is nothing for a command to act on, so it is refused.
    EXPECT_FALSE(designer->ExecuteCommand(1));
    ASSERT_TRUE(ViewExists(*ctx, QStringLiteral("1"), ltLibFile));
    TfmViewDesigner* again = open();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Design().Components().size(), 8u);
    // A view loaded from the database starts unmodified, unlike a generated one.
    EXPECT_FALSE(again->Design().ViewModified());
    EXPECT_FALSE(designer->ExecuteCommand(23));
}

// A test runs the saved view, not the one in memory, so starting it needs a yes to the save
// question. The same button starts and stops the run.
TEST_P(DesignerForms, TheTestRun)
{
    TfmViewDesigner* w = open();
    ASSERT_NE(w, nullptr);
    TComponentRecord* title = named(w, QStringLiteral("EDT_题名"));
    ASSERT_NE(title, nullptr);
    title->setInitValue(QStringLiteral("$%FILE%.题名"));
    const TViewRecord& view = w->Design().Doc().View();
    // Stopping without a running test is an error, not a request to be ignored.
    EXPECT_THROW(designer->AV_StopTest(), ViewError);
    // No to the save question cancels the test.
    prompter.queueAnswers({false});
    click(button("sb_test"));
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("录入界面已经被修改过了，保存吗？")));
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("只有您保存了所作的修改之后才能进行测试！")));
    EXPECT_FALSE(designer->Testing());
    // The click itself toggles the button, so a refused start has to set it back.
    EXPECT_FALSE(button("sb_test")->isChecked());

    prompter.queueAnswers({true});
    click(button("sb_test"));
    ASSERT_TRUE(designer->Testing());
    EXPECT_TRUE(button("sb_test")->isChecked());
    TfmTest* test = designer->TestWindow();
    EXPECT_TRUE(test->isVisible());
    EXPECT_EQ(test->windowTitle(), QStringLiteral("测试"));
    // The saved view runs in test mode: its controls are live, expressions show placeholders.
    auto* edit = test->findChild<QLineEdit*>(QStringLiteral("Edt_TITLE"));
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(edit->isReadOnly());
    // In test mode the expression is not evaluated; the name of its field appears in brackets.
    EXPECT_EQ(edit->text(), QStringLiteral("(题名)"));
    // The component's bounds include both edges: 52 to 152 makes a width of 101, and 5 to 25 a
    // height of 21.
    EXPECT_EQ(edit->geometry(), QRect(52, 5, 101, 21));
    auto* label = test->findChild<QLabel*>(QStringLiteral("C1"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("题名"));
    EXPECT_EQ(test->Form()->size(), QSize(view.Bounds.width(), view.Bounds.height()));
    EXPECT_EQ(test->ScrollBox()->pos(), QPoint(5, 5));
    // QRect::bottom() is the last row inside the rectangle, hence the 1; the buttons then stand 5
    // below the box. right() in the next check works the same way.
    EXPECT_EQ(test->Button(0)->y(), test->ScrollBox()->geometry().bottom() + 1 + 5);
    EXPECT_EQ(test->Button(2)->geometry().right() + 1, test->width() - 10);

    prompter.clear();
    // The buttons of the form have no function in a test. Each one shows a single notice and
    // leaves the test running.
    for (int i = 0; i < 3; ++i)
        test->Button(i)->click();
    ASSERT_EQ(prompter.shown().size(), 3);
    EXPECT_EQ(prompter.shown()[0].text, QStringLiteral("现在是在测试录入界面，此功能无意义。\r实际录入时，它负责向库中添加一条记录!"));
    EXPECT_EQ(prompter.shown()[1].text,
              QStringLiteral("现在是在测试录入界面，此功能无意义!\r实际录入时，按\"确定\"结束编辑!\r(如果您想结束测试，请按\"工具\"窗口中的\"TEST\"按钮)"));
    EXPECT_TRUE(prompter.shown()[2].text.contains(QStringLiteral("按\"取消\"结束编辑")));
    EXPECT_EQ(prompter.shown()[2].caption, QStringLiteral("系统信息"));

    click(button("sb_test"));
    EXPECT_FALSE(designer->Testing());
    // The window is still read after the stop, so stopping hides it and does not destroy it at
    // once.
    EXPECT_FALSE(test->isVisible());
    EXPECT_FALSE(button("sb_test")->isChecked());
}

// Ending the designer closes its windows, saves on a yes and then deletes the designer itself.
TEST_P(DesignerForms, EndEditingClosesEveryWindowWithTheSaveQuestion)
{
    TfmViewDesigner* w = open();
    ASSERT_NE(w, nullptr);
    click(button("sb_addMemo"));
    // A plain click has no extent to take a size from, so the memo gets a standard one of 100 by
    // 20 from the clicked point.
    click(w->Surface(), {300, 300});
    ASSERT_TRUE(w->Design().ViewModified());
    // Queued before the click, because the question is asked while the click is being handled.
    prompter.queueAnswers({true});
    click(button("sb_Stop"));
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("录入界面已经被修改过了，保存吗？")));
    // Objects given to deleteLater are destroyed only when control returns to an event loop. There
    // is none here, so their events are delivered by hand; otherwise the pointer would still be
    // set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(designer.isNull());
    TViewRecord view;
    TComponentList list = stored(view);
    ASSERT_EQ(list.size(), 9u);
    EXPECT_EQ(list.back()->Name(), QStringLiteral("MEMO1"));
    EXPECT_EQ(list.back()->Bounds, (TBounds{300, 300, 400, 320}));
}


// Only the point size is changed in the dialog. The record must take it over, while the grid's
// cell shows the font's name and so cannot reveal the size.
TEST_P(DesignerForms, TheFontRowUsesTheFontDialog)
{
    TfmViewDesigner* w = open();
    ASSERT_NE(w, nullptr);
    click(w->Surface(), {100, 15});  // EDT_题名
    TComponentRecord* edit = w->Design().CurrentComp();
    ASSERT_NE(edit, nullptr);
    TPropertyGrid* grid = designer->PropertyWindow()->Grid();
    grid->setCurrentCell(2, 1);
    // Guards the fixed row number, so that a changed row order fails here and not inside some
    // other dialog.
    ASSERT_EQ(grid->RowRecord(2)->RowCaption, QStringLiteral("字体"));
    ASSERT_NE(grid->DotsButton(), nullptr);
    w->Design().Doc().ViewModified = false;
    whenModal([](QWidget* m) {
        auto* d = qobject_cast<QFontDialog*>(m);
        QFont f = d->currentFont();
        f.setPointSize(20);
        d->setCurrentFont(f);
        d->accept();
    });
    grid->DotsButton()->click();
    EXPECT_EQ(edit->Font().Size, 20);
    EXPECT_TRUE(w->Design().ViewModified());
    EXPECT_EQ(grid->item(2, 1)->text(), edit->Font().Name);
}

// The divider is the right edge of column 0. Dragging it shares out the grid's width between the
// two columns and keeps the first from getting too narrow.
TEST_P(DesignerForms, TheColumnDividerIsDraggedWithinTheGrid)
{
    TfmViewDesigner* w = open();
    ASSERT_NE(w, nullptr);
    TPropertyGrid* grid = designer->PropertyWindow()->Grid();
    QWidget* vp = grid->viewport();
    const int divider = grid->columnWidth(0);
    // A point 3 beside the divider still takes hold of it, and the cursor says so.
    mouse(vp, QEvent::MouseMove, {divider + 3, 5}, Qt::NoButton);
    EXPECT_EQ(vp->cursor().shape(), Qt::SplitHCursor);
    mouse(vp, QEvent::MouseButtonPress, {divider + 3, 5}, Qt::LeftButton);
    mouse(vp, QEvent::MouseMove, {60, 5}, Qt::LeftButton);
    mouse(vp, QEvent::MouseButtonRelease, {60, 5}, Qt::NoButton);
    // The divider goes to the pointer's x of 60; the 3 by which the press missed it is not carried
    // along.
    EXPECT_EQ(grid->columnWidth(0), 60);
    EXPECT_EQ(grid->columnWidth(0) + grid->columnWidth(1), vp->width());
    // Pressed 3 beside the new position and released at 2 with no move between. The release alone
    // must set the width, which is held at the minimum of 20.
    mouse(vp, QEvent::MouseButtonPress, {63, 5}, Qt::LeftButton);
    mouse(vp, QEvent::MouseButtonRelease, {2, 5}, Qt::NoButton);
    EXPECT_EQ(grid->columnWidth(0), 20);
}

// The events are sent in the order Qt delivers them for a double click: press, release, double
// click, release.
TEST_P(DesignerForms, ADoubleClickShowsThePropertyWindow)
{
    TfmViewDesigner* w = open();
    ASSERT_NE(w, nullptr);
    designer->PropertyWindow()->hide();
    QWidget* s = w->Surface();
    mouse(s, QEvent::MouseButtonPress, {100, 15}, Qt::LeftButton);
    mouse(s, QEvent::MouseButtonRelease, {100, 15}, Qt::NoButton);
    mouse(s, QEvent::MouseButtonDblClick, {100, 15}, Qt::LeftButton);
    // The double click must not begin a drag, or the component would follow the next mouse move.
    EXPECT_EQ(w->Design().State(), MouseState::Idle);
    mouse(s, QEvent::MouseButtonRelease, {100, 15}, Qt::NoButton);
    EXPECT_TRUE(designer->PropertyWindow()->isVisible());
}

// Two levels of the same library get a window each. Closing the first must move the commands and
// the property window to the other one.
TEST_P(DesignerForms, ClosingAWindowMakesTheNextOneActive)
{
    // The volume level needs a table of its own. A default view has a label and a control for each
    // field but not for DID, so this one has two components.
    defineTable(QStringLiteral("D_VOL1"), {
        {"DID", "ID", 3, 0, 1, 1, 1, 21, 0},
        {"AJH", "案卷号", 1, 20, 0, 0, 0, 0, 0},
    });
    TfmViewDesigner* file = open();
    // The level is read when the designer opens, so changing it between the two calls is what
    // makes the second window.
    ctx->CurLib.LibType = ltLibVol;
    TfmViewDesigner* vol = open();
    ASSERT_NE(file, nullptr);
    ASSERT_NE(vol, nullptr);
    ASSERT_NE(file, vol);
    EXPECT_EQ(vol->Design().Components().size(), 2u);
    EXPECT_EQ(designer->Windows().size(), 2);
    // Commands go to the active window.
    prompter.queueAnswers({false});
    // Its generated view is unsaved, so the question comes; the queued no means that nothing is
    // stored, as checked below.
    file->close();
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("录入界面已经被修改过了，保存吗？")));
    EXPECT_EQ(designer->Windows(), QList<TfmViewDesigner*>{vol});
    EXPECT_EQ(designer->ActiveWindow(), vol);
    // The property window shows the remaining window's view, none of the closed one's rows.
    EXPECT_TRUE(designer->PropertyWindow()->IsShowing());
    EXPECT_EQ(designer->PropertyWindow()->Associated(), nullptr);
    ASSERT_EQ(gridCaptions(), QStringList{QStringLiteral("标题")});
    // Compares the record's address, as the caption alone would look the same for either window's
    // view.
    EXPECT_EQ(designer->PropertyWindow()->Grid()->RowRecord(0), vol->Design().Doc().View().Props.FindRow(piCaption));
    EXPECT_FALSE(ViewExists(*ctx, QStringLiteral("1"), ltLibFile));
    // The command must reach the remaining window: it stores the volume view, while the file view
    // still does not exist.
    EXPECT_TRUE(designer->ExecuteCommand(24));
    EXPECT_TRUE(ViewExists(*ctx, QStringLiteral("1"), ltLibVol));
}

// Runs the tests above for the database backends; without it their bodies would not run.
PELOR_BOTH_BACKENDS(DesignerForms);

// A suite of its own with the same fixture, so that the picture is instantiated apart from the
// other tests.
class DesignerPicture : public DesignerForms {};

// The designer with its palette and property window over the default view of 20 fields, as
// one picture of the screen (designer_screenshot.png in the test's folder).
TEST_P(DesignerPicture, DefaultViewOfTwentyFields)
{
    // The drawing does not depend on the database, so the second backend would only write the same
    // file again.
    if (isPostgres())
        GTEST_SKIP() << "one picture is enough";
    // Together with the four fields already there this makes 20, and a label and a control for
    // each give the 40 components asserted below. They are added before the designer opens,
    // because the view is generated then.
    for (int i = 1; i <= 16; ++i)
        addFileField(QStringLiteral("F%1").arg(i), QStringLiteral("字段%1").arg(i), i % 5 == 0 ? 11 : 1);
    designer->Open();
    TfmViewDesigner* w = designer->ActiveWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Design().Components().size(), 40u);
    QApplication::processEvents();
    QImage screen(1024, 768, QImage::Format_RGB32);
    screen.fill(QColor(0, 128, 128));
    QPainter p(&screen);
    // Later windows are painted over earlier ones, so the palette ends up on top and the design
    // window at the back.
    for (QWidget* win : {static_cast<QWidget*>(w), static_cast<QWidget*>(designer->PropertyWindow()),
                         static_cast<QWidget*>(designer->ToolWindow())}) {
        const QPoint at = win->pos() + QPoint(0, 18);  // below a title bar of its own
        // grab() takes only the widget's own area without a frame, so a title bar of 18 is painted
        // above each window.
        p.fillRect(QRect(at - QPoint(0, 18), QSize(win->width(), 18)), QColor(0, 0, 128));
        p.setPen(Qt::white);
        // drawText takes the position of the text's baseline, so -4 puts it just above the bar's
        // lower edge.
        p.drawText(at + QPoint(4, -4), win->windowTitle());
        p.drawPixmap(at, win->grab());
    }
    // Painting is ended before the image is written to the file.
    p.end();
    EXPECT_TRUE(screen.save(QStringLiteral("designer_screenshot.png")));
}

// Instantiated like the other suites; the test itself decides on which backend it skips.
PELOR_BOTH_BACKENDS(DesignerPicture);

}  // namespace
