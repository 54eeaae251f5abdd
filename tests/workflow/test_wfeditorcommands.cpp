// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of "过程编辑" opened from 流程设计 over both databases: 布局, the unions and their
// hints, zoom and zoom mode, find and replace through dlgFind and dlgReplace, 尺寸, opening a
// chart file, 帮助, and the selection and order commands. The drawing is three activities A, B,
// C selected in that order, an unselected D and two connections.
#include "wfeditor_fixture.h"

#include "platform/FileChoice.h"
#include "support/MouseEvents.h"
#include "workflow/flows/FlowSave.h"
#include "workflow/forms/FlowChartSurface.h"
#include "workflow/forms/TfWfXyUI.h"
#include "workflow/forms/WfFindDialogs.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

using namespace pelor;
using namespace pelor::test;
using namespace pelor::flowchart;

namespace {

// Drives the editor's commands through their actions, buttons and dialogs and checks the drawing,
// selection, undo count and hints they leave. SetUp stores one chart before the test body runs,
// and design then hands the body an editor showing that chart. The static helpers read the live
// view by index or act on it the way a user would. Test bodies rely on the indexes fixed by SetUp:
// objects 0 to 3 are A to D, connection 0 runs from A to B and connection 1 from B to C. The plain
// WfFindNext test at the end needs no editor and calls the search directly.
class FlowEditorCommands : public FlowEditorDb {
protected:
    void SetUp() override
    {
        FlowEditorDb::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be asked for here before the chart is stored.
        if (IsSkipped() || HasFatalFailure())
            return;
        TWfView v;
        // Creation order gives the index, so the order of these calls is what makes A object 0 and
        // D object 3. The sizes differ on purpose of the layout table: B is narrowest and tallest,
        // C widest and, with D, lowest in height.
        auto put = [&v](const QString& text, int x, int y, int w, int h) {
            TdxFcObject* o = v.CreateObject(x, y, w, h, fcsRectangle);
            o->SetText(text);
            return o;
        };
        TdxFcObject* a = put("活动 1", 10, 10, 100, 40);
        TdxFcObject* b = put("活动 2", 200, 50, 60, 80);
        TdxFcObject* c = put("活动", 40, 300, 120, 30);
        put("ABC", 300, 300, 80, 30);
        // The two connection texts differ in that only the first contains "活动", which the find and
        // replace tests count on.
        v.CreateConnection(a, b, 0, 0)->SetText("活动条件");
        v.CreateConnection(b, c, 0, 0)->SetText("否");
        QByteArray ini;
        // The chart goes through the same transfer that turns a view into ini bytes, and must be
        // stored before design opens an editor on it.
        ASSERT_TRUE(TransferChart(true, v, ini));
        storeIni(ini);
    }

    static TWfView& view(TfWfEditorUI* e) { return e->logic().View(); }
    static QWidget* vp(TfWfEditorUI* e) { return e->View()->viewport(); }
    // An index is a place in the drawing order, not an identity: bringing to front or sending to
    // back changes which object it gives. Opening a file or undoing may do so too, so fetch again
    // by index after such a command.
    static TdxFcObject* obj(TfWfEditorUI* e, int i) { return view(e).Objects(i); }
    // Selects the objects in the order given, as a user does with Shift.
    static void select(TfWfEditorUI* e, std::initializer_list<int> objects)
    {
        // The old selection must go first, because the order of selection decides which object the
        // layout and union commands take as their reference.
        view(e).ClearSelection();
        for (int i : objects)
            obj(e, i)->SetSelected(true);
    }
    static QStringList texts(TfWfEditorUI* e)
    {
        // Object texts come first, then connection texts, so for the stored chart entries 0 to 3
        // are A to D and entries 4 and 5 the connections.
        QStringList out;
        for (int i = 0; i < view(e).ObjectCount(); ++i)
            out << obj(e, i)->Text();
        for (int i = 0; i < view(e).ConnectionCount(); ++i)
            out << view(e).Connections(i)->Text();
        return out;
    }
    // What is selected: "o<i>" for objects, "c<i>" for connections.
    static QString selected(TfWfEditorUI* e)
    {
        // Lists in index order, not in the order of selection: selecting 2 and then 1 still gives
        // "o1,o2".
        QStringList out;
        for (int i = 0; i < view(e).ObjectCount(); ++i)
            if (obj(e, i)->Selected())
                out << QStringLiteral("o%1").arg(i);
        for (int i = 0; i < view(e).ConnectionCount(); ++i)
            if (view(e).Connections(i)->Selected())
                out << QStringLiteral("c%1").arg(i);
        return out.join(',');
    }
    static void trigger(TfWfEditorUI* e, const char* name)
    {
        QAction* a = e->action(name);
        ASSERT_NE(a, nullptr) << name;
        // QAction::trigger does nothing on a disabled action, so without this check a command that
        // never ran could pass for one that had no effect. The ASSERT macros need a void function,
        // and a failure returns from this helper only.
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
    static QString hintAt(TfWfEditorUI* e, int i)
    {
        QString shown;
        // The work is in a void function because the QTRY macro leaves with a bare return when it
        // times out. The text then stays empty.
        hintInto(e, i, shown);
        return shown;
    }
    static void hintInto(TfWfEditorUI* e, int i, QString& shown)
    {
        const TdxFcObject* o = obj(e, i);
        // The middle of the object in chart units, scaled by the zoom and then shifted by the
        // scroll edges, gives the viewport position. For A the middle is 10 + 100 / 2 = 60 across
        // and 10 + 40 / 2 = 30 down.
        const QPoint p = view(e).ZoomPoint(QPoint(o->Left() + o->Width() / 2, o->Top() + o->Height() / 2)) -
                         QPoint(view(e).LeftEdge(), view(e).TopEdge());
        // The hint of the last call goes first, so that an object without one shows none.
        QToolTip::hideText();
        // Hiding a tooltip is not immediate, so wait until it is gone; otherwise the text of the
        // previous object could be read as this one's.
        QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 3000);
        QHelpEvent help(QEvent::ToolTip, p, vp(e)->mapToGlobal(p));
        // sendEvent delivers at once, so the tooltip can be read on the next line without waiting
        // for a hover delay.
        QApplication::sendEvent(vp(e), &help);
        shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    }
};

}  // namespace

TEST_P(FlowEditorCommands, LayoutActsOnTheSelectionFromTheFirstSelectedObject)
{
    struct Case {
        const char* action;
        // The getter for the one coordinate or size that the command changes, so that one table
        // serves positions and sizes alike.
        int (TdxFcObject::*read)() const;
        QList<int> abc;  // A, B, C after the command
    };
    // A is the reference for aligning and for "same". Its right edge is 10 + 100 = 110, so right
    // alignment puts B at 110 - 60 = 50 and C at 110 - 120 = -10; its middle is 60, which gives 60
    // - 30 = 30 and 60 - 60 = 0. Vertically its bottom is 50, so B goes to 50 - 80 = -30. Negative
    // positions are kept, not clamped to 0. Maximum and minimum come from the whole selection:
    // width 120 is C's and 60 is B's.
    const Case cases[] = {
        {"actAlignLeft", &TdxFcObject::Left, {10, 10, 10}},
        {"actAlignRight", &TdxFcObject::Left, {10, 50, -10}},
        {"actAlignHCenter", &TdxFcObject::Left, {10, 30, 0}},
        {"actIncWidth", &TdxFcObject::Width, {101, 61, 121}},
        {"actDecWidth", &TdxFcObject::Width, {99, 59, 119}},
        {"actMakeMaxWidth", &TdxFcObject::Width, {120, 120, 120}},
        {"actMakeMinWidth", &TdxFcObject::Width, {60, 60, 60}},
        {"actMakeSameWidth", &TdxFcObject::Width, {100, 100, 100}},
        {"actAlignTop", &TdxFcObject::Top, {10, 10, 10}},
        {"actAlignBottom", &TdxFcObject::Top, {10, -30, 20}},
        {"actAlignVCenter", &TdxFcObject::Top, {10, -10, 15}},
        {"actIncHeight", &TdxFcObject::Height, {41, 81, 31}},
        {"actDecHeight", &TdxFcObject::Height, {39, 79, 29}},
        {"actMakeMaxHeight", &TdxFcObject::Height, {80, 80, 80}},
        {"actMakeMinHeight", &TdxFcObject::Height, {30, 30, 30}},
        {"actMakeSameHeight", &TdxFcObject::Height, {40, 40, 40}},
    };
    design([&](TfWfEditorUI* e) {
        // Every case starts from this state, because the undo at the end of each round restores
        // it. The expected values in the table hold only for the original drawing.
        const QByteArray start = view(e).SaveToBytes();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.action);
            select(e, {0, 1, 2});
            // Read anew in each round, since the undo of the round before has changed the history.
            const int steps = e->logic().Undo().Count();
            trigger(e, c.action);
            QList<int> got;
            for (int i = 0; i < 3; ++i)
                got << (obj(e, i)->*c.read)();
            EXPECT_EQ(got, c.abc);
            // D is not selected and stays.
            EXPECT_EQ(QRect(obj(e, 3)->Left(), obj(e, 3)->Top(), obj(e, 3)->Width(), obj(e, 3)->Height()),
                      QRect(300, 300, 80, 30));
            // One undo step, and undo gives the drawing back.
            EXPECT_EQ(e->logic().Undo().Count(), steps + 1);
            trigger(e, "actUndo");
            EXPECT_EQ(view(e).SaveToBytes(), start);
        }
        // With one object selected there is nothing to align or match to, and the commands that
        // widen or heighten by 1 are disabled as well.
        select(e, {0});
        for (const Case& c : cases)
            EXPECT_FALSE(e->action(c.action)->isEnabled()) << c.action;
    });
}

TEST_P(FlowEditorCommands, SelectionAndOrderCommands)
{
    design([&](TfWfEditorUI* e) {
        trigger(e, "actSelAll");
        EXPECT_EQ(selected(e), "o0,o1,o2,o3,c0,c1");
        // Selecting one kind drops the other: the objects chosen by the command before are no
        // longer selected.
        trigger(e, "actSelAllCon");
        EXPECT_EQ(selected(e), "c0,c1");
        trigger(e, "actSelAllObj");
        EXPECT_EQ(selected(e), "o0,o1,o2,o3");
        trigger(e, "actClearSelection");
        EXPECT_EQ(selected(e), "");

        TdxFcObject* a = obj(e, 0);
        TdxFcObject* d = obj(e, 3);
        select(e, {0});
        trigger(e, "actBringToFront");
        // The front is the last index. A leaves place 0 and the others move down one, so A, B, C,
        // D becomes B, C, D, A and D is now object 2.
        EXPECT_EQ(obj(e, 3), a);
        EXPECT_EQ(obj(e, 2), d);
        // D is selected by its new index 2. Sent to the back it becomes object 0, giving D, B, C,
        // A.
        select(e, {2});
        trigger(e, "actSendToBack");
        EXPECT_EQ(obj(e, 0), d);
    });
}

TEST_P(FlowEditorCommands, UnionsLinkToTheFirstSelectedObjectAndTheHintsNameThem)
{
    design([&](TfWfEditorUI* e) {
        TdxFcObject *a = obj(e, 0), *b = obj(e, 1), *c = obj(e, 2);
        // The command is enabled only while the drawing has a union; the check near the end sees
        // it disabled again.
        EXPECT_FALSE(e->action("actClearAllUnions")->isEnabled());
        select(e, {0, 1, 2});
        const int steps = e->logic().Undo().Count();
        trigger(e, "actNewUnion");
        EXPECT_EQ(e->logic().Undo().Count(), steps + 1);
        // A union is the list of links held by its main object. A was selected first, so it holds
        // B and C in the order they were selected.
        ASSERT_EQ(a->LinkedObjectCount(), 2);
        EXPECT_EQ(a->LinkedObjects(0), b);
        EXPECT_EQ(a->LinkedObjects(1), c);
        EXPECT_EQ(hintAt(e, 0), "组合1的主项");
        EXPECT_EQ(hintAt(e, 1), "该子项属于组合1");
        EXPECT_EQ(hintAt(e, 3), "");

        // A second union with B as main: C belongs to both, B is main of one and in the other.
        select(e, {1, 2});
        trigger(e, "actNewUnion");
        // B now has its own link to C while staying in A's union. Unions are numbered from 1, here
        // in the order of their main objects: A's is 1 and B's is 2.
        EXPECT_TRUE(b->IsLinkedTo(c));
        EXPECT_EQ(e->logic().UnionHint(c), "该子项属于组合1, 2");
        EXPECT_EQ(hintAt(e, 1), "组合2的主项与子项属于组合1");
        // A union is not made around its own main object: B into a union with C as main.
        select(e, {2, 1});
        trigger(e, "actNewUnion");
        // B already links to C, so a link from C to B would close a circle. The command is enabled
        // and runs, but leaves C without links.
        EXPECT_FALSE(c->HasLinkedObjects());

        // 从组合移除 asks for the union of C and unlinks it from the one chosen (union 1, A's).
        select(e, {2});
        ASSERT_TRUE(e->action("actRemoveFromUnion")->isEnabled());
        QStringList offered;
        // The answer has to be in place before the trigger, as the command waits on its dialog
        // until this handler closes it.
        whenModal([&](QWidget* d) {
            auto* list = d->findChild<QListWidget*>("lbUnions");
            ASSERT_NE(list, nullptr);
            for (int i = 0; i < list->count(); ++i)
                offered << list->item(i)->text();
            // Row 0 is union 1, the one whose main object is A.
            list->setCurrentRow(0);
            // Closes the dialog as accepted whether or not it has a button of that name.
            d->findChild<QPushButton*>("btnOK") ? d->findChild<QPushButton*>("btnOK")->click()
                                                : static_cast<QDialog*>(d)->accept();
        });
        trigger(e, "actRemoveFromUnion");
        // C belongs to two unions, so both are offered, each with its number and the text of its
        // main object.
        EXPECT_EQ(offered, (QStringList{"组合 1 ( 活动 1 )", "组合 2 ( 活动 2 )"}));
        // Only A's link to C is gone. A still holds B, and B still holds C in union 2.
        EXPECT_EQ(a->LinkedObjectCount(), 1);
        EXPECT_EQ(a->LinkedObjects(0), b);
        EXPECT_EQ(b->LinkedObjectCount(), 1);

        // 清除组合 on B, then 清除所有组合.
        select(e, {1});
        trigger(e, "actClearUnion");
        // Clearing on B removes the links B holds as main object. Its membership in A's union
        // stays, which is why A still has a linked object.
        EXPECT_FALSE(b->HasLinkedObjects());
        EXPECT_TRUE(a->HasLinkedObjects());
        trigger(e, "actClearAllUnions");
        for (int i = 0; i < view(e).ObjectCount(); ++i)
            EXPECT_FALSE(obj(e, i)->HasLinkedObjects());
        EXPECT_FALSE(e->action("actClearAllUnions")->isEnabled());
        EXPECT_EQ(hintAt(e, 0), "");
    });
}

TEST_P(FlowEditorCommands, ZoomStaysWithinItsBoundsAndFittingLeavesOnlyFit)
{
    design([&](TfWfEditorUI* e) {
        TWfView& v = view(e);
        ASSERT_EQ(v.Zoom(), 100);
        EXPECT_FALSE(e->action("actActualSize")->isEnabled());
        // From 100 the zoom goes up in steps of 10, so 39 steps lead to 490, where the action
        // becomes disabled.
        for (int z = 110; z <= 490; z += 10) {
            trigger(e, "actZoomIn");
            ASSERT_EQ(v.Zoom(), z);
        }
        EXPECT_FALSE(e->action("actZoomIn")->isEnabled());
        // Triggered directly, because the helper would fail on a disabled action. The zoom must
        // not move past 490.
        e->action("actZoomIn")->trigger();
        EXPECT_EQ(v.Zoom(), 490);
        while (e->action("actZoomOut")->isEnabled())
            e->action("actZoomOut")->trigger();
        EXPECT_EQ(v.Zoom(), 20);

        trigger(e, "actFit");
        // Zoom 0 stands for fitting the chart to the window, so code that scales by Zoom() has to
        // treat 0 apart. The second trigger leaves this mode for 100, not for the 20 that was set
        // before it.
        EXPECT_EQ(v.Zoom(), 0);
        for (const char* name : {"actZoomIn", "actZoomOut", "actActualSize"})
            EXPECT_FALSE(e->action(name)->isEnabled()) << name;
        trigger(e, "actFit");
        EXPECT_EQ(v.Zoom(), 100);

        for (int i = 0; i < 5; ++i)
            trigger(e, "actZoomIn");
        ASSERT_EQ(v.Zoom(), 150);
        trigger(e, "actActualSize");
        EXPECT_EQ(v.Zoom(), 100);
        EXPECT_FALSE(e->action("actActualSize")->isEnabled());

        // Zoom mode: a click zooms in, an Alt-click out; the cursor follows Alt.
        e->button("btnZoomIn")->click();
        EXPECT_TRUE(e->button("btnZoomIn")->isChecked());
        EXPECT_EQ(e->ZoomCursor(), 2001);
        const QImage zoomIn = QPixmap(":/workflow/ZOOMIN").toImage();
        const QImage zoomOut = QPixmap(":/workflow/ZOOMOUT").toImage();
        // Two images that failed to load would compare equal and make the cursor checks below
        // meaningless, so the first must exist and the second must differ.
        ASSERT_FALSE(zoomIn.isNull());
        EXPECT_NE(zoomIn, zoomOut);
        EXPECT_EQ(vp(e)->cursor().pixmap().toImage(), zoomIn);
        const QByteArray before = v.SaveToBytes();
        // The point is clear of the objects, whose farthest edges are 380 across and 330 down. In
        // zoom mode the click changes the zoom from 100 to 110 and selects nothing.
        click(vp(e), QPoint(600, 400));
        EXPECT_EQ(v.Zoom(), 110);
        EXPECT_EQ(selected(e), "");
        mouse(vp(e), QEvent::MouseButtonPress, QPoint(600, 400), Qt::LeftButton, Qt::AltModifier);
        mouse(vp(e), QEvent::MouseButtonRelease, QPoint(600, 400), Qt::NoButton, Qt::AltModifier);
        EXPECT_EQ(v.Zoom(), 100);
        // Keys go to the view, mouse events to its viewport. The cursor changes on the key alone,
        // with no mouse move needed.
        QKeyEvent alt(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
        QApplication::sendEvent(e->View(), &alt);
        EXPECT_EQ(e->ZoomCursor(), 2002);
        EXPECT_EQ(vp(e)->cursor().pixmap().toImage(), zoomOut);
        QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        QApplication::sendEvent(e->View(), &altUp);
        EXPECT_EQ(e->ZoomCursor(), 2001);
        // Nothing was drawn or moved by the clicks.
        EXPECT_EQ(v.SaveToBytes(), before);
        e->button("btnZoomIn")->click();
        // A second click on the button leaves zoom mode, and ZoomCursor goes back to 0.
        EXPECT_EQ(e->ZoomCursor(), 0);

        // 放大 brings the one selected object to the middle, the edges times the whole hundreds
        // of the zoom: 1 up to 190, 2 at 200.
        obj(e, 1)->SetBounds(1500, 1200, 60, 80);
        obj(e, 3)->SetBounds(3000, 3000, 80, 30);
        select(e, {1});
        const QSize client = v.ClientSize();
        ASSERT_GT(client.width(), 100);
        trigger(e, "actZoomIn");
        ASSERT_EQ(v.Zoom(), 110);
        // The expected edge is taken from B's right side less half the client width: a client 800
        // wide gives 1560 - 400 = 1160.
        EXPECT_EQ(v.LeftEdge(), 1560 - client.width() / 2);
        EXPECT_EQ(v.TopEdge(), 1280 - client.height() / 2);
        while (v.Zoom() < 200)
            trigger(e, "actZoomIn");
        // At 200 the whole hundreds are 200 / 100 = 2, so the same 800 wide client gives 2 * 1160
        // = 2320. Between 110 and 190 the integer division gives 1.
        EXPECT_EQ(v.LeftEdge(), 2 * (1560 - client.width() / 2));
        EXPECT_EQ(v.TopEdge(), 2 * (1280 - client.height() / 2));
    });
}

TEST_P(FlowEditorCommands, FindGoesThroughObjectsThenConnectionsAndRoundAgain)
{
    design([&](TfWfEditorUI* e) {
        // Find next needs an earlier search to repeat, so it is disabled until the dialog has run
        // one.
        EXPECT_FALSE(e->action("actFindNext")->isEnabled());
        trigger(e, "actFind");
        WfFindDialog* d = e->FindDialog();
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->isVisible());
        d->edtFind->setText("活动");
        d->btnFindNext->click();
        // The dialog stays open while the editor's own actions run, and both share the search text
        // and options. Nothing is selected yet, so the first search begins at object 0.
        QStringList found{selected(e)};
        for (int i = 0; i < 4; ++i) {
            trigger(e, "actFindNext");
            found << selected(e);
        }
        // After the first connection the search goes round to A, not on to B.
        EXPECT_EQ(found, (QStringList{"o0", "o1", "o2", "c0", "o0"}));
        // The dialog's own button goes on likewise.
        d->btnFindNext->click();
        EXPECT_EQ(selected(e), "o1");

        // Whole word means that the item's entire text equals the search text. "活动 1" does not
        // match even though a space follows the word, so C is the only hit and the next search
        // comes round to C again.
        d->frWholeWord->setChecked(true);
        d->btnFindNext->click();
        EXPECT_EQ(selected(e), "o2");
        trigger(e, "actFindNext");
        EXPECT_EQ(selected(e), "o2");

        d->frWholeWord->setChecked(false);
        d->frMatchCase->setChecked(true);
        d->edtFind->setText("abc");
        // Cleared first, so that an empty selection afterwards shows that the failed search
        // selected nothing.
        view(e).ClearSelection();
        d->btnFindNext->click();
        EXPECT_EQ(selected(e), "");
        d->frMatchCase->setChecked(false);
        d->btnFindNext->click();
        EXPECT_EQ(selected(e), "o3");

        // Opened again with one item selected, the dialog starts from its text.
        select(e, {1});
        trigger(e, "actFind");
        // The same dialog object is used again, so the pointer taken at the first opening still
        // serves, and the old search text "abc" is overwritten.
        EXPECT_EQ(d->edtFind->text(), "活动 2");
    });
}

TEST_P(FlowEditorCommands, ReplaceActsOnTheSelectedItemsAndReplaceAllOnEveryItem)
{
    design([&](TfWfEditorUI* e) {
        select(e, {1});
        trigger(e, "actReplace");
        WfFindDialog* d = e->ReplaceDialog();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->edtFind->text(), "活动 2");
        d->edtFind->setText("活动");
        d->edtReplace->setText("流程");
        // Only the selected B changes, and only the matching part of its text: "活动 2" becomes "流程
        // 2" while A and C keep "活动".
        d->btnReplace->click();
        EXPECT_EQ(texts(e), (QStringList{"活动 1", "流程 2", "活动", "ABC", "活动条件", "否"}));

        // A text GBK cannot hold is refused.
        const int steps = e->logic().Undo().Count();
        d->edtReplace->setText(QString::fromUtf8("审批\xF0\x9F\x98\x80"));
        // The refusal covers the whole command: no item is changed and no undo step is added, so
        // there is never a half replaced drawing.
        d->btnReplaceAll->click();
        EXPECT_EQ(prompter.texts(), (QStringList{"文本中含有不能保存的字符！"}));
        EXPECT_EQ(texts(e)[0], "活动 1");
        EXPECT_EQ(e->logic().Undo().Count(), steps);

        d->edtReplace->setText("审批");
        d->btnReplaceAll->click();
        // A, C and the first connection change, B no longer contains the search text, and the
        // three changes together make one undo step.
        EXPECT_EQ(texts(e), (QStringList{"审批 1", "流程 2", "审批", "ABC", "审批条件", "否"}));
        EXPECT_EQ(e->logic().Undo().Count(), steps + 1);
        // Case is ignored unless asked for.
        d->edtFind->setText("abc");
        d->edtReplace->setText("X");
        d->frMatchCase->setChecked(true);
        d->btnReplaceAll->click();
        EXPECT_EQ(texts(e)[3], "ABC");
        d->frMatchCase->setChecked(false);
        d->btnReplaceAll->click();
        EXPECT_EQ(texts(e)[3], "X");
    });
}

TEST_P(FlowEditorCommands, ViewSizeShowsTheChartsWidthAndHeight)
{
    design([&](TfWfEditorUI* e) {
        QString title, w, h;
        // Start values that the dialog would not give, so a handler that never ran is noticed.
        int x = -1, y = -1;
        whenModal([&](QWidget* d) {
            auto* xy = dynamic_cast<TfWfXyUI*>(d);
            // Some other modal window must still be closed, or the command would wait on it. The
            // titles then stay empty and the checks fail.
            if (!xy) {
                d->close();
                return;
            }
            title = xy->windowTitle();
            w = xy->lblX->text();
            h = xy->lblY->text();
            x = xy->udX->value();
            y = xy->udY->value();
            xy->reject();
        });
        trigger(e, "actViewSize");
        EXPECT_EQ(title, "尺寸");
        EXPECT_EQ(w, "宽");
        EXPECT_EQ(h, "高");
        EXPECT_EQ(x, view(e).ChartWidth());
        EXPECT_EQ(y, view(e).ChartHeight());
        // D begins at 300 and is 80 wide, so a chart that takes it in is wider than 300.
        EXPECT_GT(x, 300);
    });
}

TEST_P(FlowEditorCommands, OpensAChartFileWholeOrKeepsTheDrawing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TWfView other;
    other.CreateObject(5, 5, 80, 30, fcsEllipse)->SetText("文件中的活动");
    const QString good = dir.filePath("good.pf");
    other.SaveToFile(good);
    const QString broken = dir.filePath("broken.pf");
    {
        // The block ends the file's life, which writes and closes it before the editor reads it.
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("这不是流程文件\n");
    }
    design([&](TfWfEditorUI* e) {
        // The editor is given the address of this local, so it has to be in scope for each Open
        // below. One queued name answers one Open, and an empty queue acts as Cancel.
        ScriptedFileChoice files;
        e->setFileChoice(&files);
        const QByteArray drawing = view(e).SaveToBytes();
        files.queue(broken);
        trigger(e, "actOpen");
        EXPECT_EQ(prompter.texts(), (QStringList{kFlowReadFailed}));
        // The file is rejected as a whole: the bytes are the same as before and the user gets one
        // message.
        EXPECT_EQ(view(e).SaveToBytes(), drawing);

        const int steps = e->logic().Undo().Count();
        files.queue(dir.filePath("good"));  // the default extension is added
        trigger(e, "actOpen");
        ASSERT_EQ(view(e).ObjectCount(), 1);
        EXPECT_EQ(obj(e, 0)->Text(), "文件中的活动");
        // Replacing the drawing by the file's is a single undo step, so one undo brings back all
        // objects and connections.
        EXPECT_EQ(e->logic().Undo().Count(), steps + 1);
        trigger(e, "actUndo");
        EXPECT_EQ(view(e).SaveToBytes(), drawing);
        // Cancelled: nothing happens.
        trigger(e, "actOpen");
        EXPECT_EQ(view(e).SaveToBytes(), drawing);
        // The broken file, the good one and the cancelled request each asked once.
        EXPECT_EQ(files.asked(), 3);
    });
}

TEST_P(FlowEditorCommands, HelpOpensTheEditorsPageBesideTheProgram)
{
    design([&](TfWfEditorUI* e) {
        QList<QUrl> opened;
        // Takes the place of the real opener, so the test records the address and no browser
        // starts.
        e->setUrlOpener([&](const QUrl& url) {
            opened << url;
            return true;
        });
        trigger(e, "actContens");
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened[0].toLocalFile(), QDir(QCoreApplication::applicationDirPath()).filePath("doc/WfEditor.html"));
    });
}

// The search alone, on the edges the editor's drawing does not reach.
TEST(WfFindNext, EmptyTextsChartsAndStaleIndexes)
{
    TWfView v;
    // A default WfFound has two uses: as the result it means nothing was found, as the start it
    // means begin at the first object.
    EXPECT_EQ(WfFindNext(v, "活动", {}, {}), WfFound{});
    TdxFcObject* a = v.CreateObject(0, 0, 80, 30, fcsRectangle);
    a->SetText("活动");
    TdxFcObject* b = v.CreateObject(100, 0, 80, 30, fcsRectangle);
    b->SetText("其它");
    v.CreateConnection(a, b, 0, 0)->SetText("活动条件");
    struct Case {
        const char* what;
        WfFindOptions options;
        WfFound after;
        WfFound expected;
    };
    // With "活动" after object 0 the search passes "其它" and reaches connection 0. With "条件" after
    // connection 0 it goes round through both objects and back to its start, which is tested last.
    // Connection 5 and object 9 do not exist in this chart of two objects and one connection, so
    // those searches begin at object 0 and find it.
    const Case cases[] = {
        {"", {}, {}, {}},
        {"活动", {}, {}, {WfFound::Object, 0}},
        {"活动", {}, {WfFound::Object, 0}, {WfFound::Connection, 0}},
        // The only match is found again from itself.
        {"其它", {}, {WfFound::Object, 1}, {WfFound::Object, 1}},
        {"条件", {}, {WfFound::Connection, 0}, {WfFound::Connection, 0}},
        // An index a deletion left behind starts from the first object.
        {"活动", {}, {WfFound::Connection, 5}, {WfFound::Object, 0}},
        {"活动", {}, {WfFound::Object, 9}, {WfFound::Object, 0}},
        {"活动条件", {true, false}, {}, {WfFound::Connection, 0}},
        {"没有", {}, {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WfFindNext(v, c.what, c.options, c.after), c.expected)
            << c.what << " after " << c.after.kind << ":" << c.after.index;
}

// A TEST_P suite runs only once it is instantiated; this does so for both databases. The plain
// TEST above is not part of it.
PELOR_BOTH_BACKENDS(FlowEditorCommands);
