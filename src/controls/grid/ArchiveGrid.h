// SPDX-License-Identifier: GPL-3.0-or-later
// The logic of the archive data grid placed on every data window: one table of the archive schema
// shown through a dataset of its own, its SELECT built from the table's field catalogue, the rows
// limited by the window's conditions and the master grid's row, capped when the settings ask for
// it, the user's column settings applied, and the labels above the grid kept current. The widget
// (forms/TROVGrid) shows the dataset and the labels; windows set the properties below.
#pragma once

#include "controls/grid/GridDataSet.h"
#include "controls/grid/GridExp.h"
#include "core/Session.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace pelor {

class ArchiveGrid;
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
    // The user texts of the default rules, by mode and user code, for the current load.
    QHash<QString, QString> m_userTexts;
    mutable std::shared_ptr<class IniFile> m_settings;
    mutable QString m_settingsStamp;
};

// The registry of the session's live grids (the roll-ups look for a volume table's open grid).
QList<ArchiveGrid*>& GridList();

}  // namespace pelor
