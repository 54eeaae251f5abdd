// SPDX-License-Identifier: GPL-3.0-or-later
// Creation, showing, choosing a node, the limits and the data range.
#include "archive/workspace/ArchiveWorkspace.h"

#include "archive/workspace/WorkspaceTexts.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/FunctionRights.h"
#include "core/IniFile.h"
#include "core/Query.h"
#include "core/RowFilter.h"
#include "core/UserFontSettings.h"
#include "core/UserState.h"

#include <QDir>

namespace pelor {

namespace t = workspacetexts;

// Drives three grids, projects over volumes over files, from the choices made in the catalogue and
// classification trees. Show reads the rights of the user, and ChooseNode then sets tables,
// limits, layout and links for one type and loads it. Changes of class or data range only replace
// their own condition and go through Relimit, which builds the limits again and refreshes the top
// grid. The conditions are plain members that limitParts gathers, so each must be set before the
// limits are computed. The grids are held by reference and call back into this object through the
// handlers bound here.
ArchiveWorkspace::ArchiveWorkspace(Session& session, const WorkspaceProfile& profile, ArchiveGrid& projects,
                                   ArchiveGrid& volumes, ArchiveGrid& files)
    : m_session(session), m_profile(profile), m_pro(projects), m_vol(volumes), m_file(files)
{
    rowFilter = [this](const QString& table, bool allDepartments, QString& filter) {
        // The user is looked up on each call, so the filter follows the current user of the
        // session rather than the one at construction. A DID that is no number gives 0.
        const int userDid = StateOf(m_session).CurrentUser.DID.toInt();
        return BuildRowFilter(m_session, userDid, table, filter, m_profile.rowFilterBz, allDepartments);
    };
    // All three grids share the same handlers; each passes itself as the argument, which is how
    // the handler knows the grid it serves.
    for (ArchiveGrid* g : {&m_pro, &m_vol, &m_file}) {
        g->SetCon(&m_session.db());
        g->MaxShow = 50;
        // New rows are archived rows (collection rows for the collection's profile).
        g->attr = m_profile.rowAttr;
        g->OnIsReadOnly = [this](ArchiveGrid& grid) { return IsReadOnly(grid); };
        g->Ondbafterscroll = [this](ArchiveGrid& grid) { AfterScroll(grid); };
        g->ondbbeforeappend = [this](ArchiveGrid& grid) { BeforeAppend(grid); };
        g->Ondbbafterappend = [this](ArchiveGrid& grid) { AfterAppend(grid); };
    }
    // As laid out: projects over volumes over files.
    m_pro.SonGrid = &m_vol;
    m_vol.ParentGrid = &m_pro;
    m_vol.SonGrid = &m_file;
    m_file.ParentGrid = &m_vol;
}

// The handlers capture this, so they are taken off before the object goes; a grid that scrolls or
// appends afterwards would otherwise call into freed memory. The grids must therefore still exist
// at this point.
ArchiveWorkspace::~ArchiveWorkspace()
{
    for (ArchiveGrid* g : {&m_pro, &m_vol, &m_file}) {
        g->OnIsReadOnly = nullptr;
        g->Ondbafterscroll = nullptr;
        g->ondbbeforeappend = nullptr;
        g->Ondbbafterappend = nullptr;
    }
}

void ArchiveWorkspace::tell()
{
    // Calling an empty std::function throws, so a workspace without a listener has to be tested
    // for here.
    if (changed)
        changed();
}

void ArchiveWorkspace::Create()
{
    if (m_session.state)
        m_session.state->CurrentModule = m_profile.moduleText;
    // -99 stands until Show puts -1, no type chosen, in its place; ChooseNode then stores the code
    // of the type.
    TypeCode = -99;
}

// The name of the right is the caption prefix followed by the suffix, so the answer depends on
// CaptionPrefix as it is at the time of the call.
bool ArchiveWorkspace::right(const QString& suffix)
{
    return HasFunctionRight(m_session, StateOf(m_session).CurrentUser.DID, CaptionPrefix + suffix, kAnyLibrary);
}

QString ArchiveWorkspace::RoleFondsScope()
{
    Query q(m_session.db());
    if (!q.open(QStringLiteral("select BZ from s_roleright where gnid=99998 and jsid in (select jsid from s_userrole "
                               "where yhid in (select did from s_user where usercode=?))"),
                {StateOf(m_session).CurrentUser.UserCode}))
        return {};
    // The first role with a non-blank BZ decides; later ones are not merged in.
    for (; !q.eof(); q.next()) {
        const QString bz = q.text(QStringLiteral("BZ")).trimmed();
        // Keeps the text from its first comma on, the comma included: "x,01,02" gives ",01,02".
        // Without a comma indexOf gives -1, qMax makes it 0 and the whole text is returned.
        if (!bz.isEmpty())
            return bz.mid(qMax<qsizetype>(0, bz.indexOf(QLatin1Char(','))));
    }
    return {};
}

void ArchiveWorkspace::Show(const QString& captionPrefix)
{
    // Must come before the first call of right(), which builds the names from this prefix.
    CaptionPrefix = captionPrefix;
    TypeCode = -1;
    ClassTreeCode = -1;
    const TCurrentUser& u = StateOf(m_session).CurrentUser;
    const QString userDid = u.DID;
    Rights.treeMenu = HasFunctionRight(m_session, userDid, t::kTreeMenuRight, kAnyLibrary);

    // The fonds the tree offers.
    TreeFonds.clear();
    // The user's own fonds is put between commas, 01 becoming ",01,". It stays empty, with no
    // fonds scope, for the multi-fonds role or a user without a fonds.
    if (!u.RoleText.contains(t::kMultiFondsRole) && !u.QZH.trimmed().isEmpty())
        TreeFonds = QLatin1Char(',') + u.QZH + QLatin1Char(',');
    // A scope from the roles replaces the one just set, also for the multi-fonds role. ROOT skips
    // this step.
    if (u.UserCode.toUpper() != QLatin1String("ROOT")) {
        const QString roles = RoleFondsScope();
        if (!roles.isEmpty())
            TreeFonds = roles;
    }
    for (ArchiveGrid* g : {&m_pro, &m_vol, &m_file}) {
        g->Auser = u.UserCode;
        g->ShowSearchBox = true;
        g->BMID = u.BMID;
    }
    // Written as a literal of the dialect, so that a fonds with a quote is the fonds typed.
    TreeRovLimit = u.QZH.isEmpty() ? QStringLiteral(" STATUS=0 AND ATTR=0  ")
                                   : QStringLiteral("QZH=") + m_session.dialect().textLiteral(u.QZH)
                                         + QStringLiteral(" AND STATUS=0 AND ATTR=0 ");

    Rights.maintain = right(t::kMaintain);
    Rights.ownData = right(t::kOwnMaintain);
    // Either maintenance right is enough, but a browse-only profile overrules both. This holds
    // until a node is chosen, when ChooseNode sets the flag again from the right for that type.
    const bool editable = (Rights.maintain || Rights.ownData) && !m_profile.browseOnly;
    for (ArchiveGrid* g : {&m_pro, &m_vol, &m_file})
        g->ActualReadOnly = !editable;
    Rights.del = right(t::kDelete);
    Rights.untransferredRows = right(t::kUntransferredRows);
    // The transfer state kept for new rows: "2" with the right to untransferred rows, "0" without
    // it.
    NewRowTransferState = Rights.untransferredRows ? QStringLiteral("2") : QStringLiteral("0");
    Rights.editTransferred = right(t::kEditTransferred);
    Rights.receive = right(t::kReceive);
    Rights.exportData = right(t::kExportRight);
    Rights.importData = right(t::kImportRight);

    const IniFile ini(QDir(m_session.programDir).filePath(QStringLiteral("设置.ini")));
    PersonalSettingsAllowed = ini.readString(t::kPersonalSection, t::kPersonalKey, QStringLiteral("无效")) == t::kValid;
    m_gridEditing = ini.readInteger(t::kGridEditSection, t::kGridEditKey, 0) != 0;
    tell();
}

void ArchiveWorkspace::setTable(ArchiveGrid& grid, const QString& table)
{
    // The field list of a grid that shows the table already is kept: a node of the same type
    // loads without reading the catalogue again.
    if (grid.Tbname() != table || grid.FieldNames.isEmpty())
        grid.SetTbname(table);
}

void ArchiveWorkspace::closeGrids()
{
    for (ArchiveGrid* g : {&m_pro, &m_vol, &m_file})
        g->CloseData();
}

// Does nothing unless the current grid is open, so choosing a root again neither resets the state
// nor notifies the form a second time.
void ArchiveWorkspace::RootNodeChosen()
{
    const bool open = CurrentGrid && CurrentGrid->Adq().isOpen();
    if (!open)
        return;
    closeGrids();
    CurrentGrid = nullptr;
    TypeCode = -1;
    DisplayMode.clear();
    Layout.classTab = false;
    tell();
}

// Looks the filter up by the table the grid shows now, so setTable has to run first. No filter
// function, a refusal or a blank text all give "1=1", a condition that holds for every row and can
// be joined to others.
QString ArchiveWorkspace::filterOf(ArchiveGrid& grid)
{
    QString filter;
    if (!rowFilter || !rowFilter(grid.Tbname(), AllDepartmentsEnabled, filter) || filter.trimmed().isEmpty())
        return QStringLiteral("1=1");
    return filter;
}

// Asks for filters only for the grids the display mode shows; the others get the neutral
// condition, which also removes what an earlier mode left there.
void ArchiveWorkspace::fetchFilters()
{
    const ModeGrids m = GridsOfMode(DisplayMode);
    ProjectFilter = m.project ? filterOf(m_pro) : QStringLiteral("1=1");
    VolumeFilter = m.volume ? filterOf(m_vol) : QStringLiteral("1=1");
    FileFilter = m.file ? filterOf(m_file) : QStringLiteral("1=1");
}

LimitParts ArchiveWorkspace::limitParts() const
{
    LimitParts p;
    p.mode = DisplayMode;
    p.base = BaseLimit;
    p.range = RangeCondition;
    p.node = NodeCondition;
    // The class condition counts only while its tab is shown and the type offers one. With base
    // limit A and class condition B the part is "A And B", otherwise just A.
    p.classPart = ClassTabShown && Layout.classTab ? BaseLimit + QStringLiteral(" And ") + ClassCondition : BaseLimit;
    p.projectFilter = ProjectFilter;
    p.volumeFilter = VolumeFilter;
    p.fileFilter = FileFilter;
    return p;
}

// Links are cleared first because the grids outlive a change of mode: going from "11" to "01"
// would otherwise leave projects as the parent of volumes. A mode not named below, such as "00",
// ends with no links.
void ArchiveWorkspace::chainFor(const QString& mode)
{
    for (ArchiveGrid* g : {&m_pro, &m_vol, &m_file}) {
        g->ParentGrid = nullptr;
        g->SonGrid = nullptr;
        g->CanDrag = false;
    }
    auto chain = [](ArchiveGrid& master, ArchiveGrid& detail) {
        master.SonGrid = &detail;
        detail.ParentGrid = &master;
    };
    if (mode == QLatin1String("11")) {
        chain(m_pro, m_vol);
        chain(m_vol, m_file);
        m_vol.CanDrag = m_file.CanDrag = true;
    } else if (mode == QLatin1String("10")) {
        chain(m_pro, m_file);
    } else if (mode == QLatin1String("01")) {
        chain(m_vol, m_file);
    }
}

// The order of the list matters, since TopGrid takes its first entry: projects, then volumes, then
// files.
QList<ArchiveGrid*> ArchiveWorkspace::ShownGrids() const
{
    const ModeGrids m = GridsOfMode(DisplayMode);
    QList<ArchiveGrid*> out;
    if (m.project)
        out << &m_pro;
    if (m.volume)
        out << &m_vol;
    if (m.file)
        out << &m_file;
    return out;
}

ArchiveGrid* ArchiveWorkspace::TopGrid() const
{
    const QList<ArchiveGrid*> shown = ShownGrids();
    return shown.isEmpty() ? nullptr : shown.first();
}

// Closes the old rows, checks the right, then fills the state in the order the later steps need:
// tables before filters, layout and conditions before limits, limits before loading. The result is
// false without the right, with no grid to show, or when a load fails.
bool ArchiveWorkspace::ChooseNode(const QString& mode, const QString& table, int typeCode, const QString& fonds,
                                  const QString& awhere)
{
    Q_UNUSED(table);
    closeGrids();
    CurrentGrid = nullptr;
    const IniFile ini(QDir(m_session.programDir).filePath(QStringLiteral("设置.ini")));
    MaxShowSetting = ini.readInteger(t::kShowSection, t::kShowKey, 0);
    SortMode = false;
    const QString userDid = StateOf(m_session).CurrentUser.DID;
    // Without the type's right nothing loads and nothing is said.
    if (!HasLibraryRight(m_session, userDid, t::kTypeRight, typeCode))
        return false;
    Rights.typeEdit = HasLibraryEditRight(m_session, userDid, t::kTypeEditRight, typeCode);
    const bool readOnly = !Rights.typeEdit || m_profile.browseOnly;
    const QString code = QString::number(typeCode);
    for (ArchiveGrid* g : {&m_pro, &m_vol, &m_file}) {
        g->ActualReadOnly = readOnly;
        g->Awhere.clear();
    }
    // Table names come from the type code, 12 giving D_FILE12. The file grid gets its table in
    // every mode, while the project and volume grids get theirs only when shown.
    setTable(m_file, QStringLiteral("D_FILE") + code);
    NodeCondition = NodeConditionText(awhere);
    BaseLimit = BaseLimitText(m_session.dialect(), m_profile.stateTerm, fonds);

    AllDepartmentsEnabled = HasFunctionRight(m_session, userDid, t::kSeeAllDepartments, typeCode);
    // Each node starts at the widest range its type allows, so a range picked for an earlier node
    // is not carried over.
    CheckedRange = AllDepartmentsEnabled ? DataRange::AllDepartments : DataRange::OwnDepartment;
    const TCurrentUser& u = StateOf(m_session).CurrentUser;
    RangeCondition = RangeConditionText(m_session.dialect(), CheckedRange, u.BMID, u.UserCode);

    for (ArchiveGrid* g : {&m_pro, &m_vol, &m_file}) {
        // A starting limit for all three; the shown grids and the file grid receive their full
        // limits further down.
        g->Alimit = BaseLimit;
        g->Aqzh = fonds;
        g->DAlxdm = typeCode;
    }
    DisplayMode = mode;
    TypeCode = typeCode;
    FondsCode = fonds;

    // One read of the type's row for the labels and the classification tab; a failure keeps
    // the defaults.
    QString glms;
    // Starts from the present layout, so a failed read leaves the tab offered or not as before,
    // while glms stays empty and selects no special labels.
    bool classTab = Layout.classTab;
    {
        Query q(m_session.db());
        if (q.open(QStringLiteral("SELECT GLMS, HASCATTABLE FROM S_DALX WHERE CODE=?"), {typeCode}) && !q.eof()) {
            glms = q.text(QStringLiteral("GLMS")).trimmed();
            // Anything but "0" offers the tab, an empty value included.
            classTab = q.text(QStringLiteral("HASCATTABLE")).trimmed() != QLatin1String("0");
        }
    }
    const ModeGrids shown = GridsOfMode(mode);
    if (shown.project)
        setTable(m_pro, QStringLiteral("D_PRJ") + code);
    if (shown.volume)
        setTable(m_vol, QStringLiteral("D_VOL") + code);
    fetchFilters();
    if (typeCode != ClassTreeCode && typeCode != -1)
        ClassTreeCode = typeCode;
    const GridFont font = LoadUserFontSettings(m_session, userDid);
    for (ArchiveGrid* g : ShownGrids())
        g->SetGridFont(font.size, font.name);

    WorkspaceLayout l;
    l.classTab = classTab;
    l.projectPanel = shown.project;
    l.volumePanel = shown.volume;
    l.filePanel = shown.file;
    if (mode == QLatin1String("11")) {
        l.volumeBesideFiles = true;
        l.volumeLabel = t::kProjectVolumes;
        l.fileLabel = t::kVolumeFiles;
        // GLMS changes labels only; the panels and the links between the grids depend on the mode
        // alone.
        if (glms == QLatin1String("2")) {
            l.projectLabel = t::kVolume;
            l.volumeLabel = t::kVolumeFiles;
            l.fileLabel = t::kGroupNote;
        }
    } else if (mode == QLatin1String("10")) {
        l.topShare = 0.4;
        l.projectLabel = t::kProject;
        l.fileLabel = t::kProjectFiles;
    } else if (mode == QLatin1String("01")) {
        l.topShare = 0.4;
        l.volumeLabel = t::kVolume;
        l.fileLabel = t::kVolumeFiles;
        if (glms == QLatin1String("1")) {
            l.volumeLabel = t::kBox;
            l.fileLabel = t::kBoxFiles;
        }
    } else if (mode == QLatin1String("00")) {
        l.fileLabel = t::kFile;
    }
    // Has to be stored before limitParts runs, which reads Layout.classTab to decide on the class
    // condition.
    Layout = l;
    if (!classTab)
        ClassTabShown = false;

    chainFor(mode);
    const GridLimits limits = NodeLimits(limitParts());
    if (shown.project)
        m_pro.Alimit = limits.project;
    if (shown.volume)
        m_vol.Alimit = limits.volume;
    m_file.Alimit = limits.file;
    // The setting, 0 when the file has none, takes the place of the 50 rows given at construction.
    for (ArchiveGrid* g : ShownGrids())
        g->MaxShow = MaxShowSetting;
    CurrentGrid = TopGrid();
    // The form hears of the new layout and labels before the load starts, and again once it is
    // done.
    tell();
    if (!CurrentGrid)
        return false;
    bool ok = CurrentGrid->LoadData();
    // In mode "01" the file grid is loaded here as well. Its call stands left of the &&, so it
    // runs even when the volumes failed to load, and one failure is enough for false.
    if (mode == QLatin1String("01"))
        ok = m_file.LoadData() && ok;
    tell();
    return ok;
}

// Keeps node, tables and layout and renews the row filters and limits. It returns early when the
// mode shows no grid; the conditions set by the caller then simply wait in their members.
void ArchiveWorkspace::Relimit()
{
    ArchiveGrid* top = TopGrid();
    if (!top)
        return;
    fetchFilters();
    const GridLimits limits = Relimits(limitParts());
    const ModeGrids shown = GridsOfMode(DisplayMode);
    if (shown.project)
        m_pro.Alimit = limits.project;
    if (shown.volume)
        m_vol.Alimit = limits.volume;
    m_file.Alimit = limits.file;
    top->RefreshData();
    CurrentGrid = top;
    tell();
}

void ArchiveWorkspace::ChooseClass(const QString& fullCode, const QString& connector)
{
    ChosenClass = fullCode;
    if (fullCode.isEmpty() || fullCode == QLatin1String("%")) {
        ClassCondition = QStringLiteral("1=1");
        // Going back to no class or the root reloads only if the file grid's limit still holds a
        // class term, which spares a query when nothing would change.
        if (m_file.Alimit.contains(QLatin1String("FLH LIKE")))
            Relimit();
        return;
    }
    ClassCondition = ClassConditionText(m_session.dialect(), fullCode, connector);
    Relimit();
}

void ArchiveWorkspace::ShowTreeTab()
{
    ClassTabShown = false;
    // Must be read before ChosenClass is cleared below; afterwards the reload would never happen.
    const bool chosen = !ChosenClass.isEmpty() && ChosenClass != QLatin1String("%");
    ChosenClass.clear();
    ClassCondition = QStringLiteral("1=1");
    if (chosen)
        Relimit();
}

void ArchiveWorkspace::ShowClassTab()
{
    ClassTabShown = Layout.classTab;
}

void ArchiveWorkspace::ChooseRange(DataRange range)
{
    // Without the right the request is dropped and the checked range stays as it was.
    if (range == DataRange::AllDepartments && !AllDepartmentsEnabled)
        return;
    CheckedRange = range;
    const TCurrentUser& u = StateOf(m_session).CurrentUser;
    // Set before Relimit, which copies this text into the limits.
    RangeCondition = RangeConditionText(m_session.dialect(), CheckedRange, u.BMID, u.UserCode);
    Relimit();
    RangeAction = range;
}

}  // namespace pelor
