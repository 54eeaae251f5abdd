// SPDX-License-Identifier: GPL-3.0-or-later
// The logic of the archive data grid placed on every data window: one table of the archive schema
// shown through a dataset of its own, its SELECT built from the table's field catalogue, the rows
// limited by the window's conditions and the master grid's row, capped when the settings ask for
// it, the user's column settings applied, and the labels above the grid kept current. The widget
// (forms/TROVGrid) shows the dataset and the labels; windows set the properties below.
#pragma once

#include "controls/grid/GridDataSet.h"
#include "controls/grid/GridExp.h"
#include "controls/grid/GridMarks.h"
#include "core/Session.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace pelor {

class ArchiveGrid;
class GridAccess;
using GridEvent = std::function<void(ArchiveGrid&)>;

// A row of the field catalogue F_<table> as the grid reads it, in DID order.
struct CatalogueRow {
    QString fieldName;
    QString chName;
    int fcAttr = 0;
    int fieldType = 1;
};

// A text shown above the grid.
struct GridLabel {
    QString text;
    bool visible = false;
};

// How a result column shows after a load: its name in the result, title, visibility, width
// (-1: the default), the values of its pick list and whether it may be edited in the grid.
struct GridColumnState {
    QString name;
    QString title;
    bool visible = true;
    int width = -1;
    QStringList pickList;
    bool editable = true;
};

class ArchiveGrid {
public:
    explicit ArchiveGrid(const Session& session);
    ~ArchiveGrid();
    ArchiveGrid(const ArchiveGrid&) = delete;
    ArchiveGrid& operator=(const ArchiveGrid&) = delete;

    const Session& session() const { return m_session; }

    // --- Properties set by the windows --------------------------------------------------------
    bool FisPostCheck = false;
    int rovVolType = 0;
    QString Alimit;
    QString Awhere;
    QString Aqzh;
    bool ActualReadOnly = false;
    bool interfaceReadOnly = false;
    int attr = 1;
    QString Auser;
    GridEvent Ondbafterscroll;
    GridEvent oneditkeypress;
    GridEvent Ongrdmousedown;
    GridEvent Ongrdmouseup;
    GridEvent Ondbbafterappend;
    std::function<bool(ArchiveGrid&)> OnIsReadOnly;
    bool SJZBDrop = false;
    int DAlxdm = 0;
    ArchiveGrid* ParentGrid = nullptr;
    ArchiveGrid* SonGrid = nullptr;
    GridEvent Ondbbeforepost;
    // The owning form's step before a save opens its transaction (questions are asked here); a
    // GridAbort stops the save and leaves the row in edit.
    GridEvent Ondbbeforesave;
    // A step a caller hands to the saves it starts (the record editor's numbering): it runs in
    // the save's transaction once the checks passed.
    GridEvent PostStep;
    GridEvent ondbbeforeappend;
    bool CanDrag = false;
    bool RepeatRecord = false;
    bool Isda = true;
    QString BMID;
    bool Dagly = false;
    int MaxShow = 0;
    bool ShowOnOpen = false;
    QString begindid;
    QString jnxh;
    QString ImportRepeatField;
    QString ImportWhere;
    int ModeType = 0;
    bool DefaultValue = false;
    bool RepeatValueHint = false;
    bool RepeatValueCheck = false;
    bool NotNullValueCheck = false;
    bool RepeatValueSave = true;
    QString RepeatErrMsg;
    QString NotNullErrMsg;
    QString TempOrderStr;
    bool HasSonGridRetrieve = false;
    bool CanJiaRuAnJuanValue() const { return m_canJiaRuAnJuan; }

    // The form's widgets the grid writes into: whether the panel above the grid, the form's own
    // count label, a label already on the panel and the image list are there.
    bool HasLinkControl = false;
    bool HasShowlabel = false;
    bool HasLabelExist = false;
    bool HasImages = false;

    // --- Public state --------------------------------------------------------------------------
    bool ShowAll = false;
    bool ShowSearchBox = false;
    bool SearchBoxPlaced = false;
    QString BuiltTbname;
    bool CanAppend = true;
    int ReloadFlag = 0;
    bool RowDragging = false;
    GridDataSet::Bookmark DragStartMark = -1;
    GridDataSet::Bookmark DropMark = -1;

    QString SelectText;
    QString HiddenFields;
    int HiddenCount = 0;
    QString DefaultOrder;
    QStringList CodeList;

    QStringList OrderList, VisibleList, WidthList, WidthNames, FollowList, RepeatSlots;
    QStringList RepeatField, RepeatFieldOp, RangeField, RangeFieldOp;
    QList<TGridExp> UpdateRules;
    QStringList FieldNames, ChNames;
    // The catalogue read by the last build (the grid's field list).
    QList<CatalogueRow> FieldList;

    GridLabel CountLabel, LinkLabel, RowLabel, Showlabel;
    // How the last load shaped its rows, which places the labels: every row, every row shown on
    // demand, the first MaxShow rows, or every row shown directly.
    enum class LoadShape { All, ShowAll, Capped, Direct };
    LoadShape Shape = LoadShape::All;
    bool SearchEditVisible = false;
    bool PageImagesVisible = false;
    bool LinkClickHooked = false;
    // The result columns after the last load.
    QList<GridColumnState> Columns;
    // Told after every change of the labels or the columns (the widget redraws them).
    std::function<void()> labelsChanged;

    GridDataSet& Adq() { return m_adq; }
    const GridDataSet& Adq() const { return m_adq; }

    // --- Table and connection ----------------------------------------------------------------
    const QString& Tbname() const { return m_tbname; }
    // False when the table is not in the table catalogue or a catalogue statement failed; the
    // name is kept all the same.
    bool SetTbname(const QString& value);
    Database* Con() const { return m_con; }
    void SetCon(Database* value);

    // --- Small routines ----------------------------------------------------------------------
    QString GetFieldName(const QString& chName) const;
    QString GetChName(const QString& fieldName) const;
    // The field type of a FIELDNAME in the field list (1, text, when it is not there).
    int FieldTypeOf(const QString& fieldName) const;
    // CHNAME of a column in a catalogue table named in full (F_D_VOL3); empty when none. A
    // failed statement answers empty and leaves the error on the connection.
    QString LookupChName(const QString& fieldName, const QString& tableName) const;
    static QString ZeroPad(int number, int width);
    int ReadSetting(const QString& section, const QString& key) const;
    // The font the widget shows the rows in.
    int GridFontSize = 9;
    QString GridFontName;
    void SetGridFont(int size, const QString& name);

    // --- The SELECT ----------------------------------------------------------------------------
    void BuildSelect();
    void LoadDefaultOrder(const QString& tableName, QString& order) const;
    void LoadPersonalSettings();

    // --- Loading -------------------------------------------------------------------------------
    // False when the load stopped or a statement failed (after the message).
    bool LoadData();
    bool RefreshData();
    void CloseData();
    void LinkLabelClick();
    void DoAfterScroll();
    void DoBeforeCancel();
    // The count in CountLabel moved by delta (a row appended or deleted or an insert cancelled).
    void ShiftCountLabel(int delta);
    // The database's message of a failed save; the row stays in edit.
    void DoPostError(const QString& message);

    // === New rows, saving and roll-ups ============================================================
    // The field the user is typing into (the widget keeps it while its editor shows): new-row
    // values never overwrite it, the default rules excepted.
    QString EditingField;
    // Set by a widget that allows multiple selection: clears the selection and selects the row
    // being appended.
    std::function<void()> SelectOnlyNewRow;
    // The default-value rules of the table (S_DefaultValueDY), column by column.
    struct DefaultRuleLists {
        QStringList SRCTBLNAME, SRCFIELDNAME, DESTTBLNAME, DESTFIELDNAME, CONDITION, DEFAULTVALUE;
    };
    DefaultRuleLists DefaultRules;
    // The FIELDNAMEs whose values the table's windows check for repeats (S_REPEATFIELDVALUE).
    QStringList RepeatCheckFields;
    // Remembers the repeated and numbered values of the row the user was on.
    void DoBeforeInsert();
    // Fills the new row: bookkeeping, fonds, parent link, followed, repeated and numbered values,
    // then the default values.
    void DoAfterInsert();
    // The labels after a row was deleted.
    void DoAfterDelete();
    // The largest value of a column among the live rows of the fonds (and parent, and attr):
    // text columns by length, then text, so that "1000" ranks above "999"; "0" when none.
    QString NextNumber(const QString& fieldChName, int separateByAttr);
    // The number after a remembered one, zero-padded to its length; a first dash kept in place.
    // Empty when it is not a whole number.
    static QString IncrementText(const QString& remembered);
    // Read at every load: the default rules (kept when the rules table is not catalogued) and the
    // repeat-check fields.
    void LoadDefaultValues();
    void LoadRepeatCheckFields();
    // Mode 0 the user's name, mode 1 the name of the user's group; empty when none or on error.
    QString GetUserText(const QString& userCode, int mode);
    // A column's FIELDNAME in a field catalogue: mode 1 by FCHNAME, other modes by CHNAME, mode 9
    // after a prefix of five GBK bytes ("案卷."); empty when none or on error.
    QString LookupFieldName(const QString& chName, const QString& fieldTable, int mode);

    // A flat list of class codes and their names for classification tables not coded by level.
    QStringList ClassCodes, ClassNames;
    // Checks and derived values of the row being saved, inside the save's transaction; a veto of
    // the owning form stops the save and its message shows after the rollback.
    void DoBeforePost();
    // The parents' summary columns after the row was written, in the same transaction; each
    // roll-up undone alone when it fails.
    void DoAfterPost();
    // Whether a correspondence rule of the field's table (prefix + type code) is enabled.
    bool HasRollupRule(const QString& fieldName, const QString& tablePrefix);
    // A file grid's volume sums counted again from the stored live files (after deletions or
    // restores), into the open volume grid's row and the volume table.
    void RecalcVolumeSums(int volumeDid);
    // A file row being filled copies the "等于" values of its volume; true at once for grids
    // that are not a file grid; false when a copy failed.
    bool ApplyEqualRules(ArchiveGrid* volumeGrid, ArchiveGrid* fileGrid);
    // The result column that holds a table column (DID, PID, BMID ...); empty when none.
    QString ResultName(const QString& fieldName) const;
    // The result column of a Chinese field name, also when it is shown under its FIELDNAME.
    QString ColumnOf(const QString& chName) const;
    // === end of new rows, saving and roll-ups ======================================================

    // Whether a column's field may be edited in the grid.
    bool ColumnEditable(const QString& fieldName) const;
    static bool IsBookkeeping(const QString& name);

    // The order list as it is executed: items naming the table's columns, texts in pinyin order,
    // directions ASC or DESC, DID last; empty when nothing is ordered and there is no DID.
    QString ExecutedOrder(const QString& order) const;


    // ==== Display and interaction: marks, title sort, quick search, deletes, keys, focus ====
    // (ArchiveGridMarks.cpp, ArchiveGridSort.cpp, ArchiveGridSearch.cpp, ArchiveGridInput.cpp)

    // The marked rows: ranges of positions over Adq's rows, cleared by every load.
    GridMarks& Marks() { return m_adq.marks(); }
    const GridMarks& Marks() const { return m_adq.marks(); }
    int MarkedCount() const { return Marks().count(); }
    // Whether the current row is marked, and whether every row is.
    bool CurrentMarked() const;
    bool AllMarked();
    // The keys (DID) of the marked rows in row order, one at a time, without listing them all;
    // stops when step answers false (false then).
    bool ForEachMarkedKey(const std::function<bool(GridDataSet::Bookmark key)>& step);
    // Makes the index-th marked row (row order, 0 the first) current; false when there is none.
    bool GoToMarked(int index);
    // Marks only the current row.
    void MarkCurrentOnly();
    // Told when the marks changed by an operation of the grid (the widget repaints).
    std::function<void()> marksChanged;
    // Told when the shared record routines hold the display still (the widget shows the busy
    // cursor) and let it go.
    std::function<void(bool busy)> busyChanged;
    // The grid as the shared record routines take it.
    GridAccess& Access();

    // Display state, kept across loads.
    int SortColumn = 0;
    bool SortDescending = false;
    int ShiftAnchor = 0;
    bool AutoScrolling = false;
    bool FocusGuard = false;

    // Every row marked, back on the row that was current (one row change told).
    void SelectAll();
    // The followed fields of the child grid that the current row changed, written to the
    // child table's rows under it in one bound statement in a savepoint; true when written.
    bool PushFollowedFields(ArchiveGrid& child);
    // Deletes the marked rows through Adq, stopping at the first failure; the rows deleted.
    int DeleteSelectedRows();
    // Deletes by one statement every row the grid's limits (and, on a detail grid, its master
    // row) select, then reloads; false, without the reload, when the statement failed. With
    // upToDid only the rows whose DID is at most that number (the rows of an earlier read).
    bool DeleteAllRows(std::optional<qlonglong> upToDid = std::nullopt);
    // OnIsReadOnly's answer for the current row; false on a closed or empty Adq or without it.
    bool IsRecordReadOnly();

    // A left press on row (0-based; -1 none) with the modifiers; onIndicator: over the indicator
    // column; onRows: below the title row. Moves the current row and the marks; true when the
    // widget is to begin a row drag.
    bool LeftPress(int row, Qt::KeyboardModifiers mods, bool onIndicator, bool onRows);
    void RightPress(int row, Qt::KeyboardModifiers mods);

    // Title of a result column as the grid shows it: the base title and the sort arrow.
    QString ColumnTitle(int column) const;
    QString BaseTitle(int column) const;
    // A click on the title of column: sorts the loaded rows by it (ascending, then toggling);
    // false when Adq is closed or the sort failed.
    bool TitleClick(int column);

    // Key handling before the widget's own: the key as it goes on (0 when it is swallowed,
    // kDropPickList when the widget is to open the current column's pick list instead).
    // pickList: the current column chooses from a pick list.
    static constexpr int kDropPickList = -1;
    int KeyDown(int key, Qt::KeyboardModifiers mods, bool pickList);
    // After the widget's own handling of the key.
    void KeyHandled(int key);
    // Saves a pending edit (not a row being inserted unless withInsert); errors were shown by
    // the post-error handler. False when a save failed.
    bool SavePending(bool withInsert = false);
    // The grid gained the focus: unless it came from its own editor, the other grids of the form
    // save their pending edits (a failed one is cancelled); from its own editor this grid saves.
    void FocusGained(bool fromOwnEditor, const QList<ArchiveGrid*>& formGrids);
    // The focus left the grid (not for its own editor): a pending edit is saved.
    void DoExit();
    // A double click on a column: on 分类号 the classification chosen fills the row. pick answers
    // the class name and the full code. True when the row was changed.
    bool DblClick(int column, const std::function<bool(QString& name, QString& code)>& pick);

    // The quick search (Enter in SearchEdit): every row within Alimit in which a catalogue field
    // contains text; an empty text shows the master row's rows again. False when a statement
    // failed (the error left on the connection, Adq closed).
    bool SearchKeyPress(const QString& text);
    // The LIKE term of a search text as the statement carries it.
    static QString SearchTerm(const Dialect& dialect, const QString& text);

    // Whether the personal-settings form may open (Adq open, user and table given, else the
    // box); after it closed, the next load builds the SELECT and reads the settings again.
    bool CanShowPersonalSettings();
    void PersonalSettingsChanged();

    // Row drag: entering, moving to grid row (0 the title row, -1 outside the cells; visible
    // rows from topRow, lastGridRow the last visible grid row), leaving. Moving answers the
    // scroll step when the point is at an edge (0 elsewhere).
    void DragEnter();
    int DragMove(int gridRow, int currentGridRow, int lastGridRow);
    void DragLeave();
    // One automatic scroll step (+1 or -1) when enough time passed since the last one.
    bool ScrollStep(int step);
    // The least time between two automatic scroll steps.
    static constexpr int kScrollIntervalMs = 216;

private:
    // False, after the box, when the user or the table is not given.
    bool namesGiven() const;
    bool tableIsCatalogued(const QString& table) const;
    // --- New rows, saving and roll-ups ---
    // Values for the parent grid's row by result column, saved together once the roll-ups ran.
    using ParentValues = QList<std::pair<QString, QVariant>>;
    // The statement on the parent's table; when it ran, the parent grid's column (when it has
    // one) joins the values to save.
    bool SetParentValue(const QString& fieldName, const QString& parentTable, const QVariant& value,
                        const QVariant& parentDid, ParentValues& out);
    // The parent grid's row saved with the values; its veto or failure reaches nobody (the row
    // stays in edit with them).
    bool SaveParentRow(const ParentValues& values);
    static bool PostQuietly(GridDataSet& q);
    // A roll-up block: its statements, and the parent grid's values when they ran.
    using RollUp = std::function<bool(ParentValues&)>;
    static ParentValues RunRollUps(Database& db, const QList<RollUp>& blocks);
    // The default rules and the repeat-check fields of the table, as asked.
    void loadRules(bool defaults, bool repeats);
    // ---
    bool catalogueFailed(const QString& table);
    void applyColumnRules();
    void hookScroll(bool on);
    void emitLabels();
    void loadCodeList();
    const CatalogueRow* fieldByResultName(const QString& name) const;
    QList<DataSetColumn> resultColumns() const;

    Session m_session;
    Database* m_con = nullptr;
    QString m_tbname;
    GridDataSet m_adq;
    bool m_canJiaRuAnJuan = false;
    bool m_selectHasDid = false;
    QString m_selectList;
    QString m_selectTable;
    QList<DataSetColumn> m_resultColumns;  // in the order of the select list
    // Whether a roll-up rule is enabled, by field and table, for the current build.
    QHash<QString, bool> m_rollupRules;
    // The columns every new row fills, resolved by name once for the dataset's layout.
    struct NewRowColumns {
        int layout = -1;
        int sfxygd = -1, sfylj = -1, status = -1, attached = -1, qzh = -1, attr = -1, attrex = -1, pid = -1;
    };
    NewRowColumns m_newRowAt;
    const NewRowColumns& newRowColumns();
    // The user texts of the default rules, by mode and user code, for the current load.
    QHash<QString, QString> m_userTexts;
    mutable std::shared_ptr<class IniFile> m_settings;
    mutable QString m_settingsStamp;

    // ==== Display and interaction (private) ====
    bool sortRows(int column, bool descending);
    // The DID of the master grid's current row; false when there is no master or no such row.
    bool masterDid(qlonglong* did) const;
    // The master's restriction of a statement: its row bound, or no row at all.
    void restrictToMaster(QString& where, QString* shownWhere, QVariantList& binds) const;
    QString m_sortText;
    std::unique_ptr<class ArchiveGridAccess> m_access;
    qint64 m_lastScrollMs = -1000000;
};

// The registry of the session's live grids (the roll-ups look for a volume table's open grid).
QList<ArchiveGrid*>& GridList();

}  // namespace pelor
