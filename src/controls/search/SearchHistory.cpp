// SPDX-License-Identifier: GPL-3.0-or-later
#include "SearchHistory.h"

#include "core/Query.h"
#include "core/RowNumbers.h"
#include "core/Session.h"

namespace pelor {

namespace {

// Keeps past searches as numbered rows and walks through them again. Lists are flattened by
// DelimitedText before SaveSearchHistory stores them, and SplitDelimitedText restores them item
// for item. LoadSearchHistory answers rows by rising DID, an order SearchHistoryWalk relies on: it
// takes the last row for the newest. A walk needs setRows first, and the row pointers it hands out
// point into its own list, so they hold only until the next setRows.
const QString kTable = QStringLiteral("SEARCHHISTORY");

bool needsQuotes(const QString& item)
{
    // An empty item must be quoted: a list of one empty item is written as "" and so differs from
    // the empty text, which splits into no items.
    if (item.isEmpty())
        return true;
    for (const QChar c : item)
        if (c == QLatin1Char(',') || c == QLatin1Char('"') || c.unicode() <= 0x20)
            return true;
    return false;
}

QString modeText(SearchMode mode) { return mode == SearchMode::Direct ? QStringLiteral("0") : QStringLiteral("1"); }

}  // namespace

// The items a, an empty one and x"y become a,"","x""y".
QString DelimitedText(const QStringList& items)
{
    QStringList out;
    for (const QString& item : items) {
        if (!needsQuotes(item)) {
            out.append(item);
            continue;
        }
        QString quoted = item;
        quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
        out.append(QLatin1Char('"') + quoted + QLatin1Char('"'));
    }
    return out.join(QLatin1Char(','));
}

QStringList SplitDelimitedText(const QString& text)
{
    QStringList items;
    if (text.isEmpty())
        return items;
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Each round reads one item, so a comma at the very end still yields a last, empty item: "a,"
    // splits into a and an empty one. Blanks outside quotes are ordinary characters, not
    // separators.
    while (true) {
        QString item;
        if (i < n && text.at(i) == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (text.at(i) == QLatin1Char('"')) {
                    // The doubled quote has to be tested before the closing one, or "x""y" would
                    // end after x. A quote that is not closed takes the rest of the text, commas
                    // included.
                    if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                        item += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text.at(i++);
            }
            // Anything between the closing quote and the next comma belongs to the item.
            while (i < n && text.at(i) != QLatin1Char(','))
                item += text.at(i++);
        } else {
            while (i < n && text.at(i) != QLatin1Char(','))
                item += text.at(i++);
        }
        items.append(item);
        if (i >= n)
            break;
        ++i;  // the comma
    }
    return items;
}

bool SaveSearchHistory(Session& session, const QString& table, SearchMode mode, const QString& asql,
                       const QString& aop, const QString& alstr)
{
    Database& db = session.db();
    const QString sql = QStringLiteral("INSERT INTO SEARCHHISTORY(DID,TBLNAME,") + session.dialect().sqlName(QStringLiteral("MODE"))
                        + QStringLiteral(",ASQL,AOP,ALSTR) VALUES(?,?,?,?,?,?)");
    // The allocator supplies the DID that the lambda binds; a negative result means that no row
    // was stored.
    return InsertNumberedRow(db, kTable, [&](int did) {
               return db.exec(sql, {did, table, modeText(mode), asql, aop, alstr});
           })
           >= 0;
}

// A failed read answers an empty list, which a caller cannot tell from a table without stored
// searches.
QList<SearchHistoryRow> LoadSearchHistory(Session& session, const QString& table, SearchMode mode)
{
    QList<SearchHistoryRow> rows;
    const Dialect& d = session.dialect();
    Query q(session.db());
    if (!q.open(QStringLiteral("SELECT DID,ASQL,AOP,ALSTR FROM SEARCHHISTORY WHERE ") + d.equalsIgnoringCase(QStringLiteral("TBLNAME"))
                    + QStringLiteral(" AND ") + d.sqlName(QStringLiteral("MODE")) + QStringLiteral("=? ORDER BY DID"),
                {table, modeText(mode)}))
        return rows;
    for (; !q.eof(); q.next())
        rows.append({q.integer(QStringLiteral("DID")), q.text(QStringLiteral("ASQL")), q.text(QStringLiteral("AOP")),
                     q.text(QStringLiteral("ALSTR"))});
    return rows;
}

void TrimSearchHistory(Session& session)
{
    // By the rows kept rather than by the largest number less a thousand: numbers taken and not
    // used leave gaps.
    const QString newest = session.dialect().limitRows(QStringLiteral("SELECT DID FROM SEARCHHISTORY ORDER BY DID DESC"),
                                                       kKeptSearches);
    // Deletes what lies below the smallest of the newest DIDs. If three rows were kept of 1, 2, 5
    // and 9, the newest would be 9, 5 and 2, and only 1 would go. With fewer rows than the limit
    // the minimum is the oldest row, and in an empty table it is NULL, so nothing is deleted.
    session.db().exec(QStringLiteral("DELETE FROM SEARCHHISTORY WHERE DID<(SELECT MIN(DID) FROM (") + newest
                      + QStringLiteral(") T)"));
}

void SearchHistoryWalk::setRows(const QList<SearchHistoryRow>& rows)
{
    m_rows = rows;
    // Gives -1 for an empty list, which current() turns into no row.
    m_pos = int(rows.size()) - 1;
    m_begun = false;
}

const SearchHistoryRow* SearchHistoryWalk::current() const
{
    return m_pos >= 0 && m_pos < m_rows.size() ? &m_rows.at(m_pos) : nullptr;
}

const SearchHistoryRow* SearchHistoryWalk::First()
{
    m_begun = true;
    m_pos = m_rows.isEmpty() ? -1 : 0;
    return current();
}

// With three rows, repeated presses on a new walk give the indexes 2, 1, 0 and then 0 again: at
// the oldest row it stays and answers that row once more.
const SearchHistoryRow* SearchHistoryWalk::Prior()
{
    if (!m_begun) {
        m_begun = true;
        return current();
    }
    if (m_pos > 0)
        --m_pos;
    return current();
}

const SearchHistoryRow* SearchHistoryWalk::Next()
{
    if (!m_begun)
        return nullptr;
    // At the newest row the position stays and the same row is answered again.
    if (m_pos + 1 < m_rows.size())
        ++m_pos;
    return current();
}

const SearchHistoryRow* SearchHistoryWalk::Last()
{
    m_pos = int(m_rows.size()) - 1;
    return current();
}

}  // namespace pelor
