// SPDX-License-Identifier: GPL-3.0-or-later
// "过程编辑" opened from 流程设计's navigation item on a flow F, as a user opens it, over both
// databases: the stored drawing, drawing objects and connections through the real surface, the
// band and the right button, the panel and its colours, the clipboard, undo, bend points and 保存.
#include "flowsave_fixture.h"
#include "workspace_fixture.h"

#include "core/mainwindow/ModuleRegistry.h"
#include "core/mainwindow/NavigationTable.h"
#include "support/ModalHelpers.h"
#include "support/MouseEvents.h"
#include "workflow/flows/FlowSave.h"
#include "workflow/forms/FlowChartSurface.h"
#include "workflow/forms/TFlowForm.h"
#include "workflow/forms/TfWfEditorUI.h"
#include "workflow/forms/TfWfXyUI.h"
#include "workflow/forms/WorkflowModules.h"

#include <QAction>
#include <QColorDialog>
#include <QFontDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>

using namespace pelor;
using namespace pelor::test;
using namespace pelor::flowchart;

namespace {

// Drives the flow editor mostly through real widgets and synthetic mouse and key events, then
// checks the drawing, the undo history and the stored rows. Each test hands a lambda to design(),
// which docks the workspace in Host, picks the flow F that SetUp stored, triggers actDesFlow and
// runs the lambda while the editor is up as a modal window. Mouse positions pass through at() or
// centre(), which turn drawing coordinates into viewport ones, while put() builds a starting
// drawing without the mouse. What must be in the database when the editor opens has to be stored
// before design() is called, and what saving wrote is read from the rows.
class Host : public ModuleHost {
public:
    // Deleting is right whether or not the form was closed before: the QPointer turns null when
    // the widget dies, and deleting null does nothing.
    ~Host() override { delete m_form; }
    QObject* CurrentModule() const override { return m_form; }
    void FreeCurrentModule() override { delete m_form; }
    // The tool bar is left unnamed because nothing here looks at it. From this call on the host
    // deletes the form, through CloseModule, FreeCurrentModule or the destructor.
    bool DockModule(QObject* form, QObject*, const ModuleDockOptions&) override
    {
        m_form = qobject_cast<QWidget*>(form);
        m_form->resize(900, 500);
        m_form->show();
        return true;
    }
    // A form other than the docked one is left alone. The delete is immediate, so CurrentModule()
    // answers null as soon as this returns.
    void CloseModule(QObject* form) override
    {
        if (form == m_form)
            delete m_form;
    }
    QObject* WindowObject() override { return nullptr; }

private:
    QPointer<QWidget> m_form;
};

// TColor keeps red in the lowest byte and blue in the third, the reverse of the usual RRGGBB
// order. So 0x000000FF is red, and the 0x00FF0000 expected further down is blue.
constexpr TColor kRed = 0x000000FF;

class FlowEditorForms : public WorkspaceDb {
protected:
    void SetUp() override
    {
        WorkspaceDb::SetUp();
        // A skip or a fatal failure inside the base SetUp returns only from that function, so it
        // has to be asked for here. Without the check the lines below would go on to use a
        // database that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        auto w = shown();
        addFlow(*w, kFileKj001, "F", "流程F");
        // The tests address the row by this key in storedIni, storeIni and the count of stored
        // steps. A GUID written as plain hex digits has 16 × 2 = 32 characters, so any other
        // length means the flow was not stored as expected.
        flowF = text("SELECT GUID FROM FLOWDEF WHERE CODE='F'");
        ASSERT_EQ(flowF.size(), 32);
        // Messages from adding the flow must not count later: the tests expect the list to be
        // empty or to hold exactly the one read failure.
        prompter.clear();
    }

    // Opens 流程设计 from its navigation item, chooses F and runs body inside the editor that
    // 设计流程 opens; the editor is closed afterwards.
    void design(const std::function<void(TfWfEditorUI*)>& body)
    {
        ModuleRegistry registry;
        RegisterWorkflowModules(registry);
        TFlowForm* form = nullptr;
        // The entry and its argument are taken from the navigation table by caption, so a wrong
        // entry in that table fails here too.
        for (const NavPanelDef& panel : NavigationTable())
            for (const NavItemDef& item : panel.items)
                if (item.caption == QStringLiteral("流程设计")) {
                    // ASSERT leaves only design(), not the test that called it, so the statements
                    // after a design() call run even when the editor never opened.
                    ASSERT_TRUE(registry.Call(item.entry, s(), host, item.entryArgument()));
                    form = qobject_cast<TFlowForm*>(host.CurrentModule());
                }
        ASSERT_NE(form, nullptr);
        // Kept in the fixture so that a body can look at the workspace behind the editor, as the
        // check of the current fonds does. The local variable hides the member, hence this->.
        this->form = form;
        QTreeWidget* tree = form->tvArchive();
        QTreeWidgetItem* node = nullptr;
        // The first index picks a top-level item and the later ones a child of the item before: a
        // path 0, 2 would give topLevelItem(0)->child(2).
        for (int i : kFileKj001)
            node = node ? node->child(i) : tree->topLevelItem(i);
        // Choosing the node is what fills the list, so it comes before the count. With exactly one
        // flow listed, row 0 must be F.
        tree->setCurrentItem(node);
        ASSERT_EQ(form->lvFlow()->topLevelItemCount(), 1);
        form->lvFlow()->setCurrentItem(form->lvFlow()->topLevelItem(0));
        ASSERT_TRUE(form->action("actDesFlow")->isEnabled());
        bool ran = false;
        QPointer<QWidget> shown;
        // This has to be set up before the action is triggered, because trigger() does not return
        // until the modal editor is closed. For the same reason the captures by reference stay
        // valid: the lambda runs while design() is still on the stack.
        whenModal([&](QWidget* d) {
            ran = true;
            shown = d;
            auto* e = qobject_cast<TfWfEditorUI*>(d);
            // EXPECT and not ASSERT, so that d->close() below is still reached when the window is
            // of another type. Without the close, trigger() would not return.
            EXPECT_NE(e, nullptr);
            if (e) {
                e->resize(900, 620);
                // Lets the resize and layout take effect before a body maps positions or asks for
                // the size of the view.
                QApplication::processEvents();
                // An ASSERT that fails inside the body returns only from the body, so the editor
                // is still closed afterwards.
                body(e);
            }
            d->close();
        });
        form->action("actDesFlow")->trigger();
        // Without this a modal window that never opened would pass unnoticed, since the
        // expectations in the body would simply not run.
        EXPECT_TRUE(ran);
        // The workspace frees the editor when it closes.
        EXPECT_TRUE(shown.isNull());
    }

    static TWfView& view(TfWfEditorUI* e) { return e->logic().View(); }
    static QWidget* vp(TfWfEditorUI* e) { return e->View()->viewport(); }
    static QPoint at(TfWfEditorUI* e, int x, int y) { return view(e).ZoomPoint(QPoint(x, y)); }
    // The halves are integer divisions: an object of 75 × 25 at (100, 80) gives (100 + 37, 80 +
    // 12) = (137, 92) before the zoom is applied.
    static QPoint centre(TfWfEditorUI* e, const TdxFcObject* o)
    {
        return at(e, o->Left() + o->Width() / 2, o->Top() + o->Height() / 2);
    }
    // Keys go to the view itself, while the mouse helpers are given its viewport. sendEvent
    // delivers at once and does not depend on which widget has the focus. No key release follows.
    static void key(TfWfEditorUI* e, int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, k, mods);
        QApplication::sendEvent(e->View(), &press);
    }
    // The last but one argument is the set of buttons held after the event, so the press carries
    // the right button and the release carries none. Both are handled before the function returns,
    // and callers can check the menu straight away.
    static void rightClick(QWidget* w, QPoint p)
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::RightButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &release);
    }
    // Looks the item up by its Tag property, so the callers do not depend on its caption or place
    // in the menu. A tag that is missing is reported, because otherwise the test would go on with
    // the old setting.
    static void chooseItem(TfWfEditorUI* e, const QString& button, int tag)
    {
        for (QAction* a : e->button(button)->menu()->actions())
            if (a->property("Tag").toInt() == tag) {
                a->trigger();
                return;
            }
        ADD_FAILURE() << "no item " << tag << " on " << qPrintable(button);
    }
    // The cast is unchecked and relies on the view creating TWfActiG objects. The index must be
    // below ObjectCount(), which is why the tests assert the count first; new objects are expected
    // at the end.
    static TWfActiG* kindAt(TWfView& v, int i) { return static_cast<TWfActiG*>(v.Objects(i)); }
    // An object of the kind made straight in the view.
    static TWfActiG* put(TWfView& v, int kind, const QString& text, int x, int y, int w = 75, int h = 25)
    {
        // Kind 0 is drawn as a rectangle and any other kind as an ellipse. The default size of 75
        // × 25 is also the least size a drawn activity gets.
        auto* o = static_cast<TWfActiG*>(v.CreateObject(x, y, w, h, kind ? fcsEllipse : fcsRectangle));
        o->SetKind(quint8(kind));
        o->SetText(text);
        return o;
    }
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. A row that is
    // missing and a drawing that is empty both come back as an empty array.
    QByteArray storedIni()
    {
        Query q(db());
        EXPECT_TRUE(q.open("SELECT INI FROM FLOWDEF WHERE GUID=?", {flowF}));
        return q.eof() ? QByteArray() : q.value(0).toByteArray();
    }
    // Writes the bytes straight to the row, which lets a test store a drawing that the editor
    // would not produce. It has to run before design(), as the editor reads the row when it opens.
    void storeIni(const QByteArray& bytes)
    {
        Query q(db());
        ASSERT_TRUE(q.exec("UPDATE FLOWDEF SET INI=? WHERE GUID=?", {bytes, flowF})) << qPrintable(q.lastError());
    }

    Host host;
    QString flowF;
    // Set by design() on each call and not cleared afterwards, so it is meant for use inside a
    // body, while the workspace is still docked.
    TFlowForm* form = nullptr;
};

}  // namespace

// Opens the editor twice on the same flow, first with a whole drawing and then with the same bytes
// cut short, so the second half depends on the ini built in the first.
TEST_P(FlowEditorForms, ShowsTheStoredDrawingAndABrokenOneAsTheMessageAndAnEmptyDrawing)
{
    Drawing d;
    d.chain("A", 2);
    QByteArray ini;
    ASSERT_TRUE(TransferChart(true, *d.view, ini));
    storeIni(ini);
    design([&](TfWfEditorUI* e) {
        EXPECT_EQ(e->windowTitle(), "过程编辑");
        QStringList menus;
        for (QAction* a : e->MainMenu()->actions())
            menus << a->text();
        EXPECT_EQ(menus, (QStringList{"文件(&F)", "编辑(&E)", "视图(&V)", "组合(&U)", "布局(&L)", "帮助(&H)"}));
        EXPECT_EQ(e->MainMenu()->actions()[0]->menu()->actions()[1]->text(), "保存");
        EXPECT_EQ(e->action("actSaveAs")->text(), "另存为(&A)...");
        EXPECT_EQ(e->ChartPopupMenu()->actions()[0]->text(), "属性(&P)");
        EXPECT_EQ(view(e).ObjectCount(), 4);
        EXPECT_EQ(view(e).ConnectionCount(), 3);
        // Loading and writing back must give the same bytes, so a field lost or changed on either
        // way shows up here.
        EXPECT_EQ(view(e).SaveToBytes(), ini);
        // The drawing as opened is itself the first snapshot. A count of 1 therefore means there
        // is nothing to go back to, and undo is disabled.
        EXPECT_EQ(e->logic().Undo().Count(), 1);
        EXPECT_FALSE(e->action("actUndo")->isEnabled());
        // At creation the destination arrow is an arrow.
        EXPECT_EQ(e->Tag("sbDestArrow"), 1);
        EXPECT_TRUE(prompter.texts().isEmpty()) << qPrintable(prompter.texts().join('|'));
        EXPECT_GT(view(e).Images()->Count(), 0);
    });

    // A stream cut short: the message, an empty drawing, and closing leaves the row as it was.
    const QByteArray broken = ini.left(ini.size() - 7);
    storeIni(broken);
    // flowRows() does not show the drawing itself, so the bytes are compared separately through
    // storedIni() after the editor has closed.
    const QStringList before = flowRows();
    design([&](TfWfEditorUI* e) {
        // The beginning of the stream is intact, so objects could have been read before the
        // failure. None of them may stay in the view.
        EXPECT_EQ(view(e).ObjectCount(), 0);
        EXPECT_EQ(view(e).ConnectionCount(), 0);
        EXPECT_EQ(prompter.texts(), (QStringList{kFlowReadFailed}));
    });
    EXPECT_EQ(storedIni(), broken);
    EXPECT_EQ(flowRows(), before);
}

// The drawing is built up in one view, so the object indexes and counts in each part rest on the
// parts before it: one activity, a start object, two terminate objects, then two more activities.
TEST_P(FlowEditorForms, DrawsActivitiesAndTheStartEndAndTerminateObjects)
{
    design([&](TfWfEditorUI* e) {
        TWfView& v = view(e);
        e->button("btnCreateObject")->click();
        EXPECT_TRUE(e->button("btnCreateObject")->isChecked());
        chooseItem(e, "sbShape", fcsRectangle);
        // A drag of 30 × 10 gives the least activity, 75 × 25, at the press.
        drag(vp(e), at(e, 100, 80), at(e, 130, 90));
        ASSERT_EQ(v.ObjectCount(), 1);
        TWfActiG* a = kindAt(v, 0);
        EXPECT_EQ(QRect(a->Left(), a->Top(), a->Width(), a->Height()), QRect(100, 80, 75, 25));
        EXPECT_EQ(a->Text(), "活动 1");
        EXPECT_EQ(a->Kind(), TWfActiG::Activity);
        EXPECT_EQ(a->Shape(), fcsRectangle);
        EXPECT_TRUE(a->Selected());

        // 开始 makes the start object and is released; pressed again it selects that object.
        e->button("btnS")->click();
        EXPECT_TRUE(e->button("btnCreateObject")->isChecked());
        // A click without a drag is enough here: the object gets its fixed 20 × 20 size with its
        // top left corner at the press.
        click(vp(e), at(e, 300, 80));
        ASSERT_EQ(v.ObjectCount(), 2);
        TWfActiG* s = kindAt(v, 1);
        EXPECT_EQ(QRect(s->Left(), s->Top(), s->Width(), s->Height()), QRect(300, 80, 20, 20));
        EXPECT_EQ(s->Shape(), fcsEllipse);
        EXPECT_EQ(s->Kind(), TWfActiG::Start);
        EXPECT_EQ(s->Text(), "S");
        EXPECT_FALSE(e->button("btnS")->isChecked());
        e->button("btnCreateObject")->click();  // released
        EXPECT_FALSE(e->button("btnCreateObject")->isChecked());
        // The start object may still be selected from its creation. Clearing first proves that the
        // button did the selecting, and the unchanged count that it made no second start object.
        v.ClearSelection();
        e->button("btnS")->click();
        EXPECT_FALSE(e->button("btnS")->isChecked());
        EXPECT_EQ(v.ObjectCount(), 2);
        EXPECT_EQ(v.SelectedObject(), s);

        // Terminate objects are not limited.
        for (int x : {400, 500}) {
            e->button("btnT")->click();
            click(vp(e), at(e, x, 80));
        }
        ASSERT_EQ(v.ObjectCount(), 4);
        EXPECT_EQ(kindAt(v, 2)->Kind(), TWfActiG::Terminate);
        EXPECT_EQ(kindAt(v, 3)->Text(), "T");

        // During a drag-create Escape and a key near the press cancel; another key completes the
        // object at the pointer. The status bar shows the pointer and the size meanwhile.
        e->button("btnCreateObject")->setChecked(false);
        e->button("btnCreateObject")->click();
        ASSERT_TRUE(e->button("btnCreateObject")->isChecked());
        const QPoint p = at(e, 100, 200);
        mouse(vp(e), QEvent::MouseButtonPress, p, Qt::LeftButton);
        mouse(vp(e), QEvent::MouseMove, p + QPoint(120, 50), Qt::LeftButton);
        EXPECT_TRUE(e->StatusBar()->currentMessage().contains("120")) << qPrintable(e->StatusBar()->currentMessage());
        key(e, Qt::Key_Escape);
        // The release that follows a cancelled drag must not create the object after all, so the
        // count is checked only after it.
        mouse(vp(e), QEvent::MouseButtonRelease, p + QPoint(120, 50), Qt::NoButton);
        EXPECT_EQ(v.ObjectCount(), 4);
        mouse(vp(e), QEvent::MouseButtonPress, p, Qt::LeftButton);
        // The pointer is 60 below the press but only 5 to the side, and that still counts as near:
        // closeness in one direction is enough to cancel.
        mouse(vp(e), QEvent::MouseMove, p + QPoint(5, 60), Qt::LeftButton);
        key(e, Qt::Key_A);
        mouse(vp(e), QEvent::MouseButtonRelease, p + QPoint(5, 60), Qt::NoButton);
        EXPECT_EQ(v.ObjectCount(), 4);
        mouse(vp(e), QEvent::MouseButtonPress, p, Qt::LeftButton);
        // Here both distances are large, so the key completes the object at once with the dragged
        // size, 100 × 60 at (100, 200). The release afterwards must not make a second one.
        mouse(vp(e), QEvent::MouseMove, p + QPoint(100, 60), Qt::LeftButton);
        key(e, Qt::Key_A);
        ASSERT_EQ(v.ObjectCount(), 5);
        const TdxFcObject* k = v.Objects(4);
        EXPECT_EQ(QRect(k->Left(), k->Top(), k->Width(), k->Height()), QRect(100, 200, 100, 60));
        mouse(vp(e), QEvent::MouseButtonRelease, p + QPoint(100, 60), Qt::NoButton);
        EXPECT_EQ(v.ObjectCount(), 5);
        // A release beyond the view is taken at its edge.
        const QSize client = v.ClientSize();
        // The release lies 500 beyond the view both ways and is brought back to the last pixel,
        // width - 1 and height - 1. Drawing and client coordinates can be compared directly
        // because the view is neither zoomed nor scrolled.
        drag(vp(e), p, QPoint(client.width() + 500, client.height() + 500));
        ASSERT_EQ(v.ObjectCount(), 6);
        const TdxFcObject* edge = v.Objects(5);
        EXPECT_EQ(edge->Left() + edge->Width(), client.width() - 1);
        EXPECT_EQ(edge->Top() + edge->Height(), client.height() - 1);
    });
}

// Drags try the rules pair by pair, then keys end a line early, and at the end the button joins a
// chosen pair without a drag, where those rules do not apply.
TEST_P(FlowEditorForms, DrawnConnectionsFollowTheRulesAndTheButtonJoinsTwoChosenObjects)
{
    design([&](TfWfEditorUI* e) {
        TWfView& v = view(e);
        TWfActiG* s = put(v, TWfActiG::Start, "S", 20, 20, 20, 20);
        TWfActiG* en = put(v, TWfActiG::End, "E", 20, 200, 20, 20);
        TWfActiG* t = put(v, TWfActiG::Terminate, "T", 20, 300, 20, 20);
        TWfActiG* a1 = put(v, TWfActiG::Activity, "A1", 200, 20);
        TWfActiG* a2 = put(v, TWfActiG::Activity, "A2", 200, 200);
        v.ClearSelection();
        e->button("btnCreateConnect")->click();
        ASSERT_TRUE(e->button("btnCreateConnect")->isChecked());
        struct Case {
            const char* name;
            TdxFcObject* from;
            TdxFcObject* to;
            // True when the drag adds a connection. With existing set instead, nothing is added
            // but the connection already between the two must become selected.
            bool made;
            bool existing = false;
        };
        const Case cases[] = {
            {"from the end", en, a1, false},        {"from a terminate object", t, a1, false},
            {"into the start", a1, s, false},       {"start straight to the end", s, en, false},
            {"start straight to terminate", s, t, false}, {"start to an activity", s, a1, true},
            {"between activities", a1, a2, true},   {"a second one between the same two", a1, a2, false, true},
            {"an activity to the end", a2, en, true},
        };
        // The cases share one view and their order matters: the second line between A1 and A2 is
        // refused only because the case before it made the first. Three of the nine are made,
        // which gives the count of 3 used below.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const int n = v.ConnectionCount();
            drag(vp(e), centre(e, c.from), centre(e, c.to));
            ASSERT_EQ(v.ConnectionCount(), n + (c.made ? 1 : 0));
            TdxFcConnection* sel = v.SelectedConnection();
            if (c.made || c.existing) {
                // A new one, or the existing one between the two, is selected.
                ASSERT_NE(sel, nullptr);
                EXPECT_EQ(sel->SourceObject(), c.from);
                EXPECT_EQ(sel->DestObject(), c.to);
            }
            if (c.made) {
                // The drags run from centre to centre, so the expected link points are the ones
                // nearest to each centre, and the panel must show the same two numbers.
                const QPoint from = centre(e, c.from), to = centre(e, c.to);
                EXPECT_EQ(sel->SourcePoint(), c.from->NearestLinkPoint(from.x(), from.y()));
                EXPECT_EQ(sel->DestPoint(), c.to->NearestLinkPoint(to.x(), to.y()));
                EXPECT_EQ(e->Tag("sbSPoint"), sel->SourcePoint());
                EXPECT_EQ(e->Tag("sbDPoint"), sel->DestPoint());
                EXPECT_EQ(sel->DestArrow().Kind(), fcaArrow);
            }
        }
        // A key during the rubber line: near the press it cancels, elsewhere it ends the line at the
        // pointer.
        const QPoint fromS = centre(e, s);
        mouse(vp(e), QEvent::MouseButtonPress, fromS, Qt::LeftButton);
        mouse(vp(e), QEvent::MouseMove, fromS + QPoint(5, 5), Qt::LeftButton);
        key(e, Qt::Key_A);
        mouse(vp(e), QEvent::MouseButtonRelease, fromS + QPoint(5, 5), Qt::NoButton);
        EXPECT_EQ(v.ConnectionCount(), 3);
        mouse(vp(e), QEvent::MouseButtonPress, fromS, Qt::LeftButton);
        // No line joins S and A2 yet, so this pair is allowed and the key makes the fourth
        // connection. The release on the same spot must not add another.
        mouse(vp(e), QEvent::MouseMove, centre(e, a2), Qt::LeftButton);
        key(e, Qt::Key_A);
        ASSERT_EQ(v.ConnectionCount(), 4);
        EXPECT_EQ(v.Connections(3)->SourceObject(), s);
        EXPECT_EQ(v.Connections(3)->DestObject(), a2);
        mouse(vp(e), QEvent::MouseButtonRelease, centre(e, a2), Qt::NoButton);
        EXPECT_EQ(v.ConnectionCount(), 4);

        // The button joins two chosen objects whatever they are, at points 0 and 0.
        e->button("btnCreateConnect")->click();
        ASSERT_FALSE(e->button("btnCreateConnect")->isChecked());
        v.ClearSelection();
        // The order of selecting decides the direction: E is chosen first and becomes the source,
        // although S was created before it. A drag from the end object was refused above, while
        // the button allows it.
        en->SetSelected(true);
        s->SetSelected(true);
        const int n = v.ConnectionCount();
        e->button("btnCreateConnect")->click();
        ASSERT_EQ(v.ConnectionCount(), n + 1);
        TdxFcConnection* made = v.Connections(n);
        EXPECT_EQ(made->SourceObject(), en);
        EXPECT_EQ(made->DestObject(), s);
        EXPECT_EQ(made->SourcePoint(), 0);
        EXPECT_EQ(made->DestPoint(), 0);
        EXPECT_TRUE(made->Selected());
    });
}

// Works with A1 from (50, 50) to (125, 75), A2 from (250, 50) to (325, 75), the line between them,
// and B far below at y 300.
TEST_P(FlowEditorForms, TheBandTogglesWhatItHoldsAndTheRightButtonOpensTheMenu)
{
    design([&](TfWfEditorUI* e) {
        TWfView& v = view(e);
        TWfActiG* a1 = put(v, 0, "A1", 50, 50);
        TWfActiG* a2 = put(v, 0, "A2", 250, 50);
        TdxFcConnection* c = v.CreateConnection(a1, a2, 0, 0);
        TWfActiG* b = put(v, 0, "B", 50, 300);
        v.ClearSelection();
        // B is selected beforehand to show that a band without Shift replaces the selection and
        // does not add to it.
        b->SetSelected(true);
        drag(vp(e), at(e, 30, 30), at(e, 360, 100));
        EXPECT_TRUE(a1->Selected());
        EXPECT_TRUE(a2->Selected());
        EXPECT_TRUE(c->Selected());
        EXPECT_FALSE(b->Selected());
        // With Shift the selection stays and what the band holds toggles.
        // The line runs along A1's top edge (y 50); this band holds A1's lower part alone.
        mouse(vp(e), QEvent::MouseButtonPress, at(e, 40, 60), Qt::LeftButton, Qt::ShiftModifier);
        // The band covers y 60 to 90, so it meets A1, which ends at 75, and misses the line at 50.
        // Touching part of an object is enough, and since A1 was selected the toggle takes it out.
        mouse(vp(e), QEvent::MouseMove, at(e, 140, 90), Qt::LeftButton, Qt::ShiftModifier);
        mouse(vp(e), QEvent::MouseButtonRelease, at(e, 140, 90), Qt::NoButton, Qt::ShiftModifier);
        EXPECT_FALSE(a1->Selected());
        EXPECT_TRUE(a2->Selected());
        EXPECT_TRUE(c->Selected());
        // A click on empty space clears the selection.
        click(vp(e), at(e, 600, 400));
        EXPECT_EQ(v.SelectedCount(), 0);
        // A right-button release on an object with nothing selected selects it and opens the menu.
        rightClick(vp(e), centre(e, b));
        EXPECT_EQ(v.SelectedObject(), b);
        EXPECT_TRUE(e->ChartPopupMenu()->isVisible());
        // Hidden so that the next check sees a menu opened by the key and not the one still
        // showing from the right click.
        e->ChartPopupMenu()->hide();
        // The menu key opens it at the pointer.
        key(e, Qt::Key_Menu);
        EXPECT_TRUE(e->ChartPopupMenu()->isVisible());
        e->ChartPopupMenu()->hide();
    });
}

// Selecting through SetSelected is enough to bring the panel up to date; no mouse event is needed.
TEST_P(FlowEditorForms, ThePanelFollowsTheSelectionAndItsColoursAreOneStepEach)
{
    design([&](TfWfEditorUI* e) {
        TWfView& v = view(e);
        TWfActiG* s = put(v, TWfActiG::Start, "S", 20, 20, 20, 20);
        TWfActiG* a = put(v, 0, "A", 200, 20);
        TdxFcConnection* c = v.CreateConnection(s, a, 0, 0);
        c->SetStyle(2);
        c->DestArrow().SetWidth(20);
        c->DestArrow().SetHeight(20);
        static_cast<TWfConnG*>(c)->SetLineWidth(4);
        v.ClearSelection();
        c->SetSelected(true);
        // The tag of a style item is one above the style itself: style 2 shows as 3, and choosing
        // item 4 further down sets the next style. An arrow of 20 × 20 shows as size 3.
        EXPECT_EQ(e->Tag("sbStyle"), 3);
        EXPECT_EQ(e->Tag("sbDArrowSize"), 3);
        EXPECT_EQ(e->Tag("btnLine"), 4);
        EXPECT_EQ(e->button("sbStyle")->text(), "水平方角");
        v.ClearSelection();
        s->SetSelected(true);
        // The start object is an ellipse, yet the shape button stays on the rectangle, so
        // selecting it does not carry its shape into the panel. It can be cut but not copied.
        EXPECT_EQ(e->Tag("sbShape"), fcsRectangle);
        EXPECT_FALSE(e->action("actCopy")->isEnabled());
        EXPECT_TRUE(e->action("actCut")->isEnabled());

        // 红色 with an object and a connection chosen: left the frame and line, right the fill and
        // arrows; each one undo step.
        a->SetSelected(true);
        s->SetSelected(false);
        c->SetSelected(true);
        QToolButton* red = e->button("sw5");
        EXPECT_EQ(red->toolTip(), "红色");
        // Taken as a base so that the checks count only the steps added by the two clicks,
        // whatever was recorded before.
        const int steps = e->logic().Undo().Count();
        red->click();
        EXPECT_EQ(a->FrameColor(), kRed);
        EXPECT_EQ(c->Color(), kRed);
        EXPECT_NE(a->FillColor(), kRed);
        EXPECT_EQ(e->logic().Undo().Count(), steps + 1);
        // The signal is emitted directly in place of a right click on the swatch. The position is
        // left at its default.
        emit red->customContextMenuRequested({});
        EXPECT_EQ(a->FillColor(), kRed);
        EXPECT_EQ(c->SourceArrow().Color(), kRed);
        EXPECT_EQ(c->DestArrow().Color(), kRed);
        EXPECT_EQ(e->logic().Undo().Count(), steps + 2);
        EXPECT_EQ(e->logic().Panel().bkColor, kRed);
        // Nothing chosen: the right click colours the view.
        v.ClearSelection();
        emit e->button("sw12")->customContextMenuRequested({});
        EXPECT_EQ(v.Color(), 0x00FF0000);
        // pColor's right click chooses its colour first; the font button applies a chosen font.
        v.ClearSelection();
        a->SetSelected(true);
        whenModal([](QWidget* d) {
            if (auto* cd = qobject_cast<QColorDialog*>(d)) {
                cd->setCurrentColor(QColor(0, 0x80, 0));
                cd->accept();
            } else {
                // Any other window is closed as well, because one left open would keep the call
                // that opened it from returning.
                d->close();
            }
        });
        emit e->button("pColor")->customContextMenuRequested({});
        // Green 0x80 sits in the second byte, so QColor(0, 0x80, 0) arrives as 0x00008000. The
        // colour goes to the frame, not the fill, and the panel keeps it.
        EXPECT_EQ(a->FrameColor(), 0x00008000);
        EXPECT_EQ(e->logic().Panel().color, 0x00008000);
        whenModal([](QWidget* d) {
            if (auto* fd = qobject_cast<QFontDialog*>(d)) {
                QFont f = fd->currentFont();
                f.setPointSize(14);
                fd->setCurrentFont(f);
                fd->accept();
            } else {
                d->close();
            }
        });
        e->button("sbObjectFont")->click();
        EXPECT_EQ(a->Font().Size(), 14);
        EXPECT_NE(c->Font().Size(), 14);
        v.ClearSelection();
        // A style item applies to the chosen connection only.
        c->SetSelected(true);
        chooseItem(e, "sbStyle", 4);
        EXPECT_EQ(c->Style(), fclRectV);
        chooseItem(e, "sbSArrowSize", 5);
        EXPECT_EQ(c->SourceArrow().Height(), 30);
        EXPECT_EQ(e->Tag("sbSArrowSize"), 5);
    });
}

// The sources get settings that differ from the defaults, so that after pasting it is visible
// which ones travel with the copy and which start afresh.
TEST_P(FlowEditorForms, TheClipboardPastesActivitiesWithNewKeysAndDefaultSettings)
{
    design([&](TfWfEditorUI* e) {
        TWfView& v = view(e);
        TWfActiG* s = put(v, TWfActiG::Start, "S", 20, 20, 20, 20);
        TWfActiG* a1 = put(v, 0, "A1", 100, 100);
        TWfActiG* a2 = put(v, 0, "A2", 300, 100);
        for (TWfActiG* a : {a1, a2}) {
            a->SetFlowStyle(0);
            a->SetCanEndFlow(true);
            a->SetApprovers({TUserData{"ROOT", "ROOT"}});
            a->SetFillColor(kRed);
        }
        v.ClearSelection();
        s->SetSelected(true);
        a1->SetSelected(true);
        // One start object in the selection is enough to disable copying, even with an activity
        // chosen beside it. Paste is disabled because nothing has been copied yet.
        EXPECT_FALSE(e->action("actCopy")->isEnabled());
        EXPECT_FALSE(e->action("actPaste")->isEnabled());
        v.ClearSelection();
        a1->SetSelected(true);
        a2->SetSelected(true);
        ASSERT_TRUE(e->action("actCopy")->isEnabled());
        e->action("actCopy")->trigger();
        ASSERT_TRUE(e->action("actPaste")->isEnabled());
        e->action("actPaste")->trigger();
        ASSERT_EQ(v.ObjectCount(), 5);
        EXPECT_FALSE(a1->Selected());
        // The three originals hold indexes 0 to 2, so the copies of A1 and A2 stand at 3 and 4 in
        // that order. A1 at (100, 100) gives a copy at (105, 105).
        for (int i : {3, 4}) {
            SCOPED_TRACE(i);
            TWfActiG* p = kindAt(v, i);
            const TWfActiG* src = i == 3 ? a1 : a2;
            EXPECT_TRUE(p->Selected());
            EXPECT_EQ(p->Kind(), TWfActiG::Activity);
            EXPECT_NE(p->Key(), src->Key());
            EXPECT_EQ(p->Text(), src->Text());
            EXPECT_EQ(QPoint(p->Left(), p->Top()), QPoint(src->Left() + 5, src->Top() + 5));
            // The fill is copied, while flow style, the right to end the flow and the approvers
            // fall back to 1, false and none.
            EXPECT_EQ(p->FillColor(), kRed);
            EXPECT_EQ(p->FlowStyle(), 1);
            EXPECT_FALSE(p->CanEndFlow());
            EXPECT_EQ(p->ApproverCount(), 0);
        }
        EXPECT_NE(kindAt(v, 3)->Key(), kindAt(v, 4)->Key());
        // Shift+Delete cuts, Shift+Insert pastes.
        key(e, Qt::Key_Delete, Qt::ShiftModifier);
        EXPECT_EQ(v.ObjectCount(), 3);
        EXPECT_EQ(e->logic().Buffer().size(), 2u);
        key(e, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(v.ObjectCount(), 5);
        EXPECT_EQ(v.SelectedObjectCount(), 2);
        // Ctrl+Insert copies the one chosen object.
        v.ClearSelection();
        a1->SetSelected(true);
        key(e, Qt::Key_Insert, Qt::ControlModifier);
        // The buffer goes from two items to one: a new copy replaces what was there and does not
        // add to it.
        EXPECT_EQ(e->logic().Buffer().size(), 1u);
    });
}

TEST_P(FlowEditorForms, UndoStepsBackOverWholeUserActions)
{
    design([&](TfWfEditorUI* e) {
        TWfView& v = view(e);
        TWfActiG* a = put(v, 0, "A", 20, 20);
        v.ClearSelection();
        a->SetSelected(true);
        // 31 changes after the opening snapshot keep 30 snapshots: 29 steps back.
        for (int i = 1; i <= 31; ++i)
            e->logic().ApplyColor(TColor(i), false);
        EXPECT_EQ(e->logic().Undo().Count(), 30);
        int steps = 0;
        // The limit of 100 ends the loop should undo stay enabled for ever; the test then fails on
        // the number of steps and does not hang.
        while (e->action("actUndo")->isEnabled() && steps < 100) {
            e->action("actUndo")->trigger();
            ++steps;
        }
        EXPECT_EQ(steps, 29);
        ASSERT_EQ(v.ObjectCount(), 1);
        EXPECT_EQ(v.Objects(0)->FrameColor(), TColor(2));

        // An unchanged drawing records nothing: the same colour again, a click on empty space.
        TdxFcObject* obj = v.Objects(0);
        obj->SetSelected(true);
        const int count = e->logic().Undo().Count();
        e->logic().ApplyColor(TColor(2), false);
        click(vp(e), at(e, 700, 500));
        EXPECT_EQ(e->logic().Undo().Count(), count);

        // A drag moving 40 objects is one step, and undo puts them all back.
        v.Clear();
        // Eight columns 90 apart and rows 40 apart. Object 39 falls in column 7, row 4, at (650,
        // 180), so a drag by 30 must bring its left edge to 680.
        for (int i = 0; i < 40; ++i)
            put(v, 0, QString("A%1").arg(i), 20 + (i % 8) * 90, 20 + (i / 8) * 40);
        v.SelectAll();
        const QByteArray before = v.SaveToBytes();
        // Only the first object is grabbed, but it belongs to the selection, so the other 39 move
        // with it.
        drag(vp(e), centre(e, v.Objects(0)), centre(e, v.Objects(0)) + QPoint(30, 20));
        EXPECT_EQ(v.Objects(39)->Left(), 20 + 7 * 90 + 30);
        // One step back is the drawing before the drag, not a half-moved one.
        e->action("actUndo")->trigger();
        EXPECT_EQ(v.SaveToBytes(), before);
    });
}

// Both commands act on the point under the last right press, so each trigger is preceded by a
// press at the spot it is meant for.
TEST_P(FlowEditorForms, SettingAndRemovingTheBendPointUnderThePress)
{
    design([&](TfWfEditorUI* e) {
        TWfView& v = view(e);
        TWfActiG* a = put(v, 0, "A", 20, 20);
        TWfActiG* b = put(v, 0, "B", 300, 300);
        TdxFcConnection* c = v.CreateConnection(a, b, 0, 0);
        c->AddPoint(QPoint(200, 60));
        v.ClearSelection();
        c->SetSelected(true);
        rightClick(vp(e), at(e, 200, 60));
        e->ChartPopupMenu()->hide();
        ASSERT_TRUE(c->Selected());
        ASSERT_TRUE(e->action("actSetPoint")->isEnabled());
        QString title;
        int shownX = 0;
        whenModal([&](QWidget* d) {
            auto* xy = dynamic_cast<TfWfXyUI*>(d);
            if (!xy) {
                d->close();
                return;
            }
            title = xy->windowTitle();
            // The dialog must open with the present place of the point, 200, before the new values
            // go in. Accepting it then moves the same point and does not add a second one.
            shownX = xy->udX->value();
            xy->udX->setValue(250);
            xy->udY->setValue(120);
            xy->accept();
        });
        e->action("actSetPoint")->trigger();
        EXPECT_EQ(title, "设置点");
        EXPECT_EQ(shownX, 200);
        ASSERT_EQ(c->PointCount(), 1);
        EXPECT_EQ(c->Points(0), QPoint(250, 120));
        // A press on an end of the line removes nothing; on the bend point it goes.
        const QPoint end = c->DisplayPoints().front() - QPoint(v.LeftEdge(), v.TopEdge());
        rightClick(vp(e), end);
        e->ChartPopupMenu()->hide();
        e->action("actRemovePoint")->trigger();
        EXPECT_EQ(c->PointCount(), 1);
        // The press uses (250, 120), where the dialog put the point; the old place at (200, 60) no
        // longer holds one.
        rightClick(vp(e), at(e, 250, 120));
        e->ChartPopupMenu()->hide();
        e->action("actRemovePoint")->trigger();
        EXPECT_EQ(c->PointCount(), 0);
    });
}

TEST_P(FlowEditorForms, SaveWritesTheFlowsStepsAndDrawing)
{
    design([&](TfWfEditorUI* e) {
        TWfView& v = view(e);
        TWfActiG* s = put(v, TWfActiG::Start, "S", 20, 60, 20, 20);
        TWfActiG* a1 = put(v, 0, "A1", 100, 50);
        TWfActiG* a2 = put(v, 0, "A2", 260, 50);
        TWfActiG* en = put(v, TWfActiG::End, "E", 420, 60, 20, 20);
        for (auto [from, to] : {std::pair{s, a1}, {a1, a2}, {a2, en}}) {
            TdxFcConnection* c = v.CreateConnection(from, to, 6, 14);
            c->DestArrow().SetKind(fcaArrow);
            c->DestArrow().SetWidth(10);
            c->DestArrow().SetHeight(10);
        }
        a1->SetApprovers({TUserData{"ROOT", "ROOT"}});
        a2->SetApprovers({TUserData{"ROOT", "ROOT"}});
        v.ClearSelection();
        // A connection is left selected while saving, to show that the selection neither hinders
        // the save nor makes the stored bytes differ from those of the view.
        v.Connections(1)->SetSelected(true);
        // The second entry of the first menu is 保存, as the first test checks by its text.
        e->MainMenu()->actions()[0]->menu()->actions()[1]->trigger();
        EXPECT_TRUE(prompter.texts().isEmpty()) << qPrintable(prompter.texts().join('|'));
        EXPECT_EQ(storedIni(), v.SaveToBytes());
        // Saves a picture of the editor only when the variable is set. It checks nothing, and it
        // comes after the comparison because it changes the selection.
        if (const char* dir = std::getenv("PELOR_SCREENSHOT_DIR")) {
            v.ClearSelection();
            v.Connections(1)->SetSelected(true);
            QApplication::processEvents();
            e->grab().save(QString::fromLocal8Bit(dir) + "/flow-editor.png");
        }
    });
    // Two activities and the link between them; one approver each.
    EXPECT_EQ(text("SELECT COUNT(*) FROM FLOWUNITDEF WHERE OWNERGUID=?", {flowF}), "3");
    // This counts the whole table with no condition, so it also relies on no other flow having
    // approvers in the test database.
    EXPECT_EQ(text("SELECT COUNT(*) FROM FLOWUSERLIST"), "2");
}

TEST_P(FlowEditorForms, PropertiesOpenForWhatWasPressedAndTheNextPressStartsNoBand)
{
    design([&](TfWfEditorUI* e) {
        TWfView& v = view(e);
        TWfActiG* a = put(v, 0, "A", 100, 100);
        TWfActiG* b = put(v, 0, "B", 300, 100);
        TdxFcConnection* c = v.CreateConnection(a, b, 0, 0);
        a->SetApprovers({TUserData{"ROOT", "ROOT"}});
        v.ClearSelection();
        // A double click on A: the activity dialog for A; a new text confirmed is one step.
        QString shown;
        // Answers whichever dialog appears: it fills the memo and presses OK where they exist, and
        // closes the window if it is still open, so the double click always returns.
        whenModal([&](QWidget* d) {
            shown = d->objectName() + '|' + d->windowTitle();
            if (auto* memo = d->findChild<QPlainTextEdit*>("memoText"))
                memo->setPlainText("审批");
            if (auto* ok = d->findChild<QPushButton*>("btnOK"))
                ok->click();
            if (d->isVisible())
                d->close();
        });
        const int steps = e->logic().Undo().Count();
        const QPoint inA = centre(e, a);
        click(vp(e), inA);
        // Qt reports a double click as press, release, double click, release, and the sequence is
        // sent in full. The dialog opens and closes before the last release is sent.
        mouse(vp(e), QEvent::MouseButtonDblClick, inA, Qt::LeftButton);
        mouse(vp(e), QEvent::MouseButtonRelease, inA, Qt::NoButton);
        EXPECT_EQ(shown, "fWfActiUI|活动");
        EXPECT_EQ(a->Text(), "审批");
        EXPECT_EQ(e->logic().Undo().Count(), steps + 1);
        // The press after the dialog starts no band; the one after that does.
        drag(vp(e), at(e, 20, 20), at(e, 500, 200));
        EXPECT_EQ(v.SelectedCount(), 0);
        // The same drag again now selects three items: A, B and the connection between them.
        drag(vp(e), at(e, 20, 20), at(e, 500, 200));
        EXPECT_EQ(v.SelectedCount(), 3);

        // From the menu on the connection: the connection dialog.
        v.ClearSelection();
        // The line runs along y 100 from A to B, and x 200 lies in the gap between A, which ends
        // at 175, and B, which starts at 300.
        const QPoint onLine = at(e, 200, 100);
        rightClick(vp(e), onLine);
        EXPECT_TRUE(c->Selected());
        e->ChartPopupMenu()->hide();
        shown.clear();
        whenModal([&](QWidget* d) {
            shown = d->objectName();
            d->close();
        });
        e->action("actProp")->trigger();
        EXPECT_EQ(shown, "fWfConnUI");
        // Closing the dialog without confirming leaves the count as the activity dialog left it.
        EXPECT_EQ(e->logic().Undo().Count(), steps + 1);
    });
}

TEST_P(FlowEditorForms, TheCommandsFollowTheSelection)
{
    design([&](TfWfEditorUI* e) {
        TWfView& v = view(e);
        TWfActiG* a = put(v, 0, "A", 20, 20);
        TWfActiG* b = put(v, 0, "B", 200, 20);
        TWfActiG* c = put(v, 0, "C", 400, 20);
        TWfActiG* d = put(v, 0, "D", 600, 20);
        a->LinkObject(b);
        b->LinkObject(c);  // C is held by A's union through B
        v.CreateConnection(a, b, 0, 0);
        // The two lists name only the actions that matter for the case; the state of others is not
        // checked.
        struct Case {
            const char* name;
            std::vector<TdxFcItem*> chosen;
            QStringList on, off;
        };
        const Case cases[] = {
            {"nothing", {}, {"actClearAllUnions", "actSelAll", "actSelAllObj", "actSelAllCon"},
             {"actCut", "actCopy", "actDelete", "actProp", "actBringToFront", "actAddToUnion", "actNewUnion",
              "actAlignLeft", "actSetPoint"}},
            {"a main object", {a}, {"actClearUnion", "actAddToUnion", "actCopy", "actBringToFront"},
             {"actRemoveFromUnion", "actNewUnion", "actAlignLeft"}},
            {"a member through another", {c}, {"actRemoveFromUnion"}, {"actClearUnion"}},
            {"two loose objects", {d, a}, {"actNewUnion", "actAlignLeft", "actMakeSameHeight"}, {"actRemoveFromUnion"}},
            {"a connection", {v.Connections(0)}, {"actSetPoint", "actRemovePoint", "actCut"}, {"actBringToFront"}},
        };
        for (const Case& k : cases) {
            SCOPED_TRACE(k.name);
            // Clears what the case before selected, so the state of the commands comes from the
            // chosen items alone.
            v.ClearSelection();
            for (TdxFcItem* item : k.chosen)
                item->SetSelected(true);
            for (const QString& n : k.on)
                EXPECT_TRUE(e->action(n)->isEnabled()) << qPrintable(n);
            for (const QString& n : k.off)
                EXPECT_FALSE(e->action(n)->isEnabled()) << qPrintable(n);
        }
    });
}

// Goes from connecting to creating to no mode over the same object A, whose left edge shows in
// each step whether it was moved.
TEST_P(FlowEditorForms, ACreationModeSelectsNothingAndTakesTheFlowsFonds)
{
    design([&](TfWfEditorUI* e) {
        EXPECT_EQ(form->logic().context()->CurrentFlowQzh, "001");
        TWfView& v = view(e);
        TWfActiG* a = put(v, 0, "A", 100, 100);
        v.ClearSelection();
        e->button("btnCreateConnect")->click();
        // A click on an object in a creation mode neither selects nor moves it.
        drag(vp(e), centre(e, a), centre(e, a) + QPoint(3, 3));
        EXPECT_FALSE(a->Selected());
        EXPECT_EQ(a->Left(), 100);
        e->button("btnCreateObject")->click();
        // The two creation modes exclude each other: pressing one button releases the other.
        EXPECT_FALSE(e->button("btnCreateConnect")->isChecked());
        EXPECT_TRUE(e->button("btnCreateObject")->isChecked());
        // The drag starts on A at (137, 112) and makes a second object there, on top of A, while A
        // itself stays where it was.
        drag(vp(e), centre(e, a), centre(e, a) + QPoint(40, 20));
        EXPECT_EQ(a->Left(), 100);
        ASSERT_EQ(v.ObjectCount(), 2);
        // Out of the mode a drag on the part of A left uncovered moves it.
        e->button("btnCreateObject")->click();
        // The new object begins at (137, 112), so (110, 105) still hits A. The drag goes 40 to the
        // right, which takes the left edge from 100 to 140.
        drag(vp(e), at(e, 110, 105), at(e, 150, 125));
        EXPECT_EQ(a->Left(), 140);
    });
}

// TEST_P bodies run only for a suite that has been given its parameters, so without this line none
// of the tests above would be run.
PELOR_BOTH_BACKENDS(FlowEditorForms);
