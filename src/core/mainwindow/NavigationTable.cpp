// SPDX-License-Identifier: GPL-3.0-or-later
#include "NavigationTable.h"

#include "core/mainwindow/ModuleEntries.h"

#include <QStringList>

namespace pelor {

// Keeps the navigation panels as constant row arrays and turns them, on the first request, into
// one shared list that stays in place until the program ends. Each array passes through panel(),
// which copies its rows in order, so a row's position in its array becomes its item index.
// KnownEntryNames() walks the same list to collect the entry names. An item holds no link to its
// group: level and indent alone tie the two together, and entryArgument() works from the item's
// own fields.
QString NavItemDef::entryArgument() const
{
    switch (argument) {
    case EntryArgument::Caption:
        return caption;
    case EntryArgument::Fixed:
        return fixedArgument;
    case EntryArgument::None:
        // None leaves the switch and shares the empty result below. Without a default label,
        // compilers that check enum switches can report a new enumerator that has no case here.
        break;
    }
    return {};
}

namespace {

using A = EntryArgument;

// One row of the table: caption, level, indent, hidden, entry, argument.
struct Row {
    const char* caption;
    // level and indent are both int and are filled by position, so swapping them in a row still
    // compiles but changes its group.
    int level;
    int indent;
    bool hidden;
    const char* entry;
    A argument;
    // Rows that omit the last value get null here, which lets every row but the A::Fixed one stop
    // at six values.
    const char* fixedArgument = nullptr;
};

constexpr bool H = true;   // starts hidden
constexpr bool V = false;  // starts visible

const Row kFileManagement[] = {
    {"文件收集", 0, 0, V, "ShowFileManagement", A::Caption},
    {"文件立卷", 0, 0, H, "ShowFilingForm", A::None},
    {"立卷设置", 0, 0, H, "", A::None},
};

const Row kCollection[] = {
    {"收集整编", 0, 0, V, "ShowCollectionWorkspace", A::Caption},
    {"移动载体数据接收", 0, 0, H, "ShowReceiveOuterData", A::None},
};

// indent acts as a group number, not a depth: the two level 1 rows carry 2 because their header
// "鉴定销毁" does.
const Row kArchive[] = {
    {"数据管理", 0, 0, V, "ShowArchiveManagement", A::Caption},
    {"综合管理", 0, 0, V, "ShowInfoLibraries", A::None},
    {"统计", 0, 0, V, "ShowStatistics", A::None},
    {"鉴定销毁", 0, 2, V, "", A::None},
    {"档案鉴定", 1, 2, H, "ShowAppraisal", A::Caption},
    {"已销毁数据", 1, 2, H, "ShowDestroyedData", A::Caption},
    {"库房管理", 0, 0, V, "ShowStoreroomPage", A::None},
};

// Hidden rows without an entry still take up positions: the first four make "档案检索" item 4.
// Captions are not unique either, as "光盘制作" is item 0, hidden and without an entry, and item 16,
// visible and opening ShowBuildCd.
const Row kUse[] = {
    {"光盘制作", 0, 0, H, "", A::None},
    {"设置", 0, 0, H, "", A::None},
    {"数据导入", 0, 0, H, "", A::None},
    {"数据导出", 0, 0, H, "", A::None},
    {"档案检索", 0, 0, V, "ShowSearchForm", A::None},
    {"借阅管理", 0, 1, V, "", A::None},
    {"借阅登记", 1, 1, H, "ShowBorrowRegistration", A::Caption},
    {"归还管理", 1, 1, H, "ShowBorrowManagement", A::Caption},
    {"借阅设定", 1, 1, H, "ShowBorrowSettings", A::Caption},
    {"数据转换", 0, 0, H, "ShowDataConversion", A::Caption},
    {"统计年报", 0, 2, V, "", A::None},
    {"自定义年报", 1, 2, H, "ShowCustomAnnualReport", A::None},
    {"全国标准年报", 1, 2, H, "ShowNationalAnnualReport", A::None},
    {"档案编研", 0, 0, V, "ShowCompilationForm", A::None},
    {"转化到ceb", 0, 0, H, "ShowCebConverter", A::None},
    {"编研管理", 0, 0, H, "", A::None},
    {"光盘制作", 0, 0, V, "ShowBuildCd", A::None},
    {"信息发布", 0, 0, H, "", A::None},
    {"工作量统计", 0, 0, V, "ShowWorkload", A::Caption},
    {"推送管理", 0, 0, V, "ShowDataPush", A::None},
    {"防扩散管理", 0, 0, V, "ShowViewerPackageSettings", A::None},
};

// Group numbers need not ascend: the headers come as 1, 2, 6, 3, 4, 5, and members match by equal
// indent. "数据转换" names both the header of group 6 and its first member, so only the level tells
// them apart.
const Row kMaintenance[] = {
    {"权限管理", 0, 1, V, "", A::None},
    {"机构和用户", 1, 1, H, "ShowUserManagement", A::None},
    {"数据权限", 1, 1, H, "ShowDataRights", A::Caption},
    {"网上赋权审批", 1, 1, H, "ShowRightApproval", A::None},
    {"数据维护", 0, 2, V, "", A::None},
    {"日志管理", 1, 2, H, "ShowOperationLog", A::Caption},
    {"回收站管理", 1, 2, H, "ShowRecycleBin", A::Caption},
    {"数据转换", 0, 6, V, "", A::None},
    {"数据转换", 1, 6, H, "ShowDataConversion", A::Caption},
    {"单机版数据转入", 1, 6, H, "ShowStandaloneImport", A::Caption},
    {"光盘数据转入", 1, 6, H, "ShowDiscImport", A::Caption},
    {"档案设置", 0, 3, V, "", A::None},
    {"全宗管理", 1, 3, H, "ShowFondsManager", A::Caption},
    {"档案库管理", 1, 3, H, "ShowArchiveLibraryManager", A::None},
    {"文件库管理", 1, 3, H, "ShowFileLibraryManager", A::None},
    {"分类表管理", 1, 3, H, "ShowClassificationManager", A::Caption},
    {"报表维护", 1, 3, H, "ShowReportMaintenance", A::Caption},
    {"数据字典维护", 0, 4, V, "", A::None},
    {"代码库管理", 1, 4, H, "ShowCodeLibraryManager", A::Caption},
    {"主题词维护", 1, 4, H, "ShowSubjectTermManager", A::None},
    {"综合信息库管理", 1, 4, H, "ShowInfoLibraryManager", A::Caption},
    {"编研库管理", 1, 4, H, "ShowTopicLibraryManager", A::None},
    {"个人设置", 0, 0, V, "ShowUserSettings", A::None},
    {"登录时间设置", 0, 0, V, "ShowLoginTimeSettings", A::None},
    {"参数设置", 0, 5, V, "", A::None},
    {"字段对应设置", 1, 5, H, "ShowFieldCorrespondence", A::None},
    {"网页字段设置", 1, 5, H, "ShowWebFieldSettings", A::None},
    {"网页发布字段设置", 1, 5, H, "ShowWebPublishFields", A::None},
    {"归档自增字段设置", 1, 5, H, "ShowArchivingIncrementFields", A::None},
    {"立卷设置", 1, 5, H, "ShowVolumeFormingSettings", A::None},
    {"档号设置", 1, 5, H, "ShowArchiveNumberSettings", A::Fixed, "系统档号设置"},
    {"排序设置", 1, 5, H, "ShowSortFieldSettings", A::None},
    {"自增字段设置", 1, 5, H, "ShowIncrementFieldSettings", A::None},
    {"服务器配置", 1, 5, H, "ShowStorageServerConfig", A::None},
    {"自动更新配置", 0, 0, V, "ShowAutoUpdateConfig", A::None},
    {"库房设置", 0, 0, V, "ShowStoreroomSettings", A::None},
    {"流程设计", 0, 0, V, "ShowFlowDesigner", A::Caption},
};

// Taking the array by reference lets N be deduced, so rows can be added to an array without
// keeping a count anywhere. The captions hold Chinese text, hence the decoding from UTF-8.
template <std::size_t N>
NavPanelDef panel(const char* caption, const Row (&rows)[N])
{
    NavPanelDef p;
    p.caption = QString::fromUtf8(caption);
    for (const Row& r : rows) {
        NavItemDef item;
        item.caption = QString::fromUtf8(r.caption);
        item.level = r.level;
        item.indent = r.indent;
        item.hidden = r.hidden;
        item.entry = QString::fromUtf8(r.entry);
        item.argument = r.argument;
        if (r.fixedArgument)
            item.fixedArgument = QString::fromUtf8(r.fixedArgument);
        p.items << item;
    }
    return p;
}

}  // namespace

const QList<NavPanelDef>& NavigationTable()
{
    // Built on the first call and never changed afterwards, so callers may keep the reference and
    // rely on the indexes. The order of these lines sets the panel index, from 0 for "文件管理" to 4
    // for "系统维护".
    static const QList<NavPanelDef> table = {
        panel("文件管理", kFileManagement),
        panel("收集整编", kCollection),
        panel("档案管理", kArchive),
        panel("开发利用", kUse),
        panel("系统维护", kMaintenance),
    };
    return table;
}

QStringList KnownEntryNames()
{
    // Names keep the order of their first appearance. Headers and other rows with an empty entry
    // are skipped, and ShowDataConversion, used in two panels, is listed once.
    QStringList names;
    for (const NavPanelDef& p : NavigationTable())
        for (const NavItemDef& item : p.items)
            if (!item.entry.isEmpty() && !names.contains(item.entry))
                names << item.entry;
    // No row of the table carries this constant's name as such, so it is added by hand after the
    // walk.
    names << QLatin1String(kBorrowReservationsEntry);
    return names;
}

}  // namespace pelor
