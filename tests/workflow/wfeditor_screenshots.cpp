// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of "过程编辑" at 150 % with a union hint showing, and of dlgFind and dlgReplace, for a
// person to look at (not a test):
//   PELOR_SHOT_DIR=<folder> xvfb-run -a build/tests/workflow/pelor_wfeditor_screenshots
#include "wfeditor_fixture.h"

#include "workflow/flows/FlowSave.h"
#include "workflow/forms/FlowChartSurface.h"
#include "workflow/forms/WfFindDialogs.h"

#include <QDir>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QToolTip>

using namespace pelor;
using namespace pelor::test;
using namespace pelor::flowchart;

namespace {

// Draws a chart of three objects, stores it in the flow's row and grabs the pictures inside the
// body that design() runs. One editor stays open for all of them: first the zoomed chart with its
// hint, then the find dialog, then the replace dialog. The checks cover the steps and the saving
// of the files; nothing compares the pixels.
class EditorShots : public FlowEditorDb {
protected:
    static void save(const QPixmap& pm, const QString& name)
    {
        EXPECT_TRUE(pm.save(QDir(qEnvironmentVariable("PELOR_SHOT_DIR")).filePath(name))) << name.toStdString();
    }
};

TEST_P(EditorShots, TheEditorWithAHintAndTheTwoDialogs)
{
    if (qEnvironmentVariable("PELOR_SHOT_DIR").isEmpty())
        GTEST_SKIP() << "PELOR_SHOT_DIR names no folder";
    TWfView v;
    TdxFcObject* a = v.CreateObject(20, 20, 100, 40, fcsRoundRect);
    a->SetText("申请");
    TdxFcObject* b = v.CreateObject(200, 20, 100, 40, fcsRectangle);
    b->SetText("部门审批");
    TdxFcObject* c = v.CreateObject(200, 120, 100, 40, fcsRectangle);
    c->SetText("档案室审批");
    v.CreateConnection(a, b, 6, 14)->SetText("提交");
    v.CreateConnection(b, c, 10, 2)->SetText("同意");
    a->LinkObject(b);
    a->LinkObject(c);
    QByteArray ini;
    // The chart has to be in the row before design() opens the editor, which shows its own view
    // loaded from there and not v.
    ASSERT_TRUE(TransferChart(true, v, ini));
    storeIni(ini);
    design([&](TfWfEditorUI* e) {
        TWfView& view = e->logic().View();
        view.SetZoom(150);
        QApplication::processEvents();
        TdxFcObject* member = view.Objects(1);
        // Aims at the middle of the 100 x 40 object b. Its chart point 250,40 becomes 375,60 at
        // 150 %, and the scroll position is then taken off to get a viewport point.
        const QPoint p = view.ZoomPoint(QPoint(member->Left() + 50, member->Top() + 20)) -
                         QPoint(view.LeftEdge(), view.TopEdge());
        QWidget* vp = e->View()->viewport();
        // No real mouse rests on the chart, so the tooltip event is sent by hand; the wait after
        // it gives the hint time to appear.
        QHelpEvent help(QEvent::ToolTip, p, vp->mapToGlobal(p));
        QApplication::sendEvent(vp, &help);
        QTest::qWait(300);
        QPixmap shot = e->grab();
        // The hint is a window of its own: it is drawn where it shows over the editor.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("QTipLabel") && w->isVisible()) {
                QPainter painter(&shot);
                painter.drawPixmap(e->mapFromGlobal(w->mapToGlobal(QPoint(0, 0))), w->grab());
            }
        save(shot, "wfeditor_zoom150_hint.png");

        // The trigger returns with the dialog still open, so its field can be filled and the
        // dialog grabbed right after.
        e->action("actFind")->trigger();
        e->FindDialog()->edtFind->setText("审批");
        QApplication::processEvents();
        save(e->FindDialog()->grab(), "wfeditor_find.png");
        e->action("actReplace")->trigger();
        e->ReplaceDialog()->edtFind->setText("审批");
        e->ReplaceDialog()->edtReplace->setText("核准");
        QApplication::processEvents();
        save(e->ReplaceDialog()->grab(), "wfeditor_replace.png");
    });
}

}  // namespace

// The file names are fixed, so a second backend would overwrite the pictures of the first.
INSTANTIATE_TEST_SUITE_P(Backends, EditorShots, ::testing::Values(Backend::Sqlite), ::pelor::test::BackendName);
