// SPDX-License-Identifier: GPL-3.0-or-later
#include "dataexchange/transferin/TransferInWizard.h"

#include "core/Messages.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/SharedLookups.h"
#include "core/Text.h"
#include "core/UserState.h"
#include "dataexchange/conversion/ConversionTargets.h"
#include "dataexchange/discs/ExchangeDatabase.h"

namespace pelor {

namespace {

// Stands in when the session has no state. It is static because user() hands out a reference that
// must outlive the call.
const TCurrentUser& NoUser()
{
    static const TCurrentUser none;
    return none;
}

// The catalogue messages of each level: source, then target, each followed by the code and
// "不存在！".
struct CatalogueTexts {
    const char16_t* source;
    const char16_t* target;
};
// Indexed by int(TransferLevel), as is kUnmappedTexts below: the entries must stay in the order
// Project, Volume, File.
constexpr CatalogueTexts kCatalogueTexts[] = {
    {u"源档案表F_D_PRJ", u"目的档案表F_D_PRJ"},
    {u"源档案表F_D_Vol", u"目的档案表F_D_VOl"},
    {u"源档案表F_D_File", u"目的档案表F_D_FILE"},
};

constexpr const char16_t* kUnmappedTexts[] = {u"请选择项目级字段的对应！", u"请选择案卷级字段的对应！",
                                              u"请选择文件级字段的对应！"};

// True when the index names an item of the list. The -1 of an empty selection fails, and so does a
// position past the end, so the at() calls that follow a passed check stay in range.
template <typename List>
bool Chosen(int index, const List& list)
{
    return index >= 0 && index < list.size();
}

}  // namespace

// Lists the fonds of S_QZH the user may write into: all of them for ROOT, otherwise those in the
// user's granted list. A failed read is reported and gives an empty list. The order matters to the
// wizard, because targetFondsIndex is a position in this result.
QList<tUserRecord> TargetFondsChoices(Session& session, const TCurrentUser& user)
{
    QList<tUserRecord> out;
    const bool root = user.UserCode.trimmed().toUpper() == QLatin1String("ROOT");
    // The granted fonds as "('x','a','b'," so that each code is looked for whole.
    QString granted;
    if (!root) {
        granted = GetUserFondsList(session, user.UserCode);
        // The closing bracket gives way to a comma, so the last code also has a comma on both
        // sides. In the form above, a search for ",'b'," then succeeds, while 'x' follows the
        // bracket instead of a comma and is not matched.
        granted.chop(1);
        granted += QLatin1Char(',');
    }
    Query q(session.db());
    if (!q.open(QStringLiteral("SELECT * FROM S_QZH ORDER BY DID"))) {
        MsgInfo(session.prompter, session.db().scrub(q.lastError()));
        return out;
    }
    for (; !q.eof(); q.next()) {
        const QString qzh = TrimLow(q.text(QStringLiteral("QZH")));
        if (!root
            && !granted.contains(QLatin1Char(',') + session.dialect().textLiteral(qzh) + QLatin1Char(',')))
            continue;
        tUserRecord fonds;
        fonds.QZH = qzh;
        fonds.QZMC = TrimLow(q.text(QStringLiteral("QZMC")));
        out.append(fonds);
    }
    return out;
}

TransferInWizard::TransferInWizard(Session& session, const QString& caption) : m_session(session), m_caption(caption)
{
}

TransferInWizard::~TransferInWizard() = default;

const TCurrentUser& TransferInWizard::user() const
{
    return m_session.state ? m_session.state->CurrentUser : NoUser();
}

// Loads the three choices of the target side. The reads are independent: a failure in one is
// reported and leaves its own list empty, without stopping the next.
void TransferInWizard::fillTargets()
{
    targetFonds = TargetFondsChoices(m_session, user());
    QString error;
    if (!ReadArchiveTypes(m_session.db(), targetTypes, &error))
        MsgInfo(m_session.prompter, error);
    storageNames.clear();
    Query q(m_session.db());
    if (!q.open(QStringLiteral("select * from s_fwqpz"))) {
        MsgInfo(m_session.prompter, m_session.db().scrub(q.lastError()));
        return;
    }
    for (; !q.eof(); q.next())
        storageNames.append(TrimLow(q.text(QStringLiteral("PZNAME"))));
}

QString TransferInWizard::PackageFile() const { return m_package ? m_package->file() : QString(); }

// The return value tells only whether the package opened: a failure to read its fonds or types
// afterwards is reported, but still returns true.
bool TransferInWizard::testConnection(const QString& file)
{
    m_sourceBoxes = true;
    QString error;
    // A blank path is never tried and counts as a failed connection. Until the new package is
    // open, m_package and the source lists stay as they were, so a failed attempt keeps the
    // earlier package usable.
    auto package = file.trimmed().isEmpty() ? nullptr : OpenExchangeDatabase(file, &error);
    if (!package) {
        MsgWarn(m_session.prompter, QStringLiteral("连接数据库失败!"));
        return false;
    }
    m_package = std::move(package);
    MsgInfo(m_session.prompter, QStringLiteral("测试连接成功."));
    sourceFonds.clear();
    sourceTypes = {};
    // The old selections were positions in the previous package's lists; kept, they could pick an
    // unrelated fonds or type of the new one.
    sourceFondsIndex = -1;
    sourceTypeIndex = -1;
    Database& in = m_package->connection();
    Query q(in);
    if (!q.open(QStringLiteral("SELECT * FROM S_QZH ORDER BY DID "))) {
        MsgInfo(m_session.prompter, in.scrub(q.lastError()));
        return true;
    }
    for (; !q.eof(); q.next())
        sourceFonds.append(TrimLow(q.text(QStringLiteral("QZH"))) + QStringLiteral("--")
                           + TrimLow(q.text(QStringLiteral("QZMC"))));
    q.close();
    if (!ReadArchiveTypes(in, sourceTypes, &error))
        MsgInfo(m_session.prompter, error);
    return true;
}

// The pointer belongs to the open package and is null before the first successful testConnection.
// A later success replaces the package, so ask again instead of keeping the pointer.
Database* TransferInWizard::source() { return m_package ? &m_package->connection() : nullptr; }

QString TransferInWizard::StorageName() const { return m_storage; }

// Drops the users picked under the previous mode, so they cannot reach CheckUpdateMode under the
// new one. CurrentUser mode fills in its single user here; the other modes start with an empty
// list.
void TransferInWizard::setUpdateMode(UpdateMode mode)
{
    m_mode = mode;
    ChosenUsers.clear();
    if (mode == UpdateMode::CurrentUser)
        ChosenUsers.append(CurrentUserRecord(user()));
}

// Both types must agree on their project and volume levels, since records are copied level to
// level. The two flags set here decide the page route in next() and back() and the level
// topLevel() returns, so this must run before the first mapping page is chosen.
bool TransferInWizard::CheckArchiveLevels()
{
    m_hasProject = false;
    m_hasVolume = false;
    TypeLevels from, to;
    // The package's code names its tables: one that is not a plain code is refused as unreadable.
    if (!source() || !ReadTypeLevels(*source(), m_sourceCode, from)) {
        MsgWarn(m_session.prompter, QStringLiteral("获取源档案库信息失败！"));
        return false;
    }
    if (!ReadTypeLevels(m_session.db(), m_targetCode, to)) {
        MsgWarn(m_session.prompter, QStringLiteral("获取目标档案库信息失败！"));
        return false;
    }
    if (from.hasPrj != to.hasPrj) {
        MsgInfo(m_session.prompter, QStringLiteral("源档案库和目标库的项目级不对应！"));
        return false;
    }
    // Only the value 1 counts as having the level. The raw values are compared first, so source 1
    // against target 0 is refused, while 0 on both sides passes and the page is skipped.
    m_hasProject = from.hasPrj == 1;
    if (from.hasVol != to.hasVol) {
        MsgInfo(m_session.prompter, QStringLiteral("源档案库和目标库的案卷级不对应！"));
        return false;
    }
    m_hasVolume = from.hasVol == 1;
    return true;
}

// Leaves nextVisible and actionsEnabled alone; next() and back() set those themselves around Tab5.
void TransferInWizard::show(TransferPage page, bool previousVisible)
{
    m_view.page = page;
    m_view.previousVisible = previousVisible;
}

// Returns true only when the page has changed. Each mapping page needs at least one mapped field
// before it can be left forward.
bool TransferInWizard::next()
{
    // Switched off first, so every path but the arrival on Tab5 leaves the import actions
    // disabled.
    m_view.actionsEnabled = false;
    switch (m_view.page) {
    case TransferPage::Tab1:
        return nextFromFirstPage();
    case TransferPage::Tab2:
    case TransferPage::Tab3:
    case TransferPage::Tab4: {
        const TransferLevel level = levelOfPage();
        if (!lists(level).anyMapped()) {
            MsgInfo(m_session.prompter, QString::fromUtf16(kUnmappedTexts[int(level)]));
            return false;
        }
        if (m_view.page == TransferPage::Tab4) {
            show(TransferPage::Tab5, true);
            m_view.nextVisible = false;
            m_view.actionsEnabled = true;
            // The result is not used: the page is shown even if the table cannot be opened.
            // OpenSourceData reports that itself, and importRows checks for rows again.
            OpenSourceData();
            return true;
        }
        // Volumes are visited only from Tab2 and only when the types have them; Tab3 goes on to
        // Tab4. With projects but no volumes, Tab2 leads straight to Tab4.
        show(m_view.page == TransferPage::Tab2 && m_hasVolume ? TransferPage::Tab3 : TransferPage::Tab4, true);
        // Must follow show(), because the level to read is taken from the current page. Going
        // forward reads the lists anew, whereas back() does not touch them.
        FillFieldLists();
        return true;
    }
    case TransferPage::Tab5:
        break;
    }
    return false;
}

// Checks the five selections first, then the levels, then the update mode. A refusal at any point
// keeps the wizard on Tab1, and the stamp values are stored only once everything has passed.
bool TransferInWizard::nextFromFirstPage()
{
    // Returns false so that a check can report and leave in one statement.
    const auto stop = [this](const char16_t* text) {
        MsgInfo(m_session.prompter, QString::fromUtf16(text));
        return false;
    };
    if (!Chosen(sourceFondsIndex, sourceFonds))
        return stop(u"请选择源数据的全宗号！");
    if (!Chosen(sourceTypeIndex, sourceTypes.codes))
        return stop(u"请选择源数据的档案类型！");
    if (!Chosen(targetFondsIndex, targetFonds))
        return stop(u"请选择目标库数据的全宗号！");
    if (!Chosen(targetTypeIndex, targetTypes.codes))
        return stop(u"请选择目标库的档案类型！");
    if (!Chosen(storageIndex, storageNames))
        return stop(u"请选择目标数据的挂接配置名！");
    // The source fonds is only required: the rows taken are not limited to it.
    m_sourceCode = sourceTypes.codes.at(sourceTypeIndex);
    m_targetCode = targetTypes.codes.at(targetTypeIndex);
    // Reads the two codes set just above, so it cannot move before them.
    if (!CheckArchiveLevels())
        return false;
    StepOneInput in;
    in.mode = m_mode;
    in.users = ChosenUsers;
    in.fondsCode = targetFonds.at(targetFondsIndex).QZH;
    in.loginUserCode = user().UserCode;
    const StepOneResult r = CheckUpdateMode(in);
    if (!r.ok) {
        m_session.prompter.message(QStringLiteral("系统提示"), r.message, BoxIcon::Information);
        return false;
    }
    m_stamp = r.stamp;
    m_stampUser = r.creator;
    m_stampDept = r.bmid;
    // The fonds comes from the result of CheckUpdateMode, not directly from the selection.
    m_targetFonds = r.qzh;
    m_storage = storageNames.at(storageIndex);
    // The first mapping page is the highest level the types have: Tab2 with projects, Tab3 with
    // volumes alone, Tab4 with neither.
    show(m_hasProject ? TransferPage::Tab2 : m_hasVolume ? TransferPage::Tab3 : TransferPage::Tab4, true);
    FillFieldLists();
    return true;
}

// Retraces the route of next() by the same two flags. With projects but no volumes, Tab4 goes back
// to Tab2 and then to Tab1. Tab1 has no page before it and stays.
void TransferInWizard::back()
{
    switch (m_view.page) {
    case TransferPage::Tab1:
        break;
    case TransferPage::Tab2:
        show(TransferPage::Tab1, false);
        break;
    case TransferPage::Tab3:
        if (m_hasProject)
            show(TransferPage::Tab2, true);
        else
            show(TransferPage::Tab1, false);
        break;
    case TransferPage::Tab4:
        if (m_hasVolume)
            show(TransferPage::Tab3, true);
        else if (m_hasProject)
            show(TransferPage::Tab2, true);
        else
            show(TransferPage::Tab1, false);
        break;
    case TransferPage::Tab5:
        // The previous button is already visible on Tab5, so only the page changes, and the next
        // button that next() had hidden returns.
        m_view.page = TransferPage::Tab4;
        m_view.nextVisible = true;
        break;
    }
    m_view.actionsEnabled = false;
}

// Meaningful on Tab2 to Tab4 only. Tab1 and Tab5 would also give File, so callers make sure of the
// page first.
TransferLevel TransferInWizard::levelOfPage() const
{
    switch (m_view.page) {
    case TransferPage::Tab2:
        return TransferLevel::Project;
    case TransferPage::Tab3:
        return TransferLevel::Volume;
    default:
        return TransferLevel::File;
    }
}

// The level whose rows the data page shows, and so where the import starts: projects if the types
// have them, else volumes, else files.
TransferLevel TransferInWizard::topLevel() const
{
    return m_hasProject ? TransferLevel::Project : m_hasVolume ? TransferLevel::Volume : TransferLevel::File;
}

void TransferInWizard::FillFieldLists()
{
    // Relies on the declared order of TransferPage, with the three mapping pages side by side.
    if (m_view.page < TransferPage::Tab2 || m_view.page > TransferPage::Tab4)
        return;
    const TransferLevel level = levelOfPage();
    const CatalogueTexts& texts = kCatalogueTexts[int(level)];
    TransferLevelLists& l = lists(level);
    l.source.clear();
    QList<CatalogueField> fields;
    if (!source() || !ReadLevelCatalogue(*source(), level, m_sourceCode, fields)) {
        // The target list stays as it was.
        MsgInfo(m_session.prompter, QString::fromUtf16(texts.source) + m_sourceCode + QStringLiteral("不存在！"));
        return;
    }
    // Stored before the second read, which clears and refills the same fields list.
    l.source = fields;
    // Emptied before the target catalogue is read, so that if the read fails, no fields of another
    // type remain to be mapped.
    l.target.setTargetRows({});
    if (!ReadLevelCatalogue(m_session.db(), level, m_targetCode, fields)) {
        MsgInfo(m_session.prompter, QString::fromUtf16(texts.target) + m_targetCode + QStringLiteral("不存在！"));
        return;
    }
    QList<TargetFieldRow> rows;
    // The catalogue supplies the field name and Chinese name; the outer two strings start empty.
    // std::as_const keeps the loop from detaching the shared Qt list.
    for (const CatalogueField& f : std::as_const(fields))
        rows.append({QString(), f.fieldName, f.chName, QString()});
    l.target.setTargetRows(rows);
}

// Maps without dragging, by the same dropOnTarget call as drop(). Nothing happens when no source
// row is selected.
void TransferInWizard::mapSelected(TransferLevel level, int sourceRow, int targetRow)
{
    TransferLevelLists& l = lists(level);
    if (Chosen(sourceRow, l.source))
        l.target.dropOnTarget(targetRow, l.source.at(sourceRow).fieldName);
}

void TransferInWizard::unmapSelected(TransferLevel level, int targetRow) { lists(level).target.unmapTarget(targetRow); }

void TransferInWizard::beginDrag(TransferLevel level, int selectedSourceRow)
{
    const TransferLevelLists& l = lists(level);
    if (l.source.isEmpty())
        return;
    // A press without a valid row clears the name, so the release that follows maps nothing.
    DraggedFieldName = Chosen(selectedSourceRow, l.source) ? l.source.at(selectedSourceRow).fieldName : QString();
}

bool TransferInWizard::drop(TransferLevel level, int targetRow)
{
    // A release ends the drag wherever it lands, so that a name carried once is never dropped
    // by a later release without a press.
    const QString name = std::exchange(DraggedFieldName, QString());
    TransferLevelLists& l = lists(level);
    // False when no name was carried or the release missed the target rows. The name is used up in
    // either case, so another drop needs a new beginDrag.
    if (name.isEmpty() || !Chosen(targetRow, l.target.targetRows()))
        return false;
    l.target.dropOnTarget(targetRow, name);
    return true;
}

}  // namespace pelor
