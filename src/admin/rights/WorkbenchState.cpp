// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/rights/WorkbenchState.h"

#include "archive/workspace/WorkspaceLimits.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/Dialect.h"
#include "core/FunctionRights.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/Text.h"
#include "core/UserState.h"

#include <utility>

namespace pelor {

namespace {

// The spaces at both ends matter, because limits are joined to it without any of their own.
const QString kAnd = QStringLiteral(" And ");

}  // namespace

// Keeps references to the three grids and installs handlers that capture this object, so the grids
// must outlive it.
WorkbenchState::WorkbenchState(Session& session, ArchiveGrid& projects, ArchiveGrid& volumes, ArchiveGrid& files)
    : m_session(session), m_pro(projects), m_vol(volumes), m_file(files)
{
    for (ArchiveGrid* g : {&m_pro, &m_vol, &m_file}) {
        g->SetCon(&m_session.db());
        g->MaxShow = 50;
        g->ShowOnOpen = false;
        g->HasSonGridRetrieve = false;
        g->ActualReadOnly = true;
        // The message is shown first, then the exception carries the refusal out of the handler.
        g->ondbbeforeappend = [this](ArchiveGrid& grid) {
            const QString refusal = AppendRefusal(grid);
            if (!refusal.isEmpty()) {
                MsgInfo(m_session.prompter, refusal);
                throw GridAbort{};
            }
        };
        // A new row starts with the chosen class only while the class page is both offered and
        // shown. "%" stands for the root and is not written as a class number.
        g->Ondbbafterappend = [this](ArchiveGrid& grid) {
            const QString column = QStringLiteral("分类号");
            if (ClassTabVisible && ClassTabShown && !ChosenClass.isEmpty() && ChosenClass != QLatin1String("%")
                && CurrentGrid && CurrentGrid->Adq().hasColumn(column))
                grid.Adq().setValue(column, ChosenClass);
        };
    }
    chain(QStringLiteral("11"));
}

// The handlers hold a pointer to this object, so they are taken off before it goes; a grid
// appending later would otherwise call into freed memory.
WorkbenchState::~WorkbenchState()
{
    for (ArchiveGrid* g : {&m_pro, &m_vol, &m_file})
        g->ondbbeforeappend = g->Ondbbafterappend = nullptr;
}

QString WorkbenchState::StateTerm() const
{
    return PostFiling ? QStringLiteral("STATUS=0 AND ATTR=0") : QStringLiteral("STATUS=0 AND ATTR=1");
}

// The closing % is added after the escaping, so it stays a wildcard while those within the code
// match literally. The match is by prefix: code "A1" takes "A1" and also "A12".
QString WorkbenchState::ClassConditionOf(const QString& fullCode) const
{
    return QStringLiteral("(FLH LIKE ") + m_session.dialect().textLiteral(EscapeLikeText(fullCode) + QLatin1Char('%'))
           + QStringLiteral(" ESCAPE '\\')");
}

void WorkbenchState::Show()
{
    TypeCode = -1;
    const TCurrentUser& u = StateOf(m_session).CurrentUser;
    // The fonds number is wrapped in commas, "12" becoming ",12,"; a user without one gives an
    // empty text.
    TreeQzh = u.QZH.isEmpty() ? QString() : QLatin1Char(',') + u.QZH + QLatin1Char(',');
    for (ArchiveGrid* g : {&m_pro, &m_vol, &m_file}) {
        g->Auser = u.UserCode;
        g->BMID = u.BMID;
    }
    const QString attr = PostFiling ? QStringLiteral(" STATUS=0 AND ATTR=0 ") : QStringLiteral(" STATUS=0 AND ATTR=1 ");
    // The attr text brings its own leading space, so " AND" ends without one. A user without a
    // fonds is limited by library kind alone.
    TreeRovLimit = u.QZH.isEmpty() ? attr
                                   : QStringLiteral("QZH=") + m_session.dialect().textLiteral(u.QZH)
                                         + QStringLiteral(" AND") + attr;
}

// Only the flag changes here. BaseLimit keeps the old kind until ChooseNode builds it again, and
// TreeRovLimit until Show does.
void WorkbenchState::SetPostFiling(bool post)
{
    PostFiling = post;
}

void WorkbenchState::closeGrids()
{
    for (ArchiveGrid* g : {&m_pro, &m_vol, &m_file})
        g->CloseData();
}

// With no current grid the grid actions do nothing or refuse, and TypeCode -1 makes ChooseClass
// only remember the class. Layout and limits stay until the next ChooseNode.
void WorkbenchState::TopNodeChosen()
{
    closeGrids();
    CurrentGrid = nullptr;
    TypeCode = -1;
    TypeNodeChosen = false;
    ClassTabVisible = false;
    DefaultRightsEnabled = false;
}

void WorkbenchState::OtherNodeChosen(bool selected)
{
    TypeNodeChosen = selected;
    DefaultRightsEnabled = true;
}

// All links are cut first, so none of the previous mode survives and a parent dropped by Search is
// restored. A mode other than these three leaves the grids unlinked.
void WorkbenchState::chain(const QString& mode)
{
    for (ArchiveGrid* g : {&m_pro, &m_vol, &m_file}) {
        g->ParentGrid = nullptr;
        g->SonGrid = nullptr;
    }
    auto link = [](ArchiveGrid& master, ArchiveGrid& detail) {
        master.SonGrid = &detail;
        detail.ParentGrid = &master;
    };
    if (mode == QLatin1String("11")) {
        link(m_pro, m_vol);
        link(m_vol, m_file);
    } else if (mode == QLatin1String("10")) {
        link(m_pro, m_file);
    } else if (mode == QLatin1String("01")) {
        link(m_vol, m_file);
    }
}

// The table is set again under the same name only if the grid has no field names yet.
void WorkbenchState::setTable(ArchiveGrid& grid, const QString& table)
{
    if (grid.Tbname() != table || grid.FieldNames.isEmpty())
        grid.SetTbname(table);
}

// Goes by Layout, so ChooseNode must assign the new layout before calling it.
ArchiveGrid* WorkbenchState::topGrid()
{
    if (Layout.projectPanel)
        return &m_pro;
    if (Layout.volumePanel)
        return &m_vol;
    return &m_file;
}

// An unknown mode still closes the grids and clears their search conditions, but type, layout,
// limits and current grid keep their earlier values.
bool WorkbenchState::ChooseNode(const QString& mode, const QString& condition, const QString& fonds, int typeCode)
{
    const ModeGrids shown = GridsOfMode(mode);
    closeGrids();
    for (ArchiveGrid* g : {&m_pro, &m_vol, &m_file}) {
        g->ActualReadOnly = true;
        g->Awhere.clear();
    }
    if (!shown.valid)
        return false;
    NodeCondition = NodeConditionText(condition);
    const QString userDid = StateOf(m_session).CurrentUser.DID;
    const bool allDepartments = HasFunctionRight(m_session, userDid, QStringLiteral("查看所有部门数据"), typeCode);
    // Every grid starts from this limit, which takes the library kind from PostFiling at this
    // moment; the node condition is added to the top grid alone.
    BaseLimit = BaseLimitText(m_session.dialect(), StateTerm(), fonds);
    for (ArchiveGrid* g : {&m_pro, &m_vol, &m_file}) {
        g->Dagly = allDepartments;
        g->Alimit = BaseLimit;
        g->Aqzh = fonds;
        g->DAlxdm = typeCode;
    }
    ShowMode = mode;
    TypeCode = typeCode;
    Fonds = fonds;
    TypeNodeChosen = true;

    const QString code = QString::number(typeCode);
    // Starts from the struct's defaults, so nothing of the previous mode's layout carries over.
    WorkbenchLayout l;
    l.projectPanel = shown.project;
    l.volumePanel = shown.volume;
    if (mode == QLatin1String("11")) {
        l.volumeBesideFiles = true;
        l.volumeLabel = QStringLiteral("项目内案卷");
        l.fileLabel = QStringLiteral("案卷内文件");
    } else if (mode == QLatin1String("10")) {
        l.topShare = 0.4;
        l.projectLabel = QStringLiteral("项目");
        l.fileLabel = QStringLiteral("项目内文件");
    } else if (mode == QLatin1String("01")) {
        l.topShare = 0.4;
        l.volumeLabel = QStringLiteral("案卷");
        l.fileLabel = QStringLiteral("案卷内文件");
    } else {
        l.fileLabel = QStringLiteral("文件");
    }
    Layout = l;
    chain(mode);
    // The file grid is used in every valid mode, the other two only when their panel shows. Type
    // code 7 gives D_FILE7, D_PRJ7 and D_VOL7.
    setTable(m_file, QStringLiteral("D_FILE") + code);
    if (shown.project)
        setTable(m_pro, QStringLiteral("D_PRJ") + code);
    if (shown.volume)
        setTable(m_vol, QStringLiteral("D_VOL") + code);

    // The 分类表 page by the type's row; a failed read keeps it as it was.
    {
        Query q(m_session.db());
        // Only "0" hides the page; a type without a row leaves the flag unchanged, like a failed
        // read.
        if (q.open(QStringLiteral("SELECT HASCATTABLE FROM S_DALX WHERE CODE=?"), {typeCode}) && !q.eof())
            ClassTabVisible = q.text(QStringLiteral("HASCATTABLE")).trimmed() != QLatin1String("0");
    }

    ArchiveGrid* top = topGrid();
    top->Alimit = BaseLimit + kAnd + NodeCondition;
    // Links, tables and limits are all in place before the load, and the grid is already current
    // while it runs.
    CurrentGrid = top;
    top->LoadData();
    return true;
}

// The class is remembered even when no type is chosen; the grids are then left alone.
void WorkbenchState::ChooseClass(const QString& fullCode)
{
    ChosenClass = fullCode;
    ClassCondition = ClassConditionOf(fullCode);
    if (TypeCode < 0)
        return;
    ArchiveGrid* load = nullptr;
    // With a project panel the class narrows volumes and files, while the projects reload under
    // their own limit. Otherwise the top grid takes node and class together: in mode "01" volumes
    // get base, node and class, files base and class.
    if (Layout.projectPanel) {
        m_vol.Alimit = BaseLimit + kAnd + ClassCondition;
        m_file.Alimit = BaseLimit + kAnd + ClassCondition;
        load = &m_pro;
    } else if (Layout.volumePanel) {
        m_vol.Alimit = BaseLimit + kAnd + NodeCondition + kAnd + ClassCondition;
        m_file.Alimit = BaseLimit + kAnd + ClassCondition;
        load = &m_vol;
    } else {
        m_file.Alimit = BaseLimit + kAnd + NodeCondition + kAnd + ClassCondition;
        load = &m_file;
    }
    CurrentGrid = load;
    load->CloseData();
    load->LoadData();
}

void WorkbenchState::ShowClassTab()
{
    ClassTabShown = true;
}

// Undoes the limits set by ChooseClass. The project grid's limit is not touched because
// ChooseClass never changes it.
void WorkbenchState::ShowTreeTab()
{
    ClassTabShown = false;
    if (!CurrentGrid)
        return;
    ArchiveGrid* top = topGrid();
    if (Layout.projectPanel) {
        m_vol.Alimit = BaseLimit;
        m_file.Alimit = BaseLimit;
    } else if (Layout.volumePanel) {
        m_vol.Alimit = BaseLimit + kAnd + NodeCondition;
        m_file.Alimit = BaseLimit;
    } else {
        m_file.Alimit = BaseLimit + kAnd + NodeCondition;
    }
    CurrentGrid = top;
    // Only a class below the root changed what the grids show.
    if (!ChosenClass.isEmpty() && ChosenClass != QLatin1String("%")) {
        top->CloseData();
        top->LoadData();
    }
    // Cleared last, since the test above still needs the class to decide on the reload.
    ChosenClass.clear();
    ClassCondition.clear();
}

// Search over the whole table clears only the son's ParentGrid, so the parent still knows its son.
// A click here links it again, drops the search condition and refreshes; a son still linked is
// left alone.
void WorkbenchState::CellClick(ArchiveGrid& grid)
{
    CurrentGrid = &grid;
    if (ArchiveGrid* son = grid.SonGrid; son && !son->ParentGrid) {
        son->ParentGrid = &grid;
        son->Awhere.clear();
        son->RefreshData();
    }
}

void WorkbenchState::DblClick()
{
    if (CurrentGrid && CurrentGrid->Adq().isOpen() && recordEditor)
        recordEditor(*CurrentGrid);
}

// Projects never need a parent row, nor do files in mode "10". After a search over the whole table
// the grid has no parent, so an append in an asking mode is refused until a parent cell is
// clicked.
QString WorkbenchState::AppendRefusal(ArchiveGrid& grid) const
{
    const bool asks = (ShowMode == QLatin1String("11") && (&grid == &m_vol || &grid == &m_file))
                      || (ShowMode == QLatin1String("01") && &grid == &m_file);
    if (!asks)
        return {};
    ArchiveGrid* parent = grid.ParentGrid;
    if (!parent || !parent->Adq().isOpen() || parent->Adq().isEmpty())
        return QStringLiteral("请先选择上一级的条目");
    return {};
}

void WorkbenchState::Refresh()
{
    if (CurrentGrid && CurrentGrid->Adq().isOpen())
        CurrentGrid->RefreshData();
}

void WorkbenchState::SelectAll()
{
    if (CurrentGrid && CurrentGrid->Adq().isOpen())
        CurrentGrid->SelectAll();
}

// A cancelled dialog leaves grid and condition as they were.
void WorkbenchState::Search()
{
    ArchiveGrid* grid = CurrentGrid;
    if (!grid || !search)
        return;
    QString condition;
    QString scope;
    if (!search(grid->Tbname(), condition, scope))
        return;
    const bool all = scope == QLatin1String("All");
    // Over the whole table: the grid leaves its parent until a cell of the parent is clicked.
    if (all)
        grid->ParentGrid = nullptr;
    // A further search narrows the last one: A, then B gives "(A) AND B". The brackets keep an OR
    // inside A together. Scope "All" replaces the earlier condition.
    grid->Awhere = !all && !grid->Awhere.isEmpty()
                       ? QLatin1Char('(') + grid->Awhere + QStringLiteral(") AND ") + condition
                       : condition;
    grid->CloseData();
    grid->LoadData();
}

// The refusals come before input is reset, so a refused call leaves the caller's data untouched.
QString WorkbenchState::RecordRights(RecordRightsInput& input)
{
    ArchiveGrid* grid = CurrentGrid;
    if (!grid)
        return QStringLiteral("没有选择数据库");
    if (!grid->Adq().isOpen())
        return QStringLiteral("所选库没有打开");
    if (grid->MarkedCount() == 0)
        return QStringLiteral("没有选择纪录");
    input = {};
    input.table = grid->Tbname();
    // The son grid does not follow the walk over the selection.
    ArchiveGrid* son = std::exchange(grid->SonGrid, nullptr);
    QList<qint64> list;
    grid->ForEachMarkedKey([&](GridDataSet::Bookmark key) {
        list << key;
        ++input.count;
        // A full list is moved out and replaced by an empty one: 1200 rows give lists of 500, 500
        // and 200.
        if (list.size() == kDidListSize)
            input.didLists << std::exchange(list, {});
        return true;
    });
    // With exactly 1000 rows nothing is left over, and no empty third list is added.
    if (!list.isEmpty())
        input.didLists << list;
    // The link must come back, because CellClick reaches the son through it.
    grid->SonGrid = son;
    return {};
}

QString WorkbenchState::RuleRights(RuleRightsInput& input) const
{
    if (!TypeNodeChosen)
        return QStringLiteral("请选择一个档案类型");
    input.table = CurrentGrid ? CurrentGrid->Tbname() : QString();
    input.typeCode = CodeText();
    // The kind equals the ATTR value in StateTerm, "0" post-filing and "1" pre-filing; DefaultKind
    // numbers the same choice 2 and 1.
    input.kind = PostFiling ? QStringLiteral("0") : QStringLiteral("1");
    return {};
}

}  // namespace pelor
