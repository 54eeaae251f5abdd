// SPDX-License-Identifier: GPL-3.0-or-later
// Rows appended in a run inside the caller's transaction. An import writes many thousands of
// rows in one transaction: a savepoint of each row's own costs two statements more a row, and
// the insert's text would be made again for every row. The caller holds one savepoint for a
// batch of rows instead and, when anything in it fails, undoes the batch and posts its rows
// again through post(), so that the failing row is found and told as post() tells it.
#include "GridDataSet.h"

#include "core/DbRoutines.h"

namespace pelor {

bool GridDataSet::insertAppended()
{
    const auto& columns = std::as_const(m_columns);
    // A row numbered on its insert, and a table the statement cannot name, as post() writes them.
    auto asPosted = [this] {
        QString error;
        if (writeRow(error))
            return true;
        m_error = error;
        return false;
    };
    if (m_keyCol < 0 || m_buffer[m_keyCol].isNull())
        return asPosted();
    QString fault;
    if (!checkLengths(fault)) {
        m_error = fault;
        return false;
    }
    // The buffer holds typed values: the columns written are those post() writes.
    QByteArray& holding = m_appendHolding;
    QVariantList& binds = m_appendBinds;
    holding.fill('\0', columns.size());
    binds.clear();
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].fieldName.isEmpty() || m_buffer[i].isNull())
            continue;
        holding[i] = 1;
        binds.append(m_buffer[i]);
    }
    QString& sql = m_appendSql[holding];
    if (sql.isEmpty()) {
        const QString& table = m_select.table;
        if (!IsPlainIdentifier(table)) {
            m_appendSql.remove(holding);
            return asPosted();
        }
        const Dialect& d = m_db->dialect();
        QStringList names;
        for (int i = 0; i < columns.size(); ++i) {
            if (holding[i])
                names.append(d.sqlName(columns[i].fieldName));
        }
        sql = QStringLiteral("INSERT INTO ") + table + QLatin1Char('(') + names.join(QLatin1Char(','))
              + QStringLiteral(") VALUES(") + QStringLiteral("?,").repeated(names.size()).chopped(1) + QLatin1Char(')');
    }
    const bool written = m_db->execCount(sql, binds) >= 0;
    binds.clear();
    if (!written)
        m_error = m_db->lastError();
    return written;
}

bool GridDataSet::postAppended()
{
    if (m_state != State::Insert || !m_db->inTransaction())
        return false;
    bool written = false;
    try {
        if (hooks.beforePost)
            hooks.beforePost();
        if (insertAppended()) {
            const int at = m_insertAt;
            m_pos = at;
            if (m_select.byKey) {
                // Of a long run only the row appended last stays cached, for the hooks after
                // its post: the others are read again by key when shown.
                const Bookmark key = m_buffer[m_keyCol].toLongLong();
                m_keys.insert(m_keys.begin() + at, key);
                if (m_appendedKey != key)
                    m_cache.remove(m_appendedKey);
                m_appendedKey = key;
                m_cache.insert(key, single(m_buffer));
                boundCache(0);
            } else {
                m_whole.insert(m_whole.begin() + at, m_buffer);
            }
            m_marks.rowInserted(at);
            m_state = State::Browse;
            if (hooks.afterPost)
                hooks.afterPost();
            written = true;
        }
    } catch (const GridAbort&) {
        // Told when the row is posted again on its own.
    }
    if (!written) {
        if (m_state == State::Browse) {
            // Back out of the result: the row stays in insert, as a failed post() leaves it.
            if (m_select.byKey) {
                m_cache.remove(m_keys[size_t(m_insertAt)]);
                m_keys.erase(m_keys.begin() + m_insertAt);
            } else {
                m_whole.erase(m_whole.begin() + m_insertAt);
            }
            m_marks.rowRemoved(m_insertAt);
            m_state = State::Insert;
        }
        return false;
    }
    afterPosted();
    return true;
}

void GridDataSet::dropAppendedRows(int from)
{
    const int shown = m_select.byKey ? int(m_keys.size()) : int(m_whole.size());
    if (from < 0 || from >= shown)
        return;
    for (int row = shown - 1; row >= from; --row) {
        if (m_select.byKey) {
            m_cache.remove(m_keys[size_t(row)]);
            m_keys.pop_back();
        } else {
            m_whole.pop_back();
        }
        m_marks.rowRemoved(row);
        // Gone from the result as a deleted row goes (the counts shown follow).
        runHook(hooks.afterDelete);
    }
    if (m_pos >= from)
        m_pos = from - 1;
    m_eof = m_pos < 0;
    m_bof = m_pos < 0;
    notifyReset();
    tellMoved(m_pos);
}

}  // namespace pelor
