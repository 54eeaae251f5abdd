// SPDX-License-Identifier: GPL-3.0-or-later
// The archive data grid's dataset. A load keeps the ordered row keys (DID) of its result and reads
// the rows by key, a page at a time, into a bounded cache: the first page comes from the statement
// limited to one page, so a table of a million rows shows at once; the key list is read when a
// position beyond it, the count or a search needs it. Record number = key position + 1, bookmarks
// are keys. Edits go into a buffer beside the old values; a post writes only the changed columns,
// the before-post hook, the write and the after-post hook in one transaction.
#pragma once

#include "controls/grid/GridMarks.h"
#include "core/Database.h"
#include "core/FieldLengths.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace pelor {

// Thrown by a hook to stop the operation under way; a post shows the message, when there is one,
// once its transaction has been undone.
struct GridAbort {
    QString message;
};

// A result column: its name in the result (the alias), the table column it is written back to
// (empty: never written) and its FIELDTYPE code, by which its values are typed.
struct DataSetColumn {
    QString name;
    QString fieldName;
    int fieldType = 1;
};

// A statement in pieces, so that rows can be read by key: "SELECT  " list " FROM " table where
// [" ORDER BY " order]. The order ends with DID when rows are read by key.
struct KeyedSelect {
    QString list;
    QString table;
    QString where;    // " WHERE 1=1 " and the conditions, with a "?" for each value of binds
    QVariantList binds;
    // The conditions as windows read them, the values written in; empty when where has none.
    QString shownWhere;
    QString orderBy;  // without the words ORDER BY; may be empty
    int limit = 0;    // the first rows only, after the sort; 0 for all
    bool byKey = true;  // false: the result has no DID and is read whole
};

class GridDataSet {
public:
    enum class State { Inactive, Browse, Edit, Insert };
    using Bookmark = qint64;
    static constexpr int kPageSize = 400;
    static constexpr int kCachedPages = 16;

    struct Hooks {
        std::function<void()> beforeInsert, afterInsert, beforePost, afterPost, beforeCancel,
            afterDelete, afterScroll;
        // Runs before a post opens its transaction, where a question may still be asked (not
        // for a post inside an open transaction); a GridAbort it throws stops the post (its
        // message shown, when there is one) and leaves the row in edit.
        std::function<void()> beforeTransaction;
        // The database's message after a failed post (the row stays in edit).
        std::function<void(const QString&)> postError;
        // The message of a hook that stopped a post (shown after the rollback).
        std::function<void(const QString&)> vetoed;
    };

    explicit GridDataSet(Database& db);

    Database& database() const { return *m_db; }
    void setDatabase(Database& db);

    // The whole statement (capped when a limit is set), as it runs or, shown, as windows read it.
    static QString StatementText(const Dialect& dialect, const KeyedSelect& s, bool shown = false);

    // Opens the result; false when a statement failed (lastError tells why; the set stays closed).
    bool open(const KeyedSelect& select, const QList<DataSetColumn>& columns);
    void close();
    bool isOpen() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    QString sql() const { return m_sql; }
    QString lastError() const { return m_error; }

    // Rows of the result, the key list read when needed; a row being inserted is not counted.
    int recordCount();
    bool isEmpty();
    // 1-based; 0 when there are no rows; -1 on a row being inserted.
    int recNo() const;
    bool setRecNo(int recNo);
    bool first();
    bool last();
    bool next();
    bool prior();
    bool moveBy(int distance);
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }

    int columnCount() const { return int(m_columns.size()); }
    // Changes whenever the columns do: what was resolved by name under one layout holds until it changes.
    int layout() const { return m_layout; }
    QString columnName(int i) const { return m_columns.value(i).name; }
    const DataSetColumn& column(int i) const { return m_columns.at(i); }
    // The column by name without regard to case; -1 when there is none.
    int columnIndex(const QString& name) const;
    // The first column written back to the table column, without regard to case; -1 when none.
    int fieldColumn(const QString& fieldName) const;
    bool hasColumn(const QString& name) const { return columnIndex(name) >= 0; }
    // Values of the current row (the edit buffer while editing), typed by FIELDTYPE.
    QVariant value(const QString& name) const;
    QVariant value(int column) const;
    // A column's value before the edit (null on a new row or when the set has no such column).
    QVariant oldValue(const QString& name) const;
    // Values of any row for a view: row is 0-based over the rows shown (a row being inserted
    // included at its place).
    int shownRowCount();
    QVariant valueAt(int row, int column);
    int currentRow() const { return m_pos; }

    Bookmark bookmark() const;
    bool gotoBookmark(Bookmark key);
    // The first row, in the result's order, whose column holds the value.
    bool locate(const QString& column, const QVariant& value);

    void edit();
    // False when the set has no such column or is not open.
    bool setValue(const QString& name, const QVariant& value);
    bool modified() const { return m_modified; }
    bool inserting() const { return m_state == State::Insert; }
    bool editing() const { return m_state == State::Edit || m_state == State::Insert; }
    // A new row at the end (append) or before the current row (insert).
    bool append();
    bool insert();
    bool post();
    void cancel();
    bool deleteRow();

    // Nested: the controls follow again when every disable has been matched.
    void disableControls() { ++m_disabled; }
    void enableControls();
    bool controlsDisabled() const { return m_disabled > 0; }

    Hooks hooks;
    // For a view over the set: the rows changed (reset), one row changed, the current row moved.
    std::function<void()> rowsReset;
    std::function<void(int row)> rowChanged;
    std::function<void(int row)> currentMoved;

    // How many row pages are cached (the bound of the cache).
    int cachedRows() const { return int(m_cache.size()); }
    // True once the whole key list is read.
    bool keysComplete() const { return m_keysComplete; }

    // The marked rows, by position over the stored rows; a new result or order clears them.
    GridMarks& marks() { return m_marks; }
    const GridMarks& marks() const { return m_marks; }
    // The key of the row at a 0-based position (the key list read when needed); -1 when none.
    Bookmark keyAt(int pos);
    // The statement as it was opened (in pieces).
    const KeyedSelect& selected() const { return m_select; }
    // The position of the row being inserted among the rows shown; -1 when none.
    int insertingAt() const { return m_state == State::Insert ? m_insertAt : -1; }
    // The row a painting step draws (0-based over the rows shown): while set, value() and
    // recNo() answer for it from the rows held, without running a statement; -1 the current row.
    void setActiveRecord(int shownRow) { m_active = shownRow; }
    int activeRecord() const { return m_active; }
    // Whether every row is held in memory (a small result, or one read whole).
    bool allRowsHeld();
    // A new order of the rows: the keys that keyStatement answers, in its order, replace the key
    // list (the cached rows stay); orderBy becomes the statement's order. The current row stays
    // current. False when the statement failed.
    bool reorder(const QString& keyStatement, const QVariantList& binds, const QString& orderBy);
    // The same for rows held in memory: sorted by column with less, ties by key.
    using RowLess = std::function<bool(const QVariant& a, const QVariant& b)>;
    bool reorderHeld(int column, bool descending, const RowLess& less, const QString& orderBy);

    // Rows appended one after another inside the caller's transaction (an import; in
    // GridDataSetAppend.cpp). setValueAt is setValue by the column's position. postAppended
    // posts the row being inserted as post() does (the hooks, the write, the row in the result)
    // but in the caller's open scope, without a savepoint of its own, by one insert statement
    // for each set of columns: a failure shows nothing and leaves the row in insert, for the
    // caller to undo its scope, let go of the rows appended since (dropAppendedRows) and post
    // them again one at a time.
    bool setValueAt(int column, const QVariant& value);
    bool postAppended();
    // Lets go of the rows shown from position `from` on, rows appended whose writes were undone,
    // as deleted rows leave (the after-delete hook runs for each).
    void dropAppendedRows(int from);

    // Every write checks the values it writes against the lengths of the table's field catalogue
    // (read once for the table); a value that does not fit fails the post with its message, and
    // lastFieldFault() tells which it was. With fileText (an import) text values must moreover be
    // text (IsPlainText).
    void setFileText(bool on) { m_fileText = on; }
    const std::optional<FieldFault>& lastFieldFault() const { return m_fieldFault; }
    // The lengths the writes are checked against, read when first needed.
    const FieldLengths& lengths();
    // Lengths the owner read with the catalogue already (for the table of lengths.table()): no
    // statement reads them again until another table is opened.
    void setLengths(const FieldLengths& lengths);

private:
    using Row = QList<QVariant>;
    // Rows read together share one block of values; the cache points into it.
    struct Block {
        std::vector<QVariant> values;
    };
    struct RowRef {
        std::shared_ptr<const Block> block;
        size_t offset = 0;
        const QVariant* data() const { return block->values.data() + offset; }
    };
    static RowRef single(const Row& row);

    bool ensureKeys();
    // The values of a stored row (columnCount() of them), or null.
    const QVariant* rowAtKeyIndex(int index);
    bool fetchPage(int index);
    // Lets go of the cached rows but the current one when room more would pass the bound.
    void boundCache(int room);
    // Reads the rows of the result into the cache, one block for them all; false when the
    // database failed part-way (lastError tells why).
    bool readKeyedRows(class Query& q, bool appendKeys, int expectedRows);
    Row readRow(const class Query& q) const;
    QVariant typed(const QVariant& v, int fieldType) const;
    bool moveTo(int pos);
    void fireScroll();
    // Runs a hook; false when it stopped the operation by the silent abort.
    static bool runHook(const std::function<void()>& hook);
    void tellMoved(int row);
    void notifyReset();
    bool beginNewRow(int at);
    bool writeRow(QString& error);
    int indexOfKey(Bookmark key);
    int keyColumn() const { return m_keyCol; }
    void fail(const QString& text) { m_error = text; }
    void mapColumns(const Query& q, const QList<DataSetColumn>& columns);

    Database* m_db;
    KeyedSelect m_select;
    QString m_sql;
    QString m_pageSql;  // the statement that reads a page by key, made at the first page read
    QString m_error;
    QList<DataSetColumn> m_columns;
    QList<DataSetColumn> m_givenColumns;  // the caller's list m_columns was mapped from
    int m_keyCol = -1;
    int m_layout = 0;
    State m_state = State::Inactive;

    // By key: the ordered keys and the cached rows by key. Read whole: the rows in order.
    std::vector<Bookmark> m_keys;
    bool m_keysComplete = false;
    QHash<Bookmark, RowRef> m_cache;
    std::vector<Row> m_whole;

    int m_pos = -1;  // 0-based position of the current row among the stored rows; -1 none
    bool m_eof = true;
    bool m_bof = true;
    int m_disabled = 0;

    // The edit buffer.
    Row m_buffer;
    Row m_old;
    bool m_modified = false;
    int m_insertAt = -1;  // position of the row being inserted

    GridMarks m_marks;
    int m_active = -1;
    QVariant heldValueAt(int shownRow, int column) const;
    // The edit buffer's value when the shown row is the one being edited or inserted; otherwise
    // false, with row turned into the stored row's position.
    bool bufferedAt(int& row, int column, QVariant* value) const;
    void afterReorder(Bookmark current);

    // The insert statements of postAppended by the columns that hold a value (made again for
    // a result of other columns).
    bool insertAppended();
    // The edit buffer let go once a post wrote the row.
    void afterPosted();
    // The length check of the values a write takes (in an edit only the changed ones); false
    // with error set to the fault's message.
    bool checkLengths(QString& error);
    FieldLengths m_lengths;
    QString m_lengthsFor;  // the table whose catalogue was read (or tried)
    bool m_lengthsTried = false;
    bool m_lengthsGiven = false;  // by the owner (setLengths), kept over new columns
    std::vector<int> m_lengthSlots;  // by column, made again with the columns
    std::optional<FieldFault> m_fieldFault;
    bool m_fileText = false;
    QHash<QByteArray, QString> m_appendSql;
    QByteArray m_appendHolding;  // kept for the next row, as its values' list
    QVariantList m_appendBinds;
    // The row a run appended last, the only one of the run kept in the cache.
    Bookmark m_appendedKey = -1;
    // A new row's typed nulls, made with the columns.
    Row m_nullRow;
    // The columns by name (columnIndex), made again with the columns.
    void indexColumns();
    // By name and by folded name; a fold of a name asked answers where the name does not.
    QHash<QString, int> m_columnAt;
    QHash<QString, int> m_fieldColumnAt;
    // Names asked in other spellings, or of no column, with their answers.
    static constexpr int kAskedNames = 256;
    template <typename Fold>
    static int asked(QHash<QString, int>& answers, const QString& name, Fold fold);
    mutable QHash<QString, int> m_askedColumnAt;
    mutable QHash<QString, int> m_askedFieldAt;
};

}  // namespace pelor
