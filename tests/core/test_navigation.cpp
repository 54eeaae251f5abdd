// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/mainwindow/ModuleEntries.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "core/mainwindow/NavigationState.h"
#include "core/mainwindow/ShowRegistrations.h"
#include "core/Session.h"
#include "platform/ScriptedPrompter.h"

#include <QSet>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace pelor;

namespace {

// Captions of the visible items of a panel, in order.
QStringList visibleItems(const NavigationState& nav, int panel)
{
    QStringList out;
    // One index serves both the visibility and the caption. A position in the result is not an
    // item index, because hidden items are skipped: in panel 3 the item 光盘制作 has index 16 but
    // comes out at position 4.
    for (int i = 0; i < nav.itemCount(panel); ++i)
        if (nav.isVisible(panel, i))
            out << nav.item(panel, i).caption;
    return out;
}

// A host without any window for the registry tests. It remembers the docked object and counts the
// requests to free it, which is how a test sees whether the registry cleaned up after an entry.
class NullHost : public ModuleHost {
public:
    QObject* CurrentModule() const override { return current; }
    // Counts calls, not destroyed objects: deleting a null pointer does nothing, so a call with no
    // module docked still raises the number. The pointer is cleared so that CurrentModule() does
    // not answer a deleted object.
    void FreeCurrentModule() override
    {
        ++freed;
        delete current;
        current = nullptr;
    }
    // Accepts the form whatever the parent and the options are; from here on FreeCurrentModule()
    // is what deletes it.
    bool DockModule(QObject* form, QObject*, const ModuleDockOptions&) override
    {
        current = form;
        return true;
    }
    void CloseModule(QObject*) override {}
    QObject* WindowObject() override { return nullptr; }
    QObject* current = nullptr;
    int freed = 0;
};

}  // namespace

// The other navigation tests address items by panel and index, so a row added or removed in the
// middle of a panel shifts their numbers. Panel 4 with 37 items has the indexes 0 to 36, and
// RowsAsListed checks its last one.
TEST(NavigationTable, PanelsAndSizes)
{
    const auto& table = NavigationTable();
    // An ASSERT, because the loop below indexes five panels and must not run on a shorter table.
    ASSERT_EQ(table.size(), 5);
    const QStringList captions = {"文件管理", "收集整编", "档案管理", "开发利用", "系统维护"};
    const int sizes[] = {3, 2, 7, 21, 37};
    for (int p = 0; p < 5; ++p) {
        EXPECT_EQ(table[p].caption, captions[p]);
        EXPECT_EQ(table[p].items.size(), sizes[p]) << p;
    }
}

// Samples rows of every panel. The argument kind decides what entryArgument() answers: Caption
// gives the item's own caption, Fixed a text of its own (档号设置 passes 系统档号设置) and None an empty
// text.
TEST(NavigationTable, RowsAsListed)
{
    struct Case {
        int panel, item;
        const char* caption;
        int level, indent;
        bool hidden;
        const char* entry;
        EntryArgument argument;
        const char* argumentText;
    };
    using A = EntryArgument;
    // Rows are found by index because captions repeat: 数据转换 is a hidden plain item at (3,9), a
    // group header at (4,7) and a member of that group at (4,8).
    const Case cases[] = {
        {0, 0, "文件收集", 0, 0, false, "ShowFileManagement", A::Caption, "文件收集"},
        {0, 2, "立卷设置", 0, 0, true, "", A::None, ""},
        {1, 1, "移动载体数据接收", 0, 0, true, "ShowReceiveOuterData", A::None, ""},
        {2, 3, "鉴定销毁", 0, 2, false, "", A::None, ""},
        {2, 5, "已销毁数据", 1, 2, true, "ShowDestroyedData", A::Caption, "已销毁数据"},
        {3, 3, "数据导出", 0, 0, true, "", A::None, ""},
        {3, 9, "数据转换", 0, 0, true, "ShowDataConversion", A::Caption, "数据转换"},
        {3, 14, "转化到ceb", 0, 0, true, "ShowCebConverter", A::None, ""},
        {3, 16, "光盘制作", 0, 0, false, "ShowBuildCd", A::None, ""},
        {3, 20, "防扩散管理", 0, 0, false, "ShowViewerPackageSettings", A::None, ""},
        {4, 3, "网上赋权审批", 1, 1, true, "ShowRightApproval", A::None, ""},
        {4, 7, "数据转换", 0, 6, false, "", A::None, ""},
        {4, 8, "数据转换", 1, 6, true, "ShowDataConversion", A::Caption, "数据转换"},
        {4, 21, "编研库管理", 1, 4, true, "ShowTopicLibraryManager", A::None, ""},
        {4, 30, "档号设置", 1, 5, true, "ShowArchiveNumberSettings", A::Fixed, "系统档号设置"},
        {4, 34, "自动更新配置", 0, 0, false, "ShowAutoUpdateConfig", A::None, ""},
        {4, 36, "流程设计", 0, 0, false, "ShowFlowDesigner", A::Caption, "流程设计"},
    };
    for (const Case& c : cases) {
        // The EXPECTs go on after a failure, so the caption is added to each message to tell which
        // row was wrong.
        SCOPED_TRACE(c.caption);
        const NavItemDef& item = NavigationTable()[c.panel].items[c.item];
        EXPECT_EQ(item.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(item.level, c.level);
        EXPECT_EQ(item.indent, c.indent);
        EXPECT_EQ(item.hidden, c.hidden);
        EXPECT_EQ(item.entry, QString::fromUtf8(c.entry));
        EXPECT_EQ(item.argument, c.argument);
        EXPECT_EQ(item.entryArgument(), QString::fromUtf8(c.argumentText));
    }
}

// Groups exist only through the order of the rows: a level 1 item belongs to the last header above
// it and must carry the same indent. 已销毁数据 with indent 2 fits below 鉴定销毁, which also has indent 2.
// A header opens no module itself, and members start hidden until their header is toggled.
TEST(NavigationTable, EveryMemberFollowsItsHeader)
{
    for (const NavPanelDef& p : NavigationTable()) {
        // Starts anew for each panel, so a member cannot pass by matching a header of the panel
        // before; with -1 a member with an ordinary indent that stands above the first header
        // fails.
        int headerIndent = -1;
        for (const NavItemDef& item : p.items) {
            if (item.isGroupHeader()) {
                headerIndent = item.indent;
                EXPECT_TRUE(item.entry.isEmpty()) << qPrintable(item.caption);
            } else if (item.level == 1) {
                EXPECT_EQ(item.indent, headerIndent) << qPrintable(item.caption);
                EXPECT_TRUE(item.hidden) << qPrintable(item.caption);
            }
        }
    }
}

TEST(NavigationTable, KnownEntriesAreTheModuleServices)
{
    // The entry routines the neighbouring subsystems offer the main window.
    const QStringList services = {
        "ShowFondsManager", "ShowArchiveLibraryManager", "ShowFileLibraryManager",
        "ShowClassificationManager", "ShowCodeLibraryManager", "ShowSubjectTermManager",
        "ShowFieldCorrespondence", "ShowWebFieldSettings", "ShowWebPublishFields",
        "ShowArchivingIncrementFields", "ShowVolumeFormingSettings", "ShowArchiveNumberSettings",
        "ShowSortFieldSettings", "ShowIncrementFieldSettings", "ShowStorageServerConfig",
        "ShowAutoUpdateConfig", "ShowViewerPackageSettings", "ShowArchiveManagement",
        "ShowInfoLibraries", "ShowAppraisal", "ShowDestroyedData", "ShowStoreroomPage",
        "ShowStoreroomSettings", "ShowInfoLibraryManager", "ShowFileManagement", "ShowFilingForm",
        "ShowCollectionWorkspace", "ShowReceiveOuterData", "ShowSearchForm",
        "ShowBorrowRegistration", "ShowBorrowManagement", "ShowBorrowSettings",
        "ShowCompilationForm", "ShowCebConverter", "ShowTopicLibraryManager", "ShowDataPush",
        "ShowStatistics", "ShowCustomAnnualReport", "ShowNationalAnnualReport", "ShowWorkload",
        "ShowReportMaintenance", "ShowUserManagement", "ShowDataRights", "ShowRightApproval",
        "ShowOperationLog", "ShowRecycleBin", "ShowUserSettings", "ShowLoginTimeSettings",
        "ShowDataConversion", "ShowStandaloneImport", "ShowDiscImport", "ShowBuildCd",
        "ShowFlowDesigner", kBorrowReservationsEntry};
    const QStringList names = KnownEntryNames();
    // Compared as sets because the order of the names does not matter here.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()), QSet<QString>(services.begin(), services.end()));
    // A set drops duplicates, so equal sizes prove that no entry name is listed twice.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size());
}

// A new state shows what the table does not mark as hidden. Members start hidden, so a group
// appears as its header alone, and panel 0 shows one of its three items.
TEST(NavigationState, StartsAsTheTableSays)
{
    const NavigationState nav;
    EXPECT_EQ(nav.topPanel(), 0);
    EXPECT_EQ(visibleItems(nav, 0), QStringList{"文件收集"});
    EXPECT_EQ(visibleItems(nav, 2),
              (QStringList{"数据管理", "综合管理", "统计", "鉴定销毁", "库房管理"}));
    EXPECT_EQ(visibleItems(nav, 3),
              (QStringList{"档案检索", "借阅管理", "统计年报", "档案编研", "光盘制作", "工作量统计",
                           "推送管理", "防扩散管理"}));
}

// toggle() answers the new state of the group: true after opening it, false after closing it.
TEST(NavigationState, HeaderShowsAndHidesItsMembers)
{
    NavigationState nav;
    EXPECT_TRUE(nav.toggle(3, 5));  // 借阅管理
    // Position 0 is 档案检索, so the slice starts at the header and takes in its three members.
    EXPECT_EQ(visibleItems(nav, 3).mid(1, 4),
              (QStringList{"借阅管理", "借阅登记", "归还管理", "借阅设定"}));
    EXPECT_FALSE(nav.isVisible(3, 11));  // another group stays closed
    EXPECT_FALSE(nav.toggle(3, 5));
    for (int i : {6, 7, 8})
        EXPECT_FALSE(nav.isVisible(3, i)) << i;
}

// Item (4,3) has level 1 and indent 1 like an ordinary member, so level and indent alone would let
// the header open it. It has to stay hidden after both toggles, which means that closing the group
// must not simply flip every member.
TEST(NavigationState, ApprovalIsNeverShownByItsHeader)
{
    NavigationState nav;
    nav.toggle(4, 0);  // 权限管理
    EXPECT_TRUE(nav.isVisible(4, 1));
    EXPECT_TRUE(nav.isVisible(4, 2));
    EXPECT_FALSE(nav.isVisible(4, 3));
    nav.toggle(4, 0);
    EXPECT_FALSE(nav.isVisible(4, 1));
    EXPECT_FALSE(nav.isVisible(4, 2));
    EXPECT_FALSE(nav.isVisible(4, 3));
}

// isLeaf() is true for members and for plain items, and false for headers. The group is opened
// first, so that a toggle on a member which wrongly closed the group would show up in the compared
// lists.
TEST(NavigationState, LeavesAndPlainItemsChangeNoVisibility)
{
    NavigationState nav;
    nav.toggle(4, 7);  // the 数据转换 header shows its three members
    EXPECT_TRUE(nav.isVisible(4, 8) && nav.isVisible(4, 9) && nav.isVisible(4, 10));
    const QStringList before = visibleItems(nav, 4);
    nav.toggle(4, 8);   // a member
    nav.toggle(4, 22);  // a plain item
    EXPECT_EQ(visibleItems(nav, 4), before);
    EXPECT_TRUE(NavigationTable()[4].items[8].isLeaf());
    EXPECT_TRUE(NavigationTable()[4].items[22].isLeaf());
    EXPECT_FALSE(NavigationTable()[4].items[7].isLeaf());
}

// Starting at the header (3,5), items 6 to 8 lie one level deeper and are shown; item 9 is back at
// level 0, so neither it nor anything behind it is touched.
TEST(NavigationState, ExpandGroupShowsTheNextLevelUpToTheNextHeader)
{
    NavigationState nav;
    nav.expandGroup(3, 5);
    EXPECT_TRUE(nav.isVisible(3, 6) && nav.isVisible(3, 7) && nav.isVisible(3, 8));
    EXPECT_FALSE(nav.isVisible(3, 9));   // the hidden plain item after the group
    EXPECT_FALSE(nav.isVisible(3, 11));  // the next group
    nav.expandGroup(3, 4);               // a plain item: nothing follows one level deeper
    EXPECT_FALSE(nav.isVisible(3, 9));
    // There are five panels, and panel 3 has 21 items, so both pairs lie outside the table; the
    // call has to check them before it indexes anything.
    nav.expandGroup(9, 0);  // unknown pairs change nothing
    nav.expandGroup(3, 99);
    EXPECT_FALSE(nav.isVisible(3, 11));
}

// Both ends of the list are fixed, which is why they are checked by position and the rest only by
// presence. Being hidden does not by itself keep a name out: 网上赋权审批 is a member that its header
// never shows, and it is listed all the same.
TEST(ShowRegistrations, FirstRunNamesFollowTheNavigation)
{
    const NavigationState nav;
    const QStringList names = FirstRunFunctionNames(nav);
    EXPECT_EQ(names.mid(0, 2), (QStringList{"挂接电子文件", "删除电子文件"}));
    for (const char* n : {"文件收集", "网上赋权审批", "档案鉴定", "借阅登记", "数据转换", "档号设置",
                          "流程设计", "立卷设置", "数据管理-复制到鉴定库", "收集整编-打回、接收"})
        EXPECT_TRUE(names.contains(QString::fromUtf8(n))) << n;
    // Group headers and hidden plain items are not functions.
    for (const char* n : {"借阅管理", "权限管理", "编研管理", "信息发布", "文件立卷", "数据导出", "转化到ceb"})
        EXPECT_FALSE(names.contains(QString::fromUtf8(n))) << n;
    EXPECT_EQ(names.last(), QStringLiteral("数据管理-复制到鉴定库"));
}

// A name and a callable are both required, and Register() answers false when either is empty.
// Call() hands its text over as the argument of the ModuleCall; for a name nobody registered it
// answers false instead of throwing.
TEST(ModuleRegistry, CallsTheEntryWithItsArgument)
{
    ModuleRegistry registry;
    EXPECT_FALSE(registry.Register({}, [](ModuleCall&) {}));
    EXPECT_FALSE(registry.Register("ShowX", {}));
    QString seen;
    ASSERT_TRUE(registry.Register("ShowX", [&](ModuleCall& c) { seen = c.argument; }));
    EXPECT_TRUE(registry.Has("ShowX"));

    TDM_Conn dm;
    ScriptedPrompter prompter;
    FakeClock clock;
    ProgramEnd end;
    Session session{dm, prompter, clock, end, QString()};
    NullHost host;
    EXPECT_TRUE(registry.Call("ShowX", session, host, "数据管理"));
    EXPECT_EQ(seen, QStringLiteral("数据管理"));
    EXPECT_FALSE(registry.Call("ShowY", session, host, "x"));
    // Neither the successful call nor the unknown name may free the host's module; that is kept
    // for an entry that throws.
    EXPECT_EQ(host.freed, 0);
}

// When an entry throws, Call() has the host free the module and lets the exception go on to its
// caller with its type intact.
TEST(ModuleRegistry, AFailingEntryLeavesNoModuleOpen)
{
    ModuleRegistry registry;
    registry.Register("ShowBroken", [](ModuleCall& c) {
        // Docked before the throw, so that there is a half-opened module to clean up; without it
        // the null check at the end would hold even if nothing had been freed.
        c.host.DockModule(new QObject, nullptr, {});
        throw std::runtime_error("broken");
    });
    TDM_Conn dm;
    ScriptedPrompter prompter;
    FakeClock clock;
    ProgramEnd end;
    Session session{dm, prompter, clock, end, QString()};
    NullHost host;
    EXPECT_THROW(registry.Call("ShowBroken", session, host), std::runtime_error);
    EXPECT_EQ(host.freed, 1);
    EXPECT_EQ(host.CurrentModule(), nullptr);
}
