// SPDX-License-Identifier: GPL-3.0-or-later
#include "GridDataSet.h"

#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/RowNumbers.h"

#include <algorithm>

namespace pelor {

namespace {

// Holds the result of one SELECT as a set of rows that can be moved through, edited and sorted.
// Opening a keyed select reads a first page and its DID values; the full key list follows when
// something needs it, and other pages are fetched by key into a cache. A result without DID is
// held whole instead, so many methods branch on byKey. Changes stay in one buffer until post
// writes them in a transaction and puts the saved row into the held result. Hooks may refuse a
// step by throwing GridAbort, and callbacks tell the view what to redraw.
const QString kDid = QStringLiteral("DID");

// A null still carries its column's type. The codes must stay in step with those in
// GridDataSet::typed; an unlisted one gives a null string.
QVariant typedNull(int fieldType)
{
    switch (fieldType) {
    case 3: return QVariant(QMetaType(QMetaType::LongLong));
    case 6: return QVariant(QMetaType(QMetaType::Double));
    case 11: return QVariant(QMetaType(QMetaType::QDateTime));
    case 15: return QVariant(QMetaType(QMetaType::QByteArray));
    default: return QVariant(QMetaType(QMetaType::QString));
    }
}

bool sameColumns(const QList<DataSetColumn>& a, const QList<DataSetColumn>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].name != b[i].name || a[i].fieldName != b[i].fieldName || a[i].fieldType != b[i].fieldType)
            return false;
    }
    return true;
}

// Two nulls are equal whatever their types, and a null equals no value: null against 0 is a
// change, null against null is not. checkLengths and writeRow rely on this to tell which cells
// were altered.
bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

}  // namespace

GridDataSet::GridDataSet(Database& db) : m_db(&db) {}

void GridDataSet::setDatabase(Database& db)
{
    // The remembered columns go as well as the rows, so the next open cannot take the new
    // database's table for the same shape and reuse the old page statement.
    close();
    m_givenColumns.clear();
    m_columns.clear();
    m_appendSql.clear();
    m_lengthsGiven = false;
    indexColumns();
    m_db = &db;
}

// Both where texts are joined to the table name as they stand, so they must bring their own
// leading space and WHERE. shownWhere replaces where in the text kept in m_sql; the statement that
// runs takes where with its binds. A limit of 0 means no limit.
QString GridDataSet::StatementText(const Dialect& dialect, const KeyedSelect& s, bool shown)
{
    const QString& where = shown && !s.shownWhere.isEmpty() ? s.shownWhere : s.where;
    QString text = QStringLiteral("SELECT  ") + s.list + QStringLiteral(" FROM ") + s.table + where;
    if (!s.orderBy.trimmed().isEmpty())
        text += QStringLiteral(" ORDER BY ") + s.orderBy;
    return s.limit > 0 ? dialect.limitRows(text, s.limit) : text;
}

// A null stays null instead of becoming 0 or an empty text, as the plain conversions would make
// it; writeRow needs that to leave empty cells out of an INSERT.
QVariant GridDataSet::typed(const QVariant& v, int fieldType) const
{
    if (v.isNull())
        return typedNull(fieldType);
    switch (fieldType) {
    case 1: return v.toString();
    case 3: return v.toLongLong();
    case 6: return v.toDouble();
    case 11: return AsDateTime(v);
    case 15: return v.toByteArray();
    default: return v;
    }
}

// Gives one row a block of its own, in the form the rows of a page have, so post can replace a
// saved row without touching the block its neighbours share.
GridDataSet::RowRef GridDataSet::single(const Row& row)
{
    auto block = std::make_shared<Block>();
    block->values.assign(row.cbegin(), row.cend());
    return RowRef{block, 0};
}

// The values land in one flat vector, row after row, and a cached row is the shared block plus the
// offset of its first cell: with 4 columns, row 2 starts at 8. appendKeys is for the first page,
// whose order defines m_keys; later pages answer an IN list in no set order and fill just the
// cache.
bool GridDataSet::readKeyedRows(Query& q, bool appendKeys, int expectedRows)
{
    const size_t cols = size_t(m_columns.size());
    auto block = std::make_shared<Block>();
    block->values.reserve(size_t(expectedRows) * cols);
    const bool read = q.readRest(block->values);
    const size_t rows = cols == 0 ? 0 : block->values.size() / cols;
    if (appendKeys)
        m_keys.reserve(m_keys.size() + rows);
    m_cache.reserve(m_cache.size() + qsizetype(rows));
    for (size_t r = 0, base = 0; r < rows; ++r, base += cols) {
        const Bookmark key = block->values[base + m_keyCol].toLongLong();
        if (appendKeys)
            m_keys.push_back(key);
        m_cache.insert(key, RowRef{block, base});
    }
    // Rows that arrived before the failure are already in the cache; the caller decides what to do
    // with them.
    if (!read)
        fail(q.lastError());
    return read;
}

// Values are kept as the driver gave them and typed when they are read: a page of rows costs
// no conversions (date-times among them) for cells nobody looks at.
GridDataSet::Row GridDataSet::readRow(const Query& q) const
{
    Row row(m_columns.size());
    QVariant* out = row.data();
    for (int i = 0; i < m_columns.size(); ++i)
        out[i] = q.value(i);
    return row;
}

// Order and spelling follow the result; field name and type come from the caller's entry of that
// name. A column with no entry keeps the defaults, and one with an empty field name is shown but
// not written.
void GridDataSet::mapColumns(const Query& q, const QList<DataSetColumn>& columns)
{
    m_columns.clear();
    m_columns.reserve(q.columnCount());
    for (int i = 0; i < q.columnCount(); ++i) {
        DataSetColumn c;
        c.name = q.columnName(i);
        // The caller's list is usually in the result's order.
        const DataSetColumn* match = i < columns.size() && columns[i].name == c.name ? &columns[i] : nullptr;
        for (int k = 0; !match && k < columns.size(); ++k) {
            if (columns[k].name.compare(c.name, Qt::CaseInsensitive) == 0)
                match = &columns[k];
        }
        if (match) {
            c.fieldName = match->fieldName;
            c.fieldType = match->fieldType;
        }
        m_columns.append(c);
    }
    indexColumns();
}

bool GridDataSet::open(const KeyedSelect& select, const QList<DataSetColumn>& columns)
{
    close();
    m_marks.clear();
    // A detail grid reopens the same statement shape at every move of its master: the result's
    // columns and the page statement stay what they were. A "*" list follows the table's columns.
    const bool sameShape = !m_columns.isEmpty() && select.list == m_select.list && select.table == m_select.table
                           && !select.list.contains(QLatin1Char('*')) && sameColumns(columns, m_givenColumns);
    m_select = select;
    if (!sameShape) {
        m_pageSql.clear();
        m_appendSql.clear();
        m_columns.clear();
        indexColumns();
        m_givenColumns.clear();
    }
    m_sql = StatementText(m_db->dialect(), select, true);
    // A keyed select reads at most a page here. With pages of 100, a limit of 30 gives 30, while
    // 500 or no limit gives 100. Without keys the limit passes unchanged.
    const int first = select.byKey
                          ? (select.limit > 0 ? std::min(select.limit, kPageSize) : kPageSize)
                          : select.limit;
    KeyedSelect page = select;
    page.limit = first;
    Query q(*m_db);
    if (!q.open(StatementText(m_db->dialect(), page), select.binds)) {
        fail(q.lastError());
        return false;
    }
    // The result names its columns; the caller's list types them and maps them back.
    if (!sameShape) {
        m_givenColumns = columns;
        mapColumns(q, columns);
    }
    m_keyCol = columnIndex(kDid);
    if (m_keyCol < 0 && m_select.byKey) {
        // No key to read by: the result is read whole.
        KeyedSelect whole = select;
        // With byKey off the branch cannot be taken again, so the call repeats once at most.
        whole.byKey = false;
        return open(whole, columns);
    }
    int n = 0;
    if (m_select.byKey) {
        // Room for a small result (a detail grid's rows); a full page grows into its size.
        if (!readKeyedRows(q, true, 100)) {
            // close() notifies the view, so the message is copied first and reported once the
            // half-read result is gone.
            const QString error = m_error;
            close();
            fail(error);
            return false;
        }
        n = int(m_keys.size());
    } else {
        for (; !q.eof(); q.next(), ++n)
            m_whole.push_back(readRow(q));
    }
    // Fewer rows than asked for, or the limit reached, means there are no more keys to read. With
    // pages of 100 and no limit, 40 rows are complete, but exactly 100 leave it open and
    // ensureKeys has to find out.
    m_keysComplete = !m_select.byKey || n < first || (select.limit > 0 && n >= select.limit);
    m_state = State::Browse;
    m_error.clear();
    notifyReset();
    // The position is set before the scroll hook runs, so the hook already reads the first row. -1
    // stands for no current row.
    moveTo(n > 0 ? 0 : -1);
    fireScroll();
    return true;
}

// The columns, the select and the page statement survive, which lets open recognise the same
// shape. A pending edit is dropped without its hooks.
void GridDataSet::close()
{
    m_state = State::Inactive;
    m_keys.clear();
    m_cache.clear();
    m_whole.clear();
    m_keysComplete = false;
    m_pos = -1;
    m_eof = m_bof = true;
    m_buffer.clear();
    m_old.clear();
    m_modified = false;
    m_insertAt = -1;
    m_marks.clear();
    notifyReset();
}

// Extends the first page's keys to the full list by selecting DID alone. Table, where, order and
// limit must match the page statement, or positions already shown would mean other rows.
bool GridDataSet::ensureKeys()
{
    if (m_keysComplete)
        return true;
    QString text = QStringLiteral("SELECT ") + m_db->dialect().sqlName(kDid) + QStringLiteral(" FROM ")
                   + m_select.table + m_select.where;
    if (!m_select.orderBy.trimmed().isEmpty())
        text += QStringLiteral(" ORDER BY ") + m_select.orderBy;
    if (m_select.limit > 0)
        text = m_db->dialect().limitRows(text, m_select.limit);
    // Nothing else runs while the keys are read: they come as the server sends them.
    Query q(*m_db);
    if (!q.openStreamed(text, m_select.binds)) {
        fail(q.lastError());
        return false;
    }
    // The keys are read aside and swapped in at the end, so a failed read leaves the first page
    // usable.
    std::vector<Bookmark> keys;
    keys.reserve(std::max<size_t>(m_keys.size(), 1024));
    if (!q.readRestIntegers(0, keys)) {
        fail(q.lastError());
        return false;
    }
    m_keys.swap(keys);
    m_keysComplete = true;
    notifyReset();
    return true;
}

// Empties the cache in one go once the new rows would take it past its bound. fetchPage calls this
// before it lists the missing keys, so that rows dropped here are asked for again.
void GridDataSet::boundCache(int room)
{
    if (m_cache.size() + room > kCachedPages * kPageSize) {
        // Keep the current row; the rest is read again when shown.
        const Bookmark keep = m_pos >= 0 && m_pos < int(m_keys.size()) ? m_keys[m_pos] : -1;
        const auto kept = m_cache.constFind(keep);
        const RowRef row = kept == m_cache.cend() ? RowRef{} : kept.value();
        m_cache.clear();
        if (row.block)
            m_cache.insert(keep, row);
    }
}

bool GridDataSet::fetchPage(int index)
{
    // Pages lie at fixed multiples of kPageSize: with pages of 100, index 250 loads 200 to 299,
    // cut at the end of the known keys. The index must lie within m_keys.
    const int start = index - index % kPageSize;
    const int end = std::min<int>(start + kPageSize, int(m_keys.size()));
    boundCache(kPageSize);
    // One prepared shape for every page: the missing keys, padded with the last one.
    QVariantList binds;
    binds.reserve(kPageSize);
    for (int i = start; i < end; ++i) {
        if (!m_cache.contains(m_keys[i]))
            binds.append(m_keys[i]);
    }
    if (binds.isEmpty())
        return true;
    const qsizetype wanted = binds.size();
    // A key repeated in an IN list brings no second row, so the statement text can stay the same
    // for 3 keys or a full page.
    while (binds.size() < kPageSize)
        binds.append(binds.last());
    // The text depends on list and table alone and is kept until open sees another shape. The
    // select's where and order are left out, since the keys have already settled both.
    if (m_pageSql.isEmpty()) {
        QString marks = QStringLiteral("?");
        marks.reserve(kPageSize * 2);
        for (int i = 1; i < kPageSize; ++i)
            marks += QStringLiteral(",?");
        m_pageSql = QStringLiteral("SELECT ") + m_select.list + QStringLiteral(" FROM ") + m_select.table
                    + QStringLiteral(" WHERE ") + m_db->dialect().sqlName(kDid) + QStringLiteral(" IN (")
                    + marks + QLatin1Char(')');
    }
    Query q(*m_db);
    if (!q.open(m_pageSql, binds)) {
        fail(q.lastError());
        return false;
    }
    return readKeyedRows(q, false, int(wanted));
}

// Points to the row's first cell; null when the index is out of range, a read failed or the row
// has left the table. The cells belong to the cache or m_whole, so use or copy them before a call
// that may load, write or remove rows.
const QVariant* GridDataSet::rowAtKeyIndex(int index)
{
    if (!m_select.byKey)
        return index >= 0 && index < int(m_whole.size()) ? m_whole[index].constData() : nullptr;
    if (index >= int(m_keys.size()) && !ensureKeys())
        return nullptr;
    if (index < 0 || index >= int(m_keys.size()))
        return nullptr;
    auto it = m_cache.constFind(m_keys[index]);
    if (it == m_cache.cend()) {
        if (!fetchPage(index))
            return nullptr;
        it = m_cache.constFind(m_keys[index]);
        if (it == m_cache.cend())
            return nullptr;  // gone from the table since the load
    }
    return it.value().data();
}

// Forces the full key list to be read, unlike shownRowCount. If that fails, the count of the keys
// known so far is returned. A new row not yet posted is not counted.
int GridDataSet::recordCount()
{
    if (!isOpen())
        return 0;
    if (!m_select.byKey)
        return int(m_whole.size());
    ensureKeys();
    return int(m_keys.size());
}

bool GridDataSet::isEmpty()
{
    if (!isOpen())
        return true;
    return m_select.byKey ? m_keys.empty() : m_whole.empty();
}

// Counts from 1; 0 means no current row, and -1 a new row that has no place in the result yet.
int GridDataSet::recNo() const
{
    if (m_state == State::Insert)
        return -1;
    return m_pos < 0 ? 0 : m_pos + 1;
}

bool GridDataSet::moveTo(int pos)
{
    m_pos = pos;
    return pos >= 0;
}

// An unset hook counts as consent. The message of a GridAbort is dropped here, which is why post
// catches the exception itself; other exceptions pass through.
bool GridDataSet::runHook(const std::function<void()>& hook)
{
    try {
        if (hook)
            hook();
    } catch (const GridAbort&) {
        return false;
    }
    return true;
}

void GridDataSet::tellMoved(int row)
{
    if (currentMoved && !controlsDisabled())
        currentMoved(row);
}

// Disabled controls silence the view but not the hook, so code that depends on the current row
// still runs.
void GridDataSet::fireScroll()
{
    tellMoved(m_pos);
    runHook(hooks.afterScroll);
}

void GridDataSet::notifyReset()
{
    if (rowsReset && !controlsDisabled())
        rowsReset();
}

// m_disabled is a nesting count: going from 2 to 1 stays quiet, and reaching 0 sends one reset and
// one move in place of the notices held back. A surplus call at 0 does nothing.
void GridDataSet::enableControls()
{
    if (m_disabled > 0 && --m_disabled == 0) {
        notifyReset();
        if (currentMoved)
            currentMoved(m_pos);
    }
}

// Goes to the nearest row when asked beyond either end and then returns false: with 10 rows, 11
// selects the tenth and sets m_eof, and 0 selects the first and sets m_bof. A pending edit is
// posted first, and a refused post stops the move.
bool GridDataSet::setRecNo(int recNo)
{
    if (!isOpen())
        return false;
    if (editing() && !post())
        return false;
    // Counted after the post, which may have added a row.
    const int n = recordCount();
    if (n == 0)
        return false;
    const int pos = std::clamp(recNo - 1, 0, n - 1);
    m_bof = recNo - 1 < 0;
    m_eof = recNo - 1 >= n;
    // Staying on the row fires no scroll, but the flags are already set, so next() on the last row
    // still records the end.
    if (pos == m_pos)
        return pos == recNo - 1;
    moveTo(pos);
    fireScroll();
    return pos == recNo - 1;
}

bool GridDataSet::first() { return setRecNo(1); }

bool GridDataSet::last() { return setRecNo(recordCount()); }

bool GridDataSet::next() { return moveBy(1); }

bool GridDataSet::prior() { return moveBy(-1); }

bool GridDataSet::moveBy(int distance)
{
    if (!isOpen() || isEmpty())
        return false;
    // Positions count from 0 and record numbers from 1: from position 4 a distance of -1 asks for
    // record 4, which is position 3.
    return setRecNo(m_pos + 1 + distance);
}

int GridDataSet::columnIndex(const QString& name) const
{
    // The hooks of every row saved ask by name many times over: by hash, the name as the result
    // spells it first, then without regard to case.
    const auto exact = m_columnAt.constFind(name);
    if (exact != m_columnAt.constEnd())
        return *exact;
    return asked(m_askedColumnAt, name, [&] { return m_columnAt.value(name.toCaseFolded(), -1); });
}

int GridDataSet::fieldColumn(const QString& fieldName) const
{
    const auto exact = m_fieldColumnAt.constFind(fieldName);
    if (exact != m_fieldColumnAt.constEnd())
        return *exact;
    return asked(m_askedFieldAt, fieldName, [&] { return m_fieldColumnAt.value(fieldName.toCaseFolded(), -1); });
}

// A miss is stored as -1 just like a hit. Once kAskedNames spellings are held, further ones are
// worked out at each call, so the table stays bounded. indexColumns has to empty it when the
// columns change.
template <typename Fold>
int GridDataSet::asked(QHash<QString, int>& answers, const QString& name, Fold fold)
{
    // The hooks ask for columns a result may lack, row after row: the answer for a spelling is
    // kept, for the few dozen names code asks by.
    const auto known = answers.constFind(name);
    if (known != answers.constEnd())
        return *known;
    const int at = fold();
    if (answers.size() < kAskedNames)
        answers.insert(name, at);
    return at;
}

// Has to run after a change to m_columns, because the name indexes, the remembered answers, the
// blank row for inserts and the slots for length checks are all derived from it.
void GridDataSet::indexColumns()
{
    // New columns (a new table, or its catalogue changed): the lengths are read again, unless
    // the owner gave them with its catalogue.
    ++m_layout;
    m_lengthSlots.clear();
    if (!m_lengthsGiven)
        m_lengthsTried = false;
    m_columnAt.clear();
    m_fieldColumnAt.clear();
    m_askedColumnAt.clear();
    m_askedFieldAt.clear();
    m_nullRow.clear();
    for (const auto& c : std::as_const(m_columns))
        m_nullRow.append(typedNull(c.fieldType));
    // Each name spelled as the column spells it and folded; the first of names alike but for
    // case answers for them all.
    auto index = [](QHash<QString, int>& at, const QString& name, int i) {
        // With columns Name and NAME in that order, the folded name goes to 0 and both spellings
        // then give 0; the second column can be reached by index but not by name.
        const QString folded = name.toCaseFolded();
        if (!at.contains(folded))
            at.insert(folded, i);
        if (!at.contains(name))
            at.insert(name, at.value(folded));
    };
    for (int i = 0; i < m_columns.size(); ++i) {
        index(m_fieldColumnAt, m_columns[i].fieldName, i);
        index(m_columnAt, m_columns[i].name, i);
    }
}

// Looks first at the row m_active names, without reading the database, then at the edit buffer,
// then at the current row of the result. An unknown column, such as the -1 from columnIndex, gives
// an invalid value.
QVariant GridDataSet::value(int column) const
{
    if (column < 0 || column >= m_columns.size())
        return {};
    const int type = m_columns[column].fieldType;
    if (m_active >= 0)
        return heldValueAt(m_active, column);
    if (editing())
        return typed(m_buffer.value(column), type);
    // Reading may load a page or the key list, which changes what is held but not what the caller
    // sees; hence the cast.
    auto* self = const_cast<GridDataSet*>(this);
    const QVariant* row = self->rowAtKeyIndex(m_pos);
    return row ? typed(row[column], type) : QVariant();
}

QVariant GridDataSet::value(const QString& name) const { return value(columnIndex(name)); }

// For a new row the old values are nulls; outside an edit or insert the answer is invalid.
QVariant GridDataSet::oldValue(const QString& name) const
{
    const int i = columnIndex(name);
    if (!editing() || i < 0 || i >= m_old.size())
        return {};
    return typed(m_old[i], m_columns[i].fieldType);
}

int GridDataSet::shownRowCount()
{
    if (!isOpen())
        return 0;
    // Until the key list is read, the view knows the first page only.
    const int n = m_select.byKey ? int(m_keys.size()) : int(m_whole.size());
    return n + (m_state == State::Insert ? 1 : 0);
}

QVariant GridDataSet::valueAt(int row, int column)
{
    if (column < 0 || column >= m_columns.size())
        return {};
    const int type = m_columns[column].fieldType;
    QVariant buffered;
    // Has to come before the lookup below, since during an insert it turns the view's row number
    // into one of the result.
    if (bufferedAt(row, column, &buffered))
        return buffered;
    const QVariant* r = rowAtKeyIndex(row);
    return r ? typed(r[column], type) : QVariant();
}

// A DID for a keyed result, otherwise the plain position, which names the same row just until rows
// are added, removed or sorted.
GridDataSet::Bookmark GridDataSet::bookmark() const
{
    if (m_pos < 0)
        return -1;
    if (m_select.byKey)
        return m_pos < int(m_keys.size()) ? m_keys[m_pos] : -1;
    return m_pos;
}

// The held keys are searched first; the full list is read when it is incomplete and the key was
// not among them.
int GridDataSet::indexOfKey(Bookmark key)
{
    if (!m_select.byKey)
        return key >= 0 && key < Bookmark(m_whole.size()) ? int(key) : -1;
    auto it = std::find(m_keys.begin(), m_keys.end(), key);
    if (it == m_keys.end() && !m_keysComplete) {
        if (!ensureKeys())
            return -1;
        it = std::find(m_keys.begin(), m_keys.end(), key);
    }
    return it == m_keys.end() ? -1 : int(it - m_keys.begin());
}

bool GridDataSet::gotoBookmark(Bookmark key)
{
    if (!isOpen())
        return false;
    const int at = indexOfKey(key);
    return at >= 0 && setRecNo(at + 1);
}

// Compares in memory for a whole result, goes by bookmark for the key column, and otherwise asks
// the database for the first matching DID. A match also becomes the current row, so the answer is
// false too when that move is refused.
bool GridDataSet::locate(const QString& name, const QVariant& value)
{
    const int col = columnIndex(name);
    if (!isOpen() || col < 0)
        return false;
    if (!m_select.byKey) {
        for (size_t i = 0; i < m_whole.size(); ++i) {
            const int type = m_columns[col].fieldType;
            // Both sides are typed alike before comparing: in a column of type 3 the text 12
            // matches the number 12.
            if (sameValue(typed(m_whole[i][col], type), typed(value, type)))
                return setRecNo(int(i) + 1);
        }
        return false;
    }
    if (col == m_keyCol)
        return gotoBookmark(value.toLongLong());
    // The name goes into the statement as text, so it has to be a plain identifier. The condition
    // is joined with AND, so m_select.where must already hold one.
    const QString field = m_columns[col].fieldName;
    if (field.isEmpty() || !IsPlainIdentifier(field))
        return false;
    // The first matching row in the result's order, found by the database.
    QString text = QStringLiteral("SELECT ") + m_db->dialect().sqlName(kDid) + QStringLiteral(" FROM ")
                   + m_select.table + m_select.where + QStringLiteral(" AND ")
                   + m_db->dialect().sqlName(field) + QStringLiteral("=?");
    if (!m_select.orderBy.trimmed().isEmpty())
        text += QStringLiteral(" ORDER BY ") + m_select.orderBy;
    text = m_db->dialect().limitRows(text, 1);
    bool ok = false;
    // The searched value is bound last because its mark follows those of the where text.
    const QVariant key = m_db->scalar(text, m_select.binds + QVariantList{value}, &ok);
    if (!ok) {
        fail(m_db->lastError());
        return false;
    }
    return key.isValid() && !key.isNull() && gotoBookmark(key.toLongLong());
}

// Does nothing unless a readable row is being browsed, and says so just through the state, which
// setValueAt checks afterwards. m_old stays untouched as the reference for what changed and for
// the key to update.
void GridDataSet::edit()
{
    if (m_state != State::Browse || m_pos < 0)
        return;
    const QVariant* row = rowAtKeyIndex(m_pos);
    if (!row)
        return;
    m_old = Row(row, row + m_columns.size());
    m_buffer = m_old;
    m_modified = false;
    m_state = State::Edit;
}

bool GridDataSet::setValue(const QString& name, const QVariant& value) { return setValueAt(columnIndex(name), value); }

// Setting a value on a browsed row starts the edit by itself. m_modified is set even if the value
// is the same; writeRow does the comparing.
bool GridDataSet::setValueAt(int col, const QVariant& value)
{
    if (!isOpen() || col < 0 || col >= m_columns.size())
        return false;
    if (m_state == State::Browse) {
        edit();
        if (m_state != State::Edit)
            return false;
    }
    m_buffer[col] = typed(value, m_columns[col].fieldType);
    m_modified = true;
    // A new row is shown at m_insertAt, while m_pos still names the row that was current before.
    if (rowChanged && !controlsDisabled())
        rowChanged(m_state == State::Insert ? m_insertAt : m_pos);
    return true;
}

// A pending edit is posted and beforeInsert may refuse before anything changes. After that the row
// exists in the buffer alone and m_pos stays put, so cancel can drop it without a statement.
bool GridDataSet::beginNewRow(int at)
{
    if (!isOpen())
        return false;
    if (editing() && !post())
        return false;
    if (!runHook(hooks.beforeInsert))
        return false;
    m_buffer = m_nullRow;
    m_old = m_nullRow;
    m_modified = false;
    m_insertAt = at;
    m_state = State::Insert;
    notifyReset();
    tellMoved(at);
    // The blank row is in place before this hook so that it can fill in values; if it aborts, the
    // row is withdrawn.
    if (!runHook(hooks.afterInsert)) {
        cancel();
        return false;
    }
    return true;
}

bool GridDataSet::append()
{
    // With 100 keys known of 250, the new row would otherwise stand at position 100 instead of
    // 250.
    if (isOpen() && m_select.byKey)
        ensureKeys();
    const int n = isOpen() ? (m_select.byKey ? int(m_keys.size()) : int(m_whole.size())) : 0;
    return beginNewRow(n);
}

bool GridDataSet::insert() { return beginNewRow(std::max(m_pos, 0)); }

// Lengths are read when first needed and again when the table is another one; lengths given by the
// owner for a different table are then replaced too.
const FieldLengths& GridDataSet::lengths()
{
    if (!m_lengthsTried || m_lengthsFor.compare(m_select.table, Qt::CaseInsensitive) != 0) {
        // A table without a catalogue is tried once: nothing is checked for it then.
        m_lengths.read(*m_db, m_select.table);
        m_lengthsFor = m_select.table;
        m_lengthsTried = true;
        m_lengthsGiven = false;
        m_lengthSlots.clear();
    }
    return m_lengths;
}

void GridDataSet::setLengths(const FieldLengths& lengths)
{
    m_lengths = lengths;
    m_lengthsFor = lengths.table();
    m_lengthsTried = true;
    m_lengthsGiven = true;
    m_lengthSlots.clear();
}

// Stops at the first fault, leaving its message in error and the fault itself in m_fieldFault.
bool GridDataSet::checkLengths(QString& error)
{
    m_fieldFault.reset();
    const FieldLengths& lengths = this->lengths();
    // Slots are looked up once for a set of columns instead of at each row saved. A negative slot
    // means there is no length to check against.
    if (m_lengthSlots.size() != size_t(m_columns.size())) {
        m_lengthSlots.assign(size_t(m_columns.size()), -1);
        for (int i = 0; i < m_columns.size(); ++i)
            m_lengthSlots[size_t(i)] = m_columns[i].fieldName.isEmpty() ? -1 : lengths.slot(m_columns[i].fieldName);
    }
    const bool edit = m_state == State::Edit;
    for (int i = 0; i < m_columns.size(); ++i) {
        const int slot = m_lengthSlots[size_t(i)];
        // A column without a slot is still checked while m_fileText is set. In an edit, unchanged
        // cells are passed over, so an old value that is too long does not keep another field from
        // being saved.
        if ((slot < 0 && !m_fileText) || i == m_keyCol || m_columns[i].fieldName.isEmpty()
            || (edit && sameValue(m_buffer[i], m_old[i])))
            continue;
        if (auto fault = lengths.check(slot, m_buffer[i], m_fileText, m_columns[i].fieldName)) {
            error = FieldFaultMessage(*fault);
            m_fieldFault = std::move(fault);
            return false;
        }
    }
    return true;
}

bool GridDataSet::writeRow(QString& error)
{
    const Dialect& d = m_db->dialect();
    const QString& table = m_select.table;
    // A table name cannot be bound as a value and goes into the statement as text, so it has to be
    // a plain identifier even if reading from it worked.
    if (!IsPlainIdentifier(table)) {
        error = QStringLiteral("表名无效");
        return false;
    }
    if (!checkLengths(error))
        return false;
    if (m_state == State::Edit) {
        QStringList sets;
        QVariantList binds;
        for (int i = 0; i < m_columns.size(); ++i) {
            const QString& f = m_columns[i].fieldName;
            const int type = m_columns[i].fieldType;
            // A column left as it was read is not typed again (dates would be parsed twice).
            if (f.isEmpty() || i == m_keyCol || sameValue(m_buffer[i], m_old[i])
                || sameValue(typed(m_buffer[i], type), typed(m_old[i], type)))
                continue;
            sets.append(d.sqlName(f) + QStringLiteral("=?"));
            binds.append(typed(m_buffer[i], type));
        }
        // An edit that changed nothing counts as saved, even without a DID, which is refused just
        // below.
        if (sets.isEmpty())
            return true;
        if (m_keyCol < 0) {
            error = QStringLiteral("数据没有主键，无法保存");
            return false;
        }
        // The key is bound last to match the mark in WHERE. It comes from m_old because the key
        // column is skipped above: a DID altered in the buffer is not written.
        binds.append(m_old[m_keyCol]);
        const QString text = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ")
                             + sets.join(QLatin1Char(',')) + QStringLiteral(" WHERE ")
                             + d.sqlName(kDid) + QStringLiteral("=?");
        if (m_db->execCount(text, binds) < 0) {
            error = m_db->lastError();
            return false;
        }
        return true;
    }
    // A new row: the columns that hold a value.
    auto insertWith = [&](const QVariant& did) {
        QStringList names;
        QVariantList binds;
        for (int i = 0; i < m_columns.size(); ++i) {
            const QString& f = m_columns[i].fieldName;
            // The key comes from the argument, since the buffer's own may still be null. Null
            // columns are left out, so the table's defaults apply to them.
            const QVariant v = typed(i == m_keyCol ? did : m_buffer[i], m_columns[i].fieldType);
            if (f.isEmpty() || v.isNull())
                continue;
            names.append(d.sqlName(f));
            binds.append(v);
        }
        QString marks = QStringLiteral("?");
        for (int i = 1; i < names.size(); ++i)
            marks += QStringLiteral(",?");
        const QString text = QStringLiteral("INSERT INTO ") + table + QLatin1Char('(')
                             + names.join(QLatin1Char(',')) + QStringLiteral(") VALUES(") + marks
                             + QLatin1Char(')');
        return m_db->execCount(text, binds) >= 0;
    };
    if (m_keyCol >= 0 && m_buffer[m_keyCol].isNull()) {
        const int did = InsertNumberedRow(*m_db, table, [&](int n) { return insertWith(n); });
        if (did < 0) {
            error = m_db->lastError();
            return false;
        }
        // post reads the key from the buffer to place the new row in the result.
        m_buffer[m_keyCol] = qlonglong(did);
        return true;
    }
    if (!insertWith(m_keyCol >= 0 ? m_buffer[m_keyCol] : QVariant())) {
        error = m_db->lastError();
        return false;
    }
    return true;
}

// Runs beforeTransaction, then within the transaction beforePost, the write, the update of the
// held result, afterPost and the commit. A failure or veto inside the transaction returns the row
// to editing with the values it had on entry.
bool GridDataSet::post()
{
    if (!editing())
        return false;
    // A post inside another one's transaction (a parent saved by a roll-up) asks nothing.
    if (hooks.beforeTransaction && !m_db->inTransaction()) {
        try {
            hooks.beforeTransaction();
        } catch (const GridAbort& abort) {
            if (!abort.message.isEmpty() && hooks.vetoed)
                hooks.vetoed(abort.message);
            return false;
        }
        // The hook may itself have posted or cancelled the row.
        if (!editing())
            return false;
    }
    // Copied before beforePost and writeRow can change the buffer; restoring the copy also removes
    // a DID assigned by an insert that failed later.
    const State was = m_state;
    const Row buffer = m_buffer;
    const bool wasModified = m_modified;
    QString error;
    QString veto;
    bool written = false;
    {
        Transaction t(*m_db);
        try {
            if (!t.ok()) {
                error = m_db->lastError();
            } else {
                if (hooks.beforePost)
                    hooks.beforePost();
                if (writeRow(error)) {
                    // The row as saved is the current row of the result for the after-post hook.
                    if (m_select.byKey) {
                        // m_keyCol is valid here, because open turns a keyed select without DID
                        // into a whole one.
                        const Bookmark key = m_buffer[m_keyCol].toLongLong();
                        if (was == State::Insert) {
                            m_keys.insert(m_keys.begin() + m_insertAt, key);
                            m_marks.rowInserted(m_insertAt);
                        }
                        m_cache.insert(key, single(m_buffer));
                    } else if (was == State::Insert) {
                        m_whole.insert(m_whole.begin() + m_insertAt, m_buffer);
                        m_marks.rowInserted(m_insertAt);
                    } else {
                        m_whole[m_pos] = m_buffer;
                    }
                    if (was == State::Insert)
                        m_pos = m_insertAt;
                    // Set before the hook so that value() reads the saved row from the result and
                    // not the buffer. It also tells the undo below that the result has already
                    // taken the row.
                    m_state = State::Browse;
                    if (hooks.afterPost)
                        hooks.afterPost();
                    written = t.commit();
                    if (!written)
                        error = m_db->lastError();
                }
            }
        } catch (const GridAbort& abort) {
            // A veto is not an error: its message goes to the vetoed hook and not to postError.
            error.clear();
            veto = abort.message;
        }
        if (!written && m_state == State::Browse) {
            // Undo what the result took of the failed post: the row goes back into edit.
            if (was == State::Insert) {
                if (m_select.byKey)
                    m_keys.erase(m_keys.begin() + m_insertAt);
                else
                    m_whole.erase(m_whole.begin() + m_insertAt);
                m_marks.rowRemoved(m_insertAt);
            } else if (m_select.byKey) {
                m_cache.insert(m_old[m_keyCol].toLongLong(), single(m_old));
            } else {
                m_whole[m_pos] = m_old;
            }
            m_state = was;
        }
        if (!written) {
            m_buffer = buffer;
            m_modified = wasModified;
            if (was == State::Insert && m_keyCol >= 0)
                m_buffer[m_keyCol] = buffer[m_keyCol];
        }
    }
    // The transaction has ended: a message may show now.
    if (!written) {
        if (!veto.isEmpty() && hooks.vetoed)
            hooks.vetoed(veto);
        if (!error.isEmpty()) {
            m_error = error;
            if (hooks.postError)
                hooks.postError(error);
        }
        return false;
    }
    afterPosted();
    return true;
}

// The buffer and m_insertAt are cleared before the view is told, because the view's reads must now
// find the result and no extra row.
void GridDataSet::afterPosted()
{
    m_modified = false;
    m_buffer.clear();
    m_old.clear();
    m_insertAt = -1;
    notifyReset();
    tellMoved(m_pos);
}

void GridDataSet::cancel()
{
    if (!editing())
        return;
    if (!runHook(hooks.beforeCancel))
        return;
    const bool wasInsert = m_state == State::Insert;
    m_state = State::Browse;
    m_buffer.clear();
    m_old.clear();
    m_modified = false;
    m_insertAt = -1;
    // Dropping a new row changes how many rows are shown and needs a reset; dropping an edit
    // changes one row.
    if (wasInsert)
        notifyReset();
    else if (rowChanged && !controlsDisabled())
        rowChanged(m_pos);
    tellMoved(m_pos);
}

// For a row not yet stored this is just a cancel, and a pending edit is cancelled rather than
// posted. A stored row leaves the held result after the database has accepted the statement.
bool GridDataSet::deleteRow()
{
    if (m_state == State::Insert) {
        cancel();
        return true;
    }
    if (m_state == State::Edit)
        cancel();
    if (!isOpen() || m_pos < 0)
        return false;
    const QVariant* row = rowAtKeyIndex(m_pos);
    if (!row || m_keyCol < 0 || !IsPlainIdentifier(m_select.table))
        return false;
    const QString text = QStringLiteral("DELETE FROM ") + m_select.table + QStringLiteral(" WHERE ")
                         + m_db->dialect().sqlName(kDid) + QStringLiteral("=?");
    if (m_db->execCount(text, {row[m_keyCol]}) < 0) {
        m_error = m_db->lastError();
        return false;
    }
    if (m_select.byKey) {
        // The cache entry goes first, as its key is still read from m_keys at this position.
        m_cache.remove(m_keys[m_pos]);
        m_keys.erase(m_keys.begin() + m_pos);
    } else {
        m_whole.erase(m_whole.begin() + m_pos);
    }
    m_marks.rowRemoved(m_pos);
    const int n = m_select.byKey ? int(m_keys.size()) : int(m_whole.size());
    // The following row moves into the position, or the new last one is taken: with 5 rows,
    // deleting position 4 leaves 4 rows and position 3.
    m_pos = n == 0 ? -1 : std::min(m_pos, n - 1);
    notifyReset();
    runHook(hooks.afterDelete);
    fireScroll();
    return true;
}

// Answers for the row being edited or inserted. During an insert it also lowers later rows: with
// the new row at 2, row 1 stays 1, row 2 is the buffer and row 3 becomes row 2 of the result. The
// caller has to check the column.
bool GridDataSet::bufferedAt(int& row, int column, QVariant* value) const
{
    if (m_state == State::Insert) {
        if (row == m_insertAt) {
            *value = typed(m_buffer.value(column), m_columns[column].fieldType);
            return true;
        }
        if (row > m_insertAt)
            --row;
    } else if (m_state == State::Edit && row == m_pos) {
        *value = typed(m_buffer.value(column), m_columns[column].fieldType);
        return true;
    }
    return false;
}

// Runs no statement: a row missing from the cache gives an invalid value instead of being fetched.
// The column must be in range.
QVariant GridDataSet::heldValueAt(int row, int column) const
{
    const int type = m_columns[column].fieldType;
    QVariant buffered;
    if (bufferedAt(row, column, &buffered))
        return buffered;
    if (!m_select.byKey)
        return row >= 0 && row < int(m_whole.size()) ? typed(m_whole[row].value(column), type) : QVariant();
    if (row < 0 || row >= int(m_keys.size()))
        return {};
    const auto it = m_cache.constFind(m_keys[row]);
    return it == m_cache.cend() ? QVariant() : typed(it.value().data()[column], type);
}

// Takes a position in the result, not in the view, so a new row shifts nothing here. May read the
// full key list.
GridDataSet::Bookmark GridDataSet::keyAt(int pos)
{
    if (!isOpen() || pos < 0)
        return -1;
    if (!m_select.byKey)
        return pos < int(m_whole.size()) ? pos : -1;
    if (pos >= int(m_keys.size()) && !ensureKeys())
        return -1;
    return pos < int(m_keys.size()) ? m_keys[pos] : -1;
}

// Decides whether reorderHeld can sort in memory: a keyed result needs its full key list, at most
// a page long, and each row still cached.
bool GridDataSet::allRowsHeld()
{
    if (!isOpen())
        return false;
    if (!m_select.byKey)
        return true;
    if (!m_keysComplete || int(m_keys.size()) > kPageSize)
        return false;
    for (Bookmark k : m_keys) {
        if (!m_cache.contains(k))
            return false;
    }
    return true;
}

// Marks go by position and are dropped. The current row is found again by its key; without one, or
// if it is gone, the first row is taken. The view is told, but afterScroll does not run.
void GridDataSet::afterReorder(Bookmark current)
{
    m_marks.clear();
    m_pos = -1;
    if (current >= 0) {
        const int at = indexOfKey(current);
        m_pos = at;
    }
    if (m_pos < 0 && shownRowCount() > 0)
        m_pos = 0;
    m_eof = m_bof = m_pos < 0;
    notifyReset();
    tellMoved(m_pos);
}

// The statement must give the DIDs of the whole result in its first column, since the list then
// counts as complete. Cached rows stay usable, being found by key and not by place.
bool GridDataSet::reorder(const QString& keyStatement, const QVariantList& binds, const QString& orderBy)
{
    if (!isOpen() || !m_select.byKey || editing())
        return false;
    Query q(*m_db);
    if (!q.open(keyStatement, binds)) {
        fail(q.lastError());
        return false;
    }
    // Taken before the swap, while m_pos still matches the old list.
    const Bookmark current = bookmark();
    std::vector<Bookmark> keys;
    keys.reserve(std::max<size_t>(m_keys.size(), 1024));
    if (!q.readRestIntegers(0, keys)) {
        fail(q.lastError());
        return false;
    }
    m_keys.swap(keys);
    m_keysComplete = true;
    // Kept for later statements; locate would otherwise look for the first match in the old order.
    m_select.orderBy = orderBy;
    afterReorder(current);
    return true;
}

// orderBy has to describe the order that less gives, because nothing here compares the two and
// locate later uses the text.
bool GridDataSet::reorderHeld(int column, bool descending, const RowLess& less, const QString& orderBy)
{
    if (!allRowsHeld() || editing() || column < 0 || column >= columnCount())
        return false;
    const Bookmark current = bookmark();
    const int type = m_columns[column].fieldType;
    // Nulls first ascending, as the servers here order them.
    auto before = [&](const QVariant& a, const QVariant& b) {
        const QVariant x = typed(a, type), y = typed(b, type);
        if (x.isNull() || y.isNull())
            return x.isNull() && !y.isNull();
        return less(x, y);
    };
    if (m_select.byKey) {
        // value() returns a copy of the entry, but the cells lie in the block the cache keeps
        // alive, so the references hold. Equal cells go by ascending key in both directions.
        std::sort(m_keys.begin(), m_keys.end(), [&](Bookmark ka, Bookmark kb) {
            const QVariant& a = m_cache.value(ka).data()[column];
            const QVariant& b = m_cache.value(kb).data()[column];
            if (before(a, b))
                return !descending;
            if (before(b, a))
                return descending;
            return ka < kb;
        });
    } else {
        // There is no key to settle ties, so the stable sort keeps their former order. Descending
        // swaps the arguments; negating the answer would put equal rows each before the other,
        // which a sort does not allow.
        std::stable_sort(m_whole.begin(), m_whole.end(), [&](const Row& ra, const Row& rb) {
            return descending ? before(rb[column], ra[column]) : before(ra[column], rb[column]);
        });
    }
    m_select.orderBy = orderBy;
    // The bookmark of a whole result is a position and names another row after sorting, so none is
    // passed and the first row becomes current.
    afterReorder(m_select.byKey ? current : -1);
    return true;
}

}  // namespace pelor
