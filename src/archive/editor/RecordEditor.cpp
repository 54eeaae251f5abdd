// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/editor/RecordEditor.h"

#include "archive/editor/ArchiveSerialNumbers.h"
#include "archive/editor/EditorTexts.h"
#include "archive/saving/ArchivalCode.h"
#include "archive/saving/AutoNumbers.h"
#include "archive/workspace/RecountVolumeTotals.h"
#include "controls/grid/ArchiveGrid.h"
#include "controls/grid/Numbering.h"
#include "controls/grid/UserSettingsStore.h"
#include "core/DbRoutines.h"
#include "core/FunctionRights.h"
#include "core/IniFile.h"
#include "core/LogicalDelete.h"
#include "core/Lookups.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/Text.h"
#include "core/UserState.h"
#include "core/WorkFolder.h"
#include "efiles/store/FetchEFile.h"
#include "views/ViewMessages.h"

#include <QDir>
#include <QSet>

#include <stdexcept>
#include <utility>

namespace pelor {

namespace t = editortexts;

namespace {

// Drives the form that shows and edits one row of a grid. The form's controls are a second copy of
// the row: WriteRecord carries them into the grid's dataset, ReadRecord brings them back, and
// Modified tells that a save is due. LoadView has to succeed before Build, which relies on the
// type code and level it finds. Moving, adding, entering files and closing go through Save(false),
// which may ask the user, and RefreshState then works out what the window may offer. The window
// follows through the callbacks changed and rowShown.
QString asText(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

}  // namespace

// The editor works on the caller's session and grid, not on copies, so both must outlive it; m_row
// wraps the grid's own dataset, and the loader works in m_ctx.
RecordEditor::RecordEditor(Session& session, ArchiveGrid& grid, RecordEditorLinks links)
    : m_s(session), m_grid(grid), m_links(std::move(links)), m_ctx(session)
{
    m_row = std::make_unique<GridFormDataSet>(grid.Adq(), grid.Tbname());
    m_loader = std::make_unique<views::TVFMLoader>(m_ctx);
}

RecordEditor::~RecordEditor() = default;

bool RecordEditor::LoadView()
{
    if (!ParseTableName(m_grid.Tbname(), TypeCode, Level)) {
        views::MsgError(m_s.prompter, t::kNoView);
        return false;
    }
    // Level 3 is a project and 2 a volume; any other level is captioned as a file.
    Caption = Level == 3 ? t::kProjectCaption : Level == 2 ? t::kVolumeCaption : t::kFileCaption;
    views::TVFMLoader& l = *m_loader;
    l.qryType = 1;
    l.LibCode = TypeCode;
    l.LibType = Level;
    m_ctx.CurLib.Code = TypeCode;
    m_ctx.CurLib.LibType = Level;
    if (!l.LoadView()) {
        views::MsgError(m_s.prompter, t::kNoView);
        return false;
    }
    return true;
}

void RecordEditor::Build()
{
    views::TVFMLoader& l = *m_loader;
    // The input method the user chose for entry forms (not for an editor opened by 录入文件).
    UserSettingsStore store;
    // The order of the test matters: an editor opened by another one does not load the store at
    // all. The input method is set before CreateControls, so the controls are made with it known.
    if (!OpenedByEditor && store.Load(m_s.db(), StateOf(m_s).CurrentUser.UserCode, true))
        l.Ime = store.ini().readString(QStringLiteral("IME"), QStringLiteral("USERIME"));
    l.Query = m_row.get();
    l.SetChangeParentSize(false);
    l.CreateControls();
    l.ReadRecord();
    // Initial values that fail with a view error are told, and the form is still built to the end.
    try {
        l.ApplyInitialValues();
    } catch (const views::ViewError& e) {
        views::MsgError(m_s.prompter, e.message());
    }

    EnterFilesVisible = m_grid.SonGrid != nullptr;
    ReturnChoiceVisible = !EnterFilesVisible && OpenedByEditor;
    // Cleared after the initial values are in, so that defaults do not count as the user's change.
    Modified = false;
    Query types(m_s.db());
    QString glms;
    // Stays true when the type's row cannot be read, which keeps 归档 hidden below, as it is offered
    // only for types without projects.
    bool hasProjects = true;
    if (types.open(QStringLiteral("Select GLMS, HASPRJ From S_DALX Where CODE=?"), {TypeCode.toInt()})
        && !types.eof()) {
        glms = types.text(QStringLiteral("GLMS")).trimmed();
        hasProjects = types.value(QStringLiteral("HASPRJ")).toInt() != 0;
    }
    PhotoType = glms == QLatin1String("3");
    EnsureWorkTempSubDir(QStringLiteral("Efile"));
    // A photo type has the panel on its D_VOL tables; other types have it at level 1 and from
    // level 4 up, so not for volumes (2) or projects (3).
    FilePanelShown = PhotoType ? m_grid.Tbname().contains(QLatin1String("D_VOL"), Qt::CaseInsensitive)
                               : (Level == 1 || Level >= 4);
    ClearEFileCache();
    const IniFile settings(QDir(m_s.programDir).filePath(QStringLiteral("设置.ini")));
    AutoSave = settings.readInteger(QStringLiteral("INPUTSET"), QStringLiteral("AUTOSAVE")) == 1;
    OcrAutoOpen = FilePanelShown
                  && settings.readInteger(QStringLiteral("OCR_WINDOW_POSITION"), QStringLiteral("OCR_WINDOW_AUTOOPEN")) == 1;
    if (StateOf(m_s).CurrentModule == QStringLiteral("收集整编")) {
        ArchiveVisible = !hasProjects;
        ArchiveEnabled = m_links.archiveEnabled && m_links.archiveEnabled();
    }
    RefreshState();
}

void RecordEditor::MarkModified()
{
    // The callback fires on the first change only, not with every further keystroke.
    if (Modified)
        return;
    Modified = true;
    tell();
}

void RecordEditor::tell()
{
    if (changed)
        changed();
}

bool RecordEditor::gridReadOnly() { return m_grid.interfaceReadOnly || m_grid.IsRecordReadOnly(); }

void RecordEditor::RefreshState()
{
    GridDataSet& q = m_grid.Adq();
    const bool open = q.isOpen();
    const bool inserting = q.inserting();
    const int count = open ? q.recordCount() : 0;
    const int at = open ? q.recNo() : 0;
    EditorNavigation& n = Nav;
    // Row numbers start at 1. Of five rows, row 3 can go on and row 5 cannot; a single row or a
    // new one has no next.
    n.next = n.last = open && !(count < 2 || at == count || inserting);
    // From a new row one can go back as soon as any stored row exists, whatever its position.
    n.prior = n.first = open && (inserting ? count > 0 : at > 1);
    const bool ro = gridReadOnly();
    n.add = n.copyAdd = n.attach = n.imageAttach = n.deleteFile = open && !ro;
    n.undoCaption = inserting ? t::kUndoNew : t::kUndoEdit;
    // A new row can be typed into even when the grid is read-only; otherwise a read-only grid, a
    // closed dataset or an empty one locks the form.
    n.formReadOnly = !inserting && (ro || !open || q.isEmpty());
    // 归档 follows the collection workspace's own.
    if (ArchiveVisible)
        ArchiveEnabled = m_links.archiveEnabled && m_links.archiveEnabled();
    m_loader->SetReadOnly(n.formReadOnly);
    // The row shown is the grid's only selected row.
    if (open && !inserting && !q.isEmpty())
        m_grid.MarkCurrentOnly();
    tell();
}

QString RecordEditor::CurrentText(const QString& column) const
{
    const GridDataSet& q = m_grid.Adq();
    if (!q.isOpen())
        return {};
    // A column the grid does not know by ResultName is read under the name given. Null comes back
    // as empty text.
    const QString name = m_grid.ResultName(column);
    return asText(q.value(name.isEmpty() ? column : name)).trimmed();
}

QString RecordEditor::CurrentDid() const
{
    // An empty DID is how the other methods recognise a row that is not stored yet.
    if (m_grid.Adq().inserting())
        return {};
    return CurrentText(QStringLiteral("DID"));
}

QString RecordEditor::MissingRequiredField()
{
    const QString table = m_grid.Tbname();
    // Empty means that no missing field was found. It is also the answer when the field table
    // cannot be named or read, and the save then goes on.
    if (!IsPlainIdentifier(table))
        return {};
    Database& db = m_s.db();
    Query fields(db);
    // NOTNULL is quoted because some databases treat it as a keyword. The order by DID decides
    // which of several empty fields is named to the user.
    if (!fields.open(QStringLiteral("SELECT * FROM F_") + table
                     + QStringLiteral("\nWHERE FIELDTYPE IN (1,3) AND ") + db.dialect().quoteIdentifier(QStringLiteral("NOTNULL"))
                     + QStringLiteral(" = 1 AND FCATTR <>21 ORDER BY DID")))
        return {};
    // The auto numbers fill their empty targets in the save itself.
    QSet<QString> numbered;
    QList<tCtrlZZZDSZRec> rules;
    if (tCtrlZZZDSZTbl::LoadRules(m_s, 0, m_grid.Aqzh, rules, table)) {
        for (const tCtrlZZZDSZRec& r : rules)
            numbered.insert(r.DESTFIELDCHNAME.trimmed());
    }
    const GridDataSet& q = m_grid.Adq();
    for (; !fields.eof(); fields.next()) {
        const QString ch = fields.text(QStringLiteral("CHNAME")).trimmed();
        // A required field without a column in this grid cannot be checked and is passed over, as
        // are the auto-numbered ones.
        const QString column = m_grid.ColumnOf(ch);
        if (ch.isEmpty() || column.isEmpty() || numbered.contains(ch))
            continue;
        if (TrimLow(asText(q.value(column))).isEmpty())
            return ch;
    }
    return {};
}

// True means that the caller may go on, not that something was written: it is also the answer for
// an unmodified row, a closed dataset and a declined question. False leaves the row in edit with
// the user's input.
bool RecordEditor::Save(bool pressed)
{
    if (!Modified)
        return true;
    GridDataSet& q = m_grid.Adq();
    if (!q.isOpen())
        return true;
    // A pressed save button and the AUTOSAVE setting both skip the question.
    if (!pressed && !AutoSave && !MsgAsk(m_s.prompter, q.inserting() ? t::kAskSaveNew : t::kAskSaveEdit)) {
        // The change is dropped from the row; the form keeps what was typed.
        if (q.editing())
            q.cancel();
        return true;
    }
    if (!q.editing())
        q.edit();
    // Has to come before the check of required fields, which reads the dataset and not the
    // controls.
    if (!m_loader->WriteRecord())
        return false;
    const QString missing = MissingRequiredField();
    if (!missing.isEmpty()) {
        MsgInfo(m_s.prompter, missing + t::kRequired);
        return false;
    }
    // "-1" stands for no parent: it stays when the parent grid is absent, closed, empty or without
    // a DID.
    QString parentDid = QStringLiteral("-1");
    if (ArchiveGrid* parent = m_grid.ParentGrid; parent && parent->Adq().isOpen() && !parent->Adq().isEmpty()) {
        const QString did = asText(parent->Adq().value(parent->ResultName(QStringLiteral("DID")))).trimmed();
        if (!did.isEmpty())
            parentDid = did;
    }
    // The auto numbers are filled in the save's transaction; a code built of a number taken
    // there is composed again with it. A failed save was told by the grid (the row stays in edit).
    GridEvent kept = std::exchange(m_grid.PostStep, [&, kept = m_grid.PostStep](ArchiveGrid& g) {
        // The grid's own step runs first, then the numbers are filled, then the code is composed,
        // since the code may contain one of those numbers.
        if (kept)
            kept(g);
        FillAutoNumbers(m_s, g, parentDid, 0);
        recomposeCode();
    });
    const bool saved = q.post();
    // Put back before the result is looked at, so that a failed post restores it too. The
    // temporary step refers to locals of this call and must not outlive it.
    m_grid.PostStep = std::move(kept);
    if (!saved)
        return false;
    // The post may have filled in numbers and a new code, which the controls do not have yet.
    m_loader->ReadRecord();
    Modified = false;
    // After a pressed save the editor stays on the row and its buttons are worked out again; a
    // caller such as MoveTo or Add refreshes after its own step.
    if (pressed)
        RefreshState();
    else
        tell();
    return true;
}

void RecordEditor::recomposeCode()
{
    GridDataSet& q = m_grid.Adq();
    // 档号 wins when a table has both columns; with neither, or for a PRJ table, no code is
    // composed.
    const QString column = q.hasColumn(QStringLiteral("档号"))     ? QStringLiteral("档号")
                           : q.hasColumn(QStringLiteral("文件档号")) ? QStringLiteral("文件档号")
                                                                     : QString();
    if (column.isEmpty() || m_grid.Tbname().contains(QLatin1String("PRJ"), Qt::CaseInsensitive))
        return;
    ArchivalCodeOptions options;
    const bool fileTable = m_grid.Tbname().contains(QLatin1String("D_FILE"), Qt::CaseInsensitive);
    options.volumes = fileTable ? m_grid.ParentGrid : nullptr;
    // From a file grid the projects are two grids up, past the volumes; from a volume grid they
    // are one up. A missing grid on the way gives null.
    options.projects = fileTable ? (m_grid.ParentGrid ? m_grid.ParentGrid->ParentGrid : nullptr) : m_grid.ParentGrid;
    try {
        const QString code = ComposeCode(m_s, m_grid, options);
        // An empty result does not wipe the stored code, and an equal one causes no needless
        // change.
        if (!code.isEmpty() && code != asText(q.value(column)))
            q.setValue(column, code);
    } catch (const std::runtime_error&) {
        // The code composed before the save stays.
    }
}

void RecordEditor::clearCache()
{
    if (!m_cacheUsed)
        return;
    ClearEFileCache();
    m_cacheUsed = false;
}

void RecordEditor::showRow()
{
    m_loader->ReadRecord();
    clearCache();
    Modified = false;
    // The window takes up the new row before RefreshState, which ends by firing changed.
    if (rowShown)
        rowShown();
    RefreshState();
}

bool RecordEditor::MoveTo(Move where)
{
    // The editor stays put only when the save failed; a user who declined it still moves on.
    if (!Save(false))
        return false;
    GridDataSet& q = m_grid.Adq();
    if (!q.isOpen())
        return false;
    switch (where) {
    case Move::First: q.first(); break;
    case Move::Prior: q.prior(); break;
    case Move::Next: q.next(); break;
    case Move::Last: q.last(); break;
    }
    showRow();
    return true;
}

bool RecordEditor::Add()
{
    if (!Save(false))
        return false;
    GridDataSet& q = m_grid.Adq();
    if (!q.isOpen() || !q.append())
        return false;
    m_loader->ReadRecord();
    try {
        m_loader->ApplyInitialValues();
    } catch (...) {
        // Initial values that cannot be worked out leave their controls as they are.
    }
    clearCache();
    // A new row counts as modified from the start, so leaving it untouched still leads to the save
    // question instead of an unnoticed return from Save.
    Modified = true;
    if (rowShown)
        rowShown();
    RefreshState();
    return true;
}

bool RecordEditor::CopyAdd()
{
    if (!Save(false))
        return false;
    GridDataSet& q = m_grid.Adq();
    if (!q.isOpen() || !q.append())
        return false;
    // The form keeps the values of the row it showed; the numbered fields come from the new row.
    m_loader->ReadIncrementFields(m_grid.RepeatField, m_grid.RepeatFieldOp);
    try {
        m_loader->ApplyInitialValues();
    } catch (...) {
    }
    // As in Add: a copy is to be saved even when the user changes nothing in it.
    Modified = true;
    if (rowShown)
        rowShown();
    RefreshState();
    return true;
}

void RecordEditor::Undo()
{
    GridDataSet& q = m_grid.Adq();
    // Cancelling comes first, so that showRow reads stored values; after a dropped new row it
    // shows the row the dataset falls back to.
    if (q.editing())
        q.cancel();
    showRow();
}

bool RecordEditor::deleteAllowed()
{
    const AppState& state = StateOf(m_s);
    const QString user = state.CurrentUser.DID;
    const QString prefix = m_links.captionPrefix;
    const bool own = HasFunctionRight(m_s, user, prefix + t::kOwnMaintain, kAnyLibrary);
    const bool all = HasFunctionRight(m_s, user, prefix + t::kDeleteRight, kAnyLibrary);
    if (!own && !all) {
        MsgInfo(m_s.prompter, t::kNoDeleteRight);
        return false;
    }
    // With the own-data right alone, ATTREX must not be "1" and CREATOR must be the user's code in
    // either case: "u01" matches "U01". The full delete right skips both tests.
    if (!all
        && (CurrentText(QStringLiteral("ATTREX")) == QLatin1String("1")
            || CurrentText(QStringLiteral("CREATOR")).compare(state.CurrentUser.UserCode, Qt::CaseInsensitive) != 0)) {
        MsgInfo(m_s.prompter, t::kNotOwnRow);
        return false;
    }
    return true;
}

bool RecordEditor::Delete()
{
    const QString module = StateOf(m_s).CurrentModule;
    if (module != QStringLiteral("收集整编") && module != QStringLiteral("档案管理"))
        return false;
    GridDataSet& q = m_grid.Adq();
    if (!q.isOpen() || (q.isEmpty() && !q.inserting()))
        return false;
    // A row not stored yet has nothing to delete: it is let go.
    if (q.inserting()) {
        Undo();
        return true;
    }
    if (!deleteAllowed())
        return false;
    try {
        m_grid.MarkCurrentOnly();
        const QString pid = CurrentText(QStringLiteral("PID"));
        const int pos = q.currentRow();
        // The neighbour's key is taken while the row still exists: the next row, or the previous
        // one at the end. Of A, B, C, deleting B leads to C and deleting C leads to B; a negative
        // key means there is no neighbour.
        GridDataSet::Bookmark after = q.keyAt(pos + 1);
        if (after < 0)
            after = q.keyAt(pos - 1);
        if (!DeleteSelectedRecords(m_s, &m_grid.Access(), m_grid.Tbname(), TypeCode, QString(), true))
            return false;
        // Only a file that belongs to a volume changes a volume's totals; an empty PID or "-1" has
        // none. The recount follows the deletion so that it works on the rows left.
        if (Level == 1 && m_grid.Tbname().startsWith(QLatin1String("D_FILE"), Qt::CaseInsensitive) && !pid.isEmpty()
            && pid != QLatin1String("-1")) {
            RecountVolumeTotals(m_s.db(), pid.toInt(), QStringLiteral(" PID=? And STATUS=0"),
                                QStringLiteral("D_VOL") + TypeCode, QStringLiteral("D_FILE") + TypeCode,
                                {pid.toLongLong()});
        }
        m_grid.RefreshData();
        if (after >= 0)
            q.gotoBookmark(after);
        if (q.isEmpty()) {
            // Nothing left to show: the form empty, with its initial values.
            for (auto& comp : m_loader->ComponentsList()) {
                if (!comp->FieldName().isEmpty() && m_loader->ControlOf(comp.get()))
                    m_loader->SetControlValue(QString(), comp.get());
            }
            try {
                m_loader->ApplyInitialValues();
            } catch (...) {
            }
            // The defaults just placed in the empty form belong to no row, so they must not lead
            // to a save.
            Modified = false;
            if (rowShown)
                rowShown();
            RefreshState();
        } else {
            showRow();
        }
    } catch (...) {
        // Errors of the deletion were told by the routines; the editor stays as it is.
    }
    return true;
}

void RecordEditor::EnterFiles()
{
    ArchiveGrid* son = m_grid.SonGrid;
    if (!son || !openSonEditor)
        return;
    // A new row needs its DID before files can be entered under it, so a failed save opens
    // nothing.
    if (!Save(false))
        return;
    // The files of the row shown, a row saved just now included.
    if (!son->Tbname().isEmpty())
        son->RefreshData();
    // True from the son's editor asks for another row at this level, so the editor goes straight
    // on to Add.
    const bool next = openSonEditor(*son);
    if (next) {
        Add();
        return;
    }
    Save(false);
    // A row still in edit has unsaved input that a reading would overwrite. Otherwise the row is
    // read again to bring the form level with the dataset.
    if (!m_grid.Adq().editing())
        m_loader->ReadRecord();
    RefreshState();
}

views::FormControl* RecordEditor::FieldControl(const QString& field) const
{
    for (const auto& comp : m_loader->ComponentsList()) {
        // A component matches by its own field name or by the field its alias stands for; one
        // without a control is passed over and the search goes on.
        if (comp->FieldName().trimmed() == field || m_loader->FieldOfAlias(comp->FieldName()) == field) {
            if (views::FormControl* c = m_loader->ControlOf(comp.get()))
                return c;
        }
    }
    return nullptr;
}

void RecordEditor::TitleKey()
{
    // Acts as a double click on the 主题词 control; a view without that field does nothing.
    if (views::FormControl* subject = FieldControl(QStringLiteral("主题词")))
        m_loader->DblClick(subject);
}

bool RecordEditor::Archive()
{
    Prompter& p = m_s.prompter;
    if (!HasFunctionRight(m_s, StateOf(m_s).CurrentUser.DID, t::kArchiveRight, kAnyLibrary)) {
        MsgInfo(p, t::kNoRight);
        return false;
    }
    GridDataSet& q = m_grid.Adq();
    const QString table = m_grid.Tbname();
    if (!q.isOpen() || !IsPlainIdentifier(table))
        return false;
    const IniFile settings(QDir(m_s.programDir).filePath(QStringLiteral("设置.ini")));
    // The default is "1", so the code is checked only when the setting is "0".
    if (settings.readString(QStringLiteral("是否归档档号重复"), QStringLiteral("ischongfu"), QStringLiteral("1"))
        == QLatin1String("0")) {
        const QString codeColumn = m_grid.ColumnOf(QStringLiteral("档号"));
        const QString code = codeColumn.isEmpty() ? QString() : CurrentText(codeColumn);
        Query taken(m_s.db());
        // Archiving sets ATTR to 0 further down, so attr=0 with status=0 finds a live row already
        // archived in this table whose keyword is the code.
        if (taken.open(QStringLiteral("select * from ") + table
                           + QStringLiteral(" where keyword=? and status=0 and attr=0"),
                       {code})
            && !taken.eof()) {
            MsgInfo(p, t::kCodeTaken);
            return false;
        }
    }
    if (q.isEmpty() && !q.inserting())
        return false;
    // Saves without a question, and a failed save ends the archiving.
    if (Modified && !Save(true))
        return false;
    // Read after the save, because a new row has no DID until then.
    const QString did = CurrentDid();
    if (did.isEmpty())
        return false;
    m_grid.MarkCurrentOnly();
    const int selected = 1;
    Database& db = m_s.db();
    const QString volumes = QStringLiteral("D_VOL") + TypeCode;
    const QString files = QStringLiteral("D_FILE") + TypeCode;
    // Counts by walking through the result. A query that cannot be opened counts as 0 and so reads
    // as empty to the checks below.
    auto rowsOf = [&](const QString& sql) {
        Query r(db);
        int n = 0;
        if (r.open(sql, {did.toLongLong()}))
            for (; !r.eof(); r.next())
                ++n;
        return n;
    };
    if (Level == 3) {
        // DISTINCT PID for one project gives 1 row if it has any live volume and 0 if it has none,
        // hence the comparison with selected.
        if (rowsOf(QStringLiteral("Select distinct PID from ") + volumes + QStringLiteral(" where STATUS=0 and PID in (?)"))
            != selected) {
            MsgInfo(p, t::kEmptyProject);
            return false;
        }
        const int all = db.scalar(QStringLiteral("Select Count(*) from ") + volumes
                                      + QStringLiteral(" where STATUS=0 and PID in (?)"),
                                  {did.toLongLong()})
                            .toInt();
        const int filled = rowsOf(QStringLiteral("Select distinct PID from ") + files
                                  + QStringLiteral(" where STATUS=0 and PID in (Select DID from ") + volumes
                                  + QStringLiteral(" where STATUS=0 and PID in (?))"));
        // Compares all live volumes with those that hold a live file: 5 volumes with files in 4 of
        // them bring up the question, 5 and 5 do not.
        if (all != filled && !MsgAsk(p, t::kEmptyVolumesOfProject))
            return false;
    } else if (Level == 2) {
        if (rowsOf(QStringLiteral("Select distinct PID from ") + files + QStringLiteral(" where STATUS=0 and PID in (?)"))
                != selected
            && !MsgAsk(p, t::kEmptyVolume))
            return false;
    }
    // Noted before the update, as the archived row is gone from the grid after the refresh.
    const int at = q.recNo();
    bool archived = false;
    try {
        Transaction tx(db);
        // The commit is reached only when the update succeeded; otherwise the transaction ends
        // without one as tx leaves the block.
        archived = tx.ok()
                   && UpdateSelectedRecords(m_s, &m_grid.Access(), table, QStringLiteral("Set ATTR=0,ATTREX=0"),
                                            QStringLiteral("1=1"))
                   && tx.commit();
    } catch (...) {
        MsgInfo(p, t::kArchiveError);
        return false;
    }
    if (!archived) {
        MsgInfo(p, t::kArchiveFailed);
        return false;
    }
    // Runs after the commit because SetArchiveSerialNumbers opens a transaction of its own, and
    // before the refresh because it numbers the grid's selected rows. Its answer is always false
    // and so is not looked at.
    if (m_links.numberArchived)
        m_links.numberArchived(m_grid, table);
    else
        SetArchiveSerialNumbers(m_s, m_grid, table);
    MsgInfo(p, t::kArchived);
    // The row archived leaves the collection's rows: the one now at its place is shown.
    m_grid.RefreshData();
    const int count = q.recordCount();
    // From row 2 of 5 the former third row is shown, now at place 2; from row 5 of 5 the place is
    // cut to 4.
    if (count > 0)
        q.setRecNo(qMin(at, count));
    showRow();
    return true;
}

void RecordEditor::Close()
{
    Save(false);
    // Cleared outright, without the m_cacheUsed test that clearCache makes.
    ClearEFileCache();
}

}  // namespace pelor
