// SPDX-License-Identifier: GPL-3.0-or-later
// Creation, showing, choosing a node, the limits, the data range and the classification.
#include "collection/workspace/CollectionWorkspace.h"

#include "archive/workspace/WorkspaceTexts.h"
#include "collection/workspace/CollectionTexts.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/FunctionRights.h"
#include "core/IniFile.h"
#include "core/Lookups.h"
#include "core/Query.h"
#include "core/RowFilter.h"
#include "core/UserFontSettings.h"
#include "core/UserState.h"

#include <QDir>

namespace pelor {

namespace t = workspacetexts;
namespace c = collectiontexts;

namespace {

// Drives the three grids of the collection: it loads the user's rights, assigns tables and links
// for a chosen node, and builds each grid's condition text. Show must come before ChooseNode,
// which needs its rights and fonds; ChooseNode then stores the base, node and range conditions
// that ApplyDataLimits later recombines when a range or class is picked. The display mode decides
// what each grid holds, so m_vol may show volumes or files. TypeCode -1 and an empty mode stand
// for no node chosen.
const QString kAnd = QStringLiteral(" And ");
const QString kAll = QStringLiteral("1=1");

// Empty parts are left out, so {b, "", f} gives "b And f" with no stray connector. Parts go in
// without brackets, so one that contains an Or has to bring its own.
QString join(std::initializer_list<QString> parts)
{
    QString out;
    for (const QString& p : parts) {
        if (p.isEmpty())
            continue;
        if (!out.isEmpty())
            out += kAnd;
        out += p;
    }
    return out;
}

}  // namespace

// The first matching test decides, so the order is the rule. With the type's edit right alone, a
// user's own row in state "0" is locked by the editTransferred test; adding ownData lets it pass
// earlier. With editTransferred instead, that row reaches the last line and is open to its
// creator.
bool CollectionRowReadOnly(const WorkspaceRights& r, const RowFacts& row)
{
    if (!r.typeEdit)
        return true;
    if (r.maintain)
        return false;
    const QString& a = row.attrex;
    if (r.ownData && a != QLatin1String("1") && row.creator == row.user)
        return false;
    // Rows without a recorded creator are treated like the user's own.
    if (r.ownData && a != QLatin1String("1") && row.creator.isEmpty())
        return false;
    // State "2" is left to the next test, and an empty state falls through to the creator
    // comparison.
    if (!r.editTransferred && !a.isEmpty() && a != QLatin1String("2"))
        return true;
    if (a == QLatin1String("2"))
        return true;
    return row.creator != row.user;
}

const WorkspaceProfile& CollectionProfile()
{
    // Built on the first call and shared by reference from then on, so it is the same for every
    // grid and user.
    static const WorkspaceProfile p = [] {
        WorkspaceProfile w;
        w.moduleText = c::kModuleText;
        w.stateTerm = QStringLiteral("STATUS=0 AND ATTR=1");
        w.rowFilterBz = QStringLiteral("1");
        w.states = {
            {QStringLiteral("0"), QStringLiteral("-未移交"), true, 0xFFFF28},
            {QStringLiteral("1"), QStringLiteral("-已移交"), true, 0x00FF00},
            {QStringLiteral("2"), QStringLiteral("-已接收"), false, 0},
        };
        w.appendRefused = c::kAppendRefused;
        w.parentMissing = c::kFileInVolume;
        w.rowAttr = 1;
        // The same function serves IsReadOnly, so the profile and the grids cannot disagree on a
        // row.
        w.readOnly = CollectionRowReadOnly;
        return w;
    }();
    return p;
}

// The grids are borrowed: they must outlive this object, because its destructor still writes to
// them.
CollectionWorkspace::CollectionWorkspace(Session& session, ArchiveGrid& pro, ArchiveGrid& vol, ArchiveGrid& file)
    : m_session(session), m_pro(pro), m_vol(vol), m_file(file)
{
    rowFilter = [this](const QString& table, bool allDepartments, QString& filter) {
        // The user is looked up at each call, so a filter built later belongs to whoever is
        // current then.
        const int userDid = StateOf(m_session).CurrentUser.DID.toInt();
        return BuildRowFilter(m_session, userDid, table, filter, QStringLiteral("1"), allDepartments);
    };
    for (ArchiveGrid* g : {&m_pro, &m_vol, &m_file}) {
        g->SetCon(&m_session.db());
        g->attr = 1;
        g->RepeatRecord = true;
        g->MaxShow = g == &m_pro ? 50 : 500000;
        // The handlers capture this object's address, which ties them to its lifetime; the
        // destructor takes them off again.
        g->OnIsReadOnly = [this](ArchiveGrid& grid) { return IsReadOnly(grid); };
        g->Ondbafterscroll = [this](ArchiveGrid& grid) { AfterScroll(grid); };
        g->ondbbeforeappend = [this](ArchiveGrid& grid) { BeforeAppend(grid); };
        g->Ondbbafterappend = [this](ArchiveGrid& grid) { AfterAppend(grid); };
        g->Ondbbeforepost = [this](ArchiveGrid& grid) { BeforePost(grid); };
    }
}

CollectionWorkspace::~CollectionWorkspace()
{
    // The grids live on after the workspace, and a handler left in place would call into a
    // destroyed object.
    for (ArchiveGrid* g : {&m_pro, &m_vol, &m_file}) {
        g->OnIsReadOnly = nullptr;
        g->Ondbafterscroll = nullptr;
        g->ondbbeforeappend = nullptr;
        g->Ondbbafterappend = nullptr;
        g->Ondbbeforepost = nullptr;
    }
}

void CollectionWorkspace::tell()
{
    if (changed)
        changed();
}

bool CollectionWorkspace::right(const QString& suffix)
{
    // The right's name starts with the module caption, so Show has to store ModuleCaption before
    // asking.
    return HasFunctionRight(m_session, StateOf(m_session).CurrentUser.DID, ModuleCaption + suffix, kAnyLibrary);
}

void CollectionWorkspace::Create()
{
    if (m_session.state)
        m_session.state->CurrentModule = c::kModuleText;
    // With these two values ShownGrids is empty and ApplyDataLimits does nothing until a node is
    // chosen.
    TypeCode = -1;
    DisplayMode.clear();
}

void CollectionWorkspace::Show(const QString& caption)
{
    ModuleCaption = caption;
    const TCurrentUser& u = StateOf(m_session).CurrentUser;
    Rights.treeMenu = HasFunctionRight(m_session, u.DID, t::kTreeMenuRight, kAnyLibrary);
    TreeFonds.clear();
    // A fonds "A01" is stored as ",A01,"; a blank one is kept as it is, and the multi-fonds role
    // leaves the text empty.
    if (!u.RoleText.contains(t::kMultiFondsRole))
        TreeFonds = u.QZH.trimmed().isEmpty() ? u.QZH : QLatin1Char(',') + u.QZH + QLatin1Char(',');
    const IniFile ini(QDir(m_session.programDir).filePath(QStringLiteral("设置.ini")));
    TreeDatatype = ini.readString(c::kTreeValidSection, c::kTreeValidSection, QStringLiteral("无效")) == t::kValid
                       ? QStringLiteral("1")
                       : QStringLiteral("0");
    // For other users than ROOT a role's own fonds text, if there is one, replaces the value set
    // above.
    if (u.UserCode.toUpper() != QLatin1String("ROOT")) {
        Query q(m_session.db());
        if (q.open(QStringLiteral("select BZ from s_roleright where gnid=99998 and jsid in (select jsid from "
                                  "s_userrole where yhid in (select did from s_user where usercode=?))"),
                   {u.UserCode})) {
            for (; !q.eof(); q.next()) {
                const QString bz = q.text(QStringLiteral("BZ")).trimmed();
                if (!bz.isEmpty()) {
                    // The text is kept from its first comma on: "x,A,B" gives ",A,B". Without a
                    // comma indexOf answers -1, which qMax lifts to 0, so the whole text is taken.
                    // The first non-blank BZ ends the search.
                    TreeFonds = bz.mid(qMax<qsizetype>(0, bz.indexOf(QLatin1Char(','))));
                    break;
                }
            }
        }
    }
    for (ArchiveGrid* g : {&m_pro, &m_vol, &m_file}) {
        g->Auser = u.UserCode;
        g->BMID = u.BMID;
    }
    TreeRovLimit = u.QZH.isEmpty() ? QStringLiteral(" STATUS=0 AND ATTR=0  ")
                                   : QStringLiteral("QZH=") + m_session.dialect().textLiteral(u.QZH)
                                         + QStringLiteral(" AND STATUS=0 AND ATTR=0  ");
    TitleField.clear();
    Rights.receive = right(t::kReceive);
    Rights.maintain = right(t::kMaintain);
    Rights.ownData = right(t::kOwnMaintain);
    Rights.del = right(t::kDelete);
    Rights.untransferredRows = right(t::kUntransferredRows);
    // AfterAppend gives this state to rows without a parent row: "0" with the right to
    // untransferred rows, otherwise "2".
    NewRowState = Rights.untransferredRows ? QStringLiteral("0") : QStringLiteral("2");
    Rights.editTransferred = right(t::kEditTransferred);
    Rights.importData = right(t::kImportRight);
    Rights.exportData = right(t::kExportRight);
    PersonalSettingsAllowed = ini.readString(t::kPersonalSection, t::kPersonalKey, QStringLiteral("无效")) == t::kValid
                              || u.UserCode.toUpper() == QLatin1String("ROOT");
    tell();
}

void CollectionWorkspace::closeGrids()
{
    for (ArchiveGrid* g : {&m_pro, &m_vol, &m_file})
        g->CloseData();
}

void CollectionWorkspace::RootNodeChosen()
{
    // Without an open current grid there is nothing to close, and the listeners are not told.
    if (!CurrentGrid || !CurrentGrid->Adq().isOpen())
        return;
    closeGrids();
    Layout.projectLabel.clear();
    Layout.volumeLabel.clear();
    Layout.fileLabel.clear();
    Layout.classTab = false;
    CurrentGrid = nullptr;
    TypeCode = -1;
    DisplayMode.clear();
    tell();
}

QString CollectionWorkspace::filterOf(ArchiveGrid& grid)
{
    // Errors of the filter are swallowed; an empty filter selects every row in every mode.
    QString filter;
    // The filter depends on the grid's table and on AllDepartmentsEnabled, so both must be set
    // before a limit is built.
    if (!rowFilter || !rowFilter(grid.Tbname(), AllDepartmentsEnabled, filter) || filter.trimmed().isEmpty())
        return kAll;
    return filter;
}

void CollectionWorkspace::chainFor(const QString& mode)
{
    // Old links go first, since a label click or an earlier mode may have left others. Mode "11"
    // then chains all three grids, "10" and "01" chain the upper two and leave m_file on its own,
    // and "00" has no links.
    for (ArchiveGrid* g : {&m_pro, &m_vol, &m_file}) {
        g->ParentGrid = nullptr;
        g->SonGrid = nullptr;
    }
    auto chain = [](ArchiveGrid& master, ArchiveGrid& detail) {
        master.SonGrid = &detail;
        detail.ParentGrid = &master;
    };
    if (mode == QLatin1String("11")) {
        chain(m_pro, m_vol);
        chain(m_vol, m_file);
    } else if (mode == QLatin1String("10") || mode == QLatin1String("01")) {
        chain(m_pro, m_vol);
    }
    m_pro.CanDrag = false;
    m_vol.CanDrag = m_file.CanDrag = true;
}

QList<ArchiveGrid*> CollectionWorkspace::ShownGrids() const
{
    if (DisplayMode == QLatin1String("00"))
        return {&m_file};
    if (DisplayMode == QLatin1String("11") || DisplayMode == QLatin1String("10") || DisplayMode == QLatin1String("01"))
        return {&m_pro, &m_vol, &m_file};
    return {};
}

bool CollectionWorkspace::ChooseNode(const QString& mode, const QString& table, int typeCode, const QString& fonds,
                                     const QString& awhere)
{
    Q_UNUSED(table);
    // The grids are closed before the right is tested, so a refused type does not leave the
    // previous node's rows on screen.
    closeGrids();
    CurrentGrid = nullptr;
    DisplayMode = mode;
    const TCurrentUser& u = StateOf(m_session).CurrentUser;
    if (!HasLibraryRight(m_session, u.DID, t::kTypeRight, typeCode)) {
        tell();
        return false;
    }
    // This right belongs to the type and is asked for anew at each node, unlike the module rights
    // read in Show.
    Rights.typeEdit = HasLibraryEditRight(m_session, u.DID, t::kTypeEditRight, typeCode);
    for (ArchiveGrid* g : {&m_pro, &m_vol, &m_file}) {
        g->ActualReadOnly = !Rights.typeEdit;
        g->Awhere.clear();
    }
    NodeCondition = NodeConditionText(awhere);
    BaseLimit = BaseLimitText(m_session.dialect(), CollectionProfile().stateTerm, fonds);
    // The range is not applied here: a department or state pick applies it.
    AllDepartmentsEnabled = HasFunctionRight(m_session, u.DID, t::kSeeAllDepartments, typeCode);
    // With the right the choice jumps to all departments. Without it, a choice of all departments
    // left from another type falls back to the user's own, while other choices stay.
    if (AllDepartmentsEnabled)
        CheckedDepartment = DataRange::AllDepartments;
    else if (CheckedDepartment == DataRange::AllDepartments)
        CheckedDepartment = DataRange::OwnDepartment;
    RangeCondition = kAll;
    for (ArchiveGrid* g : {&m_pro, &m_vol, &m_file}) {
        g->Aqzh = fonds;
        g->DAlxdm = typeCode;
    }
    TypeCode = typeCode;
    NodeFonds = fonds;
    const QString code = QString::number(typeCode);
    m_eFileTable = QStringLiteral("E_FILE") + code;

    const IniFile ini(QDir(m_session.programDir).filePath(QStringLiteral("设置.ini")));
    LabelVolNamesContent = ini.readInteger(c::kSpecialSection, QStringLiteral("LabelVol"), 0) == 1;
    LabelFileNamesContent = ini.readInteger(c::kSpecialSection, QStringLiteral("LabelFile"), 0) == 1;

    QString glms;
    bool classTab = false;
    {
        Query q(m_session.db());
        if (q.open(QStringLiteral("SELECT HASCATTABLE, CHNAME, GLMS FROM S_DALX WHERE CODE=?"), {typeCode})
            && !q.eof()) {
            TypeName = q.text(QStringLiteral("CHNAME"));
            glms = q.text(QStringLiteral("GLMS")).trimmed();
            // Any value but "0" turns the class tab on, a blank one included; when no row is found
            // it stays off.
            classTab = q.text(QStringLiteral("HASCATTABLE")).trimmed() != QLatin1String("0");
        }
    }
    const QString prj = QStringLiteral("D_PRJ") + code, vol = QStringLiteral("D_VOL") + code,
                  fil = QStringLiteral("D_FILE") + code;
    CollectionLayout l;
    l.classTab = classTab;
    auto setTable = [](ArchiveGrid& g, const QString& t) {
        // The table is set again just when it differs or its fields were never read, so moving
        // between nodes of one type skips that work.
        if (g.Tbname() != t || g.FieldNames.isEmpty())
            g.SetTbname(t);
    };
    setTable(m_file, fil);
    if (mode == QLatin1String("11")) {
        setTable(m_pro, prj);
        setTable(m_vol, vol);
        l.projectLabel = c::kProject;
        l.volumeLabel = LabelVolNamesContent ? c::kShowProjectVolumes : c::kShowLooseVolumes;
        l.fileLabel = LabelFileNamesContent ? c::kShowVolumeFiles : c::kShowLooseFiles;
        l.labelsClickable = true;
    } else if (mode == QLatin1String("10")) {
        // The grids shift their meaning with the mode: here m_pro has projects and m_vol their
        // files, and in "01" m_pro has volumes and m_vol their files. m_file holds the type's file
        // table in every mode.
        setTable(m_pro, prj);
        setTable(m_vol, fil);
        l.projectLabel = c::kProject;
        l.volumeLabel = c::kProjectFiles;
        l.fileLabel = c::kLooseFiles;
    } else if (mode == QLatin1String("01")) {
        setTable(m_pro, vol);
        setTable(m_vol, fil);
        const bool box = glms == QLatin1String("1");
        l.projectLabel = box ? c::kBox : c::kVolume;
        l.volumeLabel = box ? c::kBoxFiles : c::kVolumeFiles;
        l.fileLabel = c::kLooseFiles;
    } else if (mode == QLatin1String("00")) {
        l.fileLabel = c::kFile;
    } else {
        // An unknown mode leaves before Layout is assigned, and no grid is loaded.
        tell();
        return false;
    }
    const bool withPanels = mode != QLatin1String("00");
    l.projectPanel = l.volumePanel = withPanels;
    l.filePanel = true;
    // The layout is put together in a local and assigned whole, so the form does not meet a
    // half-filled one.
    Layout = l;
    if (!classTab)
        ClassTabShown = false;
    chainFor(mode);
    const GridFont font = LoadUserFontSettings(m_session, u.DID);
    for (ArchiveGrid* g : ShownGrids()) {
        g->SetGridFont(font.size, font.name);
        g->MaxShow = g == &m_pro ? 50 : 500000;
    }

    // Each grid is limited by the row filter of its own table.
    const QString b = BaseLimit, n = NodeCondition;
    // A positive PID marks rows that have a parent, a negative one loose rows. In mode "11" both
    // lower grids start with PID>0, matching the links chainFor has just made; switchLink later
    // swaps exactly this text.
    const QString pidUp = b + QStringLiteral(" And PID>0"), pidLoose = b + QStringLiteral(" And PID<0");
    if (mode == QLatin1String("11")) {
        // The node condition goes to the top grid alone, as the linked grids below follow its row.
        m_pro.Alimit = join({b, n, filterOf(m_pro)});
        m_vol.Alimit = join({pidUp, filterOf(m_vol)});
        m_file.Alimit = join({pidUp, filterOf(m_file)});
    } else if (mode == QLatin1String("10")) {
        m_pro.Alimit = join({b, kAll, n, filterOf(m_pro)});
        m_vol.Alimit = join({b, filterOf(m_vol)});
        m_file.Alimit = join({pidLoose, filterOf(m_file)});
    } else if (mode == QLatin1String("01")) {
        m_pro.Alimit = join({b, n, filterOf(m_pro)});
        m_vol.Alimit = join({pidUp, filterOf(m_vol)});
        m_file.Alimit = join({pidLoose, filterOf(m_file)});
    } else {
        m_file.Alimit = join({b, n, filterOf(m_file)});
    }
    bool ok = true;
    if (withPanels) {
        // The current grid is set before loading, while no row is open yet, so the preview state
        // is worked out again after the load.
        SetCurrentGrid(m_pro);
        ok = m_pro.LoadData();
        // The load stands before "&& ok" so that m_file is loaded even when m_pro failed; in the
        // other order the short circuit would skip it.
        if (mode != QLatin1String("11"))
            ok = m_file.LoadData() && ok;
    } else {
        SetCurrentGrid(m_file);
        ok = m_file.LoadData();
    }
    UpdatePreviewAction();
    tell();
    return ok;
}

QString CollectionWorkspace::rangeTerm(const QString& extra) const
{
    return RangeCondition + extra;
}

void CollectionWorkspace::ChooseRange(std::optional<DataRange> department, std::optional<StateRange> state)
{
    if (department) {
        // A pick of all departments without the right ends the call at once, so a state passed
        // along with it is not taken over either.
        if (*department == DataRange::AllDepartments && !AllDepartmentsEnabled)
            return;
        CheckedDepartment = *department;
    }
    if (state)
        CheckedState = *state;
    const TCurrentUser& u = StateOf(m_session).CurrentUser;
    // The state term is added to the department term: a pick of untransferred rows appends " And
    // ATTREX=0", while Any adds nothing.
    RangeCondition = RangeConditionText(m_session.dialect(), CheckedDepartment, u.BMID, u.UserCode);
    switch (CheckedState) {
    case StateRange::Untransferred: RangeCondition += QStringLiteral(" And ATTREX=0"); break;
    case StateRange::Transferred: RangeCondition += QStringLiteral(" And ATTREX=1"); break;
    case StateRange::Accepted: RangeCondition += QStringLiteral(" And ATTREX=2"); break;
    case StateRange::Any: break;
    }
    ApplyDataLimits();
    // The range holds for this one application; afterwards the condition is back at "1=1", the
    // value ChooseNode leaves.
    RangeCondition = kAll;
}

void CollectionWorkspace::ApplyDataLimits()
{
    if (TypeCode == -1 || DisplayMode.isEmpty())
        return;
    const QString b = BaseLimit, r = RangeCondition, n = NodeCondition;
    // The class narrows the rows just while its tab is shown, so ClassTabShown must be up to date
    // before this call.
    const QString tl = ClassTabShown && Layout.classTab ? b + kAnd + ClassCondition : b;
    if (DisplayMode == QLatin1String("01") || DisplayMode == QLatin1String("10")) {
        // Mode "10" takes the range and the class as "01" does.
        m_pro.Alimit = join({tl, r, n, filterOf(m_pro)});
        // Text can be appended to r directly because the range is at least "1=1", giving "1=1 And
        // PID>0" and not a leading And.
        m_vol.Alimit = join({tl, r + QStringLiteral(" And PID>0"), filterOf(m_vol)});
        m_file.Alimit = join({tl, r + QStringLiteral(" And PID<0"), filterOf(m_file)});
        m_pro.RefreshData();
        m_file.RefreshData();
        SetCurrentGrid(m_pro);
    } else if (DisplayMode == QLatin1String("00")) {
        m_file.Alimit = join({tl, r, n, filterOf(m_file)});
        m_file.RefreshData();
    } else if (DisplayMode == QLatin1String("11")) {
        // Reads back from the old limit whether a label click has left the grid on linked or loose
        // rows, so a new range keeps that choice. It runs before the limit is overwritten.
        auto pidOf = [](const QString& limit) {
            if (limit.contains(QLatin1String("PID>0")))
                return QStringLiteral(" And PID>0");
            if (limit.contains(QLatin1String("PID<0")))
                return QStringLiteral(" And PID<0");
            return QString();
        };
        // Projects take the plain base condition, so a chosen class narrows volumes and files but
        // not projects.
        m_pro.Alimit = join({b, r, n, filterOf(m_pro)});
        m_vol.Alimit = join({tl, r + pidOf(m_vol.Alimit), filterOf(m_vol)});
        m_file.Alimit = join({tl, r + pidOf(m_file.Alimit), filterOf(m_file)});
        SetCurrentGrid(m_pro);
        m_pro.RefreshData();
        // A loose grid has no parent to follow and needs its own refresh.
        if (!m_pro.SonGrid)
            m_vol.RefreshData();
        if (!m_vol.SonGrid)
            m_file.RefreshData();
    }
    tell();
}

void CollectionWorkspace::ChooseClass(const QString& allflh, const QString& currentflh)
{
    ChosenClass = allflh;
    if (!allflh.isEmpty() && allflh != QLatin1String("%")) {
        ClassCondition = ClassConditionText(m_session.dialect(), allflh, currentflh);
        ApplyDataLimits();
        return;
    }
    ClassCondition = kAll;
    // Going back to all classes rebuilds the limits just when m_file still carries a class
    // condition. The test looks for the literal text "FLH LIKE", so it depends on how
    // ClassConditionText words it.
    if (m_file.Alimit.contains(QLatin1String("FLH LIKE")))
        ApplyDataLimits();
}

void CollectionWorkspace::ShowTreeTab()
{
    const bool chosen = !ChosenClass.isEmpty() && ChosenClass != QLatin1String("%");
    // Cleared before ApplyDataLimits, which would otherwise put the class condition back in.
    ClassTabShown = false;
    if (!CurrentGrid) {
        ChosenClass.clear();
        return;
    }
    if (chosen)
        ApplyDataLimits();
}

// Stays false for a type without classes. The limits are left alone here; choosing a class
// rebuilds them.
void CollectionWorkspace::ShowClassTab() { ClassTabShown = Layout.classTab; }

void CollectionWorkspace::SetCurrentGrid(ArchiveGrid& grid)
{
    CurrentGrid = &grid;
    // The title column is looked up by table, so the grid needs its table before it becomes
    // current. Actions uses the field to enable actxgxx.
    TitleField = grid.Tbname().isEmpty() ? QString()
                                         : GetFieldChName(m_session, grid.Tbname(), QStringLiteral("TITLE"), 2);
    UpdatePreviewAction();
}

void CollectionWorkspace::UpdatePreviewAction()
{
    ArchiveGrid* g = CurrentGrid;
    // Reset first, so each early return below leaves the preview off.
    PreviewEnabled = false;
    if (!g || !g->Tbname().toUpper().contains(QLatin1String("D_FILE")) || !g->Adq().isOpen()
        || g->Adq().currentRow() < 0)
        return;
    const QString column = g->ResultName(QStringLiteral("ATTACHED"));
    // The preview needs a current file row whose ATTACHED is "1"; a table without that column
    // keeps it off.
    PreviewEnabled = !column.isEmpty() && g->Adq().value(column).toString().trimmed() == QLatin1String("1");
}

}  // namespace pelor
