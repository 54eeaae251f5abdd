// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window's menus, tool-bar fitting, requests and shared window and grid routines
// decide, without a screen.
#include "core/GridListRoutines.h"
#include "core/Session.h"
#include "core/UserState.h"
#include "core/GridWheel.h"
#include "core/GroupBoxZones.h"
#include "core/mainwindow/AlertLauncher.h"
#include "core/mainwindow/InputLanguage.h"
#include "core/mainwindow/MainMenuModel.h"
#include "core/mainwindow/RightsRebuild.h"
#include "core/mainwindow/ToolBarFit.h"
#include "platform/CompanionLauncher.h"
#include "platform/ScriptedPrompter.h"
#include "recording_launcher.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace pelor;
using pelor::test::RecordingLauncher;

namespace {

// Takes one level of nodes in list order and does not descend into children, so the tests below
// compare each submenu with a call of its own.
QStringList captions(const QList<MenuNode>& nodes)
{
    QStringList out;
    for (const MenuNode& n : nodes)
        out << n.caption;
    return out;
}

// Same single-level walk as captions(), but for the tags that tell a click handler which item was
// meant.
QList<int> tags(const QList<MenuNode>& nodes)
{
    QList<int> out;
    for (const MenuNode& n : nodes)
        out << n.tag;
    return out;
}

}  // namespace

TEST(MainMenuModel, NavigationMenuHasThePanelsAndTaggedItems)
{
    // A default NavigationState brings the program's own panels, so the expected lists below must
    // change whenever those panel definitions do.
    const MenuNode top = NavigationMenu(NavigationState());
    EXPECT_EQ(top.caption, "业务");
    EXPECT_EQ(captions(top.children),
              QStringList({"文件管理", "收集整编", "档案管理", "开发利用", "系统维护"}));
    // Hidden plain items are left out; members go under their header.
    EXPECT_EQ(captions(top.children[0].children), QStringList{"文件收集"});
    // A tag is the panel number times 100 plus the item's place in its panel, so the first item of
    // panel 0 has tag 0.
    EXPECT_EQ(tags(top.children[0].children), QList<int>{0});
    const MenuNode& archive = top.children[2];
    // The numbers skip 204 and 205 because these are members of header 203 and are listed beneath
    // it. 206 comes back to the panel's own level.
    EXPECT_EQ(tags(archive.children), QList<int>({200, 201, 202, 203, 206}));
    EXPECT_EQ(captions(archive.children[3].children), QStringList({"档案鉴定", "已销毁数据"}));
    EXPECT_EQ(tags(archive.children[3].children), QList<int>({204, 205}));

    const MenuNode& use = top.children[3];
    // Tag 309 appears neither here nor under header 305. An item that is left out still uses up
    // its number, so the items after it keep their tags.
    EXPECT_EQ(tags(use.children), QList<int>({304, 305, 310, 313, 316, 318, 319, 320}));
    EXPECT_EQ(use.children[1].caption, "借阅管理");
    EXPECT_EQ(captions(use.children[1].children), QStringList({"借阅登记", "归还管理", "借阅设定"}));
    EXPECT_EQ(tags(use.children[1].children), QList<int>({306, 307, 308}));

    // Members are listed whatever their state, the approval item among them.
    const MenuNode& admin = top.children[4];
    EXPECT_EQ(admin.children[0].caption, "权限管理");
    EXPECT_EQ(tags(admin.children[0].children), QList<int>({401, 402, 403}));
    EXPECT_EQ(admin.children[0].children[2].caption, "网上赋权审批");
    // Panel 4, item 36: the last entry of the panel is a direct child, not a member of a header.
    EXPECT_EQ(admin.children.last().tag, 436);
}

TEST(MainMenuModel, MembersWithoutAHeaderStandUnderThePanel)
{
    // Builds one item definition. Level 1 with indent 1 makes a member, and 0 with 0 a plain item,
    // which are the two kinds this test mixes.
    auto item = [](const char* caption, int level, int indent, bool hidden = false) {
        NavItemDef d;
        d.caption = QString::fromUtf8(caption);
        d.level = level;
        d.indent = indent;
        d.hidden = hidden;
        return d;
    };
    NavPanelDef panel{"面板", {}};
    // Place 0 is a member with nothing before it, place 1 a plain item, place 2 a hidden one and
    // place 3 a member again.
    panel.items << item("成员", 1, 1) << item("项", 0, 0) << item("隐藏", 0, 0, true)
                << item("又一成员", 1, 1);
    const MenuNode top = NavigationMenu(NavigationState({panel}));
    // Stops the test here if the panel is missing, since the next line indexes the list.
    ASSERT_EQ(top.children.size(), 1);
    const MenuNode& p = top.children[0];
    EXPECT_EQ(captions(p.children), QStringList({"成员", "项"}));
    // The member after a plain item goes under it, as under the last item of the panel.
    EXPECT_EQ(captions(p.children[1].children), QStringList{"又一成员"});
    // The tag is 3 and not 2: the hidden item is not shown but still counts as place 2.
    EXPECT_EQ(p.children[1].children[0].tag, 3);
}

TEST(MainMenuModel, TagsAndCaptions)
{
    // 3 * 100 + 6 = 306. The next two checks take such a number apart again: 436 gives panel 4 and
    // item 36.
    EXPECT_EQ(MenuTag(3, 6), 306);
    EXPECT_EQ(MenuTagPanel(436), 4);
    EXPECT_EQ(MenuTagItem(436), 36);
    // A single ampersand marks the shortcut letter and is dropped, while a doubled one stands for
    // a literal ampersand and leaves one behind.
    EXPECT_EQ(MenuBarCaption("退出(&x)"), "退出(x)");
    EXPECT_EQ(MenuBarCaption("A&&B"), "A&B");
    EXPECT_EQ(MenuBarCaption("业务"), "业务");
}

TEST(ToolBarFit, ButtonsFitFromTheLeft)
{
    // The right edges of the three buttons lie at 40, 80 and 120, and the cases below are chosen
    // around these values.
    const QList<int> w{40, 40, 40};
    // Expected result for one bar width: which buttons stay visible, and the index of the first
    // one offered in the overflow menu, or -1 when none is.
    struct Case {
        int bar;
        QList<bool> visible;
        int first;
    };
    const Case cases[] = {
        {200, {true, true, true}, -1},
        {130, {true, true, true}, -1},
        {129, {true, true, true}, 2},   // the last ends within the margin: in the menu too
        {100, {true, true, false}, 2},
        {85, {true, true, false}, 1},
        {80, {true, true, false}, 1},
        {39, {false, false, false}, 0},
        {0, {false, false, false}, 0},
    };
    // Two limits are at work. A button is visible while its right edge is within the bar, but it
    // joins the overflow menu once that edge passes the bar width less 10. At 85 the second button
    // ends at 80: still visible, yet beyond 75, so the menu starts at index 1.
    for (const Case& c : cases) {
        EXPECT_EQ(FitButtons(w, c.bar), c.visible) << c.bar;
        EXPECT_EQ(FirstOverflowButton(w, c.bar), c.first) << c.bar;
        EXPECT_EQ(OverflowNeeded(w, c.bar), c.first >= 0) << c.bar;
        // Every hidden button is offered in the overflow menu.
        const QList<bool> visible = FitButtons(w, c.bar);
        // A hidden button in front of the first overflow index could not be reached at all, so its
        // index must not be smaller than that.
        for (int i = 0; i < visible.size(); ++i) {
            if (!visible[i]) {
                EXPECT_TRUE(c.first >= 0 && i >= c.first) << c.bar << " " << i;
            }
        }
    }
    // Without buttons there is nothing to hide, and -1 rather than 0 says that no overflow menu is
    // needed.
    EXPECT_TRUE(FitButtons({}, 10).isEmpty());
    EXPECT_EQ(FirstOverflowButton({}, 10), -1);
}

TEST(GroupBoxZones, TheFirstMatchingZoneWins)
{
    // A point in a box of 100 by 100, the zone expected there and the cursor that goes with that
    // zone.
    struct Case {
        int x, y;
        BoxZone zone;
        Qt::CursorShape cursor;
    };
    const Case cases[] = {
        {2, 50, BoxZone::Left, Qt::SizeHorCursor},
        {4, 50, BoxZone::Left, Qt::SizeHorCursor},
        {98, 50, BoxZone::Right, Qt::SizeHorCursor},
        {96, 50, BoxZone::Right, Qt::SizeHorCursor},
        {50, 2, BoxZone::Top, Qt::SizeVerCursor},
        {2, 2, BoxZone::TopLeft, Qt::SizeFDiagCursor},
        {98, 2, BoxZone::TopRight, Qt::SizeBDiagCursor},
        {50, 98, BoxZone::Bottom, Qt::SizeVerCursor},
        {2, 98, BoxZone::BottomLeft, Qt::SizeBDiagCursor},
        {98, 98, BoxZone::BottomRight, Qt::SizeFDiagCursor},
        {50, 50, BoxZone::Move, Qt::SizeAllCursor},
        {6, 6, BoxZone::Move, Qt::SizeAllCursor},
        {5, 50, BoxZone::None, Qt::ArrowCursor},   // past the margin, not yet 5 inside
        {50, 95, BoxZone::None, Qt::ArrowCursor},
    };
    for (const Case& c : cases) {
        // With margin 4, positions up to 4 and from 96 on belong to an edge, and moving starts
        // only at more than 5 inside. That leaves a strip at 5 and 95 that does nothing.
        const BoxZone zone = GroupBoxZone(100, 100, c.x, c.y, 4);
        EXPECT_EQ(zone, c.zone) << c.x << "," << c.y;
        EXPECT_EQ(ZoneCursor(zone), c.cursor) << c.x << "," << c.y;
    }
    // A wide margin reaches into the box.
    EXPECT_EQ(GroupBoxZone(100, 100, 9, 50, 10), BoxZone::Left);
    // The point at 9 in the check before would also count as far enough inside for moving. The
    // edge is tested first, so it resizes, and only points beyond the wide margin move the box.
    EXPECT_EQ(GroupBoxZone(100, 100, 50, 50, 10), BoxZone::Move);
    // The command is 0xF000 plus the zone's own number, so the order of the zone values matters:
    // Left must stay 1 and Move 9.
    EXPECT_EQ(ZoneCommand(BoxZone::None), 0xF000);
    EXPECT_EQ(ZoneCommand(BoxZone::Left), 0xF001);
    EXPECT_EQ(ZoneCommand(BoxZone::Move), 0xF009);
}

TEST(GroupBoxZones, DraggingMovesOrResizesByTheZone)
{
    // Left edge 10 and width 100 put the fixed right side at 110. Dragging the left edge by 200
    // therefore stops at 110 - 30 = 80, with the least width of 30.
    const QRect start(10, 10, 100, 50);
    const QSize least(30, 20);
    EXPECT_EQ(DraggedGeometry(BoxZone::Move, start, {3, 4}, least), QRect(13, 14, 100, 50));
    // The left edge moves from 10 to 30 and the width shrinks by the same 20, so the right side
    // stays put. The vertical 9 is ignored, as a side edge resizes in one direction only.
    EXPECT_EQ(DraggedGeometry(BoxZone::Left, start, {20, 9}, least), QRect(30, 10, 80, 50));
    EXPECT_EQ(DraggedGeometry(BoxZone::Right, start, {-20, 9}, least), QRect(10, 10, 80, 50));
    EXPECT_EQ(DraggedGeometry(BoxZone::Top, start, {9, -5}, least), QRect(10, 5, 100, 55));
    EXPECT_EQ(DraggedGeometry(BoxZone::BottomRight, start, {5, 7}, least), QRect(10, 10, 105, 57));
    EXPECT_EQ(DraggedGeometry(BoxZone::TopLeft, start, {-5, -5}, least), QRect(5, 5, 105, 55));
    // The dragged edge stops at the least size; the other edge stays.
    EXPECT_EQ(DraggedGeometry(BoxZone::Left, start, {200, 0}, least), QRect(80, 10, 30, 50));
    // The height would become negative and is held at 20. The top stays at 10 because only the
    // bottom edge is dragged.
    EXPECT_EQ(DraggedGeometry(BoxZone::Bottom, start, {0, -200}, least), QRect(10, 10, 100, 20));
    EXPECT_EQ(DraggedGeometry(BoxZone::None, start, {5, 5}, least), start);
}

TEST(GridListRoutines, TitleClicksSortUpDownUp)
{
    const QStringList titles{"题名", "档号"};
    // The sort direction is kept nowhere but in the arrow at the end of the title, so each call
    // must be given the titles returned by the one before. With fresh titles every click would
    // sort upwards.
    TitleSort s = SortByTitle(titles, 0, "TITLE");
    EXPECT_EQ(s.titles, QStringList({"题名↑", "档号"}));
    EXPECT_FALSE(s.descending);
    EXPECT_EQ(s.sortText, "TITLE ASC");
    s = SortByTitle(s.titles, 0, "TITLE");
    EXPECT_EQ(s.titles, QStringList({"题名↓", "档号"}));
    EXPECT_TRUE(s.descending);
    EXPECT_EQ(s.sortText, "TITLE DESC");
    s = SortByTitle(s.titles, 0, "TITLE");
    EXPECT_EQ(s.titles[0], "题名↑");
    EXPECT_EQ(s.sortText, "TITLE ASC");
    // Another title: the first loses its arrow.
    s = SortByTitle(s.titles, 1, "KEYWORD");
    EXPECT_EQ(s.titles, QStringList({"题名", "档号↑"}));
    EXPECT_EQ(s.sortText, "KEYWORD ASC");
    // An arrow inside a name is part of it.
    s = SortByTitle({"进↑出", "档号↓"}, 0, "F");
    // Only an arrow at the very end counts as a sort mark. The new one is added after the full
    // name, and the old mark on the second title is removed.
    EXPECT_EQ(s.titles, QStringList({"进↑出↑", "档号"}));
    // No such column: only the arrows go.
    s = SortByTitle({"题名↑", "档号"}, 5, "F");
    EXPECT_EQ(s.titles, QStringList({"题名", "档号"}));
    // The empty sort text tells the caller that there is no order to apply, since column 5 does
    // not exist among two titles.
    EXPECT_TRUE(s.sortText.isEmpty());
}

TEST(GridListRoutines, RowColours)
{
    const Rgb white{255, 255, 255}, grey{233, 233, 233}, sel{165, 165, 210}, cell{165, 135, 210};
    // One row state with the brush expected for it, and whether the painting also asks for the
    // current row to be selected.
    struct Case {
        const char* name;
        RowPaintInput in;
        Rgb brush;
        bool selectCurrent;
    };
    // Arguments in order: highlighted, multi-select, selection empty, row selected, whole rows
    // highlighted, record number.
    auto in = [](bool hl, bool multi, bool empty, bool rowSel, bool rows, int rec) {
        RowPaintInput i;
        i.highlighted = hl;
        i.multiSelect = multi;
        i.selectionEmpty = empty;
        i.rowSelected = rowSel;
        i.wholeRows = rows;
        i.recordNumber = rec;
        return i;
    };
    const Case cases[] = {
        {"odd row", in(false, false, true, false, false, 1), white, false},
        {"even row", in(false, false, true, false, false, 2), grey, false},
        {"single, rows highlighted", in(true, false, true, false, true, 2), sel, false},
        {"single, cell highlighted", in(true, false, true, false, false, 2), cell, false},
        {"multi, nothing selected", in(true, true, true, false, true, 2), sel, true},
        {"multi, selected row", in(true, true, false, true, true, 2), sel, false},
        {"multi, current row not selected", in(true, true, false, false, true, 3), white, false},
        {"multi, selected row not highlighted", in(false, true, false, true, true, 4), sel, false},
        {"single grid ignores a selection flag", in(false, false, false, true, true, 4), grey, false},
    };
    // With multi-select the selection decides, not the highlight: highlighted row 3 stays white
    // while other rows are selected. Only when nothing is selected does the highlighted row take
    // the selection colour and ask to be selected. Without multi-select the highlight decides, and
    // the colour depends on whether whole rows are highlighted.
    for (const Case& c : cases) {
        const RowPaint p = GridRowPaint(c.in);
        EXPECT_EQ(p.brush, c.brush) << c.name;
        EXPECT_EQ(p.selectCurrentRow, c.selectCurrent) << c.name;
    }
}

TEST(GridListRoutines, ListItemModes)
{
    const QList<ListItemText> items{{"档案一", {"A01", "x"}}, {" 文书 ", {" B02 "}}, {"abc", {"Q"}}};
    // Mode 1 looks for the text in the captions, mode 2 in the sub-items, and mode 0 needs the
    // caption and the sub-item to match in the same entry. Other modes find nothing.
    struct Case {
        const char* text;
        const char* sub;
        int mode;
        bool found;
    };
    const Case cases[] = {
        {"文书", "", 1, true},    {" 文书", "", 1, true},   {"档案", "", 1, true},
        {"", "", 1, false},        {"ABC", "", 1, false},   {"无", "", 1, false},
        {"B0", "", 2, true},       {"B02 ", "", 2, true},   {"", "", 2, false},
        {"档案", "A0", 0, true},   {"档案", "B", 0, false}, {"档案", "", 0, false},
        {" 文书 ", "B02", 0, true}, {"文书", "", 3, false}, {"文书", "", -1, false},
    };
    // Part of a caption is enough, as 档案 finds 档案一, but case matters, and an empty search text
    // matches nothing instead of everything.
    for (const Case& c : cases)
        EXPECT_EQ(ListHasItem(items, c.text, c.sub, c.mode), c.found)
            << c.text << "|" << c.sub << "|" << c.mode;
    // An item without sub-items ends the search of the modes that need one.
    const QList<ListItemText> broken{{"甲", {}}, {"乙", {"丙"}}};
    // 丙 does exist under the second item, but the search stops at the first one, which has no
    // sub-items.
    EXPECT_FALSE(ListHasItem(broken, "丙", "", 2));
    EXPECT_FALSE(ListHasItem(broken, "甲", "丙", 0));
    EXPECT_TRUE(ListHasItem(broken, "乙", "丙", 0));  // the caption test comes first
    // Mode 1 reads captions only, so the missing sub-items do not end its search.
    EXPECT_TRUE(ListHasItem(broken, "乙", "", 1));
    EXPECT_FALSE(ListHasItem({}, "甲", "", 1));
}

TEST(GridWheel, WholeNotchesBecomeRowSteps)
{
    // One object for the whole test, because it carries the part of a notch left over from one
    // call to the next. A notch is 120 units.
    WheelSteps steps;
    EXPECT_EQ(steps.add(-120), 1);   // towards the user: down
    EXPECT_EQ(steps.add(120), -1);   // away: up
    EXPECT_EQ(steps.add(-240), 2);
    // Half a notch gives no step yet but is kept, and the second half in the next line completes
    // one row.
    EXPECT_EQ(steps.add(-60), 0);
    EXPECT_EQ(steps.add(-60), 1);
    // The 90 units left here must be dropped when the direction turns. Added to the following 120
    // they would leave only 30 and no step.
    EXPECT_EQ(steps.add(-90), 0);
    EXPECT_EQ(steps.add(120), -1);  // the other way starts afresh
    EXPECT_EQ(steps.add(0), 0);
}

TEST(InputLanguage, RecordedOnlyForALanguage)
{
    // The record is shared by the whole process, so it is cleared first, and again at the end to
    // leave nothing for other tests.
    ClearInputLanguage();
    EXPECT_TRUE(RecordedInputLanguage().isEmpty());
    EXPECT_TRUE(RecordInputLanguage("zh_CN"));
    EXPECT_EQ(RecordedInputLanguage(), "zh_CN");
    // A refused value returns false and leaves the earlier record alone, as the check after the
    // empty name shows.
    EXPECT_FALSE(RecordInputLanguage("C"));
    EXPECT_FALSE(RecordInputLanguage(""));
    EXPECT_EQ(RecordedInputLanguage(), "zh_CN");
    ClearInputLanguage();
    EXPECT_TRUE(RecordedInputLanguage().isEmpty());
}

TEST(RightsRebuild, GestureAndTables)
{
    // State of the left button and the two keys, the position, and whether the gesture counts.
    struct Case {
        bool left, ctrl, alt;
        int x, y;
        bool hit;
    };
    const Case cases[] = {
        {true, true, true, 0, 0, true},     {true, true, true, 29, 29, true},
        {true, true, true, 30, 5, false},   {true, true, true, 5, 30, false},
        {true, true, false, 5, 5, false},   {true, false, true, 5, 5, false},
        {false, true, true, 5, 5, false},   {true, true, true, -1, 5, false},
    };
    // All three must be held, and both coordinates must lie from 0 to 29, so 30 and -1 are already
    // outside.
    for (const Case& c : cases)
        EXPECT_EQ(IsRightsRebuildGesture(c.left, c.ctrl, c.alt, c.x, c.y), c.hit) << c.x << "," << c.y;
    // The comparison covers the order of the tables as well as their names.
    EXPECT_EQ(RightsRebuildTables(),
              QStringList({"S_GZOPER", "S_DAOPER", "S_TMPRIGHT", "S_MROPER", "S_TBLCODE", "S_ROLE",
                           "S_USERROLE", "S_ROLERIGHT", "S_XTGN"}));
}

namespace {

// Gives each test its own temporary folder, which plays the program folder holding ALERT.INI and
// Alert.exe. A test chooses the case by writing either, both or neither and by what its send
// function returns.
class AlertTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        state.CurrentUser.UserCode = "clerk";
        state.CurrentUser.Password = "0123abcd";
        session = std::make_unique<Session>(Session{dm, prompter, clock, end, dir.path(), &state});
    }
    void writeIni(const QByteArray& text)
    {
        // Opening for writing replaces earlier content, and the file is closed when f goes out of
        // scope, so the text is on disk before the launcher reads it.
        QFile f(QDir(dir.path()).filePath("ALERT.INI"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    void addAlertProgram()
    {
        QFile f(QDir(dir.path()).filePath("Alert.exe"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        // Closed before the permissions change. The execute bit makes the file count as a program
        // on systems that check for it.
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    // Waits for the launcher to deliver or give up.
    QString waitForEnd(AlertLauncher& alert)
    {
        // Remains the answer if neither signal comes within five seconds, so a hanging launcher
        // fails the comparison instead of blocking the run.
        QString result = "timeout";
        QEventLoop loop;
        // The loop is the context object of both connections. They end with it, so a later signal
        // cannot touch the local variables captured here.
        QObject::connect(&alert, &AlertLauncher::delivered, &loop, [&] { result = "delivered"; loop.quit(); });
        QObject::connect(&alert, &AlertLauncher::gaveUp, &loop, [&] { result = "gave up"; loop.quit(); });
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
        return result;
    }

    QTemporaryDir dir;
    TDM_Conn dm;
    ScriptedPrompter prompter;
    FakeClock clock;
    ProgramEnd end;
    AppState state;
    // Declared after state, to which it is given a pointer, and therefore destroyed before it.
    std::unique_ptr<Session> session;
    // Every request passed to the send function, as code and text, including those that were not
    // answered.
    QList<QPair<quint32, QString>> sent;
};

}  // namespace

TEST_F(AlertTest, WantedOnlyWhenTheUsersSectionSaysSo)
{
    EXPECT_FALSE(AlertWanted(dir.path(), "clerk"));  // no file
    writeIni("[USERNAME_clerk]\nRUNWITHARCHIVE=1\n[USERNAME_boss]\nRUNWITHARCHIVE=2\n[FORMINFO]\nCAPTION=提醒\n");
    // Only the value 1 in the user's own section counts. The 2 for boss, a user without a section
    // and an empty user code all give false.
    EXPECT_TRUE(AlertWanted(dir.path(), "clerk"));
    EXPECT_TRUE(AlertWanted(dir.path(), "CLERK"));  // sections without regard to case
    EXPECT_FALSE(AlertWanted(dir.path(), "boss"));
    EXPECT_FALSE(AlertWanted(dir.path(), "nobody"));
    EXPECT_FALSE(AlertWanted(dir.path(), ""));
    // The request is the user's Password field, a percent sign and the user code, in that order.
    EXPECT_EQ(AlertRequestText(state.CurrentUser), "0123abcd%clerk");
}

TEST_F(AlertTest, NotWantedStartsAndSendsNothing)
{
    // The program is present and the send function would succeed, so the absent setting is the
    // only reason left for doing nothing.
    addAlertProgram();
    RecordingLauncher launcher(dir.path());
    AlertLauncher alert(launcher, [&](quint32 c, const QString& t) { sent << qMakePair(c, t); return true; });
    EXPECT_EQ(alert.Launch(*session), AlertLauncher::Outcome::NotWanted);
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(launcher.started.isEmpty());
}

TEST_F(AlertTest, ARunningReminderTakesTheNewUser)
{
    writeIni("[USERNAME_clerk]\nRUNWITHARCHIVE=1\n");
    addAlertProgram();
    RecordingLauncher launcher(dir.path());
    AlertLauncher alert(launcher, [&](quint32 c, const QString& t) { sent << qMakePair(c, t); return true; });
    // The request is tried before any start. An answer means the reminder is already running, so
    // no second copy is launched and no retry is left waiting.
    EXPECT_EQ(alert.Launch(*session), AlertLauncher::Outcome::Informed);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].first, 1124u);
    EXPECT_EQ(sent[0].second, "0123abcd%clerk");
    EXPECT_TRUE(launcher.started.isEmpty());
    EXPECT_FALSE(alert.waiting());
}

TEST_F(AlertTest, MissingProgramIsNotStarted)
{
    writeIni("[USERNAME_clerk]\nRUNWITHARCHIVE=1\n");
    RecordingLauncher launcher(dir.path());
    AlertLauncher alert(launcher, [&](quint32 c, const QString& t) { sent << qMakePair(c, t); return false; });
    // The unanswered request leads to a start, which fails for want of Alert.exe. No retries may
    // follow, as nothing would ever answer them.
    EXPECT_EQ(alert.Launch(*session), AlertLauncher::Outcome::Missing);
    EXPECT_TRUE(launcher.started.isEmpty());
    EXPECT_FALSE(alert.waiting());
}

TEST_F(AlertTest, StartedProgramGetsTheRequestOnceItListens)
{
    writeIni("[USERNAME_clerk]\nRUNWITHARCHIVE=1\n");
    addAlertProgram();
    RecordingLauncher launcher(dir.path());
    int answersAfter = 3;  // the socket answers at the third try after the start
    AlertLauncher alert(launcher, [&](quint32 c, const QString& t) {
        sent << qMakePair(c, t);
        // The current request is already in the list when this is tested: sizes 1 to 3 refuse and
        // size 4 accepts. The first of them is the try before the start.
        return sent.size() > answersAfter;
    });
    // Ten tries are allowed after the start, well above the three needed, so the limit cannot end
    // the wait early.
    alert.setRetry(10, 1);
    EXPECT_EQ(alert.Launch(*session), AlertLauncher::Outcome::Started);
    EXPECT_EQ(launcher.started, QStringList{"Alert.exe"});
    // Launch returns while the request is still undelivered. The remaining tries run only once
    // waitForEnd() processes events.
    EXPECT_TRUE(alert.waiting());
    EXPECT_EQ(waitForEnd(alert), "delivered");
    EXPECT_EQ(sent.size(), 4);
    for (const auto& m : sent)
        EXPECT_EQ(m.second, "0123abcd%clerk");
    EXPECT_FALSE(alert.waiting());
}

TEST_F(AlertTest, WaitForASilentProgramEnds)
{
    writeIni("[USERNAME_clerk]\nRUNWITHARCHIVE=1\n");
    addAlertProgram();
    RecordingLauncher launcher(dir.path());
    AlertLauncher alert(launcher, [&](quint32 c, const QString& t) { sent << qMakePair(c, t); return false; });
    // The first argument limits the tries after the start. With 3, the total is 1 + 3 = 4
    // requests.
    alert.setRetry(3, 1);
    EXPECT_EQ(alert.Launch(*session), AlertLauncher::Outcome::Started);
    // This must come from the launcher's own limit. The five-second guard in waitForEnd() would
    // give "timeout" instead.
    EXPECT_EQ(waitForEnd(alert), "gave up");
    EXPECT_EQ(sent.size(), 4);  // once before the start, three times after
}
