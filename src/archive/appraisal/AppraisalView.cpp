// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/appraisal/AppraisalView.h"

#include "controls/grid/ArchiveGrid.h"
#include "core/Messages.h"
#include "core/Session.h"

namespace pelor {

namespace {

// Drives five linked grids over the appraisal copies of one batch. ChooseNode fixes the type, mode
// and condition, ShowNode closes every grid and picks the tables, and load chains the grids so
// that a child follows its parent's current row. The actions take selections and limits from the
// grids, ask first where data would be lost, hand the change to the library's routines and then
// reload. A type code of -99 means that no node is chosen yet. Grid numbers run from 1 through
// grid(n), while m_grids is indexed from 0, so m_grids[3] is grid 4.
constexpr unsigned kGrey = 0xC0C0C0, kLime = 0x00FF00;

// A closed grid or a field without a result column reads as 0, a value no colour rule matches, so
// such a row is drawn normally.
int intAt(ArchiveGrid& g, int shownRow, const QString& field)
{
    GridDataSet& q = g.Adq();
    const QString column = g.ResultName(field);
    const int c = column.isEmpty() ? -1 : q.columnIndex(column);
    if (!q.isOpen() || c < 0)
        return 0;
    return q.valueAt(shownRow, c).toInt();
}

}  // namespace

AppraisalView::AppraisalView(Session& session, Kind kind, std::array<ArchiveGrid*, 5> grids)
    : m_session(session), m_kind(kind), m_grids(grids)
{
}

// In mode "11" the volumes have no page of their own: they are the project page's child grid. A
// mode not tested here gets the volume page, as "01" does.
std::array<bool, 3> AppraisalView::PagesOf(const QString& mode)
{
    if (mode == QLatin1String("11"))
        return {true, false, true};
    if (mode == QLatin1String("10"))
        return {true, false, false};
    if (mode == QLatin1String("00"))
        return {false, false, true};
    return {false, true, false};
}

QString AppraisalView::ProjectPageCaption(const QString& mode)
{
    return mode == QLatin1String("10") ? QStringLiteral("<-项目->") : QStringLiteral("项目<-->案卷");
}

// The parentheses keep an OR in the stored condition from swallowing the terms joined to it: "A=1
// OR B=2" becomes "(A=1 OR B=2)". A blank condition becomes "(1=1)", so callers can join it with "
// and " unconditionally.
QString AppraisalView::NodeCondition() const
{
    return RawCondition.trimmed().isEmpty() ? QStringLiteral("(1=1)") : QLatin1Char('(') + RawCondition + QLatin1Char(')');
}

QString AppraisalView::baseCondition() const
{
    return m_kind == Kind::Destroyed ? DestroyedBaseCondition(m_session, Fonds)
                                     : AppraisalBaseCondition(m_session, Fonds, Range);
}

// An unknown type returns before any member is written, so the previous node stays in place. Range
// is not reset and carries over to the new node.
bool AppraisalView::ChooseNode(const BatchNode& node)
{
    const QString mode = AppraisalDisplayMode(m_session, node.typeCode);
    if (mode.isEmpty())
        return false;
    DisplayMode = mode;
    TypeCode = node.typeCode;
    Fonds = node.fonds;
    BatchDid = node.did;
    RawCondition = node.condition;
    Scopes = {1, 1, 1, 1, 1};
    const auto pages = PagesOf(mode);
    // Page has to be settled before ShowNode, which may fall back on TopGrid and so on Page. Mode
    // "11" starts on projects, "01" on volumes and "00" on files.
    Page = pages[0] ? AppraisalPage::Projects : pages[1] ? AppraisalPage::Volumes : AppraisalPage::Files;
    ShowNode();
    return true;
}

ArchiveGrid* AppraisalView::TopGrid() const
{
    switch (Page) {
    case AppraisalPage::Projects: return m_grids[0];
    case AppraisalPage::Volumes: return m_grids[2];
    case AppraisalPage::Files: return m_grids[4];
    }
    return nullptr;
}

// Expects the tables set and the old links cut, as ShowNode does. Each grid is loaded before the
// next one is linked, because whether the next is attached depends on the rows its parent
// returned.
void AppraisalView::load(ArchiveGrid& top, ArchiveGrid* child, ArchiveGrid* grandChild)
{
    // The chain reloads each child on its parent's current row; a child whose parent is empty is
    // detached and shows the batch's rows of its level directly.
    const QString base = baseCondition();
    top.Alimit = base + QStringLiteral(" and ") + NodeCondition();
    top.LoadData();
    ArchiveGrid* parent = &top;
    for (ArchiveGrid* g : {child, grandChild}) {
        if (!g)
            break;
        // For example, in mode "11" without matching projects, grid 2 is detached and loads the
        // node's volumes; if it finds some, grid 5 still hangs on grid 2 and shows the files of
        // its current volume.
        if (parent->Adq().isOpen() && !parent->Adq().isEmpty()) {
            g->ParentGrid = parent;
            parent->SonGrid = g;
            // The status<>1 term is for the appraisal view. For the destroyed view the limit is
            // overwritten below, since the term would drop the very rows that view shows as
            // destroyed.
            g->Alimit = base + QStringLiteral(" and status<>1 ");
        } else {
            g->ParentGrid = nullptr;
            parent->SonGrid = nullptr;
            // With no parent row to narrow it, the grid needs the node's condition itself.
            g->Alimit = base + QStringLiteral(" and ") + NodeCondition() + QStringLiteral(" and status<>1 ");
        }
        // The destroyed view: a volume's file grid keeps the base condition alone (the
        // destroyed files of the current volume).
        if (m_kind == Kind::Destroyed)
            g->Alimit = !g->ParentGrid ? base + QStringLiteral(" and ") + NodeCondition()
                        : DisplayMode == QLatin1String("01") ? base
                                                             : NodeCondition() + QStringLiteral(" and ") + base;
        g->LoadData();
        parent = g;
    }
}

void AppraisalView::ShowNode()
{
    const AppraisalTables t = AppraisalTables::of(TypeCode);
    // All five grids are reset, not just those the mode uses, so no search condition or parent
    // link survives from the previous node and the unused grids stay closed.
    for (ArchiveGrid* g : m_grids) {
        if (!g->Con())
            g->SetCon(&m_session.db());
        g->CloseData();
        g->Awhere.clear();
        g->ParentGrid = nullptr;
        g->SonGrid = nullptr;
        g->Aqzh = Fonds;
        g->DAlxdm = TypeCode;
    }
    // The table is set again only when it changes or the grid has no fields yet.
    auto table = [](ArchiveGrid& g, const QString& name) {
        if (g.Tbname() != name || g.FieldNames.isEmpty())
            g.SetTbname(name);
    };
    if (DisplayMode == QLatin1String("11")) {
        table(grid(1), t.xPrj);
        table(grid(2), t.xVol);
        table(grid(5), t.xFile);
        load(grid(1), &grid(2), &grid(5));
    } else if (DisplayMode == QLatin1String("10")) {
        table(grid(1), t.xPrj);
        table(grid(2), t.xFile);
        load(grid(1), &grid(2), nullptr);
    } else if (DisplayMode == QLatin1String("01")) {
        table(grid(3), t.xVol);
        table(grid(4), t.xFile);
        load(grid(3), &grid(4), nullptr);
    } else {
        table(grid(5), t.xFile);
        load(grid(5), nullptr, nullptr);
    }
    // The current grid is kept while it is still open in the new mode, so an action's reload does
    // not move the user to another grid.
    if (!CurrentGrid || !CurrentGrid->Adq().isOpen())
        CurrentGrid = TopGrid();
}

void AppraisalView::ChooseRange(AppraisalRange range)
{
    Range = range;
    // Before a node is chosen the range is only remembered; the first ShowNode applies it.
    if (TypeCode == -99)
        return;
    // The pages' top grids come back on the rows they stood on.
    std::array<QVariant, 3> at;
    const int tops[] = {1, 3, 5};
    for (int i = 0; i < 3; ++i) {
        GridDataSet& q = grid(tops[i]).Adq();
        if (q.isOpen() && !q.isEmpty())
            at[i] = q.value(QStringLiteral("DID"));
    }
    // ShowNode closes the grids, so the DIDs had to be read before this call.
    ShowNode();
    for (int i = 0; i < 3; ++i) {
        ArchiveGrid& g = grid(tops[i]);
        // A row the new range leaves out is not found, and the grid stays where the load put it.
        // DoAfterScroll brings the child grids onto the row found.
        if (!at[i].isNull() && g.Adq().isOpen() && g.Adq().locate(QStringLiteral("DID"), at[i]))
            g.DoAfterScroll();
    }
}

void AppraisalView::ShowPage(AppraisalPage page)
{
    Page = page;
    CurrentGrid = TopGrid();
}

bool AppraisalView::onVolumePage(const ArchiveGrid& g) const
{
    return &g == m_grids[2] || &g == m_grids[3];
}

QList<int> AppraisalView::markedDids(ArchiveGrid& g) const
{
    QList<int> out;
    g.ForEachMarkedKey([&](GridDataSet::Bookmark key) {
        out << int(key);
        return true;
    });
    return out;
}

void AppraisalView::Reload(ArchiveGrid& g, bool relocate)
{
    GridDataSet& q = g.Adq();
    const QVariant did = q.isOpen() && !q.isEmpty() ? q.value(QStringLiteral("DID")) : QVariant();
    // The threshold is exclusive: 50 rows are merely refreshed, 51 are loaded in full.
    if (q.isOpen() && q.recordCount() > 50) {
        // A capped grid of many rows comes back whole, so that the row is there to be found.
        const bool all = g.ShowAll, onOpen = g.ShowOnOpen;
        g.ShowAll = g.ShowOnOpen = true;
        g.LoadData();
        // Both switches apply to this one load and go back to their former values.
        g.ShowAll = all;
        g.ShowOnOpen = onOpen;
    } else {
        g.RefreshData();
    }
    if (!relocate || did.isNull() || !q.isOpen() || !q.locate(QStringLiteral("DID"), did))
        return;
    // Stepping back onto the row refreshes the child grid for it.
    g.DoAfterScroll();
}

bool AppraisalView::Mark(bool mark)
{
    ArchiveGrid* g = CurrentGrid;
    const QList<int> rows = g ? markedDids(*g) : QList<int>();
    // A missing current grid also gives an empty list, so g is dereferenced only past this point.
    if (rows.isEmpty()) {
        MsgInfo(m_session.prompter, mark ? QStringLiteral("请选择要标记的数据") : QStringLiteral("请选择要取消标记的数据"));
        return false;
    }
    if (!MarkRows(m_session, MarkRequest{TypeCode, g->Tbname(), rows, onVolumePage(*g)}, mark)) {
        MsgWarn(m_session.prompter, mark ? QStringLiteral("标记出错") : QStringLiteral("取消标记出错"));
        return false;
    }
    Reload(*g);
    return true;
}

void AppraisalView::Cut()
{
    if (CurrentGrid != m_grids[3])
        return;
    // An empty selection also discards an earlier cut.
    CutDids = markedDids(grid(4));
    // The file grid shows the current volume's files: that volume is where they come from.
    CutPids.clear();
    if (!CutDids.isEmpty() && grid(3).Adq().isOpen() && !grid(3).Adq().isEmpty())
        CutPids << grid(3).Adq().value(QStringLiteral("DID")).toInt();
}

bool AppraisalView::Paste()
{
    GridDataSet& vols = grid(3).Adq();
    if (CutDids.isEmpty() || !vols.isOpen() || vols.isEmpty())
        return false;
    // The target is the volume current at the time of pasting, not the one current when the files
    // were cut.
    const int target = vols.value(QStringLiteral("DID")).toInt();
    if (!PasteFiles(m_session, TypeCode, CutDids, CutPids, target)) {
        MsgWarn(m_session.prompter, QStringLiteral("粘贴出错"));
        return false;
    }
    // The lists are emptied only after success, so a failed paste can be repeated without cutting
    // again.
    CutDids.clear();
    CutPids.clear();
    Reload(grid(3));
    return true;
}

bool AppraisalView::Destroy()
{
    ArchiveGrid* top = TopGrid();
    if (!top || TypeCode == -99)
        return false;
    if (!MsgAsk(m_session.prompter, DestroyQuestion(Page, top->Awhere)))
        return false;
    DestroyRequest r;
    r.typeCode = TypeCode;
    r.mode = DisplayMode;
    r.page = Page;
    r.fonds = Fonds;
    r.nodeCondition = NodeCondition();
    // A blank search condition becomes "1=1", which leaves the limit a valid term that excludes
    // nothing.
    auto limit = [](ArchiveGrid& g) { return g.Awhere.trimmed().isEmpty() ? QStringLiteral("1=1") : g.Awhere; };
    r.projectLimit = limit(grid(1));
    r.childLimit = Page == AppraisalPage::Volumes ? limit(grid(3)) : limit(grid(2));
    r.fileLimit = Page == AppraisalPage::Volumes ? limit(grid(4)) : limit(grid(5));
    if (Page == AppraisalPage::Volumes && grid(3).Adq().isOpen() && !grid(3).Adq().isEmpty())
        r.currentVolume = grid(3).Adq().value(QStringLiteral("DID")).toInt();
    // The current row of a page's child grid is destroyed as well when its copy is marked.
    ArchiveGrid* child = Page == AppraisalPage::Projects ? m_grids[1] : Page == AppraisalPage::Volumes ? m_grids[3] : nullptr;
    const bool current = child && CurrentGrid == child && child->Adq().isOpen() && !child->Adq().isEmpty();
    // The DID is taken before anything is destroyed, and only when the child grid is the current
    // one; 0 is never passed on, because DestroyRow depends on the same flag.
    const int currentDid = current ? child->Adq().value(QStringLiteral("DID")).toInt() : 0;
    if (!DestroyMarked(m_session, r))
        return false;
    if (current && !DestroyRow(m_session, child->Tbname(), currentDid, Fonds))
        return false;
    ShowNode();
    return true;
}

bool AppraisalView::Clear()
{
    // A type node has BatchDid 0, so only a single batch can be cleared.
    if (BatchDid == 0 || !MsgAsk(m_session.prompter, QStringLiteral("该操作将删除节点下所有数据，是否继续")))
        return false;
    if (!ClearBatch(m_session, TypeCode, DisplayMode, Page, Fonds, NodeCondition(), BatchDid))
        return false;
    // The S_MLS row is gone, so a second Clear stops at the test above until another batch is
    // chosen.
    BatchDid = 0;
    ShowNode();
    return true;
}

bool AppraisalView::Restore()
{
    if (TypeCode == -99
        || !MsgAsk(m_session.prompter, QStringLiteral("该操作用节点下所有数据覆盖正式档案库中的数据，是否继续")))
        return false;
    // Grid 2 current on the project page: its bookmarked volumes one by one; a file grid left
    // detached by a search: its bookmarked files; any other grid of the project page: nothing.
    bool ok = false;
    // The mode is tested because grid 2 holds volumes only in "11"; in "10" it holds files, and
    // the next branch then refuses.
    if (Page == AppraisalPage::Projects && CurrentGrid == m_grids[1] && DisplayMode == QLatin1String("11"))
        ok = RestoreRows(m_session, TypeCode, grid(2).Tbname(), markedDids(grid(2)));
    else if (Page == AppraisalPage::Projects && CurrentGrid != m_grids[0])
        return false;
    else if (Page == AppraisalPage::Volumes && !grid(4).ParentGrid && grid(4).Adq().isOpen())
        ok = RestoreRows(m_session, TypeCode, grid(4).Tbname(), markedDids(grid(4)));
    else
        ok = RestoreBatch(m_session, TypeCode, DisplayMode, Page, Fonds, NodeCondition());
    if (!ok)
        return false;
    ShowNode();
    return true;
}

int AppraisalView::GridNumber(const ArchiveGrid& g) const
{
    // Grids are matched by address; 0 means the grid is not one of the five.
    for (int i = 0; i < 5; ++i)
        if (m_grids[i] == &g)
            return i + 1;
    return 0;
}

void AppraisalView::ApplySearch(ArchiveGrid& g, const QString& condition)
{
    const QString c = condition.trimmed();
    const int n = GridNumber(g);
    // The test of n must come before Scopes[n - 1] is read.
    if (c.isEmpty() || c == QLatin1String("1=1") || n == 0 || !g.Adq().isOpen())
        return;
    const QString wrapped = QStringLiteral(" (") + c + QStringLiteral(") ");
    ArchiveGrid* parent = g.ParentGrid;
    const int scope = Scopes[n - 1];
    // Scope 4 narrows the present result: " (A) " searched for B becomes " (A)  AND  (B) ". The
    // other scopes replace the earlier search.
    if (scope == 4) {
        g.Awhere = (g.Awhere.trimmed().isEmpty() ? QStringLiteral(" 1=1 ") : g.Awhere) + QStringLiteral(" AND ") + wrapped;
    } else {
        g.Awhere = wrapped;
    }
    if (scope == 1 && parent) {
        // The whole batch: the child leaves its parent for this load, then follows it again.
        const QString attached = g.Alimit;
        g.ParentGrid = nullptr;
        g.Alimit = baseCondition() + QStringLiteral(" and ") + NodeCondition() + QStringLiteral(" and status<>1 ");
        g.RefreshData();
        // Limit and parent are put back without a reload, so the batch-wide result stays on show
        // until the grid is next loaded.
        g.Alimit = attached;
        g.ParentGrid = parent;
        return;
    }
    g.RefreshData();
}

// Only the links and the limit change here; the batch's files appear at the grid's next load. The
// parent's SonGrid is cleared first, while ParentGrid still leads to it.
void AppraisalView::DetachFiles()
{
    ArchiveGrid& files = grid(5);
    if (!files.ParentGrid)
        return;
    files.ParentGrid->SonGrid = nullptr;
    files.ParentGrid = nullptr;
    files.Alimit = baseCondition() + QStringLiteral(" and ") + NodeCondition()
                   + (m_kind == Kind::Destroyed ? QString() : QStringLiteral(" and status<>1 "));
}

void AppraisalView::SearchYear(const QString& year)
{
    if (TypeCode == -99 || year.isEmpty())
        return;
    // The year's condition takes the place of the node's, so every step built on NodeCondition
    // follows it until a node is chosen again.
    RawCondition = CopyYearCondition(m_session, year);
    ShowNode();
}

bool AppraisalView::SendBack()
{
    ArchiveGrid* g = CurrentGrid;
    const QList<int> rows = g ? markedDids(*g) : QList<int>();
    if (rows.isEmpty()) {
        MsgInfo(m_session.prompter, QStringLiteral("请选择要打回的数据"));
        return false;
    }
    if (!SendBackRows(m_session, MarkRequest{TypeCode, g->Tbname(), rows, onVolumePage(*g)}))
        return false;
    // Sending back a file also settles its volume, so from grid 4 the volume grid is reloaded, and
    // its files follow through DoAfterScroll.
    Reload(g == m_grids[3] ? grid(3) : *g);
    return true;
}

// The two views colour by different columns: the destroyed view by STATUS, the appraisal view by
// ATTR.
std::optional<unsigned> AppraisalView::RowColour(ArchiveGrid& g, int shownRow) const
{
    if (m_kind == Kind::Destroyed) {
        const int status = intAt(g, shownRow, QStringLiteral("STATUS"));
        if (status == 1)
            return kGrey;
        if (status == -1)
            return kLime;
        return std::nullopt;
    }
    const int attr = intAt(g, shownRow, QStringLiteral("ATTR"));
    if (attr == 10)
        return kGrey;
    if (attr == 11)
        return kLime;
    return std::nullopt;
}

QString AppraisalView::RowHint(ArchiveGrid& g) const
{
    GridDataSet& q = g.Adq();
    if (m_kind != Kind::Destroyed || !q.isOpen() || q.isEmpty())
        return {};
    // The destroyed view's base condition excludes STATUS 0, so a value other than 1 is taken as
    // partly destroyed.
    return q.value(QStringLiteral("STATUS")).toInt() == 1 ? QStringLiteral("已销毁") : QStringLiteral("部分文件被销毁");
}

}  // namespace pelor
