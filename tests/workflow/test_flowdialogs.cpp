// SPDX-License-Identifier: GPL-3.0-or-later
// The property, approver, union and point dialogs of the flow editor, offscreen on views built in
// code, and the approver picker's tree over the organisation tables of both databases.
#include "rights_fixture.h"
#include "support/ModalHelpers.h"

#include "controls/trees/UserPickers.h"
#include "core/schema/Ensure.h"
#include "workflow/flows/DmMain.h"
#include "workflow/forms/TFlowSelUser.h"
#include "workflow/forms/TfWfActiUI.h"
#include "workflow/forms/TfWfConnUI.h"
#include "workflow/forms/TfWfUnionUI.h"
#include "workflow/forms/TfWfXyUI.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace pelor::test {
namespace {

using namespace pelor::flowchart;

// Repaints go nowhere; a text is 7 pixels a character by 14.
class QuietCanvas : public FlowChartCanvas {
public:
    void InvalidateRect(const QRect&) override {}
    void InvalidateAll() override {}
    // Length counts UTF-16 units and the font is ignored, so "审批" measures 14 by 14 whatever fonts
    // are installed.
    QSize TextExtent(const TFcFont&, const QString& text) const override { return QSize(7 * int(text.size()), 14); }
};

// Red is the lowest byte and blue the highest, the reverse of a 0xRRGGBB literal.
constexpr TColor kRed = 0x0000FF;
constexpr TColor kBlue = 0xFF0000;

// Searches all descendants by object name. A missing or differently typed widget is recorded as a
// non-fatal failure and comes back null, so a caller that dereferences the result at once crashes
// right after the message.
template <typename T>
T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// click() runs the connected slots before it returns, so the lines after a press already see the
// prompt or the new state. A disabled button ignores it without a failure.
void press(QWidget* w, const char* name)
{
    if (auto* b = child<QPushButton>(w, name))
        b->click();
}

// Fonds 001 (一局): 办公室 (GID 2) holding 档案室 and the users u2 (no approver) and 张三 (zs1);
// 档案室 holding u1; 财务科 (GID 1, a later DID) empty. Fonds 002 (二局): 综合科 with u3 and 张三
// (zs2). Everyone but u2 may approve; no fonds name holds "档案".
class FlowDialogs : public RightsDb {
protected:
    void SetUp() override
    {
        RightsDb::SetUp();
        // A skip or fatal failure in the base SetUp ends that function alone, so it has to be
        // asked for before the database is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Has to precede the approver() calls, whose INSERT names ISEMPOWER.
        ASSERT_TRUE(EnsureColumn(s(), "S_USER", "ISEMPOWER", "是否赋权人", 3, 0, true));
        addFonds(0, "0", "全部单位");
        addFonds(1, "001", "一局");
        addFonds(2, "002", "二局");
        addGroup(10, 0, "001", 2, "办公室");
        addGroup(11, 10, "001", 1, "档案室");
        addGroup(12, 0, "002", 1, "综合科");
        // DID 13 with GID 1 must be listed before 办公室 with DID 10 and GID 2, which tells an order
        // by GID from one by DID.
        addGroup(13, 0, "001", 1, "财务科");
        approver(31, 11, "u1", "u1");
        approver(36, 10, "u2", "u2", 0);
        approver(33, 12, "u3", "u3");
        approver(34, 10, "zs1", "张三");
        // zs2 has a higher DID than u3 in the same group, and 张 follows the Latin letters by code
        // point, so 张三 standing first in 综合科 rules out both orders.
        approver(35, 12, "zs2", "张三");
        context = std::make_unique<FlowContext>(s());
        view.SetClientSize(QSize(600, 400));
        view.SetCanvas(&canvas);
    }
    void TearDown() override
    {
        // canvas is declared after view and so destroyed before it; detaching here keeps the view
        // from holding a dead pointer. GoogleTest calls TearDown even when SetUp returned early,
        // so context may still be null below.
        view.SetCanvas(nullptr);
        context.reset();
        RightsDb::TearDown();
    }

    // The group is given by DID, not GID: approver(31, 11, ...) puts u1 in 档案室, whose GID is 1.
    void approver(int did, int group, const QString& code, const QString& name, int empower = 1)
    {
        run("INSERT INTO S_USER(DID,PID,USERCODE,USERNAME,ISEMPOWER) VALUES(?,?,?,?,?)",
            {did, group, code, name, empower});
    }

    // The tree as indented lines.
    static QStringList outline(const ApproverTree& tree)
    {
        QStringList out;
        for (const ApproverNode& n : tree.Nodes())
            out << QString(n.depth * 2, QLatin1Char(' ')) + n.text;
        return out;
    }
    // Finds the first exact match at or after `from`. A miss marks the test failed but returns 0,
    // the root, so the caller goes on with a valid index as long as the tree is not empty.
    static int node(const ApproverTree& tree, const QString& text, int from = 0)
    {
        for (int i = from; i < tree.Count(); ++i)
            if (tree.Nodes()[size_t(i)].text == text)
                return i;
        ADD_FAILURE() << "no node " << text.toStdString();
        return 0;
    }
    static int userNode(const ApproverTree& tree, const QString& code)
    {
        for (int i = 0; i < tree.Count(); ++i)
            if (tree.Nodes()[size_t(i)].kind == kUserNode && tree.Nodes()[size_t(i)].user.userCode == code)
                return i;
        ADD_FAILURE() << "no user " << code.toStdString();
        return 0;
    }
    static QStringList codes(const std::vector<TUserData>& users)
    {
        QStringList out;
        for (const TUserData& u : users)
            out << u.userCode;
        return out;
    }

    // Top 20, width 80 and height 40 are fixed, so activity(20) spans x 20 to 100 with its middle
    // at y 40. The cast is unchecked and relies on the view creating TWfActiG objects.
    TWfActiG* activity(int left, quint8 kind = TWfActiG::Activity, const QString& text = "审批")
    {
        auto* obj = static_cast<TWfActiG*>(view.CreateObject(left, 20, 80, 40, fcsRectangle));
        obj->SetKind(kind);
        obj->SetText(text);
        return obj;
    }

    std::unique_ptr<FlowContext> context;
    TWfView view;
    QuietCanvas canvas;
};

// ---- the picker's tree ----

TEST_P(FlowDialogs, PickerTreesOfTheThreeModes)
{
    ApproverTree tree;
    ASSERT_TRUE(tree.Load(s(), kAllUsers, {}));
    // Groups by GID, sub-groups before users, users by name in the databases' Chinese order.
    EXPECT_EQ(outline(tree), (QStringList{"0{全部单位}", "  001{一局}", "    财务科", "    办公室", "      档案室",
                                          "        u1", "      张三", "      u2", "  002{二局}", "    综合科",
                                          "      张三", "      u3"}));
    // These references point into the tree's node list, so they are read before the next Load
    // replaces it.
    const ApproverNode& zs1 = tree.Nodes()[size_t(userNode(tree, "zs1"))];
    EXPECT_EQ(zs1.user.userName, "张三");
    EXPECT_EQ(zs1.image, 8);
    const ApproverNode& office = tree.Nodes()[size_t(node(tree, "办公室"))];
    EXPECT_EQ(office.image, 2);
    EXPECT_EQ(office.selectedImage, 3);
    EXPECT_EQ(tree.Nodes()[0].image, 0);
    EXPECT_EQ(tree.Nodes()[1].selectedImage, 1);

    context->CurrentFlowQzh = "001";
    // This mode narrows twice: fonds 002 is gone with everything below it, and u2, whose ISEMPOWER
    // is 0, is missing. A group is not dropped for being empty: 财务科 stays.
    ASSERT_TRUE(tree.Load(s(), kFlowFondsApprovers, context->CurrentFlowQzh));
    EXPECT_EQ(outline(tree), (QStringList{"0{全部单位}", "  001{一局}", "    财务科", "    办公室", "      档案室",
                                          "        u1", "      张三"}));

    // The fonds number is given but does not narrow this mode: 002 is listed too, and u2 alone is
    // left out.
    ASSERT_TRUE(tree.Load(s(), kAllApprovers, "001"));
    EXPECT_EQ(outline(tree), (QStringList{"0{全部单位}", "  001{一局}", "    财务科", "    办公室", "      档案室",
                                          "        u1", "      张三", "  002{二局}", "    综合科", "      张三",
                                          "      u3"}));
}

TEST_P(FlowDialogs, AFondsNumberIsReadAsTyped)
{
    addFonds(3, "0'1", "三局");
    addGroup(14, 0, "0'1", 1, "秘书科");
    approver(37, 14, "u4", "u4");
    ApproverTree tree;
    ASSERT_TRUE(tree.Load(s(), kFlowFondsApprovers, "0'1"));
    EXPECT_EQ(outline(tree), (QStringList{"0{全部单位}", "  0'1{三局}", "    秘书科", "      u4"}));
    // Read as SQL, this text would hold for every fonds. Read as a number it matches none, and
    // Load still returns true with the root alone: an unknown fonds is no error.
    ASSERT_TRUE(tree.Load(s(), kFlowFondsApprovers, "0' OR '1'='1"));
    EXPECT_EQ(outline(tree), QStringList{"0{全部单位}"});
}

TEST_P(FlowDialogs, PickerWithoutFondsTableSaysSoAndIsEmpty)
{
    run("DROP TABLE S_QZH");
    ApproverTree tree;
    EXPECT_FALSE(tree.Load(s(), kAllUsers, {}));
    EXPECT_EQ(tree.Count(), 0);
    EXPECT_TRUE(prompter.hasShown("全宗信息库打开错!"));
}

TEST_P(FlowDialogs, TicksGoDownToEveryNodeAndUpWhileNoOtherChildIsTicked)
{
    ApproverTree tree;
    ASSERT_TRUE(tree.Load(s(), kAllUsers, {}));
    const int u1 = userNode(tree, "u1"), zs1 = userNode(tree, "zs1");
    const int archive = node(tree, "档案室"), office = node(tree, "办公室"), fonds = node(tree, "001{一局}");
    auto ticked = [&] {
        QStringList out;
        for (int i = 0; i < tree.Count(); ++i)
            if (tree.IsTicked(i))
                out << tree.Nodes()[size_t(i)].text;
        return out;
    };
    // The tick climbs from u1 through its groups and fonds to the root; the second Toggle clears
    // all five because no ancestor has another ticked child.
    tree.Toggle(u1);
    EXPECT_EQ(ticked(), (QStringList{"0{全部单位}", "001{一局}", "办公室", "档案室", "u1"}));
    tree.Toggle(u1);
    EXPECT_TRUE(ticked().isEmpty());

    // With 张三 ticked in 办公室, unticking u1 unticks only 档案室.
    tree.Toggle(zs1);
    // The first call ticks u1 and 档案室, the second unticks them and stops climbing at 办公室, where 张三
    // is still ticked, so the levels above keep their ticks.
    tree.Toggle(u1);
    tree.Toggle(u1);
    EXPECT_FALSE(tree.IsTicked(archive));
    EXPECT_TRUE(tree.IsTicked(office));
    EXPECT_TRUE(tree.IsTicked(fonds));
    EXPECT_TRUE(tree.IsTicked(0));

    // A group takes all below it along, and gives them up again.
    tree.Toggle(zs1);
    // Nothing is ticked at this point, so the result names each node that became ticked: the
    // group, everything below it and both levels above.
    const std::vector<int> changed = tree.Toggle(office);
    EXPECT_EQ(codes(tree.TickedUsers()), (QStringList{"u1", "zs1", "u2"}));
    EXPECT_EQ(changed.size(), 7u) << "办公室, 档案室, u1, u2, 张三, the fonds and the root";
    tree.Toggle(office);
    EXPECT_TRUE(ticked().isEmpty());
}

TEST_P(FlowDialogs, PickerAddsBothNamesakesOnceEachAndFindsByName)
{
    std::vector<TUserData> list{{"u1", "u1"}};
    // Registered before ShowApproverPicker, which does not return until the picker closes. An
    // ASSERT that fails in the handler leaves the handler alone, so the btnOK at its end is then
    // not pressed.
    whenModal([this](QWidget* w) {
        auto* picker = qobject_cast<QDialog*>(w);
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->windowTitle(), "选择赋权人");
        auto* p = static_cast<TFlowSelUser*>(picker);
        for (const char* code : {"zs1", "zs2", "u1"})
            p->NodeClick(p->Item(userNode(p->Tree(), code)));
        // The tick shows on the item's icon.
        EXPECT_EQ(p->Tree().Nodes()[size_t(userNode(p->Tree(), "zs1"))].ticked, true);

        auto* name = child<QLineEdit>(w, "edtName");
        auto* tree = child<QTreeWidget>(w, "tvUser");
        // A click on a node's text ticks it; one on its indentation does not (财务科 holds nobody
        // ticked above).
        const int office = node(p->Tree(), "财务科");
        ASSERT_FALSE(p->Tree().IsTicked(office));
        // visualItemRect answers in viewport coordinates, so the clicks go to viewport(). Its left
        // edge comes after the indentation; the check against 4 keeps left - 4 inside the
        // viewport.
        const QRect rect = tree->visualItemRect(p->Item(office));
        ASSERT_GT(rect.left(), 4);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(rect.left() - 4, rect.center().y()));
        EXPECT_FALSE(p->Tree().IsTicked(office));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 30, rect.center().y()));
        EXPECT_TRUE(p->Tree().IsTicked(office));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 30, rect.center().y()));
        EXPECT_FALSE(p->Tree().IsTicked(office));
        name->setText("档案");
        // QLineEdit passes Return on to its parent, and a QDialog answers it by clicking its
        // default button, hence the check below that the picker is still visible.
        QTest::keyClick(name, Qt::Key_Return);
        ASSERT_NE(tree->currentItem(), nullptr);
        EXPECT_EQ(tree->currentItem()->text(0), "档案室");
        EXPECT_TRUE(tree->currentItem()->isExpanded());
        EXPECT_TRUE(w->isVisible()) << "Enter in the name box does not close the picker";
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_EQ(tree->currentItem()->text(0), "档案室") << "nothing holds it further on";
        press(w, "btnOK");
    });
    // u1 was in the list before and clicked as well, yet comes back once and first; the new
    // entries follow in tree order, 001 before 002.
    ASSERT_TRUE(ShowApproverPicker(*context, list, kAllUsers));
    EXPECT_EQ(codes(list), (QStringList{"u1", "zs1", "zs2"}));

    whenModal([](QWidget* w) { press(w, "btnCancel"); });
    EXPECT_FALSE(ShowApproverPicker(*context, list, kAllUsers));
    EXPECT_EQ(list.size(), 3u);
}

// ---- the activity dialog ----

TEST_P(FlowDialogs, StartEndAndTerminateObjectsGetTheReducedDialog)
{
    TWfActiG* end = activity(10, TWfActiG::End, "E");
    end->SetSelected(true);
    whenModal([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "结束");
        auto* pages = child<QTabWidget>(w, "PageControl1");
        auto* memo = child<QPlainTextEdit>(w, "memoText");
        // The text is hidden, not cleared: after OK the object must still hold its "E".
        EXPECT_FALSE(memo->isVisible());
        EXPECT_FALSE(memo->isEnabled());
        EXPECT_TRUE(pages->isTabVisible(0));
        EXPECT_TRUE(pages->isTabVisible(2));
        EXPECT_FALSE(pages->isTabVisible(3)) << "流转设置";
        EXPECT_FALSE(pages->isTabVisible(4)) << "权限用户";
        EXPECT_EQ(child<QLabel>(w, "lblText")->text(), "字体");
        EXPECT_EQ(child<QToolButton>(w, "sbFont")->pos(), memo->pos());
        press(w, "btnOK");
    });
    EXPECT_TRUE(EditActivityProperties(*context, view, end, TWfActiG::End)) << "no approver is needed";
    EXPECT_EQ(end->Text(), "E");
    EXPECT_TRUE(prompter.shown().isEmpty());

    TWfActiG* start = activity(120, TWfActiG::Start, "S");
    whenModal([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "开始");
        press(w, "btnOK");
    });
    EXPECT_TRUE(EditActivityProperties(*context, view, start, TWfActiG::Start));

    // A plain activity shows the whole dialog, and a new one has rbOr chosen. The dialog is left
    // by Cancel, since OK is refused while an activity has no approver.
    TWfActiG* act = activity(240);
    whenModal([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "活动");
        auto* pages = child<QTabWidget>(w, "PageControl1");
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(pages->isTabVisible(i)) << i;
        EXPECT_EQ(pages->tabText(4), "权限用户");
        EXPECT_TRUE(child<QRadioButton>(w, "rbOr")->isChecked());
        EXPECT_TRUE(child<QPlainTextEdit>(w, "memoText")->isVisible());
        EXPECT_EQ(child<QLabel>(w, "lblText")->text(), "文本");
        press(w, "btnCancel");
    });
    EXPECT_FALSE(EditActivityProperties(*context, view, act, TWfActiG::Activity));
}

TEST_P(FlowDialogs, OnlyTheChangedControlsReachBothSelectedActivities)
{
    TWfActiG* red = activity(10);
    TWfActiG* blue = activity(200);
    red->SetFillColor(kRed);
    blue->SetFillColor(kBlue);
    blue->SetBounds(200, 90, 70, 55);
    red->SetApprovers({{"u1", "u1"}});
    red->SetSelected(true);
    blue->SetSelected(true);
    whenModal([](QWidget* w) {
        child<QSpinBox>(w, "seWidth")->setValue(120);
        // Without left and right, the top bit 2 and the bottom bit 8 remain, hence the 10 below.
        child<QCheckBox>(w, "cbLeft")->setChecked(false);
        child<QCheckBox>(w, "cbRight")->setChecked(false);
        press(w, "btnOK");
    });
    // red is the object handed in, yet OK writes to both selected ones, and just what was changed:
    // the width and the sides.
    ASSERT_TRUE(EditActivityProperties(*context, view, red, TWfActiG::Activity));
    for (TWfActiG* obj : {red, blue}) {
        EXPECT_EQ(obj->Width(), 120);
        EXPECT_EQ(obj->EdgeSides(), 10) << "上 2 + 下 8";
    }
    EXPECT_EQ(red->FillColor(), kRed);
    EXPECT_EQ(blue->FillColor(), kBlue);
    EXPECT_EQ(blue->Height(), 55);
    EXPECT_EQ(blue->Top(), 90);
    EXPECT_EQ(blue->ApproverCount(), 0) << "the approver list was not touched";
}

TEST_P(FlowDialogs, OkRefusesAndStaysOpen)
{
    TWfActiG* act = activity(10);
    act->SetSelected(true);
    // No approver, then both department boxes; then a text GBK cannot hold; then fine.
    whenModal([this](QWidget* w) {
        press(w, "btnOK");
        EXPECT_EQ(prompter.texts(), QStringList{kNoApproverText});
        EXPECT_TRUE(w->isVisible());
        child<QCheckBox>(w, "ckbDataDept")->setChecked(true);
        child<QCheckBox>(w, "ckbUserDept")->setChecked(true);
        // With both boxes ticked, btnSelect answers with a refusal in place of the picker. OK then
        // names the boxes too, although the approver list is still empty.
        press(w, "btnSelect");
        press(w, "btnOK");
        EXPECT_EQ(prompter.texts(), (QStringList{kNoApproverText, kBothDepartmentsText, kBothDepartmentsText}));
        EXPECT_TRUE(w->isVisible());
        press(w, "btnCancel");
    });
    EXPECT_FALSE(EditActivityProperties(*context, view, act, TWfActiG::Activity));
    EXPECT_FALSE(act->DataDeptApprover());

    // With an approver present, the text is what remains for OK to refuse. texts() still holds the
    // first dialog's prompts, so it is cleared.
    act->SetApprovers({{"u1", "u1"}});
    prompter.clear();
    whenModal([this](QWidget* w) {
        auto* memo = child<QPlainTextEdit>(w, "memoText");
        memo->setPlainText("审批😀");
        press(w, "btnOK");
        EXPECT_EQ(prompter.texts(), QStringList{kUnsavableText});
        EXPECT_TRUE(w->isVisible());
        memo->setPlainText("审批 1");
        press(w, "btnOK");
    });
    ASSERT_TRUE(EditActivityProperties(*context, view, act, TWfActiG::Activity));
    EXPECT_EQ(act->Text(), "审批 1");

    whenModal([](QWidget* w) {
        // Stored as "E " with a trailing blank, while the end object in the earlier test keeps its
        // bare "E".
        child<QPlainTextEdit>(w, "memoText")->setPlainText("E");
        press(w, "btnOK");
    });
    ASSERT_TRUE(EditActivityProperties(*context, view, act, TWfActiG::Activity));
    EXPECT_EQ(act->Text(), "E ") << "not taken for the end object";
}

TEST_P(FlowDialogs, ChoosingApproversFromTheDialog)
{
    TWfActiG* act = activity(10);
    act->SetApprovers({{"u1", "u1"}});
    act->SetSelected(true);
    context->CurrentFlowQzh = "001";
    // With the data's department the picker offers the flow's fonds only.
    whenModal([this](QWidget* w) {
        // Ticked before btnSelect, because the picker's mode depends on it.
        child<QCheckBox>(w, "ckbDataDept")->setChecked(true);
        // The inner handler is registered before btnSelect is pressed, because that press does not
        // return until the picker has closed. The list is filled by the next line.
        whenModal([this](QWidget* picker) {
            auto* p = static_cast<TFlowSelUser*>(picker);
            const QStringList lines = outline(p->Tree());
            EXPECT_FALSE(lines.contains("  002{二局}"));
            EXPECT_FALSE(lines.contains("      u2"));
            p->NodeClick(p->Item(userNode(p->Tree(), "zs1")));
            p->NodeClick(p->Item(userNode(p->Tree(), "u1")));
            press(picker, "btnOK");
        });
        press(w, "btnSelect");
        auto* list = child<QListWidget>(w, "ListUser");
        ASSERT_EQ(list->count(), 2);
        // The picker leaves u1, the existing entry, in front; the dialog then sorts, and this
        // sorted order is what the activity stores.
        EXPECT_EQ(list->item(0)->text(), "张三") << "sorted in the databases' Chinese order";
        EXPECT_EQ(list->item(1)->text(), "u1");
        press(w, "btnOK");
    });
    ASSERT_TRUE(EditActivityProperties(*context, view, act, TWfActiG::Activity));
    EXPECT_EQ(codes(act->Approvers()), (QStringList{"zs1", "u1"}));
    EXPECT_TRUE(act->DataDeptApprover());

    // 移除 the selected entry, 清除 all.
    whenModal([](QWidget* w) {
        auto* list = child<QListWidget>(w, "ListUser");
        list->item(0)->setSelected(true);
        press(w, "btnRemove");
        ASSERT_EQ(list->count(), 1);
        press(w, "btnOK");
    });
    ASSERT_TRUE(EditActivityProperties(*context, view, act, TWfActiG::Activity));
    EXPECT_EQ(codes(act->Approvers()), QStringList{"u1"});
    // The list is emptied in the dialog alone: after the refused OK and Cancel the activity still
    // has u1.
    whenModal([this](QWidget* w) {
        press(w, "btnClear");
        press(w, "btnOK");
        EXPECT_TRUE(prompter.hasShown(kNoApproverText));
        press(w, "btnCancel");
    });
    EXPECT_FALSE(EditActivityProperties(*context, view, act, TWfActiG::Activity));
    EXPECT_EQ(act->ApproverCount(), 1);
}

TEST_P(FlowDialogs, ADragInProgressEndsAtThePointerBeforeTheDialogOpens)
{
    TWfActiG* a = activity(20);
    TWfActiG* b = activity(300);
    // The link points are sought on the facing edges: a ends at x 100, b starts at x 300, both
    // with their middle at y 40. The bend at (200, 40) lies halfway, where the press below lands.
    TdxFcConnection* conn = view.CreateConnection(a, b, a->NearestLinkPoint(99, 40), b->NearestLinkPoint(300, 40));
    conn->AddPoint(QPoint(200, 40));
    view.ClearSelection();
    conn->SetSelected(true);
    view.MouseDown(Qt::LeftButton, Qt::NoModifier, 200, 40);
    // No MouseUp follows, so the drag is still open when the dialog is asked for; the ASSERT makes
    // sure of it.
    view.MouseMove(Qt::LeftButton, Qt::NoModifier, 210, 150);
    ASSERT_EQ(view.DragKind(), TdxCustomFlowChart::FcDrag::BendPoint);
    a->SetSelected(true);
    whenModal([](QWidget* w) { press(w, "btnCancel"); });
    // Even a cancelled dialog ends the drag, and the bend stays where the pointer last was.
    EXPECT_FALSE(EditActivityProperties(*context, view, a, TWfActiG::Activity));
    EXPECT_EQ(view.DragKind(), TdxCustomFlowChart::FcDrag::None);
    ASSERT_EQ(conn->PointCount(), 1);
    EXPECT_EQ(conn->Points(0), QPoint(210, 150)) << "not the chart's corner";
}

// ---- the connection dialog ----

TEST_P(FlowDialogs, ConnectionDialogWritesWidthAlwaysAndTheRestWhenChanged)
{
    TWfActiG* a = activity(20);
    TWfActiG* b = activity(300);
    std::vector<TdxFcConnection*> conns;
    for (int i = 0; i < 3; ++i) {
        TdxFcConnection* c = view.CreateConnection(a, b, 4 + i, 12);
        c->SourceArrow().SetKind(fcaArrow);
        c->SetSelected(true);
        conns.push_back(c);
    }
    whenModal([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "连接");
        // The list shows 无 although the connection has a start arrow. Written back as it stands it
        // would remove that arrow, so it counts only once it has been changed.
        EXPECT_EQ(child<QComboBox>(w, "cbSArrowStyle")->currentText(), "无");
        child<QSpinBox>(w, "edtLineWidth")->setValue(3);
        // The box counts link points from 1, the connection from 0: 9 becomes DestPoint 8 below.
        child<QSpinBox>(w, "seDPoint")->setValue(9);
        // A size is a byte: 300 cannot be typed.
        auto* size = child<QSpinBox>(w, "seSArrowSize");
        // With all selected, the keys replace the old value. The last 0 would turn 30 into 300,
        // above 255, so the spin box refuses that key.
        size->selectAll();
        QTest::keyClicks(size, "300");
        EXPECT_EQ(size->value(), 30);
        EXPECT_EQ(size->maximum(), 255);
        press(w, "btnOK");
    });
    ASSERT_TRUE(EditConnectionProperties(s(), view, conns[0]));
    for (TdxFcConnection* c : conns) {
        EXPECT_EQ(static_cast<TWfConnG*>(c)->LineWidth(), 3);
        EXPECT_EQ(c->DestPoint(), 8);
        EXPECT_EQ(c->SourceArrow().Kind(), fcaArrow) << "the start list left alone keeps the arrow";
        EXPECT_EQ(c->SourceArrow().Width(), 30);
    }
    // The start point box was not changed, so the first connection's 4 is not copied to the
    // others.
    EXPECT_EQ(conns[1]->SourcePoint(), 5);
    EXPECT_EQ(conns[2]->SourcePoint(), 6);

    whenModal([this](QWidget* w) {
        child<QComboBox>(w, "cbSArrowStyle")->setCurrentIndex(1);  // 椭圆
        child<QPlainTextEdit>(w, "MemoText")->setPlainText("😀");
        press(w, "btnOK");
        EXPECT_TRUE(prompter.hasShown(kUnsavableText));
        EXPECT_TRUE(w->isVisible());
        child<QPlainTextEdit>(w, "MemoText")->setPlainText("审批 1");
        press(w, "btnOK");
    });
    ASSERT_TRUE(EditConnectionProperties(s(), view, conns[0]));
    for (TdxFcConnection* c : conns) {
        EXPECT_EQ(c->SourceArrow().Kind(), fcaEllipse);
        EXPECT_EQ(c->Text(), "审批 1");
    }
}

// ---- the union and point dialogs ----

TEST_P(FlowDialogs, UnionDialogListsAndAnswersTheMainObject)
{
    TWfActiG* a = activity(10, 0, "A");
    TWfActiG* c = activity(120, 0, "C");
    whenModal([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "选择组合");
        EXPECT_EQ(child<QListWidget>(w, "lbUnions")->count(), 0);
        press(w, "btnOK");
    });
    EXPECT_EQ(ChooseUnion(view, nullptr), nullptr);

    TWfActiG* d = activity(240, 0, "");
    // c now belongs to two unions, whose main objects are a and d.
    a->LinkObject(c);
    d->LinkObject(c);
    view.ClearSelection();
    c->SetSelected(true);
    whenModal([](QWidget* w) {
        auto* list = child<QListWidget>(w, "lbUnions");
        ASSERT_EQ(list->count(), 2);
        // Numbering starts at 1 and the main object's text follows in brackets; d has an empty
        // text, so its line is the number alone.
        EXPECT_EQ(list->item(0)->text(), "组合 1 ( A )");
        EXPECT_EQ(list->item(1)->text(), "组合 2");
        list->setCurrentRow(1);
        press(w, "btnOK");
    });
    EXPECT_EQ(ChooseUnion(view, c), d);
    whenModal([](QWidget* w) {
        child<QListWidget>(w, "lbUnions")->setCurrentRow(0);
        press(w, "btnCancel");
    });
    EXPECT_EQ(ChooseUnion(view, c), nullptr);
}

TEST_P(FlowDialogs, PointDialogKeepsItsRange)
{
    // The dialog lives on the stack and is run by exec() below, so the handler can capture it by
    // reference.
    TfWfXyUI xy;
    EXPECT_EQ(xy.windowTitle(), "设置点");
    EXPECT_EQ(xy.lblX->text(), "X");
    EXPECT_EQ(xy.lblY->text(), "Y");
    EXPECT_NE(xy.findChild<QLineEdit*>("edtX"), nullptr);
    whenModal([&xy](QWidget*) {
        // Selecting first makes the keys replace the old value. 300 passes but 3001 lies above the
        // maximum, while -3000 is accepted whole.
        xy.udX->selectAll();
        QTest::keyClicks(xy.udX, "3001");
        xy.udY->selectAll();
        QTest::keyClicks(xy.udY, "-3000");
        press(&xy, "btnOK");
    });
    ASSERT_EQ(xy.exec(), QDialog::Accepted);
    EXPECT_EQ(xy.udX->value(), 300) << "the last key of 3001 is refused";
    EXPECT_EQ(xy.udY->value(), -3000);
}

// A TEST_P body runs only when its suite is instantiated, here for both databases.
PELOR_BOTH_BACKENDS(FlowDialogs);

}  // namespace
}  // namespace pelor::test
